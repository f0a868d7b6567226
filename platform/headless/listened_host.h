// A host seen through for the sound: every call goes on to the host inside,
// and the listener hears which call it was, so that the sound can follow the
// game without the game knowing of it.
#pragma once

#include "platform/host.h"
#include "sound/frame_watch.h"

class SoundListener {
public:
    virtual ~SoundListener() = default;
    virtual void heard(HostCall call) = 0;
};

class ListenedHost : public Host {
public:
    ListenedHost(Host& inner, SoundListener& listener) : inner(inner), listener(listener) {}

    std::string pollKey() override;
    std::string waitKey() override;
    std::uint8_t shiftState() override { return inner.shiftState(); }
    float clockSeconds() override;
    void flightFrameBegins() override;
    [[noreturn]] void endRun(int status) override;

private:
    Host& inner;
    SoundListener& listener;
};
