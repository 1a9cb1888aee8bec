// Static score of a search position, always from the top side's (the
// computer's) point of view, whoever is to move: a capture term and a
// mobility term. Used where the search stops without the game being decided.
#pragma once

#include <cstdint>

#include "engine/grillevirtuelle.h"

namespace irokan::engine {

// Twice the capture difference PrisesC - PrisesH, held within -100..100.
std::int16_t EcartPrises(const GrilleVirtuelle& Position);

// 16 times (occupied top pits - occupied bottom pits), in -96..96.
std::int32_t EcartMobilite(const GrilleVirtuelle& Position);

// 20 * EcartPrises + EcartMobilite: one seed of capture difference is worth
// 40 points, one pit of mobility 16.
std::int16_t Evaluer(const GrilleVirtuelle& Position);

} // namespace irokan::engine
