// The fixed positions that irokan-bench searches. The list is data: changing
// it changes the benchmark's signature.
#pragma once

#include <cstdint>
#include <span>

namespace irokan::bench {

struct PositionBanc
{
    std::int16_t cases[12];
    std::int16_t PrisesH;
    std::int16_t PrisesC;
};

// The opening, then positions taken from games the engine played against
// itself, from the first moves to the last captures, all with the top side
// to move and the game still going on.
std::span<const PositionBanc> PositionsBanc();

} // namespace irokan::bench
