// Counts every allocation made through operator new in the test program that
// links it, to check that a search makes none. Link it into one test
// executable at most once: it replaces the global operator new.
#pragma once

#include <cstddef>
#include <cstdint>

namespace irokan::tests {

// Allocations made so far, on any thread.
std::uint64_t NombreAllocations();

// The largest single allocation since the last call, on any thread.
std::size_t PlusGrandeAllocation();

// Makes every allocation larger than `octets` fail with std::bad_alloc, as
// under a memory limit; 0 lifts it.
void RefuserAuDela(std::size_t octets);

} // namespace irokan::tests
