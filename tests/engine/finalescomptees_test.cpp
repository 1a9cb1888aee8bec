#include "engine/finalescomptees.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "solveur.h"

namespace {

namespace fs = std::filesystem;
using irokan::engine::FinalesComptees;
using irokan::engine::Situation;
using irokan::tests::PositionJeu;
using irokan::tests::Solveur;

class Comptees : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dossier_ = fs::temp_directory_path() / ("irokan-comptees-" + std::string(info->name()) +
                                                "-" + std::to_string(getpid()));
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

// Every probe of `base` on the arrangements of 2 to `graines` seeds, every
// split of the captures that lets the game go on and several counts of
// moves without capture, against the exhaustive search: what the side to
// move will still gain is the final difference less the present one. Right
// after a capture and one move later every table answers.
void CommeLaRecherche(const FinalesComptees& base, int graines, int& sondees, int& tardives)
{
    Solveur solveur;
    for (int g = 2; g <= graines; ++g) {
        Arrangements(g, [&](const std::int16_t(&cases)[12]) {
            if ((cases[0] | cases[1] | cases[2] | cases[3] | cases[4] | cases[5]) == 0) {
                return; // no move: never asked
            }
            for (int joueur = 24 - g; joueur <= 24; ++joueur) {
                for (const int sansPrise : {0, 1, 9, 30, 49}) {
                    Situation s{};
                    std::copy(std::begin(cases), std::end(cases), s.cases);
                    s.prisesJoueur = joueur;
                    s.prisesAdversaire = 48 - g - joueur;
                    s.sansPrise = sansPrise;
                    std::int32_t gain = 0;
                    const bool connue = base.Sonder(s, gain);
                    if (sansPrise <= 1) {
                        ASSERT_TRUE(connue) << "graines " << g << ", prises " << joueur
                                            << ", sans prise " << sansPrise;
                    }
                    if (!connue) {
                        continue;
                    }
                    ++sondees;
                    tardives += sansPrise > 1 ? 1 : 0;
                    PositionJeu p{};
                    std::copy(std::begin(cases), std::end(cases), p.cases);
                    p.prisesH = s.prisesJoueur;
                    p.prisesC = s.prisesAdversaire;
                    p.sansPrise = sansPrise;
                    p.haut = false;
                    ASSERT_EQ(solveur.Ecart(p), s.prisesJoueur - s.prisesAdversaire + gain)
                        << "graines " << g << ", prises " << joueur << ", sans prise " << sansPrise;
                }
            }
        });
    }
}

TEST_F(Comptees, CommeLaRechercheExhaustive)
{
    FinalesComptees base;
    const auto bilan = base.Preparer({}, dossier_, 5);
    ASSERT_EQ(base.Graines(), 5);
    EXPECT_EQ(bilan.construites, 4);
    int sondees = 0;
    int tardives = 0;
    CommeLaRecherche(base, 5, sondees, tardives);
    EXPECT_GT(sondees, 100000);
    EXPECT_GT(tardives, 30000); // late in the count of 50 too
}

// The tables beyond those held in memory are read from their files entry by
// entry: the same values, and the same checks on reading.
TEST_F(Comptees, LuesDansLeurFichierCommeEnMemoire)
{
    FinalesComptees construite(2);
    const auto bilan = construite.Preparer({}, dossier_, 5);
    EXPECT_EQ(bilan.construites, 4);
    EXPECT_TRUE(bilan.nonEcrit.empty());
    EXPECT_EQ(construite.Graines(), 5);
    FinalesComptees enMemoire;
    EXPECT_EQ(enMemoire.Preparer({dossier_}, {}, 5).chargees, 4);
    EXPECT_EQ(construite.Octets(), 3 * 78u); // only the table of 2 seeds
    EXPECT_GT(enMemoire.Octets(), construite.Octets());

    FinalesComptees relue(2);
    EXPECT_EQ(relue.Preparer({dossier_}, {}, 5).chargees, 4);
    int sondees = 0;
    int tardives = 0;
    CommeLaRecherche(relue, 5, sondees, tardives);
    EXPECT_GT(sondees, 100000);
}

TEST_F(Comptees, UnFichierAbimeOuManquantEstReconstruit)
{
    for (const int enMemoire : {12, 3}) {
        SCOPED_TRACE(enMemoire);
        fs::remove_all(dossier_);
        FinalesComptees base(enMemoire);
        base.Preparer({}, dossier_, 5);
        const fs::path quatre = dossier_ / FinalesComptees::NomFichier(4);
        const auto original = Contenu(quatre);
        ASSERT_GE(original.size(), 32u + 5 * 1365u + 8u);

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
            {"une valeur hors de portée, la somme refaite",
             [&] {
                 // Within the checksum's reach only with the checksum: the
                 // value check must catch it on its own, so both change.
                 auto octets = original;
                 octets[40] = 0x3F;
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
                 fs::copy_file(dossier_ / FinalesComptees::NomFichier(3), quatre,
                               fs::copy_options::overwrite_existing);
             }},
            {"manquant", [&] { fs::remove(quatre); }},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.nom);
            c.abimer();
            FinalesComptees relue(enMemoire);
            const auto bilan = relue.Preparer({}, dossier_, 5);
            EXPECT_EQ(bilan.chargees, 3);
            EXPECT_EQ(bilan.construites, 1);
            EXPECT_EQ(relue.Graines(), 5);
            EXPECT_EQ(Contenu(quatre), original);
        }
    }
}

// Without a cache, the small tables stay in memory; the first one that
// should be read from its file cannot be held, and the preparation stops
// there, saying so.
TEST_F(Comptees, SansCacheLesGrandesTablesManquent)
{
    fs::create_directories(dossier_);
    const fs::path fichier = dossier_ / "fichier";
    Remplacer(fichier, {1, 2, 3});
    FinalesComptees base(3);
    const auto bilan = base.Preparer({}, fichier, 5);
    EXPECT_EQ(bilan.construites, 2);
    EXPECT_EQ(base.Graines(), 3);
    EXPECT_FALSE(bilan.annulee);
    EXPECT_EQ(bilan.nonEcrit, fichier / FinalesComptees::NomFichier(2));
}

// Only what is found, when asked not to build; then what is missing built.
TEST_F(Comptees, SansConstruirePuisArretee)
{
    FinalesComptees base;
    base.Preparer({}, dossier_, 3);
    FinalesComptees trouvees;
    auto bilan = trouvees.Preparer({}, dossier_, 6, {}, false);
    EXPECT_EQ(bilan.chargees, 2);
    EXPECT_EQ(bilan.construites, 0);
    EXPECT_EQ(trouvees.Graines(), 3);

    // Stopped early in the fifth table (from a quarter of the work on): the
    // fourth is kept.
    FinalesComptees arretee;
    bilan = arretee.Preparer({}, dossier_, 5, [&](double f) { return f < 0.3; });
    EXPECT_TRUE(bilan.annulee);
    EXPECT_EQ(arretee.Graines(), 4);
    EXPECT_TRUE(fs::exists(dossier_ / FinalesComptees::NomFichier(4)));
    EXPECT_FALSE(fs::exists(dossier_ / FinalesComptees::NomFichier(5)));
    for (const auto& e : fs::directory_iterator(dossier_)) {
        EXPECT_EQ(e.path().extension(), ".finales") << e.path(); // nothing half-written
    }
}

// The tables of an earlier set are shared, not read again: gone from the
// disk since, they still serve; a table beyond them is read.
TEST_F(Comptees, LesTablesDejaPretesNeSontPasRelues)
{
    FinalesComptees base;
    base.Preparer({}, dossier_, 4);
    FinalesComptees premieres;
    ASSERT_EQ(premieres.Preparer({}, dossier_, 3, {}, false).chargees, 2);
    for (int g = 2; g <= 3; ++g) {
        fs::remove(dossier_ / FinalesComptees::NomFichier(g));
    }
    FinalesComptees suivantes;
    const auto bilan = suivantes.Preparer({}, dossier_, 4, {}, false, &premieres);
    EXPECT_EQ(bilan.chargees, 3);
    EXPECT_EQ(suivantes.Graines(), 4);
    Situation s{};
    s.cases[0] = 1;
    s.cases[7] = 2;
    s.prisesJoueur = 22;
    s.prisesAdversaire = 23;
    std::int32_t gain = 0;
    EXPECT_TRUE(suivantes.Sonder(s, gain));
}

TEST_F(Comptees, SonderRefuseCeQuElleNeSaitPas)
{
    FinalesComptees base;
    base.Preparer({}, dossier_, 4);
    Situation s{};
    s.cases[0] = 1;
    s.cases[7] = 2;
    s.prisesJoueur = 20;
    s.prisesAdversaire = 25; // the game is over
    std::int32_t gain = 0;
    EXPECT_FALSE(base.Sonder(s, gain));
    s.prisesJoueur = 22;
    s.prisesAdversaire = 23;
    EXPECT_TRUE(base.Sonder(s, gain));
    s.prisesAdversaire = 22; // 47 in all: a position set up by hand
    EXPECT_FALSE(base.Sonder(s, gain));
    s.prisesAdversaire = 23;
    s.cases[8] = 2; // 5 seeds: beyond the tables
    s.prisesJoueur = 20;
    EXPECT_FALSE(base.Sonder(s, gain));
    s.cases[8] = 0;
    s.prisesJoueur = 22;
    s.cases[7] = -1; // not a board
    s.cases[6] = 3;
    EXPECT_FALSE(base.Sonder(s, gain));

    FinalesComptees vide;
    s.cases[6] = 0;
    s.cases[7] = 2;
    EXPECT_EQ(vide.Graines(), 1);
    EXPECT_FALSE(vide.Sonder(s, gain));
}

} // namespace
