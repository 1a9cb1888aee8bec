#include "partiefixture.h"

#include "game/nombres.h"

#include <QRegularExpression>

namespace irokan::tests {
namespace {

const QString CoupIllegal = QStringLiteral("Coup illégal|Irokan");

class ReseauTest : public PartieTest
{
protected:
    void SetUp() override
    {
        PartieTest::SetUp();
        ModifierReglages(partie)->JeuReseau = true;
        ModifierReglages(partie)->CalculateurDistant = QStringLiteral("machine-voisine");
    }

    // The top pit that the computer played: the first pit emptied once its
    // clock has last been stopped.
    int CoupDuCalculateur() const
    {
        const qsizetype arret =
            vue.journal.lastIndexOf(QRegularExpression("^Pendule C .* 000080$"));
        if (arret < 0) return -1;
        const QRegularExpression vide("^Image (\\d+) graine\\.BMP$");
        for (qsizetype i = arret + 1; i < vue.journal.size(); ++i) {
            const auto m = vide.match(vue.journal[i]);
            if (m.hasMatch()) return m.captured(1).toInt();
        }
        return -1;
    }
};

TEST_F(ReseauTest, PortsEtMessageDOuverture)
{
    const struct
    {
        bool commence;
        quint16 distant, local;
        QList<QByteArray> envois;
    } cas[] = {
        {true, 1001, 1002, {QByteArray("\x20\x31", 2)}},
        {false, 1002, 1001, {}},
    };
    for (const auto& c : cas) {
        ModifierReglages(partie)->CalculateurCommence = c.commence;
        liaison.ouvertures.clear();
        liaison.envois.clear();
        vue.journal.clear();

        EXPECT_TRUE(partie.NouvellePartie());

        ASSERT_EQ(liaison.ouvertures.size(), 1);
        EXPECT_EQ(liaison.ouvertures[0].distant, "machine-voisine");
        EXPECT_EQ(liaison.ouvertures[0].portDistant, c.distant);
        EXPECT_EQ(liaison.ouvertures[0].portLocal, c.local);
        EXPECT_EQ(liaison.envois, c.envois) << "commence " << c.commence;
        // The link is opened before anything else of the new game.
        EXPECT_TRUE(vue.journal.first().startsWith("Ouvrir ")) << vue.journal.first().toStdString();
        EXPECT_TRUE(vue.filtre("Pause").isEmpty());
        if (c.commence) {
            // The opening message follows the opening move, once it is over.
            EXPECT_EQ(vue.journal.last(), "Envoyer [ 1]");
            EXPECT_EQ(partie.Etat().Grille[7], 0);
        }
        EXPECT_TRUE(vue.messages.isEmpty());
    }
}

// Both copies must count the same moves without capture, or a game ended by
// the fifty-move rule is over on one copy while the other waits for ever: the
// waiting copy counts the opening move it receives, so the opener counts it
// too.
TEST_F(ReseauTest, LesDeuxCopiesComptentLeCoupDOuverture)
{
    ModifierReglages(partie)->CalculateurCommence = true;
    ASSERT_TRUE(partie.NouvellePartie());
    const qint16 chezLOuvreur = partie.Etat().NbCoupsSansPrise;

    // The waiting copy plays the received opening move for its bottom row.
    VueEnregistreuse vueAttente;
    game::Partie attente(vueAttente);
    vueAttente.ecouter(attente);
    attente.Demarrage();
    attente.Semis(true, 1);
    EXPECT_EQ(attente.Etat().NbCoupsSansPrise, chezLOuvreur);
    EXPECT_EQ(chezLOuvreur, 1);

    // Outside network play the opening move is not counted.
    ModifierReglages(partie)->JeuReseau = false;
    ASSERT_TRUE(partie.NouvellePartie());
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0);
}

TEST_F(ReseauTest, EchecDeLaLiaison)
{
    const struct
    {
        bool commence;
        bool sansLiaison;
    } cas[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& c : cas) {
        ModifierReglages(partie)->CalculateurCommence = c.commence;
        liaison.ouvertureReussit = false;
        partie.setLiaison(c.sansLiaison ? nullptr : &liaison);
        Poser({0, 7, 1, 0, 2, 9, 3, 0, 0, 5, 1, 0}, "12", "8", 17);
        // The bottom clock last started five minutes ago, in the game left.
        ModifierEtat(partie)->DebutTourH = vue.maintenant.addSecs(-300);
        vue.messages.clear();
        vue.journal.clear();

        EXPECT_FALSE(partie.NouvellePartie());

        const auto trace = ::testing::Message()
                           << "commence " << c.commence << ", sans liaison " << c.sansLiaison;
        ASSERT_EQ(vue.messages.size(), 1) << trace;
        EXPECT_TRUE(vue.messages[0].endsWith("|Irokan")) << trace;
        if (!c.sansLiaison) {
            EXPECT_TRUE(vue.messages[0].contains(liaison.raisonEchec)) << trace;
        }
        EXPECT_EQ(Position(), (Cases{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4})) << trace;
        EXPECT_EQ(vue.scoreH, "0") << trace;
        EXPECT_EQ(vue.scoreC, "0") << trace;
        EXPECT_EQ(partie.Etat().NbCoupsSansPrise, 0) << trace;
        EXPECT_FALSE(partie.Etat().PenduleHEnMarche) << trace;
        EXPECT_FALSE(partie.Etat().PenduleCEnMarche) << trace;
        EXPECT_TRUE(liaison.envois.isEmpty()) << trace;

        // No turn start of the game left behind is charged by a later click:
        // the board was reset a minute ago, and the click is charged that.
        vue.maintenant = vue.maintenant.addSecs(60);
        ModifierReglages(partie)->JeuReseau = false;
        partie.Alveole_Click(2);
        EXPECT_EQ(partie.Etat().SecondesRestantesH, 600 - 60) << trace;
        ModifierReglages(partie)->JeuReseau = true;
    }
}

TEST_F(ReseauTest, CoupRecuJoueEtReponseEnvoyee)
{
    for (const char* texte : {" 4", "4", " 4\r\n", "4\n"}) {
        partie.NouvellePartie();
        vue.journal.clear();
        liaison.envois.clear();

        partie.RecevoirCoup(QString::fromLatin1(texte));

        const auto trace = ::testing::Message() << "datagramme \"" << texte << '"';
        EXPECT_EQ(vue.filtre("Image").first(), "Image 4 graine.BMP") << trace;
        EXPECT_TRUE(vue.messages.isEmpty()) << trace;
        EXPECT_TRUE(vue.filtre("Pause").isEmpty()) << trace;
        const int m = CoupDuCalculateur();
        ASSERT_GE(m, 6) << trace;
        // The pit in the receiver's numbering: the sender's pit less 6.
        EXPECT_EQ(liaison.envois, QList<QByteArray>{game::EcrireSigne(m - 6).toLatin1()}) << trace;
        EXPECT_EQ(liaison.envois[0].size(), 2) << trace;
        EXPECT_EQ(vue.journal.last(), "Envoyer [" + game::EcrireSigne(m - 6) + "]") << trace;
        EXPECT_TRUE(partie.Etat().PenduleHEnMarche) << trace;
    }
}

TEST_F(ReseauTest, CoupRecuRefuse)
{
    // Pits 0 and 3 are empty; a text without a number reads as pit 0.
    const Cases position{0, 4, 4, 0, 4, 4, 4, 4, 4, 4, 4, 4};
    for (const char* texte : {" 3", "", "x", " 6", "11", "-1", "99999", "-99999", "1e9"}) {
        Poser(position, "4", "4");
        const Etat avant = Etat::De(partie, vue);
        vue.messages.clear();

        partie.RecevoirCoup(QString::fromLatin1(texte));

        const auto trace = ::testing::Message() << "datagramme \"" << texte << '"';
        EXPECT_EQ(vue.messages, QStringList{CoupIllegal}) << trace;
        EXPECT_TRUE(Etat::De(partie, vue) == avant) << trace;
        EXPECT_TRUE(liaison.envois.isEmpty()) << trace;
    }
}

TEST_F(ReseauTest, CoupRecuQuiFinitLaPartieSansEnvoi)
{
    Poser({2, 0, 0, 0, 0, 1, 1, 0, 0, 3, 0, 0}, "23", "18");

    partie.RecevoirCoup(" 5");

    EXPECT_EQ(vue.scoreH, "25");
    EXPECT_EQ(vue.messages, QStringList{"Vous avez gagné|Vous Gagnez"});
    EXPECT_TRUE(liaison.envois.isEmpty());
    EXPECT_EQ(partie.Etat().Grille[9], 3);
}

TEST_F(ReseauTest, ReponseQuiFinitLaPartieEnvoyeeQuandMeme)
{
    // After the received move the top player's only move, pit 11, takes pit
    // 0 and brings it to 25.
    Poser({1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, "22", "23");

    partie.RecevoirCoup(" 3");

    EXPECT_EQ(vue.scoreC, "25");
    EXPECT_EQ(vue.messages, QStringList{"Vous avez perdu|Irokan Gagne"});
    EXPECT_EQ(liaison.envois, QList<QByteArray>{" 5"});
    // The result is announced before the move goes out.
    EXPECT_EQ(vue.journal.mid(vue.journal.size() - 2),
              (QStringList{"Message Vous avez perdu|Irokan Gagne", "Envoyer [ 5]"}));
}

TEST_F(ReseauTest, ClicEnReseauJoueSurLePlateauLocalSeulement)
{
    partie.NouvellePartie();
    liaison.envois.clear();

    partie.Alveole_Click(2);

    EXPECT_EQ(partie.Etat().Grille[2], 0);
    EXPECT_GE(CoupDuCalculateur(), 6);
    EXPECT_TRUE(liaison.envois.isEmpty());
}

// Switching network play off leaves the port bound: a datagram that still
// comes is the peer's move as before, played for the bottom row and answered,
// the answer sent; a click afterwards is the person's move, not answered.
TEST_F(ReseauTest, CoupRecuApresLeJeuEnReseauQuitte)
{
    partie.NouvellePartie();
    game::Reglages reglages = partie.LireReglages();
    reglages.JeuReseau = false;
    partie.ChangerReglages(reglages);
    vue.journal.clear();
    liaison.envois.clear();

    partie.RecevoirCoup(QStringLiteral(" 4"));

    EXPECT_EQ(partie.Etat().Grille[4], 0);
    EXPECT_TRUE(vue.messages.isEmpty());
    const int m = CoupDuCalculateur();
    ASSERT_GE(m, 6);
    EXPECT_EQ(liaison.envois, QList<QByteArray>{game::EcrireSigne(m - 6).toLatin1()});

    liaison.envois.clear();
    qint16 p = 0;
    while (partie.Etat().Grille[p] == 0)
        ++p;
    partie.Alveole_Click(p);
    EXPECT_GE(CoupDuCalculateur(), 6);
    EXPECT_TRUE(liaison.envois.isEmpty());
}

} // namespace
} // namespace irokan::tests
