#include "engine/grillevirtuelle.h"

namespace irokan::engine {

GrilleVirtuelle JouerVirtuel(const GrilleVirtuelle& Source, std::int16_t Coup)
{
    GrilleVirtuelle R = Source;
    const bool haut = Source.TourCalculateur != Faux;
    R.TourCalculateur = haut ? Faux : Vrai;

    const int n = Source.Cases[Coup];
    R.Cases[Coup] = 0;

    // Sowing. Fewer than 12 seeds never come back to the emptied pit, so they
    // are dealt in one plain pass; a bigger heap deals whole laps of 11 pits
    // (the emptied one skipped) first, then what is left over.
    int p = Coup;
    int reste = n;
    if (n > 11) {
        const int tours = n / 11;
        for (int i = 0; i < 12; ++i) {
            if (i != Coup) {
                R.Cases[i] = static_cast<std::int16_t>(R.Cases[i] + tours);
            }
        }
        reste = n % 11;
        if (reste == 0) {
            p = Coup == 0 ? 11 : Coup - 1; // a full lap ends just before the emptied pit
        }
    }
    for (int i = 0; i < reste; ++i) {
        p = p == 11 ? 0 : p + 1;
        ++R.Cases[p];
    }

    // Captures walk back from the last pit towards the edge of the opponent's
    // row and never cross into the mover's own row; then, if the opponent has
    // nothing left to play, the mover's remaining seeds go to the opponent.
    const int debutAdverse = haut ? 0 : 6;
    std::int16_t& prisesJoueur = haut ? R.PrisesC : R.PrisesH;
    std::int16_t& prisesAdversaire = haut ? R.PrisesH : R.PrisesC;
    while (p >= debutAdverse && p < debutAdverse + 6) {
        const std::int16_t v = R.Cases[p];
        if (v < 2 || v > 3) {
            break;
        }
        prisesJoueur = static_cast<std::int16_t>(prisesJoueur + v);
        R.Cases[p] = 0;
        --p;
    }

    bool adversaireVide = true;
    for (int i = debutAdverse; i < debutAdverse + 6; ++i) {
        adversaireVide = adversaireVide && R.Cases[i] <= 0;
    }
    if (adversaireVide) {
        const int debutJoueur = 6 - debutAdverse;
        for (int i = debutJoueur; i < debutJoueur + 6; ++i) {
            prisesAdversaire = static_cast<std::int16_t>(prisesAdversaire + R.Cases[i]);
            R.Cases[i] = 0;
        }
    }
    return R;
}

} // namespace irokan::engine
