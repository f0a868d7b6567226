// What the page does for the web host (web/kestraval_page.js): its canvas,
// the keys typed while the canvas has the focus, the time of day, the
// flights the player opens and saves, and the lines that tell the player
// what the game is doing.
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

// What the page says of the run, for pageShowsRun.
namespace pageRunStates {
constexpr int complaint = -1;   // only the message: what is wrong with a flight opened
constexpr int keyboard = 0;     // played from the keyboard
constexpr int replaying = 1;    // a flight is played
constexpr int gameEnded = 2;    // the credits ended the game
constexpr int replayEnded = 3;  // the flight has been played to its end
constexpr int replayFailed = 4; // the flight stopped short (the message says why)
}  // namespace pageRunStates

extern "C" {
// Finds the canvas and starts listening to its keys; the page reads at most
// `largestFlightBytes` + 1 bytes of a flight.
void kestravalAttachPage(int largestFlightBytes);
// Draws `width` x `height` palette indices into the canvas in those colours.
void kestravalPresent(const std::uint8_t* pixels, int width, int height, const Rgb* colours, int colourCount);
// Takes the oldest key press the page holds: writes its DOM code into `code`
// (NUL-terminated) and returns its pageKeyBits, or -1 when none waits.
int kestravalNextKey(char* code, int codeSize);
// The modifiers held and the locks on now, as pageModifierBits.
int kestravalModifiers();
// Seconds since local midnight, with the milliseconds.
double kestravalSecondsSinceMidnight();

// The size in bytes of the oldest flight the player opened, or -1 when none waits.
int kestravalFlightWaiting();
// Copies that flight's bytes to `bytes` and forgets it.
void kestravalTakeFlight(std::uint8_t* bytes);
// Whether flights are to be played as fast as the page can show them.
int kestravalFastChosen();
// Whether the player asked to save the flight (asked once, told once).
int kestravalSaveAsked();
// Hands the page the saved flight's script and the state it replays to.
void kestravalFlightSaved(const char* script, const char* state);
// Tells the player what the run is doing, as pageRunStates, and why when
// `message` is not empty.
void kestravalShowRun(int runState, const char* message);
}
