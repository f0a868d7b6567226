// The keyboard and clock services: thin calls into the installed host.
#include "display/services.h"
#include "platform/host.h"

#include <cstdlib>

std::string pollKey() { return host().pollKey(); }

std::string waitKey() {
    const std::string key = host().waitKey();
    return key.substr(0, 1);
}

std::uint8_t readShiftState() { return host().shiftState(); }

float clockSeconds() { return host().clockSeconds(); }

void beginFlightFrame() { host().flightFrameBegins(); }

void endProgram() {
    host().endRun(0);
    std::abort();  // a host never returns from endRun
}
