// The keyboard's type-ahead queue: keys typed while the game is busy wait
// here in order. Like a PC's it holds 15 keys (the PC's buffer has 16
// slots, one of which always stays free); a key typed into a full queue is
// lost and the waiting ones are kept.
#pragma once

#include <array>
#include <cstddef>
#include <string>

class TypeAheadQueue {
public:
    static constexpr std::size_t capacity = 15;

    // False when the queue is full and the key is lost (or the key is empty,
    // which is no key).
    bool push(const std::string& key);
    // The oldest key, or empty when none waits.
    std::string pop();
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }

private:
    std::array<std::string, capacity> slots;
    std::size_t first = 0;
    std::size_t count = 0;
};

// What the hosts tell of `lost` keys lost one after another in a full
// queue: "type-ahead queue full (15 keys): 3 keys lost".
std::string lostKeysNote(long long lost);
