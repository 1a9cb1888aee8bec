// Endgame tables for the strong search, computed by retrograde analysis: for
// every arrangement of a few seeds on the board, the best capture difference
// the side to move can still make against best defence, by the game's rules
// (captures, the empty-row rule, the end at 47 captured in all and after 50
// moves without capture). A table is exact for a game of 48 seeds; each
// entry also says up to how many moves without capture it stays exact. One
// file per seed count, built once, checked whenever it is read. Read-only
// once prepared, so that one set can serve searches on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/situation.h"

namespace irokan::engine {

// The seeds on the board of `s` when it can be a position of a game of 48
// seeds with 2 to `plafond` seeds left, which is what endgame tables hold
// (they count on 48 seeds in all: the end at 47 captured, and the empty-row
// rule, mean what they assume); 0 otherwise.
inline int GrainesEnFinale(const Situation& s, int plafond)
{
    int graines = 0;
    for (const auto c : s.cases) {
        if (c < 0) {
            return 0;
        }
        graines += c;
    }
    if (graines < 2 || graines > plafond || s.prisesJoueur + s.prisesAdversaire + graines != 48 ||
        s.sansPrise < 0) {
        return 0;
    }
    return graines;
}

class BaseFinales
{
public:
    // No table goes beyond this count: 2 to 16 seeds take 60 MB.
    static constexpr int GrainesLimite = 16;

    // Told the fraction done (0 to 1) while tables are built; returns false to
    // stop building. A stopped build keeps the tables finished before it.
    using Progression = std::function<bool(double fraction)>;

    struct Bilan
    {
        int graines = 1;                // tables held for 2..graines seeds (1: none)
        int chargees = 0;               // tables read from a file and found sound
        int construites = 0;            // tables built here
        bool annulee = false;           // the progression asked to stop
        std::filesystem::path nonEcrit; // first table built but not written; else empty
        // Another process was building these tables: those of the analysis
        // are left to it; Maître's are built here, but only it writes them.
        bool occupee = false;
    };

    // Makes the tables for 2 to grainesMax seeds (at most GrainesLimite)
    // available, smallest first. Each is read from the first of
    // dossiersLecture, then dossierCache, that holds a sound copy; any other
    // (missing, damaged, from another version) is built and written into
    // dossierCache. Without a usable cache directory the tables built stay in
    // memory only. Call it before the tables serve a search, never during one.
    Bilan Preparer(const std::vector<std::filesystem::path>& dossiersLecture,
                   const std::filesystem::path& dossierCache, int grainesMax,
                   const Progression& progression = {});

    // Tables are held for 2..Graines() seeds; 1 when there are none.
    int Graines() const { return static_cast<int>(tables_.size()) + 1; }

    // Memory held by the tables.
    std::size_t Octets() const;

    // For a situation where the game goes on: true when the tables know it
    // exactly (a game of 48 seeds, few enough on the board, few enough moves
    // since the last capture), with in `gain` the best difference between
    // what the side to move and the other side will still capture.
    bool Sonder(const Situation& s, std::int32_t& gain) const;

    // The file of the table for `graines` seeds.
    static std::string NomFichier(int graines);

    // Number of arrangements of `graines` seeds on the twelve pits.
    static std::uint64_t Arrangements(int graines);

private:
    // Per arrangement: the difference (signed byte) then the largest count of
    // moves without capture up to which it holds.
    using Table = std::vector<std::uint8_t>;

    Table Construire(int graines, const std::function<bool(double)>& avancer) const;
    bool Lire(const std::filesystem::path& fichier, int graines, Table& table) const;
    static bool Ecrire(const std::filesystem::path& fichier, int graines, const Table& table);

    std::vector<Table> tables_; // [g - 2] for g seeds
};

} // namespace irokan::engine
