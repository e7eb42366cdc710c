// Stage 2's timeline events: ground targets and posts, darters from beyond
// the screen's edges, groups of small enemies and boss 2 with its escort.
#include "objects/object_pool.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};
constexpr EventPlaces NoPlace = {};

constexpr EventRow Stage2Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger
    {1, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {2, ObjectKind::GroundTargetB, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {3, ObjectKind::GroundTargetA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {5, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {10, ObjectKind::SmallEnemyD, 6, EventSpot::Fixed, At(StageEventRightEdge, StageEventTopEdge), AtSpawnDepth,
     75, 0, 0, 30, {}},
    {11, ObjectKind::SmallEnemyD, 6, EventSpot::Fixed, At(StageEventLeftEdgeStage2, StageEventTopEdge), AtSpawnDepth,
     75, 20, 0, 30, {}},
    {12, ObjectKind::SmallEnemyE, 4, EventSpot::Fixed, At(1280, -2000), AtSpawnDepth, 76, 20, 0, 30, {}},
    {13, ObjectKind::SmallEnemyE, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {}},
    {14, ObjectKind::SmallEnemyE, 4, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {}},
    {15, ObjectKind::SmallEnemyE, 4, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {}},
};

// The spawn of boss 2 brings its part and two guards itself.
int SpawnBoss2()
{
    const int boss = SpawnStageObject(ObjectKind::Boss2, 1280, 0, SpawnDepth);
    if (boss < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 68, 0, 1);
    ForgetBossFightHolders();
    return boss;
}

}  // namespace

int HandleStage2Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 4:
        return SpawnPostRow(point);
    case 20:
        return SpawnBoss2();
    default:
        break;
    }
    const EventRow* row = FindEventRow(Stage2Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
