// The pad's inputs as keys and held shift bits, in flight and on the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/services.h"
#include "platform/headless/script.h"
#include "platform/pad_translator.h"

namespace {

using Keys = std::vector<std::string>;

// A translator in the flight context: a frame has begun and the keyboard has been polled once in
// it. The order and the count matter, because a second poll without a new frame switches the
// context to the pages.
PadTranslator inFlight() {
    PadTranslator pad;
    pad.flightFrameBegins();
    pad.keyboardPolled();
    return pad;
}

// The power passed in is the current setting, and the shoulders type the digit of the setting next
// to it. Setting 10 is typed as 0, so the right shoulder at 9 gives 0. At the ends, 1 and 10, the
// shoulder that would go further types nothing.
TEST(PadTranslator, ButtonsTypeTheFlightKeysAndStepThePower) {
    struct Case {
        PadInput input;
        int power;
        Keys keys;
    };
    // A and the d-pad's left expect no keys because in flight they act as held shift bits, which
    // heldShiftBits reports instead.
    const std::vector<Case> cases{
        {PadInput::X, 10, {"s"}},           {PadInput::Y, 10, {"\r"}},
        {PadInput::B, 10, {"t"}},           {PadInput::DpadUp, 10, {"="}},
        {PadInput::DpadDown, 10, {"-"}},    {PadInput::LeftStickPress, 10, {keyValueOfName("F9")}},
        {PadInput::RightStickPress, 10, {keyValueOfName("F5")}},
        {PadInput::Start, 10, {keyValueOfName("F1")}},
        {PadInput::Back, 10, {keyValueOfName("F2")}},
        {PadInput::Guide, 10, {"\x1b"}},
        {PadInput::LeftShoulder, 10, {"9"}}, {PadInput::LeftShoulder, 2, {"1"}},
        {PadInput::LeftShoulder, 1, {}},     {PadInput::RightShoulder, 9, {"0"}},
        {PadInput::RightShoulder, 3, {"4"}}, {PadInput::RightShoulder, 10, {}},
        {PadInput::A, 10, {}},               {PadInput::DpadLeft, 10, {}},
    };
    for (const Case& c : cases) {
        // A fresh translator for each case, since it remembers which inputs are down: a second
        // press without a release types nothing.
        PadTranslator pad = inFlight();
        EXPECT_EQ(pad.inputChanged(c.input, true, c.power), c.keys) << padInputName(c.input) << " at " << c.power;
        EXPECT_EQ(pad.inputChanged(c.input, true, c.power), Keys{}) << "held, it types once";
        EXPECT_EQ(pad.inputChanged(c.input, false, c.power), Keys{});
    }
}

TEST(PadTranslator, OnThePagesButtonsGoOnBackAndAnswer) {
    struct Case {
        PadInput input;
        const char* key;
    };
    for (const Case& c : {Case{PadInput::A, "F2"}, Case{PadInput::Start, "F2"}, Case{PadInput::B, "Esc"},
                          Case{PadInput::Y, "y"}, Case{PadInput::X, "n"}, Case{PadInput::DpadLeft, "Left"},
                          Case{PadInput::DpadRight, "Right"}}) {
        // The pages context is reached in two ways, and both must give the same keys: before any
        // flight frame has begun, and when the keyboard is polled again within one frame.
        PadTranslator pad;  // the title: no frame yet
        EXPECT_EQ(pad.inputChanged(c.input, true, 10), Keys{keyValueOfName(c.key)}) << padInputName(c.input);
        // A question inside a frame polls again and again.
        PadTranslator asking = inFlight();
        asking.keyboardPolled();
        EXPECT_EQ(asking.context(), PadContext::Pages);
        EXPECT_EQ(asking.inputChanged(c.input, true, 10), Keys{keyValueOfName(c.key)}) << padInputName(c.input);
    }
}

// Axes and buttons are fed in flight and read back as one set of bits. Sources of the same turn
// merge into one bit, while opposite turns from the stick and the d-pad are both reported, with
// neither cancelling the other.
TEST(PadTranslator, HeldInputsAreTheEngineAndTheTurnsWithTheStickPastItsDeadZone) {
    struct Case {
        const char* name;
        std::vector<std::pair<PadAxis, double>> axes;
        std::vector<PadInput> buttons;
        std::uint8_t bits;
    };
    // The axis values stand on either side of the thresholds: the trigger counts at 0.6 but not at
    // 0.4, the stick at 0.8 but not at 0.25. The stick's vertical axis adds nothing even at 0.9,
    // and a later position replaces an earlier one.
    const std::vector<Case> cases{
        {"nothing", {}, {}, 0},
        {"A", {}, {PadInput::A}, shiftBits::leftShift},
        {"trigger past half", {{PadAxis::RightTrigger, 0.6}}, {}, shiftBits::leftShift},
        {"trigger below half", {{PadAxis::RightTrigger, 0.4}}, {}, 0},
        {"stick left", {{PadAxis::LeftX, -0.8}}, {}, shiftBits::alt},
        {"stick right", {{PadAxis::LeftX, 0.8}}, {}, shiftBits::ctrl},
        {"stick in the dead zone", {{PadAxis::LeftX, -0.25}, {PadAxis::LeftY, 0.9}}, {}, 0},
        {"stick back to rest", {{PadAxis::LeftX, -0.8}, {PadAxis::LeftX, 0.1}}, {}, 0},
        {"stick left, d-pad right", {{PadAxis::LeftX, -0.8}}, {PadInput::DpadRight}, shiftBits::alt | shiftBits::ctrl},
        {"stick and d-pad left", {{PadAxis::LeftX, -0.8}}, {PadInput::DpadLeft}, shiftBits::alt},
        {"engine and turn", {{PadAxis::RightTrigger, 1}}, {PadInput::DpadRight}, shiftBits::leftShift | shiftBits::ctrl},
    };
    for (const Case& c : cases) {
        PadTranslator pad = inFlight();
        for (const auto& [axis, position] : c.axes) pad.axisMoved(axis, position, 10);
        for (const PadInput input : c.buttons) pad.inputChanged(input, true, 10);
        EXPECT_EQ(pad.heldShiftBits(), c.bits) << c.name;
        // This is the second poll since the frame began, so the context changes to the pages,
        // where the bits read zero although the inputs were never released.
        pad.keyboardPolled();  // a page comes up: nothing is held there
        EXPECT_EQ(pad.heldShiftBits(), 0) << c.name;
        // A new frame leaves the pages context first, so that the zero checked next is the work of
        // releaseAll and not of the page.
        pad.flightFrameBegins();
        pad.releaseAll();
        EXPECT_EQ(pad.heldShiftBits(), 0) << c.name << " let go";
    }
}

// A press belongs to the context it was made in. Otherwise the A that leaves a page with F2 would
// fire the engine as soon as the flight begins; only a release and a new press in flight set the
// shift bit.
TEST(PadTranslator, AButtonHeldFromAPageHoldsNothingUntilPressedAgain) {
    PadTranslator pad;
    EXPECT_EQ(pad.inputChanged(PadInput::A, true, 10), Keys{keyValueOfName("F2")});
    pad.flightFrameBegins();
    EXPECT_EQ(pad.heldShiftBits(), 0);
    pad.inputChanged(PadInput::A, false, 10);
    pad.inputChanged(PadInput::A, true, 10);
    EXPECT_EQ(pad.heldShiftBits(), shiftBits::leftShift);
}

// The settings lie 0.0003 apart, so 0.0009 is setting 3. A throttle slightly off a step, such as
// 0.0027000001, still reads as 9, and a value below the range is held to 1.
TEST(PadTranslator, ThePowerSettingIsTheNearestOfTheTen) {
    EXPECT_EQ(powerSettingOfThrottle(0.003), 10);
    EXPECT_EQ(powerSettingOfThrottle(0.0003), 1);
    EXPECT_EQ(powerSettingOfThrottle(0.0009), 3);
    EXPECT_EQ(powerSettingOfThrottle(0.0027000001), 9);
    EXPECT_EQ(powerSettingOfThrottle(-1), 1);
}

}  // namespace
