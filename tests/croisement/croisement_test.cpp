// The computer looks ahead with its own copy of the rules (JouerVirtuel); the
// board shown to the player moves by the game's Semis, which animates the pure
// rules step JouerCoup. If they ever disagreed the computer would plan on
// positions that never arise. Random
// games, both sides moving, put them side by side on every position met: in a
// game of 48 seeds they must agree exactly, the empty-row rule included.
#include "commun/vueenregistreuse.h"
#include "engine/coupcalculateur.h"
#include "engine/grillevirtuelle.h"
#include "game/nombres.h"
#include "game/partie.h"
#include "game/regles.h"
#include "game/vainqueur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace irokan::tests {
namespace {

using engine::GrilleVirtuelle;

struct Bilan
{
    int positions = 0;    // moves compared
    int prises = 0;       // of which captured something
    int rangeesVides = 0; // of which ended by the empty-row rule
};

// The pit chosen for the side to move: most often any legal pit at random,
// sometimes the computer's choice at a low random level. The bottom side asks
// the computer on the board turned round, where its row becomes the top row.
qint16 ChoisirCoup(const game::Partie& partie, bool haut, std::mt19937& hasard)
{
    const int debut = haut ? 6 : 0;
    std::vector<qint16> jouables;
    for (int p = debut; p < debut + 6; ++p)
        if (partie.Grille[p] > 0) jouables.push_back(qint16(p));
    if (jouables.empty()) return -1;
    if (hasard() % 3 != 0) return jouables[hasard() % jouables.size()];

    std::int16_t cases[12];
    for (int i = 0; i < 12; ++i)
        cases[i] = partie.Grille[(i + (haut ? 0 : 6)) % 12];
    const qint16 h = partie.ScoreH(), c = partie.ScoreC();
    const auto niveau = std::int16_t(hasard() % 4);
    // Seen from the bottom side, the board is turned round and so are the
    // counts: the bottom side's count is the searching side's.
    const engine::Choix choix =
        haut ? engine::CoupCalculateur(cases, engine::CompteH(h), engine::CompteC(c), niveau)
             : engine::CoupCalculateur(cases, engine::CompteH(c), engine::CompteC(h), niveau);
    return haut ? choix.coup : qint16(choix.coup - 6);
}

// Plays one game from the start position and compares every move. With
// `jusquAuPlateauVide` the game goes on past its end, until a side has no
// seed left to play, so that the empty-row rule is met often.
void JouerEtComparer(unsigned graine, bool jusquAuPlateauVide, Bilan& bilan)
{
    VueEnregistreuse vue;
    game::Partie partie(vue);
    partie.NouvellePartie(false);
    std::mt19937 hasard(graine);
    bool haut = graine % 2 == 1; // either side may open

    for (int coup = 0; coup < 500; ++coup) {
        const qint16 h = game::LireNombre(vue.scoreH), c = game::LireNombre(vue.scoreC);
        if (!jusquAuPlateauVide && partie.Vainqueur(partie.Grille, engine::CompteC(c),
                                                    engine::CompteH(h)) != game::EnCours)
            return;
        const qint16 pit = ChoisirCoup(partie, haut, hasard);
        if (pit < 0) return;

        GrilleVirtuelle avant{};
        for (int i = 0; i < 12; ++i)
            avant.Cases[i] = partie.Grille[i];
        avant.PrisesH = h;
        avant.PrisesC = c;
        avant.TourCalculateur = haut ? engine::Vrai : engine::Faux;
        const GrilleVirtuelle attendu = engine::JouerVirtuel(avant, pit);
        const game::DeroulementCoup pas =
            game::JouerCoup(partie, haut ? game::Cote::C : game::Cote::H, pit);

        vue.journal.clear();
        partie.Semis(!haut, pit);

        const auto ici = ::testing::Message() << "graine " << graine << ", coup " << coup << ", "
                                              << (haut ? "haut" : "bas") << " joue " << pit;
        // The rules step on its own, before the animation that replays it.
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(pas.apres.Grille[i], attendu.Cases[i]) << ici << ", pas, case " << i;
        ASSERT_EQ(pas.apres.PrisesH, attendu.PrisesH) << ici << ", pas";
        ASSERT_EQ(pas.apres.PrisesC, attendu.PrisesC) << ici << ", pas";
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(partie.Grille[i], attendu.Cases[i]) << ici << ", case " << i;
        ASSERT_EQ(game::LireNombre(vue.scoreH), attendu.PrisesH) << ici;
        ASSERT_EQ(game::LireNombre(vue.scoreC), attendu.PrisesC) << ici;
        // Agreeing is not enough if both lost the same seed.
        int total = attendu.PrisesH + attendu.PrisesC;
        for (int i = 0; i < 12; ++i)
            total += attendu.Cases[i];
        ASSERT_EQ(total, 48) << ici;

        ++bilan.positions;
        if ((haut ? attendu.PrisesC - c : attendu.PrisesH - h) > 0) ++bilan.prises;
        // Only the empty-row rule credits the side that did not move.
        if ((haut ? attendu.PrisesH - h : attendu.PrisesC - c) > 0) ++bilan.rangeesVides;
        haut = !haut;
    }
}

TEST(Croisement, LeSemisEtLeCoupSimuleDonnentLaMemePosition)
{
    Bilan bilan;
    for (unsigned graine = 1; graine <= 120; ++graine) {
        JouerEtComparer(graine, false, bilan);
        if (HasFatalFailure()) return;
    }
    // Enough positions, and enough captures among them, to have compared the
    // capture chains and not only the sowing.
    EXPECT_GE(bilan.positions, 3000);
    EXPECT_GE(bilan.prises, 500);
}

TEST(Croisement, LaRegleDeLaRangeeVideConcordeAussi)
{
    Bilan bilan;
    for (unsigned graine = 1001; graine <= 1100; ++graine) {
        JouerEtComparer(graine, true, bilan);
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(bilan.positions, 3000);
    EXPECT_GE(bilan.rangeesVides, 50);
}

} // namespace
} // namespace irokan::tests
