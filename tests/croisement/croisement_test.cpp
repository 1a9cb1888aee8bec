// The computer looks ahead with its own copy of the rules (JouerVirtuel); the
// board shown to the player moves by the game's Semis, which animates the pure
// rules step JouerCoup. If they ever disagreed the computer would plan on
// positions that never arise. Random
// games, both sides moving, put them side by side on every position met: they
// must agree exactly, the empty-row rule included. Maître's own move
// (engine::Jouer) and its end test join them on positions of any total, as the
// position editor and saved games make them.
#include "commun/modificationpartie.h"
#include "commun/vueenregistreuse.h"
#include "engine/coupcalculateur.h"
#include "engine/grillevirtuelle.h"
#include "engine/situation.h"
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
        if (partie.Etat().Grille[p] > 0) jouables.push_back(qint16(p));
    if (jouables.empty()) return -1;
    if (hasard() % 3 != 0) return jouables[hasard() % jouables.size()];

    std::int16_t cases[12];
    for (int i = 0; i < 12; ++i)
        cases[i] = partie.Etat().Grille[(i + (haut ? 0 : 6)) % 12];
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
    vue.ecouter(partie);
    partie.NouvellePartie(false);
    std::mt19937 hasard(graine);
    bool haut = graine % 2 == 1; // either side may open

    for (int coup = 0; coup < 500; ++coup) {
        const qint16 h = game::LireNombre(vue.scoreH), c = game::LireNombre(vue.scoreC);
        if (!jusquAuPlateauVide && partie.Vainqueur(partie.Etat().Grille, engine::CompteC(c),
                                                    engine::CompteH(h)) != game::EnCours)
            return;
        const qint16 pit = ChoisirCoup(partie, haut, hasard);
        if (pit < 0) return;

        GrilleVirtuelle avant{};
        for (int i = 0; i < 12; ++i)
            avant.Cases[i] = partie.Etat().Grille[i];
        avant.PrisesH = h;
        avant.PrisesC = c;
        avant.TourCalculateur = haut ? engine::Vrai : engine::Faux;
        const GrilleVirtuelle attendu = engine::JouerVirtuel(avant, pit);
        const game::DeroulementCoup pas =
            game::JouerCoup(partie.Etat(), haut ? game::Cote::C : game::Cote::H, pit);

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
            ASSERT_EQ(partie.Etat().Grille[i], attendu.Cases[i]) << ici << ", case " << i;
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

// The end as Maître's move tells it to the side that has just moved, in the
// game's codes.
qint16 CodeFin(engine::Issue issue, bool haut)
{
    switch (issue) {
    case engine::Issue::EnCours:
        return game::EnCours;
    case engine::Issue::Egalite:
        return game::PartieNulle;
    case engine::Issue::Victoire:
        return haut ? game::GagneHaut : game::GagneBas;
    default:
        return haut ? game::GagneBas : game::GagneHaut;
    }
}

TEST(Croisement, SurDesTotauxQuelconquesLesTroisReglesConcordent)
{
    std::mt19937 hasard(4242);
    int positions = 0, rangeesVides = 0, totaux48 = 0, finsSurLesComptes = 0;
    for (int essai = 0; essai < 1000; ++essai) {
        VueEnregistreuse vue;
        game::Partie partie(vue);
        vue.ecouter(partie);
        ModifierReglages(partie)->Niveau = 6; // no pause after a move
        // Few seeds, so that rows run dry often; counts anywhere around the
        // thresholds of 24 and 47; the count of 50 sometimes near.
        const unsigned plafond = 1 + hasard() % 5;
        for (int i = 0; i < 12; ++i)
            ModifierEtat(partie)->Grille[i] = qint16(hasard() % (plafond + 1));
        ModifierEtat(partie)->PrisesH = qint16(hasard() % 30);
        ModifierEtat(partie)->PrisesC = qint16(hasard() % 30);
        ModifierEtat(partie)->NbCoupsSansPrise =
            qint16(hasard() % 4 == 0 ? 45 + hasard() % 5 : hasard() % 10);
        bool haut = hasard() % 2 == 1;
        int total = partie.Etat().PrisesH + partie.Etat().PrisesC;
        for (int i = 0; i < 12; ++i)
            total += partie.Etat().Grille[i];
        totaux48 += total == 48 ? 1 : 0;

        for (int coup = 0; coup < 200 && partie.Etat().Resultat() == game::EnCours; ++coup) {
            const int debut = haut ? 6 : 0;
            std::vector<qint16> jouables;
            for (int p = debut; p < debut + 6; ++p)
                if (partie.Etat().Grille[p] > 0) jouables.push_back(qint16(p));
            if (jouables.empty()) break;
            const qint16 pit = jouables[hasard() % jouables.size()];
            const auto ici = ::testing::Message() << "essai " << essai << ", coup " << coup << ", "
                                                  << (haut ? "haut" : "bas") << " joue " << pit;

            GrilleVirtuelle avant{};
            for (int i = 0; i < 12; ++i)
                avant.Cases[i] = partie.Etat().Grille[i];
            avant.PrisesH = partie.Etat().PrisesH;
            avant.PrisesC = partie.Etat().PrisesC;
            avant.TourCalculateur = haut ? engine::Vrai : engine::Faux;
            const GrilleVirtuelle attendu = engine::JouerVirtuel(avant, pit);

            std::int16_t cases[12];
            for (int i = 0; i < 12; ++i)
                cases[i] = partie.Etat().Grille[i];
            const engine::Situation s = engine::SituationDepuis(
                cases, partie.Etat().CompteDuBas(), partie.Etat().CompteDuHaut(),
                partie.Etat().NbCoupsSansPrise, haut ? engine::Trait::Haut : engine::Trait::Bas);
            engine::Situation r;
            const engine::Semaille semaille = engine::Jouer(s, pit - debut, r);

            vue.messages.clear();
            partie.Semis(!haut, pit);

            for (int i = 0; i < 12; ++i) {
                ASSERT_EQ(partie.Etat().Grille[i], attendu.Cases[i]) << ici << ", case " << i;
                // r is seen by the other side, whose row comes first.
                ASSERT_EQ(r.cases[(i + 12 - (haut ? 0 : 6)) % 12], attendu.Cases[i])
                    << ici << ", Maître, case " << i;
            }
            ASSERT_EQ(partie.Etat().PrisesH, attendu.PrisesH) << ici;
            ASSERT_EQ(partie.Etat().PrisesC, attendu.PrisesC) << ici;
            ASSERT_EQ(haut ? r.prisesAdversaire : r.prisesJoueur, attendu.PrisesC) << ici;
            ASSERT_EQ(haut ? r.prisesJoueur : r.prisesAdversaire, attendu.PrisesH) << ici;
            ASSERT_EQ(r.sansPrise, partie.Etat().NbCoupsSansPrise) << ici;
            // Both ends alike, and a decided game is announced.
            ASSERT_EQ(CodeFin(semaille.issue, haut), partie.Etat().Resultat()) << ici;
            ASSERT_EQ(vue.messages.isEmpty(), partie.Etat().Resultat() == game::EnCours) << ici;
            int apres = attendu.PrisesH + attendu.PrisesC;
            for (int i = 0; i < 12; ++i)
                apres += attendu.Cases[i];
            ASSERT_EQ(apres, total) << ici;

            ++positions;
            if (partie.Etat().FinRangeeVide) {
                ++rangeesVides;
                finsSurLesComptes += partie.Etat().PrisesH + partie.Etat().PrisesC < 47 ? 1 : 0;
            }
            haut = !haut;
        }
    }
    EXPECT_GE(positions, 10000);
    EXPECT_GE(rangeesVides, 200);
    // Most of them far from 48 seeds, where only the empty-row end stops the game.
    EXPECT_GE(finsSurLesComptes, 150);
    EXPECT_LE(totaux48, 100);
}

} // namespace
} // namespace irokan::tests
