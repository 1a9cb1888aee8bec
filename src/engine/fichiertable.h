// What the files of the endgame tables share: the integers of their headers,
// the checksum over their entries, and the writing of a new file beside its
// final name, renamed only once whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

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

// Closes `f`, made by CreerAPart, and gives it its final name when `ecrit`
// and the close went well; otherwise removes it. True when it is in place.
bool Conclure(std::FILE* f, const std::filesystem::path& provisoire,
              const std::filesystem::path& fichier, bool ecrit);

} // namespace irokan::engine
