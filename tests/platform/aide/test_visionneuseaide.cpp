// The help viewer, offscreen: how it cuts a help file into topics, where it
// finds the file, what its window shows for a good request and for a bad one,
// and the program's real help file.

#include "platform/cheminsconstruction.h"
#include "platform/visionneuseaide.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <memory>

using irokan::platform::Sujet;
using irokan::platform::VisionneuseAide;

namespace {

// Topic 2 comes first and topic 1 has a later duplicate, so that a viewer
// that takes the first topic, or the last of a number, shows the wrong text.
const char* const Essai = R"(@@ Fichier d'essai.
Un préambule avant la première rubrique, jamais montré.
@sujet 2 Deuxième sujet
Corps **deux**.
@@ Un commentaire au milieu du texte.
Suite deux.

@sujet 1 Premier sujet

Corps un, qui mène au [sujet deux](sujet:2) et au [sujet absent](sujet:99).

@sujet 10   Dix
Corps dix.
@sujets 4 reste du texte
@sujet -3 Négatif
Corps perdu.
@sujet 7
Sans titre.
@sujet 1 Doublon
Ne doit pas être montré.
)";

// Returns an empty string when the file cannot be opened, so the checks on real help files read an
// empty result as a missing file; otherwise the whole file is decoded as UTF-8.
QString lireTout(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(fichier.readAll());
}

// Truncates any earlier content, which lets a test rewrite the help file in place. Fails only when
// opening fails or write reports -1; a write of zero bytes still counts as success.
bool ecrire(const QString& chemin, const QString& contenu)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return fichier.write(contenu.toUtf8()) >= 0;
}

// Counts the top-level widgets named "visionneuseAide". Hidden widgets are in that list too, so a
// closed but not destroyed help window is still counted, and a second window made by a repeated
// request would show up as 2.
int fenetresAide()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("visionneuseAide")) ++n;
    return n;
}

// Where a link of the shown page points, found in the rendered document
// itself, so that the test sees the link as the user's click would.
QTextCursor curseurDuLien(QTextDocument* document, const QString& cible)
{
    // Walks every block and every fragment of the rendered page and stops at the first anchor
    // whose href is exactly the wanted target.
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == cible) {
                QTextCursor curseur(document);
                // Aims at the middle of the link text rather than its first character, so the
                // click lands inside the link and not on its edge. For example, a fragment at
                // position 40 with length 10 gives position 45.
                curseur.setPosition(fragment.position() + fragment.length() / 2);
                return curseur;
            }
        }
    }
    // A null cursor means the page has no such link; the caller checks isNull before clicking.
    return {};
}

} // namespace

// Each slot runs between init and cleanup, so every test gets its own temporary directory holding
// a fresh copy of Essai, and starts from the working directory the process had.
class TestVisionneuseAide : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The first group calls the static parsing and lookup functions directly and needs no window.
    void lireSujets_decoupeLeFichierEnRubriques();
    void lireSujet_trouveLaRubriqueParSonNumero_data();
    void lireSujet_trouveLaRubriqueParSonNumero();
    void trouverFichier_nomSimpleEtChemin();

    // This group drives a real viewer window. It works without a display because main selects the
    // offscreen platform.
    void afficherAide_ouvreLaRubrique1();
    void afficherAide_choisitLaRubrique2ParSonNumero();
    void afficherAide_signaleUneDemandeImpossible_data();
    void afficherAide_signaleUneDemandeImpossible();
    void afficherAide_repeteeReutiliseLaFenetre();
    void afficherAide_nomSimpleDossierCourantPuisDonnees();
    void liens_menentAuxRubriquesEtPrecedentRevient();
    void fenetreAide_neRetientPasLeProgramme();

    // This group reads the help files shipped with the program, located through the build's path
    // constants.
    void fichierReel_decritLesReglesEtLesCommandes();
    void fichiersReels_decriventLesCommandesDeLaPartie();
    void fichiersReels_memesRubriquesDansChaqueLangue();

private:
    // Held by pointer so init can make a new directory for each test and cleanup can delete it,
    // with every file a test wrote inside it.
    std::unique_ptr<QTemporaryDir> dossier_;
    // The working directory before the test. Some tests change it, and it is put back so later
    // tests resolve bare names the same way.
    QString dossierCourant_;
    // Full path of the copy of Essai written by init.
    QString essai_;
};

// The working directory is recorded first, before any test has had a chance to change it.
void TestVisionneuseAide::init()
{
    dossierCourant_ = QDir::currentPath();
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dossier_->isValid());
    essai_ = dossier_->filePath(QStringLiteral("essai.hlp"));
    QVERIFY(ecrire(essai_, QString::fromUtf8(Essai)));
}

void TestVisionneuseAide::cleanup()
{
    // Restores the working directory before deleting the temporary one, so the process is never
    // left inside a removed directory.
    QDir::setCurrent(dossierCourant_);
    dossier_.reset();
}

void TestVisionneuseAide::lireSujets_decoupeLeFichierEnRubriques()
{
    // Gives every topic header in file order, duplicates included. "@sujets 4" is not a header, so
    // no topic 4 appears.
    const QVector<Sujet> sujets = VisionneuseAide::lireSujets(QString::fromUtf8(Essai));
    QList<int> contextes;
    QStringList titres;
    for (const Sujet& s : sujets) {
        contextes << s.contexte;
        titres << s.titre;
    }
    // The damaged header (-3) opens no topic; the file order is kept.
    QCOMPARE(contextes, (QList<int>{2, 1, 10, 7, 1}));
    // The extra spaces after "10" are not part of the title "Dix", and the header for 7 has no
    // title, which gives a null QString.
    QCOMPARE(titres, (QStringList{QStringLiteral("Deuxième sujet"), QStringLiteral("Premier sujet"),
                                  QStringLiteral("Dix"), QString(), QStringLiteral("Doublon")}));
}

void TestVisionneuseAide::lireSujet_trouveLaRubriqueParSonNumero_data()
{
    // Every case runs twice, once with LF line ends and once with CR LF and a leading byte-order
    // mark, so the parser must give identical titles and text for both.
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<int>("contexte");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");

    for (const bool crlf : {false, true}) {
        // The suffix keeps row names unique across the two passes.
        const char* fin = crlf ? " (CR LF, BOM)" : "";
        // The "@@" comment line is dropped from the body, the trailing blank line before the next
        // header is dropped, and the markup is kept raw.
        QTest::addRow("deux, commentaire retiré%s", fin)
            << crlf << 2 << true << QStringLiteral("Deuxième sujet")
            << QStringLiteral("Corps **deux**.\nSuite deux.");
        // The first topic numbered 1 wins over the later "Doublon"; the blank lines around its
        // body are trimmed.
        QTest::addRow("un, le premier des deux%s", fin)
            << crlf << 1 << true << QStringLiteral("Premier sujet")
            << QStringLiteral(
                   "Corps un, qui mène au [sujet deux](sujet:2) et au [sujet absent](sujet:99).");
        // "@sujets 4" stays in the body of topic 10, but "@sujet -3" ends that body even though it
        // opens no topic itself.
        QTest::addRow("dix, s'arrête avant l'en-tête abîmé%s", fin)
            << crlf << 10 << true << QStringLiteral("Dix")
            << QStringLiteral("Corps dix.\n@sujets 4 reste du texte");
        QTest::addRow("sept, sans titre%s", fin)
            << crlf << 7 << true << QString() << QStringLiteral("Sans titre.");
        // Topic 3 never appears. Zero and -3 are absent too, even though a "-3" header exists in
        // the file.
        QTest::addRow("trois absent%s", fin) << crlf << 3 << false << QString() << QString();
        QTest::addRow("zéro absent%s", fin) << crlf << 0 << false << QString() << QString();
        QTest::addRow("négatif absent%s", fin) << crlf << -3 << false << QString() << QString();
    }
}

void TestVisionneuseAide::lireSujet_trouveLaRubriqueParSonNumero()
{
    QFETCH(bool, crlf);
    QFETCH(int, contexte);
    QFETCH(bool, present);
    QFETCH(QString, titre);
    QFETCH(QString, texte);

    QString contenu = QString::fromUtf8(Essai);
    // replace changes contenu in place, and then U+FEFF is put in front. The expected texts keep
    // plain "\n", so the reader must strip both the mark and the CR characters.
    if (crlf) contenu = QChar(0xFEFF) + contenu.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    const std::optional<Sujet> sujet = VisionneuseAide::lireSujet(contenu, contexte);
    QCOMPARE(sujet.has_value(), present);
    if (!present) return;
    QCOMPARE(sujet->contexte, contexte);
    QCOMPARE(sujet->titre, titre);
    QCOMPARE(sujet->texte, texte);
}

void TestVisionneuseAide::trouverFichier_nomSimpleEtChemin()
{
    // Two search directories, tried in the order they are listed.
    QTemporaryDir premier;
    QTemporaryDir second;
    QVERIFY(premier.isValid() && second.isValid());
    const QString nom = QStringLiteral("Irokan.hlp");
    const QStringList dossiers{premier.path(), second.path()};

    // When neither directory has the file, the result is an empty string.
    QCOMPARE(VisionneuseAide::trouverFichier(nom, dossiers), QString());

    QVERIFY(ecrire(second.filePath(nom), QStringLiteral("@sujet 1 B\n")));
    QCOMPARE(VisionneuseAide::trouverFichier(nom, dossiers), QDir(second.path()).filePath(nom));

    // A directory of that name in the first place is no help file.
    QVERIFY(QDir(premier.path()).mkdir(nom));
    // The directory named Irokan.hlp in the first place is skipped, and the search moves on to the
    // real file in the second place.
    QCOMPARE(VisionneuseAide::trouverFichier(nom, dossiers), QDir(second.path()).filePath(nom));
    QVERIFY(QDir(premier.path()).rmdir(nom));

    QVERIFY(ecrire(premier.filePath(nom), QStringLiteral("@sujet 1 A\n")));
    // Once both directories hold a file, the first directory in the list wins.
    QCOMPARE(VisionneuseAide::trouverFichier(nom, dossiers), QDir(premier.path()).filePath(nom));

    // A name with a directory is taken as it is, never replaced by a file of
    // the same name found elsewhere.
    const QString ailleurs = dossier_->filePath(nom);
    // Checked while both search directories hold an Irokan.hlp: a path with a directory part that
    // does not exist still gives an empty result.
    QCOMPARE(VisionneuseAide::trouverFichier(ailleurs, dossiers), QString());
    QVERIFY(ecrire(ailleurs, QStringLiteral("@sujet 1 C\n")));
    QCOMPARE(VisionneuseAide::trouverFichier(ailleurs, dossiers), ailleurs);

    // An empty name finds nothing, even though a file exists in both directories.
    QCOMPARE(VisionneuseAide::trouverFichier(QString(), dossiers), QString());
}

void TestVisionneuseAide::afficherAide_ouvreLaRubrique1()
{
    VisionneuseAide aide;
    // No window exists before the first request; afficherAide creates it.
    QCOMPARE(aide.fenetre(), nullptr);
    aide.setFichierAide(essai_);
    aide.setCommandeAide(VisionneuseAide::CommandeContexte);
    aide.setContexteAide(1);
    aide.afficherAide();

    QVERIFY(aide.fenetre() != nullptr);
    QVERIFY(aide.fenetre()->isWindow());
    QVERIFY(aide.fenetre()->isVisible());
    QVERIFY(!aide.enErreur());
    QCOMPARE(aide.contexteAffiche(), 1);
    QCOMPARE(aide.titreAffiche(), QStringLiteral("Premier sujet"));
    QVERIFY(aide.fenetre()->windowTitle().contains(QStringLiteral("Premier sujet")));

    // Plain text of the rendered page, so markup and link targets do not appear in it.
    const QString affiche = aide.navigateur()->toPlainText();
    QVERIFY2(affiche.startsWith(QStringLiteral("Premier sujet")), qPrintable(affiche));
    // Rendered, not raw: the link shows its text only.
    QVERIFY2(
        affiche.contains(QStringLiteral("Corps un, qui mène au sujet deux et au sujet absent.")),
        qPrintable(affiche));
    // Neither the duplicate topic 1 nor the text of another topic is shown.
    QVERIFY(!affiche.contains(QStringLiteral("Ne doit pas être montré")));
    QVERIFY(!affiche.contains(QStringLiteral("Corps deux")));
}

void TestVisionneuseAide::afficherAide_choisitLaRubrique2ParSonNumero()
{
    VisionneuseAide aide;
    aide.setFichierAide(essai_);
    aide.setCommandeAide(VisionneuseAide::CommandeContexte);
    aide.setContexteAide(2);
    aide.afficherAide();

    QVERIFY(!aide.enErreur());
    QCOMPARE(aide.contexteAffiche(), 2);
    QCOMPARE(aide.titreAffiche(), QStringLiteral("Deuxième sujet"));
    const QString affiche = aide.navigateur()->toPlainText();
    QVERIFY2(affiche.contains(QStringLiteral("Corps deux.")), qPrintable(affiche));
    QVERIFY(affiche.contains(QStringLiteral("Suite deux.")));
    // The "@@" comment inside topic 2 is not rendered.
    QVERIFY(!affiche.contains(QStringLiteral("commentaire")));
    QVERIFY(!affiche.contains(QStringLiteral("Corps un")));
    // Text before the first header belongs to no topic and is never shown.
    QVERIFY(!affiche.contains(QStringLiteral("préambule")));
}

void TestVisionneuseAide::afficherAide_signaleUneDemandeImpossible_data()
{
    // `fichier` is taken in the test's own directory unless `nomSimple` is
    // set, when it is handed over bare, as the main window does.
    QTest::addColumn<QString>("fichier");
    // Each row lists text fragments that must appear both in messageErreur and on the page shown.
    QTest::addColumn<bool>("nomSimple");
    QTest::addColumn<int>("commande");
    QTest::addColumn<int>("contexte");
    QTest::addColumn<QStringList>("attendu");

    const QString ouvrir = QStringLiteral("Impossible d'ouvrir le fichier d'aide");
    // A full path to a file that does not exist in the temporary directory.
    QTest::newRow("fichier absent") << QStringLiteral("absent.hlp") << false << 1 << 1
                                    << QStringList{ouvrir, QStringLiteral("absent.hlp")};
    // A bare name that no searched place holds.
    QTest::newRow("nom simple introuvable")
        << QStringLiteral("Introuvable.hlp") << true << 1 << 1
        << QStringList{ouvrir, QStringLiteral("Introuvable.hlp")};
    // The name is a directory created by the test itself, not a file.
    QTest::newRow("un dossier au lieu d'un fichier")
        << QStringLiteral("dossier.hlp") << false << 1 << 1
        << QStringList{ouvrir, QStringLiteral("dossier.hlp")};
    // nomSimple is set so the viewer receives the empty name as it is, not one joined to the
    // directory.
    QTest::newRow("aucun fichier")
        << QString() << true << 1 << 1 << QStringList{QStringLiteral("Aucun fichier d'aide")};
    // The file opens, but it has no topic 3; the message names both the topic and the file.
    QTest::newRow("rubrique absente")
        << QStringLiteral("essai.hlp") << false << 1 << 3
        << QStringList{QStringLiteral("rubrique 3"), QStringLiteral("essai.hlp")};
    // The unknown command is reported by its number.
    QTest::newRow("commande inconnue") << QStringLiteral("essai.hlp") << false << 2 << 1
                                       << QStringList{QStringLiteral("commande 2")};
}

void TestVisionneuseAide::afficherAide_signaleUneDemandeImpossible()
{
    QFETCH(QString, fichier);
    QFETCH(bool, nomSimple);
    QFETCH(int, commande);
    QFETCH(int, contexte);
    QFETCH(QStringList, attendu);

    // Safe to do on every row, because init gives each row a new empty directory.
    QVERIFY(QDir(dossier_->path()).mkdir(QStringLiteral("dossier.hlp")));
    // Bare names are then looked up first in this directory, which holds only essai.hlp and
    // dossier.hlp.
    QDir::setCurrent(dossier_->path());

    VisionneuseAide aide;
    aide.setFichierAide(nomSimple ? fichier : dossier_->filePath(fichier));
    aide.setCommandeAide(commande);
    aide.setContexteAide(contexte);
    aide.afficherAide();

    // An impossible request still opens and shows the window, with an empty title, and puts the
    // error text on the page.
    QVERIFY(aide.enErreur());
    QVERIFY(aide.fenetre() != nullptr);
    QVERIFY(aide.fenetre()->isVisible());
    QCOMPARE(aide.titreAffiche(), QString());
    const QString affiche = aide.navigateur()->toPlainText();
    for (const QString& morceau : attendu) {
        QVERIFY2(aide.messageErreur().contains(morceau), qPrintable(aide.messageErreur()));
        QVERIFY2(affiche.contains(morceau), qPrintable(affiche));
    }
}

void TestVisionneuseAide::afficherAide_repeteeReutiliseLaFenetre()
{
    VisionneuseAide aide;
    aide.setFichierAide(essai_);
    aide.setCommandeAide(VisionneuseAide::CommandeContexte);
    aide.setContexteAide(1);
    aide.afficherAide();
    // Kept to check that later requests reuse this very widget.
    QWidget* const fenetre = aide.fenetre();
    QVERIFY(fenetre != nullptr);
    QCOMPARE(fenetresAide(), 1);

    // The user closed the window and edited the file: the same request shows
    // the same window again, with the file read afresh.
    fenetre->close();
    QVERIFY(!fenetre->isVisible());
    QVERIFY(ecrire(essai_, QString::fromUtf8(Essai).replace(QStringLiteral("Premier sujet"),
                                                            QStringLiteral("Premier sujet revu"))));
    // The same request after a close shows the window again and reads the edited file.
    aide.afficherAide();
    QCOMPARE(aide.fenetre(), fenetre);
    QVERIFY(fenetre->isVisible());
    QCOMPARE(aide.titreAffiche(), QStringLiteral("Premier sujet revu"));

    // A minimised window comes back.
    fenetre->setWindowState(fenetre->windowState() | Qt::WindowMinimized);
    aide.afficherAide();
    // A repeated request clears the minimised state.
    QVERIFY(!(fenetre->windowState() & Qt::WindowMinimized));

    // A failed request and a good one after it, still in the same window.
    aide.setContexteAide(3);
    aide.afficherAide();
    // Topic 3 is missing, so the request fails; the next good request clears the error state.
    QVERIFY(aide.enErreur());
    aide.setContexteAide(2);
    aide.afficherAide();
    QVERIFY(!aide.enErreur());
    QCOMPARE(aide.titreAffiche(), QStringLiteral("Deuxième sujet"));
    QCOMPARE(aide.fenetre(), fenetre);
    QCOMPARE(fenetresAide(), 1);
}

void TestVisionneuseAide::afficherAide_nomSimpleDossierCourantPuisDonnees()
{
    const QString nom = QStringLiteral("Irokan.hlp");
    // Reads topic 1 of the installed help from the data directory, to learn the title the viewer
    // should show there.
    const std::optional<Sujet> installe = VisionneuseAide::lireSujet(
        lireTout(QDir(QString::fromUtf8(irokan::chemins::Donnees)).filePath(nom)), 1);
    QVERIFY2(installe.has_value(), "the build copies Irokan.hlp into the data directory");

    // The working directory holds no Irokan.hlp, so the viewer has to fall back to the data
    // directory.
    QDir::setCurrent(dossier_->path());
    VisionneuseAide aide;
    aide.setFichierAide(nom);
    aide.setCommandeAide(VisionneuseAide::CommandeContexte);
    aide.setContexteAide(1);
    aide.afficherAide();
    QVERIFY2(!aide.enErreur(), qPrintable(aide.messageErreur()));
    QCOMPARE(aide.titreAffiche(), installe->titre);

    // A copy placed in the working directory takes precedence on the next request, so the name is
    // looked up again on every request.
    QVERIFY(ecrire(dossier_->filePath(nom), QStringLiteral("@sujet 1 Aide locale\nIci.\n")));
    aide.afficherAide();
    QCOMPARE(aide.titreAffiche(), QStringLiteral("Aide locale"));
}

void TestVisionneuseAide::liens_menentAuxRubriquesEtPrecedentRevient()
{
    VisionneuseAide aide;
    aide.setFichierAide(essai_);
    aide.setCommandeAide(VisionneuseAide::CommandeContexte);
    aide.setContexteAide(1);
    aide.afficherAide();
    // The window must be exposed before cursorRect gives usable geometry and a mouse click can
    // reach the viewport.
    QVERIFY(QTest::qWaitForWindowExposed(aide.fenetre()));
    // The first page of a visit has no earlier page, so "back" is disabled.
    QVERIFY(!aide.boutonPrecedent()->isEnabled());

    // A real click on the link as the page shows it.
    QTextBrowser* const navigateur = aide.navigateur();
    const QTextCursor lien = curseurDuLien(navigateur->document(), QStringLiteral("sujet:2"));
    QVERIFY(!lien.isNull());
    // cursorRect is in viewport coordinates, which is what the click on the viewport expects.
    const QPoint point = navigateur->cursorRect(lien).center();
    QTest::mouseClick(navigateur->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(aide.contexteAffiche(), 2);
    QVERIFY(aide.boutonPrecedent()->isEnabled());

    // Going back to topic 1 leaves nothing further back, so the button is disabled again.
    QTest::mouseClick(aide.boutonPrecedent(), Qt::LeftButton);
    QCOMPARE(aide.contexteAffiche(), 1);
    QVERIFY(!aide.boutonPrecedent()->isEnabled());

    // A link to a topic the file lacks says so, and one can come back.
    emit navigateur->anchorClicked(QUrl(QStringLiteral("sujet:99")));
    QVERIFY(aide.enErreur());
    QVERIFY(aide.messageErreur().contains(QStringLiteral("rubrique 99")));
    // A failed link is still a step in the history, so "back" returns to topic 1 without the
    // error.
    QVERIFY(aide.boutonPrecedent()->isEnabled());
    QTest::mouseClick(aide.boutonPrecedent(), Qt::LeftButton);
    QVERIFY(!aide.enErreur());
    QCOMPARE(aide.titreAffiche(), QStringLiteral("Premier sujet"));

    // A new request starts a new visit: nothing to go back to.
    emit navigateur->anchorClicked(QUrl(QStringLiteral("sujet:2")));
    // The context set on the viewer is still 1, so the fresh request shows topic 1 and clears the
    // history built by the link to topic 2.
    aide.afficherAide();
    QCOMPARE(aide.contexteAffiche(), 1);
    QVERIFY(!aide.boutonPrecedent()->isEnabled());
}

void TestVisionneuseAide::fenetreAide_neRetientPasLeProgramme()
{
    // Closing the main window ends the program, even with the help open: the
    // application's loop must end because its last window closed, well before
    // the guard gives up on it.
    QWidget principale;
    principale.show();
    VisionneuseAide aide;
    aide.setFichierAide(essai_);
    aide.setCommandeAide(VisionneuseAide::CommandeContexte);
    aide.setContexteAide(1);
    aide.afficherAide();
    QVERIFY(aide.fenetre()->isVisible());

    QSignalSpy derniere(qApp, &QGuiApplication::lastWindowClosed);
    // Quits the loop after five seconds if nothing else ends it, so the test cannot hang.
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, qApp, &QCoreApplication::quit);
    garde.start(5000);
    // The close is queued so that it runs inside the event loop started just below.
    QTimer::singleShot(0, &principale, &QWidget::close);
    // Returns either through lastWindowClosed, under Qt's default quit on last window closed, or
    // through the guard.
    QApplication::exec();

    // A guard still running means the loop ended early through the windows closing, not through
    // the guard's timeout.
    QVERIFY2(garde.isActive(), "the program went on running with only its help window open");
    // lastWindowClosed must fire exactly once.
    QCOMPARE(derniere.count(), 1);
}

void TestVisionneuseAide::fichierReel_decritLesReglesEtLesCommandes()
{
    const QString contenu = lireTout(QString::fromUtf8(irokan::chemins::AideSource));
    // An empty result means the source help file could not be read.
    QVERIFY2(!contenu.isEmpty(), irokan::chemins::AideSource);
    const QVector<Sujet> sujets = VisionneuseAide::lireSujets(contenu);

    QSet<int> contextes;
    for (const Sujet& s : sujets) {
        // Context numbers must be unique, because lookup by number takes the first match and would
        // hide any later duplicate.
        QVERIFY2(!contextes.contains(s.contexte), "each context number is used once");
        contextes.insert(s.contexte);
        QVERIFY(!s.titre.isEmpty());
        QVERIFY(!s.texte.isEmpty());
    }

    const std::optional<Sujet> premier = VisionneuseAide::lireSujet(contenu, 1);
    QVERIFY(premier.has_value());
    // The title has a no-break space before the colon, as French typography requires.
    QCOMPARE(premier->titre, QString::fromUtf8("Irokan\u00a0: règles et commandes"));
    const QStringList attendus{
        // the rules
        QStringLiteral("2 ou 3 graines"), QStringLiteral("47"), QStringLiteral("plus de 24"),
        QStringLiteral("50 coups sans prise"), QStringLiteral("Partie Nulle"),
        // every command of the window
        QStringLiteral("Coup illégal"), QStringLiteral("Démarrer une (nouvelle) partie"),
        QStringLiteral("Nouvelle"), QStringLiteral("F2"), QStringLiteral("Quitter"),
        QStringLiteral("Paramètres"), QStringLiteral("Temps conseillé"),
        QStringLiteral("Echanger rangées"), QStringLiteral("Configuration Spéciale"),
        QStringLiteral("clic droit"), QStringLiteral("Fini"), QStringLiteral("Play"),
        QStringLiteral("Stop"), QStringLiteral("Rubriques d'aide"),
        QStringLiteral("A propos d'Irokan"),
        // network play
        QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("Je commence"),
        QStringLiteral("Irokan commence"), QStringLiteral("cap_net_bind_service")};
    // All of these must appear in topic 1 itself, not just somewhere in the file.
    for (const QString& mot : attendus)
        QVERIFY2(premier->texte.contains(mot), qPrintable(mot));

    // Every link between topics leads somewhere.
    static const QRegularExpression lienSujet(QStringLiteral(R"(\]\(sujet:([^)]*)\))"));
    int liens = 0;
    for (const Sujet& s : sujets) {
        for (const QRegularExpressionMatch& m : lienSujet.globalMatch(s.texte)) {
            ++liens;
            bool ok = false;
            // The ok flag makes a non-numeric target fail the check, instead of being read as 0.
            const int cible = m.captured(1).toInt(&ok);
            QVERIFY2(ok && contextes.contains(cible), qPrintable(m.captured(0)));
        }
    }
    // Requires at least one link, so the check above is not passed by a file with no links at all.
    QVERIFY(liens > 0);

    // French typography: a line break must never part a word from its quote
    // marks or from the colon, semicolon, question or exclamation mark after it.
    static const QRegularExpression espaceSecable(
        QString::fromUtf8(R"(\x{ab} | \x{bb}| [:;?!](\s|$))"));
    for (const Sujet& s : sujets) {
        for (const QString& texte : {s.titre, s.texte}) {
            const QRegularExpressionMatch m = espaceSecable.match(texte);
            // On failure, shows up to 60 characters around the offending space, with the start
            // clamped at 0.
            QVERIFY2(!m.hasMatch(), qPrintable(texte.mid(qMax(0, m.capturedStart() - 30), 60)));
        }
    }
}

// Taking back and replaying, the history, saved games and their format, the
// hint and its ring, the last-move dot, Maître and its tables, the language,
// two players, the keyboard and what a screen reader reads, the analysis: in
// the help of every language.
void TestVisionneuseAide::fichiersReels_decriventLesCommandesDeLaPartie()
{
    // The translated help files sit in the same directory as the French source.
    const QString dossier = QFileInfo(QString::fromUtf8(irokan::chemins::AideSource)).path();
    // For each language, the words its help must contain. The English list keeps the French keys
    // of the saved-game format, such as "Irokan-partie: 1" and "Joueurs: 2", verbatim.
    const struct
    {
        const char* fichier;
        QStringList attendus;
    } aides[] = {
        {"Irokan.hlp",
         {"Annuler le coup",
          "Ctrl+Z",
          "Refaire le coup",
          "Ctrl+Y",
          "Historique des coups",
          "Ctrl+H",
          "Enregistrer la partie",
          "Ouvrir une partie",
          "irokan FICHIER",
          ".irokan",
          "Conseil",
          "anneau",
          "point orange",
          "Adversaire Maître",
          "tables",
          "Arrêter",
          "Langue du système",
          "English",
          "Irokan-partie: 1",
          "Commence",
          "Position",
          "Coups",
          "retenus",
          "Deux joueurs",
          "Joueur 1 gagne",
          "Joueur 2 gagne",
          "Joueurs: 2",
          "Entrée",
          "Tab",
          "Alvéole 3, 4 graines",
          "Graines prises par Vous",
          "Pendule (Vous)",
          "Analyse",
          "touche `A`",
          "coche dorée",
          "valeur +3, exacte"}},
        {"Irokan_en.hlp",
         {"Take Back Move",
          "Ctrl+Z",
          "Replay Move",
          "Ctrl+Y",
          "Move History",
          "Ctrl+H",
          "Save Game",
          "Open Game",
          "irokan FILE",
          ".irokan",
          "Hint",
          "ring",
          "orange dot",
          "Maître Opponent",
          "tables",
          "Stop",
          "System Language",
          "Français",
          "Irokan-partie: 1",
          "Commence",
          "Position",
          "Coups",
          "Illegal move",
          "New",
          "F2",
          "Quit",
          "Settings",
          "Recommended time: at least",
          "Swap Rows",
          "Set Up Position",
          "Over",
          "Help Topics",
          "About Irokan",
          "I start",
          "Irokan starts",
          "cap_net_bind_service",
          "Two Players",
          "Player 1 wins",
          "Player 2 wins",
          "Joueurs: 2",
          "Enter",
          "Tab",
          "Pit 3, 4 seeds",
          "Seeds captured by You",
          "Clock (You)",
          "Analysis",
          "key `A`",
          "gold tick",
          "value +3, exact"}},
    };
    for (const auto& aide : aides) {
        const QString contenu = lireTout(QDir(dossier).filePath(QString::fromUtf8(aide.fichier)));
        QVERIFY2(!contenu.isEmpty(), aide.fichier);
        QString tout;
        // Joins the titles and bodies of all topics, so each word may appear in any topic.
        for (const Sujet& s : VisionneuseAide::lireSujets(contenu))
            tout += s.titre + QLatin1Char('\n') + s.texte;
        for (const QString& mot : aide.attendus)
            QVERIFY2(tout.contains(mot), qPrintable(QStringLiteral("%1 : %2").arg(
                                             QString::fromUtf8(aide.fichier), mot)));
    }
}

// Each help file has the topics of the French one, under the same numbers,
// and each of its links leads to one of its own topics.
void TestVisionneuseAide::fichiersReels_memesRubriquesDansChaqueLangue()
{
    // The French help file sets the reference: its topic numbers, in its order.
    const QDir dossier = QFileInfo(QString::fromUtf8(irokan::chemins::AideSource)).dir();
    const auto numeros = [](const QVector<Sujet>& sujets) {
        QList<int> n;
        for (const Sujet& s : sujets)
            n << s.contexte;
        return n;
    };
    const QList<int> francais = numeros(
        VisionneuseAide::lireSujets(lireTout(dossier.filePath(QStringLiteral("Irokan.hlp")))));
    // At least four French topics are required, so the comparison is not made against a near-empty
    // list.
    QVERIFY(francais.size() >= 4);
    // Every other language file is found by name pattern, files only, so a new translation is
    // checked without changing the test.
    const QStringList autres = dossier.entryList({QStringLiteral("Irokan_*.hlp")}, QDir::Files);
    // The English file must be among the translated help files found.
    QVERIFY(autres.contains(QStringLiteral("Irokan_en.hlp")));
    static const QRegularExpression lienSujet(QStringLiteral(R"(\]\(sujet:([^)]*)\))"));
    for (const QString& nom : autres) {
        const QVector<Sujet> sujets = VisionneuseAide::lireSujets(lireTout(dossier.filePath(nom)));
        // The same numbers in the same order as the French file.
        QCOMPARE(numeros(sujets), francais);
        for (const Sujet& s : sujets) {
            QVERIFY2(!s.titre.isEmpty() && !s.texte.isEmpty(), qPrintable(nom));
            for (const QRegularExpressionMatch& m : lienSujet.globalMatch(s.texte))
                QVERIFY2(francais.contains(m.captured(1).toInt()), qPrintable(m.captured(0)));
        }
    }
}

int main(int argc, char** argv)
{
    // The tests need no screen; a display that happens to be there is not used.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QApplication rather than a core one, because the viewer and the click tests need widgets.
    QApplication application(argc, argv);
    TestVisionneuseAide tests;
    // Runs every private slot of the test object and returns the number of failures as the exit
    // code.
    return QTest::qExec(&tests, argc, argv);
}

#include "test_visionneuseaide.moc"
