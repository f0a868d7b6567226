/*
 * Loads a script, checks it and runs the game on it, with or without recording the sound.
 * runHeadlessGame gets the parsed script from loadScript, which takes the text from
 * readScriptText, and hands a HeadlessHost to runGameWith. A script that fails to load gives
 * status 2 before any host is made. When sound is wanted, a ListenedHost joins the headless host
 * to the recording, which is finished after the game returns.
 */
#include "platform/headless/headless_game.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/main_loop.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/listened_host.h"
#include "platform/headless/sound_recording.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Stands in for fclose on standard input, which was not opened here and so stays open.
int keepOpen(std::FILE*) { return 0; }

File openScript(const std::string& path) {
    if (path == "-") return {stdin, keepOpen};
    return {std::fopen(path.c_str(), "rb"), std::fclose};
}

std::string sizeText(std::size_t bytes) {
    // Whole mebibytes are shortened: 268435456 bytes becomes "256 MB", while 1000 stays "1000
    // bytes".
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// The length of the line that ends the text so far.
std::size_t openLineLength(const std::string& text) {
    const std::size_t end = text.rfind('\n');
    // For "ab\ncde" the size is 6 and the break is at 2, so the open line has 6 - 2 - 1 = 3 bytes.
    return end == std::string::npos ? text.size() : text.size() - end - 1;
}

}  // namespace

ScriptText readScriptText(const std::string& path, const ScriptLimits& limits) {
    const std::string name = printable(path, 200);
    ScriptText script;
    const File file = openScript(path);
    if (!file) return {{}, "kestraval: cannot read the script " + name + ": " + std::strerror(errno)};
    char chunk[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        script.text.append(chunk, got);
        // Checked after each chunk, so that an input without end is refused at most one chunk past
        // the limit.
        if (script.text.size() > limits.mostBytes)
            return {{}, "kestraval: the script " + name + " is larger than " + sizeText(limits.mostBytes)};
        if (openLineLength(script.text) > limits.longestLine) {
            const auto line = std::count(script.text.begin(), script.text.end(), '\n') + 1;
            return {{}, name + ":" + std::to_string(line) + ": a line longer than " +
                            std::to_string(limits.longestLine) + " bytes: no script"};
        }
        // A full chunk may have more behind it; a short one means the end or a read error, which
        // ferror tells apart.
        if (got == sizeof chunk) continue;
        if (std::ferror(file.get())) return {{}, "kestraval: cannot read the script " + name + ": " + std::strerror(errno)};
        return script;
    }
}

std::optional<Script> loadScript(const std::string& path) {
    ScriptText script = readScriptText(path);
    if (!script.problem.empty()) {
        std::fprintf(stderr, "%s\n", script.problem.c_str());
        return std::nullopt;
    }
    std::string& text = script.text;
    const std::size_t lastEnd = text.rfind('\n');
    const std::size_t cutStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    // Blanks after the last line break give no warning and stay. Without any line break, cutStart
    // is 0 and the whole text counts as the unfinished line.
    if (text.find_first_not_of(" \t\r", cutStart) != std::string::npos) {
        const auto line = std::count(text.begin(), text.end(), '\n') + 1;
        std::fprintf(stderr, "%s:%d: warning: the last line has no end (the file was cut short?); it is left out\n",
                     printable(path, 200).c_str(), static_cast<int>(line));
        text.erase(cutStart);
    }
    auto parsed = parseScript(text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: %s\n", printable(path, 200).c_str(), error->line,
                     printable(error->message, 300).c_str());
        return std::nullopt;
    }
    return std::move(std::get<Script>(parsed));
}

int runHeadlessGame(const HeadlessOptions& options) {
    auto script = loadScript(options.scriptPath);
    if (!script) return 2;

    HeadlessHost headless(std::move(*script), options.scriptPath, options.clockStart);
    if (options.soundOutPath.empty()) return runGameWith(headless);

    // The recording reads its time through a reference to `headless`, so the host is declared
    // first and outlives it.
    SoundRecording recording(options.soundOutPath, options.sound, options.soundBits,
                             [&] { return headless.virtualMilliseconds(); });
    if (!recording.error().empty()) {
        std::fprintf(stderr, "kestraval: %s\n", recording.error().c_str());
        return 1;
    }
    ListenedHost listened(headless, recording);
    const int status = runGameWith(listened);
    // finish() stands first so that it is called whatever the status; its failure only replaces a
    // status of 0.
    if (!recording.finish() && status == 0) return 1;
    return status;
}
