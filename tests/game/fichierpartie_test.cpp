// The saved-game file: what is read, what is refused (and where), and that
// what is written reads back the same.
#include "game/fichierpartie.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

namespace irokan::game {
namespace {

const QString Exemple = QStringLiteral("Irokan-partie: 1\n"
                                       "Niveau: 5\n"
                                       "Commence: Vous\n"
                                       "Position: 4 4 4 4 4 4 4 4 4 4 4 4 0 0\n"
                                       "Coups: 2 9 0 11 5 6\n");

TEST(FichierPartie, LExempleSeLitEtSeRejoue)
{
    PartieEnregistree p;
    QString erreur;
    ASSERT_TRUE(LirePartie(Exemple, &p, &erreur)) << erreur.toStdString();
    EXPECT_EQ(p.Niveau, 5);
    EXPECT_EQ(p.Commence, Cote::H);
    EXPECT_TRUE(p.PositionDeDepart());
    EXPECT_EQ(p.coups, (std::vector<qint16>{2, 9, 0, 11, 5, 6}));
    EXPECT_EQ(p.lignes, (std::vector<int>{5, 5, 5, 5, 5, 5}));

    PartieRejouee r;
    ASSERT_TRUE(RejouerPartie(p, &r, &erreur)) << erreur.toStdString();
    ASSERT_EQ(r.coups.size(), 6u);
    EXPECT_EQ(r.coups[0].joueur, Cote::H);
    EXPECT_EQ(r.coups[1].joueur, Cote::C);
    // Each move starts from where the one before left the board.
    for (std::size_t i = 1; i < r.coups.size(); ++i) {
        EtatPartie avant = r.coups[i - 1].apres;
        EXPECT_EQ(JouerCoup(avant, r.coups[i].joueur, r.coups[i].alveole).apres, r.coups[i].apres);
    }
}

TEST(FichierPartie, CommentairesClesInconnuesEtPlusieursLignesDeCoups)
{
    const QString texte = QStringLiteral("\xFEFF# enregistrée à la main\r\n"
                                         "Irokan-partie: 1\r\n"
                                         "Joueur: Awa\r\n"
                                         "  # un commentaire décalé\r\n"
                                         "\r\n"
                                         "Commence:   Irokan  \r\n"
                                         "Niveau:9\r\n"
                                         "Coups: 7 2\r\n"
                                         "Coups:\r\n"
                                         "Coups: 9\t0\r\n");
    PartieEnregistree p;
    QString erreur;
    ASSERT_TRUE(LirePartie(texte, &p, &erreur)) << erreur.toStdString();
    EXPECT_EQ(p.Niveau, 9);
    EXPECT_EQ(p.Commence, Cote::C);
    EXPECT_EQ(p.coups, (std::vector<qint16>{7, 2, 9, 0}));
    EXPECT_EQ(p.lignes, (std::vector<int>{8, 8, 10, 10}));
}

TEST(FichierPartie, CeQuiEstEcritSeRelitPareil)
{
    PartieEnregistree p;
    p.Niveau = 3;
    p.Commence = Cote::C;
    PartieEnregistree edite = p;
    edite.Grille = {0, 7, 1, 0, 2, 9, 3, 0, 0, 5, 1, 0, 0};
    edite.PrisesH = 12;
    edite.PrisesC = 8;
    for (int i = 0; i < 60; ++i)
        edite.coups.push_back(qint16(i % 12));

    for (const PartieEnregistree& e : {p, edite}) {
        const QString texte = EcrirePartie(e);
        // The start of a game needs no position line.
        EXPECT_EQ(texte.contains(QStringLiteral("Position:")), !e.PositionDeDepart())
            << texte.toStdString();
        PartieEnregistree relue;
        QString erreur;
        ASSERT_TRUE(LirePartie(texte, &relue, &erreur))
            << erreur.toStdString() << texte.toStdString();
        EXPECT_EQ(relue.Niveau, e.Niveau);
        EXPECT_EQ(relue.Commence, e.Commence);
        EXPECT_EQ(relue.Grille, e.Grille);
        EXPECT_EQ(relue.PrisesH, e.PrisesH);
        EXPECT_EQ(relue.PrisesC, e.PrisesC);
        EXPECT_EQ(relue.coups, e.coups);
    }
    // Long games are cut into lines a person can read.
    for (const QString& ligne : EcrirePartie(edite).split('\n'))
        EXPECT_LE(ligne.size(), 80) << ligne.toStdString();
}

struct Refus
{
    const char* nom;
    const char* texte;
    const char* attendu; // part of the message, which names the line
};

const Refus Refus_[] = {
    {"pas d'en-tête", "Niveau: 5\nCommence: Vous\n", "« Irokan-partie: » manque"},
    {"version inconnue", "Irokan-partie: 2\nNiveau: 5\nCommence: Vous\n", "ligne 1 : version"},
    {"niveau hors bornes", "Irokan-partie: 1\nNiveau: 10\nCommence: Vous\n", "ligne 2 : niveau"},
    {"niveau négatif", "Irokan-partie: 1\nNiveau: -1\nCommence: Vous\n", "ligne 2 : niveau"},
    {"niveau absent", "Irokan-partie: 1\nCommence: Vous\n", "« Niveau: » manque"},
    {"qui commence", "Irokan-partie: 1\nNiveau: 5\nCommence: moi\n", "ligne 3 : « moi »"},
    {"position trop courte", "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nPosition: 4 4 4\n",
     "ligne 4 : la position"},
    {"position non numérique",
     "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nPosition: 4 4 4 4 4 4 4 4 4 4 4 x 0 0\n",
     "ligne 4 : la position"},
    {"case hors plateau", "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n\nCoups: 2 12\n",
     "ligne 5 : « 12 »"},
    {"clé répétée", "Irokan-partie: 1\nNiveau: 5\nNiveau: 6\nCommence: Vous\n",
     "ligne 3 : « Niveau: » est déjà donné ligne 2"},
    {"ligne sans clé", "Irokan-partie: 1\nNiveau 5\n", "ligne 2 : « Niveau 5 »"},
};

TEST(FichierPartie, TexteRefuseAvecSaLigne)
{
    for (const Refus& r : Refus_) {
        PartieEnregistree p;
        p.Niveau = 2;
        QString erreur;
        EXPECT_FALSE(LirePartie(QString::fromUtf8(r.texte), &p, &erreur)) << r.nom;
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(r.attendu)))
            << r.nom << " : " << erreur.toStdString();
        EXPECT_EQ(p.Niveau, 2) << r.nom; // nothing read into it
    }
}

const Refus CoupsIllegaux[] = {
    {"mauvaise rangée", "Coups: 2 9\nCoups: 8",
     "ligne 6 : coup n° 3 (Vous, case 8) : la case 8 "
     "n'est pas dans la rangée de Vous"},
    {"case vide", "Coups: 2 9 2", "ligne 5 : coup n° 3 (Vous, case 2) : la case 2 est vide"},
    {"après la fin", "Position: 3 3 0 0 0 1 1 0 0 3 4 0 23 10\nCoups: 5 9",
     "coup n° 2 (Irokan, case 9) : la partie est déjà finie"},
};

TEST(FichierPartie, CoupIllegalRefuseAvecSaLigne)
{
    for (const Refus& r : CoupsIllegaux) {
        const QString texte =
            QStringLiteral("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n# coups\n") +
            QString::fromUtf8(r.texte);
        PartieEnregistree p;
        QString erreur;
        ASSERT_TRUE(LirePartie(texte, &p, &erreur)) << r.nom << erreur.toStdString();
        EXPECT_FALSE(RejouerPartie(p, nullptr, &erreur)) << r.nom;
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(r.attendu)))
            << r.nom << " : " << erreur.toStdString();
    }
}

} // namespace
} // namespace irokan::game
