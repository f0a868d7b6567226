// A note of a one-off sound, as the synthesiser plays it.
#pragma once

#include <cstdint>

namespace synth {

enum class Wave : std::uint8_t { Square, Triangle, Sawtooth, Sine, Noise };
enum class Fade : std::uint8_t { Linear, Squared };  // how a note dies away after its attack

// One note of a sound: after `delayMs`, `lengthMs` long, rising over
// `attackMs` and then fading to nothing; the pitch sweeps from `fromHz` to
// `toHz`; `level` is the peak, 0 to 32767; `cutoffHz` 0 leaves it unfiltered.
struct Note {
    int delayMs = 0;
    int lengthMs = 100;
    int attackMs = 2;
    Wave wave = Wave::Square;
    int fromHz = 440, toHz = 440;
    int level = 8000;
    Fade fade = Fade::Linear;
    int cutoffHz = 0;
    friend bool operator==(const Note&, const Note&) = default;
};

}  // namespace synth
