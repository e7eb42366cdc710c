// What a developer build adds to the stage controllers.
#include <cstdint>

#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "framework/bitmap_text.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/stage_timeline.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "stages/stage_controller.h"

namespace {

// The developer build's additions to the stage controllers: a stage timeline read first from the
// local copy, the timeline cursor and stage 13's anchor drawn over stages 1 to 17, and a key that
// moves the cursor 1000 entries ahead for the focus object.
constexpr int LastOrdinaryStage = 17;
constexpr int AnchoredStage = 13;
constexpr int SkipKeySlot = 9;   // the tenth key slot
constexpr int SkipStep = 1000;
constexpr int LastTimelineEntry = TimelineLength - 1;

}  // namespace

// A local load that returns 0 ends here; any other result, or a build without the flag, falls back
// to LoadStageTimeline.
int LoadPlayedStageTimeline(int stage)
{
    if (DeveloperBuildFlag != 0 && LoadStageTimelineLocal(stage) == 0) {
        return 0;
    }
    return LoadStageTimeline(stage);
}

void PaintStageControllerDev(int slot)
{
    if (DeveloperBuildFlag == 0 || StageNumber < 1 || StageNumber > LastOrdinaryStage) {
        return;
    }
    const GameObject* controller = ObjectOfKind(slot, ObjectKind::StageController);
    if (controller == nullptr) {
        return;
    }
    // The cursor is shown only while the controller is in one of its two timeline states.
    if (controller->state == ControllerState::Timeline || controller->state == ControllerState::SecondTimeline) {
        DrawNumber(1200, TimelineCursor, 4, 10, 200, 7, 1);
    }
    if (StageNumber == AnchoredStage) {
        DrawNumber(200, controller->anchorZ, 3, 20, 20, 7, 1);
    }
}

void ReadTimelineSkipKey(int slot)
{
    if (DeveloperBuildFlag == 0 || slot != FocusObject) {
        return;
    }
    // Releasing the key clears the latch, so each press moves the cursor once.
    if ((InputFlags & KeyConfig[SkipKeySlot]) == 0) {
        PlayerState.buttonLatch16 = 0;
        return;
    }
    if (PlayerState.buttonLatch16 != 0) {
        return;
    }
    // With the latch set, holding the key does nothing more; for example, a cursor of 500 becomes
    // 1500.
    PlayerState.buttonLatch16 = 1;
    // Never past the last entry: the controllers index the timeline with it.
    const int64_t moved = int64_t{TimelineCursor} + SkipStep;
    TimelineCursor = static_cast<int>(moved > LastTimelineEntry ? LastTimelineEntry : moved);
}
