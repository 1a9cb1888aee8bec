#include "engine/analyse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "compteallocations.h"
#include "solveur.h"

namespace {

namespace fs = std::filesystem;
using irokan::engine::Analyse;
using irokan::engine::BaseFinales;
using irokan::engine::CompteC;
using irokan::engine::CompteH;
using irokan::engine::FinalesComptees;
using irokan::engine::LimitesMaitre;
using irokan::engine::ResultatAnalyse;
using irokan::engine::Trait;
using irokan::tests::PositionJeu;
using irokan::tests::Solveur;

constexpr std::size_t Table = std::size_t{4} << 20;

std::string Texte(const PositionJeu& p)
{
    std::string s;
    for (const auto c : p.cases) {
        s += std::to_string(c) + ' ';
    }
    return s + "/ H " + std::to_string(p.prisesH) + " C " + std::to_string(p.prisesC) +
           " sans prise " + std::to_string(p.sansPrise) + (p.haut ? " haut" : " bas");
}

ResultatAnalyse Analyser(Analyse& a, const PositionJeu& p, const LimitesMaitre& l,
                         const Analyse::Rappel& rappel = {})
{
    return a.Analyser(p.cases, CompteH(static_cast<std::int16_t>(p.prisesH)),
                      CompteC(static_cast<std::int16_t>(p.prisesC)),
                      static_cast<std::int16_t>(p.sansPrise), p.haut ? Trait::Haut : Trait::Bas, l,
                      rappel);
}

// A search bounded by the positions it examines only, so that it does the
// same on any machine.
LimitesMaitre Bornee(std::uint64_t positions)
{
    LimitesMaitre l;
    l.millisecondes = 0;
    l.positions = positions;
    return l;
}

// The side to move has a seed to play.
bool AuTraitPeutJouer(const PositionJeu& p)
{
    const int debut = p.haut ? 6 : 0;
    for (int i = debut; i < debut + 6; ++i) {
        if (p.cases[i] > 0) {
            return true;
        }
    }
    return false;
}

LimitesMaitre SansBorne()
{
    LimitesMaitre l;
    l.millisecondes = 0;
    return l;
}

// Every legal move exact and as the exhaustive search values it, every other
// pit unplayable.
void VerifierExact(const ResultatAnalyse& r, const PositionJeu& p, Solveur& solveur)
{
    SCOPED_TRACE(Texte(p));
    EXPECT_TRUE(r.complete);
    const int debut = p.haut ? 6 : 0;
    for (int i = 0; i < 6; ++i) {
        const auto& v = r.coups[i];
        ASSERT_EQ(v.jouable, p.cases[debut + i] > 0) << "case " << debut + i;
        if (v.jouable) {
            EXPECT_TRUE(v.exacte) << "case " << debut + i;
            EXPECT_EQ(v.valeur, solveur.EcartApres(p, debut + i)) << "case " << debut + i;
        }
    }
}

// Endgame tables for 2 to 8 seeds, Maître's and those that know the counts,
// built once for all the tests here.
class AnalyseFinales : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dossier_ = fs::temp_directory_path() / ("irokan-analyse-" + std::to_string(getpid()));
        auto base = std::make_shared<BaseFinales>();
        base->Preparer({}, dossier_, 8);
        finales_ = std::move(base);
        auto comptees = std::make_shared<FinalesComptees>();
        comptees->Preparer({}, dossier_, 8);
        comptees_ = std::move(comptees);
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(dossier_);
        finales_.reset();
        comptees_.reset();
    }

    static inline fs::path dossier_;
    static inline std::shared_ptr<const BaseFinales> finales_;
    static inline std::shared_ptr<const FinalesComptees> comptees_;
};

// The six values as irokan-bench --analyse writes them.
std::string Champs(const ResultatAnalyse& r)
{
    std::string t;
    for (const auto& v : r.coups) {
        std::string champ = !v.jouable     ? "-"
                            : v.valeur > 0 ? "+" + std::to_string(v.valeur)
                                           : std::to_string(v.valeur);
        t += (t.empty() ? "" : " ") + champ + (v.jouable && v.exacte ? "=" : "");
    }
    return t;
}

// Endgames of every kind, their values known: each is also checked against
// the exhaustive search, with the tables and without.
TEST_F(AnalyseFinales, DesFinalesDeValeurConnue)
{
    const struct
    {
        const char* nom;
        PositionJeu p;
        const char* valeurs; // the six pits of the mover's row
    } table[] = {
        // Pit 5 takes pit 6 and empties the top row: 2 to 0, on 2 seeds.
        {"la rangée vidée, rien ne reste",
         {{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, 0, 0, 0, false},
         "- - - - - +2="},
        // Pit 5 takes 2 and empties the top row, the 2 seeds left go to the
        // top side: 22 to 26.
        {"la rangée vidée, ce qui reste à l'autre",
         {{2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, 20, 24, 0, false},
         "-2= - - - - -4="},
        // Pit 11 takes 3 and 2: 28 against 20.
        {"une prise qui passe 24",
         {{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 20, 23, 0, true},
         "- - - - - +8="},
        // The fiftieth move without capture ends the game as it stands.
        {"la limite de cinquante coups",
         {{0, 0, 1, 0, 0, 0, 0, 0, 4, 0, 0, 0}, 20, 23, 49, true},
         "- - +3= - - -"},
        // Either capture, then the last seeds.
        {"deux prises au choix",
         {{0, 0, 0, 0, 2, 1, 1, 1, 0, 0, 0, 0}, 20, 22, 0, false},
         "- - - - +3= +3="},
    };
    Solveur solveur;
    for (const auto& c : table) {
        SCOPED_TRACE(c.nom);
        for (const int tables : {0, 1, 2}) {
            Analyse analyse(Table);
            if (tables >= 1) {
                analyse.UtiliserFinales(finales_);
            }
            if (tables == 2) {
                analyse.UtiliserFinales(comptees_);
            }
            const ResultatAnalyse r = Analyser(analyse, c.p, SansBorne());
            EXPECT_EQ(Champs(r), c.valeurs);
            VerifierExact(r, c.p, solveur);
        }
    }
}

// Endgames of 48 seeds within the reach of the tables that know the counts,
// no move without capture yet: every legal move's value is exact and right
// with hardly any search, whichever side is to move and however the captured
// seeds are split.
TEST_F(AnalyseFinales, AvecLesDecomptesToutEstExact)
{
    std::mt19937 hasard(4807);
    Solveur solveur;
    Analyse analyse(Table);
    analyse.UtiliserFinales(finales_);
    analyse.UtiliserFinales(comptees_);
    const LimitesMaitre bornee = Bornee(2000);
    int positions = 0;
    int sansRecherche = 0;
    for (int essai = 0; essai < 400 && positions < 250; ++essai) {
        PositionJeu p{};
        const int graines = 2 + static_cast<int>(hasard() % 5);
        for (int i = 0; i < graines; ++i) {
            ++p.cases[hasard() % 12];
        }
        p.prisesC = 24 - static_cast<int>(hasard() % static_cast<unsigned>(graines + 1));
        p.prisesH = 48 - graines - p.prisesC;
        p.haut = hasard() % 2 == 1;
        if (!AuTraitPeutJouer(p)) {
            continue;
        }
        ++positions;
        const ResultatAnalyse r = Analyser(analyse, p, bornee);
        VerifierExact(r, p, solveur);
        sansRecherche += r.profondeur == 0 ? 1 : 0;
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_EQ(positions, 250);
    EXPECT_GT(sansRecherche, 200);
}

// Endgames of 48 seeds within the reach of Maître's tables only, no move
// without capture yet. These play on past 24 seeds where the game stops, so they tell
// the outcome of every move but not always the difference: on a short
// search every value has the right sign at once, a draw is exact, and every
// value said exact is right.
TEST_F(AnalyseFinales, DansLaPorteeDesTablesLIssueEstSure)
{
    std::mt19937 hasard(2025);
    Solveur solveur;
    Analyse analyse(Table);
    analyse.UtiliserFinales(finales_);
    const LimitesMaitre bornee = Bornee(2000);
    int positions = 0;
    int nulles = 0;
    int exactes = 0;
    for (int essai = 0; essai < 150; ++essai) {
        PositionJeu p{};
        const int graines = 2 + static_cast<int>(hasard() % 4);
        for (int i = 0; i < graines; ++i) {
            ++p.cases[hasard() % 12];
        }
        p.prisesC = 24 - graines / 2 + static_cast<int>(hasard() % 3) - 1;
        p.prisesH = 48 - graines - p.prisesC;
        p.haut = hasard() % 2 == 1;
        const int debut = p.haut ? 6 : 0;
        if (!AuTraitPeutJouer(p) || p.prisesC > 24 || p.prisesH > 24) {
            continue;
        }
        ++positions;
        SCOPED_TRACE(Texte(p));
        const ResultatAnalyse r = Analyser(analyse, p, bornee);
        for (int i = 0; i < 6; ++i) {
            const auto& v = r.coups[i];
            ASSERT_EQ(v.jouable, p.cases[debut + i] > 0) << "case " << debut + i;
            if (!v.jouable) {
                continue;
            }
            const int attendu = solveur.EcartApres(p, debut + i);
            EXPECT_EQ(v.valeur > 0, attendu > 0) << "case " << debut + i << " : " << v.valeur;
            EXPECT_EQ(v.valeur < 0, attendu < 0) << "case " << debut + i << " : " << v.valeur;
            if (attendu == 0) {
                ++nulles;
                EXPECT_TRUE(v.exacte) << "case " << debut + i;
            }
            if (v.exacte) {
                ++exactes;
                EXPECT_EQ(v.valeur, attendu) << "case " << debut + i;
            }
        }
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(positions, 100);
    EXPECT_GT(nulles, 15);
    EXPECT_GT(exactes, 60);
}

// Small endgames at random, of 48 seeds or of any total as the editor makes
// them, near the limit of 50 moves or not, either side to move, with the
// tables or without, on a bounded search: a value said exact is right, and
// many are.
TEST_F(AnalyseFinales, ExacteVeutDireJuste)
{
    std::mt19937 hasard(77);
    Solveur solveur;
    Analyse avecTables(Table);
    avecTables.UtiliserFinales(finales_);
    Analyse seule(Table);
    Analyse avecDecomptes(Table);
    avecDecomptes.UtiliserFinales(finales_);
    avecDecomptes.UtiliserFinales(comptees_);
    const LimitesMaitre bornee = Bornee(30000);
    int exactes = 0;
    int estimees = 0;
    for (int essai = 0; essai < 300; ++essai) {
        PositionJeu p{};
        const int graines = 2 + static_cast<int>(hasard() % 5);
        for (int i = 0; i < graines; ++i) {
            ++p.cases[hasard() % 12];
        }
        const bool quaranteHuit = essai % 2 == 0;
        p.prisesC = static_cast<int>(hasard() % 25);
        p.prisesH = quaranteHuit ? 48 - graines - p.prisesC : static_cast<int>(hasard() % 25);
        p.sansPrise =
            essai % 3 == 0 ? 35 + static_cast<int>(hasard() % 15) : static_cast<int>(hasard() % 5);
        p.haut = hasard() % 2 == 1;
        const int debut = p.haut ? 6 : 0;
        if (!AuTraitPeutJouer(p) || p.prisesH < 0 ||
            irokan::tests::Fin(p.prisesC, p.prisesH, p.sansPrise) != 2) {
            continue;
        }
        SCOPED_TRACE(Texte(p));
        for (Analyse* a : {&seule, &avecTables, &avecDecomptes}) {
            const ResultatAnalyse r = Analyser(*a, p, bornee);
            for (int i = 0; i < 6; ++i) {
                const auto& v = r.coups[i];
                ASSERT_EQ(v.jouable, p.cases[debut + i] > 0) << "case " << debut + i;
                if (v.jouable && v.exacte) {
                    ++exactes;
                    ASSERT_EQ(v.valeur, solveur.EcartApres(p, debut + i)) << "case " << debut + i;
                } else if (v.jouable) {
                    ++estimees;
                }
            }
        }
    }
    EXPECT_GT(exactes, 200);
    EXPECT_GT(estimees, 100);
}

// Positions where a move's value at some depth falls exactly on the edge of
// the window searched around its value at the depth before: there it is
// only a bound, to be searched again, never a value to publish as exact.
TEST_F(AnalyseFinales, UneValeurAuBordDeLaFenetreNEstPasExacte)
{
    const PositionJeu positions[] = {
        {{0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 2, 1}, 21, 21, 2, true},
        {{0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0}, 2, 24, 1, true},
    };
    Solveur solveur;
    Analyse seule(Table);
    Analyse avecTables(Table);
    avecTables.UtiliserFinales(finales_);
    Analyse avecDecomptes(Table);
    avecDecomptes.UtiliserFinales(finales_);
    avecDecomptes.UtiliserFinales(comptees_);
    int exactes = 0;
    for (const PositionJeu& p : positions) {
        SCOPED_TRACE(Texte(p));
        const int debut = p.haut ? 6 : 0;
        for (const std::uint64_t borne : {10000u, 30000u}) {
            for (Analyse* a : {&seule, &avecTables, &avecDecomptes}) {
                a->Oublier();
                const ResultatAnalyse r = Analyser(*a, p, Bornee(borne));
                for (int i = 0; i < 6; ++i) {
                    const auto& v = r.coups[i];
                    if (v.jouable && v.exacte) {
                        ++exactes;
                        EXPECT_EQ(v.valeur, solveur.EcartApres(p, debut + i))
                            << "case " << debut + i << ", " << borne << " positions";
                    }
                }
            }
        }
    }
    EXPECT_GT(exactes, 2);
}

const PositionJeu Ouverture = {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0, 0, 0, true};
const PositionJeu Milieu = {{1, 0, 16, 0, 10, 2, 0, 4, 5, 1, 2, 2}, 5, 0, 7, false};

// Each depth is told as it completes, deeper each time, and the result is
// the last one told; unplayable pits stay so throughout.
TEST(Analyse, UnRappelParProfondeurAchevee)
{
    Analyse analyse(Table);
    LimitesMaitre l = SansBorne();
    l.profondeur = 8;
    std::vector<ResultatAnalyse> dits;
    const ResultatAnalyse r =
        Analyser(analyse, Milieu, l, [&dits](const ResultatAnalyse& a) { dits.push_back(a); });
    ASSERT_EQ(dits.size(), 9u); // what is known at once, then depths 1 to 8
    for (std::size_t k = 0; k < dits.size(); ++k) {
        EXPECT_EQ(dits[k].profondeur, static_cast<int>(k));
        EXPECT_FALSE(dits[k].complete);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(dits[k].coups[i].jouable, Milieu.cases[i] > 0) << i;
        }
        if (k > 0) {
            EXPECT_GT(dits[k].positions, dits[k - 1].positions);
        }
    }
    EXPECT_EQ(Champs(r), Champs(dits.back()));
    EXPECT_EQ(r.profondeur, 8);
    EXPECT_EQ(r.positions, dits.back().positions);

    // Bounded by depth, from an empty table, always the same.
    Analyse autre(Table);
    EXPECT_EQ(Champs(Analyser(autre, Milieu, l)), Champs(r));
}

TEST(Analyse, SansCoupPossibleRienAValoir)
{
    const PositionJeu sansCoup = {{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}, 20, 21, 3, false};
    Analyse analyse(Table);
    int rappels = 0;
    const ResultatAnalyse r =
        Analyser(analyse, sansCoup, SansBorne(), [&rappels](const ResultatAnalyse&) { ++rappels; });
    EXPECT_EQ(Champs(r), "- - - - - -");
    EXPECT_EQ(r.positions, 0u);
    EXPECT_EQ(rappels, 1);
}

// Asked from another thread while it runs without any bound of its own: it
// returns the values of the last depth it completed.
TEST(Analyse, ArretDemandeDepuisUnAutreFil)
{
    Analyse analyse(Table);
    std::atomic<bool> arret{false};
    LimitesMaitre l = SansBorne();
    l.arret = &arret;
    std::atomic<int> profondeur{0};
    ResultatAnalyse dernier;
    ResultatAnalyse r;
    std::thread fil([&] {
        r = Analyser(analyse, Ouverture, l, [&](const ResultatAnalyse& a) {
            dernier = a;
            profondeur = a.profondeur;
        });
    });
    while (profondeur < 4) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    arret = true;
    fil.join();
    EXPECT_FALSE(r.complete);
    EXPECT_GE(r.profondeur, 4);
    EXPECT_EQ(Champs(r), Champs(dernier));
    EXPECT_EQ(r.profondeur, dernier.profondeur);

    // Already asked: what is known without searching, at once.
    const ResultatAnalyse tot = Analyser(analyse, Ouverture, l);
    EXPECT_EQ(tot.profondeur, 0);
    EXPECT_EQ(tot.positions, 6u);
}

TEST(Analyse, AucuneAllocationPendantLAnalyse)
{
    Analyse analyse(Table);
    int rappels = 0;
    const Analyse::Rappel rappel = [&rappels](const ResultatAnalyse&) { ++rappels; };
    const std::uint64_t avant = irokan::tests::NombreAllocations();
    LimitesMaitre temps;
    temps.millisecondes = 30;
    Analyser(analyse, Ouverture, temps, rappel);
    LimitesMaitre positions = SansBorne();
    positions.positions = 20000;
    Analyser(analyse, Milieu, positions, rappel);
    EXPECT_EQ(irokan::tests::NombreAllocations(), avant);
    EXPECT_GT(rappels, 2);
}

} // namespace
