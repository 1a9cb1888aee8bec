// The board: 13 16-bit seed counters. Cells 0..5 are the bottom row (the
// player "Vous"), 6..11 the top row (the computer); cell 12 is no pit and is
// never read or written by any loop over the pits.
#pragma once

#include <QtGlobal>
#include <array>

namespace irokan::game {

using Plateau = std::array<qint16, 13>;

inline constexpr int NbAlveoles = 12;
inline constexpr qint16 GrainesParAlveole = 4;

enum class Cote { H, C }; // H: bottom side ("Vous"), C: top side (the computer)

inline constexpr Cote Adversaire(Cote c)
{
    return c == Cote::H ? Cote::C : Cote::H;
}

// True when pit p belongs to the row of side `c`: 0..5 for H, 6..11 for C.
inline constexpr bool DansRangee(int p, Cote c)
{
    return c == Cote::H ? (p >= 0 && p <= 5) : (p >= 6 && p <= 11);
}

} // namespace irokan::game
