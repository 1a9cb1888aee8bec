#include "game/etatpartie.h"

#include "game/vainqueur.h"

namespace irokan::game {

qint16 EtatPartie::Resultat() const
{
    // With 48 seeds the counts then add up to 48 and the usual test would
    // find the same; with another total only this ends the game.
    if (FinRangeeVide) {
        if (PrisesH > PrisesC) return GagneBas;
        if (PrisesC > PrisesH) return GagneHaut;
        return PartieNulle;
    }
    return Vainqueur(Grille, CompteDuHaut(), CompteDuBas(), NbCoupsSansPrise);
}

void EtatPartie::ReprendrePosition(const EtatPartie& autre)
{
    Grille = autre.Grille;
    PrisesH = autre.PrisesH;
    PrisesC = autre.PrisesC;
    NbCoupsSansPrise = autre.NbCoupsSansPrise;
    Trait = autre.Trait;
    FinRangeeVide = autre.FinRangeeVide;
}

} // namespace irokan::game
