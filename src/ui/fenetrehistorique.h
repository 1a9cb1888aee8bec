// "Historique des coups": a window of its own, not modal, that lists the
// moves of the match in two columns, "Vous" and "Irokan" ("Joueur 1" and
// "Joueur 2" between two people at the machine): the pit played as
// numbered on the board and the seeds it captured, with the name of who
// played it when that is not the column's. Moves that were taken back stay
// listed, greyed (and read as "annulé"), until another move replaces them.
// It only shows what the match's history holds; the main window refreshes
// it.
#pragma once

#include <QWidget>

#include <cstddef>

class QLabel;
class QTableWidget;

namespace irokan::game {
class Historique;
}

namespace irokan::ui {

class FenetreHistorique : public QWidget
{
    Q_OBJECT
public:
    explicit FenetreHistorique(QWidget* parent = nullptr);

    // `nomHaut`: the friend who plays the top row over the network, whose
    // name heads that column; empty otherwise.
    void afficher(const game::Historique& historique, bool deuxJoueurs = false,
                  const QString& nomHaut = QString());

    // For tests: the table and the line under it.
    QTableWidget* Table = nullptr;
    QLabel* Etat = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    void retraduire();
    // The line under the table, from the counts shown last.
    void ecrireEtat();
    // The players' names over the columns.
    void nommerColonnes();

    std::size_t nbCoups_ = 0;
    std::size_t nbJoues_ = 0;
    bool deuxJoueurs_ = false;
    QString nomHaut_;
};

} // namespace irokan::ui
