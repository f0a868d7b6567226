/*
 * Opens a mono 16-bit SDL device whose callback pulls samples from `sound`, while `heard` passes
 * observations of the game to it. The two run on different threads, so `heard` calls `look` only
 * with the device locked, which keeps the callback out. A `device` of 0 stands for silence, and
 * `heard` and `stop` then have nothing to do.
 */
#include "platform/sdl/sdl_audio.h"

#include <cstdio>

SdlAudio::SdlAudio(const SoundOptions& options) : sound(options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kestraval: no sound (%s); playing silently\n", SDL_GetError());
        return;
    }
    subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = options.sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = bufferSamples;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    // SDL converts to whatever the device takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "kestraval: no sound (%s); playing silently\n", SDL_GetError());
        return;
    }
    // SDL opens a device paused, so the callback first runs after this call.
    SDL_PauseAudioDevice(device, 0);
}

SdlAudio::~SdlAudio() {
    // The device closes first because its callback uses `sound`, which is destroyed after this
    // body.
    stop();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::stop() {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
}

void SdlAudio::fill(void* self, Uint8* stream, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // `length` counts bytes and a sample takes two, so 1024 bytes ask for 512 samples.
    audio.sound.render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
}

void SdlAudio::heard(HostCall call) {
    if (device == 0) return;
    if (call == HostCall::FrameBegins && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
        std::fputs("kestraval: the sound device went away; playing on silently\n", stderr);
        stop();
        return;
    }
    const auto observation = sound.dueAfter(call);
    if (!observation) return;
    SDL_LockAudioDevice(device);
    sound.look(*observation);
    SDL_UnlockAudioDevice(device);
}
