/*
 * Gets a starting state by running the game as a child process and reading what it prints.
 * loadStartState extends the entry script with a request for a dump, runGame plays it through a
 * temporary file and a pipe, and loadDump assigns the recognised lines to their fields. Every
 * failure on the way is thrown as a runtime_error.
 */
#include "tools/autopilot/start_state.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/game_state.h"
#include "platform/headless/state_fields.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void loadDump(const std::string& dump) {
    std::istringstream lines(dump);
    std::string line;
    int loaded = 0;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        const StateField* field = findStateField(line.substr(0, space));
        // Lines that name no known field are skipped, so other output may stand beside the dump. A
        // known field with an unreadable value stops the load instead.
        if (field == nullptr) continue;
        const auto value = parseFieldValue(*field, line.substr(space + 1));
        if (!value) throw std::runtime_error("unreadable state line: " + line);
        assignField(*field, *value);
        ++loaded;
    }
    if (loaded == 0) throw std::runtime_error("the game wrote no state");
}

}  // namespace

std::string runGame(const std::string& binary, const std::string& script, double clock) {
    char path[] = "/tmp/autopilot-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("cannot make a temporary file");
    // mkstemp has created the file and opened it; only the name is needed from here on.
    close(fd);
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game starts.
    std::ofstream(path, std::ios::binary) << script;
    std::ostringstream command;
    command.precision(17);
    command << "'" << binary << "' --headless --script '" << path << "' --clock " << clock;
    FILE* pipe = popen(command.str().c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + binary);
    std::string out;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    // Removed before the status is checked, so a failed run leaves no file behind either.
    std::remove(path);
    if (status != 0) throw std::runtime_error("the game run failed: " + command.str());
    return out;
}

void loadStartState(const std::string& binary, const std::string& enterFlightScript, double clock) {
    // The entry script must end with a line break, or its last line would run into \"frames 0\".
    const std::string script = readFile(enterFlightScript) + "frames 0\nstate -\n";
    loadDump(runGame(binary, script, clock));
}
