/*
 * Stores search results in a power-of-two array of 64-byte lines of four entries, indexed by the
 * low bits of the 64-bit key that Cle derives from a situation. Trouver scans one line for a live
 * entry with that key. Ranger overwrites that key's entry, or else the line's least useful one,
 * stamping it with the age that NouvelleRecherche advances.
 */
#include "engine/tabletransposition.h"

#include <bit>
#include <cstring>

namespace irokan::engine {

namespace {

// Spreads every input bit over the whole word with xor-shifts and multiplies, so the low bits used
// as the line index depend on the high ones too.
constexpr std::uint64_t Melanger(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

} // namespace

std::uint64_t Cle(const Situation& s)
{
    std::uint64_t mots[3];
    static_assert(sizeof mots == sizeof s.cases);
    // memcpy reads the pits' 24 bytes as three words without breaking aliasing rules; the
    // static_assert stops a resized pit array from being read short or past its end.
    std::memcpy(mots, s.cases, sizeof mots);
    std::uint64_t h = Melanger(mots[0] ^ 0x9e3779b97f4a7c15ull);
    h = Melanger(h ^ mots[1]);
    h = Melanger(h ^ mots[2]);
    h = Melanger(h ^ (std::uint64_t{static_cast<std::uint32_t>(s.prisesJoueur)} |
                      std::uint64_t{static_cast<std::uint32_t>(s.prisesAdversaire)} << 32));
    return Melanger(h ^ static_cast<std::uint32_t>(s.sansPrise));
}

// lignes_ is initialised before table_ because it is declared first. For example, 1,000,000 bytes
// make 15,625 lines, rounded down to 8,192, and 0 bytes still give one line, so lignes_ - 1 is a
// valid mask.
TableTransposition::TableTransposition(std::size_t octets)
    : lignes_(std::bit_floor(std::max<std::size_t>(octets / sizeof(Ligne), 1))),
      table_(new Ligne[lignes_])
{
    Effacer();
}

void TableTransposition::Effacer()
{
    std::memset(static_cast<void*>(table_.get()), 0, lignes_ * sizeof(Ligne));
    age_ = 0;
}

const EntreeTransposition* TableTransposition::Trouver(std::uint64_t cle) const
{
    const Ligne& l = table_[cle & (lignes_ - 1)];
    for (const auto& e : l.entrees) {
        // A cleared entry has borne Aucune, so it never matches, whatever its key.
        if (e.cle == cle && e.borne != Borne::Aucune) {
            return &e;
        }
    }
    return nullptr;
}

void TableTransposition::Ranger(std::uint64_t cle, int valeur, int profondeur, Borne borne,
                                int coup)
{
    Ligne& l = table_[cle & (lignes_ - 1)];
    // The same situation's entry first; else the least worth keeping: empty,
    // then from an older search, then the shallowest.
    EntreeTransposition* cible = &l.entrees[0];
    int pire = 1 << 30;
    for (auto& e : l.entrees) {
        if (e.cle == cle) {
            cible = &e;
            break;
        }
        // The entry with the lowest merit is replaced, so any entry of the current search outranks
        // any older one: a current entry at depth 3 (259) outlives an old one at depth 10 (10).
        const int merite = e.borne == Borne::Aucune ? -1
                           : e.age != age_          ? e.profondeur
                                                    : 256 + e.profondeur;
        if (merite < pire) {
            pire = merite;
            cible = &e;
        }
    }
    // A shallower result of the same situation keeps the deeper one's move.
    if (cible->cle == cle && coup < 0) {
        coup = cible->coup;
    }
    cible->cle = cle;
    cible->valeur = static_cast<std::int16_t>(valeur);
    cible->profondeur = static_cast<std::int8_t>(profondeur);
    cible->borne = borne;
    cible->coup = static_cast<std::int8_t>(coup);
    cible->age = age_;
}

} // namespace irokan::engine
