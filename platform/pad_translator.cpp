/*
 * Turns changes on the pad into typed key values and held shift bits. inputChanged and axisMoved
 * return the keys typed at that moment, while heldShiftBits can be asked at any time for what is
 * still held. All three depend on context(), which is worked out from the frames, polls and key
 * waits the host reports, so those must be reported as they happen. Two arrays remember which
 * inputs are down and which of them went down in flight.
 */
#include "platform/pad_translator.h"

#include <cmath>
#include <utility>

#include "core/world.h"
#include "display/services.h"

namespace {

// The power key of setting 1 .. 10: '1' .. '9', then '0'.
std::string powerKey(int setting) { return std::string(1, setting == 10 ? '0' : static_cast<char>('0' + setting)); }

struct AxisInputs {
    PadInput negative, positive;
};
// A trigger gives the same input twice, which is how axisMoved tells it from a stick.
AxisInputs inputsOf(PadAxis axis) {
    using enum PadInput;
    switch (axis) {
    case PadAxis::LeftX: return {LeftStickLeft, LeftStickRight};
    case PadAxis::LeftY: return {LeftStickUp, LeftStickDown};
    case PadAxis::RightX: return {RightStickLeft, RightStickRight};
    case PadAxis::RightY: return {RightStickUp, RightStickDown};
    case PadAxis::LeftTrigger: return {LeftTrigger, LeftTrigger};
    case PadAxis::RightTrigger: break;
    }
    return {RightTrigger, RightTrigger};
}

}  // namespace

// Picks the setting whose power is nearest the throttle. The comparison is strict, so a tie keeps
// the lower setting.
int powerSettingOfThrottle(double throttle) {
    int nearest = 1;
    for (int setting = 1; setting <= 10; ++setting)
        if (std::abs(world.powerSettings[setting - 1] - throttle) <
            std::abs(world.powerSettings[nearest - 1] - throttle))
            nearest = setting;
    return nearest;
}

PadTranslator::PadTranslator(PadMap map) : map(std::move(map)) {}

PadContext PadTranslator::context() const {
    // One poll after a frame begins still counts as flight; a second without a new frame means a
    // page. A key wait leaves flight at once, and the next frame brings it back.
    return inFlight && pollsSinceFrame <= 1 ? PadContext::Flight : PadContext::Pages;
}

const PadAction& PadTranslator::actionOf(PadInput input) const {
    return context() == PadContext::Flight ? map.inFlight(input) : map.onPages(input);
}

std::vector<std::string> PadTranslator::inputChanged(PadInput input, bool down, int powerSetting) {
    const auto i = static_cast<std::size_t>(input);
    // Only the change from up to down types a key, so repeated reports of a held input, as a
    // moving stick gives, type nothing more.
    const bool newlyPressed = down && !pressed[i];
    pressed[i] = down;
    if (!down) pressedInFlight[i] = false;
    if (!newlyPressed) return {};
    pressedInFlight[i] = context() == PadContext::Flight;
    const PadAction& action = actionOf(input);
    switch (action.kind) {
    case PadActionKind::Key: return {action.key};
    case PadActionKind::PowerDown:
        // At the ends of the range the step types nothing. Going up from 9 types '0', the key of
        // setting 10.
        if (powerSetting > 1) return {powerKey(powerSetting - 1)};
        break;
    case PadActionKind::PowerUp:
        if (powerSetting < 10) return {powerKey(powerSetting + 1)};
        break;
    default: break;
    }
    return {};
}

std::vector<std::string> PadTranslator::axisMoved(PadAxis axis, double position, int powerSetting) {
    const AxisInputs inputs = inputsOf(axis);
    if (inputs.negative == inputs.positive) return inputChanged(inputs.positive, position > 0.5, powerSetting);
    const double deadZone = map.deadZonePercent / 100.0;
    // Both directions are updated on every move, so a stick thrown from left to right releases one
    // and presses the other in a single call. With a dead zone of 30, left is pressed below -0.3.
    std::vector<std::string> keys = inputChanged(inputs.negative, position < -deadZone, powerSetting);
    for (std::string& key : inputChanged(inputs.positive, position > deadZone, powerSetting)) keys.push_back(key);
    return keys;
}

std::uint8_t PadTranslator::heldShiftBits() const {
    if (context() != PadContext::Flight) return 0;
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < padInputCount; ++i) {
        if (!pressedInFlight[i]) continue;
        // Bits are combined, so the engine and a turn can be held together, and an action on two
        // inputs lasts until both are released.
        switch (map.flight[i].kind) {
        case PadActionKind::Engine: bits |= shiftBits::leftShift; break;
        case PadActionKind::TurnLeft: bits |= shiftBits::alt; break;
        case PadActionKind::TurnRight: bits |= shiftBits::ctrl; break;
        default: break;
        }
    }
    return bits;
}
