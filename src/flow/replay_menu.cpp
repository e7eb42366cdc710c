// The replay menu (save the last run into a slot, play a slot back) and,
// created with a demo number, the launcher of the title's idle demo.
#include "flow/flow_globals.h"
#include "flow/menu_screen_steps.h"
#include "flow/menu_texts.h"
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"
#include "flow/stage_start.h"
#include "framework/replay.h"

namespace {

constexpr int SlotRows = ReplaySlotCount;
constexpr int ExitRow = ReplaySlotCount;
// phase: 0 the menu before its first update, 1 running, 2 + n the demo
// launcher of demo n.
constexpr int MenuRunning = 1;
constexpr int FirstDemoPhase = 2;

// The buffer holds a run that loaded whole: play it from its first stage at
// its own difficulty; the player's difficulty waits in SavedDifficulty.
void StartPlayback(bool demo)
{
    StageNumber = ReplayBuffer[0].flags;
    SavedDifficulty = Difficulty;
    Difficulty = ReplayBuffer[1].runLength;
    // Set before the run is built, so it gets the cursor a playback steers.
    ReplayState = ReplayStateValue::StartPlayback;
    StartStage(0, 1);
    WaitForKeysReleased();
    if (demo) {
        PlayerState.lives = 0;   // a demo ends at its first lost life
    }
}

// A demo that cannot be loaded (no demo index, an empty or missing slot, a
// damaged file: the demo folder may not hold all eight yet) starts nothing;
// the title comes back and tries the next demo when it idles again.
void ReturnToTitleWithoutDemo(int slot)
{
    ResetAllObjectsExcept(slot);
    GoToTitle(1);
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
}

}  // namespace

int UpdateReplayMenu(int slot)
{
    GameObject& screen = ObjectPool[slot];
    FadeMenuFloor(screen);

    // Kept outside the object: a started playback clears the pool.
    bool playsDemo = false;
    if (screen.phase >= FirstDemoPhase) {
        const int demo = screen.phase - FirstDemoPhase;
        if (demo >= SlotRows) {
            ReturnToTitleWithoutDemo(slot);   // no such demo slot
            return -1;
        }
        LoadDemoIndex(1);
        screen.posY = demo;
        playsDemo = true;
        InputFlags &= ~(MenuInput::Up | MenuInput::Down);
        InputFlags |= MenuInput::Cancel;   // as if the load button were pressed
        screen.phase = MenuRunning;
    }
    if (screen.phase == 0) {
        SaveOrLoadReplayIndex(1);
        screen.phase = MenuRunning;
    }
    MoveMenuCursor(screen.posY, ExitRow);
    const int row = screen.posY;

    if (row < SlotRows) {
        if ((InputFlags & MenuInput::Cancel) != 0) {
            const int loaded = playsDemo ? LoadDemoSlot(row) : SaveOrLoadReplaySlot(row, 1);
            if (loaded == 0) {
                StartPlayback(playsDemo);
                return -1;   // this screen went with the old scene
            }
            // A failed load played its cue; the buffer is not played.
            if (playsDemo) {
                ReturnToTitleWithoutDemo(slot);
                return -1;
            }
        } else if ((InputFlags & MenuInput::Confirm) != 0) {
            SaveOrLoadReplaySlot(row, 0);
        }
    } else if ((InputFlags & MenuInput::Confirm) != 0) {
        LeaveMenuForTitle(slot);
        return -1;
    }

    if ((InputFlags & (MenuInput::Left | MenuInput::Right)) == 0) {
        PlayerState.directionLatch = 0;
    }
    if ((InputFlags & MenuInput::Confirm) == 0) {
        PlayerState.shotLatch = 0;
    }
    return 0;
}

int PaintReplayMenu(int slot)
{
    const GameObject& screen = ObjectPool[slot];
    if (screen.phase >= FirstDemoPhase) {
        return 0;   // the demo launcher shows nothing
    }
    const int cursorFont = MenuCursorFont(screen);
    PaintMenuBackdrop();
    DrawMenuText(ReplayMenuHeading, 160 - 7 * ReplayMenuHeading.count / 2, 8, 1);
    for (int k = 1; k <= SlotRows; k++) {
        const int y = 14 + 10 * k;
        const int font = screen.posY == k - 1 ? cursorFont : 4;
        const ReplaySlotInfo empty{};
        const ReplaySlotInfo& info = ReplayIndex[k - 1].stage > 0 ? ReplayIndex[k - 1] : empty;
        DrawMenuText(ReplaySlotLabel, 16, y, font);
        DrawNumberZeroPadded(MenuTextLayer, k, 2, 44, y, MenuGlyphStep, font);
        DrawMenuText(ReplayStageLabel, 74, y, font);
        DrawNumber(MenuTextLayer, info.stage, 2, 109, y, MenuGlyphStep, font);
        DrawNumberZeroPadded(MenuTextLayer, info.year, 2, 132, y, MenuGlyphStep, font);
        DrawMenuText(ReplayDateSeparator, 146, y, font);
        DrawNumberZeroPadded(MenuTextLayer, info.month, 2, 153, y, MenuGlyphStep, font);
        DrawMenuText(ReplayDateSeparator, 167, y, font);
        DrawNumberZeroPadded(MenuTextLayer, info.day, 2, 174, y, MenuGlyphStep, font);
        DrawNumberZeroPadded(MenuTextLayer, info.hour, 2, 202, y, MenuGlyphStep, font);
        DrawNumberZeroPadded(MenuTextLayer, info.minute, 2, 223, y, MenuGlyphStep, font);
        DrawNumberZeroPadded(MenuTextLayer, info.second, 2, 244, y, MenuGlyphStep, font);
    }
    DrawMenuText(MenuBackText, 176, 220, screen.posY == ExitRow ? cursorFont : 4);
    DrawMenuText(ReplaySaveHelp, 21, 205, 0);
    DrawMenuText(ReplayLoadHelp, 160, 205, 0);
    return 0;
}
