// The sound of a headless run, written into a WAV file: the sound of each
// flight frame starts at the virtual time at which the frame has run its
// steps, so the file sounds as the run would have in real time.
#pragma once

#include <functional>
#include <string>

#include "platform/headless/listened_host.h"
#include "sound/game_sound.h"
#include "platform/headless/wav_file.h"

class SoundRecording : public SoundListener {
public:
    // `bitsPerSample`: 16 or 8; `virtualMilliseconds`: the virtual time run so far.
    SoundRecording(const std::string& path, const SoundOptions& options, int bitsPerSample,
                   std::function<long long()> virtualMilliseconds);

    void heard(HostCall call) override;
    // The run has ended: the sounds still going are played out (up to
    // `longestTailMilliseconds`) and the file is put in place; false, having
    // said why on standard error, when it cannot be written.
    bool finish();
    // Why the file cannot be written, found already when it was opened.
    const std::string& error() const;

    static constexpr long long longestTailMilliseconds = 3000;

private:
    void renderUntil(long long milliseconds);

    GameSound sound;
    WavFile wav;
    std::function<long long()> virtualMilliseconds;
    long long rendered = 0;  // samples so far
};
