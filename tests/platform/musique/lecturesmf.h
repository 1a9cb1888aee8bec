// A strict reader of Standard MIDI Files for the music tests: it checks the
// chunk structure while it reads and collects what the tests look at (tempo
// changes, notes, programs, track ends). Any fault is returned as a text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace irokan::tests {

struct NoteLue
{
    int canal;
    int hauteur;
    std::uint32_t debut;
    std::uint32_t fin;
};

struct PisteLue
{
    std::uint32_t longueurDeclaree = 0;
    std::uint32_t octetsLus = 0;
    bool finDePiste = false;        // the last event is FF 2F 00
    bool evenementApresFin = false; // something follows it in the chunk
    std::uint32_t tickFin = 0;      // tick of the end-of-track event
    std::vector<NoteLue> notes;
    int notesNonRelachees = 0;
    std::map<int, int> programmes; // channel -> program
};

struct FichierSmf
{
    std::string erreur; // empty when the file could be read through
    int format = -1;
    int nombrePistes = 0;
    int division = 0;
    std::vector<PisteLue> pistes;
    std::map<std::uint32_t, std::uint32_t> tempos; // tick -> microseconds per crotchet
    std::size_t octetsApresPistes = 0;

    // Length in seconds up to the last end-of-track, through the tempo map.
    double DureeSecondes() const;
    std::uint32_t DernierTick() const;
};

FichierSmf LireSmf(const std::vector<std::uint8_t>& octets);
std::vector<std::uint8_t> LireOctets(const std::string& chemin);

} // namespace irokan::tests
