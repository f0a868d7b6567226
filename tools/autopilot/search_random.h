// The planner's own random numbers: the same sequence on every machine, so
// that a plan can be made again exactly.
#pragma once

#include <cstdint>

class SearchRandom {
public:
    explicit SearchRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // Uniform in [low, high).
    double between(double low, double high) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        const double unit = static_cast<double>(state_ >> 11) / 9007199254740992.0;
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_;
};
