// The browser's turns, and what the player asks of the page in them.
//
// The page repaints, and hears keys and clicks, only while the game hands
// the browser a turn, which every host of the page does from inside the
// game's polls. After each turn the host looks at what the player asked:
// a flight opened (read and checked at once: a bad one is only reported, and
// the run goes on), the flight saved, or the settings changed.
#pragma once

#include <functional>
#include <optional>

#include "platform/headless/script.h"

// The largest flight the page reads, in bytes.
constexpr int largestFlightBytes = 16 << 20;

// Thrown from a browser turn when the player opened a flight that reads
// well: the run in progress gives way to it.
struct FlightOpened {
    Script script;
};

// The framebuffer into the canvas, when it has changed since last shown.
void presentToPage();
// The display starts afresh: its picture is shown whatever it was before.
void forgetPresentedPicture();
// Shows the picture, lets the browser run for `sleepMilliseconds` (0: just
// its turn), then takes the player's requests; may throw FlightOpened.
void giveBrowserTurn(double sleepMilliseconds);
// The flight the player opened, when one waits and reads well; a wrong one
// is reported on the page and forgotten.
std::optional<FlightOpened> takeOpenedFlight();

// Saving: `save()` hands the page the flight so far. It is called at the
// start of a flight frame, so that a flight being flown is saved where the
// game stands, or, when no frame begins soon after the player asked (the
// game shows a page or has ended), from a turn.
void setFlightSaver(std::function<void()> save);
// A flight frame begins: the place to save a flight that is being flown.
void pageFrameBegins();
