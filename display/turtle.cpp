// Turtle macros: the little drawing language of the craft sprites and the pad
// crosses ("u10 d20 ta90 c7 ..."), run from the pen.
//
// The text is read into its commands, once for a text run again and again;
// anything that is no command is passed over, numbers are bounded, and a
// move that would take the pen beyond any drawable point is dropped, so no
// text can make the reader loop, overflow or draw in the wrong place.
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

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
            all[static_cast<std::size_t>(d)] = Turn{std::cos(angle), std::sin(angle)};
        }
        return all;
    }();
    return turns[static_cast<std::size_t>(degrees)];
}

// True for a pixel a drawing can reach, as toPixel has it for a whole
// number: the move's end read in single precision lies within 2^28. Single
// precision steps by 32 there, so 2^28 + 16 still reads as 2^28 (the tie
// goes to the even 2^28) and 2^28 + 17 already as 2^28 + 32.
bool reachable(std::int64_t pixel) {
    constexpr std::int64_t farthest = (std::int64_t{1} << 28) + 16;
    return pixel >= -farthest && pixel <= farthest;
}

// Moves the pen by (dx, dy) pixels turned by the macro rotation, drawing a
// line from the old pen pixel to the new one. A turned move stays within
// 2^39 pen units, well inside the range nearestWhole rounds.
void move(std::int64_t dx, std::int64_t dy, const Turn& turn) {
    Pen& pen = display.pen;
    std::int64_t toX, toY;
    if (turn.none()) {
        toX = pen.x + dx * penUnit;
        toY = pen.y + dy * penUnit;
    } else {
        const double c = turn.c, s = turn.s;
        toX = pen.x + nearestWhole((dx * c + dy * s) * penUnit);
        toY = pen.y + nearestWhole((dy * c - dx * s) * penUnit);
    }
    const Pen to{toX, toY};
    if (!reachable(to.pixelX()) || !reachable(to.pixelY())) return;
    const Pen from = pen;
    pen = to;
    drawClippedLine(from.pixelX(), from.pixelY(), to.pixelX(), to.pixelY(), display.drawingColour);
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

void readCommands(std::string_view text, std::vector<MacroCommand>& commands) {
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

// The commands of a text, read now unless it was run lately.
const std::vector<MacroCommand>& commandsOf(std::string_view text) {
    ReadMacros& read = display.readMacros;
    for (const ReadMacro& macro : read.macros)
        if (macro.text == text) return macro.commands;
    ReadMacro& macro = read.macros[read.next];
    read.next = (read.next + 1) % read.macros.size();
    macro.text.assign(text);
    readCommands(text, macro.commands);
    return macro.commands;
}

void run(const std::vector<MacroCommand>& commands) {
    const Turn* current = &turnOf(display.macroRotation);
    for (const MacroCommand& command : commands) {
        switch (command.kind) {
        case MacroCommand::Kind::Move:
            move(command.dx, command.dy, *current);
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
    markChanged();
}

}  // namespace

void drawMacro(std::string_view macro) { run(commandsOf(macro)); }

void drawTurnedMacro(std::int16_t degrees, std::string_view macro) {
    display.macroRotation = wholeTurn(degrees);
    run(commandsOf(macro));
}
