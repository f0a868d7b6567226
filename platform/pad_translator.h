// A game pad turned into what the keyboard would give: held Shift, Alt and
// Ctrl bits, and typed keys. Host-neutral: a host tells it what the pad did
// in the terms of platform/pad_map.h and when the game polls, and puts the
// keys into its type-ahead queue.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pad_map.h"

// Where the game is, for the map: in flight, a frame polls the keyboard
// once; on a page or a question, or in a wait, the game polls again and
// again (or waits for a key) without a frame beginning.
enum class PadContext { Flight, Pages };

// A stick's axis (-1 left or up .. 1 right or down) or a trigger (0 .. 1).
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

class PadTranslator {
public:
    explicit PadTranslator(PadMap map = defaultPadMap());

    // The game's own rhythm, which tells the flight from the pages.
    void flightFrameBegins() { pollsSinceFrame = 0, inFlight = true; }
    void keyboardPolled() { ++pollsSinceFrame; }
    void keyAwaited() { inFlight = false; }
    PadContext context() const;

    // An input pressed or released, with the power setting of the moment
    // (1 .. 10, the keys 1 to 9 and 0); the keys it types.
    std::vector<std::string> inputChanged(PadInput input, bool pressed, int powerSetting);
    // An axis moved: the stick's directions and the triggers as inputs.
    std::vector<std::string> axisMoved(PadAxis axis, double position, int powerSetting);
    // Every input let go (the pad was unplugged).
    void releaseAll() { pressed.fill(false), pressedInFlight.fill(false); }

    // Bits of the shift-state byte that the inputs held give now. An input
    // still held from a page (A that started the game) holds nothing in
    // flight until it is pressed again.
    std::uint8_t heldShiftBits() const;

private:
    const PadAction& actionOf(PadInput input) const;

    PadMap map;
    std::array<bool, padInputCount> pressed{};
    std::array<bool, padInputCount> pressedInFlight{};
    int pollsSinceFrame = 0;
    bool inFlight = false;
};

// The power setting (1 .. 10) that a throttle value stands for.
int powerSettingOfThrottle(double throttle);
