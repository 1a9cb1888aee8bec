// Saved games: the ".irokan" file, UTF-8 text of "Clé: valeur" lines.
//
//   # a comment
//   Irokan-partie: 1
//   Niveau: 5
//   Commence: Vous            (or Irokan)
//   Joueurs: 2                (optional: two people at one machine, Vous
//                              being the bottom row's and Irokan the top
//                              row's; absent or 1: against the computer)
//   Position: 4 4 4 4 4 4 4 4 4 4 4 4 0 0   (optional: pits 0..11, then the
//                                           seeds captured by Vous, by Irokan)
//   Coups: 2 9 0 11 5 6      (pits as numbered on the board, the two sides
//                             alternating from the one that began; several
//                             "Coups:" lines follow on from each other)
//
// Lines starting with "#" are comments and unknown keys are ignored. Reading
// checks the text and then replays every move by the game's rules, so that a
// file is taken whole or not at all; each refusal names its line.
#pragma once

#include "game/regles.h"

#include <QString>
#include <vector>

namespace irokan::game {

inline constexpr auto ExtensionPartie = ".irokan";

struct PartieEnregistree
{
    qint16 Niveau = 5;
    Cote Commence = Cote::H;
    // The position the moves start from (the start of a game when absent
    // from the file); its side to move is `Commence`.
    Plateau Grille{};
    qint16 PrisesH = 0;
    qint16 PrisesC = 0;
    bool DeuxJoueurs = false; // "Joueurs: 2"
    std::vector<qint16> coups;
    std::vector<int> lignes; // the line of each move, for the messages

    PartieEnregistree();
    bool PositionDeDepart() const;
};

// Reads the text of a saved game. On failure returns false and `erreur` says,
// in French, which line is wrong and why.
bool LirePartie(const QString& texte, PartieEnregistree* partie, QString* erreur);

// The text of a saved game; "Position:" is written only when the moves do not
// start from the start of a game.
QString EcrirePartie(const PartieEnregistree& partie);

// The moves of `partie` replayed by the rules from its position: the state
// they start from and what each did. On an illegal move (a pit outside the
// mover's row, an empty pit, a move after the end) returns false and says
// which line and move, in French.
struct PartieRejouee
{
    EtatPartie depart;
    std::vector<DeroulementCoup> coups;
};
bool RejouerPartie(const PartieEnregistree& partie, PartieRejouee* rejouee, QString* erreur);

} // namespace irokan::game
