// The peer link on its own, over loopback: binding the ports of network play,
// finding the remote computer's addresses, which senders are heard, the
// holding back of moves while the position editor is open, how little may
// wait, and why a send failed.
#include "net/lienpair.h"
#include "platform/cheminsconstruction.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUdpSocket>
#include <unistd.h>

using irokan::net::LienPair;

namespace {

constexpr quint16 PortAttente = 1001;
constexpr quint16 PortOuverture = 1002;

// Sends `octets` to the local port `port` from a socket bound on `depuis`, so
// that the receiver sees that address as the sender.
void envoyerDepuis(const QHostAddress& depuis, const QByteArray& octets, quint16 port)
{
    QUdpSocket s;
    QVERIFY2(s.bind(depuis, 0), qPrintable(s.errorString()));
    const QHostAddress vers = depuis.protocol() == QAbstractSocket::IPv6Protocol
                                  ? QHostAddress(QHostAddress::LocalHostIPv6)
                                  : QHostAddress(QHostAddress::LocalHost);
    QCOMPARE(s.writeDatagram(octets, vers, port), qint64(octets.size()));
}

QStringList textes(const QSignalSpy& spy)
{
    QStringList l;
    for (const QList<QVariant>& appel : spy)
        l << appel.at(0).toString();
    return l;
}

} // namespace

class TestLienPair : public QObject
{
    Q_OBJECT

private slots:
    void portDejaUtilise();
    void portReserveSansDroits();
    void resolutionDuNom();
    void rechercheSansAttendre();
    void expediteursEntendus();
    void retenueEtLiberation();
    void attenteBornee_data();
    void attenteBornee();
    void attenteBorneePendantUnCoup();
    void envoiQuiEchoue();
};

void TestLienPair::portDejaUtilise()
{
    // Two copies set the same way: the second cannot take the port.
    LienPair premier, second;
    QString erreur;
    QVERIFY2(premier.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur), qPrintable(erreur));
    QCOMPARE(premier.portLocal(), PortAttente);
    QVERIFY(!second.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur));
    QCOMPARE(erreur, QStringLiteral("Le port UDP 1001 est déjà utilisé, par exemple par une "
                                    "autre copie d'Irokan réglée de la même façon."));
    QCOMPARE(second.portLocal(), quint16(0));

    // A failed link sends nothing.
    erreur.clear();
    QVERIFY(!second.Envoyer(" 1", &erreur));
    QCOMPARE(erreur, QStringLiteral("La liaison réseau n'est pas ouverte."));

    // Any other program holding the port, even on one address only.
    {
        QUdpSocket autre;
        QVERIFY(autre.bind(QHostAddress::LocalHost, PortOuverture));
        QVERIFY(!second.Ouvrir("127.0.0.1", PortAttente, PortOuverture, &erreur));
        QCOMPARE(erreur, QStringLiteral("Le port UDP 1002 est déjà utilisé, par exemple par une "
                                        "autre copie d'Irokan réglée de la même façon."));
    }
    // Once the port is free again, the same link opens and reaches the first.
    QSignalSpy recus(&premier, &LienPair::coupRecu);
    QVERIFY2(second.Ouvrir("127.0.0.1", PortAttente, PortOuverture, &erreur), qPrintable(erreur));
    QCOMPARE(second.portLocal(), PortOuverture);
    QVERIFY2(second.Envoyer(" 3", &erreur), qPrintable(erreur));
    QTRY_COMPARE_WITH_TIMEOUT(recus.count(), 1, 5000);
    QCOMPARE(recus.at(0).at(0).toString(), QStringLiteral(" 3"));
}

void TestLienPair::portReserveSansDroits()
{
    // The probe opens port 1001 as an ordinary user, who may not bind it.
    QFile debut(QStringLiteral("/proc/sys/net/ipv4/ip_unprivileged_port_start"));
    if (debut.open(QIODevice::ReadOnly) && debut.readAll().trimmed().toInt() <= PortAttente)
        QSKIP("this system lets every user bind port 1001");

    QString programme = QString::fromUtf8(irokan::chemins::SondePort);
    QStringList args{QString::number(PortAttente)};
    if (geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) QSKIP("setpriv is needed to run the probe as an ordinary user");
        args = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", programme} + args;
        programme = setpriv;
    }
    QProcess sonde;
    sonde.start(programme, args);
    QVERIFY2(sonde.waitForFinished(30000), qPrintable(sonde.errorString()));
    const QString sortie = QString::fromUtf8(sonde.readAllStandardOutput()).trimmed();
    if (sortie.isEmpty())
        QSKIP(qPrintable("the probe could not run as an ordinary user: " +
                         QString::fromUtf8(sonde.readAllStandardError())));

    QCOMPARE(sonde.exitCode(), 1);
    QVERIFY2(sortie.startsWith(QStringLiteral("Le port UDP 1001 n'a pas pu être ouvert")),
             qPrintable(sortie));
    QVERIFY2(sortie.contains(QStringLiteral("inférieurs à 1024")), qPrintable(sortie));
    QVERIFY2(sortie.contains(QStringLiteral("root")), qPrintable(sortie));
    QVERIFY2(sortie.contains(QStringLiteral("setcap cap_net_bind_service=+ep")),
             qPrintable(sortie));
}

// The system's look-up does not hold the window: the opening returns at
// once, the window's events go on, and the outcome comes after; a name that
// no computer bears is said so.
void TestLienPair::rechercheSansAttendre()
{
    LienPair lien;
    bool dit = false, ouverte = true;
    QString erreur;
    lien.OuvrirPuis(QStringLiteral("nom-inexistant.invalid"), PortOuverture, PortAttente,
                    [&](bool o, const QString& e) {
                        dit = true;
                        ouverte = o;
                        erreur = e;
                    });
    QVERIFY(!dit);
    QVERIFY(lien.rechercheEnCours());
    QTRY_VERIFY_WITH_TIMEOUT(dit, 30000);
    QVERIFY(!ouverte);
    QCOMPARE(erreur, QStringLiteral("Le nom « nom-inexistant.invalid » ne désigne aucun "
                                    "ordinateur connu."));
    QCOMPARE(lien.portLocal(), quint16(0));

    // The machine's own name is found, and the link opens on it.
    dit = false;
    lien.OuvrirPuis(QStringLiteral("localhost"), PortOuverture, PortAttente,
                    [&](bool o, const QString& e) {
                        dit = true;
                        ouverte = o;
                        erreur = e;
                    });
    QTRY_VERIFY_WITH_TIMEOUT(dit, 30000);
    QVERIFY2(ouverte, qPrintable(erreur));
    QCOMPARE(lien.portLocal(), PortAttente);
}

void TestLienPair::resolutionDuNom()
{
    // The system's resolver would ask a name server off this machine; these
    // tests stay on loopback, so names resolve through a table.
    QStringList demandes;
    const QHash<QString, QList<QHostAddress>> annuaire{
        {"pair.test",
         {QHostAddress("::1"), QHostAddress("::ffff:127.0.0.3"), QHostAddress("127.0.0.2")}},
    };
    LienPair lien([&](const QString& nom) {
        demandes << nom;
        return annuaire.value(nom);
    });
    QString erreur;

    QVERIFY(!lien.Ouvrir("nom-inexistant.invalid", PortOuverture, PortAttente, &erreur));
    QCOMPARE(erreur, QStringLiteral("Le nom « nom-inexistant.invalid » ne désigne aucun "
                                    "ordinateur connu."));
    QCOMPARE(lien.portLocal(), quint16(0));
    QVERIFY(lien.adressesDistantes().isEmpty());

    QVERIFY(!lien.Ouvrir("", PortOuverture, PortAttente, &erreur));
    QCOMPARE(erreur, QStringLiteral("Aucun ordinateur distant n'est indiqué."));

    // Every address of a name is kept, IPv4-mapped ones in their IPv4 form;
    // moves go to an IPv4 address.
    QVERIFY2(lien.Ouvrir(" pair.test ", PortOuverture, PortAttente, &erreur), qPrintable(erreur));
    QCOMPARE(lien.adressesDistantes(),
             (QList<QHostAddress>{QHostAddress("::1"), QHostAddress("127.0.0.3"),
                                  QHostAddress("127.0.0.2")}));
    QCOMPARE(lien.adresseEnvoi(), QHostAddress("127.0.0.3"));
    QCOMPARE(lien.portDistant(), PortOuverture);
    QCOMPARE(lien.portLocal(), PortAttente);

    // Addresses are taken as they are, without asking the resolver.
    QVERIFY2(lien.Ouvrir("127.0.0.2", PortAttente, PortOuverture, &erreur), qPrintable(erreur));
    QCOMPARE(lien.adressesDistantes(), QList<QHostAddress>{QHostAddress("127.0.0.2")});
    QVERIFY2(lien.Ouvrir("::1", PortAttente, PortOuverture, &erreur), qPrintable(erreur));
    QCOMPARE(lien.adresseEnvoi(), QHostAddress("::1"));
    QCOMPARE(demandes, (QStringList{"nom-inexistant.invalid", "pair.test"}));

    // The link sends where it resolved: an IPv6 peer is reached over IPv6.
    QUdpSocket pair;
    QVERIFY(pair.bind(QHostAddress::LocalHostIPv6, PortAttente));
    QVERIFY2(lien.Envoyer(" 5", &erreur), qPrintable(erreur));
    QTRY_VERIFY_WITH_TIMEOUT(pair.hasPendingDatagrams(), 5000);
    const QNetworkDatagram d = pair.receiveDatagram();
    QCOMPARE(d.data(), QByteArray(" 5"));
    QCOMPARE(d.senderPort(), int(PortOuverture));
}

void TestLienPair::expediteursEntendus()
{
    LienPair lien([](const QString& nom) {
        return nom == "pair.test"
                   ? QList<QHostAddress>{QHostAddress("127.0.0.2"), QHostAddress("127.0.0.3")}
                   : QList<QHostAddress>{};
    });
    QSignalSpy spy(&lien, &LienPair::coupRecu);
    QString erreur;
    QVERIFY2(lien.Ouvrir("pair.test", PortOuverture, PortAttente, &erreur), qPrintable(erreur));

    // Datagrams from both addresses of the peer are heard, the others not.
    // Each batch ends with one the link must hear, so that once it is heard
    // the earlier ones are known to have been read.
    envoyerDepuis(QHostAddress("127.0.0.1"), " 0", PortAttente);
    envoyerDepuis(QHostAddress("127.0.0.2"), " 1", PortAttente);
    envoyerDepuis(QHostAddress("127.0.0.4"), " 2", PortAttente);
    envoyerDepuis(QHostAddress("::1"), " 3", PortAttente);
    envoyerDepuis(QHostAddress("127.0.0.3"), " 4\r\n", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
    QCOMPARE(textes(spy), (QStringList{" 1", " 4\r\n"}));

    // The bytes are read in the single-byte character set.
    envoyerDepuis(QHostAddress("127.0.0.2"), QByteArray("\xe9\xa0", 2), PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 5000);
    QCOMPARE(spy.at(2).at(0).toString(), QString(QChar(0xe9)) + QChar(0xa0));

    // An IPv6 peer is heard over IPv6, and its IPv4 loopback is a stranger.
    QVERIFY2(lien.Ouvrir("::1", PortOuverture, PortAttente, &erreur), qPrintable(erreur));
    spy.clear();
    envoyerDepuis(QHostAddress("127.0.0.1"), " 0", PortAttente);
    envoyerDepuis(QHostAddress("::1"), " 5", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    QCOMPARE(textes(spy), QStringList{" 5"});
}

void TestLienPair::retenueEtLiberation()
{
    LienPair lien;
    QSignalSpy spy(&lien, &LienPair::coupRecu);
    QString erreur;
    QVERIFY2(lien.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur), qPrintable(erreur));

    lien.retenir(true);
    QVERIFY(lien.estRetenu());
    envoyerDepuis(QHostAddress("127.0.0.1"), " 3", PortAttente);
    envoyerDepuis(QHostAddress("127.0.0.2"), " 0", PortAttente); // a stranger: not kept
    envoyerDepuis(QHostAddress("127.0.0.1"), " 1", PortAttente);
    envoyerDepuis(QHostAddress("127.0.0.1"), " 2", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(lien.nombreEnAttente(), 3, 5000);
    QCOMPARE(spy.count(), 0);

    // Released, the moves come afterwards from the event loop, in order.
    lien.retenir(false);
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 5000);
    QCOMPARE(textes(spy), (QStringList{" 3", " 1", " 2"}));
    QCOMPARE(lien.nombreEnAttente(), 0);

    // Not held, a move is passed on as it comes.
    envoyerDepuis(QHostAddress("127.0.0.1"), " 4", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 4, 5000);

    // A new game reopens the link and forgets moves held for the old one,
    // while the hold itself stays until the window lifts it.
    lien.retenir(true);
    envoyerDepuis(QHostAddress("127.0.0.1"), " 5", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(lien.nombreEnAttente(), 1, 5000);
    QVERIFY2(lien.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur), qPrintable(erreur));
    QCOMPARE(lien.nombreEnAttente(), 0);
    envoyerDepuis(QHostAddress("127.0.0.1"), " 0", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(lien.nombreEnAttente(), 1, 5000);
    lien.retenir(false);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 5, 5000);
    QCOMPARE(spy.at(4).at(0).toString(), QStringLiteral(" 0"));
}

void TestLienPair::attenteBornee_data()
{
    QTest::addColumn<QList<QByteArray>>("envoyes");
    QTest::addColumn<QStringList>("gardes");

    QList<QByteArray> nombreux;
    QStringList premiers;
    for (int i = 0; i < LienPair::AttenteMaxDatagrammes + 4; ++i) {
        nombreux << QByteArray::number(i);
        if (i < LienPair::AttenteMaxDatagrammes) premiers << QString::number(i);
    }
    QTest::newRow("au plus une poignée") << nombreux << premiers;

    // Near the largest datagram: each one alone is over the bound.
    const QByteArray enorme(65000, '9');
    QTest::newRow("les gros sont jetés, l'ordre reste")
        << QList<QByteArray>{" 1", enorme, " 2", enorme, " 3"} << QStringList{" 1", " 2", " 3"};

    // Four fill the bound but for a few bytes: a fifth as large is dropped,
    // a move message still fits.
    static_assert(LienPair::AttenteMaxDatagrammes >= 5);
    const qsizetype quart = LienPair::AttenteMaxOctets / 4 - 1;
    QList<QByteArray> lourds;
    QStringList lourdsGardes;
    for (char c : {'a', 'b', 'c', 'd', 'e'}) {
        lourds << QByteArray(quart, c);
        if (c != 'e') lourdsGardes << QString(quart, QLatin1Char(c));
    }
    lourds << " 4";
    lourdsGardes << " 4";
    QTest::newRow("au plus quelques Ko en tout") << lourds << lourdsGardes;
}

void TestLienPair::attenteBornee()
{
    QFETCH(QList<QByteArray>, envoyes);
    QFETCH(QStringList, gardes);

    LienPair lien;
    QSignalSpy spy(&lien, &LienPair::coupRecu);
    QString erreur;
    QVERIFY2(lien.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur), qPrintable(erreur));

    // The position editor is open and the peer's address floods the port.
    // Each datagram is left time to be read, so that none is lost in the
    // system's buffer instead of being dropped by the link.
    lien.retenir(true);
    for (const QByteArray& octets : std::as_const(envoyes)) {
        envoyerDepuis(QHostAddress("127.0.0.1"), octets, PortAttente);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE_WITH_TIMEOUT(lien.nombreEnAttente(), gardes.size(), 5000);
    QTest::qWait(50);
    QCOMPARE(lien.nombreEnAttente(), gardes.size());
    QVERIFY(lien.octetsEnAttente() <= LienPair::AttenteMaxOctets);
    QCOMPARE(spy.count(), 0);

    // Closed, the editor lets the ones kept through, in order; the dropped
    // ones never come, not even from the socket: the next move is next.
    lien.retenir(false);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), gardes.size(), 5000);
    envoyerDepuis(QHostAddress("127.0.0.1"), " 5", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), gardes.size() + 1, 5000);
    QTest::qWait(50);
    QCOMPARE(textes(spy), gardes + QStringList{" 5"});
    QCOMPARE(lien.nombreEnAttente(), 0);
    QCOMPARE(lien.octetsEnAttente(), 0);
}

void TestLienPair::attenteBorneePendantUnCoup()
{
    // A move let through when the editor closes may open a message box,
    // whose event loop reads the socket: what arrives meanwhile is bounded
    // the same way.
    LienPair lien;
    QString erreur;
    QVERIFY2(lien.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur), qPrintable(erreur));
    QStringList recus;
    qsizetype plusLongueAttente = 0;
    connect(&lien, &LienPair::coupRecu, &lien, [&](const QString& texte) {
        recus << texte;
        if (recus.size() != 1) return;
        for (int i = 0; i < 3 * LienPair::AttenteMaxDatagrammes; ++i)
            envoyerDepuis(QHostAddress("127.0.0.1"), QByteArray::number(i), PortAttente);
        QTest::qWait(100);
        plusLongueAttente = lien.nombreEnAttente();
    });
    lien.retenir(true);
    envoyerDepuis(QHostAddress("127.0.0.1"), "premier", PortAttente);
    QTRY_COMPARE_WITH_TIMEOUT(lien.nombreEnAttente(), 1, 5000);
    lien.retenir(false);
    QTRY_COMPARE_WITH_TIMEOUT(recus.size(), 1 + LienPair::AttenteMaxDatagrammes, 5000);
    QTest::qWait(50);
    QCOMPARE(plusLongueAttente, LienPair::AttenteMaxDatagrammes);
    QStringList attendus{"premier"};
    for (int i = 0; i < LienPair::AttenteMaxDatagrammes; ++i)
        attendus << QString::number(i);
    QCOMPARE(recus, attendus);
}

void TestLienPair::envoiQuiEchoue()
{
    // A failed bind first: the socket keeps that error and would give it,
    // in English, as the reason of every later failure.
    LienPair lien;
    QString erreur;
    {
        QUdpSocket autre;
        QVERIFY(autre.bind(QHostAddress::AnyIPv4, PortAttente));
        QVERIFY(!lien.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur));
    }
    QVERIFY2(lien.Ouvrir("127.0.0.1", PortOuverture, PortAttente, &erreur), qPrintable(erreur));
    QUdpSocket pair;
    QVERIFY(pair.bind(QHostAddress::LocalHost, PortOuverture));

    // Each failure tells its own reason, in French; a send in between works.
    erreur.clear();
    QVERIFY(!lien.Envoyer(QByteArray(70000, ' '), &erreur));
    QCOMPARE(erreur, QStringLiteral("L'envoi vers 127.0.0.1, port UDP 1002, a échoué : le message "
                                    "est trop long pour un datagramme UDP."));
    QVERIFY2(lien.Envoyer(" 1", &erreur), qPrintable(erreur));
    QTRY_VERIFY_WITH_TIMEOUT(pair.hasPendingDatagrams(), 5000);
    QCOMPARE(pair.receiveDatagram().data(), QByteArray(" 1"));

    // A destination the system refuses: port 0.
    QVERIFY2(lien.Ouvrir("127.0.0.1", 0, PortAttente, &erreur), qPrintable(erreur));
    erreur.clear();
    QVERIFY(!lien.Envoyer(" 1", &erreur));
    QCOMPARE(erreur, QStringLiteral("L'envoi vers 127.0.0.1, port UDP 0, a échoué : l'adresse ou "
                                    "le port de destination n'est pas valable."));
}

QTEST_GUILESS_MAIN(TestLienPair)
#include "lienpair_test.moc"
