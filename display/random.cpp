// The game's random generator: a 24-bit linear congruential sequence.
//
// It starts from the same state at every program start, so the first title
// screen always shows the same stars; a new game seeds it from the clock.
#include <bit>
#include <cstdint>

#include "display/display_state.h"

namespace {
constexpr std::uint32_t stateMask = (1u << 24) - 1;
constexpr std::uint64_t multiplier = 16598013;
constexpr std::uint64_t increment = 12820163;
}  // namespace

float randomUniform() {
    display.randomState = static_cast<std::uint32_t>((display.randomState * multiplier + increment) & stateMask);
    return static_cast<float>(display.randomState) / static_cast<float>(1u << 24);
}

// The seed's two most significant 16-bit words, combined by exclusive or,
// replace bits 8..23 of the state; bits 0..7 stay.
void seedRandom(double seed) {
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    const auto mixed = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    display.randomState = (display.randomState & 0xFF) | (mixed << 8);
}
