// Turtle macros: the little drawing language of the craft sprites and the pad
// crosses ("u10 d20 ta90 c7 ..."), run from the pen.
//
// The text is read into its commands, once for a text run again and again;
// anything that is no command is passed over and numbers are bounded, so no
// text can make the reader loop or overflow. Every move takes the pen, as
// far as it goes (see Pen), and draws only what of it crosses the screen.
//
// Every flight frame runs the craft outline and flame from the sprite
// centre, and six pad crosses, three of them at places that move with the
// craft. Lines only write pixels, so a run's pixels and end state follow
// from its start alone: the raster of a run is kept, and a run from the
// same start, or from one moved by whole pixels where that is exact, sets
// the kept pixels straight.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/elementary.h"
#include "core/world.h"
#include "display/display_state.h"

namespace {

// Larger numbers are read as this one.
constexpr std::int64_t largestNumber = std::int64_t{1} << 30;

struct MoveCommand {
    char letter;
    int dx, dy;
};
constexpr MoveCommand moveCommands[] = {
    {'u', 0, -1}, {'d', 0, 1}, {'l', -1, 0}, {'r', 1, 0}, {'e', 1, -1}, {'f', 1, 1}, {'g', -1, 1}, {'h', -1, -1},
};

class MacroReader {
public:
    explicit MacroReader(std::string_view text) : text(text) {}
    bool done() const { return at >= text.size(); }
    char next() { return lower(text[at++]); }
    bool take(char letter) {
        skipSpaces();
        if (done() || lower(text[at]) != letter) return false;
        ++at;
        return true;
    }
    // An optional sign and decimal digits, after any spaces; nothing is taken
    // when no digit follows.
    std::optional<std::int64_t> number() {
        skipSpaces();
        const std::size_t start = at;
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        std::int64_t value = 0;
        bool anyDigit = false;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = std::min(value * 10 + (text[at++] - '0'), largestNumber);
            anyDigit = true;
        }
        if (!anyDigit) {
            at = start;
            return std::nullopt;
        }
        return negative ? -value : value;
    }

private:
    std::string_view text;
    std::size_t at = 0;

    // As the C library lowers letters in its "C" locale: A to Z only.
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    void skipSpaces() {
        while (at < text.size() && text[at] == ' ') ++at;
    }
};

// The cosine and sine of a macro rotation, worked out once for each of the
// 360 rather than at every move. Unturned, a move is a whole number of
// pixels, with nothing to round.
struct Turn {
    double c = 1, s = 0;
    bool none() const { return c == 1 && s == 0; }
};

const Turn& turnOf(int degrees) {
    static const std::array<Turn, 360> turns = [] {
        std::array<Turn, 360> all{};
        for (int d = 1; d < 360; ++d) {
            const double angle = d * world.pi / 180;
            const elementary::SinCos turn = elementary::sinCos(angle);
            all[static_cast<std::size_t>(d)] = Turn{turn.cos, turn.sin};
        }
        return all;
    }();
    return turns[static_cast<std::size_t>(degrees)];
}

// Where a move by (dx, dy) pixels, turned by the macro rotation, takes the
// pen, in the pen units it is held in (from the origin, or from a far
// pixel). A turned move stays within 2^39 pen units, well inside the range
// nearestWhole rounds.
Pen moveEnd(std::int64_t dx, std::int64_t dy, const Turn& turn) {
    Pen pen = display.pen;
    if (turn.none()) {
        pen.x += dx * penUnit;
        pen.y += dy * penUnit;
        return pen;
    }
    const double c = turn.c, s = turn.s;
    pen.x += nearestWhole((dx * c + dy * s) * penUnit);
    pen.y += nearestWhole((dy * c - dx * s) * penUnit);
    return pen;
}

int wholeTurn(std::int64_t degrees) {
    const std::int64_t angle = degrees % 360;
    return static_cast<int>(angle < 0 ? angle + 360 : angle);
}

const MoveCommand* moveCommandFor(char letter) {
    for (const MoveCommand& command : moveCommands)
        if (command.letter == letter) return &command;
    return nullptr;
}

}  // namespace

void readMacroCommands(std::string_view text, std::vector<MacroCommand>& commands) {
    using Kind = MacroCommand::Kind;
    commands.clear();
    MacroReader reader(text);
    while (!reader.done()) {
        const char letter = reader.next();
        if (const MoveCommand* step = moveCommandFor(letter)) {
            const std::int64_t n = reader.number().value_or(1);
            commands.push_back({Kind::Move, step->dx * n, step->dy * n});
        } else if (letter == 'c') {
            if (const auto colour = reader.number()) commands.push_back({Kind::Colour, *colour, 0});
        } else if (letter == 't' && reader.take('a')) {
            if (const auto degrees = reader.number()) commands.push_back({Kind::Turn, wholeTurn(*degrees), 0});
        }
    }
}

namespace {

// The pixel a pen stands on, for a pen near enough to draw from: the far
// pixel and the moves since, added up.
struct PenPixel {
    std::int64_t x, y;
};
std::optional<PenPixel> drawablePixel(const Pen& pen) {
    if (!pen.far) return PenPixel{pen.pixelX(), pen.pixelY()};
    constexpr double drawable = 2 * nearPenPixels;
    const double x = pen.farX + static_cast<double>(pen.pixelX()), y = pen.farY + static_cast<double>(pen.pixelY());
    if (!(std::fabs(x) <= drawable && std::fabs(y) <= drawable)) return std::nullopt;
    return PenPixel{static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
}

// A move to or from a far pen. A move goes less than 2^31 pixels, so the
// far end lies beyond 2^47 pixels on one axis when the other end is near,
// and when both are far the line stays out there. Such runs are not kept.
void moveFar(const Pen& from, RunNotes& notes) {
    notes.allNear = false;
    notes.noting = false;
    const auto a = drawablePixel(from), b = drawablePixel(display.pen);
    if (a && b && !(from.far && display.pen.far)) drawClippedLine(a->x, a->y, b->x, b->y, display.drawingColour);
}

void move(std::int64_t dx, std::int64_t dy, const Turn& turn, RunNotes& notes) {
    const Pen from = display.pen;
    const Pen to = settledPen(moveEnd(dx, dy, turn));
    display.pen = to;
    if (from.far || to.far) return moveFar(from, notes);
    notes.endPoint(to.pixelX(), to.pixelY());
    if (!notes.noting) {
        drawClippedLine(from.pixelX(), from.pixelY(), to.pixelX(), to.pixelY(), display.drawingColour);
        return;
    }
    notes.next =
        drawNotedLine(from.pixelX(), from.pixelY(), to.pixelX(), to.pixelY(), display.drawingColour, notes.next);
    notes.noting = notes.next - notes.noted <= static_cast<std::ptrdiff_t>(macroRasterPixels);
}

void run(const std::vector<MacroCommand>& commands, RunNotes& notes) {
    const Turn* current = &turnOf(display.macroRotation);
    for (const MacroCommand& command : commands) {
        switch (command.kind) {
        case MacroCommand::Kind::Move:
            move(command.dx, command.dy, *current, notes);
            break;
        case MacroCommand::Kind::Colour:
            display.drawingColour = resolveColour(static_cast<int>(command.dx));
            break;
        case MacroCommand::Kind::Turn:
            display.macroRotation = static_cast<int>(command.dx);
            current = &turnOf(display.macroRotation);
            break;
        }
    }
}

void runMacro(ReadMacro& macro) {
    const MacroStart start = macroStartNow();
    if (start.pen.far || !runKept(macro, start)) {
        RunNotes notes(shortcuts.macros.noted.data(), start.pen, visibleViewport());
        notes.noting = shortcutsOn && !start.pen.far;
        run(macro.commands, notes);
        keepRun(macro, start, notes);
    }
    markViewportChanged();
}

}  // namespace

void drawMacro(std::string_view macro) { runMacro(macroOf(macro)); }

void drawTurnedMacro(std::int16_t degrees, std::string_view macro) {
    display.macroRotation = wholeTurn(degrees);
    runMacro(macroOf(macro));
}
