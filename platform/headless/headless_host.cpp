#include "platform/headless/headless_host.h"

#include <cstdio>

#include "display/framebuffer.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/state_fields.h"

HeadlessHost::HeadlessHost(Script script, std::string scriptName, double clockStart)
    : script(std::move(script)), scriptName(std::move(scriptName)), clock(clockStart) {}

std::string HeadlessHost::pollKey() {
    advanceTime();
    return typeAhead.pop();
}

std::string HeadlessHost::waitKey() {
    for (;;) {
        std::string key = pollKey();
        if (!key.empty()) return key;
    }
}

std::uint8_t HeadlessHost::shiftState() { return shift; }

float HeadlessHost::clockSeconds() {
    advanceTime();
    return clock.reading();
}

void HeadlessHost::flightFrameBegins() {
    if (running != nullptr && running->kind == CommandKind::Frames) {
        --framesToBegin;
        lastProgress = clock.elapsedMilliseconds();
    }
    runScript(true);
}

void HeadlessHost::endRun(int status) { throw RunEnded{status}; }

void HeadlessHost::advanceTime() {
    clock.advanceOneMillisecond();
    runScript(false);
}

void HeadlessHost::runScript(bool atFrameStart) {
    for (;;) {
        if (running != nullptr) {
            if (stillRunning()) return;
            running = nullptr;
        }
        if (nextCommand == script.commands.size()) HeadlessHost::endRun(0);
        perform(script.commands[nextCommand++], atFrameStart);
    }
}

bool HeadlessHost::stillRunning() {
    const long long now = clock.elapsedMilliseconds();
    if (running->kind == CommandKind::Wait) return now < waitEnd;
    if (framesToBegin <= 0) return false;
    if (now - lastProgress > stallMilliseconds)
        fail(*running, "no flight frame began within 600 s of virtual time (the game is waiting for a key)", 3);
    return true;
}

void HeadlessHost::perform(const ScriptCommand& command, bool atFrameStart) {
    switch (command.kind) {
    case CommandKind::Key: typeKeys(command); break;
    case CommandKind::Hold: shift = static_cast<std::uint8_t>(shift | command.shiftBits); break;
    case CommandKind::Release: shift = static_cast<std::uint8_t>(shift & ~command.shiftBits); break;
    case CommandKind::Frames:
        // Frames run whole: a frame that has already begun counts only if
        // nothing of it has run yet.
        running = &command;
        framesToBegin = command.frames + (atFrameStart ? 0 : 1);
        lastProgress = clock.elapsedMilliseconds();
        break;
    case CommandKind::Wait:
        running = &command;
        waitEnd = clock.elapsedMilliseconds() + command.milliseconds;
        break;
    case CommandKind::Png: writeScreen(command); break;
    case CommandKind::State: writeState(command); break;
    case CommandKind::Set: assignField(*command.field, command.value); break;
    case CommandKind::Clock: clock.setSeconds(command.seconds, command.clockStands); break;
    case CommandKind::Quit: HeadlessHost::endRun(0);
    }
}

void HeadlessHost::typeKeys(const ScriptCommand& command) {
    for (const std::string& key : command.keys) {
        // A full type-ahead queue keeps what it holds and loses the new key.
        if (!typeAhead.push(key))
            std::fprintf(stderr, "%s:%d: type-ahead queue full (%zu keys), key dropped\n", scriptName.c_str(),
                         command.line, TypeAheadQueue::capacity);
    }
}

void HeadlessHost::writeState(const ScriptCommand& command) {
    const std::string text = stateDumpText();
    if (command.path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return;
    }
    std::FILE* file = std::fopen(command.path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr) written = std::fclose(file) == 0 && written;
    if (!written) fail(command, "cannot write " + command.path, 1);
}

void HeadlessHost::writeScreen(const ScriptCommand& command) {
    if (!writePng(command.path, framebuffer())) fail(command, "cannot write " + command.path, 1);
}

void HeadlessHost::fail(const ScriptCommand& command, const std::string& message, int status) {
    std::fprintf(stderr, "%s:%d: %s\n", scriptName.c_str(), command.line, message.c_str());
    HeadlessHost::endRun(status);
}
