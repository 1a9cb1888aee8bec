// What the files of the endgame tables share: the integers of their headers,
// the checksum over their entries, and the writing of a new file beside its
// final name, renamed only once whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace irokan::engine {

// FNV-1a over `taille` bytes, carried on from `h` for a checksum in parts.
std::uint64_t Fnv1a(const std::uint8_t* octets, std::size_t taille,
                    std::uint64_t h = 14695981039346656037ull);

// Little-endian integers of `octets` bytes.
void PoserEntier(std::uint8_t* vers, std::uint64_t valeur, int octets);
std::uint64_t PrendreEntier(const std::uint8_t* depuis, int octets);

// A new file beside `fichier`, for writing, under a name that no other
// writer holds (returned in `provisoire`); null when none could be made.
std::FILE* CreerAPart(const std::filesystem::path& fichier, std::filesystem::path& provisoire);

// The right to build one kind of table in a directory, held by one process
// at a time through a lock on a file there (`nom`), so that two copies of
// the program share the work instead of doing it twice. The system releases
// it when its holder ends, however it ends: a free lock thus also tells that
// the files left half-written beside its tables have no builder any more.
class VerrouConstruction
{
public:
    enum class Etat {
        Pris,      // held by this object until it goes
        Occupe,    // another process builds
        Impossible // no lock file can be made there: build without one
    };

    VerrouConstruction() = default;
    ~VerrouConstruction();
    VerrouConstruction(const VerrouConstruction&) = delete;
    VerrouConstruction& operator=(const VerrouConstruction&) = delete;

    // Takes the lock `nom` of `dossier`; with `attendre`, waits for it until
    // the holder lets it go or a signal comes (then Occupe).
    Etat Prendre(const std::filesystem::path& dossier, const char* nom, bool attendre = false);
    bool Tenu() const { return fd_ >= 0; }
    void Rendre();

private:
    int fd_ = -1;
};

// Removes from `dossier` the files that CreerAPart made for the tables whose
// names begin with `prefixe`. Only for the holder of their kind's lock: no
// one else may be writing them then.
void RetirerAPart(const std::filesystem::path& dossier, const std::string& prefixe);

// Closes `f`, made by CreerAPart, and gives it its final name when `ecrit`
// and the close went well; otherwise removes it. True when it is in place.
bool Conclure(std::FILE* f, const std::filesystem::path& provisoire,
              const std::filesystem::path& fichier, bool ecrit);

} // namespace irokan::engine
