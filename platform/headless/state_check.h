// A recording that checks itself: its last command states the game state
// the recorded run ended in, and a replay that reaches it compares.
//
// The state is the dump `state` writes, hashed whole with FNV-1a (64 bits),
// and each of its fields hashed on its own to two hex digits, so that a
// replay that ends elsewhere can name the first field that differs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// FNV-1a, 64 bits: the same on every platform and compiler.
std::uint64_t fnv1a64(std::string_view bytes);

struct StateExpectation {
    std::uint64_t hash = 0;
    std::string fieldDigits;  // two hex digits a field, in the order of the dump; may be empty
};

// The expectation of the state as it stands now, and its words in a script
// (after `expect`): the hash in 16 hex digits, then the field digits.
StateExpectation expectationOfState();
std::string expectationWords(const StateExpectation& expected);
// The expectation in the words after `expect`, or nothing if they are not one.
std::optional<StateExpectation> parseExpectation(std::string_view hash, std::string_view fieldDigits);

// What differs between the state now and the expected one ("comMod.x is
// 12.5"), "the state" when no single field can be named, or nothing when
// the state is the expected one.
std::optional<std::string> differenceFrom(const StateExpectation& expected);
