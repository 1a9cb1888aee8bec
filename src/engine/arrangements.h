// How the endgame tables number the arrangements of a few seeds on the
// twelve pits, and how they walk through them: every arrangement of n seeds
// has a rank from 0 to NombreArrangements(n) - 1, with no gap, so that a
// table is a plain array indexed by it. Building a table ranks hundreds of
// millions of arrangements: what is asked in its loops is inline, from
// tables computed at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace irokan::engine {

namespace arrangements {

// Binomial coefficients C(n, k) for k up to 12.
inline constexpr int LignesBinomes = 64;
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

inline constexpr Binomes C = CalculerBinomes();

// Pit i's place on the board turned round for the other side (its own
// inverse).
constexpr int Tournee(int i)
{
    return i < 6 ? i + 6 : i - 6;
}

// How far a sowing of `n` seeds from pit `coup` moves each wall of the board
// turned round for the other side, for the heaps an endgame table can hold:
// the sum of what it adds to the pits before the wall.
inline constexpr int GrainesSemees = 16;
using DecalagesMurs = std::array<std::array<std::array<std::int8_t, 11>, GrainesSemees + 1>, 6>;

constexpr DecalagesMurs CalculerDecalagesMurs()
{
    DecalagesMurs decalages{};
    for (int coup = 0; coup < 6; ++coup) {
        for (int n = 0; n <= GrainesSemees; ++n) {
            int ajout[12] = {};
            ajout[coup] = -n; // the pit sown loses them all
            // The pit sown is skipped: 11 pits per lap.
            int p = coup;
            for (int k = 0; k < n; ++k) {
                p = p == 11 ? 0 : p + 1;
                if (p == coup) {
                    p = p == 11 ? 0 : p + 1;
                }
                ++ajout[p];
            }
            int decalage = 0;
            for (int j = 0; j < 11; ++j) {
                decalage += ajout[Tournee(j)];
                decalages[coup][n][j] = static_cast<std::int8_t>(decalage);
            }
        }
    }
    return decalages;
}

inline constexpr DecalagesMurs DecalagesSemis = CalculerDecalagesMurs();

} // namespace arrangements

// Number of arrangements of `graines` seeds on the twelve pits (at most 52).
inline std::uint64_t NombreArrangements(int graines)
{
    return arrangements::C[static_cast<std::size_t>(graines + 11)][11];
}

// An arrangement of n seeds on 12 pits is a row of n seeds and 11 walls
// between the pits; its rank is that of the walls' places in the
// combinatorial number system.
inline std::uint64_t RangArrangement(const std::int16_t (&cases)[12])
{
    std::uint64_t r = 0;
    int mur = -1;
    for (int j = 0; j < 11; ++j) {
        mur += cases[j] + 1;
        r += arrangements::C[static_cast<std::size_t>(mur)][static_cast<std::size_t>(j + 1)];
    }
    return r;
}

// The arrangement of `graines` seeds of rank `rang`.
void ArrangementDeRang(std::uint64_t rang, int graines, std::int16_t (&cases)[12]);

// The ranks of the arrangements that the quiet moves from one board lead
// to, seen by the other side as Semer turns them round (a quiet move:
// holding at most 16 seeds, capturing nothing, leaving the other row
// seeded). The walls of the board turned round are placed once; each move
// only shifts them, by what its sowing adds before each.
class RangsApresCoupsCalmes
{
public:
    explicit RangsApresCoupsCalmes(const std::int16_t (&cases)[12])
    {
        int mur = -1;
        for (int j = 0; j < 11; ++j) {
            mur += cases[arrangements::Tournee(j)] + 1;
            murs_[j] = mur;
        }
        for (int coup = 0; coup < 6; ++coup) {
            graines_[coup] = cases[coup];
        }
    }

    // For pit `coup`, 0..5, as Semer takes the board.
    std::uint64_t operator()(int coup) const
    {
        const auto& decalage =
            arrangements::DecalagesSemis[static_cast<std::size_t>(coup)]
                                        [static_cast<std::size_t>(graines_[coup])];
        std::uint64_t r = 0;
        for (int j = 0; j < 11; ++j) {
            const auto j1 = static_cast<std::size_t>(j + 1);
            r += arrangements::C[static_cast<std::size_t>(murs_[j] + decalage[j1 - 1])][j1];
        }
        return r;
    }

private:
    int murs_[11];
    std::int16_t graines_[6];
};

// The arrangements of one seed count in the order of their ranks, from a
// given rank on, step by step or by a leap forward.
class ParcoursArrangements
{
public:
    explicit ParcoursArrangements(int graines, std::uint64_t depuis = 0);

    void Cases(std::int16_t (&cases)[12]) const;
    std::uint64_t Rang() const { return rang_; }

    // Not to be called past the last arrangement.
    void Suivant()
    {
        int j = 0;
        while (mur_[j] + 1 == mur_[j + 1]) {
            mur_[j] = j;
            ++j;
        }
        ++mur_[j];
        ++rang_;
    }

    // To the arrangement of rank `rang`, not below the current one: a few
    // steps cost less than placing every wall again.
    void Aller(std::uint64_t rang)
    {
        if (rang - rang_ > PasAuPlus) {
            Placer(rang);
            return;
        }
        while (rang_ < rang) {
            Suivant();
        }
    }

private:
    static constexpr std::uint64_t PasAuPlus = 24;
    void Placer(std::uint64_t rang);

    int graines_;
    std::uint64_t rang_ = 0;
    int mur_[12];
};

// The entries that a step of a table's build is to compute again, one bit
// each: the marks land anywhere in the table, and the fewer cache lines they
// touch the faster they go; the next step finds them 64 at a time.
class Marques
{
public:
    // As many entries, none marked.
    void Effacer(std::uint64_t entrees) { mots_.assign((entrees + 63) / 64, 0); }
    void Marquer(std::uint64_t x) { mots_[x >> 6] |= std::uint64_t{1} << (x & 63); }
    // The marks of entries 64 w to 64 w + 63, taken away.
    std::uint64_t Prendre(std::uint64_t w)
    {
        const std::uint64_t mot = mots_[w];
        mots_[w] = 0;
        return mot;
    }

private:
    std::vector<std::uint64_t> mots_;
};

// The first index from `i` on, below `fin`, where `a` and `b` differ; `fin`
// when they do not.
inline std::uint64_t ProchaineDifference(const std::int8_t* a, const std::int8_t* b,
                                         std::uint64_t i, std::uint64_t fin)
{
    for (; i + 8 <= fin; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            break;
        }
    }
    for (; i < fin; ++i) {
        if (a[i] != b[i]) {
            return i;
        }
    }
    return fin;
}

// Calls `f` with the rank of every arrangement from which a quiet move (no
// capture, the game going on) leads to `cases`, seen by the side now to move.
// The move's pit is empty afterwards and lies in 6..11; its k seeds went one
// by one into the pits after it, so taking them back, one seed more for each
// k, gives every such arrangement. Each one seed more moves a few walls by
// one place: its rank follows from the last one's through those walls only.
template <class Rappel>
void PredecesseursCalmes(const std::int16_t (&cases)[12], int graines, Rappel&& f)
{
    if ((cases[0] | cases[1] | cases[2] | cases[3] | cases[4] | cases[5]) == 0) {
        return; // the move that leaves this row empty ends the game
    }
    const auto& C = arrangements::C;
    const auto tournee = arrangements::Tournee;
    // The walls and the rank of the board turned round, the same for every
    // pit the move can have left, empty as it is.
    int murs[11];
    std::uint64_t rang = 0;
    int m = -1;
    for (int j = 0; j < 11; ++j) {
        m += cases[tournee(j)] + 1;
        murs[j] = m;
        rang += C[static_cast<std::size_t>(m)][static_cast<std::size_t>(j + 1)];
    }
    for (int depart = 6; depart < 12; ++depart) {
        if (cases[depart] != 0) {
            continue;
        }
        // Those of the board with the k seeds taken back so far in `depart`.
        int mur[11];
        for (int j = 0; j < 11; ++j) {
            mur[j] = murs[j];
        }
        std::uint64_t r = rang;
        std::int16_t a[12];
        for (int i = 0; i < 12; ++i) {
            a[i] = cases[i];
        }
        const int jDepart = tournee(depart);
        int p = depart;
        for (int k = 1; k <= graines; ++k) {
            p = p == 11 ? 0 : p + 1;
            if (p == depart) {
                p = p == 11 ? 0 : p + 1;
            }
            if (--a[p] < 0) {
                break; // more seeds would need more still
            }
            // One seed from p back to `depart`: the walls between their
            // places move by one.
            const int jP = tournee(p);
            if (jDepart < jP) {
                for (int j = jDepart; j < jP && j < 11; ++j) {
                    const auto colonne = static_cast<std::size_t>(j + 1);
                    r += C[static_cast<std::size_t>(mur[j] + 1)][colonne] -
                         C[static_cast<std::size_t>(mur[j])][colonne];
                    ++mur[j];
                }
            } else {
                for (int j = jP; j < jDepart; ++j) {
                    const auto colonne = static_cast<std::size_t>(j + 1);
                    r -= C[static_cast<std::size_t>(mur[j])][colonne] -
                         C[static_cast<std::size_t>(mur[j] - 1)][colonne];
                    --mur[j];
                }
            }
            if (p < 6 && (cases[p] == 2 || cases[p] == 3)) {
                continue; // that move captures
            }
            f(r);
        }
    }
}

} // namespace irokan::engine
