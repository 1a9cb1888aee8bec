#include "engine/maitre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "compteallocations.h"
#include "engine/coupcalculateur.h"
#include "solveur.h"

namespace {

namespace fs = std::filesystem;
using irokan::engine::AucunCoup;
using irokan::engine::BaseFinales;
using irokan::engine::CompteC;
using irokan::engine::CompteH;
using irokan::engine::Issue;
using irokan::engine::LimitesMaitre;
using irokan::engine::Maitre;
using irokan::engine::ResultatMaitre;
using irokan::engine::Situation;
using irokan::engine::SituationDepuis;
using irokan::engine::Trait;

// A small table, so that the tests do not spend their time clearing one.
constexpr std::size_t Table = std::size_t{4} << 20;

struct Position
{
    std::int16_t cases[12];
    std::int16_t prisesH;
    std::int16_t prisesC;
    std::int16_t sansPrise;
    Trait trait;
};

std::string Texte(const Position& p)
{
    std::string s;
    for (const auto c : p.cases) {
        s += std::to_string(c) + ' ';
    }
    return s + "/ H " + std::to_string(p.prisesH) + " C " + std::to_string(p.prisesC) +
           " sans prise " + std::to_string(p.sansPrise) +
           (p.trait == Trait::Haut ? " haut" : " bas");
}

LimitesMaitre Profondeur(int profondeur)
{
    LimitesMaitre l;
    l.millisecondes = 0;
    l.profondeur = profondeur;
    return l;
}

LimitesMaitre Positions(std::uint64_t positions)
{
    LimitesMaitre l;
    l.millisecondes = 0;
    l.positions = positions;
    return l;
}

ResultatMaitre Chercher(Maitre& m, const Position& p, const LimitesMaitre& l)
{
    return m.Chercher(p.cases, CompteH(p.prisesH), CompteC(p.prisesC), p.sansPrise, p.trait, l);
}

bool Legal(const Position& p, int coup)
{
    const int debut = p.trait == Trait::Haut ? 6 : 0;
    return coup >= debut && coup < debut + 6 && p.cases[coup] > 0;
}

// Endgame tables for 2 to 8 seeds, built once for all the tests here.
class MaitreFinales : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dossier_ = fs::temp_directory_path() / ("irokan-maitre-" + std::to_string(getpid()));
        auto base = std::make_shared<BaseFinales>();
        base->Preparer({}, dossier_, 8);
        finales_ = std::move(base);
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(dossier_);
        finales_.reset();
    }

    // The result for the side to move when every move's result is in the
    // tables: 1 a win, 0 a draw, -1 a loss, with in `gagnants` the board pits
    // that keep it; 2 when some move is not known or there is none.
    static int Resultat(const Position& p, std::vector<int>& gagnants)
    {
        const Situation s =
            SituationDepuis(p.cases, CompteH(p.prisesH), CompteC(p.prisesC), p.sansPrise, p.trait);
        const int decalage = p.trait == Trait::Haut ? 6 : 0;
        int meilleur = -2;
        int valeurs[6];
        for (int coup = 0; coup < 6; ++coup) {
            valeurs[coup] = -2;
            if (s.cases[coup] <= 0) {
                continue;
            }
            Situation r;
            const auto semaille = irokan::engine::Jouer(s, coup, r);
            std::int32_t gain = 0;
            if (semaille.issue != Issue::EnCours) {
                valeurs[coup] = semaille.issue == Issue::Victoire  ? 1
                                : semaille.issue == Issue::Defaite ? -1
                                                                   : 0;
            } else if (finales_->Sonder(r, gain)) {
                const int fin = r.prisesJoueur - r.prisesAdversaire + gain;
                valeurs[coup] = fin > 0 ? -1 : fin < 0 ? 1 : 0;
            } else {
                return 2;
            }
            meilleur = std::max(meilleur, valeurs[coup]);
        }
        gagnants.clear();
        if (meilleur == -2) {
            return 2; // no move at all
        }
        for (int coup = 0; coup < 6; ++coup) {
            if (valeurs[coup] == meilleur) {
                gagnants.push_back(coup + decalage);
            }
        }
        return meilleur;
    }

    static inline fs::path dossier_;
    static inline std::shared_ptr<const BaseFinales> finales_;
};

const Position Ouverture = {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0, 0, 0, Trait::Haut};
const Position Milieu = {{1, 0, 16, 0, 10, 2, 0, 4, 5, 1, 2, 2}, 5, 0, 7, Trait::Bas};

TEST(Maitre, SansCoupPossibleAucunCoupEtAucunePosition)
{
    const Position sansCoup[] = {
        {{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}, 20, 21, 3, Trait::Bas},
        {{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 20, 21, 3, Trait::Haut},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, Trait::Haut}, // the editor's empty board
    };
    Maitre maitre(Table);
    for (const auto& p : sansCoup) {
        SCOPED_TRACE(Texte(p));
        for (const LimitesMaitre& l : {LimitesMaitre{}, Profondeur(5), Positions(100)}) {
            const ResultatMaitre r = Chercher(maitre, p, l);
            EXPECT_EQ(r.coup, AucunCoup);
            EXPECT_EQ(r.positions, 0u);
        }
    }
}

TEST(Maitre, BorneeParProfondeurOuPositionsToujoursLaMeme)
{
    for (const Position& p : {Ouverture, Milieu}) {
        SCOPED_TRACE(Texte(p));
        Maitre a(Table);
        Maitre b(Table);
        const ResultatMaitre ra = Chercher(a, p, Profondeur(10));
        const ResultatMaitre rb = Chercher(b, p, Profondeur(10));
        EXPECT_EQ(ra.profondeur, 10);
        EXPECT_EQ(ra.coup, rb.coup);
        EXPECT_EQ(ra.positions, rb.positions);
        EXPECT_EQ(ra.valeur, rb.valeur);
        EXPECT_TRUE(Legal(p, ra.coup));
        // What the first search left behind changes what a second one
        // examines; forgetting it gives the first result again.
        a.Oublier();
        EXPECT_EQ(Chercher(a, p, Profondeur(10)).positions, ra.positions);

        // Both objects hold the same table now.
        const ResultatMaitre pa = Chercher(a, p, Positions(30000));
        const ResultatMaitre pb = Chercher(b, p, Positions(30000));
        EXPECT_GE(pa.positions, 30000u);
        EXPECT_LE(pa.positions, 30005u); // the moves of one position at most beyond
        EXPECT_EQ(pa.positions, pb.positions);
        EXPECT_EQ(pa.coup, pb.coup);
        EXPECT_TRUE(Legal(p, pa.coup));
    }
}

TEST(Maitre, ArretDemandeDepuisUnAutreFil)
{
    Maitre maitre(Table);
    std::atomic<bool> arret{true};
    // Already asked: the best move at once, from its first look.
    const ResultatMaitre tot =
        maitre.Chercher(Milieu.cases, CompteH(Milieu.prisesH), CompteC(Milieu.prisesC),
                        Milieu.sansPrise, Milieu.trait, 0, &arret);
    EXPECT_TRUE(Legal(Milieu, tot.coup));
    EXPECT_LE(tot.positions, 2000u);

    // Asked while the search runs without any bound of its own.
    arret = false;
    ResultatMaitre r;
    std::thread fil([&] {
        r = maitre.Chercher(Ouverture.cases, CompteH(0), CompteC(0), 0, Trait::Haut, 0, &arret);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    arret = true;
    fil.join();
    EXPECT_TRUE(Legal(Ouverture, r.coup));
    EXPECT_GT(r.positions, 0u);
}

TEST(Maitre, AucuneAllocationPendantLaRecherche)
{
    Maitre maitre(Table);
    const std::uint64_t avant = irokan::tests::NombreAllocations();
    LimitesMaitre temps;
    temps.millisecondes = 30;
    Chercher(maitre, Ouverture, temps);
    Chercher(maitre, Milieu, Profondeur(8));
    Chercher(maitre, Milieu, Positions(20000));
    EXPECT_EQ(irokan::tests::NombreAllocations(), avant);
    // The counter does count: an allocation made here shows.
    int* volatile temoin = new int(1);
    EXPECT_EQ(irokan::tests::NombreAllocations(), avant + 1);
    delete temoin;
}

// Many games by the game's rules, Maître playing one side or both on a
// small budget of positions, from the opening and from positions such as
// the editor makes (any total, an empty row, a count of moves without
// capture near 50): every answer is a legal move, and "no move" exactly when
// the side to move has none.
TEST_F(MaitreFinales, JamaisDeCoupIllegal)
{
    std::mt19937 hasard(77);
    Maitre maitre(Table);
    int fins[4] = {};
    int rangeesVides = 0;
    int cinquante = 0;
    int sansCoup = 0;
    for (int partie = 0; partie < 120; ++partie) {
        Position p{};
        if (partie % 3 == 0) {
            p = Ouverture;
        } else {
            for (auto& c : p.cases) {
                c = static_cast<std::int16_t>(hasard() % 4 == 0 ? 0
                                                                : hasard() % (partie % 2 ? 25 : 4));
            }
            p.prisesH = static_cast<std::int16_t>(hasard() % 24);
            p.prisesC = static_cast<std::int16_t>(hasard() % 24);
        }
        p.trait = hasard() % 2 ? Trait::Haut : Trait::Bas;
        p.sansPrise = static_cast<std::int16_t>(partie % 4 == 1 ? 40 + hasard() % 10 : 0);
        maitre.UtiliserFinales(partie % 2 ? finales_ : nullptr);
        bool lesDeux = partie % 5 == 0;
        if (partie % 6 == 2) {
            // No seed for the side to move, Maître's side.
            for (int i = 0; i < 6; ++i) {
                p.cases[i + (p.trait == Trait::Haut ? 6 : 0)] = 0;
            }
            lesDeux = true;
        }
        for (int coup = 0; coup < 300; ++coup) {
            const bool maitreJoue = lesDeux || (p.trait == Trait::Haut) == (partie % 2 == 0);
            const int debut = p.trait == Trait::Haut ? 6 : 0;
            int jouables[6];
            int n = 0;
            for (int i = debut; i < debut + 6; ++i) {
                if (p.cases[i] > 0) {
                    jouables[n++] = i;
                }
            }
            int choisi;
            if (maitreJoue) {
                const ResultatMaitre r = Chercher(maitre, p, Positions(400));
                if (n == 0) {
                    ASSERT_EQ(r.coup, AucunCoup) << Texte(p);
                    ASSERT_EQ(r.positions, 0u);
                    ++sansCoup;
                    break;
                }
                ASSERT_TRUE(Legal(p, r.coup)) << Texte(p) << " : " << r.coup;
                choisi = r.coup;
            } else {
                if (n == 0) {
                    break;
                }
                choisi = jouables[hasard() % static_cast<unsigned>(n)];
            }
            const Situation s = SituationDepuis(p.cases, CompteH(p.prisesH), CompteC(p.prisesC),
                                                p.sansPrise, p.trait);
            Situation r;
            const auto semaille = irokan::engine::Jouer(s, choisi - debut, r);
            const Trait suivant = p.trait == Trait::Haut ? Trait::Bas : Trait::Haut;
            for (int i = 0; i < 12; ++i) {
                p.cases[(i + (suivant == Trait::Haut ? 6 : 0)) % 12] = r.cases[i];
            }
            p.prisesH = static_cast<std::int16_t>(p.trait == Trait::Haut ? r.prisesJoueur
                                                                         : r.prisesAdversaire);
            p.prisesC = static_cast<std::int16_t>(p.trait == Trait::Haut ? r.prisesAdversaire
                                                                         : r.prisesJoueur);
            p.sansPrise = static_cast<std::int16_t>(r.sansPrise);
            p.trait = suivant;
            if (semaille.issue != Issue::EnCours) {
                ++fins[static_cast<int>(semaille.issue)];
                bool vide = true;
                for (const auto c : p.cases) {
                    vide = vide && c == 0;
                }
                rangeesVides += vide ? 1 : 0;
                cinquante += p.sansPrise >= 50 ? 1 : 0;
                break;
            }
        }
    }
    // Every way a game can end was met.
    EXPECT_GT(fins[static_cast<int>(Issue::Victoire)] + fins[static_cast<int>(Issue::Defaite)], 30);
    EXPECT_GT(fins[static_cast<int>(Issue::Egalite)], 0);
    EXPECT_GT(rangeesVides, 5);
    EXPECT_GT(cinquante, 5);
    EXPECT_GT(sansCoup, 2);
}

// Endgames where level 9 plays a move that does not win while a win is
// there, deeper than it looks; the tables tell the result.
TEST_F(MaitreFinales, GagneOuLeNiveauNeufNeVoitRien)
{
    const Position table[] = {
        {{1, 0, 1, 1, 0, 2, 0, 0, 2, 0, 1, 0}, 18, 22, 0, Trait::Haut},
        {{0, 1, 0, 0, 1, 2, 0, 1, 3, 0, 0, 0}, 19, 21, 0, Trait::Haut},
        {{0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 1, 0}, 22, 18, 0, Trait::Haut},
        {{2, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 20, 21, 0, Trait::Haut},
        {{1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1}, 21, 21, 0, Trait::Haut},
        {{0, 0, 0, 0, 1, 1, 0, 3, 1, 0, 2, 0}, 21, 19, 0, Trait::Haut},
    };
    int prouvees = 0;
    for (const Position& p : table) {
        SCOPED_TRACE(Texte(p));
        std::vector<int> gagnants;
        ASSERT_EQ(Resultat(p, gagnants), 1); // a win
        const std::int16_t niveau9 =
            irokan::engine::CoupCalculateur(p.cases, CompteH(p.prisesH), CompteC(p.prisesC), 9)
                .coup;
        EXPECT_EQ(std::count(gagnants.begin(), gagnants.end(), niveau9), 0);

        // Without the tables, these wins mostly lie beyond 24 plies: where the
        // search proves one it must play it, and it never decides the game
        // any other way.
        Maitre seul(Table);
        const ResultatMaitre r = Chercher(seul, p, Profondeur(24));
        if (r.exacte) {
            ++prouvees;
            EXPECT_GT(r.valeur, 0);
            EXPECT_EQ(std::count(gagnants.begin(), gagnants.end(), r.coup), 1) << r.coup;
        }

        // With them, at once and knowing it.
        Maitre avecTables(Table);
        avecTables.UtiliserFinales(finales_);
        const ResultatMaitre t = Chercher(avecTables, p, LimitesMaitre{});
        EXPECT_EQ(std::count(gagnants.begin(), gagnants.end(), t.coup), 1) << t.coup;
        EXPECT_TRUE(t.exacte);
        EXPECT_GT(t.valeur, 0);
        EXPECT_EQ(t.profondeur, 0);
    }
    // The one within reach of the search alone, 21 plies deep.
    EXPECT_GE(prouvees, 1);
}

// On endgames within the tables' reach, with any count of moves without
// capture: Maître with the tables knows the result and keeps it with its
// move; without them, whatever it finds decided agrees with the tables.
TEST_F(MaitreFinales, CommeLesTables)
{
    std::mt19937 hasard(4242);
    Maitre seul(Table);
    Maitre avecTables(Table);
    avecTables.UtiliserFinales(finales_);
    int connues = 0;
    int resolues = 0;
    int resultats[3] = {};
    for (int essai = 0; essai < 3000 && connues < 300; ++essai) {
        Position p{};
        const int graines = 3 + static_cast<int>(hasard() % 6);
        for (int i = 0; i < graines; ++i) {
            ++p.cases[hasard() % 12];
        }
        p.prisesC = static_cast<std::int16_t>(20 + hasard() % 5);
        p.prisesH = static_cast<std::int16_t>(48 - graines - p.prisesC);
        p.sansPrise = static_cast<std::int16_t>(hasard() % 3 == 0 ? hasard() % 50 : 0);
        p.trait = hasard() % 2 ? Trait::Haut : Trait::Bas;
        if (p.prisesH > 24 || p.prisesH < 0) {
            continue;
        }
        std::vector<int> meilleurs;
        const int attendu = Resultat(p, meilleurs);
        if (attendu == 2) {
            continue;
        }
        SCOPED_TRACE(Texte(p));
        ++connues;
        ++resultats[attendu + 1];

        const ResultatMaitre t = Chercher(avecTables, p, Profondeur(6));
        ASSERT_TRUE(t.exacte);
        EXPECT_EQ(t.valeur > 0 ? 1 : t.valeur < 0 ? -1 : 0, attendu);
        EXPECT_EQ(std::count(meilleurs.begin(), meilleurs.end(), t.coup), 1) << t.coup;

        seul.Oublier();
        const ResultatMaitre r = Chercher(seul, p, Profondeur(16));
        EXPECT_TRUE(Legal(p, r.coup));
        if (r.exacte) {
            ++resolues;
            EXPECT_EQ(r.valeur > 0 ? 1 : -1, attendu);
            if (attendu != 0) {
                EXPECT_EQ(std::count(meilleurs.begin(), meilleurs.end(), r.coup), 1) << r.coup;
            }
        }
    }
    EXPECT_GE(connues, 300);
    EXPECT_GT(resolues, 50);
    for (const int n : resultats) {
        EXPECT_GT(n, 10); // wins, draws and losses all met
    }
}

} // namespace
