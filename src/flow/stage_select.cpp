// The stage select: a new game at any unlocked stage, recorded as a replay.
#include "flow/stage_select.h"

#include "flow/flow_globals.h"
#include "flow/menu_screen_steps.h"
#include "flow/menu_texts.h"
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"
#include "flow/stage_start.h"
#include "framework/replay.h"
#include "stages/stage_records.h"

namespace {

// Cursor rows 0-17 stand for stages 1-18 (stage = row + 1); row 18, the same number as StageRows,
// is the back line at the foot of the screen.
constexpr int StageRows = 18;
constexpr int ExitRow = 18;

}  // namespace

// Beyond the header's rule, a negative no-miss counter is what keeps stage 2-18 locked, and stage
// 0, anything past 18 and negative numbers are always refused.
bool IsStageSelectable(int stage)
{
    if (stage == 1) {
        return true;   // the first stage is open from the first run on
    }
    return stage >= 2 && stage <= StageRows && StageNoMissClears[stage - 1] >= 0;
}

int UpdateStageSelect(int slot)
{
    GameObject& screen = ObjectPool[slot];
    FadeMenuFloor(screen);
    MoveMenuCursor(screen.posY, ExitRow);
    const int row = screen.posY;
    const bool confirm = (InputFlags & MenuInput::Confirm) != 0;

    if (row < StageRows) {
        // Confirm acts once per press: the latch is cleared further down only when Confirm is let
        // go, so a held button does not replay the refusal sound every frame.
        if (confirm && PlayerState.shotLatch == 0) {
            PlayerState.shotLatch = 1;
            if (!IsStageSelectable(row + 1)) {
                PlaySoundEffect(SoundId::Refused, -1, -1, -1, -1);
            } else {
                // StageNumber must be set first, because StartStage reads it for the sequence
                // counter and the graphics set of the new run.
                StageNumber = row + 1;
                StartStage(0, 1);
                WaitForKeysReleased();
                // Recording is requested only after the new run is built and every key is
                // released.
                ReplayState = ReplayStateValue::StartRecording;
                return -1;   // this screen went with the old scene
            }
        }
    } else if (confirm) {
        LeaveMenuForTitle(slot);
        return -1;
    }

    // Left and right do nothing here, but their latch is still freed so the next screen sees a
    // fresh press.
    if ((InputFlags & (MenuInput::Left | MenuInput::Right)) == 0) {
        PlayerState.directionLatch = 0;
    }
    if (!confirm) {
        PlayerState.shotLatch = 0;
    }
    // Cancel leaves from any row, after the row handling above.
    if ((InputFlags & MenuInput::Cancel) != 0) {
        LeaveMenuForTitle(slot);
        return -1;
    }
    return 0;
}

int PaintStageSelect(int slot)
{
    const GameObject& screen = ObjectPool[slot];
    const int cursorFont = MenuCursorFont(screen);
    PaintMenuBackdrop();
    DrawMenuText(StageSelectHeading, 118, 8, 1);
    for (int stage = 1; stage <= StageRows; stage++) {
        // Ten units per row: stage 1 at y 24, stage 18 at y 194.
        const int y = 24 + 10 * (stage - 1);
        const bool open = IsStageSelectable(stage);
        // The cursor row takes the blinking cursor font; other open rows take font 0 and locked
        // rows font 5.
        const int font = screen.posY == stage - 1 ? cursorFont : (open ? 0 : 5);
        DrawMenuText(StageRowLabel, 16, y, font);
        DrawNumber(MenuTextLayer, stage, 2, 58, y, MenuGlyphStep, font);
        if (open) {
            const int clears = StageNoMissClears[stage - 1];
            // Stage 1 is open even with a negative counter, which is shown as 0.
            DrawNumber(MenuTextLayer, clears < 0 ? 0 : clears, 3, 100, y, MenuGlyphStep, 0);
        }
    }
    DrawMenuText(MenuBackText, 176, 220, screen.posY == ExitRow ? cursorFont : 0);
    return 0;
}
