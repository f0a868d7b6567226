// What the page does for the web host (web/kestraval_page.js): its canvas,
// the keys typed while the canvas has the focus, the time of day, and the
// line that tells the game has ended.
#pragma once

#include <cstdint>

#include "display/framebuffer.h"

// Bits of the page's modifier report.
namespace pageModifierBits {
constexpr int rightShift = 1 << 0;
constexpr int leftShift = 1 << 1;
constexpr int ctrl = 1 << 2;
constexpr int alt = 1 << 3;
constexpr int scrollLock = 1 << 4;
constexpr int numLock = 1 << 5;
constexpr int capsLock = 1 << 6;
constexpr int focused = 1 << 8;
}  // namespace pageModifierBits

// Bits that come with each key press: the state of the keyboard as it was typed.
namespace pageKeyBits {
constexpr int shift = 1 << 0;
constexpr int capsLock = 1 << 1;
constexpr int numLock = 1 << 2;
}  // namespace pageKeyBits

extern "C" {
// Finds the canvas and starts listening to its keys.
void kestravalAttachPage();
// Draws `width` x `height` palette indices into the canvas in those colours.
void kestravalPresent(const std::uint8_t* pixels, int width, int height, const Rgb* colours, int colourCount);
// Takes the oldest key press the page holds: writes its DOM code into `code`
// (NUL-terminated) and returns its pageKeyBits, or -1 when none waits.
int kestravalNextKey(char* code, int codeSize);
// The modifiers held and the locks on now, as pageModifierBits.
int kestravalModifiers();
// Seconds since local midnight, with the milliseconds.
double kestravalSecondsSinceMidnight();
// Tells the player that the game has ended.
void kestravalShowEnded();
}
