// Scripts as they come: too large, cut short, with bytes no terminal should
// see, and with more keys than the type-ahead queue holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/headless/headless_game.h"
#include "tests/headless_runner.h"
#include "tests/case_folder.h"

namespace {

// Feeds awkward scripts to the script reader and to whole headless runs, and checks the exact
// wording of what comes back. The first test reads files from a scratch folder under small limits.
// The others run script text through the game and look at the exit status, the state dumps on the
// output or the messages on the error stream. Two helpers serve those runs: one counts messages by
// their line ends, the other finds bytes that should have been escaped.
long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

bool hasControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The line end is let through because it closes a message. From 127 up everything counts,
        // so a correct UTF-8 letter would fail the check too.
        return (byte < ' ' && c != '\n') || byte >= 127;
    });
}

TEST(ScriptReader, RefusesWhatIsTooLargeOrHasNoLines) {
    const CaseFolder scratch("script-reader");
    const ScriptLimits limits{1000, 100};
    struct Case {
        const char* name;
        std::string text;
        std::string problem;  // empty: read whole
    };
    // 19 letters and the line end make 20 bytes, so 50 lines come to exactly 1000, the size limit;
    // one more line end makes 1001.
    const std::string line(19, 'x');
    std::string thousand;
    while (thousand.size() < 1000) thousand += line + "\n";
    // The limit of 100 does not count the line end: 100 letters and a line end pass, 101 letters
    // are refused.
    for (const Case& c : {Case{"at the limit", thousand, ""},
                          Case{"a byte over", thousand + "\n", "kestraval: the script DIR/at is larger than 1000 bytes"},
                          Case{"the longest line", std::string(100, 'k') + "\n", ""},
                          Case{"a line too long", "wait 0\n" + std::string(101, 'k'),
                               "DIR/at:2: a line longer than 100 bytes: no script"}}) {
        scratch.file("at", c.text);
        const ScriptText read = readScriptText(scratch.path("at"), limits);
        EXPECT_EQ(read.problem, inFolder(c.problem, scratch.folder())) << c.name;
        // A refused script must come back empty, so that no part of it can be run.
        EXPECT_EQ(read.text, c.problem.empty() ? c.text : "") << c.name;
    }
    EXPECT_EQ(readScriptText(scratch.path("missing")).problem,
              "kestraval: cannot read the script " + scratch.path("missing") + ": No such file or directory");
}

TEST(ScriptReader, WordsInMessagesAreEscapedAndCut) {
    struct Case {
        std::string script;
        std::string message;
    };
    // The literal is split after \x9b because the 6 is a hex digit and would be taken into the
    // escape. The 300 letters show the cut: 40 are kept, then three dots.
    for (const Case& c :
         {Case{"key \x1b[2J\x1b[31m\n", ":1: key: unknown key '\\x1b[2J\\x1b[31m'\n"},
          Case{"wait 0\n\x9b" "6n\xff\n", ":2: unknown command '\\x9b6n\\xff'\n"},
          Case{"key " + std::string(300, 'Q') + "\n", ":1: key: unknown key '" + std::string(40, 'Q') + "...'\n"},
          Case{"set comMod.x \x07\x07\n", ":1: set: '\\x07\\x07' is no value for comMod.x\n"}}) {
        const HeadlessRun run = runHeadless(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_FALSE(hasControlBytes(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
    }
}

TEST(ScriptReader, ALastLineCutShortIsLeftOutWithAWarning) {
    struct Case {
        std::string script;
        int dumps;
        bool warned;
    };
    // An unfinished "sta" is dropped before it is looked up, so it is no unknown command. A tail
    // of blanks alone loses nothing and gives no warning.
    for (const Case& c : {Case{"wait 0\nstate -\nstate -", 1, true}, Case{"wait 0\nstate -\nsta", 1, true},
                          Case{"wait 0\nstate -\nstate -\n", 2, false}, Case{"wait 0\nstate -\n  \t", 1, false},
                          Case{"state -", 0, true}}) {
        const HeadlessRun run = runHeadless(c.script);
        EXPECT_EQ(run.status, 0) << c.script << run.err;
        EXPECT_EQ(static_cast<int>(parseStateDumps(run.out).size()), c.dumps) << c.script;
        EXPECT_EQ(run.err.find("warning: the last line has no end (the file was cut short?); it is left out") !=
                      std::string::npos,
                  c.warned)
            << c.script << run.err;
    }
}

TEST(TypeAheadLosses, AreToldOncePerRunOfLostKeys) {
    // 200,000 keys into the queue at once, then, after the game has read
    // some, 20 more: two runs of lost keys.
    std::string script = enterFlight() + "frames 1\n";
    for (int line = 0; line < 2000; ++line) {
        script += "key";
        for (int k = 0; k < 100; ++k) script += " t";
        script += "\n";
    }
    script += "frames 20\nkey";
    for (int k = 0; k < 40; ++k) script += " t";
    script += "\nframes 1\n";
    const HeadlessRun run = runHeadless(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lineCount(run.err), 2) << run.err.substr(0, 500);
    EXPECT_NE(run.err.find(":5: type-ahead queue full (15 keys): 199985 keys lost\n"), std::string::npos) << run.err;
    // The frames read the queue empty; 15 of the next 40 fit.
    EXPECT_NE(run.err.find(":2006: type-ahead queue full (15 keys): 25 keys lost\n"), std::string::npos) << run.err;
}

}  // namespace
