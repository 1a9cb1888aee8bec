// "Adversaire Maître" through the match: when it is chosen the computer's
// answers and the hint come from the strong search (through the window's
// long-search hook), otherwise from the level exactly as before.
#include "partiefixture.h"

#include "engine/maitre.h"

namespace irokan::tests {
namespace {

class AdversaireTest : public PartieTest
{
protected:
    void SetUp() override
    {
        PartieTest::SetUp();
        ModifierReglages(partie)->Niveau = 1;
        // Bounded by depth, the strong search always gives the same move
        // from a fresh table, whatever the machine's speed.
        limites.millisecondes = 0;
        limites.profondeur = 8;
        partie.ChoisirLimites(limites);
    }

    qint16 Reference(engine::Trait trait)
    {
        engine::Maitre seul(std::size_t{4} << 20);
        std::int16_t cases[12];
        for (int i = 0; i < 12; ++i)
            cases[i] = partie.Etat().Grille[i];
        return seul
            .Chercher(cases, partie.ScoreH(), partie.ScoreC(), partie.Etat().NbCoupsSansPrise,
                      trait, limites)
            .coup;
    }

    engine::LimitesMaitre limites;
};

// Level 1 plays pit 8 here; the deeper search prefers another pit.
const Cases Depart = {1, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4};

TEST_F(AdversaireTest, CocheLeCalculateurJoueCommeMaitre)
{
    Poser(Depart, "0", "0");
    ASSERT_EQ(partie.CoupCalculateur(), 8);
    EXPECT_EQ(vue.reflexions, 0);

    engine::Maitre maitre(std::size_t{4} << 20);
    partie.ChoisirMaitre(&maitre);
    const qint16 attendu = Reference(engine::Trait::Haut);
    ASSERT_NE(attendu, 8);
    EXPECT_EQ(partie.CoupCalculateur(), attendu);
    // The match's own flow asks through the window's search hook.
    qint16 cherche = engine::AucunCoup;
    partie.Chercher(game::Cote::C, [&cherche](qint16 m) { cherche = m; });
    EXPECT_EQ(cherche, attendu);
    EXPECT_EQ(vue.reflexions, 1);

    // Unticked: the level again, exactly as before.
    partie.ChoisirMaitre(nullptr);
    EXPECT_EQ(partie.CoupCalculateur(), 8);
    EXPECT_EQ(vue.reflexions, 1);
}

TEST_F(AdversaireTest, LaReponseAUnClicVientDeMaitre)
{
    // After pit 0 (one seed into pit 1) the computer faces the position above
    // with a seed moved.
    engine::Maitre maitre(std::size_t{4} << 20);
    partie.ChoisirMaitre(&maitre);
    Poser(Depart, "0", "0");
    game::EtatPartie apres = partie.Etat();
    apres.Grille[0] = 0;
    apres.Grille[1] = 1;
    apres.NbCoupsSansPrise = 1;
    partie.Alveole_Click(0);

    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    const qint16 joue = partie.historique().Coups()[1].alveole;
    partie.PoserEtat(apres);
    EXPECT_EQ(joue, Reference(engine::Trait::Haut));
    EXPECT_EQ(vue.reflexions, 1);
}

TEST_F(AdversaireTest, LeConseilVientDeMaitre)
{
    engine::Maitre maitre(std::size_t{4} << 20);
    partie.ChoisirMaitre(&maitre);
    Poser({4, 4, 4, 4, 5, 1, 1, 1, 2, 1, 4, 4}, "5", "8");
    const qint16 attendu = Reference(engine::Trait::Bas);
    ASSERT_TRUE(attendu >= 0 && attendu <= 5);
    EXPECT_EQ(partie.Conseil(), attendu);
    EXPECT_EQ(vue.marqueConseil, attendu);
    EXPECT_EQ(vue.reflexions, 1);
}

} // namespace
} // namespace irokan::tests
