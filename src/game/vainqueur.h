// The end-of-game test: decides from the two captured counts and the number
// of moves since the last capture whether the game is won, drawn or goes on.
#pragma once

#include "engine/comptes.h"
#include "game/plateau.h"

namespace irokan::game {

inline constexpr qint16 GagneHaut = 1;   // the top player (the computer) has won
inline constexpr qint16 GagneBas = -1;   // the bottom player has won
inline constexpr qint16 PartieNulle = 0; // draw
inline constexpr qint16 EnCours = 2;     // the game goes on

// The board is passed for symmetry with its callers but the decision rests on
// the counts alone.
qint16 Vainqueur(const Plateau& Grille, engine::CompteC NbGC, engine::CompteH NbGH,
                 qint16 NbCoupsSansPrise);

} // namespace irokan::game
