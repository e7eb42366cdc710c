/*
 * Keeps one game pad open through SDL, preferring a mapped game controller and falling back to a
 * raw joystick only when no controller opens. The backend passes its events through
 * PadHandleEvent, which reopens a pad on hot-plug and only acts after PadStart has brought the
 * subsystems up. Buttons are reported as one bit mask: the low four bits are the d-pad or first
 * hat (down 0x1, left 0x2, right 0x4, up 0x8), and button n sets 0x10 << (n - 1). Stick axes are
 * scaled to -1000..1000, and both read as 0 without a pad.
 */
#include "platform/sdl/pad_sdl.h"

#include <SDL.h>

#include <algorithm>

#include "platform/screen_buffer.h"

namespace {

SDL_GameController* Controller = nullptr;
SDL_Joystick* Joystick = nullptr;   // the fallback, only without a controller
// The instance id of the open device, or -1 when none is open; removal events are matched against
// it.
SDL_JoystickID OpenId = -1;
bool Started = false;

// Controller buttons in pad-button order: button n is pad bit 0x10 << (n - 1).
const SDL_GameControllerButton ButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};
// The eleven listed buttons use bits 0x10 to 0x4000, so the triggers follow them as 0x8000 (left)
// and 0x10000 (right).
constexpr int TriggerButtonFirst = 12;   // left trigger 12, right trigger 13
// A trigger counts as pressed past half way; at rest it reads 0.
constexpr int TriggerPressed = 16384;

// Closes whichever device is open and clears the id, so OpenFirstPad will open a new one.
void ClosePad()
{
    if (Controller != nullptr) {
        SDL_GameControllerClose(Controller);
    }
    if (Joystick != nullptr) {
        SDL_JoystickClose(Joystick);
    }
    Controller = nullptr;
    Joystick = nullptr;
    OpenId = -1;
}

// Does nothing while a device is open. The first pass tries only game controllers; the second
// opens any joystick, including one that failed to open as a controller.
void OpenFirstPad()
{
    if (Controller != nullptr || Joystick != nullptr) {
        return;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; i++) {
        if (SDL_IsGameController(i)) {
            Controller = SDL_GameControllerOpen(i);
            if (Controller != nullptr) {
                // Stores the instance id rather than the index i, because removal events carry the
                // instance id.
                OpenId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
                return;
            }
        }
    }
    for (int i = 0; i < count; i++) {
        Joystick = SDL_JoystickOpen(i);
        if (Joystick != nullptr) {
            OpenId = SDL_JoystickInstanceID(Joystick);
            return;
        }
    }
}

// Examples: 32767 gives 1000, 16384 gives 500, and -32768 gives -1000 by truncation; the clamp
// keeps any other input in range.
int ScaleAxis(int value)
{
    return std::clamp(value * 1000 / 32767, -1000, 1000);
}

// Uses the same bits as the controller d-pad, so a diagonal sets two of them.
int HatBits(Uint8 hat)
{
    int bits = 0;
    if (hat & SDL_HAT_DOWN) bits |= 0x1;
    if (hat & SDL_HAT_LEFT) bits |= 0x2;
    if (hat & SDL_HAT_RIGHT) bits |= 0x4;
    if (hat & SDL_HAT_UP) bits |= 0x8;
    return bits;
}

}  // namespace

void PadStart()
{
    Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
    if (Started) {
        OpenFirstPad();
    }
}

void PadShutDown()
{
    ClosePad();
    if (Started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
        Started = false;
    }
}

void PadHandleEvent(const SDL_Event& event)
{
    if (!Started) {
        return;
    }
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Closing the raw joystick lets OpenFirstPad pick up the new controller; an open
        // controller is kept, because OpenFirstPad returns at once.
        if (Joystick != nullptr) {
            ClosePad();   // a mapped controller is better than the raw joystick
        }
        OpenFirstPad();
        break;
    case SDL_JOYDEVICEADDED:
        OpenFirstPad();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
        // Removal of any other device is ignored; after closing, the next available pad is opened.
        if (event.jdevice.which == OpenId) {
            ClosePad();
            OpenFirstPad();
        }
        break;
    default:
        break;
    }
}

int BackendReadPadButtons()
{
    int bits = 0;
    if (Controller != nullptr) {
        const int count = static_cast<int>(sizeof ButtonOrder / sizeof ButtonOrder[0]);
        for (int n = 0; n < count; n++) {
            if (SDL_GameControllerGetButton(Controller, ButtonOrder[n])) {
                bits |= 0x10 << n;
            }
        }
        if (SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TriggerPressed) {
            bits |= 0x10 << (TriggerButtonFirst - 1);
        }
        if (SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TriggerPressed) {
            bits |= 0x10 << TriggerButtonFirst;
        }
        if (SDL_GameControllerGetButton(Controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= 0x1;
        if (SDL_GameControllerGetButton(Controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= 0x2;
        if (SDL_GameControllerGetButton(Controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= 0x4;
        if (SDL_GameControllerGetButton(Controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= 0x8;
    } else if (Joystick != nullptr) {
        // Capped at 24 buttons, the highest being 0x10 << 23, well inside an int.
        const int buttons = std::min(SDL_JoystickNumButtons(Joystick), 24);
        for (int n = 0; n < buttons; n++) {
            if (SDL_JoystickGetButton(Joystick, n)) {
                bits |= 0x10 << n;
            }
        }
        // Only the first hat is read.
        if (SDL_JoystickNumHats(Joystick) > 0) {
            bits |= HatBits(SDL_JoystickGetHat(Joystick, 0));
        }
    }
    return bits;
}

void BackendReadStick(int* x, int* y)
{
    *x = 0;
    *y = 0;
    // y keeps SDL's sign. A joystick with fewer than two axes leaves both values at 0.
    if (Controller != nullptr) {
        *x = ScaleAxis(SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTX));
        *y = ScaleAxis(SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTY));
    } else if (Joystick != nullptr && SDL_JoystickNumAxes(Joystick) >= 2) {
        *x = ScaleAxis(SDL_JoystickGetAxis(Joystick, 0));
        *y = ScaleAxis(SDL_JoystickGetAxis(Joystick, 1));
    }
}
