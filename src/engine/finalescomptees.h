// Endgame tables that know the captured counts, for the analysis. Maître's
// tables value an arrangement as if the game went on past 24 captured seeds:
// enough to tell a won game from a lost one, not the final difference, since
// the game stops as soon as one side passes 24. Here, for a game of 48
// seeds, every arrangement of a few seeds is valued once per split of the
// captured seeds that lets the game go on: the best difference the side to
// move can still make against best defence, the game ending where it ends
// (more than 24, 47 captured in all, the empty row, 50 moves without
// capture). With n seeds on the board, the side to move's margin (24 less
// its count) runs from 0 to n and the other side's is n less it.
//
// One entry per arrangement and margin: a table for 16 seeds takes 222 MB.
// Tables up to GrainesEnMemoire seeds are read whole into memory (6 MB);
// the bigger ones stay in their file, read entry by entry, so that they
// cost the process no memory. One file per seed count, checked whenever it
// is prepared. Read-only once prepared: one set serves searches on any
// thread, and a copy shares the tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/finales.h"
#include "engine/situation.h"

namespace irokan::engine {

class FinalesComptees
{
public:
    static constexpr int GrainesLimite = 16;
    static constexpr int GrainesEnMemoire = 10;

    using Progression = BaseFinales::Progression;
    using Bilan = BaseFinales::Bilan;

    // Tables up to `grainesEnMemoire` seeds are held in memory.
    explicit FinalesComptees(int grainesEnMemoire = GrainesEnMemoire)
        : grainesEnMemoire_(grainesEnMemoire)
    {
    }

    // Makes the tables for 2 to grainesMax seeds available, smallest first,
    // as BaseFinales::Preparer does; without `construire`, only those that
    // are found, and then the progression is asked before each table is read
    // (with 0) and may stop the reading. A table bigger than GrainesEnMemoire
    // that cannot be kept in dossierCache cannot be held at all: the
    // preparation stops there. The tables that `dejaPretes` holds are shared
    // as they are, not read again.
    Bilan Preparer(const std::vector<std::filesystem::path>& dossiersLecture,
                   const std::filesystem::path& dossierCache, int grainesMax,
                   const Progression& progression = {}, bool construire = true,
                   const FinalesComptees* dejaPretes = nullptr);

    // Tables are held for 2..Graines() seeds; 1 when there are none.
    int Graines() const { return static_cast<int>(tables_.size()) + 1; }

    // Memory held by the tables (those read entry by entry take none).
    std::size_t Octets() const;

    // For a situation of a game of 48 seeds where the game goes on: true
    // when the tables know it exactly (few enough seeds on the board, few
    // enough moves since the last capture), with in `gain` the best
    // difference between what the side to move and the other side will
    // still capture or be handed.
    bool Sonder(const Situation& s, std::int32_t& gain) const;

    static std::string NomFichier(int graines);

    class Table;

private:
    std::shared_ptr<const Table> Construire(int graines, const std::filesystem::path& dossier,
                                            bool dossierUtilisable,
                                            const std::function<bool(double)>& avancer,
                                            bool& nonEcrite) const;

    int grainesEnMemoire_;
    std::vector<std::shared_ptr<const Table>> tables_; // [g - 2] for g seeds
};

} // namespace irokan::engine
