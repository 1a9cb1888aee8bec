/*
 * Tests the main window through its real controls, much as a player would use it. Each slot builds
 * a Form1, reaches its pits, labels, clocks and menu actions through the helpers from controles.h,
 * and drives them with clicks, keys or triggered actions. It then checks both the widgets and the
 * game state read through partie(). FermeurMessages records each message box as "text|title", and
 * ATTENDRE_REPOS is called after a move before the state is read. initTestCase runs first, so
 * every slot starts with a unit length of 0 and the temporary directory as the current one.
 */
#include "../../commun/modificationpartie.h"
#include "attente.h"
#include "controles.h"
#include "fermeurmessages.h"
#include "game/vainqueur.h"
#include "platform/preferences.h"
#include "ui/alveolevue.h"
#include "ui/etiquettenom.h"
#include "ui/form1.h"
#include "ui/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace irokan::tests::controles;
using irokan::tests::FermeurMessages;
using irokan::tests::ModifierEtat;
using irokan::tests::ModifierReglages;
using irokan::ui::Form1;

namespace {

// Adds up pits 0 to 11 only, leaving Grille[12] out. partieEntiere adds both shown scores to this
// sum, so the 48 seeds of a new board (12 pits × 4) must always be accounted for.
int grainesSurPlateau(const Form1& f)
{
    int total = 0;
    for (int i = 0; i < 12; ++i)
        total += const_cast<Form1&>(f).partie().Etat().Grille[i];
    return total;
}

} // namespace

// Qt Test runs each private slot as one test case, calling initTestCase before all of them.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // ouvertureJoueeUneFoisLaFenetreMontree raises the unit length to 200 and sets it back to
        // 0 at its end, so the slots after it also run with 0.
        Form1::setDureeUnite(0);
        // Pictures are looked up in the data directory, not in the test's.
        QDir::setCurrent(QDir::tempPath());
    }

    // A new window shows four seeds in every pit and numbers each pit label with its index. Both
    // clocks show 10:00, and only the human's clock runs.
    void demarrageMontreUnePartieNeuve()
    {
        Form1 f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Irokan"));
        for (int i = 0; i < 12; ++i) {
            QVERIFY2(Alveole(f, i)->imageChargee(), qPrintable(QString::number(i)));
            QVERIFY(Alveole(f, i)->fichierAffiche().endsWith("/graine4.BMP"));
            QCOMPARE(Numcase(f, i)->text(), QString::number(i));
        }
        QCOMPARE(f.partie().Etat().Grille[12], qint16(0));
        QCOMPARE(FenScoreH(f)->text(), QStringLiteral("0"));
        QCOMPARE(FenScoreC(f)->text(), QStringLiteral("0"));
        QCOMPARE(PenduleH(f)->text(), QStringLiteral("10:00"));
        QCOMPARE(PenduleC(f)->text(), QStringLiteral("10:00"));
        QVERIFY(f.partie().Etat().PenduleHEnMarche);
        QVERIFY(!f.partie().Etat().PenduleCEnMarche);
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Vous"));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Irokan "));
        QCOMPARE(Label2(f, 2)->text(), QStringLiteral("Irokan V3.02"));
        QCOMPARE(Demarrer(f)->text(), QStringLiteral("Démarrer une (nouvelle) partie"));
        // The clock label must not still hold this fixed text once built, and Timer1 ticks once
        // every 1000 ms.
        QVERIFY(Heure(f)->text() != QStringLiteral("15/11/97 10:10:10"));
        QVERIFY(Timer1(f)->isActive());
        QCOMPARE(Timer1(f)->interval(), 1000);
    }

    void menusEtRaccourci()
    {
        Form1 f;
        QStringList menus;
        for (QAction* a : f.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, QStringList({"&Partie", "&Options", "&?"}));
        QCOMPARE(menuPN(f)->text(), QStringLiteral("&Nouvelle "));
        QCOMPARE(menuPN(f)->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(menuPQ(f)->text(), QStringLiteral("&Quitter"));
        QCOMPARE(menuOP(f)->text(), QStringLiteral("&Paramètres"));
        QCOMPARE(menuOE(f)->text(), QStringLiteral("&Echanger rangées"));
        QCOMPARE(menuOS(f)->text(), QStringLiteral("Configuration &Spéciale"));
        QCOMPARE(menuIR(f)->text(), QStringLiteral("&Rubriques d'aide"));
        QCOMPARE(menuIA(f)->text(), QStringLiteral("&A propos d'Irokan"));
        // Holds the actions of the first menu, "&Partie", in their on-screen order.
        const QList<QAction*> partie = f.menuBar()->actions().first()->menu()->actions();
        // "&Nouvelle " first and "&Quitter" last behind a separator; the
        // commands of the game come between them.
        QCOMPARE(partie.first(), menuPN(f));
        QCOMPARE(partie.last(), menuPQ(f));
        QVERIFY(partie[1]->isSeparator());
        QVERIFY(partie[partie.size() - 2]->isSeparator());
    }

    void geometrieEnPixels_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QRect>("attendu");
        // 15 twips to the pixel.
        QTest::newRow("Alveole(0)") << "Alveole0" << QRect(32, 216, 81, 81);
        QTest::newRow("Alveole(6)") << "Alveole6" << QRect(472, 112, 81, 81);
        QTest::newRow("Alveole(11)") << "Alveole11" << QRect(32, 112, 81, 81);
        QTest::newRow("FenScoreH") << "FenScoreH" << QRect(416, 336, 41, 37);
        QTest::newRow("PenduleC") << "PenduleC" << QRect(472, 40, 97, 33);
        QTest::newRow("Demarrer") << "Demarrer" << QRect(224, 392, 153, 25);
        QTest::newRow("Label2(0)") << "Label20" << QRect(176, 336, 233, 41);
        QTest::newRow("Numcase(6)") << "Numcase6" << QRect(496, 88, 25, 25);
    }

    void geometrieEnPixels()
    {
        QFETCH(QString, nom);
        QFETCH(QRect, attendu);
        Form1 f;
        // The rows name the controls as the window names them.
        QWidget* w = Controle<QWidget>(f, nom);
        QCOMPARE(w->geometry(), attendu);
        QCOMPARE(f.centralWidget()->size(), QSize(597, 423));
    }

    // Nothing the window writes is cut off by its control's edges.
    void textesEntiers()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QList<QLabel*> etiquettes = f.centralWidget()->findChildren<QLabel*>();
        QVERIFY(etiquettes.contains(Heure(f)));
        for (QLabel* l : etiquettes) {
            // Measures the text in the label's own font, so a longer text or a larger font would
            // fail the check.
            const int largeur = l->fontMetrics().horizontalAdvance(l->text());
            QVERIFY2(largeur <= l->width(), qPrintable(l->text()));
        }
        // The button must leave at least 8 pixels beyond the width of its text.
        QVERIFY(Demarrer(f)->fontMetrics().horizontalAdvance(Demarrer(f)->text()) <=
                Demarrer(f)->width() - 8);
        QCOMPARE(Demarrer(f)->geometry(), QRect(224, 392, 153, 25));
        QCOMPARE(Heure(f)->pos(), QPoint(8, 360));
        QVERIFY(Heure(f)->width() >= 121);
    }

    // "Irokan commence" kept from the last run: the opening move is played
    // once the window is seen, animated, and not while it is being made.
    void ouvertureJoueeUneFoisLaFenetreMontree()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        // A settings file in a fresh temporary directory keeps the user's real preferences out of
        // the test. Its only entry says the computer starts.
        const auto preferences = std::make_shared<irokan::platform::Preferences>(
            dossier.filePath(QStringLiteral("irokan.conf")));
        preferences->EcrireBooleen(irokan::platform::cles::CalculateurCommence, true);
        // A non-zero unit length lets the animation be watched step by step instead of finishing
        // inside the call.
        Form1::setDureeUnite(200);
        Form1 f(QString(), preferences);
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(0));
        for (int i = 0; i < 12; ++i)
            QVERIFY2(Alveole(f, i)->fichierAffiche().endsWith("/graine4.BMP"),
                     qPrintable(Alveole(f, i)->fichierAffiche()));
        // After 300 ms with the window still hidden, pit 7 still shows four seeds, which proves
        // the opening move waits for the window to be shown.
        QTest::qWait(300);
        QVERIFY(Alveole(f, 7)->fichierAffiche().endsWith("/graine4.BMP"));

        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The seeds go round in sight.
        QTRY_VERIFY(Alveole(f, 7)->fichierAffiche().endsWith("/graine.BMP"));
        // The game reports itself busy while the animation is still playing.
        QVERIFY(f.partie().Occupee());
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(1));
        QCOMPARE(int(f.partie().historique().Coups()[0].alveole), 7);
        QVERIFY(f.partie().Etat().PenduleHEnMarche);
        // Puts back the unit length that initTestCase set for the slots that follow.
        Form1::setDureeUnite(0);
    }

    void nouvellePartieParBoutonEtF2()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The first pass starts a new game with the button and the second with F2. Before each,
        // the board, the shown score and the count of moves without capture are spoiled, so the
        // reset is seen to rewrite each of them.
        for (int essai = 0; essai < 2; ++essai) {
            ModifierEtat(f.partie())->Grille[0] = 0;
            ModifierEtat(f.partie())->Grille[6] = 9;
            FenScoreH(f)->setText("7");
            ModifierEtat(f.partie())->NbCoupsSansPrise = 12;
            if (essai == 0)
                QTest::mouseClick(Demarrer(f), Qt::LeftButton);
            else
                QTest::keyClick(&f, Qt::Key_F2);
            for (int i = 0; i < 12; ++i)
                QCOMPARE(f.partie().Etat().Grille[i], qint16(4));
            QCOMPARE(FenScoreH(f)->text(), QStringLiteral("0"));
            QCOMPARE(f.partie().Etat().NbCoupsSansPrise, qint16(0));
        }
    }

    void clicIllegalRefuse()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        FermeurMessages fermeur;
        // Pit 8 lies on the computer's side, pits 6 to 11, so clicking it is refused.
        QTest::mouseClick(Alveole(f, 8), Qt::LeftButton);
        // Only the message appears and all 12 pits keep their 4 seeds.
        QTRY_COMPARE(fermeur.vus, QStringList{"Coup illégal|Irokan"});
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.partie().Etat().Grille[i], qint16(4));
    }

    // A whole game through the real window: the first legal pit each time,
    // the computer answering at level 2, until a result is announced.
    void partieEntiere()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ModifierReglages(f.partie())->Niveau = 2;
        FermeurMessages fermeur;
        QRandomGenerator hasard(7);
        // The loop plays at most 400 moves and stops as soon as any message box is recorded.
        for (int coup = 0; coup < 400 && fermeur.vus.isEmpty(); ++coup) {
            int choisi = -1;
            // Takes the first non-empty pit of the player's row, pits 0 to 5.
            for (int p = 0; p < 6 && choisi < 0; ++p)
                if (f.partie().Etat().Grille[p] > 0) choisi = p;
            QVERIFY(choisi >= 0);
            QTest::mouseClick(Alveole(f, choisi), Qt::LeftButton);
            ATTENDRE_REPOS(f);
            const int total =
                grainesSurPlateau(f) + FenScoreH(f)->text().toInt() + FenScoreC(f)->text().toInt();
            QCOMPARE(total, 48);
        }
        // The result box may come after the last move's wait, so the check retries until one is
        // recorded.
        QTRY_VERIFY(!fermeur.vus.isEmpty());
        const QStringList resultats = {"Vous avez perdu|Irokan Gagne",
                                       "Vous avez gagné|Vous Gagnez", "Partie Nulle|Partie nulle"};
        QVERIFY2(resultats.contains(fermeur.vus.first()), qPrintable(fermeur.vus.first()));
        // Once the game is over, neither clock runs.
        QVERIFY(!f.partie().Etat().PenduleHEnMarche);
        QVERIFY(!f.partie().Etat().PenduleCEnMarche);
    }

    void echangerRangees()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QList<QPoint> avant;
        for (QWidget* w :
             std::initializer_list<QWidget*>{FenScoreH(f), FenScoreC(f), PenduleH(f), PenduleC(f)})
            avant << w->pos();
        QList<QPoint> alveoles;
        for (auto* a : Alveoles(f))
            alveoles << a->pos();

        // After the exchange, pit i takes the old place of pit i+6 and the other way round. The
        // human's score and clock move to the top row at y 40, and the two name labels swap texts.
        menuOE(f)->trigger();
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(Alveole(f, i)->pos(), alveoles[i + 6]);
            QCOMPARE(Alveole(f, i + 6)->pos(), alveoles[i]);
        }
        QCOMPARE(FenScoreH(f)->pos(), QPoint(416, 40));
        QCOMPARE(FenScoreC(f)->pos(), QPoint(416, 336));
        QCOMPARE(PenduleH(f)->pos(), QPoint(472, 40));
        QCOMPARE(PenduleC(f)->pos(), QPoint(472, 336));
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Irokan "));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Vous"));
        QCOMPARE(Label2(f, 0)->pos(), QPoint(176, 336));
        QCOMPARE(Numcase(f, 0)->pos(), QPoint(56, 296));

        // A new game keeps the exchanged layout; a label dropped on itself
        // changes nothing.
        Demarrer(f)->click();
        // Dropping label 1 on itself must leave the exchanged texts as they are.
        f.Label2_DragDrop(1, 1);
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Irokan "));
        QCOMPARE(Alveole(f, 0)->pos(), alveoles[6]);

        // The picture now drawn at the top right is pit 0: clicking it plays
        // pit 0.
        QWidget* hautDroite = f.centralWidget()->childAt(QPoint(472 + 40, 112 + 40));
        QCOMPARE(hautDroite, static_cast<QWidget*>(Alveole(f, 0)));
        ModifierReglages(f.partie())->Niveau = 0;
        QTest::mouseClick(hautDroite, Qt::LeftButton);
        // With a unit length of 0, pit 0 is already empty when the click returns.
        QCOMPARE(f.partie().Etat().Grille[0], qint16(0));

        // Dropping a name on the title exchanges back.
        f.Label2_DragDrop(2, 0);
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Vous"));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(Alveole(f, i)->pos(), alveoles[i]);
        QList<QPoint> apres;
        for (QWidget* w :
             std::initializer_list<QWidget*>{FenScoreH(f), FenScoreC(f), PenduleH(f), PenduleC(f)})
            apres << w->pos();
        QCOMPARE(apres, avant);
    }

    void iconesDeGlisser()
    {
        Form1 f;
        // Only the two name labels can be dragged, and each has a drag icon; the title label,
        // index 2, cannot be dragged.
        QVERIFY(Label2(f, 0)->glissable());
        QVERIFY(Label2(f, 1)->glissable());
        QVERIFY(!Label2(f, 2)->glissable());
        QVERIFY(!Label2(f, 0)->iconeGlisser().isNull());
        QVERIFY(!Label2(f, 1)->iconeGlisser().isNull());
    }

    // The pictures come from the current directory when it holds
    // graine.BMP, otherwise from the data directory, even one that does not
    // exist; a picture that cannot be shown is told by its whole name.
    void imagesDuRepertoireChoisi()
    {
        QTemporaryDir courant;
        QVERIFY(courant.isValid());
        // This fallback directory is never created, so no picture can load from it.
        const QString repli = courant.filePath(QStringLiteral("repli-absent"));
        const QString avant = QDir::currentPath();
        QVERIFY(QDir::setCurrent(courant.path()));
        {
            Form1 f(repli);
            // The path is kept with a trailing slash, and the pits still hold their 4 seeds even
            // though no picture is shown.
            QCOMPARE(f.imagesAlveoles().chemin(), repli + "/");
            for (int i = 0; i < 12; ++i) {
                QVERIFY(!Alveole(f, i)->imageChargee());
                QCOMPARE(Alveole(f, i)->graines(), 4);
            }
            // AfficherAlveole returns the full name of the file it tried. Four seeds give
            // graine4.BMP, and with the third argument true, two seeds give graineb2.BMP.
            QCOMPARE(f.AfficherAlveole(3, 4, false), repli + "/graine4.BMP");
            QCOMPARE(f.AfficherAlveole(3, 2, true), repli + "/graineb2.BMP");
            // With no pictures found, the drag icon is null too.
            QVERIFY(Label2(f, 0)->iconeGlisser().isNull());
        }
        {
            // An empty graine.BMP is enough: its presence alone switches the look-up to the
            // current directory, with an empty path and bare file names.
            QFile vide(courant.filePath(QStringLiteral("graine.BMP")));
            QVERIFY(vide.open(QIODevice::WriteOnly));
        }
        {
            Form1 f(repli);
            QCOMPARE(f.imagesAlveoles().chemin(), QString());
            QCOMPARE(f.AfficherAlveole(3, 4, false), QStringLiteral("graine4.BMP"));
        }
        // Restores the current directory so that the slots after this one find the same one
        // initTestCase set.
        QVERIFY(QDir::setCurrent(avant));
    }

    void texteAPropos()
    {
        const QString attendu = QStringLiteral(
            "Irokan    Version 3.02\r\n\r\n"
            "Contact: (pour critiques, encouragements, chèques, espèces, etc...)\r\n\r\n"
            "L'équipe Irokan\r\n\r\n"
            "Irokan, jeu d'awalé contre l'ordinateur, en français\r\n\r\n"
            "Sources : le dépôt git du projet Irokan\r\n\r\n"
            "E-mail : irokan@example.org");
        QCOMPARE(Form1::TexteAPropos(), attendu);
        // Six lines, each pair separated by an empty line, give 6 + 5 = 11 pieces when split on
        // \r\n.
        QCOMPARE(Form1::TexteAPropos().split("\r\n").size(), 11);
    }

    // The box shows those lines, then, after an empty line, the licence.
    void boiteAPropos()
    {
        Form1 f;
        irokan::tests::FermeurMessages fermeur;
        menuIA(f)->trigger();
        QCOMPARE(fermeur.vus.size(), 1);
        // The box text uses bare \n. Joining its first 11 pieces with \r\n therefore gives back
        // TexteAPropos, piece 11 is empty, and piece 12 ends with the "|Irokan" title that
        // FermeurMessages adds.
        const QStringList lignes = fermeur.vus[0].split(QLatin1Char('\n'));
        QCOMPARE(lignes.size(), 13);
        QCOMPARE(lignes.mid(0, 11).join(QStringLiteral("\r\n")), Form1::TexteAPropos());
        QCOMPARE(lignes[11], QString());
        QCOMPARE(
            lignes[12],
            QStringLiteral("Licence : GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)|Irokan"));
    }

    // The window's reactions to the player's own buttons: silent and closed
    // at start, Play reopens the piece from its beginning, Stop closes it;
    // nothing else of the window touches the music.
    void musique()
    {
        Form1 f;
        Musique(f)->setSansSortieAudio(true); // no sound card here
        QVERIFY(Musique(f)->playDisponible());
        QVERIFY(!Musique(f)->stopDisponible());
        QVERIFY(!Musique(f)->estOuvert());

        auto* play = Musique(f)->findChild<QToolButton*>("boutonPlay");
        auto* stop = Musique(f)->findChild<QToolButton*>("boutonStop");
        QVERIFY(play && stop);
        // The count of starts from the beginning reaches 1 and then 2, so each Play starts the
        // piece over. Between the two, a new game and a row exchange must leave it playing.
        for (int fois = 1; fois <= 2; ++fois) {
            play->click();
            QVERIFY(Musique(f)->estOuvert());
            QVERIFY(Musique(f)->enLecture());
            QCOMPARE(Musique(f)->nombreDepartsDuDebut(), fois);
            QVERIFY(!Musique(f)->playDisponible());
            QVERIFY(Musique(f)->stopDisponible());

            Demarrer(f)->click();
            menuOE(f)->trigger();
            QVERIFY(Musique(f)->enLecture());

            stop->click();
            QVERIFY(!Musique(f)->estOuvert());
            QVERIFY(Musique(f)->playDisponible());
            QVERIFY(!Musique(f)->stopDisponible());
        }
    }

    // The position editor: the peer's moves wait while it is open, its OK
    // writes the board, and the window redraws every pit afterwards.
    void configurationSpeciale()
    {
        Form1 f;
        bool retenuPendant = false;
        // A zero-length single shot runs inside the dialog's own event loop, while the trigger
        // below is still blocked. It checks that the peer link is held, sets pit 3 to 9, and
        // accepts the dialog.
        QTimer::singleShot(0, &f, [&] {
            auto* dialogue = qobject_cast<irokan::ui::FormS*>(QApplication::activeModalWidget());
            QVERIFY(dialogue);
            retenuPendant = f.lienPair().estRetenu();
            dialogue->GrilleSpeciale[3] = 9;
            dialogue->OK->click();
        });
        menuOS(f)->trigger();
        QVERIFY(retenuPendant);
        // Once OK closes the dialog, the link is released, pit 3 shows graine9.BMP, the score
        // reads 0 and the human's clock runs again.
        QVERIFY(!f.lienPair().estRetenu());
        QCOMPARE(f.partie().Etat().Grille[3], qint16(9));
        QVERIFY(Alveole(f, 3)->fichierAffiche().endsWith("/graine9.BMP"));
        QCOMPARE(FenScoreH(f)->text(), QStringLiteral("0"));
        QVERIFY(f.partie().Etat().PenduleHEnMarche);
    }

    void aideEnSonSujetUn()
    {
        Form1 f;
        menuIR(f)->trigger();
        QVERIFY(!f.aide().enErreur());
        QCOMPARE(f.aide().contexteAffiche(), 1);
        QVERIFY(f.aide().fenetre()->isVisible());
        // The title uses a no-break space, U+00A0, before the colon, so an ordinary space would
        // fail the comparison.
        QCOMPARE(f.aide().titreAffiche(), QStringLiteral("Irokan\u00A0: règles et commandes"));
        // A second request reuses the window.
        QWidget* fenetre = f.aide().fenetre();
        // The second request must not open a new window; the same window pointer comes back.
        menuIR(f)->trigger();
        QCOMPARE(f.aide().fenetre(), fenetre);
    }

    void quitterFermeLaFenetre()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Quitting hides the window without destroying it, because f is still alive when isVisible
        // is checked.
        menuPQ(f)->trigger();
        QVERIFY(!f.isVisible());
    }
};

QTEST_MAIN(TestForm1)
#include "test_form1.moc"
