// How a move runs in the window: its animation played by a timer, step by
// step with the pauses it was given, the window's event loop running
// between; the computer's search on a worker, stopped and waited for.
#include "commun/vueenregistreuse.h"
#include "ui/animateurcoup.h"
#include "ui/reflexion.h"

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

using irokan::game::Animation;
using irokan::game::Cote;
using irokan::game::EtapeAnimation;
using irokan::ui::AnimateurCoup;
using irokan::ui::Reflexion;

class TestDeroulement : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { AnimateurCoup::setDureeUnite(200); }

    // The steps come in order, each pause as long as its units, and the
    // call returns at once: the event loop runs between the steps.
    void lesPausesSontDesMinuteries()
    {
        AnimateurCoup::setDureeUnite(100); // 500 units: 50 ms
        irokan::tests::VueEnregistreuse vue;
        AnimateurCoup animateur(vue);
        const Animation a = {EtapeAnimation::Image(4, 0),         EtapeAnimation::Pause(500),
                             EtapeAnimation::Image(5, 5),         EtapeAnimation::Pause(1000),
                             EtapeAnimation::Score(Cote::H, "7"), EtapeAnimation::Repeint(Cote::C)};
        int fins = 0;
        int tours = 0; // turns of the event loop seen during the animation
        QTimer battement;
        connect(&battement, &QTimer::timeout, this, [&] { ++tours; });
        battement.start(5);
        QElapsedTimer montre;
        montre.start();
        animateur.jouer(a, [&] { ++fins; });
        // Only what comes before the first pause is shown inside the call.
        QCOMPARE(vue.journal, QStringList{"Image 4 graine.BMP"});
        QVERIFY(animateur.enCours());
        QTRY_COMPARE(fins, 1);
        QVERIFY2(montre.elapsed() >= 150, qPrintable(QString::number(montre.elapsed())));
        QVERIFY(tours > 0);
        QCOMPARE(vue.journal, (QStringList{"Image 4 graine.BMP", "Image 5 graine5.BMP", "Score H 7",
                                           "Repeint C"}));
        QVERIFY(!animateur.enCours());
    }

    // With no length for a unit the whole animation is shown inside the
    // call; stopped, what is left of it and its end are dropped.
    void sansDureeOuArretee()
    {
        irokan::tests::VueEnregistreuse vue;
        AnimateurCoup animateur(vue);
        const Animation a = {EtapeAnimation::Image(1, 1), EtapeAnimation::Pause(500),
                             EtapeAnimation::Image(2, 2)};
        int fins = 0;
        AnimateurCoup::setDureeUnite(0);
        animateur.jouer(a, [&] { ++fins; });
        QCOMPARE(fins, 1);
        QCOMPARE(vue.journal.size(), 2);

        AnimateurCoup::setDureeUnite(200);
        vue.journal.clear();
        animateur.jouer(a, [&] { ++fins; });
        animateur.arreter();
        QTest::qWait(200);
        QCOMPARE(vue.journal, QStringList{"Image 1 graine1.BMP"});
        QCOMPARE(fins, 1);
    }

    // The search's pit comes back on the window's thread, which runs
    // meanwhile; a search stopped is waited for and says nothing.
    void laRechercheSurUnFil()
    {
        Reflexion reflexion;
        const auto fenetre = std::this_thread::get_id();
        std::thread::id fil;
        qint16 recu = -1;
        reflexion.lancer(
            [&fil](const std::atomic<bool>*) {
                fil = std::this_thread::get_id();
                return qint16(9);
            },
            [&](qint16 m) {
                QCOMPARE(std::this_thread::get_id(), fenetre);
                recu = m;
            });
        QCOMPARE(recu, qint16(-1));
        QTRY_COMPARE(recu, qint16(9));
        QVERIFY(fil != fenetre);
        QVERIFY(!reflexion.enCours());

        // A search that runs until told to stop.
        bool fini = false;
        reflexion.lancer(
            [](const std::atomic<bool>* arret) {
                while (!arret->load())
                    std::this_thread::yield();
                return qint16(3);
            },
            [&](qint16) { fini = true; });
        QTest::qWait(50);
        QVERIFY(reflexion.enCours());
        QElapsedTimer montre;
        montre.start();
        reflexion.arreter();
        QVERIFY(montre.elapsed() < 100);
        QTest::qWait(50);
        QVERIFY(!fini);
    }
};

QTEST_MAIN(TestDeroulement)
#include "test_deroulement.moc"
