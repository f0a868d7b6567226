// The in-memory snapshot of the flight: F9 saves, F5 restores.
//
// The snapshot holds thirty numbers in a fixed order and the trail rows
// 1..200. The craft statuses are not saved (a crashed state is never saved,
// and a restore makes both craft intact); the launch pad, the toggles of the
// lower viewscreen and the real-time delay keep what they have.
#include "core/snapshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/game_state.h"
#include "display/services.h"

namespace {
// The 16-bit fields and the codes are stored as doubles and come back as the
// nearest whole number (halves to even). A value no game could have saved
// (out of range, or not a number) is held to the 16-bit range rather than
// left to an undefined conversion.
std::int16_t nearestWhole(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}

// Each saved value: how it is read from the game and written back to it, at
// its position (1..30) in the snapshot.
struct SavedField {
    std::function<double()> save;
    std::function<void(double)> restore;
};

SavedField plain(double GameState::*field) {
    return {[field] { return game.*field; }, [field](double v) { game.*field = v; }};
}

SavedField craftField(Craft GameState::*craft, double Craft::*field) {
    return {[=] { return (game.*craft).*field; }, [=](double v) { (game.*craft).*field = v; }};
}

SavedField padField(LandingPad GameState::*pad, double LandingPad::*field) {
    return {[=] { return (game.*pad).*field; }, [=](double v) { (game.*pad).*field = v; }};
}

SavedField sixteenBit(std::int16_t GameState::*field) {
    return {[field] { return static_cast<double>(game.*field); },
            [field](double v) { game.*field = nearestWhole(v); }};
}

const std::array<SavedField, snapshotValues>& savedFields() {
    static const std::array<SavedField, snapshotValues> fields{
        craftField(&GameState::comMod, &Craft::x),
        craftField(&GameState::comMod, &Craft::y),
        craftField(&GameState::comMod, &Craft::vx),
        craftField(&GameState::comMod, &Craft::vy),
        craftField(&GameState::lander, &Craft::x),
        craftField(&GameState::lander, &Craft::y),
        craftField(&GameState::lander, &Craft::vx),
        craftField(&GameState::lander, &Craft::vy),
        sixteenBit(&GameState::heading),
        sixteenBit(&GameState::engineOn),
        plain(&GameState::throttle),
        plain(&GameState::zoomLevel),
        SavedField{[] { return static_cast<double>(game.separationStage); },
                   [](double v) { game.separationStage = static_cast<SeparationStage>(nearestWhole(v)); }},
        SavedField{[] { return static_cast<double>(game.flightPhase); },
                   [](double v) { game.flightPhase = static_cast<FlightPhase>(nearestWhole(v)); }},
        SavedField{[] { return static_cast<double>(game.tracerOn); },
                   [](double v) { game.tracerOn = nearestWhole(v); }},
        plain(&GameState::trailIndex),
        plain(&GameState::trailFrameCount),
        plain(&GameState::comModFuel),
        plain(&GameState::landerFuel),
        padField(&GameState::earthPad, &LandingPad::x1),
        padField(&GameState::earthPad, &LandingPad::y1),
        padField(&GameState::earthPad, &LandingPad::x2),
        padField(&GameState::earthPad, &LandingPad::y2),
        padField(&GameState::earthPad, &LandingPad::angle),
        padField(&GameState::moonPad, &LandingPad::x1),
        padField(&GameState::moonPad, &LandingPad::y1),
        padField(&GameState::moonPad, &LandingPad::x2),
        padField(&GameState::moonPad, &LandingPad::y2),
        padField(&GameState::moonPad, &LandingPad::angle),
        plain(&GameState::surfaceAngle),
    };
    return fields;
}

void clearLowerViewscreen() {
    setViewport(1, 250, 638, 478, 8);
    fillBox(1, 250, 638, 478, 0);
}
}  // namespace

void takeSnapshot() {
    const auto& fields = savedFields();
    for (int position = 1; position <= snapshotValues; ++position)
        game.snapshot.value[position] = fields[position - 1].save();
    for (int row = 1; row <= trailRows; ++row) game.snapshot.trail[row] = game.flightPathTrail[row];
}

void restoreSnapshot() {
    const auto& fields = savedFields();
    for (int position = 1; position <= snapshotValues; ++position)
        fields[position - 1].restore(game.snapshot.value[position]);
    game.landerStatus = CraftStatus::Intact;
    game.comModStatus = CraftStatus::Intact;
    clearLowerViewscreen();
    for (int row = 1; row <= trailRows; ++row) game.flightPathTrail[row] = game.snapshot.trail[row];
    game.fullRedraw = 1;
}
