// Tells a screen reader what happens in the game without moving the focus:
// after each move, who played which pit and what it took, then who is to
// move ("Irokan joue l'alvéole 8 et prend 4 graines. À vous de jouer.").
//
// It is a widget of the window that draws nothing and takes neither the
// mouse nor the focus, which assistive technology sees as a notification:
// each announcement becomes its name, and it is shown anew, which screen
// readers speak at once whatever has the focus.
#pragma once

#include "game/historique.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace irokan::ui {

class Annonceur : public QWidget
{
    Q_OBJECT
public:
    explicit Annonceur(QWidget* parent);

    // Who plays a side, as the window names it; `vous` when it is the person
    // at this machine against the computer, who is spoken to.
    struct Joueur
    {
        QString nom;
        bool vous = false;
    };
    using Joueurs = std::function<Joueur(game::Cote)>;

    // The text told of move `coup`, its player and the next named by
    // `joueurs`.
    static QString TexteCoup(const game::CoupNote& coup, const Joueurs& joueurs);

    // Tells of the last move of `historique` when one move has been played
    // since the last call (not after a take-back, a new game or an opened
    // game, which change the history otherwise).
    void suivre(const game::Historique& historique, const Joueurs& joueurs);

    // Tells `texte`; the last text told.
    void annoncer(const QString& texte);
    QString derniere() const { return accessibleName(); }

private:
    // The history as the last call found it: its count of moves in effect
    // and the last of them.
    std::size_t joues_ = 0;
    game::CoupNote vu_;
};

} // namespace irokan::ui
