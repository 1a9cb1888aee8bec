// The moves of the match in the order they were played, each with the state
// it was played from, so that an exchange can be taken back and played again.
// Moves taken back stay after the point reached until a different move
// replaces them; a new game or an edited position starts a new history.
#pragma once

#include "game/etatpartie.h"
#include "game/joueurs.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace irokan::game {

struct CoupNote
{
    Cote joueur = Cote::H;
    qint16 alveole = 0;
    qint16 prises = 0;  // seeds the move captured (the empty-row rule aside)
    EtatPartie avant;   // the state the move was played from
    QDateTime moment;   // when it was played: the clocks are charged up to then
    bool finit = false; // the end test found the game decided after this move
    Joueurs joueurs;    // who played each side when it was played
    // The opening move of a game that leaves it out of the moves without
    // capture: the count stayed as it was.
    bool horsDecompte = false;
};

class Historique
{
public:
    // Starts afresh from `depart`, whose side to move begins.
    void Commencer(const EtatPartie& depart);

    // A move just played at the point reached; it drops what could have been
    // played again. A move played again (`rejeu`) takes its own place and
    // keeps what follows it.
    void Noter(const CoupNote& coup, bool rejeu = false);

    const EtatPartie& Depart() const { return depart_; }
    // Every move noted, those taken back included.
    const std::vector<CoupNote>& Coups() const { return coups_; }
    // How many of them are in effect.
    std::size_t NbJoues() const { return joues_; }

    // The move that a take-back returns to, if any: the last one played by a
    // side that a person plays (the bottom side's, against the computer).
    std::optional<std::size_t> CoupAAnnuler(const Joueurs& joueurs = ContreOrdinateur) const;
    // True when the next move noted was played by a side that a person plays.
    bool PeutRefaire(const Joueurs& joueurs = ContreOrdinateur) const;
    // Goes back to just before move `index`.
    void Revenir(std::size_t index);

    // Whether the move of `joueur` on `alveole`, about to be played at the
    // point reached, is left out of the moves without capture. Played again
    // (`rejeu`), a move keeps what was decided when it was first played,
    // whoever plays it now; a new one is left out when it is an `ouverture`.
    bool HorsDecompte(Cote joueur, qint16 alveole, bool rejeu, bool ouverture) const;

private:
    // True when the next move noted, taken back, is this one.
    bool ProchainNote(Cote joueur, qint16 alveole) const;

    EtatPartie depart_;
    std::vector<CoupNote> coups_;
    std::size_t joues_ = 0;
};

} // namespace irokan::game
