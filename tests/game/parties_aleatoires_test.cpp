// Whole games played through the clicks, with random legal moves against the
// computer at low levels: whatever the course of the game, no seed is made or
// lost, the board shown is the board held, and the clocks say whose turn it is.
#include "partiefixture.h"

#include "game/vainqueur.h"

#include <random>
#include <vector>

namespace irokan::tests {
namespace {

const QStringList Resultats = {"Vous avez perdu|Irokan Gagne", "Vous avez gagné|Vous Gagnez",
                               "Partie Nulle|Partie nulle"};

void JouerUnePartie(qint16 niveau, unsigned graine)
{
    const auto trace = ::testing::Message() << "niveau " << niveau << ", graine " << graine;
    VueEnregistreuse vue;
    game::Partie partie(vue);
    vue.ecouter(partie);
    partie.Demarrage();
    ModifierReglages(partie)->Niveau = niveau;
    ModifierReglages(partie)->CalculateurCommence = graine % 2 == 1;
    partie.NouvellePartie();

    std::mt19937 hasard(graine);
    qint16 avantH = 0, avantC = 0;
    for (int clic = 0; clic < 1000; ++clic) {
        const bool enCours = partie.Vainqueur(partie.Etat().Grille, partie.ScoreC(),
                                              partie.ScoreH()) == game::EnCours;
        if (!enCours) {
            ASSERT_FALSE(vue.messages.isEmpty()) << trace;
            EXPECT_TRUE(Resultats.contains(vue.messages.last()))
                << trace << vue.messages.last().toStdString();
            return;
        }
        std::vector<qint16> jouables;
        for (qint16 p = 0; p < 6; ++p)
            if (partie.Etat().Grille[p] > 0) jouables.push_back(p);
        // While the game goes on the bottom row is never empty on its turn:
        // the empty-row rule would have ended the game.
        ASSERT_FALSE(jouables.empty()) << trace << ", clic " << clic;

        vue.journal.clear();
        partie.Alveole_Click(jouables[hasard() % jouables.size()]);

        const auto ici = ::testing::Message() << trace << ", clic " << clic;
        int graines = 0;
        for (int i = 0; i < 12; ++i) {
            ASSERT_GE(partie.Etat().Grille[i], 0) << ici << ", case " << i;
            graines += partie.Etat().Grille[i];
            ASSERT_EQ(vue.comptes[i], partie.Etat().Grille[i]) << ici << ", case " << i;
            ASSERT_EQ(vue.images[i], VueEnregistreuse::nomImage(partie.Etat().Grille[i], false))
                << ici << ", case " << i;
        }
        ASSERT_EQ(partie.Etat().Grille[12], 0) << ici;
        const qint16 h = partie.ScoreH(), c = partie.ScoreC();
        ASSERT_EQ(graines + h + c, 48) << ici;
        ASSERT_GE(h, avantH) << ici;
        ASSERT_GE(c, avantC) << ici;
        avantH = h;
        avantC = c;
        ASSERT_GE(partie.Etat().NbCoupsSansPrise, 0) << ici;
        for (const QString& m : vue.messages)
            ASSERT_NE(m, "Coup illégal|Irokan") << ici;

        const bool fini = partie.Vainqueur(partie.Etat().Grille, engine::CompteC(c),
                                           engine::CompteH(h)) != game::EnCours;
        ASSERT_EQ(partie.Etat().PenduleHEnMarche, !fini) << ici;
        ASSERT_FALSE(partie.Etat().PenduleCEnMarche) << ici;
    }
    FAIL() << trace << ": la partie ne s'est pas terminée";
}

TEST(PartiesAleatoires, AucuneGraineNeSePerd)
{
    for (qint16 niveau = 0; niveau <= 3; ++niveau)
        for (unsigned graine = 1; graine <= 6; ++graine) {
            JouerUnePartie(niveau, graine);
            if (::testing::Test::HasFatalFailure()) return;
        }
}

} // namespace
} // namespace irokan::tests
