// The computer player's private copy of a position and the simulated move that
// turns one copy into the next. A position is a plain fixed-size value: the
// search copies it whole at every node and never touches the game's board.
#pragma once

#include <cstdint>

namespace irokan::engine {

// Booleans are stored the way the rest of the program stores them.
inline constexpr std::int16_t Vrai = -1;
inline constexpr std::int16_t Faux = 0;

struct GrilleVirtuelle
{
    std::int16_t Cases[13];       // 0..5 bottom row, 6..11 top row; 12 stays 0, never used
    std::int16_t PrisesH;         // seeds captured by the bottom side
    std::int16_t PrisesC;         // seeds captured by the top side (the computer)
    std::int16_t TourCalculateur; // Vrai when the top side is to move
};

// The position after the side to move in Source has played Coup, a non-empty
// pit of its own row: sowing (skipping the emptied pit), the backward capture
// chain in the opponent's row, then the empty-row rule. Source is untouched
// and the result has the other side to move.
GrilleVirtuelle JouerVirtuel(const GrilleVirtuelle& Source, std::int16_t Coup);

} // namespace irokan::engine
