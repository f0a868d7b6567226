/*
 * Answers the game's polls from the page's keys, the pad and the clock, and slips browser turns in
 * between them. Keys of both sources meet in one type-ahead queue, from which pollKey() and
 * waitKey() take the oldest. Two measures decide on a turn: the time since the last one, and a
 * count of polls that found nothing new, shared by the keyboard and the clock. Any turn may throw
 * FlightOpened through the calling poll, and endRun() leaves by throwing RunEnded.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <array>

#include "platform/key_translation.h"
#include "platform/pc_clock.h"
#include "platform/shift_state.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_turns.h"
#include "platform/web/web_pad.h"
#include "platform/web/web_page.h"

namespace {

// The browser gets a turn at least this often while the game runs.
constexpr double turnIntervalMilliseconds = 8;
// Polls in a row that find nothing new before the host sleeps in them. A
// flight frame polls the keyboard once and reads the clock twice; only a
// loop that waits polls more often than that.
constexpr int pollsBeforeSleeping = 4;
constexpr double idleSleepMilliseconds = 1;
constexpr double keyWaitSleepMilliseconds = 10;

bool has(int bits, int bit) { return (bits & bit) != 0; }

}  // namespace

WebHost::WebHost() { lastTurnAt = emscripten_get_now(); }

void WebHost::giveTurn(double sleepMilliseconds) {
    giveBrowserTurn(sleepMilliseconds);
    // Read after the sleep, so the next interval measures the game's own running time and not the
    // time spent in the browser.
    lastTurnAt = emscripten_get_now();
}

void WebHost::giveTurnIfDue() {
    if (emscripten_get_now() - lastTurnAt >= turnIntervalMilliseconds) giveTurn(0);
}

void WebHost::noteIdlePoll() {
    // The count is not set back here: the fourth idle poll sleeps, and so does each further one
    // until a key or a flight frame clears it.
    if (++idlePolls >= pollsBeforeSleeping) giveTurn(idleSleepMilliseconds);
}

void WebHost::takeKeysFromPage() {
    std::array<char, 32> code{};
    int bits = 0;
    while ((bits = kestravalNextKey(code.data(), static_cast<int>(code.size()))) >= 0) {
        const DomKeyState state{.shift = has(bits, pageKeyBits::shift),
                                .capsLock = has(bits, pageKeyBits::capsLock),
                                .numLock = has(bits, pageKeyBits::numLock)};
        const auto press = pcKeyPressOfDomCode(code.data(), state);
        // A code with no PC key is dropped, and the loop goes on to the next press.
        if (!press) continue;
        // Insert is a toggle the page does not report, so its state is kept here for shiftState();
        // the key itself is still queued.
        if (press->key == PcKey::Insert) insertOn = !insertOn;
        typeAhead.push(keyValue(*press));
    }
}

std::string WebHost::pollKey() {
    // The turn comes first, so that a key the browser hears during it is found by this same poll.
    giveTurnIfDue();
    takeKeysFromPage();
    pagePad().poll(typeAhead);
    pagePad().keyboardPolled();
    std::string key = typeAhead.pop();
    if (key.empty())
        noteIdlePoll();
    else
        idlePolls = 0;
    return key;
}

std::string WebHost::waitKey() {
    pagePad().keyAwaited();
    for (;;) {
        takeKeysFromPage();
        pagePad().poll(typeAhead);
        // Looked at before any turn is given, so a key already queued is returned without
        // sleeping.
        if (!typeAhead.empty()) {
            idlePolls = 0;
            return typeAhead.pop();
        }
        giveTurn(keyWaitSleepMilliseconds);
    }
}

std::uint8_t WebHost::shiftState() {
    giveTurnIfDue();
    const int bits = kestravalModifiers();
    const ModifierKeys keys{.rightShift = has(bits, pageModifierBits::rightShift),
                            .leftShift = has(bits, pageModifierBits::leftShift),
                            .ctrl = has(bits, pageModifierBits::ctrl),
                            .alt = has(bits, pageModifierBits::alt),
                            .scrollLock = has(bits, pageModifierBits::scrollLock),
                            .numLock = has(bits, pageModifierBits::numLock),
                            .capsLock = has(bits, pageModifierBits::capsLock),
                            .insert = insertOn};
    return shiftStateByte(keys, has(bits, pageModifierBits::focused)) | pagePad().heldShiftBits();
}

float WebHost::clockSeconds() {
    giveTurnIfDue();
    const float reading = pcClockReading(kestravalSecondsSinceMidnight());
    // The same reading twice counts as an idle poll. A reading that moved on leaves the count
    // alone, so a loop waiting on the clock still comes to sleep.
    if (reading == lastReading) noteIdlePoll();
    lastReading = reading;
    return reading;
}

void WebHost::flightFrameBegins() {
    idlePolls = 0;
    pagePad().flightFrameBegins();
    pageFrameBegins();
}

void WebHost::endRun(int status) {
    // The throw ends the run without another turn, so the last picture has to be shown here.
    presentToPage();
    throw RunEnded{status};
}
