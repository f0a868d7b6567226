/*
 * Turns readings of the browser's pad into the key presses and shift bits of the desktop's
 * translator. Each poll compares the new reading with the last and passes on only the values that
 * differ, together with the power setting of the moment; the keys that result join the host's
 * queue. The one pad object outlives the runs, and pagePad() gives it a new map when the settings
 * have changed.
 */
#include "platform/web/web_pad.h"

#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/web/page_settings.h"

namespace {

// The standard layout's buttons in their order; the triggers (6 and 7) are
// read as axes.
constexpr std::array<PadInput, padButtonCount> standardButtons{
    PadInput::A,           PadInput::B,          PadInput::X,              PadInput::Y,
    PadInput::LeftShoulder, PadInput::RightShoulder, PadInput::LeftTrigger, PadInput::RightTrigger,
    PadInput::Back,        PadInput::Start,      PadInput::LeftStickPress, PadInput::RightStickPress,
    PadInput::DpadUp,      PadInput::DpadDown,   PadInput::DpadLeft,       PadInput::DpadRight,
    PadInput::Guide,
};
constexpr int leftTriggerButton = 6, rightTriggerButton = 7;

constexpr std::array<PadAxis, padAxisCount> standardAxes{PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX,
                                                         PadAxis::RightY};

int powerSetting() { return powerSettingOfThrottle(game.throttle); }

void typeInto(TypeAheadQueue& queue, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) queue.push(key);
}

}  // namespace

void WebPad::poll(TypeAheadQueue& queue) {
    PadReading now{};
    const bool there = kestravalReadPad(now.data()) != 0;
    // A pad unplugged lets go of all it held, as the window's does.
    if (!there) now = PadReading{};
    // After a pad is unplugged this follows one reading of zeros, which releases what was held;
    // later polls without a pad do nothing.
    if (there || connected) follow(now, queue);
    connected = there;
}

void WebPad::follow(const PadReading& now, TypeAheadQueue& queue) {
    for (int i = 0; i < padButtonCount; ++i) {
        if (now[i] == last[i]) continue;
        // Triggers pass on each change of their value as an axis, while the other buttons are cut
        // to pressed or not at 0.5.
        if (i == leftTriggerButton || i == rightTriggerButton)
            typeInto(queue, translator.axisMoved(i == leftTriggerButton ? PadAxis::LeftTrigger : PadAxis::RightTrigger,
                                                 now[i], powerSetting()));
        else
            typeInto(queue, translator.inputChanged(standardButtons[i], now[i] > 0.5, powerSetting()));
    }
    for (int i = 0; i < padAxisCount; ++i)
        if (now[padButtonCount + i] != last[padButtonCount + i])
            typeInto(queue, translator.axisMoved(standardAxes[i], now[padButtonCount + i], powerSetting()));
    // Stored only after both loops, which need the old values to compare with.
    last = now;
}

WebPad& pagePad() {
    static WebPad pad(pageSettings().settings().pad);
    // Set at the same first call as the pad's map, so the map is not replaced until a later change
    // raises the count.
    static int changes = pageSettings().changeCount();
    if (changes != pageSettings().changeCount()) {
        changes = pageSettings().changeCount();
        // The last reading stays in the pad, so a button held through the change shows no
        // difference and the new translator does not take it for a press.
        pad.useMap(pageSettings().settings().pad);
    }
    return pad;
}
