// The game pad in a web page: the page reads the first pad with the
// standard layout of the browser's Gamepad API whenever the game polls the
// keyboard or waits for a key, and what changed since the last reading goes
// through the desktop's own translator (platform/pad_translator.h), so that
// a button gives the keys and shift bits it gives in the window.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pad_translator.h"
#include "platform/type_ahead_queue.h"

// The standard layout's buttons (0 .. 16) and then its four axes, as the
// page hands them over.
constexpr int padButtonCount = 17;
constexpr int padAxisCount = 4;
constexpr int padValueCount = padButtonCount + padAxisCount;

extern "C" {
// Writes the first standard pad's buttons (1 pressed, 0 not; the triggers
// 0 .. 1) and axes (-1 .. 1) into `values`; 0 when the page has no such pad.
// A button reads as pressed as it was at the most since the last call, so
// that a press between two calls is read once, and its release at the next.
int kestravalReadPad(double* values);
}

using PadReading = std::array<double, padValueCount>;

class WebPad {
public:
    explicit WebPad(const PadMap& map) : translator(map) {}

    // Reads the pad; the keys it types go into `queue`.
    void poll(TypeAheadQueue& queue);
    // The pad map changed: every input held is let go, and counts only once
    // pressed again.
    void useMap(const PadMap& map) { translator = PadTranslator(map); }

    std::uint8_t heldShiftBits() const { return translator.heldShiftBits(); }
    void flightFrameBegins() { translator.flightFrameBegins(); }
    void keyboardPolled() { translator.keyboardPolled(); }
    void keyAwaited() { translator.keyAwaited(); }

private:
    // What changed since the last reading (a pad not there reads all zeros).
    void follow(const PadReading& now, TypeAheadQueue& queue);

    PadTranslator translator;
    PadReading last{};
    bool connected = false;
};

// The page's pad, the same from run to run (a button that ends one run and
// is still held does nothing in the next), by the pad map of the page's
// settings as it is now.
WebPad& pagePad();
