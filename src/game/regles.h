// What one move does, by the rules alone: the pits that receive the seeds,
// in order, each capture, the empty-row rule and the state that results,
// with no pause, no drawing and no clock. The animated move replays it step
// by step; the history, the saved games and the hint use it directly.
#pragma once

#include "game/etatpartie.h"

#include <vector>

namespace irokan::game {

struct GraineSemee
{
    qint16 alveole; // the pit that receives the seed
    qint16 apres;   // its count once the seed is in
};

struct PriseFaite
{
    qint16 alveole; // the pit captured
    qint16 graines; // the seeds it held
    qint16 total;   // the mover's captured count after this capture
};

struct DeroulementCoup
{
    Cote joueur = Cote::H;
    qint16 alveole = 0;
    std::vector<GraineSemee> semis; // one per seed, in the order they are sown
    std::vector<PriseFaite> prises; // from the last pit backwards
    bool rangeeVide = false;        // the empty-row rule cleared the board
    EtatPartie apres;               // board, counts, moves without capture and side to move
                                    // after the move; the clocks are left as they were
    qint16 resultat = 0;            // the end test after the move (apres.Resultat())

    // All the seeds the move captured (the empty-row rule aside).
    int GrainesPrises() const;
};

// True when `joueur` may play pit p: a pit of its own row holding seeds.
bool CoupPermis(const Plateau& g, Cote joueur, int p);

// The move of `joueur` from pit `alveole` on `avant`. The caller guarantees
// a pit of the mover's row; an empty pit sows nothing but still counts as a
// move without capture, as the game has always done.
DeroulementCoup JouerCoup(const EtatPartie& avant, Cote joueur, qint16 alveole);

} // namespace irokan::game
