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

} // namespace irokan::game
