#include "partiefixture.h"

#include "game/explications.h"
#include "game/vainqueur.h"

namespace irokan::tests {
namespace {

const QString CoupIllegal = QStringLiteral("Coup illégal|Irokan");

// What a screen reader is told of a refused move, the box itself saying only
// "Coup illégal": the first reason that holds, the turn last.
TEST(Explications, RaisonDuRefus)
{
    const game::Plateau g = {4, 4, 0, 4, 4, 4, 4, 4, 0, 4, 4, 8, 0};
    const struct
    {
        game::Cote joueur;
        int alveole;
        const char* raison;
    } cas[] = {
        {game::Cote::H, 2, "L'alvéole 2 est vide."},
        {game::Cote::H, 8, "L'alvéole 8 n'est pas dans votre rangée."},
        {game::Cote::H, 7, "L'alvéole 7 n'est pas dans votre rangée."},
        {game::Cote::C, 8, "L'alvéole 8 est vide."},
        {game::Cote::C, 0, "L'alvéole 0 n'est pas dans votre rangée."},
        {game::Cote::H, -1, "Il n'y a pas d'alvéole -1."},
        {game::Cote::H, 12, "Il n'y a pas d'alvéole 12."},
        {game::Cote::H, 3, "Ce n'est pas à vous de jouer."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(game::Explications::Refus(g, c.joueur, c.alveole), QString::fromUtf8(c.raison))
            << c.alveole;
    EXPECT_EQ(game::Explications::Fin(25, 20, false),
              QStringLiteral("Graines prises : Vous 25, Irokan 20."));
    EXPECT_EQ(game::Explications::Fin(12, 12, true),
              QStringLiteral("Graines prises : Joueur 1 12, Joueur 2 12."));
}

TEST_F(PartieTest, ClicRefuseNeChangeRien)
{
    // Pit 2 and pit 8 are empty; the others are full.
    Poser({4, 4, 0, 4, 4, 4, 4, 4, 0, 4, 4, 8}, "2", "2", 3);
    vue.maintenant = vue.maintenant.addSecs(30);
    partie.Timer1_Timer();

    for (qint16 pit : {2, 6, 7, 8, 11, -1, 12}) {
        const Etat avant = Etat::De(partie, vue);
        vue.journal.clear();
        vue.messages.clear();

        partie.Alveole_Click(pit);

        EXPECT_EQ(vue.messages, QStringList{CoupIllegal}) << "case " << pit;
        EXPECT_EQ(vue.journal, QStringList{"Message " + CoupIllegal}) << "case " << pit;
        EXPECT_TRUE(Etat::De(partie, vue) == avant) << "case " << pit;
    }
    // The bottom clock went on running through the refusals.
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
}

TEST_F(PartieTest, ClicQuiFinitLaPartieSansReponse)
{
    // Taking pit 6 brings the bottom player to 25.
    Poser({3, 3, 0, 0, 0, 1, 1, 0, 0, 3, 4, 0}, "23", "10");

    partie.Alveole_Click(5);

    EXPECT_EQ(vue.messages, QStringList{"Vous avez gagné|Vous Gagnez"});
    EXPECT_EQ(Position(), (Cases{3, 3, 0, 0, 0, 0, 0, 0, 0, 3, 4, 0}));
    EXPECT_TRUE(vue.filtre("Pendule C").isEmpty());
    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);

    // Further clicks on full pits are still played, the result announced
    // again, and the computer still does not answer.
    vue.messages.clear();
    partie.Alveole_Click(0);
    EXPECT_EQ(vue.messages, QStringList{"Vous avez gagné|Vous Gagnez"});
    EXPECT_EQ(Position(), (Cases{0, 4, 1, 1, 0, 0, 0, 0, 0, 3, 4, 0}));
    EXPECT_TRUE(vue.filtre("Pendule C").isEmpty());
}

struct CasLimite
{
    const char* nom;
    qint16 clic;
    Cases apres;
    const char* scoreH;
    qint16 sansPrise;
    QStringList messages;
    bool penduleH;
};

TEST_F(PartieTest, ApresLaLimiteDeCinquanteCoups)
{
    // The game ended on the limit; pit 5 captures, pit 2 does not. After the
    // capture the top player's only full pit is 11.
    const CasLimite cas[] = {
        {"un coup qui prend relance la partie, le calculateur répond",
         5,
         {4, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "20",
         1,
         {},
         true},
        {"un coup sans prise : fin sur la limite, pas de réponse",
         2,
         {3, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 2},
         "18",
         51,
         {"Vous avez perdu|Irokan Gagne"},
         false},
    };
    for (const CasLimite& c : cas) {
        Poser({3, 0, 2, 0, 0, 1, 1, 0, 0, 0, 0, 2}, "18", "21", 50);
        ModifierReglages(partie)->Niveau = 3;
        vue.messages.clear();

        partie.Alveole_Click(c.clic);

        EXPECT_EQ(Position(), c.apres) << c.nom;
        EXPECT_EQ(vue.scoreH, c.scoreH) << c.nom;
        EXPECT_EQ(vue.scoreC, "21") << c.nom;
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, c.sansPrise) << c.nom;
        EXPECT_EQ(vue.messages, c.messages) << c.nom;
        EXPECT_EQ(partie.Etat().PenduleHEnMarche, c.penduleH) << c.nom;
        EXPECT_FALSE(partie.Etat().PenduleCEnMarche) << c.nom;
    }
}

TEST_F(PartieTest, PlateauVideApresLaPartieToutClicRefuse)
{
    Poser({2, 2, 2, 2, 0, 1, 1, 0, 0, 0, 0, 0}, "18", "20");
    partie.Alveole_Click(5);
    ASSERT_EQ(vue.messages, QStringList{"Vous avez perdu|Irokan Gagne"});
    ASSERT_EQ(Position(), Cases{});

    for (qint16 pit = 0; pit < 12; ++pit) {
        vue.messages.clear();
        partie.Alveole_Click(pit);
        EXPECT_EQ(vue.messages, QStringList{CoupIllegal}) << "case " << pit;
    }
    EXPECT_EQ(vue.scoreH, "20");
    EXPECT_EQ(vue.scoreC, "28");
}

TEST_F(PartieTest, RangeeVideDepuisLEditeurQuelQueSoitLeTotal)
{
    // A position from the editor, counts 0 to 0: taking pit 6 empties the
    // top row, the seeds left below go to the top player and the game ends
    // on the counts, the computer not answering.
    const struct
    {
        Cases position;
        const char* scoreC;
        const char* message;
    } cas[] = {
        {{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, "0", "Vous avez gagné|Vous Gagnez"},
        {{2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, "2", "Partie Nulle|Partie nulle"},
        {{3, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, "3", "Vous avez perdu|Irokan Gagne"},
    };
    for (const auto& c : cas) {
        partie.NouvellePartie();
        game::Plateau grille{};
        for (int i = 0; i < 12; ++i)
            grille[i] = c.position[i];
        partie.PoserPosition(grille);
        vue.messages.clear();
        vue.journal.clear();

        partie.Alveole_Click(5);

        EXPECT_EQ(vue.messages, QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(vue.scoreH, "2") << c.message;
        EXPECT_EQ(vue.scoreC, c.scoreC) << c.message;
        EXPECT_EQ(Position(), Cases{}) << c.message;
        EXPECT_TRUE(vue.filtre("Pendule C").isEmpty()) << c.message;
        EXPECT_NE(partie.Etat().Resultat(), game::EnCours) << c.message;
        EXPECT_FALSE(partie.PeutConseiller()) << c.message;
    }

    // A new position from the editor after such an end is a game that goes on.
    game::Plateau grille{};
    grille[0] = 2;
    grille[7] = 2;
    partie.PoserPosition(grille);
    EXPECT_EQ(partie.Etat().Resultat(), game::EnCours);
    EXPECT_TRUE(partie.PeutConseiller());
}

TEST_F(PartieTest, UnEchangeCompletCoupDuBasPuisReponse)
{
    ModifierReglages(partie)->Niveau = 2;
    partie.Alveole_Click(2);

    // Pit 2's four seeds went to 3..6; the computer then emptied one top pit.
    EXPECT_EQ(partie.Etat().Grille[2], 0);
    const QStringList h = vue.filtre("Pendule H");
    const QStringList c = vue.filtre("Pendule C");
    EXPECT_EQ(h, (QStringList{"Pendule H 10:00 000080", "Pendule H 10:00 ffff00"}));
    EXPECT_EQ(c, (QStringList{"Pendule C 10:00 ffff00", "Pendule C 10:00 000080"}));
    int vides = 0;
    for (int i = 6; i < 12; ++i)
        vides += partie.Etat().Grille[i] == 0;
    EXPECT_EQ(vides, 1);
    EXPECT_EQ(GrainesSurLePlateau(), 48);
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 2);
    EXPECT_TRUE(vue.messages.isEmpty());
}

} // namespace
} // namespace irokan::tests
