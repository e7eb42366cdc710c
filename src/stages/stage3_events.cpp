// Stage 3's timeline events: ground targets, posts and armoured targets,
// single low fliers, near fliers placed by the timeline, a carrier ringed by
// orbiters and boss 3.
#include "objects/object_pool.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};
constexpr EventPlaces NoPlace = {};
constexpr int NearDepth = 200;

constexpr EventRow Stage3Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {2, ObjectKind::GroundTargetB, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {3, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {5, ObjectKind::GroundTargetA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {{&GameObject::hitMode, 2}}},
    {10, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(800, 1600), AtSpawnDepth, 67, 0, 0, 0, {}},
    {11, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1280, 1600), AtSpawnDepth, 67, 20, 0, 0, {}},
    {12, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1760, 1600), AtSpawnDepth, 67, 40, 0, 0, {}},
    {13, ObjectKind::SmallEnemyE, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {}},
    {14, ObjectKind::SmallEnemyE, 4, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {}},
    {15, ObjectKind::SmallEnemyE, 4, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {}},
    {16, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {}},
    {17, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {}},
    {19, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 0, 0, 0, {}},
};

// A carrier climbing from behind the heroine, four orbiters circling it.
int SpawnCarrierWithOrbiters()
{
    // The carrier starts at (2660, 1870) on depth 1; a negative slot means no room, and then no
    // orbiters are tried.
    const int carrier = SpawnStageObject(ObjectKind::CarrierEnemy, 2660, 1870, 1);
    if (carrier < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[carrier], 70, 0, 1);
    // The kind is read back from the carrier's record and stored in each orbiter next to the
    // carrier's slot.
    const int carrierKind = ObjectPool[carrier].kind;
    for (int i = 0; i < 4; i++) {
        const int orbiter = SpawnStageObject(ObjectKind::Orbiter, 2660, 1870, 1);
        if (orbiter < 0) {
            break;
        }
        // Each orbiter keeps the carrier's slot in phase and its kind in state. A full pool ends
        // the loop early, so the carrier may circle with fewer than four.
        ObjectPool[orbiter].phase = carrier;
        ObjectPool[orbiter].state = carrierKind;
    }
    // The result is -1 whether or not the carrier stood, so the caller never gets its slot.
    return -1;
}

int SpawnBoss3()
{
    const int boss = SpawnStageObject(ObjectKind::Boss3, 1280, 0, SpawnDepth);
    if (boss < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 65, 0, 1);
    // This runs only after the boss stands and its script has started; a failed spawn returns -1
    // before it.
    ForgetBossFightHolders();
    // Unlike the other stage 3 spawns, this returns the boss's slot.
    return boss;
}

}  // namespace

int HandleStage3Event(int code, int x, int y)
{
    StageEventPoint point{};
    // If OpenStageEvent refuses the point, the event ends with -1 before anything spawns.
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    // Codes 4, 18 and 50 have no table row, so they are caught before the lookup.
    switch (code) {
    case 4:
        return SpawnPostRow(point);
    case 18:
        return SpawnCarrierWithOrbiters();
    case 50:
        return SpawnBoss3();
    default:
        break;
    }
    // A code that matches neither a case nor a row, such as 6, gives -1.
    const EventRow* row = FindEventRow(Stage3Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
