#include "engine/fichiertable.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

namespace irokan::engine {

std::uint64_t Fnv1a(const std::uint8_t* octets, std::size_t taille, std::uint64_t h)
{
    for (std::size_t i = 0; i < taille; ++i) {
        h = (h ^ octets[i]) * 1099511628211ull;
    }
    return h;
}

void PoserEntier(std::uint8_t* vers, std::uint64_t valeur, int octets)
{
    for (int i = 0; i < octets; ++i) {
        vers[i] = static_cast<std::uint8_t>(valeur >> (8 * i));
    }
}

std::uint64_t PrendreEntier(const std::uint8_t* depuis, int octets)
{
    std::uint64_t v = 0;
    for (int i = 0; i < octets; ++i) {
        v |= std::uint64_t{depuis[i]} << (8 * i);
    }
    return v;
}

// Two copies of the program building the same table at once must not write
// into one file. Mode "x" makes the file only if it did not exist; the name
// varies with the clock and a counter, and is drawn again when taken.
std::FILE* CreerAPart(const std::filesystem::path& fichier, std::filesystem::path& provisoire)
{
    static std::atomic<std::uint32_t> compteur{0};
    for (int essai = 0; essai < 64; ++essai) {
        const auto temps = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        const std::uint64_t tirage = (temps ^ (temps >> 29)) * 0x9E3779B97F4A7C15ull +
                                     compteur.fetch_add(1) * 0xBF58476D1CE4E5B9ull;
        char suffixe[32];
        std::snprintf(suffixe, sizeof suffixe, ".%016llx.part",
                      static_cast<unsigned long long>(tirage));
        provisoire = fichier;
        provisoire += suffixe;
        errno = 0;
        if (std::FILE* f = std::fopen(provisoire.c_str(), "wbx")) {
            return f;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

// Written aside then renamed, so that a reader never meets half a file.
bool Conclure(std::FILE* f, const std::filesystem::path& provisoire,
              const std::filesystem::path& fichier, bool ecrit)
{
    std::error_code e;
    if (std::fclose(f) != 0 || !ecrit) {
        std::filesystem::remove(provisoire, e);
        return false;
    }
    std::filesystem::rename(provisoire, fichier, e);
    if (e) {
        std::filesystem::remove(provisoire, e);
        return false;
    }
    return true;
}

} // namespace irokan::engine
