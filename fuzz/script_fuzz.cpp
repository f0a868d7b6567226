// The headless script parser on any bytes: either a script whose every
// command is complete, or an error naming a line of the text and a reason.
// A script that parses is then played, for a bounded stretch of the game.
#include <algorithm>
#include <cstdlib>

#include "core/game_state.h"
#include "display/display_state.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"

namespace {

int lineCount(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

void checkCommand(const ScriptCommand& command) {
    switch (command.kind) {
        case CommandKind::Key:
            if (command.keys.empty()) std::abort();
            for (const std::string& key : command.keys)
                if (key.empty() || key.size() > 2) std::abort();
            break;
        case CommandKind::Hold:
        case CommandKind::Release:
            if (command.shiftBits == 0) std::abort();
            break;
        case CommandKind::Frames:
            if (command.frames < 0) std::abort();
            break;
        case CommandKind::Wait:
            if (command.milliseconds < 0) std::abort();
            break;
        case CommandKind::Png:
        case CommandKind::State:
            if (command.path.empty()) std::abort();
            break;
        case CommandKind::Set:
            if (command.field == nullptr) std::abort();
            break;
        case CommandKind::Clock:
            if (!(command.seconds >= 0 && command.seconds < 86400)) std::abort();
            break;
        case CommandKind::Quit:
            break;
    }
}

// The headless host with the run cut short after so many steps of virtual
// time and so many flight frames, whatever the script asks for.
class BoundedHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    std::string pollKey() override {
        step();
        return HeadlessHost::pollKey();
    }
    float clockSeconds() override {
        step();
        return HeadlessHost::clockSeconds();
    }
    void flightFrameBegins() override {
        if (++frames > mostFrames) stop(0);
        HeadlessHost::flightFrameBegins();
    }

private:
    static constexpr long mostSteps = 60'000, mostFrames = 120;
    void step() {
        if (++steps > mostSteps) stop(0);
    }
    long steps = 0, frames = 0;
};

// Plays the script from a fresh start, without the commands that write files.
void play(Script script) {
    std::erase_if(script.commands, [](const ScriptCommand& command) {
        return command.kind == CommandKind::Png || command.kind == CommandKind::State;
    });
    game = GameState{};
    display = DisplayState{};
    BoundedHost host(std::move(script), "fuzz", 43200);
    runGameWith(host);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const int lines = lineCount(text);
    auto parsed = parseScript(text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        if (error->line < 1 || error->line > lines || error->message.empty()) std::abort();
        return 0;
    }
    int previousLine = 0;
    for (const ScriptCommand& command : std::get<Script>(parsed).commands) {
        if (command.line <= previousLine || command.line > lines) std::abort();
        previousLine = command.line;
        checkCommand(command);
    }
    play(std::get<Script>(std::move(parsed)));
    return 0;
}
