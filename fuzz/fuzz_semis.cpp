// One move on any position with up to 24 seeds a pit, played three ways: by
// the game's own move (with its animation, against the recording window), by
// the search's simulated move, and by a plain seed-by-seed model of the rules
// written here. The input is laid out as:
//
//   bytes 0-11  the pits, each byte modulo 25
//   byte 12     the bottom side's captured count
//   byte 13     bit 0: the top side moves; the rest picks the pit
//   byte 14     the moves without capture so far, and the level
//   byte 15     (optional) bit 0: a free position, as the position editor
//               may set up; the rest gives the top side's captured count
//
// By default the position holds 48 seeds in all: the pits take their seeds
// while the 48 last and byte 12 shares what is left between the two counts.
// In a free position the total is whatever the bytes say. Either way the game
// and the search must agree on everything, and an empty row ends the game.
#include "commun/vueenregistreuse.h"
#include "engine/grillevirtuelle.h"
#include "game/nombres.h"
#include "game/partie.h"
#include "game/vainqueur.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using irokan::engine::GrilleVirtuelle;

struct Position
{
    std::array<int, 12> cases{};
    int prisesH = 0;
    int prisesC = 0;
};

// The rules as a player would apply them by hand, one seed at a time.
Position JouerALaMain(Position p, bool haut, int coup)
{
    int graines = p.cases[coup];
    p.cases[coup] = 0;
    int ici = coup;
    while (graines > 0) {
        ici = (ici + 1) % 12;
        if (ici == coup) continue;
        ++p.cases[ici];
        --graines;
    }
    const int debutAdverse = haut ? 0 : 6;
    int& miennes = haut ? p.prisesC : p.prisesH;
    int& siennes = haut ? p.prisesH : p.prisesC;
    for (; ici >= debutAdverse && ici < debutAdverse + 6; --ici) {
        if (p.cases[ici] != 2 && p.cases[ici] != 3) break;
        miennes += p.cases[ici];
        p.cases[ici] = 0;
    }
    int resteAdverse = 0;
    for (int i = debutAdverse; i < debutAdverse + 6; ++i)
        resteAdverse += p.cases[i];
    if (resteAdverse == 0) {
        for (int& c : p.cases) {
            siennes += c;
            c = 0;
        }
    }
    return p;
}

[[noreturn]] void Echec(const char* regle, const Position& depart, bool haut, int coup)
{
    std::fprintf(stderr, "move: %s\n  position:", regle);
    for (const int c : depart.cases)
        std::fprintf(stderr, " %d", c);
    std::fprintf(stderr, "\n  captured H %d C %d, %s plays pit %d\n", depart.prisesH,
                 depart.prisesC, haut ? "top" : "bottom", coup);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille < 15) return 0;
    const bool libre = taille > 15 && (donnees[15] & 1) != 0;

    Position depart;
    int reste = 48;
    for (int i = 0; i < 12; ++i) {
        depart.cases[i] = libre ? donnees[i] % 25 : std::min(donnees[i] % 25, reste);
        reste -= depart.cases[i];
    }
    if (libre) {
        depart.prisesH = donnees[12] % 49;
        depart.prisesC = (donnees[15] >> 1) % 49;
    } else {
        depart.prisesH = donnees[12] % (reste + 1);
        depart.prisesC = reste - depart.prisesH;
    }
    int totalDepart = depart.prisesH + depart.prisesC;
    for (const int c : depart.cases)
        totalDepart += c;

    const bool haut = (donnees[13] & 1) != 0;
    const int debutMien = haut ? 6 : 0;
    std::vector<int> jouables;
    for (int i = debutMien; i < debutMien + 6; ++i)
        if (depart.cases[i] > 0) jouables.push_back(i);
    if (jouables.empty()) return 0;
    const int coup = jouables[(donnees[13] >> 1) % jouables.size()];

    // The game's move.
    irokan::tests::VueEnregistreuse vue;
    irokan::game::Partie partie(vue);
    vue.ecouter(partie);
    irokan::game::Reglages reglages = partie.LireReglages();
    reglages.Niveau = static_cast<qint16>(donnees[14] % 10);
    partie.ChangerReglages(reglages);
    irokan::game::EtatPartie etat = partie.Etat();
    etat.NbCoupsSansPrise = static_cast<qint16>(donnees[14] % 60);
    // The mover's clock runs from now, as it does whenever a move is made.
    etat.DebutTourH = etat.DebutTourC = vue.maintenant;
    (haut ? etat.PenduleCEnMarche : etat.PenduleHEnMarche) = true;
    for (int i = 0; i < 12; ++i)
        etat.Grille[i] = static_cast<qint16>(depart.cases[i]);
    etat.PrisesH = static_cast<qint16>(depart.prisesH);
    etat.PrisesC = static_cast<qint16>(depart.prisesC);
    partie.PoserEtat(etat);
    vue.scoreH = irokan::game::EcrireDecimal(depart.prisesH);
    vue.scoreC = irokan::game::EcrireDecimal(depart.prisesC);
    const qint16 sansPriseAvant = partie.Etat().NbCoupsSansPrise;
    partie.Semis(!haut, static_cast<qint16>(coup));

    Position jeu;
    for (int i = 0; i < 12; ++i)
        jeu.cases[i] = partie.Etat().Grille[i];
    jeu.prisesH = partie.ScoreH();
    jeu.prisesC = partie.ScoreC();

    // The search's move.
    GrilleVirtuelle source{};
    for (int i = 0; i < 12; ++i)
        source.Cases[i] = static_cast<std::int16_t>(depart.cases[i]);
    source.PrisesH = static_cast<std::int16_t>(depart.prisesH);
    source.PrisesC = static_cast<std::int16_t>(depart.prisesC);
    source.TourCalculateur = haut ? irokan::engine::Vrai : irokan::engine::Faux;
    const GrilleVirtuelle r = irokan::engine::JouerVirtuel(source, static_cast<std::int16_t>(coup));
    Position recherche;
    for (int i = 0; i < 12; ++i)
        recherche.cases[i] = r.Cases[i];
    recherche.prisesH = r.PrisesH;
    recherche.prisesC = r.PrisesC;

    const Position main = JouerALaMain(depart, haut, coup);

    for (const int c : jeu.cases)
        if (c < 0) Echec("a pit went negative in the game", depart, haut, coup);
    for (const int c : recherche.cases)
        if (c < 0) Echec("a pit went negative in the search", depart, haut, coup);
    int totalRecherche = recherche.prisesH + recherche.prisesC;
    for (const int c : recherche.cases)
        totalRecherche += c;
    if (totalRecherche != totalDepart) Echec("the search made or lost seeds", depart, haut, coup);
    if (partie.Etat().Grille[12] != 0 || r.Cases[12] != 0)
        Echec("cell 12 was written", depart, haut, coup);
    if (recherche.cases != main.cases || recherche.prisesH != main.prisesH ||
        recherche.prisesC != main.prisesC)
        Echec("the search breaks the rules played by hand", depart, haut, coup);

    if (jeu.cases != recherche.cases)
        Echec("game and search disagree on the pits", depart, haut, coup);
    if (jeu.prisesH != recherche.prisesH || jeu.prisesC != recherche.prisesC)
        Echec("game and search disagree on the captured counts", depart, haut, coup);
    // The empty-row rule clears the board, and only it does; it ends the
    // game whatever the total.
    const bool rangeeVide =
        std::all_of(main.cases.begin(), main.cases.end(), [](int c) { return c == 0; });
    if (partie.Etat().FinRangeeVide != rangeeVide)
        Echec("the game missed the empty row, or saw one that is not", depart, haut, coup);
    if (rangeeVide && partie.Etat().Resultat() == irokan::game::EnCours)
        Echec("the empty row did not end the game", depart, haut, coup);

    if (r.TourCalculateur != (haut ? irokan::engine::Faux : irokan::engine::Vrai))
        Echec("the search's position has the wrong side to move", depart, haut, coup);

    // A capture is the only way the mover's own count grows.
    const bool prise = haut ? main.prisesC > depart.prisesC : main.prisesH > depart.prisesH;
    if (partie.Etat().NbCoupsSansPrise != (prise ? 0 : sansPriseAvant + 1))
        Echec("the moves without capture were miscounted", depart, haut, coup);
    return 0;
}
