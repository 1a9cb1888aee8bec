// A plain exhaustive solver for the tests of Maître and of its endgame tables:
// the result of a position under best play, by the game's rules written out
// here apart from the engine (JouerVirtuel for the move, the end test after
// every move with the count of moves without capture). Exact for games of
// 48 seeds, where the search's empty-row rule and the game's agree; only
// small seed counts are within its reach.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace irokan::tests {

struct PositionJeu
{
    std::int16_t cases[12];
    int prisesH;
    int prisesC;
    int sansPrise;
    bool haut; // the top side is to move
};

// The end test as the game makes it: 2 the game goes on, 1 the top side has
// won, -1 the bottom side, 0 a draw.
int Fin(int prisesC, int prisesH, int sansPrise);

// The position after the side to move has played `coup`, a pit of its row.
PositionJeu Apres(const PositionJeu& p, int coup);

class Solveur
{
public:
    // For a position where the game goes on: 1 when the side to move wins
    // under best play, 0 for a draw, -1 when it loses.
    int Resultat(const PositionJeu& p);

private:
    std::unordered_map<std::uint64_t, std::int8_t> connus_;
};

} // namespace irokan::tests
