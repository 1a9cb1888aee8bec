// "Analyse" in the real window, offscreen: the value of every move shown in
// the pits of the side to move, exact ones marked; the analysis stopped at
// once by a click, which plays as usual; none during a move, in network
// play, or unticked.
#include "../../commun/modificationpartie.h"
#include "attente.h"
#include "controles.h"
#include "fermeurmessages.h"
#include "platform/repertoiredonnees.h"
#include "ui/adversairemaitre.h"
#include "ui/alveolevue.h"
#include "ui/analyste.h"
#include "ui/form1.h"
#include "ui/indicateurtables.h"
#include "ui/tablesanalyse.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace irokan::tests::controles;
using irokan::tests::ModifierEtat;
using irokan::tests::ModifierReglages;
using irokan::tests::FermeurMessages;
using irokan::ui::AlveoleVue;
using irokan::ui::Form1;

namespace {

// The labels of the twelve pits, "." for none, "=" after an exact value and
// "*" after a best one.
QString Etiquettes(const Form1& f)
{
    QStringList t;
    for (const AlveoleVue* a : Alveoles(f)) {
        const auto v = a->valeur();
        t << (!v ? QStringLiteral(".")
                 : a->texteEtiquette() + (v->exacte ? "=" : "") + (v->meilleure ? "*" : ""));
    }
    return t.join(' ');
}

bool AucuneValeur(const Form1& f)
{
    for (const AlveoleVue* a : Alveoles(f))
        if (a->valeur()) return false;
    return true;
}

bool DesValeurs(const Form1& f)
{
    return !AucuneValeur(f);
}

// A data directory in `dossier` with the build's tables for Maître and none
// for the analysis: Maître is ready at once, as with an installed game, and
// the analysis's helper builds its own tables from the smallest. Building
// Maître's too would only repeat, on the window's side, what its own tests
// check.
QString DonneesDeMaitre(const QTemporaryDir& dossier)
{
    const QDir construction(irokan::platform::ChercherDonnees().repertoire);
    const QDir donnees(dossier.filePath(QStringLiteral("donnees")));
    if (!donnees.mkpath(QStringLiteral(".")))
        return QString();
    for (const QString& nom :
         construction.entryList({QStringLiteral("finale-*.finales")}, QDir::Files))
        if (!QFile::link(construction.filePath(nom), donnees.filePath(nom)))
            return QString();
    return donnees.path();
}

irokan::ui::Analyste::Position PositionDe(Form1& f)
{
    irokan::ui::Analyste::Position p;
    for (int i = 0; i < 12; ++i)
        p.cases[i] = f.partie().Etat().Grille[i];
    p.prisesH = f.partie().Etat().PrisesH;
    p.prisesC = f.partie().Etat().PrisesC;
    p.sansPrise = f.partie().Etat().NbCoupsSansPrise;
    p.trait = f.partie().Etat().Trait == irokan::game::Cote::H ? irokan::engine::Trait::Bas
                                                        : irokan::engine::Trait::Haut;
    return p;
}

// Watches every drawing of the pits: one that shows a value while the pit
// no longer holds what the analysed position held is out of date.
class SondeDessins : public QObject
{
public:
    explicit SondeDessins(Form1& f) : f_(f)
    {
        for (AlveoleVue* a : Alveoles(f_))
            a->installEventFilter(this);
    }
    int dessins = 0;
    int perimes = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        const auto* a = static_cast<AlveoleVue*>(objet);
        ++dessins;
        if (a->valeur() &&
            f_.analyste()->position().cases[a->index()] != f_.partie().Etat().Grille[a->index()])
            ++perimes;
        return false;
    }

private:
    Form1& f_;
};

} // namespace

class TestAnalyse : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Form1::setDureeUnite(0);
        QDir::setCurrent(QDir::tempPath());
        QVERIFY(cache_.isValid());
    }

    void entreeDuMenu()
    {
        Form1 f;
        QCOMPARE(menuOA(f)->text(), QStringLiteral("&Analyse"));
        QCOMPARE(menuOA(f)->shortcut(), QKeySequence(Qt::Key_A));
        QVERIFY(menuOA(f)->isCheckable());
        QVERIFY(!menuOA(f)->isChecked());
        QVERIFY(f.menuBar()->actions().at(1)->menu()->actions().contains(menuOA(f)));
        // Unticked, nothing is made, nothing runs, nothing shows.
        QVERIFY(!f.analyste());
        QVERIFY(AucuneValeur(f));
    }

    // An endgame of 48 seeds within the tables: both moves take 2 and end
    // the game 3 seeds ahead, exactly; the other pits show nothing.
    void valeursExactesDUneFinale()
    {
        FermeurMessages fermeur;
        Form1 f;
        ouvrir(f);
        QVERIFY(f.partie().OuvrirTexte("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n"
                                       "Position: 0 0 0 0 2 1 1 1 0 0 0 0 20 22\n",
                                       "finale.irokan"));
        QTest::keyClick(&f, Qt::Key_A);
        QVERIFY(menuOA(f)->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(f.analyste(), 60000);
        QTRY_COMPARE(Etiquettes(f), QStringLiteral(". . . . +3=* +3=* . . . . . ."));
        QTRY_VERIFY(!f.analyste()->enCours()); // every value exact: it has ended
        QVERIFY2(Alveole(f, 4)->accessibleDescription().endsWith(
                     QStringLiteral(", valeur +3, exacte, meilleur coup")),
                 qPrintable(Alveole(f, 4)->accessibleDescription()));
        QVERIFY(!Alveole(f, 0)->accessibleDescription().contains(QStringLiteral("valeur")));

        // Unticked, the values go at once.
        menuOA(f)->trigger();
        QVERIFY(AucuneValeur(f));
        QVERIFY(!Alveole(f, 4)->accessibleDescription().contains(QStringLiteral("valeur")));
        QVERIFY(!f.analyste()->enCours());
    }

    // The analysis's own tables, missing at first, are built by their helper
    // in a process of its own while the window goes on; then an endgame is
    // valued exactly, by how much it is won and not only who wins it:
    // Maître's tables alone would play on past 24 seeds, where the game stops.
    void tablesConstruitesAPartPuisExactes()
    {
        FermeurMessages fermeur;
        Form1 f;
        ouvrir(f);
        QVERIFY(f.partie().OuvrirTexte("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n"
                                       "Position: 1 0 1 0 0 1 1 0 0 0 0 1 24 19\n",
                                       "finale.irokan"));
        menuOA(f)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.tablesAnalyse(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
            f.tablesAnalyse()->tables() && f.tablesAnalyse()->tables()->Graines() == 5, 60000);
        QVERIFY(QFileInfo::exists(cache_.filePath("comptes-05.finales")));
        QTRY_COMPARE(Etiquettes(f), QStringLiteral("+7=* . +6= . . +7=* . . . . . ."));
        QTRY_VERIFY(!f.tablesAnalyse()->enConstruction());

        // From the tables, before any search: the first values told.
        QList<irokan::engine::ResultatAnalyse> dits;
        connect(f.analyste(), &irokan::ui::Analyste::valeurs, this,
                [&dits](const irokan::engine::ResultatAnalyse& r) { dits << r; });
        menuOA(f)->trigger();
        menuOA(f)->trigger();
        QTRY_VERIFY(!dits.isEmpty());
        QCOMPARE(dits.first().profondeur, 0);
        QVERIFY(dits.first().complete);
        QCOMPARE(Etiquettes(f), QStringLiteral("+7=* . +6= . . +7=* . . . . . ."));
        QVERIFY(fermeur.vus.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The small tables come first, in a moment, then all that there is; with
    // no helper, nothing more. The build's data directory holds 2 to 12.
    void lesPetitesTablesDAbord()
    {
        const QString donnees = irokan::platform::ChercherDonnees().repertoire;
        QVERIFY(QFileInfo::exists(QDir(donnees).filePath("comptes-12.finales")));
        irokan::ui::TablesAnalyse tables(donnees, cache_.filePath("autre"), QString(), 16);
        QList<int> graines;
        connect(&tables, &irokan::ui::TablesAnalyse::pretes, this,
                [&graines](std::shared_ptr<const irokan::engine::FinalesComptees> t) {
                    graines << t->Graines();
                });
        tables.lancer();
        QTRY_COMPARE(graines.size(), 2);
        QCOMPARE(graines, (QList<int>{irokan::engine::FinalesComptees::GrainesEnMemoire, 12}));
        QTest::qWait(100);
        QCOMPARE(graines.size(), 2);
        QVERIFY(!tables.enConstruction());
    }

    // Closing the window stops the helper at once: it leaves no table half
    // written behind, and the window does not wait for the build.
    void laFermetureArreteLaConstruction()
    {
        QTemporaryDir cache;
        const QString donnees = DonneesDeMaitre(cache);
        QVERIFY(QFileInfo::exists(QDir(donnees).filePath("finale-12.finales")));
        QElapsedTimer montre;
        {
            Form1 f;
            f.setAdversaireMaitre(
                std::make_unique<irokan::ui::AdversaireMaitre>(donnees, cache.path(), 12));
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            menuOA(f)->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(f.tablesAnalyse(), 60000);
            QTRY_VERIFY(f.tablesAnalyse()->enConstruction());
            // Well into the tables, a big one under way.
            // A generous wait: on a loaded machine under the sanitizers the
            // tables up to 9 seeds can take minutes.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(cache.filePath("comptes-09.finales")),
                                     600000);
            // The next one under way (one run of the helper per table).
            QTRY_VERIFY(f.tablesAnalyse()->enConstruction());
            montre.start();
        }
        QVERIFY2(montre.elapsed() < 5000, qPrintable(QString::number(montre.elapsed())));
        QDirIterator i(cache.path(), QDir::Files);
        while (i.hasNext()) {
            const QString nom = i.next();
            // Tables and the builders' locks: nothing half-written.
            QVERIFY2(nom.endsWith(QStringLiteral(".finales")) ||
                         nom.endsWith(QStringLiteral(".verrou")),
                     qPrintable(nom));
        }
        QVERIFY(!QFileInfo::exists(cache.filePath("comptes-12.finales")));
    }

    // A helper slow to hear that it must stop (here one that does not hear
    // it at all) holds neither the closing nor the cache: the table it was
    // writing aside goes with it.
    void laFermetureNAttendPasLeConstructeur()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString cache = dossier.filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkpath(cache));
        const QString programme = dossier.filePath(QStringLiteral("sourd.sh"));
        {
            QFile f(programme);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // As the helper does: the table written aside, under a name of
            // its own, open until it is done.
            f.write("#!/bin/sh\n"
                    "trap '' TERM\n"
                    "exec 3>\"$2/comptes-0$3.finales.0123456789abcdef.part\"\n"
                    "exec sleep 30\n");
        }
        QVERIFY(QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner));
        const QString partiel = QDir(cache).filePath(QStringLiteral("comptes-02.finales.0123456789abcdef.part"));
        QElapsedTimer montre;
        {
            irokan::ui::TablesAnalyse tables(dossier.filePath(QStringLiteral("vide")), cache,
                                             programme, 3);
            tables.lancer();
            QTRY_VERIFY(tables.enConstruction());
            QTRY_VERIFY(QFileInfo::exists(partiel));
            montre.start();
        }
        QVERIFY2(montre.elapsed() < 2000, qPrintable(QString::number(montre.elapsed())));
        QVERIFY(!QFileInfo::exists(partiel));
    }

    // While the helper builds, a small indicator in the corner of the menu
    // bar names the table and how far it is, for a screen reader too; its
    // button stops the build, which then starts no more: the tables
    // finished serve.
    void laConstructionSeVoitEtSArrete()
    {
        QTemporaryDir cache;
        const QString donnees = DonneesDeMaitre(cache);
        QVERIFY(QFileInfo::exists(QDir(donnees).filePath("finale-12.finales")));
        Form1 f;
        f.setAdversaireMaitre(
            std::make_unique<irokan::ui::AdversaireMaitre>(donnees, cache.path(), 12));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.findChild<irokan::ui::IndicateurTables*>());
        menuOA(f)->trigger();
        // Once Maître's tables, read beside the window, are ready.
        QTRY_VERIFY_WITH_TIMEOUT(f.centralWidget()->findChild<irokan::ui::IndicateurTables*>(),
                                 60000);
        auto* indicateur = f.centralWidget()->findChild<irokan::ui::IndicateurTables*>();
        QVERIFY(indicateur);
        // Under way, well into a table of 9 seeds or more.
        QTRY_VERIFY_WITH_TIMEOUT(indicateur->isVisible() &&
                                     f.tablesAnalyse()->tables()->Graines() >= 8 &&
                                     indicateur->progression()->value() > 0,
                                 60000);
        QProgressBar* barre = indicateur->progression();
        QLabel* texte = indicateur->texte();
        QVERIFY(texte->isVisible());
        QVERIFY(texte->text().startsWith(QStringLiteral("Tables de l'analyse (")));
        QVERIFY(texte->text().endsWith(QStringLiteral(" %")));
        QVERIFY(texte->text().contains(
            QStringLiteral("(%1 graines)").arg(f.tablesAnalyse()->tables()->Graines() + 1)));
        QCOMPARE(barre->accessibleName(),
                 QStringLiteral("Préparation des tables de finales de l'analyse"));
        QCOMPARE(barre->accessibleDescription(), texte->text());
        QCOMPARE(indicateur->arreter()->text(), QStringLiteral("Arrêter"));
        QVERIFY(!indicateur->arreter()->accessibleDescription().isEmpty());
        // Whole, within the window, and over none of the window's widgets
        // but the background.
        QVERIFY(f.centralWidget()->rect().contains(indicateur->geometry()));
        for (QWidget* w : f.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != indicateur && w->isVisible())
                QVERIFY2(!w->geometry().intersects(indicateur->geometry()),
                         qPrintable(w->objectName() + ' ' + w->accessibleName()));
        for (QWidget* w :
             {static_cast<QWidget*>(texte), static_cast<QWidget*>(indicateur->arreter())})
            QVERIFY2(w->height() >= w->sizeHint().height() && w->width() >= w->sizeHint().width(),
                     qPrintable(w->metaObject()->className()));
        QVERIFY(texte->width() >= texte->fontMetrics().horizontalAdvance(texte->text()));

        QTest::mouseClick(indicateur->arreter(), Qt::LeftButton);
        QVERIFY(!indicateur->isVisible());
        QTRY_VERIFY(!f.tablesAnalyse()->enConstruction());
        const int graines = f.tablesAnalyse()->tables()->Graines();
        QTest::qWait(1500);
        QVERIFY(!f.tablesAnalyse()->enConstruction());
        QVERIFY(!indicateur->isVisible());
        QCOMPARE(f.tablesAnalyse()->tables()->Graines(), graines);
        QDirIterator i(cache.path(), QDir::Files);
        while (i.hasNext()) {
            const QString nom = i.next();
            QVERIFY2(!nom.endsWith(QStringLiteral(".part")), qPrintable(nom));
        }
    }

    // A damaged table in the cache with Analyse ticked: a count of values
    // kept apart that the file does not hold, after sound entries. It is
    // rebuilt by the helper, and the analysis values the endgame exactly.
    void uneTableAbimeeEstReconstruite()
    {
        QTemporaryDir cache;
        {
            irokan::engine::FinalesComptees base;
            base.Preparer({}, cache.path().toStdString(), 5);
        }
        const QString cinq = cache.filePath("comptes-05.finales");
        QFile fichier(cinq);
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        const QByteArray original = fichier.readAll();
        const qint64 entrees = 6 * 4368;
        QByteArray abimee = original.left(32 + entrees + 8);
        abimee[32 + entrees + 3] = char(0x7F);
        fichier.resize(0);
        fichier.seek(0);
        fichier.write(abimee);
        fichier.close();

        FermeurMessages fermeur;
        Form1 f;
        f.setAdversaireMaitre(std::make_unique<irokan::ui::AdversaireMaitre>(cache.filePath("vide"),
                                                                             cache.path(), 5));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.partie().OuvrirTexte("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n"
                                       "Position: 1 0 1 0 0 1 1 0 0 0 0 1 24 19\n",
                                       "finale.irokan"));
        menuOA(f)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.tablesAnalyse(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
            f.tablesAnalyse()->tables() && f.tablesAnalyse()->tables()->Graines() == 5, 60000);
        QTRY_COMPARE(Etiquettes(f), QStringLiteral("+7=* . +6= . . +7=* . . . . . ."));
        QFile relu(cinq);
        QVERIFY(relu.open(QIODevice::ReadOnly));
        QCOMPARE(relu.readAll(), original);
        QVERIFY(fermeur.vus.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Between two people the side to move is valued, either row.
    void deuxJoueursLaRangeeAuTrait()
    {
        Form1 f;
        ouvrir(f);
        f.setDureeAnalyse(60000);
        menuOD(f)->trigger();
        QVERIFY(f.partie().JoueursEnJeu().DeuxPersonnes());
        menuOA(f)->trigger();
        QTRY_VERIFY(DesValeurs(f));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(bool(Alveole(f, i)->valeur()), i < 6);

        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        QCOMPARE(f.partie().Etat().Trait, irokan::game::Cote::C);
        QTRY_VERIFY(DesValeurs(f));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(bool(Alveole(f, i)->valeur()), i >= 6 && f.partie().Etat().Grille[i] > 0);
        QVERIFY(f.analyste()->position() == PositionDe(f));
    }

    // In the opening the values are estimates, the best set apart, and they
    // keep coming while the analysis deepens.
    void estimationsDansUnePartie()
    {
        Form1 f;
        ouvrir(f);
        f.setDureeAnalyse(60000);
        menuOA(f)->trigger();
        QTRY_VERIFY(DesValeurs(f));
        QVERIFY(f.analyste()->enCours());
        int meilleures = 0;
        for (int i = 0; i < 12; ++i) {
            const auto v = Alveole(f, i)->valeur();
            QCOMPARE(bool(v), i < 6);
            if (!v) continue;
            QVERIFY(!v->exacte);
            meilleures += v->meilleure ? 1 : 0;
            QVERIFY(Alveole(f, i)->accessibleDescription().contains(
                QStringLiteral("valeur %1, estimée").arg(Alveole(f, i)->texteEtiquette())));
        }
        QVERIFY(meilleures >= 1);
    }

    // A click during the analysis stops it before the move and plays as
    // usual; the old values are gone, and the new position's come once the
    // computer has answered.
    void unClicArreteEtJoue()
    {
        FermeurMessages fermeur;
        Form1 f;
        ouvrir(f);
        f.setDureeAnalyse(60000);
        menuOA(f)->trigger();
        QTRY_VERIFY(DesValeurs(f));
        QVERIFY(f.analyste()->enCours());
        const auto avant = PositionDe(f);

        // Seen while the move is played: nothing runs, nothing shows.
        Form1::setDureeUnite(100);
        bool vuPendant = false;
        bool calmePendant = true;
        QTimer pendant;
        pendant.setInterval(5);
        connect(&pendant, &QTimer::timeout, &f, [&] {
            if (!f.partie().Occupee()) return;
            vuPendant = true;
            calmePendant = calmePendant && !f.analyste()->enCours() && AucuneValeur(f);
        });
        pendant.start();
        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        pendant.stop();
        QVERIFY(vuPendant);
        QVERIFY(calmePendant);

        // Played, and answered.
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(2));
        QVERIFY(fermeur.vus.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!(PositionDe(f) == avant));
        QTRY_VERIFY(DesValeurs(f));
        QVERIFY(f.analyste()->position() == PositionDe(f));

        // A new game, a command that is no move: the same, and no pit is
        // ever drawn with a value of the position that was there before.
        SondeDessins sonde(f);
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(sonde.dessins > 0);
        QCOMPARE(sonde.perimes, 0);
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(0));
        QTRY_VERIFY(DesValeurs(f));
        QVERIFY(f.analyste()->position() == PositionDe(f));
    }

    // No analysis in network play, nor for the computer's move.
    void niEnReseauNiPourLOrdinateur()
    {
        Form1 f;
        ouvrir(f);
        f.setDureeAnalyse(60000);
        menuOA(f)->trigger();
        QTRY_VERIFY(DesValeurs(f));

        auto r = f.partie().LireReglages();
        r.JeuReseau = true;
        f.partie().ChangerReglages(r);
        QVERIFY(!f.analyste()->enCours());
        QVERIFY(AucuneValeur(f));
        QTest::qWait(50);
        QVERIFY(AucuneValeur(f));

        r.JeuReseau = false;
        f.partie().ChangerReglages(r);
        QTRY_VERIFY(DesValeurs(f));

        // The computer to move (as after an opened game whose last move is
        // the bottom side's): nothing for its row.
        ModifierEtat(f.partie())->Trait = irokan::game::Cote::C;
        f.PartieChangee();
        QVERIFY(AucuneValeur(f));
        QVERIFY(!f.analyste()->enCours());
    }

private:
    // Small tables, built once for the whole test in its own directory.
    void ouvrir(Form1& f)
    {
        f.setAdversaireMaitre(std::make_unique<irokan::ui::AdversaireMaitre>(
            cache_.filePath("vide"), cache_.path(), 5));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }

    QTemporaryDir cache_;
};

QTEST_MAIN(TestAnalyse)
#include "test_analyse.moc"
