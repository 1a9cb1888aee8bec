#include "game/regles.h"

#include <limits>

namespace irokan::game {

namespace {

// Counts are 16-bit: a sum beyond the range stays at its bound, as reading
// it back from a score box always did.
qint16 Saturer(int v)
{
    if (v > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
    if (v < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
    return qint16(v);
}

} // namespace

int DeroulementCoup::GrainesPrises() const
{
    int n = 0;
    for (const PriseFaite& p : prises)
        n += p.graines;
    return n;
}

bool CoupPermis(const Plateau& g, Cote joueur, int p)
{
    return DansRangee(p, joueur) && g[p] != 0;
}

DeroulementCoup JouerCoup(const EtatPartie& avant, Cote joueur, qint16 alveole)
{
    DeroulementCoup d;
    d.joueur = joueur;
    d.alveole = alveole;
    EtatPartie& e = d.apres;
    e = avant;
    const Cote adversaire = Adversaire(joueur);

    const qint16 n = e.Grille[alveole];
    e.Grille[alveole] = 0;

    // Sow; the emptied pit never receives a seed of its own move.
    d.semis.reserve(std::size_t(qMax<qint16>(n, 0)));
    qint16 pos = alveole;
    for (int k = 0; k < n; ++k) {
        pos = qint16(pos + 1);
        if (pos > 11) pos = 0;
        if (pos == alveole) {
            pos = qint16(pos + 1);
            if (pos > 11) pos = 0;
        }
        e.Grille[pos] = Saturer(e.Grille[pos] + 1);
        d.semis.push_back({pos, e.Grille[pos]});
    }

    e.NbCoupsSansPrise = Saturer(e.NbCoupsSansPrise + 1);

    // Capture backwards from the last pit, never leaving the opponent's row.
    while (DansRangee(pos, adversaire) && (e.Grille[pos] == 2 || e.Grille[pos] == 3)) {
        e.NbCoupsSansPrise = 0;
        e.Prises(joueur) = Saturer(e.Prises(joueur) + e.Grille[pos]);
        d.prises.push_back({pos, e.Grille[pos], e.Prises(joueur)});
        e.Grille[pos] = 0;
        pos = qint16(pos - 1);
    }

    // Empty-row rule: the player left without seeds gets every seed that
    // remains (all in the mover's row), and the game ends there, whatever the
    // number of seeds a position set up by hand holds.
    bool rangeeVide = true;
    for (int g = 0; g < NbAlveoles; ++g)
        if (DansRangee(g, adversaire) && e.Grille[g] != 0) rangeeVide = false;
    e.FinRangeeVide = rangeeVide;
    if (rangeeVide) {
        d.rangeeVide = true;
        int restent = 0;
        for (int g = 0; g < NbAlveoles; ++g) {
            restent += e.Grille[g];
            e.Grille[g] = 0;
        }
        e.Prises(adversaire) = Saturer(e.Prises(adversaire) + restent);
    }

    e.Trait = adversaire;
    d.resultat = e.Resultat();
    return d;
}

} // namespace irokan::game
