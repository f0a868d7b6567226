// The snapshot, the questions and the pages, end to end through the
// headless host.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/headless_runner.h"

namespace {

// Runs the script and returns its dumps; the run must end normally.
std::vector<StateDump> dumpsOfRun(const std::string& script) {
    const HeadlessRun run = runHeadless(script);
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void. Parsing
    // therefore goes on after a bad run, and the callers assert the number of dumps before they
    // index them.
    EXPECT_EQ(run.status, 0) << run.err;
    return parseStateDumps(run.out);
}

// The prefix keeps these pictures apart from those of other tests in the same output directory.
std::string outputPath(const std::string& name) { return testOutputDirectory() + "/pages_" + name; }

// A few seconds of flight off the launch pad at full power.
const std::string flyOff = "hold lshift\nframes 40\nrelease lshift\nframes 5\n";

// What F5 has to bring back, compared as the text of the dumps.
const char* const savedFields[] = {"comMod.x", "comMod.y", "comMod.vx", "comMod.vy", "heading", "throttle",
                                   "zoomLevel", "flightPhase", "tracerOn", "comModFuel", "trailIndex",
                                   "FlightPathTrail[1].x", "earthPad.angle", "moonPad.angle"};

TEST(SnapshotEndToEnd, F5BeforeAnyF9ReturnsToTheStart) {
    // Each `state -` adds one dump, in script order: on the pad, in flight, and one frame after
    // F5. No F9 is pressed, so the restored values must come from a snapshot made at the start.
    const auto dumps = dumpsOfRun(enterFlight() + "frames 1\nstate -\n" + flyOff + "key = t 5\nframes 3\nstate -\n" +
                                  "key F5\nframes 1\nstate -\n");
    ASSERT_EQ(dumps.size(), 3u);
    const StateDump &start = dumps[0], &flying = dumps[1], &restored = dumps[2];
    // These three make sure the flight really changed the state; otherwise the comparison with the
    // start would pass even if F5 did nothing.
    EXPECT_NE(flying.at("flightPhase"), "0");
    EXPECT_NE(flying.at("comMod.y"), start.at("comMod.y"));
    EXPECT_NE(flying.at("zoomLevel"), start.at("zoomLevel"));
    for (const char* field : savedFields) EXPECT_EQ(restored.at(field), start.at(field)) << field;
    EXPECT_EQ(restored.at("comModFuel"), "250");
    EXPECT_EQ(restored.at("launchPad.angle"), start.at("launchPad.angle"));
}

TEST(SnapshotEndToEnd, F9AfterACrashDoesNothingAndF5MakesBothCraftIntact) {
    // The first F9 saves a good state. The second flyOff moves the ship on, so that a save by the
    // second F9, pressed with both craft marked as crashed, would show up as a changed snapshot.
    const auto dumps = dumpsOfRun(enterFlight() + "frames 1\n" + flyOff + "key F9\nframes 1\nstate -\n" + flyOff +
                                  "set comModStatus 1\nset landerStatus 3\nkey F9\nframes 1\nstate -\n" +
                                  "key F5\nframes 1\nstate -\n");
    ASSERT_EQ(dumps.size(), 3u);
    const StateDump &saved = dumps[0], &crashed = dumps[1], &restored = dumps[2];
    EXPECT_EQ(crashed.at("Snapshot[1]"), saved.at("Snapshot[1]")) << "no save of a crashed state";
    EXPECT_EQ(crashed.at("Snapshot[18]"), saved.at("Snapshot[18]"));
    EXPECT_EQ(restored.at("comModStatus"), "0");
    EXPECT_EQ(restored.at("landerStatus"), "0");
    // Position 18 of the snapshot holds the fuel.
    EXPECT_EQ(restored.at("comModFuel"), saved.at("Snapshot[18]"));
    // The flight goes on from the saved point: one frame of motion after it.
    EXPECT_NE(restored.at("comMod.x"), crashed.at("comMod.x"));
}

TEST(SnapshotEndToEnd, SnapshotTakenDuringTheSeparationTurnGoesOnTurning) {
    // The turn adds one degree a frame, and a key acts before the turn of its frame. From 100 the
    // first frame gives 101, which F9 saves before that frame turns to 102; 20 more frames give
    // 122. F5 brings back 101, its frame turns to 102, and 4 more give 106.
    const auto dumps = dumpsOfRun(enterFlight() + "frames 1\nset separationStage 1\nset heading 100\nframes 1\n" +
                                  "key F9\nframes 1\nstate -\nframes 20\nstate -\nkey F5\nframes 1\nstate -\n" +
                                  "frames 4\nstate -\n");
    ASSERT_EQ(dumps.size(), 4u);
    // Position 13 holds the separation stage and position 9 the heading.
    EXPECT_EQ(dumps[0].at("Snapshot[13]"), "1");
    EXPECT_EQ(dumps[0].at("Snapshot[9]"), "101");
    EXPECT_EQ(dumps[1].at("heading"), "122");
    EXPECT_EQ(dumps[2].at("separationStage"), "1");
    EXPECT_EQ(dumps[2].at("heading"), "102") << "restored, then one degree of turn in the same frame";
    EXPECT_EQ(dumps[3].at("heading"), "106");
    EXPECT_EQ(dumps[3].at("separationStage"), "1");
}

TEST(PromptsEndToEnd, F2ThenNoKeepsTheGameAndItsSnapshot) {
    const auto dumps = dumpsOfRun(enterFlight() + "frames 1\n" + flyOff + "key F9\nframes 1\nstate -\n" +
                                  "key F2 n\nframes 3\nstate -\n");
    ASSERT_EQ(dumps.size(), 2u);
    const StateDump &before = dumps[0], &after = dumps[1];
    EXPECT_EQ(after.at("restartConfirmed"), "0");
    EXPECT_EQ(after.at("flightPhase"), before.at("flightPhase"));
    EXPECT_NE(after.at("comMod.x"), before.at("comMod.x")) << "the flight goes on";
    // Compares all positions from 1 to 30, so a prompt that overwrote the snapshot while asking
    // would be caught.
    for (int position = 1; position <= 30; ++position) {
        const std::string field = "Snapshot[" + std::to_string(position) + "]";
        EXPECT_EQ(after.at(field), before.at(field)) << field;
    }
}

TEST(PromptsEndToEnd, F2ThenYesRestartsAtTheTitleWithEverythingCleared) {
    const std::string title = outputPath("restart_title.png");
    // The capital Y is deliberate: the other tests answer with a small y, and both must count as
    // yes. The script dumps once at the title, then enters the flight again in the same run.
    const auto dumps = dumpsOfRun(enterFlight() + "frames 1\n" + flyOff + "key F9\nframes 1\n" +
                                  "key F2 Y\nwait 0.5\npng " + title + "\nstate -\n" + enterFlight() +
                                  "frames 1\nstate -\n");
    ASSERT_EQ(dumps.size(), 2u);
    const StateDump &atTitle = dumps[0], &newGame = dumps[1];
    EXPECT_EQ(pngWidth(title), 320) << "the title's 320 x 200 mode";
    // The flight and the F9 before the restart had filled in such values as the position, the fuel
    // and the snapshot, so a zero here shows that the restart cleared them.
    for (const char* field : {"comMod.x", "comModFuel", "zoomLevel", "tracerOn", "restartConfirmed", "Snapshot[1]",
                              "Snapshot[18]", "FlightPathTrail[1].x", "Snapshot.trail[1].x", "realTimeDelay"})
        EXPECT_EQ(atTitle.at(field), "0") << field;
    EXPECT_EQ(newGame.at("comModFuel"), "250");
    EXPECT_EQ(newGame.at("flightPhase"), "0");
    // The title dump showed this position at 0, so the 250 cannot be left over from the game
    // before the restart.
    EXPECT_EQ(newGame.at("Snapshot[18]"), "250") << "the new game's own snapshot";
}

TEST(PromptsEndToEnd, EscThenYesShowsTheCreditsAndAKeyEndsTheRun) {
    const std::string credits = outputPath("credits_after_esc.png");
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nkey Esc y\nwait 0.5\npng " + credits +
                                        "\nstate -\nkey x\nwait 1\nstate -\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto dumps = parseStateDumps(run.out);
    // Asserted, since the lines below index the first dump. A second dump would mean that the
    // program outlived the key and ran on to the end of the script.
    ASSERT_EQ(dumps.size(), 1u) << "the key ends the program before the second dump";
    EXPECT_EQ(dumps[0].at("endConfirmed"), "1");
    EXPECT_EQ(pngWidth(credits), 640);
}

TEST(PromptsEndToEnd, EscThenNoGoesOnFlying) {
    // The second Esc is the answer to the prompt that the first one opens, and it counts as no.
    const auto dumps = dumpsOfRun(enterFlight() + "frames 1\nkey Esc Esc\nframes 2\nstate -\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].at("endConfirmed"), "0");
}

// One picture per key of the help pages.
std::vector<std::string> helpPagesShownAfter(const std::vector<std::string>& keys, const std::string& name) {
    // F2 leaves the title for the first help page, and picture 0 is taken before any of the keys.
    std::string script = "key F2\nwait 0.3\npng " + outputPath(name + "0.png") + "\n";
    // Picture i + 1 shows the screen after key i, so n keys give n + 1 pictures and shown[k] is
    // the screen after k keys.
    for (std::size_t i = 0; i < keys.size(); ++i)
        script += "key " + keys[i] + "\nwait 0.1\npng " + outputPath(name + std::to_string(i + 1) + ".png") + "\n";
    const HeadlessRun run = runHeadless(script + "quit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> pictures;
    // The pictures are compared as the bytes of their files, so two equal screens have to be
    // written as equal files.
    for (std::size_t i = 0; i <= keys.size(); ++i) pictures.push_back(readTextFile(outputPath(name + std::to_string(i) + ".png")));
    return pictures;
}

TEST(HelpPagesEndToEnd, RightRightLeftLeft) {
    // The pages expected are 1, 2, 3, 2, 1.
    const auto shown = helpPagesShownAfter({"Right", "Right", "Left", "Left"}, "turning");
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_EQ(shown[3], shown[1]) << "page 2 again";
    EXPECT_EQ(shown[4], shown[0]) << "page 1 again";
}

TEST(HelpPagesEndToEnd, OtherKeysAndTheEndsOfTheRowOfPagesChangeNothing) {
    // Left has no page to go to from the first, and Esc, F1 and Enter do not leave the help, so
    // pictures 0 to 4 all show page 1. The three Rights then lead to page 2, page 3 and page 3
    // again. F2 is left out because it starts the game.
    const auto shown = helpPagesShownAfter({"Left", "Esc", "F1", "Enter", "Right", "Right", "Right"}, "still");
    ASSERT_EQ(shown.size(), 8u);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(shown[i], shown[0]) << "key " << i;
    EXPECT_NE(shown[5], shown[0]);
    EXPECT_EQ(shown[7], shown[6]) << "no page after the third";
}

TEST(PagesEndToEnd, KeysTypedAheadAreTakenInOrder) {
    const std::string typedAhead = outputPath("typed_ahead.png");
    // pages[1] is page 2, reached with a wait after each key, as the reference for the run with
    // the keys typed ahead.
    const auto pages = helpPagesShownAfter({"Right"}, "one_by_one");
    // All typed before the title polls: x is dropped, F2 leaves the title,
    // Right turns to page 2 at once.
    const HeadlessRun run = runHeadless("key x F2 Right\nwait 0.5\npng " + typedAhead + "\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readTextFile(typedAhead), pages[1]);
    // And F2 typed ahead on the help pages starts the game.
    const auto dumps = dumpsOfRun("key F2 Right Right F2 Enter\nframes 2\nstate -\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].at("infoMode"), "1") << "the Enter after F2 reached the flight";
}

TEST(TitleEndToEnd, TwoRunsShowIdenticalStarsOnTheFirstTitle) {
    const std::string first = outputPath("title_run1.png"), second = outputPath("title_run2.png");
    const std::string later = outputPath("title_after_restart.png");
    EXPECT_EQ(runHeadless("png " + first + "\nquit\n").status, 0);
    // The second run takes its first title picture, then restarts by way of the flight for another
    // title within the same process.
    EXPECT_EQ(runHeadless("png " + second + "\n" + enterFlight() + "frames 1\nkey F2 y\nwait 0.5\npng " + later +
                          "\nquit\n")
                  .status,
              0);
    // Without this, two empty pictures would pass as identical in the next check.
    EXPECT_FALSE(readTextFile(first).empty());
    EXPECT_EQ(readTextFile(first), readTextFile(second));
    EXPECT_NE(readTextFile(later), readTextFile(first)) << "a later title goes on with the sequence";
}

}  // namespace
