// What is heard: after every flight frame, and when the game leaves the
// flight for a page (the help pages, a question, the wait after the mission,
// the title, the credits), the model looks at the game state as it stands and
// decides which sounds start and how the engine and the separation turn sound
// until it looks again. It only reads `game`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/game_state.h"
#include "sound/synth.h"

enum class SoundScene {
    Flight,  // a flight frame has run its steps
    Page,    // the game waits for keys outside the flight frame's own poll
};

struct SoundObservation {
    SoundScene scene = SoundScene::Flight;
    bool firstFrameOfGame = false;  // the frame was the first of a new game
};

// The one-off sounds.
enum class Cue : std::uint8_t {
    LiftOff,            // the ship leaves the launch pad, the lander the Moon pad
    MoonTouchdown,      // the lander stands on the Moon pad
    EarthTouchdown,     // the ship stands on the Earth pad
    Release,            // the lander is let go after the turn
    Docking,            // the lander has rejoined the command module
    ShipCrash,          // the command module crashed into Earth or the Moon
    LanderCrash,        // the lander crashed
    Collision,          // the two craft ran into each other
    MissedPad,          // a craft came down slowly but beside its pad
    SpeedWarning,       // the speed warning light turned red close to the next contact
    SnapshotSaved,      // F9 took the snapshot
    SnapshotRestored,   // F5 brought it back
    Accomplished,       // the flight plan is accomplished
};
constexpr std::size_t cueKinds = 13;

struct SoundDecision {
    synth::EngineTone engine;  // level 0: the engine is silent
    bool turning = false;      // the ship turns for the separation
    std::array<Cue, cueKinds> cues{};
    std::size_t cueCount = 0;

    void add(Cue cue) {
        if (cueCount < cues.size()) cues[cueCount++] = cue;
    }
    bool has(Cue cue) const;
};

// Within this many world units of the contact the craft meets next, the
// speed warning light turning red is called out.
constexpr double warningRange = 1.5;

class SoundModel {
public:
    SoundDecision observe(const SoundObservation& observation);

private:
    struct Seen {
        FlightPhase phase = FlightPhase::ReadyOnEarth;
        SeparationStage stage = SeparationStage::Docked;
        CraftStatus comModStatus = CraftStatus::Intact;
        CraftStatus landerStatus = CraftStatus::Intact;
        bool warning = false;
    };
    static Seen seenNow();
    void addChanges(const Seen& now, SoundDecision& decision) const;

    Seen last;  // at the end of the last flight frame observed
};

// The engine's sound for the state: the craft being flown, at its power
// setting, while the engine fires; silent otherwise.
synth::EngineTone engineToneOf(const GameState& state);

// The speed warning light is lit and the craft being flown, intact, is close
// to the contact it meets next.
bool speedWarningNearContact();
