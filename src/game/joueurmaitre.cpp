/*
 * Runs Maître's search on a game state: the board is copied into a plain array, the side is turned
 * into the engine's trait (H as Bas), and a caller's stop flag replaces the one in a copy of the
 * limits; Preparer wraps this as a job that runs later on copies.
 */
#include "game/joueurmaitre.h"

namespace irokan::game {

JoueurMaitre::JoueurMaitre(VueJeu& vue, engine::Maitre& maitre,
                           const engine::LimitesMaitre& limites, QObject* parent)
    : JoueurOrdinateur(vue, 0, parent), maitre_(maitre), limites_(limites)
{
}

qint16 JoueurMaitre::Chercher(engine::Maitre& maitre, const EtatPartie& e, Cote cote,
                              const engine::LimitesMaitre& limites, const std::atomic<bool>* arret)
{
    qint16 cases[NbAlveoles];
    for (int i = 0; i < NbAlveoles; ++i)
        cases[i] = e.Grille[i];
    engine::LimitesMaitre l = limites;
    // A null `arret` keeps whatever stop flag the limits already hold.
    if (arret) l.arret = arret;
    return maitre
        .Chercher(cases, e.CompteDuBas(), e.CompteDuHaut(), e.NbCoupsSansPrise,
                  cote == Cote::H ? engine::Trait::Bas : engine::Trait::Haut, l)
        .coup;
}

JoueurOrdinateur::Recherche JoueurMaitre::Preparer(const EtatPartie& etat, Cote cote) const
{
    // The limits as they are now: the search runs on copies.
    return [maitre = &maitre_, etat, cote, limites = limites_](const std::atomic<bool>* arret) {
        // `maitre_` is captured by address, not copied: the caller's engine must outlive any
        // search still running.
        return Chercher(*maitre, etat, cote, limites, arret);
    };
}

} // namespace irokan::game
