// Stage 7's timeline events: posts in lines and rows, tracking mines, the
// fliers stages 8 and 9 share with it, boss 6's two visits on the way and
// its first form with two tethered pods at the end.
#include <cstdint>

#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};
constexpr EventPlaces WideRow = {3, {{1280, 1280}, {300, 1280}, {2260, 1280}}};
constexpr EventPlaces NoPlace = {};
constexpr int NearDepth = 200;

constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int GroundY3 = OffscreenPoints[3][3];

// The fliers of stages 7, 8 and 9 (11 to 17, 22 to 32) and of stages 7 and
// 8 (18 to 21), and stage 7's own ground events.
constexpr EventRow Stage7Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {6, ObjectKind::TrackingMine, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {{&GameObject::phase, 0}}},
    {7, ObjectKind::TrackingMine, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {{&GameObject::phase, 1}}},
    {8, ObjectKind::TrackingMine, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {{&GameObject::phase, 2}}},
    {9, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {12, ObjectKind::SmallEnemyD, 3, EventSpot::Fixed, At(RightX3 - 10000, GroundY3 - 8000), AtSpawnDepth, 48, 0, 0,
     70, {}},
    {13, ObjectKind::SmallEnemyD, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {}},
    {14, ObjectKind::SmallEnemyD, 4, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {}},
    {15, ObjectKind::SmallEnemyD, 4, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {}},
    {16, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 0, 0, 20, {}},
    {17, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 20, 0, 20, {}},
    {18, ObjectKind::CarrierEnemy, 1, EventSpot::Fixed, At(2660, 1870), 1, 70, 0, 0, 0, {}},
    {19, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 0, 0, 0, {}},
    {20, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 62, 0, 0, 70, {}},
    {21, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 62, 20, 0, 70, {}},
    {22, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {}},
    {23, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {}},
    {26, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 40, 0, 20, {}},
    {27, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 60, 0, 20, {}},
    {28, ObjectKind::SmallEnemyG, 3, EventSpot::Screen, WideRow, AtSpawnDepth, 55, 0, 20, 0,
     {{&GameObject::frameBase, 0}}},
    {30, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(800, 1600), AtSpawnDepth, 67, 0, 0, 0, {}},
    {31, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1280, 1600), AtSpawnDepth, 67, 20, 0, 0, {}},
    {32, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1760, 1600), AtSpawnDepth, 67, 40, 0, 0, {}},
};

// Posts placed by their half width: x = halfSign x half + offset, at y 0,
// whatever the event's point.
struct PostPlace {
    int halfSign;
    int offset;
};

struct PostLine {
    int code;
    int count;
    PostPlace at[3];
};

constexpr PostLine PostLines[] = {
    {2, 2, {{-1, -2560}, {1, 5120}}},
    {3, 3, {{-1, -2560}, {-1, 1280}, {1, 5120}}},
    {4, 2, {{-1, 640}, {-1, 1920}}},
};

int SpawnPostLine(const PostLine& line)
{
    const int half = KindWidth(ObjectKind::PostObstacle) / 2;
    for (int i = 0; i < line.count; i++) {
        const int x = WrapWord(static_cast<int64_t>(line.at[i].halfSign) * half + line.at[i].offset);
        if (SpawnStageObject(ObjectKind::PostObstacle, x, 0, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

constexpr int RowPosts = 6;

// Six posts a pitch apart, centred on the middle gap; each x is read back
// from the post before.
int SpawnPostRowOfSix()
{
    const int width = KindWidth(ObjectKind::PostObstacle);
    const int pitch = AddWords(width, 2512);
    int post = SpawnStageObject(ObjectKind::PostObstacle,
                                WrapWord(-static_cast<int64_t>(width / 2) - 2 * static_cast<int64_t>(pitch)), 0,
                                SpawnDepth);
    for (int i = 1; i < RowPosts && post >= 0; i++) {
        post = SpawnStageObject(ObjectKind::PostObstacle, AddWords(ObjectPool[post].posX, pitch), 0, SpawnDepth);
    }
    return -1;
}

// A low flier three times as far out sideways as the timeline says.
int SpawnWideFlier(const StageEventPoint& point)
{
    const int flier = SpawnStageObject(ObjectKind::SmallEnemyD, WrapWord(3 * static_cast<int64_t>(point.timelineX)),
                                       point.timelineY, SpawnDepth);
    if (flier >= 0) {
        StartObjectScript(ObjectPool[flier], 48, 0, 1);
    }
    return -1;
}

constexpr int Boss6Orbiters = 4;
constexpr int Boss6Entry = 1;  // BossList row 0: where the spawn enters boss 6

struct Boss6Visit {
    int attack;
    DepthTerm depth;  // of the screen point (800, 800) the boss is placed by
    int shiftX;
    int firstStep;
};

constexpr Boss6Visit FarVisit = {4, AtFarDepthLimit, -1000, 40};
constexpr Boss6Visit NearVisit = {5, AtSpawnDepth, 0, 0};

// Boss 6 passes by with four orbiters; the timeline plays on.
int SpawnBoss6Visit(const Boss6Visit& visit)
{
    StartTimedAttack(6, visit.attack);
    int x = 0;
    int y = 0;
    ConvertScreenToWorld(800, 800, ResolveDepth(visit.depth), &x, &y);
    const int boss = SpawnStageObject(ObjectKind::Boss6, AddWords(x, visit.shiftX), y, SpawnDepth);
    if (boss < 0) {
        BossList[0][Boss6Entry] = -1;
        return -1;
    }
    GameObject& object = ObjectPool[boss];
    object.phase = 99;
    StartObjectScript(object, 47, visit.firstStep, 1);
    for (int i = 0; i < Boss6Orbiters; i++) {
        const int orbiter = SpawnStageObject(ObjectKind::Orbiter, object.posX, object.posY, object.posZ);
        if (orbiter < 0) {
            break;
        }
        ObjectPool[orbiter].phase = boss;
        ObjectPool[orbiter].state = object.kind;
    }
    ForgetBossFightHolders();
    return -1;
}

struct PodPlace {
    int x;
    int y;
    int z;
    int mirrored;
};

constexpr PodPlace Boss6Pods[] = {{-440, 440, -2, 0}, {480, 440, -2, 1}};

// The first form with its two pods in BossList row 0 entries 1 and 2. The
// first form is the cue as soon as it stands.
int SpawnBoss6FirstForm()
{
    StartTimedAttack(6, 0);
    const int form = SpawnStageObject(ObjectKind::Boss6FirstForm, 1280, 960, SpawnDepth - 80);
    if (form < 0) {
        // No entry may keep a part of an earlier fight.
        for (int entry = 0; entry <= 2; entry++) {
            BossList[0][entry] = -1;
        }
        return -1;
    }
    StartObjectScript(ObjectPool[form], 46, 0, 1);
    BossList[0][0] = form;
    for (int i = 0; i < 2; i++) {
        const PodPlace& place = Boss6Pods[i];
        const int pod = SpawnStageObject(ObjectKind::Boss6TetheredPod, place.x, place.y, place.z);
        if (pod < 0) {
            for (int entry = 1 + i; entry <= 2; entry++) {
                BossList[0][entry] = -1;
            }
            return form;
        }
        if (place.mirrored != 0) {
            ObjectPool[pod].mirrored = 1;
        }
        BossList[0][1 + i] = pod;
    }
    ForgetBossFightHolders();
    return form;
}

}  // namespace

int HandleStage7Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 5:
        return SpawnPostRowOfSix();
    case 11:
        return SpawnWideFlier(point);
    case 24:
        return SpawnGlowingTrio();
    case 48:
        return SpawnBoss6Visit(FarVisit);
    case 49:
        return SpawnBoss6Visit(NearVisit);
    case 50:
        return SpawnBoss6FirstForm();
    default:
        break;
    }
    for (const PostLine& line : PostLines) {
        if (line.code == code) {
            return SpawnPostLine(line);
        }
    }
    const EventRow* row = FindEventRow(Stage7Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
