/*
 * Runs each row of a table of capture counts and moves without capture through Vainqueur on an
 * all-zero board, and compares the verdict with the expected one, naming the row when it fails.
 * The counts are wrapped in CompteC and CompteH so that the static checks at the end can demand
 * that argument order at compile time.
 */
#include "engine/coupcalculateur.h"
#include "game/vainqueur.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

using irokan::engine::CompteC;
using irokan::engine::CompteH;
using irokan::game::EnCours;
using irokan::game::GagneBas;
using irokan::game::GagneHaut;
using irokan::game::PartieNulle;
using irokan::game::Plateau;
using irokan::game::Vainqueur;

struct Cas
{
    const char* nom;
    // Top count, bottom count, and moves without capture; nbGC 25 against 3 gives GagneHaut, so
    // nbGC belongs to the top.
    qint16 nbGC, nbGH, sansPrise;
    qint16 attendu;
};

// The rows sit on the edges of each rule: 24 against 10 with 49 moves goes on, while the same
// counts with 50 moves give GagneHaut.
const Cas Cas_[] = {
    {"le haut dépasse 24", 25, 3, 0, GagneHaut},
    {"le bas dépasse 24", 4, 25, 0, GagneBas},
    {"24 partout : nulle par la somme", 24, 24, 0, PartieNulle},
    {"somme 47, le haut devant", 24, 23, 0, GagneHaut},
    {"somme 47, le bas devant", 20, 27, 0, GagneBas},
    {"somme 47 avant le seuil de 24", 23, 24, 0, GagneBas},
    {"somme 48 après la règle de la rangée vide", 28, 20, 0, GagneHaut},
    {"somme 46 : la partie continue", 23, 23, 0, EnCours},
    {"24 n'est pas plus de 24", 24, 10, 49, EnCours},
    {"limite de 50 coups atteinte, le haut devant", 24, 10, 50, GagneHaut},
    {"limite de 50 coups, égalité", 12, 12, 50, PartieNulle},
    {"limite de 50 coups, le bas devant", 3, 9, 50, GagneBas},
    {"au-delà de la limite", 9, 3, 120, GagneHaut},
    {"début de partie", 0, 0, 0, EnCours},
    {"comptes saturés : pas de débordement de la somme", 32767, 32767, 0, PartieNulle},
};

TEST(Vainqueur, OrdreDesTests)
{
    // The board stays all zeros in every row, so rows differ only in their counts and sansPrise.
    Plateau g{};
    for (const Cas& c : Cas_)
        EXPECT_EQ(Vainqueur(g, CompteC(c.nbGC), CompteH(c.nbGH), c.sansPrise), c.attendu) << c.nom;
}

} // namespace

// The end test takes the top count first, the search the bottom count first:
// a swapped call, or a bare number, must not compile.
static_assert(std::is_invocable_v<decltype(&Vainqueur), const Plateau&, CompteC, CompteH, qint16>);
static_assert(!std::is_invocable_v<decltype(&Vainqueur), const Plateau&, CompteH, CompteC, qint16>);
static_assert(!std::is_invocable_v<decltype(&Vainqueur), const Plateau&, qint16, qint16, qint16>);
// The search must refuse the top-first order that Vainqueur takes.
static_assert(!std::is_invocable_v<decltype(&irokan::engine::CoupCalculateur), const std::int16_t*,
                                   CompteC, CompteH, std::int16_t>);
