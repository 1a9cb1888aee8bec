// "Adversaire Maître" while its endgame tables are being made: the window
// takes its menus and its close at once, the moves asked on the board wait
// for Maître as they wait during a move, and a cache that
// cannot be written is told in the progress dialog, the tables then serving
// from memory for the rest of the run.
#include "attente.h"
#include "controles.h"
#include "ui/adversairemaitre.h"
#include "ui/form1.h"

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
    bool visible = false;
    bool menuOuvert = false;
    std::size_t enAttente = 0;
    std::size_t joues = 0;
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

    // Made before the progress dialog has shown, while the tables are being
    // built: the window's close and a click on its Options menu act at once;
    // a click and a key that play pits wait, as during a move, and are
    // played once Maître is ready, in order, each answered by Maître.
    void entreesPendantLaPreparation_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::newRow("fermeture de la fenêtre") << "fermer";
        QTest::newRow("menu Options") << "menu";
        QTest::newRow("clic et touche sur le plateau") << "plateau";
    }

    void entreesPendantLaPreparation()
    {
        QFETCH(QString, entree);
        QTemporaryDir cache;
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Tables up to 8 seeds take a fraction of a second to make.
        auto adversaire =
            std::make_unique<AdversaireMaitre>(cache.filePath("vide"), cache.path(), 8);
        const AdversaireMaitre* suivi = adversaire.get();
        f.setAdversaireMaitre(std::move(adversaire));
        QMenu* options = nullptr;
        for (QAction* a : f.menuBar()->actions())
            if (a->menu() && a->menu()->actions().contains(menuOM(f))) options = a->menu();
        QVERIFY(options);
        const QRect titreOptions = f.menuBar()->actionGeometry(options->menuAction());
        QVERIFY(titreOptions.isValid());
        bool sansMaitre = false; // a move played before Maître was ready
        connect(&f.partie(), &irokan::game::Partie::CoupJoue, &f,
                [&] { sansMaitre = sansMaitre || !f.partie().Maitre(); });

        Constat vu;
        PendantLaPreparation(f, [&](QProgressDialog&) {
            vu.pendant = suivi->enPreparation();
            if (entree == "fermer") {
                f.windowHandle()->close();
            } else if (entree == "menu") {
                QTest::mouseClick(f.menuBar(), Qt::LeftButton, {}, titreOptions.center());
            } else {
                const QPoint deux = Alveole(f, 2)->mapTo(&f, Alveole(f, 2)->rect().center());
                QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, deux);
                QTest::keyClick(f.windowHandle(), Qt::Key_0);
            }
            vu.visible = f.isVisible();
            vu.menuOuvert = QApplication::activePopupWidget() == options;
            vu.enAttente = f.partie().ClicsEnAttente();
            vu.joues = f.partie().historique().NbJoues();
            if (vu.menuOuvert) options->close();
        });
        menuOM(f)->trigger();
        ATTENDRE_MAITRE(f);

        QVERIFY(vu.pendant);
        QCOMPARE(vu.visible, entree != "fermer");
        QCOMPARE(vu.menuOuvert, entree == "menu");
        QCOMPARE(vu.enAttente, entree == "plateau" ? std::size_t(2) : std::size_t(0));
        QCOMPARE(vu.joues, std::size_t(0));
        QVERIFY(f.partie().Maitre());
        if (entree == "plateau") {
            // Once Maître is ready, the two moves, each with Maître's answer.
            QTRY_COMPARE_WITH_TIMEOUT(f.partie().historique().NbJoues(), std::size_t(4), 20000);
            ATTENDRE_REPOS(f);
            const auto& coups = f.partie().historique().Coups();
            QCOMPARE(coups[0].alveole, qint16(2));
            QCOMPARE(coups[2].alveole, qint16(0));
            QVERIFY(!sansMaitre);
        } else {
            ATTENDRE_REPOS(f);
            QCOMPARE(f.partie().historique().NbJoues(), std::size_t(0));
        }
        QCOMPARE(f.partie().ClicsEnAttente(), std::size_t(0));
    }

    // Once the dialog shows, its button stops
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
