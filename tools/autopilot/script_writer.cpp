/*
 * Writes a recorded flight as script text, compressing frames that need no key change into one
 * count. scriptOf walks the frames, puts each mark before its frame and hands the controls to a
 * Writer. The Writer remembers the held keys and the frames not yet written, and must write that
 * count before any other line, so that earlier frames run under the old keys.
 */
#include "tools/autopilot/script_writer.h"

#include <sstream>

namespace {

// Indexed by the power level: 0 types \"1\" and 9 types \"0\".
constexpr const char* powerKeyNames = "1234567890";

struct Held {
    bool engine = false;
    int turn = 0;
};

class Writer {
public:
    explicit Writer(std::ostringstream& out) : out_(out) {}

    void flush() {
        if (pending_ > 0) out_ << "frames " << pending_ << "\n";
        pending_ = 0;
    }

    void comment(const std::string& text) {
        flush();
        out_ << "# " << text << "\n";
    }

    // The key and the changes of the held keys that this frame needs.
    void controls(const Control& c) {
        // Typed keys are events, so they are written even when the held keys stay the same. A
        // power of -1 types nothing.
        const bool typed = c.separate || c.power >= 0;
        if (!typed && c.engine == held_.engine && c.turn == held_.turn) return;
        flush();
        if (c.separate) out_ << "key s\n";
        if (c.power >= 0) out_ << "key " << powerKeyNames[c.power] << "\n";
        change(held_.engine, c.engine, "lshift");
        // A turn going from 1 to -1 releases alt and then holds ctrl.
        change(held_.turn > 0, c.turn > 0, "alt");
        change(held_.turn < 0, c.turn < 0, "ctrl");
        held_ = {c.engine, c.turn};
    }

    void frame() { ++pending_; }

private:
    void change(bool was, bool now, const char* name) {
        if (was == now) return;
        out_ << (now ? "hold " : "release ") << name << "\n";
    }

    std::ostringstream& out_;
    Held held_;
    long pending_ = 0;
};

}  // namespace

std::string scriptOf(const Flight& flight, double clock, const std::string& header) {
    std::ostringstream out;
    // Seventeen digits let the clock be read back as the same double.
    out.precision(17);
    out << "# --clock " << clock << "\n";
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
    out << "frames 0\n";
    Writer writer(out);
    // Moves only forward, so the marks must be in frame order.
    std::size_t mark = 0;
    for (std::size_t i = 0; i < flight.frames.size(); ++i) {
        while (mark < flight.marks.size() && flight.marks[mark].frame == i) writer.comment(flight.marks[mark++].text);
        // Writes the run before the last frame, which itself stays uncounted and is left to the
        // closing wait. Three frames with equal keys give \"frames 2\" and then the wait.
        if (i + 1 == flight.frames.size()) writer.flush();
        writer.controls(flight.frames[i]);
        writer.frame();
    }
    // The last frame lands on the Earth pad; the game then waits, and the
    // dump shows the state that frame left.
    out << "wait 0.5\nstate -\n";
    return out.str();
}
