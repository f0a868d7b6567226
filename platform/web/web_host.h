// The game in a web page: the framebuffer drawn into a canvas, the keys
// typed into it, and the time of day.
//
// The game's waits are loops that poll the keyboard and the clock. The page
// only repaints, and only hears keys, while the game gives the browser its
// turn, so the host hands it a turn now and then from inside those polls: at
// least every few milliseconds, and with a short sleep once the game has
// been polling without anything changing (it is waiting). The browser's
// turns (platform/web/page_turns.h) also take the player's requests.
//
// A game pad plays beside the keyboard, read with every poll of the
// keyboard and while the game waits for a key, by the pad map of the
// page's settings.
#pragma once

#include "platform/host.h"
#include "platform/type_ahead_queue.h"

class WebHost final : public Host {
public:
    WebHost();

    std::string pollKey() override;
    std::string waitKey() override;
    std::uint8_t shiftState() override;
    float clockSeconds() override;
    void flightFrameBegins() override;
    [[noreturn]] void endRun(int status) override;

private:
    void takeKeysFromPage();
    void giveTurn(double sleepMilliseconds);
    void giveTurnIfDue();
    void noteIdlePoll();

    TypeAheadQueue typeAhead;
    bool insertOn = false;
    float lastReading = -1;
    int idlePolls = 0;
    double lastTurnAt = 0;
};
