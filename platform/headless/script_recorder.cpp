#include "platform/headless/script_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/headless/script.h"
#include "platform/headless/state_check.h"
#include "platform/pc_clock.h"

namespace {

std::string clockLine(double seconds, bool standing = false) {
    char text[48];
    std::snprintf(text, sizeof text, "clock %.6f%s", seconds, standing ? " still" : "");
    return text;
}

std::string waitLine(double seconds) {
    char text[40];
    std::snprintf(text, sizeof text, "wait %.3f", seconds);
    return text;
}

std::string keyLine(const std::string& key) {
    const std::string name = keyNameOfValue(key);
    if (!name.empty()) return "key " + name;
    // No host gives such a key; keep a trace of it rather than a wrong key.
    std::string codes;
    for (const char c : key) {
        char code[4];
        std::snprintf(code, sizeof code, "%02x", static_cast<unsigned char>(c));
        codes += code;
    }
    return "# a key the script cannot name: " + codes;
}

// "hold lshift alt" for the bits of `bits`, or empty when there are none.
std::string modifierLine(const char* verb, std::uint8_t bits) {
    std::string line;
    for (int bit = 0; bit < 8; ++bit)
        if (bits & (1 << bit)) line += " " + std::string(shiftBitNames[bit]);
    return line.empty() ? line : verb + line;
}

float nextTickReading(float reading) { return pcClockReading(tickStartOfReading(reading) + timerTickSeconds); }

}  // namespace

double tickStartOfReading(float reading) {
    // A reading is its tick's start cut to hundredths: the tick starts less
    // than a hundredth after it.
    constexpr double nudge = 0.0001;
    const double first = std::floor(static_cast<double>(reading) / timerTickSeconds);
    for (double tick = first - 1; tick <= first + 2; ++tick) {
        const double start = tick * timerTickSeconds + nudge;
        if (start >= 0 && pcClockReading(start) == reading) return start;
    }
    return reading;
}

ScriptRecorder::ScriptRecorder(RecordingSink& out, double clockStart, double now) : out(out), syncTime(now) {
    write("# A run recorded in the window; replay it with kestraval --script FILE");
    write("# (or --headless --script FILE). The clock lines set the virtual clock to the recorded time.");
    write(clockLine(std::fmod(std::max(clockStart, 0.0), secondsPerDay)));
}

// The replay's last line took effect at the start of the frame now running,
// or in a page: the new lines go on from there, so that the old lines and
// the new replay as one run.
ScriptRecorder::ScriptRecorder(RecordingSink& out, const Continuation& from, double clockStart, double now)
    : out(out),
      markAtFrameStart(from.atFrameStart),
      inFrame(from.atFrameStart),
      afterPageKey(!from.atFrameStart),
      syncTime(now),
      shift(from.shiftByte) {
    write("# Continued here from the keyboard.");
    write(clockLine(std::fmod(std::max(clockStart, 0.0), secondsPerDay)));
}

void ScriptRecorder::frameBegins(double now) {
    closeFrame();
    if (afterPageKey && readingsSinceSync > 0) write(clockLine(tickStartOfReading(lastReading)));
    ++framesSinceMark;
    inFrame = true;
    afterPageKey = false;
    frameLines.clear();
    syncTime = now;
    readingAtSync = lastReading;
    readingsSinceSync = 0;
}

// The frame that began last has run whole: its lines, with a clock line if
// the replay's frame would not read the recorded time on its own. A frame
// that waited for the clock's next tick does the same in the replay, on a
// running clock. Any other frame (late, or with the real-time delay off,
// when many frames share a tick) gets the recorded time on a clock that
// stands still: the replay's frame then reads that time, does not wait,
// and takes no virtual time of its own away from the frames that follow.
void ScriptRecorder::closeFrame() {
    if (!inFrame) return;
    const bool waitedForTick = readingsSinceSync >= 3 && lastReading == nextTickReading(readingAtSync);
    if (waitedForTick) {
        if (clockStands) frameLines.push_back(clockLine(tickStartOfReading(readingAtSync)));
        clockStands = false;
    } else if (!clockStands || standingReading != lastReading) {
        frameLines.push_back(clockLine(tickStartOfReading(lastReading), true));
        clockStands = true;
        standingReading = lastReading;
    }
    if (!frameLines.empty() || framesSinceMark >= framesPerLine) writeFrameStart();
}

void ScriptRecorder::frameKeyRead(const std::string& key) {
    if (key.empty()) return;
    out.keyTaken();
    frameLines.push_back(keyLine(key));
}

void ScriptRecorder::pageKeyRead(const std::string& key, double now) {
    out.keyTaken();
    // Pages wait for the clock's ticks: it must run for them.
    if (clockStands) {
        const std::string running = clockLine(tickStartOfReading(lastReading));
        if (inFrame)
            frameLines.push_back(running);
        else
            write(running);
        clockStands = false;
    }
    if (inFrame && (framesSinceMark > 0 || !markAtFrameStart || !frameLines.empty())) writeFrameStart();
    write(waitLine(std::max(now - syncTime, leastKeyWait)));
    write(keyLine(key));
    markAtFrameStart = false;
    framesSinceMark = 0;
    inFrame = false;
    afterPageKey = true;
    syncTime = now;
    readingAtSync = lastReading;
    readingsSinceSync = 0;
}

void ScriptRecorder::shiftRead(std::uint8_t shiftByte) {
    const std::uint8_t pressed = shiftByte & ~shift;
    const std::uint8_t released = shift & ~shiftByte;
    shift = shiftByte;
    for (const std::string& line : {modifierLine("hold", pressed), modifierLine("release", released)}) {
        if (line.empty()) continue;
        if (inFrame)
            frameLines.push_back(line);
        else
            write(line);
    }
}

void ScriptRecorder::clockRead(float reading) {
    lastReading = reading;
    ++readingsSinceSync;
}

void ScriptRecorder::finish() {
    if (inFrame && (framesSinceMark > 0 || !markAtFrameStart || !frameLines.empty())) writeFrameStart();
    inFrame = false;
    write("# The state the run ended in, as --state-on-exit writes it: its FNV-1a hash, then two hex digits");
    write("# a field. The replay stops with status 4 if it ends elsewhere.");
    write("expect " + expectationWords(expectationOfState()));
}

// `frames` up to the start of the frame that began last, then its lines.
void ScriptRecorder::writeFrameStart() {
    // After a `frames` the count starts at the frame's start; from anywhere
    // else the first frame to begin counts as the first.
    const long long frames = markAtFrameStart ? framesSinceMark : framesSinceMark - 1;
    if (frames > 0 || !markAtFrameStart) write("frames " + std::to_string(frames));
    for (const std::string& line : frameLines) write(line);
    frameLines.clear();
    markAtFrameStart = true;
    framesSinceMark = 0;
}

void ScriptRecorder::write(const std::string& line) { out.writeLine(line + "\n"); }
