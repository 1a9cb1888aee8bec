// The saved-game file: what is read, what is refused (and where), and that
// what is written reads back the same.
#include "game/fichierpartie.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

namespace irokan::game {
namespace {

// A complete file with one header line and three keys; the Position line gives twelve pits of four
// and two zero capture counts, which is the board of a new game, and the moves are pit numbers
// taken in turn from the side that starts.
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
    // "Vous" reads as Cote::H and "Irokan" as Cote::C, as the next test shows.
    EXPECT_EQ(p.Commence, Cote::H);
    // The position is written out in the file, yet it is the starting board, so PositionDeDepart
    // still holds.
    EXPECT_TRUE(p.PositionDeDepart());
    EXPECT_EQ(p.coups, (std::vector<qint16>{2, 9, 0, 11, 5, 6}));
    EXPECT_EQ(p.lignes, (std::vector<int>{5, 5, 5, 5, 5, 5}));

    PartieRejouee r;
    // Replaying assigns each move to a side, alternating from Commence, so move 0 is H's and move
    // 1 is C's.
    ASSERT_TRUE(RejouerPartie(p, &r, &erreur)) << erreur.toStdString();
    ASSERT_EQ(r.coups.size(), 6u);
    EXPECT_EQ(r.coups[0].joueur, Cote::H);
    EXPECT_EQ(r.coups[1].joueur, Cote::C);
    // Each move starts from where the one before left the board.
    for (std::size_t i = 1; i < r.coups.size(); ++i) {
        // The previous move's resulting state is copied because JouerCoup takes a state and
        // returns the step played from it.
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
    // This board is not the start of a game, so writing it has to produce a Position line.
    edite.Grille = {0, 7, 1, 0, 2, 9, 3, 0, 0, 5, 1, 0, 0};
    edite.PrisesH = 12;
    edite.PrisesC = 8;
    // Sixty moves only test layout and line wrapping. The text is read back but never replayed, so
    // the moves need not be legal.
    for (int i = 0; i < 60; ++i)
        edite.coups.push_back(qint16(i % 12));

    // p stays a default new game and edite does not, so the round trip is checked both with and
    // without a Position line.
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

// One refused text, with a name for the failure output and a fragment the error message must
// contain.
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
    {"position de quinze nombres",
     "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nPosition: 4 4 4 4 4 4 4 4 4 4 4 4 0 0 0\n",
     "ligne 4 : la position"},
    {"sans prise négatif", "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nSans-prise: -1\n",
     "ligne 4 : nombre de coups sans prise « -1 » invalide"},
    {"sans prise hors bornes", "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nSans-prise: 32768\n",
     "ligne 4 : nombre de coups sans prise « 32768 » invalide : un nombre de 0 à 32767"},
    {"sans prise répété", "Irokan-partie: 1\nSans-prise: 3\nNiveau: 5\nSans-prise: 3\n",
     "ligne 4 : « Sans-prise: » est déjà donné ligne 2"},
    // The side to move has no seed while the game goes on: the computer
    // could not answer, the bottom player could not click.
    {"Irokan sans graine",
     "Irokan-partie: 1\nNiveau: 5\n\nPosition: 1 0 0 0 0 0 0 0 0 0 0 0 0 0\nCommence: Irokan\n",
     "ligne 4 : la rangée d'Irokan est vide alors que c'est à Irokan de jouer."},
    {"Vous sans graine",
     "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nPosition: 0 0 0 0 0 0 0 0 0 0 0 1 20 20\n",
     "ligne 4 : la rangée de Vous est vide alors que c'est à Vous de jouer."},
};

TEST(FichierPartie, TexteRefuseAvecSaLigne)
{
    for (const Refus& r : Refus_) {
        PartieEnregistree p;
        // A value that no refused text would produce, used to show that a failed read leaves the
        // target untouched.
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
    {"rangée d'Irokan", "Coups: 2 3",
     "ligne 5 : coup n° 2 (Irokan, case 3) : la case 3 n'est pas dans la rangée d'Irokan."},
    {"cinquante coups sans prise",
     "Position: 0 0 0 0 0 1 0 0 0 0 0 1 10 10\nSans-prise: 50\nCoups: 5",
     "ligne 7 : coup n° 1 (Vous, case 5) : la partie est déjà finie"},
};

TEST(FichierPartie, CoupIllegalRefuseAvecSaLigne)
{
    for (const Refus& r : CoupsIllegaux) {
        const QString texte =
            QStringLiteral("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n# coups\n") +
            QString::fromUtf8(r.texte);
        PartieEnregistree p;
        QString erreur;
        // Reading checks only form and ranges, so these texts load; move legality is refused only
        // by RejouerPartie.
        ASSERT_TRUE(LirePartie(texte, &p, &erreur)) << r.nom << erreur.toStdString();
        // The replay result may be null when only the verdict and message are wanted.
        EXPECT_FALSE(RejouerPartie(p, nullptr, &erreur)) << r.nom;
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(r.attendu)))
            << r.nom << " : " << erreur.toStdString();
    }
}

// A start where the side to move has no seed is still read when the game is
// over: nobody has to move.
TEST(FichierPartie, UnePartieFinieSansGraineAuTraitSeLit)
{
    // The second board has a seed only in Vous's row while Irokan starts, but a count of 50 moves
    // without capture makes it a finished game.
    for (const char* texte :
         {"Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nPosition: 0 0 0 0 0 0 0 0 0 0 0 0 24 24\n",
          "Irokan-partie: 1\nNiveau: 5\nCommence: Irokan\nPosition: 1 0 0 0 0 0 0 0 0 0 0 0 5 "
          "5\nSans-prise: 50\n"}) {
        PartieEnregistree p;
        QString erreur;
        EXPECT_TRUE(LirePartie(QString::fromUtf8(texte), &p, &erreur)) << erreur.toStdString();
    }
}

// Files written on any system: LF, CR LF or CR alone end a line.
TEST(FichierPartie, ToutesLesFinsDeLigneSeLisent)
{
    for (const QString& fin :
         {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        // The empty last element makes the text end with a line terminator, as a saved file does.
        const QString texte = QStringList{"Irokan-partie: 1", "Niveau: 5", "Commence: Vous",
                                          "Coups: 2 9",       "Coups: 0",  ""}
                                  .join(fin);
        PartieEnregistree p;
        QString erreur;
        ASSERT_TRUE(LirePartie(texte, &p, &erreur)) << erreur.toStdString();
        EXPECT_EQ(p.Niveau, 5);
        EXPECT_EQ(p.coups, (std::vector<qint16>{2, 9, 0}));
        EXPECT_EQ(p.lignes, (std::vector<int>{4, 4, 5}));
        // The extra line is the sixth; a null target is allowed when only the verdict is wanted.
        EXPECT_FALSE(LirePartie(texte + "Niveau 3" + fin, nullptr, &erreur));
        EXPECT_TRUE(erreur.startsWith("ligne 6 : ")) << erreur.toStdString();
    }
}

// A bad line or value is quoted in part: the message stays a few lines long
// whatever the file holds.
TEST(FichierPartie, UneValeurTropLongueEstCiteeEnPartie)
{
    // A value far longer than any message should carry.
    const QString longue = QString(900000, QLatin1Char('x'));
    const QString entete = QStringLiteral("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n");
    const struct
    {
        const char* nom;
        QString texte;
        const char* debut;
    } cas[] = {
        {"ligne sans clé", longue, "ligne 1 : « xxxx"},
        {"version", "Irokan-partie: " + longue, "ligne 1 : version « xxxx"},
        {"niveau", "Irokan-partie: 1\nNiveau: " + longue, "ligne 2 : niveau « xxxx"},
        {"qui commence", "Irokan-partie: 1\nCommence: " + longue, "ligne 2 : « xxxx"},
        {"coup", entete + "Coups: 2 " + longue, "ligne 4 : « xxxx"},
        {"sans prise", entete + "Sans-prise: " + longue, "ligne 4 : nombre de coups sans prise"},
        // Characters beyond 16 bits are not cut in two.
        {"emoji", QString(39, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600\U0001F600"),
         "ligne 1 : « aaaa"},
    };
    for (const auto& c : cas) {
        QString erreur;
        EXPECT_FALSE(LirePartie(c.texte, nullptr, &erreur)) << c.nom;
        EXPECT_TRUE(erreur.startsWith(QString::fromUtf8(c.debut)))
            << c.nom << " : " << erreur.left(200).toStdString();
        // The quotation is shortened enough to keep the whole message under 200 characters.
        EXPECT_LT(erreur.size(), 200) << c.nom;
        // The horizontal ellipsis, U+2026, marks where the quoted text was cut.
        EXPECT_TRUE(erreur.contains(QChar(0x2026))) << c.nom;
        // Every high surrogate left in the message must still be followed by its low half.
        for (qsizetype i = 0; i < erreur.size(); ++i) {
            if (erreur[i].isHighSurrogate()) {
                EXPECT_TRUE(i + 1 < erreur.size() && erreur[i + 1].isLowSurrogate()) << c.nom;
            }
        }
    }
    // A short value is quoted whole.
    QString erreur;
    EXPECT_FALSE(LirePartie("Irokan-partie: 1\nNiveau: douze\n", nullptr, &erreur));
    EXPECT_TRUE(erreur.contains("« douze »")) << erreur.toStdString();
}

// The count of moves without capture at the start, and which start is
// written as a position: any start but a new game's, even on the board of
// the start of a game.
TEST(FichierPartie, LeDepartEtSesCoupsSansPriseSontEcrits)
{
    const struct
    {
        const char* nom;
        qint16 prisesH, prisesC, sansPrise;
        bool positionDonnee;
        Cote commence;
        const char* position; // the lines expected, or nullptr for none
    } cas[] = {
        {"nouvelle partie", 0, 0, 0, false, Cote::C, nullptr},
        {"prises sur le plateau de départ", 3, 5, 0, false, Cote::H,
         "Position: 4 4 4 4 4 4 4 4 4 4 4 4 3 5\n"},
        {"coups sans prise sur le plateau de départ", 0, 0, 7, false, Cote::H,
         "Position: 4 4 4 4 4 4 4 4 4 4 4 4 0 0\nSans-prise: 7\n"},
        {"position donnée", 0, 0, 0, true, Cote::C, "Position: 4 4 4 4 4 4 4 4 4 4 4 4 0 0\n"},
    };
    for (const auto& c : cas) {
        PartieEnregistree p;
        p.PrisesH = c.prisesH;
        p.PrisesC = c.prisesC;
        p.SansPrise = c.sansPrise;
        p.PositionDonnee = c.positionDonnee;
        p.Commence = c.commence;
        // A legal first move for the side that starts: pit 7 in Irokan's row or pit 2 in Vous's
        // row.
        p.coups = {c.commence == Cote::C ? qint16(7) : qint16(2)};
        const QString texte = EcrirePartie(p);
        // The Position line, and Sans-prise when it is given, must come right after Commence and
        // before the moves.
        if (c.position)
            EXPECT_TRUE(
                texte.contains("Commence: " + QString(c.commence == Cote::C ? "Irokan" : "Vous") +
                               "\n" + QString::fromUtf8(c.position) + "Coups:"))
                << c.nom << "\n"
                << texte.toStdString();
        else
            EXPECT_FALSE(texte.contains("Position:") || texte.contains("Sans-prise:"))
                << c.nom << "\n"
                << texte.toStdString();

        PartieEnregistree relue;
        QString erreur;
        ASSERT_TRUE(LirePartie(texte, &relue, &erreur)) << c.nom << erreur.toStdString();
        EXPECT_EQ(relue.Grille, p.Grille) << c.nom;
        EXPECT_EQ(relue.PrisesH, p.PrisesH) << c.nom;
        EXPECT_EQ(relue.PrisesC, p.PrisesC) << c.nom;
        EXPECT_EQ(relue.SansPrise, p.SansPrise) << c.nom;
        // Whether the game counts as new survives the round trip, even when the board is the
        // starting board.
        EXPECT_EQ(relue.NouvellePartie(), p.NouvellePartie()) << c.nom;
        // Writing what was read gives back the same text, byte for byte.
        EXPECT_EQ(EcrirePartie(relue), texte) << c.nom;
    }
}

// The moves are counted as the game counts them: a new game does not count
// Irokan's opening move; from a position every move counts, from the count
// the file gives.
TEST(FichierPartie, LesCoupsSansPriseSeComptentCommeEnJeu)
{
    // Traced examples. When Irokan opens a new game, move 7 leaves the count at 0 and the next
    // moves give 1 and 2; any opening pit is excluded from the count in the same way. With a
    // Position line or a Sans-prise value the game is not new: from 12, moves 7 and 2 give 13 and
    // 14. Vous's capture with pit 5 resets 30 to 0.
    const struct
    {
        const char* nom;
        const char* debut;
        const char* coups;
        std::vector<int> sansPrise; // after each move
    } cas[] = {
        {"Vous commence", "Commence: Vous\n", "2 9 0", {1, 2, 3}},
        {"Irokan commence", "Commence: Irokan\n", "7 2 9", {0, 1, 2}},
        {"ouverture sur une autre case", "Commence: Irokan\n", "9 2", {0, 1}},
        {"position de départ donnée",
         "Commence: Irokan\nPosition: 4 4 4 4 4 4 4 4 4 4 4 4 0 0\n",
         "7 2 9",
         {1, 2, 3}},
        {"coups sans prise donnés", "Commence: Irokan\nSans-prise: 12\n", "7 2", {13, 14}},
        {"prise",
         "Commence: Vous\nPosition: 0 0 0 0 0 2 1 1 4 4 4 4 10 12\nSans-prise: 30\n",
         "5 8",
         {0, 1}},
    };
    for (const auto& c : cas) {
        const QString texte = QStringLiteral("Irokan-partie: 1\nNiveau: 5\n") +
                              QString::fromUtf8(c.debut) + "Coups: " + QString::fromUtf8(c.coups);
        PartieEnregistree p;
        PartieRejouee r;
        QString erreur;
        ASSERT_TRUE(LirePartie(texte, &p, &erreur) && RejouerPartie(p, &r, &erreur))
            << c.nom << " : " << erreur.toStdString();
        std::vector<int> compte;
        for (const DeroulementCoup& d : r.coups)
            compte.push_back(d.apres.NbCoupsSansPrise);
        EXPECT_EQ(compte, c.sansPrise) << c.nom;
    }
}

} // namespace
} // namespace irokan::game
