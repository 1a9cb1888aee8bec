// How the endgame tables number the arrangements of a few seeds on the
// twelve pits, and how they walk through them: every arrangement of n seeds
// has a rank from 0 to NombreArrangements(n) - 1, with no gap, so that a
// table is a plain array indexed by it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace irokan::engine {

// Number of arrangements of `graines` seeds on the twelve pits (at most 52).
std::uint64_t NombreArrangements(int graines);

// The rank of an arrangement among those of its seed count.
std::uint64_t RangArrangement(const std::int16_t (&cases)[12]);

// The arrangement of `graines` seeds of rank `rang`.
void ArrangementDeRang(std::uint64_t rang, int graines, std::int16_t (&cases)[12]);

// The arrangements of one seed count in the order of their ranks, the rank
// growing by one at each step, from a given rank on.
class ParcoursArrangements
{
public:
    explicit ParcoursArrangements(int graines, std::uint64_t depuis = 0);

    void Cases(std::int16_t (&cases)[12]) const;

    // Not to be called past the last arrangement.
    void Suivant()
    {
        int j = 0;
        while (mur_[j] + 1 == mur_[j + 1]) {
            mur_[j] = j;
            ++j;
        }
        ++mur_[j];
    }

private:
    int mur_[12];
};

// Calls `f` with the rank of every arrangement from which a quiet move (no
// capture, the game going on) leads to `cases`, seen by the side now to move.
// The move's pit is empty afterwards and lies in 6..11; its k seeds went one
// by one into the pits after it, so taking them back, one seed more for each
// k, gives every such arrangement.
template <class Rappel>
void PredecesseursCalmes(const std::int16_t (&cases)[12], int graines, Rappel&& f)
{
    if ((cases[0] | cases[1] | cases[2] | cases[3] | cases[4] | cases[5]) == 0) {
        return; // the move that leaves this row empty ends the game
    }
    for (int depart = 6; depart < 12; ++depart) {
        if (cases[depart] != 0) {
            continue;
        }
        std::int16_t a[12];
        std::copy(std::begin(cases), std::end(cases), a);
        int p = depart;
        for (int k = 1; k <= graines; ++k) {
            p = p == 11 ? 0 : p + 1;
            if (p == depart) {
                p = p == 11 ? 0 : p + 1;
            }
            if (--a[p] < 0) {
                break; // more seeds would need more still
            }
            if (p < 6 && (cases[p] == 2 || cases[p] == 3)) {
                continue; // that move captures
            }
            std::int16_t avant[12];
            for (int i = 0; i < 6; ++i) {
                avant[i] = a[i + 6];
                avant[i + 6] = a[i];
            }
            avant[depart - 6] = static_cast<std::int16_t>(k);
            f(RangArrangement(avant));
        }
    }
}

} // namespace irokan::engine
