/*
 * Checks the static evaluation against a table of boards, each case giving its expected capture
 * difference, mobility difference and score, run with either side to move.
 */
#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using irokan::engine::EcartMobilite;
using irokan::engine::EcartPrises;
using irokan::engine::Evaluer;
using irokan::engine::Faux;
using irokan::engine::GrilleVirtuelle;
using irokan::engine::Vrai;

struct Cas
{
    const char* nom;
    // Thirteen slots, but the evaluation ignores index 12; cases listing twelve values leave it
    // zero.
    std::int16_t cases[13];
    std::int16_t prisesH;
    std::int16_t prisesC;
    // Twice PrisesC minus PrisesH, clamped to ±100: a gap of 60 gives 120, held to 100.
    std::int16_t ecartPrises;
    // Sixteen per occupied pit among 6 to 11, less sixteen per occupied pit among 0 to 5, whatever
    // their seed counts.
    std::int32_t ecartMobilite;
    // Twenty times ecartPrises plus ecartMobilite: 12×20 − 16 = 224 in the first case.
    std::int16_t score;
};

const Cas Cas_[] = {
    {"exemple : 10 contre 4, cinq cases en haut, six en bas",
     {1, 2, 3, 4, 5, 6, 0, 1, 1, 1, 1, 1},
     4,
     10,
     12,
     -16,
     224},
    {"le plus haut score de la recherche",
     {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
     0,
     24,
     48,
     96,
     1056},
    {"le plus bas score de la recherche",
     {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
     24,
     0,
     -48,
     -96,
     -1056},
    {"rangée du haut vide, bas plein", {4, 1, 2, 9, 1, 3, 0, 0, 0, 0, 0, 0}, 7, 7, 0, -96, -96},
    {"égalité partout", {0, 3, 0, 2, 0, 1, 5, 0, 1, 0, 0, 1}, 9, 9, 0, 0, 0},
    {"le nombre de graines ne compte pas, seulement les cases occupées",
     {20, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},
     3,
     4,
     2,
     16,
     56},
    {"la case 12 ne compte pas", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 9}, 0, 0, 0, 16, 16},
    {"l'écart des prises est borné à 100",
     {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
     0,
     60,
     100,
     16,
     2016},
    {"et à -100", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 60, 0, -100, -16, -2016},
};

TEST(Evaluer, Cas)
{
    for (const auto& c : Cas_) {
        SCOPED_TRACE(c.nom);
        // Whoever is to move, the score is the top side's.
        for (const std::int16_t tour : {Vrai, Faux}) {
            GrilleVirtuelle g{};
            for (int i = 0; i < 13; ++i) {
                g.Cases[i] = c.cases[i];
            }
            g.PrisesH = c.prisesH;
            g.PrisesC = c.prisesC;
            // Only TourCalculateur changes between the two passes, so all three values must match.
            g.TourCalculateur = tour;
            EXPECT_EQ(EcartPrises(g), c.ecartPrises);
            EXPECT_EQ(EcartMobilite(g), c.ecartMobilite);
            EXPECT_EQ(Evaluer(g), c.score);
        }
    }
}

} // namespace
