// A small reader of the WAV files the game writes, and measures of their
// sound, for the sound tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavSound {
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // 8-bit ones as the 16-bit samples they stand for
    std::string problem;  // empty when the file is a 16-bit or 8-bit mono PCM WAV
};

WavSound readWav(const std::string& path);

// The root mean square of the samples from `from` up to `to` seconds.
double rmsBetween(const WavSound& sound, double from, double to);
// The loudest root mean square of the `window`-second pieces in between.
double loudestBetween(const WavSound& sound, double from, double to, double window);
// The quietest likewise.
double quietestBetween(const WavSound& sound, double from, double to, double window);
// The strength of the frequency `hertz` between the two times (Goertzel).
double strengthAt(const WavSound& sound, double from, double to, double hertz);
