// Stage 17's timeline events: ground targets, soft obstacles and rows of
// posts, the fliers and squads of the stage, and the boss events: boss 15,
// boss 15's first form (two chains of ten shooters), boss 17 as the
// mid-stage boss, and the backdrop the first form's hand-over places.
#include <cstdint>

#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/shared_tables.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces NoPlace = {};
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};
constexpr EventPlaces TallCorners = {4, {{400, 800}, {400, 1920}, {2160, 800}, {2160, 1920}}};

constexpr int LeftX1 = OffscreenPoints[0][1];
constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX1 = OffscreenPoints[1][1];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int TopY1 = OffscreenPoints[2][1];
constexpr int GroundY1 = OffscreenPoints[3][1];
constexpr int GroundY3 = OffscreenPoints[3][3];
constexpr int HighY3 = OffscreenPoints[4][3];
constexpr int NearDepth = 200;

// Four corners just outside the screen at depth 400.
constexpr EventPlaces CornerFour = {4, {{LeftX1, TopY1}, {LeftX1, GroundY1}, {RightX1, TopY1}, {RightX1, GroundY1}}};

constexpr WordWrite Shot = {&GameObject::shotKind, ObjectKind::EnemyBulletB};
constexpr WordWrite Spinning = {&GameObject::spinRate, 330};
constexpr WordWrite OneFrame = {&GameObject::animFrameCount, 1};

// Targets A and soft obstacles stand on the ground line wherever they are
// spawned, so the ground-x rows place them at 1920 less their height.
constexpr EventRow Stage17Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::GroundTargetA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {2, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {3, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {{&GameObject::animFrameCount, 2}, {&GameObject::animPeriod, 2}, {&GameObject::animLoop, 1}}},
    {5, ObjectKind::GroundTargetB, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {7, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 50, 0, 0, {Shot}},
    {11, ObjectKind::SmallEnemyA, 3, EventSpot::Fixed, At(LeftX3 + 10000, GroundY3 - 8000), AtSpawnDepth, 66, 40, 0,
     70, {Shot}},
    {12, ObjectKind::SmallEnemyA, 3, EventSpot::Fixed, At(RightX3 - 10000, GroundY3 - 8000), AtSpawnDepth, 66, 20, 0,
     70, {{&GameObject::mirrored, 1}, Shot}},
    {13, ObjectKind::SmallEnemyD, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {Shot}},
    {14, ObjectKind::SmallEnemyC, 8, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {Shot}},
    {15, ObjectKind::SmallEnemyC, 8, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {Shot}},
    {16, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 63, 0, 0, 20, {Shot}},
    {17, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 63, 20, 0, 20, {Shot}},
    {19, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 0, 0, 0, {Shot}},
    {20, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 62, 0, 0, 70,
     {Shot, {&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {21, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 62, 20, 0, 70,
     {Shot, {&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {22, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {Shot}},
    {23, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {Shot}},
    {26, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 40, 0, 20, {Shot}},
    {27, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 60, 0, 20, {Shot}},
    {28, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 76, 60, 0, 0,
     {{&GameObject::frameBase, 0}, OneFrame, Spinning, Shot}},
    {29, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, 160, 76, 40, 0, 0, {OneFrame, Spinning, Shot}},
    {30, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {}},
    {31, ObjectKind::SmallEnemyF, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {}},
    {32, ObjectKind::SmallEnemyD, 4, EventSpot::Screen, TallCorners, AtSpawnDepth, 13, 0, 20, 0,
     {{&GameObject::hitPoints, 3},
      {&GameObject::maxHitPoints, 3},
      {&GameObject::blockSound, SoundId::HitNoDamage},
      {&GameObject::damageSound, SoundId::HitDamage}}},
    {33, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(LeftX3 - 2000, HighY3), AtSpawnDepth, 79, 0, 0, 0, {}},
    {34, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(RightX3 + 2000, HighY3), AtSpawnDepth, 79, 20, 0, 0, {}},
    {35, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(LeftX3 - 2000, HighY3), AtSpawnDepth, 79, 40, 0, 0, {}},
    {36, ObjectKind::SmallEnemyD, 1, EventSpot::Fixed, At(RightX3 + 2000, HighY3), AtSpawnDepth, 79, 70, 0, 0, {}},
    // These four stop at depth 400 and stay there.
    {49, ObjectKind::SmallEnemyG, 4, EventSpot::Fixed, CornerFour, 400, 0, 0, 0, 0, {}},
    {72, ObjectKind::SmallEnemyC, 1, EventSpot::Fixed, At(1280, 1600), 5, 34, 20, 0, 0, {}},
    {73, ObjectKind::SmallEnemyC, 1, EventSpot::Fixed, At(1280, 1600), 5, 34, 30, 0, 0, {}},
    {74, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 0, 0, 0, {Shot}},
    {75, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 10, 0, 0, {Shot}},
    {76, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 20, 0, 0, {Shot}},
    {77, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 30, 0, 0, {Shot}},
};

// Four fliers at the corners of the screen, each from its own step.
constexpr CornerSquad Squad70 = {ObjectKind::SmallEnemyD, 35, {0, 36, 24, 12}, 60, ObjectKind::EnemyBulletB, false};
constexpr CornerSquad Squad71 = {ObjectKind::SmallEnemyD, 35, {48, 84, 72, 60}, 60, ObjectKind::EnemyBulletB, false};

// Boss 15 alone; it opens its own first attack.
int SpawnBoss15()
{
    const int boss = SpawnStageObject(ObjectKind::Boss15, 1280, 960, SpawnDepth);
    BossList[0][0] = boss;
    if (boss < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 15, 0, 1);
    ForgetBossFightHolders();
    return boss;
}

// Boss 15's first form: two chains of a leader and nine segments, each
// segment trailing the one before it. BossList row 0 holds the two leaders
// and, in column 2, how many of them are alive.
constexpr int ChainSegments = 9;
constexpr int ChainPattern = 61;
constexpr int FirstChainStep = 30;
constexpr int SecondChainStep = 60;

int SpawnChainLeader()
{
    const int leader = SpawnStageObject(ObjectKind::Boss15FirstForm, 1280, 960, SpawnDepth);
    if (leader >= 0) {
        ObjectPool[leader].hitMode = 0;
    }
    return leader;
}

void SpawnChainSegments(int leader, int frameBase, int firstStep)
{
    int previous = leader;
    for (int i = 1; i <= ChainSegments; i++) {
        const int slot = SpawnStageObject(ObjectKind::Boss15FirstForm, 1280, 960, SpawnDepth);
        if (slot < 0) {
            return;
        }
        GameObject& segment = ObjectPool[slot];
        segment.phase = 1;
        segment.frameBase = frameBase;
        segment.anchorZ = previous;
        segment.anchorX = leader;
        StartObjectScript(segment, ChainPattern, firstStep, 1 + 3 * i);
        previous = slot;
    }
}

int SpawnBoss15FirstForm()
{
    StartTimedAttack(15, 0);
    const int first = SpawnChainLeader();
    BossList[0][0] = first;
    if (first < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[first], ChainPattern, FirstChainStep, 1);
    // One leader so far: the hand-over must come when it falls, whatever a
    // former fight left in the cells.
    BossList[0][1] = -1;
    BossList[0][2] = 1;
    SpawnChainSegments(first, 2, FirstChainStep);
    const int second = SpawnChainLeader();
    if (second < 0) {
        return first;
    }
    GameObject& leader = ObjectPool[second];
    leader.frameBase = 1;
    leader.age = 40;
    StartObjectScript(leader, ChainPattern, SecondChainStep, 1);
    BossList[0][1] = second;
    BossList[0][2] = 2;
    SpawnChainSegments(second, 3, SecondChainStep);
    ForgetBossFightHolders();
    return second;
}

// Boss 17 as the mid-stage boss, coming in from the far depth with its
// pulsing attachment.
int SpawnBoss17()
{
    StartTimedAttack(17, 4);
    const int boss = SpawnStageObject(ObjectKind::Boss17, 1280, 960, FarDepthLimit);
    BossList[0][0] = boss;
    if (boss < 0) {
        return -1;
    }
    ObjectPool[boss].phase = 50;
    StartObjectScript(ObjectPool[boss], 14, 80, 1);
    if (SpawnLinkedEffect(boss, 1280, 960, SpawnDepth) < 0) {
        return boss;
    }
    ForgetBossFightHolders();
    SceneWork[2] = -1;
    return boss;
}

// The backdrop at the vanishing point; the controller frees it at the clear.
int SpawnBackdrop()
{
    const int slot = SpawnStageObject(ObjectKind::VanishingPointSprite, 480, -1920, 0);
    SceneWork[3] = slot;
    if (slot >= 0) {
        StartObjectScript(ObjectPool[slot], 15, 90, 1);
    }
    return -1;
}

}  // namespace

int HandleStage17Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 4:
        return SpawnPostRow(point);
    case 8:
        return SpawnSpacedPostRow(point, 2560);
    case 50:
        return SpawnBoss15();
    case 51:
        return SpawnBoss15FirstForm();
    case 52:
        return SpawnBoss17();
    case 53:
        return SpawnBackdrop();
    case 70:
        return SpawnCornerSquad(Squad70);
    case 71:
        return SpawnCornerSquad(Squad71);
    default:
        break;
    }
    const EventRow* row = FindEventRow(Stage17Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
