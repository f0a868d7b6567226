// The game pad through SDL's game controller API, with SDL's virtual
// joystick as the pad and no device of the machine: what the pad gives the
// game must be what a headless run gets from the equivalent keys and held
// shift bits, frame by frame; pulled out, the pad lets go of everything.
#ifdef KESTRAVAL_WINDOW

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/game_state.h"
#include "core/main_loop.h"
#include "display/display_state.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/state_fields.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/script_recorder.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window/keyboard_window_host.h"
#include "tests/headless_runner.h"

namespace {

// A pad plugged in as SDL's virtual joystick with a game controller's layout.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.name = "virtual pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
        // The joystick's full travel is the trigger's 0 to 1: at rest, the far end.
        for (auto which : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) trigger(which, false);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick != nullptr; }
    void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(joystick, which, down); }
    void axis(SDL_GameControllerAxis which, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, which, value); }
    void trigger(SDL_GameControllerAxis which, bool down) { axis(which, down ? 32767 : -32768); }
    void unplug() {
        if (joystick == nullptr) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

// SDL's controllers without any real device: only the virtual joystick.
class SdlControllers : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        SDL_SetHint(SDL_HINT_JOYSTICK_RAWINPUT, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        display = DisplayState{};
        game = GameState{};
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

// What the pad does at the start of one flight frame, and the script lines
// that do the same with keys and shift bits.
struct Step {
    int frame;
    std::function<void(VirtualPad*& pad, VirtualPad& spare)> act;
    std::string lines;
};

// The headless host for the pages, and the pad for the flight: the pad
// acts at frame starts, as the script's lines would there.
class PadPlayer : public HeadlessHost {
public:
    PadPlayer(const std::vector<Step>& steps, int lastFrame, VirtualPad& first, VirtualPad& spare)
        : HeadlessHost(std::get<Script>(parseScript(enterFlight() + "frames 100000\n")), "pad", 43200),
          steps(steps), lastFrame(lastFrame), plugged(&first), spare(spare),
          pad(defaultPadMap(), [] { return powerSettingOfThrottle(game.throttle); }) {}

    std::string pollKey() override {
        std::string key = HeadlessHost::pollKey();
        takeEvents();
        pad.keyboardPolled();
        return key.empty() ? padKeys.pop() : key;
    }
    std::uint8_t shiftState() override { return HeadlessHost::shiftState() | pad.heldShiftBits(); }
    void flightFrameBegins() override {
        HeadlessHost::flightFrameBegins();
        ++frame;
        pad.flightFrameBegins();
        for (const Step& step : steps)
            if (step.frame == frame) step.act(plugged, spare);
        takeEvents();
        states.push_back(parseStateDump(stateDumpText()));
        engineOn.push_back(game.engineOn);
        if (frame == lastFrame) endRun(0);
    }

    std::vector<StateDump> states;  // at the start of each frame
    std::vector<int> engineOn;
    bool padConnected() const { return pad.connected(); }

private:
    void takeEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) pad.handle(event, padKeys);
    }

    const std::vector<Step>& steps;
    int lastFrame;
    int frame = 0;
    VirtualPad* plugged;
    VirtualPad& spare;
    SdlGamepad pad;
    TypeAheadQueue padKeys;
};

using P = VirtualPad*&;
void press(P pad, SDL_GameControllerButton b) { pad->button(b, true); }
void release(P pad, SDL_GameControllerButton b) { pad->button(b, false); }

TEST_F(SdlControllers, ThePadGivesWhatTheEquivalentKeysAndShiftBitsGive) {
    VirtualPad first, spare;
    ASSERT_TRUE(first.plugged()) << SDL_GetError();
    spare.unplug();  // plugged in later
    const std::vector<Step> steps{
        {1, [](P p, auto&) { press(p, SDL_CONTROLLER_BUTTON_A); }, "hold lshift\n"},
        {4, [](P p, auto&) { p->axis(SDL_CONTROLLER_AXIS_LEFTX, -29000); }, "hold alt\n"},
        // The stick left and the d-pad right at once: Alt and Ctrl both held.
        {7, [](P p, auto&) { press(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, "hold ctrl\n"},
        {9, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, "release ctrl\n"},
        // Within the dead zone the stick is at rest.
        {10, [](P p, auto&) { p->axis(SDL_CONTROLLER_AXIS_LEFTX, -3000); }, "release alt\n"},
        // At the highest power the step up gives nothing; the step down 9.
        {11, [](P p, auto&) { press(p, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), press(p, SDL_CONTROLLER_BUTTON_LEFTSHOULDER); },
         "key 9\n"},
        {12, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), release(p, SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }, ""},
        {13, [](P p, auto&) { press(p, SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }, "key 8\n"},
        {14, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), p->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true); }, ""},
        {15, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_A); }, ""},  // the trigger still fires
        {16, [](P p, auto&) { press(p, SDL_CONTROLLER_BUTTON_Y); }, "key Enter\n"},
        {17, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_Y), press(p, SDL_CONTROLLER_BUTTON_DPAD_UP); }, "key =\n"},
        {18, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_DPAD_UP), press(p, SDL_CONTROLLER_BUTTON_B); }, "key t\n"},
        {19, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_B), p->axis(SDL_CONTROLLER_AXIS_LEFTX, 32767); }, "hold ctrl\n"},
        {20, [](P p, auto&) { p->axis(SDL_CONTROLLER_AXIS_LEFTX, 0); }, "release ctrl\n"},
        // Pulled out while the trigger fires the engine: the engine stops.
        {21, [](P p, auto&) { p->unplug(); }, "release lshift\n"},
        {23, [](P p, VirtualPad& spare) { spare.~VirtualPad(), new (&spare) VirtualPad, p = &spare; }, ""},
        {24, [](P p, auto&) { press(p, SDL_CONTROLLER_BUTTON_A); }, "hold lshift\n"},
        {26, [](P p, auto&) { release(p, SDL_CONTROLLER_BUTTON_A), press(p, SDL_CONTROLLER_BUTTON_X); }, "release lshift\nkey s\n"},
    };
    constexpr int lastFrame = 28;
    PadPlayer player(steps, lastFrame, first, spare);
    runGameWith(player);
    ASSERT_EQ(player.states.size(), static_cast<std::size_t>(lastFrame));
    EXPECT_TRUE(player.padConnected()) << "the pad plugged in again was not taken";

    std::string script = enterFlight();
    for (int frame = 1; frame <= lastFrame; ++frame) {
        script += frame == 1 ? "frames 0\n" : "frames 1\n";
        for (const Step& step : steps)
            if (step.frame == frame) script += step.lines;
        script += "state -\n";
    }
    const HeadlessRun reference = runHeadless(script);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const std::vector<StateDump> expected = parseStateDumps(reference.out);
    ASSERT_EQ(expected.size(), player.states.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(player.states[i], expected[i]) << "frame " << i + 1;
    // The engine burnt while held and stopped in the frame after the pad was pulled out.
    EXPECT_EQ(player.engineOn[20], 1);
    EXPECT_EQ(player.engineOn[21], 0);
}

// The window host with the pad, as a player without a keyboard uses it: A
// on the title and the help page, then the trigger, the stick and the
// shoulder in flight; the run recorded as --record does.
class PadPlayerAtTheWindow : public Host {
public:
    PadPlayerAtTheWindow(Host& window, VirtualPad& pad) : window(window), pad(pad), start(SDL_GetTicks64()) {}

    std::string pollKey() override {
        pressOnThePages(SDL_GetTicks64() - start);
        return window.pollKey();
    }
    std::string waitKey() override { return window.waitKey(); }
    std::uint8_t shiftState() override { return window.shiftState(); }
    float clockSeconds() override { return window.clockSeconds(); }
    void flightFrameBegins() override {
        ++frame;
        if (frame == 2) pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
        if (frame == 8) pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
        if (frame == 12) pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        if (frame == 14) pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
        if (frame == 15) pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
        if (frame == 20) pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false);
        if (frame == 24) throw RunEnded{0};
        window.flightFrameBegins();
    }
    [[noreturn]] void endRun(int status) override {
        window.endRun(status);
        throw RunEnded{status};  // the window's host ends the run; this only says so to the compiler
    }

private:
    // A pressed and let go twice: F2 on the title, F2 on the help page; held
    // on into the flight, it does not fire the engine.
    void pressOnThePages(Uint64 milliseconds) {
        const bool down = (milliseconds >= 300 && milliseconds < 400) || (milliseconds >= 800 && milliseconds < 900);
        if (down != aDown) pad.button(SDL_CONTROLLER_BUTTON_A, down);
        aDown = down;
    }

    Host& window;
    VirtualPad& pad;
    Uint64 start;
    int frame = 0;
    bool aDown = false;
};

TEST_F(SdlControllers, AFlightFlownWithThePadInTheWindowReplaysHeadless) {
    const char* oldDriver = SDL_getenv("SDL_VIDEODRIVER");
    const std::string saved = oldDriver ? oldDriver : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The dummy driver's window never has the focus, without which SDL holds
    // back the pad's events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string recording, state;
    {
        WindowOptions options;
        options.scale = 1;
        SdlWindow window(options, nullptr);
        VirtualPad pad;
        ASSERT_TRUE(pad.plugged()) << SDL_GetError();
        KeyboardWindowHost host(window);
        PadPlayerAtTheWindow player(host, pad);
        TextRecording out;
        const auto seconds = [] { return static_cast<double>(SDL_GetTicks64()) / 1000.0; };
        ScriptRecorder recorder(out, 43200, seconds());
        RecordingHost watched(player, &recorder, seconds);
        runGameWith(watched);
        watched.finish();
        recording = out.text;
        state = stateDumpText();
    }
    if (saved.empty()) unsetenv("SDL_VIDEODRIVER"); else setenv("SDL_VIDEODRIVER", saved.c_str(), 1);

    for (const char* line : {"\nkey F2\nwait", "\nhold lshift\n", "\nhold alt\n", "\nrelease alt\n", "\nkey 9\n",
                             "\nrelease lshift\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
    EXPECT_NE(recording.find("key F2"), recording.rfind("key F2")) << "the pad did not type F2 twice:\n" << recording;
    const HeadlessRun replay = runHeadless(recording + "state -\n");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(parseStateDump(replay.out), parseStateDump(state)) << recording;
    EXPECT_EQ(parseStateDump(state).at("flightPhase"), "1") << "the ship did not lift off";
}

}  // namespace

#endif
