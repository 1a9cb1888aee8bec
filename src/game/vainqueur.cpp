#include "game/vainqueur.h"

namespace irokan::game {

qint16 Vainqueur(const Plateau& /*Grille*/, engine::CompteC NbGC, engine::CompteH NbGH,
                 qint16 NbCoupsSansPrise)
{
    // Summed in int: two saturated counts must not wrap into a small total.
    if (int(NbGC) + int(NbGH) >= 47) {
        if (NbGH > NbGC) return GagneBas;
        if (NbGC > NbGH) return GagneHaut;
        return PartieNulle;
    }
    if (NbGC > 24) return GagneHaut;
    if (NbGH > 24) return GagneBas;
    if (NbCoupsSansPrise < 50) return EnCours;
    if (NbGC > NbGH) return GagneHaut;
    if (NbGC == NbGH) return PartieNulle;
    return GagneBas;
}

} // namespace irokan::game
