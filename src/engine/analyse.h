// The analysis of a position for someone who studies the game: the value of
// every legal move of the side to move, that is the final difference of the
// captured seeds (the mover's less the other's, the seeds that the end hands
// out counted) when both sides then play their best, by the game's own rules,
// seen from the mover. A value is exact when it rests only on ends of the
// game that the search reached or on the endgame tables that know the
// captured counts; otherwise it is Maître's estimate at the depth reached.
// Maître's own tables play on past 24 seeds, where the game stops: where
// only they reach, they tell the outcome of a move (won, drawn or lost, a
// draw being exactly 0) and hold its value on that side of 0, but not by how
// much. The search deepens one ply at a time and reports each depth it
// completes, until every value is exact or a bound stops it.
//
// One object serves one analysis at a time, on any thread: all it changes
// belongs to it (its own transposition table), and the endgame tables it
// reads stay read-only, so it may share them with a Maître that searches at
// the same time. Its memory is allocated once, when it is made; an analysis
// allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/comptes.h"
#include "engine/finales.h"
#include "engine/finalescomptees.h"
#include "engine/maitre.h"
#include "engine/situation.h"
#include "engine/tabletransposition.h"

namespace irokan::engine {

// The deepest the analysis searches: long enough for the endgames whose
// lines run through many moves without capture.
inline constexpr std::int32_t ProfondeurAnalyseMax = 250;

struct ValeurCoup
{
    bool jouable = false;    // the pit holds seeds
    std::int32_t valeur = 0; // final capture difference for the mover, in seeds
    bool exacte = false;     // valeur is the game's result under best play
};

struct ResultatAnalyse
{
    // The mover's row in its order: pits 0..5 for the bottom side, 6..11 for
    // the top side.
    ValeurCoup coups[6];
    std::int32_t profondeur = 0; // plies of the last depth completed
    std::uint64_t positions = 0; // positions examined so far
    bool complete = false;       // every legal move's value is exact
};

class Analyse
{
public:
    // The transposition table takes `octetsTable` (32 MB by default).
    explicit Analyse(std::size_t octetsTable = std::size_t{32} << 20);

    // The endgame tables to consult, or none. Not while an analysis runs.
    void UtiliserFinales(std::shared_ptr<const BaseFinales> finales);
    void UtiliserFinales(std::shared_ptr<const FinalesComptees> comptees);

    // Told the values after each completed depth (and once at the start
    // with what is known without searching); called on the analysing thread.
    using Rappel = std::function<void(const ResultatAnalyse&)>;

    // Values the moves of the side `trait` on the game's board, within the
    // bounds of `limites` (time, depth, positions, the stop flag; with none,
    // until every value is exact or the deepest depth). Returns the values of
    // the last depth completed.
    ResultatAnalyse Analyser(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                             std::int16_t nbCoupsSansPrise, Trait trait,
                             const LimitesMaitre& limites, const Rappel& rappel = {});

    // Forgets what earlier analyses left in the table.
    void Oublier();

    std::size_t OctetsTable() const { return table_.Octets(); }

private:
    // A move and what is known of its value for the side that plays it,
    // before any search: bas == haut when it is known exactly.
    struct Enfant
    {
        Situation situation;
        std::int32_t bas;
        std::int32_t haut;
        std::int32_t prises;
        std::int32_t ordre;
        std::int8_t coup;
    };

    std::int32_t Noeud(const Situation& s, int profondeur, std::int32_t alpha, std::int32_t beta,
                       int ply, bool& sure);
    std::int32_t Calme(const Situation& s, std::int32_t alpha, std::int32_t beta, int ply,
                       bool& sure);
    std::int32_t Valeur(const Enfant& e, int profondeur, std::int32_t alpha, std::int32_t beta,
                        int ply, bool& sure);
    int Developper(const Situation& s, Enfant (&enfants)[6], int ply);
    void Interrompre();

    TableTransposition table_;
    std::shared_ptr<const BaseFinales> finales_;
    std::shared_ptr<const FinalesComptees> comptees_;

    LimitesMaitre limites_;
    std::int64_t debut_ = 0; // steady clock, nanoseconds
    std::uint64_t positions_ = 0;
    std::uint64_t prochainControle_ = 0;
    bool arrete_ = false;
    std::int8_t tueurs_[ProfondeurAnalyseMax + 64][2];
    std::uint32_t historique_[6];
};

} // namespace irokan::engine
