// The sound of a run in the window, played through SDL's audio device. The
// synthesiser runs in SDL's audio thread, a few milliseconds ahead of the
// loudspeaker; the game's thread changes its sounds under the device's lock.
//
// Without a device (none, or one that will not open) the game plays silently
// with one note on standard error; so too when the device goes away.
#pragma once

#include <SDL.h>

#include "platform/headless/listened_host.h"
#include "sound/game_sound.h"

class SdlAudio : public SoundListener {
public:
    explicit SdlAudio(const SoundOptions& options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void heard(HostCall call) override;

    // Samples a buffer of the device: about 11 ms at 48 kHz.
    static constexpr Uint16 bufferSamples = 512;

private:
    static void SDLCALL fill(void* self, Uint8* stream, int length);
    void stop();

    GameSound sound;
    bool subsystemStarted = false;
    SDL_AudioDeviceID device = 0;
};
