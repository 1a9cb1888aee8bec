#include "positionsbanc.h"

namespace irokan::bench {

namespace {

// Taken from games of the engine against itself with the game's own end rules
// (more than 24 captured, 47 captured in all, 50 moves without capture), the
// opponent played by the engine on the board seen from the other side. Each
// comment tells the level of the top side, the opponent's level, who opened
// and the number of the move about to be played. Sorted by seeds captured.
// Chosen to cover the game's phases: long sowings that lap the board (pits of
// 12 seeds or more), an empty bottom row the top side must feed, and the last
// captures with few seeds and nearly empty rows.
constexpr PositionBanc Positions[] = {
    {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0, 0},    // the opening
    {{0, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4}, 0, 0},    // level 6 against 6, bottom opened, move 2
    {{0, 7, 0, 7, 6, 5, 5, 1, 6, 5, 5, 1}, 0, 0},    // level 9 against 6, bottom opened, move 6
    {{0, 2, 8, 7, 7, 7, 5, 0, 0, 6, 6, 0}, 0, 0},    // level 8 against 9, top opened, move 7
    {{1, 0, 0, 0, 0, 8, 1, 11, 8, 7, 7, 5}, 0, 0},   // level 1 against 1, bottom opened, move 10
    {{0, 5, 0, 0, 7, 6, 1, 2, 7, 7, 6, 5}, 2, 0},    // level 1 against 3, top opened, move 7
    {{0, 0, 2, 7, 7, 0, 0, 0, 8, 8, 8, 6}, 2, 0},    // level 1 against 8, top opened, move 11
    {{1, 7, 1, 1, 1, 0, 0, 7, 9, 0, 9, 8}, 4, 0},    // level 8 against 5, top opened, move 15
    {{1, 0, 16, 0, 10, 2, 0, 4, 5, 1, 2, 2}, 5, 0},  // level 3 against 9, top opened, move 23
    {{3, 2, 2, 0, 7, 0, 0, 1, 0, 2, 13, 11}, 5, 2},  // level 4 against 6, bottom opened, move 38
    {{0, 6, 1, 2, 2, 17, 1, 3, 0, 2, 2, 2}, 4, 6},   // level 9 against 5, bottom opened, move 36
    {{0, 0, 11, 0, 13, 8, 0, 2, 0, 0, 3, 1}, 6, 4},  // level 3 against 4, top opened, move 63
    {{0, 0, 0, 3, 3, 1, 0, 1, 0, 1, 16, 12}, 3, 8},  // level 7 against 6, bottom opened, move 26
    {{1, 3, 7, 6, 0, 2, 0, 0, 0, 17, 0, 1}, 11, 0},  // level 4 against 7, top opened, move 29
    {{1, 1, 0, 0, 1, 0, 1, 1, 2, 1, 16, 12}, 6, 6},  // level 7 against 6, top opened, move 31
    {{0, 0, 0, 0, 0, 0, 1, 1, 1, 7, 21, 1}, 5, 11},  // level 8 against 8, bottom opened, move 40
    {{0, 0, 2, 0, 2, 0, 0, 5, 8, 8, 6, 0}, 10, 7},   // level 8 against 4, top opened, move 43
    {{0, 0, 1, 4, 0, 13, 0, 0, 0, 2, 4, 2}, 13, 9},  // level 3 against 7, bottom opened, move 38
    {{0, 0, 0, 0, 0, 3, 1, 4, 7, 4, 1, 4}, 2, 22},   // level 8 against 1, bottom opened, move 42
    {{0, 2, 1, 0, 10, 4, 0, 2, 0, 0, 0, 1}, 16, 12}, // level 4 against 5, top opened, move 79
    {{0, 0, 8, 2, 3, 1, 0, 1, 0, 0, 1, 1}, 12, 19},  // level 6 against 6, top opened, move 71
    {{0, 0, 0, 0, 1, 13, 0, 0, 0, 0, 2, 1}, 15, 16}, // level 2 against 5, bottom opened, move 94
    {{0, 2, 1, 2, 0, 1, 0, 2, 2, 2, 1, 1}, 23, 11},  // level 3 against 6, top opened, move 53
    {{0, 0, 2, 2, 1, 0, 0, 1, 1, 2, 0, 1}, 23, 15},  // level 7 against 8, bottom opened, move 80
    {{1, 0, 1, 1, 3, 2, 1, 0, 0, 0, 0, 0}, 17, 22},  // level 8 against 9, bottom opened, move 104
    {{0, 1, 2, 0, 1, 1, 0, 0, 2, 1, 0, 0}, 17, 23},  // level 8 against 5, bottom opened, move 58
    {{0, 0, 0, 1, 0, 2, 0, 2, 0, 1, 1, 1}, 23, 17},  // level 3 against 3, bottom opened, move 60
    {{1, 1, 0, 1, 2, 2, 0, 0, 0, 0, 1, 0}, 17, 23},  // level 3 against 3, top opened, move 65
    {{0, 0, 1, 0, 1, 1, 0, 0, 2, 2, 1, 0}, 17, 23},  // level 7 against 4, top opened, move 111
    {{0, 2, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0}, 19, 23},  // level 6 against 4, bottom opened, move 138
};

} // namespace

std::span<const PositionBanc> PositionsBanc()
{
    return Positions;
}

} // namespace irokan::bench
