// The peer link on its own, over loopback: binding the ports of network play,
// finding the remote computer's addresses, which senders are heard, and the
// holding back of moves while the position editor is open.
#include "net/lienpair.h"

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
    void expediteursEntendus();
    void retenueEtLiberation();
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

    QString programme = QStringLiteral(IROKAN_SONDE_PORT);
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

QTEST_GUILESS_MAIN(TestLienPair)
#include "lienpair_test.moc"
