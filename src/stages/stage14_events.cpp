// Stage 14's timeline events: ground targets, posts and gates, the fliers
// and squads of the stage, repeat spawners, and three boss events: boss 12's
// jointed first form, boss 12 alone, and boss 7 back as a mid-stage boss.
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

// Builds a place list holding one point; the leading field matches the number of points given, as
// in the lists below.
constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces NoPlace = {};
constexpr EventPlaces Corners = {4, {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}}};
constexpr EventPlaces TopRow = {3, {{400, 0}, {1280, 0}, {2160, 0}}};
constexpr EventPlaces LowRow = {3, {{1280, 1280}, {300, 1280}, {2260, 1280}}};

// Column 3 of OffscreenPoints gives the fixed spots below their base values; rows 12, 20 and 21
// offset them by 10000, 2000 and 8000.
constexpr int LeftX3 = OffscreenPoints[0][3];
constexpr int RightX3 = OffscreenPoints[1][3];
constexpr int GroundY3 = OffscreenPoints[3][3];
// Used in place of AtSpawnDepth by the spawners and by rows 16, 17, 26 and 27.
constexpr int NearDepth = 200;

// A repeat spawner at the event point delivering kind 124, its script
// started at firstStep.
constexpr EventRow Spawner(int code, int firstStep)
{
    // Spawner rows differ only in code and first step; after spawning, the words set the shot kind
    // and sound and store an object kind in anchorZ.
    return {code, ObjectKind::RepeatSpawner, 1, EventSpot::TimelinePoint, NoPlace, NearDepth, 42, firstStep, 0, 0,
            {{&GameObject::shotKind, ObjectKind::EnemyBulletB},
             {&GameObject::shotSound, SoundId::BossShot},
             {&GameObject::anchorZ, ObjectKind::SmallEnemyE}}};
}

// Shared by rows 20 and 21, whose word lists copy both entries.
constexpr WordWrite RunnerSounds[] = {{&GameObject::appearSound, SoundId::EnemyAppearF},
                                      {&GameObject::shotSound, SoundId::EnemyShotD}};

// No code appears twice, and none of the codes taken by the switch in HandleStage14Event appear
// here, so row order does not decide which row a code reaches. Spawners 33 to 44 pair each first
// step with one 20 later, and each pair starts 3 later than the one before: 0 and 20, 3 and 23, up
// to 15 and 35.
constexpr EventRow Stage14Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::GroundTargetA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {2, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {4, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {9, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {8, ObjectKind::GroundTargetB, 1, EventSpot::EventPoint, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {7, ObjectKind::SmallEnemyA, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 50, 0, 0,
     {{&GameObject::shotKind, ObjectKind::EnemyBulletA}}},
    {10, ObjectKind::SmallEnemyH, 4, EventSpot::Screen, Corners, AtSpawnDepth, 69, 0, 20, 0,
     {{&GameObject::hitPoints, 5}, {&GameObject::maxHitPoints, 5}}},
    {12, ObjectKind::SmallEnemyD, 3, EventSpot::Fixed, At(RightX3 - 10000, GroundY3 - 8000), AtSpawnDepth, 48, 0, 0,
     70, {}},
    {13, ObjectKind::SmallEnemyD, 3, EventSpot::Screen, TopRow, AtSpawnDepth, 77, 0, 0, 0, {}},
    {14, ObjectKind::SmallEnemyD, 4, EventSpot::Fixed, At(2660, 1870), 1, 72, 20, 0, 30, {}},
    {15, ObjectKind::SmallEnemyD, 4, EventSpot::Fixed, At(-100, 1870), 1, 72, 0, 0, 30, {}},
    {16, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 0, 0, 20, {}},
    {17, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 20, 0, 20, {}},
    {26, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 40, 0, 20, {}},
    {27, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 60, 0, 20, {}},
    {18, ObjectKind::SmallEnemyE, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 20, 0, 0, {}},
    {19, ObjectKind::SmallEnemyE, 1, EventSpot::TimelinePoint, NoPlace, AtSpawnDepth, 66, 0, 0, 0, {}},
    {20, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(LeftX3 - 2000, GroundY3), AtSpawnDepth, 62, 40, 0, 70,
     {RunnerSounds[0], RunnerSounds[1]}},
    {21, ObjectKind::SmallEnemyG, 3, EventSpot::Fixed, At(RightX3 + 2000, GroundY3), AtSpawnDepth, 62, 70, 0, 70,
     {RunnerSounds[0], RunnerSounds[1]}},
    {28, ObjectKind::SmallEnemyG, 3, EventSpot::Screen, LowRow, AtSpawnDepth, 55, 0, 20, 0,
     {{&GameObject::frameBase, 0}}},
    {30, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(800, 1600), AtSpawnDepth, 67, 0, 0, 0, {}},
    {31, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1280, 1600), AtSpawnDepth, 67, 20, 0, 0, {}},
    {32, ObjectKind::SmallEnemyD, 1, EventSpot::Screen, At(1760, 1600), AtSpawnDepth, 67, 40, 0, 0, {}},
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
    {72, ObjectKind::SmallEnemyE, 1, EventSpot::Fixed, At(1280, 1600), 5, 34, 20, 0, 0, {}},
    {73, ObjectKind::SmallEnemyE, 1, EventSpot::Fixed, At(1280, 1600), 5, 34, 30, 0, 0, {}},
    {74, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 0, 0, 0, {}},
    {75, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 10, 0, 0, {}},
    {76, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 20, 0, 0, {}},
    {77, ObjectKind::SmallEnemyD, 1, EventSpot::TimelinePoint, NoPlace, 5, 33, 30, 0, 0, {}},
};

// A post standing on the ground with its middle at x, and a bar hung from
// it; the bar's slot or -1.
int SpawnPostAndBar(int64_t x)
{
    // Centres the post on x: for a post 400 wide at x 1280 its left edge is 1080. The subtraction
    // runs in 64 bits and is then wrapped.
    const int postX = WrapWord(x - KindWidth(ObjectKind::PostObstacle) / 2);
    // Puts the post's bottom edge on the ground line.
    const int postY = StageGroundLineY - KindHeight(ObjectKind::PostObstacle);
    const int post = SpawnStageObject(ObjectKind::PostObstacle, postX, postY, SpawnDepth);
    // Without a post no bar is placed.
    if (post < 0) {
        return -1;
    }
    // The bar is placed from the post's position as stored in the pool, not from postX and postY.
    // If the bar fails, the post stays and the result is negative.
    return SpawnStageObject(ObjectKind::BarObstacle, AddWords(ObjectPool[post].posX, -960),
                            AddWords(ObjectPool[post].posY, -1144), SpawnDepth);
}

// One gate at the event point; its bar hits only in its middle.
int SpawnGate(const StageEventPoint& point)
{
    const int bar = SpawnPostAndBar(point.eventX);
    if (bar < 0) {
        return -1;
    }
    // The hit box spans the middle half in x and the middle third in y. For a bar 1920 by 300 it
    // runs from 480 to 1440 and from 100 to 200. The products are taken in 64 bits before
    // dividing.
    const int w = KindWidth(ObjectKind::BarObstacle);
    const int h = KindHeight(ObjectKind::BarObstacle);
    GameObject& object = ObjectPool[bar];
    object.hitX1 = w / 4;
    object.hitY1 = h / 3;
    object.hitX2 = WrapWord(3 * static_cast<int64_t>(w) / 4);
    object.hitY2 = WrapWord(2 * static_cast<int64_t>(h) / 3);
    // Reports -1 whether or not the gate was placed, like the other spawners here that place more
    // than one object.
    return -1;
}

// Two gates at the edges of the way, shifted by shift.
int SpawnGatePair(int shift)
{
    // The two gates stand 7680 apart. With shift 0, as code 6 gives, they stand at -2560 and 5120.
    // Code 5 moves both by the event's drift.
    const int64_t xs[2] = {static_cast<int64_t>(shift) - 2560, static_cast<int64_t>(shift) + 5120};
    for (const int64_t x : xs) {
        // A failed first gate means the second is not tried.
        if (SpawnPostAndBar(x) < 0) {
            break;
        }
    }
    return -1;
}

// A lead flier and four followers rising from the ground line, all seen at
// the depth the event's y gives.
int SpawnRisingGroup(const StageEventPoint& point, int leadKind, int leadStep, int depth)
{
    int x = 0;
    int y = 0;
    // Starts the group on the ground line under the event's x. The depth is the event's raw y, as
    // cases 22 and 23 pass it.
    ConvertScreenToWorld(point.timelineX, StageGroundLineY, depth, &x, &y);
    const int lead = SpawnStageObject(leadKind, x, y, depth);
    if (lead < 0) {
        return -1;
    }
    // Case 22 starts the lead's script at step 40 and case 23 at step 60.
    StartObjectScript(ObjectPool[lead], 71, leadStep, 1);
    ObjectPool[lead].appearSound = SoundId::EnemyAppearG;
    // All four followers start at the same point and differ only in script step, 10 apart. A
    // failed spawn ends the list, but the lead stays.
    const int followerSteps[4] = {0, 10, 20, 30};
    for (const int step : followerSteps) {
        const int follower = SpawnStageObject(ObjectKind::FollowerEnemy, x, y, depth);
        if (follower < 0) {
            break;
        }
        StartObjectScript(ObjectPool[follower], 28, step, 1);
    }
    return -1;
}

// Boss 12 alone: the fight's holders start empty.
int SpawnBoss12()
{
    // Placed 80 below SpawnDepth.
    const int boss = SpawnStageObject(ObjectKind::Boss12, 1280, 960, SpawnDepth - 80);
    if (boss < 0) {
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 19, 0, 1);
    // Reached only when the boss was placed.
    ForgetBossFightHolders();
    return boss;
}

// Boss 12's first form. Part rows: role, frame base, size group, parent
// column (-1 none), offsets from the parent, hit mode, mirrored, and whether
// the hit box is the part's whole picture.
struct FirstFormPart {
    int role;
    int frameBase;
    int sizeGroup;
    // Must name an earlier row, because its slot is read from BossList[0] when this part is
    // placed. Every row in the table keeps this rule.
    int parent;
    int offsetX;
    int offsetY;
    int offsetZ;
    // -1 leaves the spawned object's own hit mode; mirrored 0 likewise leaves its own value.
    int hitMode;
    int mirrored;
    bool wholeHitBox;
};

// Row 0 is the only row with this role, so it alone gets script 18 and the score.
constexpr int RootRole = 10;
constexpr int LinkRole = 31;
constexpr int LinkFrameBase = 33;
constexpr int LinkSizeGroup = 30;
// Four rows of six links fill BossList[1] to BossList[4], cells 0 to 5.
constexpr int LinkRows = 4;
constexpr int LinksPerRow = 6;
// Link row j hangs from part FirstAnchorPart - 1 + j. Row 1 uses part 15 and row 4 uses part 18,
// the four parts with roles 20 to 23.
constexpr int FirstAnchorPart = 15;

constexpr FirstFormPart FirstFormParts[] = {
    // role, frame base, size group, parent, offsets x, y, z, hit mode, mirrored, whole hit box
    {10, 10, 10, -1, 0, 0, 0, -1, 0, false},
    {30, 30, 30, 0, 0, -216, 1, -1, 0, false},
    {30, 30, 30, 1, 0, 0, 1, -1, 0, false},
    {11, 11, 10, 2, 0, 216, 1, 2, 0, false},
    {30, 30, 30, 0, 0, -216, -1, -1, 0, false},
    {30, 30, 30, 4, 0, 0, -1, -1, 0, false},
    {30, 30, 30, 5, 0, 0, -1, -1, 0, false},
    {30, 30, 30, 6, 0, 0, -1, -1, 0, false},
    {0, 0, 0, 7, 0, 0, -1, 2, 0, true},
    {30, 31, 30, 3, 0, -216, 1, -1, 0, false},
    {30, 31, 30, 9, 0, 0, 1, -1, 0, false},
    {30, 31, 30, 10, 0, 0, 1, -1, 0, false},
    {30, 32, 30, 11, 0, 0, 1, -1, 0, false},
    {30, 32, 30, 12, 0, 0, 1, -1, 0, false},
    {30, 32, 30, 13, 0, 0, 1, -1, 0, false},
    {20, 20, 20, 0, -1128, -240, -4, -1, 0, false},
    {21, 20, 20, 0, 1128, -240, -4, -1, 1, false},
    {22, 20, 20, 3, -1128, -240, 4, 2, 0, false},
    {23, 20, 20, 3, 1128, -240, 4, 2, 1, false},
};

// The table has 19 rows, so BossList[0] cells 0 to 18 are used.
constexpr int FirstFormPartCount = static_cast<int>(sizeof(FirstFormParts) / sizeof(FirstFormParts[0]));

// Sizes come from the first form's sprite set entry at group + 5 and group + 6. For group 30 these
// are 35 and 36.
int PartWidth(int group) { return SpriteSetTable[ObjectKind::Boss12FirstForm].frames[group + 5]; }
int PartHeight(int group) { return SpriteSetTable[ObjectKind::Boss12FirstForm].frames[group + 6]; }

// Sets cells from to to - 1 to -1, and does nothing when from >= to.
void ForgetCells(int (&row)[64], int from, int to)
{
    for (int i = from; i < to; i++) {
        row[i] = -1;
    }
}

int SpawnFirstFormPart(int group)
{
    // Centres the part on 1280, 960.
    const int x = WrapWord(1280 - static_cast<int64_t>(PartWidth(group)) / 2);
    const int y = WrapWord(960 - static_cast<int64_t>(PartHeight(group)) / 2);
    return SpawnStageObject(ObjectKind::Boss12FirstForm, x, y, SpawnDepth);
}

int SpawnBoss12FirstForm()
{
    // Started before any part is placed, so it runs even when no part can be placed.
    StartTimedAttack(12, 0);
    // Stays -1 until row 0 is placed.
    int root = -1;
    for (int i = 0; i < FirstFormPartCount; i++) {
        const FirstFormPart& row = FirstFormParts[i];
        const int slot = SpawnFirstFormPart(row.sizeGroup);
        // On failure the cells from this row onward and every link cell are cleared. The slot of
        // row 0 is returned, or -1 if row 0 failed. ForgetBossFightHolders is not called on this
        // path.
        if (slot < 0) {
            // No cell of the form may keep a slot from a former fight.
            ForgetCells(BossList[0], i, FirstFormPartCount);
            for (int j = 1; j <= LinkRows; j++) {
                ForgetCells(BossList[j], 0, LinksPerRow);
            }
            return root;
        }
        GameObject& part = ObjectPool[slot];
        part.state = row.role;
        part.frameBase = row.frameBase;
        if (row.parent >= 0) {
            // phase holds the parent part's slot.
            part.phase = BossList[0][row.parent];
            part.anchorX = row.offsetX;
            part.anchorY = row.offsetY;
            part.anchorZ = row.offsetZ;
        }
        if (row.hitMode >= 0) {
            part.hitMode = row.hitMode;
        }
        if (row.mirrored != 0) {
            part.mirrored = row.mirrored;
        }
        // Only row 8 sets this flag; its box covers the whole picture.
        if (row.wholeHitBox) {
            part.hitX1 = 0;
            part.hitY1 = 0;
            part.hitX2 = PartWidth(row.sizeGroup);
            part.hitY2 = PartHeight(row.sizeGroup);
        }
        if (row.role == RootRole) {
            StartObjectScript(part, 18, 0, 1);
            part.scoreValue = 10000;
            root = slot;
        }
        // Recorded after setup so that later rows can find it as a parent.
        BossList[0][i] = slot;
    }
    for (int j = 1; j <= LinkRows; j++) {
        // Row j = 1 reads BossList[0][15].
        const int parent = BossList[0][FirstAnchorPart - 1 + j];
        for (int k = 0; k < LinksPerRow; k++) {
            const int slot = SpawnFirstFormPart(LinkSizeGroup);
            // Only this link row is cut short. The next row still tries, and if its first spawn
            // fails, that whole row is cleared.
            if (slot < 0) {
                ForgetCells(BossList[j], k, LinksPerRow);
                break;
            }
            GameObject& link = ObjectPool[slot];
            link.state = LinkRole;
            link.frameBase = LinkFrameBase;
            // Links get their parent's slot but no anchor offsets.
            link.phase = parent;
            BossList[j][k] = slot;
        }
    }
    // Called only after both loops complete.
    ForgetBossFightHolders();
    return root;
}

constexpr int MidBossOrbiters = 4;

// Boss 7 back for its mid-stage attacks, just in front of the eye, with its
// linked animation and four orbiters.
int SpawnMidStageBoss7()
{
    // Started before the boss is placed, so it runs even if the spawn fails.
    StartTimedAttack(7, 4);
    const int boss = SpawnStageObject(ObjectKind::Boss7, 2560, 960, ViewDepth - 1);
    if (boss < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[boss];
    object.phase = 99;
    object.hitPoints = 25;
    object.maxHitPoints = 25;
    object.frameBase = 16;
    object.animFrame = 0;
    object.animFrameCount = 1;
    object.animPeriod = 60;
    object.hitMode = 2;
    object.shotKind = ObjectKind::EnemyBulletA;
    object.appearSound = SoundId::EnemyAppearF;
    StartObjectScript(object, 19, 50, 1);
    // Each orbiter stores this kind in state and the boss's slot in phase.
    const int bossKind = object.kind;
    // If the riding animation fails, the boss is returned without orbiters and without the call to
    // ForgetBossFightHolders.
    if (SpawnRidingAnimation(boss, 200, -400, 5) < 0) {
        return boss;
    }
    for (int i = 0; i < MidBossOrbiters; i++) {
        // Orbiters all start at 2660, 1870 at depth 1. A failure ends the loop, and the boss is
        // still returned.
        const int orbiter = SpawnStageObject(ObjectKind::Orbiter, 2660, 1870, 1);
        if (orbiter < 0) {
            break;
        }
        ObjectPool[orbiter].phase = boss;
        ObjectPool[orbiter].state = bossKind;
    }
    ForgetBossFightHolders();
    return boss;
}

// Four fliers at the corners, each with its pulsing attachment.
constexpr CornerSquad Pairs70 = {ObjectKind::SmallEnemyE, 35, {0, 36, 24, 12}, 60, -1, true};
// Same as Pairs70 except that each entry of the four-value list is 48 higher: 0, 36, 24 and 12
// become 48, 84, 72 and 60.
constexpr CornerSquad Pairs71 = {ObjectKind::SmallEnemyE, 35, {48, 84, 72, 60}, 60, -1, true};

}  // namespace

int HandleStage14Event(int code, int x, int y)
{
    StageEventPoint point{};
    // If the event cannot be opened, nothing is spawned.
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 3:
        return SpawnGate(point);
    case 5:
        return SpawnGatePair(point.drift);
    case 6:
        return SpawnGatePair(0);
    case 11:
        // Triples the timeline x in 64 bits before wrapping; a timeline x of 1000 gives 3000.
        SpawnStageGroup(ObjectKind::SmallEnemyD, 1, WrapWord(3 * static_cast<int64_t>(point.timelineX)),
                        point.timelineY, SpawnDepth, 48, 0, 0);
        return -1;
    case 22:
        // y goes in as the group's depth.
        return SpawnRisingGroup(point, ObjectKind::SmallEnemyE, 40, y);
    case 23:
        return SpawnRisingGroup(point, ObjectKind::SmallEnemyD, 60, y);
    case 24:
        return SpawnGlowingTrio();
    case 50:
        return SpawnBoss12();
    case 51:
        return SpawnBoss12FirstForm();
    case 52:
        return SpawnMidStageBoss7();
    case 70:
        return SpawnCornerSquad(Pairs70);
    case 71:
        return SpawnCornerSquad(Pairs71);
    default:
        break;
    }
    // Codes that the switch does not handle fall through to the table; an unknown code gives -1.
    const EventRow* row = FindEventRow(Stage14Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
