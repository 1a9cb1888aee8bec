// "Maître", the strong computer opponent, beside the ten levels of
// CoupCalculateur: an alpha-beta search with iterative deepening, a
// transposition table and move ordering, bounded by time, depth or positions,
// by the game's own rules (end of game included) for either side, and exact
// in the endgame when it is given the endgame tables.
//
// One object serves one search at a time, on any thread: all it changes
// belongs to it, and the tables it reads stay read-only. Its memory is
// allocated once, when it is made; a search allocates nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/comptes.h"
#include "engine/coupcalculateur.h"
#include "engine/finales.h"
#include "engine/situation.h"
#include "engine/tabletransposition.h"

namespace irokan::engine {

// Values are seen from the side to move. A decided game is worth
// ValeurGain less the plies that lead to it (the quicker win, the slower
// loss is preferred), or 0 for a draw; any other value is an estimate in
// hundredths of a seed of capture difference, the position weighed in,
// within ValeurEstimeeMax.
inline constexpr std::int32_t ValeurGain = 30000;
inline constexpr std::int32_t ValeurEstimeeMax = 20000;

// Bounds of one search. A zero bound does not bound; with none at all the
// search runs to ProfondeurMaitreMax.
struct LimitesMaitre
{
    std::int32_t millisecondes = 1000;
    std::int32_t profondeur = 0;              // plies of the deepest iteration
    std::uint64_t positions = 0;              // the search stops after so many positions
    const std::atomic<bool>* arret = nullptr; // true: stop now
};

inline constexpr std::int32_t ProfondeurMaitreMax = 96;

// Maître's weighing of a situation beside the captures, in hundredths of a
// seed, for the side to move: the pits that hold seeds and the pits that a
// seed can capture, on both sides. Its estimate of a situation is 100 times
// the capture difference plus this, held within ValeurEstimeeMax.
std::int32_t EvaluerPosition(const Situation& s);

struct ResultatMaitre
{
    std::int16_t coup = AucunCoup; // 0..11 on the board, in the mover's row, or AucunCoup
    std::uint64_t positions = 0;   // positions examined (moves played in the search)
    std::int32_t valeur = 0;       // for the side to move, see ValeurGain
    std::int32_t profondeur = 0;   // plies of the last iteration completed
    bool exacte = false;           // valeur is the game's result under best play
};

class Maitre
{
public:
    // The transposition table takes `octetsTable` (64 MB by default).
    explicit Maitre(std::size_t octetsTable = std::size_t{64} << 20);

    // The endgame tables to consult, or none. Not while a search runs.
    void UtiliserFinales(std::shared_ptr<const BaseFinales> finales);

    // The move of the side `trait` on the game's board, within `millisecondes`
    // (or sooner when it knows the result, or when *arret becomes true: then
    // with the best move found so far).
    ResultatMaitre Chercher(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                            std::int16_t nbCoupsSansPrise, Trait trait,
                            std::int32_t millisecondes = 1000,
                            const std::atomic<bool>* arret = nullptr);

    // The same under any bounds. Bounded by depth or positions only, and
    // started from the same table (a new object, or after Oublier), it always
    // gives the same result.
    ResultatMaitre Chercher(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                            std::int16_t nbCoupsSansPrise, Trait trait,
                            const LimitesMaitre& limites);

    // Forgets what earlier searches left behind: the table and the moves'
    // history.
    void Oublier();

    std::size_t OctetsTable() const { return table_.Octets(); }

private:
    struct Enfant
    {
        Situation situation;
        std::int32_t valeur; // known value for the parent, or Inconnue
        std::int32_t prises;
        std::int32_t ordre;
        std::int8_t coup;
    };

    std::int32_t Noeud(const Situation& s, int profondeur, std::int32_t alpha, std::int32_t beta,
                       int ply);
    std::int32_t Calme(const Situation& s, std::int32_t alpha, std::int32_t beta, int ply);
    // Plays every move of s into `enfants`; returns how many.
    int Developper(const Situation& s, Enfant (&enfants)[6], int ply);
    std::int32_t Evaluer(const Situation& s) const;
    bool Interrompre();

    TableTransposition table_;
    std::shared_ptr<const BaseFinales> finales_;

    // The current search's state.
    LimitesMaitre limites_;
    std::int64_t debut_ = 0; // steady clock, nanoseconds
    std::uint64_t positions_ = 0;
    std::uint64_t prochainControle_ = 0;
    bool arrete_ = false;
    std::int8_t tueurs_[ProfondeurMaitreMax + 64][2];
    std::uint32_t historique_[2][6];
};

} // namespace irokan::engine
