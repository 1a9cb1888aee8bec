#include "engine/finales.h"

#include "engine/arrangements.h"
#include "engine/fichiertable.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>

namespace irokan::engine {

namespace {

// Raise it whenever what a table holds changes: older files are then rebuilt.
constexpr std::uint32_t VersionFinales = 1;
constexpr char Signature[8] = {'I', 'R', 'K', 'F', 'I', 'N', 'A', 'L'};
constexpr std::size_t TailleEntete = 32;

// Moves without capture after which the game ends.
constexpr int Limite = 50;

// A quiet move's result is ranked from a table of sowings of so many seeds.
static_assert(BaseFinales::GrainesLimite <= arrangements::GrainesSemees);

} // namespace

std::uint64_t BaseFinales::Arrangements(int graines)
{
    return NombreArrangements(graines);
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
    const int graines = GrainesEnFinale(s, Graines());
    if (graines == 0) {
        return false;
    }
    const Table& t = tables_[static_cast<std::size_t>(graines - 2)];
    const std::uint64_t i = 2 * RangArrangement(s.cases);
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
// From d = 2 on, W(p, d) can differ from W(p, d - 1) only if one of p's quiet
// moves leads to an arrangement that changed at d - 1 (at d = 1, from
// W(., 0) = 0): only those, found by taking moves back, are computed again.
// Few change at each step.
BaseFinales::Table BaseFinales::Construire(int graines,
                                           const std::function<bool(double)>& avancer) const
{
    const std::uint64_t taille = Arrangements(graines);
    constexpr std::int8_t Aucune = -128;
    std::vector<std::int8_t> valeur(taille, 0);    // W(., d - 1); W(., 0) = 0, the game is over
    std::vector<std::int8_t> fixe(taille, Aucune); // best capturing or final move
    std::vector<std::uint8_t> calmes(taille, 0);   // the quiet pits, a bit each
    Marques aRevoir;                               // to compute again
    std::vector<std::uint8_t> dernier(taille, 0);  // last d where W(p, d) changed
    std::vector<std::pair<std::uint32_t, std::int8_t>> changes;

    for (int d = 1; d <= Limite; ++d) {
        changes.clear();
        ParcoursArrangements parcours(graines);
        if (d == 1) {
            aRevoir.Effacer(taille); // every arrangement is computed
        }
        std::uint64_t w = 0;
        std::uint64_t mot = 0;
        // The next arrangement to compute, `taille` when there are no more.
        const auto prochain = [&](std::uint64_t i) {
            if (d == 1) {
                return i;
            }
            while (mot == 0) {
                if (64 * w >= taille) {
                    return taille;
                }
                mot = aRevoir.Prendre(w++);
            }
            const auto j = 64 * (w - 1) + static_cast<std::uint64_t>(std::countr_zero(mot));
            mot &= mot - 1;
            return j;
        };
        for (std::uint64_t i = prochain(0); i < taille; i = prochain(i + 1)) {
            parcours.Aller(i);
            std::int16_t cases[12];
            parcours.Cases(cases);

            if (d == 1) {
                std::int16_t apres[12];
                bool rangeeVide = false;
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
                        v = prises - static_cast<std::int8_t>(t[2 * RangArrangement(apres)]);
                    } else {
                        calmes[i] |= static_cast<std::uint8_t>(1u << coup);
                        continue;
                    }
                    fixe[i] = static_cast<std::int8_t>(std::max<int>(fixe[i], v));
                }
            }

            int meilleur = fixe[i];
            if (d == 1) {
                if (calmes[i] != 0) {
                    // The 50th move without capture ends the game as it stands.
                    meilleur = std::max(meilleur, 0);
                }
            } else if (calmes[i] != 0) {
                const RangsApresCoupsCalmes suivant(cases);
                for (int coup = 0; coup < 6; ++coup) {
                    if ((calmes[i] >> coup & 1u) != 0) {
                        meilleur = std::max(meilleur, -valeur[suivant(coup)]);
                    }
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
        // it; then what leads to a change is marked for the next step, the
        // changes coming in the order of their ranks.
        for (const auto& [i, v] : changes) {
            valeur[i] = v;
            dernier[i] = static_cast<std::uint8_t>(d);
        }
        ParcoursArrangements changees(graines);
        for (const auto& [i, v] : changes) {
            std::int16_t cases[12];
            changees.Aller(i);
            changees.Cases(cases);
            PredecesseursCalmes(cases, graines,
                                [&aRevoir](std::uint64_t j) { aRevoir.Marquer(j); });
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
    if (!std::equal(Signature, Signature + 8, entete) ||
        PrendreEntier(entete + 8, 4) != VersionFinales ||
        PrendreEntier(entete + 12, 4) != static_cast<std::uint64_t>(graines) ||
        PrendreEntier(entete + 16, 8) != taille) {
        return false;
    }
    Table lue(2 * taille);
    if (!f.read(reinterpret_cast<char*>(lue.data()), static_cast<std::streamsize>(lue.size())) ||
        f.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    if (Fnv1a(lue.data(), lue.size()) != PrendreEntier(entete + 24, 8)) {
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
    PoserEntier(entete + 8, VersionFinales, 4);
    PoserEntier(entete + 12, static_cast<std::uint64_t>(graines), 4);
    PoserEntier(entete + 16, table.size() / 2, 8);
    PoserEntier(entete + 24, Fnv1a(table.data(), table.size()), 8);

    std::filesystem::path provisoire;
    std::FILE* f = CreerAPart(fichier, provisoire);
    if (!f) {
        return false;
    }
    const bool ecrit = std::fwrite(entete, 1, TailleEntete, f) == TailleEntete &&
                       std::fwrite(table.data(), 1, table.size(), f) == table.size();
    return Conclure(f, provisoire, fichier, ecrit);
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
    // One writer at a time per cache. Whoever holds the lock knows that the
    // half-written files there were left by a writer that died, and clears
    // them; a copy that finds it held builds for itself only and leaves the
    // files to the holder.
    VerrouConstruction verrou;
    if (cacheUtilisable && aConstruire > 0) {
        const auto etat = verrou.Prendre(dossierCache, "finales.verrou");
        if (etat == VerrouConstruction::Etat::Pris) {
            RetirerAPart(dossierCache, "finale-");
        } else if (etat == VerrouConstruction::Etat::Occupe) {
            bilan.occupee = true;
        }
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
            if (!bilan.occupee && (!cacheUtilisable || !Ecrire(fichier, g, t)) &&
                bilan.nonEcrit.empty()) {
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
