// The program in another language than French: no French text left on any
// of its windows, the language menu applied at once to every open window and
// kept, and the user's other choices kept from one start to the next.
#include "../../commun/modificationpartie.h"
#include "attente.h"
#include "controles.h"
#include "game/fichierpartie.h"
#include "platform/langue.h"
#include "platform/preferences.h"
#include "ui/adversairemaitre.h"
#include "ui/alveolevue.h"
#include "ui/etiquettenom.h"
#include "ui/fenetrehistorique.h"
#include "ui/form1.h"
#include "ui/formp.h"
#include "ui/forms.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

using namespace irokan::tests::controles;
using irokan::tests::ModifierEtat;
using irokan::tests::ModifierReglages;
using irokan::platform::Preferences;
using irokan::ui::Form1;
namespace cles = irokan::platform::cles;

namespace {

// Invisible, and in no translation: it tells a text that went through the
// program's translation from one that did not.
const QChar Marque(0x2060);

// The English translation with every text of the program marked. A text of
// the program without an English translation is left out, so that it shows
// in French and unmarked; Qt's own texts are left to Qt.
class TraducteurMarquant : public QTranslator
{
public:
    TraducteurMarquant() { QVERIFY(anglais_.load(QStringLiteral(":/i18n/irokan_en.qm"))); }

    bool isEmpty() const override { return false; }

    QString translate(const char* contexte, const char* source, const char* desambiguisation,
                      int n) const override
    {
        if (contexte && contexte[0] == 'Q') return QString();
        const QString texte = anglais_.translate(contexte, source, desambiguisation, n);
        return texte.isEmpty() ? QString() : Marque + texte;
    }

private:
    QTranslator anglais_;
};

// Every text a widget shows or gives a screen reader.
void TextesDe(QWidget* w, QStringList* textes)
{
    const auto ajouter = [textes](const QString& t) {
        if (!t.isEmpty()) *textes << t;
    };
    if (w->isWindow()) ajouter(w->windowTitle());
    ajouter(w->toolTip());
    ajouter(w->accessibleName());
    ajouter(w->accessibleDescription());
    ajouter(w->whatsThis());
    if (auto* l = qobject_cast<QLabel*>(w)) ajouter(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) ajouter(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) ajouter(g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        ajouter(e->text());
        ajouter(e->placeholderText());
    }
    if (auto* t = qobject_cast<QTableWidget*>(w)) {
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->horizontalHeaderItem(c)) ajouter(t->horizontalHeaderItem(c)->text());
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->item(r, c)) ajouter(t->item(r, c)->text());
    }
    if (auto* m = qobject_cast<QMenu*>(w)) ajouter(m->title());
    for (QAction* a : w->actions()) {
        ajouter(a->text());
        if (a->menu()) TextesDe(a->menu(), textes);
    }
}

QStringList TextesFenetre(QWidget* fenetre)
{
    QStringList textes;
    TextesDe(fenetre, &textes);
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        TextesDe(w, &textes);
    return textes;
}

// A text that needs no translation: numbers, clocks and dates, the
// program's name and version.
bool Neutre(const QString& texte)
{
    static const QRegularExpression lettre(QStringLiteral("\\p{L}"));
    static const QRegularExpression nom(QStringLiteral("^Irokan( V\\d+\\.\\d+)? ?$"));
    return !texte.contains(lettre) || nom.match(texte).hasMatch();
}

// The texts shown without having gone through the translation.
QStringList NonTraduits(const QStringList& textes, const QStringList& permis = {})
{
    QStringList fautes;
    for (const QString& t : textes)
        if (!t.contains(Marque) && !Neutre(t) && !permis.contains(t)) fautes << t;
    fautes.removeDuplicates();
    return fautes;
}

// Fails with the texts that escaped the translation, if any.
#define VERIFIER_TRADUITS(...)                                                                     \
    do {                                                                                           \
        const QStringList fautes = NonTraduits(__VA_ARGS__);                                       \
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral(" | "))));                \
    } while (false)

// Keeps every text of the message boxes the program opens, and closes them.
class LecteurMessages : public QObject
{
public:
    LecteurMessages()
    {
        connect(&minuteur_, &QTimer::timeout, this, [this] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite) return;
            QStringList t = TextesFenetre(boite);
            t << boite->text();
            // Qt names the standard buttons itself.
            for (QAbstractButton* b : boite->buttons())
                t.removeAll(b->text());
            textes << t;
            ++nombre;
            boite->accept();
        });
        minuteur_.start(5);
    }
    QStringList textes;
    int nombre = 0;

private:
    QTimer minuteur_;
};

// True while `fenetre` shows a message box of its own.
bool BoiteVisible(const QWidget& fenetre)
{
    const auto boites = fenetre.findChildren<QMessageBox*>();
    return std::any_of(boites.begin(), boites.end(),
                       [](const QMessageBox* b) { return b->isVisible(); });
}

QAction* ActionLangue(Form1& f, const QString& code)
{
    for (QAction* a : languesOL(f)->actions())
        if (a->data().toString() == code) return a;
    return nullptr;
}

// Chooses a language in the menu, as the user would, and lets the windows
// hear of it.
void Choisir(Form1& f, const QString& code)
{
    ActionLangue(f, code)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// The letter a menu text underlines, lower case; none when it has no "&"
// (a doubled "&&" is an ampersand shown as it is).
QChar LettreSoulignee(const QString& texte)
{
    for (int i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] != u'&') continue;
        if (texte[i + 1] != u'&') return texte[i + 1].toLower();
        ++i;
    }
    return {};
}

// The entries of one menu (or of the menu bar) that share an underlined
// letter with an entry before them, each with the entry it clashes with.
QStringList LettresEnDouble(const QList<QAction*>& entrees)
{
    QHash<QChar, QString> vues;
    QStringList doubles;
    for (const QAction* a : entrees) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString texte = a->menu() ? a->menu()->title() : a->text();
        const QChar lettre = LettreSoulignee(texte);
        if (lettre.isNull()) continue;
        if (vues.contains(lettre))
            doubles << QStringLiteral("« %1 » et « %2 »").arg(vues[lettre], texte);
        else
            vues.insert(lettre, texte);
    }
    return doubles;
}

void EcrireFichier(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

class TestLangue : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Form1::setDureeUnite(0);
        irokan::platform::InstallerLangue(irokan::platform::LangueSource);
    }
    void cleanup() { irokan::platform::InstallerLangue(irokan::platform::LangueSource); }

    // In every language, each menu underlines a different letter in each of
    // its entries, and so does the menu bar in its titles: Alt and a letter,
    // then a letter, always lead to one entry.
    void aucuneLettreDeMenuEnDouble()
    {
        Form1 f;
        const QStringList langues =
            QStringList{irokan::platform::LangueSource} + irokan::platform::LanguesDisponibles();
        QVERIFY(langues.size() >= 2);
        for (const QString& code : langues) {
            irokan::platform::InstallerLangue(code);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            QStringList doubles = LettresEnDouble(f.menuBar()->actions());
            const QList<QMenu*> menus = f.findChildren<QMenu*>();
            QVERIFY(menus.size() >= 4);
            for (const QMenu* m : menus)
                for (const QString& d : LettresEnDouble(m->actions()))
                    doubles << m->title() + QStringLiteral(" : ") + d;
            QVERIFY2(doubles.isEmpty(),
                     qPrintable(code + QStringLiteral(" : ") + doubles.join("; ")));
        }
    }

    // English as it is written, not as translated word for word: the unit of
    // the recommended time, a "suggested" move, "etc." and one capitalisation
    // for the menu entries, each word capitalised but the small ones.
    void anglaisNaturel()
    {
        irokan::platform::InstallerLangue(QStringLiteral("en"));
        Form1 f;
        ModifierReglages(f.partie())->Niveau = 9;
        ModifierReglages(f.partie())->TempsReflexion = 5;
        {
            irokan::ui::FormP p(f.partie(), &f);
            QCOMPARE(p.Avert->text().trimmed(),
                     QStringLiteral("Recommended time: at least 20 min"));
        }
        Alveole(f, 2)->setConseil(true);
        const QString description =
            QAccessible::queryAccessibleInterface(Alveole(f, 2))->text(QAccessible::Description);
        QVERIFY2(description.contains(QStringLiteral("suggested move")), qPrintable(description));
        const QString aPropos = Form1::TexteAPropos();
        QVERIFY2(!aPropos.contains(QStringLiteral("..")), qPrintable(aPropos));
        QVERIFY(aPropos.contains(QStringLiteral("etc.)")));

        const QStringList petitsMots = {"a",  "an", "the", "of",  "to",
                                        "in", "on", "for", "and", "or"};
        QStringList enMinuscule;
        QList<QAction*> entrees = f.menuBar()->actions();
        for (const QMenu* m : f.findChildren<QMenu*>())
            entrees += m->actions();
        for (const QAction* a : entrees) {
            if (a->isSeparator() || a->data().toString().size() > 0)
                continue; // a language's own name
            QString texte = a->menu() ? a->menu()->title() : a->text();
            texte.remove(QLatin1Char('&'));
            const QStringList mots = texte.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 0; i < mots.size(); ++i)
                if (mots[i][0].isLower() && (i == 0 || !petitsMots.contains(mots[i])))
                    enMinuscule << texte;
        }
        QVERIFY2(enMinuscule.isEmpty(), qPrintable(enMinuscule.join(" | ")));
    }

    // The end of a game in English: its message box is wide enough for its
    // title beside the window system's buttons, and the titles are
    // capitalised as the other titles are.
    void boitesDeFin_data()
    {
        QTest::addColumn<bool>("deux");
        QTest::addColumn<int>("prisesH");
        QTest::addColumn<int>("prisesC");
        QTest::addColumn<QString>("titre");
        // Pit 5 sows its seed into pit 6 and takes the two seeds there.
        QTest::newRow("gagné") << false << 23 << 20 << "You Win";
        QTest::newRow("perdu") << false << 0 << 25 << "Irokan Wins";
        QTest::newRow("nulle") << false << 22 << 24 << "Draw";
        QTest::newRow("deux joueurs") << true << 23 << 20 << "Game Over";
    }

    void boitesDeFin()
    {
        QFETCH(bool, deux);
        QFETCH(int, prisesH);
        QFETCH(int, prisesC);
        QFETCH(QString, titre);
        irokan::platform::InstallerLangue(QStringLiteral("en"));
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        if (deux) menuOD(f)->trigger();
        irokan::game::Plateau fin{};
        fin[5] = 1;
        fin[6] = 1;
        f.partie().PoserPosition(fin);
        ModifierEtat(f.partie())->PrisesH = qint16(prisesH);
        ModifierEtat(f.partie())->PrisesC = qint16(prisesC);

        QString vu;
        int largeur = 0;
        QTimer guet;
        connect(&guet, &QTimer::timeout, &f, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible()) return;
            vu = boite->windowTitle();
            largeur = boite->width();
            boite->accept();
        });
        guet.start(10);
        QTest::mouseClick(Alveole(f, 5), Qt::LeftButton);
        QTRY_VERIFY(!vu.isEmpty());
        QCOMPARE(vu, titre);
        for (const QString& mot : vu.split(QLatin1Char(' ')))
            QVERIFY2(mot[0].isUpper(), qPrintable(vu));
        // The title in a bold face, as window systems often draw it, and the
        // room of an icon and three buttons.
        QFont gras = QApplication::font();
        gras.setBold(true);
        const int place = QFontMetrics(gras).horizontalAdvance(vu) + 4 * 24;
        QVERIFY2(largeur >= place, qPrintable(QStringLiteral("%1 < %2").arg(largeur).arg(place)));
    }

    // Every window, dialog and message of the program, in English: each
    // text went through the translation and had an English one.
    void aucunTexteFrancaisEnAnglais()
    {
        irokan::platform::InstallerLangue(QStringLiteral("en"));
        TraducteurMarquant marquant;
        QCoreApplication::installTranslator(&marquant);
        LecteurMessages messages;
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());

        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QStringList textes = TextesFenetre(&f);
        QVERIFY(textes.contains(Marque + QStringLiteral("&Game")));
        QVERIFY(textes.contains(Marque + QStringLiteral("You")));
        // A language's name is the same in every language; the date is
        // written as the language's locale writes dates.
        VERIFIER_TRADUITS(
            textes, {QStringLiteral("&Français"), QStringLiteral("&English"), Heure(f)->text()});

        // The list of moves, with a move played and one taken back.
        menuPH(f)->trigger();
        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        QTest::mouseClick(Alveole(f, 0), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        menuPA(f)->trigger();
        textes = TextesFenetre(f.fenetreHistorique());
        QVERIFY(textes.contains(Marque + QStringLiteral("Move History")));
        QVERIFY(f.fenetreHistorique()->Etat->text().contains(QStringLiteral("taken back")));
        VERIFIER_TRADUITS(textes);

        // Both dialogs, the settings one with its warning.
        {
            irokan::ui::FormP p(f.partie(), &f);
            p.ScrollN->setValue(9);
            p.ScrollR->setValue(1);
            QVERIFY(!p.Avert->text().isEmpty());
            // The remote computer's name is the user's own.
            VERIFIER_TRADUITS(TextesFenetre(&p), {p.txtCalculateurDistant->text()});
            irokan::ui::FormS s(f.partie(), f.imagesAlveoles(), QString(), &f);
            VERIFIER_TRADUITS(TextesFenetre(&s));
        }

        // The help, in its English file.
        menuIR(f)->trigger();
        QVERIFY(f.aide().fenetre());
        QCOMPARE(f.aide().fichierAide(), QStringLiteral("Irokan_en.hlp"));
        QVERIFY2(!f.aide().enErreur(), qPrintable(f.aide().messageErreur()));
        QVERIFY(f.aide().titreAffiche().startsWith(QStringLiteral("Irokan")));
        QVERIFY(f.aide().navigateur()->toPlainText().contains(QStringLiteral("seeds")));
        textes = TextesFenetre(f.aide().fenetre());
        VERIFIER_TRADUITS(textes);

        // The message boxes: an illegal move, the About box, the files, the
        // network, a missing picture, the end of a game.
        QTest::mouseClick(Alveole(f, 8), Qt::LeftButton);
        menuIA(f)->trigger();
        f.ouvrirFichier(dossier.filePath(QStringLiteral("absente.irokan")));
        EcrireFichier(dossier.filePath(QStringLiteral("mauvaise.irokan")),
                      "Irokan-partie: 1\nNiveau: 12\nCommence: Vous\n");
        f.ouvrirFichier(dossier.filePath(QStringLiteral("mauvaise.irokan")));
        EcrireFichier(dossier.filePath(QStringLiteral("coup.irokan")),
                      "Irokan-partie: 1\nNiveau: 1\nCommence: Vous\nCoups: 7\n");
        f.ouvrirFichier(dossier.filePath(QStringLiteral("coup.irokan")));
        f.partie().EnregistrerFichier(dossier.filePath(QStringLiteral("aucun/dossier.irokan")));
        irokan::game::Reglages r = f.partie().LireReglages();
        r.JeuReseau = true;
        r.CalculateurDistant.clear();
        f.partie().ChangerReglages(r);
        menuPN(f)->trigger();
        r.JeuReseau = false;
        f.partie().ChangerReglages(r);
        {
            Form1 sansImages(dossier.path());
            menuPN(sansImages)->trigger();
            // Its box is opened, not run: read before the window goes.
            QTRY_VERIFY(!BoiteVisible(sansImages));
        }
        irokan::game::Plateau fin{};
        fin[5] = 1;
        fin[6] = 1;
        f.partie().PoserPosition(fin);
        ModifierEtat(f.partie())->PrisesH = 23;
        ModifierEtat(f.partie())->PrisesC = 23;
        QTest::mouseClick(Alveole(f, 5), Qt::LeftButton);
        QTRY_COMPARE(messages.nombre, 9);
        QVERIFY(messages.textes.contains(Marque + QStringLiteral("Illegal move")));
        QVERIFY(messages.textes.contains(Marque + QStringLiteral("You won")));
        VERIFIER_TRADUITS(messages.textes);

        QCoreApplication::removeTranslator(&marquant);
    }

    // The language menu: every open window changes at once, and the choice
    // is there at the next start.
    void choixDeLangueAppliqueEtGarde()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const auto preferences =
            std::make_shared<Preferences>(dossier.filePath(QStringLiteral("irokan.conf")));
        Form1 f(QString(), preferences);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The window holds the whole board under its menu bar, whatever the
        // menus' texts.
        QCOMPARE(f.height(), f.menuBar()->height() + f.centralWidget()->height());
        // A first start follows the system.
        QCOMPARE(languesOL(f)->checkedAction(), ActionLangue(f, QString()));
        QCOMPARE(languesOL(f)->actions().size(), 3);
        QCOMPARE(ActionLangue(f, QStringLiteral("fr"))->text(), QStringLiteral("&Français"));
        QCOMPARE(ActionLangue(f, QStringLiteral("en"))->text(), QStringLiteral("&English"));
        menuPH(f)->trigger();
        menuIR(f)->trigger();

        Choisir(f, QStringLiteral("en"));
        QCOMPARE(f.menuBar()->actions().first()->text(), QStringLiteral("&Game"));
        QCOMPARE(menuPN(f)->text(), QStringLiteral("&New"));
        QCOMPARE(menuPN(f)->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(menuPQ(f)->text(), QStringLiteral("&Quit"));
        QCOMPARE(f.menuBar()->actions().last()->text(), QStringLiteral("&Help"));
        QCOMPARE(menuIA(f)->text(), QStringLiteral("&About Irokan"));
        QCOMPARE(menuOL(f)->title(), QStringLiteral("&Language"));
        QCOMPARE(f.height(), f.menuBar()->height() + f.centralWidget()->height());
        QCOMPARE(languesOL(f)->actions().first()->text(), QStringLiteral("&System Language"));
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("You"));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Irokan "));
        QCOMPARE(Demarrer(f)->text(), QStringLiteral("Start a (new) game"));
        QCOMPARE(f.fenetreHistorique()->windowTitle(), QStringLiteral("Move History"));
        QCOMPARE(f.fenetreHistorique()->Table->horizontalHeaderItem(0)->text(),
                 QStringLiteral("You"));
        QCOMPARE(f.fenetreHistorique()->Etat->text(), QStringLiteral("No move played."));
        QCOMPARE(f.aide().fichierAide(), QStringLiteral("Irokan_en.hlp"));
        QVERIFY(!f.aide().enErreur());
        QVERIFY(f.aide().fenetre()->windowTitle().startsWith(QStringLiteral("Help - ")));
        QCOMPARE(Preferences(preferences->fichier()).Texte(cles::Langue, QString()),
                 QStringLiteral("en"));
        // A saved game is the same file in every language.
        QTest::mouseClick(Alveole(f, 2), Qt::LeftButton);
        ATTENDRE_REPOS(f);
        const QString enregistree = f.partie().TexteEnregistrement();
        QVERIFY(enregistree.contains(QStringLiteral("\nCommence: Vous\n")));
        QVERIFY(enregistree.contains(QStringLiteral("\nNiveau: 5\n")));

        // Back to French with the rows exchanged: each name stays with its row.
        menuOE(f)->trigger();
        Choisir(f, QStringLiteral("fr"));
        QCOMPARE(f.menuBar()->actions().first()->text(), QStringLiteral("&Partie"));
        QCOMPARE(menuPN(f)->text(), QStringLiteral("&Nouvelle "));
        QCOMPARE(f.menuBar()->actions().last()->text(), QStringLiteral("&?"));
        QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Irokan "));
        QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Vous"));
        QCOMPARE(Demarrer(f)->text(), QStringLiteral("Démarrer une (nouvelle) partie"));
        QCOMPARE(f.fenetreHistorique()->windowTitle(), QStringLiteral("Historique des coups"));
        QCOMPARE(f.aide().fichierAide(), QStringLiteral("Irokan.hlp"));
        // ... and the game saved in English opens in French.
        menuPN(f)->trigger();
        QVERIFY(f.partie().OuvrirTexte(enregistree, QStringLiteral("essai")));
        QCOMPARE(f.partie().historique().NbJoues(), std::size_t(2));
        QCOMPARE(int(f.partie().historique().Coups()[0].alveole), 2);

        // The next start: French chosen, rows exchanged.
        {
            Form1 g(QString(), preferences);
            QCOMPARE(languesOL(g)->checkedAction(), ActionLangue(g, QStringLiteral("fr")));
            QCOMPARE(Label2(g, 0)->text(), QStringLiteral("Irokan "));
            QCOMPARE(Label2(g, 1)->text(), QStringLiteral("Vous"));
            QCOMPARE(Alveole(g, 0)->pos(), Alveole(f, 0)->pos());
        }

        // The system's language again: German has no translation, so English.
        const QByteArray language = qgetenv("LANGUAGE");
        qputenv("LANGUAGE", "de");
        Choisir(f, QString());
        qputenv("LANGUAGE", language);
        QCOMPARE(menuPN(f)->text(), QStringLiteral("&New"));
        QCOMPARE(Preferences(preferences->fichier()).Texte(cles::Langue, QStringLiteral("?")),
                 QString());
    }

    // Paramètres, Adversaire Maître and the rows come back as they were left;
    // network play does not.
    void choixGardesDUnLancementALAutre()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const auto preferences =
            std::make_shared<Preferences>(dossier.filePath(QStringLiteral("irokan.conf")));
        {
            Form1 f(QString(), preferences);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QTimer::singleShot(0, &f, [] {
                auto* p = qobject_cast<irokan::ui::FormP*>(QApplication::activeModalWidget());
                QVERIFY(p);
                p->ScrollN->setValue(8);
                p->ScrollR->setValue(20);
                p->BtnIrokanCommence->click();
                p->BtnJeuReseau->setChecked(true);
                p->txtCalculateurDistant->setText(QStringLiteral("pair.example"));
                p->OK->click();
            });
            menuOP(f)->trigger();
            QVERIFY(f.partie().LireReglages().JeuReseau);
            menuOE(f)->trigger();
            f.setAdversaireMaitre(std::make_unique<irokan::ui::AdversaireMaitre>(
                dossier.filePath(QStringLiteral("vide")), dossier.path(), 4));
            menuOM(f)->trigger();
            ATTENDRE_MAITRE(f);
            QVERIFY(f.partie().Maitre());
        }

        Form1 g(QString(), preferences);
        // The opening move is played once the window is seen.
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        ATTENDRE_REPOS(g);
        QCOMPARE(int(g.partie().LireReglages().Niveau), 8);
        QCOMPARE(int(g.partie().LireReglages().TempsReflexion), 20);
        QVERIFY(g.partie().LireReglages().CalculateurCommence);
        QCOMPARE(g.partie().LireReglages().CalculateurDistant, QStringLiteral("pair.example"));
        QVERIFY(!g.partie().LireReglages().JeuReseau);
        // Irokan opened the first game, as it does at a new game.
        QCOMPARE(g.partie().historique().NbJoues(), std::size_t(1));
        QCOMPARE(int(g.partie().historique().Coups()[0].alveole), 7);
        QCOMPARE(PenduleC(g)->text(), QStringLiteral("20:00"));
        QCOMPARE(Label2(g, 0)->text(), QStringLiteral("Irokan "));
        QVERIFY(!menuOM(g)->isChecked());
        g.setAdversaireMaitre(std::make_unique<irokan::ui::AdversaireMaitre>(
            dossier.filePath(QStringLiteral("vide")), dossier.path(), 4));
        g.reprendreMaitre();
        QVERIFY(menuOM(g)->isChecked());
        ATTENDRE_MAITRE(g);
        QVERIFY(g.partie().Maitre());

        // Unticked, it stays so.
        menuOM(g)->trigger();
        QVERIFY(!Preferences(preferences->fichier()).Booleen(cles::AdversaireMaitre, true));
    }

    // "Deux joueurs" in English, its names, list and end message; kept from
    // one start to the next, so that the top row's person opens the first
    // game when "Irokan commence" is kept too.
    void deuxJoueursTraduitEtGarde()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const auto preferences =
            std::make_shared<Preferences>(dossier.filePath(QStringLiteral("irokan.conf")));
        {
            Form1 f(QString(), preferences);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            Choisir(f, QStringLiteral("en"));
            QCOMPARE(menuOD(f)->text(), QStringLiteral("&Two Players"));
            menuOD(f)->trigger();
            QVERIFY(Preferences(preferences->fichier()).Booleen(cles::DeuxJoueurs, false));
            QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Player 1"));
            QCOMPARE(Label2(f, 1)->text(), QStringLiteral("Player 2"));
            menuPH(f)->trigger();
            QCOMPARE(f.fenetreHistorique()->Table->horizontalHeaderItem(1)->text(),
                     QStringLiteral("Player 2"));

            // Player 2 wins with pit 11.
            LecteurMessages messages;
            QVERIFY(f.partie().OuvrirTexte(
                QStringLiteral("Irokan-partie: 1\nNiveau: 5\nCommence: Irokan\nJoueurs: 2\n"
                               "Position: 1 0 0 3 4 0 3 3 0 0 0 1 10 23\n"),
                QStringLiteral("fin")));
            QTest::mouseClick(Alveole(f, 11), Qt::LeftButton);
            QTRY_COMPARE(messages.nombre, 1);
            QVERIFY2(messages.textes.contains(QStringLiteral("Player 2 wins")),
                     qPrintable(messages.textes.join('|')));

            Choisir(f, QStringLiteral("fr"));
            QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Joueur 1"));
            QCOMPARE(f.fenetreHistorique()->Table->horizontalHeaderItem(0)->text(),
                     QStringLiteral("Joueur 1"));
        }

        preferences->EcrireBooleen(cles::CalculateurCommence, true);
        Form1 g(QString(), preferences);
        QVERIFY(menuOD(g)->isChecked());
        QCOMPARE(Label2(g, 1)->text(), QStringLiteral("Joueur 2"));
        QCOMPARE(g.partie().historique().NbJoues(), std::size_t(0));
        QCOMPARE(g.partie().Etat().Trait, irokan::game::Cote::C);
        // Unticked, it stays so; the computer now plays the top row's move.
        menuOD(g)->trigger();
        ATTENDRE_REPOS(g);
        QVERIFY(!Preferences(preferences->fichier()).Booleen(cles::DeuxJoueurs, true));
        QCOMPARE(g.partie().historique().NbJoues(), std::size_t(1));
        QCOMPARE(Label2(g, 1)->text(), QStringLiteral("Irokan "));
    }

    // Two copies of the program open at once: what one keeps in Paramètres is
    // not overwritten by the other's dialog, closed with Annuler or with only
    // another setting changed.
    void deuxCopiesGardentChacuneLeurChoix()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichier = dossier.filePath(QStringLiteral("irokan.conf"));
        Form1 premiere(QString(), std::make_shared<Preferences>(fichier));
        Form1 seconde(QString(), std::make_shared<Preferences>(fichier));
        premiere.show();
        seconde.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seconde));
        const auto regler = [](Form1& f, const std::function<void(irokan::ui::FormP*)>& faire) {
            QTimer::singleShot(0, &f, [faire] {
                auto* p = qobject_cast<irokan::ui::FormP*>(QApplication::activeModalWidget());
                QVERIFY(p);
                faire(p);
            });
            menuOP(f)->trigger();
        };
        const auto garde = [&fichier](const char* cle) {
            return QSettings(fichier, QSettings::IniFormat).value(QLatin1String(cle)).toString();
        };

        regler(premiere, [](irokan::ui::FormP* p) {
            p->ScrollN->setValue(8);
            p->OK->click();
        });
        QCOMPARE(garde(cles::Niveau), QStringLiteral("8"));
        regler(seconde, [](irokan::ui::FormP* p) {
            p->ScrollN->setValue(2);
            p->ScrollR->setValue(40);
            p->Annuler->click();
        });
        QCOMPARE(garde(cles::Niveau), QStringLiteral("8"));
        QCOMPARE(garde(cles::TempsReflexion), QString());
        regler(seconde, [](irokan::ui::FormP* p) {
            p->ScrollR->setValue(40);
            p->OK->click();
        });
        QCOMPARE(garde(cles::Niveau), QStringLiteral("8"));
        QCOMPARE(garde(cles::TempsReflexion), QStringLiteral("40"));
        QCOMPARE(garde(cles::CalculateurDistant), QString());
        QCOMPARE(int(seconde.partie().LireReglages().Niveau), 5);
        QCOMPARE(int(seconde.partie().LireReglages().TempsReflexion), 40);
    }

    // The least level, the least thinking time and the longest name are
    // kept like any other value.
    void bornesDesChoixGardes()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString chemin = dossier.filePath(QStringLiteral("irokan.conf"));
        const QString nom(255, QLatin1Char('p'));
        EcrireFichier(chemin, "[parametres]\nniveau=0\nreflexion=1\ncalculateur_distant=" +
                                  nom.toLatin1() + "\n");
        Form1 f(QString(), std::make_shared<Preferences>(chemin));
        QCOMPARE(int(f.partie().LireReglages().Niveau), 0);
        QCOMPARE(int(f.partie().LireReglages().TempsReflexion), 1);
        QCOMPARE(f.partie().LireReglages().CalculateurDistant, nom);
        QCOMPARE(PenduleH(f)->text(), QStringLiteral("01:00"));
    }

    // A saved game stays French, but an English message says what the
    // French words it asks for mean.
    void erreursDesPartiesEnAnglais()
    {
        irokan::platform::InstallerLangue(QStringLiteral("en"));
        QString erreur;
        QVERIFY(!irokan::game::LirePartie(
            QStringLiteral("Irokan-partie: 1\nNiveau: 5\nCommence: You\n"), nullptr, &erreur));
        QVERIFY2(erreur.contains(QStringLiteral(
                     "Commence must be Vous (the bottom row) or Irokan (the top row)")),
                 qPrintable(erreur));
        QVERIFY2(erreur.startsWith(QStringLiteral("line 3: ")), qPrintable(erreur));
    }

    // The date is written as the language chosen in the program writes
    // dates, not as the session's: the session's own ways when they are of
    // that language.
    void dateDansLaLangueChoisie()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        Form1 f(QString(),
                std::make_shared<Preferences>(dossier.filePath(QStringLiteral("irokan.conf"))));
        for (const QString& code :
             {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("fr")}) {
            Choisir(f, code);
            const QDate avant = QDate::currentDate();
            f.partie().MaJHeure();
            const QDate apres = QDate::currentDate();
            const QLocale langue = QLocale::system().language() == QLocale(code).language()
                                       ? QLocale::system()
                                       : QLocale(code);
            const QString texte = Heure(f)->text();
            QVERIFY2(texte.startsWith(langue.toString(avant, QLocale::ShortFormat) + ' ') ||
                         texte.startsWith(langue.toString(apres, QLocale::ShortFormat) + ' '),
                     qPrintable(code + QStringLiteral(" : ") + texte));
        }
    }

    // A damaged file or values out of range: today's defaults, no message.
    void fichierAbimeValeursParDefaut()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString chemin = dossier.filePath(QStringLiteral("irokan.conf"));
        LecteurMessages messages;
        for (const QByteArray& contenu :
             {QByteArray("langue=xx\n[parametres]\nniveau=42\nreflexion=0\nirokan_commence=oui\n"
                         "[options]\nrangees_echangees=2\nmaitre=vrai\n"),
              QByteArray("\x00\x01\x02[[[=\xff\n\x7f", 11)}) {
            EcrireFichier(chemin, contenu);
            Form1 f(QString(), std::make_shared<Preferences>(chemin));
            const irokan::game::Reglages d = irokan::game::Partie::ReglagesParDefaut();
            QCOMPARE(f.partie().LireReglages(), d);
            QCOMPARE(int(d.Niveau), 5);
            QCOMPARE(int(d.TempsReflexion), 10);
            QCOMPARE(Label2(f, 0)->text(), QStringLiteral("Vous"));
            QCOMPARE(languesOL(f)->checkedAction(), ActionLangue(f, QString()));
            f.reprendreMaitre();
            QVERIFY(!menuOM(f)->isChecked());
            QCOMPARE(f.partie().historique().NbJoues(), std::size_t(0));
        }
        QTest::qWait(20);
        QCOMPARE(messages.nombre, 0);
    }
};

QTEST_MAIN(TestLangue)
#include "test_langue.moc"
