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

#include "compteallocations.h"
#include "engine/fichiertable.h"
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

    // The header's checksum made again over `octets`, a whole table, as its
    // writer makes it: the checks beyond the checksum are then tried alone.
    static void Resceller(std::vector<std::uint8_t>& octets)
    {
        using irokan::engine::Fnv1a;
        using irokan::engine::PrendreEntier;
        const std::uint64_t graines = PrendreEntier(octets.data() + 12, 4);
        const std::uint64_t taille = PrendreEntier(octets.data() + 16, 8);
        std::vector<std::uint64_t> sommes;
        for (std::uint64_t marge = 0; marge <= graines; ++marge) {
            sommes.push_back(Fnv1a(octets.data() + 32 + marge * taille, taille));
        }
        const std::uint8_t* compte = octets.data() + 32 + (graines + 1) * taille;
        sommes.push_back(Fnv1a(compte + 8,
                               static_cast<std::size_t>(octets.data() + octets.size() - compte - 8),
                               Fnv1a(compte, 8)));
        irokan::engine::PoserEntier(
            octets.data() + 24,
            Fnv1a(reinterpret_cast<const std::uint8_t*>(sommes.data()), 8 * sommes.size()), 8);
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

// The files' bytes for 2 to 8 seeds, as the tables' first builder wrote
// them: a faster build must write the same, whether a table is built in
// memory or block by block into its file. Like the engine's signature,
// these change only with what a table holds, and then VersionComptees too.
TEST_F(Comptees, LesFichiersGardentLeursOctets)
{
    struct Attendu
    {
        int graines;
        std::size_t octets;
        std::uint64_t somme; // FNV-1a of the whole file
    };
    const Attendu attendus[] = {
        {2, 274, 0xea4282993a9e6195},    {3, 1496, 0x2b4142e8fd668e29},
        {4, 6865, 0xfc9d733d8fa64b42},   {5, 27544, 0xbe93caeb058a5555},
        {6, 86704, 0xc7c3c1c8b67d5cc1},  {7, 257152, 0xfc73ac93b0abd9db},
        {8, 692646, 0xc225d6dd9d568b28},
    };
    for (const int enMemoire : {FinalesComptees::GrainesEnMemoire, 4}) {
        fs::remove_all(dossier_);
        const auto bilan = FinalesComptees(enMemoire).Preparer({}, dossier_, 8);
        ASSERT_EQ(bilan.construites, 7) << enMemoire;
        for (const auto& a : attendus) {
            const auto octets = Contenu(dossier_ / FinalesComptees::NomFichier(a.graines));
            EXPECT_EQ(octets.size(), a.octets) << a.graines << " graines, " << enMemoire;
            EXPECT_EQ(irokan::engine::Fnv1a(octets.data(), octets.size()), a.somme)
                << a.graines << " graines, " << enMemoire;
        }
    }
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

// Values that no game of so many seeds can make, and a list of values kept
// apart that is not strictly sorted, are refused under a checksum made
// again over them; the values at the very bounds are sound.
TEST_F(Comptees, LesValeursImpossiblesSontRefuseesSousUneSommeJuste)
{
    using irokan::engine::PoserEntier;
    for (const int enMemoire : {12, 3}) {
        SCOPED_TRACE(enMemoire);
        fs::remove_all(dossier_);
        FinalesComptees(enMemoire).Preparer({}, dossier_, 4);
        const fs::path quatre = dossier_ / FinalesComptees::NomFichier(4);
        const auto original = Contenu(quatre);
        const std::size_t entrees = 5 * 1365;
        ASSERT_GE(original.size(), 32 + entrees + 8);
        // An entry is the gain plus 16, its class in the top two bits; a
        // value kept apart is its entry's place, then its gain plus 16.
        const auto entree = [&](int gain) {
            auto octets = original;
            octets[32 + 700] = static_cast<std::uint8_t>(gain + 16);
            return octets;
        };
        const auto apart = [&](std::vector<std::pair<std::uint64_t, int>> valeurs) {
            std::vector<std::uint8_t> octets(original.begin(),
                                             original.begin() + 32 + std::ptrdiff_t(entrees));
            octets.resize(octets.size() + 8 + 8 * valeurs.size());
            PoserEntier(octets.data() + 32 + entrees, valeurs.size(), 8);
            for (std::size_t k = 0; k < valeurs.size(); ++k) {
                PoserEntier(octets.data() + 32 + entrees + 8 + 8 * k,
                            valeurs[k].first << 8 | std::uint64_t(valeurs[k].second + 16), 8);
            }
            return octets;
        };
        const struct
        {
            const char* nom;
            std::vector<std::uint8_t> octets;
            bool saine;
        } cas[] = {
            {"la moindre valeur", entree(-4), true},
            {"une de moins", entree(-5), false},
            {"la plus grande", entree(4), true},
            {"une de plus", entree(5), false},
            {"à part, la moindre valeur", apart({{3, -4}}), true},
            {"à part, une de moins", apart({{3, -5}}), false},
            {"à part, une de plus", apart({{3, 5}}), false},
            {"à part, triées", apart({{3, 0}, {4, 1}}), true},
            {"à part, une place répétée", apart({{3, 0}, {3, 1}}), false},
            {"à part, dans le désordre", apart({{4, 0}, {3, 1}}), false},
            {"à part, la dernière place", apart({{entrees - 1, 0}}), true},
            {"à part, au-delà des entrées", apart({{entrees, 0}}), false},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.nom);
            auto octets = c.octets;
            Resceller(octets);
            Remplacer(quatre, octets);
            FinalesComptees relue(enMemoire);
            EXPECT_EQ(relue.Preparer({dossier_}, {}, 4, {}, false).chargees, c.saine ? 3 : 2);
            EXPECT_EQ(relue.Graines(), c.saine ? 4 : 3);
        }
    }
}

// A count of values kept apart that the file cannot hold, after sound
// entries: refused before anything of its size is allocated, then rebuilt.
TEST_F(Comptees, UnCompteQueLeFichierNeTientPasNAlloueRien)
{
    using irokan::engine::PoserEntier;
    FinalesComptees(3).Preparer({}, dossier_, 6);
    const fs::path six = dossier_ / FinalesComptees::NomFichier(6);
    const auto original = Contenu(six);
    const std::size_t entrees = 7 * 12376;
    ASSERT_GE(original.size(), 32 + entrees + 8);
    for (const std::uint64_t compte : {std::uint64_t{entrees}, std::uint64_t{1} << 40}) {
        SCOPED_TRACE(compte);
        std::vector<std::uint8_t> octets(original.begin(),
                                         original.begin() + 32 + std::ptrdiff_t(entrees) + 8);
        PoserEntier(octets.data() + 32 + entrees, compte, 8);
        Resceller(octets);
        Remplacer(six, octets);
        irokan::tests::PlusGrandeAllocation();
        FinalesComptees relue(3);
        EXPECT_EQ(relue.Preparer({dossier_}, {}, 6, {}, false).chargees, 4);
        EXPECT_LT(irokan::tests::PlusGrandeAllocation(), 8 * entrees / 4);
        FinalesComptees refaite(3);
        EXPECT_EQ(refaite.Preparer({}, dossier_, 6).construites, 1);
        EXPECT_EQ(Contenu(six), original);
    }
}

// Out of memory, a table is neither read nor built, and the preparation
// goes on without it rather than stopping the program.
TEST_F(Comptees, SansMemoireLaTableManqueSansExceptionEchappee)
{
    FinalesComptees(12).Preparer({}, dossier_, 6);
    const fs::path cache = dossier_ / "cache";
    irokan::tests::RefuserAuDela(60000); // the table of 6 seeds takes 86632 bytes
    FinalesComptees::Bilan lue, construite;
    FinalesComptees a(12), b(12);
    EXPECT_NO_THROW(lue = a.Preparer({dossier_}, {}, 6, {}, false));
    EXPECT_NO_THROW(construite = b.Preparer({}, cache, 6));
    irokan::tests::RefuserAuDela(0);
    EXPECT_EQ(lue.chargees, 4);
    EXPECT_EQ(a.Graines(), 5);
    EXPECT_EQ(b.Graines(), 5);
    EXPECT_FALSE(construite.annulee);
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
        // Beside the tables, only the builders' lock.
        if (e.path().filename() != "comptes.verrou") {
            EXPECT_EQ(e.path().extension(), ".finales") << e.path(); // nothing half-written
        }
    }
}

// One builder at a time: while another holds the builders' lock, nothing is
// built nor removed, and the preparation says why it stopped; once the lock
// is free, the files that a dead builder left half-written go, and the
// table missing is built.
TEST_F(Comptees, UnSeulConstructeurQuiRetireCeQueLesMortsOntLaisse)
{
    using irokan::engine::VerrouConstruction;
    FinalesComptees(12).Preparer({}, dossier_, 3);
    const fs::path laisse = dossier_ / (FinalesComptees::NomFichier(4) + ".0123456789abcdef.part");
    const fs::path autre = dossier_ / "finale-04.finales.0123456789abcdef.part"; // not its kind
    Remplacer(laisse, {1, 2, 3});
    Remplacer(autre, {1, 2, 3});

    VerrouConstruction autreCopie;
    ASSERT_EQ(autreCopie.Prendre(dossier_, "comptes.verrou"), VerrouConstruction::Etat::Pris);
    FinalesComptees tenue;
    auto bilan = tenue.Preparer({}, dossier_, 4);
    EXPECT_TRUE(bilan.occupee);
    EXPECT_FALSE(bilan.annulee);
    EXPECT_EQ(bilan.construites, 0);
    EXPECT_EQ(tenue.Graines(), 3);
    EXPECT_TRUE(fs::exists(laisse));

    // Read only, nothing waits for the lock.
    FinalesComptees lue;
    bilan = lue.Preparer({}, dossier_, 4, {}, false);
    EXPECT_FALSE(bilan.occupee);
    EXPECT_TRUE(fs::exists(laisse));

    // Once it is free, a reader clears them too, and lets it go.
    autreCopie.Rendre();
    bilan = FinalesComptees().Preparer({}, dossier_, 4, {}, false);
    EXPECT_FALSE(bilan.occupee);
    EXPECT_FALSE(fs::exists(laisse));
    ASSERT_EQ(autreCopie.Prendre(dossier_, "comptes.verrou"), VerrouConstruction::Etat::Pris);
    autreCopie.Rendre();

    Remplacer(laisse, {1, 2, 3});
    FinalesComptees libre;
    bilan = libre.Preparer({}, dossier_, 4);
    EXPECT_FALSE(bilan.occupee);
    EXPECT_EQ(bilan.construites, 1);
    EXPECT_EQ(libre.Graines(), 4);
    EXPECT_FALSE(fs::exists(laisse));
    EXPECT_TRUE(fs::exists(autre));

    // Every run that may build clears them, even with nothing to build.
    Remplacer(laisse, {1, 2, 3});
    bilan = FinalesComptees().Preparer({}, dossier_, 4);
    EXPECT_EQ(bilan.construites, 0);
    EXPECT_FALSE(fs::exists(laisse));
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
