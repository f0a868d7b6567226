// Writes a played run down as a script of the headless host, line by line as
// the run goes, so that replaying it brings the same keys to the same reads:
// the same frames, pages and questions, the same pads and the same state.
//
// The host tells the recorder what the game read and when:
//  - a flight frame begins; its own key poll, and its shift state;
//  - a key that anything else took (the title, the help pages, a question,
//    the credits, the wait after the mission);
//  - every clock reading.
//
// What it writes:
//  - keys of a frame and changes of the shift state at the start of the
//    frame that read them, with `frames` between;
//  - every other key after a `wait` as long as it took in the recorded run
//    (at least `leastKeyWait`, so that the page that took it has come up
//    and taken the key before it in the replay too);
//  - `clock` wherever the replay's virtual clock would read otherwise than
//    the recorded one: at the start, after a page (the new game seeds its
//    pads from that reading), and, standing still, for frames that did not
//    wait for the clock's tick (the frame was late, or the real-time delay
//    is off and many frames share a tick);
//  - at the end, `expect` with the state the run ended in, which the replay
//    checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where a recording goes: line by line, each line whole with its end.
class RecordingSink {
public:
    virtual ~RecordingSink() = default;
    virtual void writeLine(const std::string& line) = 0;
    // The game has taken a key: from now on the run is worth keeping.
    virtual void keyTaken() {}
};

// A recording kept as text.
struct TextRecording : RecordingSink {
    std::string text;
    void writeLine(const std::string& line) override { text += line; }
};

class ScriptRecorder {
public:
    // `clockStart`: the time of day at the start of the run, in seconds.
    ScriptRecorder(RecordingSink& out, double clockStart, double now);

    // Where a replayed recording was handed over to the player, for a
    // recording that goes on from its last line.
    struct Continuation {
        bool atFrameStart = false;  // at the start of a flight frame, else in a page
        std::uint8_t shiftByte = 0;  // the shift state the replay holds
    };
    // Writes only what follows the recording's own lines: the clock, set to
    // `clockStart` where the replay hands over.
    ScriptRecorder(RecordingSink& out, const Continuation& from, double clockStart, double now);

    // `now` is real time in seconds, from any origin.
    void frameBegins(double now);
    void frameKeyRead(const std::string& key);  // the frame's own poll
    void pageKeyRead(const std::string& key, double now);
    void shiftRead(std::uint8_t shiftByte);
    void clockRead(float reading);
    // The run has ended: what the last frame read up to its start, and the
    // game state, which must then be the one a replay ends in.
    void finish();

    static constexpr double leastKeyWait = 0.1;      // seconds
    static constexpr long long framesPerLine = 180;  // about 10 s of frames a line at most

private:
    void closeFrame();
    void writeFrameStart();
    void write(const std::string& line);

    RecordingSink& out;
    // Where the last line written takes effect in the replay: at the start
    // of a flight frame, or in a page (or at the start of the script).
    bool markAtFrameStart = false;
    long long framesSinceMark = 0;  // flight frames begun since, the current one included
    // The last thing the game read that the replay must meet: a frame
    // start (with its lines still to write) or a page's key.
    bool inFrame = false;
    bool afterPageKey = false;
    std::vector<std::string> frameLines;
    double syncTime;
    int readingsSinceSync = 0;
    float lastReading = 0;
    float readingAtSync = 0;   // the last reading before that
    bool clockStands = false;  // the replay's clock stands still at `standingReading`
    float standingReading = 0;
    std::uint8_t shift = 0;
};

// The time of day at which the clock's tick that reads `reading` begins,
// nudged into it: a virtual clock set there reads `reading` for the tick.
double tickStartOfReading(float reading);
