// The headless host end to end: frames, keys, shift keys, files, errors,
// stalls, the command line, and runs that repeat exactly.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/framebuffer.h"
#include "platform/pc_clock.h"
#include "tests/headless_runner.h"

namespace {

// The first call in the program also creates the scratch folder. The named file itself is left for
// the script or the test to write.
std::string outputPath(const std::string& name) { return testOutputDirectory() + "/" + name; }

// Takes the text of a single dump. With several dumps run together, parseStateDump keeps the last
// value of a repeated name. Without a nextFrameTime line, at() throws, so tests assert the run's
// status before they call this.
double nextFrameTime(const std::string& dumpText) { return std::stod(parseStateDump(dumpText).at("nextFrameTime")); }

// A PNG file decoded to RGB, with its size.
struct Picture {
    // Both stay 0 unless the whole file was decoded, so a size check also tells whether reading
    // worked.
    int width = 0, height = 0;
    std::vector<png_byte> rgb;
    // Pixels lie row by row, three bytes each and without padding: in a picture 640 wide, (0, 300)
    // starts at byte 3 * 192000 = 576000. There is no bounds check, so a test must assert the size
    // before it asks for a pixel.
    Rgb at(int x, int y) const {
        const std::size_t i = 3 * static_cast<std::size_t>(y * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Uses libpng's simplified interface in its two steps: the first call reads the header and fills
// in the size, the second decodes into a buffer that the caller provides. A file that cannot be
// opened or decoded gives a Picture of 0 by 0 instead of an error.
Picture readPng(const std::string& path) {
    png_image image{};
    // libpng rejects an image structure without its version number, so this comes before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: 640 by
    // 480 pixels in RGB take 921600 bytes.
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // The row stride of 0 asks for rows packed without gaps, which Picture::at depends on. The
    // size is stored only after this call succeeds.
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0) {
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
    }
    png_image_free(&image);
    return picture;
}

bool sameColour(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

// Compares only nextFrameTime, which tells how far a run got without fixing the length of a frame.
// The shared opening completes one frame, so each variant sets out from a frame start. One `frames
// 3` must then match 1 + 2, and a run that was stopped inside a frame must match `frames 2`.
TEST(HeadlessFrames, FramesRunWholeFromAFrameStartOrFromAnywhereElse) {
    const std::string start = enterFlight() + "frames 1\n";
    const HeadlessRun inOne = runHeadless(start + "frames 3\nstate -\n");
    const HeadlessRun inSteps = runHeadless(start + "frames 1\nframes 2\nstate -\n");
    // The wait ends while the next frame waits for its tick; that frame
    // finishes and one more runs whole.
    const HeadlessRun fromMidFrame = runHeadless(start + "wait 0.02\nframes 1\nstate -\n");
    const HeadlessRun byTwo = runHeadless(start + "frames 2\nstate -\n");
    // All four statuses are asserted before a dump is read, because nextFrameTime throws on output
    // that lacks the field.
    for (const HeadlessRun* run : {&inOne, &inSteps, &fromMidFrame, &byTwo}) ASSERT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(nextFrameTime(inOne.out), nextFrameTime(inSteps.out));
    EXPECT_EQ(nextFrameTime(fromMidFrame.out), nextFrameTime(byTwo.out));
    // Without this the equalities above would also hold if the time never moved: two frames must
    // end earlier than three.
    EXPECT_LT(nextFrameTime(byTwo.out), nextFrameTime(inOne.out));
}

TEST(HeadlessFrames, FramesZeroFromAFrameStartEndsAtOnce) {
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nstate -\nframes 0\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The two dumps have to be the same text, so the output must be one string repeated. A value
    // that changed, or grew by a character, makes the halves differ.
    const std::size_t half = run.out.size() / 2;
    EXPECT_EQ(run.out.substr(0, half), run.out.substr(half));
}

// Types eighteen keys at once, a to r. The queue takes the first fifteen, a (61) to o (6f), and
// drops p, q and r with a message on standard error.
TEST(HeadlessKeys, TypeAheadGivesOneKeyAFrameAndKeepsTheOldestFifteen) {
    std::string script = enterFlight() + "frames 1\nkey a b c d e f g h i j k l m n o p q r\n";
    // Sixteen frames are one more than the queue holds, so the last dump shows the dash of a frame
    // without a key.
    for (int i = 0; i < 16; ++i) script += "frames 1\nstate -\n";
    const HeadlessRun run = runHeadless(script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> read;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("key ", 0) == 0) read.push_back(line.substr(4));
    const std::vector<std::string> expected{"61", "62", "63", "64", "65", "66", "67", "68", "69",
                                            "6a", "6b", "6c", "6d", "6e", "6f", "-"};
    EXPECT_EQ(read, expected);
    EXPECT_NE(run.err.find("type-ahead queue full"), std::string::npos);
}

// The flags are a sum of bits printed in decimal. Left shift (2) and alt (8) give 10. After the
// second step alt is still held, and right shift and ctrl add 1 and 4, which gives 13. A release
// must clear only the bits it names, or the middle value would be wrong.
TEST(HeadlessKeys, HeldModifiersShowInTheShiftStateUntilReleased) {
    const HeadlessRun run = runHeadless(enterFlight() +
                                        "frames 1\nhold lshift alt\nframes 1\nstate -\nrelease lshift\nhold rshift "
                                        "ctrl\nframes 1\nstate -\nrelease alt rshift ctrl\nframes 1\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> flags;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shiftFlags ", 0) == 0) flags.push_back(line.substr(11));
    EXPECT_EQ(flags, (std::vector<std::string>{"10", "13", "0"}));
}

TEST(HeadlessFiles, PngShowsTheScreenInItsModesColours) {
    const std::string title = outputPath("title.png"), flight = outputPath("flight.png");
    // The first picture is taken before the entry keys are typed, while the title is still on the
    // screen. One run thus covers both screen modes.
    const HeadlessRun run = runHeadless("wait 0.5\npng " + title + "\n" + enterFlight() + "frames 2\npng " + flight + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture titlePicture = readPng(title);
    EXPECT_EQ(titlePicture.width, 320);
    EXPECT_EQ(titlePicture.height, 200);
    const Picture flightPicture = readPng(flight);
    // The size is asserted here, not merely expected, because the pixel read below would run past
    // the buffer of a smaller picture.
    ASSERT_EQ(flightPicture.width, 640);
    ASSERT_EQ(flightPicture.height, 480);
    // The left edge of the lower viewscreen's frame is dark grey.
    EXPECT_TRUE(sameColour(flightPicture.at(0, 300), palette(ScreenMode::HiRes16)[8]));
}

// No frame passes between the two `state` lines, so the file and standard output must agree byte
// for byte.
TEST(HeadlessFiles, StateGoesToTheNamedFile) {
    const std::string path = outputPath("state.txt");
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nstate " + path + "\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readTextFile(path), run.out);
}

TEST(HeadlessFiles, AFileThatCannotBeWrittenEndsTheRunWithItsLine) {
    const HeadlessRun run = runHeadless("wait 0\n\npng /nonexistent/dir/x.png\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(":3: cannot write /nonexistent/dir/x.png"), std::string::npos) << run.err;
}

// The script mixes keys, held modifiers and 75 frames after the first, so that a dependence on
// real time or on leftover state would have room to show. The two runs differ only in the
// picture's name, which keeps the second from overwriting the first.
TEST(HeadlessRepeat, TheSameScriptGivesTheSameDumpsAndPictures) {
    const std::string flight = enterFlight() +
                               "frames 1\nkey 5\nhold lshift\nframes 40\nrelease lshift\nhold alt\nframes 5\n"
                               "release alt\nkey Enter\nframes 30\nstate -\npng ";
    const HeadlessRun first = runHeadless(flight + outputPath("repeat1.png") + "\n");
    const HeadlessRun second = runHeadless(flight + outputPath("repeat2.png") + "\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    const std::string picture = readTextFile(outputPath("repeat1.png"));
    // readTextFile gives an empty string for a missing file, so two missing pictures would
    // otherwise count as equal.
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(picture, readTextFile(outputPath("repeat2.png")));
}

// Running out of script is a normal end with status 0, even while the title still waits for a key.
// In the last script nothing after `quit` may run.
TEST(HeadlessEnd, TheEndOfTheScriptOrQuitEndsTheRun) {
    for (const char* script : {"", "wait 3\n", "quit\nframes 1\n"}) {
        const HeadlessRun run = runHeadless(script);
        EXPECT_EQ(run.status, 0) << script << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// The keys take the game through the credits to its own end, before `frames 1` is met. The rest of
// the script is dropped: no dump is printed, and the status is 0, not the 3 of a stall.
TEST(HeadlessEnd, TheCreditsEndTheRun) {
    const HeadlessRun run = runHeadless("key Esc Space\nframes 1\nstate -\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST(HeadlessEnd, AGameWaitingForAKeyStallsOnTheFramesLine) {
    // The title screen, the help pages and the credits each wait for a key.
    for (const char* keys : {"", "key F2\n", "key Esc\n"}) {
        // The comment line holds a place of its own in the line count, so the message must name
        // the `frames` line and not the last command before it.
        const HeadlessRun run = runHeadless(std::string(keys) + "# no more keys\nframes 1\n");
        EXPECT_EQ(run.status, 3) << keys;
        const std::string line = keys[0] == '\0' ? ":2: " : ":3: ";
        EXPECT_NE(run.err.find(line + "no flight frame began within 600 s"), std::string::npos) << run.err;
    }
}

TEST(HeadlessEnd, ScriptErrorsAreFoundBeforeTheGameStarts) {
    const HeadlessRun run = runHeadless("state -\nframes 1\nframes x\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(".script:3: frames:"), std::string::npos) << run.err;
}

TEST(HeadlessCommandLine, ScriptFromStandardInput) {
    const HeadlessRun run = runBinary("--headless --script - --clock 3600", enterFlight() + "frames 1\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The game clock starts at 3600 seconds, and the keys into flight plus one frame must take
    // less than ten more.
    const double next = nextFrameTime(run.out);
    EXPECT_GT(next, 3600.0);
    EXPECT_LT(next, 3610.0);
    const HeadlessRun bad = runBinary("--headless --script -", "frames\n");
    EXPECT_EQ(bad.status, 2);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A script from standard input goes by the name `-` in messages.
    EXPECT_EQ(bad.err.rfind("-:1: ", 0), 0u) << bad.err;
}

TEST(HeadlessCommandLine, HelpVersionAndBadArguments) {
    const HeadlessRun help = runBinary("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: kestraval"), std::string::npos);
    const HeadlessRun version = runBinary("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("kestraval ", 0), 0u);
    // `>&-` closes standard output before the game starts, so the text cannot be written and the
    // status must be 1 instead of 0.
    for (const char* option : {" --help", " --version"})  // onto a closed standard output
        EXPECT_EQ(runShell(std::string("'") + KESTRAVAL_BINARY + "'" + option + " >&- 2>/dev/null"), 1) << option;
    const std::string script = outputPath("empty.script");
    // The temporary stream closes at the end of this statement, so the empty file is in place
    // before the game opens it. An empty script is valid, which leaves the other arguments as the
    // reason for a refusal.
    std::ofstream(script) << "";
    for (const std::string& arguments : std::vector<std::string>{"--headless", "--headless --script", "--headless --script " + script + " --clock 86400",
          "--headless --script " + script + " --clock -1", "--headless --script " + script + " --clock noon",
          "--headless --script " + script + " --scale 2", "--headless --headless --script " + script, "--scale 0",
          "--scale 9", "--scale two", "--fullscreen --clock 5", "--frobnicate", "extra",
          "--fast", "--headless --script " + script + " --fast", "--headless --script " + script + " --record r",
          "--headless --script " + script + " --state-on-exit s", "--script " + script + " --record r",
          "--record", "--record a --record b", "--state-on-exit"}) {
        const HeadlessRun run = runBinary(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage: kestraval"), std::string::npos) << arguments;
    }
    // A well-formed command line whose script cannot be opened also gives 2, but the usage text is
    // not asked for here.
    EXPECT_EQ(runBinary("--headless --script /nonexistent.script").status, 2);
    // The upper bound is open: 86399.9 is accepted, while 86400, a full day, is refused in the
    // list above.
    EXPECT_EQ(runBinary("--headless --script " + script + " --clock 86399.9").status, 0);
}

TEST(CommandLine, ABadCommandLineIsNamedBeforeTheUsage) {
    // Each complaint includes its line break and must be the very start of standard error, so the
    // usage can only follow on a line of its own. The script x is not created here; the complaint
    // about the options has to come first all the same.
    const struct {
        const char* arguments;
        const char* complaint;
    } cases[] = {
        {"--frobnicate", "kestraval: unknown option '--frobnicate'\n"},
        {"--scale", "kestraval: --scale needs a value\n"},
        {"--scale 9", "kestraval: --scale takes a whole number from 1 to 8, not '9'\n"},
        {"--headless --script x --clock noon", "kestraval: --clock takes seconds from 0 to below 86400, not 'noon'\n"},
        {"--headless", "kestraval: --headless needs --script FILE\n"},
        {"--headless --script x --fullscreen", "kestraval: --headless takes no window options\n"},
        {"--fast", "kestraval: --clock and --fast go with --script\n"},
        {"--record a --record b", "kestraval: --record is given twice\n"},
    };
    for (const auto& c : cases) {
        const HeadlessRun run = runBinary(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err.rfind(c.complaint, 0), 0u) << c.arguments << "\n" << run.err;
    }
}
