// The sound of the game in a web page: the synthesiser runs on the game's
// thread and keeps a few short buffers queued ahead of the page's Web Audio
// clock (web/kestraval_sound.js), topped up from the host's calls.
#pragma once

#include <cstdint>

#include "platform/headless/listened_host.h"
#include "sound/game_sound.h"

extern "C" {
// Starts the page's audio at the first key or click.
void kestravalSoundStart(int sampleRate);
// Samples queued ahead of what plays now; -1 while the page may not sound.
int kestravalSoundAhead();
// Queues `count` samples to play after those queued before.
void kestravalSoundQueue(const std::int16_t* samples, int count);
// The sound on (1) or muted (0), and its volume, 0 to 100. Muted, the page
// starts no sound and the synthesiser waits, as before the first key.
void kestravalSoundSet(int on, int volumePercent);
}

class WebSound : public SoundListener {
public:
    explicit WebSound(const SoundOptions& options);
    void heard(HostCall call) override;

    static constexpr int chunkSamples = 512;
    static constexpr int leadSamples = 1536;   // about 32 ms at 48 kHz
    static constexpr double checkMilliseconds = 4;

private:
    void topUp();

    GameSound sound;
    double lastCheck = 0;
};
