// Counts every allocation made through operator new in the test program that
// links it, to check that a search makes none. Link it into one test
// executable at most once: it replaces the global operator new.
#pragma once

#include <cstdint>

namespace irokan::tests {

// Allocations made so far, on any thread.
std::uint64_t NombreAllocations();

} // namespace irokan::tests
