#include "platform/headless/headless_game.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "core/main_loop.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/listened_host.h"
#include "platform/headless/sound_recording.h"

namespace {

std::optional<std::string> readScript(const std::string& path) {
    std::stringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

std::optional<Script> loadScript(const std::string& path) {
    const auto text = readScript(path);
    if (!text) {
        std::fprintf(stderr, "kestraval: cannot read the script %s\n", path.c_str());
        return std::nullopt;
    }
    auto parsed = parseScript(*text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error->line, error->message.c_str());
        return std::nullopt;
    }
    return std::move(std::get<Script>(parsed));
}

int runHeadlessGame(const HeadlessOptions& options) {
    auto script = loadScript(options.scriptPath);
    if (!script) return 2;

    HeadlessHost headless(std::move(*script), options.scriptPath, options.clockStart);
    if (options.soundOutPath.empty()) return runGameWith(headless);

    SoundRecording recording(options.soundOutPath, options.sound, [&] { return headless.virtualMilliseconds(); });
    if (!recording.error().empty()) {
        std::fprintf(stderr, "kestraval: %s\n", recording.error().c_str());
        return 1;
    }
    ListenedHost listened(headless, recording);
    const int status = runGameWith(listened);
    if (!recording.finish() && status == 0) return 1;
    return status;
}
