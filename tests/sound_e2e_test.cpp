// The sound of headless runs, written with --sound-out and measured here:
// silence on the pad, the engine in exactly the frames that fire it and
// quieter at low power, a burst at a crash, the figure after the mission,
// the same file from the same script, and a game that sounds or not
// unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless_runner.h"
#include "tests/wav_reader.h"

namespace {

constexpr double clockStart = 43200;

struct SoundRun {
    HeadlessRun run;
    WavSound sound;
    std::vector<StateDump> dumps;
};

std::string writeScript(const std::string& name, const std::string& script) {
    const std::string path = testOutputDirectory() + "/" + name + ".script";
    std::ofstream(path, std::ios::binary) << script;
    return path;
}

SoundRun runWithSound(const std::string& name, const std::string& script, int rate = 48000, double clock = clockStart,
                      int bits = 16) {
    const std::string scriptPath = writeScript(name, script);
    const std::string wavPath = testOutputDirectory() + "/" + name + ".wav";
    std::ostringstream arguments;
    arguments.precision(17);
    arguments << "--headless --script '" << scriptPath << "' --clock " << clock << " --sound-out '" << wavPath
              << "' --sound-rate " << rate;
    if (bits != 16) arguments << " --sound-bits " << bits;
    SoundRun result;
    result.run = runBinary(arguments.str());
    result.sound = readWav(wavPath);
    result.dumps = parseStateDumps(result.run.out);
    std::remove(wavPath.c_str());
    return result;
}

// Seconds into the run at which the frame whose start a dump shows began:
// the pacing of the frame before set the deadline 0.01 after the tick.
double frameStartOf(const StateDump& dump, double clock = clockStart) {
    return std::stod(dump.at("nextFrameTime")) - 0.01 - clock;
}

// Two bursts of the engine in open space: at full power, then at power 3.
std::string twoBurnsScript() {
    return enterFlight() +
           "frames 20\n"
           "set comMod.x 300\n"
           "state -\n"
           "hold lshift\nframes 30\nstate -\n"
           "release lshift\nframes 30\nkey 3\nstate -\n"
           "hold lshift\nframes 30\nstate -\n"
           "release lshift\nframes 30\nstate -\n";
}

}  // namespace

TEST(SoundOfARun, TheEngineSoundsInTheFramesThatFireItAndQuieterAtLowPower) {
    const SoundRun r = runWithSound("two_burns", twoBurnsScript());
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    ASSERT_EQ(r.sound.problem, "");
    ASSERT_EQ(r.sound.sampleRate, 48000);
    ASSERT_EQ(r.dumps.size(), 5u);
    std::vector<double> t;
    for (const StateDump& dump : r.dumps) t.push_back(frameStartOf(dump));

    // On the pad (the title and help pages before it too) not one sample sounds.
    EXPECT_EQ(loudestBetween(r.sound, 0, t[0], 0.001), 0) << "silence before the launch";

    // Firing: every 10 ms audible, from just after the first firing frame
    // to just before the first frame without; silent again right after.
    const double window = 0.01;
    EXPECT_GT(quietestBetween(r.sound, t[0] + 0.02, t[1] - 0.01, window), 1000) << "full power";
    EXPECT_EQ(loudestBetween(r.sound, t[1] + 0.03, t[2] - 0.01, window), 0) << "coasting";
    EXPECT_GT(quietestBetween(r.sound, t[2] + 0.02, t[3] - 0.01, window), 500) << "power 3";
    EXPECT_EQ(loudestBetween(r.sound, t[3] + 0.03, t[4], window), 0) << "coasting again";

    // The lift-off's own sound is over after 0.6 s of the first burn.
    const double full = rmsBetween(r.sound, t[0] + 0.6, t[1] - 0.01);
    const double low = rmsBetween(r.sound, t[2] + 0.02, t[3] - 0.01);
    EXPECT_LT(low, 0.7 * full) << "power 3: " << low << ", full power: " << full;
}

TEST(SoundOfARun, ACrashIsALoudBurst) {
    // At power 3 the ship cannot climb: it sinks off the pad into Earth.
    std::string script = enterFlight() + "frames 5\nkey 3\nhold lshift\n";
    for (int i = 0; i < 60; ++i) script += "frames 1\nstate -\n";
    const SoundRun r = runWithSound("crash", script);
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    ASSERT_EQ(r.sound.problem, "");
    std::size_t crashed = 0;
    while (crashed < r.dumps.size() && r.dumps[crashed].at("comModStatus") == "0") ++crashed;
    ASSERT_LT(crashed, r.dumps.size()) << "the ship crashes";
    ASSERT_GT(crashed, 10u);
    const double crashFrame = frameStartOf(r.dumps[crashed - 1]);

    const double engine = rmsBetween(r.sound, crashFrame - 0.4, crashFrame - 0.02);
    const double burst = loudestBetween(r.sound, crashFrame, crashFrame + 0.2, 0.01);
    EXPECT_GT(engine, 500);
    EXPECT_GT(burst, 3 * engine) << "engine " << engine << ", burst " << burst;
    EXPECT_GT(burst, 8000);
    // The burst dies away, and the engine of the wreck is silent.
    EXPECT_LT(loudestBetween(r.sound, crashFrame + 2, frameStartOf(r.dumps.back()), 0.01), 1);
}

TEST(SoundOfARun, TheMissionEndsWithItsFigure) {
    const std::string mission = readTextFile(testDataPath("../missions/clock_43200.script"));
    ASSERT_FALSE(mission.empty());
    const SoundRun r = runWithSound("mission", enterFlight() + mission + "wait 3\nstate -\n", 8000);
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    ASSERT_EQ(r.sound.problem, "");
    ASSERT_FALSE(r.dumps.empty());
    const StateDump& last = r.dumps.back();
    ASSERT_EQ(last.at("flightPhase"), "6");
    // The wait of 10 s began in the frame that landed.
    const double landed = std::stod(last.at("accomplishedUntil")) - 10 - clockStart;

    // Each note of the figure stands out of the others' pitches.
    struct Step {
        double from, to, hertz;
    };
    const std::vector<double> pitches{523, 659, 784, 1047, 440, 600, 880};
    for (const Step step : {Step{0.42, 0.56, 523}, Step{0.59, 0.73, 659}, Step{0.76, 0.90, 784}, Step{0.95, 1.5, 1047}}) {
        const double wanted = strengthAt(r.sound, landed + step.from, landed + step.to, step.hertz);
        for (double other : pitches) {
            if (other == step.hertz) continue;
            EXPECT_GT(wanted, 3 * strengthAt(r.sound, landed + step.from, landed + step.to, other))
                << step.hertz << " Hz against " << other << " Hz, " << step.from << " s after the landing";
        }
    }
    EXPECT_GT(rmsBetween(r.sound, landed + 0.95, landed + 1.5), 1000);
    EXPECT_LT(loudestBetween(r.sound, landed + 2, landed + 2.9, 0.01), 1) << "quiet after the figure";
}

// scripts/sound-demo makes the documentation's sound of a whole mission
// again, byte for byte.
TEST(SoundOfARun, TheDocumentationsMissionSoundIsMadeAgain) {
    const std::filesystem::path source = std::filesystem::path(KESTRAVAL_TEST_DATA).parent_path().parent_path();
    const std::string out = testOutputDirectory() + "/sound_demo";
    std::filesystem::create_directories(out);
    // The script's own scratch folder within the test's too.
    const std::string command = "TMPDIR='" + out + "' KESTRAVAL_BUILD_DIR='" +
                                std::filesystem::path(KESTRAVAL_BINARY).parent_path().string() + "' '" +
                                (source / "scripts" / "sound-demo").string() + "' --no-build '" + out + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string made = readTextFile(out + "/mission_sound.wav");
    EXPECT_GT(made.size(), 20'000'000u);
    EXPECT_TRUE(made == readTextFile((source / "docs" / "mission_sound.wav").string()))
        << "docs/mission_sound.wav is not what scripts/sound-demo makes now";
    std::filesystem::remove_all(out);
}

TEST(SoundOfARun, TheSameScriptWritesTheSameSamples) {
    const SoundRun first = runWithSound("same_a", twoBurnsScript() + "key F9\nframes 3\nkey F5\nframes 20\n");
    const SoundRun second = runWithSound("same_b", twoBurnsScript() + "key F9\nframes 3\nkey F5\nframes 20\n");
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    ASSERT_EQ(first.sound.problem, "");
    ASSERT_GT(first.sound.samples.size(), 48000u);
    EXPECT_TRUE(first.sound.samples == second.sound.samples);
    // Whole-number synthesis: the same on every build and compiler.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int16_t s : first.sound.samples) {
        for (int byte = 0; byte < 2; ++byte) {
            hash ^= static_cast<std::uint16_t>(s) >> (8 * byte) & 0xff;
            hash *= 1099511628211ull;
        }
    }
    EXPECT_EQ(hash, 11490588496456867814ull) << "FNV-1a of the samples";
}

TEST(SoundOfARun, AnEightBitFileHoldsTheSamplesRounded) {
    // At 11025 a second the sound may come to an odd number of bytes: the
    // file then ends with a pad byte.
    const SoundRun wide = runWithSound("wide", twoBurnsScript(), 11025);
    const SoundRun narrow = runWithSound("narrow", twoBurnsScript(), 11025, clockStart, 8);
    for (const SoundRun* r : {&wide, &narrow}) {
        ASSERT_EQ(r->run.status, 0) << r->run.err;
        ASSERT_EQ(r->sound.problem, "");
        EXPECT_EQ(r->sound.sampleRate, 11025);
    }
    EXPECT_EQ(wide.sound.bitsPerSample, 16);
    EXPECT_EQ(narrow.sound.bitsPerSample, 8);
    ASSERT_EQ(narrow.sound.samples.size(), wide.sound.samples.size());
    std::size_t heard = 0;
    for (std::size_t i = 0; i < wide.sound.samples.size(); ++i) {
        // To the nearest of the 8-bit steps, 256 apart, the highest 32512.
        const int s = wide.sound.samples[i], rounded = narrow.sound.samples[i];
        ASSERT_LE(std::abs(rounded - std::min(s, 32512)), 128) << "sample " << i << ": " << s << " as " << rounded;
        heard += rounded != 0;
    }
    EXPECT_GT(heard, wide.sound.samples.size() / 4) << "the burns are heard in 8 bits too";
    EXPECT_EQ(narrow.run.out, wide.run.out);
}

TEST(SoundOfARun, TheGameIsTheSameWithSoundAndWithout) {
    const std::string dir = testOutputDirectory();
    auto script = [&](const std::string& tag) {
        return enterFlight() + "frames 3\nkey 7\nhold lshift alt\nframes 12\nrelease alt\nframes 20\npng " + dir +
               "/same_" + tag + "_1.png\nstate -\nkey F9 Enter\nrelease lshift\nframes 30\nkey F5\nframes 5\npng " +
               dir + "/same_" + tag + "_2.png\nstate -\nkey F1\nwait 1\nkey F2\nframes 3\nstate -\n";
    };
    const HeadlessRun plain = runHeadless(script("plain"));
    const HeadlessRun muted =
        runBinary("--headless --mute --script '" + writeScript("same_muted", script("muted")) + "'");
    const SoundRun heard = runWithSound("same_heard", script("heard"));
    for (const HeadlessRun* run : {&plain, &muted, &heard.run}) ASSERT_EQ(run->status, 0) << run->err;
    ASSERT_EQ(parseStateDumps(plain.out).size(), 3u);
    EXPECT_EQ(muted.out, plain.out);
    EXPECT_EQ(heard.run.out, plain.out);
    for (const char* n : {"1", "2"}) {
        const std::string picture = readTextFile(dir + "/same_plain_" + n + ".png");
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(readTextFile(dir + "/same_muted_" + n + ".png"), picture) << n;
        EXPECT_EQ(readTextFile(dir + "/same_heard_" + n + ".png"), picture) << n;
    }
    EXPECT_GT(loudestBetween(heard.sound, 0, 100, 0.01), 1000) << "the run was heard";
}

TEST(SoundOfARun, ASoundFileThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
    const std::string dir = testOutputDirectory() + "/no_such_folder";
    const HeadlessRun run = runBinary("--headless --script '" + writeScript("unwritable", enterFlight() + "frames 2\n") +
                                      "' --sound-out '" + dir + "/run.wav'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("run.wav"), std::string::npos) << run.err;
}

TEST(SoundOfARun, AnEarlierFileIsReplacedWhole) {
    const std::string path = testOutputDirectory() + "/replaced.wav";
    std::ofstream(path, std::ios::binary) << std::string(10'000'000, 'x');
    const HeadlessRun run = runBinary("--headless --script '" + writeScript("replaced", enterFlight() + "frames 2\n") +
                                      "' --sound-out '" + path + "' --sound-rate 8000");
    ASSERT_EQ(run.status, 0) << run.err;
    const WavSound sound = readWav(path);
    EXPECT_EQ(sound.problem, "");
    EXPECT_EQ(sound.sampleRate, 8000);
    EXPECT_LT(readTextFile(path).size(), 1'000'000u);
    std::remove(path.c_str());
}

TEST(SoundOfARun, SoundOptionsThatDoNotFitAreRefused) {
    const std::string script = writeScript("options", enterFlight() + "frames 1\n");
    const std::string out = testOutputDirectory() + "/options.wav";
    for (const std::string& options :
         {"--sound-out '" + out + "'", "--headless --script '" + script + "' --sound-rate 8000",
          "--headless --script '" + script + "' --sound-out '" + out + "' --sound-rate 7999",
          "--headless --script '" + script + "' --sound-out '" + out + "' --sound-rate 48001",
          "--headless --script '" + script + "' --sound-out '" + out + "' --mute",
          "--headless --script '" + script + "' --sound-out '" + out + "' --sound-out '" + out + "'",
          "--headless --script '" + script + "' --sound-bits 8",
          "--headless --script '" + script + "' --sound-out '" + out + "' --sound-bits 12",
          "--headless --script '" + script + "' --sound-out '" + out + "' --sound-bits 8 --sound-bits 8"}) {
        const HeadlessRun run = runBinary(options);
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.err.find("usage"), std::string::npos) << options;
    }
    EXPECT_TRUE(readTextFile(out).empty()) << "no file from a refused command line";
}
