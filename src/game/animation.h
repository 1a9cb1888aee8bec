// A move as the user watches it: the list of what is drawn, in order, with
// the pauses between, as plain data. The match builds it from what the rules
// say the move does; the window plays it on a timer (never in a waiting
// loop), and a fake window plays it at once, so that a test reads the whole
// course of a move as a list.
#pragma once

#include "game/plateau.h"
#include "game/regles.h"

#include <QString>
#include <vector>

namespace irokan::game {

class VueJeu;

struct EtapeAnimation
{
    enum class Genre : quint8 {
        Image,   // pit `alveole` shows `graines` seeds, being captured or not
        Score,   // the score box of `cote` reads `texte`
        Repeint, // the score box of `cote` is repainted at once
        Pause,   // nothing happens for `unites` units
    };

    Genre genre = Genre::Pause;
    int alveole = -1;
    int graines = 0;
    bool capture = false;
    Cote cote = Cote::H;
    QString texte;
    int unites = 0;

    static EtapeAnimation Image(int alveole, int graines, bool capture = false);
    static EtapeAnimation Score(Cote cote, const QString& texte);
    static EtapeAnimation Repeint(Cote cote);
    static EtapeAnimation Pause(int unites);

    bool operator==(const EtapeAnimation&) const = default;
};

using Animation = std::vector<EtapeAnimation>;

// The steps of move `d` from the pit being emptied to the empty-row rule:
// each seed after a pause of 500 units, each capture between two pauses of
// 1000 units, then the board cleared pit by pit when the rule applies.
// `pauses` false leaves the pauses out (network play answers at once).
Animation EtapesDuCoup(const DeroulementCoup& d, bool pauses);

// Does what a step other than a pause shows, on `vue`.
void MontrerEtape(VueJeu& vue, const EtapeAnimation& etape);

} // namespace irokan::game
