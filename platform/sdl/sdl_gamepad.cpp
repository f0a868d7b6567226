/*
 * Keeps at most one controller open and feeds its button and axis events to `translator`, whose
 * keys `handle` pushes into the caller's queue. `controller` and `instance` change together: they
 * name the open pad, or are null and -1, and input from another pad is dropped by comparing
 * `instance`. A controller is looked for at construction, when one is plugged in while none is
 * open, and when the open one leaves.
 */
#include "platform/sdl/sdl_gamepad.h"

#include <optional>

namespace {

// A button without a `PadInput` gives nothing; `handle` then types no key but still reports the
// event as taken.
std::optional<PadInput> inputOf(Uint8 button) {
    using enum PadInput;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return A;
    case SDL_CONTROLLER_BUTTON_B: return B;
    case SDL_CONTROLLER_BUTTON_X: return X;
    case SDL_CONTROLLER_BUTTON_Y: return Y;
    case SDL_CONTROLLER_BUTTON_BACK: return Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return Guide;
    case SDL_CONTROLLER_BUTTON_START: return Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return RightStickPress;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DpadRight;
    default: return std::nullopt;
    }
}

std::optional<PadAxis> axisOf(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

}  // namespace

SdlGamepad::SdlGamepad(const PadMap& map, std::function<int()> powerSetting)
    : translator(map), powerSetting(std::move(powerSetting)) {
    // Without the subsystem there is no pad, and the keyboard plays alone.
    subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (subsystem) openFirst();
}

SdlGamepad::~SdlGamepad() {
    if (controller != nullptr) SDL_GameControllerClose(controller);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::openFirst() {
    // `SDL_NumJoysticks` is negative on failure, which ends the loop at once. A joystick that
    // `added` refuses or cannot open leaves `controller` null, so the next index is tried.
    for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i) added(i);
}

void SdlGamepad::added(int deviceIndex) {
    // SDL also announces pads that were there at the start, so the one `openFirst` took may be
    // announced again; the first test ignores it.
    if (controller != nullptr || !SDL_IsGameController(deviceIndex)) return;
    controller = SDL_GameControllerOpen(deviceIndex);
    if (controller != nullptr) instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

// The pad's buttons and sticks are let go with it; another pad, if one is
// connected, takes its place.
void SdlGamepad::removed(SDL_JoystickID removedInstance) {
    if (controller == nullptr || removedInstance != instance) return;
    SDL_GameControllerClose(controller);
    controller = nullptr;
    instance = -1;
    translator.releaseAll();
    // This must follow the reset of `controller`, since `added` refuses while one is open.
    openFirst();
}

bool SdlGamepad::handle(const SDL_Event& event, TypeAheadQueue& queue) {
    std::vector<std::string> keys;
    switch (event.type) {
    // `which` is a device index here, but an instance id in the other pad events.
    case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.which != instance) return true;
        if (const auto input = inputOf(event.cbutton.button))
            keys = translator.inputChanged(*input, event.type == SDL_CONTROLLERBUTTONDOWN, powerSetting());
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.which != instance) return true;
        // SDL's range of -32768 to 32767 becomes about -1.00003 to 1, so the lowest value falls a
        // hair below -1.
        if (const auto axis = axisOf(event.caxis.axis))
            keys = translator.axisMoved(*axis, event.caxis.value / 32767.0, powerSetting());
        break;
    default: return false;
    }
    for (const std::string& key : keys) queue.push(key);
    return true;
}
