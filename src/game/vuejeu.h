// What the game needs from its window: showing a pit's count, the two score boxes,
// the clock and date labels, the result box, the animation's pauses, the
// marks on the pits and word of what changed. The main window implements it;
// tests use a recording fake, so the rules are tested without any widget.
#pragma once

#include "game/animation.h"
#include "game/plateau.h"

#include <QDateTime>
#include <QString>
#include <atomic>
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

    // Shows pit `ind` holding `graines` seeds at once (before returning);
    // `capture`: its seeds are being captured. The window chooses the
    // picture. Returns an empty text, or, when the picture could not be
    // shown, its name for the message that tells it; the pit then shows its
    // seed count so that the board never misleads.
    virtual QString AfficherAlveole(int ind, int graines, bool capture) = 0;

    virtual void EcrireScore(Cote cote, const QString& texte) = 0;
    virtual void RepeindreScore(Cote cote) = 0;

    // Sets a clock label's text and colour and repaints it at once.
    virtual void AfficherPendule(Cote cote, const QString& texte, quint32 couleur) = 0;
    virtual void AfficherHeure(const QString& texte) = 0;

    // The box for the result of a game, with its text, title and, for
    // screen readers, what the text leaves out (the final counts), shown
    // without holding the move's flow: `fin` is called once it has been
    // closed. By default nothing is shown and `fin` is called at once.
    // (Refused moves and failures are not asked of the view: the match
    // signals them, and the window shows them as it likes.)
    virtual void Annoncer(const QString& texte, const QString& titre, const QString& explication,
                          std::function<void()> fin)
    {
        (void)texte;
        (void)titre;
        (void)explication;
        if (fin) fin();
    }

    // A pause of `unites` units inside an animation played at once (the
    // default Animer); a window that paces its animations on a timer never
    // calls it.
    virtual void Pause(int unites) { (void)unites; }

    // Plays the steps of `animation` in order, then calls `fin`. By default
    // at once; the main window paces the pauses with a timer and returns
    // before the end, the match going on from `fin`.
    virtual void Animer(const Animation& animation, std::function<void()> fin)
    {
        for (const EtapeAnimation& e : animation) {
            if (e.genre == EtapeAnimation::Genre::Pause)
                Pause(e.unites);
            else
                MontrerEtape(*this, e);
        }
        if (fin) fin();
    }

    virtual QDateTime Maintenant() const = 0;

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

    // Runs the computer's search and hands its pit to `fin`. The search
    // stops soon after `*arret` becomes true (a null `arret` never stops it).
    // By default at once; the main window runs it on a worker thread and
    // returns at once, so that it keeps drawing and taking its menus.
    virtual void Reflechir(std::function<qint16(const std::atomic<bool>* arret)> recherche,
                           std::function<void(qint16)> fin)
    {
        const qint16 coup = recherche(nullptr);
        if (fin) fin(coup);
    }

    // Stops the search under way, if any, at once: its end is dropped.
    virtual void ArreterReflexion() {}

    // Stops the animation and the search under way at once: their ends are
    // dropped and never called.
    virtual void Interrompre() {}

    // The history of moves, the settings or the side to move have changed:
    // the commands and the list of moves are to be brought up to date.
    virtual void PartieChangee() {}
};

} // namespace irokan::game
