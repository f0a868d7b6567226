/*
 * Turns a browser's key code into a key press by trying three lookups in turn: typed characters,
 * the keypad, then named keys. The first that matches decides the key and, for the first two, its
 * character. The shift and lock states are then copied in beside it and do not alter the
 * character, so KeyA gives 'a' even with shift held.
 */
#include "platform/web/dom_keys.h"

#include <array>
#include <utility>

namespace {

struct NamedCode {
    std::string_view code;
    char character;
};

// The main block's keys that type a character, besides the letters and digits.
constexpr std::array<NamedCode, 12> punctuationCodes = {{
    {"Space", ' '}, {"Minus", '-'}, {"Equal", '='}, {"BracketLeft", '['},
    {"BracketRight", ']'}, {"Backslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''},
    {"Backquote", '`'}, {"Comma", ','}, {"Period", '.'}, {"Slash", '/'},
}};

constexpr std::array<NamedCode, 5> keypadSignCodes = {{
    {"NumpadDecimal", '.'}, {"NumpadDivide", '/'}, {"NumpadMultiply", '*'},
    {"NumpadSubtract", '-'}, {"NumpadAdd", '+'},
}};

// Both Enter keys give the same PcKey, so the keypad's is not told apart. The array size must
// follow the entries: too small does not compile, and too large leaves entries with an empty name,
// which an empty code would match.
constexpr std::array<std::pair<std::string_view, PcKey>, 27> namedKeyCodes = {{
    {"Enter", PcKey::Enter}, {"NumpadEnter", PcKey::Enter}, {"Escape", PcKey::Escape},
    {"Backspace", PcKey::Backspace}, {"Tab", PcKey::Tab},
    {"F1", PcKey::F1}, {"F2", PcKey::F2}, {"F3", PcKey::F3}, {"F4", PcKey::F4},
    {"F5", PcKey::F5}, {"F6", PcKey::F6}, {"F7", PcKey::F7}, {"F8", PcKey::F8},
    {"F9", PcKey::F9}, {"F10", PcKey::F10}, {"F11", PcKey::F11}, {"F12", PcKey::F12},
    {"Insert", PcKey::Insert}, {"Delete", PcKey::Delete}, {"Home", PcKey::Home},
    {"End", PcKey::End}, {"PageUp", PcKey::PageUp}, {"PageDown", PcKey::PageDown},
    {"ArrowUp", PcKey::Up}, {"ArrowDown", PcKey::Down}, {"ArrowLeft", PcKey::Left},
    {"ArrowRight", PcKey::Right},
}};

// The single letter or digit after `prefix` ("KeyQ" -> 'Q'), or 0.
char suffixCharacter(std::string_view code, std::string_view prefix) {
    // Exactly one character may follow the prefix, so "NumpadEnter" after "Numpad" gives 0 and is
    // left for the named keys.
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return 0;
    return code.back();
}

std::optional<char> lookUp(std::string_view code, const auto& table) {
    for (const auto& entry : table)
        if (entry.code == code) return entry.character;
    return std::nullopt;
}

std::optional<PcKeyPress> characterPress(std::string_view code) {
    PcKeyPress press;
    // The 0 of a failed match lies outside both ranges tested here, so it falls through to the
    // next branch. 'Q' is 16 past 'A' and becomes 'q'.
    if (const char letter = suffixCharacter(code, "Key"); letter >= 'A' && letter <= 'Z') {
        press.character = static_cast<char>(letter - 'A' + 'a');
    } else if (const char digit = suffixCharacter(code, "Digit"); digit >= '0' && digit <= '9') {
        press.character = digit;
    } else if (const auto sign = lookUp(code, punctuationCodes)) {
        press.character = *sign;
    } else {
        return std::nullopt;
    }
    press.key = PcKey::Character;
    return press;
}

std::optional<PcKeyPress> keypadPress(std::string_view code) {
    PcKeyPress press;
    // Numpad7 gives the same '7' as Digit7; only the key, Keypad rather than Character, keeps the
    // two apart.
    if (const char digit = suffixCharacter(code, "Numpad"); digit >= '0' && digit <= '9') {
        press.character = digit;
    } else if (const auto sign = lookUp(code, keypadSignCodes)) {
        press.character = *sign;
    } else {
        return std::nullopt;
    }
    press.key = PcKey::Keypad;
    return press;
}

std::optional<PcKeyPress> namedPress(std::string_view code) {
    for (const auto& [name, key] : namedKeyCodes) {
        if (name == code) {
            PcKeyPress press;
            // The press keeps its default character, since these keys are known by their key
            // alone.
            press.key = key;
            return press;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PcKeyPress> pcKeyPressOfDomCode(std::string_view code, const DomKeyState& state) {
    auto press = characterPress(code);
    if (!press) press = keypadPress(code);
    if (!press) press = namedPress(code);
    if (!press) return std::nullopt;
    press->shift = state.shift;
    press->capsLock = state.capsLock;
    press->numLock = state.numLock;
    return press;
}
