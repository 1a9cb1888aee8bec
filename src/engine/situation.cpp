#include "engine/situation.h"

namespace irokan::engine {

Situation SituationDepuis(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                          std::int16_t nbCoupsSansPrise, Trait trait)
{
    // The top side sees the board turned round: its pits 6..11 come first.
    const int decalage = trait == Trait::Haut ? 6 : 0;
    Situation s{};
    for (int i = 0; i < 12; ++i) {
        s.cases[i] = cases[(i + decalage) % 12];
    }
    s.prisesJoueur = trait == Trait::Haut ? std::int32_t{prisesC} : std::int32_t{prisesH};
    s.prisesAdversaire = trait == Trait::Haut ? std::int32_t{prisesH} : std::int32_t{prisesC};
    s.sansPrise = nbCoupsSansPrise;
    return s;
}

} // namespace irokan::engine
