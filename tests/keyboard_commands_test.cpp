// The keyboard commands of the flight: toggles, zoom, power, engine,
// rotation and the separation key, and the gate that withholds the flight
// controls from a wrecked craft.
#include "core/keyboard_commands.h"

#include "core/main_loop.h"
#include "core/world.h"
#include "display/services.h"
#include "tests/test_support.h"

namespace {

// Starts each test in flight with settings away from their limits, so that a key's effect shows as
// a change. Tests overwrite only the fields they are about.
class KeysTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.flightPhase = FlightPhase::ToMoon;
        game.throttle = world.fullPower;
        game.zoomLevel = 3;
        game.tracerOn = 1;
        game.realTimeDelay = world.realTimeDelay;
        game.heading = 90;
        // Beyond the reach of the separation key, which works only below 40.
        game.comModDistMoon = 300;
    }
    // Stands for one frame: the key read and the modifier keys held during it. Leaving out the
    // second argument means nothing is held, so the engine is off after such a press.
    void press(const std::string& key, std::uint8_t shift = 0) {
        game.key = key;
        game.shiftFlags = shift;
        processKeys();
    }
};

TEST_F(KeysTest, PowerKeysAndTheirShiftedCharacters) {
    const char* plain = "1234567890";
    const char* shifted = "!@#$%^&*()";
    for (int i = 0; i < 10; ++i) {
        // Cleared before each press, so that a setting left by the previous one cannot pass for
        // the result.
        game.throttle = 0;
        press(std::string(1, plain[i]));
        EXPECT_EQ(game.throttle, world.powerSettings[i]) << plain[i];
        game.throttle = 0;
        // Typing these characters takes Shift, which also fires the engine. One press therefore
        // sets the power and burns in the same frame.
        press(std::string(1, shifted[i]), shiftBits::leftShift);
        EXPECT_EQ(game.throttle, world.powerSettings[i]) << shifted[i];
        EXPECT_EQ(game.engineOn, 1);
    }
}

TEST_F(KeysTest, KeysAreComparedWhole) {
    // An extended key whose scan code is a digit's character is no power key.
    press(std::string{'\0', '2'});
    // Matching only the first character would take this for the "2" key and change the full power
    // set up for the test.
    press("22");
    EXPECT_EQ(game.throttle, world.fullPower);
    // The letter commands are lower case only, so capitals must leave the tracer, delay and
    // separation stage alone.
    for (const char* key : {"S", "T", "Y", "x", ""}) press(key);
    EXPECT_EQ(game.tracerOn, 1);
    EXPECT_EQ(game.realTimeDelay, world.realTimeDelay);
    EXPECT_EQ(game.separationStage, SeparationStage::Docked);
}

TEST_F(KeysTest, DisplayToggles) {
    press(keys::enter);
    EXPECT_EQ(game.infoMode, 1);
    EXPECT_EQ(game.fullRedraw, 1);
    // Cleared by hand to show that switching the panel off asks for a redraw just as switching it
    // on does.
    game.fullRedraw = 0;
    press(keys::enter);
    EXPECT_EQ(game.infoMode, 0);
    EXPECT_EQ(game.fullRedraw, 1);

    press("y");
    EXPECT_EQ(game.realTimeDelay, 0);
    press("y");
    EXPECT_EQ(game.realTimeDelay, world.realTimeDelay);

    press("t");
    EXPECT_EQ(game.tracerOn, 0);
    press("t");
    EXPECT_EQ(game.tracerOn, 1);
}

TEST_F(KeysTest, ZoomStaysWithinOneToTen) {
    // The keys stop at both ends of the range. In the last two rows the zoom itself starts outside
    // it, and 0 and 12 are brought to 1 and 10 within the same call.
    const struct {
        double before;
        const char* key;
        double after;
    } cases[] = {{3, "=", 4},   {3, "+", 4}, {3, "-", 2}, {3, "_", 2},
                 {10, "+", 10}, {1, "-", 1}, {0, "", 1},  {12, "", 10}};
    for (const auto& c : cases) {
        game.zoomLevel = c.before;
        press(c.key);
        EXPECT_EQ(game.zoomLevel, c.after) << c.before << " " << c.key;
    }
}

TEST_F(KeysTest, ShiftFiresTheEngineAltAndCtrlTurn) {
    // Alt adds 5 degrees and Ctrl takes 5 off, so both together cancel. The result is folded only
    // below 0 or above 360: 360 + 5 gives 5, 0 - 5 gives 355 and -90 - 5 gives 265.
    const struct {
        std::uint8_t shift;
        int before, engine, after;
    } cases[] = {
        {0, 90, 0, 90},
        {shiftBits::leftShift, 90, 1, 90},
        {shiftBits::rightShift, 90, 1, 90},
        {shiftBits::capsLock | shiftBits::numLock, 90, 0, 90},
        {shiftBits::alt, 90, 0, 95},
        {shiftBits::ctrl, 90, 0, 85},
        {shiftBits::alt | shiftBits::ctrl, 90, 0, 90},
        {shiftBits::alt, 355, 0, 360},  // 360 is not folded
        {0, 360, 0, 360},
        {shiftBits::alt, 360, 0, 5},
        {shiftBits::ctrl, 0, 0, 355},
        {0, -90, 0, 270},  // a heading set on a pad is folded at once
        {shiftBits::ctrl | shiftBits::rightShift, -90, 1, 265},
    };
    for (const auto& c : cases) {
        game.heading = static_cast<std::int16_t>(c.before);
        press("", c.shift);
        EXPECT_EQ(game.engineOn, c.engine) << int(c.shift) << " from " << c.before;
        EXPECT_EQ(game.heading, c.after) << int(c.shift) << " from " << c.before;
    }
}

TEST_F(KeysTest, TheFlightControlsWaitForAnIntactControlledCraft) {
    // The command module's state decides while docked or turning, and the lander's once separated.
    // A collided lander therefore does not stop the docked ship, nor a crashed command module the
    // separated lander.
    const struct {
        SeparationStage stage;
        CraftStatus comMod, lander;
        bool controls;
    } cases[] = {
        {SeparationStage::Docked, CraftStatus::Intact, CraftStatus::Intact, true},
        {SeparationStage::Docked, CraftStatus::Intact, CraftStatus::Collided, true},
        {SeparationStage::Docked, CraftStatus::MissedPad, CraftStatus::Intact, false},
        {SeparationStage::Turning, CraftStatus::Intact, CraftStatus::Intact, true},
        {SeparationStage::Separated, CraftStatus::CrashedEarth, CraftStatus::Intact, true},
        {SeparationStage::Separated, CraftStatus::Intact, CraftStatus::CrashedMoon, false},
    };
    for (const auto& c : cases) {
        game.separationStage = c.stage;
        game.comModStatus = c.comMod;
        game.landerStatus = c.lander;
        game.heading = -90;
        game.throttle = 0;
        // Starts burning so that a wreck is seen to have its engine put out, even though Shift is
        // held. Its heading stays at -90, not even folded, while an intact craft goes from -90
        // through -85 to 275.
        game.engineOn = 1;
        press("5", shiftBits::leftShift | shiftBits::alt);
        EXPECT_EQ(game.engineOn, c.controls ? 1 : 0);
        EXPECT_EQ(game.heading, c.controls ? 275 : -90);
        // The key "5" selects the fifth setting, at index 4.
        EXPECT_EQ(game.throttle, c.controls ? world.powerSettings[4] : 0);
        // The display keys work whatever the state of the craft.
        press("+");
        EXPECT_EQ(game.zoomLevel, 4);
        // Put back for the next case, as the "+" above would otherwise add up from one to the
        // next.
        game.zoomLevel = 3;
    }
}

TEST_F(KeysTest, SeparationKeyCloseToTheMoon) {
    // The limit is exclusive: 39.9 separates and 40 does not. The other rows are close enough but
    // fail on a wrecked command module or on a stage that is no longer docked.
    const struct {
        double distMoon;
        SeparationStage stage;
        CraftStatus comMod;
        SeparationStage after;
    } cases[] = {
        {39.9, SeparationStage::Docked, CraftStatus::Intact, SeparationStage::Turning},
        {40, SeparationStage::Docked, CraftStatus::Intact, SeparationStage::Docked},
        {10, SeparationStage::Docked, CraftStatus::CrashedMoon, SeparationStage::Docked},
        {10, SeparationStage::Separated, CraftStatus::Intact, SeparationStage::Separated},
    };
    for (const auto& c : cases) {
        game.comModDistMoon = c.distMoon;
        game.separationStage = c.stage;
        game.comModStatus = c.comMod;
        press("s");
        EXPECT_EQ(game.separationStage, c.after) << c.distMoon;
    }
    // Not from the launch pad, where the distances of the first frame are not
    // worked out yet.
    game.flightPhase = FlightPhase::ReadyOnEarth;
    // Everything but the phase now allows separation, with a distance of 0 well below the limit,
    // so the phase alone must hold it back.
    game.separationStage = SeparationStage::Docked;
    game.comModStatus = CraftStatus::Intact;
    game.comModDistMoon = 0;
    press("s");
    EXPECT_EQ(game.separationStage, SeparationStage::Docked);
    // Also after rejoining, in any phase.
    game.flightPhase = FlightPhase::ReturnToEarth;
    game.separationStage = SeparationStage::Docked;
    game.comModStatus = CraftStatus::Intact;
    game.comModDistMoon = 20;
    press("s");
    EXPECT_EQ(game.separationStage, SeparationStage::Turning);
}

TEST_F(KeysTest, SaveOnlyWhileBothCraftAreIntactRestoreAlways) {
    // The values are position x and y, then velocity x and y.
    game.comMod = {100, 200, 0.5, 0};
    press(keys::F9);
    game.comMod = {150, 250, 0.7, 0};
    game.landerStatus = CraftStatus::CrashedMoon;
    press(keys::F9);  // not saved
    game.comMod.x = 400;
    // Restoring works although the lander is wrecked, and brings back its intact state. An x of
    // 100 rather than 150 shows that the refused save left the earlier one untouched.
    press(keys::F5);
    EXPECT_EQ(game.comMod.x, 100);
    EXPECT_EQ(game.comMod.vx, 0.5);
    EXPECT_EQ(game.landerStatus, CraftStatus::Intact);
}

TEST_F(KeysTest, TheRestoredFlightTakesTheHeldKeysOfTheSameFrame) {
    game.heading = 90;
    game.engineOn = 1;
    press(keys::F9);
    game.heading = 200;
    // The restore comes before the held keys are applied: the saved 90 plus 5 gives 95. Turning
    // first would leave 90, and not restoring would give 205.
    press(keys::F5, shiftBits::alt);
    EXPECT_EQ(game.heading, 95);
    // The engine follows the Shift key of this frame, which is not held, whatever it was doing
    // before.
    EXPECT_EQ(game.engineOn, 0);
}

TEST_F(KeysTest, RestartOnlyWhenConfirmed) {
    // The answer must be queued before the press, because the question is asked and answered
    // inside processKeys. The empty queue below shows that it was read.
    fakeHost.keys = {"n"};
    press(keys::F2);
    EXPECT_EQ(game.restartConfirmed, 0);
    EXPECT_EQ(game.fullRedraw, 1);
    EXPECT_TRUE(fakeHost.keys.empty());

    fakeHost.keys = {"y"};
    // A confirmed restart leaves by exception, so nothing after it in the frame is carried out.
    EXPECT_THROW(press(keys::F2), RestartRequested);
}

TEST_F(KeysTest, LeaveThroughTheCreditsOnlyWhenConfirmed) {
    fakeHost.keys = {"x"};
    press(keys::esc, shiftBits::leftShift);
    EXPECT_EQ(game.endConfirmed, 0);
    // Shift was held with the refused Esc, so a burning engine shows that the rest of processKeys
    // still ran.
    EXPECT_EQ(game.engineOn, 1);  // the frame goes on

    // A capital Y confirms as well.
    fakeHost.keys = {"Y", " "};
    EXPECT_THROW(press(keys::esc), RunEnded);
}

TEST_F(KeysTest, HelpPagesReturnToTheFrameOnF2) {
    // The first key is used up within the help pages and F2 closes them.
    fakeHost.keys = {keys::right, keys::F2};
    press(keys::F1, shiftBits::ctrl);
    EXPECT_TRUE(fakeHost.keys.empty());
    // Ctrl was held with F1, so the turn from 90 to 85 still takes place once the pages are
    // closed.
    EXPECT_EQ(game.heading, 85);
    // Unlike a refused restart, coming back from the help pages leaves no redraw asked for.
    EXPECT_EQ(game.fullRedraw, 0);
}

}  // namespace
