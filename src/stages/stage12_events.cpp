// Stage 12's timeline events: stage 10's fliers and spawners, stage 11's
// posts and rising groups, gates alone or three abreast, spinning fliers,
// lone runners, and the fight with boss 11: its chain of seventeen divers
// or boss 11 alone.
#include <cstdint>

#include "bosses/timed_attack.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces NoPlace = {};
constexpr EventPlaces Corners = {4, {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}}};
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};

constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int GroundY3 = OffscreenPoints[3][3];

constexpr EventRow Stage12Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {10, ObjectKind::SmallEnemyH, 4, EventSpot::Screen, Corners, AtSpawnDepth, 69, 0, 20, 0, {}},
    {13, ObjectKind::SmallEnemyD, 3, EventSpot::Screen, TopRow, 400, 77, 10, 0, 0, {}},
    {14, ObjectKind::SmallEnemyE, 1, EventSpot::Fixed, At(2660, 1870), 1, 74, 40, 0, 0, {}},
    {15, ObjectKind::SmallEnemyE, 1, EventSpot::Fixed, At(-100, 1870), 1, 74, 60, 0, 0, {}},
    // Spinning fliers, the second a little nearer.
    {16, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, 200, 76, 60, 0, 0,
     {{&GameObject::frameBase, 0},
      {&GameObject::animFrameCount, 1},
      {&GameObject::spinRate, 330},
      {&GameObject::shotKind, ObjectKind::EnemyBulletB}}},
    {17, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, 160, 76, 40, 0, 0,
     {{&GameObject::frameBase, 1},
      {&GameObject::animFrameCount, 1},
      {&GameObject::spinRate, 330},
      {&GameObject::shotKind, ObjectKind::EnemyBulletB}}},
    {20, ObjectKind::SmallEnemyG, 1, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 22, 0, 0, 0,
     {{&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {21, ObjectKind::SmallEnemyG, 1, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 22, 30, 0, 0,
     {{&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
};

// A bar high over the way centred on the event's x, on two posts placed from
// the bar as it came to be.
int SpawnGate(const StageEventPoint& point)
{
    const int barX = AddWords(point.eventX, -(KindWidth(ObjectKind::BarObstacle) / 2));
    const int bar = SpawnStageObject(ObjectKind::BarObstacle, barX, -696, SpawnDepth);
    if (bar < 0) {
        return -1;
    }
    const int postOffsets[2] = {624, 2768};
    for (const int offset : postOffsets) {
        if (SpawnStageObject(ObjectKind::PostObstacle, AddWords(ObjectPool[bar].posX, offset),
                             AddWords(ObjectPool[bar].posY, 688), SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

// Plays event code three times, at the timeline's x and spread to either
// side of it; each time as a whole event of its own.
int RepeatAbreast(int code, int x, int y, int spread)
{
    const int xs[3] = {x, WrapWord(static_cast<int64_t>(x) - spread), WrapWord(static_cast<int64_t>(x) + spread)};
    for (const int at : xs) {
        HandleStage12Event(code, at, y);
    }
    return -1;
}

// Boss 11 without its first form, with its spinning effect one depth unit
// behind it; the boss's slot.
int SpawnBoss11()
{
    return SpawnSpinningBoss(ObjectKind::Boss11, 21);
}

constexpr int Boss11Divers = 17;
constexpr int DiverX = 1280;
constexpr int DiverY = 2920;  // below the ground line: they come up out of it
constexpr int DiverDepth = 300;

// Boss 11's first form: seventeen divers, each tied to the one before it;
// the leader is the cue as soon as it is there.
int SpawnBoss11FirstForm()
{
    StartTimedAttack(11, 0);
    const int leader = SpawnStageObject(ObjectKind::Boss11FirstForm, DiverX, DiverY, DiverDepth);
    if (leader < 0) {
        BossList[0][0] = -1;
        return -1;
    }
    GameObject& head = ObjectPool[leader];
    head.hitMode = 3;
    head.frameBase = 2;
    StartObjectScript(head, 20, 0, 1);
    BossList[0][0] = leader;
    int previous = leader;
    for (int i = 1; i < Boss11Divers; i++) {
        const int diver = SpawnStageObject(ObjectKind::Boss11FirstForm, DiverX, DiverY, DiverDepth);
        if (diver < 0) {
            break;
        }
        GameObject& object = ObjectPool[diver];
        object.hitMode = 3;
        object.frameBase = 1;
        object.phase = 1;
        object.anchorZ = previous;
        StartObjectScript(object, 20, 0, 4 * i + 1);
        previous = diver;
    }
    ForgetBossFightHolders();
    return leader;
}

}  // namespace

int HandleStage12Event(int code, int x, int y)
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
    case 11:
    case 12:
    case 18:
    case 19:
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
    // As in stage 11.
    case 4:
    case 6:
    case 7:
    case 22:
    case 23:
    case 40:
        return HandleStage11Event(code, x, y);
    case 3:
        return SpawnGate(point);
    // Compound events replay a plain one; never one of their own.
    case 5:
        return RepeatAbreast(3, x, y, 800);
    case 9:
        return RepeatAbreast(1, x, y, 200);
    case 50:
        return SpawnBoss11();
    case 51:
        return SpawnBoss11FirstForm();
    default:
        break;
    }
    const EventRow* row = FindEventRow(Stage12Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
