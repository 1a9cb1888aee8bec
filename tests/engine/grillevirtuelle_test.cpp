/*
 * Checks JouerVirtuel, which plays one move on a GrilleVirtuelle and returns the new grid, in two
 * ways: against the hand-worked positions in Cas_, and against JouerLitteralement, a seed-by-seed
 * replay of the rule, on many random positions. Grids are built with Grille, compared byte for
 * byte with Egales and printed with Texte in failure messages. In both tests the side whose
 * TourCalculateur is Vrai plays pits 6 to 11 and scores in PrisesC, and the other side plays pits
 * 0 to 5 and scores in PrisesH.
 */
#include "engine/grillevirtuelle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

using irokan::engine::Faux;
using irokan::engine::GrilleVirtuelle;
using irokan::engine::JouerVirtuel;
using irokan::engine::Vrai;

// Values fill Cases from index 0 in order, and pits not given stay zero from the value-initialised
// grid; the list must not hold more values than Cases has.
GrilleVirtuelle Grille(std::initializer_list<std::int16_t> cases, std::int16_t prisesH,
                       std::int16_t prisesC, std::int16_t tour)
{
    GrilleVirtuelle g{};
    int i = 0;
    for (const auto c : cases) {
        g.Cases[i++] = c;
    }
    g.PrisesH = prisesH;
    g.PrisesC = prisesC;
    g.TourCalculateur = tour;
    return g;
}

// Prints every entry of Cases, slot 12 included, then both capture counts and the turn flag, so a
// failing comparison shows the whole grid.
std::string Texte(const GrilleVirtuelle& g)
{
    std::string s;
    for (const auto c : g.Cases) {
        s += std::to_string(c) + ' ';
    }
    return s + "| H " + std::to_string(g.PrisesH) + " C " + std::to_string(g.PrisesC) + " tour " +
           std::to_string(g.TourCalculateur);
}

bool Egales(const GrilleVirtuelle& a, const GrilleVirtuelle& b)
{
    // The whole object is compared byte for byte, so every slot of Cases, slot 12 included, and
    // every field must match.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One hand-worked move: the grid before, the pit played and the exact grid expected after it.
struct Cas
{
    const char* nom;
    GrilleVirtuelle avant;
    std::int16_t coup;
    GrilleVirtuelle apres;
};

// Each case also checks that the side to move flips and that the source is
// left as it was.
const Cas Cas_[] = {
    {"12 graines depuis 0 : le trou vidé est sauté, la dernière tombe chez soi",
     Grille({12, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 3, 5, Faux), 0,
     Grille({0, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, 3, 5, Vrai)},
    {"22 graines depuis 8 : deux tours complets, la dernière en 7, rien pris",
     Grille({1, 1, 1, 1, 1, 1, 0, 0, 22, 0, 0, 0}, 0, 0, Vrai), 8,
     Grille({3, 3, 3, 3, 3, 3, 2, 2, 0, 2, 2, 2}, 0, 0, Faux)},
    {"25 graines depuis 10 : deux tours puis 11, 0, 1 ; prise en 1 et 0",
     Grille({0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 25, 0}, 0, 0, Vrai), 10,
     Grille({0, 0, 6, 2, 2, 2, 2, 2, 2, 2, 0, 3}, 0, 6, Faux)},
    {"le haut prend 1 puis 0 et ne revient pas en 11",
     Grille({1, 2, 0, 4, 0, 0, 0, 0, 0, 0, 3, 1}, 0, 0, Vrai), 10,
     Grille({0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2}, 0, 5, Faux)},
    {"le haut joue 11 (2 graines) sur 0 = 1 et 1 = 2 : 5 prises",
     Grille({1, 2, 0, 4, 0, 0, 3, 0, 0, 0, 0, 2}, 0, 0, Vrai), 11,
     Grille({0, 0, 0, 4, 0, 0, 3, 0, 0, 0, 0, 0}, 0, 5, Faux)},
    {"le bas prend 8, 7, 6 et s'arrête au bord, même avec 2 en 5",
     Grille({0, 0, 0, 0, 4, 1, 1, 2, 1, 5, 0, 0}, 0, 0, Faux), 4,
     Grille({0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0}, 7, 0, Vrai)},
    {"la chaîne s'arrête sur un 4 même si 2 suit",
     Grille({1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 0, 0, Vrai), 11,
     Grille({2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 2, Faux)},
    {"la chaîne s'arrête sur un 1 même si 3 suit",
     Grille({2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 0, 0, Vrai), 11,
     Grille({3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 2, Faux)},
    {"dernière graine chez l'adversaire à 4 : rien pris",
     Grille({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 0, Vrai), 11,
     Grille({4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, Faux)},
    {"dernière graine chez soi sur 2 : rien pris",
     Grille({1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}, 0, 0, Vrai), 6,
     Grille({1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}, 0, 0, Faux)},
    {"toute la rangée prise, puis le reste du haut va au bas",
     Grille({1, 1, 0, 0, 0, 0, 3, 0, 5, 0, 0, 2}, 10, 20, Vrai), 11,
     Grille({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 18, 24, Faux)},
    {"le haut ne nourrit pas le bas vide : ses graines vont au bas",
     Grille({0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 4, 0}, 21, 20, Vrai), 6,
     Grille({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 28, 20, Faux)},
    {"le bas ne nourrit pas le haut vide : ses graines vont au haut",
     Grille({3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 20, 24, Faux), 2,
     Grille({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 20, 28, Vrai)},
    {"le bas vide son propre camp : rien ne se passe",
     Grille({0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}, 23, 23, Faux), 5,
     Grille({0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}, 23, 23, Vrai)},
};

TEST(JouerVirtuel, Cas)
{
    for (const auto& c : Cas_) {
        SCOPED_TRACE(c.nom);
        // Slot 12 is neither read nor written: a value there must come through
        // untouched and change nothing else.
        for (const std::int16_t douze : {std::int16_t{0}, std::int16_t{99}}) {
            GrilleVirtuelle avant = c.avant;
            // The source and the expectation get the same slot-12 value, so Egales fails if
            // JouerVirtuel alters that slot.
            avant.Cases[12] = douze;
            const GrilleVirtuelle copie = avant;
            GrilleVirtuelle attendu = c.apres;
            attendu.Cases[12] = douze;

            const GrilleVirtuelle apres = JouerVirtuel(avant, c.coup);
            EXPECT_TRUE(Egales(apres, attendu)) << Texte(apres) << "\nattendu " << Texte(attendu);
            // The source is taken by const reference and must come back identical to its copy.
            EXPECT_TRUE(Egales(avant, copie)) << "la source a changé";
        }
    }
}

// The rule played literally, one seed and one pit at a time, to check the
// fast kernel (which deals whole laps at once) on many random positions,
// heaps of several laps included.
GrilleVirtuelle JouerLitteralement(const GrilleVirtuelle& Source, int Coup)
{
    GrilleVirtuelle R = Source;
    const bool haut = Source.TourCalculateur == Vrai;
    R.TourCalculateur = haut ? Faux : Vrai;
    // The pit is emptied before sowing, and with 12 or more seeds the sowing skips it when it
    // comes round: in the first case, 12 seeds from pit 0 put one in each of pits 1 to 11, and the
    // twelfth goes to pit 1, not pit 0.
    int n = Source.Cases[Coup];
    R.Cases[Coup] = 0;
    int p = Coup;
    while (n-- > 0) {
        p = p + 1;
        if (p > 11) {
            p = 0;
        }
        if (p == Coup) {
            p = p + 1;
            if (p > 11) {
                p = 0;
            }
        }
        R.Cases[p]++;
    }
    // For the high side the opponent's row is pits 0 to 5, and for the low side it is pits 6 to
    // 11; captures go to the mover's count, and the spill-over further down goes to the other
    // side's count.
    const auto adverse = [haut](int i) { return haut ? i <= 5 : i >= 6; };
    auto& miens = haut ? R.PrisesC : R.PrisesH;
    auto& siens = haut ? R.PrisesH : R.PrisesC;
    // The chain walks back from the last pit while it stays in the opponent's row and each pit
    // holds 2 or 3; p >= 0 ends a high-side chain at pit 0 instead of wrapping to 11, and for the
    // low side the row test stops it at pit 6.
    while (p >= 0 && adverse(p) && (R.Cases[p] == 2 || R.Cases[p] == 3)) {
        miens += R.Cases[p];
        R.Cases[p] = 0;
        --p;
    }
    // After the captures, if the opponent's row is empty, every seed left on the board goes to the
    // opponent's count, whether capture emptied the row or the move never fed it.
    int reste = 0;
    for (int i = 0; i < 12; ++i) {
        reste += adverse(i) ? R.Cases[i] : 0;
    }
    if (reste == 0) {
        for (int i = 0; i < 12; ++i) {
            siens += R.Cases[i];
            R.Cases[i] = 0;
        }
    }
    return R;
}

TEST(JouerVirtuel, CommeLaRegleGraineAGraine)
{
    // The fixed seed makes a failure replay the same positions.
    std::mt19937 alea(20240611);
    for (int essai = 0; essai < 200000; ++essai) {
        GrilleVirtuelle g{};
        // Mostly small heaps, sometimes big ones that lap the board.
        const unsigned plafond = essai % 4 == 0 ? 40 : 6;
        for (int i = 0; i < 12; ++i) {
            g.Cases[i] = static_cast<std::int16_t>(alea() % plafond);
        }
        g.PrisesH = static_cast<std::int16_t>(alea() % 25);
        g.PrisesC = static_cast<std::int16_t>(alea() % 25);
        g.TourCalculateur = alea() % 2 ? Vrai : Faux;
        // Only the pits of the side to move are drawn, and empty ones are skipped, so both
        // functions see only legal moves.
        const int debut = g.TourCalculateur == Vrai ? 6 : 0;
        const int coup = debut + static_cast<int>(alea() % 6);
        if (g.Cases[coup] == 0) {
            continue;
        }
        const GrilleVirtuelle attendu = JouerLitteralement(g, coup);
        const GrilleVirtuelle obtenu = JouerVirtuel(g, static_cast<std::int16_t>(coup));
        ASSERT_TRUE(Egales(obtenu, attendu))
            << "coup " << coup << " sur " << Texte(g) << "\nobtenu  " << Texte(obtenu)
            << "\nattendu " << Texte(attendu);
    }
}

} // namespace
