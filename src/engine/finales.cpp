#include "engine/finales.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace irokan::engine {

namespace {

// Raise it whenever what a table holds changes: older files are then rebuilt.
constexpr std::uint32_t VersionFinales = 1;
constexpr char Signature[8] = {'I', 'R', 'K', 'F', 'I', 'N', 'A', 'L'};
constexpr std::size_t TailleEntete = 32;

// Moves without capture after which the game ends.
constexpr int Limite = 50;

constexpr int LignesBinomes = 64;
using Binomes = std::array<std::array<std::uint64_t, 13>, LignesBinomes>;

constexpr Binomes CalculerBinomes()
{
    Binomes c{};
    for (int i = 0; i < LignesBinomes; ++i) {
        c[i][0] = 1;
        for (int k = 1; k <= 12 && k <= i; ++k) {
            c[i][k] = c[i - 1][k - 1] + (k <= i - 1 ? c[i - 1][k] : 0);
        }
    }
    return c;
}

constexpr Binomes C = CalculerBinomes();

// An arrangement of n seeds on 12 pits is a row of n seeds and 11 walls
// between the pits; its rank is that of the walls' places in the
// combinatorial number system, so the ranks of one seed count run from 0 to
// Arrangements(n) - 1 with no gap.
std::uint64_t Rang(const std::int16_t (&cases)[12])
{
    std::uint64_t r = 0;
    int mur = -1;
    for (int j = 0; j < 11; ++j) {
        mur += cases[j] + 1;
        r += C[static_cast<std::size_t>(mur)][static_cast<std::size_t>(j + 1)];
    }
    return r;
}

// The seeds in each pit, from the places of the walls (the 12th closes the row).
void CasesEntreMurs(const int (&mur)[12], std::int16_t (&cases)[12])
{
    cases[0] = static_cast<std::int16_t>(mur[0]);
    for (int j = 1; j < 12; ++j) {
        cases[j] = static_cast<std::int16_t>(mur[j] - mur[j - 1] - 1);
    }
}

// The arrangement of rank `rang`, walls placed from the last.
void Deranger(std::uint64_t rang, int graines, std::int16_t (&cases)[12])
{
    int mur[12];
    mur[11] = graines + 11;
    int q = graines + 10;
    for (int j = 10; j >= 0; --j) {
        while (C[static_cast<std::size_t>(q)][static_cast<std::size_t>(j + 1)] > rang) {
            --q;
        }
        mur[j] = q;
        rang -= C[static_cast<std::size_t>(q)][static_cast<std::size_t>(j + 1)];
        --q;
    }
    CasesEntreMurs(mur, cases);
}

std::uint64_t Fnv1a(const std::uint8_t* octets, std::size_t taille)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < taille; ++i) {
        h = (h ^ octets[i]) * 1099511628211ull;
    }
    return h;
}

void Poser(std::uint8_t* vers, std::uint64_t valeur, int octets)
{
    for (int i = 0; i < octets; ++i) {
        vers[i] = static_cast<std::uint8_t>(valeur >> (8 * i));
    }
}

std::uint64_t Prendre(const std::uint8_t* depuis, int octets)
{
    std::uint64_t v = 0;
    for (int i = 0; i < octets; ++i) {
        v |= std::uint64_t{depuis[i]} << (8 * i);
    }
    return v;
}

// Calls `f` with the rank of every arrangement from which a quiet move (no
// capture, the game going on) leads to `cases`, seen by the side now to move.
// The move's pit is empty afterwards and lies in 6..11; its k seeds went one
// by one into the pits after it, so taking them back, one seed more for each
// k, gives every such arrangement.
template <class Rappel> void Predecesseurs(const std::int16_t (&cases)[12], int graines, Rappel&& f)
{
    if ((cases[0] | cases[1] | cases[2] | cases[3] | cases[4] | cases[5]) == 0) {
        return; // the move that leaves this row empty ends the game
    }
    for (int depart = 6; depart < 12; ++depart) {
        if (cases[depart] != 0) {
            continue;
        }
        std::int16_t a[12];
        std::copy(std::begin(cases), std::end(cases), a);
        int p = depart;
        for (int k = 1; k <= graines; ++k) {
            p = p == 11 ? 0 : p + 1;
            if (p == depart) {
                p = p == 11 ? 0 : p + 1;
            }
            if (--a[p] < 0) {
                break; // more seeds would need more still
            }
            if (p < 6 && (cases[p] == 2 || cases[p] == 3)) {
                continue; // that move captures
            }
            std::int16_t avant[12];
            for (int i = 0; i < 6; ++i) {
                avant[i] = a[i + 6];
                avant[i + 6] = a[i];
            }
            avant[depart - 6] = static_cast<std::int16_t>(k);
            f(Rang(avant));
        }
    }
}

// The colexicographic order of the walls' places, in which the rank grows by
// one at each step; the arrangement follows from them.
class Parcours
{
public:
    explicit Parcours(int graines)
    {
        for (int j = 0; j < 11; ++j) {
            mur_[j] = j;
        }
        mur_[11] = graines + 11;
    }

    void Cases(std::int16_t (&cases)[12]) const { CasesEntreMurs(mur_, cases); }

    // Not to be called past the last arrangement.
    void Suivant()
    {
        int j = 0;
        while (mur_[j] + 1 == mur_[j + 1]) {
            mur_[j] = j;
            ++j;
        }
        ++mur_[j];
    }

private:
    int mur_[12];
};

// A new file beside `fichier`, for writing, under a name that no other
// writer holds: two copies of the program building the same table at once
// must not write into one file. Mode "x" makes the file only if it did not
// exist; the name varies with the clock and a counter, and is drawn again
// when taken.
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

} // namespace

std::uint64_t BaseFinales::Arrangements(int graines)
{
    return C[static_cast<std::size_t>(graines + 11)][11];
}

std::string BaseFinales::NomFichier(int graines)
{
    char nom[32];
    std::snprintf(nom, sizeof nom, "finale-%02d.finales", graines);
    return nom;
}

std::size_t BaseFinales::Octets() const
{
    std::size_t octets = 0;
    for (const auto& t : tables_) {
        octets += t.size();
    }
    return octets;
}

bool BaseFinales::Sonder(const Situation& s, std::int32_t& gain) const
{
    int graines = 0;
    for (const auto c : s.cases) {
        if (c < 0) {
            return false;
        }
        graines += c;
    }
    if (graines < 2 || graines > Graines()) {
        return false;
    }
    // The tables count on 48 seeds in all: the end at 47 captured, and the
    // empty-row rule's 48 less the mover's count, mean what they assume.
    if (s.prisesJoueur + s.prisesAdversaire + graines != 48 || s.sansPrise < 0) {
        return false;
    }
    const Table& t = tables_[static_cast<std::size_t>(graines - 2)];
    const std::uint64_t i = 2 * Rang(s.cases);
    if (s.sansPrise > t[i + 1]) {
        return false;
    }
    gain = static_cast<std::int8_t>(t[i]);
    return true;
}

// The value of an arrangement depends on how many moves without capture are
// left before the game ends at 50: W(p, d) with d moves left. A capture
// leads to a smaller seed count with the count started afresh, W(q, 50), read
// in the tables below; a quiet move stays among these arrangements with one
// move fewer, so W(., d) is computed from W(., d - 1), from d = 1 up to 50.
// The table keeps W(p, 50), and the smallest d from which W(p, d) no longer
// changes tells up to which count of moves without capture it holds.
//
// From d = 3 on, W(p, d) can differ from W(p, d - 1) only if one of p's quiet
// moves leads to an arrangement that changed at d - 1: only those, found by
// taking moves back, are computed again. Few change at each step.
BaseFinales::Table BaseFinales::Construire(int graines,
                                           const std::function<bool(double)>& avancer) const
{
    const std::uint64_t taille = Arrangements(graines);
    constexpr std::int8_t Aucune = -128;
    constexpr std::uint8_t ARevoir = 0x80;         // in `drapeaux`, beside the quiet pits
    std::vector<std::int8_t> valeur(taille, 0);    // W(., d - 1); W(., 0) = 0, the game is over
    std::vector<std::int8_t> fixe(taille, Aucune); // best capturing or final move
    std::vector<std::uint8_t> drapeaux(taille, 0); // quiet pits, and whether to compute again
    std::vector<std::uint8_t> dernier(taille, 0);  // last d where W(p, d) changed
    std::vector<std::pair<std::uint32_t, std::int8_t>> changes;

    for (int d = 1; d <= Limite; ++d) {
        changes.clear();
        Parcours parcours(graines);
        for (std::uint64_t i = 0; i < taille; ++i) {
            if (i > 0) {
                parcours.Suivant();
            }
            if (d > 2 && (drapeaux[i] & ARevoir) == 0) {
                continue;
            }
            drapeaux[i] &= static_cast<std::uint8_t>(~ARevoir);
            std::int16_t cases[12];
            parcours.Cases(cases);

            std::int16_t apres[12];
            bool rangeeVide = false;
            if (d == 1) {
                for (int coup = 0; coup < 6; ++coup) {
                    if (cases[coup] == 0) {
                        continue;
                    }
                    const std::int32_t prises = Semer(cases, coup, apres, rangeeVide);
                    int v;
                    if (rangeeVide) {
                        // The seeds left, all in the mover's row, go to the
                        // side without any.
                        int restent = 0;
                        for (int k = 6; k < 12; ++k) {
                            restent += apres[k];
                        }
                        v = prises - restent;
                    } else if (graines - prises <= 1) {
                        v = prises; // 47 captured in all: over
                    } else if (prises > 0) {
                        const Table& t = tables_[static_cast<std::size_t>(graines - prises - 2)];
                        v = prises - static_cast<std::int8_t>(t[2 * Rang(apres)]);
                    } else {
                        drapeaux[i] |= static_cast<std::uint8_t>(1u << coup);
                        continue;
                    }
                    fixe[i] = static_cast<std::int8_t>(std::max<int>(fixe[i], v));
                }
            }

            int meilleur = fixe[i];
            for (int coup = 0; coup < 6; ++coup) {
                if ((drapeaux[i] >> coup & 1u) != 0) {
                    Semer(cases, coup, apres, rangeeVide);
                    // The 50th move without capture ends the game as it stands.
                    const int v = d == 1 ? 0 : -valeur[Rang(apres)];
                    meilleur = std::max(meilleur, v);
                }
            }
            if (meilleur == Aucune) {
                meilleur = 0; // no move: never met in play
            }
            if (meilleur != valeur[i]) {
                changes.emplace_back(static_cast<std::uint32_t>(i),
                                     static_cast<std::int8_t>(meilleur));
            }
        }

        // W(., d) replaces W(., d - 1) only now that the whole step has read
        // it; then what leads to a change is marked for the next step.
        for (const auto& [i, v] : changes) {
            valeur[i] = v;
            dernier[i] = static_cast<std::uint8_t>(d);
        }
        for (const auto& [i, v] : changes) {
            std::int16_t cases[12];
            Deranger(i, graines, cases);
            Predecesseurs(cases, graines, [&drapeaux](std::uint64_t j) { drapeaux[j] |= ARevoir; });
        }
        if (!avancer(double(d) / Limite)) {
            return {};
        }
        if (changes.empty()) {
            break; // W(., d) = W(., d - 1): nothing changes any more
        }
    }

    Table table(2 * taille);
    for (std::uint64_t i = 0; i < taille; ++i) {
        table[2 * i] = static_cast<std::uint8_t>(valeur[i]);
        table[2 * i + 1] = static_cast<std::uint8_t>(std::min(Limite - 1, Limite - dernier[i]));
    }
    return table;
}

bool BaseFinales::Lire(const std::filesystem::path& fichier, int graines, Table& table) const
{
    std::ifstream f(fichier, std::ios::binary);
    if (!f) {
        return false;
    }
    const std::uint64_t taille = Arrangements(graines);
    std::uint8_t entete[TailleEntete];
    if (!f.read(reinterpret_cast<char*>(entete), TailleEntete)) {
        return false;
    }
    if (!std::equal(Signature, Signature + 8, entete) || Prendre(entete + 8, 4) != VersionFinales ||
        Prendre(entete + 12, 4) != static_cast<std::uint64_t>(graines) ||
        Prendre(entete + 16, 8) != taille) {
        return false;
    }
    Table lue(2 * taille);
    if (!f.read(reinterpret_cast<char*>(lue.data()), static_cast<std::streamsize>(lue.size())) ||
        f.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    if (Fnv1a(lue.data(), lue.size()) != Prendre(entete + 24, 8)) {
        return false;
    }
    // A sound checksum over wrong values would still be wrong: each value
    // must be a difference that so many seeds can make.
    for (std::uint64_t i = 0; i < taille; ++i) {
        const int v = static_cast<std::int8_t>(lue[2 * i]);
        if (v < -graines || v > graines || lue[2 * i + 1] >= Limite) {
            return false;
        }
    }
    table.swap(lue);
    return true;
}

bool BaseFinales::Ecrire(const std::filesystem::path& fichier, int graines, const Table& table)
{
    std::uint8_t entete[TailleEntete];
    std::copy(Signature, Signature + 8, entete);
    Poser(entete + 8, VersionFinales, 4);
    Poser(entete + 12, static_cast<std::uint64_t>(graines), 4);
    Poser(entete + 16, table.size() / 2, 8);
    Poser(entete + 24, Fnv1a(table.data(), table.size()), 8);

    // Written aside then renamed, so that a reader never meets half a file.
    std::filesystem::path provisoire;
    std::FILE* f = CreerAPart(fichier, provisoire);
    if (!f) {
        return false;
    }
    const bool ecrit = std::fwrite(entete, 1, TailleEntete, f) == TailleEntete &&
                       std::fwrite(table.data(), 1, table.size(), f) == table.size();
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

BaseFinales::Bilan BaseFinales::Preparer(const std::vector<std::filesystem::path>& dossiersLecture,
                                         const std::filesystem::path& dossierCache, int grainesMax,
                                         const Progression& progression)
{
    Bilan bilan;
    tables_.clear();
    grainesMax = std::clamp(grainesMax, 1, GrainesLimite);

    // Every sound file first: a table does not need the smaller ones to be
    // read, only to be built.
    std::vector<Table> tables(static_cast<std::size_t>(grainesMax - 1));
    std::vector<std::filesystem::path> dossiers = dossiersLecture;
    if (!dossierCache.empty()) {
        dossiers.push_back(dossierCache);
    }
    double aConstruire = 0;
    for (int g = 2; g <= grainesMax; ++g) {
        Table& t = tables[static_cast<std::size_t>(g - 2)];
        for (const auto& d : dossiers) {
            if (Lire(d / NomFichier(g), g, t)) {
                ++bilan.chargees;
                break;
            }
        }
        if (t.empty()) {
            aConstruire += static_cast<double>(Arrangements(g));
        }
    }

    bool cacheUtilisable = !dossierCache.empty();
    if (cacheUtilisable && aConstruire > 0) {
        std::error_code e;
        std::filesystem::create_directories(dossierCache, e);
        cacheUtilisable = !e;
    }

    double fait = 0;
    for (int g = 2; g <= grainesMax; ++g) {
        Table& t = tables[static_cast<std::size_t>(g - 2)];
        if (t.empty()) {
            const double part = static_cast<double>(Arrangements(g));
            t = Construire(g, [&](double f) {
                return !progression || progression((fait + f * part) / aConstruire);
            });
            if (t.empty()) {
                bilan.annulee = true;
                break;
            }
            fait += part;
            ++bilan.construites;
            const auto fichier = dossierCache / NomFichier(g);
            if ((!cacheUtilisable || !Ecrire(fichier, g, t)) && bilan.nonEcrit.empty()) {
                bilan.nonEcrit =
                    dossierCache.empty() ? std::filesystem::path(NomFichier(g)) : fichier;
            }
        }
        tables_.push_back(std::move(t));
    }
    if (progression && bilan.construites > 0 && !bilan.annulee) {
        progression(1.0);
    }
    bilan.graines = Graines();
    return bilan;
}

} // namespace irokan::engine
