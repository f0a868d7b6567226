// Reading the scripts of headless runs.
#include <gtest/gtest.h>

#include "display/services.h"
#include "platform/headless/script.h"

namespace {

// A parse error is recorded as a failure without stopping the test, and an empty script comes
// back. Callers therefore assert the number of commands before they index into them.
Script parsed(std::string_view text) {
    auto result = parseScript(text);
    if (const auto* error = std::get_if<ScriptError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<Script>(result);
}

}  // namespace

TEST(ScriptParser, KeysAreTypedInOrderByNameOrCharacter) {
    // The # character has to be typed by the name Hash, because a bare # begins a comment. Case
    // matters for characters: s and S are two different keys.
    const Script script = parsed("key F2 Esc Left Right Up Down Enter\nkey = 5 ! s S Space Tab Backspace Hash\nkey F10 F11 F12\n");
    ASSERT_EQ(script.commands.size(), 3u);
    const std::vector<std::string> first{keys::F2, keys::esc, keys::left, keys::right, keys::up, keys::down, keys::enter};
    EXPECT_EQ(script.commands[0].keys, first);
    const std::vector<std::string> second{"=", "5", "!", "s", "S", " ", "\t", "\b", "#"};
    EXPECT_EQ(script.commands[1].keys, second);
    // Function keys are two characters, a zero and a code. The braces build the string from a list
    // of characters; a plain literal would end at the zero.
    const std::vector<std::string> third{std::string{'\0', 68}, std::string{'\0', char(133)}, std::string{'\0', char(134)}};
    EXPECT_EQ(script.commands[2].keys, third);
}

TEST(ScriptParser, CommentsBlankLinesAndLineNumbers) {
    const Script script = parsed("# a flight\n\n  frames 3   # three frames\r\n\t\nhold lshift ctrl\nrelease alt rshift\nquit\n");
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].kind, CommandKind::Frames);
    EXPECT_EQ(script.commands[0].frames, 3);
    EXPECT_EQ(script.commands[0].line, 3);
    // The modifiers named on one line are merged into a single mask, and their order does not
    // matter.
    EXPECT_EQ(script.commands[1].shiftBits, shiftBits::leftShift | shiftBits::ctrl);
    EXPECT_EQ(script.commands[1].line, 5);
    EXPECT_EQ(script.commands[2].kind, CommandKind::Release);
    EXPECT_EQ(script.commands[2].shiftBits, shiftBits::alt | shiftBits::rightShift);
    EXPECT_EQ(script.commands[3].kind, CommandKind::Quit);
    // A script without commands is valid, not an error; the host then ends at once with status 0.
    EXPECT_TRUE(parsed("").commands.empty());
    EXPECT_TRUE(parsed("# nothing\n\n").commands.empty());
}

TEST(ScriptParser, WaitsLastAtLeastTheTimeAskedInWholeMilliseconds) {
    // Fractions round up: 0.0015 s is 1.5 ms and becomes 2. An exact 0.001 has to stay 1, so the
    // conversion may not push a whole number up through floating-point error.
    const Script script = parsed("wait 10\nwait 0.0015\nwait 0\nwait 0.001\n");
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].milliseconds, 10000);
    EXPECT_EQ(script.commands[1].milliseconds, 2);
    EXPECT_EQ(script.commands[2].milliseconds, 0);
    EXPECT_EQ(script.commands[3].milliseconds, 1);
}

TEST(ScriptParser, FilesAndFields) {
    const Script script = parsed("png out.png\nstate -\nset comModGravEarth.y -0.5\nset flightPhase 6\nset key 003c\n");
    ASSERT_EQ(script.commands.size(), 5u);
    EXPECT_EQ(script.commands[0].path, "out.png");
    EXPECT_EQ(script.commands[1].path, "-");
    // Asserted because the next line follows the pointer.
    ASSERT_NE(script.commands[2].field, nullptr);
    EXPECT_EQ(script.commands[2].field->name, "comModGravEarth.y");
    // std::get throws if the value holds another type, so these three lines also check that a
    // field's type decides how its text is read: a double, a whole number, or the bytes of a key.
    EXPECT_EQ(std::get<double>(script.commands[2].value), -0.5);
    EXPECT_EQ(std::get<long long>(script.commands[3].value), 6);
    // The key is given as hex bytes: 003c is a zero followed by 3c, the two characters of F2.
    EXPECT_EQ(std::get<std::string>(script.commands[4].value), keys::F2);
}

// One row of the table below: a script, the line its error must name, counted from 1, and words
// the message must contain.
struct BadScript {
    const char* text;
    int line;
    const char* message;  // a part of the message
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

// Runs once for each row of the table, so a failure points to a single script.
TEST_P(ScriptErrors, NameTheLineAndTheProblem) {
    const BadScript bad = GetParam();
    const auto result = parseScript(bad.text);
    const auto* error = std::get_if<ScriptError>(&result);
    // Has to stop the test on failure, since the checks after it read through the pointer.
    ASSERT_NE(error, nullptr) << bad.text;
    EXPECT_EQ(error->line, bad.line) << bad.text;
    EXPECT_NE(error->message.find(bad.message), std::string::npos) << error->message;
}

// Several rows sit just past a limit: flightPhase 7 where 6 is accepted, shiftFlags 256 where 255
// is, heading 32768 where a signed 16-bit number ends at 32767, and trail row 201 where 200 is the
// last. Others look nearly right: esc differs from Esc only in case, the two bytes c3 a9 are one
// accented letter in UTF-8 but not one character here, and 3c0 has an odd number of hex digits.
// The long frames count does not fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(BadScript{"frames 1\njump 3\n", 2, "unknown command 'jump'"},
                      BadScript{"# c\n\nkey F13\n", 3, "unknown key 'F13'"},
                      BadScript{"key esc\n", 1, "unknown key 'esc'"},
                      BadScript{"key ab\n", 1, "unknown key 'ab'"},
                      BadScript{"key \xc3\xa9\n", 1, "unknown key"},
                      BadScript{"key\n", 1, "at least one key"},
                      BadScript{"key # only a comment\n", 1, "at least one key"},
                      BadScript{"hold shift\n", 1, "unknown modifier 'shift'"},
                      BadScript{"release\n", 1, "at least one"},
                      BadScript{"frames\n", 1, "frames:"},
                      BadScript{"frames -1\n", 1, "frames:"},
                      BadScript{"frames 1.5\n", 1, "frames:"},
                      BadScript{"frames 2 3\n", 1, "frames:"},
                      BadScript{"frames 99999999999999999999\n", 1, "frames:"},
                      BadScript{"wait -1\n", 1, "wait:"},
                      BadScript{"wait nan\n", 1, "wait:"},
                      BadScript{"wait inf\n", 1, "wait:"},
                      BadScript{"wait 1s\n", 1, "wait:"},
                      BadScript{"png\n", 1, "png:"},
                      BadScript{"state a b\n", 1, "state:"},
                      BadScript{"set nosuch 1\n", 1, "unknown field 'nosuch'"},
                      BadScript{"set Snapshot[0] 1\n", 1, "unknown field"},
                      BadScript{"set FlightPathTrail[201].x 1\n", 1, "unknown field"},
                      BadScript{"set flightPhase 7\n", 1, "no value for flightPhase"},
                      BadScript{"set separationStage -1\n", 1, "no value"},
                      BadScript{"set comModStatus 5\n", 1, "no value"},
                      BadScript{"set heading 32768\n", 1, "no value"},
                      BadScript{"set shiftFlags 256\n", 1, "no value"},
                      BadScript{"set heading 5.5\n", 1, "no value"},
                      BadScript{"set throttle fast\n", 1, "no value"},
                      BadScript{"set key 3c0\n", 1, "no value"},
                      BadScript{"set key zz\n", 1, "no value"},
                      BadScript{"set throttle\n", 1, "set:"},
                      BadScript{"quit now\n", 1, "quit:"}));
