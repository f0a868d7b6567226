/*
 * A ring buffer over a fixed array: push writes behind the newest key, pop takes from first, and
 * both wrap at capacity.
 */
#include "platform/type_ahead_queue.h"

bool TypeAheadQueue::push(const std::string& key) {
    if (key.empty() || count == capacity) return false;
    // With first 13 and count 4 the key goes into slot 2.
    slots[(first + count) % capacity] = key;
    ++count;
    return true;
}

std::string TypeAheadQueue::pop() {
    if (count == 0) return {};
    std::string key = std::move(slots[first]);
    first = (first + 1) % capacity;
    --count;
    return key;
}

std::string lostKeysNote(long long lost) {
    return "type-ahead queue full (" + std::to_string(TypeAheadQueue::capacity) + " keys): " + std::to_string(lost) +
           (lost == 1 ? " key lost" : " keys lost");
}
