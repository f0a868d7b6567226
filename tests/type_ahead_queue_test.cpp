/*
 * Checks that the type-ahead queue gives keys back first in, first out, holds fifteen of them, and
 * refuses a key when it is full or the key is empty.
 */
#include "platform/type_ahead_queue.h"

#include <gtest/gtest.h>

namespace {

TEST(TypeAheadQueue, GivesKeysInTheOrderTyped) {
    TypeAheadQueue queue;
    EXPECT_EQ(queue.pop(), "");
    queue.push("a");
    // The braces build two characters, a zero and then 60; a plain literal would end at the zero.
    queue.push(std::string{'\0', 60});
    queue.push("b");
    EXPECT_EQ(queue.pop(), "a");
    EXPECT_EQ(queue.pop(), std::string({'\0', 60}));
    EXPECT_EQ(queue.pop(), "b");
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.pop(), "");
}

TEST(TypeAheadQueue, FullQueueKeepsTheOldestKeys) {
    TypeAheadQueue queue;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(queue.push(std::string(1, static_cast<char>('a' + i))));
    EXPECT_FALSE(queue.push("z"));
    EXPECT_EQ(queue.size(), 15u);
    EXPECT_EQ(queue.pop(), "a");
    // A freed place takes the next key, which then comes last.
    EXPECT_TRUE(queue.push("z"));
    std::string rest;
    while (!queue.empty()) rest += queue.pop();
    EXPECT_EQ(rest, "bcdefghijklmnoz");
}

TEST(TypeAheadQueue, EmptyKeyIsNotQueued) {
    TypeAheadQueue queue;
    // An empty key would look the same as the empty string that pop gives for an empty queue.
    EXPECT_FALSE(queue.push(""));
    EXPECT_TRUE(queue.empty());
}

}  // namespace
