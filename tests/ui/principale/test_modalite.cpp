// While a dialog or a message box of the main window is open, only the main
// window is blocked: the help, a window of its own, still takes the user's
// keys. Input is delivered as the window system delivers it, where a modal
// window drops what it blocks; offscreen.
#include "attente.h"
#include "controles.h"
#include "game/explications.h"
#include "ui/alveolevue.h"
#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace irokan::tests::controles;
using irokan::ui::Form1;

namespace {

// What the test saw while the dialog was open.
struct Constat
{
    QString modal;
    bool aideDefile = false;
    qint16 grainesApresClic = -1;
};

// The message boxes of `f` on the screen, as "text|description".
QStringList BoitesVisibles(const Form1& f)
{
    QStringList vues;
    for (const QMessageBox* b : f.findChildren<QMessageBox*>())
        if (b->isVisible()) vues << b->text() + "|" + b->accessibleDescription();
    return vues;
}

QMessageBox* BoiteOuverte(const Form1& f)
{
    for (QMessageBox* b : f.findChildren<QMessageBox*>())
        if (b->isVisible()) return b;
    return nullptr;
}

// Clicks pit 0 of the main window through the window system, as a user would.
void cliquerAlveoleZero(Form1& f)
{
    const QPoint centre = Alveole(f, 0)->mapTo(&f, Alveole(f, 0)->rect().center());
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, centre);
}

} // namespace

class TestModalite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        // The help file is looked up in the current directory first: one of
        // our own, long enough to scroll in a small window. Holding no
        // pictures, the directory leaves them to the data directory.
        QVERIFY(dossier_.isValid());
        QFile aide(dossier_.filePath(QStringLiteral("Irokan.hlp")));
        QVERIFY(aide.open(QIODevice::WriteOnly));
        aide.write("@sujet 1 Une longue rubrique\n");
        for (int i = 0; i < 200; ++i)
            aide.write("Une ligne de la rubrique, suivie d'une ligne vide.\n\n");
        aide.close();
        QDir::setCurrent(dossier_.path());
    }

    void seuleLaFenetreDuJeuEstBloquee_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("classe");
        QTest::newRow("Paramètres") << "menuOP"
                                    << "irokan::ui::FormP";
        QTest::newRow("Configuration Spéciale") << "menuOS"
                                                << "irokan::ui::FormS";
        QTest::newRow("boîte de message") << "menuIA"
                                          << "QMessageBox";
    }

    void seuleLaFenetreDuJeuEstBloquee()
    {
        QFETCH(QString, commande);
        QFETCH(QString, classe);

        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        menuIR(f)->trigger();
        QWidget* aide = f.aide().fenetre();
        QVERIFY(!f.aide().enErreur());
        QTextBrowser* navigateur = f.aide().navigateur();
        aide->resize(320, 160);
        QVERIFY(QTest::qWaitForWindowExposed(aide));
        navigateur->setFocus();
        QScrollBar* defilement = navigateur->verticalScrollBar();
        QVERIFY(defilement->maximum() > 0);
        QCOMPARE(defilement->value(), 0);

        QAction* action = commande == "menuOP"   ? menuOP(f)
                          : commande == "menuOS" ? menuOS(f)
                                                 : menuIA(f);
        Constat vu;
        QTimer::singleShot(0, &f, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            vu.modal = QString::fromLatin1(modal->metaObject()->className());
            QTest::keyClick(aide->windowHandle(), Qt::Key_PageDown);
            vu.aideDefile = defilement->value() > 0;
            cliquerAlveoleZero(f);
            vu.grainesApresClic = f.partie().Etat().Grille[0];
            if (auto* boite = qobject_cast<QMessageBox*>(modal))
                boite->accept();
            else
                qobject_cast<QDialog*>(modal)->reject();
        });
        action->trigger();

        QCOMPARE(vu.modal, classe);
        QVERIFY(vu.aideDefile);
        QCOMPARE(vu.grainesApresClic, qint16(4));
        // The same click, once the dialog has closed, plays pit 0.
        cliquerAlveoleZero(f);
        QCOMPARE(f.partie().Etat().Grille[0], qint16(0));
    }

    // A refused move is told in a box that is opened, not run: the click
    // returns with the box on the screen, window-modal. The clicks made
    // during a move are answered after it in order, each refused one by its
    // own box, the next click waiting until that box has been closed; a
    // press that reaches the board while a box is open (a screen reader's)
    // waits its turn too. Never two boxes at once.
    void lesCoupsRefusesUnParUn()
    {
        using irokan::game::Cote;
        using irokan::game::Explications;
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Alveole_Click(8);
        QCOMPARE(BoitesVisibles(f),
                 QStringList{"Coup illégal|" +
                             Explications::Refus(f.partie().Etat().Grille, Cote::H, 8)});
        QCOMPARE(BoiteOuverte(f)->windowModality(), Qt::WindowModal);
        QCOMPARE(BoiteOuverte(f)->windowTitle(), QStringLiteral("Irokan"));
        BoiteOuverte(f)->accept();
        QTRY_VERIFY(BoitesVisibles(f).isEmpty());
        ATTENDRE_REPOS(f);

        // The computer thinks on its worker: the clicks wait.
        f.Alveole_Click(2);
        QVERIFY(f.partie().Occupee());
        for (const int p : {2, 9, 3})
            f.Alveole_Click(p);
        QTRY_VERIFY(!BoitesVisibles(f).isEmpty());
        const irokan::game::Plateau apresEchange = f.partie().Etat().Grille;
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(2));
        QCOMPARE(BoitesVisibles(f),
                 QStringList{"Coup illégal|" + Explications::Refus(apresEchange, Cote::H, 2)});
        // The board takes no click meanwhile; a press that reaches the match
        // anyway waits behind the clicks before it.
        QVERIFY(f.partie().Occupee());
        f.Alveole_Click(10);
        QCOMPARE(BoitesVisibles(f).size(), 1);
        BoiteOuverte(f)->accept();
        QTRY_COMPARE(BoitesVisibles(f),
                     QStringList{"Coup illégal|" + Explications::Refus(apresEchange, Cote::H, 9)});
        QCOMPARE(f.partie().Etat().Grille, apresEchange);
        BoiteOuverte(f)->accept();
        // Pit 3 is played, and the press on pit 10 after it finds the
        // computer thinking: it waits for the exchange's end.
        QTRY_VERIFY(!BoitesVisibles(f).isEmpty());
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(4));
        QCOMPARE(BoitesVisibles(f),
                 QStringList{"Coup illégal|" +
                             Explications::Refus(f.partie().Etat().Grille, Cote::H, 10)});
        BoiteOuverte(f)->accept();
        ATTENDRE_REPOS(f);
        QVERIFY(BoitesVisibles(f).isEmpty());
        QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(0));
    }

    // A failure told while a refused move's box is open comes after it.
    void lesBoitesSeSuivent()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Alveole_Click(8);
        QVERIFY(!f.ouvrirFichier(dossier_.filePath(QStringLiteral("absente.irokan"))));
        QCOMPARE(BoitesVisibles(f).size(), 1);
        QCOMPARE(BoiteOuverte(f)->text(), QStringLiteral("Coup illégal"));
        BoiteOuverte(f)->accept();
        QTRY_COMPARE(BoitesVisibles(f).size(), 1);
        QVERIFY2(BoiteOuverte(f)->text().contains(QStringLiteral("absente.irokan")),
                 qPrintable(BoiteOuverte(f)->text()));
        BoiteOuverte(f)->accept();
        QTRY_VERIFY(BoitesVisibles(f).isEmpty());
        ATTENDRE_REPOS(f);
    }

private:
    QTemporaryDir dossier_;
};

QTEST_MAIN(TestModalite)
#include "test_modalite.moc"
