#include "engine/finalescomptees.h"

#include "engine/arrangements.h"
#include "engine/fichiertable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <new>

namespace irokan::engine {

namespace {

// Raise it whenever what a table holds changes: older files are then rebuilt.
constexpr std::uint32_t VersionComptees = 1;
constexpr char Signature[8] = {'I', 'R', 'K', 'C', 'O', 'M', 'P', 'T'};
constexpr std::size_t TailleEntete = 32;
// The lock of the builders of these tables, in the cache.
constexpr char VerrouComptees[] = "comptes.verrou";

// Moves without capture after which the game ends.
constexpr int Limite = 50;

// A quiet move's result is ranked from a table of sowings of so many seeds.
static_assert(FinalesComptees::GrainesLimite <= arrangements::GrainesSemees);

// An entry is one byte: the gain (-16..16) plus 16 in the low six bits, and
// in the top two a class that tells up to how many moves without capture
// the gain holds, as one of these counts: the game's 50 moves would need
// six bits more. Beyond, the analysis searches. One move after a capture is
// always known: the few values that hold only right after a capture (they
// last changed with the 50th move left) have their value one move later
// kept apart, in a sorted list after the blocks, so that every move from a
// position just after a capture is valued from the tables.
constexpr int Seuils[4] = {0, 1, 16, 49};

// A value kept apart: its entry's place among all the table's entries, then
// its value one move later plus 16 in the low byte.
constexpr std::uint64_t ValeurApart(std::uint64_t place, int gain)
{
    return place << 8 | static_cast<std::uint64_t>(gain + 16);
}

constexpr std::uint8_t Entree(int gain, int classe)
{
    return static_cast<std::uint8_t>((gain + 16) | classe << 6);
}

// The class of a value that last changed when `d` moves without capture
// were left (0: never): it holds up to 50 - d moves made, at most 49.
int ClasseDepuis(int d)
{
    const int borne = std::min(Limite - 1, Limite - d);
    int classe = 0;
    while (classe < 3 && Seuils[classe + 1] <= borne) {
        ++classe;
    }
    return classe;
}

bool LireA(int fd, std::uint8_t* vers, std::size_t taille, std::uint64_t position)
{
    while (taille > 0) {
        const ssize_t lu = ::pread(fd, vers, taille, static_cast<off_t>(position));
        if (lu <= 0) {
            return false;
        }
        vers += lu;
        taille -= static_cast<std::size_t>(lu);
        position += static_cast<std::uint64_t>(lu);
    }
    return true;
}

// The checksum over the blocks, each hashed on its own, so that blocks
// written in any order can be checked.
std::uint64_t Combiner(const std::vector<std::uint64_t>& sommes)
{
    return Fnv1a(reinterpret_cast<const std::uint8_t*>(sommes.data()),
                 sommes.size() * sizeof(std::uint64_t));
}

bool EntreesSaines(const std::uint8_t* e, std::size_t taille, int graines)
{
    for (std::size_t i = 0; i < taille; ++i) {
        const int gain = (e[i] & 63) - 16;
        if (gain < -graines || gain > graines) {
            return false;
        }
    }
    return true;
}

} // namespace

// One seed count's entries, block after block by the mover's margin: in
// memory, or in the file.
class FinalesComptees::Table
{
public:
    Table(int graines) : graines_(graines), taille_(NombreArrangements(graines)) {}
    ~Table()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    int Graines() const { return graines_; }
    std::uint64_t Taille() const { return taille_; }
    std::size_t Octets() const { return memoire_.size(); }

    // The gain after `sansPrise` moves without capture, when known.
    bool Gain(int marge, std::uint64_t rang, int sansPrise, std::int32_t& gain) const
    {
        const std::uint64_t i = static_cast<std::uint64_t>(marge) * taille_ + rang;
        std::uint8_t e = 0;
        if (!memoire_.empty()) {
            e = memoire_[i];
        } else if (!LireA(fd_, &e, 1, TailleEntete + i)) {
            return false;
        }
        if (sansPrise <= Seuils[e >> 6]) {
            gain = (e & 63) - 16;
            return true;
        }
        if (sansPrise != 1) {
            return false;
        }
        const auto a = std::lower_bound(apart_.begin(), apart_.end(), ValeurApart(i, -16));
        if (a == apart_.end() || *a >> 8 != i) {
            return false;
        }
        gain = static_cast<std::int32_t>(*a & 0xFF) - 16;
        return true;
    }

    // A whole block, for the captures of a bigger table's build; null when
    // the file cannot be read.
    const std::uint8_t* Bloc(int marge, std::vector<std::uint8_t>& tampon) const
    {
        const std::uint64_t debut = static_cast<std::uint64_t>(marge) * taille_;
        if (!memoire_.empty()) {
            return memoire_.data() + debut;
        }
        tampon.resize(taille_);
        return LireA(fd_, tampon.data(), taille_, TailleEntete + debut) ? tampon.data() : nullptr;
    }

    std::vector<std::uint8_t> memoire_; // every entry, or empty
    int fd_ = -1;                       // otherwise the file, open for reading
    std::vector<std::uint64_t> apart_;  // the values kept apart, sorted

private:
    int graines_;
    std::uint64_t taille_;
};

namespace {

using Tables = std::vector<std::shared_ptr<const FinalesComptees::Table>>;

// A table read from its file, checked through on the way: magic, version,
// seed count, size, checksum, and every value within what so many seeds can
// make. A small table is kept in memory, a big one open for reading. Null
// for a file missing, damaged or of another version.
std::shared_ptr<FinalesComptees::Table> LireTableSansGarde(const std::filesystem::path& fichier,
                                                           int graines, bool enMemoire)
{
    const int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    auto table = std::make_shared<FinalesComptees::Table>(graines);
    table->fd_ = fd; // closed with the table
    const std::uint64_t taille = table->Taille();
    std::uint8_t entete[TailleEntete];
    if (!LireA(fd, entete, TailleEntete, 0) || !std::equal(Signature, Signature + 8, entete) ||
        PrendreEntier(entete + 8, 4) != VersionComptees ||
        PrendreEntier(entete + 12, 4) != static_cast<std::uint64_t>(graines) ||
        PrendreEntier(entete + 16, 8) != taille) {
        return nullptr;
    }
    const std::uint64_t entrees = static_cast<std::uint64_t>(graines + 1) * taille;
    std::uint8_t compte[8];
    if (!LireA(fd, compte, 8, TailleEntete + entrees)) {
        return nullptr;
    }
    // Every length is held to the file's real size before anything of that
    // size is allocated: a damaged count must not cost gigabytes.
    const std::uint64_t nombreApart = PrendreEntier(compte, 8);
    struct stat etat = {};
    if (::fstat(fd, &etat) != 0 || nombreApart > entrees ||
        static_cast<std::uint64_t>(etat.st_size) != TailleEntete + entrees + 8 + 8 * nombreApart) {
        return nullptr;
    }
    std::vector<std::uint8_t> tampon(enMemoire ? 0 : std::min<std::uint64_t>(taille, 1 << 20));
    if (enMemoire) {
        table->memoire_.resize(entrees);
    }
    std::vector<std::uint64_t> sommes;
    for (int marge = 0; marge <= graines; ++marge) {
        std::uint64_t somme = Fnv1a(nullptr, 0);
        for (std::uint64_t fait = 0; fait < taille;) {
            const std::uint64_t position = static_cast<std::uint64_t>(marge) * taille + fait;
            std::uint8_t* vers = enMemoire ? table->memoire_.data() + position : tampon.data();
            const std::size_t n =
                enMemoire ? taille : std::min<std::uint64_t>(tampon.size(), taille - fait);
            if (!LireA(fd, vers, n, TailleEntete + position) || !EntreesSaines(vers, n, graines)) {
                return nullptr;
            }
            somme = Fnv1a(vers, n, somme);
            fait += n;
        }
        sommes.push_back(somme);
    }
    std::vector<std::uint8_t> octetsApart(8 * nombreApart);
    if (!LireA(fd, octetsApart.data(), octetsApart.size(), TailleEntete + entrees + 8)) {
        return nullptr;
    }
    sommes.push_back(Fnv1a(octetsApart.data(), octetsApart.size(), Fnv1a(compte, 8)));
    if (Combiner(sommes) != PrendreEntier(entete + 24, 8)) {
        return nullptr;
    }
    // Sorted, and within what so many seeds can make.
    table->apart_.resize(nombreApart);
    for (std::uint64_t k = 0; k < nombreApart; ++k) {
        const std::uint64_t a = PrendreEntier(octetsApart.data() + 8 * k, 8);
        const int gain = static_cast<int>(a & 0xFF) - 16;
        if ((k > 0 && a >> 8 <= table->apart_[k - 1] >> 8) || a >> 8 >= entrees ||
            gain < -graines || gain > graines) {
            return nullptr;
        }
        table->apart_[k] = a;
    }
    if (enMemoire) {
        ::close(table->fd_);
        table->fd_ = -1;
    }
    return table;
}

// Short of memory, a table is as good as missing: no failure of a table
// stops the program.
std::shared_ptr<FinalesComptees::Table> LireTable(const std::filesystem::path& fichier, int graines,
                                                  bool enMemoire)
{
    try {
        return LireTableSansGarde(fichier, graines, enMemoire);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Entete(std::uint8_t (&entete)[TailleEntete], int graines, std::uint64_t somme)
{
    std::copy(Signature, Signature + 8, entete);
    PoserEntier(entete + 8, VersionComptees, 4);
    PoserEntier(entete + 12, static_cast<std::uint64_t>(graines), 4);
    PoserEntier(entete + 16, NombreArrangements(graines), 8);
    PoserEntier(entete + 24, somme, 8);
}

// The blocks of the two margins s and n - s of an n-seed table. A quiet move
// keeps the counts and hands the move over, so it leads from the mover's
// margin s to the other side's margin n - s as the new mover's: the two
// blocks are computed together. A capture leads to a smaller table, read.
//
// As for Maître's tables, the value depends on how many moves without
// capture are left before the game ends at 50: W(p, d) with d moves left,
// computed from d = 1 up to 50 from W(., d - 1), and from d = 2 on only for
// the arrangements one of whose quiet moves leads to a change at d - 1.
//
// The two blocks' entries for one arrangement lie side by side: a quiet
// move's result, ranked once, is read for both in one cache line, and a
// change found is marked there for both.
class Paire
{
public:
    Paire(int graines, int s, const Tables& petites)
        : n_(graines), taille_(NombreArrangements(graines)), blocs_(2 * s == graines ? 1 : 2),
          petites_(petites)
    {
        marges_[0] = s;
        marges_[1] = graines - s;
    }

    // False when stopped or when a smaller table could not be read.
    bool Construire(const std::function<bool(double)>& avancer)
    {
        const std::uint64_t total = static_cast<std::uint64_t>(blocs_) * taille_;
        // After a capture of c seeds by the side of margin s (c at most s,
        // else the game is over), the other side moves with its margin n - s
        // unchanged: one block of the table for n - c seeds per c.
        std::vector<std::uint8_t> tampons[2][FinalesComptees::GrainesLimite + 1];
        for (int k = 0; k < blocs_; ++k) {
            for (int c = 2; c <= n_ - 2 && c <= marges_[k]; ++c) {
                apresPrise_[k][c] = petites_[static_cast<std::size_t>(n_ - c - 2)]->Bloc(
                    n_ - marges_[k], tampons[k][c]);
                if (apresPrise_[k][c] == nullptr) {
                    return false;
                }
            }
        }
        valeur_.assign(total, 0); // W(., 0) = 0: the game is over
        nouvelle_.assign(total, 0);
        fixe_.assign(total, static_cast<std::uint8_t>(FixeAucune | ClasseDepuis(0) << 6));
        calmes_.assign(total, 0);

        for (int d = 1; d <= Limite; ++d) {
            if (!Passe(d, avancer)) {
                return false;
            }
            bool change = false;
            if (!Appliquer(d, avancer, change) || !avancer(double(d) / Limite)) {
                return false;
            }
            if (!change) {
                break; // W(., d) = W(., d - 1): nothing changes any more
            }
        }
        return true;
    }

    int Blocs() const { return blocs_; }
    // The values one move later of those that changed with the 50th move
    // left, in no order.
    const std::vector<std::uint64_t>& Apart() const { return apart_; }
    int Marge(int k) const { return marges_[k]; }

    // The block of margin Marge(k), as entries.
    void Sortir(int k, std::vector<std::uint8_t>& vers) const
    {
        vers.resize(taille_);
        for (std::uint64_t i = 0; i < taille_; ++i) {
            const std::uint64_t x = Place(i, k);
            vers[i] = Entree(valeur_[x], fixe_[x] >> 6);
        }
    }

private:
    // The progression is asked between two slices of the arrangements.
    static constexpr std::uint64_t Tranche = 0x40000;
    // `fixe_` holds the best capturing or final move's value plus 32 in its
    // low six bits (FixeAucune: none), and the class of the value in the top
    // two, kept there to spare a byte per entry.
    static constexpr std::uint8_t FixeAucune = 63;
    static constexpr int Aucune = -128;

    int Autre(int k) const { return blocs_ == 1 ? 0 : 1 - k; }
    // Where the entry of the arrangement of rank `i` in block k lies.
    std::uint64_t Place(std::uint64_t i, int k) const
    {
        return i * static_cast<std::uint64_t>(blocs_) + static_cast<std::uint64_t>(k);
    }

    // False when the progression asked to stop: the first steps go through
    // every arrangement, seconds for the biggest tables, so it is asked on
    // the way too.
    bool Passe(int d, const std::function<bool(double)>& avancer)
    {
        const auto blocs = static_cast<std::uint64_t>(blocs_);
        // The bits of one arrangement's blocks, side by side in one word.
        const std::uint64_t groupe = (std::uint64_t{1} << blocs) - 1;
        if (d == 1) {
            aRevoir_.Effacer(blocs * taille_); // every entry is computed
        }
        ParcoursArrangements parcours(n_);
        for (std::uint64_t debut = 0; debut < taille_; debut += Tranche) {
            if (debut > 0 && !avancer(double(d - 1) / Limite)) {
                return false;
            }
            const std::uint64_t fin = std::min(taille_, debut + Tranche);
            if (d == 1) {
                for (std::uint64_t i = debut; i < fin; ++i) {
                    parcours.Aller(i);
                    Revoir(d, i, static_cast<unsigned>(groupe), parcours);
                }
                continue;
            }
            // A slice is a whole number of words.
            for (std::uint64_t w = debut * blocs / 64; w < (fin * blocs + 63) / 64; ++w) {
                for (std::uint64_t mot = aRevoir_.Prendre(w); mot != 0;) {
                    const auto premier = static_cast<std::uint64_t>(std::countr_zero(mot));
                    const std::uint64_t decalage = premier - premier % blocs;
                    const std::uint64_t i = (64 * w + decalage) / blocs;
                    parcours.Aller(i);
                    Revoir(d, i, static_cast<unsigned>(mot >> decalage & groupe), parcours);
                    mot &= ~(groupe << decalage);
                }
            }
        }
        return true;
    }

    // W(., d) for the arrangement of rank `i` where `parcours` stands, in
    // the blocks whose bits `blocs` holds.
    void Revoir(int d, std::uint64_t i, unsigned blocs, const ParcoursArrangements& parcours)
    {
        std::int16_t cases[12];
        parcours.Cases(cases);
        if (d == 1) {
            Fixer(i, cases);
        }
        std::uint64_t suivants[6]; // the quiet moves' results, ranked once for both blocks
        bool suivantsRanges = false;
        for (int k = 0; k < blocs_; ++k) {
            if ((blocs >> k & 1u) == 0) {
                continue;
            }
            const std::uint64_t x = Place(i, k);

            const int f = fixe_[x] & 63;
            int meilleur = f == FixeAucune ? Aucune : f - 32;
            // The quiet moves are the same in both blocks.
            const unsigned calmes = calmes_[x];
            if (d == 1) {
                if (calmes != 0) {
                    // The 50th move without capture ends the game as it stands.
                    meilleur = std::max(meilleur, 0);
                }
            } else {
                if (!suivantsRanges) {
                    const RangsApresCoupsCalmes suivant(cases);
                    for (int coup = 0; coup < 6; ++coup) {
                        if ((calmes >> coup & 1u) != 0) {
                            suivants[coup] = Place(suivant(coup), 0);
                        }
                    }
                    suivantsRanges = true;
                }
                const std::uint64_t autre = static_cast<std::uint64_t>(Autre(k));
                for (int coup = 0; coup < 6; ++coup) {
                    if ((calmes >> coup & 1u) != 0) {
                        meilleur = std::max(meilleur, -valeur_[suivants[coup] + autre]);
                    }
                }
            }
            if (meilleur == Aucune) {
                meilleur = 0; // no move: never met in play
            }
            nouvelle_[x] = static_cast<std::int8_t>(meilleur);
        }
    }

    // The best capturing or final move of the arrangement of rank `i` in
    // each block, and which moves are quiet. A move is sown once for both
    // blocks: only what a capture leads to depends on the margin.
    void Fixer(std::uint64_t i, const std::int16_t (&cases)[12])
    {
        int fixe[2] = {Aucune, Aucune};
        std::uint8_t calmes = 0;
        for (int coup = 0; coup < 6; ++coup) {
            if (cases[coup] == 0) {
                continue;
            }
            std::int16_t apres[12];
            bool rangeeVide = false;
            const std::int32_t prises = Semer(cases, coup, apres, rangeeVide);
            if (rangeeVide) {
                // The seeds left, all in the mover's row, go to the side
                // without any.
                int restent = 0;
                for (int j = 6; j < 12; ++j) {
                    restent += apres[j];
                }
                for (int k = 0; k < blocs_; ++k) {
                    fixe[k] = std::max(fixe[k], prises - restent);
                }
                continue;
            }
            if (prises == 0) {
                calmes |= static_cast<std::uint8_t>(1u << coup);
                continue;
            }
            std::uint64_t rang = 0;
            bool range = false;
            for (int k = 0; k < blocs_; ++k) {
                int v = prises; // past 24, or 47 captured in all: over
                if (prises <= marges_[k] && n_ - prises > 1) {
                    if (!range) {
                        rang = RangArrangement(apres);
                        range = true;
                    }
                    v = prises - ((apresPrise_[k][prises][rang] & 63) - 16);
                }
                fixe[k] = std::max(fixe[k], v);
            }
        }
        for (int k = 0; k < blocs_; ++k) {
            const std::uint64_t x = Place(i, k);
            calmes_[x] = calmes;
            fixe_[x] = static_cast<std::uint8_t>((fixe_[x] & 0xC0) |
                                                 (fixe[k] == Aucune ? FixeAucune : fixe[k] + 32));
        }
    }

    // W(., d) replaces W(., d - 1) only once the whole step has read it; what
    // leads to a change is marked for the next step; `change` tells whether
    // any changed. The first steps change nearly everything, seconds for the
    // biggest tables: the progression is asked on the way too, and false is
    // returned when it asked to stop.
    bool Appliquer(int d, const std::function<bool(double)>& avancer, bool& change)
    {
        const std::uint8_t classe = static_cast<std::uint8_t>(ClasseDepuis(d) << 6);
        const auto blocs = static_cast<std::uint64_t>(blocs_);
        change = false;
        ParcoursArrangements parcours(n_);
        for (std::uint64_t debut = 0; debut < taille_; debut += Tranche) {
            if (debut > 0 && !avancer(double(d - 1) / Limite)) {
                return false;
            }
            const std::uint64_t fin = std::min(taille_, debut + Tranche) * blocs;
            for (std::uint64_t x =
                     ProchaineDifference(nouvelle_.data(), valeur_.data(), debut * blocs, fin);
                 x < fin; x = ProchaineDifference(nouvelle_.data(), valeur_.data(), x + 1, fin)) {
                const std::uint64_t i = x / blocs;
                const int k = static_cast<int>(x % blocs);
                change = true;
                if (d == Limite) {
                    apart_.push_back(ValeurApart(
                        static_cast<std::uint64_t>(marges_[k]) * taille_ + i, valeur_[x]));
                }
                valeur_[x] = nouvelle_[x];
                fixe_[x] = static_cast<std::uint8_t>((fixe_[x] & 63) | classe);
                std::int16_t cases[12];
                parcours.Aller(i);
                parcours.Cases(cases);
                // What leads here is on the other side's margin.
                const std::uint64_t autre = static_cast<std::uint64_t>(Autre(k));
                PredecesseursCalmes(cases, n_, [this, blocs, autre](std::uint64_t j) {
                    aRevoir_.Marquer(j * blocs + autre);
                });
            }
        }
        return true;
    }

    int n_;
    std::uint64_t taille_;
    int blocs_;
    int marges_[2];
    const Tables& petites_;
    const std::uint8_t* apresPrise_[2][FinalesComptees::GrainesLimite + 1] = {};
    // Entries of both blocks, side by side (Place).
    std::vector<std::int8_t> valeur_;   // W(., d - 1)
    std::vector<std::int8_t> nouvelle_; // W(., d) as this step computes it
    std::vector<std::uint8_t> fixe_;
    std::vector<std::uint8_t> calmes_; // the quiet pits, a bit each
    Marques aRevoir_;
    std::vector<std::uint64_t> apart_;
};

} // namespace

std::string FinalesComptees::NomFichier(int graines)
{
    char nom[32];
    std::snprintf(nom, sizeof nom, "comptes-%02d.finales", graines);
    return nom;
}

std::size_t FinalesComptees::Octets() const
{
    std::size_t octets = 0;
    for (const auto& t : tables_) {
        octets += t->Octets();
    }
    return octets;
}

bool FinalesComptees::Sonder(const Situation& s, std::int32_t& gain) const
{
    const int graines = GrainesEnFinale(s, Graines());
    if (graines == 0) {
        return false;
    }
    const int marge = 24 - s.prisesJoueur;
    if (marge < 0 || marge > graines) {
        return false; // the game is over
    }
    return tables_[static_cast<std::size_t>(graines - 2)]->Gain(marge, RangArrangement(s.cases),
                                                                s.sansPrise, gain);
}

// Small tables are built in memory, then written; a big one is written
// block by block into its file as the margins are done, since it would not
// fit in memory, and then read from the file.
std::shared_ptr<const FinalesComptees::Table>
FinalesComptees::Construire(int graines, const std::filesystem::path& dossier,
                            bool dossierUtilisable, const std::function<bool(double)>& avancer,
                            bool& nonEcrite) const
{
    nonEcrite = false;
    const bool enMemoire = graines <= grainesEnMemoire_;
    const auto fichier = dossier / NomFichier(graines);
    std::filesystem::path provisoire;
    std::FILE* f = nullptr;
    if (dossierUtilisable) {
        f = CreerAPart(fichier, provisoire);
    }
    if (f == nullptr && !enMemoire) {
        nonEcrite = true;
        return nullptr;
    }
    // Short of memory half-way, the file begun goes too.
    struct Abandon
    {
        std::FILE*& f;
        const std::filesystem::path& provisoire;
        const std::filesystem::path& fichier;
        ~Abandon()
        {
            if (f != nullptr) {
                Conclure(f, provisoire, fichier, false);
            }
        }
    } abandon{f, provisoire, fichier};

    auto table = std::make_shared<Table>(graines);
    const std::uint64_t taille = table->Taille();
    if (enMemoire) {
        table->memoire_.resize(static_cast<std::uint64_t>(graines + 1) * taille);
    }
    std::vector<std::uint64_t> sommes(static_cast<std::size_t>(graines + 2));
    std::vector<std::uint64_t> apart;
    bool ecrit = f != nullptr;
    const int paires = graines / 2 + 1;
    std::vector<std::uint8_t> bloc;
    const auto garder = [&](const Paire& paire, int k, int marge) {
        paire.Sortir(k, bloc);
        sommes[static_cast<std::size_t>(marge)] = Fnv1a(bloc.data(), bloc.size());
        const std::uint64_t position = static_cast<std::uint64_t>(marge) * taille;
        if (enMemoire) {
            std::copy(bloc.begin(), bloc.end(), table->memoire_.begin() + position);
        }
        if (ecrit) {
            ecrit = std::fseek(f, static_cast<long>(TailleEntete + position), SEEK_SET) == 0 &&
                    std::fwrite(bloc.data(), 1, bloc.size(), f) == bloc.size();
        }
    };
    std::unique_ptr<Paire> margesZero;
    for (int s = 0; s < paires; ++s) {
        if (s == 1) {
            // Margin 1 holds what margin 0 holds, and margin n - 1 what
            // margin n holds: a capture takes two seeds at least, which
            // passes 24 from margin 0 as from margin 1, and the one capture
            // that margin n - 1 forbids, of all n seeds, ends the game
            // anyway. The same moves end the game with the same values, and
            // the others lead to the same blocks (margins 0 and 1, n and
            // n - 1) of the same tables: the pair is had for nothing.
            const int blocs = 2 * s == graines ? 1 : 2;
            for (int k = 0; k < blocs; ++k) {
                garder(*margesZero, k, k == 0 ? 1 : graines - 1);
            }
            for (const std::uint64_t a : margesZero->Apart()) {
                const std::uint64_t place = a >> 8;
                const std::uint64_t marge = place / taille;
                const std::uint64_t i = place % taille;
                if (marge == 0) {
                    apart.push_back((taille + i) << 8 | (a & 0xFF));
                } else if (blocs == 2) {
                    apart.push_back((static_cast<std::uint64_t>(graines - 1) * taille + i) << 8 |
                                    (a & 0xFF));
                }
            }
            margesZero.reset();
            continue;
        }
        auto paire = std::make_unique<Paire>(graines, s, tables_);
        if (!paire->Construire([&](double fait) { return avancer((s + fait) / paires); })) {
            return nullptr; // the file begun goes with `abandon`
        }
        apart.insert(apart.end(), paire->Apart().begin(), paire->Apart().end());
        for (int k = 0; k < paire->Blocs(); ++k) {
            garder(*paire, k, paire->Marge(k));
        }
        if (s == 0) {
            margesZero = std::move(paire);
        }
    }
    std::sort(apart.begin(), apart.end());
    std::vector<std::uint8_t> octetsApart(8 + 8 * apart.size());
    PoserEntier(octetsApart.data(), apart.size(), 8);
    for (std::size_t k = 0; k < apart.size(); ++k) {
        PoserEntier(octetsApart.data() + 8 + 8 * k, apart[k], 8);
    }
    sommes.back() = Fnv1a(octetsApart.data(), octetsApart.size());
    table->apart_ = std::move(apart);
    if (f != nullptr) {
        const std::uint64_t entrees = static_cast<std::uint64_t>(graines + 1) * taille;
        ecrit = ecrit && std::fseek(f, static_cast<long>(TailleEntete + entrees), SEEK_SET) == 0 &&
                std::fwrite(octetsApart.data(), 1, octetsApart.size(), f) == octetsApart.size();
        std::uint8_t entete[TailleEntete];
        Entete(entete, graines, Combiner(sommes));
        ecrit = ecrit && std::fseek(f, 0, SEEK_SET) == 0 &&
                std::fwrite(entete, 1, TailleEntete, f) == TailleEntete;
        ecrit = Conclure(f, provisoire, fichier, ecrit);
        f = nullptr;
    }
    nonEcrite = !ecrit;
    if (enMemoire) {
        return table;
    }
    if (!ecrit) {
        return nullptr;
    }
    table->fd_ = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC);
    if (table->fd_ < 0) {
        nonEcrite = true;
        return nullptr;
    }
    return table;
}

FinalesComptees::Bilan
FinalesComptees::Preparer(const std::vector<std::filesystem::path>& dossiersLecture,
                          const std::filesystem::path& dossierCache, int grainesMax,
                          const Progression& progression, bool construire,
                          const FinalesComptees* dejaPretes)
{
    Bilan bilan;
    tables_.clear();
    grainesMax = std::clamp(grainesMax, 1, GrainesLimite);

    std::vector<std::shared_ptr<const Table>> tables(static_cast<std::size_t>(grainesMax - 1));
    std::vector<std::filesystem::path> dossiers = dossiersLecture;
    if (!dossierCache.empty()) {
        dossiers.push_back(dossierCache);
    }
    // The work of a table grows with its entries.
    double aConstruire = 0;
    for (int g = 2; g <= grainesMax; ++g) {
        auto& t = tables[static_cast<std::size_t>(g - 2)];
        if (dejaPretes && g <= dejaPretes->Graines()) {
            t = dejaPretes->tables_[static_cast<std::size_t>(g - 2)];
            ++bilan.chargees;
            continue;
        }
        // Reading the big tables through takes a moment: a reader that
        // builds nothing may be stopped between two.
        if (!construire && progression && !progression(0.0)) {
            bilan.annulee = true;
            break;
        }
        for (const auto& d : dossiers) {
            if ((t = LireTable(d / NomFichier(g), g, g <= grainesEnMemoire_))) {
                ++bilan.chargees;
                break;
            }
        }
        if (!t) {
            aConstruire += double(g + 1) * double(NombreArrangements(g));
        }
    }

    bool cacheUtilisable = !dossierCache.empty();
    if (cacheUtilisable && aConstruire > 0 && construire) {
        std::error_code e;
        std::filesystem::create_directories(dossierCache, e);
        cacheUtilisable = !e;
    }

    // One builder at a time per cache: the first builds, the others find
    // its tables once it is done. Whoever holds the lock knows that any
    // half-written file there was left by a builder that died: every run
    // clears them, a reader too, which lets the lock go at once.
    VerrouConstruction verrou;
    std::error_code e;
    if (cacheUtilisable && std::filesystem::is_directory(dossierCache, e)) {
        const auto etat = verrou.Prendre(dossierCache, VerrouComptees);
        if (etat == VerrouConstruction::Etat::Pris && !construire) {
            RetirerAPart(dossierCache, "comptes-");
            verrou.Rendre();
        } else if (etat == VerrouConstruction::Etat::Pris) {
            RetirerAPart(dossierCache, "comptes-");
            // Those that another copy finished since they were looked for.
            for (int g = 2; g <= grainesMax; ++g) {
                auto& t = tables[static_cast<std::size_t>(g - 2)];
                if (!t &&
                    (t = LireTable(dossierCache / NomFichier(g), g, g <= grainesEnMemoire_))) {
                    ++bilan.chargees;
                    aConstruire -= double(g + 1) * double(NombreArrangements(g));
                }
            }
        } else if (etat == VerrouConstruction::Etat::Occupe && construire) {
            bilan.occupee = aConstruire > 0;
        }
    }

    double fait = 0;
    for (int g = 2; g <= grainesMax; ++g) {
        auto& t = tables[static_cast<std::size_t>(g - 2)];
        if (!t) {
            if (!construire || bilan.occupee) {
                break;
            }
            const double part = double(g + 1) * double(NombreArrangements(g));
            bool nonEcrite = false;
            try {
                t = Construire(
                    g, dossierCache, cacheUtilisable,
                    [&](double f) {
                        return !progression || progression((fait + f * part) / aConstruire);
                    },
                    nonEcrite);
            } catch (const std::bad_alloc&) {
                // Short of memory, the table is not had, as when it cannot
                // be written; the file begun is gone already.
                t = nullptr;
                nonEcrite = true;
            }
            if (nonEcrite && bilan.nonEcrit.empty()) {
                bilan.nonEcrit = dossierCache.empty() ? std::filesystem::path(NomFichier(g))
                                                      : dossierCache / NomFichier(g);
            }
            if (!t) {
                bilan.annulee = !nonEcrite;
                break;
            }
            fait += part;
            ++bilan.construites;
        }
        tables_.push_back(t);
    }
    if (progression && bilan.construites > 0 && !bilan.annulee && bilan.nonEcrit.empty()) {
        progression(1.0);
    }
    bilan.graines = Graines();
    return bilan;
}

} // namespace irokan::engine
