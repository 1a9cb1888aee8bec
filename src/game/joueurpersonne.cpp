#include "game/joueurpersonne.h"

namespace irokan::game {

void JoueurPersonne::DemanderCoup(const EtatPartie& etat, Cote cote)
{
    // The person sees the board: nothing to do until they click.
    (void)etat;
    (void)cote;
}

void JoueurPersonne::Cliquer(qint16 alveole)
{
    // Played whenever it comes: the match refuses it when it is not this
    // side's turn, with the message a person expects.
    emit CoupChoisi(alveole);
}

} // namespace irokan::game
