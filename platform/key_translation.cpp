/*
 * Turns one key press into the string the game reads. keyValue switches on the key: main-block
 * characters and the keypad go to their own functions, Enter, Escape, Backspace and Tab are
 * answered on the spot, and the rest are looked up in the scan code table. An empty string means
 * that the press gives nothing. The result depends on the press and constant tables alone, so
 * nothing carries over between presses.
 */
#include "platform/key_translation.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

// The US layout's main block: each key's character and its shifted one.
constexpr std::string_view unshiftedCharacters = "`1234567890-=[]\\;',./";
// Pairs with unshiftedCharacters position for position: characterValue finds an index in one and
// reads the other with it, so '2' at index 2 gives '@'. Change both together.
constexpr std::string_view shiftedCharacters = "~!@#$%^&*()_+{}|:\"<>?";

// The braces build a string of exactly two characters, so the leading NUL is kept as data.
std::string scanCodeValue(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

struct ScanCode {
    PcKey key;
    int code;
};
// The PC's scan codes of the keys that type no character.
constexpr std::array<ScanCode, 22> scanCodes{{
    {PcKey::F1, 59},     {PcKey::F2, 60},     {PcKey::F3, 61},   {PcKey::F4, 62},   {PcKey::F5, 63},
    {PcKey::F6, 64},     {PcKey::F7, 65},     {PcKey::F8, 66},   {PcKey::F9, 67},   {PcKey::F10, 68},
    {PcKey::F11, 133},   {PcKey::F12, 134},   {PcKey::Home, 71}, {PcKey::Up, 72},   {PcKey::PageUp, 73},
    {PcKey::Left, 75},   {PcKey::Right, 77},  {PcKey::End, 79},  {PcKey::Down, 80}, {PcKey::PageDown, 81},
    {PcKey::Insert, 82}, {PcKey::Delete, 83},
}};

std::optional<int> scanCodeOf(PcKey key) {
    for (const ScanCode& entry : scanCodes) {
        if (entry.key == key) return entry.code;
    }
    return std::nullopt;
}

std::string characterValue(const PcKeyPress& press) {
    const char c = press.character;
    if (c >= 'a' && c <= 'z') {
        // Shift and Caps Lock cancel each other: 'a' gives 'A' with either one and 'a' with both.
        // Caps Lock counts for letters alone; the other characters look at Shift only.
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
    PcKey::Insert, PcKey::End,   PcKey::Down, PcKey::PageDown, PcKey::Left,
    std::nullopt,  PcKey::Right, PcKey::Home, PcKey::Up,       PcKey::PageUp,
};

std::string keypadValue(const PcKeyPress& press) {
    const char c = press.character;
    const bool isDigit = c >= '0' && c <= '9';
    const bool typesCharacter = press.numLock != press.shift;
    if (isDigit && !typesCharacter) {
        // The digit is the index: '7' finds Home and gives NUL and 71. Each cursor key listed
        // there must also be in scanCodes, since the lookup's result is dereferenced untested.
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
        case PcKey::Character:
            return characterValue(press);
        case PcKey::Keypad:
            return keypadValue(press);
        case PcKey::Enter:
            return "\r";
        case PcKey::Escape:
            return "\x1b";
        case PcKey::Backspace:
            return "\b";
        case PcKey::Tab:
            return press.shift ? scanCodeValue(15) : "\t";
        default:
            break;
    }
    const auto scanCode = scanCodeOf(press.key);
    return scanCode ? scanCodeValue(*scanCode) : std::string{};
}
