#include "engine/arrangements.h"

namespace irokan::engine {

namespace {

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
        const auto k = static_cast<std::size_t>(j + 1);
        while (arrangements::C[static_cast<std::size_t>(q)][k] > rang) {
            --q;
        }
        mur[j] = q;
        rang -= arrangements::C[static_cast<std::size_t>(q)][k];
        --q;
    }
}

} // namespace

void ArrangementDeRang(std::uint64_t rang, int graines, std::int16_t (&cases)[12])
{
    int mur[12];
    MursDeRang(rang, graines, mur);
    CasesEntreMurs(mur, cases);
}

// The colexicographic order of the walls' places is the order of the ranks.
ParcoursArrangements::ParcoursArrangements(int graines, std::uint64_t depuis) : graines_(graines)
{
    Placer(depuis);
}

void ParcoursArrangements::Placer(std::uint64_t rang)
{
    MursDeRang(rang, graines_, mur_);
    rang_ = rang;
}

void ParcoursArrangements::Cases(std::int16_t (&cases)[12]) const
{
    CasesEntreMurs(mur_, cases);
}

} // namespace irokan::engine
