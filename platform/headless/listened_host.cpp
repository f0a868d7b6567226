#include "platform/headless/listened_host.h"

#include <cstdlib>

std::string ListenedHost::pollKey() {
    std::string key = inner.pollKey();
    listener.heard(HostCall::KeyPolled);
    return key;
}

std::string ListenedHost::waitKey() {
    // Heard before the wait, which may be long: the page is quiet meanwhile.
    listener.heard(HostCall::KeyPolled);
    return inner.waitKey();
}

float ListenedHost::clockSeconds() {
    const float reading = inner.clockSeconds();
    listener.heard(HostCall::ClockRead);
    return reading;
}

void ListenedHost::flightFrameBegins() {
    inner.flightFrameBegins();
    listener.heard(HostCall::FrameBegins);
}

void ListenedHost::endRun(int status) {
    inner.endRun(status);
    std::abort();  // a host never returns from endRun
}
