/*
 * Turns one frame's controls into the key and shift bits the game reads, steps the simulation on
 * the global game state, and records the controls. Saving and restoring cover state and record
 * together, so a search can try a flight and rewind it.
 */
#include "tools/autopilot/flight.h"

#include "core/keyboard_commands.h"
#include "core/world.h"
#include "display/services.h"
#include "sim/flight_sim.h"

namespace {

constexpr const char* powerKeyNames = "1234567890";

// Only one key fits in a frame, so separation wins over a power key.
std::string keyOf(const Control& control) {
    if (control.separate) return "s";
    if (control.power >= 0) return std::string(1, powerKeyNames[control.power]);
    return keys::none;
}

std::uint8_t shiftOf(const Control& control) {
    std::uint8_t bits = 0;
    if (control.engine) bits |= shiftBits::leftShift;
    if (control.turn > 0) bits |= shiftBits::alt;
    if (control.turn < 0) bits |= shiftBits::ctrl;
    return bits;
}

}  // namespace

void simulateFrame(const Control& control) {
    game.key = keyOf(control);
    game.shiftFlags = shiftOf(control);
    processKeys();
    runSeparationSequence();
    updateGravityAndThrust();
    integrateMotion();
    checkContacts();
}

void fly(Flight& flight, Control control) {
    // Dropped before recording, so the script holds no needless key.
    if (control.power >= 0 && world.powerSettings[static_cast<std::size_t>(control.power)] == game.throttle)
        control.power = -1;
    simulateFrame(control);
    flight.frames.push_back(control);
}

SavedFlight save(const Flight& flight) { return {game, flight.frames.size(), flight.marks.size()}; }

void restore(Flight& flight, const SavedFlight& saved) {
    game = saved.state;
    // Cuts the record back to its saved length, so the save must come from earlier in this same
    // flight.
    flight.frames.resize(saved.frames);
    flight.marks.resize(saved.marks);
}

bool bothIntact() { return game.comModStatus == CraftStatus::Intact && game.landerStatus == CraftStatus::Intact; }

void coast(Flight& flight, int frames) {
    for (int i = 0; i < frames && bothIntact(); ++i) fly(flight, {});
}
