// The strong search's memory of the situations it has already searched: a
// table of fixed size, allocated once, four entries to a 64-byte line, each
// holding a bound or the value of a situation, the depth it was searched to
// and its best move. Entries from earlier searches stay until better ones
// replace them, so that a game's successive searches help each other.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/situation.h"

namespace irokan::engine {

// What an entry's value is: the exact value, or a bound of it.
enum class Borne : std::uint8_t {
    Aucune,
    Exacte,
    Min, // the value is at least this
    Max, // the value is at most this
};

struct EntreeTransposition
{
    std::uint64_t cle;
    std::int16_t valeur;
    std::int8_t profondeur;
    Borne borne;
    std::int8_t coup; // 0..5, or -1
    std::uint8_t age;
    std::uint16_t libre;
};

// The key of a situation: its pits, both counts and the moves since the last
// capture, all of which the value can depend on.
std::uint64_t Cle(const Situation& s);

class TableTransposition
{
public:
    // As many lines of four entries as `octets` holds, rounded down to a
    // power of two.
    explicit TableTransposition(std::size_t octets);

    // Forgets every entry.
    void Effacer();

    // Marks the entries written from now on as the newest.
    void NouvelleRecherche() { ++age_; }

    // The entry for `cle`, or nullptr.
    const EntreeTransposition* Trouver(std::uint64_t cle) const;

    void Ranger(std::uint64_t cle, int valeur, int profondeur, Borne borne, int coup);

    std::size_t Octets() const { return lignes_ * sizeof(Ligne); }

private:
    struct alignas(64) Ligne
    {
        EntreeTransposition entrees[4];
    };

    std::size_t lignes_;
    std::unique_ptr<Ligne[]> table_;
    std::uint8_t age_ = 0;
};

} // namespace irokan::engine
