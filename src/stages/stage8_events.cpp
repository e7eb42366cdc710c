// Stage 8's timeline events: stage 7's posts, mines and fliers, lines of
// armoured targets, glowing corner squads, repeat spawners that leave fading
// copies before they turn into fliers, and boss 7 with its animation.
#include <cstdint>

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
constexpr EventPlaces NoPlace = {};
constexpr int NearDepth = 200;

// A spawner at the timeline point itself (not seen as a screen point), on
// pattern 42 from its own step, delivering a SmallEnemyE.
constexpr EventRow Spawner(int code, int firstStep)
{
    return {code, ObjectKind::RepeatSpawner, 1, EventSpot::TimelinePoint, NoPlace, NearDepth, 42, firstStep, 0, 0,
            {{&GameObject::shotKind, ObjectKind::EnemyBulletB},
             {&GameObject::shotSound, SoundId::BossShot},
             {&GameObject::anchorZ, ObjectKind::SmallEnemyE}}};
}

// The events stages 8 and 9 share.
constexpr EventRow Stage8Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    Spawner(33, 0),
    Spawner(34, 20),
    Spawner(35, 3),
    Spawner(36, 23),
    Spawner(37, 6),
    Spawner(38, 26),
    Spawner(39, 9),
    Spawner(40, 29),
    Spawner(41, 12),
    Spawner(42, 32),
    Spawner(43, 15),
    Spawner(44, 35),
    {45, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(2400, 1200), AtSpawnDepth, 41, 0, 0, 0, {}},
    {46, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(160, 1200), AtSpawnDepth, 41, 20, 0, 0, {}},
    {47, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(2400, 400), 0, 40, 0, 0, 0, {}},
    {48, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(160, 400), 0, 40, 20, 0, 0, {}},
};

// Armoured targets placed by their half width: x = halfSign x half + offset,
// at y 0 (they keep it), whatever the event's point.
struct TargetPlace {
    int halfSign;
    int offset;
};

struct TargetLine {
    int code;
    int count;
    TargetPlace at[7];
};

constexpr TargetLine TargetLines[] = {
    {3, 2, {{-1, -2560}, {1, 5120}}},
    {4, 7, {{-1, -2560}, {-1, -1280}, {-1, 0}, {-1, 1280}, {-1, 2560}, {-1, 3840}, {1, 5120}}},
};

int SpawnTargetLine(const TargetLine& line)
{
    const int half = KindWidth(ObjectKind::GroundTargetB) / 2;
    for (int i = 0; i < line.count; i++) {
        const int x = WrapWord(static_cast<int64_t>(line.at[i].halfSign) * half + line.at[i].offset);
        if (SpawnStageObject(ObjectKind::GroundTargetB, x, 0, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

// Four glowing fliers at the screen's corners, each trailing its linked
// effect.
constexpr CornerSquad GlowingSquad = {ObjectKind::SmallEnemyE, 69, {0, 20, 40, 60}, 0, -1, true};

// Boss 7, the cue whether or not its animation finds room.
int SpawnBoss7()
{
    const int boss = SpawnStageObject(ObjectKind::Boss7, 1280, 960, SpawnDepth - 80);
    if (boss < 0) {
        // The spawn would have entered it in both entries.
        BossList[0][0] = -1;
        BossList[0][1] = -1;
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 43, 0, 1);
    BossList[0][0] = boss;
    ForgetBossFightHolders();
    SpawnRidingAnimation(boss, 200, -400, 5);
    return boss;
}

}  // namespace

int HandleStage8Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    // Stage 7's posts, mines and fliers.
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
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
        return SpawnCornerSquad(GlowingSquad);
    case 50:
        return SpawnBoss7();
    default:
        break;
    }
    for (const TargetLine& line : TargetLines) {
        if (line.code == code) {
            return SpawnTargetLine(line);
        }
    }
    const EventRow* row = FindEventRow(Stage8Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
