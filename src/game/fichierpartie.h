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
//   Sans-prise: 12            (optional: the moves without capture at the
//                             start, 0 when absent)
//   Coups: 2 9 0 11 5 6      (pits as numbered on the board, the two sides
//                             alternating from the one that began; several
//                             "Coups:" lines follow on from each other)
//
// Lines starting with "#" are comments and unknown keys are ignored. Reading
// checks the text and then replays every move by the game's rules, so that a
// file is taken whole or not at all; each refusal names its line.
//
// Without "Position:" the moves are those of a new game; when Irokan begins
// one, its first move is its opening move, which a new game does not count
// among the moves without capture. From a position given, every move counts.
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
    qint16 SansPrise = 0;
    // The start is given as a position ("Position:" is written or was read),
    // even when it is the start of a game.
    bool PositionDonnee = false;
    bool DeuxJoueurs = false; // "Joueurs: 2"
    std::vector<qint16> coups;
    std::vector<int> lignes; // the line of each move, for the messages
    int lignePosition = 0;   // the line of "Position:", for the messages

    PartieEnregistree();
    // The board of the start of a game, nothing captured, no move counted.
    bool PositionDeDepart() const;
    // The moves are those of a new game: no position is given and the start
    // is that of a game.
    bool NouvellePartie() const { return !PositionDonnee && PositionDeDepart(); }
};

// Reads the text of a saved game. On failure returns false and `erreur` says,
// in French, which line is wrong and why. A start where the side to move has
// no seed while the game goes on is refused: that game could not be played.
bool LirePartie(const QString& texte, PartieEnregistree* partie, QString* erreur);

// Why the start of `partie` cannot be played (the side to move has no seed
// while the game goes on), in French; empty when it can.
QString DepartInjouable(const PartieEnregistree& partie);

// The text of a saved game; "Position:" is written only when the moves do not
// start a new game, "Sans-prise:" only when its count is not 0.
QString EcrirePartie(const PartieEnregistree& partie);

// The moves of `partie` replayed by the rules from its position, as the game
// plays them: the state they start from and what each did. On an illegal move (a pit outside the
// mover's row, an empty pit, a move after the end) returns false and says
// which line and move, in French.
struct PartieRejouee
{
    EtatPartie depart;
    std::vector<DeroulementCoup> coups;
    // The first move is the opening of a new game that Irokan begins, left
    // out of the moves without capture.
    bool ouvertureHorsDecompte = false;
};
bool RejouerPartie(const PartieEnregistree& partie, PartieRejouee* rejouee, QString* erreur);

} // namespace irokan::game
