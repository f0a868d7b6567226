// The headless script parser on any bytes: either a script whose every
// command is complete, or an error naming a line of the text and a reason.
#include <algorithm>
#include <cstdlib>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const int lines = lineCount(text);
    const auto parsed = parseScript(text);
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
    return 0;
}
