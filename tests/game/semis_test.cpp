/*
 * Tests the sowing of one move through Partie::Semis and the clicks and timer ticks around it:
 * seeds laid one per pit skipping the emptied pit, captures of 2 or 3 chained back through the
 * opponent's row, the empty-row rule, the announced result, the pauses chosen by level and network
 * play, and how the clocks are charged. Each test sets a board and scores with the fixture's
 * Poser, plays, then compares the board, the scores and the view's journal, the ordered list of
 * every line sent to the window. Graine and Prise build the journal lines of one sown seed and one
 * capture, so expected journals read as sums of steps.
 */
#include "partiefixture.h"

#include "game/pendules.h"

namespace irokan::tests {
namespace {

using game::Couleur1;
using game::Couleur12;
using game::Couleur14;

// The lines of one capture, as the window must see them: pause, captured
// picture, new score, both boxes repainted, pause, empty pit.
QStringList Prise(int pit, int graines, const QString& score)
{
    // The pause lengths and the order of lines are fixed: the captured picture with its count, the
    // new score, both boxes repainted, then the pit cleared. The score line is always the bottom
    // player's, so this fits only captures made by the bottom player.
    return {"Pause 1000",
            QStringLiteral("Image %1 graineb%2.BMP").arg(pit).arg(graines),
            "Score H " + score,
            "Repeint H",
            "Repeint C",
            "Pause 1000",
            QStringLiteral("Image %1 graine.BMP").arg(pit)};
}

QStringList Graine(int pit, int graines)
{
    // One sown seed: a half-second pause, then the pit redrawn with its new count.
    return {"Pause 500", QStringLiteral("Image %1 graine%2.BMP").arg(pit).arg(graines)};
}

TEST_F(PartieTest, SemisChaineDePrisesJusquAuBordDeLaRangee)
{
    // Five seeds from pit 4 leave 9, 8, 7 and 6 at 2, 3, 2 and 2, and pit 5
    // at 2 as well: the chain stops at the edge of the top row.
    Poser({4, 4, 4, 4, 5, 1, 1, 1, 2, 1, 4, 4}, "5", "8");

    partie.Semis(true, 4);

    // Scores trace as 5 + 2 = 7, + 3 = 10, + 2 = 12, + 2 = 14. The 2000 ms pause ends the move
    // before the top clock starts.
    const QStringList attendu =
        QStringList{"Pendule H 10:00 000080", "Image 4 graine.BMP"} + Graine(5, 2) + Graine(6, 2) +
        Graine(7, 2) + Graine(8, 3) + Graine(9, 2) + Prise(9, 2, "7") + Prise(8, 3, "10") +
        Prise(7, 2, "12") + Prise(6, 2, "14") + QStringList{"Pause 2000", "Pendule C 10:00 ffff00"};
    EXPECT_EQ(vue.journal, attendu);
    EXPECT_EQ(Position(), (Cases{4, 4, 4, 4, 0, 2, 0, 0, 0, 0, 4, 4}));
    EXPECT_EQ(vue.scoreC, "8");
    // A capture resets the count of moves without capture.
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0);
    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_TRUE(partie.Etat().PenduleCEnMarche);
}

TEST_F(PartieTest, SemisChaineArreteeParUneCaseDeQuatre)
{
    // Same move, but pit 8 starts at 3: the fourth seed makes it 4. After pit 9 is taken (5 + 2 =
    // 7), the chain stops there, and pits 8, 7 and 6 keep their seeds.
    Poser({4, 4, 4, 4, 5, 1, 1, 1, 3, 1, 4, 4}, "5", "7");

    partie.Semis(true, 4);

    const QStringList attendu = QStringList{"Pendule H 10:00 000080", "Image 4 graine.BMP"} +
                                Graine(5, 2) + Graine(6, 2) + Graine(7, 2) + Graine(8, 4) +
                                Graine(9, 2) + Prise(9, 2, "7") +
                                QStringList{"Pause 2000", "Pendule C 10:00 ffff00"};
    EXPECT_EQ(vue.journal, attendu);
    EXPECT_EQ(Position(), (Cases{4, 4, 4, 4, 0, 2, 2, 2, 4, 0, 4, 4}));
}

// One row of the sowing table: the board before and after, who moves from which pit, and the
// expected score texts and counter.
struct CasSemis
{
    const char* nom;
    Cases avant;
    bool humain;
    qint16 index;
    Cases apres;
    const char* scoreH;
    const char* scoreC;
    qint16 sansPrise; // from 7 before the move
};

// Cases traced: twelve seeds from pit 0 fill pits 1 to 11, skip 0 and drop the twelfth in pit 1 (0
// + 2 = 2, own row, no capture). Twenty-three from pit 3 make two laps of 11 and put the last in
// pit 4, 1 + 2 + 1 = 4. From pit 11, three seeds leave pit 2 at 3, which is taken, while pit 1
// then holds 1 and stops the chain.
const CasSemis CasSemis_[] = {
    {"quatre graines de 2 vont de 3 à 6, la 6 est prise",
     {4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4},
     true,
     2,
     {4, 4, 0, 5, 5, 5, 0, 4, 4, 4, 4, 4},
     "5",
     "0",
     0},
    {"douze graines de 0 sautent la case vidée, la dernière tombe en 1",
     {12, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
     true,
     0,
     {0, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
     "3",
     "0",
     8},
    {"vingt-trois graines : deux tours, la case vidée sautée à chaque tour",
     {1, 1, 1, 23, 1, 1, 1, 1, 1, 1, 1, 1},
     true,
     3,
     {3, 3, 3, 0, 4, 3, 3, 3, 3, 3, 3, 3},
     "3",
     "0",
     8},
    {"dernière graine sur une case de 4 : rien",
     {4, 4, 4, 4, 4, 1, 3, 4, 4, 4, 4, 4},
     true,
     5,
     {4, 4, 4, 4, 4, 0, 4, 4, 4, 4, 4, 4},
     "3",
     "0",
     8},
    {"dernière graine sur une case vide : rien",
     {4, 4, 4, 4, 4, 1, 0, 4, 4, 4, 4, 4},
     true,
     5,
     {4, 4, 4, 4, 4, 0, 1, 4, 4, 4, 4, 4},
     "3",
     "0",
     8},
    {"le bas ne prend jamais dans sa propre rangée",
     {2, 4, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4},
     true,
     0,
     {0, 5, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4},
     "3",
     "0",
     8},
    {"le haut prend 1 puis 0 et ne revient pas à 11",
     {1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 1},
     false,
     10,
     {0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2},
     "3",
     "4",
     0},
    {"le haut prend 2 et s'arrête sur une case de 1",
     {1, 0, 2, 4, 4, 4, 4, 4, 4, 4, 4, 3},
     false,
     11,
     {2, 1, 0, 4, 4, 4, 4, 4, 4, 4, 4, 0},
     "3",
     "3",
     0},
};

TEST_F(PartieTest, SemisSemeEtPrend)
{
    for (const CasSemis& c : CasSemis_) {
        // Every case starts from scores 3 and 0 and seven moves without capture, so an expected 8
        // means the move took nothing and 0 means it captured.
        Poser(c.avant, "3", "0", 7);
        partie.Semis(c.humain, c.index);
        EXPECT_EQ(Position(), c.apres) << c.nom;
        EXPECT_EQ(vue.scoreH, c.scoreH) << c.nom;
        EXPECT_EQ(vue.scoreC, c.scoreC) << c.nom;
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, c.sansPrise) << c.nom;
        // The counts drawn in the window must agree with the board, pit by pit.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(vue.comptes[i], c.apres[i]) << c.nom << ", case " << i;
        EXPECT_TRUE(vue.messages.isEmpty()) << c.nom;
    }
}

TEST_F(PartieTest, RegleDeLaRangeeVide)
{
    // Capturing pit 6 empties the top row with 20 seeds taken by the bottom
    // player: the 8 seeds left below go to the top player, 48 - 20 = 28.
    Poser({2, 2, 2, 2, 0, 1, 1, 0, 0, 0, 0, 0}, "18", "20");
    // Cell 12 is no pit: the clearing loop must not reach it.
    ModifierEtat(partie)->Grille[12] = 7;

    partie.Semis(true, 5);

    EXPECT_EQ(Position(), (Cases{}));
    EXPECT_EQ(partie.Etat().Grille[12], 7);
    EXPECT_EQ(vue.scoreH, "20");
    EXPECT_EQ(vue.scoreC, "28");
    EXPECT_EQ(vue.messages, QStringList{"Vous avez perdu|Irokan Gagne"});

    // After the capture of pit 6: each pit cleared and redrawn in turn, the
    // opponent's box rewritten and repainted with it, then the result.
    QStringList fin;
    for (int g = 0; g < 12; ++g)
        fin << QStringLiteral("Image %1 graine.BMP").arg(g) << "Score C 28"
            << "Repeint C";
    fin << "Message Vous avez perdu|Irokan Gagne";
    const QStringList prise = Prise(6, 2, "20");
    // The first 1000 ms pause is the capture's: before it the journal holds only the clock, the
    // emptied pit and the single 500 ms seed step.
    const qsizetype i = vue.journal.indexOf(prise.first());
    ASSERT_GE(i, 0);
    EXPECT_EQ(vue.journal.mid(i), prise + fin);

    // The game is over: no pause, no clock started, both left stopped.
    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_FALSE(vue.journal.contains("Pause 2000"));
    EXPECT_TRUE(vue.filtre("Pendule C").isEmpty());
}

TEST_F(PartieTest, RangeeDuJoueurVideeParSonCoupNeDeclencheRien)
{
    // Pit 5's two seeds go to 6 and 7 and leave the mover's own row empty. Only an emptied
    // opponent row triggers the rule, so no seeds move, no result is shown and the top clock runs.
    Poser({0, 0, 0, 0, 0, 2, 4, 4, 4, 4, 4, 4}, "10", "12");

    partie.Semis(true, 5);

    EXPECT_EQ(Position(), (Cases{0, 0, 0, 0, 0, 0, 5, 5, 4, 4, 4, 4}));
    EXPECT_EQ(vue.scoreH, "10");
    EXPECT_EQ(vue.scoreC, "12");
    EXPECT_TRUE(vue.messages.isEmpty());
    EXPECT_TRUE(partie.Etat().PenduleCEnMarche);
}

TEST_F(PartieTest, ResultatsAnnonces)
{
    const struct
    {
        const char* scoreH;
        const char* scoreC;
        const char* message;
    } cas[] = {
        {"24", "20", "Vous avez gagné|Vous Gagnez"},  // 24 + 2 is more than 24
        {"22", "24", "Partie Nulle|Partie nulle"},    // 24 and 24
        {"10", "26", "Vous avez perdu|Irokan Gagne"}, // the top player already had 26
    };
    for (const auto& c : cas) {
        // Pit 11 keeps the top row from being emptied: the counts alone decide.
        Poser({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1}, c.scoreH, c.scoreC);
        // The bottom clock is set running so the test shows that the end of the game stops it.
        ModifierEtat(partie)->PenduleHEnMarche = true;
        vue.messages.clear();
        partie.Semis(true, 5);
        EXPECT_EQ(vue.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(partie.Etat().PenduleHEnMarche) << c.message;
        EXPECT_FALSE(partie.Etat().PenduleCEnMarche) << c.message;
    }
}

TEST_F(PartieTest, PausesSelonLeNiveauEtLeReseau)
{
    const struct
    {
        qint16 niveau;
        bool reseau;
        int pausesApresLeCoup;
    } cas[] = {{0, false, 1}, {5, false, 1}, {6, false, 0}, {9, false, 0},
               {0, true, 0},  {5, true, 0},  {9, true, 0}};
    // Levels 0 and 5 pause 2000 ms after the move and levels 6 and 9 do not; network play drops
    // every pause whatever the level.
    for (const auto& c : cas) {
        ModifierReglages(partie)->Niveau = c.niveau;
        ModifierReglages(partie)->JeuReseau = c.reseau;
        // Three seeds and a capture of pit 7.
        Poser({4, 4, 4, 4, 3, 4, 4, 1, 4, 4, 4, 4}, "0", "0");
        vue.journal.clear();

        partie.Semis(true, 4);

        const auto trace = ::testing::Message() << "niveau " << c.niveau << ", réseau " << c.reseau;
        EXPECT_EQ(vue.filtre("Pause 2000").size(), c.pausesApresLeCoup) << trace;
        if (c.reseau) {
            EXPECT_TRUE(vue.filtre("Pause").isEmpty()) << trace;
        } else {
            // Three seeds give three 500 ms pauses; the capture of pit 7 gives the two 1000 ms
            // pauses of Prise.
            EXPECT_EQ(vue.filtre("Pause 500").size(), 3) << trace;
            EXPECT_EQ(vue.filtre("Pause 1000").size(), 2) << trace;
            // The pause comes before the opponent's clock starts.
            if (c.pausesApresLeCoup) {
                EXPECT_EQ(vue.journal.mid(vue.journal.size() - 2),
                          (QStringList{"Pause 2000", "Pendule C 10:00 ffff00"}))
                    << trace;
            }
        }
        EXPECT_EQ(partie.Etat().Grille[7], 0) << trace;
        EXPECT_TRUE(partie.Etat().PenduleCEnMarche) << trace;
    }
}

// ---------------------------------------------------------------------------
// Clocks, as moves stop, charge and start them.

TEST_F(PartieTest, LeCoupArreteEtDecompteLaPenduleDuJoueur)
{
    // After 65 s of thought, 600 - 65 = 535 s remain, shown as 08:55. The top turn starts at the
    // moment of the move with its full 600 s.
    vue.maintenant = vue.maintenant.addSecs(65);
    partie.Semis(true, 0);

    EXPECT_EQ(partie.Etat().SecondesRestantesH, 535);
    EXPECT_EQ(vue.journal.first(), "Pendule H 08:55 000080");
    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_TRUE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(partie.Etat().DebutTourC, vue.maintenant);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
}

TEST_F(PartieTest, LAnimationNEstDecompteeANiLUnNiLAutre)
{
    // Each pause moves the view's clock forward, so time spent animating shows up in what the
    // clocks could charge.
    vue.avancerPendantPause = true;
    vue.maintenant = vue.maintenant.addSecs(65);
    const QDateTime clic = vue.maintenant;

    partie.Alveole_Click(2);
    // Both moves paused: at least 4 s of animation went by.
    ASSERT_GE(clic.secsTo(vue.maintenant), 4);

    // 65 s of thought below; the computer's search takes no time here, and
    // the sowing with its pauses is charged to nobody.
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 535);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    // The new bottom turn starts at the current time cut to the whole second.
    EXPECT_EQ(partie.Etat().DebutTourH, game::ALaSeconde(vue.maintenant));
}

TEST_F(PartieTest, UnTourATraversMinuit)
{
    // From 23:59:50 to 00:00:05 is 15 s across the change of day and year, leaving 600 - 15 = 585
    // s, shown as 09:45.
    vue.maintenant = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50));
    partie.NouvellePartie();
    vue.maintenant = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5));
    vue.journal.clear();

    partie.Semis(true, 0);

    EXPECT_EQ(partie.Etat().SecondesRestantesH, 585);
    EXPECT_EQ(vue.filtre("Pendule H").first(), "Pendule H 09:45 000080");
}

TEST_F(PartieTest, LeTempsRestantSatureEnBas)
{
    // A day's charge of 86400 s from -32000 goes far below the 16-bit range. The stored time stops
    // at -32768, and the clock reads Fini.
    ModifierEtat(partie)->SecondesRestantesH = -32000;
    vue.maintenant = vue.maintenant.addDays(1);

    partie.Semis(true, 0);

    EXPECT_EQ(partie.Etat().SecondesRestantesH, -32768);
    EXPECT_EQ(vue.penduleH, "Fini");
    EXPECT_EQ(vue.couleurH, Couleur12);
}

TEST_F(PartieTest, LaChargeNeDependPasDuDrapeauDeMarche)
{
    ModifierEtat(partie)->PenduleHEnMarche = false;
    // The turn start alone sets the charge: a start 30 s before now gives 600 - 30 = 570, even
    // with the running flag off.
    ModifierEtat(partie)->DebutTourH = vue.maintenant.addSecs(-30);

    partie.Semis(true, 0);

    EXPECT_EQ(partie.Etat().SecondesRestantesH, 570);
}

TEST_F(PartieTest, TopHorlogeRafraichitPendulesEtDate)
{
    // After 65 s the running bottom clock shows 08:55 in Couleur14, while the stopped top clock
    // keeps 10:00 in Couleur1.
    vue.maintenant = vue.maintenant.addSecs(65);
    partie.Timer1_Timer();
    EXPECT_EQ(vue.penduleH, "08:55");
    EXPECT_EQ(vue.couleurH, Couleur14);
    EXPECT_EQ(vue.penduleC, "10:00");
    EXPECT_EQ(vue.couleurC, Couleur1);
    EXPECT_TRUE(vue.heure.endsWith(" 14:31:05")) << vue.heure.toStdString();

    // At exactly midnight the date line carries no time of day, yet it is not empty.
    vue.maintenant = QDateTime(vue.maintenant.date(), QTime(0, 0, 0));
    partie.Timer1_Timer();
    EXPECT_FALSE(vue.heure.contains(':')) << vue.heure.toStdString();
    EXPECT_FALSE(vue.heure.isEmpty());
}

TEST_F(PartieTest, PartieFinieLesTopsNeChangentPlusLesPendules)
{
    Poser({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, "24", "22");
    // 20 s of thought before the winning move leaves 600 - 20 = 580 s, shown as 09:40. After the
    // end, a tick an hour later changes neither clock, and both show Couleur1.
    vue.maintenant = vue.maintenant.addSecs(20);
    partie.Alveole_Click(5);
    ASSERT_EQ(vue.messages, QStringList{"Vous avez gagné|Vous Gagnez"});

    partie.Timer1_Timer();
    const QString h = vue.penduleH, c = vue.penduleC;
    EXPECT_EQ(h, "09:40");
    EXPECT_EQ(c, "10:00");
    vue.maintenant = vue.maintenant.addSecs(3600);
    partie.Timer1_Timer();
    EXPECT_EQ(vue.penduleH, h);
    EXPECT_EQ(vue.penduleC, c);
    EXPECT_EQ(vue.couleurH, Couleur1);
    EXPECT_EQ(vue.couleurC, Couleur1);
}

} // namespace
} // namespace irokan::tests
