/*
 * Plays the game from a script on a virtual clock. Each pollKey and clockSeconds adds one
 * millisecond and then lets runScript perform what is due; flightFrameBegins runs the script
 * without adding time. Frames and Wait hold the script through `running` until they are met, while
 * the other commands act at once. The run ends with RunEnded thrown from stop, which fail, endRun
 * and the default scriptEnded all reach.
 */
#include "platform/headless/headless_host.h"

#include <cstdio>
#include <utility>

#include "display/framebuffer.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/state_fields.h"
#include "platform/safe_file.h"

HeadlessHost::HeadlessHost(Script script, std::string scriptName, double clockStart)
    : script(std::move(script)), scriptName(std::move(scriptName)), clock(clockStart) {}

std::string HeadlessHost::pollKey() {
    advanceTime();
    return typeAhead.pop();
}

std::string HeadlessHost::waitKey() {
    for (;;) {
        // Each poll moves time on, so the loop ends by a key from the script, or by the throw when
        // the script ends or stalls.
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
    // Counted before the script runs, so that the commands after a finished Frames act at the very
    // start of this frame.
    if (running != nullptr && running->kind == CommandKind::Frames) {
        --framesToBegin;
        lastProgress = clock.elapsedMilliseconds();
    }
    runScript(true);
}

// The game has ended the run itself (the credits): a check of the state
// still to come in the script is made here, where the recorded run ended.
void HeadlessHost::endRun(int status) {
    // Commands before the next Expect are skipped, and later ones are not looked at. If the state
    // differs, checkState throws with status 4 and the status given here is not used.
    for (std::size_t i = nextCommand; i < script.commands.size(); ++i)
        if (script.commands[i].kind == CommandKind::Expect) {
            checkState(script.commands[i]);
            break;
        }
    stop(status);
}

void HeadlessHost::stop(int status) {
    reportLostKeys();
    throw RunEnded{status};
}

void HeadlessHost::scriptEnded(bool) { stop(0); }

std::deque<std::string> HeadlessHost::takeTypeAhead() {
    std::deque<std::string> keys;
    while (!typeAhead.empty()) keys.push_back(typeAhead.pop());
    return keys;
}

void HeadlessHost::advanceTime() {
    // Time moves first, so a Wait that ends at this millisecond is over within the call, and a key
    // typed right after it can be returned by the same pollKey.
    clock.advanceOneMillisecond();
    runScript(false);
}

void HeadlessHost::runScript(bool atFrameStart) {
    for (;;) {
        if (running != nullptr) {
            if (stillRunning()) return;
            running = nullptr;
        }
        if (nextCommand == script.commands.size()) {
            scriptEnded(atFrameStart);
            // Needed where an override of scriptEnded comes back instead of throwing: the loop
            // would otherwise call it again without end.
            return;
        }
        perform(script.commands[nextCommand++], atFrameStart);
    }
}

bool HeadlessHost::stillRunning() {
    const long long now = clock.elapsedMilliseconds();
    if (running->kind == CommandKind::Wait) return now < waitEnd;
    if (framesToBegin <= 0) return false;
    // Every frame begun renews lastProgress, so the limit is on the gap between two frames and not
    // on the whole command.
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
        // Two frames asked for in mid-frame give 3: the next two beginnings start the whole frames
        // and the third shows that the second is complete. At a frame start the count is 2, as the
        // present frame is the first.
        framesToBegin = command.frames + (atFrameStart ? 0 : 1);
        lastProgress = clock.elapsedMilliseconds();
        break;
    case CommandKind::Wait:
        running = &command;
        // A wait of 5 performed at 100 ends once the clock reads 105; a wait of 0 is over in the
        // same pass of runScript.
        waitEnd = clock.elapsedMilliseconds() + command.milliseconds;
        break;
    case CommandKind::Png: writeScreen(command); break;
    case CommandKind::State: writeState(command); break;
    case CommandKind::Set: assignField(*command.field, command.value); break;
    case CommandKind::Clock: clock.setSeconds(command.seconds, command.clockStands); break;
    case CommandKind::Expect: checkState(command); break;
    case CommandKind::Quit: stop(0);
    }
}

void HeadlessHost::typeKeys(const ScriptCommand& command) {
    for (const std::string& key : command.keys) {
        // A full type-ahead queue keeps what it holds and loses the new key.
        if (typeAhead.push(key))
            reportLostKeys();
        else if (lostKeys++ == 0)
            lostFromLine = command.line;
    }
}

// Keys lost one after another are told of once, when the queue takes a key
// again or the run ends.
void HeadlessHost::reportLostKeys() {
    if (lostKeys == 0) return;
    std::fprintf(stderr, "%s:%d: %s\n", printable(scriptName, 200).c_str(), lostFromLine, lostKeysNote(lostKeys).c_str());
    lostKeys = 0;
}

void HeadlessHost::writeState(const ScriptCommand& command) {
    const std::string text = stateDumpText();
    const FileProblem failed = command.path == "-" ? writeStandardOutput(text) : writeWholeFile(command.path, text);
    if (failed) fail(command, *failed, 1);
}

void HeadlessHost::writeScreen(const ScriptCommand& command) {
    const std::string picture = pngOfScreen(framebuffer());
    if (picture.empty()) fail(command, "cannot write " + command.path + ": the picture cannot be encoded", 1);
    if (const FileProblem failed = writeWholeFile(command.path, picture)) fail(command, *failed, 1);
}

void HeadlessHost::checkState(const ScriptCommand& command) {
    if (const auto differs = differenceFrom(command.expected))
        fail(command, "the replay ends in another state than the recorded run: " + *differs + " differs", 4);
}

void HeadlessHost::fail(const ScriptCommand& command, const std::string& message, int status) {
    std::fprintf(stderr, "%s:%d: %s\n", printable(scriptName, 200).c_str(), command.line,
                 printable(message, 400).c_str());
    // stop throws, so nothing after a call of fail is run; writeScreen relies on this to write no
    // file when the picture is empty.
    stop(status);
}
