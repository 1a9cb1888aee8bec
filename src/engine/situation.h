// A game situation seen from the side to move, and the move played on it by
// the game's own rules: sowing, captures, the empty-row rule (the seeds left
// go to the side without any, and the game ends) and the end test after the
// move.
// Both rows turn with the move so that the side to move always owns pits
// 0..5: the strong search and its endgame tables then treat both sides alike.
#pragma once

#include <cstdint>

#include "engine/comptes.h"

namespace irokan::engine {

// Which side is to move on the game's board.
enum class Trait : std::uint8_t {
    Bas,  // the bottom row, pits 0..5 ("Vous")
    Haut, // the top row, pits 6..11 (the computer)
};

struct Situation
{
    std::int16_t cases[12];        // 0..5 the row of the side to move, 6..11 the other row
    std::int32_t prisesJoueur;     // seeds captured by the side to move
    std::int32_t prisesAdversaire; // seeds captured by the other side
    std::int32_t sansPrise;        // moves played since the last capture
};

// What a move leads to, for the side that has just played it.
enum class Issue : std::uint8_t {
    EnCours,
    Victoire,
    Egalite,
    Defaite,
};

struct Semaille
{
    std::int32_t prises; // seeds captured by the move
    Issue issue;
};

// The game's board and counts as seen by the side to move.
Situation SituationDepuis(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                          std::int16_t nbCoupsSansPrise, Trait trait);

// The end test on the counts of the side that has just moved (joueur) and of
// the other side, after the move: 47 captured in all, more than 24, then 50
// moves without capture, in that order.
constexpr Issue Arbitrer(std::int32_t joueur, std::int32_t adversaire, std::int32_t sansPrise)
{
    if (joueur + adversaire >= 47 || (joueur <= 24 && adversaire <= 24 && sansPrise >= 50)) {
        return joueur > adversaire   ? Issue::Victoire
               : joueur < adversaire ? Issue::Defaite
                                     : Issue::Egalite;
    }
    // Below 47 in all, at most one side can have passed 24.
    if (joueur > 24) {
        return Issue::Victoire;
    }
    if (adversaire > 24) {
        return Issue::Defaite;
    }
    return Issue::EnCours;
}

// Sows pit `coup` (0..5, not empty) of `depuis` and makes the captures in
// 6..11. Writes the board turned round for the other side into `vers`: its
// pits 6..11 are the mover's row. Returns the seeds captured. When the move
// leaves the other row empty, `vers` is left as the move made it and
// `rangeeVide` is set: the caller applies the empty-row rule.
inline std::int32_t Semer(const std::int16_t (&depuis)[12], int coup, std::int16_t (&vers)[12],
                          bool& rangeeVide)
{
    std::int16_t a[12];
    for (int i = 0; i < 12; ++i) {
        a[i] = depuis[i];
    }
    const int n = a[coup];
    a[coup] = 0;

    // Up to 11 seeds never come back to the emptied pit; bigger heaps deal
    // whole laps of 11 pits first.
    int p = coup;
    int reste = n;
    if (n > 11) {
        const auto tours = static_cast<std::int16_t>(n / 11);
        for (int i = 0; i < 12; ++i) {
            if (i != coup) {
                a[i] = static_cast<std::int16_t>(a[i] + tours);
            }
        }
        reste = n % 11;
        if (reste == 0) {
            p = coup == 0 ? 11 : coup - 1;
        }
    }
    for (int i = 0; i < reste; ++i) {
        p = p == 11 ? 0 : p + 1;
        ++a[p];
    }

    std::int32_t prises = 0;
    while (p >= 6 && (a[p] == 2 || a[p] == 3)) {
        prises += a[p];
        a[p] = 0;
        --p;
    }
    rangeeVide = (a[6] | a[7] | a[8] | a[9] | a[10] | a[11]) == 0;
    for (int i = 0; i < 6; ++i) {
        vers[i] = a[i + 6];
        vers[i + 6] = a[i];
    }
    return prises;
}

// Plays pit `coup` (0..5, not empty) of `s` and writes into `r` the situation
// that follows, seen by the other side, now to move.
inline Semaille Jouer(const Situation& s, int coup, Situation& r)
{
    bool rangeeVide = false;
    const std::int32_t prises = Semer(s.cases, coup, r.cases, rangeeVide);
    std::int32_t joueur = s.prisesJoueur + prises;
    std::int32_t adversaire = s.prisesAdversaire;
    r.sansPrise = prises > 0 ? 0 : (s.sansPrise < 32767 ? s.sansPrise + 1 : s.sansPrise);
    if (rangeeVide) {
        // The seeds left, all in the mover's row, go to the side left
        // without any, and the game ends on the counts whatever their total:
        // a position set up by hand need not hold 48 seeds.
        for (auto& c : r.cases) {
            adversaire += c;
            c = 0;
        }
        r.prisesJoueur = adversaire;
        r.prisesAdversaire = joueur;
        return {prises, joueur > adversaire   ? Issue::Victoire
                        : joueur < adversaire ? Issue::Defaite
                                              : Issue::Egalite};
    }
    r.prisesJoueur = adversaire;
    r.prisesAdversaire = joueur;
    return {prises, Arbitrer(joueur, adversaire, r.sansPrise)};
}

} // namespace irokan::engine
