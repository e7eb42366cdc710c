// What a developer build adds to the stage controllers.
#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "framework/bitmap_text.h"
#include "framework/stage_timeline.h"
#include "objects/object_pool.h"
#include "stages/stage_controller.h"

namespace {

constexpr int LastOrdinaryStage = 17;
constexpr int AnchoredStage = 13;

}  // namespace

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
    if (controller->state == ControllerState::Timeline || controller->state == ControllerState::SecondTimeline) {
        DrawNumber(1200, TimelineCursor, 4, 10, 200, 7, 1);
    }
    if (StageNumber == AnchoredStage) {
        DrawNumber(200, controller->anchorZ, 3, 20, 20, 7, 1);
    }
}
