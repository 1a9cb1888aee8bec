// Who plays each side, through the match as the window drives it: the clicks
// of either row, the computer's answers or their absence, the end messages,
// taking back, the hint, the marks, the opening move and the saved games,
// against the computer and between two people at the machine.
#include "partiefixture.h"

#include "game/fichierpartie.h"
#include "game/regles.h"
#include "game/vainqueur.h"

#include <random>

namespace irokan::tests {
namespace {

using game::Cote;
using game::Joueurs;

const QString CoupIllegal = QStringLiteral("Coup illégal|Irokan");

const char* Nom(const Joueurs& j)
{
    return j.DeuxPersonnes() ? "deux joueurs" : "contre l'ordinateur";
}

class DeuxJoueursTest : public PartieTest
{
protected:
    void SetUp() override
    {
        PartieTest::SetUp();
        ModifierReglages(partie)->Niveau = 2;
    }

    // A position with `trait` to move and its clock running, as a game in
    // progress leaves it.
    void PoserAuTrait(const Cases& cases, const QString& h, const QString& c, Cote trait,
                      qint16 sansPrise = 0)
    {
        Poser(cases, h, c, sansPrise);
        ModifierEtat(partie)->Trait = trait;
        ModifierEtat(partie)->PenduleHEnMarche = trait == Cote::H;
        ModifierEtat(partie)->PenduleCEnMarche = trait == Cote::C;
        partie.PoserPosition(partie.Etat().Grille);
        vue.messages.clear();
        vue.journal.clear();
    }

    // A click `secondes` after the last.
    void Cliquer(qint16 p, int secondes = 1)
    {
        vue.maintenant = vue.maintenant.addSecs(secondes);
        partie.Alveole_Click(p);
    }

    game::EtatPartie EtatJeu() const { return partie.Etat(); }
};

struct CasClic
{
    const char* nom;
    Joueurs joueurs;
    Cote trait;
    qint16 clic;
    bool joue;         // played, or refused with "Coup illégal"
    std::size_t coups; // moves noted after the click: with the computer's answer or not
    Cote traitApres;
};

TEST_F(DeuxJoueursTest, LesClicsDeChaqueRangeeSelonQuiJoueChaqueCote)
{
    // Pits 2 and 8 are empty; no move here captures.
    const Cases cases = {4, 4, 0, 4, 4, 4, 4, 4, 0, 4, 4, 4};
    const CasClic table[] = {
        {"la case du bas, puis la réponse", game::ContreOrdinateur, Cote::H, 1, true, 2, Cote::H},
        {"une case du haut", game::ContreOrdinateur, Cote::H, 9, false, 0, Cote::H},
        {"une case vide du bas", game::ContreOrdinateur, Cote::H, 2, false, 0, Cote::H},
        {"le bas à son tour, sans réponse", game::DeuxPersonnes, Cote::H, 1, true, 1, Cote::C},
        {"le haut quand le bas a le trait", game::DeuxPersonnes, Cote::H, 9, false, 0, Cote::H},
        {"une case vide du bas à son tour", game::DeuxPersonnes, Cote::H, 2, false, 0, Cote::H},
        {"le haut à son tour, sans réponse", game::DeuxPersonnes, Cote::C, 9, true, 1, Cote::H},
        {"le bas quand le haut a le trait", game::DeuxPersonnes, Cote::C, 1, false, 0, Cote::C},
        {"une case vide du haut à son tour", game::DeuxPersonnes, Cote::C, 8, false, 0, Cote::C},
        {"hors du plateau", game::DeuxPersonnes, Cote::C, 12, false, 0, Cote::C},
        {"hors du plateau, en dessous", game::DeuxPersonnes, Cote::H, -1, false, 0, Cote::H},
    };
    for (const CasClic& c : table) {
        const auto ici = ::testing::Message() << Nom(c.joueurs) << " : " << c.nom;
        partie.ChoisirJoueurs(c.joueurs);
        PoserAuTrait(cases, "3", "5", c.trait);
        const Etat avant = Etat::De(partie, vue);
        const game::EtatPartie depart = EtatJeu();

        Cliquer(c.clic);

        const auto& coups = partie.historique().Coups();
        ASSERT_EQ(partie.historique().NbJoues(), c.coups) << ici;
        EXPECT_EQ(partie.Etat().Trait, c.traitApres) << ici;
        if (!c.joue) {
            EXPECT_EQ(vue.messages, QStringList{CoupIllegal}) << ici;
            EXPECT_TRUE(Etat::De(partie, vue) == avant) << ici;
            continue;
        }
        EXPECT_TRUE(vue.messages.isEmpty()) << ici;
        EXPECT_EQ(coups[0].joueur, c.trait) << ici;
        EXPECT_EQ(coups[0].alveole, c.clic) << ici;
        // The clock of the side to move runs, the other is stopped.
        EXPECT_EQ(partie.Etat().PenduleHEnMarche, c.traitApres == Cote::H) << ici;
        EXPECT_EQ(partie.Etat().PenduleCEnMarche, c.traitApres == Cote::C) << ici;
        if (c.coups == 1) {
            // Nothing but the click was played, and it is marked for the
            // other person, whichever row it came from.
            EXPECT_EQ(partie.Etat().Grille, game::JouerCoup(depart, c.trait, c.clic).apres.Grille)
                << ici;
            EXPECT_EQ(vue.marqueCalculateur, c.clic) << ici;
        } else {
            EXPECT_EQ(coups[1].joueur, Cote::C) << ici;
            EXPECT_EQ(vue.marqueCalculateur, coups[1].alveole) << ici;
        }
    }
}

struct CasFin
{
    const char* nom;
    Cases cases;
    const char* h;
    const char* c;
    qint16 sansPrise;
    Cote trait;
    qint16 clic;
    QString contreOrdinateur; // empty: the top row is not clicked against the computer
    QString deuxJoueurs;
};

TEST_F(DeuxJoueursTest, LesMessagesDeFin)
{
    const CasFin table[] = {
        {"le bas passe 24",
         {3, 3, 0, 0, 0, 1, 1, 0, 0, 3, 4, 0},
         "23",
         "10",
         0,
         Cote::H,
         5,
         "Vous avez gagné|Vous Gagnez",
         "Joueur 1 gagne|Fin de la partie"},
        {"le haut passe 24",
         {1, 0, 0, 3, 4, 0, 3, 3, 0, 0, 0, 1},
         "10",
         "23",
         0,
         Cote::C,
         11,
         "",
         "Joueur 2 gagne|Fin de la partie"},
        {"le bas vide la rangée du haut",
         {2, 2, 2, 2, 0, 1, 1, 0, 0, 0, 0, 0},
         "18",
         "20",
         0,
         Cote::H,
         5,
         "Vous avez perdu|Irokan Gagne",
         "Joueur 2 gagne|Fin de la partie"},
        {"le haut vide la rangée du bas",
         {1, 0, 0, 0, 0, 0, 2, 2, 2, 2, 0, 1},
         "20",
         "18",
         0,
         Cote::C,
         11,
         "",
         "Joueur 1 gagne|Fin de la partie"},
        {"cinquante coups sans prise, à égalité",
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
         "0",
         "0",
         49,
         Cote::H,
         0,
         "Partie Nulle|Partie nulle",
         "Partie Nulle|Partie nulle"},
    };
    for (const CasFin& c : table)
        for (const Joueurs& joueurs : {game::ContreOrdinateur, game::DeuxPersonnes}) {
            const QString& message = joueurs.DeuxPersonnes() ? c.deuxJoueurs : c.contreOrdinateur;
            if (message.isEmpty()) continue;
            const auto ici = ::testing::Message() << Nom(joueurs) << " : " << c.nom;
            partie.ChoisirJoueurs(joueurs);
            PoserAuTrait(c.cases, c.h, c.c, c.trait, c.sansPrise);

            Cliquer(c.clic);

            EXPECT_EQ(vue.messages, QStringList{message}) << ici;
            // Nobody answers a finished game, and both clocks stop.
            EXPECT_EQ(partie.historique().NbJoues(), 1u) << ici;
            EXPECT_FALSE(partie.Etat().PenduleHEnMarche) << ici;
            EXPECT_FALSE(partie.Etat().PenduleCEnMarche) << ici;
        }
}

TEST_F(DeuxJoueursTest, AnnulerEtRefaireUnCoupALaFois)
{
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    partie.NouvellePartie();
    const game::EtatPartie depart = EtatJeu();
    Cliquer(2, 10); // the bottom thinks 10 s
    const game::EtatPartie apres1 = EtatJeu();
    Cliquer(8, 20); // the top 20 s
    const game::EtatPartie apres2 = EtatJeu();
    Cliquer(0, 5); // the bottom 5 s
    const game::EtatPartie apres3 = EtatJeu();
    ASSERT_EQ(partie.historique().NbJoues(), 3u);
    ASSERT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
    vue.maintenant = vue.maintenant.addSecs(30);

    // One move back: the bottom is to move again, its own earlier thought
    // charged, and the top's last move is marked for it.
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(partie.Etat().Grille, apres2.Grille);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 600 - 10 - 5);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600 - 20);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(vue.marqueCalculateur, 8);

    // Another: the top is to move, with the bottom's move marked.
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(partie.Etat().Grille, apres1.Grille);
    EXPECT_EQ(partie.Etat().Trait, Cote::C);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600 - 20);
    EXPECT_TRUE(partie.Etat().PenduleCEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_EQ(vue.marqueCalculateur, 2);
    // The hint now speaks for the top row.
    ASSERT_TRUE(partie.PeutConseiller());
    const qint16 conseil = partie.Conseil();
    EXPECT_TRUE(conseil >= 6 && conseil <= 11) << conseil;

    // Replayed one move at a time, nothing answered.
    ASSERT_TRUE(partie.RefaireCoup());
    EXPECT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(partie.Etat().Grille, apres2.Grille);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
    ASSERT_TRUE(partie.RefaireCoup());
    EXPECT_EQ(partie.Etat().Grille, apres3.Grille);
    EXPECT_FALSE(partie.PeutRefaire());

    // Back to the start, one move a step, and no further.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(partie.AnnulerCoup()) << i;
    EXPECT_EQ(partie.Etat().Grille, depart.Grille);
    EXPECT_FALSE(partie.PeutAnnuler());
    EXPECT_EQ(vue.marqueCalculateur, -1);
}

TEST_F(DeuxJoueursTest, LeConseilPourLeCoteAuTrait)
{
    ModifierReglages(partie)->Niveau = 1;
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    // Pit 11 captures the seed it brings to pit 0; pit 6 captures nothing.
    PoserAuTrait({1, 4, 4, 4, 4, 4, 1, 0, 0, 0, 0, 1}, "0", "0", Cote::C);
    ASSERT_TRUE(partie.PeutConseiller());
    EXPECT_EQ(partie.Conseil(), 11);
    EXPECT_EQ(vue.marqueConseil, 11);
    EXPECT_EQ(partie.Etat().Grille[11], 1); // nothing played
    // What the computer would play there itself.
    EXPECT_EQ(partie.CoupCalculateur(), 11);

    // The bottom row's hint is the one given against the computer.
    const Cases bas = {1, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4};
    PoserAuTrait(bas, "0", "0", Cote::H);
    EXPECT_EQ(partie.Conseil(), 5);
    partie.ChoisirJoueurs(game::ContreOrdinateur);
    PoserAuTrait(bas, "0", "0", Cote::H);
    EXPECT_EQ(partie.Conseil(), 5);

    // Against the computer there is no hint on its turn.
    ModifierEtat(partie)->Trait = Cote::C;
    EXPECT_FALSE(partie.PeutConseiller());
    EXPECT_EQ(partie.Conseil(), -1);
}

TEST_F(DeuxJoueursTest, LaPersonneDuHautOuvreSansCoupImpose)
{
    ModifierReglages(partie)->CalculateurCommence = true;
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    partie.NouvellePartie();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(partie.Etat().Grille[i], 4) << i;
    EXPECT_EQ(partie.Etat().Trait, Cote::C);
    EXPECT_TRUE(partie.Etat().PenduleCEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_EQ(partie.historique().NbJoues(), 0u);
    EXPECT_EQ(vue.marqueCalculateur, -1);

    vue.messages.clear();
    Cliquer(3);
    EXPECT_EQ(vue.messages, QStringList{CoupIllegal});
    Cliquer(10);
    EXPECT_EQ(partie.historique().NbJoues(), 1u);
    EXPECT_EQ(partie.Etat().Grille[10], 0);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
    // Not counted among the moves without capture, as the computer's opening
    // is not.
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0);
    Cliquer(2);
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 1);

    // Against the computer the fixed opening comes back.
    partie.ChoisirJoueurs(game::ContreOrdinateur);
    partie.NouvellePartie();
    EXPECT_EQ(partie.Etat().Grille[7], 0);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
}

TEST_F(DeuxJoueursTest, CocherOuDecocherPrendEffetAuCoupSuivant)
{
    Cliquer(2); // against the computer: the move and its answer
    ASSERT_EQ(partie.historique().NbJoues(), 2u);

    // Ticked on the bottom's turn: nothing is played until a click.
    vue.changements = 0;
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    EXPECT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_GT(vue.changements, 0);
    Cliquer(0);
    EXPECT_EQ(partie.historique().NbJoues(), 3u);
    EXPECT_EQ(partie.Etat().Trait, Cote::C);
    EXPECT_TRUE(partie.Etat().PenduleCEnMarche);

    // Unticked on the top's turn: the computer plays it at once, and the
    // bottom has the move again.
    partie.ChoisirJoueurs(game::ContreOrdinateur);
    ASSERT_EQ(partie.historique().NbJoues(), 4u);
    EXPECT_EQ(partie.historique().Coups()[3].joueur, Cote::C);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_EQ(vue.marqueCalculateur, partie.historique().Coups()[3].alveole);
    EXPECT_EQ(vue.occupations.count(true), vue.occupations.count(false));

    // A take-back now goes back to the bottom's move, with the computer's
    // answer: an exchange again.
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(partie.historique().NbJoues(), 2u);
}

TEST_F(DeuxJoueursTest, EnReseauLaPartieResteCelleDAujourdHui)
{
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    ModifierReglages(partie)->JeuReseau = true;
    EXPECT_EQ(partie.JoueursEnJeu(), game::ContreOrdinateur);
    EXPECT_TRUE(partie.JoueursChoisis().DeuxPersonnes());
    partie.RecevoirCoup(QStringLiteral(" 2"));
    // The received move is answered and the answer sent, as ever.
    EXPECT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(liaison.envois.size(), 1);
    ModifierReglages(partie)->JeuReseau = false;
    EXPECT_EQ(partie.JoueursEnJeu(), game::DeuxPersonnes);
}

// Network play is the peer against this copy's computer whatever is ticked:
// its saved game is one against the computer, and reopens as one.
TEST_F(DeuxJoueursTest, UnePartieEnReseauSEnregistreContreLOrdinateur)
{
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    ModifierReglages(partie)->JeuReseau = true;
    partie.RecevoirCoup(QStringLiteral(" 2"));
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    const QString texte = partie.TexteEnregistrement();
    EXPECT_FALSE(texte.contains("Joueurs:")) << texte.toStdString();
    EXPECT_TRUE(
        texte.contains(QStringLiteral("Coups: 2 %1\n").arg(partie.historique().Coups()[1].alveole)))
        << texte.toStdString();
    ModifierReglages(partie)->JeuReseau = false;
    ASSERT_TRUE(partie.OuvrirTexte(texte, "reseau.irokan"));
    EXPECT_EQ(partie.JoueursChoisis(), game::ContreOrdinateur);
}

TEST_F(DeuxJoueursTest, UnePartieADeuxSEnregistreEtSeRouvre)
{
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    partie.NouvellePartie();
    for (qint16 p : {2, 8, 0, 11})
        Cliquer(p);
    ASSERT_TRUE(partie.AnnulerCoup()); // the top is to move
    ASSERT_EQ(partie.historique().NbJoues(), 3u);
    const QString chemin = dossier.filePath("a deux.irokan");
    ASSERT_TRUE(partie.EnregistrerFichier(chemin));
    const QString texte = partie.TexteEnregistrement();
    EXPECT_TRUE(texte.contains("Commence: Vous\nJoueurs: 2\n")) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith("Coups: 2 8 0\n")) << texte.toStdString();
    const game::EtatPartie enregistree = EtatJeu();

    // Opened against the computer, the file brings its two players back: the
    // top is to move and nothing answers for it.
    partie.ChoisirJoueurs(game::ContreOrdinateur);
    partie.NouvellePartie();
    vue.messages.clear();
    ASSERT_TRUE(partie.OuvrirFichier(chemin));
    EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
    EXPECT_TRUE(partie.JoueursChoisis().DeuxPersonnes());
    EXPECT_EQ(partie.historique().NbJoues(), 3u);
    EXPECT_EQ(partie.Etat().Grille, enregistree.Grille);
    EXPECT_EQ(partie.Etat().Trait, Cote::C);
    EXPECT_TRUE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(vue.marqueCalculateur, 0);
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(partie.historique().NbJoues(), 2u);

    // A file without the key is a game against the computer, which answers.
    ASSERT_TRUE(partie.OuvrirTexte("Irokan-partie: 1\nNiveau: 3\nCommence: Vous\nCoups: 2\n",
                                   "une.irokan"));
    EXPECT_EQ(partie.JoueursChoisis(), game::ContreOrdinateur);
    EXPECT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
    EXPECT_FALSE(partie.TexteEnregistrement().contains("Joueurs:"));
}

// The opening move of a new game that the top row begins is not counted among
// the moves without capture, whoever plays it; a saved game reopens with the
// count the game had, whoever opened it and whatever was ticked since.
TEST_F(DeuxJoueursTest, LOuvertureDuHautSeRelitCommeElleAEteComptee)
{
    const struct
    {
        const char* nom;
        Joueurs avant, apres; // who plays the opening, and who plays on
        std::vector<qint16> clicsAvant, clicsApres;
        bool position; // the file must give its start as a position
    } table[] = {
        {"une personne ouvre", game::DeuxPersonnes, game::DeuxPersonnes, {10}, {0, 8}, false},
        {"l'ordinateur ouvre, puis deux joueurs",
         game::ContreOrdinateur,
         game::DeuxPersonnes,
         {},
         {0, 8, 1},
         false},
        {"une personne ouvre, puis l'ordinateur",
         game::DeuxPersonnes,
         game::ContreOrdinateur,
         {10},
         {0},
         false},
        {"décoché avant l'ouverture : l'ordinateur ouvre aussitôt",
         game::DeuxPersonnes,
         game::ContreOrdinateur,
         {},
         {},
         true},
    };
    for (const auto& c : table) {
        ModifierReglages(partie)->CalculateurCommence = true;
        partie.ChoisirJoueurs(c.avant);
        partie.NouvellePartie();
        for (qint16 p : c.clicsAvant)
            Cliquer(p);
        partie.ChoisirJoueurs(c.apres);
        for (qint16 p : c.clicsApres)
            Cliquer(p);
        ASSERT_TRUE(vue.messages.isEmpty()) << c.nom << vue.messages.join('\n').toStdString();
        ASSERT_GE(partie.historique().NbJoues(), 1u) << c.nom;
        const game::EtatPartie jouee = EtatJeu();
        const QString texte = partie.TexteEnregistrement();
        EXPECT_EQ(texte.contains("Position:"), c.position) << c.nom << texte.toStdString();
        EXPECT_EQ(texte.contains("Joueurs: 2"), c.apres.DeuxPersonnes()) << c.nom;

        ModifierReglages(partie)->CalculateurCommence = false;
        partie.NouvellePartie();
        ASSERT_TRUE(partie.OuvrirTexte(texte, "ouverture.irokan")) << c.nom;
        EXPECT_EQ(partie.Etat().Grille, jouee.Grille) << c.nom;
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, jouee.NbCoupsSansPrise) << c.nom;
        EXPECT_EQ(partie.Etat().Trait, jouee.Trait) << c.nom;
        EXPECT_EQ(partie.JoueursChoisis(), c.apres) << c.nom;
    }
}

// Taken back and played again, the opening move keeps the count of moves
// without capture it was given when it was played, whoever replays it; and
// the saved game, written from the moves still played, reopens with the
// count the window shows.
TEST_F(DeuxJoueursTest, LOuvertureRejoueeGardeLeDecompteDeSonCoup)
{
    const struct
    {
        const char* nom;
        bool reseau;   // the game was opened over the network, then left
        bool fichier;  // opened from a file that leaves Irokan to move
        qint16 compte; // the count after the opening, as it was played
    } table[] = {
        {"ouverte depuis un fichier, l'ordinateur ouvre après coup", false, true, 1},
        {"nouvelle partie, l'ordinateur ouvre", false, false, 0},
        {"nouvelle partie en réseau", true, false, 1},
    };
    for (const auto& c : table) {
        ModifierReglages(partie)->CalculateurCommence = true;
        ModifierReglages(partie)->JeuReseau = c.reseau;
        if (c.fichier) {
            ASSERT_TRUE(partie.OuvrirTexte(
                "Irokan-partie: 1\nNiveau: 2\nCommence: Irokan\nJoueurs: 2\n", "ouvre.irokan"))
                << c.nom;
            partie.ChoisirJoueurs(game::ContreOrdinateur); // the computer opens at once
        } else {
            partie.ChoisirJoueurs(game::ContreOrdinateur);
            partie.NouvellePartie();
        }
        ModifierReglages(partie)->JeuReseau = false;
        ASSERT_EQ(partie.historique().NbJoues(), 1u) << c.nom;
        ASSERT_EQ(partie.Etat().NbCoupsSansPrise, c.compte) << c.nom;
        const game::EtatPartie ouverte = EtatJeu();

        partie.ChoisirJoueurs(game::DeuxPersonnes);
        Cliquer(2);
        ASSERT_TRUE(partie.AnnulerCoup()) << c.nom;
        ASSERT_TRUE(partie.AnnulerCoup()) << c.nom;
        ASSERT_EQ(partie.historique().NbJoues(), 0u) << c.nom;
        ASSERT_TRUE(partie.RefaireCoup()) << c.nom;
        ASSERT_EQ(partie.historique().NbJoues(), 1u) << c.nom;
        EXPECT_EQ(partie.Etat().Grille, ouverte.Grille) << c.nom;
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, c.compte) << c.nom;

        const QString texte = partie.TexteEnregistrement();
        const qint16 fenetre = partie.Etat().NbCoupsSansPrise;
        ModifierReglages(partie)->CalculateurCommence = false;
        partie.NouvellePartie();
        ASSERT_TRUE(partie.OuvrirTexte(texte, "rejouee.irokan")) << c.nom;
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, fenetre) << c.nom << "\n" << texte.toStdString();
        EXPECT_EQ(partie.Etat().Grille, ouverte.Grille) << c.nom;
        vue.messages.clear();
    }
}

// Each move keeps who played it: unticking two players in the middle of a
// game does not make the moves of Joueur 1 and Joueur 2 those of Vous and
// Irokan, nor does ticking it make the computer's moves a person's.
TEST_F(DeuxJoueursTest, ChaqueCoupGardeSesJoueurs)
{
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    partie.NouvellePartie();
    Cliquer(2);
    Cliquer(8);
    partie.ChoisirJoueurs(game::ContreOrdinateur);
    Cliquer(0); // and the computer's answer
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    const auto& coups = partie.historique().Coups();
    ASSERT_EQ(coups.size(), 4u);
    EXPECT_EQ(coups[0].joueurs, game::DeuxPersonnes);
    EXPECT_EQ(coups[1].joueurs, game::DeuxPersonnes);
    EXPECT_EQ(coups[2].joueurs, game::ContreOrdinateur);
    EXPECT_EQ(coups[3].joueurs, game::ContreOrdinateur);

    // Opened from a file, the moves are those of the file's players.
    ASSERT_TRUE(partie.OuvrirTexte("Irokan-partie: 1\nNiveau: 2\nCommence: Vous\nJoueurs: 2\n"
                                   "Coups: 2 8\n",
                                   "deux.irokan"));
    partie.ChoisirJoueurs(game::ContreOrdinateur);
    ASSERT_EQ(partie.historique().Coups().size(), 2u);
    for (const auto& c : partie.historique().Coups())
        EXPECT_EQ(c.joueurs, game::DeuxPersonnes);
}

TEST(DeuxJoueursFichier, LaCleJoueurs)
{
    const QString debut = QStringLiteral("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n");
    const struct
    {
        const char* lignes;
        bool lue;
        bool deux;
    } table[] = {
        {"", true, false},
        {"Joueurs: 2\n", true, true},
        {"Joueurs:   2  \n", true, true},
        {"Joueurs: 1\n", true, false},
        {"Joueurs: 0\n", false, false},
        {"Joueurs: 3\n", false, false},
        {"Joueurs: deux\n", false, false},
        {"Joueurs:\n", false, false},
        {"Joueurs: 2\nJoueurs: 2\n", false, false},
    };
    for (const auto& c : table) {
        game::PartieEnregistree p;
        QString erreur;
        EXPECT_EQ(game::LirePartie(debut + QString::fromUtf8(c.lignes), &p, &erreur), c.lue)
            << c.lignes;
        if (!c.lue) {
            // The refusal names the line of the key.
            EXPECT_TRUE(erreur.startsWith("ligne 4 :") || erreur.startsWith("ligne 5 :"))
                << c.lignes << erreur.toStdString();
            continue;
        }
        EXPECT_EQ(p.DeuxJoueurs, c.deux) << c.lignes;
        // Written back only for two players, and read back the same.
        const QString ecrit = game::EcrirePartie(p);
        EXPECT_EQ(ecrit.contains("Joueurs: 2\n"), c.deux) << ecrit.toStdString();
        EXPECT_FALSE(ecrit.contains("Joueurs: 1"));
        game::PartieEnregistree relue;
        ASSERT_TRUE(game::LirePartie(ecrit, &relue, &erreur)) << erreur.toStdString();
        EXPECT_EQ(relue.DeuxJoueurs, c.deux);
    }
}

// Random clicks on any pit between two people, each checked against the rules
// step: a legal pit of the side to move is played exactly as JouerCoup says
// and answered by nobody, anything else is refused and changes nothing; now
// and then a move is taken back and played again.
TEST(DeuxJoueursAleatoire, ChaqueClicSuitLesRegles)
{
    for (unsigned graine = 1; graine <= 8; ++graine) {
        const auto trace = ::testing::Message() << "graine " << graine;
        VueEnregistreuse vue;
        game::Partie partie(vue);
        vue.ecouter(partie);
        partie.Demarrage();
        partie.ChoisirJoueurs(game::DeuxPersonnes);
        ModifierReglages(partie)->CalculateurCommence = graine % 2 == 0;
        partie.NouvellePartie();
        std::mt19937 hasard(graine);

        bool finie = false;
        int coups = 0;
        for (int clic = 0; clic < 3000 && !finie; ++clic) {
            const auto ici = ::testing::Message() << trace << ", clic " << clic;
            const game::EtatPartie avant = partie.Etat();
            const qint16 p = qint16(hasard() % 12);
            vue.messages.clear();
            partie.Alveole_Click(p);

            if (!game::CoupPermis(avant.Grille, avant.Trait, p)) {
                ASSERT_EQ(vue.messages, QStringList{CoupIllegal}) << ici << ", case " << p;
                ASSERT_EQ(partie.Etat(), avant) << ici;
                continue;
            }
            ++coups;
            const game::DeroulementCoup d = game::JouerCoup(avant, avant.Trait, p);
            ASSERT_EQ(partie.Etat().Grille, d.apres.Grille) << ici << ", case " << p;
            ASSERT_EQ(partie.Etat().PrisesH, d.apres.PrisesH) << ici;
            ASSERT_EQ(partie.Etat().PrisesC, d.apres.PrisesC) << ici;
            // A new game's opening move by the top row is not counted.
            const bool ouverture = partie.LireReglages().CalculateurCommence && coups == 1;
            ASSERT_EQ(partie.Etat().NbCoupsSansPrise,
                      ouverture ? avant.NbCoupsSansPrise : d.apres.NbCoupsSansPrise)
                << ici;
            ASSERT_EQ(partie.Etat().Trait, d.apres.Trait) << ici;
            ASSERT_EQ(partie.historique().NbJoues(), std::size_t(coups)) << ici;
            for (int i = 0; i < 12; ++i)
                ASSERT_EQ(vue.comptes[i], partie.Etat().Grille[i]) << ici << ", case " << i;
            ASSERT_EQ(vue.marqueCalculateur, p) << ici;

            finie = d.resultat != game::EnCours;
            if (finie) {
                const QString attendu =
                    d.resultat == game::GagneBas    ? "Joueur 1 gagne|Fin de la partie"
                    : d.resultat == game::GagneHaut ? "Joueur 2 gagne|Fin de la partie"
                                                    : "Partie Nulle|Partie nulle";
                ASSERT_EQ(vue.messages, QStringList{attendu}) << ici;
                ASSERT_FALSE(partie.Etat().PenduleHEnMarche || partie.Etat().PenduleCEnMarche)
                    << ici;
                break;
            }
            ASSERT_TRUE(vue.messages.isEmpty()) << ici;
            ASSERT_EQ(partie.Etat().PenduleHEnMarche, partie.Etat().Trait == Cote::H) << ici;
            ASSERT_EQ(partie.Etat().PenduleCEnMarche, partie.Etat().Trait == Cote::C) << ici;

            if (hasard() % 5 == 0) {
                const game::EtatPartie apres = partie.Etat();
                ASSERT_TRUE(partie.AnnulerCoup()) << ici;
                ASSERT_EQ(partie.Etat().Grille, avant.Grille) << ici;
                ASSERT_EQ(partie.Etat().Trait, avant.Trait) << ici;
                ASSERT_EQ(partie.Etat().PrisesH + partie.Etat().PrisesC,
                          avant.PrisesH + avant.PrisesC)
                    << ici;
                ASSERT_TRUE(partie.RefaireCoup()) << ici;
                ASSERT_EQ(partie.Etat().Grille, apres.Grille) << ici;
                ASSERT_EQ(partie.Etat().Trait, apres.Trait) << ici;
                ASSERT_EQ(partie.historique().NbJoues(), std::size_t(coups)) << ici;
            }
        }
        ASSERT_TRUE(finie) << trace << " : la partie ne s'est pas terminée";
        // The whole game reads back from its file, move for move.
        game::PartieEnregistree lue;
        game::PartieRejouee rejouee;
        QString erreur;
        ASSERT_TRUE(game::LirePartie(partie.TexteEnregistrement(), &lue, &erreur))
            << trace << erreur.toStdString();
        EXPECT_TRUE(lue.DeuxJoueurs) << trace;
        ASSERT_TRUE(game::RejouerPartie(lue, &rejouee, &erreur)) << trace << erreur.toStdString();
        ASSERT_EQ(rejouee.coups.size(), std::size_t(coups)) << trace;
        EXPECT_EQ(rejouee.coups.back().apres.Grille, partie.Etat().Grille) << trace;
        EXPECT_EQ(rejouee.coups.back().apres.NbCoupsSansPrise, partie.Etat().NbCoupsSansPrise)
            << trace;
    }
}

} // namespace
} // namespace irokan::tests

namespace irokan::tests {
namespace {

// Network play ticked on the top person's turn: the computer now plays that
// row, and plays it at once; the bottom row is never played twice in a row.
TEST_F(DeuxJoueursTest, LeReseauCocheAuTourDuHautDonneLeCoupALOrdinateur)
{
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    Cliquer(2);
    ASSERT_EQ(partie.Etat().Trait, Cote::C);
    game::Reglages r = partie.LireReglages();
    r.JeuReseau = true;
    partie.ChangerReglages(r);
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(partie.historique().Coups()[1].joueur, Cote::C);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
    EXPECT_EQ(vue.occupations.count(true), vue.occupations.count(false));
    Cliquer(0);
    ASSERT_EQ(partie.historique().NbJoues(), 4u);
    const auto& coups = partie.historique().Coups();
    for (std::size_t i = 1; i < coups.size(); ++i)
        EXPECT_NE(coups[i].joueur, coups[i - 1].joueur) << i;
}

// Whatever asks (a click, a datagram), a move for the side that is not to
// move is refused while the game goes on, and changes nothing.
TEST_F(DeuxJoueursTest, UnCoupHorsDeSonTourEstRefuse)
{
    partie.ChoisirJoueurs(game::DeuxPersonnes);
    Cliquer(2);
    ASSERT_EQ(partie.Etat().Trait, Cote::C);
    const game::EtatPartie avant = EtatJeu();
    partie.RecevoirCoup(QStringLiteral(" 0"));
    EXPECT_EQ(EtatJeu(), avant);
    EXPECT_EQ(partie.historique().NbJoues(), 1u);
    EXPECT_EQ(vue.messages, QStringList{"Coup illégal|Irokan"});
    EXPECT_TRUE(liaison.envois.isEmpty());
}

} // namespace
} // namespace irokan::tests
