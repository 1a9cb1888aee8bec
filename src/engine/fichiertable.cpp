#include "engine/fichiertable.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

VerrouConstruction::~VerrouConstruction()
{
    Rendre();
}

void VerrouConstruction::Rendre()
{
    if (fd_ >= 0) {
        ::close(fd_); // the lock goes with its file's last descriptor
        fd_ = -1;
    }
}

// A lock held with flock belongs to the open file: the system lets it go
// when the process ends, even by kill -9, and two opens in one process
// exclude each other too.
VerrouConstruction::Etat VerrouConstruction::Prendre(const std::filesystem::path& dossier,
                                                     const char* nom, bool attendre)
{
    Rendre();
    const int fd = ::open((dossier / nom).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Etat::Impossible;
    }
    while (::flock(fd, attendre ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        const int erreur = errno;
        if (erreur == EWOULDBLOCK || (erreur == EINTR && attendre)) {
            ::close(fd);
            return Etat::Occupe;
        }
        if (erreur != EINTR) {
            ::close(fd);
            return Etat::Impossible; // a file system without locks
        }
    }
    fd_ = fd;
    return Etat::Pris;
}

void RetirerAPart(const std::filesystem::path& dossier, const std::string& prefixe)
{
    std::error_code e;
    for (std::filesystem::directory_iterator i(dossier, e), fin; !e && i != fin; i.increment(e)) {
        // Only the names CreerAPart makes: "<table>.<16 hex digits>.part".
        const std::string nom = i->path().filename().string();
        const std::size_t point = nom.size() - std::min<std::size_t>(nom.size(), 22);
        if (nom.starts_with(prefixe) && nom.ends_with(".part") && point > prefixe.size() &&
            nom[point] == '.' &&
            nom.find_first_not_of("0123456789abcdef", point + 1) == nom.size() - 5) {
            std::error_code ignoree;
            std::filesystem::remove(i->path(), ignoree);
        }
    }
}

} // namespace irokan::engine
