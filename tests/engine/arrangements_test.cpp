#include "engine/arrangements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/situation.h"

namespace {

using irokan::engine::ArrangementDeRang;
using irokan::engine::NombreArrangements;
using irokan::engine::ParcoursArrangements;
using irokan::engine::RangArrangement;

// Every arrangement of `graines` seeds on the twelve pits, in the order of
// the walls between the pits taken from the last.
void Arrangements(int graines, const std::function<void(const std::int16_t (&)[12])>& f)
{
    std::int16_t cases[12] = {};
    std::function<void(int, int)> placer = [&](int i, int reste) {
        if (i == 0) {
            cases[0] = static_cast<std::int16_t>(reste);
            f(cases);
            return;
        }
        for (int k = 0; k <= reste; ++k) {
            cases[i] = static_cast<std::int16_t>(k);
            placer(i - 1, reste - k);
        }
    };
    placer(11, graines);
}

std::vector<std::int16_t> Vecteur(const std::int16_t (&cases)[12])
{
    return {std::begin(cases), std::end(cases)};
}

// The quiet moves' results from `cases`, as the rules make them: no capture,
// the other row still seeded.
template <class Rappel> void CoupsCalmes(const std::int16_t (&cases)[12], Rappel&& f)
{
    for (int coup = 0; coup < 6; ++coup) {
        if (cases[coup] == 0) {
            continue;
        }
        std::int16_t apres[12];
        bool rangeeVide = false;
        if (irokan::engine::Semer(cases, coup, apres, rangeeVide) == 0 && !rangeeVide) {
            f(coup, apres);
        }
    }
}

// Ranks run from 0 without a gap, each arrangement has its own, and the walk
// gives them in order, step by step or by leaps of any length.
TEST(Arrangements, RangsSansTrouNiDoublonDansLOrdreDuParcours)
{
    for (const int graines : {0, 1, 2, 5, 9}) {
        const std::uint64_t nombre = NombreArrangements(graines);
        std::vector<bool> vus(nombre, false);
        std::uint64_t compte = 0;
        Arrangements(graines, [&](const std::int16_t(&cases)[12]) {
            const std::uint64_t rang = RangArrangement(cases);
            ASSERT_LT(rang, nombre) << graines;
            EXPECT_FALSE(vus[rang]) << graines << " graines, rang " << rang;
            vus[rang] = true;
            std::int16_t retrouvees[12];
            ArrangementDeRang(rang, graines, retrouvees);
            EXPECT_EQ(Vecteur(retrouvees), Vecteur(cases)) << graines << " graines, rang " << rang;
            ++compte;
        });
        EXPECT_EQ(compte, nombre) << graines;

        ParcoursArrangements pas(graines);
        for (std::uint64_t rang = 0; rang < nombre; ++rang) {
            if (rang > 0) {
                pas.Suivant();
            }
            std::int16_t cases[12];
            pas.Cases(cases);
            ASSERT_EQ(RangArrangement(cases), rang) << graines;
            ASSERT_EQ(pas.Rang(), rang) << graines;
        }

        // Leaps shorter and longer than the walk takes step by step.
        std::mt19937_64 alea(static_cast<std::uint64_t>(graines));
        for (const std::uint64_t depuis : {std::uint64_t{0}, nombre / 3}) {
            ParcoursArrangements sauts(graines, depuis);
            for (std::uint64_t rang = depuis; rang < nombre;
                 rang += 1 + alea() % (rang % 2 == 0 ? 4 : 200)) {
                sauts.Aller(rang);
                std::int16_t cases[12];
                sauts.Cases(cases);
                ASSERT_EQ(RangArrangement(cases), rang) << graines << " depuis " << depuis;
            }
        }
    }
}

// A quiet move's result ranked straight from the board it is played on, as
// ranking the board that the sowing makes, up to 16 seeds in a pit (laps
// around the board included).
TEST(Arrangements, RangApresUnCoupCalmeCommeApresLeSemis)
{
    int essais = 0;
    const auto verifier = [&](const std::int16_t(&cases)[12]) {
        const irokan::engine::RangsApresCoupsCalmes rangs(cases);
        CoupsCalmes(cases, [&](int coup, const std::int16_t(&apres)[12]) {
            ASSERT_EQ(rangs(coup), RangArrangement(apres)) << "coup " << coup;
            ++essais;
        });
    };
    Arrangements(6, verifier);
    std::mt19937_64 alea(16);
    for (const int graines : {12, 16}) {
        for (int k = 0; k < 20000; ++k) {
            std::int16_t cases[12];
            ArrangementDeRang(alea() % NombreArrangements(graines), graines, cases);
            verifier(cases);
        }
        // Every heap of the pits that can be played, all its seeds there.
        for (int coup = 0; coup < 6; ++coup) {
            std::int16_t cases[12] = {};
            cases[coup] = static_cast<std::int16_t>(graines);
            verifier(cases);
        }
    }
    EXPECT_GT(essais, 100000);
}

// The arrangements from which a quiet move leads to a given one are exactly
// those that the rules' moves, played forward from every arrangement, lead
// there from, each as often.
TEST(Arrangements, PredecesseursCalmesCommeLesCoupsJouesEnAvant)
{
    for (const int graines : {3, 8}) {
        const std::uint64_t nombre = NombreArrangements(graines);
        std::vector<std::vector<std::uint64_t>> attendus(nombre);
        Arrangements(graines, [&](const std::int16_t(&cases)[12]) {
            CoupsCalmes(cases, [&](int, const std::int16_t(&apres)[12]) {
                attendus[RangArrangement(apres)].push_back(RangArrangement(cases));
            });
        });
        std::uint64_t liens = 0;
        for (std::uint64_t rang = 0; rang < nombre; ++rang) {
            std::int16_t cases[12];
            ArrangementDeRang(rang, graines, cases);
            std::vector<std::uint64_t> trouves;
            irokan::engine::PredecesseursCalmes(
                cases, graines, [&](std::uint64_t avant) { trouves.push_back(avant); });
            std::sort(trouves.begin(), trouves.end());
            std::sort(attendus[rang].begin(), attendus[rang].end());
            ASSERT_EQ(trouves, attendus[rang]) << graines << " graines, rang " << rang;
            liens += trouves.size();
        }
        EXPECT_GT(liens, nombre / 2) << graines; // not an empty comparison
    }
}

} // namespace
