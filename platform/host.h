// What a host provides to the display services: the keyboard, the clock, the
// presentation of the framebuffer, and the end of the run.
//
// The services call the installed host and nothing else of the platform.
// A host shows the framebuffer (display/framebuffer.h) when the game polls
// the keyboard or reads the clock, since the game always waits that way
// right after drawing.
#pragma once

#include <cstdint>
#include <string>

class Host {
public:
    virtual ~Host() = default;

    // The oldest key of the type-ahead queue, or empty; never waits.
    virtual std::string pollKey() = 0;
    // Waits until a key is typed and returns its whole key value.
    virtual std::string waitKey() = 0;
    // Bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4..7 the locks.
    virtual std::uint8_t shiftState() = 0;
    // Seconds since midnight, on the PC timer's ticks.
    virtual float clockSeconds() = 0;
    // A flight frame begins (before its key poll).
    virtual void flightFrameBegins() {}
    // Ends the run with the status; does not return.
    [[noreturn]] virtual void endRun(int status) = 0;
};

// The host the services use. Installed once by the program's entry.
void installHost(Host* host);
Host& host();

// Runs the game from the title screen with `host` installed until the run
// ends, and returns the run's exit status.
int runGameWith(Host& host);

// Thrown to unwind the game back to the program's entry, which returns the
// status from main. Hosts end the run this way.
struct RunEnded {
    int status;
};
