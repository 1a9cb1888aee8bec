// irokan-banc-ami: the link to a friend's copy on the loopback, measured.
//  - the time from a move played on one side to the friend's side having it,
//    over many moves (median and worst);
//  - a flood of 100,000 lines on a link: the memory of the process before and
//    after, how long the event loop was held at most in between, and that the
//    link still hears the move that follows;
//  - a line that never ends: how much is read before the link closes.
#include "game/regles.h"
#include "net/lienami.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using irokan::game::Cote;
using irokan::net::LienAmi;

namespace {

// The resident memory of this process, in KiB.
long memoireKio()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:")) return ligne.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Turns the event loop until `condition` holds, without ever sleeping (a
// test's wait sleeps 10 ms at a time, which would be measured instead).
bool attendre(const std::function<bool()>& condition, int ms = 10000)
{
    QElapsedTimer chrono;
    chrono.start();
    QEventLoop boucle;
    QTimer verification;
    verification.setInterval(0);
    bool tenue = condition();
    QObject::connect(&verification, &QTimer::timeout, [&] {
        tenue = condition();
        if (tenue || chrono.elapsed() > ms) boucle.quit();
    });
    if (tenue) return true;
    verification.start();
    boucle.exec();
    return tenue;
}

int latence()
{
    LienAmi a(QStringLiteral("Awa")), b(QStringLiteral("Bob"));
    QString erreur;
    if (!a.Attendre(0, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    b.Rejoindre(QStringLiteral("127.0.0.1"), a.portEcoute());
    if (!attendre(
            [&] { return a.phase() == LienAmi::Phase::Liee && b.phase() == LienAmi::Phase::Liee; }))
        return 1;
    std::vector<qint64> durees;
    QElapsedTimer chrono;
    qint64 debut = 0;
    auto recu = [&] { durees.push_back(chrono.nsecsElapsed() - debut); };
    QObject::connect(&a, &LienAmi::coupRecu, recu);
    QObject::connect(&b, &LienAmi::coupRecu, recu);
    QRandomGenerator hasard(26);
    chrono.start();
    for (int partie = 0; durees.size() < 2000; ++partie) {
        if (!a.NouvellePartie(partie % 2 == 0)) return 1;
        attendre([&] { return b.partieEnCours(); });
        while (a.partieEnCours() && durees.size() < 2000) {
            LienAmi* trait = a.etat().Trait == Cote::H ? &a : &b;
            int p = 0;
            do
                p = int(hasard.bounded(6));
            while (!irokan::game::CoupPermis(trait->etat().Grille, Cote::H, p));
            const size_t avant = durees.size();
            debut = chrono.nsecsElapsed();
            trait->Jouer(p);
            if (!attendre([&] { return durees.size() > avant; })) return 1;
        }
        if (a.partieEnCours()) break;
    }
    std::sort(durees.begin(), durees.end());
    std::printf("Coup joué -> coup reçu par l'ami (boucle locale, %zu coups) : médiane %.0f µs, "
                "99 %% %.0f µs, pire %.0f µs\n",
                durees.size(), durees[durees.size() / 2] / 1000.0,
                durees[durees.size() * 99 / 100] / 1000.0, durees.back() / 1000.0);
    a.Quitter();
    return 0;
}

int deluge()
{
    LienAmi lien(QStringLiteral("Awa"));
    QString erreur;
    if (!lien.Attendre(0, &erreur)) return 1;
    QTcpSocket ami;
    ami.connectToHost(QHostAddress::LocalHost, lien.portEcoute());
    if (!attendre([&] { return ami.state() == QAbstractSocket::ConnectedState; })) return 1;
    ami.write("IROKAN 1 Bob\n");
    if (!attendre([&] { return lien.phase() == LienAmi::Phase::Liee; })) return 1;
    lien.NouvellePartie(false);
    bool perdue = false, coup = false;
    QObject::connect(&lien, &LienAmi::perdue, [&] { perdue = true; });
    QObject::connect(&lien, &LienAmi::coupRecu, [&] { coup = true; });

    // How long the event loop is held at most: the gap between two turns of
    // a timer that asks to run at every turn.
    QElapsedTimer chrono;
    chrono.start();
    qint64 dernier = chrono.nsecsElapsed(), pire = 0;
    QTimer battement;
    battement.setInterval(0);
    QObject::connect(&battement, &QTimer::timeout, [&] {
        const qint64 t = chrono.nsecsElapsed();
        pire = std::max(pire, t - dernier);
        dernier = t;
    });
    attendre([] { return false; }, 200);
    const long avant = memoireKio();
    dernier = chrono.nsecsElapsed();
    battement.start();
    const qint64 debut = chrono.nsecsElapsed();
    // The only line a friend may repeat at will: "still here".
    ami.write(QByteArray(100000, '\n') + "COUP 4\n");
    if (!attendre([&] { return coup || perdue; }, 60000)) return 1;
    const qint64 duree = chrono.nsecsElapsed() - debut;
    battement.stop();
    const long apres = memoireKio();
    std::printf("Déluge de 100 000 lignes : lu en %.0f ms, boucle d'événements tenue au plus "
                "%.2f ms, mémoire %ld Kio avant, %ld Kio après ; le coup qui suit : %s\n",
                duree / 1e6, pire / 1e6, avant, apres, coup ? "reçu" : "perdu");

    // A line that never ends: the link reads no more than a line's worth.
    LienAmi autre(QStringLiteral("Awa"));
    if (!autre.Attendre(0, &erreur)) return 1;
    QTcpSocket bavard;
    bavard.connectToHost(QHostAddress::LocalHost, autre.portEcoute());
    if (!attendre([&] { return bavard.state() == QAbstractSocket::ConnectedState; })) return 1;
    bavard.write("IROKAN 1 Bob\n");
    if (!attendre([&] { return autre.phase() == LienAmi::Phase::Liee; })) return 1;
    QString raison;
    QObject::connect(&autre, &LienAmi::perdue, [&](const QString& r) { raison = r; });
    const long avantLigne = memoireKio();
    qint64 ecrits = 0;
    const QByteArray bloc(64 * 1024, 'x');
    while (raison.isEmpty() && ecrits < 64ll * 1024 * 1024) {
        ecrits += bavard.write(bloc);
        QCoreApplication::processEvents();
    }
    std::printf("Ligne sans fin : liaison fermée (%s) après %lld Kio envoyés ; mémoire %ld Kio "
                "avant, %ld Kio après\n",
                qPrintable(raison), ecrits / 1024, avantLigne, memoireKio());
    return perdue ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int r = latence()) return r;
    return deluge();
}
