// The list of moves, offscreen, from a history written by hand: who each move
// is said to be played by, and what a screen reader is told of the window and
// of the moves taken back.

#include "game/historique.h"
#include "ui/fenetrehistorique.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTableWidget>
#include <QTest>

using irokan::game::Cote;
using irokan::game::Joueurs;
using irokan::ui::FenetreHistorique;
namespace game = irokan::game;

namespace {

game::CoupNote Coup(Cote joueur, qint16 alveole, const Joueurs& joueurs, qint16 prises = 0)
{
    game::CoupNote c;
    c.joueur = joueur;
    c.alveole = alveole;
    c.prises = prises;
    c.joueurs = joueurs;
    return c;
}

QString Texte(const FenetreHistorique& f, int ligne, int colonne)
{
    const QTableWidgetItem* i = f.Table->item(ligne, colonne);
    return i ? i->text() : QString();
}

// What a screen reader reads of a cell.
QString TexteLu(const FenetreHistorique& f, int ligne, int colonne)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.Table);
    if (!table || !table->tableInterface()) return QStringLiteral("(pas de table)");
    QAccessibleInterface* cellule = table->tableInterface()->cellAt(ligne, colonne);
    return cellule ? cellule->text(QAccessible::Name) : QStringLiteral("(pas de case)");
}

} // namespace

class FenetreHistoriqueTest : public QObject
{
    Q_OBJECT

private slots:
    // Two people played the first exchange, then the computer came back:
    // each move is named after whoever played it, whatever is ticked now.
    void chaqueCoupGardeLeNomDeSonJoueur()
    {
        game::Historique h;
        h.Commencer(game::EtatPartie{});
        h.Noter(Coup(Cote::H, 2, game::DeuxPersonnes));
        h.Noter(Coup(Cote::C, 8, game::DeuxPersonnes));
        h.Noter(Coup(Cote::H, 0, game::ContreOrdinateur));
        h.Noter(Coup(Cote::C, 11, game::ContreOrdinateur, 2));

        FenetreHistorique f;
        f.afficher(h, false);
        QCOMPARE(f.Table->horizontalHeaderItem(0)->text(), QStringLiteral("Vous"));
        QCOMPARE(Texte(f, 0, 0), QStringLiteral("Joueur 1 : 2"));
        QCOMPARE(Texte(f, 0, 1), QStringLiteral("Joueur 2 : 8"));
        QCOMPARE(Texte(f, 1, 0), QStringLiteral("0"));
        QCOMPARE(Texte(f, 1, 1), QStringLiteral("11  (+2)"));

        f.afficher(h, true);
        QCOMPARE(f.Table->horizontalHeaderItem(0)->text(), QStringLiteral("Joueur 1"));
        QCOMPARE(Texte(f, 0, 0), QStringLiteral("2"));
        QCOMPARE(Texte(f, 0, 1), QStringLiteral("8"));
        QCOMPARE(Texte(f, 1, 0), QStringLiteral("Vous : 0"));
        QCOMPARE(Texte(f, 1, 1), QStringLiteral("Irokan : 11  (+2)"));
        QCOMPARE(TexteLu(f, 1, 1), QStringLiteral("Irokan : 11  (+2)"));

        // A friend over the network heads the top row's column by name, and
        // the computer's name comes back once the friend has gone.
        f.afficher(h, false, QStringLiteral("Bruno"));
        QCOMPARE(f.Table->horizontalHeaderItem(0)->text(), QStringLiteral("Vous"));
        QCOMPARE(f.Table->horizontalHeaderItem(1)->text(), QStringLiteral("Bruno"));
        f.afficher(h, false);
        QCOMPARE(f.Table->horizontalHeaderItem(1)->text(), QStringLiteral("Irokan"));
    }

    // A window among the program's windows, not a nameless part of one; the
    // moves taken back are said to be so, not only greyed.
    void lecteurDEcran()
    {
        FenetreHistorique f;
        QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(&f);
        QVERIFY(fenetre);
        QCOMPARE(fenetre->role(), QAccessible::Window);
        QCOMPARE(fenetre->text(QAccessible::Name), QStringLiteral("Historique des coups"));

        game::Historique h;
        h.Commencer(game::EtatPartie{});
        h.Noter(Coup(Cote::H, 2, game::ContreOrdinateur));
        h.Noter(Coup(Cote::C, 9, game::ContreOrdinateur, 3));
        h.Noter(Coup(Cote::H, 0, game::ContreOrdinateur));
        h.Noter(Coup(Cote::C, 11, game::ContreOrdinateur));
        h.Revenir(2);
        f.afficher(h);
        QCOMPARE(TexteLu(f, 0, 0), QStringLiteral("2"));
        QCOMPARE(TexteLu(f, 0, 1), QStringLiteral("9  (+3)"));
        QCOMPARE(TexteLu(f, 1, 0), QStringLiteral("0, annulé"));
        QCOMPARE(TexteLu(f, 1, 1), QStringLiteral("11, annulé"));
        // What is seen stays as it was: the number, greyed.
        QCOMPARE(Texte(f, 1, 0), QStringLiteral("0"));

        // Played again, it is read as played. (A window of its own: without
        // a screen reader listening, Qt keeps the cells it has handed out.)
        h.Noter(Coup(Cote::H, 0, game::ContreOrdinateur), true);
        FenetreHistorique g;
        g.afficher(h);
        QCOMPARE(TexteLu(g, 1, 0), QStringLiteral("0"));
        QCOMPARE(TexteLu(g, 1, 1), QStringLiteral("11, annulé"));
    }
};

int executerTestsFenetreHistorique(int argc, char** argv)
{
    FenetreHistoriqueTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "fenetrehistorique_test.moc"
