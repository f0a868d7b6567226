/*
 * Passes each call to the inner host and reports the outcome to the recorder. `framePollDue` sorts
 * the keys: the first poll after a frame start is the frame's own, and any other key belongs to a
 * page.
 */
#include "platform/headless/recording_host.h"

#include <cstdlib>

RecordingHost::RecordingHost(Host& inner, ScriptRecorder* recorder, std::function<double()> realSeconds)
    : inner(inner), recorder(recorder), realSeconds(std::move(realSeconds)), kept(game) {}

std::string RecordingHost::pollKey() {
    std::string key = inner.pollKey();
    if (framePollDue) {
        framePollDue = false;
        if (recorder != nullptr && !passOver(key)) recorder->frameKeyRead(key);
    } else if (!key.empty()) {
        pageKey(key);
    }
    return key;
}

std::string RecordingHost::waitKey() {
    std::string key = inner.waitKey();
    framePollDue = false;
    pageKey(key);
    return key;
}

std::uint8_t RecordingHost::shiftState() {
    const std::uint8_t shiftByte = inner.shiftState();
    if (recorder != nullptr) recorder->shiftRead(shiftByte);
    return shiftByte;
}

float RecordingHost::clockSeconds() {
    const float reading = inner.clockSeconds();
    if (recorder != nullptr) recorder->clockRead(reading);
    return reading;
}

void RecordingHost::flightFrameBegins() {
    // Kept before the inner call, so a run that ends inside that call still has this frame start
    // as its last point.
    kept = game;
    if (recorder != nullptr) recorder->frameBegins(realSeconds());
    framePollDue = true;
    inner.flightFrameBegins();
}

void RecordingHost::endRun(int status) {
    inner.endRun(status);
    std::abort();  // a host never returns from endRun
}

void RecordingHost::finish() {
    // Must come before the recorder finishes, because the recorder writes its `expect` line from
    // the game state.
    game = kept;
    if (recorder != nullptr) recorder->finish();
}

void RecordingHost::pageKey(const std::string& key) {
    kept = game;
    if (recorder != nullptr && !passOver(key)) recorder->pageKeyRead(key, realSeconds());
}

void RecordingHost::recordFromHere(ScriptRecorder* newRecorder, std::size_t keys) {
    recorder = newRecorder;
    keysToPassOver = keys;
}

// Empty polls do not count: with 2 keys to pass over, the next two real keys still reach the game
// unrecorded, and the third is recorded.
bool RecordingHost::passOver(const std::string& key) {
    if (key.empty() || keysToPassOver == 0) return false;
    --keysToPassOver;
    return true;
}
