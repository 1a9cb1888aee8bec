// A person at this machine: its moves are the clicks and keys on its row,
// which the match hands to it (Cliquer) and which it plays at once.
#pragma once

#include "game/joueur.h"

namespace irokan::game {

class JoueurPersonne : public Joueur
{
    Q_OBJECT
public:
    using Joueur::Joueur;

    void DemanderCoup(const EtatPartie& etat, Cote cote) override;
    bool EstPersonne() const override { return true; }

    // A click or a key on the board for this person's side.
    void Cliquer(qint16 alveole);
};

} // namespace irokan::game
