#include "ui/fenetrehistorique.h"

#include "game/historique.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace irokan::ui {

namespace {

QString TexteCoup(const game::CoupNote& c)
{
    if (c.prises == 0) return QString::number(c.alveole);
    return FenetreHistorique::tr("%1  (+%2)").arg(c.alveole).arg(c.prises);
}

// Who plays a side: the bottom row's and the top row's people, or the person
// and the computer, or the friend of a game over the network (`nomHaut`).
QString NomJoueur(game::Cote cote, bool deuxJoueurs, const QString& nomHaut = QString())
{
    if (cote == game::Cote::C && !nomHaut.isEmpty()) return nomHaut;
    if (deuxJoueurs)
        return cote == game::Cote::H ? FenetreHistorique::tr("Joueur 1")
                                     : FenetreHistorique::tr("Joueur 2");
    return cote == game::Cote::H ? FenetreHistorique::tr("Vous") : FenetreHistorique::tr("Irokan");
}

// A plain widget made a window is shown to screen readers as a nameless
// part of another; this one is a window of its own.
QAccessibleInterface* AccessibiliteFenetre(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String(FenetreHistorique::staticMetaObject.className()) && objet &&
        objet->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Window);
    return nullptr;
}

} // namespace

FenetreHistorique::FenetreHistorique(QWidget* parent) : QWidget(parent, Qt::Window)
{
    static const bool accessibiliteInstallee = [] {
        QAccessible::installFactory(AccessibiliteFenetre);
        return true;
    }();
    Q_UNUSED(accessibiliteInstallee);
    Table = new QTableWidget(0, 2, this);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setFocusPolicy(Qt::StrongFocus);
    Etat = new QLabel(this);
    Etat->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Table);
    l->addWidget(Etat);
    resize(260, 380);
    retraduire();
}

void FenetreHistorique::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) retraduire();
}

void FenetreHistorique::retraduire()
{
    setWindowTitle(tr("Historique des coups"));
    nommerColonnes();
    ecrireEtat();
}

void FenetreHistorique::nommerColonnes()
{
    Table->setHorizontalHeaderLabels(
        {NomJoueur(game::Cote::H, deuxJoueurs_), NomJoueur(game::Cote::C, deuxJoueurs_, nomHaut_)});
}

void FenetreHistorique::ecrireEtat()
{
    if (nbCoups_ == 0) {
        Etat->setText(tr("Aucun coup joué."));
        return;
    }
    const int joues = int(nbJoues_);
    if (nbJoues_ == nbCoups_) {
        Etat->setText(tr("%n coups joués.", nullptr, joues));
        return;
    }
    //: %1 is the count of moves played ("2 coups joués"), %n that of the
    //: moves taken back.
    Etat->setText(tr("%1 ; %n coups repris, en gris, peuvent être rejoués.", nullptr,
                     int(nbCoups_ - nbJoues_))
                      .arg(tr("%n coups joués", nullptr, joues)));
}

void FenetreHistorique::afficher(const game::Historique& historique, bool deuxJoueurs,
                                 const QString& nomHaut)
{
    if (deuxJoueurs != deuxJoueurs_ || nomHaut != nomHaut_) {
        deuxJoueurs_ = deuxJoueurs;
        nomHaut_ = nomHaut;
        nommerColonnes();
    }

    const auto& coups = historique.Coups();
    const std::size_t joues = historique.NbJoues();

    // A move of "Vous" opens a row; the answer fills it. A game that the
    // computer opened starts with a row whose first cell stays empty.
    struct Case
    {
        int ligne, colonne;
    };
    std::vector<Case> places;
    int ligne = -1;
    bool hautLibre = false;
    for (const game::CoupNote& c : coups) {
        if (c.joueur == game::Cote::H || !hautLibre) {
            ++ligne;
            hautLibre = true;
        }
        if (c.joueur == game::Cote::C) hautLibre = false;
        places.push_back({ligne, c.joueur == game::Cote::H ? 0 : 1});
    }

    Table->clearContents();
    Table->setRowCount(ligne + 1);
    QFont grise = Table->font();
    grise.setItalic(true);
    int derniereJouee = -1;
    for (std::size_t i = 0; i < coups.size(); ++i) {
        const game::CoupNote& c = coups[i];
        QString texte = TexteCoup(c);
        // A move played by others than those the column is named after (two
        // people then, the computer since, or the other way round) names
        // whoever played it.
        const bool deux = c.joueurs.DeuxPersonnes();
        if (deux != deuxJoueurs_)
            //: %1 is who played the move ("Joueur 1", "Vous"), %2 the move.
            texte = tr("%1 : %2").arg(NomJoueur(c.joueur, deux), texte);
        auto* item = new QTableWidgetItem(texte);
        item->setTextAlignment(Qt::AlignCenter);
        if (i >= joues) {
            // Taken back: it can be played again, or will be replaced. Grey
            // says so to the eye only.
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            item->setFont(grise);
            //: What a screen reader says of a move taken back; %1 is the move.
            item->setData(Qt::AccessibleTextRole, tr("%1, annulé").arg(texte));
        } else {
            derniereJouee = places[i].ligne;
        }
        Table->setItem(places[i].ligne, places[i].colonne, item);
    }
    if (derniereJouee >= 0) Table->scrollTo(Table->model()->index(derniereJouee, 0));

    nbCoups_ = coups.size();
    nbJoues_ = joues;
    ecrireEtat();
}

} // namespace irokan::ui
