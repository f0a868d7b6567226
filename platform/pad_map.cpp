#include "platform/pad_map.h"

#include "platform/headless/script.h"

namespace {

constexpr std::array<std::string_view, padInputCount> inputNames{
    "a",          "b",           "x",         "y",          "back",        "guide",
    "start",      "left-stick",  "right-stick", "left-shoulder", "right-shoulder", "dpad-up",
    "dpad-down",  "dpad-left",   "dpad-right", "left-trigger", "right-trigger", "left-stick-left",
    "left-stick-right", "left-stick-up", "left-stick-down", "right-stick-left", "right-stick-right",
    "right-stick-up", "right-stick-down",
};

struct NamedAction {
    std::string_view name;
    PadActionKind kind;
};
constexpr std::array<NamedAction, 6> actionNames{{
    {"none", PadActionKind::None},
    {"engine", PadActionKind::Engine},
    {"turn-left", PadActionKind::TurnLeft},
    {"turn-right", PadActionKind::TurnRight},
    {"power-down", PadActionKind::PowerDown},
    {"power-up", PadActionKind::PowerUp},
}};

PadAction held(PadActionKind kind) { return {kind, {}}; }
PadAction typed(std::string_view name) { return {PadActionKind::Key, keyValueOfName(name)}; }

}  // namespace

std::string_view padInputName(PadInput input) { return inputNames[static_cast<std::size_t>(input)]; }

std::optional<PadInput> padInputOfName(std::string_view name) {
    for (std::size_t i = 0; i < padInputCount; ++i)
        if (inputNames[i] == name) return static_cast<PadInput>(i);
    return std::nullopt;
}

std::string padActionText(const PadAction& action) {
    if (action.kind == PadActionKind::Key) return keyNameOfValue(action.key);
    for (const NamedAction& named : actionNames)
        if (named.kind == action.kind) return std::string(named.name);
    return "none";
}

std::optional<PadAction> padActionOfText(std::string_view text) {
    for (const NamedAction& named : actionNames)
        if (named.name == text) return held(named.kind);
    const std::string key = keyValueOfName(text);
    if (key.empty()) return std::nullopt;
    return PadAction{PadActionKind::Key, key};
}

// In flight: the right trigger or A fire the engine, the left stick or the
// d-pad turn, the shoulders step the power, the d-pad's up and down zoom,
// and the other buttons give the flight's keys. On the pages: A and Start
// go on (F2), B goes back (Esc), Y and X answer a question yes or no, and
// left and right leaf through the help.
PadMap defaultPadMap() {
    PadMap map;
    using enum PadInput;
    for (PadInput input : {RightTrigger, A}) map.inFlight(input) = held(PadActionKind::Engine);
    for (PadInput input : {LeftStickLeft, DpadLeft}) map.inFlight(input) = held(PadActionKind::TurnLeft);
    for (PadInput input : {LeftStickRight, DpadRight}) map.inFlight(input) = held(PadActionKind::TurnRight);
    map.inFlight(LeftShoulder) = held(PadActionKind::PowerDown);
    map.inFlight(RightShoulder) = held(PadActionKind::PowerUp);
    map.inFlight(DpadUp) = typed("=");
    map.inFlight(DpadDown) = typed("-");
    map.inFlight(X) = typed("s");
    map.inFlight(Y) = typed("Enter");
    map.inFlight(B) = typed("t");
    map.inFlight(LeftStickPress) = typed("F9");
    map.inFlight(RightStickPress) = typed("F5");
    map.inFlight(Start) = typed("F1");
    map.inFlight(Back) = typed("F2");
    map.inFlight(Guide) = typed("Esc");

    for (PadInput input : {A, Start}) map.onPages(input) = typed("F2");
    map.onPages(B) = typed("Esc");
    map.onPages(Y) = typed("y");
    map.onPages(X) = typed("n");
    for (PadInput input : {LeftStickLeft, DpadLeft}) map.onPages(input) = typed("Left");
    for (PadInput input : {LeftStickRight, DpadRight}) map.onPages(input) = typed("Right");
    return map;
}
