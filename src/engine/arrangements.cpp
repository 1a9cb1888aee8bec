#include "engine/arrangements.h"

#include <array>

namespace irokan::engine {

namespace {

constexpr int LignesBinomes = 64;
using Binomes = std::array<std::array<std::uint64_t, 13>, LignesBinomes>;

constexpr Binomes CalculerBinomes()
{
    Binomes c{};
    for (int i = 0; i < LignesBinomes; ++i) {
        c[i][0] = 1;
        for (int k = 1; k <= 12 && k <= i; ++k) {
            c[i][k] = c[i - 1][k - 1] + (k <= i - 1 ? c[i - 1][k] : 0);
        }
    }
    return c;
}

constexpr Binomes C = CalculerBinomes();

std::uint64_t Binome(int n, int k)
{
    return C[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// The seeds in each pit, from the places of the walls (the 12th closes the row).
void CasesEntreMurs(const int (&mur)[12], std::int16_t (&cases)[12])
{
    cases[0] = static_cast<std::int16_t>(mur[0]);
    for (int j = 1; j < 12; ++j) {
        cases[j] = static_cast<std::int16_t>(mur[j] - mur[j - 1] - 1);
    }
}

// The places of the walls of the arrangement of rank `rang`, placed from the
// last.
void MursDeRang(std::uint64_t rang, int graines, int (&mur)[12])
{
    mur[11] = graines + 11;
    int q = graines + 10;
    for (int j = 10; j >= 0; --j) {
        while (Binome(q, j + 1) > rang) {
            --q;
        }
        mur[j] = q;
        rang -= Binome(q, j + 1);
        --q;
    }
}

} // namespace

std::uint64_t NombreArrangements(int graines)
{
    return Binome(graines + 11, 11);
}

// An arrangement of n seeds on 12 pits is a row of n seeds and 11 walls
// between the pits; its rank is that of the walls' places in the
// combinatorial number system.
std::uint64_t RangArrangement(const std::int16_t (&cases)[12])
{
    std::uint64_t r = 0;
    int mur = -1;
    for (int j = 0; j < 11; ++j) {
        mur += cases[j] + 1;
        r += Binome(mur, j + 1);
    }
    return r;
}

void ArrangementDeRang(std::uint64_t rang, int graines, std::int16_t (&cases)[12])
{
    int mur[12];
    MursDeRang(rang, graines, mur);
    CasesEntreMurs(mur, cases);
}

// The colexicographic order of the walls' places is the order of the ranks.
ParcoursArrangements::ParcoursArrangements(int graines, std::uint64_t depuis)
{
    MursDeRang(depuis, graines, mur_);
}

void ParcoursArrangements::Cases(std::int16_t (&cases)[12]) const
{
    CasesEntreMurs(mur_, cases);
}

} // namespace irokan::engine
