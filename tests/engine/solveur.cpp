/*
 * Solves small positions by exhaustive search, for use as a reference in tests. Apres plays a move
 * through JouerVirtuel and tracks the count of moves without capture, and Fin and FinApres judge
 * the result from the top side's view. Resultat and Ecart are negamax searches: each playable
 * pit's value is either the final result or the negated value of the next position. Each search
 * keeps its own Memoire, keyed by the packed position from CleDe. Memoire is an open-addressing
 * table that doubles in size as it fills.
 */
#include "solveur.h"

#include <algorithm>
#include <cassert>

#include "engine/grillevirtuelle.h"

namespace irokan::tests {

int Fin(int prisesC, int prisesH, int sansPrise)
{
    // A total of 47 or more settles the game on the counts before the 24 threshold or the
    // no-capture count is looked at.
    if (prisesC + prisesH >= 47) {
        return prisesH > prisesC ? -1 : prisesC > prisesH ? 1 : 0;
    }
    if (prisesC > 24) {
        return 1;
    }
    if (prisesH > 24) {
        return -1;
    }
    if (sansPrise < 50) {
        return 2;
    }
    return prisesC > prisesH ? 1 : prisesC == prisesH ? 0 : -1;
}

PositionJeu Apres(const PositionJeu& p, int coup)
{
    engine::GrilleVirtuelle g{};
    for (int i = 0; i < 12; ++i) {
        g.Cases[i] = p.cases[i];
    }
    g.PrisesH = static_cast<std::int16_t>(p.prisesH);
    g.PrisesC = static_cast<std::int16_t>(p.prisesC);
    g.TourCalculateur = p.haut ? engine::Vrai : engine::Faux;
    const engine::GrilleVirtuelle r = engine::JouerVirtuel(g, static_cast<std::int16_t>(coup));
    PositionJeu q{};
    for (int i = 0; i < 12; ++i) {
        q.cases[i] = r.Cases[i];
    }
    q.prisesH = r.PrisesH;
    q.prisesC = r.PrisesC;
    // Only a capture raises the mover's own count.
    const bool prise = p.haut ? r.PrisesC > p.prisesC : r.PrisesH > p.prisesH;
    q.sansPrise = prise ? 0 : p.sansPrise + 1;
    q.haut = !p.haut;
    return q;
}

int FinApres(const PositionJeu& q)
{
    // A move leaves the board empty only by the empty-row rule: the side
    // without seeds then holds all that were left.
    bool vide = true;
    for (const auto c : q.cases) {
        vide = vide && c == 0;
    }
    if (vide) {
        return q.prisesC > q.prisesH ? 1 : q.prisesC == q.prisesH ? 0 : -1;
    }
    return Fin(q.prisesC, q.prisesH, q.sansPrise);
}

Solveur::Cle Solveur::CleDe(const PositionJeu& p)
{
    // Pits of up to 15 seeds, counts up to 255 and the moves without capture.
    Cle cle{0, 0};
    for (const auto c : p.cases) {
        assert(c >= 0 && c < 16);
        // The 12 pits take 4 bits each, 48 bits in all, with pit 0 in the highest nibble.
        cle.cases = cle.cases << 4 | static_cast<std::uint64_t>(c);
    }
    assert(p.prisesH >= 0 && p.prisesH < 256 && p.prisesC >= 0 && p.prisesC < 256);
    assert(p.sansPrise >= 0 && p.sansPrise < 64);
    // The layout is prisesH in bits 16 to 23, prisesC in bits 8 to 15, sansPrise in bits 1 to 6,
    // and the side to move in bit 0. Searched positions always have sansPrise under 50, because
    // Fin ends the game at 50, so the 64 bound holds.
    cle.reste = static_cast<std::uint32_t>(p.prisesH) << 16 |
                static_cast<std::uint32_t>(p.prisesC) << 8 |
                static_cast<std::uint32_t>(p.sansPrise) << 1 | (p.haut ? 1u : 0u);
    return cle;
}

std::size_t Solveur::Memoire::Place(const Cle& cle) const
{
    // splitmix64's finaliser: the packed pits differ in their low bits only
    // for the last pits, and a power-of-two table keeps the low bits.
    std::uint64_t h = cle.cases ^ (std::uint64_t{cle.reste} * 0x9e3779b97f4a7c15ull);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    h ^= h >> 31;
    // The mask works because Agrandir only ever makes sizes that are a power of two: 65536, then
    // doubling each time.
    return static_cast<std::size_t>(h) & (entrees_.size() - 1);
}

const std::int16_t* Solveur::Memoire::Trouver(const Cle& cle) const
{
    if (entrees_.empty()) {
        return nullptr;
    }
    // Garder keeps the table at most half full, so an empty slot always exists and this probe
    // stops.
    for (std::size_t i = Place(cle);; i = (i + 1) & (entrees_.size() - 1)) {
        const Entree& e = entrees_[i];
        if (!e.pleine) {
            return nullptr;
        }
        if (e.cle == cle) {
            return &e.valeur;
        }
    }
}

void Solveur::Memoire::Garder(const Cle& cle, std::int16_t valeur)
{
    // At most half full, so that a search for a missing key ends soon.
    if (2 * (nombre_ + 1) > entrees_.size()) {
        Agrandir();
    }
    for (std::size_t i = Place(cle);; i = (i + 1) & (entrees_.size() - 1)) {
        Entree& e = entrees_[i];
        if (!e.pleine) {
            e = Entree{cle, valeur, true};
            ++nombre_;
            return;
        }
        if (e.cle == cle) {
            e.valeur = valeur;
            return;
        }
    }
}

void Solveur::Memoire::Agrandir()
{
    // The new, larger array is swapped in, and the old entries are put back through Garder. That
    // call never grows again, because the size has just doubled.
    std::vector<Entree> anciennes(entrees_.empty() ? std::size_t{1} << 16 : 2 * entrees_.size());
    anciennes.swap(entrees_);
    nombre_ = 0;
    for (const Entree& e : anciennes) {
        if (e.pleine) {
            Garder(e.cle, e.valeur);
        }
    }
}

int Solveur::Resultat(const PositionJeu& p)
{
    const Cle cle = CleDe(p);
    if (const auto* v = resultats_.Trouver(cle)) {
        return *v;
    }
    // -2 is below every result, so the first playable pit always replaces it. The assert then
    // checks that some pit was playable.
    int meilleur = -2;
    const int debut = p.haut ? 6 : 0;
    for (int coup = debut; coup < debut + 6; ++coup) {
        if (p.cases[coup] == 0) {
            continue;
        }
        const PositionJeu q = Apres(p, coup);
        const int fin = FinApres(q);
        // fin is from the top side's view, so it is negated for the bottom side. A game that goes
        // on takes the negated value of the reply's search, because q has the other side to move.
        const int v = fin == 2 ? -Resultat(q) : p.haut ? fin : -fin;
        meilleur = std::max(meilleur, v);
    }
    assert(meilleur > -2);
    resultats_.Garder(cle, static_cast<std::int16_t>(meilleur));
    return meilleur;
}

int Solveur::EcartApres(const PositionJeu& p, int coup)
{
    const PositionJeu q = Apres(p, coup);
    if (FinApres(q) != 2) {
        // The game ended here, so the difference is read straight from the counts for the mover:
        // prisesC - prisesH when the top side moved.
        return p.haut ? q.prisesC - q.prisesH : q.prisesH - q.prisesC;
    }
    return -Ecart(q);
}

int Solveur::Ecart(const PositionJeu& p)
{
    const Cle cle = CleDe(p);
    if (const auto* v = ecarts_.Trouver(cle)) {
        return *v;
    }
    int meilleur = -100000;
    const int debut = p.haut ? 6 : 0;
    for (int coup = debut; coup < debut + 6; ++coup) {
        if (p.cases[coup] != 0) {
            meilleur = std::max(meilleur, EcartApres(p, coup));
        }
    }
    assert(meilleur > -100000);
    ecarts_.Garder(cle, static_cast<std::int16_t>(meilleur));
    return meilleur;
}

} // namespace irokan::tests
