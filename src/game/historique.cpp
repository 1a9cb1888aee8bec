#include "game/historique.h"

namespace irokan::game {

void Historique::Commencer(const EtatPartie& depart)
{
    depart_ = depart;
    coups_.clear();
    joues_ = 0;
}

bool Historique::ProchainNote(Cote joueur, qint16 alveole) const
{
    return joues_ < coups_.size() && coups_[joues_].joueur == joueur &&
           coups_[joues_].alveole == alveole;
}

bool Historique::HorsDecompte(Cote joueur, qint16 alveole, bool rejeu, bool ouverture) const
{
    // Who plays the opening move again may differ from who played it (two
    // people ticked since): the count must still be the one the game had,
    // and the one its saved file gives.
    if (rejeu && ProchainNote(joueur, alveole)) return coups_[joues_].horsDecompte;
    return ouverture;
}

void Historique::Noter(const CoupNote& coup, bool rejeu)
{
    if (rejeu && ProchainNote(coup.joueur, coup.alveole)) {
        coups_[joues_++] = coup;
        return;
    }
    coups_.resize(joues_);
    coups_.push_back(coup);
    ++joues_;
}

std::optional<std::size_t> Historique::CoupAAnnuler(const Joueurs& joueurs) const
{
    // The computer's answer goes with the move it answered; a move of the
    // computer with no person's move before it (its opening move) is never
    // taken back on its own. Between two people every move is one step.
    for (std::size_t i = joues_; i > 0; --i)
        if (joueurs.Personne(coups_[i - 1].joueur)) return i - 1;
    return std::nullopt;
}

bool Historique::PeutRefaire(const Joueurs& joueurs) const
{
    return joues_ < coups_.size() && joueurs.Personne(coups_[joues_].joueur);
}

void Historique::Revenir(std::size_t index)
{
    if (index <= coups_.size()) joues_ = index;
}

} // namespace irokan::game
