// Taking moves back and playing them again, the hint and the marks on the
// pits, through the match as the window drives it.
#include "partiefixture.h"

#include "game/pendules.h"
#include "game/vainqueur.h"

namespace irokan::tests {
namespace {

// Everything a take-back must put back, the clocks' starts aside (a clock
// that runs again starts from the take-back).
struct Instantane
{
    game::Plateau grille{};
    qint16 h = 0, c = 0, sansPrise = 0;
    QString scoreH, scoreC;
    std::array<QString, 12> images;

    static Instantane De(const game::Partie& p, const VueEnregistreuse& v)
    {
        Instantane e{p.Etat().Grille,
                     p.Etat().PrisesH,
                     p.Etat().PrisesC,
                     p.Etat().NbCoupsSansPrise,
                     v.scoreH,
                     v.scoreC,
                     {}};
        for (int i = 0; i < 12; ++i)
            e.images[i] = v.images[i];
        return e;
    }
    bool operator==(const Instantane&) const = default;
};

class AnnulationTest : public PartieTest
{
protected:
    void SetUp() override
    {
        PartieTest::SetUp();
        ModifierReglages(partie)->Niveau = 3;
    }

    // A click `secondes` after the bottom clock started.
    void Jouer(qint16 p, int secondes)
    {
        vue.maintenant = vue.maintenant.addSecs(secondes);
        partie.Alveole_Click(p);
    }
};

TEST_F(AnnulationTest, AnnulerRemetLaPositionEtLesPendulesPuisRefaireRejoue)
{
    Poser({4, 4, 4, 4, 5, 1, 1, 1, 2, 1, 4, 4}, "5", "8", 6);
    const Instantane depart = Instantane::De(partie, vue);
    EXPECT_FALSE(partie.PeutAnnuler());

    Jouer(4, 10); // a capture of pits 9..6, then the computer's answer
    const Instantane apresPremier = Instantane::De(partie, vue);
    Jouer(0, 7);
    const Instantane apresSecond = Instantane::De(partie, vue);
    ASSERT_EQ(partie.historique().NbJoues(), 4u);

    vue.maintenant = vue.maintenant.addSecs(30);
    ASSERT_TRUE(partie.PeutAnnuler());
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_TRUE(Instantane::De(partie, vue) == apresPremier);
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_TRUE(Instantane::De(partie, vue) == depart);
    EXPECT_FALSE(partie.PeutAnnuler());

    // The clocks as they stood when the first move was played: the bottom
    // side's ten seconds of thought stay charged, its clock runs again from
    // now, and the computer's answer time is given back.
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 600 - 10);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_EQ(partie.Etat().DebutTourH, game::ALaSeconde(vue.maintenant));
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(vue.penduleH, "09:50");
    EXPECT_EQ(vue.couleurH, game::Couleur14);
    EXPECT_EQ(vue.couleurC, game::Couleur1);

    // Played again as it was, without a new search: the level no longer
    // matters.
    ModifierReglages(partie)->Niveau = 0;
    ASSERT_TRUE(partie.PeutRefaire());
    ASSERT_TRUE(partie.RefaireCoup());
    EXPECT_TRUE(Instantane::De(partie, vue) == apresPremier);
    ASSERT_TRUE(partie.RefaireCoup());
    EXPECT_TRUE(Instantane::De(partie, vue) == apresSecond);
    EXPECT_FALSE(partie.PeutRefaire());
    EXPECT_EQ(partie.historique().NbJoues(), 4u);
}

TEST_F(AnnulationTest, UnNouveauCoupApresAnnulationPerdCeQuiPouvaitEtreRejoue)
{
    Jouer(2, 1);
    Jouer(0, 1);
    ASSERT_TRUE(partie.AnnulerCoup());
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_TRUE(partie.PeutRefaire());

    // Replaying keeps what follows; a new move drops it, even the same one.
    ASSERT_TRUE(partie.RefaireCoup());
    EXPECT_TRUE(partie.PeutRefaire());
    Jouer(0, 1);
    EXPECT_FALSE(partie.PeutRefaire());
    EXPECT_EQ(partie.historique().Coups().size(), 4u);
}

TEST_F(AnnulationTest, CeQuiRemetLHistoriqueAZero)
{
    // The computer's opening move is never taken back on its own.
    ModifierReglages(partie)->CalculateurCommence = true;
    partie.NouvellePartie();
    EXPECT_FALSE(partie.PeutAnnuler());
    const game::Plateau apresOuverture = partie.Etat().Grille;
    Jouer(2, 1);
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(partie.Etat().Grille, apresOuverture);
    EXPECT_FALSE(partie.PeutAnnuler());
    EXPECT_TRUE(partie.PeutRefaire());

    // A new game clears the history.
    partie.NouvellePartie();
    EXPECT_FALSE(partie.PeutAnnuler());
    EXPECT_FALSE(partie.PeutRefaire());

    // So does the position editor's OK, from the edited position.
    Jouer(0, 1);
    ASSERT_TRUE(partie.PeutAnnuler());
    game::Plateau editee = partie.Etat().Grille;
    editee[0] = 9;
    partie.PoserPosition(editee);
    EXPECT_FALSE(partie.PeutAnnuler());
    EXPECT_FALSE(partie.PeutRefaire());
    EXPECT_EQ(partie.historique().Depart().Grille[0], 9);
}

TEST_F(AnnulationTest, GriseEnReseauEtPendantUnCoup)
{
    Jouer(2, 1);
    ASSERT_TRUE(partie.PeutAnnuler());
    ASSERT_TRUE(partie.PeutConseiller());

    // Nothing can be taken back, replayed or advised while a move is played.
    int vus = 0;
    vue.surOccupation = [&](bool occupee) {
        if (!occupee) return;
        ++vus;
        EXPECT_FALSE(partie.PeutAnnuler());
        EXPECT_FALSE(partie.PeutRefaire());
        EXPECT_FALSE(partie.PeutConseiller());
        EXPECT_FALSE(partie.AnnulerCoup());
    };
    Jouer(0, 1);
    EXPECT_GE(vus, 1);
    // One busy spell for the whole exchange, not one per move.
    EXPECT_EQ(vue.occupations.count(true), vue.occupations.count(false));
    vue.surOccupation = nullptr;

    ModifierReglages(partie)->JeuReseau = true;
    EXPECT_FALSE(partie.PeutAnnuler());
    EXPECT_FALSE(partie.AnnulerCoup());
    EXPECT_FALSE(partie.PeutConseiller());
    EXPECT_EQ(partie.Conseil(), -1);
    ModifierReglages(partie)->JeuReseau = false;
    EXPECT_TRUE(partie.AnnulerCoup());
    EXPECT_TRUE(partie.PeutRefaire());
    ModifierReglages(partie)->JeuReseau = true;
    EXPECT_FALSE(partie.PeutRefaire());
    EXPECT_FALSE(partie.RefaireCoup());
}

TEST_F(AnnulationTest, ConseilLeMeilleurCoupPuisLePlusBas)
{
    ModifierReglages(partie)->Niveau = 1;
    // Pit 5 captures the seed it brings to pit 6; pit 0 captures nothing.
    Poser({1, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, "0", "0");
    EXPECT_EQ(partie.Conseil(), 5);
    EXPECT_EQ(vue.marqueConseil, 5);
    // Nothing is played by a hint.
    EXPECT_EQ(partie.Etat().Grille[5], 1);

    // No move better than another: the lowest pit, as the computer chooses.
    Poser({0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, "0", "0");
    EXPECT_EQ(partie.Conseil(), 1);
    EXPECT_EQ(vue.marqueConseil, 1);

    // The mark stays until the next move starts.
    Jouer(2, 1);
    EXPECT_EQ(partie.AlveoleConseillee(), -1);
    EXPECT_EQ(vue.marqueConseil, -1);
}

TEST_F(AnnulationTest, PasDeConseilQuandCeNEstPasVotreCoup)
{
    Poser({3, 3, 0, 0, 0, 1, 1, 0, 0, 3, 4, 0}, "23", "10");
    Jouer(5, 1); // the bottom side passes 24
    ASSERT_EQ(vue.messages, QStringList{"Vous avez gagné|Vous Gagnez"});
    EXPECT_FALSE(partie.PeutConseiller());
    EXPECT_EQ(partie.Conseil(), -1);
    EXPECT_EQ(vue.marqueConseil, -1);
}

TEST_F(AnnulationTest, LeDernierCoupDuCalculateurResteMarque)
{
    Jouer(2, 1);
    const qint16 m = partie.DernierCoupCalculateur();
    ASSERT_TRUE(m >= 6 && m <= 11) << m;
    EXPECT_EQ(vue.marqueCalculateur, m);

    // Gone when the next move starts, and set again by the answer.
    vue.marques.clear();
    Jouer(0, 1);
    ASSERT_GE(vue.marques.size(), 2);
    EXPECT_EQ(vue.marques.first(), QStringLiteral("Calculateur -1"));
    EXPECT_EQ(vue.marqueCalculateur, partie.DernierCoupCalculateur());

    // A take-back shows again the move that led to the position it returns to.
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(vue.marqueCalculateur, m);

    // The computer's opening move is marked too.
    ModifierReglages(partie)->CalculateurCommence = true;
    partie.NouvellePartie();
    EXPECT_EQ(vue.marqueCalculateur, 7);
}

} // namespace
} // namespace irokan::tests
