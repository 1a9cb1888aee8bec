// A meeting with a friend from the window's side, two of them over the
// loopback: who starts, the take-back question answered no then yes with the
// same moves taken back on both sides, a resignation and the next game, the
// friend leaving, the link lost; the friend's name always plain text.

#include "net/joueurami.h"
#include "net/lienami.h"
#include "ui/partieami.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <memory>

using irokan::net::LienAmi;
using irokan::ui::ChoixAmi;
using irokan::ui::PartieAmi;

namespace {

// One side: its window, its meeting and what the hooks were told.
struct Cote
{
    QWidget fenetre;
    std::unique_ptr<PartieAmi> partie;
    QList<bool> commencees;
    std::unique_ptr<irokan::net::JoueurAmi> joueur; // the friend's, as the match keeps it
    QList<int> reprises;
    QList<bool> abandons;
    int fins = 0;

    void brancher()
    {
        PartieAmi::Crochets c;
        c.commencer = [this](bool moiDAbord, std::unique_ptr<irokan::net::JoueurAmi> ami) {
            QVERIFY(ami);
            commencees << moiDAbord;
            joueur = std::move(ami);
        };
        c.reprendre = [this](int n) { reprises << n; };
        c.abandon = [this](bool gagne) { abandons << gagne; };
        c.fin = [this] { ++fins; };
        partie->ChoisirCrochets(c);
    }
    LienAmi& lien() { return *partie->lien(); }
    // The box of `nom` open over the window, if any.
    QMessageBox* boite(const char* nom)
    {
        for (QMessageBox* b : fenetre.findChildren<QMessageBox*>(QString::fromLatin1(nom)))
            if (b->isVisible()) return b;
        return nullptr;
    }
};

void rencontrer(Cote& attend, Cote& rejoint, const QString& nomB, ChoixAmi::Commence qui)
{
    auto la = std::make_unique<LienAmi>(QStringLiteral("Awa"));
    auto lb = std::make_unique<LienAmi>(nomB);
    QString erreur;
    QVERIFY2(la->Attendre(0, &erreur), qPrintable(erreur));
    lb->Rejoindre(QStringLiteral("127.0.0.1"), la->portEcoute());
    QTRY_VERIFY_WITH_TIMEOUT(
        la->phase() == LienAmi::Phase::Liee && lb->phase() == LienAmi::Phase::Liee, 5000);
    ChoixAmi ca;
    ca.commence = qui;
    ChoixAmi cb;
    cb.attendre = false;
    attend.partie = std::make_unique<PartieAmi>(std::move(la), ca, &attend.fenetre);
    rejoint.partie = std::make_unique<PartieAmi>(std::move(lb), cb, &rejoint.fenetre);
    attend.brancher();
    rejoint.brancher();
}

} // namespace

class PartieAmiTest : public QObject
{
    Q_OBJECT

private slots:
    void quiCommence();
    void repriseRefuseePuisAccordee();
    void abandonEtPartieSuivante();
    void departEtLiaisonPerdue();
    void coupNonTransmisArreteLaPartie();
};

void PartieAmiTest::quiCommence()
{
    for (const auto qui : {ChoixAmi::Commence::Moi, ChoixAmi::Commence::Ami}) {
        Cote a, b;
        rencontrer(a, b, QStringLiteral("Bob"), qui);
        b.partie->Demarrer(); // the one who joins starts nothing
        QTest::qWait(50);
        QVERIFY(b.commencees.isEmpty());
        a.partie->Demarrer();
        QTRY_COMPARE_WITH_TIMEOUT(b.commencees.size(), 1, 5000);
        const bool aDAbord = qui == ChoixAmi::Commence::Moi;
        QCOMPARE(a.commencees, QList<bool>{aDAbord});
        QCOMPARE(b.commencees, QList<bool>{!aDAbord});
    }
}

void PartieAmiTest::repriseRefuseePuisAccordee()
{
    Cote a, b;
    rencontrer(a, b, QStringLiteral("Bob"), ChoixAmi::Commence::Ami);
    a.partie->Demarrer();
    QTRY_COMPARE_WITH_TIMEOUT(b.commencees.size(), 1, 5000);
    QVERIFY(!b.partie->PeutAnnuler()); // nothing played yet
    QVERIFY(b.lien().Jouer(2));
    QTRY_VERIFY_WITH_TIMEOUT(a.lien().etat().Trait == irokan::game::Cote::H, 5000);
    QVERIFY(a.lien().Jouer(0));
    QTRY_VERIFY_WITH_TIMEOUT(b.lien().etat().Trait == irokan::game::Cote::H, 5000);

    QVERIFY(b.partie->DemanderAnnulation());
    QVERIFY(!b.partie->PeutAnnuler()); // once at a time
    QTRY_VERIFY_WITH_TIMEOUT(a.boite("questionReprise"), 5000);
    QMessageBox* question = a.boite("questionReprise");
    QCOMPARE(question->text(),
             QStringLiteral("Bob demande à reprendre son dernier coup. Accepter ?"));
    QVERIFY(!a.partie->PeutAnnuler()); // the question first
    question->button(QMessageBox::No)->click();
    QTRY_VERIFY_WITH_TIMEOUT(b.boite("messageAmi"), 5000);
    QCOMPARE(b.boite("messageAmi")->text(), QStringLiteral("Awa refuse de reprendre le coup."));
    b.boite("messageAmi")->close();
    QVERIFY(a.reprises.isEmpty() && b.reprises.isEmpty());

    QVERIFY(b.partie->DemanderAnnulation());
    QTRY_VERIFY_WITH_TIMEOUT(a.boite("questionReprise"), 5000);
    a.boite("questionReprise")->button(QMessageBox::Yes)->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.reprises.size(), 1, 5000);
    // Bob's move and Awa's reply, on both sides.
    QCOMPARE(a.reprises, QList<int>{2});
    QCOMPARE(b.reprises, QList<int>{2});
    QVERIFY(b.partie->PeutAnnuler() == false); // nothing of Bob's left to take back
    QVERIFY(b.lien().Jouer(3));
}

void PartieAmiTest::abandonEtPartieSuivante()
{
    Cote a, b;
    rencontrer(a, b, QStringLiteral("Bob"), ChoixAmi::Commence::Moi);
    a.partie->Demarrer();
    QTRY_COMPARE_WITH_TIMEOUT(b.commencees.size(), 1, 5000);
    QVERIFY(a.lien().Jouer(1));
    QVERIFY(a.partie->Abandonner());
    QCOMPARE(a.abandons, QList<bool>{false});
    QVERIFY(a.boite("messageAmi"));
    QCOMPARE(a.boite("messageAmi")->text(), QStringLiteral("Bob a gagné"));
    QTRY_COMPARE_WITH_TIMEOUT(b.abandons, QList<bool>{true}, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(b.boite("messageAmi"), 5000);
    QCOMPARE(b.boite("messageAmi")->text(), QStringLiteral("Vous avez gagné"));
    QCOMPARE(b.boite("messageAmi")->windowTitle(), QStringLiteral("Awa abandonne"));
    // Closing the box on the side that joins starts nothing; on the side
    // that waits, the next game.
    b.boite("messageAmi")->close();
    QTest::qWait(50);
    QCOMPARE(b.commencees.size(), 1);
    a.boite("messageAmi")->close();
    QTRY_COMPARE_WITH_TIMEOUT(b.commencees.size(), 2, 5000);
    QCOMPARE(a.commencees.size(), 2);
}

void PartieAmiTest::departEtLiaisonPerdue()
{
    {
        Cote a, b;
        rencontrer(a, b, QStringLiteral("Bob"), ChoixAmi::Commence::Moi);
        a.partie->Demarrer();
        QTRY_COMPARE_WITH_TIMEOUT(b.commencees.size(), 1, 5000);
        b.partie->Quitter();
        QVERIFY(!b.partie->enCours());
        QCOMPARE(b.fins, 0);
        QTRY_COMPARE_WITH_TIMEOUT(a.fins, 1, 5000);
        QCOMPARE(a.boite("messageAmi")->text(), QStringLiteral("Bob a quitté la partie."));
        QVERIFY(!a.partie->enCours());
        QVERIFY(!a.partie->PeutAnnuler());
    }
    {
        Cote a, b;
        rencontrer(a, b, QStringLiteral("<b>Bob</b>"), ChoixAmi::Commence::Moi);
        a.partie->Demarrer();
        QTRY_COMPARE_WITH_TIMEOUT(b.commencees.size(), 1, 5000);
        b.partie.reset(); // its program goes away without a word
        QTRY_COMPARE_WITH_TIMEOUT(a.fins, 1, 5000);
        QMessageBox* m = a.boite("messageAmi");
        QCOMPARE(m->text(), QStringLiteral("La liaison avec <b>Bob</b> est perdue : le programme "
                                           "d'en face a fermé la liaison sans dire au revoir."));
        QCOMPARE(m->textFormat(), Qt::PlainText);
    }
}

// The match played a move the link would not send (here: while this side's
// own take-back waits for its answer): the boards would differ, so the game
// with the friend stops, and says why.
void PartieAmiTest::coupNonTransmisArreteLaPartie()
{
    Cote a, b;
    rencontrer(a, b, QStringLiteral("Bob"), ChoixAmi::Commence::Moi);
    a.partie->Demarrer();
    QTRY_COMPARE_WITH_TIMEOUT(b.commencees.size(), 1, 5000);
    a.joueur->CoupJoue(irokan::game::Cote::H, 1);
    QTRY_VERIFY_WITH_TIMEOUT(b.lien().etat().Trait == irokan::game::Cote::H, 5000);
    QVERIFY(b.lien().Jouer(0));
    QTRY_VERIFY_WITH_TIMEOUT(a.lien().etat().Trait == irokan::game::Cote::H, 5000);
    QVERIFY(a.partie->DemanderAnnulation());
    a.joueur->CoupJoue(irokan::game::Cote::H, 2);
    QCOMPARE(a.fins, 1);
    QVERIFY(!a.partie->enCours());
    QCOMPARE(a.boite("messageAmi")->text(),
             QStringLiteral("Le coup de la case 2 n'a pas pu être envoyé à Bob : les deux plateaux "
                            "ne sont plus les mêmes et la partie s'arrête."));
    QTRY_COMPARE_WITH_TIMEOUT(b.fins, 1, 5000);
}

int executerTestsPartieAmi(int argc, char** argv)
{
    PartieAmiTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "partieami_test.moc"
