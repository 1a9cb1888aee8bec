// The remote copy of network play, as a player of this match: the peer's
// moves come as datagrams (Recevoir) and are its moves; the move this copy's
// computer plays in answer to one of them, or to open a game, is sent back to
// the peer once the match has played it (after the result box when it ends
// the game). A move played on the local board for the peer's row is not one
// the peer waits for, and its answer is not sent.
#pragma once

#include "game/joueur.h"

#include <optional>

namespace irokan::game {

class Liaison;

class JoueurDistant : public Joueur
{
    Q_OBJECT
public:
    // `cote`: the row the peer plays here (the bottom one). The link stays
    // the caller's and may be null (no network).
    JoueurDistant(Liaison* liaison, Cote cote, QObject* parent = nullptr);
    void ChoisirLiaison(Liaison* liaison) { liaison_ = liaison; }

    // The peer waits for this copy's moves only from a game's start: true
    // when this copy opens it, and its opening move goes to the peer.
    void Commencer(bool ouvreur);
    // A datagram from the peer, as text: its move.
    void Recevoir(const QString& texte);

    void DemanderCoup(const EtatPartie& etat, Cote cote) override;
    void CoupJoue(Cote cote, qint16 alveole) override;

signals:
    // A move could not be sent; `erreur` says why, in French.
    void EnvoiEchoue(const QString& erreur);

private:
    bool Envoyer(qint16 alveole);

    Liaison* liaison_;
    Cote cote_;
    std::optional<qint16> recu_; // the peer's move received, not played yet
    bool repondre_ = false;      // the next move of this copy goes to the peer
};

} // namespace irokan::game
