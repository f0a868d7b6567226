// The host a player uses: the game in a window, the keyboard typed into it
// and a game pad beside it, and the computer's time of day.
#pragma once

#include <cstdint>
#include <string>

#include "platform/busy_wait.h"
#include "platform/host.h"
#include "platform/type_ahead_queue.h"
#include "platform/window/game_window.h"
#include "platform/window/local_time.h"
#include "platform/window/window_presenter.h"

class KeyboardWindowHost : public Host, private WindowEvents {
public:
    // The window's game pad, if it has one, plays by `padMap`.
    explicit KeyboardWindowHost(GameWindow& window, const PadMap& padMap = defaultPadMap());

    std::string pollKey() override;
    std::string waitKey() override;
    std::uint8_t shiftState() override;
    float clockSeconds() override;
    void flightFrameBegins() override;
    [[noreturn]] void endRun(int status) override;

private:
    void idle();
    void takeEvents();
    void keyPressed(const PcKeyPress& press) override;
    void pictureLost() override;
    void padTyped(const std::string& key) override { queue.push(key); }
    void pictureAsked() override { presenter.takePicture(); }
    [[noreturn]] void windowClosed() override { KeyboardWindowHost::endRun(0); }
    void reportLostKeys();

    GameWindow& window;
    WindowPresenter presenter;
    TypeAheadQueue queue;
    OncePerMillisecond eventsDue;
    int emptyPolls = 0;
    long long lostKeys = 0;  // since the queue last took a key
    ClockWaitDetector clockWait;
};
