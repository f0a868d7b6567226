/*
 * Turns an SDL scancode into a PC key press by trying three lookups in turn: main-block
 * characters, keypad characters, then named keys. Runs of neighbouring scancodes are computed by
 * offset, and the rest are searched for in small tables. No scancode belongs to two lookups, so
 * their order does not affect the result. The modifier bits come from the caller, and nothing is
 * kept between calls.
 */
#include "platform/sdl/sdl_keyboard.h"

#include <array>
#include <span>

namespace {

// A row's `character` must not be 0, because the lookups return 0 for a key that is not found.
struct TypingKey {
    SDL_Scancode scancode;
    char character;  // unshifted, on a US layout
};
// The main block's typing keys besides the letters and 1 to 9.
constexpr std::array<TypingKey, 13> otherMainBlockKeys{{
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_SPACE, ' '},
    {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'},
    {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_SEMICOLON, ';'},
    {SDL_SCANCODE_APOSTROPHE, '\''},
    {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, ','},
    {SDL_SCANCODE_PERIOD, '.'},
    {SDL_SCANCODE_SLASH, '/'},
}};
// The keypad's typing keys besides 1 to 9.
constexpr std::array<TypingKey, 6> keypadKeys{{
    {SDL_SCANCODE_KP_0, '0'},
    {SDL_SCANCODE_KP_PERIOD, '.'},
    {SDL_SCANCODE_KP_DIVIDE, '/'},
    {SDL_SCANCODE_KP_MULTIPLY, '*'},
    {SDL_SCANCODE_KP_MINUS, '-'},
    {SDL_SCANCODE_KP_PLUS, '+'},
}};

struct NamedKey {
    SDL_Scancode scancode;
    PcKey key;
};
// The array size must match the number of rows: a spare row would be zeroed, and
// `SDL_SCANCODE_UNKNOWN`, which is 0, would then match it.
constexpr std::array<NamedKey, 15> namedKeys{{
    {SDL_SCANCODE_RETURN, PcKey::Enter},
    {SDL_SCANCODE_KP_ENTER, PcKey::Enter},
    {SDL_SCANCODE_ESCAPE, PcKey::Escape},
    {SDL_SCANCODE_BACKSPACE, PcKey::Backspace},
    {SDL_SCANCODE_TAB, PcKey::Tab},
    {SDL_SCANCODE_INSERT, PcKey::Insert},
    {SDL_SCANCODE_DELETE, PcKey::Delete},
    {SDL_SCANCODE_HOME, PcKey::Home},
    {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_PAGEUP, PcKey::PageUp},
    {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
    {SDL_SCANCODE_UP, PcKey::Up},
    {SDL_SCANCODE_DOWN, PcKey::Down},
    {SDL_SCANCODE_LEFT, PcKey::Left},
    {SDL_SCANCODE_RIGHT, PcKey::Right},
}};

char characterIn(std::span<const TypingKey> table, SDL_Scancode scancode) {
    for (const TypingKey& entry : table) {
        if (entry.scancode == scancode) return entry.character;
    }
    return 0;
}

// The unshifted US character of a main-block key, or 0.
char mainBlockCharacter(SDL_Scancode scancode) {
    // SDL numbers the letters in alphabetical order, so C, two past A, gives 'a' + 2 = 'c'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    }
    // The 0 key is left to the table because its scancode follows that of 9: the offset would give
    // '1' + 9, which is ':'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    }
    return characterIn(otherMainBlockKeys, scancode);
}

// The character of a keypad key that types one, or 0.
char keypadCharacter(SDL_Scancode scancode) {
    // The digit is returned whether or not Num Lock is on; `pcKeyPress` hands that state on in
    // `numLock`.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
    }
    return characterIn(keypadKeys, scancode);
}

std::optional<PcKey> namedKey(SDL_Scancode scancode) {
    // This needs F1 to F12 to be consecutive in `PcKey`, as they are in SDL's scancodes: F5
    // becomes `PcKey::F1` + 4.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (scancode - SDL_SCANCODE_F1));
    }
    for (const NamedKey& entry : namedKeys) {
        if (entry.scancode == scancode) return entry.key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PcKeyPress> pcKeyPress(SDL_Scancode scancode, Uint16 modifiers) {
    PcKeyPress press;
    // `KMOD_SHIFT` holds the bits of both Shift keys, so either one sets this.
    press.shift = (modifiers & KMOD_SHIFT) != 0;
    press.capsLock = (modifiers & KMOD_CAPS) != 0;
    press.numLock = (modifiers & KMOD_NUM) != 0;
    if (const char c = mainBlockCharacter(scancode)) {
        press.key = PcKey::Character;
        press.character = c;
    } else if (const char k = keypadCharacter(scancode)) {
        press.key = PcKey::Keypad;
        press.character = k;
    } else if (const auto key = namedKey(scancode)) {
        press.key = *key;
    } else {
        return std::nullopt;
    }
    return press;
}

// Left and right Shift stay apart here, while Ctrl and Alt are each set by the key on either side.
ModifierKeys modifierKeys(Uint16 modifiers, bool insert) {
    return {
        .rightShift = (modifiers & KMOD_RSHIFT) != 0,
        .leftShift = (modifiers & KMOD_LSHIFT) != 0,
        .ctrl = (modifiers & KMOD_CTRL) != 0,
        .alt = (modifiers & KMOD_ALT) != 0,
        .scrollLock = (modifiers & KMOD_SCROLL) != 0,
        .numLock = (modifiers & KMOD_NUM) != 0,
        .capsLock = (modifiers & KMOD_CAPS) != 0,
        .insert = insert,
    };
}
