// The game's commands in the real window, offscreen: taking back and
// replaying, the hint and the marks, the list of moves, saved games, and the
// user's input held while a move is played.
#include "attente.h"
#include "controles.h"
#include "fermeurmessages.h"
#include "game/fichierpartie.h"
#include "ui/adversairemaitre.h"
#include "ui/alveolevue.h"
#include "ui/etiquettenom.h"
#include "ui/fenetrehistorique.h"
#include "ui/form1.h"
#include "ui/lancement.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace irokan::tests::controles;
using irokan::tests::FermeurMessages;
using irokan::ui::Form1;

namespace {

QString TexteCase(QTableWidget* t, int ligne, int colonne)
{
    const QTableWidgetItem* i = t->item(ligne, colonne);
    return i ? i->text() : QString();
}

int Marque(const Form1& f, bool conseil)
{
    for (int i = 0; i < 12; ++i)
        if (conseil ? Alveole(f, i)->conseil() : Alveole(f, i)->dernierCoup()) return i;
    return -1;
}

} // namespace

class TestCommandes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Form1::setDureeUnite(0);
        QDir::setCurrent(QDir::tempPath());
    }

    void menusDuJeu()
    {
        Form1 f;
        const struct
        {
            QAction* action;
            const char* texte;
            QList<QKeySequence> raccourcis;
        } attendus[] = {
            {menuPA(f), "&Annuler le coup", {QKeySequence("Ctrl+Z")}},
            {menuPR(f), "&Refaire le coup", {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}},
            {menuPC(f), "&Conseil", {QKeySequence("H")}},
            {menuPH(f), "&Historique des coups", {QKeySequence("Ctrl+H")}},
            {menuPO(f), "&Ouvrir une partie…", {QKeySequence("Ctrl+O")}},
            {menuPE(f), "&Enregistrer la partie…", {QKeySequence("Ctrl+S")}},
        };
        const QList<QAction*> partie = f.menuBar()->actions().first()->menu()->actions();
        for (const auto& a : attendus) {
            QCOMPARE(a.action->text(), QString::fromUtf8(a.texte));
            QCOMPARE(a.action->shortcuts(), a.raccourcis);
            QVERIFY(partie.contains(a.action));
        }
    }

    // Greyed when there is nothing to take back or replay, and in network
    // play; the keys do what the menu does.
    void annulerEtRefaireAuClavier()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!menuPA(f)->isEnabled());
        QVERIFY(!menuPR(f)->isEnabled());
        const auto depart = f.partie().Etat().Grille;

        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        const auto apres = f.partie().Etat().Grille;
        QVERIFY(apres != depart);
        QVERIFY(menuPA(f)->isEnabled());
        QVERIFY(!menuPR(f)->isEnabled());

        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.partie().Etat().Grille, depart);
        QCOMPARE(FenScoreC(f)->text(), QStringLiteral("0"));
        QVERIFY(!menuPA(f)->isEnabled());
        QVERIFY(menuPR(f)->isEnabled());

        QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().Etat().Grille, apres);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().Etat().Grille, apres);

        irokan::game::Reglages r = f.partie().LireReglages();
        r.JeuReseau = true;
        f.partie().ChangerReglages(r);
        QVERIFY(!menuPA(f)->isEnabled());
        QVERIFY(!menuPC(f)->isEnabled());
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.partie().Etat().Grille, apres);
    }

    void conseilEtDernierCoupMarques()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(Marque(f, true), -1);
        QTest::keyClick(&f, Qt::Key_H);
        ATTENDRE_REPOS(f);
        const int conseil = Marque(f, true);
        QVERIFY(conseil >= 0 && conseil <= 5);
        QCOMPARE(int(f.partie().AlveoleConseillee()), conseil);
        const QImage marquee = Alveole(f, conseil)->grab().toImage();
        Alveole(f, conseil)->setConseil(false);
        QVERIFY(Alveole(f, conseil)->grab().toImage() != marquee); // the mark is drawn
        Alveole(f, conseil)->setConseil(true);

        QTest::mouseClick(Alveole(f, conseil), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QCOMPARE(Marque(f, true), -1);
        const int dernier = Marque(f, false);
        QCOMPARE(dernier, int(f.partie().DernierCoupCalculateur()));
        QVERIFY(dernier >= 6 && dernier <= 11);
    }

    void historiqueSuitLaPartie()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_H, Qt::ControlModifier);
        auto* h = f.fenetreHistorique();
        QVERIFY(h);
        QVERIFY(h->isVisible());
        QVERIFY(!h->isModal());
        QCOMPARE(h->windowTitle(), QStringLiteral("Historique des coups"));
        QCOMPARE(h->Table->horizontalHeaderItem(0)->text(), QStringLiteral("Vous"));
        QCOMPARE(h->Table->horizontalHeaderItem(1)->text(), QStringLiteral("Irokan"));
        QCOMPARE(h->Table->rowCount(), 0);

        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QTest::mouseClick(Alveole(f, 0), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QCOMPARE(h->Table->rowCount(), 2);
        QCOMPARE(TexteCase(h->Table, 0, 0), QStringLiteral("2"));
        const auto& coups = f.partie().historique().Coups();
        QCOMPARE(TexteCase(h->Table, 1, 1).section(' ', 0, 0), QString::number(coups[3].alveole));

        // A take-back leaves the moves listed, greyed, until replaced.
        menuPA(f)->trigger();
        QCOMPARE(h->Table->rowCount(), 2);
        QVERIFY(h->Table->item(1, 0)->font().italic());
        QVERIFY(!h->Table->item(0, 0)->font().italic());
        QVERIFY(h->Etat->text().contains(QStringLiteral("rejoué")));
        QTest::mouseClick(Alveole(f, 1), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QCOMPARE(TexteCase(h->Table, 1, 0), QStringLiteral("1"));
        QVERIFY(!h->Table->item(1, 0)->font().italic());

        // A game the computer opened starts with its move alone on a row.
        irokan::game::Reglages r = f.partie().LireReglages();
        r.CalculateurCommence = true;
        f.partie().ChangerReglages(r);
        menuPN(f)->trigger();
        ATTENDRE_REPOS(f);
        QCOMPARE(h->Table->rowCount(), 1);
        QCOMPARE(TexteCase(h->Table, 0, 0), QString());
        QCOMPARE(TexteCase(h->Table, 0, 1), QStringLiteral("7"));
    }

    // While a move animates, clicks on the board wait and are played after
    // it, in order; the list of moves still takes its input.
    void entreesRetenuesPendantUnCoup()
    {
        Form1::setDureeUnite(20);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        menuPH(f)->trigger();
        auto* h = f.fenetreHistorique();
        QVERIFY(QTest::qWaitForWindowExposed(h));

        bool vuPendant = false;
        QTimer pendant;
        pendant.setInterval(30);
        connect(&pendant, &QTimer::timeout, &f, [&] {
            if (vuPendant || !f.partie().Occupee()) return;
            vuPendant = true;
            // A second click, made during the first exchange, waits.
            QTest::mouseClick(Alveole(f, 0), Qt::LeftButton);
            QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(1));
            // Taking back stays offered: it would stop the move at once.
            QVERIFY(menuPA(f)->isEnabled());
            // The other window is not held.
            const int avant = h->Table->rowCount();
            h->resize(h->width() + 10, h->height());
            QTest::keyClick(h->Table, Qt::Key_Down);
            QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(1));
            QCOMPARE(h->Table->rowCount(), avant);
        });
        pendant.start();
        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(vuPendant, 20000);
        // The held click comes after, as a new exchange.
        QTRY_COMPARE_WITH_TIMEOUT(f.partie().historique().NbJoues(), std::size_t(4), 20000);
        const auto& coups = f.partie().historique().Coups();
        QCOMPARE(int(coups[0].alveole), 2);
        QCOMPARE(int(coups[2].alveole), 0);
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(0));
        Form1::setDureeUnite(0);
    }

    void enregistrerPuisOuvrir()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(Alveole(f, 3), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        const auto joue = f.partie().Etat().Grille;

        // The save dialog, answered as a person would; the extension is added.
        QTimer::singleShot(0, &f, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->selectFile(dossier.filePath("ma partie"));
            QMetaObject::invokeMethod(d, "accept");
        });
        menuPE(f)->trigger();
        const QString chemin = dossier.filePath("ma partie.irokan");
        QVERIFY(QFile::exists(chemin));

        menuPN(f)->trigger();
        QVERIFY(f.partie().Etat().Grille != joue);
        QVERIFY(f.ouvrirFichier(chemin));
        QCOMPARE(f.partie().Etat().Grille, joue);
        for (int i = 0; i < 12; ++i)
            QVERIFY(Alveole(f, i)->fichierAffiche().endsWith(
                QStringLiteral("/graine%1.BMP").arg(joue[i] ? QString::number(joue[i]) : "")));

        // A bad file: one message, nothing changed.
        FermeurMessages fermeur;
        QVERIFY(!f.ouvrirFichier(dossier.filePath("absente.irokan")));
        // Opened, not run: read once it has shown, and no other follows.
        QTRY_COMPARE(fermeur.vus.size(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(fermeur.vus[0].endsWith("|Irokan"));
        QCOMPARE(f.partie().Etat().Grille, joue);
    }

    // A name typed without the suffix: the dialog adds it before it asks
    // whether to replace the file, and the file written is the one it asked
    // about.
    void enregistrerSansSuffixeDemandeAvantDeRemplacer()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString chemin = dossier.filePath("partie.irokan");
        const QByteArray ancienne = "Irokan-partie: 1\nNiveau: 2\nCommence: Vous\n";
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ancienne);
        }
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(Alveole(f, 3), Qt::LeftButton);
        ATTENDRE_REPOS(f);

        for (const bool remplacer : {false, true}) {
            QStringList questions;
            bool choisi = false;
            QTimer reponses;
            reponses.setInterval(10);
            connect(&reponses, &QTimer::timeout, &f, [&] {
                QWidget* modale = QApplication::activeModalWidget();
                if (auto* question = qobject_cast<QMessageBox*>(modale)) {
                    questions << question->text();
                    question->button(remplacer ? QMessageBox::Yes : QMessageBox::No)->click();
                } else if (auto* d = qobject_cast<QFileDialog*>(modale)) {
                    // Typed as a person would; once it has asked and been
                    // told no, the dialog is left.
                    if (choisi) {
                        d->reject();
                        return;
                    }
                    choisi = true;
                    d->selectFile(dossier.filePath("partie"));
                    // Queued: the question it may ask is answered by this
                    // same timer.
                    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                }
            });
            reponses.start();
            menuPE(f)->trigger();
            reponses.stop();

            QCOMPARE(questions.size(), 1);
            QVERIFY2(questions[0].contains("partie.irokan"), qPrintable(questions[0]));
            QFile relue(chemin);
            QVERIFY(relue.open(QIODevice::ReadOnly));
            QCOMPARE(relue.readAll() == ancienne, !remplacer);
            QVERIFY(!QFile::exists(dossier.filePath("partie")));
        }
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{"partie.irokan"});
    }

    // In network play the peer goes on with its game: "Ouvrir une partie…"
    // is greyed, and a file named on the command line is refused.
    void ouvrirGriseEnReseau()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString chemin = dossier.filePath("partie.irokan");
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Irokan-partie: 1\nNiveau: 7\nCommence: Vous\nCoups: 2 9\n");
        }
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(menuPO(f)->isEnabled());
        irokan::game::Reglages r = f.partie().LireReglages();
        r.JeuReseau = true;
        f.partie().ChangerReglages(r);
        QVERIFY(!menuPO(f)->isEnabled());
        QVERIFY(menuPE(f)->isEnabled());

        FermeurMessages fermeur;
        QVERIFY(!f.ouvrirFichier(chemin));
        QTRY_COMPARE(fermeur.vus.size(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY2(fermeur.vus[0].contains("réseau"), qPrintable(fermeur.vus[0]));
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(0));
        QCOMPARE(f.partie().LireReglages().Niveau, qint16(5));

        r.JeuReseau = false;
        f.partie().ChangerReglages(r);
        QVERIFY(menuPO(f)->isEnabled());
    }

    // Ticked, the computer's answers come from the strong search, run while
    // the window keeps drawing and holds the user's input; unticked, from
    // the level. Its tables are built once, then read.
    void adversaireMaitre()
    {
        QTemporaryDir cache;
        QVERIFY(cache.isValid());
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(menuOM(f)->text(), QStringLiteral("Adversaire &Maître"));
        QVERIFY(menuOM(f)->isCheckable());
        QVERIFY(!menuOM(f)->isChecked());
        QVERIFY(!f.partie().Maitre());

        auto adversaire =
            std::make_unique<irokan::ui::AdversaireMaitre>(cache.filePath("vide"), cache.path(), 5);
        const auto* suivi = adversaire.get();
        f.setAdversaireMaitre(std::move(adversaire));
        menuOM(f)->trigger();
        ATTENDRE_MAITRE(f);
        QVERIFY(menuOM(f)->isChecked());
        QVERIFY(f.partie().Maitre());
        QCOMPARE(suivi->bilan().construites, 4);
        QVERIFY(QFile::exists(
            cache.filePath(QString::fromStdString(irokan::engine::BaseFinales::NomFichier(5)))));

        // A search of a fixed time: long enough to see the window at work.
        irokan::engine::LimitesMaitre limites;
        limites.millisecondes = 300;
        f.partie().ChoisirLimites(limites);
        bool vuPendant = false;
        QTimer pendant;
        pendant.setInterval(20);
        connect(&pendant, &QTimer::timeout, &f, [&] {
            if (vuPendant || !f.partie().Occupee()) return;
            vuPendant = true;
            QTest::mouseClick(Alveole(f, 1), Qt::LeftButton);
            QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(1));
        });
        pendant.start();
        QTest::mouseClick(Alveole(f, 0), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(vuPendant, 20000);
        QTRY_COMPARE(f.partie().historique().NbJoues(), std::size_t(4));
        pendant.stop();

        menuOM(f)->trigger();
        QVERIFY(!menuOM(f)->isChecked());
        QVERIFY(!f.partie().Maitre());

        // Another window reads the tables built by the first.
        Form1 g;
        auto relu =
            std::make_unique<irokan::ui::AdversaireMaitre>(cache.filePath("vide"), cache.path(), 5);
        const auto* suiviRelu = relu.get();
        g.setAdversaireMaitre(std::move(relu));
        menuOM(g)->trigger();
        ATTENDRE_MAITRE(g);
        QCOMPARE(suiviRelu->bilan().chargees, 4);
        QCOMPARE(suiviRelu->bilan().construites, 0);
    }

    // While Maître thinks, a new game, a take-back and "Quitter" act at
    // once: the search is stopped and waited for, and nothing of it comes
    // after.
    void nouvellePartieAnnulerEtQuitterPendantLaReflexion()
    {
        QTemporaryDir cache;
        QVERIFY(cache.isValid());
        auto f = std::make_unique<Form1>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->setAdversaireMaitre(
            std::make_unique<irokan::ui::AdversaireMaitre>(cache.filePath("vide"), cache.path(), 5));
        menuOM(*f)->trigger();
        ATTENDRE_MAITRE(*f);
        irokan::engine::LimitesMaitre limites;
        limites.millisecondes = 10000; // far longer than the test waits
        f->partie().ChoisirLimites(limites);

        // F2, then Ctrl+Z (the person's move taken back), then "Quitter".
        for (const int commande : {0, 1, 2}) {
            const bool quitter = commande == 2;
            QTest::mouseClick(Alveole(*f, 2), Qt::LeftButton);
            // The person's move shown, Maître thinks.
            QTRY_COMPARE(f->partie().historique().NbJoues(), std::size_t(1));
            QTest::qWait(100);
            QVERIFY(f->partie().Occupee());
            QElapsedTimer montre;
            montre.start();
            if (!quitter) {
                if (commande == 0)
                    QTest::keyClick(f.get(), Qt::Key_F2);
                else
                    QTest::keyClick(f.get(), Qt::Key_Z, Qt::ControlModifier);
                QVERIFY(!f->partie().Occupee());
                QCOMPARE(f->partie().historique().NbJoues(), std::size_t(0));
                QCOMPARE(f->partie().Etat().Grille[2], qint16(4));
                QCOMPARE(f->partie().Etat().Trait, irokan::game::Cote::H);
                QTest::qWait(300);
                QCOMPARE(f->partie().historique().NbJoues(), std::size_t(0));
                continue;
            }
            menuPQ(*f)->trigger();
            QVERIFY(!f->isVisible());
            f.reset();
            QVERIFY2(montre.elapsed() < 1000, qPrintable(QString::number(montre.elapsed())));
        }
    }

    // Ticked, both rows are played by clicks and named "Joueur 1" and
    // "Joueur 2", on whichever side of the screen they stand; greyed in
    // network play, where the names are the usual ones.
    void deuxJoueurs()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QList<QAction*> options = f.menuBar()->actions()[1]->menu()->actions();
        QCOMPARE(options.indexOf(menuOD(f)), options.indexOf(menuOM(f)) + 1);
        QCOMPARE(menuOD(f)->text(), QStringLiteral("&Deux joueurs"));
        QVERIFY(menuOD(f)->isCheckable());
        QVERIFY(!menuOD(f)->isChecked());
        QVERIFY(menuOD(f)->isEnabled());

        menuOD(f)->trigger();
        QVERIFY(menuOD(f)->isChecked());
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Joueur 1"));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Joueur 2"));
        // A screen reader names each row's player too.
        QVERIFY(Alveole(f, 8)->accessibleDescription().contains(QStringLiteral("Joueur 2")));
        QVERIFY(FenScoreH(f)->accessibleName().contains(QStringLiteral("Joueur 1")));
        menuPH(f)->trigger();
        auto* h = f.fenetreHistorique();
        // The keys below go to the board's window: it is the active one
        // again while the match's flow lets the list of moves come up.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(h->Table->horizontalHeaderItem(0)->text(), QStringLiteral("Joueur 1"));
        QCOMPARE(h->Table->horizontalHeaderItem(1)->text(), QStringLiteral("Joueur 2"));

        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(1));
        QCOMPARE(Marque(f, false), 2);
        // The top row is played from the keyboard as by a click.
        Alveole(f, 8)->setFocus();
        QTest::keyClick(Alveole(f, 8), Qt::Key_Return);
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(2));
        QCOMPARE(Marque(f, false), 8);
        QCOMPARE(TexteCase(h->Table, 0, 1), QStringLiteral("8"));
        // The hint speaks for the row to move.
        QTest::mouseClick(Alveole(f, 0), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QTest::keyClick(&f, Qt::Key_H);
        ATTENDRE_REPOS(f);
        QVERIFY(Marque(f, true) >= 6);
        // One move back at a time.
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(2));
        QVERIFY(menuPR(f)->isEnabled());

        // The names follow their rows when the rows are exchanged.
        menuOE(f)->trigger();
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Joueur 2"));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Joueur 1"));
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.partie().Etat().Trait, irokan::game::Cote::C);

        // Unticked on the top row's turn: the computer plays it at once.
        menuOD(f)->trigger();
        ATTENDRE_REPOS(f);
        QVERIFY(!menuOD(f)->isChecked());
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(2));
        QCOMPARE(f.partie().Etat().Trait, irokan::game::Cote::H);
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Irokan "));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Vous"));
        QCOMPARE(h->Table->horizontalHeaderItem(0)->text(), QStringLiteral("Vous"));
        menuOE(f)->trigger();
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Vous"));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Irokan "));

        menuOD(f)->trigger();
        irokan::game::Reglages r = f.partie().LireReglages();
        r.JeuReseau = true;
        f.partie().ChangerReglages(r);
        QVERIFY(!menuOD(f)->isEnabled());
        QVERIFY(menuOD(f)->isChecked());
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Vous"));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Irokan "));
        r.JeuReseau = false;
        f.partie().ChangerReglages(r);
        QVERIFY(menuOD(f)->isEnabled());
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Joueur 1"));
    }

    // "irokan FILE": the saved game is opened once the window is up.
    void partieDeLaLigneDeCommande()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString chemin = dossier.filePath("ouverture.irokan");
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Irokan-partie: 1\nNiveau: 7\nCommence: Vous\nCoups: 2 9 0\n");
        f.close();

        const auto fenetre = irokan::ui::OuvrirFenetrePrincipale(chemin);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QTRY_COMPARE(fenetre->partie().historique().NbJoues(), std::size_t(4));
        QCOMPARE(fenetre->partie().LireReglages().Niveau, qint16(7));
        QCOMPARE(int(fenetre->partie().historique().Coups()[2].alveole), 0);
    }
};

QTEST_MAIN(TestCommandes)
#include "test_commandes.moc"
