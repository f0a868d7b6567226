// A long random flight: the whole game from the title screen on, with a
// seeded stream of every flight key, random holds of Shift, Ctrl and Alt,
// and the help pages, prompts, the Accomplished wait and the title screen
// answered so that the run goes on. After every frame the state must be
// one the game can be in.
//
// The run has KESTRAVAL_SOAK_FRAMES frames (the sanitizer build runs
// 200,000); the ordinary build runs a shorter flight. KESTRAVAL_SOAK_SEED
// chooses another flight.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

#include "core/game_state.h"
#include "core/main_loop.h"
#include "core/snapshot.h"
#include "core/world.h"
#include "display/display_state.h"
#include "platform/headless/state_fields.h"
#include "platform/host.h"
#include "platform/pc_clock.h"
#include "sim/flight_sim.h"
#include "tests/headless_runner.h"

namespace {

long fromEnvironment(const char* name, long otherwise) {
    const char* text = std::getenv(name);
    const long value = text != nullptr ? std::atol(text) : 0;
    return value > 0 ? value : otherwise;
}

// The keys typed during the flight, every command of the game among them,
// with a few that the game ignores.
const std::vector<std::string> flightKeys = {
    keys::F1, keys::F2, keys::esc, keys::F5, keys::F9, keys::enter, "y", "t",        "=",         "+",
    "-",      "_",      "s",       "1",      "2",      "3",         "4", "5",        "6",         "7",
    "8",      "9",      "0",       "!",      "@",      "#",         "$", "%",        "^",         "&",
    "*",      "(",      ")",       "S",      "T",      "Y",         "q", keys::left, keys::right, keys::up};

// Plays the game from a seeded generator and checks the state at the start
// of every frame, that is after the frame before it.
class SoakHost : public Host {
public:
    SoakHost(unsigned seed, long frames) : random(seed), framesLeft(frames) {}

    std::string failure;  // the first broken rule, with its frame
    long framesRun = 0;
    long newGames = 0, restores = 0, prompts = 0, helpPages = 0, accomplished = 0;
    std::array<long, 7> framesInPhase{};
    long framesCrashed = 0;

    std::string pollKey() override {
        tick();
        if (framePollPending) {
            framePollPending = false;
            return frameKey;
        }
        return pageAnswer();
    }
    std::string waitKey() override { return pollKey(); }
    std::uint8_t shiftState() override { return shift; }
    float clockSeconds() override {
        tick();
        return pcClockReading(time);
    }
    void flightFrameBegins() override {
        checkState();
        if (framesLeft-- == 0 || !failure.empty()) endRun(0);
        ++framesRun;
        startup = false;
        answeredEsc = false;
        if (newGameBegun) startAlongTheMission();
        chooseInput();
        remember();
    }
    [[noreturn]] void endRun(int status) override { throw RunEnded{status}; }

private:
    std::mt19937 random;
    long framesLeft;
    double time = secondsPerDay - 600;  // midnight comes early in the run
    std::uint8_t shift = 0;
    std::string frameKey;
    bool framePollPending = false;
    bool startup = true;       // title screen and help pages before a new game
    bool answeredEsc = false;  // the Accomplished wait has been answered
    double lastComModFuel = 0, lastLanderFuel = 0;
    std::string lastKey;
    bool newGameBegun = true;

    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    void tick() { time += 0.001; }

    // Most games start somewhere along the mission rather than on the
    // launch pad, so that every phase comes into the run: beside the Moon
    // (separation and the lander's descent), with the lander standing on the
    // Moon pad (lift-off and ascent), or home on the Earth pad (the
    // Accomplished wait and the restart after it).
    void startAlongTheMission() {
        switch (below(6)) {
            case 0:
            case 1:
                break;
            case 2:
            case 3:
                game.comMod = Craft{world.moonCentre.x - 20 - below(15), world.moonCentre.y - below(10), 0, -0.05};
                game.flightPhase = FlightPhase::ToMoon;
                break;
            case 4: {
                const PadPlacement onPad = placeOnPad(game.moonPad, world.moonCentre.x);
                game.lander = Craft{onPad.x, onPad.y, 0, 0};
                game.heading = onPad.heading;
                game.comMod = Craft{world.moonCentre.x - 25, world.moonCentre.y, 0, -0.05};
                game.separationStage = SeparationStage::Separated;
                game.flightPhase = FlightPhase::LanderLanded;
                break;
            }
            default: {
                const PadPlacement onPad = placeOnPad(game.earthPad, world.earthCentre.x);
                game.comMod = Craft{onPad.x, onPad.y, 0, 0};
                game.heading = onPad.heading;
                game.flightPhase = FlightPhase::ReturnToEarth;
            }
        }
        takeSnapshot();  // as F9 would: F5 comes back here
    }

    void chooseInput() {
        constexpr std::uint8_t modifiers[] = {shiftBits::leftShift, shiftBits::rightShift, shiftBits::ctrl,
                                              shiftBits::alt};
        for (const std::uint8_t bit : modifiers)
            if (below(40) == 0) shift ^= bit;
        frameKey.clear();
        const bool crashed = game.comModStatus != CraftStatus::Intact || game.landerStatus != CraftStatus::Intact;
        if (crashed && below(60) == 0) {
            frameKey = keys::F5;
        } else if (below(6) == 0) {
            frameKey = flightKeys[static_cast<std::size_t>(below(static_cast<int>(flightKeys.size())))];
            // The help pages and the end question come rarely, so that the
            // flight gets somewhere.
            if ((frameKey == keys::F1 || frameKey == keys::esc) && below(8) != 0) frameKey.clear();
        }
        framePollPending = true;
    }

    // A key asked for inside a frame or before one: a page, a prompt, the
    // Accomplished wait or the title screen is waiting.
    std::string pageAnswer() {
        if (currentScreenMode() == ScreenMode::LowRes256 && !startup) {
            startup = true;
            newGameBegun = true;
            ++newGames;
        }
        if (startup) return keys::F2;
        if (game.flightPhase == FlightPhase::Accomplished) {
            if (!answeredEsc) ++accomplished;
            answeredEsc = true;
            return below(2) == 0 ? keys::esc : "x";  // or let the 10 s run out
        }
        if (frameKey == keys::F2 || frameKey == keys::esc) {
            ++prompts;
            // A yes to the restart question begins a new game; the end of
            // the game is always declined.
            return frameKey == keys::F2 && below(2) == 0 ? "y" : "n";
        }
        ++helpPages;
        const int choice = below(3);
        return choice == 0 ? keys::F2 : choice == 1 ? keys::right : keys::left;
    }

    void fail(const std::string& rule) {
        if (failure.empty()) failure = "frame " + std::to_string(framesRun) + ": " + rule;
    }

    void checkState() {
        if (framesRun == 0) return;
        if (!(game.zoomLevel >= 1 && game.zoomLevel <= 10)) fail("zoomLevel " + std::to_string(game.zoomLevel));
        if (!(game.comModFuel >= 0) || !(game.landerFuel >= 0)) fail("fuel below 0 or not a number");
        const bool refilled = lastKey == keys::F5 || newGameBegun;
        if (!refilled && (game.comModFuel > lastComModFuel || game.landerFuel > lastLanderFuel))
            fail("fuel rose without F5 or a new game");
        if (game.heading < -90 || game.heading > 360) fail("heading " + std::to_string(game.heading));
        if (!(game.trailIndex >= 0 && game.trailIndex <= trailRows)) fail("trailIndex");
        if (!(game.trailFrameCount >= 0 && game.trailFrameCount <= 100)) fail("trailFrameCount");
        const auto phase = static_cast<int>(game.flightPhase);
        if (phase < 0 || phase > static_cast<int>(FlightPhase::ReturnToEarth)) fail("flightPhase");
        const auto stage = static_cast<int>(game.separationStage);
        if (stage < 0 || stage > static_cast<int>(SeparationStage::Separated)) fail("separationStage");
        for (const CraftStatus status : {game.comModStatus, game.landerStatus})
            if (static_cast<int>(status) < 0 || static_cast<int>(status) > static_cast<int>(CraftStatus::MissedPad))
                fail("craft status");
        if (currentScreenMode() != ScreenMode::HiRes16) fail("screen mode");
        if (game.engineOn != 0 && game.engineOn != 1) fail("engineOn");
    }

    void remember() {
        lastComModFuel = game.comModFuel;
        lastLanderFuel = game.landerFuel;
        lastKey = frameKey;
        newGameBegun = false;
        const auto phase = static_cast<std::size_t>(game.flightPhase);
        if (phase < framesInPhase.size()) ++framesInPhase[phase];
        framesCrashed += game.comModStatus != CraftStatus::Intact || game.landerStatus != CraftStatus::Intact;
        if (frameKey == keys::F5) ++restores;
    }
};

struct SoakResult {
    std::string failure;
    std::string finalState;
    long framesRun = 0;
    std::string counts;
};

SoakResult soak(unsigned seed, long frames) {
    resetDisplay();
    game = GameState{};
    SoakHost soakHost(seed, frames);
    runGameWith(soakHost);
    std::ostringstream counts;
    counts << soakHost.framesRun << " frames, " << soakHost.newGames << " restarts, " << soakHost.restores << " F5, "
           << soakHost.prompts << " prompt answers, " << soakHost.helpPages << " help page keys, "
           << soakHost.accomplished << " missions accomplished, " << soakHost.framesCrashed
           << " frames after a crash; frames per phase:";
    for (const long n : soakHost.framesInPhase) counts << " " << n;
    return {soakHost.failure, stateDumpText(), soakHost.framesRun, counts.str()};
}

}  // namespace

TEST(Soak, LongRandomFlightKeepsEveryInvariant) {
    const long frames = fromEnvironment("KESTRAVAL_SOAK_FRAMES", 20'000);
    const auto seed = static_cast<unsigned>(fromEnvironment("KESTRAVAL_SOAK_SEED", 20261221));
    const SoakResult result = soak(seed, frames);
    std::cout << "soak: " << result.counts << "\n";
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.framesRun, frames);
}

TEST(Soak, SameSeedGivesTheSameFinalState) {
    const SoakResult first = soak(7, 3000), second = soak(7, 3000), other = soak(8, 3000);
    EXPECT_EQ(first.failure, "");
    EXPECT_EQ(first.finalState, second.finalState);
    EXPECT_NE(first.finalState, other.finalState);
}

namespace {

// A script of a random flight for the headless host: a key now and then,
// each page and prompt answered by the keys typed after it, holds and
// releases of the modifiers, and runs of a few frames.
std::string randomFlightScript(unsigned seed, long frames) {
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> keyNames = {"F5", "F9", "Enter", "y", "t", "=", "+", "-", "_", "s", "1",    "2",
                                               "3",  "4",  "5",     "6", "7", "8", "9", "0", "!", "@", "Hash", "$",
                                               "%",  "^",  "&",     "*", "(", ")", "S", "T", "Y", "q", "Left", "Right"};
    const std::vector<std::string> modifiers = {"lshift", "rshift", "ctrl", "alt"};
    std::string script = enterFlight();
    for (long run = 0; run < frames;) {
        for (const std::string& modifier : modifiers)
            if (below(20) == 0) script += (below(2) == 0 ? "hold " : "release ") + modifier + "\n";
        switch (below(40)) {
            case 0:
                script += "key F1 Right Left F2\n";
                break;
            case 1:
                script += below(3) == 0 ? "key F2 y F2 F2\n" : "key F2 n\n";
                break;
            case 2:
                script += "key Esc n\n";
                break;
            default:
                if (below(3) == 0)
                    script +=
                        "key " + keyNames[static_cast<std::size_t>(below(static_cast<int>(keyNames.size())))] + "\n";
        }
        const int n = 1 + below(20);
        script += "frames " + std::to_string(n) + "\n";
        run += n;
    }
    return script + "state -\n";
}

}  // namespace

TEST(Soak, ScriptedRandomFlightEndsInTheSameStateFromTheSameSeed) {
    const std::string script = randomFlightScript(1221, 20'000);
    const HeadlessRun first = runHeadless(script, 86000), second = runHeadless(script, 86000);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    const StateDump dump = parseStateDump(first.out);
    const double zoom = std::stod(dump.at("zoomLevel")), heading = std::stod(dump.at("heading"));
    EXPECT_TRUE(zoom >= 1 && zoom <= 10) << zoom;
    EXPECT_TRUE(heading >= -90 && heading <= 360) << heading;
    EXPECT_GE(std::stod(dump.at("comModFuel")), 0);
    EXPECT_GE(std::stod(dump.at("landerFuel")), 0);
    const HeadlessRun other = runHeadless(randomFlightScript(1222, 20'000), 86000);
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(first.out, other.out);
}
