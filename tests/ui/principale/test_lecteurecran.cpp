// What a screen reader is told, and when, as it follows a game: run on a real
// X server with the accessibility bus (sous_atspi.sh), where Qt's bridge is
// on and every change goes through QAccessible::updateAccessibility.
#include "../../commun/modificationpartie.h"
#include "attente.h"
#include "controles.h"
#include "fermeurmessages.h"
#include "platform/langue.h"
#include "ui/alveolevue.h"
#include "ui/form1.h"
#include "ui/forms.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>
#include <vector>

using namespace irokan::tests::controles;
using irokan::tests::ModifierEtat;
using irokan::tests::ModifierReglages;
using irokan::ui::Form1;

namespace {

// The events as they are told: the object, the kind of event, and the
// object's name and description at that moment.
struct Evenement
{
    QObject* objet;
    QAccessible::Event type;
    QString nom;
    QString description;
};
std::vector<Evenement> evenements;

void Enregistrer(QAccessibleEvent* e)
{
    Evenement ev{e->object(), e->type(), {}, {}};
    if (QAccessibleInterface* i = e->accessibleInterface()) {
        ev.nom = i->text(QAccessible::Name);
        ev.description = i->text(QAccessible::Description);
    }
    evenements.push_back(ev);
}

// The names told of `objet` by the events of kind `type`, in order.
QStringList Dits(QObject* objet, QAccessible::Event type)
{
    QStringList dits;
    for (const Evenement& e : evenements)
        if (e.objet == objet && e.type == type)
            dits << (type == QAccessible::DescriptionChanged ? e.description : e.nom);
    return dits;
}

bool Montrer(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

void Touche(QWidget& fenetre, Qt::Key touche)
{
    QTest::keyClick(fenetre.windowHandle(), touche);
}

// The window's notification, which screen readers speak when it shows: the
// one object of the window with that role.
QWidget* Notification(QWidget& fenetre)
{
    QWidget* trouvee = nullptr;
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (i && i->role() == QAccessible::Notification) {
            if (trouvee) return nullptr;
            trouvee = w;
        }
    }
    return trouvee;
}

// What the notification told, in order: its name each time it was shown.
QStringList Annonces(QObject* notification)
{
    QStringList dites;
    QString nom;
    for (const Evenement& e : evenements) {
        if (e.objet != notification) continue;
        if (e.type == QAccessible::NameChanged) nom = e.nom;
        if (e.type == QAccessible::ObjectShow) dites << nom;
    }
    return dites;
}

// The position where pit 5, with 2 seeds, makes pits 6 and 7 hold 2 each
// and takes them: 4 seeds.
const irokan::game::Plateau PriseDeQuatre = {4, 4, 4, 4, 4, 2, 1, 1, 4, 4, 4, 4, 0};

} // namespace

class TestLecteurEcran : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        QDir::setCurrent(QDir::tempPath());
        // French, as the program starts in it, with its plural forms.
        irokan::platform::InstallerLangue(irokan::platform::LangueSource);
        QAccessible::installUpdateHandler(Enregistrer);
        // The bridge comes up once the accessibility bus has answered.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }

    void init() { evenements.clear(); }
    void cleanup() { irokan::platform::InstallerLangue(irokan::platform::LangueSource); }

    // A move played from the keyboard: each pit is told as the board shows
    // it, the seeds being sown, then taken; then the captured seeds.
    void unCoupEstRaconte()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        // Pit 5 with 2 seeds makes pits 6 and 7 hold 2 each, and takes them.
        f.partie().PoserPosition({4, 4, 4, 4, 4, 2, 1, 1, 4, 4, 4, 4, 0});
        for (int i = 0; i < 12; ++i)
            f.partie().Maj(qint16(i));
        Alveole(f, 5)->setFocus();
        evenements.clear();

        Touche(f, Qt::Key_Return);
        ATTENDRE_REPOS(f);
        QCOMPARE(f.partie().historique().Coups().front().alveole, 5);
        QCOMPARE(Dits(Alveole(f, 5), QAccessible::NameChanged).value(0),
                 QStringLiteral("Alvéole 5, 0 graine"));
        const QStringList pit6 = Dits(Alveole(f, 6), QAccessible::NameChanged);
        QCOMPARE(pit6.mid(0, 2), QStringList({QStringLiteral("Alvéole 6, 2 graines"),
                                              QStringLiteral("Alvéole 6, 0 graine")}));
        // The pit played is told empty before the seeds reach pit 6; the
        // captured seeds are counted as they are taken.
        auto rang = [&](QObject* o, const QString& nom) {
            for (std::size_t k = 0; k < evenements.size(); ++k)
                if (evenements[k].objet == o && evenements[k].type == QAccessible::NameChanged &&
                    evenements[k].nom == nom)
                    return int(k);
            return -1;
        };
        const int vide5 = rang(Alveole(f, 5), QStringLiteral("Alvéole 5, 0 graine"));
        const int deux6 = rang(Alveole(f, 6), QStringLiteral("Alvéole 6, 2 graines"));
        const int pris6 = rang(Alveole(f, 6), QStringLiteral("Alvéole 6, 0 graine"));
        const int score2 = rang(FenScoreH(f), QStringLiteral("Graines prises par Vous : 2"));
        const int score4 = rang(FenScoreH(f), QStringLiteral("Graines prises par Vous : 4"));
        QVERIFY(vide5 >= 0);
        QVERIFY(deux6 > vide5);
        QVERIFY(pris6 > deux6);
        QVERIFY(score2 > deux6);
        QVERIFY(score4 > score2);

        // Nothing is told twice over: a pit drawn again with the same count,
        // a score box at each tick of the clocks.
        QTest::qWait(1100);
        for (QObject* o :
             QList<QObject*>{Alveole(f, 6), Alveole(f, 7), FenScoreH(f), FenScoreC(f), PenduleC(f)}) {
            const QStringList dits = Dits(o, QAccessible::NameChanged);
            for (int k = 1; k < dits.size(); ++k)
                QVERIFY2(dits[k] != dits[k - 1], qPrintable(dits[k]));
        }
        QVERIFY(Dits(FenScoreC(f), QAccessible::NameChanged).size() <= 1);

        // The computer's move is marked, and that is told too.
        const int dernier = f.partie().DernierCoupCalculateur();
        QVERIFY(dernier >= 6);
        QCOMPARE(Dits(Alveole(f, dernier), QAccessible::DescriptionChanged).value(0),
                 QStringLiteral("Rangée : Irokan, dernier coup joué"));
    }

    // After each move the screen reader hears who played which pit, what it
    // took and who is to move, the focus staying where it is.
    void chaqueCoupEstAnnonce_data()
    {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("deux");
        QTest::addColumn<int>("alveole");
        QTest::addColumn<QString>("premiere");
        QTest::addColumn<QString>(
            "reponse"); // how the computer's answer starts; none between two people
        QTest::addColumn<QString>("finReponse");
        QTest::newRow("prise") << "fr" << false << 5
                               << "Vous jouez l'alvéole 5 et prenez 4 graines. À Irokan de jouer."
                               << "Irokan joue l'alvéole "
                               << " À vous de jouer.";
        QTest::newRow("sans prise")
            << "fr" << false << 0 << "Vous jouez l'alvéole 0. À Irokan de jouer."
            << "Irokan joue l'alvéole "
            << " À vous de jouer.";
        QTest::newRow("deux joueurs")
            << "fr" << true << 5
            << "Joueur 1 joue l'alvéole 5 et prend 4 graines. À Joueur 2 de jouer." << QString()
            << QString();
        QTest::newRow("anglais") << "en" << false << 5
                                 << "You play pit 5 and take 4 seeds. Irokan's turn."
                                 << "Irokan plays pit "
                                 << " Your turn.";
        QTest::newRow("anglais, deux joueurs")
            << "en" << true << 0 << "Player 1 plays pit 0. Player 2's turn." << QString()
            << QString();
    }

    void chaqueCoupEstAnnonce()
    {
        QFETCH(QString, langue);
        QFETCH(bool, deux);
        QFETCH(int, alveole);
        QFETCH(QString, premiere);
        QFETCH(QString, reponse);
        QFETCH(QString, finReponse);
        irokan::platform::InstallerLangue(langue);
        Form1 f;
        QVERIFY(Montrer(f));
        if (deux) menuOD(f)->trigger();
        f.partie().PoserPosition(PriseDeQuatre);
        for (int i = 0; i < 12; ++i)
            f.partie().Maj(qint16(i));
        QWidget* notification = Notification(f);
        QVERIFY(notification);
        Alveole(f, alveole)->setFocus();
        evenements.clear();

        Touche(f, Qt::Key_Return);
        ATTENDRE_REPOS(f);
        irokan::platform::InstallerLangue(irokan::platform::LangueSource);
        const QStringList dites = Annonces(notification);
        QVERIFY2(!dites.isEmpty(), "rien n'a été annoncé");
        QCOMPARE(dites.first(), premiere);
        if (reponse.isEmpty()) {
            QCOMPARE(dites.size(), 1);
        } else {
            QCOMPARE(dites.size(), 2);
            QVERIFY2(dites[1].startsWith(reponse) && dites[1].endsWith(finReponse),
                     qPrintable(dites[1]));
        }
        // Told without taking the focus from the pit played.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Alveole(f, alveole)));
        for (const Evenement& e : evenements)
            QVERIFY(e.type != QAccessible::Focus);
    }

    // Nothing is told of a take-back, a new game without an opening move, or
    // a saved game opened; a move replayed is told as it is played.
    void seulsLesCoupsJouesSontAnnonces()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        QWidget* notification = Notification(f);
        QVERIFY(notification);
        evenements.clear();
        f.Alveole_Click(0);
        ATTENDRE_REPOS(f);
        QCOMPARE(Annonces(notification).size(), 2);
        evenements.clear();
        menuPA(f)->trigger();
        menuPN(f)->trigger();
        QCOMPARE(Annonces(notification), QStringList());
        f.Alveole_Click(1);
        ATTENDRE_REPOS(f);
        menuPA(f)->trigger();
        evenements.clear();
        menuPR(f)->trigger();
        ATTENDRE_REPOS(f);
        QCOMPARE(Annonces(notification).value(0),
                 QStringLiteral("Vous jouez l'alvéole 1. À Irokan de jouer."));
    }

    // What the window shows stays as it was: the notification draws nothing.
    void laNotificationNeSeVoitPas()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        f.Alveole_Click(0);
        QWidget* notification = Notification(f);
        QVERIFY(notification);
        QVERIFY(notification->isVisible());
        const QImage avec = f.grab().toImage();
        notification->hide();
        const QImage sans = f.grab().toImage();
        QCOMPARE(avec, sans);
    }

    // The boxes keep their short texts; a screen reader also reads, as their
    // description, why a move is refused and the final counts.
    void lesBoitesSExpliquent()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        QStringList descriptions;
        QTimer guet;
        connect(&guet, &QTimer::timeout, &f, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible()) return;
            descriptions << boite->text() + "|" +
                                QAccessible::queryAccessibleInterface(boite)->text(
                                    QAccessible::Description);
            boite->accept();
        });
        guet.start(10);
        irokan::game::Plateau fin{};
        fin[5] = 1;
        fin[6] = 1;
        f.partie().PoserPosition(fin);
        ModifierEtat(f.partie())->PrisesH = 23;
        ModifierEtat(f.partie())->PrisesC = 20;
        f.Alveole_Click(8);
        f.Alveole_Click(2);
        f.Alveole_Click(5);
        QTRY_COMPARE(descriptions.size(), 3);
        QCOMPARE(descriptions,
                 QStringList({"Coup illégal|L'alvéole 8 n'est pas dans votre rangée.",
                              "Coup illégal|L'alvéole 2 est vide.",
                              "Vous avez gagné|Graines prises : Vous 25, Irokan 20."}));
    }

    // Moving along the board tells which pit has the focus, by its name.
    void leFocusEstRaconte()
    {
        Form1 f;
        QVERIFY(Montrer(f));
        QCOMPARE(QApplication::focusWidget(), Alveole(f, 0));
        evenements.clear();
        Touche(f, Qt::Key_Up);
        Touche(f, Qt::Key_Home);
        QStringList focus;
        for (const Evenement& e : evenements)
            if (e.type == QAccessible::Focus) focus << e.nom;
        QCOMPARE(focus, QStringList({QStringLiteral("Alvéole 11, 4 graines")}));
        Touche(f, Qt::Key_Right);
        QCOMPARE(Dits(Alveole(f, 10), QAccessible::Focus),
                 QStringList{QStringLiteral("Alvéole 10, 4 graines")});
    }

    // In the position editor, each seed added or taken is told.
    void lEditeurRaconte()
    {
        Form1 f;
        irokan::ui::FormS editeur(f.partie(), f.imagesAlveoles(), QString(), &f);
        QVERIFY(Montrer(editeur));
        QCOMPARE(QApplication::focusWidget(), editeur.Alveole[11]);
        evenements.clear();
        Touche(editeur, Qt::Key_Plus);
        Touche(editeur, Qt::Key_Down);
        Touche(editeur, Qt::Key_Down);
        QCOMPARE(Dits(editeur.Alveole[11], QAccessible::NameChanged),
                 QStringList({QStringLiteral("Alvéole 11, 5 graines"),
                              QStringLiteral("Alvéole 11, 4 graines"),
                              QStringLiteral("Alvéole 11, 3 graines")}));
    }
};

QTEST_MAIN(TestLecteurEcran)
#include "test_lecteurecran.moc"
