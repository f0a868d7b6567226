/*
 * Runs the game binary through the shell, with its three standard streams redirected to files in a
 * scratch folder, and reads the results back as text. runHeadless writes a script file and goes
 * through runBinary to runCommand, which leaves the start to runLimited: std::system, or a forked
 * child under a file-size limit. The folder is made on first use and shared through a Google Test
 * environment, whose TearDown removes or keeps it. The parse functions turn the output of such
 * runs into maps.
 */
#include "tests/headless_runner.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

// A file that cannot be opened gives an empty string, just as an empty file does, so a caller that
// cares must check for content. Binary mode keeps the bytes as they are, which the PNG comparisons
// need.
std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}
}  // namespace

namespace {

// The scratch folder of this test program, made when a test first needs it.
// It goes when every test of the program has passed; after a failure it stays,
// named in the output, so that its scripts and pictures can be looked at.
class ScratchFolder : public ::testing::Environment {
public:
    const std::string& path() {
        if (folder.empty()) {
            const char* tmp = std::getenv("TMPDIR");
            // An empty TMPDIR counts as unset. mkdtemp writes the final name over the X characters
            // in place, so it needs a writable string, and folder is set only once the directory
            // exists.
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestraval-test-XXXXXX";
            if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
            folder = pattern;
        }
        return folder;
    }

    void TearDown() override {
        if (folder.empty()) return;
        // Setting KESTRAVAL_KEEP_WORK to any value, even an empty one, keeps the folder after a
        // pass.
        if (::testing::UnitTest::GetInstance()->Passed() && !std::getenv("KESTRAVAL_KEEP_WORK")) {
            // With an error code, remove_all reports a file it cannot delete instead of throwing
            // out of TearDown.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        } else {
            std::printf("The test's files are kept in %s\n", folder.c_str());
        }
    }

private:
    std::string folder;
};

// Registered before main runs; Google Test owns it from here.
ScratchFolder* const scratch = static_cast<ScratchFolder*>(::testing::AddGlobalTestEnvironment(new ScratchFolder));

}  // namespace

std::string testOutputDirectory() { return scratch->path(); }

std::string testDataPath(const std::string& name) { return std::string(KESTRAVAL_TEST_DATA) + "/" + name; }

namespace {

// Runs the shell command in a child with the file-size limit (none for 0)
// and gives its raw wait status.
int runLimited(const std::string& command, long long fileSizeLimit) {
    if (fileSizeLimit == 0) return std::system(command.c_str());
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        // An ignored signal stays ignored across exec, so this setting reaches the shell and the
        // game: a write past the limit then returns an error instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) == 0) execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        // Reached only if the limit or exec failed. _exit skips the exit handlers and stream
        // buffers copied from the test program, which would otherwise run or print twice.
        _exit(127);
    }
    int raw = 0;
    if (child < 0 || waitpid(child, &raw, 0) != child) throw std::runtime_error("cannot run " + command);
    return raw;
}

HeadlessRun runCommand(const std::string& arguments, const std::string& input, long long fileSizeLimit) {
    // The rising number gives each run its own files, so earlier output stays available after a
    // failure.
    static int runNumber = 0;
    const std::string base = testOutputDirectory() + "/run" + std::to_string(getpid()) + "-" + std::to_string(++runNumber);
    // Written even when empty, so that a game reading standard input meets the end of the file and
    // does not wait on the terminal.
    writeFile(base + ".in", input);
    const std::string command = std::string("'") + KESTRAVAL_BINARY + "' " + arguments + " <'" + base + ".in' >'" +
                                base + ".out' 2>'" + base + ".err'";
    const int raw = runLimited(command, fileSizeLimit);
    HeadlessRun run;
    // Death by a signal becomes 128 plus its number, as shells report it: signal 11 gives 139
    // whether it hit the shell or the game inside it.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = readTextFile(base + ".out");
    run.err = readTextFile(base + ".err");
    return run;
}

}  // namespace

int runShell(const std::string& command, long long fileSizeLimit) {
    const int raw = runLimited(command, fileSizeLimit);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

HeadlessRun runBinary(const std::string& arguments, const std::string& input) {
    return runCommand(arguments, input, 0);
}

HeadlessRun runBinaryWithFileLimit(const std::string& arguments, long long fileSizeLimit) {
    return runCommand(arguments, "", fileSizeLimit);
}

HeadlessRun runHeadless(const std::string& script, std::optional<double> clock) {
    static int scriptNumber = 0;
    const std::string path = testOutputDirectory() + "/script" + std::to_string(getpid()) + "-" +
                             std::to_string(++scriptNumber) + ".script";
    writeFile(path, script);
    std::string arguments = "--headless --script '" + path + "'";
    if (clock) {
        std::ostringstream c;
        // Seventeen significant digits carry a double through text unchanged, so the game gets
        // exactly the clock that the test asked for.
        c.precision(17);
        c << *clock;
        arguments += " --clock " + c.str();
    }
    return runBinary(arguments);
}

std::string enterFlight() { return readTextFile(testDataPath("enter_flight.script")); }

// Splits each line at its first space, so `key 1b` becomes key with the value 1b, and a value may
// hold further spaces. Lines without a space are skipped, and a repeated name keeps its last
// value.
StateDump parseStateDump(const std::string& text) {
    StateDump dump;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        dump[line.substr(0, space)] = line.substr(space + 1);
    }
    return dump;
}

// Takes a line that begins with `comMod.x ` as the start of a dump. The search for the next one
// includes the line break, so it cannot find the current start again. With two dumps of 100 bytes,
// next is 99, the first piece ends at 100, and the second starts there.
std::vector<StateDump> parseStateDumps(const std::string& out) {
    std::vector<StateDump> dumps;
    std::size_t start = out.find("comMod.x ");
    while (start != std::string::npos) {
        const std::size_t next = out.find("\ncomMod.x ", start);
        const std::size_t end = next == std::string::npos ? out.size() : next + 1;
        dumps.push_back(parseStateDump(out.substr(start, end - start)));
        start = next == std::string::npos ? next : next + 1;
    }
    return dumps;
}

// The PNG signature, the chunk length and the chunk type fill bytes 0 to 15, and the width follows
// with its highest byte first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640. The cast keeps 128 from
// turning negative where char is signed. Only the length of the file is checked, not its
// signature.
int pngWidth(const std::string& path) {
    const std::string png = readTextFile(path);
    if (png.size() < 24) return 0;
    int width = 0;
    for (int i = 16; i < 20; ++i) width = width * 256 + static_cast<unsigned char>(png[i]);
    return width;
}
