#include "compteallocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic: a search may run on a thread of its own.
std::atomic<std::uint64_t> Allocations{0};
} // namespace

void* operator new(std::size_t taille)
{
    ++Allocations;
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
