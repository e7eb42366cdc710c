// Pad 1 for the SDL backend: the first game controller (or, failing a
// mapping, the first plain joystick), opened and dropped as it comes and goes.
#pragma once

union SDL_Event;

void PadStart();
void PadShutDown();
void PadHandleEvent(const SDL_Event& event);
