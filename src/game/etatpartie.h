// The state of a match as one plain value: the board, both captured counts,
// the moves since the last capture, both clocks and the side to move. It is
// copied whole to remember a position (the history of moves) and put back
// whole to return to it; the score boxes and the clock labels only show it.
#pragma once

#include "engine/comptes.h"
#include "game/plateau.h"

#include <QDateTime>

namespace irokan::game {

struct EtatPartie
{
    Plateau Grille{};
    qint16 PrisesH = 0; // seeds captured by the bottom side, shown by FenScoreH
    qint16 PrisesC = 0; // seeds captured by the top side, shown by FenScoreC
    qint16 NbCoupsSansPrise = 0;
    qint16 SecondesRestantesH = 0;
    qint16 SecondesRestantesC = 0;
    QDateTime DebutTourH;
    QDateTime DebutTourC;
    bool PenduleHEnMarche = false;
    bool PenduleCEnMarche = false;
    Cote Trait = Cote::H; // the side whose move comes next
    // The last move emptied the opponent's row: the board was cleared and
    // the game is over, decided by the counts whatever their total.
    bool FinRangeeVide = false;

    qint16& Prises(Cote c) { return c == Cote::H ? PrisesH : PrisesC; }
    qint16 Prises(Cote c) const { return c == Cote::H ? PrisesH : PrisesC; }
    engine::CompteH CompteDuBas() const { return engine::CompteH(PrisesH); }
    engine::CompteC CompteDuHaut() const { return engine::CompteC(PrisesC); }

    // The end test on this state: GagneHaut, GagneBas, PartieNulle, or EnCours
    // while the game goes on. Like the game itself it reads the counts and
    // the moves without capture, never the board; after the empty-row rule
    // the counts alone decide.
    qint16 Resultat() const;

    // Takes the position of `autre` (board, counts, moves without capture,
    // side to move, the empty-row end) and keeps this state's clocks.
    void ReprendrePosition(const EtatPartie& autre);

    bool operator==(const EtatPartie&) const = default;
};

} // namespace irokan::game
