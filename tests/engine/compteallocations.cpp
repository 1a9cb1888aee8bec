/*
 * Replaces the global operator new and delete so tests can count allocations, track the largest
 * size asked for and refuse sizes above a cap, all in shared atomic counters.
 */
#include "compteallocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic: a search may run on a thread of its own.
std::atomic<std::uint64_t> Allocations{0};
std::atomic<std::size_t> PlusGrande{0};
std::atomic<std::size_t> Plafond{0};
} // namespace

void* operator new(std::size_t taille)
{
    ++Allocations;
    std::size_t avant = PlusGrande.load();
    // On failure compare_exchange_weak reloads `avant`, so the loop stops once the stored maximum
    // is at least `taille`.
    while (taille > avant && !PlusGrande.compare_exchange_weak(avant, taille)) {
    }
    // A refused allocation has already been counted and measured.
    if (const std::size_t plafond = Plafond.load(); plafond != 0 && taille > plafond) {
        throw std::bad_alloc();
    }
    // Asks for 1 byte when `taille` is 0, since malloc(0) may return null.
    if (void* p = std::malloc(taille == 0 ? 1 : taille)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

std::uint64_t irokan::tests::NombreAllocations()
{
    return Allocations.load();
}

std::size_t irokan::tests::PlusGrandeAllocation()
{
    // Resets to 0 so the next call sees only later allocations.
    return PlusGrande.exchange(0);
}

void irokan::tests::RefuserAuDela(std::size_t octets)
{
    Plafond = octets;
}
