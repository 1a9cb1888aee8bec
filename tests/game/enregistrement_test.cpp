// Saving a game and opening it again through the match: what the board, the
// settings, the clocks and the history become, and what a bad file leaves.
#include "partiefixture.h"

#include "game/fichierpartie.h"
#include "game/pendules.h"
#include "game/vainqueur.h"

#include <QDir>
#include <QFile>

namespace irokan::tests {
namespace {

class EnregistrementTest : public PartieTest
{
protected:
    QString Ecrire(const QString& nom, const QByteArray& contenu)
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }

    QString DernierMessage() const
    {
        return vue.messages.isEmpty() ? QString() : vue.messages.last();
    }
};

TEST_F(EnregistrementTest, UnePartieEnregistreeSeRouvrePareille)
{
    partie.Niveau = 4;
    partie.CalculateurCommence = true;
    partie.NouvellePartie();
    for (qint16 p : {2, 0, 4})
        if (partie.Grille[p] > 0) partie.Alveole_Click(p);
    const QString chemin = dossier.filePath("ma partie.irokan");
    ASSERT_TRUE(partie.EnregistrerFichier(chemin));

    const game::Plateau grille = partie.Grille;
    const qint16 h = partie.PrisesH, c = partie.PrisesC, sansPrise = partie.NbCoupsSansPrise;
    const std::size_t coups = partie.historique().NbJoues();
    const QString texte = partie.TexteEnregistrement();
    EXPECT_TRUE(texte.contains("Commence: Irokan\n")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Niveau: 4\n"));
    EXPECT_FALSE(texte.contains("Position:"));

    partie.Niveau = 9;
    partie.NouvellePartie();
    vue.messages.clear();
    vue.maintenant = vue.maintenant.addSecs(100);
    ASSERT_TRUE(partie.OuvrirFichier(chemin));

    EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
    EXPECT_EQ(partie.Grille, grille);
    EXPECT_EQ(partie.PrisesH, h);
    EXPECT_EQ(partie.PrisesC, c);
    EXPECT_EQ(partie.NbCoupsSansPrise, sansPrise);
    EXPECT_EQ(partie.Niveau, 4);
    EXPECT_EQ(partie.historique().NbJoues(), coups);
    EXPECT_EQ(vue.scoreH, game::EcrireDecimal(h));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(vue.comptes[i], grille[i]) << i;
    // The clocks start afresh, the bottom side's running.
    EXPECT_EQ(partie.SecondesRestantesH, 600);
    EXPECT_EQ(partie.SecondesRestantesC, 600);
    EXPECT_TRUE(partie.PenduleHEnMarche);
    EXPECT_EQ(partie.DebutTourH, game::ALaSeconde(vue.maintenant));
    // It can be taken back like a game played here.
    EXPECT_TRUE(partie.PeutAnnuler());
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(partie.historique().NbJoues(), coups - 2);
}

TEST_F(EnregistrementTest, IrokanAuTraitRepondCommeApresUnClic)
{
    partie.Niveau = 2;
    ASSERT_TRUE(partie.OuvrirTexte("Irokan-partie: 1\nNiveau: 3\nCommence: Vous\nCoups: 2\n",
                                   "une.irokan"));
    EXPECT_EQ(partie.Niveau, 3);
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(partie.historique().Coups()[1].joueur, game::Cote::C);
    EXPECT_EQ(partie.Trait, game::Cote::H);
    EXPECT_TRUE(partie.PenduleHEnMarche);
    EXPECT_FALSE(partie.PenduleCEnMarche);
    EXPECT_EQ(vue.marqueCalculateur, partie.historique().Coups()[1].alveole);
    // The answer was played with its animation, as after a click.
    EXPECT_FALSE(vue.filtre("Pause 500").isEmpty());
}

TEST_F(EnregistrementTest, UnePartieFinieSeRouvreSansRienJouer)
{
    const QString fini = "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n"
                         "Position: 3 3 0 0 0 1 1 0 0 3 4 0 23 10\nCoups: 5\n";
    ASSERT_TRUE(partie.OuvrirTexte(fini, "finie.irokan"));
    EXPECT_EQ(partie.PrisesH, 25);
    EXPECT_FALSE(partie.PenduleHEnMarche);
    EXPECT_FALSE(partie.PenduleCEnMarche);
    EXPECT_EQ(partie.historique().NbJoues(), 1u);
    EXPECT_FALSE(partie.PeutConseiller());
}

TEST_F(EnregistrementTest, LaRangeeVideDUnePositionOuverteFinitSurLesGrainesRestantes)
{
    // Three seeds in all: the computer takes pit 0 by playing 11, the bottom
    // row is empty and the seed left in pit 6 goes to the bottom side, 1 to 2.
    for (const char* niveau : {"5", "9"}) {
        partie.NouvellePartie();
        vue.messages.clear();
        const QString texte = QStringLiteral("Irokan-partie: 1\nNiveau: %1\nCommence: Irokan\n"
                                             "Position: 1 0 0 0 0 0 1 0 0 0 0 1 0 0\n")
                                  .arg(niveau);
        ASSERT_TRUE(partie.OuvrirTexte(texte, "trois.irokan"));
        EXPECT_EQ(vue.messages, QStringList{"Vous avez perdu|Irokan Gagne"}) << niveau;
        EXPECT_EQ(vue.scoreH, "1") << niveau;
        EXPECT_EQ(vue.scoreC, "2") << niveau;
        EXPECT_EQ(partie.Resultat(), game::GagneHaut) << niveau;
        EXPECT_FALSE(partie.PenduleHEnMarche) << niveau;

        // Saved and opened again, it is the same finished game.
        const QString enregistre = partie.TexteEnregistrement();
        vue.messages.clear();
        ASSERT_TRUE(partie.OuvrirTexte(enregistre, "relue.irokan")) << enregistre.toStdString();
        EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
        EXPECT_EQ(partie.Resultat(), game::GagneHaut) << niveau;
        EXPECT_EQ(partie.PrisesH, 1) << niveau;
        EXPECT_EQ(partie.PrisesC, 2) << niveau;
    }
}

TEST_F(EnregistrementTest, UnFichierRefuseNeChangeRien)
{
    partie.Alveole_Click(2);
    const Etat avant = Etat::De(partie, vue);
    const qint16 niveau = partie.Niveau;
    const std::size_t coups = partie.historique().NbJoues();

    const struct
    {
        const char* nom;
        QString chemin;
        const char* attendu;
    } cas[] = {
        {"illégal",
         Ecrire("illegal.irokan", "Irokan-partie: 1\nNiveau: 9\nCommence: Vous\nCoups: 2 8 8\n"),
         "ligne 4 : coup n° 3 (Vous, case 8)"},
        {"absent", dossier.filePath("absent.irokan"), "n'existe pas"},
        {"dossier", dossier.path(), "dossier"},
        {"pas en UTF-8", Ecrire("latin1.irokan", "Irokan-partie: 1\nNiveau: 5\n# \xe9t\xe9\n"),
         "UTF-8"},
        {"pas une partie", Ecrire("autre.irokan", "bonjour\n"), "ligne 1"},
    };
    for (const auto& c : cas) {
        vue.messages.clear();
        vue.journal.clear();
        EXPECT_FALSE(partie.OuvrirFichier(c.chemin)) << c.nom;
        ASSERT_EQ(vue.messages.size(), 1) << c.nom;
        EXPECT_TRUE(DernierMessage().contains(QString::fromUtf8(c.attendu)))
            << c.nom << " : " << DernierMessage().toStdString();
        EXPECT_TRUE(DernierMessage().endsWith("|Irokan")) << c.nom;
        EXPECT_TRUE(Etat::De(partie, vue) == avant) << c.nom;
        EXPECT_EQ(partie.Niveau, niveau) << c.nom;
        EXPECT_EQ(partie.historique().NbJoues(), coups) << c.nom;
        EXPECT_TRUE(vue.filtre("Image").isEmpty()) << c.nom;
    }
}

TEST_F(EnregistrementTest, EnregistrementImpossibleDitPourquoi)
{
    EXPECT_FALSE(partie.EnregistrerFichier(dossier.filePath("nulle/part/partie.irokan")));
    ASSERT_EQ(vue.messages.size(), 1);
    EXPECT_TRUE(DernierMessage().contains("partie.irokan")) << DernierMessage().toStdString();
    EXPECT_TRUE(DernierMessage().contains("dossier n'existe pas"))
        << DernierMessage().toStdString();
}

TEST_F(EnregistrementTest, LesCoupsJouesApresLaFinNeSontPasEnregistres)
{
    Poser({3, 3, 0, 0, 0, 1, 1, 0, 0, 3, 4, 0}, "23", "10");
    partie.PoserPosition(partie.Grille);
    partie.Alveole_Click(5); // ends the game
    partie.Alveole_Click(0); // played on the board all the same
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    const QString texte = partie.TexteEnregistrement();
    EXPECT_TRUE(texte.contains("Position: 3 3 0 0 0 1 1 0 0 3 4 0 23 10\n")) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith("Coups: 5\n")) << texte.toStdString();
    // And what was written opens again.
    EXPECT_TRUE(partie.OuvrirTexte(texte, "relue.irokan"));
}

} // namespace
} // namespace irokan::tests
