/*
 * Replays a script and then lets another host answer the same calls. While `live` is null the
 * overrides use the HeadlessHost versions; such a call may reach the end of the script, where
 * scriptEnded sets `live`, so those that can move the script on look at `live` again afterwards.
 * Keys left over from the script go out before any of the player's.
 */
#include "platform/headless/continuing_host.h"

#include <cstdlib>
#include <utility>

ContinuingHost::ContinuingHost(Script script, std::string scriptName, double clockStart, Host& live,
                               HandOverHandler handedOver)
    : HeadlessHost(std::move(script), std::move(scriptName), clockStart),
      player(live),
      handOverHandler(std::move(handedOver)) {}

void ContinuingHost::scriptEnded(bool atFrameStart) {
    pending = takeTypeAhead();
    live = &player;
    // With `live` already set, the override would ask the player; the qualified call still reads
    // the script's own shift byte.
    if (handOverHandler) handOverHandler({atFrameStart, HeadlessHost::shiftState(), pending.size()});
}

std::string ContinuingHost::pendingKey() {
    if (pending.empty()) return {};
    std::string key = std::move(pending.front());
    pending.pop_front();
    return key;
}

// Each call runs the replay until it hands over, perhaps within the call;
// from then on the player's host answers.
std::string ContinuingHost::pollKey() {
    if (!live) {
        std::string key = HeadlessHost::pollKey();
        if (!live || !key.empty()) return key;
    }
    std::string key = pendingKey();
    return key.empty() ? live->pollKey() : key;
}

std::string ContinuingHost::waitKey() {
    while (!live) {
        std::string key = pollKey();
        if (!key.empty()) return key;
    }
    std::string key = pendingKey();
    return key.empty() ? live->waitKey() : key;
}

std::uint8_t ContinuingHost::shiftState() { return live ? live->shiftState() : HeadlessHost::shiftState(); }

float ContinuingHost::clockSeconds() {
    if (!live) {
        const float reading = HeadlessHost::clockSeconds();
        if (!live) return reading;
    }
    return live->clockSeconds();
}

void ContinuingHost::flightFrameBegins() {
    if (!live) {
        HeadlessHost::flightFrameBegins();
        // A frame at whose start the script ends is begun on the player's host too, which would
        // otherwise miss it.
        if (!live) return;
    }
    live->flightFrameBegins();
}

void ContinuingHost::endRun(int status) {
    if (live) live->endRun(status);
    HeadlessHost::endRun(status);
}
