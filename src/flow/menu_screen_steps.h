// Steps the list menus share: the floor's colour fade, the up/down cursor,
// the way back to the title, and the painting of their texts.
#pragma once

#include "flow/title.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "objects/caption_texts.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"

namespace MenuInput {
constexpr int Down = 0x1;
constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Up = 0x8;
constexpr int Confirm = 0x10;
constexpr int Cancel = 0x20;
}

constexpr int MenuTextLayer = 900;
constexpr int MenuGlyphStep = 7;

// Once a second a new floor colour to fade to, as on the title.
inline void FadeMenuFloor(const GameObject& screen)
{
    if (screen.age % 60 != 0) {
        return;
    }
    if (GameObject* ground = ObjectOfKind(GroundScrollerObject, ObjectKind::GroundScroller)) {
        ground->state = 3;
    }
    const int red = PickRandom(255);
    const int green = PickRandom(255);
    const int blue = PickRandom(255);
    GroundTints.floorTarget[0] = red;
    GroundTints.floorTarget[1] = green;
    GroundTints.floorTarget[2] = blue;
}

// Up and down move the cursor over rows 0..lastRow, wrapping, once per press.
inline void MoveMenuCursor(int& cursor, int lastRow)
{
    const bool up = (InputFlags & MenuInput::Up) != 0;
    const bool down = (InputFlags & MenuInput::Down) != 0;
    if (up && PlayerState.autoShotLatch == 0) {
        cursor = cursor <= 0 ? lastRow : cursor - 1;
        PlaySoundEffect(SoundId::Cursor, -1, -1, -1, -1);
        PlayerState.autoShotLatch = 1;
    }
    if (down && PlayerState.autoShotLatch == 0) {
        cursor = cursor >= lastRow ? 0 : cursor + 1;
        PlaySoundEffect(SoundId::Cursor, -1, -1, -1, -1);
        PlayerState.autoShotLatch = 1;
    }
    if (!up && !down) {
        PlayerState.autoShotLatch = 0;
    }
    // A damaged word never names a row that is not there.
    if (cursor < 0 || cursor > lastRow) {
        cursor = 0;
    }
}

// Clears the screen's scene and opens the title's menu; the settings and
// records the screen may have changed are saved.
inline void LeaveMenuForTitle(int slot)
{
    ResetAllObjectsExcept(slot);
    GoToTitle(1);
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    SaveConfig();
}

inline int MenuCursorFont(const GameObject& screen)
{
    return screen.age % 4;
}

inline void DrawMenuText(const GlyphText& text, int x, int y, int font)
{
    DrawGlyphLine(MenuTextLayer, LoadGlyphText(text), x, y, MenuGlyphStep, font);
}

// The near-black backdrop of a menu screen.
inline void PaintMenuBackdrop()
{
    QueueBox(0, 0, 0, 2552, 1912, SystemColours[5], 1, -1, 1);
}
