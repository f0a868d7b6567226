// Flights through the headless game: the launch at each power setting, the
// separation turn and release near the Moon, and the lander's landing,
// lift-off and docking, each set up through the game state.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless_runner.h"

namespace {

// A flight script that records the game state into numbered files with
// "dump", and the states it recorded.
class Flight {
public:
    // Every flight starts with one frame already flown, so the set lines that follow change a game
    // that is under way. The name is also the stem of the dump files, so two flights with the same
    // name would overwrite each other's states.
    explicit Flight(std::string name) : name(std::move(name)) { script << enterFlight() << "frames 1\n"; }
    Flight& line(const std::string& text) {
        script << text << "\n";
        return *this;
    }
    // Numbers run from 0 in the order of the calls, so the nth dump in the script is element n - 1
    // of what fly() returns.
    Flight& dump() { return line("state " + path(dumps++)); }
    // Nothing runs until this call: the lines gathered so far go to the headless game as one
    // script, and the dumps are read back afterwards. Call it once, last. The status is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<StateDump> fly() {
        line("quit");
        const HeadlessRun run = runHeadless(script.str());
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<StateDump> states;
        for (int i = 0; i < dumps; ++i) {
            std::ifstream in(path(i));
            std::stringstream text;
            text << in.rdbuf();
            states.push_back(parseStateDump(text.str()));
        }
        return states;
    }

private:
    std::string name;
    std::ostringstream script;
    int dumps = 0;
    std::string path(int i) const { return testOutputDirectory() + "/" + name + "-" + std::to_string(i) + ".state"; }
};

// For fields with a fraction. The whole-number reader below stops at the decimal point, so it
// would turn 0.3 into 0 and hide a difference.
double real(const StateDump& state, const std::string& field) { return std::stod(state.at(field)); }
int whole(const StateDump& state, const std::string& field) { return std::stoi(state.at(field)); }

// Seventeen significant digits bring a double back exactly. With the stream's usual six,
// 592.677376 would be written as 592.677, an error larger than the 1e-5 allowed for the landing
// place.
std::string setLine(const std::string& field, double value) {
    std::ostringstream text;
    text.precision(17);
    text << "set " << field << " " << value;
    return text.str();
}

// Values of flightPhase as they stand in the dumps; 0 is the ship still on the pad.
constexpr int toMoon = 1, landerDescent = 2, landerLanded = 3, landerAscent = 4, returnToEarth = 5;
// Values of separationStage: 1 while the ship turns, 3 once the lander is released.
constexpr int docked = 0, turning = 1, separated = 3;

TEST(FlightEndToEnd, LaunchWithShiftHeldAtEachPowerSetting) {
    // With Shift held the power keys give their shifted characters.
    const std::vector<std::string> powerKeys = {"!", "@", "Hash", "$", "%", "^", "&", "*", "(", ")"};
    // Fuel burnt in one frame at powers 1 to 10. The steps are not quite even (0.029, 0.059,
    // 0.069), and the tolerance of 1e-6 below tells 0.029 from 0.030.
    const double burn[] = {0.010, 0.020, 0.029, 0.040, 0.050, 0.059, 0.069, 0.080, 0.090, 0.100};
    Flight flight("launch");
    flight.dump().line("frames 20").dump();  // standing on the pad with no key
    flight.line("hold lshift");
    // One frame for each key, so two neighbouring dumps differ by exactly one frame's burn at that
    // power.
    for (const std::string& key : powerKeys) flight.line("key " + key).line("frames 1").dump();
    // No new key is sent, so the last one, full power, stays in force for all 60 frames.
    flight.line("frames 60").dump();
    const std::vector<StateDump> states = flight.fly();
    // Two dumps on the pad, ten for the powers and one after the climb. Stopping here on a wrong
    // count keeps the indexing below in range.
    ASSERT_EQ(states.size(), 13u);

    const StateDump& onPad = states[0];
    EXPECT_EQ(whole(onPad, "flightPhase"), 0);
    EXPECT_NEAR(real(onPad, "comModDistEarth"), 18.04, 0.005);
    // Compared as text, so the ship may not drift at all on the pad, not even in the last digit
    // written.
    EXPECT_EQ(states[1].at("comMod.x"), onPad.at("comMod.x"));
    EXPECT_EQ(states[1].at("comMod.y"), onPad.at("comMod.y"));
    EXPECT_EQ(real(states[1], "comModFuel"), 250);

    double fuel = 250;
    for (int i = 0; i < 10; ++i) {
        const StateDump& state = states[2 + static_cast<std::size_t>(i)];
        EXPECT_EQ(whole(state, "flightPhase"), toMoon);
        EXPECT_EQ(whole(state, "engineOn"), 1);
        // The fuel left is carried from dump to dump, so each difference is one frame's burn and
        // not the total since launch.
        EXPECT_NEAR(fuel - real(state, "comModFuel"), burn[i], 1e-6) << powerKeys[i];
        fuel = real(state, "comModFuel");
    }
    // Below power 8 the ship sinks back towards the pad; at full power it
    // climbs away.
    EXPECT_NEAR(fuel - real(states[12], "comModFuel"), 60 * 0.100, 1e-5);
    EXPECT_EQ(whole(states[12], "comModStatus"), 0);
    EXPECT_GT(real(states[12], "comModDistEarth"), real(onPad, "comModDistEarth"));
}

TEST(FlightEndToEnd, SeparationTurnsTheShipAndReleasesTheLander) {
    Flight flight("separation");
    // The heading grows by one degree a frame, starting in the frame that reads the key: 172
    // becomes 173, six more frames make 179, and the next reaches 180 and releases the lander. The
    // dumps stand on both sides of that last step.
    flight.line("set flightPhase 1")
        .line("set comMod.x 560")
        .line("set comMod.y 360")
        .line("set comMod.vx 0.2")
        .line("set comMod.vy 0")
        .line("set heading 172")
        .line("frames 1")  // the distances of the new position
        .line("key s")
        .line("frames 1")
        .dump()
        .line("frames 6")
        .dump()
        .line("frames 1")
        .dump()
        .line("frames 5")
        .dump();
    const std::vector<StateDump> states = flight.fly();
    ASSERT_EQ(states.size(), 4u);

    EXPECT_EQ(whole(states[0], "separationStage"), turning);
    EXPECT_EQ(whole(states[0], "heading"), 173);
    EXPECT_EQ(whole(states[1], "heading"), 179);
    EXPECT_EQ(whole(states[1], "flightPhase"), toMoon);
    // Up to the release the lander has no position of its own, and its x is still 0.
    EXPECT_EQ(real(states[1], "lander.x"), 0);

    const StateDump& released = states[2];
    EXPECT_EQ(whole(released, "heading"), 180);
    EXPECT_EQ(whole(released, "separationStage"), separated);
    EXPECT_EQ(whole(released, "flightPhase"), landerDescent);
    // Released 0.04 to the left of the ship with its velocity; both then
    // moved one frame under gravity.
    EXPECT_NEAR(real(released, "comMod.x") - real(released, "lander.x"), 0.04, 0.001);
    EXPECT_NEAR(real(released, "lander.y"), real(released, "comMod.y"), 0.001);
    EXPECT_NEAR(real(released, "lander.vx"), real(released, "comMod.vx"), 0.001);

    // The lander flies on its own from now on, burning its own tank.
    EXPECT_EQ(whole(states[3], "landerStatus"), 0);
    // Still the full tank: no power key was pressed, so the five frames after the release burn
    // nothing.
    EXPECT_EQ(real(states[3], "landerFuel"), 120);
    EXPECT_GT(real(states[3], "lander.x"), real(released, "lander.x"));
}

TEST(FlightEndToEnd, LanderLandsOnTheMoonPadAndLiftsOff) {
    // The pad spans 0.2 rad, from 3.0 to 3.2, and the lander is set above its middle at 3.1.
    const double padAngle = 3.0, middle = padAngle + 0.1;
    Flight flight("landing");
    // Angles count from straight down, so x takes the sine and y the cosine around the Moon's
    // centre at (592, 360). At 3.0 rad the first pad end is about (592.677, 355.248), near the top
    // of the Moon.
    flight.line(setLine("moonPad.angle", padAngle))
        .line(setLine("moonPad.x1", 592 + 4.8 * std::sin(padAngle)))
        .line(setLine("moonPad.y1", 360 + 4.8 * std::cos(padAngle)))
        .line(setLine("moonPad.x2", 592 + 4.8 * std::sin(padAngle + 0.2)))
        .line(setLine("moonPad.y2", 360 + 4.8 * std::cos(padAngle + 0.2)))
        .line("set flightPhase 2")
        .line("set separationStage 3")
        .line("set comMod.x 592")
        .line("set comMod.y 300")
        .line(setLine("lander.x", 592 + 4.84 * std::sin(middle)))
        .line(setLine("lander.y", 360 + 4.84 * std::cos(middle)))
        .line("set lander.vx 0")
        .line("set lander.vy 0")
        .line("frames 40")
        .dump()
        .line("key 0")
        .line("hold rshift")
        .line("frames 1")
        .dump()
        .line("frames 60")
        .dump();
    const std::vector<StateDump> states = flight.fly();
    ASSERT_EQ(states.size(), 3u);

    const StateDump& landed = states[0];
    EXPECT_EQ(whole(landed, "flightPhase"), landerLanded);
    EXPECT_EQ(whole(landed, "landerStatus"), 0);
    EXPECT_EQ(real(landed, "lander.vx"), 0);
    EXPECT_EQ(real(landed, "lander.vy"), 0);
    EXPECT_EQ(whole(landed, "heading"), 80);  // 3 rad is 34 steps of 5 degrees from straight down
    // The mean of the two pad ends lies on the chord between them, a little inside the circle: 4.8
    // * cos(0.1) is about 4.776. Scaled by 1.012 from the Moon's centre, that gives the 4.833
    // checked below.
    const double padX = 592 + 4.8 * (std::sin(padAngle) + std::sin(padAngle + 0.2)) / 2;
    const double padY = 360 + 4.8 * (std::cos(padAngle) + std::cos(padAngle + 0.2)) / 2;
    EXPECT_NEAR(real(landed, "lander.x"), 592 + (padX - 592) * 1.012, 1e-5);
    EXPECT_NEAR(real(landed, "lander.y"), 360 + (padY - 360) * 1.012, 1e-5);
    EXPECT_NEAR(std::hypot(real(landed, "lander.x") - 592, real(landed, "lander.y") - 360), 4.833, 0.001);

    const StateDump& liftOff = states[1];
    EXPECT_EQ(whole(liftOff, "flightPhase"), landerAscent);
    // One frame at full power takes 0.1 from the lander's 120, while the command module's tank
    // stays untouched.
    EXPECT_NEAR(real(liftOff, "landerFuel"), 119.9, 1e-6);
    EXPECT_EQ(real(liftOff, "comModFuel"), 250);

    const StateDump& climbing = states[2];
    EXPECT_EQ(whole(climbing, "landerStatus"), 0);
    EXPECT_EQ(whole(climbing, "flightPhase"), landerAscent);
    EXPECT_GT(real(climbing, "landerDistMoon"), 4.9);  // full power just beats the Moon's pull
    // The lift-off frame and the 60 after it make 61 burns of 0.1, so 113.9 is left.
    EXPECT_NEAR(real(climbing, "landerFuel"), 120 - 61 * 0.1, 1e-5);
}

TEST(FlightEndToEnd, TheLanderDocksWithTheCommandModule) {
    Flight flight("docking");
    // The lander starts about 0.022 from the module and only 0.01 faster, close and slow enough to
    // dock within the first frame.
    flight.line("set flightPhase 4")
        .line("set separationStage 3")
        .line("set heading 30")
        .line("set comMod.x 592")
        .line("set comMod.y 320")
        .line("set comMod.vx 0.3")
        .line("set comMod.vy 0")
        .line("set lander.x 592.02")
        .line("set lander.y 320.01")
        .line("set lander.vx 0.31")
        .line("set lander.vy 0")
        .line("frames 1")
        .dump()
        .line("frames 1")
        .dump();
    const std::vector<StateDump> states = flight.fly();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(whole(states[0], "flightPhase"), returnToEarth);
    EXPECT_EQ(whole(states[0], "separationStage"), docked);
    // Docking sets the heading itself, whatever the lander's was; here it had been 30.
    EXPECT_EQ(whole(states[0], "heading"), 180);
    EXPECT_EQ(whole(states[0], "comModStatus"), 0);
    // The lander stays where it docked; the ship flies on.
    EXPECT_EQ(states[1].at("lander.x"), states[0].at("lander.x"));
    EXPECT_GT(real(states[1], "comMod.x"), real(states[0], "comMod.x"));
}

TEST(FlightEndToEnd, TheSeparationKeyTypedAheadOfTheFirstFrameDoesNothingOnThePad) {
    // Built without Flight, whose constructor would already have flown the first frame before the
    // key was queued.
    const HeadlessRun run = runHeadless(enterFlight() + "key s\nframes 1\nstate -\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const StateDump state = parseStateDump(run.out);
    // The key is dumped as its character code in hexadecimal: 73 is a small s.
    EXPECT_EQ(state.at("key"), "73");  // the first frame read the "s"
    EXPECT_EQ(whole(state, "separationStage"), docked);
    EXPECT_EQ(whole(state, "flightPhase"), 0);
}

}  // namespace
