/*
 * Keeps the page's audio queue filled from inside the host's calls: each call goes to the
 * synthesiser first, and then, at most every few milliseconds, topUp() renders what is lacking.
 */
#include "platform/web/web_sound.h"

#include <emscripten.h>

#include <array>

WebSound::WebSound(const SoundOptions& options) : sound(options) { kestravalSoundStart(options.sampleRate); }

void WebSound::heard(HostCall call) {
    sound.heard(call);
    topUp();
}

void WebSound::topUp() {
    const double now = emscripten_get_now();
    if (now - lastCheck < checkMilliseconds) return;
    lastCheck = now;
    int ahead = kestravalSoundAhead();
    if (ahead < 0) return;  // not yet allowed to sound: the synthesiser waits
    std::array<std::int16_t, chunkSamples> chunk{};
    // With 600 samples ahead, two chunks are queued (1112, then 1624), which passes the lead of
    // 1536.
    while (ahead < leadSamples) {
        sound.render(chunk.data(), chunk.size());
        kestravalSoundQueue(chunk.data(), chunkSamples);
        ahead += chunkSamples;
    }
}
