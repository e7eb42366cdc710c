// The pause: a frame loop of its own inside the object walk. Only the system
// part of the main loop runs meanwhile, so no object moves, no input frame
// is read or replayed and no random number is drawn.
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/player_side.h"
#include "platform/platform.h"

namespace {

constexpr int PauseButtonSlot = 8;   // KeyConfig word of the pause button

// "PAUSE" in the font sheets' glyph order.
constexpr int PauseCaption[5] = {26, 11, 31, 29, 15};

// The pad is read directly, not through InputFlags, so that the pause
// reacts to the live keys while a replay plays.
bool PauseButtonHeld()
{
    return (ReadPadState(0x1001) & KeyConfig[PauseButtonSlot]) != 0;
}

void LoadRequestedGraphicsSet()
{
    if (RequestedGraphicsSet != LoadedGraphicsSet) {
        LoadGraphicsSet(RequestedGraphicsSet);
    }
}

// Runs system frames without drawing until the pause button is let go.
// false when F12 reset the game meanwhile.
bool WaitForPauseRelease()
{
    while (Running != 0) {
        LoadRequestedGraphicsSet();
        if (!PauseButtonHeld()) {
            break;
        }
        ReadKeyboardState(KeyboardState);
        RunSystemFrame();
        if (KeyboardState[KeyF12] == 1) {
            return false;
        }
    }
    return true;
}

void DrawPauseCaption()
{
    for (int i = 0; i < 5; i++) {
        GlyphBuffer[i] = PauseCaption[i];
    }
    DrawGlyphLine(1999, 5, 145, 120, 7, 0);
}

}  // namespace

int UpdatePauseHandler(int slot)
{
    GameObject* handler = ObjectOfKind(slot, ObjectKind::PauseHandler);
    if (handler == nullptr) {
        return 0;
    }
    if (handler->phase == 0) {
        if (!PauseButtonHeld()) {
            return 0;
        }
        handler->phase = 1;
        PlaySoundEffect(SoundId::PauseToggle, -1, -1, -1, -1);
    } else if (handler->phase != 1) {
        return 0;
    }

    // F12's soft reset has cleared the pool, this object included: from here
    // on a reset returns without touching the slot again.
    if (!WaitForPauseRelease()) {
        return 0;
    }

    SelectDrawTarget(DrawTargetFrontBuffer);
    const int image = MakeImage(320, 240, 0);
    CopyScreenToImage(0, 0, 320, 240, image, 1);
    SelectDrawTarget(DrawTargetBackBuffer);

    while (Running != 0) {
        LoadRequestedGraphicsSet();
        ClearDrawQueue();
        if (PauseButtonHeld()) {
            break;
        }
        ReadKeyboardState(KeyboardState);
        QueueSprite(0, 0, 0, image, 1, 0, -1, 1);
        DrawPauseCaption();
        FlushDrawQueue();
        RunSystemFrame();
        if (KeyboardState[KeyF12] == 1) {
            DeleteImage(image);
            return 0;
        }
    }

    PlaySoundEffect(SoundId::PauseToggle, -1, -1, -1, -1);
    if (!WaitForPauseRelease()) {
        DeleteImage(image);
        return 0;
    }
    handler->phase = 0;
    DeleteImage(image);
    return 0;
}
