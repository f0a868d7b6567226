// The host a player uses: the game in a window, the keyboard typed into it
// and a game pad beside it, and the computer's time of day.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/busy_wait.h"
#include "platform/host.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_presenter.h"
#include "platform/type_ahead_queue.h"

class WindowHost : public Host {
public:
    explicit WindowHost(GameWindow& window, const PadMap& padMap = defaultPadMap());

    std::string pollKey() override;
    std::string waitKey() override;
    std::uint8_t shiftState() override;
    float clockSeconds() override;
    void flightFrameBegins() override;
    [[noreturn]] void endRun(int status) override;

private:
    void idle();
    void takeEvents();
    void handle(const SDL_Event& event);
    void keyDown(const SDL_KeyboardEvent& key);
    void windowEvent(const SDL_WindowEvent& event);
    void reportLostKeys();

    WindowPresenter presenter;
    SdlGamepad pad;
    TypeAheadQueue queue;
    bool hasFocus = true;
    bool insertOn = false;
    Uint64 lastEventTicks = ~Uint64{0};
    int emptyPolls = 0;
    long long lostKeys = 0;  // since the queue last took a key
    ClockWaitDetector clockWait;
};
