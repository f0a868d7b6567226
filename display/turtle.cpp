// Turtle macros: the little drawing language of the craft sprites and the pad
// crosses ("u10 d20 ta90 c7 ..."), run from the pen.
//
// The text is read one command at a time; anything that is no command is
// passed over, numbers are bounded, and a move that would take the pen
// beyond any drawable point is dropped, so no text can make the reader loop,
// overflow or draw in the wrong place.
#include <cctype>
#include <cmath>

#include "core/world.h"
#include "display/display_state.h"

namespace {

// Larger numbers are read as this one; any move this long leaves the
// drawable range and is dropped.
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

// The cosine and sine of the macro rotation, worked out when a macro starts
// and at each turn command rather than at every move. Unturned, a move is
// a whole number of pixels, with nothing to round.
struct Turn {
    double c = 1, s = 0;
    bool none() const { return c == 1 && s == 0; }
};

Turn turnOf(int degrees) {
    const double angle = degrees * world.pi / 180;
    return degrees == 0 ? Turn{} : Turn{std::cos(angle), std::sin(angle)};
}

// True for a pixel a drawing can reach, as toPixel has it for a whole
// number: the move's end read in single precision lies within 2^28.
bool reachable(std::int64_t pixel) {
    return std::fabs(static_cast<float>(static_cast<double>(pixel))) <= static_cast<float>(std::int64_t{1} << 28);
}

// Moves the pen by (dx, dy) pixels turned by the macro rotation, drawing a
// line from the old pen pixel to the new one.
void move(std::int64_t dx, std::int64_t dy, const Turn& turn) {
    const std::int64_t fromX = display.pen.pixelX(), fromY = display.pen.pixelY();
    std::int64_t toX, toY;
    if (turn.none()) {
        toX = display.pen.x + dx * penUnit;
        toY = display.pen.y + dy * penUnit;
    } else {
        const double c = turn.c, s = turn.s;
        toX = display.pen.x + static_cast<std::int64_t>(std::nearbyint((dx * c + dy * s) * penUnit));
        toY = display.pen.y + static_cast<std::int64_t>(std::nearbyint((dy * c - dx * s) * penUnit));
    }
    const Pen to{toX, toY};
    if (!reachable(to.pixelX()) || !reachable(to.pixelY())) return;
    display.pen = to;
    drawClippedLine(fromX, fromY, to.pixelX(), to.pixelY(), display.drawingColour);
}

void turn(std::int64_t degrees) {
    const std::int64_t angle = degrees % 360;
    display.macroRotation = static_cast<int>(angle < 0 ? angle + 360 : angle);
}

bool runMove(char letter, MacroReader& reader, const Turn& turn) {
    for (const MoveCommand& command : moveCommands) {
        if (command.letter != letter) continue;
        const std::int64_t n = reader.number().value_or(1);
        move(command.dx * n, command.dy * n, turn);
        return true;
    }
    return false;
}

}  // namespace

void drawMacro(std::string_view macro) {
    MacroReader reader(macro);
    Turn current = turnOf(display.macroRotation);
    while (!reader.done()) {
        const char letter = reader.next();
        if (runMove(letter, reader, current)) continue;
        if (letter == 'c') {
            if (const auto colour = reader.number()) display.drawingColour = resolveColour(static_cast<int>(*colour));
        } else if (letter == 't' && reader.take('a')) {
            if (const auto degrees = reader.number()) {
                turn(*degrees);
                current = turnOf(display.macroRotation);
            }
        }
    }
    markChanged();
}
