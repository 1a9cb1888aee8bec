#include "engine/coupcalculateur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "compteallocations.h"
#include "engine/evaluation.h"

namespace {

using irokan::engine::AucunCoup;
using irokan::engine::Choix;
using irokan::engine::CompteC;
using irokan::engine::CompteH;
using irokan::engine::CoupCalculateur;
using irokan::engine::DepartHaut;
using irokan::engine::Explorer;
using irokan::engine::Gagne;
using irokan::engine::GrilleVirtuelle;
using irokan::engine::JouerVirtuel;
using irokan::engine::Perdu;
using irokan::engine::Vrai;

struct Position
{
    std::int16_t cases[12];
    std::int16_t prisesH;
    std::int16_t prisesC;
};

GrilleVirtuelle Racine(const Position& p)
{
    GrilleVirtuelle g{};
    for (int i = 0; i < 12; ++i) {
        g.Cases[i] = p.cases[i];
    }
    g.PrisesH = p.prisesH;
    g.PrisesC = p.prisesC;
    g.TourCalculateur = Vrai;
    return g;
}

std::string Texte(const Position& p)
{
    std::string s;
    for (const auto c : p.cases) {
        s += std::to_string(c) + ' ';
    }
    return s + "/ " + std::to_string(p.prisesH) + ' ' + std::to_string(p.prisesC);
}

// A second search written plainly here, to hold the engine to: without any
// cut-off it is the full minimax; with the cut-off it must examine exactly the
// positions the engine examines; the loose variant (a reply equal to the bound
// cuts too) shows what the strict comparison is there for.
enum class Coupure { Aucune, Stricte, Large };

struct Reference
{
    Coupure coupure;
    std::uint64_t positions = 0;

    int Valeur(const GrilleVirtuelle& parent, int coup, int profondeur, int borne)
    {
        ++positions;
        const GrilleVirtuelle r = JouerVirtuel(parent, static_cast<std::int16_t>(coup));
        if (r.PrisesC > 24) {
            return 32000;
        }
        if (r.PrisesH > 24) {
            return -32000;
        }
        if (r.PrisesC == 24 && r.PrisesH == 24) {
            return 0;
        }
        int graines = 0;
        for (int i = 0; i < 12; ++i) {
            graines += r.Cases[i];
        }
        if (graines == 0) {
            return r.PrisesC > r.PrisesH ? 32000 : r.PrisesC < r.PrisesH ? -32000 : 0;
        }
        if (profondeur == 0) {
            return irokan::engine::Evaluer(r);
        }
        const bool haut = r.TourCalculateur == Vrai;
        int meilleur = haut ? -32001 : 32001;
        for (int i = haut ? 6 : 0; i < (haut ? 12 : 6); ++i) {
            if (r.Cases[i] == 0) {
                continue;
            }
            const int v = Valeur(r, i, profondeur - 1, meilleur);
            const int pire = haut ? v - borne : borne - v; // > 0: worse for the parent
            if (coupure == Coupure::Stricte && pire > 0) {
                return haut ? 32000 : -32000;
            }
            if (coupure == Coupure::Large && pire >= 0) {
                return haut ? 32000 : -32000;
            }
            if (haut ? v > meilleur : v < meilleur) {
                meilleur = v;
            }
        }
        return meilleur;
    }

    Choix Choisir(const Position& p, int niveau)
    {
        const GrilleVirtuelle racine = Racine(p);
        int meilleur = -32001;
        Choix choix{AucunCoup, 0};
        for (int i = 6; i < 12; ++i) {
            if (p.cases[i] > 0) {
                const int v = Valeur(racine, i, niveau - 1, meilleur);
                if (v > meilleur) {
                    meilleur = v;
                    choix.coup = static_cast<std::int16_t>(i);
                }
            }
        }
        choix.positions = positions;
        return choix;
    }
};

const Position Ouverture = {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0, 0};

TEST(CoupCalculateur, TableDeLOuverture)
{
    const struct
    {
        std::int16_t niveau;
        std::int16_t coup;
        std::uint64_t positions;
    } table[] = {
        {0, 6, 0},    {1, 6, 6},    {2, 6, 42},    {3, 7, 208},    {4, 11, 843},
        {5, 7, 3072}, {6, 6, 9845}, {7, 7, 34907}, {8, 11, 79952}, {9, 9, 490346},
    };
    for (const auto& ligne : table) {
        SCOPED_TRACE("niveau " + std::to_string(ligne.niveau));
        const Choix choix = CoupCalculateur(Ouverture.cases, CompteH(0), CompteC(0), ligne.niveau);
        EXPECT_EQ(choix.coup, ligne.coup);
        EXPECT_EQ(choix.positions, ligne.positions);
    }
}

TEST(CoupCalculateur, AucuneAllocation)
{
    const Position milieu = {{1, 0, 16, 0, 10, 2, 0, 4, 5, 1, 2, 2}, 5, 0};
    const std::uint64_t avant = irokan::tests::NombreAllocations();
    const Choix a = CoupCalculateur(Ouverture.cases, CompteH(0), CompteC(0), 9);
    const Choix b =
        CoupCalculateur(milieu.cases, CompteH(milieu.prisesH), CompteC(milieu.prisesC), 9);
    EXPECT_EQ(irokan::tests::NombreAllocations(), avant);
    EXPECT_GT(a.positions + b.positions, 0u);
    // The counter does count: an allocation made here shows.
    int* volatile temoin = new int(1);
    EXPECT_EQ(irokan::tests::NombreAllocations(), avant + 1);
    delete temoin;
}

TEST(CoupCalculateur, NiveauHorsLimitesRameneDedans)
{
    const Choix haut = CoupCalculateur(Ouverture.cases, CompteH(0), CompteC(0), 12);
    EXPECT_EQ(haut.coup, 9);
    EXPECT_EQ(haut.positions, 490346u);
    const Choix bas = CoupCalculateur(Ouverture.cases, CompteH(0), CompteC(0), -2);
    EXPECT_EQ(bas.coup, 6);
    EXPECT_EQ(bas.positions, 0u);
}

TEST(CoupCalculateur, RangeeDuHautVide)
{
    const Position p = {{1, 2, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 20, 21};
    for (const std::int16_t niveau : {0, 1, 5, 9}) {
        const Choix choix =
            CoupCalculateur(p.cases, CompteH(p.prisesH), CompteC(p.prisesC), niveau);
        EXPECT_EQ(choix.coup, AucunCoup);
        EXPECT_EQ(choix.positions, 0u);
    }
}

// PrisesC is 23; pits 9 and 10 each end on pits 0 and 1 and capture 4 seeds,
// pit 7 only moves a seed within the top row.
const Position DeuxGains = {{1, 1, 1, 5, 0, 0, 0, 1, 0, 4, 3, 0}, 9, 23};

TEST(CoupCalculateur, UnGainVaut32000EtSePlaceAuPlusBas)
{
    const GrilleVirtuelle racine = Racine(DeuxGains);
    std::uint64_t n = 0;
    EXPECT_EQ(Explorer(racine, 9, 0, DepartHaut, n), Gagne);
    EXPECT_EQ(Explorer(racine, 10, 0, DepartHaut, n), Gagne);
    EXPECT_LT(Explorer(racine, 7, 0, DepartHaut, n), Gagne);

    // Level 0 does not look: first occupied pit.
    EXPECT_EQ(CoupCalculateur(DeuxGains.cases, CompteH(9), CompteC(23), 0).coup, 7);
    // From level 1 the lower of the two winning pits.
    EXPECT_EQ(CoupCalculateur(DeuxGains.cases, CompteH(9), CompteC(23), 1).coup, 9);
    // Without pit 9, pit 10 wins.
    Position sansNeuf = DeuxGains;
    sansNeuf.cases[9] = 0;
    sansNeuf.cases[6] = 4;
    EXPECT_EQ(CoupCalculateur(sansNeuf.cases, CompteH(9), CompteC(23), 1).coup, 10);
}

TEST(Explorer, PositionsDecidees)
{
    // Each move ends the game: its value is decided whatever the depth left,
    // and nothing below it is examined. Some positions hold more than 48
    // seeds, as the position editor allows, so that the order of the tests
    // shows.
    const struct
    {
        const char* nom;
        Position position;
        std::int16_t coup;
        std::int16_t valeur;
    } table[] = {
        {"le haut passe 24", DeuxGains, 9, Gagne},
        {"le bas passe 24 par la rangée vide",
         {{0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 0}, 21, 23},
         7,
         Perdu},
        {"les deux passent 24 : le haut d'abord",
         {{1, 1, 5, 5, 5, 5, 0, 0, 0, 0, 0, 2}, 30, 23},
         11,
         Gagne},
        {"24 partout avec des graines sur le plateau",
         {{1, 4, 3, 0, 0, 0, 5, 0, 0, 0, 0, 1}, 24, 22},
         11,
         0},
        {"plateau vide, prises égales", {{0, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 0}, 16, 20}, 6, 0},
        {"plateau vide, le haut devant", {{0, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 0}, 10, 20}, 6, Gagne},
        {"plateau vide, le bas devant", {{0, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 0}, 18, 20}, 6, Perdu},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.nom);
        std::uint64_t n = 0;
        EXPECT_EQ(Explorer(Racine(c.position), c.coup, 3, DepartHaut, n), c.valeur);
        EXPECT_EQ(n, 1u);
    }
}

TEST(CoupCalculateur, ToutPerdJoueLaPlusBasseCaseOccupee)
{
    // The bottom row is empty and no top move reaches it: every move hands
    // the top row's 4 seeds to the bottom side, which passes 24.
    const Position immediat = {{0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 0}, 21, 23};
    for (const std::int16_t niveau : {1, 2, 9}) {
        const Choix choix = CoupCalculateur(immediat.cases, CompteH(21), CompteC(23), niveau);
        EXPECT_EQ(choix.coup, 7);
        EXPECT_EQ(choix.positions, 3u); // each move is decided at once
    }

    // Here the loss comes from the bottom side's reply, two plies deep: the
    // bottom side holds 24 and has a capture after every top move. Seen one
    // ply deep, some move looks better than pit 7; seen two plies deep, all
    // are lost and the lowest occupied pit, 7, is played.
    const Position parLaReponse = {{0, 2, 0, 0, 3, 3, 0, 2, 1, 1, 2, 2}, 24, 8};
    const GrilleVirtuelle racine = Racine(parLaReponse);
    for (const std::int16_t i : {7, 8, 9, 10, 11}) {
        Reference complet{Coupure::Aucune};
        EXPECT_EQ(complet.Valeur(racine, i, 1, DepartHaut), Perdu) << "case " << i;
    }
    EXPECT_NE(CoupCalculateur(parLaReponse.cases, CompteH(24), CompteC(8), 1).coup, 7);
    for (const std::int16_t niveau : {2, 3, 6}) {
        EXPECT_EQ(CoupCalculateur(parLaReponse.cases, CompteH(24), CompteC(8), niveau).coup, 7);
    }
}

TEST(CoupCalculateur, UneReponseEgaleALaBorneNeCoupePas)
{
    // Two top moves and two bottom replies, none reaching the other row: the
    // four positions at depth 2 all score 0. With a strict comparison the
    // second move's replies, equal to the first move's value, are all
    // examined (2 + 2 x 2 = 6); a cut on equality would stop after the first.
    const Position p = {{1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0}, 22, 22};
    const Choix choix = CoupCalculateur(p.cases, CompteH(22), CompteC(22), 2);
    EXPECT_EQ(choix.coup, 8);
    EXPECT_EQ(choix.positions, 6u);
    Reference large{Coupure::Large};
    EXPECT_EQ(large.Choisir(p, 2).positions, 5u);

    // The same on real positions: the loose cut would examine fewer.
    for (const std::int16_t niveau : {2, 5}) {
        Reference l{Coupure::Large};
        EXPECT_LT(l.Choisir(Ouverture, niveau).positions,
                  CoupCalculateur(Ouverture.cases, CompteH(0), CompteC(0), niveau).positions);
    }
}

// Positions reached by random play from the opening, and random
// arrangements such as the position editor can make (heaps of up to 24).
std::vector<Position> PositionsAuHasard()
{
    std::mt19937 alea(5489u);
    std::vector<Position> positions;
    while (positions.size() < 400) {
        GrilleVirtuelle g{};
        if (positions.size() % 4 == 3) {
            for (int i = 0; i < 12; ++i) {
                g.Cases[i] = static_cast<std::int16_t>(alea() % 3 == 0 ? 0 : alea() % 25);
            }
            g.PrisesH = static_cast<std::int16_t>(alea() % 20);
            g.PrisesC = static_cast<std::int16_t>(alea() % 20);
            g.TourCalculateur = Vrai;
        } else {
            for (int i = 0; i < 12; ++i) {
                g.Cases[i] = 4;
            }
            const int coups = 2 * static_cast<int>(alea() % 40);
            g.TourCalculateur = Vrai;
            for (int c = 0; c < coups; ++c) {
                const int debut = g.TourCalculateur == Vrai ? 6 : 0;
                int jouables[6];
                int n = 0;
                for (int i = debut; i < debut + 6; ++i) {
                    if (g.Cases[i] > 0) {
                        jouables[n++] = i;
                    }
                }
                if (n == 0 || g.PrisesC > 24 || g.PrisesH > 24) {
                    break;
                }
                g = JouerVirtuel(g, static_cast<std::int16_t>(jouables[alea() % n]));
            }
        }
        Position p{};
        bool hautJouable = false;
        for (int i = 0; i < 12; ++i) {
            p.cases[i] = g.Cases[i];
            hautJouable = hautJouable || (i >= 6 && g.Cases[i] > 0);
        }
        p.prisesH = g.PrisesH;
        p.prisesC = g.PrisesC;
        if (g.TourCalculateur == Vrai && hautJouable && p.prisesH <= 24 && p.prisesC <= 24) {
            positions.push_back(p);
        }
    }
    return positions;
}

TEST(CoupCalculateur, CommeLeMinimaxComplet)
{
    for (const Position& p : PositionsAuHasard()) {
        const GrilleVirtuelle racine = Racine(p);
        for (std::int16_t niveau = 1; niveau <= 5; ++niveau) {
            SCOPED_TRACE(Texte(p) + " niveau " + std::to_string(niveau));
            const Choix choix =
                CoupCalculateur(p.cases, CompteH(p.prisesH), CompteC(p.prisesC), niveau);

            Reference complet{Coupure::Aucune};
            EXPECT_EQ(choix.coup, complet.Choisir(p, niveau).coup);
            EXPECT_LE(choix.positions, complet.positions);

            Reference stricte{Coupure::Stricte};
            EXPECT_EQ(choix.positions, stricte.Choisir(p, niveau).positions);

            // Under a bound no real value can pass, a move's value is exact.
            for (std::int16_t i = 6; i < 12; ++i) {
                if (p.cases[i] > 0) {
                    std::uint64_t n = 0;
                    Reference r{Coupure::Aucune};
                    EXPECT_EQ(Explorer(racine, i, niveau - 1, DepartHaut, n),
                              r.Valeur(racine, i, niveau - 1, DepartHaut))
                        << "case " << i;
                }
            }
        }
    }
}

} // namespace
