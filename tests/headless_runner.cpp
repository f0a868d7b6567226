#include "tests/headless_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}
}  // namespace

std::string testOutputDirectory() {
    static const std::string dir = [] {
        std::string pattern = "/tmp/kestraval-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }();
    return dir;
}

std::string testDataPath(const std::string& name) { return std::string(KESTRAVAL_TEST_DATA) + "/" + name; }

HeadlessRun runHeadless(const std::string& script, std::optional<double> clock) {
    static int runNumber = 0;
    const std::string base = testOutputDirectory() + "/run" + std::to_string(getpid()) + "-" + std::to_string(++runNumber);
    writeFile(base + ".script", script);
    std::string command = std::string("'") + KESTRAVAL_BINARY + "' --headless --script '" + base + ".script'";
    if (clock) {
        std::ostringstream c;
        c.precision(17);
        c << *clock;
        command += " --clock " + c.str();
    }
    command += " >'" + base + ".out' 2>'" + base + ".err' </dev/null";
    const int raw = std::system(command.c_str());
    HeadlessRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = readFile(base + ".out");
    run.err = readFile(base + ".err");
    return run;
}

std::string enterFlight() { return readFile(testDataPath("enter_flight.script")); }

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
