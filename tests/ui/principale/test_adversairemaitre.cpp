// "Adversaire Maître" while its endgame tables are being made: the window
// holds its input and its close until Maître is ready, and a cache that
// cannot be written is told in the progress dialog, the tables then serving
// from memory for the rest of the run.
#include "attente.h"
#include "controles.h"
#include "ui/adversairemaitre.h"
#include "ui/form1.h"
#include "ui/retenueentrees.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <unistd.h>

using namespace irokan::tests::controles;
using irokan::ui::AdversaireMaitre;
using irokan::ui::Form1;

namespace {

// What the window went through while the tables were being made, seen from
// the first turn of the event loop that the build lets run.
struct Constat
{
    bool pendant = false;
    QString texte;
    bool visible = false;
    bool menuOuvert = false;
    std::size_t retenus = 0;
};

// Calls `pendant` once, at the first turn of the event loop that runs while
// `f`'s progress dialog exists, that is while Maître's tables are made.
void PendantLaPreparation(Form1& f, const std::function<void(QProgressDialog&)>& pendant)
{
    auto* minuteur = new QTimer(&f);
    minuteur->setInterval(0);
    QObject::connect(minuteur, &QTimer::timeout, &f, [&f, minuteur, pendant] {
        auto* dialogue = f.findChild<QProgressDialog*>();
        if (!dialogue) return;
        minuteur->stop();
        pendant(*dialogue);
    });
    minuteur->start();
}

} // namespace

class TestAdversaireMaitre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        QDir::setCurrent(QDir::tempPath());
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The window's close and a click on its Options menu, made before the
    // progress dialog has shown, wait for Maître and then take effect.
    void entreesRetenuesPendantLaPreparation_data()
    {
        QTest::addColumn<bool>("fermer");
        QTest::newRow("fermeture de la fenêtre") << true;
        QTest::newRow("menu Options") << false;
    }

    void entreesRetenuesPendantLaPreparation()
    {
        QFETCH(bool, fermer);
        QTemporaryDir cache;
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Tables up to 8 seeds take a fraction of a second to make.
        f.setAdversaireMaitre(
            std::make_unique<AdversaireMaitre>(cache.filePath("vide"), cache.path(), 8));
        QMenu* options = nullptr;
        for (QAction* a : f.menuBar()->actions())
            if (a->menu() && a->menu()->actions().contains(menuOM(f))) options = a->menu();
        QVERIFY(options);
        const QRect titreOptions = f.menuBar()->actionGeometry(options->menuAction());
        QVERIFY(titreOptions.isValid());

        Constat vu;
        PendantLaPreparation(f, [&](QProgressDialog&) {
            vu.pendant = true;
            if (fermer)
                f.windowHandle()->close();
            else
                QTest::mouseClick(f.menuBar(), Qt::LeftButton, {}, titreOptions.center());
            vu.visible = f.isVisible();
            vu.menuOuvert = QApplication::activePopupWidget() != nullptr;
            vu.retenus = f.retenue()->nombreRetenus();
        });
        menuOM(f)->trigger();
        ATTENDRE_MAITRE(f);

        QVERIFY(vu.pendant);
        QVERIFY(vu.visible);
        QVERIFY(!vu.menuOuvert);
        QVERIFY(vu.retenus > 0);
        QVERIFY(f.partie().Maitre());
        QVERIFY(!f.retenue()->retient());
        // Once Maître is ready, what was held is done, in order.
        if (fermer) {
            QTRY_VERIFY(!f.isVisible());
        } else {
            QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(options));
            options->close();
        }
    }

    // The held window does not hold the dialog: once it shows, its button stops
    // the build, and Maître plays with the tables finished so far.
    void arreterDepuisLeDialogue()
    {
        QTemporaryDir cache;
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Tables up to 11 seeds take seconds to make: long enough to be stopped.
        auto adversaire =
            std::make_unique<AdversaireMaitre>(cache.filePath("vide"), cache.path(), 11);
        const AdversaireMaitre* suivi = adversaire.get();
        f.setAdversaireMaitre(std::move(adversaire));
        bool arrete = false;
        QTimer guet;
        guet.setInterval(10);
        connect(&guet, &QTimer::timeout, &f, [&] {
            auto* dialogue = f.findChild<QProgressDialog*>();
            if (arrete || !dialogue || !dialogue->isVisible()) return;
            arrete = true;
            // Through the dialog's window, as the window system brings a click.
            auto* bouton = dialogue->findChild<QPushButton*>();
            QVERIFY(bouton);
            QTest::mouseClick(dialogue->windowHandle(), Qt::LeftButton, {},
                              bouton->mapTo(dialogue, bouton->rect().center()));
        });
        guet.start();
        menuOM(f)->trigger();
        ATTENDRE_MAITRE(f);
        QVERIFY(arrete);
        QVERIFY(suivi->bilan().annulee);
        QVERIFY(suivi->bilan().graines < 11);
        QVERIFY(f.partie().Maitre());
    }

    // Asked for by the analysis, the dialog names what is prepared: Maître's
    // tables, for the analysis; the analysis's own come after, beside it.
    void demandeesParLAnalyse()
    {
        QTemporaryDir racine;
        Form1 f;
        f.setAdversaireMaitre(std::make_unique<AdversaireMaitre>(racine.filePath("vide"),
                                                                 racine.filePath("cache"), 6));
        QString texte;
        PendantLaPreparation(f, [&](QProgressDialog& d) { texte = d.labelText(); });
        menuOA(f)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.analyste(), 60000);
        QCOMPARE(texte, QStringLiteral("L'analyse prépare les tables de finales de Maître, une "
                                       "fois pour toutes…"));
        menuOA(f)->trigger();
    }

    // What the dialog says, and where the tables end up, by what becomes of
    // the cache directory.
    void cacheQuiNePeutEtreEcrit_data()
    {
        QTest::addColumn<QString>("sousCache");
        QTest::addColumn<bool>("interdit");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("dossier à créer") << "nouveau/irokan" << false << QString();
        QTest::newRow("sous un fichier") << "fichier/irokan" << false << "n'a pas pu être créé";
        QTest::newRow("sans droit d'écriture") << "lecture" << true << "ne peut pas être écrit";
    }

    void cacheQuiNePeutEtreEcrit()
    {
        QFETCH(QString, sousCache);
        QFETCH(bool, interdit);
        QFETCH(QString, attendu);
        QTemporaryDir racine;
        QFile fichier(racine.filePath("fichier"));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.close();
        const QString cache = racine.filePath(sousCache);
        if (interdit) {
            // Root writes into any directory: there, the right cannot be missing.
            if (geteuid() == 0) QSKIP("root peut écrire dans tout dossier");
            QVERIFY(QDir().mkpath(cache));
            QVERIFY(QFile::setPermissions(cache, QFile::ReadOwner | QFile::ExeOwner));
        }

        Form1 f;
        auto adversaire = std::make_unique<AdversaireMaitre>(racine.filePath("vide"), cache, 6);
        const AdversaireMaitre* suivi = adversaire.get();
        f.setAdversaireMaitre(std::move(adversaire));
        QString texte;
        PendantLaPreparation(f, [&](QProgressDialog& d) { texte = d.labelText(); });
        menuOM(f)->trigger();
        ATTENDRE_MAITRE(f);
        if (interdit)
            QFile::setPermissions(cache, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString tableCache = QDir(cache).filePath(
            QString::fromStdString(irokan::engine::BaseFinales::NomFichier(6)));
        if (attendu.isEmpty()) {
            QCOMPARE(texte,
                     QStringLiteral("Maître prépare ses tables de finales, une fois pour toutes…"));
            QVERIFY(QFile::exists(tableCache));
        } else {
            QCOMPARE(texte, QStringLiteral("Maître prépare ses tables de finales pour cette fois "
                                           "seulement :\nle dossier « %1 » %2,\nelles ne pourront "
                                           "pas y être gardées…")
                                .arg(cache, attendu));
            QVERIFY(!QFile::exists(tableCache));
        }
        // Maître plays with every table all the same, made once for the run:
        // ticked again, it neither builds them again nor says it again.
        QVERIFY(f.partie().Maitre());
        QCOMPARE(suivi->bilan().graines, 6);
        QCOMPARE(suivi->bilan().construites, 5);
        const auto* maitre = f.partie().Maitre();
        menuOM(f)->trigger();
        QVERIFY(!f.partie().Maitre());
        bool reconstruite = false;
        PendantLaPreparation(f, [&](QProgressDialog&) { reconstruite = true; });
        menuOM(f)->trigger();
        ATTENDRE_MAITRE(f);
        QCOMPARE(f.partie().Maitre(), maitre);
        QVERIFY(!reconstruite);
    }
};

QTEST_MAIN(TestAdversaireMaitre)
#include "test_adversairemaitre.moc"
