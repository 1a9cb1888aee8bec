// Network play over loopback: a game (Partie, with a recording fake window)
// joined to the peer link, fed with datagrams from plain sockets standing for
// the other copy, and two copies playing a whole game against each other in
// this one process.
#include "commun/modificationpartie.h"
#include "commun/vueenregistreuse.h"
#include "game/partie.h"
#include "net/lienpair.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <functional>

using irokan::game::Cote;
using irokan::game::Partie;
using irokan::game::Plateau;
using irokan::net::LienPair;
using irokan::tests::ModifierEtat;
using irokan::tests::ModifierReglages;

namespace {

constexpr quint16 PortAttente = 1001;
constexpr quint16 PortOuverture = 1002;

const QStringList Resultats{"Vous avez perdu", "Vous avez gagné", "Partie Nulle"};

// The fake window, also telling when a clock label is drawn: the computer's
// clock starts just after a received move has been played and before the
// computer answers, the one moment where both copies show the same board.
class VueSuivie : public irokan::tests::VueEnregistreuse
{
public:
    void AfficherPendule(Cote c, const QString& texte, quint32 couleur) override
    {
        VueEnregistreuse::AfficherPendule(c, texte, couleur);
        if (surPendule) surPendule(c);
    }
    std::function<void(Cote)> surPendule;
};

// One copy of the program, as the main window joins its parts.
struct Copie
{
    explicit Copie(bool commence, const QString& distant = QStringLiteral("127.0.0.1"))
    {
        vue.ecouter(partie);
        partie.setLiaison(&lien);
        QObject::connect(&lien, &LienPair::coupRecu, &lien,
                         [this](const QString& texte) { partie.RecevoirCoup(texte); });
        ModifierReglages(partie)->TempsReflexion = 10;
        ModifierReglages(partie)->Niveau = 5;
        ModifierReglages(partie)->CalculateurCommence = commence;
        ModifierReglages(partie)->JeuReseau = true;
        ModifierReglages(partie)->CalculateurDistant = distant;
    }

    VueSuivie vue;
    Partie partie{vue};
    LienPair lien;
};

// The texts of the message boxes, without their titles.
QStringList textesMessages(const irokan::tests::VueEnregistreuse& vue)
{
    QStringList l;
    for (const QString& m : vue.messages)
        l << m.section('|', 0, 0);
    return l;
}

QStringList resultats(const irokan::tests::VueEnregistreuse& vue)
{
    QStringList l;
    for (const QString& t : textesMessages(vue))
        if (Resultats.contains(t)) l << t;
    return l;
}

QString plateau(const Plateau& g)
{
    QStringList l;
    for (int p = 0; p < 12; ++p)
        l << QString::number(g[p]);
    return l.join(' ');
}

// An answer is a blank and the digit of a pit of the sender's top row, less 6.
void verifierReponse(const QNetworkDatagram& d, const Partie& emetteur)
{
    QCOMPARE(d.senderPort(), int(PortAttente));
    QCOMPARE(d.data().size(), 2);
    QCOMPARE(d.data().at(0), ' ');
    const char chiffre = d.data().at(1);
    QVERIFY2(chiffre >= '0' && chiffre <= '5', d.data().constData());
    // The pit the computer has just played from is empty.
    QCOMPARE(emetteur.Etat().Grille[chiffre - '0' + 6], qint16(0));
}

} // namespace

class TestJeuReseau : public QObject
{
    Q_OBJECT

private slots:
    void messageOuverture();
    void lectureDuMessage_data();
    void lectureDuMessage();
    void coupIllegal();
    void finDePartie();
    void expediteurEtranger();
    void partieEntiere();
};

void TestJeuReseau::messageOuverture()
{
    {
        // The copy that opens binds 1002, plays pit 7 and sends pit 1 to 1001.
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, PortAttente));
        Copie b(true);
        QVERIFY(b.partie.NouvellePartie());
        QCOMPARE(b.vue.messages, QStringList{});
        QCOMPARE(b.lien.portLocal(), PortOuverture);
        QCOMPARE(b.partie.Etat().Grille[7], qint16(0));

        QTRY_VERIFY_WITH_TIMEOUT(ecoute.hasPendingDatagrams(), 5000);
        const QNetworkDatagram d = ecoute.receiveDatagram();
        QCOMPARE(d.data(), QByteArray("\x20\x31", 2));
        QCOMPARE(d.senderPort(), int(PortOuverture));
        QVERIFY(!ecoute.hasPendingDatagrams());
    }
    {
        // The copy that waits binds 1001 and sends nothing.
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, PortOuverture));
        Copie a(false);
        QVERIFY(a.partie.NouvellePartie());
        QCOMPARE(a.lien.portLocal(), PortAttente);
        QCOMPARE(a.lien.portDistant(), PortOuverture);
        for (int p = 0; p < 12; ++p)
            QCOMPARE(a.partie.Etat().Grille[p], qint16(4));
        QVERIFY(!ecoute.hasPendingDatagrams());
    }
}

void TestJeuReseau::lectureDuMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("blanc et chiffre") << QByteArray(" 4");
    QTest::newRow("chiffre seul") << QByteArray("4");
    QTest::newRow("fin de ligne") << QByteArray(" 4\r\n");
}

void TestJeuReseau::lectureDuMessage()
{
    QFETCH(QByteArray, message);
    QUdpSocket pair;
    QVERIFY(pair.bind(QHostAddress::LocalHost, PortOuverture));
    Copie a(false);
    QVERIFY(a.partie.NouvellePartie());
    a.vue.journal.clear();

    QCOMPARE(pair.writeDatagram(message, QHostAddress::LocalHost, PortAttente),
             qint64(message.size()));
    QTRY_VERIFY_WITH_TIMEOUT(pair.hasPendingDatagrams(), 30000);

    // Pit 4 was played for the bottom row: emptied, then one seed in each of
    // the four pits after it; then the computer answered.
    const QStringList images = a.vue.filtre("Image");
    QVERIFY(images.size() > 5);
    QCOMPARE(images.mid(0, 5),
             (QStringList{"Image 4 graine.BMP", "Image 5 graine5.BMP", "Image 6 graine5.BMP",
                          "Image 7 graine5.BMP", "Image 8 graine5.BMP"}));
    QCOMPARE(a.partie.Etat().Grille[4], qint16(0));
    verifierReponse(pair.receiveDatagram(), a.partie);
    QVERIFY(!pair.hasPendingDatagrams());
    QCOMPARE(a.vue.messages, QStringList{});
}

void TestJeuReseau::coupIllegal()
{
    QUdpSocket pair;
    QVERIFY(pair.bind(QHostAddress::LocalHost, PortOuverture));
    Copie a(false);
    QVERIFY(a.partie.NouvellePartie());
    ModifierEtat(a.partie)->Grille[3] = 0; // as the position editor may leave it
    const Plateau avant = a.partie.Etat().Grille;
    a.vue.journal.clear();

    // An empty pit, pits of the other row, a negative number and one beyond
    // the 16-bit range: each refused with its message, nothing played or sent.
    const QList<QByteArray> refuses{" 3", " 9", "-1", " 40000"};
    for (const QByteArray& m : refuses) {
        const qsizetype avantMessages = a.vue.messages.size();
        QCOMPARE(pair.writeDatagram(m, QHostAddress::LocalHost, PortAttente), qint64(m.size()));
        QTRY_COMPARE_WITH_TIMEOUT(a.vue.messages.size(), avantMessages + 1, 5000);
        QCOMPARE(a.vue.messages.last(), QStringLiteral("Coup illégal|Irokan"));
        QVERIFY2(a.partie.Etat().Grille == avant, m.constData());
        QVERIFY2(a.vue.filtre("Image").isEmpty(), m.constData());
        QVERIFY2(!pair.hasPendingDatagrams(), m.constData());
    }

    // The link is not stuck: a legal move is still played and answered.
    QCOMPARE(pair.writeDatagram(" 2", QHostAddress::LocalHost, PortAttente), qint64(2));
    QTRY_VERIFY_WITH_TIMEOUT(pair.hasPendingDatagrams(), 30000);
    QCOMPARE(a.vue.filtre("Image").value(0), QStringLiteral("Image 2 graine.BMP"));
    verifierReponse(pair.receiveDatagram(), a.partie);
    QCOMPARE(a.vue.messages.size(), refuses.size());
}

void TestJeuReseau::finDePartie()
{
    QUdpSocket pair;
    QVERIFY(pair.bind(QHostAddress::LocalHost, PortOuverture));
    {
        // The received move is the 50th without capture: the game is drawn,
        // the computer does not answer and nothing is sent.
        Copie a(false);
        QVERIFY(a.partie.NouvellePartie());
        ModifierEtat(a.partie)->NbCoupsSansPrise = 49;
        QCOMPARE(pair.writeDatagram(" 0", QHostAddress::LocalHost, PortAttente), qint64(2));
        QTRY_COMPARE_WITH_TIMEOUT(a.vue.messages, QStringList{"Partie Nulle|Partie nulle"}, 5000);
        QCOMPARE(a.partie.Etat().Grille[0], qint16(0));
        for (int p = 6; p < 12; ++p)
            QCOMPARE(a.partie.Etat().Grille[p], qint16(4));
        QVERIFY(!pair.hasPendingDatagrams());
    }
    {
        // The answer is the 50th: the result is shown and the answer still
        // goes to the peer, whose own end test then stops the game there.
        Copie a(false);
        QVERIFY(a.partie.NouvellePartie());
        ModifierEtat(a.partie)->NbCoupsSansPrise = 48;
        QCOMPARE(pair.writeDatagram(" 0", QHostAddress::LocalHost, PortAttente), qint64(2));
        QTRY_VERIFY_WITH_TIMEOUT(pair.hasPendingDatagrams(), 30000);
        QCOMPARE(a.vue.messages, QStringList{"Partie Nulle|Partie nulle"});
        QCOMPARE(a.partie.Etat().NbCoupsSansPrise, qint16(50));
        verifierReponse(pair.receiveDatagram(), a.partie);
        QVERIFY(!pair.hasPendingDatagrams());
    }
}

void TestJeuReseau::expediteurEtranger()
{
    // The peer is 127.0.0.2; a stranger on 127.0.0.1 uses the same port
    // number, so only the address tells them apart.
    QUdpSocket pair, etranger;
    QVERIFY(pair.bind(QHostAddress("127.0.0.2"), PortOuverture));
    QVERIFY(etranger.bind(QHostAddress("127.0.0.1"), PortOuverture));
    Copie a(false, QStringLiteral("127.0.0.2"));
    QVERIFY(a.partie.NouvellePartie());
    const Plateau depart = a.partie.Etat().Grille;
    a.vue.journal.clear();

    // A legal move and an illegal one, which would raise "Coup illégal".
    for (const QByteArray& m : {QByteArray(" 4"), QByteArray(" 9")})
        QCOMPARE(etranger.writeDatagram(m, QHostAddress::LocalHost, PortAttente), qint64(m.size()));
    // Sent after them: once its answer is back, the stranger's were read.
    QCOMPARE(pair.writeDatagram(" 2", QHostAddress::LocalHost, PortAttente), qint64(2));
    QTRY_VERIFY_WITH_TIMEOUT(pair.hasPendingDatagrams(), 30000);

    QCOMPARE(a.vue.messages, QStringList{});
    QCOMPARE(a.vue.filtre("Image").value(0), QStringLiteral("Image 2 graine.BMP"));
    QCOMPARE(depart[2], qint16(4));
    QCOMPARE(a.partie.Etat().Grille[2], qint16(0));
    verifierReponse(pair.receiveDatagram(), a.partie);
    QVERIFY(!etranger.hasPendingDatagrams());
}

void TestJeuReseau::partieEntiere()
{
    // A waits on 1001 ("Je commence"), B opens from 1002 ("Irokan commence");
    // both computers play at level 3, each aimed at the other on loopback.
    Copie a(false), b(true);
    int recusA = 0, recusB = 0;
    QObject::connect(&a.lien, &LienPair::coupRecu, &a.lien, [&] { ++recusA; });
    QObject::connect(&b.lien, &LienPair::coupRecu, &b.lien, [&] { ++recusB; });

    // Each time a copy has played the move it received, it must show the
    // board of the copy that sent it, seen from the other side.
    QStringList ecarts;
    int comparaisons = 0;
    const auto comparer = [&](const Copie& recepteur, const Copie& emetteur) {
        ++comparaisons;
        Plateau vu{};
        for (int p = 0; p < 12; ++p)
            vu[p] = emetteur.partie.Etat().Grille[(p + 6) % 12];
        const Partie& r = recepteur.partie;
        const Partie& e = emetteur.partie;
        // Both count the same moves without capture, or the fifty-move rule
        // would end the game on one copy only.
        if (r.Etat().Grille != vu || r.ScoreH() != e.ScoreC() || r.ScoreC() != e.ScoreH() ||
            r.Etat().NbCoupsSansPrise != e.Etat().NbCoupsSansPrise)
            ecarts << QStringLiteral("%1 [%2] %3/%4 ; [%5] %6/%7")
                          .arg(comparaisons)
                          .arg(plateau(r.Etat().Grille))
                          .arg(r.ScoreH())
                          .arg(r.ScoreC())
                          .arg(plateau(vu))
                          .arg(e.ScoreC())
                          .arg(e.ScoreH());
    };
    a.vue.surPendule = [&](Cote c) {
        if (c == Cote::C && a.partie.Etat().PenduleCEnMarche) comparer(a, b);
    };
    b.vue.surPendule = [&](Cote c) {
        if (c == Cote::C && b.partie.Etat().PenduleCEnMarche) comparer(b, a);
    };

    QVERIFY(a.partie.NouvellePartie());
    QVERIFY(b.partie.NouvellePartie());
    QTRY_VERIFY_WITH_TIMEOUT(!resultats(a.vue).isEmpty() && !resultats(b.vue).isEmpty(), 60000);

    // One message box each: the result, and no refused move on the way.
    QCOMPARE(a.vue.messages.size(), 1);
    QCOMPARE(b.vue.messages.size(), 1);
    const QString ra = resultats(a.vue).first();
    const QString rb = resultats(b.vue).first();
    const QString attendu = ra == "Vous avez perdu"   ? "Vous avez gagné"
                            : ra == "Vous avez gagné" ? "Vous avez perdu"
                                                      : "Partie Nulle";
    QCOMPARE(rb, attendu);

    // Every move received but the last, which ended the game, was compared;
    // the moves went in turn, and the boards agreed at each of them.
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts.join('\n')));
    QVERIFY(recusA + recusB > 20);
    QVERIFY(qAbs(recusA - recusB) <= 1);
    QCOMPARE(comparaisons, recusA + recusB - 1);

    // Both copies end on the same position, each from its own side.
    for (int p = 0; p < 12; ++p)
        QCOMPARE(a.partie.Etat().Grille[p], b.partie.Etat().Grille[(p + 6) % 12]);
    QCOMPARE(a.partie.ScoreH(), b.partie.ScoreC());
    QCOMPARE(a.partie.ScoreC(), b.partie.ScoreH());
    QVERIFY(a.partie.ScoreH() + a.partie.ScoreC() > 0);
}

QTEST_GUILESS_MAIN(TestJeuReseau)
#include "jeureseau_test.moc"
