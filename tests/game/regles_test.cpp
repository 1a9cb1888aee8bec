// The rules step alone: what a move sows, captures and leaves, without the
// window. The animated move and the saved games rest on it.
#include "game/regles.h"

#include "game/vainqueur.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace irokan::game {
namespace {

using Cases = std::array<qint16, 12>;

EtatPartie Etat(const Cases& cases, qint16 h, qint16 c, qint16 sansPrise = 0)
{
    EtatPartie e;
    for (int i = 0; i < 12; ++i)
        e.Grille[i] = cases[i];
    e.PrisesH = h;
    e.PrisesC = c;
    e.NbCoupsSansPrise = sansPrise;
    return e;
}

std::vector<int> Semees(const DeroulementCoup& d)
{
    std::vector<int> v;
    for (const GraineSemee& g : d.semis)
        v.push_back(g.alveole);
    return v;
}

std::vector<int> Prises(const DeroulementCoup& d)
{
    std::vector<int> v;
    for (const PriseFaite& p : d.prises)
        v.push_back(p.alveole);
    return v;
}

struct Cas
{
    const char* nom;
    Cases avant;
    qint16 h, c;
    Cote joueur;
    qint16 alveole;
    std::vector<int> semees, prises;
    Cases apres;
    qint16 hApres, cApres, sansPriseApres;
    bool rangeeVide;
};

const Cas Cas_[] = {
    {"quatre graines de la case 2, la case 6 prise",
     {4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4},
     0,
     3,
     Cote::H,
     2,
     {3, 4, 5, 6},
     {6},
     {4, 4, 0, 5, 5, 5, 0, 4, 4, 4, 4, 4},
     2,
     3,
     0,
     false},
    {"douze graines de la case 0 sautent la case vidée",
     {12, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
     0,
     0,
     Cote::H,
     0,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1},
     {},
     {0, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
     0,
     0,
     8,
     false},
    {"la prise du haut s'arrête au bord de la rangée",
     {1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 2, 2},
     5,
     5,
     Cote::C,
     11,
     {0, 1},
     {1, 0},
     {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0},
     5,
     9,
     0,
     false},
    {"une case de quatre arrête la chaîne",
     {4, 4, 4, 4, 5, 1, 1, 1, 3, 1, 4, 4},
     5,
     7,
     Cote::H,
     4,
     {5, 6, 7, 8, 9},
     {9},
     {4, 4, 4, 4, 0, 2, 2, 2, 4, 0, 4, 4},
     7,
     7,
     0,
     false},
    {"la rangée adverse vidée donne tout à l'adversaire",
     {2, 2, 2, 2, 0, 1, 1, 0, 0, 0, 0, 0},
     18,
     20,
     Cote::H,
     5,
     {6},
     {6},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     20,
     28,
     0,
     true},
};

TEST(Regles, CeQueFaitUnCoup)
{
    for (const Cas& c : Cas_) {
        const DeroulementCoup d = JouerCoup(Etat(c.avant, c.h, c.c, 7), c.joueur, c.alveole);
        EXPECT_EQ(Semees(d), c.semees) << c.nom;
        EXPECT_EQ(Prises(d), c.prises) << c.nom;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(d.apres.Grille[i], c.apres[i]) << c.nom << ", case " << i;
        EXPECT_EQ(d.apres.PrisesH, c.hApres) << c.nom;
        EXPECT_EQ(d.apres.PrisesC, c.cApres) << c.nom;
        EXPECT_EQ(d.apres.NbCoupsSansPrise, c.sansPriseApres) << c.nom;
        EXPECT_EQ(d.rangeeVide, c.rangeeVide) << c.nom;
        EXPECT_EQ(d.apres.Trait, Adversaire(c.joueur)) << c.nom;
        EXPECT_EQ(d.resultat, d.apres.Resultat()) << c.nom;
        // Each seed sown shows the count it makes, each capture the mover's
        // count after it: what the animation draws step by step.
        Cases compte = c.avant;
        compte[c.alveole] = 0;
        for (const GraineSemee& g : d.semis)
            EXPECT_EQ(g.apres, ++compte[g.alveole]) << c.nom << ", case " << g.alveole;
        int total = c.joueur == Cote::H ? c.h : c.c;
        for (const PriseFaite& p : d.prises) {
            EXPECT_EQ(p.graines, compte[p.alveole]) << c.nom;
            EXPECT_EQ(p.total, total += p.graines) << c.nom;
        }
    }
}

TEST(Regles, LaFinSelonLesComptes)
{
    // Pit 6 taken brings the bottom side past 24.
    const DeroulementCoup gagne =
        JouerCoup(Etat({3, 3, 0, 0, 0, 1, 1, 0, 0, 3, 4, 0}, 23, 10), Cote::H, 5);
    EXPECT_EQ(gagne.resultat, GagneBas);
    // The fiftieth move without capture ends a game.
    const DeroulementCoup limite =
        JouerCoup(Etat({0, 0, 0, 0, 0, 1, 3, 3, 3, 3, 3, 3}, 10, 17, 49), Cote::H, 5);
    EXPECT_EQ(limite.apres.NbCoupsSansPrise, 50);
    EXPECT_EQ(limite.resultat, GagneHaut);
}

TEST(Regles, LaRangeeVideDonneLesGrainesRestantesEtFinitLaPartie)
{
    // Positions set up by hand hold any number of seeds: the side left
    // without any gets those really left, and the game ends on the counts
    // even when they are far from 47.
    const struct
    {
        const char* nom;
        Cases avant;
        qint16 h, c;
        Cote joueur;
        qint16 alveole;
        qint16 hApres, cApres, resultat;
    } cas[] = {
        {"la prise vide la rangée, rien ne reste",
         {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
         0,
         0,
         Cote::H,
         5,
         2,
         0,
         GagneBas},
        {"le haut prend, la graine qui lui reste va au bas",
         {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
         0,
         0,
         Cote::C,
         11,
         1,
         2,
         GagneHaut},
        {"ce qui reste égalise",
         {2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
         0,
         0,
         Cote::H,
         5,
         2,
         2,
         PartieNulle},
        {"la rangée adverse déjà vide, le coup ne la nourrit pas",
         {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 2},
         1,
         9,
         Cote::C,
         8,
         6,
         9,
         GagneHaut},
        {"48 graines : comme toujours",
         {2, 2, 2, 2, 0, 1, 1, 0, 0, 0, 0, 0},
         18,
         20,
         Cote::H,
         5,
         20,
         28,
         GagneHaut},
    };
    for (const auto& c : cas) {
        const DeroulementCoup d = JouerCoup(Etat(c.avant, c.h, c.c, 3), c.joueur, c.alveole);
        EXPECT_TRUE(d.rangeeVide) << c.nom;
        EXPECT_TRUE(d.apres.FinRangeeVide) << c.nom;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(d.apres.Grille[i], 0) << c.nom << ", case " << i;
        EXPECT_EQ(d.apres.PrisesH, c.hApres) << c.nom;
        EXPECT_EQ(d.apres.PrisesC, c.cApres) << c.nom;
        EXPECT_EQ(d.resultat, c.resultat) << c.nom;
        EXPECT_EQ(d.apres.Resultat(), c.resultat) << c.nom;
    }

    // A move that leaves a seed in the other row does not end the game, and
    // does not carry the end of an earlier state.
    EtatPartie fini = Etat({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, 3, 1);
    fini.FinRangeeVide = true;
    const DeroulementCoup suite = JouerCoup(fini, Cote::H, 4);
    EXPECT_FALSE(suite.rangeeVide);
    EXPECT_FALSE(suite.apres.FinRangeeVide);
    EXPECT_EQ(suite.resultat, EnCours);
}

TEST(Regles, CoupPermis)
{
    const EtatPartie e = Etat({0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 0, 0);
    EXPECT_FALSE(CoupPermis(e.Grille, Cote::H, 0)); // empty
    EXPECT_TRUE(CoupPermis(e.Grille, Cote::H, 5));
    EXPECT_FALSE(CoupPermis(e.Grille, Cote::H, 6)); // the other row
    EXPECT_TRUE(CoupPermis(e.Grille, Cote::C, 6));
    EXPECT_FALSE(CoupPermis(e.Grille, Cote::C, 11));
    EXPECT_FALSE(CoupPermis(e.Grille, Cote::C, 12)); // no pit
    EXPECT_FALSE(CoupPermis(e.Grille, Cote::H, -1));
}

} // namespace
} // namespace irokan::game
