// The friend over the network, as the player of the top row of this match:
// its moves come through the link to its copy, checked already, and are its
// answers; every move of this copy's own row, once the match has played it,
// goes to the friend. Whoever plays the bottom row (the person, the computer
// or Maître) is another player of the match.
#pragma once

#include "game/joueur.h"

#include <QPointer>
#include <optional>

namespace irokan::net {

class LienAmi;

class JoueurAmi : public game::Joueur
{
    Q_OBJECT
public:
    // The link stays the caller's.
    explicit JoueurAmi(LienAmi* lien, QObject* parent = nullptr);

    void DemanderCoup(const game::EtatPartie& etat, game::Cote cote) override;
    void Arreter() override;
    void CoupJoue(game::Cote cote, qint16 alveole) override;

    // A new game or moves taken back: a move of the friend not played yet
    // belongs to the game that was.
    void Oublier();

signals:
    // This copy played a move that the link would not send (the game there
    // had ended, or a take-back was pending): the two boards now differ.
    void CoupNonTransmis(qint16 alveole);

private:
    void recevoir(qint16 alveole);

    QPointer<LienAmi> lien_;
    bool demande_ = false;
    std::optional<qint16> recu_; // the friend's move, not asked for yet
};

} // namespace irokan::net
