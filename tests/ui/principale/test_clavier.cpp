// The main window from the keyboard and through assistive technology,
// offscreen: what a screen reader reads of the board and of the other
// controls; the keys that move the focus and play a pit, played as clicks
// are, held during a move as clicks are; the focus mark.
#include "attente.h"
#include "controles.h"
#include "fermeurmessages.h"
#include "platform/langue.h"
#include "ui/alveolevue.h"
#include "ui/form1.h"
#include "ui/navigationplateau.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace irokan::tests::controles;
using irokan::tests::FermeurMessages;
using irokan::ui::AlveoleVue;
using irokan::ui::Form1;

namespace {

QAccessibleInterface* Accessible(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}

QString Nom(QObject* o)
{
    return Accessible(o)->text(QAccessible::Name);
}

QString Description(QObject* o)
{
    return Accessible(o)->text(QAccessible::Description);
}

bool Montrer(Form1& f)
{
    f.show();
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
}

// A key as the window system brings it: to the window, which hands it to
// the widget that has the focus at that moment, or to a shortcut.
void Touche(Form1& f, Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    QTest::keyClick(f.windowHandle(), touche, modificateurs);
}

QList<int> CoupsJoues(Form1& f)
{
    QList<int> coups;
    for (const auto& c : f.partie().historique().Coups())
        coups << c.alveole;
    return coups;
}

// The name a pit must have: one seed or none in the singular.
QString NomAttendu(int alveole, int graines)
{
    return QStringLiteral("Alvéole %1, %2 %3")
        .arg(alveole)
        .arg(graines)
        .arg(graines > 1 ? QStringLiteral("graines") : QStringLiteral("graine"));
}

int AlveoleAyantLeFocus(const Form1& f)
{
    for (int i = 0; i < 12; ++i)
        if (Alveole(f, i)->hasFocus()) return i;
    return -1;
}

} // namespace

class TestClavier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        QDir::setCurrent(QDir::tempPath());
        // French, as the program starts in it, with its plural forms.
        irokan::platform::InstallerLangue(irokan::platform::LangueSource);
    }

    void cleanup()
    {
        irokan::platform::InstallerLangue(irokan::platform::LangueSource);
        QCoreApplication::sendPostedEvents();
    }

    // Every pit a push button named with its number and count, described by
    // its row; the other controls named with what they show.
    void lecteurDEcranLitLePlateau()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        for (int i = 0; i < 12; ++i) {
            QAccessibleInterface* a = Accessible(Alveole(f, i));
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Alvéole %1, 4 graines").arg(i));
            QCOMPARE(a->text(QAccessible::Description),
                     i < 6 ? QStringLiteral("Rangée : Vous") : QStringLiteral("Rangée : Irokan"));
            QVERIFY(a->state().focusable);
            QCOMPARE(bool(a->state().focused), i == 0);
            QVERIFY(a->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
        QCOMPARE(Nom(FenScoreH(f)), QStringLiteral("Graines prises par Vous : 0"));
        QCOMPARE(Nom(FenScoreC(f)), QStringLiteral("Graines prises par Irokan : 0"));
        QCOMPARE(Nom(PenduleH(f)), QStringLiteral("Pendule (Vous) : %1").arg(PenduleH(f)->text()));
        QCOMPARE(Nom(PenduleC(f)), QStringLiteral("Pendule (Irokan) : 10:00"));
        QCOMPARE(Nom(Heure(f)), QStringLiteral("Date et heure : %1").arg(Heure(f)->text()));
        QCOMPARE(Nom(Demarrer(f)), QStringLiteral("Démarrer une (nouvelle) partie"));
    }

    // The names follow the game: the pits' counts, the captured seeds, the
    // marks.
    void lesNomsSuiventLaPartie()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        // Pit 5 with 2 seeds makes pits 6 and 7 hold 2 each, and takes them.
        f.partie().PoserPosition({4, 4, 4, 4, 4, 2, 1, 1, 4, 4, 4, 4, 0});
        for (int i = 0; i < 12; ++i)
            f.partie().Maj(qint16(i));
        QCOMPARE(Nom(Alveole(f, 6)), QStringLiteral("Alvéole 6, 1 graine"));

        Alveole(f, 5)->setFocus();
        Touche(f, Qt::Key_Return);
        ATTENDRE_REPOS(f);
        QCOMPARE(CoupsJoues(f).size(), 2);
        QCOMPARE(CoupsJoues(f).first(), 5);
        QCOMPARE(FenScoreH(f)->text(), QStringLiteral("4"));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(Nom(Alveole(f, i)), NomAttendu(i, f.partie().Etat().Grille[i]));
        QCOMPARE(Nom(FenScoreH(f)), QStringLiteral("Graines prises par Vous : 4"));

        // The computer's last move and the hint are in the descriptions, and
        // so is any further text given to a pit.
        const int dernier = f.partie().DernierCoupCalculateur();
        QVERIFY(dernier >= 6);
        QCOMPARE(Description(Alveole(f, dernier)),
                 QStringLiteral("Rangée : Irokan, dernier coup joué"));
        menuPC(f)->trigger();
        ATTENDRE_REPOS(f);
        const int conseil = f.partie().AlveoleConseillee();
        QVERIFY(conseil >= 0 && conseil < 6);
        QCOMPARE(Description(Alveole(f, conseil)), QStringLiteral("Rangée : Vous, coup conseillé"));
        Alveole(f, conseil)->setTexteSupplementaire(QStringLiteral("valeur +3"));
        QCOMPARE(Description(Alveole(f, conseil)),
                 QStringLiteral("Rangée : Vous, coup conseillé, valeur +3"));
        // The marks go with the next move.
        Alveole(f, conseil)->setTexteSupplementaire(QString());
        Touche(f, Qt::Key(Qt::Key_0 + conseil));
        ATTENDRE_REPOS(f);
        QCOMPARE(Description(Alveole(f, conseil)), QStringLiteral("Rangée : Vous"));
    }

    // In English, from the moment the language changes.
    void enAnglais()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        f.partie().PoserPosition({0, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0});
        for (int i = 0; i < 12; ++i)
            f.partie().Maj(qint16(i));
        irokan::platform::InstallerLangue(QStringLiteral("en"));
        // Each widget hears of it in its turn.
        QTRY_COMPARE(Nom(Alveole(f, 0)), QStringLiteral("Pit 0, 0 seeds"));
        QCOMPARE(Nom(Alveole(f, 1)), QStringLiteral("Pit 1, 1 seed"));
        QCOMPARE(Nom(Alveole(f, 3)), QStringLiteral("Pit 3, 4 seeds"));
        QCOMPARE(Description(Alveole(f, 3)), QStringLiteral("Row: You"));
        QCOMPARE(Nom(FenScoreH(f)), QStringLiteral("Seeds captured by You: 0"));
        QCOMPARE(Nom(PenduleC(f)), QStringLiteral("Clock (Irokan): 10:00"));
        QVERIFY(Nom(Heure(f)).startsWith(QStringLiteral("Date and time: ")));
        irokan::platform::InstallerLangue(irokan::platform::LangueSource);
        QTRY_COMPARE(Nom(Alveole(f, 1)), QStringLiteral("Alvéole 1, 1 graine"));
        QCOMPARE(Nom(FenScoreH(f)), QStringLiteral("Graines prises par Vous : 0"));
    }

    // The players' names stay with their side when the rows are exchanged.
    void nomsApresEchange()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        menuOE(f)->trigger();
        QCOMPARE(f.nomJoueur(irokan::game::Cote::H), QStringLiteral("Vous"));
        QCOMPARE(Nom(FenScoreH(f)), QStringLiteral("Graines prises par Vous : 0"));
        QCOMPARE(Nom(PenduleC(f)), QStringLiteral("Pendule (Irokan) : 10:00"));
        QCOMPARE(Description(Alveole(f, 0)), QStringLiteral("Rangée : Vous"));
        QCOMPARE(Description(Alveole(f, 11)), QStringLiteral("Rangée : Irokan"));
        menuOE(f)->trigger();
        QCOMPARE(Nom(FenScoreC(f)), QStringLiteral("Graines prises par Irokan : 0"));
    }

    // The board has the keyboard from the start; Tab goes from it to the
    // button, the music player and back to the pit it left.
    void focusEtTabulation()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 0));
        Touche(f, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 1));

        auto* play = Musique(f)->findChild<QToolButton*>(QStringLiteral("boutonPlay"));
        QVERIFY(play);
        const QList<QWidget*> chaine = {Demarrer(f), play, Alveole(f, 1), Demarrer(f)};
        for (QWidget* attendu : chaine) {
            Touche(f, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), attendu);
        }
        Touche(f, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 1));
        // A pit taken by the mouse is where Tab comes back.
        Touche(f, Qt::Key_Tab);
        QTest::mouseClick(Alveole(f, 4), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 4));
        Touche(f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Demarrer(f));
        Touche(f, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 4));
    }

    // The arrows follow the pits as they lie on the screen.
    void fleches_data()
    {
        QTest::addColumn<bool>("echangees");
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("arrivee");
        const struct
        {
            bool echangees;
            int depart;
            Qt::Key touche;
            int arrivee;
        } cas[] = {
            {false, 0, Qt::Key_Right, 1}, {false, 5, Qt::Key_Right, 5},
            {false, 0, Qt::Key_Left, 0},  {false, 3, Qt::Key_Home, 0},
            {false, 3, Qt::Key_End, 5},   {false, 0, Qt::Key_Up, 11},
            {false, 2, Qt::Key_Up, 9},    {false, 9, Qt::Key_Down, 2},
            {false, 0, Qt::Key_Down, 0},  {false, 9, Qt::Key_Up, 9},
            {false, 6, Qt::Key_Left, 7},  {false, 11, Qt::Key_Right, 10},
            {false, 8, Qt::Key_Home, 11}, {false, 8, Qt::Key_End, 6},
            {true, 0, Qt::Key_Right, 0},  {true, 0, Qt::Key_Left, 1},
            {true, 0, Qt::Key_Down, 11},  {true, 6, Qt::Key_Right, 7},
            {true, 6, Qt::Key_Up, 5},     {true, 3, Qt::Key_Home, 5},
            {true, 3, Qt::Key_End, 0},    {true, 11, Qt::Key_Home, 6},
        };
        for (const auto& c : cas)
            QTest::addRow("%s%d %s", c.echangees ? "échangées, " : "", c.depart,
                          qPrintable(QKeySequence(c.touche).toString()))
                << c.echangees << c.depart << int(c.touche) << c.arrivee;
    }
    void fleches()
    {
        QFETCH(bool, echangees);
        QFETCH(int, depart);
        QFETCH(int, touche);
        QFETCH(int, arrivee);
        Form1 f;
        QVERIFY(Montrer(f));
        if (echangees) menuOE(f)->trigger();
        Alveole(f, depart)->setFocus();
        Touche(f, Qt::Key(touche));
        QCOMPARE(AlveoleAyantLeFocus(f), arrivee);
        QVERIFY(Alveole(f, arrivee)->marqueFocus());
        // Moving is not playing.
        QVERIFY(CoupsJoues(f).isEmpty());
    }

    // Enter, Space and the digits play as a click does: the same moves, the
    // same refusals, whatever has the focus for the digits.
    void touchesCommeClics()
    {
        // Pit 9 is the computer's; pit 2 is empty once played.
        const QList<int> suite = {2, 9, 3, 2, 0};
        QStringList ditsSouris;
        QList<int> coupsSouris;
        irokan::game::Plateau grilleSouris{};
        {
            Form1 souris;
            QVERIFY(Montrer(souris));
            FermeurMessages fermeur;
            for (int p : suite) {
                QTest::mouseClick(Alveole(souris, p), Qt::LeftButton);
                QTest::qWait(20);
                ATTENDRE_REPOS(souris);
            }
            ditsSouris = fermeur.vus;
            coupsSouris = CoupsJoues(souris);
            grilleSouris = souris.partie().Etat().Grille;
        }
        QCOMPARE(ditsSouris.count(QStringLiteral("Coup illégal|Irokan")), 2);

        Form1 f;
        QVERIFY(Montrer(f));
        FermeurMessages fermeur;
        // The focus, then the key: Enter and Space on the pit, digits from
        // anywhere in the window.
        const QList<std::pair<QWidget*, Qt::Key>> touches = {
            {Alveole(f, 2), Qt::Key_Return}, {Alveole(f, 9), Qt::Key_Space}, {Demarrer(f), Qt::Key_3},
            {Alveole(f, 0), Qt::Key_2},      {Alveole(f, 11), Qt::Key_0},
        };
        for (const auto& [focus, touche] : touches) {
            // The window manager gives the window back the keyboard when a
            // message box closes; offscreen, the test does.
            QVERIFY(Montrer(f));
            focus->setFocus();
            Touche(f, touche);
            QTest::qWait(20);
            ATTENDRE_REPOS(f);
        }
        QTRY_COMPARE(fermeur.vus, ditsSouris);
        QCOMPARE(CoupsJoues(f), coupsSouris);
        QCOMPARE(coupsSouris.size(), 6);
        QCOMPARE(f.partie().Etat().Grille, grilleSouris);
    }

    // The keypad's digits too; a key held down plays once.
    void paveNumeriqueEtRepetition()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        Touche(f, Qt::Key_4, Qt::KeypadModifier);
        ATTENDRE_REPOS(f);
        QCOMPARE(CoupsJoues(f).value(0, -1), 4);
        Alveole(f, 1)->setFocus();
        QKeyEvent repete(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(Alveole(f, 1), &repete);
        ATTENDRE_REPOS(f);
        QCOMPARE(CoupsJoues(f).size(), 2);
    }

    // Keys pressed while a move is played wait, and are played after it in
    // the order they came, as clicks are.
    void touchesRetenuesPendantUnCoup()
    {
        Form1::setDureeUnite(20);
        Form1 f;
        QVERIFY(Montrer(f));
        // A fault would bring "Coup illégal": let it not block the test.
        FermeurMessages fermeur;
        Alveole(f, 2)->setFocus();
        Touche(f, Qt::Key_Return);
        // The keys come while the sowing runs. They are pressed here rather
        // than from a timer of the test's own, which on a loaded machine
        // could fire only once the move is over.
        QVERIFY(f.partie().Occupee());
        QCOMPARE(CoupsJoues(f).size(), 0);
        Touche(f, Qt::Key_Left);
        Touche(f, Qt::Key_Return);
        Touche(f, Qt::Key_0);
        // The keyboard moves at once; the two moves asked for wait.
        QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(2));
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 1));
        QCOMPARE(CoupsJoues(f).size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(CoupsJoues(f).size(), 6, 30000);
        ATTENDRE_REPOS(f);
        const QList<int> coups = CoupsJoues(f);
        QCOMPARE(coups[0], 2);
        QCOMPARE(coups[2], 1);
        QCOMPARE(coups[4], 0);
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 1));
        QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(0));
        Form1::setDureeUnite(0);
    }

    // The mark shows where the keyboard is, never where the mouse clicked,
    // and only while the window has the keyboard.
    void marqueDuFocus()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        QVERIFY(Alveole(f, 0)->hasFocus());
        QVERIFY(!Alveole(f, 0)->marqueFocus());
        const QImage sans = Alveole(f, 1)->grab().toImage();

        Touche(f, Qt::Key_Right);
        QVERIFY(Alveole(f, 1)->marqueFocus());
        const QImage avec = Alveole(f, 1)->grab().toImage();
        // A white frame along the edge, edged in black, the middle untouched.
        QCOMPARE(avec.pixelColor(2, 40), QColor(Qt::white));
        QCOMPARE(avec.pixelColor(0, 40), QColor(Qt::black));
        QCOMPARE(avec.pixelColor(40, 40), sans.pixelColor(40, 40));
        QVERIFY(sans.pixelColor(2, 40) != QColor(Qt::white));

        QTest::mouseClick(Alveole(f, 3), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QVERIFY(Alveole(f, 3)->hasFocus());
        QVERIFY(!Alveole(f, 3)->marqueFocus());
        QVERIFY(!Alveole(f, 1)->marqueFocus());
        Touche(f, Qt::Key_Left);
        QVERIFY(Alveole(f, 2)->marqueFocus());
        QTest::mousePress(Alveole(f, 2), Qt::RightButton);
        QVERIFY(!Alveole(f, 2)->marqueFocus());
        // A key on the pit brings the mark back.
        Touche(f, Qt::Key_Right);
        Touche(f, Qt::Key_Left);
        QVERIFY(Alveole(f, 2)->marqueFocus());
    }

    // A screen reader's press plays the pit as a click does.
    void actionAppuyer()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        Accessible(Alveole(f, 3))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        ATTENDRE_REPOS(f);
        QCOMPARE(CoupsJoues(f).value(0, -1), 3);
        FermeurMessages fermeur;
        Accessible(Alveole(f, 8))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(fermeur.vus, QStringList{"Coup illégal|Irokan"});
        QCOMPARE(CoupsJoues(f).size(), 2);
    }

    // The menus' shortcuts keep their keys beside the board's.
    void raccourcisDesMenus()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        Touche(f, Qt::Key_H);
        ATTENDRE_REPOS(f);
        QVERIFY(f.partie().AlveoleConseillee() >= 0);
        QVERIFY(CoupsJoues(f).isEmpty());
        Touche(f, Qt::Key_2);
        ATTENDRE_REPOS(f);
        QCOMPARE(CoupsJoues(f).size(), 2);
        const auto joue = f.partie().Etat().Grille;
        Touche(f, Qt::Key_Z, Qt::ControlModifier);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.partie().Etat().Grille[i], qint16(4));
        Touche(f, Qt::Key_Y, Qt::ControlModifier);
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().Etat().Grille, joue);
        Touche(f, Qt::Key_F2);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.partie().Etat().Grille[i], qint16(4));
        QVERIFY(!f.partie().PeutAnnuler());
    }
};

QTEST_MAIN(TestClavier)
#include "test_clavier.moc"
