// Maître, the strong computer player: the same as the computer at a level,
// its move found by the search with endgame tables, bounded by the limits
// the match gives (1 s a move by default). Its search looks at the stop flag
// within a fraction of a millisecond, so a stop takes effect at once.
#pragma once

#include "engine/maitre.h"
#include "game/joueurordinateur.h"

namespace irokan::game {

class JoueurMaitre : public JoueurOrdinateur
{
    Q_OBJECT
public:
    // `maitre` and `limites` stay the caller's and are read at each move
    // asked.
    JoueurMaitre(VueJeu& vue, engine::Maitre& maitre, const engine::LimitesMaitre& limites,
                 QObject* parent = nullptr);

    engine::Maitre* Maitre() const { return &maitre_; }

    // Maître's search for `cote` on `etat`; it stops soon after `*arret`
    // becomes true (null: never).
    static qint16 Chercher(engine::Maitre& maitre, const EtatPartie& etat, Cote cote,
                           const engine::LimitesMaitre& limites, const std::atomic<bool>* arret);

protected:
    Recherche Preparer(const EtatPartie& etat, Cote cote) const override;

private:
    engine::Maitre& maitre_;
    const engine::LimitesMaitre& limites_;
};

} // namespace irokan::game
