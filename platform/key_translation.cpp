#include "platform/key_translation.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

// The US layout's main block: each key's character and its shifted one.
constexpr std::string_view unshiftedCharacters = "`1234567890-=[]\\;',./";
constexpr std::string_view shiftedCharacters = "~!@#$%^&*()_+{}|:\"<>?";

std::string scanCodeValue(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

std::optional<int> scanCodeOf(PcKey key) {
    switch (key) {
        case PcKey::F1: return 59;
        case PcKey::F2: return 60;
        case PcKey::F3: return 61;
        case PcKey::F4: return 62;
        case PcKey::F5: return 63;
        case PcKey::F6: return 64;
        case PcKey::F7: return 65;
        case PcKey::F8: return 66;
        case PcKey::F9: return 67;
        case PcKey::F10: return 68;
        case PcKey::F11: return 133;
        case PcKey::F12: return 134;
        case PcKey::Home: return 71;
        case PcKey::Up: return 72;
        case PcKey::PageUp: return 73;
        case PcKey::Left: return 75;
        case PcKey::Right: return 77;
        case PcKey::End: return 79;
        case PcKey::Down: return 80;
        case PcKey::PageDown: return 81;
        case PcKey::Insert: return 82;
        case PcKey::Delete: return 83;
        default: return std::nullopt;
    }
}

std::string characterValue(const PcKeyPress& press) {
    const char c = press.character;
    if (c >= 'a' && c <= 'z') {
        const bool upper = press.shift != press.capsLock;
        return std::string(1, upper ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (c == ' ') return " ";
    const auto at = unshiftedCharacters.find(c);
    if (c == 0 || at == std::string_view::npos) return {};
    return std::string(1, press.shift ? shiftedCharacters[at] : c);
}

// With Num Lock off (or Shift held with it on) the keypad's digits and point
// are the cursor keys printed beneath them; 5 is then no key at all.
constexpr std::array<std::optional<PcKey>, 10> keypadCursorKeys = {
    PcKey::Insert, PcKey::End, PcKey::Down, PcKey::PageDown, PcKey::Left,
    std::nullopt,  PcKey::Right, PcKey::Home, PcKey::Up, PcKey::PageUp,
};

std::string keypadValue(const PcKeyPress& press) {
    const char c = press.character;
    const bool isDigit = c >= '0' && c <= '9';
    const bool typesCharacter = press.numLock != press.shift;
    if (isDigit && !typesCharacter) {
        const auto key = keypadCursorKeys[static_cast<std::size_t>(c - '0')];
        return key ? scanCodeValue(*scanCodeOf(*key)) : std::string{};
    }
    if (c == '.' && !typesCharacter) return scanCodeValue(*scanCodeOf(PcKey::Delete));
    if (isDigit || c == '.' || c == '/' || c == '*' || c == '-' || c == '+') return std::string(1, c);
    return {};
}

}  // namespace

std::string keyValue(const PcKeyPress& press) {
    switch (press.key) {
        case PcKey::Character: return characterValue(press);
        case PcKey::Keypad: return keypadValue(press);
        case PcKey::Enter: return "\r";
        case PcKey::Escape: return "\x1b";
        case PcKey::Backspace: return "\b";
        case PcKey::Tab: return press.shift ? scanCodeValue(15) : "\t";
        default: break;
    }
    const auto scanCode = scanCodeOf(press.key);
    return scanCode ? scanCodeValue(*scanCode) : std::string{};
}
