// The player's files: what a run leaves behind when a file it writes cannot
// be written, when the command line names one file for two things, and when
// a script cannot be read. Each case runs the game in a folder of its own
// and compares everything left in it, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "tests/headless_runner.h"
#include "tests/case_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;
using SetUp = std::function<void(const CaseFolder&)>;

// Put into a file before the run, so that a file cut short, emptied or replaced shows up as
// different bytes.
const std::string older = "an older file, kept whole\n";
// Stands in a row for bytes known only after the run; the test swaps it for the run's standard
// output.
const std::string stateOut = "<what the run wrote on standard output>";

// For the shell; holds for paths without a single quote in them.
std::string quotedPath(const std::string& path) { return "'" + path + "'"; }

// DIR in `text` is the case's folder.
struct ScriptWriteCase {
    // Also names the case's folder, its script file and the gtest case, so it must be unique and
    // keep to letters, digits and underscores.
    const char* name;
    // May be null for a case that starts with an empty folder.
    SetUp setUp;
    std::string script;
    long long fileSizeLimit;  // 0 for none
    int status;
    // Looked for as a part of standard error, since the script's path stands before it. An empty
    // message matches anything.
    std::string message;  // on standard error
    Entries left;         // the folder afterwards; stateOut: what `state -` wrote
};

// gtest finds this by the argument's type and prints the name in place of the struct's raw bytes.
void PrintTo(const ScriptWriteCase& c, std::ostream* out) { *out << c.name; }

// Carries the parameter only. The plain TEST cases below can share the name because the
// instantiated suite is called Cases/ScriptWrites; gtest does not accept two fixture classes in
// one suite.
class ScriptWrites : public testing::TestWithParam<ScriptWriteCase> {};

TEST_P(ScriptWrites, LeaveTheFilesWholeAndSayWhy) {
    const ScriptWriteCase& c = GetParam();
    const CaseFolder scratch(std::string("writes-") + c.name);
    if (c.setUp) c.setUp(scratch);
    // The script lies outside the case's folder, or it would turn up among the entries compared at
    // the end.
    const std::string script = testOutputDirectory() + "/" + c.name + ".script";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game reads it.
    std::ofstream(script) << inFolder(c.script, scratch.folder());
    const HeadlessRun run = runBinaryWithFileLimit("--headless --script " + quotedPath(script), c.fileSizeLimit);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(inFolder(c.message, scratch.folder())), std::string::npos) << run.err;
    Entries expected = c.left;
    // Bound by reference to change the copy in place. A script that uses stateOut dumps to the
    // file and then to standard output with no time passing between, so both must hold the same
    // bytes.
    for (auto& [name, bytes] : expected)
        if (bytes == stateOut) bytes = run.out;
    // Compares the whole folder, so a temporary file left behind fails the case just as a damaged
    // old file does.
    EXPECT_EQ(scratch.entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptWrites,
    testing::Values(
        ScriptWriteCase{"PngOverAFileBeyondTheSizeLimit", [](auto& s) { s.file("old.png", older); },
                        "wait 0.5\npng DIR/old.png\n", 1024, 1, ":2: cannot write DIR/old.png: File too large",
                        {{"old.png", older}}},
        ScriptWriteCase{"StateOverAFileBeyondTheSizeLimit", [](auto& s) { s.file("old.state", older); },
                        "wait 0\nstate DIR/old.state\n", 4096, 1, ":2: cannot write DIR/old.state: File too large",
                        {{"old.state", older}}},
        ScriptWriteCase{"NewStateBeyondTheSizeLimit", nullptr, "wait 0\nstate DIR/new.state\n", 4096, 1,
                        ":2: cannot write DIR/new.state: File too large", {}},
        // A FIFO stands in for a device: written directly, never replaced.
        ScriptWriteCase{"PngIntoAFifoNoOneReads", [](auto& s) { s.fifo("device"); }, "png DIR/device\n", 0, 1,
                        ":1: cannot write DIR/device: No such device or address", {{"device", "<fifo>"}}},
        ScriptWriteCase{"StateIntoAFifoNoOneReads", [](auto& s) { s.fifo("device"); }, "state DIR/device\n", 0, 1,
                        ":1: cannot write DIR/device: No such device or address", {{"device", "<fifo>"}}},
        ScriptWriteCase{"StateOntoAFolder", [](auto& s) { s.subfolder("sub"); }, "state DIR/sub\n", 0, 1,
                        ":1: cannot write DIR/sub: Is a directory", {{"sub", "<folder>"}}},
        ScriptWriteCase{"PngUnderAFile", [](auto& s) { s.file("plain", older); }, "png DIR/plain/x.png\n", 0, 1,
                        ":1: cannot write DIR/plain/x.png: Not a directory", {{"plain", older}}},
        ScriptWriteCase{"PngInAMissingFolder", nullptr, "png DIR/missing/x.png\n", 0, 1,
                        ":1: cannot write DIR/missing/x.png: No such file or directory", {}},
        // Written whole: through a link the file it leads to is replaced and the link kept.
        ScriptWriteCase{"StateThroughALink",
                        [](auto& s) {
                            s.file("real.state", older);
                            s.link("link.state", "real.state");
                        },
                        "wait 0\nstate DIR/link.state\nstate -\n", 0, 0, "",
                        {{"real.state", stateOut}, {"link.state", "<link to real.state>"}}},
        ScriptWriteCase{"StateOverAnOlderFile", [](auto& s) { s.file("old.state", older); },
                        "wait 0\nstate DIR/old.state\nstate -\n", 0, 0, "", {{"old.state", stateOut}}}),
    [](const testing::TestParamInfo<ScriptWriteCase>& info) { return std::string(info.param.name); });

TEST(ScriptWrites, AReplacedFileKeepsItsPermissions) {
    const CaseFolder scratch("writes-mode");
    scratch.file("old.state", older);
    // Set with chmod, which the umask does not touch, and to a mode that a newly created file
    // would not normally get.
    ASSERT_EQ(chmod(scratch.path("old.state").c_str(), 0640), 0);
    const HeadlessRun run = runHeadless("wait 0\nstate " + scratch.path("old.state") + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The keyword struct is needed, because a function called stat hides the type's name.
    struct stat st {};
    ASSERT_EQ(stat(scratch.path("old.state").c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The file must really have been rewritten; an untouched one would keep its mode too.
    EXPECT_NE(readTextFile(scratch.path("old.state")), older);
}

TEST(ScriptWrites, AFolderThatCannotBeWrittenIsNamed) {
    if (geteuid() == 0) GTEST_SKIP() << "run as root, who may write into any folder";
    const CaseFolder scratch("writes-read-only");
    scratch.subfolder("locked");
    scratch.file("locked/old.state", older);
    // Comes after the file is made, since nothing can be created in the folder from here on.
    ASSERT_EQ(chmod(scratch.path("locked").c_str(), 0555), 0);
    const std::string locked = scratch.path("locked/old.state");
    const HeadlessRun run = runHeadless("state " + locked + "\n");
    // Checked before the window would open.
    const HeadlessRun atStart = runBinary("--state-on-exit " + locked);
    // Both runs are over, so the folder gets its write permission back before the checks. Its
    // owner could not delete the file in it otherwise.
    chmod(scratch.path("locked").c_str(), 0755);
    EXPECT_EQ(run.status, 1);
    // Only a part is compared here, as a script's message starts with the script's path and line;
    // the command line's message below is compared whole.
    EXPECT_NE(run.err.find("cannot write " + locked + ": Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(atStart.status, 1);
    EXPECT_EQ(atStart.err, "kestraval: cannot write " + locked + ": Permission denied\n");
    EXPECT_EQ(readTextFile(locked), older);
}

// `state -` onto a standard output that cannot take it.
TEST(ScriptWrites, StandardOutputThatCannotBeWrittenEndsTheRun) {
    const CaseFolder scratch("writes-stdout");
    const std::string script = scratch.path("dump.script");
    std::ofstream(script) << "wait 0\nstate -\n";
    // Goes through the shell by hand, because the test needs its own redirection of standard
    // output.
    const std::string game = quotedPath(KESTRAVAL_BINARY) + " --headless --script " + quotedPath(script);
    const std::string err = " 2>" + quotedPath(scratch.path("err"));
    struct Case {
        const char* name;
        std::string redirection;
        long long fileSizeLimit;
        std::string reason;
    };
    // `>&-` starts the game with standard output closed. The other case sends it to a regular
    // file, where a size limit can take effect, and the dump is longer than 4096 bytes.
    for (const Case& c : {Case{"closed", " >&-", 0, "Bad file descriptor"},
                          Case{"beyond the size limit", " >" + quotedPath(scratch.path("out")), 4096, "File too large"}}) {
        EXPECT_EQ(runShell(game + c.redirection + err, c.fileSizeLimit), 1) << c.name;
        EXPECT_EQ(readTextFile(scratch.path("err")), script + ":2: cannot write standard output: " + c.reason + "\n")
            << c.name;
    }
}

struct CommandLineCase {
    const char* name;
    SetUp setUp;
    std::string arguments;  // DIR for the folder
    // 2 when the command line contradicts itself, lacks a value or names a script that cannot be
    // read; 1 when an output path cannot be written or the display is what fails.
    int status;
    std::string message;
    // Compared as it stands, without stateOut, since no case gets as far as writing a dump.
    Entries left;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class OutputPaths : public testing::TestWithParam<CommandLineCase> {};

// Nothing is played: every case fails before the window would open.
TEST_P(OutputPaths, AreCheckedBeforeAnythingIsPlayed) {
    const CommandLineCase& c = GetParam();
    const CaseFolder scratch(std::string("paths-") + c.name);
    if (c.setUp) c.setUp(scratch);
    const HeadlessRun run = runBinary(inFolder(c.arguments, scratch.folder()));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(inFolder(c.message, scratch.folder())), std::string::npos) << run.err;
    // Also shows that the check of a path creates nothing: a probe that opened a new file for
    // writing would leave it here.
    EXPECT_EQ(scratch.entries(), c.left);
}

// The older file has the name that the rows pass to --record or --script, so a recording begun too
// early would destroy it.
const auto aRecording = [](const CaseFolder& s) { s.file("flight.script", older); };

// The rows for the same file use a `./`, a hard link and a `sub/..`, so comparing the paths as
// text would miss them; in the last of these the file does not exist yet and must not be created.
// In AValueLeftOut the word after --script is another option, which must not be taken for the
// script's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPaths,
    testing::Values(
        CommandLineCase{"RecordAndStateOnExitTheSameFile", aRecording,
                        "--record DIR/flight.script --state-on-exit DIR/./flight.script", 2,
                        "kestraval: --record and --state-on-exit name the same file", {{"flight.script", older}}},
        CommandLineCase{"ScriptAndStateOnExitOneFileByTwoNames",
                        [](const CaseFolder& s) {
                            // The file comes first, as a hard link needs an existing one. The
                            // folder then lists both names as ordinary files with the same bytes.
                            s.file("flight.script", older);
                            s.hardLink("same.script", "flight.script");
                        },
                        "--script DIR/flight.script --state-on-exit DIR/same.script", 2,
                        "kestraval: --script and --state-on-exit name the same file",
                        {{"flight.script", older}, {"same.script", older}}},
        CommandLineCase{"RecordAndStateOnExitNotYetThere", [](const CaseFolder& s) { s.subfolder("sub"); },
                        "--record DIR/new --state-on-exit DIR/sub/../new", 2,
                        "kestraval: --record and --state-on-exit name the same file", {{"sub", "<folder>"}}},
        CommandLineCase{"ScriptAndRecord", aRecording, "--script DIR/flight.script --record DIR/flight.script", 2,
                        "kestraval: --record does not go with --script", {{"flight.script", older}}},
        CommandLineCase{"StateOnExitInAMissingFolder", nullptr, "--state-on-exit DIR/missing/x.state", 1,
                        "kestraval: cannot write DIR/missing/x.state: No such file or directory", {}},
        CommandLineCase{"RecordUnderAFile", aRecording, "--record DIR/flight.script/x", 1,
                        "kestraval: cannot write DIR/flight.script/x: Not a directory", {{"flight.script", older}}},
        CommandLineCase{"RecordOntoAFolder", [](const CaseFolder& s) { s.subfolder("sub"); }, "--record DIR/sub", 1,
                        "kestraval: cannot write DIR/sub: Is a directory", {{"sub", "<folder>"}}},
        CommandLineCase{"ScriptNamesAFolder", nullptr, "--headless --script DIR", 2,
                        "kestraval: cannot read the script DIR: Is a directory", {}},
        CommandLineCase{"ScriptInTheWindowNamesAFolder", nullptr, "--script DIR --state-on-exit DIR/x.state", 2,
                        "kestraval: cannot read the script DIR: Is a directory", {}},
        // Reading a device without end stops at the first overlong line.
        CommandLineCase{"ScriptWithoutEnd", nullptr, "--headless --script /dev/zero", 2,
                        "/dev/zero:1: a line longer than 65536 bytes: no script", {}},
        CommandLineCase{"AValueLeftOut", aRecording, "--headless --script --clock 5", 2,
                        "kestraval: --script needs a value\n", {{"flight.script", older}}},
        CommandLineCase{"AValueLeftOutAtTheEnd", aRecording, "--record DIR/flight.script --state-on-exit", 2,
                        "kestraval: --state-on-exit needs a value\n", {{"flight.script", older}}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// Without a display nothing is played, and an old recording of the name
// stays as it was.
TEST(OutputPaths, ARecordingIsLeftAsItWasWhenNoWindowOpens) {
    const CaseFolder scratch("paths-no-display");
    aRecording(scratch);
    // Removing both display variables and naming the x11 driver keeps SDL from finding another way
    // to open a window.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + quotedPath(KESTRAVAL_BINARY) +
                                " --record " + quotedPath(scratch.path("flight.script")) + " 2>/dev/null";
    EXPECT_EQ(runShell(command), 1);
    // The recording still holds its old bytes and nothing was added beside it, so the file is not
    // opened for writing before there is a window.
    EXPECT_EQ(scratch.entries(), (Entries{{"flight.script", older}}));
}

}  // namespace
