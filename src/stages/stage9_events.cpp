// Stage 9's timeline events: posts in clusters about the event's x, spinning
// bars, the fliers of stages 7 and 8, squads whose first shot waits, the red
// ground, and the three events of the fight with boss 8: its first form,
// boss 8 alone, and the call that brings it back.
#include <cstdint>

#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces NoPlace = {};
constexpr int NearDepth = 5;

constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int GroundY3 = OffscreenPoints[3][3];

constexpr EventRow Stage9Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::GroundTargetA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {2, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {8, ObjectKind::GroundTargetB, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {9, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {18, ObjectKind::SmallEnemyE, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 20, 0, 0, {}},
    {19, ObjectKind::SmallEnemyE, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 0, 0, 0, {}},
    {20, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 62, 40, 0, 70,
     {{&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {21, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 62, 70, 0, 70,
     {{&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    // Just in front of the heroine; their scripts take them into the depth.
    {72, ObjectKind::SmallEnemyE, 1, EventSpot::Fixed, At(1280, 1600), NearDepth, 34, 20, 0, 0, {}},
    {73, ObjectKind::SmallEnemyE, 1, EventSpot::Fixed, At(1280, 1600), NearDepth, 34, 30, 0, 0, {}},
    {74, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, NearDepth, 33, 0, 0, 0, {}},
    {75, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, NearDepth, 33, 10, 0, 0, {}},
    {76, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, NearDepth, 33, 20, 0, 0, {}},
    {77, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, NearDepth, 33, 30, 0, 0, {}},
};

// A post's left edge at halves x half + widths x width + offset, from the
// event's x without the drift where the line says so; y 0.
struct PostPlace {
    int halves;
    int widths;
    int offset;
};

struct PostCluster {
    int code;
    bool fromEventX;
    int count;
    PostPlace at[3];
};

constexpr PostCluster PostClusters[] = {
    {3, false, 2, {{-1, 0, -2560}, {1, 0, 5120}}},
    {4, true, 3, {{0, -1, 0}, {0, 0, 0}, {0, 1, 0}}},
    {5, true, 3, {{0, -3, 0}, {0, 0, 0}, {0, 1, 0}}},
    {6, true, 3, {{0, -1, 0}, {0, 0, 0}, {0, 3, 0}}},
};

int SpawnPostCluster(const PostCluster& cluster, const StageEventPoint& point)
{
    const int64_t width = KindWidth(ObjectKind::PostObstacle);
    const int64_t half = width / 2;
    const int64_t base = cluster.fromEventX ? point.timelineX : 0;
    for (int i = 0; i < cluster.count; i++) {
        const PostPlace& place = cluster.at[i];
        const int x = WrapWord(base + place.halves * half + place.widths * width + place.offset);
        if (SpawnStageObject(ObjectKind::PostObstacle, x, 0, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

// A bar turned into a spinning round obstacle centred at (x, y), launched
// with a sound.
int SpawnSpinningBar(int x, int y)
{
    const int bar = SpawnStageObject(ObjectKind::BarObstacle, x, y, SpawnDepth);
    if (bar < 0) {
        return -1;
    }
    const int halfWidth = KindWidth(ObjectKind::BarObstacle) / 2;
    const int height = KindHeight(ObjectKind::BarObstacle);
    GameObject& object = ObjectPool[bar];
    object.graphicHandle = -1;
    object.animFrame = 0;
    object.animFrameCount = 8;
    object.animPeriod = 3;
    object.hitShape = 1;
    object.hitX1 = halfWidth;
    object.hitY1 = height / 2;
    object.hitX2 = GetDistance(0, 0, halfWidth, height) / 2;
    object.hitY2 = halfWidth;
    PlaySoundEffect(SoundId::ObstacleLaunch, -1, -1, -1, -1);
    return -1;
}

int SpawnSpinningBarFor(int code, const StageEventPoint& point)
{
    const int halfHeight = KindHeight(ObjectKind::BarObstacle) / 2;
    switch (code) {
    case 7:  // standing on the ground line
        return SpawnSpinningBar(point.timelineX, StageGroundLineY - halfHeight);
    case 25:  // hanging from the top
        return SpawnSpinningBar(point.timelineX, halfHeight);
    default:
        return SpawnSpinningBar(point.timelineX, point.timelineY);
    }
}

// Four glowing fliers at the screen's corners, a quarter of a 48-step cycle
// apart, whose first shot comes a second after they appear.
constexpr CornerSquad EarlySquad = {ObjectKind::SmallEnemyE, 35, {0, 36, 24, 12}, 60, -1, true};
constexpr CornerSquad LateSquad = {ObjectKind::SmallEnemyE, 35, {48, 84, 72, 60}, 60, -1, true};

constexpr int Boss8Entry = 1;  // BossList row 0: where the spawn enters boss 8

// Boss 8 without its first form; it opens its attacks itself.
int SpawnBoss8()
{
    const int boss = SpawnStageObject(ObjectKind::Boss8, 1280, 960, SpawnDepth - 80);
    if (boss < 0) {
        BossList[0][Boss8Entry] = -1;
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 39, 0, 1);
    ForgetBossFightHolders();
    return boss;
}

int SpawnBoss8FirstForm()
{
    StartTimedAttack(8, 0);
    const int form = SpawnStageObject(ObjectKind::Boss8FirstForm, 1280, 960, SpawnDepth - 80);
    if (form < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[form], 36, 0, 1);
    ForgetBossFightHolders();
    return form;
}

constexpr int RedGround[3] = {255, 10, 10};
constexpr int ScrollerBlendState = 3;

int TurnGroundRed()
{
    if (GameObject* scroller = ObjectOfKind(GroundScrollerObject, ObjectKind::GroundScroller)) {
        scroller->state = ScrollerBlendState;
    }
    for (int channel = 0; channel < 3; channel++) {
        GroundTints.floorTarget[channel] = RedGround[channel];
        GroundTints.ceilingTarget[channel] = RedGround[channel];
    }
    return -1;
}

// Not a slot: the controller takes any value but -1 as the call to bring
// the withdrawn boss back.
constexpr int RecallMarker = 999;

}  // namespace

int HandleStage9Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    // The fliers of stages 7 and 8.
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 22:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32:
        return HandleStage7Event(code, x, y);
    case 10:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
        return HandleStage8Event(code, x, y);
    case 7:
    case 25:
    case 29:
        return SpawnSpinningBarFor(code, point);
    case 50:
        return SpawnBoss8();
    case 51:
        return SpawnBoss8FirstForm();
    case 60:
        return TurnGroundRed();
    case 62:
        return RecallMarker;
    case 70:
        return SpawnCornerSquad(EarlySquad);
    case 71:
        return SpawnCornerSquad(LateSquad);
    default:
        break;
    }
    for (const PostCluster& cluster : PostClusters) {
        if (cluster.code == code) {
            return SpawnPostCluster(cluster, point);
        }
    }
    const EventRow* row = FindEventRow(Stage9Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
