// The game state under its names: the dump of `state` and the fields of `set`.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "core/world.h"
#include "platform/headless/state_fields.h"
#include "tests/headless_runner.h"
#include "tests/test_support.h"

namespace {

class StateFields : public GameTest {};

// Goes through the three steps of finding the field, parsing the text for its type and assigning
// the result. A failed assertion leaves only this helper, so the calling test carries on with the
// field unchanged.
void setField(const std::string& name, const std::string& text) {
    const StateField* field = findStateField(name);
    ASSERT_NE(field, nullptr) << name;
    const auto value = parseFieldValue(*field, text);
    ASSERT_TRUE(value.has_value()) << name << " " << text;
    assignField(*field, *value);
}

}  // namespace

// The parts of the count below add up to 900 names. Adding or removing a field means changing that
// sum.
TEST_F(StateFields, EveryFieldOnceUnderItsName) {
    std::set<std::string> names;
    // insert reports false for a name already in the set, so a duplicate is named here and not
    // only noticed in the total.
    for (const StateField& field : stateFields()) EXPECT_TRUE(names.insert(field.name).second) << field.name;
    // 30 single fields of the craft, controls and geometry with their pairs,
    // 23 of the mission, 11 of display and input, the two answers; the trail
    // and the snapshot's copy of it with 201 rows of two; 30 snapshot values.
    EXPECT_EQ(names.size(), 30u + 23 + 11 + 2 + 2 * 402 + 30);
    for (const char* name : {"comMod.x", "lander.vy", "heading", "thrustY", "comModGravEarth.y", "landerGravMoon.x",
                             "surfaceAngle", "flightPhase", "separationStage", "landerStatus", "launchPad.angle",
                             "moonPad.y2", "zoomLevel", "fullRedraw", "accomplishedUntil", "trailFrameCount",
                             "FlightPathTrail[0].x", "FlightPathTrail[200].y", "key", "shiftFlags", "Snapshot[1]",
                             "Snapshot[30]", "Snapshot.trail[0].x", "Snapshot.trail[200].y", "restartConfirmed",
                             "endConfirmed"})
        EXPECT_EQ(names.count(name), 1u) << name;
    // Snapshot numbers start at 1, so the number in the name is also the index into
    // game.snapshot.value.
    EXPECT_EQ(names.count("Snapshot[0]"), 0u);
}

// Sets at least one field of each kind, then reads the game's own variables. This catches a name
// that is tied to the wrong variable, which a dump alone could not show.
TEST_F(StateFields, SetWritesTheNamedFieldOfTheGame) {
    setField("comMod.vx", "-1.25");
    setField("comModGravEarth.y", "0.5");
    setField("moonPad.angle", "3");
    setField("FlightPathTrail[200].y", "7");
    setField("Snapshot[30]", "8");
    setField("Snapshot.trail[1].x", "9");
    setField("heading", "-90");
    setField("flightPhase", "6");
    setField("landerStatus", "4");
    setField("shiftFlags", "255");
    setField("key", "003c");
    EXPECT_EQ(game.comMod.vx, -1.25);
    // The partner of a written field must still be 0, which shows that vx and vy, or x and y, are
    // not mixed up.
    EXPECT_EQ(game.comMod.vy, 0);
    EXPECT_EQ(game.comModGravEarth.y, 0.5);
    EXPECT_EQ(game.comModGravEarth.x, 0);
    EXPECT_EQ(game.moonPad.angle, 3);
    EXPECT_EQ(game.flightPathTrail[200].y, 7);
    EXPECT_EQ(game.snapshot.value[30], 8);
    EXPECT_EQ(game.snapshot.trail[1].x, 9);
    EXPECT_EQ(game.heading, -90);
    // The text gives the number behind the enumerator: 6 is Accomplished, and 4 for the lander is
    // MissedPad.
    EXPECT_EQ(game.flightPhase, FlightPhase::Accomplished);
    EXPECT_EQ(game.landerStatus, CraftStatus::MissedPad);
    EXPECT_EQ(game.shiftFlags, 255);
    EXPECT_EQ(game.key, keys::F2);
}

// The values are hard to print exactly: a third has no finite decimal form, 4.94e-324 is the
// smallest positive double, and 1e300 is very large. Reading each one back must give the same
// number, which takes up to 17 significant digits.
TEST_F(StateFields, DumpReadsBackToTheSameValues) {
    game.comMod.x = 1.0 / 3;
    game.throttle = single(0.0009);
    game.nextFrameTime = 86399.990000000005;
    game.surfaceAngle = -0.0;
    game.snapshot.value[17] = 4.9406564584124654e-324;
    game.flightPathTrail[3].y = 1e300;
    game.heading = -32768;
    game.key = keys::esc;
    const StateDump dump = parseStateDump(stateDumpText());
    // Equal sizes mean that no field was left out and no two lines shared a name, since the map
    // would have merged them.
    EXPECT_EQ(dump.size(), stateFields().size());
    for (const StateField& field : stateFields()) {
        // Only fields that refer to a double are compared in this loop; the whole numbers and the
        // key are checked one by one after it.
        if (!std::holds_alternative<double*>(field.ref)) continue;
        const double* value = std::get<double*>(field.ref);
        const double read = std::strtod(dump.at(field.name).c_str(), nullptr);
        EXPECT_EQ(read, *value) << field.name;
        // The comparison above treats -0.0 and 0.0 as equal, so the sign set on surfaceAngle needs
        // a check of its own.
        EXPECT_EQ(std::signbit(read), std::signbit(*value)) << field.name;
    }
    EXPECT_EQ(dump.at("heading"), "-32768");
    EXPECT_EQ(dump.at("key"), "1b");
    EXPECT_EQ(dump.at("flightPhase"), "0");
}

// The dash works in both directions: the dump prints it for no key, and `set` takes it to clear a
// key. F2 is stored first so that the clearing can be seen.
TEST_F(StateFields, EmptyKeyIsADash) {
    EXPECT_EQ(parseStateDump(stateDumpText()).at("key"), "-");
    game.key = keys::F2;
    setField("key", "-");
    EXPECT_EQ(game.key, "");
}
