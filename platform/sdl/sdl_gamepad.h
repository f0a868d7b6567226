// The first game controller SDL finds, plugged in or out at any time, read
// through platform/pad_translator.h: its buttons and sticks become the keys
// and held shift bits the keyboard would give.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/pad_translator.h"
#include "platform/type_ahead_queue.h"

class SdlGamepad {
public:
    // `powerSetting` tells the game's power setting (1 .. 10) when a power
    // step is asked for.
    SdlGamepad(const PadMap& map, std::function<int()> powerSetting);
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // A controller event: the keys it types go into `queue`. False for any
    // other event.
    bool handle(const SDL_Event& event, TypeAheadQueue& queue);
    std::uint8_t heldShiftBits() const { return translator.heldShiftBits(); }
    bool connected() const { return controller != nullptr; }

    void flightFrameBegins() { translator.flightFrameBegins(); }
    void keyboardPolled() { translator.keyboardPolled(); }
    void keyAwaited() { translator.keyAwaited(); }

private:
    void openFirst();
    void added(int deviceIndex);
    void removed(SDL_JoystickID instance);

    PadTranslator translator;
    std::function<int()> powerSetting;
    bool subsystem = false;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
};
