// What the buttons and sticks of a game pad do: in flight, the engine, the
// turns, the power steps or a key; on the pages and questions, a key. The
// pad only ever stands in for the keyboard: held Shift, Alt and Ctrl, and
// typed keys.
//
// Host-neutral: any host that can read a standard pad layout (SDL's game
// controllers, the browser's Gamepad API) names its inputs this way.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A pad's inputs, each pressed or not; a stick gives four, one a direction,
// and a trigger counts as pressed past half way.
enum class PadInput {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStickPress, RightStickPress,
    LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftTrigger, RightTrigger,
    LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
    RightStickLeft, RightStickRight, RightStickUp, RightStickDown,
};
constexpr std::size_t padInputCount = 25;

// The settings file's name of each input ("a", "dpad-left", "left-stick-up").
std::string_view padInputName(PadInput input);
std::optional<PadInput> padInputOfName(std::string_view name);

enum class PadActionKind {
    None,
    Engine,     // Shift held
    TurnLeft,   // Alt held
    TurnRight,  // Ctrl held
    PowerDown,  // the power key one below the power setting
    PowerUp,    // the power key one above it
    Key,        // a key typed
};

struct PadAction {
    PadActionKind kind = PadActionKind::None;
    std::string key;  // Key: the key value typed

    bool operator==(const PadAction&) const = default;
};

// "engine", "turn-left", "power-up", "none", or a key as the scripts name it
// ("F2", "Enter", "s", "=").
std::string padActionText(const PadAction& action);
std::optional<PadAction> padActionOfText(std::string_view text);

struct PadMap {
    std::array<PadAction, padInputCount> flight;  // while the ship flies
    std::array<PadAction, padInputCount> pages;   // on the pages, questions and waits
    // A stick counts as pushed beyond this percentage of its travel.
    int deadZonePercent = 30;

    PadAction& inFlight(PadInput input) { return flight[static_cast<std::size_t>(input)]; }
    PadAction& onPages(PadInput input) { return pages[static_cast<std::size_t>(input)]; }
    const PadAction& inFlight(PadInput input) const { return flight[static_cast<std::size_t>(input)]; }
    const PadAction& onPages(PadInput input) const { return pages[static_cast<std::size_t>(input)]; }
    bool operator==(const PadMap&) const = default;
};

PadMap defaultPadMap();
