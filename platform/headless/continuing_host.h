// A recorded run played again as fast as it goes, and then handed over to
// another host (the player at the window) at the very point where the
// recording ends: the same frame, the same page, with the keys the
// recording typed and the game has not read yet still to come first.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/headless/headless_host.h"

class ContinuingHost : public HeadlessHost {
public:
    struct HandOver {
        bool atFrameStart = false;
        std::uint8_t shiftByte = 0;    // what the recording holds there
        std::size_t pendingKeys = 0;  // typed by the recording, not yet read
    };
    using HandOverHandler = std::function<void(const HandOver&)>;

    ContinuingHost(Script script, std::string scriptName, double clockStart, Host& live, HandOverHandler handedOver);

    std::string pollKey() override;
    std::string waitKey() override;
    std::uint8_t shiftState() override;
    float clockSeconds() override;
    void flightFrameBegins() override;
    [[noreturn]] void endRun(int status) override;

    bool handedOver() const { return live != nullptr; }

protected:
    void scriptEnded(bool atFrameStart) override;

private:
    std::string pendingKey();

    Host& player;
    Host* live = nullptr;  // the player, once handed over
    HandOverHandler handOverHandler;
    std::deque<std::string> pending;
};
