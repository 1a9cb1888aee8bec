// A plain exhaustive solver for the tests of Maître, of its endgame tables and
// of the analysis: the result of a position under best play, by the game's
// rules written out here apart from the engine (JouerVirtuel for the move, the
// end test after every move with the count of moves without capture, and the
// empty-row rule, which ends the game on the counts whatever their total).
// Only small seed counts are within its reach.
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

// The end test after a move that led to `q`: the board left empty by the
// empty-row rule ends the game on the counts; otherwise as Fin.
int FinApres(const PositionJeu& q);

class Solveur
{
public:
    // For a position where the game goes on: 1 when the side to move wins
    // under best play, 0 for a draw, -1 when it loses.
    int Resultat(const PositionJeu& p);

    // For a position where the game goes on: the final difference of the
    // captured counts, the side to move's less the other's, when each side
    // plays to make it as good for itself as it can.
    int Ecart(const PositionJeu& p);

    // The same once the side to move has played `coup`, still from its view.
    int EcartApres(const PositionJeu& p, int coup);

private:
    struct Cle
    {
        std::uint64_t cases;
        std::uint32_t reste;
        bool operator==(const Cle&) const = default;
    };
    struct Hachage
    {
        std::size_t operator()(const Cle& c) const
        {
            return std::hash<std::uint64_t>{}(c.cases ^
                                              (std::uint64_t{c.reste} * 0x9e3779b97f4a7c15ull));
        }
    };
    static Cle CleDe(const PositionJeu& p);

    std::unordered_map<Cle, std::int8_t, Hachage> resultats_;
    std::unordered_map<Cle, std::int16_t, Hachage> ecarts_;
};

} // namespace irokan::tests
