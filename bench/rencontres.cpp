/*
 * Plays a match of a given number of games between two players and returns the score from the
 * first player's side. Each player is either a Maître with a time per move or a fixed level of
 * CoupCalculateur. Each game starts from a seeded random opening shared by a pair of games, with
 * the first player on the top row in the even game and the bottom row in the odd one. The board
 * stays in fixed coordinates (bottom row 0 to 5, top row 6 to 11), and Jouer turns it into the
 * mover's view and back around each move. Each game is printed, then each engine's statistics.
 */
#include "rencontres.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/coupcalculateur.h"
#include "engine/maitre.h"
#include "engine/situation.h"

namespace irokan::bench {

namespace {

using engine::CompteC;
using engine::CompteH;
using engine::Issue;
using engine::Situation;
using engine::Trait;

// The game as the board shows it.
struct Plateau
{
    std::int16_t cases[12];
    // prisesH holds the bottom side's captures and prisesC the top side's, as Jouer assigns them.
    std::int16_t prisesH = 0;
    std::int16_t prisesC = 0;
    std::int16_t sansPrise = 0;
    Trait trait = Trait::Bas;
};

// Index of the mover's first board pit.
int Decalage(Trait t)
{
    return t == Trait::Haut ? 6 : 0;
}

// Plays board pit `coup` for the side to move; returns the issue for it.
Issue Jouer(Plateau& p, int coup)
{
    const Situation s = engine::SituationDepuis(p.cases, CompteH(p.prisesH), CompteC(p.prisesC),
                                                p.sansPrise, p.trait);
    Situation r;
    // The engine takes the pit relative to the mover's row: top pit 8 is passed as 2.
    const engine::Semaille semaille = engine::Jouer(s, coup - Decalage(p.trait), r);
    const Trait suivant = p.trait == Trait::Haut ? Trait::Bas : Trait::Haut;
    // The result is seen from the next mover, its pit 0 being that side's first board pit: after a
    // top move it lands on board pit 0, after a bottom move on pit 6.
    for (int i = 0; i < 12; ++i) {
        p.cases[(i + Decalage(suivant)) % 12] = r.cases[i];
    }
    // After the move the engine's adversaire is the side that just played, so its captures go to
    // prisesC when the top side moved and to prisesH when the bottom side did.
    const auto joueur = static_cast<std::int16_t>(r.prisesAdversaire);
    const auto adversaire = static_cast<std::int16_t>(r.prisesJoueur);
    p.prisesC = p.trait == Trait::Haut ? joueur : adversaire;
    p.prisesH = p.trait == Trait::Haut ? adversaire : joueur;
    p.sansPrise = static_cast<std::int16_t>(r.sansPrise);
    p.trait = suivant;
    return semaille.issue;
}

std::vector<int> Jouables(const Plateau& p)
{
    // Board indices of the mover's non-empty pits, empty if that row is empty.
    std::vector<int> coups;
    for (int i = Decalage(p.trait); i < Decalage(p.trait) + 6; ++i) {
        if (p.cases[i] > 0) {
            coups.push_back(i);
        }
    }
    return coups;
}

// Opening `numero`: 2 to 6 random moves from the start, the bottom side
// first. The generator's output is fixed by the standard, so the set is the
// same everywhere.
Plateau Ouverture(int numero, std::vector<int>& coups)
{
    Plateau p;
    std::fill(std::begin(p.cases), std::end(p.cases), std::int16_t{4});
    // The seed is 7919 times (numero + 1), so each opening number always gives the same moves.
    std::mt19937 hasard(static_cast<std::uint32_t>(7919 * (numero + 1)));
    // hasard() % 5 is 0 to 4, giving 2 to 6 plies.
    const int plis = 2 + static_cast<int>(hasard() % 5);
    for (int i = 0; i < plis; ++i) {
        const auto jouables = Jouables(p);
        const int coup = jouables[hasard() % jouables.size()];
        coups.push_back(coup);
        Jouer(p, coup);
    }
    return p;
}

// Totals for one engine side over the whole match; averages are taken only when printing.
struct Chiffres
{
    std::uint64_t coups = 0;
    std::uint64_t positions = 0;
    double secondes = 0;
    // The longest single search, in seconds.
    double pire = 0;
    std::uint64_t profondeurs = 0;
};

struct Camp
{
    Joueur joueur;
    // Made only for a Maître player and kept for the whole match.
    std::unique_ptr<engine::Maitre> maitre;
    Chiffres chiffres;
};

int Choisir(Camp& camp, const Plateau& p)
{
    if (!camp.joueur.maitre) {
        // Level n plays the top row: the bottom side's board is turned round.
        std::int16_t cases[12];
        // With the top side to move the board is used as is; with the bottom side it is turned by
        // six, so bottom pit 0 becomes pit 6.
        const int d = Decalage(p.trait) == 6 ? 0 : 6;
        for (int i = 0; i < 12; ++i) {
            cases[i] = p.cases[(i + d) % 12];
        }
        const bool haut = p.trait == Trait::Haut;
        const auto choix =
            engine::CoupCalculateur(cases, CompteH(haut ? p.prisesH : p.prisesC),
                                    CompteC(haut ? p.prisesC : p.prisesH), camp.joueur.niveau);
        // A choice in 6 to 11 maps back to bottom pit 0 to 5, e.g. 8 to 2.
        return haut ? choix.coup : choix.coup - 6;
    }
    const auto debut = std::chrono::steady_clock::now();
    const engine::ResultatMaitre r =
        camp.maitre->Chercher(p.cases, CompteH(p.prisesH), CompteC(p.prisesC), p.sansPrise, p.trait,
                              camp.joueur.millisecondes);
    const double duree =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    Chiffres& c = camp.chiffres;
    ++c.coups;
    c.positions += r.positions;
    c.secondes += duree;
    c.pire = std::max(c.pire, duree);
    c.profondeurs += static_cast<std::uint64_t>(r.profondeur);
    // Returned as is; Rencontre checks it against Jouables.
    return r.coup;
}

std::string Nom(const Joueur& j)
{
    return j.maitre ? "Maître " + std::to_string(j.millisecondes) + " ms"
                    : "niveau " + std::to_string(j.niveau);
}

void Afficher(std::FILE* sortie, const Joueur& j, const Chiffres& c)
{
    // Level players keep no statistics, and an engine that never moved would divide by zero.
    if (!j.maitre || c.coups == 0) {
        return;
    }
    std::fprintf(sortie,
                 "%s : %llu coups, profondeur moyenne %.1f, %.0f positions par seconde, "
                 "coup le plus long %.0f ms\n",
                 Nom(j).c_str(), static_cast<unsigned long long>(c.coups),
                 double(c.profondeurs) / double(c.coups),
                 c.secondes > 0 ? double(c.positions) / c.secondes : 0.0, c.pire * 1000);
}

} // namespace

Score Rencontre(const Joueur& a, const Joueur& b, int parties,
                const std::shared_ptr<const engine::BaseFinales>& finales, std::FILE* sortie)
{
    // camps[0] is always a and camps[1] b.
    Camp camps[2] = {{a, nullptr, {}}, {b, nullptr, {}}};
    for (Camp& c : camps) {
        if (c.joueur.maitre) {
            c.maitre = std::make_unique<engine::Maitre>();
            c.maitre->UtiliserFinales(finales);
        }
    }

    Score score;
    for (int partie = 0; partie < parties; ++partie) {
        std::vector<int> ouverture;
        // Games 2k and 2k+1 share opening k.
        Plateau p = Ouverture(partie / 2, ouverture);
        // Chosen whichever side the opening left to move.
        const Trait traitA = partie % 2 == 0 ? Trait::Haut : Trait::Bas;
        for (Camp& c : camps) {
            if (c.maitre) {
                c.maitre->Oublier(); // each game on its own
            }
        }

        Issue issue = Issue::EnCours;
        int coups = 0;
        bool aAJoue = false;
        while (issue == Issue::EnCours) {
            // Set before each move, so after the loop it tells whether a made the last move.
            aAJoue = p.trait == traitA;
            Camp& camp = camps[aAJoue ? 0 : 1];
            const int coup = Choisir(camp, p);
            const auto jouables = Jouables(p);
            if (std::find(jouables.begin(), jouables.end(), coup) == jouables.end()) {
                std::fprintf(sortie, "Partie %d : %s joue la case %d, illégale\n", partie + 1,
                             Nom(camp.joueur).c_str(), coup);
                std::fflush(sortie);
                // An illegal pit ends the game as a loss for its mover, which aAJoue still names.
                issue = Issue::Defaite;
                break;
            }
            issue = Jouer(p, coup);
            ++coups;
        }
        // The issue is the last mover's; turn it into a's.
        const bool gagnee = (issue == Issue::Victoire) == aAJoue && issue != Issue::Egalite;
        const char* texte = issue == Issue::Egalite ? "nulle" : gagnee ? "gagnée" : "perdue";
        (issue == Issue::Egalite ? score.nulles : gagnee ? score.gagnees : score.perdues)++;

        std::string suite;
        for (const int c : ouverture) {
            suite += ' ' + std::to_string(c);
        }
        // prisesC is the top side's count, so a's captures depend on its row.
        const int prisesA = traitA == Trait::Haut ? p.prisesC : p.prisesH;
        const int prisesB = traitA == Trait::Haut ? p.prisesH : p.prisesC;
        // The move count leaves out the opening plies.
        std::fprintf(sortie, "Partie %d (ouverture%s, %s en %s) : %s, %d à %d, %d coups\n",
                     partie + 1, suite.c_str(), Nom(a).c_str(),
                     traitA == Trait::Haut ? "haut" : "bas", texte, prisesA, prisesB, coups);
        std::fflush(sortie);
    }
    for (const Camp& c : camps) {
        Afficher(sortie, c.joueur, c.chiffres);
    }
    return score;
}

} // namespace irokan::bench
