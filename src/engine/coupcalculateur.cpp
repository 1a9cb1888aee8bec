#include "engine/coupcalculateur.h"

#include "engine/evaluation.h"

namespace irokan::engine {

namespace {

bool PlateauVide(const GrilleVirtuelle& g)
{
    bool vide = true;
    for (int i = 0; i < 12; ++i) {
        vide = vide && g.Cases[i] <= 0;
    }
    return vide;
}

} // namespace

std::int16_t Explorer(const GrilleVirtuelle& Position, std::int16_t Coup, std::int16_t Profondeur,
                      std::int16_t Borne, std::uint64_t& Positions)
{
    ++Positions;
    const GrilleVirtuelle R = JouerVirtuel(Position, Coup);

    // Decided positions first, in this order: a side past 24 has won even if
    // the board says otherwise, 24 each is a draw, and an empty board (after
    // the empty-row rule) goes to whoever captured more.
    if (R.PrisesC > 24) {
        return Gagne;
    }
    if (R.PrisesH > 24) {
        return Perdu;
    }
    if (R.PrisesC == 24 && R.PrisesH == 24) {
        return Nulle;
    }
    if (PlateauVide(R)) {
        return R.PrisesC > R.PrisesH ? Gagne : R.PrisesC == R.PrisesH ? Nulle : Perdu;
    }
    if (Profondeur == 0) {
        return Evaluer(R);
    }

    const auto suite = static_cast<std::int16_t>(Profondeur - 1);
    if (R.TourCalculateur == Faux) {
        // The bottom side minimises. As soon as one reply is strictly below
        // what the parent already holds, the parent will never prefer this
        // move: stop with a value it cannot take. Equal does not cut.
        std::int16_t meilleur = DepartBas;
        for (std::int16_t j = 0; j < 6; ++j) {
            if (R.Cases[j] > 0) {
                const std::int16_t v = Explorer(R, j, suite, meilleur, Positions);
                if (v < Borne) {
                    return Perdu;
                }
                if (v < meilleur) {
                    meilleur = v;
                }
            }
        }
        return meilleur;
    }

    std::int16_t meilleur = DepartHaut;
    for (std::int16_t k = 6; k < 12; ++k) {
        if (R.Cases[k] > 0) {
            const std::int16_t v = Explorer(R, k, suite, meilleur, Positions);
            if (v > Borne) {
                return Gagne;
            }
            if (v > meilleur) {
                meilleur = v;
            }
        }
    }
    return meilleur;
}

Choix CoupCalculateur(const std::int16_t cases[12], CompteH PrisesH, CompteC PrisesC,
                      std::int16_t Niveau)
{
    Choix choix{AucunCoup, 0};
    if (Niveau < 0) {
        Niveau = 0;
    }
    if (Niveau > NiveauMax) {
        Niveau = NiveauMax;
    }

    if (Niveau == 0) {
        for (std::int16_t i = 6; i < 12; ++i) {
            if (cases[i] > 0) {
                choix.coup = i;
                break;
            }
        }
        return choix;
    }

    GrilleVirtuelle racine{};
    for (int i = 0; i < 12; ++i) {
        racine.Cases[i] = cases[i];
    }
    racine.PrisesH = PrisesH;
    racine.PrisesC = PrisesC;
    racine.TourCalculateur = Vrai;

    // A later pit must be strictly better to replace the one held, so among
    // equal values the lowest pit is played.
    std::int16_t meilleur = DepartHaut;
    const auto profondeur = static_cast<std::int16_t>(Niveau - 1);
    for (std::int16_t i = 6; i < 12; ++i) {
        if (racine.Cases[i] > 0) {
            const std::int16_t v = Explorer(racine, i, profondeur, meilleur, choix.positions);
            if (v > meilleur) {
                meilleur = v;
                choix.coup = i;
            }
        }
    }
    return choix;
}

} // namespace irokan::engine
