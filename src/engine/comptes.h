// The two captured counts as two distinct types. The end test takes the top
// count first and the search takes the bottom count first, both as 16-bit
// numbers: with plain integers a swapped call compiles silently. Wrapping
// each count in its side's type makes the swap a compile error, and a
// deliberate exchange (a search from the other side) has to be written out.
#pragma once

#include <cstdint>

namespace irokan::engine {

// Seeds captured by the bottom side ("Vous").
struct CompteH
{
    explicit constexpr CompteH(std::int16_t v) : valeur(v) {}
    constexpr operator std::int16_t() const { return valeur; }
    std::int16_t valeur;
};

// Seeds captured by the top side (the computer).
struct CompteC
{
    explicit constexpr CompteC(std::int16_t v) : valeur(v) {}
    constexpr operator std::int16_t() const { return valeur; }
    std::int16_t valeur;
};

} // namespace irokan::engine
