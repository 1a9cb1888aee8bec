// What the game needs from its window: drawing a pit, the two score boxes,
// the clock and date labels, modal messages, the animation's pauses, the
// marks on the pits and word of what changed. The main window implements it;
// tests use a recording fake, so the rules are tested without any widget.
#pragma once

#include "game/plateau.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace irokan::game {

// Colours of the standard 16-colour palette used by the clocks.
inline constexpr quint32 Couleur1 = 0x000080;  // blue: a stopped clock
inline constexpr quint32 Couleur12 = 0xFF0000; // light red: "Fini"
inline constexpr quint32 Couleur14 = 0xFFFF00; // light yellow: a running clock

enum class Marque { Conseil, CoupCalculateur };

class VueJeu
{
public:
    virtual ~VueJeu() = default;

    // Shows the picture file `fichier` in pit `ind` at once (before returning).
    // Returns false when the file could not be loaded; the pit then shows its
    // seed count `graines` so that the board never misleads.
    virtual bool AfficherAlveole(int ind, const QString& fichier, int graines) = 0;

    virtual void EcrireScore(Cote cote, const QString& texte) = 0;
    virtual void RepeindreScore(Cote cote) = 0;

    // Sets a clock label's text and colour and repaints it at once.
    virtual void AfficherPendule(Cote cote, const QString& texte, quint32 couleur) = 0;
    virtual void AfficherHeure(const QString& texte) = 0;

    // A modal message box with an OK button and no icon; returns when closed.
    virtual void Message(const QString& texte, const QString& titre) = 0;

    // The same with, for screen readers, what the text leaves out (why a
    // move is refused, the final counts) as the box's description.
    virtual void MessageExplique(const QString& texte, const QString& titre,
                                 const QString& explication)
    {
        (void)explication;
        Message(texte, titre);
    }

    // Holds the move for `unites` units of pause; clicks made meanwhile wait.
    virtual void Pause(int unites) = 0;

    virtual QDateTime Maintenant() const = 0;

    // Start-up: give the two name labels their drag icons from `chemin`.
    virtual void ChargerIconesGlisser(const QString& chemin) { (void)chemin; }

    // Marks drawn inside a pit's picture: the pit the hint advises, and the
    // pit the computer played last (between two people, the last move of
    // either side). `alveole` -1 removes the mark.
    virtual void Marquer(Marque marque, int alveole)
    {
        (void)marque;
        (void)alveole;
    }

    // The match starts (true) or ends (false) a move, an exchange or a
    // search: input to the window waits meanwhile, and the commands that
    // change the match are unavailable.
    virtual void Occupation(bool occupee) { (void)occupee; }

    // Runs a long search and returns its pit. The window keeps drawing and
    // its input waits meanwhile, as during a move's animation.
    virtual qint16 Reflechir(const std::function<qint16()>& recherche) { return recherche(); }

    // The history of moves, the settings or the side to move have changed:
    // the commands and the list of moves are to be brought up to date.
    virtual void PartieChangee() {}
};

} // namespace irokan::game
