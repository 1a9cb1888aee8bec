#include "game/etatpartie.h"

#include "game/vainqueur.h"

namespace irokan::game {

qint16 EtatPartie::Resultat() const
{
    return Vainqueur(Grille, CompteDuHaut(), CompteDuBas(), NbCoupsSansPrise);
}

void EtatPartie::ReprendrePosition(const EtatPartie& autre)
{
    Grille = autre.Grille;
    PrisesH = autre.PrisesH;
    PrisesC = autre.PrisesC;
    NbCoupsSansPrise = autre.NbCoupsSansPrise;
    Trait = autre.Trait;
}

} // namespace irokan::game
