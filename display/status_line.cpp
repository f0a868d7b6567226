// The status line: the next objective, or the cause of a crash, at row 27,
// and the command module's crash on row 28 while the lander is flown.
//
// Messages that take each other's place are padded to one length so that
// each wipes out the one before.
#include <array>
#include <string_view>

#include "display/services.h"
#include "display/viewscreens.h"

namespace {
constexpr int statusRow = 27;
constexpr int statusColumn = 2;
constexpr std::size_t paddedLength = 56;
constexpr std::size_t accomplishedLength = 75;
static_assert(paddedLength <= accomplishedLength);

// Prints the message padded with spaces to `length`, then a new line; the
// padding is put together on the stack, as the line is printed every frame.
void printPadded(std::string_view text, std::size_t length) {
    if (text.size() >= length) {
        printLine(text);
        return;
    }
    std::array<char, accomplishedLength> line;
    line.fill(' ');
    text.copy(line.data(), text.size());
    printLine(std::string_view(line.data(), length));
}

void print(std::string_view text) { printPadded(text, paddedLength); }

void printComModCrash() {
    switch (game.comModStatus) {
    case CraftStatus::CrashedEarth: print("CM has crashed into Earth. Cause: Insane pilot"); break;
    case CraftStatus::CrashedMoon: print("CM has crashed into the moon. Cause: Improper orbit"); break;
    default: break;
    }
}

void printToMoon() {
    switch (game.comModStatus) {
    case CraftStatus::CrashedEarth: print("Ship has crashed back onto Earth."); break;
    case CraftStatus::CrashedMoon: print("Ship has crashed into the moon."); break;
    case CraftStatus::Intact: print("Proceed to the Moon"); break;
    default: break;
    }
}

void printLanderDescent() {
    switch (game.landerStatus) {
    case CraftStatus::Intact: print("Seperated from CM.  Land on moon"); break;
    case CraftStatus::CrashedEarth: print("LM has crashed into Earth. Cause: stupid pilot"); break;
    case CraftStatus::CrashedMoon: print("LM has crashed into the moon. Cause: landed to hard"); break;
    case CraftStatus::MissedPad: print("LM has crashed into the moon. Cause: missed landing site"); break;
    default: break;
    }
}

void printLanderLanded() {
    switch (game.comModStatus) {
    case CraftStatus::Intact: print("LM landed successfully. Ready for liftoff."); break;
    case CraftStatus::CrashedEarth:
    case CraftStatus::CrashedMoon: printComModCrash(); break;
    default: break;
    }
}

void printLanderAscent() {
    switch (game.landerStatus) {
    case CraftStatus::Intact: print("Rejoin with CM."); break;
    case CraftStatus::CrashedEarth: print("LM has crashed into Earth. Cause: You are a moron"); break;
    case CraftStatus::CrashedMoon: print("LM has crashed back onto the moon."); break;
    case CraftStatus::Collided: print("LM and CM have collided."); break;
    default: break;
    }
}

void printReturnToEarth() {
    switch (game.comModStatus) {
    case CraftStatus::Intact: print("Rejoined with CM. Return to Earth"); break;
    case CraftStatus::CrashedEarth: print("Ship has crashed into Earth"); break;
    case CraftStatus::CrashedMoon: print("Ship has crashed into the moon"); break;
    case CraftStatus::MissedPad: print("Ship has missed the landing pad"); break;
    default: break;
    }
}

// While the lander is flown the command module's fate shows beneath the
// lander's message (or in its place when the lander's row printed nothing).
void printSecondRow() {
    setTextCursor(std::nullopt, statusColumn);
    printComModCrash();
}
}  // namespace

void drawStatusLine() {
    setTextCursor(statusRow, statusColumn);
    if (game.separationStage == SeparationStage::Turning) {
        printLine("Initiating seperation sequence...");
        return;
    }
    switch (game.flightPhase) {
    case FlightPhase::ReadyOnEarth: printLine("Ready for liftoff from Earth"); break;
    case FlightPhase::ToMoon: printToMoon(); break;
    case FlightPhase::LanderDescent:
        printLanderDescent();
        printSecondRow();
        break;
    case FlightPhase::LanderLanded: printLanderLanded(); break;
    case FlightPhase::LanderAscent:
        printLanderAscent();
        printSecondRow();
        break;
    case FlightPhase::ReturnToEarth: printReturnToEarth(); break;
    case FlightPhase::Accomplished:
        printPadded("Flightplan Accomplished. Press Esc to contimue...", accomplishedLength);
        break;
    }
}
