/*
 * Turns a set 1 scan code into the PC key at that place, with the shift and lock states copied in
 * beside it. The lookup tries the named keys first, then the main block, then the keypad, and the
 * first match decides. Characters come out unshifted, so applying shift or a lock is left to
 * whoever reads the press. A code found in none of the three gives no press.
 */
#include "platform/win32/scan_codes.h"

#include <array>
#include <string_view>

namespace {

// The main block's characters, unshifted on the US layout, by scan code
// from 0x02 ('1') to 0x35 ('/'); a space for the keys that type none there.
constexpr std::string_view mainBlock = "1234567890-=  qwertyuiop[]  asdfghjkl;'` \\zxcvbnm,./";
// An index in the string plus this is the scan code: 'q' stands at index 14, so 0x02 + 14 = 0x10.
// A character added or dropped would move all the later keys.
constexpr int mainBlockFirst = 0x02;

// The keypad's characters from 0x47 (7) to 0x53 (.), in the order of the
// keys' scan codes.
constexpr std::string_view keypad = "789-456+1230.";
constexpr int keypadFirst = 0x47;

struct NamedScanCode {
    int scanCode;
    // Tells apart the keys that share a code: 0x47 is Home with the flag and the keypad's 7
    // without it.
    bool extended;
    PcKey key;
};
constexpr std::array<NamedScanCode, 27> namedKeys{{
    {0x01, false, PcKey::Escape},  {0x0E, false, PcKey::Backspace}, {0x0F, false, PcKey::Tab},
    {0x1C, false, PcKey::Enter},   {0x1C, true, PcKey::Enter},      {0x3B, false, PcKey::F1},
    {0x3C, false, PcKey::F2},      {0x3D, false, PcKey::F3},        {0x3E, false, PcKey::F4},
    {0x3F, false, PcKey::F5},      {0x40, false, PcKey::F6},        {0x41, false, PcKey::F7},
    {0x42, false, PcKey::F8},      {0x43, false, PcKey::F9},        {0x44, false, PcKey::F10},
    {0x57, false, PcKey::F11},     {0x58, false, PcKey::F12},       {0x47, true, PcKey::Home},
    {0x48, true, PcKey::Up},       {0x49, true, PcKey::PageUp},     {0x4B, true, PcKey::Left},
    {0x4D, true, PcKey::Right},    {0x4F, true, PcKey::End},        {0x50, true, PcKey::Down},
    {0x51, true, PcKey::PageDown}, {0x52, true, PcKey::Insert},     {0x53, true, PcKey::Delete},
}};

// The character a typing key types, or 0.
char mainBlockCharacter(int scanCode) {
    // The space bar is answered before the table, where a space means no character.
    if (scanCode == 0x39) return ' ';
    const int at = scanCode - mainBlockFirst;
    if (at < 0 || at >= static_cast<int>(mainBlock.size()) || mainBlock[static_cast<std::size_t>(at)] == ' ') return 0;
    return mainBlock[static_cast<std::size_t>(at)];
}

char keypadCharacter(int scanCode, bool extended) {
    // 0x35 with the flag is the keypad's slash; without it the main block has already answered.
    if (extended) return scanCode == 0x35 ? '/' : 0;
    if (scanCode == 0x37) return '*';
    const int at = scanCode - keypadFirst;
    if (at < 0 || at >= static_cast<int>(keypad.size())) return 0;
    return keypad[static_cast<std::size_t>(at)];
}

std::optional<PcKey> namedKey(int scanCode, bool extended) {
    for (const NamedScanCode& entry : namedKeys) {
        if (entry.scanCode == scanCode && entry.extended == extended) return entry.key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PcKeyPress> pcKeyPressOfScanCode(int scanCode, bool extended, const Win32KeyState& state) {
    PcKeyPress press;
    press.shift = state.shift;
    press.capsLock = state.capsLock;
    press.numLock = state.numLock;
    if (const auto key = namedKey(scanCode, extended)) {
        press.key = *key;
    } else if (const char c = extended ? 0 : mainBlockCharacter(scanCode)) {
        press.key = PcKey::Character;
        press.character = c;
    } else if (const char k = keypadCharacter(scanCode, extended)) {
        press.key = PcKey::Keypad;
        press.character = k;
    } else {
        return std::nullopt;
    }
    return press;
}
