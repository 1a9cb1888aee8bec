// A plain exhaustive solver for the tests of Maître, of its endgame tables and
// of the analysis: the result of a position under best play, by the game's
// rules written out here apart from the engine (JouerVirtuel for the move, the
// end test after every move with the count of moves without capture, and the
// empty-row rule, which ends the game on the counts whatever their total).
// Only small seed counts are within its reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

    // The values found so far, by position. Open addressing in one array:
    // the solver looks a position up at every node of a search over
    // millions of them, and a node-based map spent most of its time
    // chasing pointers and allocating (far more under AddressSanitizer).
    class Memoire
    {
    public:
        // The value kept for `cle`, or nullptr.
        const std::int16_t* Trouver(const Cle& cle) const;
        void Garder(const Cle& cle, std::int16_t valeur);

    private:
        struct Entree
        {
            Cle cle;
            std::int16_t valeur;
            bool pleine;
        };
        std::size_t Place(const Cle& cle) const;
        void Agrandir();

        std::vector<Entree> entrees_;
        std::size_t nombre_ = 0;
    };

    static Cle CleDe(const PositionJeu& p);

    Memoire resultats_;
    Memoire ecarts_;
};

} // namespace irokan::tests
