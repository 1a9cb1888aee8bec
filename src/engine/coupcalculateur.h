// The computer player's move choice: a depth-limited minimax with a single
// bound cut-off over GrilleVirtuelle copies. Pure, deterministic, no
// allocation; the level is the depth in plies.
#pragma once

#include <cstdint>

#include "engine/comptes.h"
#include "engine/grillevirtuelle.h"

namespace irokan::engine {

// Returned when the top row holds no seed (the game never asks then).
inline constexpr std::int16_t AucunCoup = -1;

// Values of positions, from the top side's point of view.
inline constexpr std::int16_t Gagne = 32000;  // decided, won by the top side
inline constexpr std::int16_t Perdu = -32000; // decided, won by the bottom side
inline constexpr std::int16_t Nulle = 0;      // decided draw
// Starting values of a node's running best: one beyond any real value, so the
// first move examined always replaces them.
inline constexpr std::int16_t DepartHaut = -32001;
inline constexpr std::int16_t DepartBas = 32001;

inline constexpr std::int16_t NiveauMax = 9;

struct Choix
{
    std::int16_t coup;       // 6..11, or AucunCoup
    std::uint64_t positions; // calls of Explorer made to choose it
};

// cases: the twelve pits 0..11 as the board holds them; PrisesH and PrisesC:
// the captured counts of the bottom and top sides; Niveau: 0..9 (a level
// outside that range is brought back into it). Counts are never negative.
Choix CoupCalculateur(const std::int16_t cases[12], CompteH PrisesH, CompteC PrisesC,
                      std::int16_t Niveau);

// Value of the position after the side to move in Position has played Coup,
// searched Profondeur more plies deep. Borne is the calling node's running
// best: a node whose reply is strictly worse for its parent than Borne gives
// up at once and returns the decided value that the parent will never take.
// Adds one to Positions for itself and for every position examined below it.
std::int16_t Explorer(const GrilleVirtuelle& Position, std::int16_t Coup, std::int16_t Profondeur,
                      std::int16_t Borne, std::uint64_t& Positions);

} // namespace irokan::engine
