/*
 * Keeps one constant table of notes for each cue and hands out a view of it without copying. The
 * delays in a table count from one common start, so its notes may overlap or follow each other
 * whatever their order in the list. The tables last as long as the program, so a returned span
 * stays valid.
 */
#include "sound/cue_sounds.h"

#include <array>

namespace {

using synth::Fade;
using synth::Note;
using synth::Wave;

// {delayMs, lengthMs, attackMs, wave, fromHz, toHz, level, fade, cutoffHz}
constexpr Note liftOff[] = {
    {0, 320, 4, Wave::Sine, 90, 40, 15000, Fade::Squared, 0},
    {0, 500, 60, Wave::Noise, 0, 0, 14000, Fade::Squared, 700},
};
// Also the whole Earth touchdown, and copied into the Moon touchdown and the missed pad: a change
// here alters all three. It must stay above the tables that copy it.
constexpr Note thud[] = {
    {0, 200, 2, Wave::Sine, 120, 55, 17000, Fade::Squared, 0},
    {0, 120, 1, Wave::Noise, 0, 0, 9000, Fade::Squared, 500},
};
// The first beep enters at 160 ms, under the thud's last 40 ms, and ends at 300; the second
// follows after a 20 ms gap.
constexpr Note moonTouchdown[] = {
    thud[0], thud[1],
    {160, 140, 4, Wave::Square, 880, 880, 3500, Fade::Linear, 2500},
    {320, 260, 4, Wave::Square, 1175, 1175, 3500, Fade::Linear, 2500},
};
constexpr Note release[] = {
    {0, 70, 1, Wave::Square, 220, 80, 12000, Fade::Squared, 1200},
    {15, 380, 12, Wave::Noise, 0, 0, 10000, Fade::Linear, 5000},
};
// Two knocks, then three rising tones end to end: 240 + 150 = 390, and 390 + 150 = 540.
constexpr Note docking[] = {
    {0, 80, 1, Wave::Square, 170, 70, 13000, Fade::Squared, 1000},
    {100, 80, 1, Wave::Square, 170, 70, 13000, Fade::Squared, 1000},
    {240, 150, 4, Wave::Triangle, 660, 660, 9000, Fade::Linear, 0},
    {390, 150, 4, Wave::Triangle, 880, 880, 9000, Fade::Linear, 0},
    {540, 320, 4, Wave::Triangle, 1320, 1320, 9000, Fade::Linear, 0},
};
// All three start together; the bright noise is gone after 220 ms and leaves the dull rumble to
// run on to 1500.
constexpr Note shipCrash[] = {
    {0, 1500, 3, Wave::Noise, 0, 0, 24000, Fade::Squared, 900},
    {0, 900, 2, Wave::Sine, 70, 28, 14000, Fade::Squared, 0},
    {0, 220, 1, Wave::Noise, 0, 0, 16000, Fade::Squared, 6000},
};
constexpr Note landerCrash[] = {
    {0, 950, 2, Wave::Noise, 0, 0, 26000, Fade::Squared, 1600},
    {0, 520, 2, Wave::Sine, 110, 45, 16000, Fade::Squared, 0},
    {0, 180, 1, Wave::Noise, 0, 0, 16000, Fade::Squared, 7000},
};
// The two square waves stand about 1.42 to 1 apart, close to a tritone, which makes them clash.
constexpr Note collision[] = {
    {0, 700, 1, Wave::Square, 523, 500, 8000, Fade::Squared, 3000},
    {0, 700, 1, Wave::Square, 741, 700, 6000, Fade::Squared, 3000},
    {0, 650, 2, Wave::Noise, 0, 0, 24000, Fade::Squared, 1800},
};
constexpr Note missedPad[] = {
    thud[0], thud[1],
    {220, 420, 5, Wave::Square, 110, 104, 5000, Fade::Linear, 700},
};
constexpr Note speedWarning[] = {
    {0, 70, 2, Wave::Square, 1568, 1568, 4500, Fade::Linear, 4000},
    {95, 70, 2, Wave::Square, 1175, 1175, 4500, Fade::Linear, 4000},
};
constexpr Note snapshotSaved[] = {
    {0, 60, 2, Wave::Sine, 988, 988, 9000, Fade::Linear, 0},
    {70, 100, 2, Wave::Sine, 1319, 1319, 9000, Fade::Linear, 0},
};
// The saved cue's two tones in reverse order, over a glide one octave down that ends with them at
// 170 ms.
constexpr Note snapshotRestored[] = {
    {0, 60, 2, Wave::Sine, 1319, 1319, 9000, Fade::Linear, 0},
    {70, 100, 2, Wave::Sine, 988, 988, 9000, Fade::Linear, 0},
    {0, 170, 10, Wave::Triangle, 700, 350, 4000, Fade::Linear, 0},
};
// C, E, G and the high C, after the touchdown's thud, over a low C.
constexpr Note accomplished[] = {
    {400, 170, 4, Wave::Square, 523, 523, 5000, Fade::Linear, 3000},
    {570, 170, 4, Wave::Square, 659, 659, 5000, Fade::Linear, 3000},
    {740, 170, 4, Wave::Square, 784, 784, 5000, Fade::Linear, 3000},
    {910, 800, 4, Wave::Square, 1047, 1047, 5500, Fade::Linear, 3000},
    {910, 800, 8, Wave::Triangle, 262, 262, 9000, Fade::Linear, 0},
};

}  // namespace

std::span<const synth::Note> notesOf(Cue cue) {
    switch (cue) {
    case Cue::LiftOff: return liftOff;
    case Cue::MoonTouchdown: return moonTouchdown;
    case Cue::EarthTouchdown: return thud;
    case Cue::Release: return release;
    case Cue::Docking: return docking;
    case Cue::ShipCrash: return shipCrash;
    case Cue::LanderCrash: return landerCrash;
    case Cue::Collision: return collision;
    case Cue::MissedPad: return missedPad;
    case Cue::SpeedWarning: return speedWarning;
    case Cue::SnapshotSaved: return snapshotSaved;
    case Cue::SnapshotRestored: return snapshotRestored;
    case Cue::Accomplished: return accomplished;
    }
    // Reached only by a value outside the cases above, which gets no notes.
    return {};
}
