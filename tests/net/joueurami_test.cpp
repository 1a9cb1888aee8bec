// The friend as a player of the match: its moves, received through a real
// link, answer the match's requests whether they come before or after them;
// this copy's moves go out once played; a move the link will not send is
// said; a take-back drops a move not played yet.
#include "net/joueurami.h"
#include "net/lienami.h"

#include <QSignalSpy>
#include <QTest>

using irokan::game::Cote;
using irokan::game::EtatPartie;
using irokan::net::JoueurAmi;
using irokan::net::LienAmi;

class TestJoueurAmi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        attend = std::make_unique<LienAmi>(QStringLiteral("Awa"));
        rejoint = std::make_unique<LienAmi>(QStringLiteral("Bob"));
        QString erreur;
        QVERIFY2(attend->Attendre(0, &erreur), qPrintable(erreur));
        rejoint->Rejoindre(QStringLiteral("127.0.0.1"), attend->portEcoute());
        QTRY_VERIFY_WITH_TIMEOUT(attend->phase() == LienAmi::Phase::Liee &&
                                     rejoint->phase() == LienAmi::Phase::Liee,
                                 5000);
    }
    void cleanup()
    {
        attend.reset();
        rejoint.reset();
    }

    void coupsDansLesDeuxSens();
    void coupArriveAvantLaDemande();
    void arreterPuisRedemander();
    void coupNonTransmis();
    void repriseOublieLeCoupEnAttente();

private:
    std::unique_ptr<LienAmi> attend, rejoint;
};

void TestJoueurAmi::coupsDansLesDeuxSens()
{
    JoueurAmi ami(attend.get());
    QSignalSpy choisis(&ami, &JoueurAmi::CoupChoisi);
    QSignalSpy recusB(rejoint.get(), &LienAmi::coupRecu);
    QVERIFY(ami.EstPersonne() == false);
    QVERIFY(attend->NouvellePartie(true));
    QTRY_VERIFY_WITH_TIMEOUT(rejoint->partieEnCours(), 5000);

    // This copy's move, once played, reaches the friend; the friend's own
    // moves, told back to it, are not sent again.
    ami.CoupJoue(Cote::H, 2);
    QTRY_COMPARE_WITH_TIMEOUT(recusB.count(), 1, 5000);
    QCOMPARE(recusB.at(0).at(0).value<qint16>(), qint16(8));

    ami.DemanderCoup(attend->etat(), Cote::C);
    QTest::qWait(50);
    QCOMPARE(choisis.count(), 0);
    QVERIFY(rejoint->Jouer(4));
    QTRY_COMPARE_WITH_TIMEOUT(choisis.count(), 1, 5000);
    QCOMPARE(choisis.at(0).at(0).value<qint16>(), qint16(10));
    ami.CoupJoue(Cote::C, 10);
    QTest::qWait(50);
    QCOMPARE(recusB.count(), 1);
    QCOMPARE(choisis.count(), 1);
}

void TestJoueurAmi::coupArriveAvantLaDemande()
{
    JoueurAmi ami(attend.get());
    QSignalSpy choisis(&ami, &JoueurAmi::CoupChoisi);
    QVERIFY(attend->NouvellePartie(false));
    QTRY_VERIFY_WITH_TIMEOUT(rejoint->partieEnCours(), 5000);
    QVERIFY(rejoint->Jouer(0));
    QTRY_COMPARE(attend->etat().Trait, Cote::H);
    QCOMPARE(choisis.count(), 0);
    // The match asks after its animation: the move is given at once.
    ami.DemanderCoup(attend->etat(), Cote::C);
    QCOMPARE(choisis.count(), 1);
    QCOMPARE(choisis.at(0).at(0).value<qint16>(), qint16(6));
    // Once only.
    ami.DemanderCoup(attend->etat(), Cote::C);
    QCOMPARE(choisis.count(), 1);
}

void TestJoueurAmi::arreterPuisRedemander()
{
    JoueurAmi ami(attend.get());
    QSignalSpy choisis(&ami, &JoueurAmi::CoupChoisi);
    QVERIFY(attend->NouvellePartie(false));
    QTRY_VERIFY_WITH_TIMEOUT(rejoint->partieEnCours(), 5000);
    ami.DemanderCoup(attend->etat(), Cote::C);
    ami.Arreter();
    QVERIFY(rejoint->Jouer(1));
    QTRY_COMPARE(attend->etat().Trait, Cote::H);
    QCOMPARE(choisis.count(), 0); // stopped: kept for the next request
    ami.DemanderCoup(attend->etat(), Cote::C);
    QCOMPARE(choisis.count(), 1);
    QCOMPARE(choisis.at(0).at(0).value<qint16>(), qint16(7));
}

void TestJoueurAmi::coupNonTransmis()
{
    JoueurAmi ami(attend.get());
    QSignalSpy refuses(&ami, &JoueurAmi::CoupNonTransmis);
    // No game yet: the link sends nothing, and says so.
    ami.CoupJoue(Cote::H, 3);
    QCOMPARE(refuses.count(), 1);
    QCOMPARE(refuses.at(0).at(0).value<qint16>(), qint16(3));
}

void TestJoueurAmi::repriseOublieLeCoupEnAttente()
{
    JoueurAmi ami(attend.get());
    QSignalSpy choisis(&ami, &JoueurAmi::CoupChoisi);
    QVERIFY(attend->NouvellePartie(true));
    QTRY_VERIFY_WITH_TIMEOUT(rejoint->partieEnCours(), 5000);
    ami.CoupJoue(Cote::H, 5);
    QTRY_COMPARE(rejoint->etat().Trait, Cote::H);
    QVERIFY(rejoint->Jouer(2));
    QTRY_COMPARE(attend->etat().Trait, Cote::H);
    // This copy takes back its move and the friend's reply before the match
    // had asked for that reply.
    QSignalSpy repris(attend.get(), &LienAmi::coupsRepris);
    QObject::connect(rejoint.get(), &LienAmi::annulationDemandeeParAmi, rejoint.get(),
                     [this] { rejoint->RepondreAnnulation(true); });
    QVERIFY(attend->DemanderAnnulation());
    QTRY_COMPARE_WITH_TIMEOUT(repris.count(), 1, 5000);
    QCOMPARE(repris.at(0).at(0).toInt(), 2);
    ami.DemanderCoup(attend->etat(), Cote::C);
    QCOMPARE(choisis.count(), 0);
}

QTEST_GUILESS_MAIN(TestJoueurAmi)
#include "joueurami_test.moc"
