#include "engine/situation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "solveur.h"

namespace {

using irokan::engine::Arbitrer;
using irokan::engine::CompteC;
using irokan::engine::CompteH;
using irokan::engine::Issue;
using irokan::engine::Jouer;
using irokan::engine::Semaille;
using irokan::engine::Situation;
using irokan::engine::SituationDepuis;
using irokan::engine::Trait;
using irokan::tests::Apres;
using irokan::tests::Fin;
using irokan::tests::PositionJeu;

// The end test's result for the side that has just moved, as Fin gives it
// for the top side.
Issue PourLeJoueur(int fin, bool haut)
{
    if (fin == 2) {
        return Issue::EnCours;
    }
    const int pourJoueur = haut ? fin : -fin;
    return pourJoueur > 0 ? Issue::Victoire : pourJoueur < 0 ? Issue::Defaite : Issue::Egalite;
}

TEST(Arbitrer, CommeLeTestDeFinDuJeuPourLesDeuxCotes)
{
    // Counts beyond a real game too (the position editor leaves the counts
    // as they are), and both sides of the limit of 50.
    for (int c = -2; c <= 52; ++c) {
        for (int h = -2; h <= 52; ++h) {
            for (const int sansPrise : {0, 49, 50, 51, 32767}) {
                SCOPED_TRACE("C " + std::to_string(c) + " H " + std::to_string(h) + " sans prise " +
                             std::to_string(sansPrise));
                const int fin = Fin(c, h, sansPrise);
                EXPECT_EQ(Arbitrer(c, h, sansPrise), PourLeJoueur(fin, true));
                EXPECT_EQ(Arbitrer(h, c, sansPrise), PourLeJoueur(fin, false));
            }
        }
    }
}

TEST(SituationDepuis, LeHautVoitLePlateauRetourne)
{
    const std::int16_t cases[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Situation haut = SituationDepuis(cases, CompteH(3), CompteC(9), 17, Trait::Haut);
    const Situation bas = SituationDepuis(cases, CompteH(3), CompteC(9), 17, Trait::Bas);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(haut.cases[i], (i + 6) % 12);
        EXPECT_EQ(bas.cases[i], i);
    }
    EXPECT_EQ(haut.prisesJoueur, 9);
    EXPECT_EQ(haut.prisesAdversaire, 3);
    EXPECT_EQ(bas.prisesJoueur, 3);
    EXPECT_EQ(bas.prisesAdversaire, 9);
    EXPECT_EQ(haut.sansPrise, 17);
}

// Plays `coup` (a board pit) on p with Jouer and compares everything with the
// reference move and end test.
void Comparer(const PositionJeu& p, int coup, PositionJeu& suite, Issue& issue)
{
    std::int16_t cases[12];
    for (int i = 0; i < 12; ++i) {
        cases[i] = p.cases[i];
    }
    const Trait trait = p.haut ? Trait::Haut : Trait::Bas;
    const Situation s = SituationDepuis(cases, CompteH(static_cast<std::int16_t>(p.prisesH)),
                                        CompteC(static_cast<std::int16_t>(p.prisesC)),
                                        static_cast<std::int16_t>(p.sansPrise), trait);
    Situation r;
    const Semaille semaille = Jouer(s, coup - (p.haut ? 6 : 0), r);

    suite = Apres(p, coup);
    // r is seen by the other side, whose row comes first.
    const int decalage = p.haut ? 0 : 6;
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(r.cases[i], suite.cases[(i + decalage) % 12]) << "case " << i;
    }
    ASSERT_EQ(r.prisesJoueur, p.haut ? suite.prisesH : suite.prisesC);
    ASSERT_EQ(r.prisesAdversaire, p.haut ? suite.prisesC : suite.prisesH);
    ASSERT_EQ(r.sansPrise, suite.sansPrise);
    ASSERT_EQ(semaille.prises > 0, suite.sansPrise == 0);
    issue = PourLeJoueur(Fin(suite.prisesC, suite.prisesH, suite.sansPrise), p.haut);
    ASSERT_EQ(semaille.issue, issue);
}

TEST(Jouer, CommeLeCoupSimuleEtLeTestDeFinSurDesPartiesAuHasard)
{
    // In games of 48 seeds the simulated move's empty-row rule and the
    // game's agree, so JouerVirtuel can serve as reference.
    std::mt19937 hasard(2024);
    int fins[4] = {};
    int prises = 0;
    for (int partie = 0; partie < 400; ++partie) {
        PositionJeu p{};
        for (auto& c : p.cases) {
            c = 4;
        }
        p.haut = partie % 2 == 1;
        // Some games go on from a count of moves without capture near 50.
        p.sansPrise = partie % 3 == 0 ? 40 : 0;
        for (int coup = 0; coup < 400; ++coup) {
            const int debut = p.haut ? 6 : 0;
            int jouables[6];
            int n = 0;
            for (int i = debut; i < debut + 6; ++i) {
                if (p.cases[i] > 0) {
                    jouables[n++] = i;
                }
            }
            ASSERT_GT(n, 0) << "partie " << partie;
            PositionJeu suite;
            Issue issue;
            Comparer(p, jouables[hasard() % static_cast<unsigned>(n)], suite, issue);
            if (HasFatalFailure()) {
                ADD_FAILURE() << "partie " << partie << ", coup " << coup;
                return;
            }
            prises += suite.sansPrise == 0 ? 1 : 0;
            p = suite;
            if (issue != Issue::EnCours) {
                ++fins[static_cast<int>(issue)];
                break;
            }
        }
    }
    // Every kind of end met, and many captures.
    EXPECT_GT(fins[static_cast<int>(Issue::Victoire)], 20);
    EXPECT_GT(fins[static_cast<int>(Issue::Defaite)], 20);
    EXPECT_GT(fins[static_cast<int>(Issue::Egalite)], 0);
    EXPECT_GT(prises, 2000);
}

TEST(Jouer, LaRangeeVideDonneLesGrainesRestantesEtFinitLaPartie)
{
    // Totals other than 48, as the position editor leaves them: the side
    // without seeds gets the seeds really left, and the counts decide at once
    // whatever their total.
    const struct
    {
        const char* nom;
        std::int16_t cases[12];
        int prisesJoueur;
        int prisesAdversaire;
        int coup;
        int attenduJoueur;
        int attenduAdversaire;
        Issue issue;
    } table[] = {
        {"le coup ne nourrit pas",
         {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
         10,
         3,
         0,
         10,
         6,
         Issue::Victoire},
        {"la prise vide la rangée",
         {0, 0, 0, 0, 0, 2, 1, 1, 0, 0, 0, 0},
         20,
         5,
         5,
         24,
         5,
         Issue::Victoire},
        {"ce qui reste égalise",
         {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         3,
         1,
         0,
         3,
         3,
         Issue::Egalite},
        {"ce qui reste fait perdre",
         {3, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
         0,
         0,
         5,
         2,
         3,
         Issue::Defaite},
        {"plus de 48 au joueur",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         50,
         0,
         0,
         50,
         1,
         Issue::Victoire},
        {"48 graines : comme toujours",
         {2, 2, 2, 2, 0, 1, 1, 0, 0, 0, 0, 0},
         18,
         20,
         5,
         20,
         28,
         Issue::Defaite},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.nom);
        Situation s{};
        std::copy(std::begin(c.cases), std::end(c.cases), s.cases);
        s.prisesJoueur = c.prisesJoueur;
        s.prisesAdversaire = c.prisesAdversaire;
        s.sansPrise = 7;
        Situation r;
        const Semaille semaille = Jouer(s, c.coup, r);
        EXPECT_EQ(r.prisesAdversaire, c.attenduJoueur);
        EXPECT_EQ(r.prisesJoueur, c.attenduAdversaire);
        for (const auto v : r.cases) {
            EXPECT_EQ(v, 0);
        }
        EXPECT_EQ(semaille.issue, c.issue);
    }
}

TEST(Jouer, CoupsSansPrise)
{
    Situation s{};
    s.cases[0] = 1;
    s.cases[6] = 1;
    s.cases[11] = 1;
    s.prisesJoueur = 10;
    s.prisesAdversaire = 10;
    Situation r;

    s.sansPrise = 48;
    EXPECT_EQ(Jouer(s, 0, r).issue, Issue::EnCours);
    EXPECT_EQ(r.sansPrise, 49);
    s.sansPrise = 49; // the 50th move ends the game, 10 to 10
    EXPECT_EQ(Jouer(s, 0, r).issue, Issue::Egalite);
    s.prisesJoueur = 11;
    EXPECT_EQ(Jouer(s, 0, r).issue, Issue::Victoire);
    s.sansPrise = 32767; // held at the largest count, as the game holds it
    Jouer(s, 0, r);
    EXPECT_EQ(r.sansPrise, 32767);

    // A capture starts the count again, even at the 50th move.
    s.cases[5] = 1;
    s.sansPrise = 49;
    const Semaille semaille = Jouer(s, 5, r);
    EXPECT_EQ(semaille.prises, 2);
    EXPECT_EQ(r.sansPrise, 0);
    EXPECT_EQ(semaille.issue, Issue::EnCours);
}

} // namespace
