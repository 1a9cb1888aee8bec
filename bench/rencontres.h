// Whole games for irokan-bench: Maître against a level of CoupCalculateur, or
// against itself with another budget, by the game's rules, from a fixed set
// of varied openings, each player taking each side in turn.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/finales.h"

namespace irokan::bench {

// Maître with a budget per move, or a level of CoupCalculateur.
struct Joueur
{
    bool maitre;
    std::int32_t millisecondes; // Maître's budget per move
    std::int16_t niveau;        // the level otherwise
};

// Results of the first player.
struct Score
{
    int gagnees = 0;
    int nulles = 0;
    int perdues = 0;
};

// Plays `parties` games of `a` against `b`: game i starts from opening i / 2,
// `a` taking the top side when i is even and the bottom side when it is odd.
// Writes one line per game into `sortie`, then Maître's figures.
Score Rencontre(const Joueur& a, const Joueur& b, int parties,
                const std::shared_ptr<const engine::BaseFinales>& finales, std::FILE* sortie);

} // namespace irokan::bench
