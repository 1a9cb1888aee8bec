// One side's player, as the match sees it: asked for its move with the
// position, told to stop, told of every move played, and answering with a
// signal, later or at once. A person at this machine, the computer at a level,
// Maître and the remote copy of network play are its kinds; the match builds
// the two it needs from who plays each side and the settings.
#pragma once

#include "game/etatpartie.h"
#include "game/plateau.h"

#include <QObject>

namespace irokan::game {

class Joueur : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Your move: `etat` is the position (its Trait is `cote`). Answer later
    // with CoupChoisi.
    virtual void DemanderCoup(const EtatPartie& etat, Cote cote) = 0;
    // Stop: no CoupChoisi for the move asked before (until the next
    // DemanderCoup).
    virtual void Arreter() {}
    // A move was played on the board by either side (after the match has
    // played it).
    virtual void CoupJoue(Cote cote, qint16 alveole)
    {
        (void)cote;
        (void)alveole;
    }
    // True for a person at this machine: the clicks and keys of its row are
    // its moves.
    virtual bool EstPersonne() const { return false; }
    // True when the player works its move out on this machine (the
    // computer): the match is busy until it answers, and the input made
    // meanwhile waits for the move that follows.
    virtual bool ReflechitIci() const { return false; }

signals:
    void CoupChoisi(qint16 alveole);
};

} // namespace irokan::game
