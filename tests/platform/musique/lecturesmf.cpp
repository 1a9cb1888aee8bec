/*
 * Parses a Standard MIDI File held in memory into a FichierSmf and stops at the first structural
 * fault, which is recorded as text in erreur. LireSmf checks the MThd header, then checks each
 * declared MTrk tag and length and gives LirePiste a Curseur bounded to that chunk. LirePiste
 * walks the delta-timed events, pairs note starts with their ends and fills the tempo map shared
 * by all tracks. The outer cursor then skips by the declared length, so a track that is read short
 * shows up as octetsLus below longueurDeclaree. DureeSecondes turns ticks into seconds through
 * that tempo map.
 */
#include "lecturesmf.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace irokan::tests {

namespace {

// Reads forward from debut and stops at fin, over a vector it only refers to, so the vector must
// outlive it. Octet, Regarder, GrandBoutiste and Sauter check no bounds: callers test Reste first.
class Curseur
{
public:
    Curseur(const std::vector<std::uint8_t>& octets, std::size_t debut, std::size_t fin)
        : octets_(octets), pos_(debut), fin_(fin)
    {
    }

    bool Reste(std::size_t n) const { return pos_ + n <= fin_; }
    std::size_t Position() const { return pos_; }
    std::uint8_t Octet() { return octets_[pos_++]; }
    std::uint8_t Regarder() const { return octets_[pos_]; }

    // The bytes 01 E2 40 with n = 3 give 0x01E240, which is 123456.
    std::uint32_t GrandBoutiste(int n)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | Octet();
        return v;
    }

    // A variable-length quantity: at most four bytes, as the format allows.
    bool LongueurVariable(std::uint32_t& valeur)
    {
        valeur = 0;
        for (int i = 0; i < 4; ++i) {
            if (!Reste(1)) return false;
            const std::uint8_t o = Octet();
            // Seven bits come from each byte, and a set high bit means another byte follows. The
            // bytes 81 48 give (1 << 7) | 0x48 = 200.
            valeur = (valeur << 7) | (o & 0x7F);
            if ((o & 0x80) == 0) return true;
        }
        // A fourth byte that still has its high bit set is refused.
        return false;
    }

    void Sauter(std::size_t n) { pos_ += n; }

private:
    const std::vector<std::uint8_t>& octets_;
    std::size_t pos_;
    std::size_t fin_;
};

// Returns an empty string on success, or a message at the first fault. Tempos are keyed by
// absolute tick, so a later change at the same tick overwrites an earlier one.
std::string LirePiste(Curseur& c, PisteLue& piste, std::map<std::uint32_t, std::uint32_t>& tempos)
{
    std::uint32_t tick = 0;
    std::uint8_t statut = 0;
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> enCours; // (canal, hauteur)
    while (c.Reste(1)) {
        // Tested at the top of each pass, so any byte after FF 2F 00 inside the chunk is a fault.
        if (piste.finDePiste) {
            piste.evenementApresFin = true;
            return "des octets suivent la fin de piste";
        }
        std::uint32_t delta = 0;
        if (!c.LongueurVariable(delta)) return "delta illisible";
        tick += delta;
        if (!c.Reste(1)) return "événement tronqué";
        std::uint8_t premier = c.Regarder();
        // A byte with its high bit clear reuses the previous status (running status). Only channel
        // statuses can be reused, because meta and sysex events reset statut to 0.
        if (premier & 0x80) {
            statut = c.Octet();
        } else if (statut == 0 || statut >= 0xF0) {
            return "donnée sans statut";
        }
        if (statut == 0xFF) {
            if (!c.Reste(1)) return "méta tronqué";
            const std::uint8_t type = c.Octet();
            std::uint32_t longueur = 0;
            if (!c.LongueurVariable(longueur) || !c.Reste(longueur)) return "méta tronqué";
            if (type == 0x51) {
                if (longueur != 3) return "tempo mal formé";
                tempos[tick] = c.GrandBoutiste(3);
            } else if (type == 0x2F) {
                if (longueur != 0) return "fin de piste mal formée";
                piste.finDePiste = true;
                piste.tickFin = tick;
            } else {
                c.Sauter(longueur);
            }
            statut = 0; // meta events cancel running status
            continue;
        }
        if (statut == 0xF0 || statut == 0xF7) {
            std::uint32_t longueur = 0;
            if (!c.LongueurVariable(longueur) || !c.Reste(longueur)) return "sysex tronqué";
            c.Sauter(longueur);
            statut = 0;
            continue;
        }
        if (statut >= 0xF0) return "statut système interdit dans un fichier";
        const int type = statut & 0xF0;
        const int canal = statut & 0x0F;
        // Program change (C0) and channel pressure (D0) carry one data byte. Other channel
        // messages carry two.
        const int nbDonnees = (type == 0xC0 || type == 0xD0) ? 1 : 2;
        if (!c.Reste(static_cast<std::size_t>(nbDonnees))) return "message tronqué";
        const std::uint8_t d1 = c.Octet();
        const std::uint8_t d2 = nbDonnees == 2 ? c.Octet() : 0;
        if ((d1 | d2) & 0x80) return "octet de donnée hors plage";
        // A note-on with velocity 0 counts as a release. Starts on the same channel and pitch are
        // queued, and each release closes the oldest one, first in, first out.
        if (type == 0x90 && d2 > 0) {
            enCours[{canal, d1}].push_back(tick);
        } else if (type == 0x80 || type == 0x90) {
            auto& pile = enCours[{canal, d1}];
            if (pile.empty()) return "note relâchée sans avoir été frappée";
            piste.notes.push_back({canal, d1, pile.front(), tick});
            pile.erase(pile.begin());
        } else if (type == 0xC0) {
            piste.programmes[canal] = d1;
        }
    }
    // Notes still held when the chunk ends are counted, not reported as a fault.
    for (const auto& [cle, pile] : enCours)
        piste.notesNonRelachees += static_cast<int>(pile.size());
    return {};
}

} // namespace

FichierSmf LireSmf(const std::vector<std::uint8_t>& octets)
{
    FichierSmf f;
    Curseur c(octets, 0, octets.size());
    // Fourteen bytes are needed: the tag, a 4-byte length, then format, track count and division
    // at 2 bytes each.
    if (!c.Reste(14) || !std::equal(octets.begin(), octets.begin() + 4, "MThd")) {
        f.erreur = "en-tête MThd absent";
        return f;
    }
    c.Sauter(4);
    if (c.GrandBoutiste(4) != 6) {
        f.erreur = "en-tête de longueur inattendue";
        return f;
    }
    f.format = static_cast<int>(c.GrandBoutiste(2));
    f.nombrePistes = static_cast<int>(c.GrandBoutiste(2));
    f.division = static_cast<int>(c.GrandBoutiste(2));

    for (int i = 0; i < f.nombrePistes; ++i) {
        if (!c.Reste(8) ||
            !std::equal(octets.begin() + static_cast<std::ptrdiff_t>(c.Position()),
                        octets.begin() + static_cast<std::ptrdiff_t>(c.Position()) + 4, "MTrk")) {
            f.erreur = "bloc MTrk " + std::to_string(i) + " absent";
            return f;
        }
        c.Sauter(4);
        PisteLue piste;
        piste.longueurDeclaree = c.GrandBoutiste(4);
        if (!c.Reste(piste.longueurDeclaree)) {
            f.erreur = "bloc MTrk " + std::to_string(i) + " plus long que le fichier";
            return f;
        }
        const std::size_t debut = c.Position();
        Curseur corps(octets, debut, debut + piste.longueurDeclaree);
        const std::string erreur = LirePiste(corps, piste, f.tempos);
        piste.octetsLus = static_cast<std::uint32_t>(corps.Position() - debut);
        f.pistes.push_back(piste);
        // The failing track has already been pushed, so a test can still inspect what was read.
        if (!erreur.empty()) {
            f.erreur = "piste " + std::to_string(i) + " : " + erreur;
            return f;
        }
        c.Sauter(piste.longueurDeclaree);
    }
    f.octetsApresPistes = octets.size() - c.Position();
    return f;
}

// Tracks with no end-of-track event add 0.
std::uint32_t FichierSmf::DernierTick() const
{
    std::uint32_t dernier = 0;
    for (const PisteLue& p : pistes)
        dernier = std::max(dernier, p.tickFin);
    return dernier;
}

// Each stretch between tempo changes adds ticks × microseconds per crotchet / 1e6 / division. With
// division 480 and the default tempo to tick 960, that is 960 × 500000 / 1e6 / 480 = 1 second.
// Changes at or after the last tick are ignored.
double FichierSmf::DureeSecondes() const
{
    // division stays 0 when the header was never read.
    if (division <= 0) return 0;
    const std::uint32_t fin = DernierTick();
    double secondes = 0;
    std::uint32_t tick = 0;
    std::uint32_t tempo = 500000; // the format's default: 120 crotchets a minute
    for (const auto& [t, valeur] : tempos) {
        if (t >= fin) break;
        secondes += static_cast<double>(t - tick) * tempo / 1e6 / division;
        tick = t;
        tempo = valeur;
    }
    secondes += static_cast<double>(fin - tick) * tempo / 1e6 / division;
    return secondes;
}

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> LireOctets(const std::string& chemin)
{
    std::ifstream entree(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

} // namespace irokan::tests
