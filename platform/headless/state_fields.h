// The fields of the game state under their names, as text: what a headless
// run writes with `state` and changes with `set`. One table serves both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/game_state.h"

// Where a field lives in `game`, and so how it reads and writes.
using FieldRef = std::variant<double*, std::int16_t*, int*, std::uint8_t*, FlightPhase*, SeparationStage*,
                              CraftStatus*, std::string*>;

// A value ready to go into a field: a real, a whole number or a key value.
using FieldValue = std::variant<double, long long, std::string>;

struct StateField {
    std::string name;  // "comMod.vx", "FlightPathTrail[7].y", "Snapshot[12]"
    FieldRef ref;
};

// Every field, in the order of the record.
const std::vector<StateField>& stateFields();
const StateField* findStateField(std::string_view name);

// The value as the dump writes it: reals so that they read back to the same
// double, whole numbers and codes as integers, the key as hex character
// codes ("-" when empty).
std::string fieldText(const StateField& field);

// The value of `text` for the field, or nothing if it is no such value
// (not a number, out of the field's range, not a key).
std::optional<FieldValue> parseFieldValue(const StateField& field, std::string_view text);

void assignField(const StateField& field, const FieldValue& value);

// Every field, one "name value" line each.
std::string stateDumpText();
