#include "engine/evaluation.h"

namespace irokan::engine {

std::int16_t EcartPrises(const GrilleVirtuelle& Position)
{
    // Worked in int so that captured counts far beyond a real game cannot
    // wrap before the limit applies; inside the limit the result is the same.
    int t = 2 * (Position.PrisesC - Position.PrisesH);
    if (t > 100) {
        t = 100;
    }
    if (t < -100) {
        t = -100;
    }
    return static_cast<std::int16_t>(t);
}

std::int32_t EcartMobilite(const GrilleVirtuelle& Position)
{
    std::int32_t k = 0;
    for (int i = 6; i < 12; ++i) {
        k += Position.Cases[i] > 0 ? 1 : 0;
    }
    for (int i = 0; i < 6; ++i) {
        k -= Position.Cases[i] > 0 ? 1 : 0;
    }
    return 16 * k;
}

std::int16_t Evaluer(const GrilleVirtuelle& Position)
{
    std::int16_t score = 0;
    score = static_cast<std::int16_t>(score + 20 * EcartPrises(Position));
    score = static_cast<std::int16_t>(score + EcartMobilite(Position));
    return score;
}

} // namespace irokan::engine
