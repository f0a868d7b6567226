/*
 * Starts from zero and sets one bit for each flag that is true; the four held modifiers count only
 * with focus, while the three locks and insert are set regardless.
 */
#include "platform/shift_state.h"

#include "display/services.h"

std::uint8_t shiftStateByte(const ModifierKeys& keys, bool hasFocus) {
    std::uint8_t byte = 0;
    if (hasFocus) {
        if (keys.rightShift) byte |= shiftBits::rightShift;
        if (keys.leftShift) byte |= shiftBits::leftShift;
        if (keys.ctrl) byte |= shiftBits::ctrl;
        if (keys.alt) byte |= shiftBits::alt;
    }
    if (keys.scrollLock) byte |= shiftBits::scrollLock;
    if (keys.numLock) byte |= shiftBits::numLock;
    if (keys.capsLock) byte |= shiftBits::capsLock;
    if (keys.insert) byte |= shiftBits::insert;
    return byte;
}
