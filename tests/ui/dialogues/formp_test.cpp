// The settings dialog "Paramètres", offscreen: what it shows on opening, the
// warning on the thinking time, the sliders, who opens, network play, what
// OK, Annuler and the close box store, the keys that must not close it, the
// focus order and the place of its controls.

#include "banc.h"
#include "platform/preferences.h"
#include "ui/formp.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using irokan::platform::Preferences;
using irokan::tests::Banc;
using irokan::tests::ModifierEtat;
using irokan::tests::ModifierReglages;
using irokan::ui::FormP;
namespace cles = irokan::platform::cles;

namespace {

// The three ways a test can end the dialog; terminer turns each into an action, and the tests then
// check what was stored or left alone.
enum class Fin { OK, Annuler, CaseFermeture };

// OK and Annuler are reached by a left click on the buttons themselves, so their own click
// handling runs, not a direct accept() or reject().
void terminer(FormP& f, Fin fin)
{
    switch (fin) {
    case Fin::OK:
        QTest::mouseClick(f.OK, Qt::LeftButton);
        break;
    case Fin::Annuler:
        QTest::mouseClick(f.Annuler, Qt::LeftButton);
        break;
    case Fin::CaseFermeture:
        // close() sends the dialog the same close event as the title-bar box, which an offscreen
        // window has no real frame to click; the tests expect it to leave the dialog hidden with a
        // Rejected result.
        f.close();
        break;
    }
}

} // namespace

// Needed so that Fin can serve as a QTest column type in addColumn<Fin> and QFETCH(Fin, ...).
Q_DECLARE_METATYPE(Fin)

class FormPTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the settings to open on, then the expected read-outs and warning. At opening
    // the read-outs carry a leading space (" 5"), unlike the bare digits shown after a slider
    // moves in touchesDesCurseurs.
    void ouverture_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("temps");
        QTest::addColumn<bool>("calculateurCommence");
        QTest::addColumn<bool>("reseau");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("niv");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("avert");

        QTest::newRow("réglages de départ") << 5 << 10 << false << false << "localhost"
                                            << " 5"
                                            << " 10"
                                            << "";
        // Level 9 needs at least 20 minutes, so 10 minutes brings up the warning; network play is
        // on with a remote name to show.
        QTest::newRow("niveau 9 en 10 minutes") << 9 << 10 << true << true << "poste-2"
                                                << " 9"
                                                << " 10"
                                                << " Temps conseillé >= 20";
        // The low ends of both scales, with network play on and an empty remote name, which must
        // show as empty rather than fall back to a default.
        QTest::newRow("niveau 0 en 1 minute") << 0 << 1 << false << true << ""
                                              << " 0"
                                              << " 1"
                                              << "";
    }
    void ouverture()
    {
        QFETCH(int, niveau);
        QFETCH(int, temps);
        QFETCH(bool, calculateurCommence);
        QFETCH(bool, reseau);
        QFETCH(QString, nom);
        Banc b;
        // The settings are changed before the FormP exists: the checks below show the dialog takes
        // its values when it is built.
        ModifierReglages(b.partie)->Niveau = qint16(niveau);
        ModifierReglages(b.partie)->TempsReflexion = qint16(temps);
        ModifierReglages(b.partie)->CalculateurCommence = calculateurCommence;
        ModifierReglages(b.partie)->JeuReseau = reseau;
        ModifierReglages(b.partie)->CalculateurDistant = nom;

        // Construction alone fills every control; the dialog is never shown in this test.
        FormP f(b.partie);
        QCOMPARE(f.windowTitle(), QStringLiteral("Paramètres"));
        QCOMPARE(f.ScrollN->value(), niveau);
        QCOMPARE(f.ScrollR->value(), temps);
        // QTEST compares against the column of that name in the current data row.
        QTEST(f.Niv->text(), "niv");
        QTEST(f.Ref->text(), "ref");
        QTEST(f.Avert->text(), "avert");
        QCOMPARE(f.BtnIrokanCommence->isChecked(), calculateurCommence);
        QCOMPARE(f.BtnJeCommence->isChecked(), !calculateurCommence);
        QCOMPARE(f.BtnJeuReseau->isChecked(), reseau);
        // The remote-name box is enabled exactly when network play is ticked.
        QCOMPARE(f.txtCalculateurDistant->isEnabled(), reseau);
        QCOMPARE(f.txtCalculateurDistant->text(), nom);
    }

    // Each case is reached three ways: by opening on it, and from a setting
    // without warning by moving either slider last, so that both handlers
    // are seen to weigh both values.
    void avertissement_data()
    {
        // The rows put each threshold between a value just below it and the value itself: level 6
        // never warns, level 7 needs 3 minutes, level 8 needs 10 and level 9 needs 20.
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("temps");
        QTest::addColumn<QString>("avert");

        QTest::newRow("6 en 1") << 6 << 1 << "";
        QTest::newRow("7 en 2") << 7 << 2 << " Temps conseillé >= 3";
        QTest::newRow("7 en 3") << 7 << 3 << "";
        QTest::newRow("8 en 9") << 8 << 9 << " Temps conseillé >= 10";
        QTest::newRow("8 en 10") << 8 << 10 << "";
        QTest::newRow("9 en 19") << 9 << 19 << " Temps conseillé >= 20";
        QTest::newRow("9 en 20") << 9 << 20 << "";
        // Even far below the limit, the text names the threshold (20), not the minutes missing.
        QTest::newRow("9 en 1") << 9 << 1 << " Temps conseillé >= 20";
    }
    void avertissement()
    {
        QFETCH(int, niveau);
        QFETCH(int, temps);
        QFETCH(QString, avert);

        // First path: the warning as computed when the dialog opens on these settings.
        Banc ouvert;
        ModifierReglages(ouvert.partie)->Niveau = qint16(niveau);
        ModifierReglages(ouvert.partie)->TempsReflexion = qint16(temps);
        QCOMPARE(FormP(ouvert.partie).Avert->text(), avert);

        // Level 0 with 60 minutes gives no warning, and so does moving just one slider from it:
        // level 9 at 60 minutes, or level 0 at any time. The first check after a single move is
        // therefore always empty.
        Banc b;
        ModifierReglages(b.partie)->Niveau = 0;
        ModifierReglages(b.partie)->TempsReflexion = 60;
        {
            // Each dialog lives in its own block and is destroyed before the next one is built.
            // setValue never reaches OK, so the second dialog again opens on level 0 and 60
            // minutes.
            FormP f(b.partie);
            // setValue fires the slider's change handling exactly as a user move would.
            f.ScrollN->setValue(niveau);
            QCOMPARE(f.Avert->text(), QString());
            f.ScrollR->setValue(temps);
            QCOMPARE(f.Avert->text(), avert);
        }
        {
            FormP f(b.partie);
            f.ScrollR->setValue(temps);
            QCOMPARE(f.Avert->text(), QString());
            f.ScrollN->setValue(niveau);
            QCOMPARE(f.Avert->text(), avert);
        }
    }

    // Starting at 9 with 5 minutes, which warns 20. Going down to 8 still warns, with the lower
    // threshold of 10. At 6 there is no warning, and level 7 at 5 minutes would already be clear
    // since 5 >= 3.
    void baisserLeNiveauEffaceLAvertissement()
    {
        Banc b;
        ModifierReglages(b.partie)->Niveau = 9;
        ModifierReglages(b.partie)->TempsReflexion = 5;
        FormP f(b.partie);
        QCOMPARE(f.Avert->text(), QStringLiteral(" Temps conseillé >= 20"));
        // Left moves the level by its single step of one, here from 9 to 8.
        QTest::keyClick(f.ScrollN, Qt::Key_Left);
        QCOMPARE(f.Avert->text(), QStringLiteral(" Temps conseillé >= 10"));
        QTest::keyClick(f.ScrollN, Qt::Key_Left);
        QTest::keyClick(f.ScrollN, Qt::Key_Left);
        QCOMPARE(f.ScrollN->value(), 6);
        QCOMPARE(f.Avert->text(), QString());
    }

    // From level 5 and 10 minutes, the keys reach each end of the scales and
    // step by the arrow and page steps; only the label of the slider moved
    // changes, to bare digits.
    void touchesDesCurseurs_data()
    {
        QTest::addColumn<bool>("niveau"); // which slider: ScrollN, else ScrollR
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("avert");

        // rien stands for "no warning"; vingt is the only warning any row can reach, since the
        // time stays at 10 minutes.
        const QString rien;
        const QString vingt = QStringLiteral(" Temps conseillé >= 20");
        // PageUp gives the same 6 as Right, so the level's page step is one. The time's page step
        // is five (10 to 15 below). The scales run from 0 to 9 and from 1 to 60.
        QTest::newRow("niveau, flèche droite") << true << int(Qt::Key_Right) << 6 << "6" << rien;
        QTest::newRow("niveau, flèche gauche") << true << int(Qt::Key_Left) << 4 << "4" << rien;
        QTest::newRow("niveau, page") << true << int(Qt::Key_PageUp) << 6 << "6" << rien;
        QTest::newRow("niveau, page arrière") << true << int(Qt::Key_PageDown) << 4 << "4" << rien;
        QTest::newRow("niveau, début") << true << int(Qt::Key_Home) << 0 << "0" << rien;
        // End takes the level to 9 while the time is still 10 minutes, which is below 20 and so
        // brings up the warning.
        QTest::newRow("niveau, fin") << true << int(Qt::Key_End) << 9 << "9" << vingt;
        QTest::newRow("temps, flèche gauche") << false << int(Qt::Key_Left) << 9 << "9" << rien;
        QTest::newRow("temps, page") << false << int(Qt::Key_PageUp) << 15 << "15" << rien;
        QTest::newRow("temps, page arrière") << false << int(Qt::Key_PageDown) << 5 << "5" << rien;
        QTest::newRow("temps, début") << false << int(Qt::Key_Home) << 1 << "1" << rien;
        QTest::newRow("temps, fin") << false << int(Qt::Key_End) << 60 << "60" << rien;
    }
    void touchesDesCurseurs()
    {
        QFETCH(bool, niveau);
        QFETCH(int, touche);
        Banc b;
        FormP f(b.partie);
        // Picks the slider under test, its own read-out, and the other read-out that must stay as
        // it was.
        QScrollBar* bouge = niveau ? f.ScrollN : f.ScrollR;
        QLabel* lu = niveau ? f.Niv : f.Ref;
        QLabel* autre = niveau ? f.Ref : f.Niv;
        // Captured at opening, with its leading space, so the later comparison also proves that
        // the untouched label is not reformatted.
        const QString autreAvant = autre->text();

        // The key travels through the table as an int and is cast back to Qt::Key here.
        QTest::keyClick(bouge, Qt::Key(touche));
        QTEST(bouge->value(), "valeur");
        QTEST(lu->text(), "texte");
        QCOMPARE(autre->text(), autreAvant);
        QTEST(f.Avert->text(), "avert");
    }

    // While the slider is held down, a new position must leave the read-out and warning as they
    // were at opening. Only the release updates them, to the bare "9" and the level-9 warning.
    void rienNeChangePendantQueLeCurseurGlisse()
    {
        Banc b;
        FormP f(b.partie);
        f.ScrollN->setSliderDown(true);
        f.ScrollN->setSliderPosition(9);
        QCOMPARE(f.Niv->text(), QStringLiteral(" 5"));
        QCOMPARE(f.Avert->text(), QString());
        f.ScrollN->setSliderDown(false);
        QCOMPARE(f.Niv->text(), QStringLiteral("9"));
        QCOMPARE(f.Avert->text(), QStringLiteral(" Temps conseillé >= 20"));
    }

    // Who opens is stored at the click; OK does not read it back and neither
    // Annuler nor the close box undoes it.
    void quiCommenceStockeAuClic_data()
    {
        // Each row clicks the button opposite to the stored choice, so the click really changes
        // the setting.
        QTest::addColumn<bool>("avant");
        QTest::addColumn<bool>("irokan"); // the button clicked
        QTest::addColumn<Fin>("fin");

        QTest::newRow("Irokan commence puis Annuler") << false << true << Fin::Annuler;
        QTest::newRow("Irokan commence puis OK") << false << true << Fin::OK;
        QTest::newRow("Je commence puis case de fermeture") << true << false << Fin::CaseFermeture;
        QTest::newRow("Je commence puis Annuler") << true << false << Fin::Annuler;
    }
    void quiCommenceStockeAuClic()
    {
        QFETCH(bool, avant);
        QFETCH(bool, irokan);
        QFETCH(Fin, fin);
        Banc b;
        ModifierReglages(b.partie)->CalculateurCommence = avant;
        FormP f(b.partie);
        // Clicks are sent only once montrer has returned true for the dialog.
        QVERIFY(irokan::tests::montrer(f));

        QTest::mouseClick(irokan ? f.BtnIrokanCommence : f.BtnJeCommence, Qt::LeftButton);
        // The choice is already in the game's settings right after the click, before any button
        // closes the dialog.
        QCOMPARE(b.partie.LireReglages().CalculateurCommence, irokan);
        // The two radio buttons exclude each other: checking one unchecks the other.
        QCOMPARE(f.BtnJeCommence->isChecked(), !irokan);
        terminer(f, fin);
        QVERIFY(!f.isVisible());
        // Still the clicked value after the dialog ends, so neither Annuler nor the close box
        // restores avant.
        QCOMPARE(b.partie.LireReglages().CalculateurCommence, irokan);
    }

    // A board and a counter are set up only to prove that OK stores settings without touching the
    // game state.
    void okStockeLesReglages()
    {
        Banc b;
        ModifierEtat(b.partie)->Grille = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
        ModifierEtat(b.partie)->NbCoupsSansPrise = 17;
        const auto grille = b.partie.Etat().Grille;
        FormP f(b.partie);
        QVERIFY(irokan::tests::montrer(f));

        // End takes the level to 9. PageUp takes the time from 10 to 15 and Right to 16, which
        // gives the 16 expected after OK.
        QTest::keyClick(f.ScrollN, Qt::Key_End);
        QTest::keyClick(f.ScrollR, Qt::Key_PageUp);
        QTest::keyClick(f.ScrollR, Qt::Key_Right);
        // Network play starts off here, so this click ticks it and enables the name box.
        QTest::mouseClick(f.BtnJeuReseau, Qt::LeftButton);
        QVERIFY(f.txtCalculateurDistant->isEnabled());
        // The name is typed with spaces at both ends. The check after OK shows it is stored as
        // typed, without trimming.
        f.txtCalculateurDistant->clear();
        QTest::keyClicks(f.txtCalculateurDistant, QStringLiteral(" poste 2 "));
        // Nothing is stored before OK.
        QCOMPARE(b.partie.LireReglages().Niveau, qint16(5));
        QCOMPARE(b.partie.LireReglages().JeuReseau, false);

        QTest::mouseClick(f.OK, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(b.partie.LireReglages().Niveau, qint16(9));
        QCOMPARE(b.partie.LireReglages().TempsReflexion, qint16(16));
        QCOMPARE(b.partie.LireReglages().JeuReseau, true);
        QCOMPARE(b.partie.LireReglages().CalculateurDistant, QStringLiteral(" poste 2 "));
        // The board and the moves-without-capture counter come through OK unchanged.
        QCOMPARE(b.partie.Etat().Grille, grille);
        QCOMPARE(b.partie.Etat().NbCoupsSansPrise, qint16(17));
        // OK leaves the view's journal empty.
        QVERIFY(b.vue.journal.isEmpty());
    }

    // Unticking sets the name aside without clearing it: OK stores network
    // play off and the name as typed.
    void decocherLeReseau()
    {
        Banc b;
        ModifierReglages(b.partie)->JeuReseau = true;
        ModifierReglages(b.partie)->CalculateurDistant = QStringLiteral("machine");
        FormP f(b.partie);
        QVERIFY(irokan::tests::montrer(f));
        QVERIFY(f.txtCalculateurDistant->isEnabled());
        f.txtCalculateurDistant->setFocus();
        // Everything is selected so that the typed text replaces "machine" rather than being
        // appended to it.
        f.txtCalculateurDistant->selectAll();
        QTest::keyClicks(f.txtCalculateurDistant, QStringLiteral("hote.exemple-2"));

        // Unticking disables the box but keeps its text. Ticking again re-enables it, and the
        // third click leaves network play off.
        QTest::mouseClick(f.BtnJeuReseau, Qt::LeftButton);
        QVERIFY(!f.BtnJeuReseau->isChecked());
        QVERIFY(!f.txtCalculateurDistant->isEnabled());
        QCOMPARE(f.txtCalculateurDistant->text(), QStringLiteral("hote.exemple-2"));
        QTest::mouseClick(f.BtnJeuReseau, Qt::LeftButton);
        QVERIFY(f.txtCalculateurDistant->isEnabled());
        QTest::mouseClick(f.BtnJeuReseau, Qt::LeftButton);
        QVERIFY(!f.txtCalculateurDistant->isEnabled());

        // OK stores network play off together with the new name, even though the box is disabled.
        QTest::mouseClick(f.OK, Qt::LeftButton);
        QCOMPARE(b.partie.LireReglages().JeuReseau, false);
        QCOMPARE(b.partie.LireReglages().CalculateurDistant, QStringLiteral("hote.exemple-2"));
    }

    void fermerSansStocker_data()
    {
        QTest::addColumn<Fin>("fin");
        QTest::newRow("Annuler") << Fin::Annuler;
        QTest::newRow("case de fermeture") << Fin::CaseFermeture;
    }
    // Every setting is changed, then the dialog is ended without OK. The asserts show the starting
    // values are level 5, 10 minutes, network off and "localhost".
    void fermerSansStocker()
    {
        QFETCH(Fin, fin);
        Banc b;
        FormP f(b.partie);
        QVERIFY(irokan::tests::montrer(f));
        QTest::keyClick(f.ScrollN, Qt::Key_End);
        QTest::keyClick(f.ScrollR, Qt::Key_Home);
        QTest::mouseClick(f.BtnJeuReseau, Qt::LeftButton);
        // No selection is made, so "x" is appended to the name already in the box.
        QTest::keyClicks(f.txtCalculateurDistant, QStringLiteral("x"));

        terminer(f, fin);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(b.partie.LireReglages().Niveau, qint16(5));
        QCOMPARE(b.partie.LireReglages().TempsReflexion, qint16(10));
        QCOMPARE(b.partie.LireReglages().JeuReseau, false);
        QCOMPARE(b.partie.LireReglages().CalculateurDistant, QStringLiteral("localhost"));
    }

    // Neither Enter nor Escape closes the dialog, wherever the focus is.
    void clavierNeFermePas_data()
    {
        // The rows pair each listed control with each of three keys, giving 21 rows named
        // "control, key".
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("touche");
        const char* controles[] = {"ScrollN",
                                   "ScrollR",
                                   "OK",
                                   "Annuler",
                                   "BtnIrokanCommence",
                                   "BtnJeuReseau",
                                   "txtCalculateurDistant"};
        const std::pair<const char*, Qt::Key> touches[] = {{"Échap", Qt::Key_Escape},
                                                           {"Entrée", Qt::Key_Return},
                                                           {"Entrée du pavé", Qt::Key_Enter}};
        // addRow builds each row name from a printf-style format.
        for (const char* c : controles)
            for (const auto& [nom, touche] : touches)
                QTest::addRow("%s, %s", c, nom) << QString::fromLatin1(c) << int(touche);
    }
    void clavierNeFermePas()
    {
        QFETCH(QString, controle);
        QFETCH(int, touche);
        Banc b;
        ModifierReglages(b.partie)->JeuReseau = true; // so that the name box can take the focus
        FormP f(b.partie);
        QVERIFY(irokan::tests::montrer(f));
        // Controls are found by object name, which must match the member names listed in the data.
        auto* w = f.findChild<QWidget*>(controle);
        QVERIFY(w);
        w->setFocus();
        // Confirms the focus really landed on the control before the key is sent, so the key goes
        // to it.
        QCOMPARE(QApplication::focusWidget(), w);

        QTest::keyClick(w, Qt::Key(touche));
        QVERIFY(f.isVisible());
        // The dialog is still visible, so a result of 0 is the value it started with; neither
        // accept nor reject has run.
        QCOMPARE(f.result(), 0);
        QCOMPARE(b.partie.LireReglages().Niveau, qint16(5));
        // The settings are untouched: neither key stored anything or undid the network setting
        // made before opening.
        QCOMPARE(b.partie.LireReglages().JeuReseau, true);
    }

    // What the user kept, as another copy of the program left it meanwhile:
    // the dialog writes back only the settings the user changed in it, when
    // they change (who opens at the click, the rest at OK), and nothing on
    // Annuler or the close box.
    void garderSeulementCeQuiAChange_data()
    {
        // Each row says how the dialog ends and which of four settings the user changed in it.
        QTest::addColumn<Fin>("fin");
        QTest::addColumn<bool>("niveau"); // the level slider moved
        QTest::addColumn<bool>("temps");  // the time slider moved
        QTest::addColumn<bool>("nom");    // the remote name typed
        QTest::addColumn<bool>("irokan"); // "Irokan commence" clicked
        QTest::newRow("OK sans rien changer") << Fin::OK << false << false << false << false;
        QTest::newRow("OK, le temps seul") << Fin::OK << false << true << false << false;
        QTest::newRow("OK, le niveau et le nom") << Fin::OK << true << false << true << false;
        QTest::newRow("Annuler après tout changé") << Fin::Annuler << true << true << true << false;
        QTest::newRow("fermeture, qui commence cliqué")
            << Fin::CaseFermeture << true << false << false << true;
        QTest::newRow("OK, qui commence cliqué") << Fin::OK << false << false << false << true;
    }
    void garderSeulementCeQuiAChange()
    {
        QFETCH(Fin, fin);
        QFETCH(bool, niveau);
        QFETCH(bool, temps);
        QFETCH(bool, nom);
        QFETCH(bool, irokan);
        // A private temporary folder, so the test's settings file touches nothing else.
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichier = dossier.filePath(QStringLiteral("irokan.conf"));
        // gardees is opened before the other copy writes. The test then expects it to write only
        // the keys the user changed, so every untouched key keeps the other copy's value.
        Preferences gardees(fichier);
        // The other copy's choices, written after this one read the file.
        {
            Preferences autre(fichier);
            autre.EcrireEntier(cles::Niveau, 8);
            autre.EcrireEntier(cles::TempsReflexion, 30);
            autre.EcrireBooleen(cles::CalculateurCommence, false);
            autre.EcrireTexte(cles::CalculateurDistant, QStringLiteral("autre-poste"));
        }
        // Each read goes straight to the INI file through a fresh QSettings, so the check sees
        // what is on disk. Values come back as strings, booleans as "true" or "false".
        const auto relu = [&fichier](const char* cle) {
            return QSettings(fichier, QSettings::IniFormat).value(QLatin1String(cle)).toString();
        };

        Banc b;
        // The third argument is the Preferences the dialog writes to.
        FormP f(b.partie, nullptr, &gardees);
        QVERIFY(irokan::tests::montrer(f));
        // The dialog shows the game's settings (5 and 10 minutes), not the file's 8 and 30. Right
        // therefore gives "6", and Left on the time gives "9".
        if (niveau) QTest::keyClick(f.ScrollN, Qt::Key_Right);
        if (temps) QTest::keyClick(f.ScrollR, Qt::Key_Left);
        if (nom) {
            // The box is enabled directly instead of ticking network play, so that only the name
            // changes.
            f.txtCalculateurDistant->setEnabled(true);
            f.txtCalculateurDistant->selectAll();
            QTest::keyClicks(f.txtCalculateurDistant, QStringLiteral("poste-3"));
        }
        if (irokan) {
            // Stored at the click, before the dialog closes.
            QTest::mouseClick(f.BtnIrokanCommence, Qt::LeftButton);
            // The file already holds the choice right after the click.
            QCOMPARE(relu(cles::CalculateurCommence), QStringLiteral("true"));
        }
        terminer(f, fin);
        QVERIFY(!f.isVisible());

        // The level, time and name reach the file only when they were changed and the dialog ended
        // with OK.
        const bool ok = fin == Fin::OK;
        QCOMPARE(relu(cles::Niveau), ok && niveau ? QStringLiteral("6") : QStringLiteral("8"));
        QCOMPARE(relu(cles::TempsReflexion),
                 ok && temps ? QStringLiteral("9") : QStringLiteral("30"));
        QCOMPARE(relu(cles::CalculateurDistant),
                 ok && nom ? QStringLiteral("poste-3") : QStringLiteral("autre-poste"));
        // Who opens reads "true" after a click whatever the ending, and otherwise keeps the other
        // copy's "false".
        QCOMPARE(relu(cles::CalculateurCommence),
                 irokan ? QStringLiteral("true") : QStringLiteral("false"));
    }

    // A screen reader names each control after its label.
    void nomsPourLesLecteurs()
    {
        Banc b;
        FormP f(b.partie);
        // Returns an empty name when a widget has no accessible interface, so the comparison fails
        // instead of crashing.
        const auto nom = [](QWidget* w) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            return i ? i->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nom(f.ScrollN), QStringLiteral("Niveau"));
        QCOMPARE(nom(f.ScrollR), QStringLiteral("Temps de réflexion"));
        QCOMPARE(nom(f.txtCalculateurDistant), QStringLiteral("Calculateur distant"));
        QCOMPARE(nom(f.BtnJeuReseau), QStringLiteral("Je joue depuis le réseau"));
    }

    // Network play is on so that the name box is in the Tab chain. Showing the dialog puts the
    // focus on the level slider.
    void ordreDuFocus()
    {
        Banc b;
        ModifierReglages(b.partie)->JeuReseau = true;
        FormP f(b.partie);
        QVERIFY(irokan::tests::montrer(f));
        QCOMPARE(QApplication::focusWidget(), f.ScrollN);
        // Only one of the two radio buttons is a stop. The list ends back on ScrollN, proving the
        // chain loops.
        const QStringList attendu = {"ScrollR",       "OK",           "Annuler",
                                     "BtnJeCommence", "BtnJeuReseau", "txtCalculateurDistant",
                                     "ScrollN"};
        // Compared with the names parcoursTab returns for as many steps as the list holds.
        QCOMPARE(irokan::tests::parcoursTab(attendu.size()), attendu);
    }

    // Places in logical pixels (15 twips each), relative to the dialog or,
    // for the network controls, to their frame; and the texts shown.
    void controles_data()
    {
        // An empty parent means a direct child of the dialog; otherwise the parent is found by its
        // object name.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("texte");

        // Texts are read as UTF-8 so that the accented labels compare correctly.
        auto ligne = [](const char* nom, const char* parent, QRect place, const char* texte) {
            QTest::newRow(nom) << QString::fromLatin1(nom) << QString::fromLatin1(parent) << place
                               << QString::fromUtf8(texte);
        };
        // For example, 96 logical pixels is 1440 twips at 15 twips each. The scrollbars show no
        // text.
        ligne("ScrollN", "", QRect(96, 40, 121, 25), "");
        // The read-outs show their opening values with a leading space.
        ligne("Niv", "", QRect(224, 40, 33, 25), " 5");
        ligne("ScrollR", "", QRect(96, 104, 121, 25), "");
        ligne("Ref", "", QRect(224, 104, 33, 25), " 10");
        // At its designed place, a gap after the read-out; it reaches past the
        // dialog's edge by design, its text fitting in what is seen of it.
        ligne("Label2", "", QRect(264, 112, 49, 17), "minute(s)");
        ligne("BtnJeCommence", "", QRect(16, 168, 137, 25), "Je commence");
        ligne("BtnIrokanCommence", "", QRect(16, 200, 145, 25), "Irokan commence");
        // Frame1 is a group box whose shown text is its title, "Réseau".
        ligne("Frame1", "", QRect(16, 232, 273, 105), "Réseau");
        ligne("BtnJeuReseau", "Frame1", QRect(16, 24, 233, 17), "Je joue depuis le réseau");
        // This place is relative to Frame1; the box shows the default name.
        ligne("txtCalculateurDistant", "Frame1", QRect(128, 56, 73, 19), "localhost");
        ligne("OK", "", QRect(24, 368, 105, 33), "OK");
        ligne("Annuler", "", QRect(176, 368, 113, 33), "Annuler");
    }
    void controles()
    {
        QFETCH(QString, nom);
        QFETCH(QString, parent);
        Banc b;
        FormP f(b.partie);
        // The dialog's fixed size, which Label2's rectangle crosses on the right (264 + 49 > 311).
        QCOMPARE(f.size(), QSize(311, 424));
        auto* w = f.findChild<QWidget*>(nom);
        QVERIFY(w);
        // Checks the parent widget too, since the network controls are placed relative to their
        // frame.
        QCOMPARE(w->parentWidget(), parent.isEmpty() ? &f : f.findChild<QWidget*>(parent));
        QTEST(w->geometry(), "place");
        QString texte;
        // Each control matches at most one of these casts. Buttons cover push, radio and check
        // boxes, while scrollbars match none and keep an empty text.
        if (auto* l = qobject_cast<QLabel*>(w)) texte = l->text();
        if (auto* bt = qobject_cast<QAbstractButton*>(w)) texte = bt->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) texte = g->title();
        if (auto* t = qobject_cast<QLineEdit*>(w)) texte = t->text();
        QTEST(texte, "texte");
    }

    // The system font is wider than the one the dialog was designed with:
    // no text may be cut for all that, the longest warning included.
    void textesEntiers()
    {
        // Level 9 at 1 minute gives the longest warning text the dialog can show.
        Banc b;
        ModifierReglages(b.partie)->Niveau = 9;
        ModifierReglages(b.partie)->TempsReflexion = 1;
        FormP f(b.partie);
        // textesCoupes must report no cut text at all.
        QCOMPARE(irokan::tests::textesCoupes(&f), QStringList());
        QCOMPARE(f.Avert->text(), QStringLiteral(" Temps conseillé >= 20"));
    }

    // The read-outs are light yellow on navy, the warning red.
    void couleurs()
    {
        // Level 9 at the default time brings up the warning, so its red text is drawn.
        Banc b;
        ModifierReglages(b.partie)->Niveau = 9;
        FormP f(b.partie);
        QVERIFY(irokan::tests::montrer(f));
        // The grab is taken after the dialog is shown, so the widget is rendered with its palette.
        const QImage niv = f.Niv->grab().toImage();
        // A corner pixel of the read-out, taken as its navy ground.
        QCOMPARE(niv.pixelColor(1, 1), QColor(0, 0, 128));
        // The yellow only needs to appear somewhere, in the drawn digits.
        QVERIFY(contient(niv, QColor(255, 255, 128)));
        QVERIFY(contient(f.Avert->grab().toImage(), QColor(255, 0, 0)));
    }

private:
    // Scans every pixel for an exact colour match and stops at the first one; it returns false on
    // an empty image.
    static bool contient(const QImage& img, const QColor& c)
    {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c) return true;
        return false;
    }
};

// Runs every slot of FormPTest with the command-line arguments; QTest::qExec returns 0 when all
// tests pass.
int executerTestsFormP(int argc, char** argv)
{
    FormPTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "formp_test.moc"
