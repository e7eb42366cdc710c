// Stage 1's timeline events: ground targets and obstacles, a gate, groups
// of small enemies and boss 1.
#include <cstdint>

#include "bosses/timed_attack.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_events.h"

namespace {

enum class Spot : std::uint8_t {
    EventXOnGround,  // the event point's x; SpawnObject stands the kind on the ground line
    EventPoint,      // the event point
    Fixed,           // the row's world point
    ScreenPoints,    // member i at GroupScreenPoints[i] seen at the row's depth
};

constexpr int NoScript = -1;

struct GroupEvent {
    int code;
    int kind;
    int count;
    Spot spot;
    int x;
    int y;
    DepthTerm depth;
    int pattern;       // NoScript: the spawn defaults' script words stay
    int firstStep;
    int stepPerMember; // formations: member i starts firstStep + i x this
    int stagger;       // member i leaves stagger x i updates after the first
};

constexpr int GroupScreenPoints[4][2] = {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}};

constexpr GroupEvent GroupEvents[] = {
    {1, ObjectKind::SoftObstacleA, 1, Spot::EventXOnGround, 0, 0, AtSpawnDepth, NoScript, 0, 0, 0},
    {2, ObjectKind::GroundTargetB, 1, Spot::EventPoint, 0, 0, AtSpawnDepth, NoScript, 0, 0, 0},
    {3, ObjectKind::GroundTargetA, 1, Spot::EventXOnGround, 0, 0, AtSpawnDepth, NoScript, 0, 0, 0},
    {5, ObjectKind::SoftObstacleB, 1, Spot::EventXOnGround, 0, 0, AtSpawnDepth, NoScript, 0, 0, 0},
    {10, ObjectKind::SmallEnemyD, 6, Spot::Fixed, StageEventRightEdge, StageEventTopEdge, AtSpawnDepth, 78, 0, 0, 20},
    {11, ObjectKind::SmallEnemyD, 6, Spot::Fixed, StageEventLeftEdgeStage1, StageEventTopEdge, AtSpawnDepth, 78, 20, 0,
     20},
    {12, ObjectKind::SmallEnemyC, 4, Spot::Fixed, 1280, -2000, AtSpawnDepth, 76, 20, 0, 30},
    {13, ObjectKind::SmallEnemyC, 4, Spot::Fixed, 1280, -2000, AtSpawnDepth, 76, 0, 0, 30},
    {14, ObjectKind::SmallEnemyB, 4, Spot::Fixed, 2660, 1870, 1, 74, 20, 0, 30},
    {15, ObjectKind::SmallEnemyB, 4, Spot::Fixed, -100, 1870, 1, 74, 0, 0, 30},
    {16, ObjectKind::SmallEnemyA, 4, Spot::ScreenPoints, 0, 0, AtSpawnDepth, 69, 0, 20, 0},
};

// Members spawned in order, stopping at the first that finds no room.
int RunGroupEvent(const GroupEvent& event, const StageEventPoint& point)
{
    for (int i = 0; i < event.count; i++) {
        int x = ResolveStageEventEdge(event.x);
        int y = ResolveStageEventEdge(event.y);
        switch (event.spot) {
        case Spot::EventXOnGround:
            x = point.eventX;
            y = 0;
            break;
        case Spot::EventPoint:
            x = point.eventX;
            y = point.eventY;
            break;
        case Spot::Fixed:
            break;
        case Spot::ScreenPoints:
            ConvertScreenToWorld(GroupScreenPoints[i][0], GroupScreenPoints[i][1], ResolveDepth(event.depth), &x, &y);
            break;
        }
        const int slot = SpawnStageObject(event.kind, x, y, ResolveDepth(event.depth));
        if (slot < 0) {
            break;
        }
        if (event.pattern != NoScript) {
            StartObjectScript(ObjectPool[slot], event.pattern, event.firstStep + event.stepPerMember * i,
                              1 + event.stagger * i);
        }
    }
    return -1;
}

// A bar standing -696 high across the event point, and two posts under it
// placed from where the bar came to stand.
int SpawnGate(const StageEventPoint& point)
{
    const int barX = AddWords(point.eventX, -(KindWidth(ObjectKind::BarObstacle) / 2));
    const int bar = SpawnStageObject(ObjectKind::BarObstacle, barX, StageGroundLineY - 2616, SpawnDepth);
    if (bar < 0) {
        return -1;
    }
    const int postOffsets[2] = {624, 2768};
    for (const int offset : postOffsets) {
        const int post = SpawnStageObject(ObjectKind::PostObstacle, AddWords(ObjectPool[bar].posX, offset),
                                          AddWords(ObjectPool[bar].posY, 688), SpawnDepth);
        if (post < 0) {
            break;
        }
    }
    return -1;
}

int SpawnBoss1()
{
    StartTimedAttack(1, 1);
    const int boss = SpawnStageObject(ObjectKind::Boss1, 1280, 0, SpawnDepth);
    if (boss < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 73, 0, 1);
    ForgetBossFightHolders();
    return boss;
}

}  // namespace

int HandleStage1Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 4:
        return SpawnGate(point);
    case 20:
        return SpawnBoss1();
    default:
        break;
    }
    for (const GroupEvent& event : GroupEvents) {
        if (event.code == code) {
            return RunGroupEvent(event, point);
        }
    }
    return -1;
}
