// The drawing of every picture of the board: the pits with their seeds, the
// window's and the position editor's backgrounds, the drag icons and the
// application icon. Plain painting on images at any scale, with no widget:
// the build draws the picture files with it, and the window draws the
// pictures for the size it is shown at.
#pragma once

#include <QColor>
#include <QImage>

namespace irokan::dessin {

// Sizes in logical pixels: a pit picture (1215 twips, square), the main
// window's board and the position editor's background.
inline constexpr double CotePuits = 81.0;
inline constexpr double LargeurFenetre = 597.0;
inline constexpr double HauteurFenetre = 423.0;
inline constexpr double LargeurEditeur = 582.0;
inline constexpr double HauteurEditeur = 414.0;

// The pixels per logical pixel of the picture files, drawn for screens of
// device pixel ratio 1 (shown halved) and 2. The wood's grain is laid out at
// this scale, and keeps its look at every other.
inline constexpr double EchelleReference = 2.0;

// The largest heap drawn seed by seed; a pit holding more shows this heap,
// its count written on it.
inline constexpr int GrainesTas = 150;

// The empty pit's wooden cup on the board's dark red, at `echelle` pixels per
// logical pixel; `capture`: glowing, its seeds being captured. The ground of
// the pit pictures drawn at that scale.
QImage DessinerBol(bool capture, double echelle);

// The pit holding `graines` seeds on `bol` (DessinerBol at the same scale):
// up to twelve in a figure, more in a heap with the count written.
QImage DessinerAlveole(const QImage& bol, int graines, bool capture, double echelle);

// The main window's background (LargeurFenetre x HauteurFenetre) and the
// position editor's (LargeurEditeur x HauteurEditeur), at `echelle`.
QImage DessinerFond(double echelle);
QImage DessinerFondSpecial(double echelle);

// The high-contrast look: a pit on black ringed in white, its count written
// large with its seeds as dots round it (in yellow when being captured),
// and a plain black board.
QImage DessinerAlveoleContraste(int graines, bool capture, double echelle);
QImage DessinerFondContraste(double echelle);

// The colours of the high-contrast look, apart for everyone: the Okabe-Ito
// colours, which the three common kinds of colour blindness keep apart, on
// black.
namespace CouleursContraste {
inline const QColor Capture{240, 228, 66};         // yellow: seeds being captured
inline const QColor Conseil{86, 180, 233};         // sky blue: the pit the hint advises
inline const QColor DernierCoup{213, 94, 0};       // vermilion: the pit played last
inline const QColor PenduleEnMarche{240, 228, 66}; // the side to move
inline const QColor PenduleArretee{150, 150, 150}; // the side waiting
inline const QColor Fini{213, 94, 0};              // vermilion: time is up
} // namespace CouleursContraste

// A drag icon, `cote` pixels square: a golden arrow up or down.
QImage DessinerFleche(int cote, bool versLeHaut);

// The application icon, `cote` pixels square: a pit holding seven seeds.
QImage DessinerIcone(int cote);

// The seed figures of 1 to 12 fit their hollow without touching; false, with
// what is wrong on standard error, otherwise.
bool VerifierFigures();

} // namespace irokan::dessin
