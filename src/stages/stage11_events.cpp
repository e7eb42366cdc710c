// Stage 11's timeline events: stage 10's fliers and spawners, posts with
// bars over them, armoured corner squads, groups rising from the ground at
// a depth the timeline gives, the glowing carrier, and the fight with
// boss 10: its chained first form or boss 10 alone.
#include <cstdint>

#include "bosses/timed_attack.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces NoPlace = {};
constexpr EventPlaces Corners = {4, {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}}};

constexpr EventRow Stage11Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {4, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {7, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 50, 0, 0,
     {{&GameObject::shotKind, ObjectKind::EnemyBulletA}}},
    {10, ObjectKind::SmallEnemyH, 4, EventSpot::Screen, Corners, AtSpawnDepth, 69, 0, 20, 0,
     {{&GameObject::hitPoints, 5}, {&GameObject::maxHitPoints, 5}}},
    {40, ObjectKind::SmallEnemyE, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 0, 90, 0, 0,
     {{&GameObject::shotKind, ObjectKind::EnemyBulletB}, {&GameObject::shotSound, SoundId::BossShot}}},
};

// A post standing on the ground at x and a bar across its top, both placed
// from the post as it came to be: the bar's slot or -1.
int SpawnPostAndBar(int x)
{
    const int top = WrapWord(StageGroundLineY - static_cast<int64_t>(KindHeight(ObjectKind::PostObstacle)));
    const int post = SpawnStageObject(ObjectKind::PostObstacle, x, top, SpawnDepth);
    if (post < 0) {
        return -1;
    }
    return SpawnStageObject(ObjectKind::BarObstacle, AddWords(ObjectPool[post].posX, -1144),
                            AddWords(ObjectPool[post].posY, -1144), SpawnDepth);
}

// One post and bar about the event's x; only the middle of the bar hits.
int SpawnNarrowPostAndBar(const StageEventPoint& point)
{
    const int bar = SpawnPostAndBar(AddWords(point.eventX, -(KindWidth(ObjectKind::PostObstacle) / 2)));
    if (bar < 0) {
        return -1;
    }
    const int64_t width = KindWidth(ObjectKind::BarObstacle);
    const int64_t height = KindHeight(ObjectKind::BarObstacle);
    GameObject& object = ObjectPool[bar];
    object.hitX1 = static_cast<int>(width / 4);
    object.hitY1 = static_cast<int>(height / 3);
    object.hitX2 = WrapWord(3 * width / 4);
    object.hitY2 = WrapWord(2 * height / 3);
    return -1;
}

// Posts centred on -2560 and 5120 (plus shift) with their bars.
int SpawnPostAndBarPair(int shift)
{
    const int64_t half = KindWidth(ObjectKind::PostObstacle) / 2;
    const int64_t xs[2] = {static_cast<int64_t>(shift) - 2560 - half, static_cast<int64_t>(shift) + 5120 - half};
    for (const int64_t x : xs) {
        if (SpawnPostAndBar(WrapWord(x)) < 0) {
            break;
        }
    }
    return -1;
}

// A flier and four followers rising from the ground line where the timeline
// x lies on the screen, at the depth the timeline's y gives.
int SpawnRisingGroup(int kind, int firstStep, const StageEventPoint& point, int depth)
{
    int wx = 0;
    int wy = 0;
    ConvertScreenToWorld(point.timelineX, StageGroundLineY, depth, &wx, &wy);
    const int leader = SpawnStageObject(kind, wx, wy, depth);
    if (leader < 0) {
        return -1;
    }
    ObjectPool[leader].appearSound = SoundId::EnemyAppearG;
    StartObjectScript(ObjectPool[leader], 71, firstStep, 1);
    for (int i = 0; i < 4; i++) {
        const int follower = SpawnStageObject(ObjectKind::FollowerEnemy, wx, wy, depth);
        if (follower < 0) {
            break;
        }
        StartObjectScript(ObjectPool[follower], 28, 10 * i, 1);
    }
    return -1;
}

// Boss 10 without its first form, with its spinning effect one depth unit
// behind it; the boss's slot.
int SpawnBoss10()
{
    // From step 0, as when its first form hands over: the later steps never
    // open an attack on the clock.
    return SpawnSpinningBoss(ObjectKind::Boss10, 26);
}

// A glowing carrier that leaves a harmless flier when destroyed.
int SpawnGlowingCarrier()
{
    int x = 0;
    int y = 0;
    ConvertScreenToWorld(2400, 1888, SpawnDepth, &x, &y);
    const int carrier = SpawnStageObject(ObjectKind::CarrierEnemy, x, y, SpawnDepth);
    if (carrier < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[carrier];
    object.deathVariant = ObjectKind::SmallEnemyA;
    object.hitPoints = 20;
    object.maxHitPoints = 20;
    object.frameBase = 4;
    object.hitMode = 2;
    object.shotKind = ObjectKind::EnemyBulletA;
    object.appearSound = SoundId::EnemyAppearF;
    StartObjectScript(object, 29, 0, 1);
    const int effect = SpawnLinkedEffect(carrier, x, y, SpawnDepth);
    if (effect >= 0) {
        ObjectPool[effect].spinRate = 355;
    }
    return -1;
}

constexpr int Boss10Followers = 7;

// Boss 10's first form: a leader and seven followers, each tied to the one
// before it. The leader is the cue as soon as it stands.
int SpawnBoss10FirstForm()
{
    StartTimedAttack(10, 0);
    const int leader = SpawnStageObject(ObjectKind::Boss10FirstForm, 1280, 960, SpawnDepth);
    if (leader < 0) {
        BossList[0][0] = -1;
        return -1;
    }
    ObjectPool[leader].hitMode = 0;
    StartObjectScript(ObjectPool[leader], 27, 0, 1);
    BossList[0][0] = leader;
    int previous = leader;
    for (int i = 1; i <= Boss10Followers; i++) {
        const int follower = SpawnStageObject(ObjectKind::Boss10FirstFormFollower, 1280, 960, SpawnDepth);
        if (follower < 0) {
            break;
        }
        ObjectPool[follower].anchorZ = previous;
        StartObjectScript(ObjectPool[follower], 27, 0, 4 * i + 1);
        previous = follower;
    }
    ForgetBossFightHolders();
    return leader;
}

}  // namespace

int HandleStage11Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    // As in stage 10.
    case 1:
    case 2:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 24:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 45:
    case 46:
    case 47:
    case 48:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
        return HandleStage10Event(code, x, y);
    case 3:
        return SpawnNarrowPostAndBar(point);
    case 5:
        return SpawnPostAndBarPair(point.drift);
    case 6:
        return SpawnPostAndBarPair(0);
    case 22:
        return SpawnRisingGroup(ObjectKind::SmallEnemyE, 40, point, y);
    case 23:
        return SpawnRisingGroup(ObjectKind::SmallEnemyD, 60, point, y);
    case 50:
        return SpawnBoss10();
    case 51:
        return SpawnBoss10FirstForm();
    case 52:
        return SpawnGlowingCarrier();
    default:
        break;
    }
    const EventRow* row = FindEventRow(Stage11Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
