// Reading a headless script: one command a line, `#` starts a comment.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "display/services.h"
#include "platform/headless/script.h"

namespace {

constexpr long long mostFrames = 1'000'000'000;
// The longest wait comes to 1e12 milliseconds, well within a long long.
constexpr double longestWait = 1e9;  // seconds

using Words = std::vector<std::string_view>;

// The words of a line up to a word that starts with `#`.
Words wordsOf(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Only a `#` at the start of a word begins a comment: `key a #b` gives the words `key` and
        // `a`, while `key a#b` keeps `a#b` whole.
        if (i == line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string quoted(std::string_view word) { return "'" + printable(word, 40) + "'"; }

// The braces build a string of two characters, the zero byte first, so F1 is 0 followed by 59.
// Made from a plain C string it would end at that zero byte and come out empty.
std::string extendedKey(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The place of a name in `shiftBitNames` is its bit number: `ctrl` stands at index 2 and gives 4.
// Names must match in full and in lower case.
std::optional<std::uint8_t> modifierBit(std::string_view name) {
    for (int bit = 0; bit < 8; ++bit)
        if (name == shiftBitNames[bit]) return static_cast<std::uint8_t>(1 << bit);
    return std::nullopt;
}

// The whole word must be used up: `12x` stops at the x and is refused. A leading plus sign and a
// number too large for a long long are refused too.
std::optional<long long> wholeNumber(std::string_view word) {
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// std::from_chars also reads `nan` and `inf` as numbers, so each caller has to check the range
// itself.
std::optional<double> realNumber(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Each parser fills in `command` from the words after the command's name
// and returns an error message, or nothing when the words are right.
using Problem = std::optional<std::string>;

// Keys are kept in the order given, repeats included. On an unknown name the keys before it are
// already in `command`, which parseScript then discards.
Problem parseKeys(const Words& args, ScriptCommand& command) {
    if (args.empty()) return "key: name at least one key";
    for (const std::string_view name : args) {
        std::string value = keyValueOfName(name);
        if (value.empty()) return "key: unknown key " + quoted(name);
        command.keys.push_back(std::move(value));
    }
    return std::nullopt;
}

Problem parseModifiers(const Words& args, ScriptCommand& command, const char* verb) {
    if (args.empty()) return std::string(verb) + ": name at least one of lshift, rshift, ctrl, alt (or a lock)";
    for (const std::string_view name : args) {
        const auto bit = modifierBit(name);
        if (!bit)
            return std::string(verb) + ": unknown modifier " + quoted(name) +
                   " (lshift, rshift, ctrl, alt, scrolllock, numlock, capslock, insert)";
        // Bits are gathered with OR, so order and repeats make no difference: `lshift ctrl` gives
        // 2 | 4 = 6.
        command.shiftBits |= *bit;
    }
    return std::nullopt;
}

Problem parseFrames(const Words& args, ScriptCommand& command) {
    const auto frames = args.size() == 1 ? wholeNumber(args[0]) : std::nullopt;
    if (!frames || *frames < 0 || *frames > mostFrames)
        return "frames: give one whole number of frames, 0 to " + std::to_string(mostFrames);
    command.frames = *frames;
    return std::nullopt;
}

// The wait is rounded up after a millionth of a millisecond is taken off, so that a product a hair
// above a whole number does not cost an extra millisecond: 0.0015 s gives 2 ms, and 0.001 s gives
// 1 ms.
Problem parseWait(const Words& args, ScriptCommand& command) {
    const auto seconds = args.size() == 1 ? realNumber(args[0]) : std::nullopt;
    // The range is tested for what is allowed and then negated, because a comparison with NaN is
    // false: `nan` is refused here, where a test for `< 0` or `> longestWait` would let it
    // through.
    if (!seconds || !(*seconds >= 0 && *seconds <= longestWait))
        return "wait: give one number of seconds, 0 to 1e9";
    // Virtual time moves in whole milliseconds; a wait lasts at least as long as asked.
    command.milliseconds = static_cast<long long>(std::ceil(*seconds * 1000 - 1e-6));
    return std::nullopt;
}

Problem parseClock(const Words& args, ScriptCommand& command) {
    // With two words the second must be exactly `still`; otherwise `seconds` stays empty and the
    // line is refused.
    const bool standing = args.size() == 2 && args[1] == "still";
    const auto seconds = args.size() == 1 || standing ? realNumber(args[0]) : std::nullopt;
    if (!seconds || !(*seconds >= 0 && *seconds < 86400))
        return "clock: give one time of day in seconds, 0 to below 86400, and perhaps 'still'";
    command.seconds = *seconds;
    command.clockStands = standing;
    return std::nullopt;
}

// A path is a single word, so a file name with a space in it counts as two words and is refused.
Problem parsePath(const Words& args, ScriptCommand& command, const char* verb) {
    if (args.size() != 1) return std::string(verb) + ": give one file name";
    command.path = std::string(args[0]);
    return std::nullopt;
}

Problem parseSet(const Words& args, ScriptCommand& command) {
    if (args.size() != 2) return "set: give a field name and a value";
    command.field = findStateField(args[0]);
    if (command.field == nullptr) return "set: unknown field " + quoted(args[0]);
    // The field has to be found first, since it decides which values are accepted.
    const auto value = parseFieldValue(*command.field, args[1]);
    if (!value) return "set: " + quoted(args[1]) + " is no value for " + command.field->name;
    command.value = *value;
    return std::nullopt;
}

Problem parseExpect(const Words& args, ScriptCommand& command) {
    const auto expected = args.size() == 1 || args.size() == 2
                              ? parseExpectation(args[0], args.size() == 2 ? args[1] : std::string_view{})
                              : std::nullopt;
    if (!expected) return "expect: give the state's hash in 16 hex digits, and perhaps its fields' digits";
    command.expected = *expected;
    return std::nullopt;
}

// The verb picks the kind and the parser that fills the fields belonging to it. A new command
// needs a branch here as well as its CommandKind.
Problem parseCommand(std::string_view verb, const Words& args, ScriptCommand& command) {
    if (verb == "key") {
        command.kind = CommandKind::Key;
        return parseKeys(args, command);
    }
    if (verb == "hold") {
        command.kind = CommandKind::Hold;
        return parseModifiers(args, command, "hold");
    }
    if (verb == "release") {
        command.kind = CommandKind::Release;
        return parseModifiers(args, command, "release");
    }
    if (verb == "frames") {
        command.kind = CommandKind::Frames;
        return parseFrames(args, command);
    }
    if (verb == "wait") {
        command.kind = CommandKind::Wait;
        return parseWait(args, command);
    }
    if (verb == "clock") {
        command.kind = CommandKind::Clock;
        return parseClock(args, command);
    }
    if (verb == "png") {
        command.kind = CommandKind::Png;
        return parsePath(args, command, "png");
    }
    if (verb == "state") {
        command.kind = CommandKind::State;
        return parsePath(args, command, "state");
    }
    if (verb == "set") {
        command.kind = CommandKind::Set;
        return parseSet(args, command);
    }
    if (verb == "expect") {
        command.kind = CommandKind::Expect;
        return parseExpect(args, command);
    }
    if (verb == "quit") {
        command.kind = CommandKind::Quit;
        if (!args.empty()) return "quit: takes nothing after it";
        return std::nullopt;
    }
    return "unknown command " + quoted(verb);
}

// The keys with names of their own, besides F1 to F12.
struct NamedKey {
    std::string_view name;
    std::string_view value;
};
// Values that begin with a zero byte carry their length of 2, because a string_view made from the
// bare literal would stop at the zero and be empty.
constexpr NamedKey namedKeys[] = {
    {"Esc", "\x1b"},
    {"Enter", "\r"},
    {"Tab", "\t"},
    {"Backspace", "\b"},
    {"Space", " "},
    {"Hash", "#"},  // a word starting with # is a comment
    {"Up", {"\0\x48", 2}},
    {"Left", {"\0\x4b", 2}},
    {"Right", {"\0\x4d", 2}},
    {"Down", {"\0\x50", 2}},
    {"Home", {"\0\x47", 2}},
    {"PageUp", {"\0\x49", 2}},
    {"End", {"\0\x4f", 2}},
    {"PageDown", {"\0\x51", 2}},
    {"Insert", {"\0\x52", 2}},
    {"Delete", {"\0\x53", 2}},
    {"BackTab", {"\0\x0f", 2}},  // Shift and Tab
};
// Entry n - 1 belongs to Fn: F1 to F10 run from 59 to 68, but F11 and F12 are 133 and 134, so the
// codes cannot be counted up from F1.
constexpr int functionKeyScanCodes[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};

}  // namespace

// The order is part of the meaning: the index is the bit number, both for the parser and for the
// recorder that writes `hold` and `release` lines.
const std::string_view shiftBitNames[8] = {"rshift",     "lshift",  "ctrl",     "alt",
                                           "scrolllock", "numlock", "capslock", "insert"};

std::string printable(std::string_view text, std::size_t most) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tested only while bytes remain, so a text of exactly `most` printable characters comes
        // back whole, without the dots.
        if (shown.size() >= most) return shown + "...";
        // Through unsigned char a byte such as 0xe9 prints as \xe9; a negative char would be
        // widened to more digits than `code` can hold.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= ' ' && c < 127) {
            shown += static_cast<char>(c);
            continue;
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", c);
        shown += code;
    }
    return shown;
}

std::string keyValueOfName(std::string_view name) {
    for (int n = 1; n <= 12; ++n)
        if (name == "F" + std::to_string(n)) return extendedKey(functionKeyScanCodes[n - 1]);
    for (const NamedKey& key : namedKeys)
        if (name == key.name) return std::string(key.value);
    // Any other printable character names itself, from 33 to 126, and case counts: `s` and `S` are
    // different keys.
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) return std::string(name);
    return {};
}

// The named keys are searched before single characters, so that `#` comes back as `Hash`; written
// bare into a script it would start a comment and the key would be lost.
std::string keyNameOfValue(std::string_view value) {
    for (int n = 1; n <= 12; ++n)
        if (value == extendedKey(functionKeyScanCodes[n - 1])) return "F" + std::to_string(n);
    for (const NamedKey& key : namedKeys)
        if (value == key.value) return std::string(key.name);
    if (value.size() == 1 && value[0] > ' ' && value[0] < 127) return std::string(value);
    return {};
}

std::variant<Script, ScriptError> parseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    // The line count in the condition lets an empty text pass through once, which gives an empty
    // script and no error.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline. Without this case `npos + 1` would wrap to 0 and the
        // same line would be read for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        const Words words = wordsOf(line);
        // Blank and comment lines have been counted by now, so the line numbers in messages match
        // the file.
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        const Words args(words.begin() + 1, words.end());
        // The first bad line ends the parse and drops the commands already gathered, so a script
        // is never returned in part.
        if (const Problem problem = parseCommand(words[0], args, command)) return ScriptError{lineNumber, *problem};
        script.commands.push_back(std::move(command));
    }
    return script;
}
