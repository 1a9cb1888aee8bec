// Tests set a match's state or settings field by field, as a game in
// progress or the parameters dialog would leave them:
//   ModifierEtat(partie)->Trait = Cote::C;
//   ModifierReglages(partie)->Niveau = 2;
// The copy taken is put back whole at the end of the statement, through the
// match's own setters (PoserEtat, ChangerReglages).
#pragma once

#include "game/partie.h"

namespace irokan::tests {

class EtatModifie
{
public:
    explicit EtatModifie(game::Partie& partie) : partie_(partie), etat_(partie.Etat()) {}
    ~EtatModifie() { partie_.PoserEtat(etat_); }
    EtatModifie(const EtatModifie&) = delete;
    EtatModifie& operator=(const EtatModifie&) = delete;
    game::EtatPartie* operator->() { return &etat_; }

private:
    game::Partie& partie_;
    game::EtatPartie etat_;
};

class ReglagesModifies
{
public:
    explicit ReglagesModifies(game::Partie& partie)
        : partie_(partie), reglages_(partie.LireReglages())
    {
    }
    ~ReglagesModifies() { partie_.ChangerReglages(reglages_); }
    ReglagesModifies(const ReglagesModifies&) = delete;
    ReglagesModifies& operator=(const ReglagesModifies&) = delete;
    game::Reglages* operator->() { return &reglages_; }

private:
    game::Partie& partie_;
    game::Reglages reglages_;
};

inline EtatModifie ModifierEtat(game::Partie& partie)
{
    return EtatModifie(partie);
}

inline ReglagesModifies ModifierReglages(game::Partie& partie)
{
    return ReglagesModifies(partie);
}

} // namespace irokan::tests
