/*
 * Decides what is heard by comparing the game state with what it was after the last flight frame
 * observed. `observe` reads the global `game`, takes the engine and the turn from the state as it
 * stands, and has `addChanges` turn the differences from `last` into cues. A page gives an empty
 * decision and leaves `last` alone, so the next flight frame is compared with the flight before
 * the page.
 */
#include "sound/sound_model.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"

namespace {

bool intact(CraftStatus status) { return status == CraftStatus::Intact; }

bool controlledCraftIntact(const GameState& state) {
    // Every stage but Docked takes the lander's status, the turn included.
    return intact(state.separationStage == SeparationStage::Docked ? state.comModStatus : state.landerStatus);
}

// The distance still to go to the contact the craft being flown meets next.
double distanceToNextContact(const GameState& state) {
    switch (state.flightPhase) {
    case FlightPhase::LanderDescent: return state.landerDistMoon - world.moonContactRadiusDescent;
    case FlightPhase::LanderAscent:
    {
        const double dx = state.lander.x - state.comMod.x, dy = state.lander.y - state.comMod.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    case FlightPhase::ReturnToEarth: return state.comModDistEarth - world.earthContactRadius;
    // Other phases have no contact to warn of: 1.5 + 1 = 2.5 is never below the range.
    default: return warningRange + 1;
    }
}

Cue crashCue(CraftStatus status, Cue craftCrash) {
    switch (status) {
    case CraftStatus::Collided: return Cue::Collision;
    case CraftStatus::MissedPad: return Cue::MissedPad;
    default: return craftCrash;
    }
}

}  // namespace

bool SoundDecision::has(Cue cue) const {
    // Searches only the first `cueCount` entries: the unused ones hold the default value, which
    // equals LiftOff.
    return std::find(cues.begin(), cues.begin() + static_cast<std::ptrdiff_t>(cueCount), cue) !=
           cues.begin() + static_cast<std::ptrdiff_t>(cueCount);
}

synth::EngineTone engineToneOf(const GameState& state) {
    if (state.thrustX == 0 && state.thrustY == 0) return {};
    // Power is the throttle in units of the first setting, rounded and held to 1 to 10. At 10 a
    // separated lander gets level 25000, cut-off 1400 and buzz 72; before that the ship gets
    // 28000, 800 and 40.
    const int power = std::clamp(static_cast<int>(std::lround(state.throttle / world.powerSettings[0])), 1, 10);
    if (state.separationStage == SeparationStage::Separated)
        return {.level = 5000 + 2000 * power, .cutoffHz = 2600 - 120 * power, .buzzHz = 112 - 4 * power};
    return {.level = 6000 + 2200 * power, .cutoffHz = 1500 - 70 * power, .buzzHz = 70 - 3 * power};
}

bool speedWarningNearContact() {
    return controlledCraftIntact(game) && speedWarningLit() && distanceToNextContact(game) < warningRange;
}

SoundModel::Seen SoundModel::seenNow() {
    return {game.flightPhase, game.separationStage, game.comModStatus, game.landerStatus, speedWarningNearContact()};
}

SoundDecision SoundModel::observe(const SoundObservation& observation) {
    const GameState& state = game;
    SoundDecision decision;
    if (observation.scene == SoundScene::Page) return decision;  // the flight stands still: no engine, no turn
    // Without this the last game's end would be compared with the new game's start. The default is
    // ReadyOnEarth, so leaving the pad in this very frame still gives LiftOff.
    if (observation.firstFrameOfGame) last = Seen{};
    decision.engine = engineToneOf(state);
    decision.turning = state.separationStage == SeparationStage::Turning;

    const Seen now = seenNow();
    if (state.key == keys::F5) {
        // Everything may have jumped back: only the restore is heard.
        decision.add(Cue::SnapshotRestored);
    } else {
        // Looks at the statuses before this frame, so a crash in the same frame does not hide the
        // save.
        if (state.key == keys::F9 && intact(last.comModStatus) && intact(last.landerStatus))
            decision.add(Cue::SnapshotSaved);
        addChanges(now, decision);
    }
    // After F5 too, or the next frame would report the jump back as changes.
    last = now;
    return decision;
}

void SoundModel::addChanges(const Seen& now, SoundDecision& decision) const {
    const bool leftPad = (last.phase == FlightPhase::ReadyOnEarth && now.phase != FlightPhase::ReadyOnEarth) ||
                         (last.phase == FlightPhase::LanderLanded && now.phase == FlightPhase::LanderAscent);
    if (leftPad) decision.add(Cue::LiftOff);
    if (last.stage != SeparationStage::Separated && now.stage == SeparationStage::Separated)
        decision.add(Cue::Release);
    if (last.phase == FlightPhase::LanderDescent && now.phase == FlightPhase::LanderLanded)
        decision.add(Cue::MoonTouchdown);
    if (last.phase == FlightPhase::LanderAscent && now.phase == FlightPhase::ReturnToEarth)
        decision.add(Cue::Docking);
    if (last.phase != FlightPhase::Accomplished && now.phase == FlightPhase::Accomplished) {
        decision.add(Cue::EarthTouchdown);
        decision.add(Cue::Accomplished);
    }
    if (now.comModStatus != last.comModStatus && !intact(now.comModStatus))
        decision.add(crashCue(now.comModStatus, Cue::ShipCrash));
    if (now.landerStatus != last.landerStatus && !intact(now.landerStatus)) {
        const Cue cue = crashCue(now.landerStatus, Cue::LanderCrash);
        // Two craft that turn Collided in one frame give one Collision.
        if (!decision.has(cue)) decision.add(cue);
    }
    if (now.warning && !last.warning) decision.add(Cue::SpeedWarning);
}
