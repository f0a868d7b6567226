// What the player chooses about the sound of a run. The host fills it from
// its command line (and, where it has one, its settings file) before the
// run starts.
#pragma once

struct SoundOptions {
    bool on = true;        // false: no sound is made or played at all
    int volumePercent = 100;  // 0 to 100, of the full level of every sound
    int sampleRate = 48000;   // samples a second of the sound made
};

// The range of sample rates the synthesiser makes sound at.
constexpr int lowestSampleRate = 8000;
constexpr int highestSampleRate = 48000;
