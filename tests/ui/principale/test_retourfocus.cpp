// The keyboard once a dialog, a message box or the progress window of
// Maître's tables has closed: on a real X server with no window manager
// (sous_atspi.sh), where nothing gives the window its focus back on its own,
// the window is active again and the pit that had the focus has it, so that
// the arrows, the digits, Tab and the menus' keys keep working.
#include "attente.h"
#include "controles.h"
#include "fermeurmessages.h"
#include "platform/langue.h"
#include "ui/adversairemaitre.h"
#include "ui/alveolevue.h"
#include "ui/form1.h"

#include <QDialog>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QtTest>

using namespace irokan::tests::controles;
using irokan::ui::AdversaireMaitre;
using irokan::ui::Form1;

namespace {

bool Montrer(Form1& f)
{
    f.show();
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
}

// Closes every modal dialog as soon as it is the active modal widget: as a
// user who reads it and presses Escape.
class FermeurDialogues : public QObject
{
public:
    FermeurDialogues()
    {
        connect(&minuteur_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QProgressDialog*>(d)) return;
            ++fermes;
            d->reject();
        });
        minuteur_.start(20);
    }
    int fermes = 0;

private:
    QTimer minuteur_;
};

} // namespace

class TestRetourFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        QDir::setCurrent(QDir::tempPath());
        irokan::platform::InstallerLangue(irokan::platform::LangueSource);
    }

    void apresUnDialogue_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::newRow("Coup illégal") << "illegal";
        QTest::newRow("Paramètres") << "parametres";
        QTest::newRow("A propos") << "apropos";
        QTest::newRow("tables de Maître") << "maitre";
    }

    void apresUnDialogue()
    {
        QFETCH(QString, commande);
        QTemporaryDir cache;
        Form1 f;
        FermeurDialogues fermeur;
        QVERIFY(Montrer(f));
        Alveole(f, 3)->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 3));

        bool progressionVue = false;
        if (commande == "illegal") {
            f.Alveole_Click(8);
            // The box is opened, not run: the user closes it a moment later.
            QTRY_COMPARE(fermeur.fermes, 1);
        } else if (commande == "parametres") {
            menuOP(f)->trigger();
        } else if (commande == "apropos") {
            menuIA(f)->trigger();
        } else {
            // Tables up to 11 seeds take seconds to make: the progress window
            // shows, takes the focus, and closes on its own.
            f.setAdversaireMaitre(
                std::make_unique<AdversaireMaitre>(cache.filePath("vide"), cache.path(), 11));
            QTimer guet;
            connect(&guet, &QTimer::timeout, &f, [&] {
                auto* d = f.findChild<QProgressDialog*>();
                if (d && d->isVisible()) progressionVue = true;
            });
            guet.start(20);
            menuOM(f)->trigger();
            ATTENDRE_MAITRE(f);
            QVERIFY(f.partie().Maitre());
        }
        QVERIFY(fermeur.fermes == 1 || progressionVue);
        QVERIFY(!QApplication::activeModalWidget());

        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Alveole(f, 3)));
        // The arrows go on from there.
        QTest::keyClick(f.windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Alveole(f, 4)));
    }
};

QTEST_MAIN(TestRetourFocus)
#include "test_retourfocus.moc"
