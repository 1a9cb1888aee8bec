#include "game/explications.h"

namespace irokan::game {

QString Explications::Refus(const Plateau& grille, Cote joueur, int p)
{
    if (p < 0 || p >= NbAlveoles) return tr("Il n'y a pas d'alvéole %1.").arg(p);
    if (!DansRangee(p, joueur)) return tr("L'alvéole %1 n'est pas dans votre rangée.").arg(p);
    if (grille[std::size_t(p)] == 0) return tr("L'alvéole %1 est vide.").arg(p);
    // The pit itself could be played: only the turn is wrong.
    return tr("Ce n'est pas à vous de jouer.");
}

QString Explications::Fin(int prisesH, int prisesC, bool deuxPersonnes)
{
    const QString bas = deuxPersonnes ? tr("Joueur 1") : tr("Vous");
    const QString haut = deuxPersonnes ? tr("Joueur 2") : tr("Irokan");
    //: Read by screen readers with the end of a game: each side's name, then
    //: the seeds it captured.
    return tr("Graines prises : %1 %2, %3 %4.")
        .arg(bas, QString::number(prisesH), haut, QString::number(prisesC));
}

} // namespace irokan::game
