#include "engine/finales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/fichiertable.h"
#include "solveur.h"

namespace {

namespace fs = std::filesystem;
using irokan::engine::BaseFinales;
using irokan::engine::Situation;
using irokan::tests::PositionJeu;
using irokan::tests::Solveur;

// A directory of its own for each test, removed afterwards.
class Finales : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dossier_ = fs::temp_directory_path() /
                   ("irokan-finales-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    static std::vector<std::uint8_t> Contenu(const fs::path& f)
    {
        std::ifstream e(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>()};
    }
    static void Remplacer(const fs::path& f, const std::vector<std::uint8_t>& octets)
    {
        std::ofstream s(f, std::ios::binary | std::ios::trunc);
        s.write(reinterpret_cast<const char*>(octets.data()),
                static_cast<std::streamsize>(octets.size()));
    }

    fs::path dossier_;
};

// Every arrangement of `graines` seeds on the twelve pits.
void Arrangements(int graines, const std::function<void(const std::int16_t (&)[12])>& f)
{
    std::int16_t cases[12] = {};
    std::function<void(int, int)> placer = [&](int i, int reste) {
        if (i == 11) {
            cases[11] = static_cast<std::int16_t>(reste);
            f(cases);
            return;
        }
        for (int k = 0; k <= reste; ++k) {
            cases[i] = static_cast<std::int16_t>(k);
            placer(i + 1, reste - k);
        }
    };
    placer(0, graines);
}

TEST_F(Finales, ConstruitesEcritesPuisRelues)
{
    std::vector<double> fractions;
    BaseFinales base;
    const auto bilan = base.Preparer({}, dossier_, 5, [&](double f) {
        fractions.push_back(f);
        return true;
    });
    EXPECT_EQ(bilan.graines, 5);
    EXPECT_EQ(bilan.construites, 4);
    EXPECT_EQ(bilan.chargees, 0);
    EXPECT_FALSE(bilan.annulee);
    EXPECT_TRUE(bilan.nonEcrit.empty());
    EXPECT_EQ(base.Graines(), 5);
    ASSERT_FALSE(fractions.empty());
    for (std::size_t i = 1; i < fractions.size(); ++i) {
        EXPECT_GE(fractions[i], fractions[i - 1]);
    }
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
    for (int g = 2; g <= 5; ++g) {
        EXPECT_TRUE(fs::exists(dossier_ / BaseFinales::NomFichier(g))) << g;
    }
    EXPECT_EQ(BaseFinales::Arrangements(2), 78u);
    EXPECT_EQ(BaseFinales::Arrangements(5), 4368u);

    // Read again, nothing built, and no progress to show.
    BaseFinales relue;
    bool appelee = false;
    const auto second = relue.Preparer({}, dossier_, 5, [&](double) { return appelee = true; });
    EXPECT_EQ(second.chargees, 4);
    EXPECT_EQ(second.construites, 0);
    EXPECT_FALSE(appelee);
}

// The files' bytes for 2 to 8 seeds, as the tables' first builder wrote
// them: a faster build must write the same. Like the engine's signature,
// these change only with what a table holds, and then VersionFinales too.
TEST_F(Finales, LesFichiersGardentLeursOctets)
{
    struct Attendu
    {
        int graines;
        std::size_t octets;
        std::uint64_t somme; // FNV-1a of the whole file
    };
    const Attendu attendus[] = {
        {2, 188, 0xaced1413641b9e7c},    {3, 760, 0x1be1e144cffa48de},
        {4, 2762, 0x98e05a23c2bf1589},   {5, 8768, 0x55b8145adc6d6616},
        {6, 24784, 0x1c2f0a15df406f13},  {7, 63680, 0xa40a39522128e087},
        {8, 151196, 0x975f2a3099608cf7},
    };
    BaseFinales base;
    ASSERT_EQ(base.Preparer({}, dossier_, 8).construites, 7);
    for (const auto& a : attendus) {
        const auto octets = Contenu(dossier_ / BaseFinales::NomFichier(a.graines));
        EXPECT_EQ(octets.size(), a.octets) << a.graines;
        EXPECT_EQ(irokan::engine::Fnv1a(octets.data(), octets.size()), a.somme) << a.graines;
    }
}

// The tables against the exhaustive search, on every arrangement of 2 to 4
// seeds with every count of the captures that leaves the game going on, and
// several counts of moves without capture: what the side to move will still
// capture decides, with the counts, the same result as best play.
TEST_F(Finales, CommeLaRechercheExhaustive)
{
    BaseFinales base;
    base.Preparer({}, dossier_, 4);
    ASSERT_EQ(base.Graines(), 4);
    Solveur solveur;
    int sondees = 0;
    int tardives = 0;
    for (int graines = 2; graines <= 4; ++graines) {
        Arrangements(graines, [&](const std::int16_t(&cases)[12]) {
            if ((cases[0] | cases[1] | cases[2] | cases[3] | cases[4] | cases[5]) == 0) {
                return; // no move: never asked
            }
            for (int joueur = 24 - graines; joueur <= 24; ++joueur) {
                for (const int sansPrise : {0, 1, 30, 49}) {
                    Situation s{};
                    std::copy(std::begin(cases), std::end(cases), s.cases);
                    s.prisesJoueur = joueur;
                    s.prisesAdversaire = 48 - graines - joueur;
                    s.sansPrise = sansPrise;
                    std::int32_t gain = 0;
                    const bool connue = base.Sonder(s, gain);
                    if (sansPrise == 0) {
                        ASSERT_TRUE(connue); // a table holds right after a capture
                    }
                    if (!connue) {
                        continue;
                    }
                    ++sondees;
                    tardives += sansPrise > 1 ? 1 : 0;
                    // The bottom side to move, on the board as it stands.
                    PositionJeu p{};
                    std::copy(std::begin(cases), std::end(cases), p.cases);
                    p.prisesH = s.prisesJoueur;
                    p.prisesC = s.prisesAdversaire;
                    p.sansPrise = sansPrise;
                    p.haut = false;
                    const int fin = s.prisesJoueur - s.prisesAdversaire + gain;
                    const int attendu = fin > 0 ? 1 : fin < 0 ? -1 : 0;
                    ASSERT_EQ(solveur.Resultat(p), attendu)
                        << "graines " << graines << ", prises " << joueur << ", sans prise "
                        << sansPrise << ", gain " << gain;
                }
            }
        });
    }
    EXPECT_GT(sondees, 20000);
    EXPECT_GT(tardives, 5000); // late in the count of 50 too
}

TEST_F(Finales, SonderRefuseCeQuElleNeSaitPas)
{
    BaseFinales base;
    base.Preparer({}, dossier_, 4);
    Situation s{};
    s.cases[0] = 1;
    s.cases[7] = 2;
    s.prisesJoueur = 20;
    s.prisesAdversaire = 25;
    std::int32_t gain = 0;
    EXPECT_TRUE(base.Sonder(s, gain));
    s.prisesAdversaire = 24; // 47 in all: a position set up by hand
    EXPECT_FALSE(base.Sonder(s, gain));
    s.prisesAdversaire = 25;
    s.cases[8] = 2; // 5 seeds: beyond the tables
    s.prisesJoueur = 18;
    EXPECT_FALSE(base.Sonder(s, gain));
    s.cases[8] = 0;
    s.prisesJoueur = 20;
    s.cases[7] = -1; // not a board
    s.cases[6] = 3;
    EXPECT_FALSE(base.Sonder(s, gain));

    BaseFinales vide;
    s.cases[6] = 0;
    s.cases[7] = 2;
    EXPECT_EQ(vide.Graines(), 1);
    EXPECT_FALSE(vide.Sonder(s, gain));
}

TEST_F(Finales, UnFichierAbimeOuManquantEstReconstruit)
{
    BaseFinales base;
    base.Preparer({}, dossier_, 5);
    const fs::path quatre = dossier_ / BaseFinales::NomFichier(4);
    const auto original = Contenu(quatre);
    ASSERT_GT(original.size(), 32u);

    const struct
    {
        const char* nom;
        std::function<void()> abimer;
    } cas[] = {
        {"un octet des valeurs",
         [&] {
             auto octets = original;
             octets[octets.size() / 2] ^= 0x01;
             Remplacer(quatre, octets);
         }},
        {"la somme de contrôle",
         [&] {
             auto octets = original;
             octets[24] ^= 0x80;
             Remplacer(quatre, octets);
         }},
        {"la version",
         [&] {
             auto octets = original;
             ++octets[8];
             Remplacer(quatre, octets);
         }},
        {"tronqué",
         [&] {
             Remplacer(quatre, {original.begin(), original.end() - 1});
         }},
        {"allongé",
         [&] {
             auto octets = original;
             octets.push_back(0);
             Remplacer(quatre, octets);
         }},
        {"vide", [&] { Remplacer(quatre, {}); }},
        {"celui d'un autre nombre de graines",
         [&] {
             fs::copy_file(dossier_ / BaseFinales::NomFichier(3), quatre,
                           fs::copy_options::overwrite_existing);
         }},
        {"manquant", [&] { fs::remove(quatre); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.abimer();
        BaseFinales relue;
        const auto bilan = relue.Preparer({}, dossier_, 5);
        EXPECT_EQ(bilan.chargees, 3);
        EXPECT_EQ(bilan.construites, 1);
        EXPECT_EQ(relue.Graines(), 5);
        EXPECT_EQ(Contenu(quatre), original);
    }
}

TEST_F(Finales, LeDossierDeLectureAvantLeCacheSansLuiFaireConfiance)
{
    const fs::path lecture = dossier_ / "donnees";
    const fs::path cache = dossier_ / "cache";
    BaseFinales base;
    base.Preparer({}, lecture, 3);

    // Sound copies are read where they lie; nothing goes into the cache.
    BaseFinales depuisLecture;
    const auto bilan = depuisLecture.Preparer({lecture}, cache, 3);
    EXPECT_EQ(bilan.chargees, 2);
    EXPECT_EQ(bilan.construites, 0);
    EXPECT_FALSE(fs::exists(cache / BaseFinales::NomFichier(2)));

    // A damaged copy there is passed over and the table built into the
    // cache; the next time the cache's copy serves.
    const fs::path deux = lecture / BaseFinales::NomFichier(2);
    auto octets = Contenu(deux);
    octets.back() ^= 0x04;
    Remplacer(deux, octets);
    BaseFinales reconstruite;
    const auto apres = reconstruite.Preparer({lecture}, cache, 3);
    EXPECT_EQ(apres.chargees, 1);
    EXPECT_EQ(apres.construites, 1);
    EXPECT_TRUE(fs::exists(cache / BaseFinales::NomFichier(2)));
    BaseFinales encore;
    EXPECT_EQ(encore.Preparer({lecture}, cache, 3).chargees, 2);
}

TEST_F(Finales, SansCacheLesTablesRestentEnMemoire)
{
    // A cache that is a file, not a directory, cannot be written.
    fs::create_directories(dossier_);
    const fs::path fichier = dossier_ / "fichier";
    Remplacer(fichier, {1, 2, 3});
    BaseFinales base;
    const auto bilan = base.Preparer({}, fichier, 3);
    EXPECT_EQ(bilan.construites, 2);
    EXPECT_EQ(base.Graines(), 3);
    EXPECT_FALSE(bilan.nonEcrit.empty());
}

// Two copies of the program that build the same tables at once each write
// their own file aside: neither overwrites nor takes the other's, and each
// leaves only finished tables behind.
TEST_F(Finales, DeuxExemplairesEcriventChacunAPart)
{
    fs::create_directories(dossier_);
    const fs::path sien = dossier_ / (BaseFinales::NomFichier(4) + ".part");
    Remplacer(sien, {1, 2, 3});

    BaseFinales bases[2];
    BaseFinales::Bilan bilans[2];
    std::thread autre([&] { bilans[1] = bases[1].Preparer({}, dossier_, 6); });
    bilans[0] = bases[0].Preparer({}, dossier_, 6);
    autre.join();
    for (const auto& b : bilans) {
        EXPECT_TRUE(b.nonEcrit.empty()) << b.nonEcrit;
        EXPECT_EQ(b.graines, 6);
    }
    EXPECT_EQ(Contenu(sien), (std::vector<std::uint8_t>{1, 2, 3}));

    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier_)) {
        noms.push_back(e.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    // Beside the tables, only the writers' lock and the file of another name.
    std::vector<std::string> attendus = {sien.filename().string(), "finales.verrou"};
    for (int g = 2; g <= 6; ++g) {
        attendus.push_back(BaseFinales::NomFichier(g));
    }
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(noms, attendus);

    BaseFinales relue;
    EXPECT_EQ(relue.Preparer({}, dossier_, 6).chargees, 5);
}

TEST_F(Finales, ArreteeParLaProgression)
{
    BaseFinales base;
    base.Preparer({}, dossier_, 3);
    // 2 and 3 are read; 4 is stopped at its first step, 5 never begun.
    BaseFinales arretee;
    const auto bilan = arretee.Preparer({}, dossier_, 5, [](double) { return false; });
    EXPECT_TRUE(bilan.annulee);
    EXPECT_EQ(bilan.construites, 0);
    EXPECT_EQ(arretee.Graines(), 3);
    EXPECT_FALSE(fs::exists(dossier_ / BaseFinales::NomFichier(4)));
    EXPECT_FALSE(fs::exists(dossier_ / BaseFinales::NomFichier(5)));
}

} // namespace

namespace {

// One writer at a time: a copy that finds the writers' lock held builds for
// itself and writes nothing; the holder clears what a dead writer left
// half-written, and writes.
TEST_F(Finales, UnSeulEcrivainQuiRetireCeQueLesMortsOntLaisse)
{
    using irokan::engine::VerrouConstruction;
    fs::create_directories(dossier_);
    const fs::path laisse = dossier_ / (BaseFinales::NomFichier(4) + ".0123456789abcdef.part");
    Remplacer(laisse, {1, 2, 3});

    VerrouConstruction autreCopie;
    ASSERT_EQ(autreCopie.Prendre(dossier_, "finales.verrou"), VerrouConstruction::Etat::Pris);
    BaseFinales tenue;
    auto bilan = tenue.Preparer({}, dossier_, 4);
    EXPECT_TRUE(bilan.occupee);
    EXPECT_EQ(tenue.Graines(), 4);
    EXPECT_TRUE(bilan.nonEcrit.empty());
    EXPECT_FALSE(fs::exists(dossier_ / BaseFinales::NomFichier(2)));
    EXPECT_TRUE(fs::exists(laisse));

    autreCopie.Rendre();
    BaseFinales libre;
    bilan = libre.Preparer({}, dossier_, 4);
    EXPECT_FALSE(bilan.occupee);
    EXPECT_EQ(bilan.construites, 3);
    EXPECT_TRUE(fs::exists(dossier_ / BaseFinales::NomFichier(4)));
    EXPECT_FALSE(fs::exists(laisse));
}

} // namespace
