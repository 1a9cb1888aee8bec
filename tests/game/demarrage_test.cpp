#include "partiefixture.h"

#include "game/pendules.h"

namespace irokan::tests {
namespace {

using game::Couleur1;
using game::Couleur14;

QStringList QuatreGrainesPartout()
{
    QStringList l;
    for (int i = 0; i < 12; ++i)
        l << QStringLiteral("Image %1 graine4.BMP").arg(i);
    return l;
}

TEST_F(PartieTest, DemarrageReglagesParDefautEtPremierePartie)
{
    EXPECT_EQ(partie.LireReglages().TempsReflexion, 10);
    EXPECT_EQ(partie.LireReglages().Niveau, 5);
    EXPECT_FALSE(partie.LireReglages().CalculateurCommence);
    EXPECT_FALSE(partie.LireReglages().JeuReseau);
    EXPECT_FALSE(partie.LireReglages().CalculateurDistant.isEmpty());

    // Score boxes, then the new game: board, scores, clock labels in the
    // new-game colour, then both refreshed as stopped.
    const QStringList attendu = QStringList{"Score H 0", "Score C 0"} + QuatreGrainesPartout() +
                                QStringList{"Score H 0",
                                            "Score C 0",
                                            "Pendule H 10:00 ffff00",
                                            "Pendule C 10:00 ffff00",
                                            "Pendule H 10:00 000080",
                                            "Pendule C 10:00 000080"};
    EXPECT_EQ(journalDemarrage, attendu);
    EXPECT_TRUE(vue.messages.isEmpty());

    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(partie.Etat().Grille[i], 4) << i;
        EXPECT_EQ(vue.images[i], "graine4.BMP") << i;
    }
    EXPECT_EQ(partie.Etat().Grille[12], 0);
    EXPECT_EQ(vue.scoreH, "0");
    EXPECT_EQ(vue.scoreC, "0");
    EXPECT_EQ(vue.penduleH, "10:00");
    EXPECT_EQ(vue.penduleC, "10:00");
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 600);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
    // The bottom player opens: its clock runs from the moment of the new game.
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(partie.Etat().DebutTourH, vue.maintenant);
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0);
}

TEST_F(PartieTest, BudgetAfficheALaNouvellePartie)
{
    const struct
    {
        qint16 minutes;
        const char* texte;
    } cas[] = {{1, "01:00"}, {5, "05:00"}, {10, "10:00"}, {60, "60:00"}};
    for (const auto& c : cas) {
        ModifierReglages(partie)->TempsReflexion = c.minutes;
        partie.NouvellePartie();
        EXPECT_EQ(vue.penduleH, c.texte);
        EXPECT_EQ(vue.penduleC, c.texte);
        EXPECT_EQ(partie.Etat().SecondesRestantesH, c.minutes * 60);
        EXPECT_EQ(partie.Etat().SecondesRestantesC, c.minutes * 60);
        EXPECT_TRUE(vue.journal.contains(QStringLiteral("Pendule H %1 ffff00").arg(c.texte)));
    }
}

TEST_F(PartieTest, NouvellePartieAbandonneLaPartieEnCours)
{
    Poser({0, 7, 1, 0, 2, 9, 3, 0, 0, 5, 1, 0}, "12", "8", 17);
    ModifierEtat(partie)->SecondesRestantesH = -40;
    ModifierEtat(partie)->SecondesRestantesC = 12;
    ModifierEtat(partie)->PenduleHEnMarche = false;
    ModifierEtat(partie)->PenduleCEnMarche = true;
    ModifierReglages(partie)->Niveau = 2;
    vue.maintenant = vue.maintenant.addSecs(90);

    EXPECT_TRUE(partie.NouvellePartie());

    EXPECT_EQ(Position(), (Cases{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(vue.images[i], "graine4.BMP") << i;
    EXPECT_EQ(vue.scoreH, "0");
    EXPECT_EQ(vue.scoreC, "0");
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 600);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(partie.Etat().DebutTourH, vue.maintenant);
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0);
    // The settings stay as the user left them.
    EXPECT_EQ(partie.LireReglages().Niveau, 2);
    EXPECT_TRUE(vue.messages.isEmpty());
}

TEST_F(PartieTest, OuvertureDuCalculateur)
{
    vue.avancerPendantPause = true;
    for (qint16 niveau : {0, 5, 9}) {
        ModifierReglages(partie)->Niveau = niveau;
        ModifierReglages(partie)->CalculateurCommence = true;
        // The top clock last ran in an earlier game: it must be started
        // afresh for the opening move, not charged from back then.
        ModifierEtat(partie)->DebutTourC = vue.maintenant.addSecs(-100);
        partie.NouvellePartie();

        EXPECT_EQ(Position(), (Cases{4, 4, 4, 4, 4, 4, 4, 0, 5, 5, 5, 5})) << niveau;
        EXPECT_EQ(vue.images[7], "graine.BMP");
        EXPECT_EQ(vue.images[8], "graine5.BMP");
        EXPECT_EQ(vue.images[0], "graine4.BMP");
        EXPECT_EQ(vue.scoreH, "0");
        EXPECT_EQ(vue.scoreC, "0");
        // The opening move is not counted as a move without capture.
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0);
        // Its animation is charged to neither side; the bottom clock starts
        // once the move is over.
        EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
        EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
        EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
        EXPECT_EQ(partie.Etat().DebutTourH, game::ALaSeconde(vue.maintenant));
        EXPECT_EQ(vue.penduleH, "10:00");
        EXPECT_EQ(vue.couleurH, Couleur14);
        EXPECT_EQ(vue.couleurC, Couleur1);
        EXPECT_TRUE(vue.messages.isEmpty());
    }
}

TEST_F(PartieTest, ImageManquanteDansUneNouvellePartieDemandee)
{
    vue.avancerPendantPause = true;
    vue.fichiersManquants.insert(QStringLiteral("graine4.BMP"));
    for (const bool calculateurCommence : {false, true}) {
        const auto trace = ::testing::Message() << "Irokan commence : " << calculateurCommence;
        Poser({0, 7, 1, 0, 2, 9, 3, 0, 0, 5, 1, 0}, "12", "8", 17);
        vue.messages.clear();
        ModifierReglages(partie)->CalculateurCommence = calculateurCommence;

        // The picture is told once; the game is then started as usual, the
        // computer's opening move included.
        EXPECT_TRUE(partie.NouvellePartie()) << trace;
        ASSERT_EQ(vue.messages.size(), 1) << trace;
        EXPECT_TRUE(vue.messages[0].contains(QStringLiteral("graine4.BMP")))
            << trace << vue.messages[0].toStdString();
        EXPECT_TRUE(vue.messages[0].endsWith(QStringLiteral("|Irokan"))) << trace;
        const Cases attendu = calculateurCommence ? Cases{4, 4, 4, 4, 4, 4, 4, 0, 5, 5, 5, 5}
                                                  : Cases{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
        EXPECT_EQ(Position(), attendu) << trace;
        // The pits whose picture is missing show their counts.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(vue.comptes[i], attendu[i]) << trace << i;
        EXPECT_EQ(vue.scoreH, "0") << trace;
        EXPECT_EQ(vue.scoreC, "0") << trace;
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0) << trace;
        // The bottom player is to move, with a clock started by this game.
        EXPECT_TRUE(partie.Etat().PenduleHEnMarche) << trace;
        EXPECT_FALSE(partie.Etat().PenduleCEnMarche) << trace;
        EXPECT_EQ(partie.Etat().DebutTourH, game::ALaSeconde(vue.maintenant)) << trace;
        EXPECT_EQ(partie.Etat().SecondesRestantesC, 600) << trace;
    }
}

// A game that ended on fifty moves without capture leaves its count behind;
// the next game, and the computer's opening move in it, must not see it.
TEST_F(PartieTest, NouvellePartieApresLaLimiteDeCinquanteCoups)
{
    ModifierReglages(partie)->Niveau = 6;
    Poser({0, 0, 0, 0, 0, 1, 3, 3, 3, 3, 3, 3}, "10", "17", 49);
    ModifierEtat(partie)->DebutTourH = vue.maintenant;
    partie.Alveole_Click(5);
    ASSERT_EQ(vue.messages, QStringList{"Vous avez perdu|Irokan Gagne"});
    ASSERT_EQ(partie.Etat().NbCoupsSansPrise, 50);
    const QDateTime finDeLaPartie = partie.Etat().DebutTourH;

    vue.messages.clear();
    vue.maintenant = vue.maintenant.addSecs(74);
    ModifierReglages(partie)->CalculateurCommence = true;
    EXPECT_TRUE(partie.NouvellePartie());

    EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0);
    EXPECT_EQ(Position(), (Cases{4, 4, 4, 4, 4, 4, 4, 0, 5, 5, 5, 5}));
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_NE(partie.Etat().DebutTourH, finDeLaPartie);

    // The bottom player's first move is charged from this game only.
    vue.maintenant = vue.maintenant.addSecs(5);
    partie.Alveole_Click(0);
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 600 - 5);
    EXPECT_EQ(vue.penduleH.left(2), QStringLiteral("09"));
}

TEST(Demarrage, ImageManquanteIgnoreeAuDemarrage)
{
    VueEnregistreuse vue;
    vue.fichiersManquants.insert(QStringLiteral("graine4.BMP"));
    game::Partie partie(vue);
    vue.ecouter(partie);
    partie.Demarrage();

    EXPECT_TRUE(vue.messages.isEmpty());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(partie.Etat().Grille[i], 4) << i;
    EXPECT_EQ(vue.scoreH, "0");
    EXPECT_EQ(vue.scoreC, "0");
}

} // namespace
} // namespace irokan::tests
