#include "solveur.h"

#include <algorithm>
#include <cassert>

#include "engine/grillevirtuelle.h"

namespace irokan::tests {

int Fin(int prisesC, int prisesH, int sansPrise)
{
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

int Solveur::Resultat(const PositionJeu& p)
{
    // Pits of up to 15 seeds, counts up to 63 and the moves without capture
    // make the key.
    std::uint64_t cle = 0;
    for (const auto c : p.cases) {
        assert(c >= 0 && c < 16);
        cle = cle << 4 | static_cast<std::uint64_t>(c);
    }
    const int mobile = p.haut ? p.prisesC : p.prisesH;
    assert(mobile >= 0 && mobile < 64 && p.sansPrise < 64);
    cle = (cle << 6 | static_cast<std::uint64_t>(mobile)) << 6 |
          static_cast<std::uint64_t>(p.sansPrise);
    cle = cle << 1 | (p.haut ? 1u : 0u);
    // 48 seeds in all: the board and one count give the other count.
    if (const auto i = connus_.find(cle); i != connus_.end()) {
        return i->second;
    }

    int meilleur = -2;
    const int debut = p.haut ? 6 : 0;
    for (int coup = debut; coup < debut + 6; ++coup) {
        if (p.cases[coup] == 0) {
            continue;
        }
        const PositionJeu q = Apres(p, coup);
        const int fin = Fin(q.prisesC, q.prisesH, q.sansPrise);
        const int v = fin == 2 ? -Resultat(q) : p.haut ? fin : -fin;
        meilleur = std::max(meilleur, v);
    }
    assert(meilleur > -2);
    connus_.emplace(cle, static_cast<std::int8_t>(meilleur));
    return meilleur;
}

} // namespace irokan::tests
