#include "ui/annonceur.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace irokan::ui {

namespace {

// A notification for assistive technology: the object screen readers speak
// when it shows, whatever has the focus.
class AnnonceurAccessible : public QAccessibleWidget
{
public:
    explicit AnnonceurAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* FabriqueAccessible(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String(Annonceur::staticMetaObject.className()))
        return new AnnonceurAccessible(static_cast<QWidget*>(objet));
    return nullptr;
}

// The same move of the same game: taking back and replaying keeps the notes,
// a new game or an opened one makes new ones.
bool MemeCoup(const game::CoupNote& a, const game::CoupNote& b)
{
    return a.joueur == b.joueur && a.alveole == b.alveole && a.moment == b.moment &&
           a.avant.Grille == b.avant.Grille;
}

} // namespace

Annonceur::Annonceur(QWidget* parent) : QWidget(parent)
{
    static const bool fabriqueInstallee = [] {
        QAccessible::installFactory(FabriqueAccessible);
        return true;
    }();
    (void)fabriqueInstallee;
    // Nothing to see or to click: one pixel in a corner, drawn by whatever
    // lies under it.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QString Annonceur::TexteCoup(const game::CoupNote& coup, const Joueurs& joueurs)
{
    const Joueur joueur = joueurs(coup.joueur);
    QString texte;
    if (joueur.vous)
        texte = coup.prises > 0
                    ? tr("Vous jouez l'alvéole %1 et prenez %n graines.", nullptr, coup.prises)
                          .arg(coup.alveole)
                    : tr("Vous jouez l'alvéole %1.").arg(coup.alveole);
    else
        //: %1 is a player's name, %2 a pit's number.
        texte = coup.prises > 0
                    ? tr("%1 joue l'alvéole %2 et prend %n graines.", nullptr, coup.prises)
                          .arg(joueur.nom)
                          .arg(coup.alveole)
                    : tr("%1 joue l'alvéole %2.").arg(joueur.nom).arg(coup.alveole);
    // Once the game is decided, its message box tells the rest.
    if (coup.finit) return texte;
    const Joueur suivant = joueurs(game::Adversaire(coup.joueur));
    if (suivant.vous) return texte + QLatin1Char(' ') + tr("À vous de jouer.");
    //: %1 is a player's name.
    return texte + QLatin1Char(' ') + tr("À %1 de jouer.").arg(suivant.nom);
}

void Annonceur::suivre(const game::Historique& historique, const Joueurs& joueurs)
{
    const std::size_t n = historique.NbJoues();
    const auto& coups = historique.Coups();
    const bool unCoupDePlus = n == joues_ + 1 && (joues_ == 0 || MemeCoup(coups[joues_ - 1], vu_));
    joues_ = n;
    if (n > 0) vu_ = coups[n - 1];
    if (unCoupDePlus) annoncer(TexteCoup(coups[n - 1], joueurs));
}

void Annonceur::annoncer(const QString& texte)
{
    setAccessibleName(texte);
    // Shown anew: what screen readers speak of a notification.
    QAccessibleEvent montre(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&montre);
}

} // namespace irokan::ui
