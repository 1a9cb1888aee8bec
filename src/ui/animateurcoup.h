// Plays a move's animation (game::Animation) on the window: each step is
// shown when its turn comes, the pauses are paced by a single-shot timer, so
// that the window repaints, moves and opens its menus all along. A unit of
// pause lasts dureeUnite() microseconds (0: the steps follow each other at
// once, inside the call).
#pragma once

#include "game/animation.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace irokan::game {
class VueJeu;
}

namespace irokan::ui {

class AnimateurCoup : public QObject
{
public:
    AnimateurCoup(game::VueJeu& vue, QObject* parent = nullptr);

    // Plays `animation`, then calls `fin`. An animation under way is
    // stopped first, and its `fin` dropped.
    void jouer(game::Animation animation, std::function<void()> fin);
    // Stops at once; what was left of the animation and its `fin` are
    // dropped.
    void arreter();
    bool enCours() const { return enCours_; }

    static void setDureeUnite(int microsecondes);
    static int dureeUnite();

private:
    void avancer();

    game::VueJeu& vue_;
    QTimer minuterie_;
    game::Animation etapes_;
    std::size_t suivante_ = 0;
    std::function<void()> fin_;
    bool enCours_ = false;
};

} // namespace irokan::ui
