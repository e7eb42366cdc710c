// Stage 15's timeline events: posts, bars and walls across the way, ground
// targets above and below, launched wall obstacles, the fliers and squads of
// the stage, the darkening of floor and ceiling, and boss 13.
#include <cstdint>

#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces NoPlace = {};
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};
constexpr EventPlaces LowRow = {3, {{1280, 1280}, {300, 1280}, {2260, 1280}}};

constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int GroundY3 = OffscreenPoints[3][3];
constexpr int NearDepth = 200;

// Flier groups placed from the event point seen as a screen point sit at
// SpawnDepth unless the row says otherwise, like every other group here.
constexpr EventRow Stage15Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {9, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {12, ObjectKind::SmallEnemyD, 3, EventSpot::Fixed, At(RightX3 - 10000, GroundY3 - 8000), AtSpawnDepth, 48, 0, 0,
     70, {}},
    {13, ObjectKind::SmallEnemyD, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {}},
    {14, ObjectKind::SmallEnemyD, 4, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {}},
    {15, ObjectKind::SmallEnemyD, 4, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {}},
    {16, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 0, 0, 20, {}},
    {17, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 20, 0, 20, {}},
    {26, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 40, 0, 20, {}},
    {27, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 60, 0, 20, {}},
    {18, ObjectKind::SmallEnemyE, 1, EventSpot::TimelineScreen, NoPlace, AtSpawnDepth, 24, 20, 0, 0, {}},
    {19, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, 10, 24, 0, 0, 0, {}},
    {20, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 62, 0, 0, 70, {}},
    {21, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 62, 20, 0, 70, {}},
    {22, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {}},
    {23, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {}},
    {24, ObjectKind::SmallEnemyD, 4, EventSpot::Screen, At(2560, 1200), AtSpawnDepth, 78, 40, 0, 30, {}},
    {25, ObjectKind::SmallEnemyD, 4, EventSpot::Screen, At(0, 1200), AtSpawnDepth, 78, 60, 0, 30, {}},
    {28, ObjectKind::SmallEnemyG, 3, EventSpot::Screen, LowRow, AtSpawnDepth, 55, 0, 20, 0,
     {{&GameObject::frameBase, 0}}},
    {30, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(800, 1600), AtSpawnDepth, 67, 0, 0, 0, {}},
    {31, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1280, 1600), AtSpawnDepth, 67, 20, 0, 0, {}},
    {32, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1760, 1600), AtSpawnDepth, 67, 40, 0, 0, {}},
    {34, ObjectKind::SmallEnemyG, 1, EventSpot::TimelineScreen, NoPlace, AtSpawnDepth, 24, 40, 0, 0, {}},
    {35, ObjectKind::SmallEnemyG, 1, EventSpot::TimelineScreen, NoPlace, AtSpawnDepth, 24, 40, 0, 0,
     {{&GameObject::mirrored, 1}}},
    {45, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(2400, 1200), AtSpawnDepth, 41, 0, 0, 0, {}},
    {46, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(160, 1200), AtSpawnDepth, 41, 20, 0, 0, {}},
    {47, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(2400, 400), 0, 40, 0, 0, 0, {}},
    {48, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(160, 400), 0, 40, 20, 0, 0, {}},
};

struct TintRow {
    int code;
    int red;
    int green;
    int blue;
};

constexpr TintRow Tints[] = {
    {60, 0, 188, 236},
    {61, 0, 141, 177},
    {62, 0, 94, 118},
    {63, 0, 47, 59},
};

// Two bars far out at either side of the way.
int SpawnOuterBars()
{
    const int64_t half = KindWidth(ObjectKind::PostObstacle) / 2;
    const int64_t xs[2] = {-2560 - half, 5120 + half};
    for (const int64_t x : xs) {
        if (SpawnStageObject(ObjectKind::BarObstacle, WrapWord(x), 0, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

// A wall of 21 pieces across the screen's centre, blocks at the pieces
// named, bars elsewhere; spawned from the left.
int SpawnWall(int blockA, int blockB, int blockC)
{
    const int64_t w = KindWidth(ObjectKind::BarObstacle);
    for (int k = -10; k <= 10; k++) {
        const bool block = k == blockA || k == blockB || k == blockC;
        const int kind = block ? ObjectKind::BlockObstacle : ObjectKind::BarObstacle;
        if (SpawnStageObject(kind, WrapWord(1280 - w / 2 + k * w), 0, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

// Ground targets at the event's x, hanging from the top or standing on the
// ground; three abreast when wide.
int SpawnGroundTargets(const StageEventPoint& point, bool onGround, bool wide)
{
    const int64_t w = KindWidth(ObjectKind::GroundTargetB);
    const int y = onGround ? WrapWord(static_cast<int64_t>(StageGroundLineY) - KindHeight(ObjectKind::GroundTargetB))
                           : 0;
    const int64_t offsets[3] = {-w, 0, w};
    const int first = wide ? 0 : 1;
    const int last = wide ? 2 : 1;
    for (int i = first; i <= last; i++) {
        const int slot = SpawnStageObject(ObjectKind::GroundTargetB, WrapWord(point.timelineX + offsets[i]), y,
                                          SpawnDepth);
        if (slot < 0) {
            break;
        }
        ObjectPool[slot].hitMode = 2;
        if (onGround) {
            ObjectPool[slot].frameBase = 1;
        }
    }
    return -1;
}

// A wall obstacle launched at the heroine, hitting as a circle, heard
// everywhere.
int LaunchWallObstacle(int x, int y)
{
    const int slot = SpawnStageObject(ObjectKind::WallObstacle, x, y, SpawnDepth);
    if (slot < 0) {
        return -1;
    }
    const int w = KindWidth(ObjectKind::WallObstacle);
    const int h = KindHeight(ObjectKind::WallObstacle);
    GameObject& object = ObjectPool[slot];
    object.graphicHandle = -1;
    object.animFrame = 0;
    object.animFrameCount = 4;
    object.animPeriod = 2;
    object.hitShape = 1;
    object.hitX1 = w / 2;
    object.hitY1 = h / 2;
    object.hitX2 = GetDistance(0, 0, w / 2, h) / 2;
    object.hitY2 = w / 2;
    PlaySoundEffect(SoundId::ObstacleLaunch, -1, -1, -1, -1);
    return -1;
}

// A flier that keeps pace with the ground until its script says otherwise.
int SpawnGroundPacedFlier(const StageEventPoint& point)
{
    const int flier = SpawnStageObject(ObjectKind::SmallEnemyD, point.timelineX, point.timelineY, SpawnDepth);
    if (flier < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[flier];
    StartObjectScript(object, 0, 10, 1);
    object.velZ = WrapWord(-static_cast<int64_t>(ScrollState.forwardSpeed));
    object.fireTimer = 40;
    return -1;
}

// Four fliers at the corners, each with its pulsing attachment.
constexpr CornerSquad CornerPairs = {ObjectKind::SmallEnemyE, 69, {0, 20, 40, 60}, 0, -1, true};

// Floor and ceiling fade to the row's colour; the scroller's slot is read
// afresh, so a ground that is gone takes the targets only.
int StartTint(const TintRow& tint)
{
    if (GameObject* ground = ObjectOfKind(GroundScrollerObject, ObjectKind::GroundScroller)) {
        ground->state = 3;
    }
    const int colour[3] = {tint.red, tint.green, tint.blue};
    for (int i = 0; i < 3; i++) {
        GroundTints.floorTarget[i] = colour[i];
        GroundTints.ceilingTarget[i] = colour[i];
    }
    return -1;
}

// Boss 13 with a glow above it that follows it.
int SpawnBoss13()
{
    const int boss = SpawnStageObject(ObjectKind::Boss13, 1280, 960, SpawnDepth - 40);
    BossList[0][0] = boss;
    if (boss < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[boss];
    StartObjectScript(object, 25, 0, 1);
    const int bossKind = object.kind;
    const int glow = SpawnStageObject(ObjectKind::AttachedEffect, object.posX, AddWords(object.posY, -160),
                                      object.posZ);
    if (glow >= 0) {
        GameObject& effect = ObjectPool[glow];
        effect.phase = boss;
        effect.state = bossKind;
        effect.anchorX = 0;
        effect.anchorY = -160;
        effect.anchorZ = 1;
        effect.alpha = 200;
    }
    return boss;
}

}  // namespace

int HandleStage15Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    const int h107 = KindHeight(ObjectKind::WallObstacle);
    switch (code) {
    case 2:
        return SpawnOuterBars();
    case 3:
        return SpawnWall(-4, 0, 4);
    case 4:
        return SpawnWall(-2, 2, -2);
    case 5:
        return SpawnGroundTargets(point, false, false);
    case 6:
        return SpawnGroundTargets(point, true, false);
    case 7:
        return SpawnGroundTargets(point, false, true);
    case 8:
        return SpawnGroundTargets(point, true, true);
    case 10:
        return SpawnCornerSquad(CornerPairs);
    case 11:
        SpawnStageGroup(ObjectKind::SmallEnemyD, 1, WrapWord(3 * static_cast<int64_t>(point.timelineX)),
                        point.timelineY, SpawnDepth, 48, 0, 0);
        return -1;
    case 33:
        return SpawnGroundPacedFlier(point);
    case 36:
        return LaunchWallObstacle(point.timelineX, StageGroundLineY - h107 / 2);
    case 37:
        return LaunchWallObstacle(point.timelineX, h107 / 2);
    case 38:
        return LaunchWallObstacle(point.timelineX, point.timelineY);
    case 50:
        return SpawnBoss13();
    default:
        break;
    }
    for (const TintRow& tint : Tints) {
        if (tint.code == code) {
            return StartTint(tint);
        }
    }
    const EventRow* row = FindEventRow(Stage15Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
