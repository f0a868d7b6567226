#include "platform/sdl/sdl_keyboard.h"

namespace {

// The unshifted US character of a main-block key, or 0.
char mainBlockCharacter(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    switch (scancode) {
        case SDL_SCANCODE_0: return '0';
        case SDL_SCANCODE_SPACE: return ' ';
        case SDL_SCANCODE_MINUS: return '-';
        case SDL_SCANCODE_EQUALS: return '=';
        case SDL_SCANCODE_LEFTBRACKET: return '[';
        case SDL_SCANCODE_RIGHTBRACKET: return ']';
        case SDL_SCANCODE_BACKSLASH: return '\\';
        case SDL_SCANCODE_SEMICOLON: return ';';
        case SDL_SCANCODE_APOSTROPHE: return '\'';
        case SDL_SCANCODE_GRAVE: return '`';
        case SDL_SCANCODE_COMMA: return ',';
        case SDL_SCANCODE_PERIOD: return '.';
        case SDL_SCANCODE_SLASH: return '/';
        default: return 0;
    }
}

// The character of a keypad key that types one, or 0.
char keypadCharacter(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
    switch (scancode) {
        case SDL_SCANCODE_KP_0: return '0';
        case SDL_SCANCODE_KP_PERIOD: return '.';
        case SDL_SCANCODE_KP_DIVIDE: return '/';
        case SDL_SCANCODE_KP_MULTIPLY: return '*';
        case SDL_SCANCODE_KP_MINUS: return '-';
        case SDL_SCANCODE_KP_PLUS: return '+';
        default: return 0;
    }
}

std::optional<PcKey> namedKey(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_RETURN: return PcKey::Enter;
        case SDL_SCANCODE_KP_ENTER: return PcKey::Enter;
        case SDL_SCANCODE_ESCAPE: return PcKey::Escape;
        case SDL_SCANCODE_BACKSPACE: return PcKey::Backspace;
        case SDL_SCANCODE_TAB: return PcKey::Tab;
        case SDL_SCANCODE_INSERT: return PcKey::Insert;
        case SDL_SCANCODE_DELETE: return PcKey::Delete;
        case SDL_SCANCODE_HOME: return PcKey::Home;
        case SDL_SCANCODE_END: return PcKey::End;
        case SDL_SCANCODE_PAGEUP: return PcKey::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return PcKey::PageDown;
        case SDL_SCANCODE_UP: return PcKey::Up;
        case SDL_SCANCODE_DOWN: return PcKey::Down;
        case SDL_SCANCODE_LEFT: return PcKey::Left;
        case SDL_SCANCODE_RIGHT: return PcKey::Right;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<PcKeyPress> pcKeyPress(SDL_Scancode scancode, Uint16 modifiers) {
    PcKeyPress press;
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
