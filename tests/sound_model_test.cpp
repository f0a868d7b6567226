// The sound model: which one-off sounds each change of the game state
// starts, the engine's tone, pages, and when the frame watch looks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "display/services.h"
#include "sound/frame_watch.h"
#include "sound/sound_model.h"
#include "tests/test_support.h"

namespace {

using Change = std::function<void()>;

// The ordinary look: a frame in flight that is not the first of its game, so the model compares it
// with what it saw before. Tests that need a page or a first frame spell out their own
// observation.
constexpr SoundObservation flight{SoundScene::Flight, false};

// One row of the table: before sets the state the model sees first, after makes the change, and
// cues lists exactly what the second look must start, in that order. An empty list means that the
// change must stay silent.
struct CueCase {
    const char* name;
    Change before, after;
    std::vector<Cue> cues;
};

// Sets both fields each time, so a call without a stage also puts the ship back to Docked. The
// docking case relies on this: LanderAscent with Separated becomes ReturnToEarth with Docked.
void flyingTo(FlightPhase phase, SeparationStage stage = SeparationStage::Docked) {
    game.flightPhase = phase;
    game.separationStage = stage;
}

// Close above the Moon pad, far too fast for it: the light is red.
void landerRushingAtTheMoon(double height) {
    flyingTo(FlightPhase::LanderDescent, SeparationStage::Separated);
    game.lander.vy = 0.5;
    // The height is added to 4.82, so a height of 1 gives a distance of 5.82. The cases vary only
    // this distance to fall inside or outside warningRange.
    game.landerDistMoon = 4.82 + height;
}

// The lambdas capture nothing and change the global game only when the test calls them, so
// building the table leaves the state alone.
const std::vector<CueCase> cueCases = {
    {"launch", [] {}, [] { flyingTo(FlightPhase::ToMoon); }, {Cue::LiftOff}},
    {"release", [] { flyingTo(FlightPhase::ToMoon, SeparationStage::Turning); },
     [] { flyingTo(FlightPhase::LanderDescent, SeparationStage::Separated); }, {Cue::Release}},
    {"release without a turn", [] { flyingTo(FlightPhase::ToMoon); },
     [] { flyingTo(FlightPhase::LanderDescent, SeparationStage::Separated); }, {Cue::Release}},
    {"moon touchdown", [] { flyingTo(FlightPhase::LanderDescent, SeparationStage::Separated); },
     [] { flyingTo(FlightPhase::LanderLanded, SeparationStage::Separated); }, {Cue::MoonTouchdown}},
    {"moon lift-off", [] { flyingTo(FlightPhase::LanderLanded, SeparationStage::Separated); },
     [] { flyingTo(FlightPhase::LanderAscent, SeparationStage::Separated); }, {Cue::LiftOff}},
    {"docking", [] { flyingTo(FlightPhase::LanderAscent, SeparationStage::Separated); },
     [] { flyingTo(FlightPhase::ReturnToEarth); }, {Cue::Docking}},
    {"accomplished", [] { flyingTo(FlightPhase::ReturnToEarth); }, [] { flyingTo(FlightPhase::Accomplished); },
     {Cue::EarthTouchdown, Cue::Accomplished}},
    {"ship crash", [] { flyingTo(FlightPhase::ToMoon); }, [] { game.comModStatus = CraftStatus::CrashedEarth; },
     {Cue::ShipCrash}},
    {"lander crash", [] { flyingTo(FlightPhase::LanderDescent, SeparationStage::Separated); },
     [] { game.landerStatus = CraftStatus::CrashedMoon; }, {Cue::LanderCrash}},
    {"both crash", [] { flyingTo(FlightPhase::LanderAscent, SeparationStage::Separated); },
     [] {
         // The lander's status is set first, yet the ship's cue is expected first: the order comes
         // from the model, not from the order of the changes.
         game.landerStatus = CraftStatus::CrashedMoon;
         game.comModStatus = CraftStatus::CrashedEarth;
     },
     {Cue::ShipCrash, Cue::LanderCrash}},
    {"collision, heard once", [] { flyingTo(FlightPhase::LanderAscent, SeparationStage::Separated); },
     [] { game.landerStatus = game.comModStatus = CraftStatus::Collided; }, {Cue::Collision}},
    {"missed pad", [] { flyingTo(FlightPhase::ReturnToEarth); }, [] { game.comModStatus = CraftStatus::MissedPad; },
     {Cue::MissedPad}},
    {"missed pad, then too fast", [] {
         // The ship already has a failed status at the first look. The step from MissedPad to
         // CrashedEarth must still count as a new event.
         flyingTo(FlightPhase::ReturnToEarth);
         game.comModStatus = CraftStatus::MissedPad;
     },
     [] { game.comModStatus = CraftStatus::CrashedEarth; }, {Cue::ShipCrash}},
    {"a wreck stays quiet", [] {
         // The crash is already there at the first look and nothing changes after it, so a cue
         // here would mean that the model reacts to the status itself instead of its change.
         flyingTo(FlightPhase::ToMoon);
         game.comModStatus = CraftStatus::CrashedEarth;
     },
     [] {}, {}},
    {"speed warning near the Moon", [] { flyingTo(FlightPhase::LanderDescent, SeparationStage::Separated); },
     [] { landerRushingAtTheMoon(1); }, {Cue::SpeedWarning}},
    {"no warning far from the Moon", [] { flyingTo(FlightPhase::LanderDescent, SeparationStage::Separated); },
     [] { landerRushingAtTheMoon(warningRange + 0.5); }, {}},
    {"the warning sounds once", [] { landerRushingAtTheMoon(1.2); }, [] { landerRushingAtTheMoon(1); }, {}},
    {"snapshot saved", [] { flyingTo(FlightPhase::ToMoon); }, [] { game.key = keys::F9; }, {Cue::SnapshotSaved}},
    {"F9 after a crash saves nothing", [] {
         flyingTo(FlightPhase::ToMoon);
         game.comModStatus = CraftStatus::CrashedEarth;
     },
     [] { game.key = keys::F9; }, {}},
    {"snapshot restored, the jump back unheard", [] {
         flyingTo(FlightPhase::ToMoon);
         game.comModStatus = CraftStatus::CrashedEarth;
     },
     [] {
         // Resetting the whole state takes the flight phase and the crash back at once, as a jump.
         // Only the key's cue may come of it.
         game = GameState{};
         game.key = keys::F5;
     },
     {Cue::SnapshotRestored}},
};

class SoundModelTest : public GameTest {};

TEST_F(SoundModelTest, EachChangeOfTheFlightStartsItsSounds) {
    for (const CueCase& c : cueCases) {
        // Each case gets a fresh state and a fresh model, so no phase, status or warning is
        // carried over from the row before.
        game = GameState{};
        SoundModel model;
        c.before();
        // This look only gives the model its baseline, and its decision is dropped. In the
        // repeated warning case the red light is first seen here, at height 1.2, so the second
        // look at height 1 must add nothing.
        model.observe(flight);
        game.key.clear();
        c.after();
        const SoundDecision decision = model.observe(flight);
        // Only the first cueCount entries count, so the rest are cut off before the comparison.
        const std::vector<Cue> cues(decision.cues.begin(), decision.cues.begin() + static_cast<long>(decision.cueCount));
        EXPECT_EQ(cues, c.cues) << c.name;
    }
}

TEST_F(SoundModelTest, TheFirstFrameOfAGameForgetsTheGameBefore) {
    SoundModel model;
    flyingTo(FlightPhase::ToMoon);
    model.observe(flight);
    game = GameState{};
    // The phase is ToMoon at both looks, so a plain comparison would find no change and miss the
    // lift-off. The first-frame flag in the next look is what makes it heard.
    game.flightPhase = FlightPhase::ToMoon;  // the engine fired in the first frame
    EXPECT_TRUE(model.observe({SoundScene::Flight, true}).has(Cue::LiftOff));
}

TEST_F(SoundModelTest, TheEngineIsLouderAndLowerWithPowerAndSilentOnPages) {
    SoundModel model;
    // The thrust stays the same while the throttle changes, so the differences in tone below come
    // from the throttle and the stage alone.
    game.thrustY = -0.001;
    for (SeparationStage stage : {SeparationStage::Docked, SeparationStage::Separated}) {
        game.separationStage = stage;
        game.throttle = 0.0009;
        const synth::EngineTone low = model.observe(flight).engine;
        game.throttle = 0.003;
        const synth::EngineTone full = model.observe(flight).engine;
        EXPECT_GT(low.level, 0);
        EXPECT_GT(full.level, low.level);
        EXPECT_LT(full.buzzHz, low.buzzHz);
        EXPECT_LT(full.cutoffHz, low.cutoffHz);
        // The thrust is still set here, so it is the page that silences the engine.
        EXPECT_EQ(model.observe({SoundScene::Page, false}).engine.level, 0);
    }
    // The lander sounds higher than the ship.
    game.separationStage = SeparationStage::Docked;
    // The throttle is still 0.003 from the loop, so the two pitches differ only by the stage.
    const int shipBuzz = model.observe(flight).engine.buzzHz;
    game.separationStage = SeparationStage::Separated;
    EXPECT_GT(model.observe(flight).engine.buzzHz, shipBuzz);
    game.thrustX = game.thrustY = 0;
    EXPECT_EQ(model.observe(flight).engine.level, 0) << "no thrust, no engine";
}

TEST_F(SoundModelTest, TheTurnHumsWhileTheShipTurns) {
    SoundModel model;
    game.separationStage = SeparationStage::Turning;
    EXPECT_TRUE(model.observe(flight).turning);
    // The stage is still Turning, so the page alone stops the hum.
    EXPECT_FALSE(model.observe({SoundScene::Page, false}).turning);
    game.separationStage = SeparationStage::Separated;
    EXPECT_FALSE(model.observe(flight).turning);
}

// The calls of a host, and where the watch looks.
struct WatchCase {
    const char* name;
    std::vector<HostCall> calls;
    std::vector<SoundScene> looks;
};

TEST_F(SoundModelTest, TheWatchLooksAfterEachFrameAndAtTheFirstPollOfAPage) {
    using enum HostCall;
    // Polls and clock reads mean different things by their place. The first poll after FrameBegins
    // gives no look and the clock read after it ends the frame; a further poll, or one outside a
    // frame, opens a page. Later polls of that page and repeated clock reads give nothing.
    const std::vector<WatchCase> cases = {
        {"a frame: its poll, then the pacing clock", {FrameBegins, KeyPolled, ClockRead, ClockRead, ClockRead},
         {SoundScene::Flight}},
        {"the title's polls and clock", {KeyPolled, ClockRead, KeyPolled, KeyPolled}, {SoundScene::Page}},
        {"help pages inside a frame, then the frame goes on",
         {FrameBegins, KeyPolled, KeyPolled, KeyPolled, ClockRead},
         {SoundScene::Page, SoundScene::Flight}},
        {"the wait after the mission", {FrameBegins, KeyPolled, ClockRead, KeyPolled, ClockRead, KeyPolled},
         {SoundScene::Flight, SoundScene::Page}},
        {"two frames", {FrameBegins, KeyPolled, ClockRead, FrameBegins, KeyPolled, ClockRead},
         {SoundScene::Flight, SoundScene::Flight}},
    };
    game.nextFrameTime = 100;
    for (const WatchCase& c : cases) {
        // A new watch for each case, since what a call means depends on the calls before it.
        FrameWatch watch;
        std::vector<SoundScene> looks;
        for (HostCall call : c.calls)
            if (const auto seen = watch.note(call, game)) looks.push_back(seen->scene);
        EXPECT_EQ(looks, c.looks) << c.name;
    }
}

TEST_F(SoundModelTest, TheWatchTellsTheFirstFrameOfAGameAndIgnoresARestartsClock) {
    FrameWatch watch;
    // Zero marks a game that has not yet paced a frame, which the watch must report as its first.
    game.nextFrameTime = 0;
    watch.note(HostCall::FrameBegins, game);
    watch.note(HostCall::KeyPolled, game);
    const auto first = watch.note(HostCall::ClockRead, game);
    // Stops the test if there was no look, because the next line reads through the result.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->firstFrameOfGame);

    // A question restarts the game from inside a frame: the title's clock
    // and the new game's seed are no frame's end.
    game.nextFrameTime = 100;
    watch.note(HostCall::FrameBegins, game);
    watch.note(HostCall::KeyPolled, game);
    EXPECT_TRUE(watch.note(HostCall::KeyPolled, game));  // the question
    // In the help page case a clock read after the page ends the frame with a Flight look. Here
    // the state was reset in between, so the same call must give none.
    game = GameState{};
    EXPECT_FALSE(watch.note(HostCall::ClockRead, game));
    setScreenMode(ScreenMode::LowRes256);
    EXPECT_FALSE(watch.note(HostCall::ClockRead, game));
}

}  // namespace
