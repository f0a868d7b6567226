/*
 * Turns host calls into samples kept in step with virtual time. When a call makes an observation
 * due, the sound is first rendered up to the present and only then shown the new state, so a
 * change is heard from that time on. Ending the run renders the rest and a tail.
 */
#include "platform/headless/sound_recording.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
constexpr long long chunkSamples = 4096;
}

SoundRecording::SoundRecording(const std::string& path, const SoundOptions& options, int bitsPerSample,
                               std::function<long long()> virtualMilliseconds)
    : sound(options), wav(path, options.sampleRate, bitsPerSample), virtualMilliseconds(std::move(virtualMilliseconds)) {}

void SoundRecording::renderUntil(long long milliseconds) {
    // The target is a total counted from the start, so rounding does not build up: at 22050 Hz, 10
    // ms make 220 samples and 20 ms make 441.
    const long long target = milliseconds * sound.sampleRate() / 1000;
    std::array<std::int16_t, chunkSamples> chunk;  // each render fills what is written
    while (rendered < target) {
        const long long count = std::min(chunkSamples, target - rendered);
        sound.render(chunk.data(), static_cast<std::size_t>(count));
        wav.append(chunk.data(), static_cast<std::size_t>(count));
        rendered += count;
    }
}

void SoundRecording::heard(HostCall call) {
    if (const auto observation = sound.dueAfter(call)) {
        renderUntil(virtualMilliseconds());
        sound.look(*observation);
    }
}

const std::string& SoundRecording::error() const { return wav.error(); }

bool SoundRecording::finish() {
    const long long end = virtualMilliseconds();
    renderUntil(end);
    sound.quieten();
    for (long long tail = 0; tail < longestTailMilliseconds && !sound.idle(); tail += 10) renderUntil(end + tail + 10);
    if (wav.finish()) return true;
    std::fprintf(stderr, "kestraval: %s\n", wav.error().c_str());
    return false;
}
