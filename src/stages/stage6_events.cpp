// Stage 6's timeline events: bonus items of three types, placed where the
// timeline says whatever the ground's sideways drift, and the tally that
// ends the stage and sends the guide mount away.
#include "objects/object_pool.h"
#include "objects/shared_tables.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_events.h"

namespace {

constexpr int ItemsLeftWord = 4;  // SceneWork: items placed and not collected
constexpr int GuideWord = 0;      // SceneWork: the flying mount's slot
constexpr int GuidePattern = 49;
constexpr int GuideLeaveStep = 50;
constexpr int GuideLeavePhase = 4;

int SpawnBonusItem(int type, const StageEventPoint& point)
{
    const int item = SpawnStageObject(ObjectKind::BonusItem, point.timelineX, point.timelineY, SpawnDepth);
    if (item < 0) {
        return -1;
    }
    ObjectPool[item].phase = type;
    ObjectPool[item].frameBase = type;
    SceneWork[ItemsLeftWord] = AddWords(SceneWork[ItemsLeftWord], 1);
    return -1;
}

int SpawnBonusTally()
{
    const int tally = SpawnStageObject(ObjectKind::BonusTally, 0, 0, 0);
    if (tally < 0) {
        return -1;
    }
    // A mount that found no room at the stage's start leaves an old slot or
    // -1 behind: only the stage's own mount is sent off.
    if (GameObject* guide = ObjectOfKind(SceneWork[GuideWord], ObjectKind::FlyingMount)) {
        guide->phase = GuideLeavePhase;
        StartObjectScript(*guide, GuidePattern, GuideLeaveStep, 1);
    }
    return tally;
}

}  // namespace

int HandleStage6Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 1:
    case 2:
    case 3:
        return SpawnBonusItem(code - 1, point);
    case 50:
        return SpawnBonusTally();
    default:
        return -1;
    }
}
