// What a screen reader is told beyond what a message box shows: why a move
// is refused, and how many seeds each side took when a game ends. The boxes
// keep their short texts; these go with them as their descriptions.
#pragma once

#include "game/plateau.h"

#include <QCoreApplication>
#include <QString>

namespace irokan::game {

struct Explications
{
    Q_DECLARE_TR_FUNCTIONS(Explications)

public:
    // Why `joueur` may not play pit p of `grille`: no such pit, a pit of the
    // other row, an empty pit, or (when none of these) not that side's turn.
    static QString Refus(const Plateau& grille, Cote joueur, int p);

    // The final counts: "Graines prises : Vous 25, Irokan 23." (between two
    // people, Joueur 1 and Joueur 2).
    static QString Fin(int prisesH, int prisesC, bool deuxPersonnes);
};

} // namespace irokan::game
