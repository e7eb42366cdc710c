// Stage 16's timeline events: crawler nests, blinking posts and targets, an
// obstacle dropped from high above, the fliers and squads of the stage, and
// three boss events: boss 14, boss 14's first form (six boxes of bouncing
// units round a centre unit) and boss 16 as the mid-stage boss.
#include <cstdint>

#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/random.h"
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
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};

constexpr int LeftX1 = OffscreenPoints[0][1];
constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX1 = OffscreenPoints[1][1];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int TopY1 = OffscreenPoints[2][1];
constexpr int GroundY1 = OffscreenPoints[3][1];
constexpr int GroundY3 = OffscreenPoints[3][3];
constexpr int NearDepth = 200;

// Four corners just outside the screen at depth 400.
constexpr EventPlaces CornerFour = {4, {{LeftX1, TopY1}, {LeftX1, GroundY1}, {RightX1, TopY1}, {RightX1, GroundY1}}};

constexpr WordWrite Shot = {&GameObject::shotKind, ObjectKind::EnemyBulletB};
constexpr WordWrite Blinking[] = {{&GameObject::animFrameCount, 2}, {&GameObject::animPeriod, 2},
                                  {&GameObject::animLoop, 1}};

constexpr EventRow Stage16Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::CrawlerNest, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {3, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0,
     {Blinking[0], Blinking[1], Blinking[2]}},
    {7, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 50, 0, 0, {Shot}},
    {11, ObjectKind::SmallEnemyA, 3, EventSpot::Fixed, At(LeftX3 + 10000, GroundY3 - 8000), AtSpawnDepth, 66, 40, 0,
     70, {Shot}},
    {12, ObjectKind::SmallEnemyA, 3, EventSpot::Fixed, At(RightX3 - 10000, GroundY3 - 8000), AtSpawnDepth, 66, 20, 0,
     70, {{&GameObject::mirrored, 1}, Shot}},
    {13, ObjectKind::SmallEnemyA, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {Shot}},
    {14, ObjectKind::SmallEnemyC, 8, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {Shot}},
    {15, ObjectKind::SmallEnemyC, 8, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {Shot}},
    {16, ObjectKind::SmallEnemyC, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 63, 0, 0, 20, {Shot}},
    {17, ObjectKind::SmallEnemyC, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 63, 20, 0, 20, {Shot}},
    {19, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 0, 0, 0, {Shot}},
    {20, ObjectKind::SmallEnemyC, 3, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 62, 0, 0, 70,
     {Shot, {&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {21, ObjectKind::SmallEnemyC, 3, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 62, 20, 0, 70,
     {Shot, {&GameObject::appearSound, SoundId::EnemyAppearF}, {&GameObject::shotSound, SoundId::EnemyShotD}}},
    {22, ObjectKind::SmallEnemyC, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {Shot}},
    {23, ObjectKind::SmallEnemyC, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {Shot}},
    {26, ObjectKind::SmallEnemyC, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 40, 0, 20, {Shot}},
    {27, ObjectKind::SmallEnemyC, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 60, 0, 20, {Shot}},
    // These four stop at depth 400 and stay there.
    {49, ObjectKind::SmallEnemyG, 4, EventSpot::Fixed, CornerFour, 400, 0, 0, 0, 0, {}},
    {72, ObjectKind::SmallEnemyC, 1, EventSpot::Fixed, At(1280, 1600), 5, 34, 20, 0, 0, {}},
    {73, ObjectKind::SmallEnemyC, 1, EventSpot::Fixed, At(1280, 1600), 5, 34, 30, 0, 0, {}},
    {74, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 0, 0, 0, {Shot}},
    {75, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 10, 0, 0, {Shot}},
    {76, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 20, 0, 0, {Shot}},
    {77, ObjectKind::SmallEnemyC, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 30, 0, 0, {Shot}},
};

// A blinking target at the drifted point that never reaches below the
// ground line.
int SpawnBlinkingTarget(const StageEventPoint& point)
{
    const int h = KindHeight(ObjectKind::GroundTargetB);
    int y = point.eventY;
    if (static_cast<int64_t>(y) + h > StageGroundLineY - 1) {
        y = WrapWord(static_cast<int64_t>(StageGroundLineY) - h);
    }
    const int slot = SpawnStageObject(ObjectKind::GroundTargetB, point.eventX, y, SpawnDepth);
    if (slot < 0) {
        return -1;
    }
    for (const WordWrite& write : Blinking) {
        ObjectPool[slot].*write.word = write.value;
    }
    return -1;
}

constexpr int DropHeight = -34600;

// An obstacle far above the screen that its script drops into the way; it
// hits only in the middle three fifths of its picture.
int SpawnDroppedObstacle(const StageEventPoint& point)
{
    const int64_t w = KindWidth(ObjectKind::EnemyBulletScripted);
    const int h = KindHeight(ObjectKind::EnemyBulletScripted);
    const int slot =
        SpawnStageObject(ObjectKind::EnemyBulletScripted, WrapWord(point.timelineX - w / 2), DropHeight, SpawnDepth);
    if (slot < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    object.facing = 180;
    object.spinRate = 0;
    object.animFrameCount = 2;
    object.animPeriod = 2;
    object.animLoop = 1;
    object.hitMode = 2;
    object.collisionClass = 2;
    object.hitShape = 0;
    object.hitX1 = WrapWord(w / 5);
    object.hitY1 = 0;
    object.hitX2 = WrapWord(4 * w / 5);
    object.hitY2 = h;
    StartObjectScript(object, 32, 90, 1);
    return -1;
}

// Four fliers at the corners of the screen, each from its own step.
constexpr CornerSquad Squad70 = {ObjectKind::SmallEnemyC, 35, {0, 36, 24, 12}, 60, ObjectKind::EnemyBulletB, false};
constexpr CornerSquad Squad71 = {ObjectKind::SmallEnemyC, 35, {48, 84, 72, 60}, 60, ObjectKind::EnemyBulletB, false};

// Boss 14 alone, with the animation that rides above it.
int SpawnBoss14()
{
    const int boss = SpawnStageObject(ObjectKind::Boss14, 1280, 960, SpawnDepth);
    BossList[0][0] = boss;
    if (boss < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 17, 0, 1);
    if (SpawnRidingAnimation(boss, 0, -400, 0) < 0) {
        return boss;
    }
    ForgetBossFightHolders();
    return boss;
}

// Boss 14's first form. The size groups of sprite set 180: 0 a unit, 10 the
// centre; the links are centred on group 30, which the set leaves empty, so
// they start at the screen's centre point.
constexpr int UnitGroup = 0;
constexpr int CentreGroup = 10;
constexpr int LinkGroup = 30;
constexpr int UnitRole = 0;
constexpr int CentreRole = 10;
constexpr int LinkRole = 20;
constexpr int Boxes = 6;
constexpr int LinksPerBox = 6;
constexpr int CentreDrop = -15360;
constexpr int CentreDepth = 100;

int GroupWidth(int group) { return SpriteSetTable[ObjectKind::Boss14FirstForm].frames[group + SpriteSetPart::Width]; }
int GroupHeight(int group)
{
    return SpriteSetTable[ObjectKind::Boss14FirstForm].frames[group + SpriteSetPart::Height];
}

int SpawnCentredUnit(int group)
{
    const int x = WrapWord(1280 - static_cast<int64_t>(GroupWidth(group)) / 2);
    const int y = WrapWord(960 - static_cast<int64_t>(GroupHeight(group)) / 2);
    return SpawnStageObject(ObjectKind::Boss14FirstForm, x, y, SpawnDepth);
}

// Cells from..6 of a box's row hold nothing of this form.
void ForgetBoxCells(int box, int from)
{
    for (int j = from; j <= LinksPerBox; j++) {
        BossList[box + 1][j] = -1;
    }
}

// The links of one box; how many were made. A failure ends this box only.
int SpawnBoxLinks(int box)
{
    for (int j = 0; j < LinksPerBox; j++) {
        const int slot = SpawnCentredUnit(LinkGroup);
        if (slot < 0) {
            ForgetBoxCells(box, j + 1);
            return j;
        }
        GameObject& link = ObjectPool[slot];
        link.state = LinkRole;
        link.frameBase = LinkRole;
        link.phase = box;
        link.countdown = j + 1;
        BossList[box + 1][j + 1] = slot;
    }
    return LinksPerBox;
}

int SpawnBoss14FirstForm()
{
    StartTimedAttack(14, 0);
    const int centre = SpawnStageObject(ObjectKind::Boss14FirstForm,
                                        WrapWord(1280 - static_cast<int64_t>(GroupWidth(CentreGroup)) / 2),
                                        CentreDrop, CentreDepth);
    BossList[0][0] = centre;
    if (centre < 0) {
        return -1;
    }
    GameObject& form = ObjectPool[centre];
    form.state = CentreRole;
    form.frameBase = CentreRole;
    form.velY = 80;
    form.scoreValue = 10000;
    int made = 0;
    for (int box = 0; box < Boxes; box++) {
        const int slot = SpawnCentredUnit(UnitGroup);
        if (slot < 0) {
            for (int rest = box; rest < Boxes; rest++) {
                ForgetBoxCells(rest, 0);
            }
            break;
        }
        GameObject& unit = ObjectPool[slot];
        unit.hitMode = 2;
        unit.state = UnitRole;
        unit.frameBase = UnitRole;
        unit.phase = box;
        unit.anchorX = 0;
        unit.anchorY = 0;
        unit.anchorZ = -7;
        unit.hitX1 = 0;
        unit.hitY1 = 0;
        unit.hitX2 = GroupWidth(UnitGroup);
        unit.hitY2 = GroupHeight(UnitGroup);
        unit.countdown = -120;
        unit.age = PickRandom(120);
        BossList[box + 1][0] = slot;
        made += 1 + SpawnBoxLinks(box);
    }
    // Every unit and link that falls costs the centre one hit point: it holds
    // as many as were made, so it runs out with the last of them.
    form.hitPoints = made;
    form.maxHitPoints = made;
    ForgetBossFightHolders();
    return centre;
}

// Boss 16 arriving from far off to the right, with a glow riding on it.
int SpawnBoss16()
{
    const int boss = SpawnStageObject(ObjectKind::Boss16, 20480, 960, FarDepthLimit);
    BossList[0][0] = boss;
    if (boss < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[boss];
    StartObjectScript(object, 16, 0, 1);
    const int glow = SpawnStageObject(ObjectKind::AttachedEffect, object.posX, AddWords(object.posY, -160),
                                      object.posZ);
    BossList[0][1] = glow;
    if (glow >= 0) {
        GameObject& effect = ObjectPool[glow];
        effect.phase = boss;
        effect.state = object.kind;
        effect.anchorX = 0;
        effect.anchorY = 0;
        effect.anchorZ = 1;
        effect.alpha = 200;
    }
    ForgetBossFightHolders();
    return boss;
}

}  // namespace

int HandleStage16Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 2:
        return SpawnBlinkingTarget(point);
    case 4:
        return SpawnPostRow(point);
    case 5:
        return SpawnDroppedObstacle(point);
    case 50:
        return SpawnBoss14();
    case 51:
        return SpawnBoss14FirstForm();
    case 52:
        return SpawnBoss16();
    case 70:
        return SpawnCornerSquad(Squad70);
    case 71:
        return SpawnCornerSquad(Squad71);
    default:
        break;
    }
    const EventRow* row = FindEventRow(Stage16Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
