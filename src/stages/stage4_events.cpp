// Stage 4's timeline events: crawler nests, blinking posts and armoured
// targets on the ground, hoppers and runners from beyond the screen, near
// fliers placed by the timeline, and boss 4's first form, a head leading a
// chain of sixteen segments.
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/shared_tables.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};
constexpr EventPlaces NoPlace = {};
constexpr int NearDepth = 200;

constexpr int LeftX1 = OffscreenPoints[0][1];
constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX1 = OffscreenPoints[1][1];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int TopY1 = OffscreenPoints[2][1];
constexpr int GroundY1 = OffscreenPoints[3][1];
constexpr int GroundY3 = OffscreenPoints[3][3];

// Four corners just outside the screen at depth 400.
constexpr EventPlaces CornerFour = {4, {{LeftX1, TopY1}, {LeftX1, GroundY1}, {RightX1, TopY1}, {RightX1, GroundY1}}};

constexpr EventRow Stage4Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::CrawlerNest, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {2, ObjectKind::GroundTargetB, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {3, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {{&GameObject::animFrameCount, 2}, {&GameObject::animPeriod, 2}, {&GameObject::animLoop, 1}}},
    {5, ObjectKind::GroundTargetA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {{&GameObject::hitMode, 2}}},
    {11, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(LeftX3 + 10000, GroundY3 - 8000), AtSpawnDepth, 66, 40, 0,
     70, {{&GameObject::frameBase, 2}}},
    {12, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(RightX3 - 10000, GroundY3 - 8000), AtSpawnDepth, 66, 20, 0,
     70, {{&GameObject::mirrored, 1}, {&GameObject::frameBase, 2}}},
    {13, ObjectKind::SmallEnemyE, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {}},
    {14, ObjectKind::SmallEnemyE, 4, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {}},
    {15, ObjectKind::SmallEnemyE, 4, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {}},
    {16, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 63, 0, 0, 20, {}},
    {17, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 63, 20, 0, 20, {}},
    {18, ObjectKind::CarrierEnemy, 1, EventSpot::Fixed, At(2660, 1870), 1, 70, 0, 0, 0, {}},
    {19, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 0, 0, 0, {}},
    {20, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 62, 0, 0, 70,
     {{&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {21, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 62, 20, 0, 70,
     {{&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {22, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {}},
    {23, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {}},
    // These four stop at depth 400 and stay there.
    {49, ObjectKind::SmallEnemyG, 4, EventSpot::Fixed, CornerFour, 400, 0, 0, 0, 0, {}},
};

constexpr int Boss4Segments = 16;

// The head takes shots; each segment follows the object spawned before it
// and leaves four updates after it. A chain cut short by a full pool keeps
// its head and the segments so far.
int SpawnBoss4FirstForm()
{
    StartTimedAttack(4, 0);
    const int head = SpawnStageObject(ObjectKind::Boss4FirstForm, 1280, 960, SpawnDepth);
    if (head < 0) {
        BossList[0][0] = -1;
        return -1;
    }
    ObjectPool[head].hitMode = 0;
    StartObjectScript(ObjectPool[head], 10, 0, 1);
    BossList[0][0] = head;
    int previous = head;
    for (int i = 1; i <= Boss4Segments; i++) {
        const int segment = SpawnStageObject(ObjectKind::Boss4FirstForm, 1280, 960, SpawnDepth);
        if (segment < 0) {
            break;
        }
        GameObject& object = ObjectPool[segment];
        object.phase = 1;
        object.frameBase = i == 5 || i == 11 ? 3 : 2;
        object.anchorZ = previous;
        StartObjectScript(object, 10, 0, 1 + 4 * i);
        previous = segment;
    }
    ForgetBossFightHolders();
    return head;
}

}  // namespace

int HandleStage4Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 4:
        return SpawnPostRow(point);
    case 50:
        return SpawnBoss4FirstForm();
    default:
        break;
    }
    const EventRow* row = FindEventRow(Stage4Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
