// The timeline events of stages 6 to 9: what each code spawns, where, with
// which script start and words; the bonus items and tally, boss 6's visits
// and first form, boss 7, the two ways into the fight with boss 8 and the
// recall; and stage 9's controller on the slots those events leave.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "framework/stage_timeline.h"
#include "objects/ground_plane.h"
#include "objects/spawn.h"
#include "stages/stage_controller.h"
#include "stages/stage_event_fixture.h"
#include "stages/stage_events.h"

namespace {

// One row of the spawn table: a stage and event code, and the objects that event should leave in
// the pool, listed in the order LiveSlots reports their slots, because the check below pairs them
// by index.
struct EventCase {
    int stage;
    int code;
    std::vector<Spawned> spawned;
};

// Fixture that dispatches stage 6 to 9 events straight into the pool. The scroll speeds and kind
// sizes set here are the inputs every expected coordinate in the tables is computed from, so
// changing one means recomputing those numbers.
class Stage6To9EventsTest : public StageEventTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Lateral and forward speed together give the drift noted on the next line. Forward speed
        // must stay nonzero, or known events spawn nothing, as the stopped cases below show.
        ScrollState.lateralSpeed = 3;
        ScrollState.forwardSpeed = 6;  // drift -3040
        // These heights appear in the expected y values, as 1920 - 240 for SoftObstacleA and 1920
        // - 160 for GroundTargetA. The bar's 928 x 280 gives the hit box halves 464 and 140
        // checked in the word table.
        SetKindSize(ObjectKind::SoftObstacleA, 400, 240);
        SetKindSize(ObjectKind::GroundTargetA, 320, 160);
        SetKindSize(ObjectKind::GroundTargetB, 300, 200);
        SetKindSize(ObjectKind::PostObstacle, 400, 1200);
        SetKindSize(ObjectKind::BarObstacle, 928, 280);
    }

    // Filters LiveSlots by kind but keeps its slot order, so two lists taken after one dispatch
    // can be paired index by index, as the effect test pairs each attachment with its enemy.
    static std::vector<int> SlotsOf(int kind)
    {
        std::vector<int> slots;
        for (const int slot : LiveSlots()) {
            if (ObjectPool[slot].kind == kind) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // The dispatcher is given only the code and the point, so the stage has to reach it through
    // the global StageNumber, which is set first. The default point (400, 300) is the timeline
    // point all the table's numbers assume, and the last argument is 0 in every call here.
    static int Dispatch(int stage, int code, int x = 400, int y = 300)
    {
        StageNumber = stage;
        return DispatchStageEvent(code, x, y, 0);
    }

    // Slot 0's anchorY and anchorZ are read as the boss number and the attack an event opened. The
    // tests expect OpenedBoss to give -1 when no boss was opened.
    static int OpenedBoss() { return ObjectPool[0].anchorY; }
    static int OpenedAttack() { return ObjectPool[0].anchorZ; }
};

// Timeline (400, 300): event point (1920 - 3040, 1440) = (-1120, 1440); the
// timeline point (1920, 1440) seen at depth 200 is the world point (4480, -480).
// Post width 400 (half 200, pitch 2912), target width 300, bar 928 x 280.
TEST_F(Stage6To9EventsTest, EventsSpawnTheirKindsAtTheirPlacesWithTheirScripts)
{
    // Template for the attachment that follows some enemies. Untouched skips its script checks,
    // and at() gives each copy its enemy's position.
    const Spawned effect = {ObjectKind::PulsingAttachment, 0, 0, 800, Untouched, 0, 0};
    // Builds an enemy expected at depth 800 with timer 1, the shape shared by every entry built
    // with it.
    const auto corner = [](int kind, int x, int y, int pattern, int step) {
        return Spawned{kind, x, y, 800, pattern, step, 1};
    };
    // Takes its Spawned by value, so the shared template is left unchanged and only the returned
    // copy moves.
    const auto at = [](Spawned s, int x, int y) {
        s.x = x;
        s.y = y;
        return s;
    };
    // Entries within a case follow slot order, so each effect is listed right after the enemy it
    // follows. The posts of stage 7 code 5 step by the pitch 2912: -6024 + 2912 = -3112, then
    // -200, and so on up to 8536. Drifting kinds sit at the event x of -1120. Entries marked as
    // using the timeline's x take it without drift, some of them scaled, as in stage 7 code 11,
    // where 5760 = 3 x 1920.
    const EventCase cases[] = {
        // Items stand at the timeline point whatever the drift.
        {6, 1, {{ObjectKind::BonusItem, 1920, 1440, 800, Untouched, 0, 0}}},
        {6, 3, {{ObjectKind::BonusItem, 1920, 1440, 800, Untouched, 0, 0}}},
        {7, 1, {{ObjectKind::PostObstacle, -1120, 0, 800, Untouched, 0, 0}}},
        {7, 2, {{ObjectKind::PostObstacle, -2760, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 5320, 0, 800, Untouched, 0, 0}}},
        {7, 3, {{ObjectKind::PostObstacle, -2760, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 1080, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 5320, 0, 800, Untouched, 0, 0}}},
        {7, 4, {{ObjectKind::PostObstacle, 440, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 1720, 0, 800, Untouched, 0, 0}}},
        {7, 5, {{ObjectKind::PostObstacle, -6024, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, -3112, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, -200, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 2712, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 5624, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 8536, 0, 800, Untouched, 0, 0}}},
        {7, 8, {{ObjectKind::TrackingMine, -1120, 1440, 800, Untouched, 0, 0}}},
        {7, 9, {{ObjectKind::SoftObstacleA, -1120, 1920 - 240, 800, Untouched, 0, 0}}},
        // Three times the timeline's x, no drift.
        {7, 11, {{ObjectKind::SmallEnemyD, 5760, 1440, 800, 48, -1, 1}}},
        {7, 12, {{ObjectKind::SmallEnemyD, 16880, -6080, 800, 48, -1, 1},
                 {ObjectKind::SmallEnemyD, 16880, -6080, 800, 48, -1, 71},
                 {ObjectKind::SmallEnemyD, 16880, -6080, 800, 48, -1, 141}}},
        {7, 13, {corner(ObjectKind::SmallEnemyD, -16320, -36480, 77, -1),
                 corner(ObjectKind::SmallEnemyD, 1280, -36480, 77, -1),
                 corner(ObjectKind::SmallEnemyD, 18880, -36480, 77, -1)}},
        {7, 14, {{ObjectKind::SmallEnemyD, 2660, 1870, 1, 72, 19, 1},
                 {ObjectKind::SmallEnemyD, 2660, 1870, 1, 72, 19, 31},
                 {ObjectKind::SmallEnemyD, 2660, 1870, 1, 72, 19, 61},
                 {ObjectKind::SmallEnemyD, 2660, 1870, 1, 72, 19, 91}}},
        {7, 17, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 19, 1},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 19, 21},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 19, 41},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 19, 61},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 19, 81},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 19, 101}}},
        {7, 18, {{ObjectKind::CarrierEnemy, 2660, 1870, 1, 70, -1, 1}}},
        {7, 19, {{ObjectKind::SmallEnemyA, 1920, 1440, 800, 66, -1, 1}}},
        {7, 20, {{ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, -1, 1},
                 {ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, -1, 71},
                 {ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, -1, 141}}},
        {7, 23, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 71, 19, 1}}},
        {7, 24, {corner(ObjectKind::SmallEnemyA, 1280, -10880, 58, -1), at(effect, 1280, -10880),
                 corner(ObjectKind::SmallEnemyA, 1280, -10880, 58, 29), at(effect, 1280, -10880),
                 corner(ObjectKind::SmallEnemyA, 1280, -10880, 58, 59), at(effect, 1280, -10880)}},
        {7, 27, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 1},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 21},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 41},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 61},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 81},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 101}}},
        {7, 28, {corner(ObjectKind::SmallEnemyG, 1280, -10880, 55, -1),
                 corner(ObjectKind::SmallEnemyG, -18320, -10880, 55, 19),
                 corner(ObjectKind::SmallEnemyG, 20880, -10880, 55, 39)}},
        {7, 31, {corner(ObjectKind::SmallEnemyD, 1280, -4480, 67, 19)}},
        {8, 2, {{ObjectKind::PostObstacle, -2760, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 5320, 0, 800, Untouched, 0, 0}}},
        {8, 3, {{ObjectKind::GroundTargetB, -2710, 0, 800, Untouched, 0, 0},
                {ObjectKind::GroundTargetB, 5270, 0, 800, Untouched, 0, 0}}},
        {8, 4, {{ObjectKind::GroundTargetB, -2710, 0, 800, Untouched, 0, 0},
                {ObjectKind::GroundTargetB, -1430, 0, 800, Untouched, 0, 0},
                {ObjectKind::GroundTargetB, -150, 0, 800, Untouched, 0, 0},
                {ObjectKind::GroundTargetB, 1130, 0, 800, Untouched, 0, 0},
                {ObjectKind::GroundTargetB, 2410, 0, 800, Untouched, 0, 0},
                {ObjectKind::GroundTargetB, 3690, 0, 800, Untouched, 0, 0},
                {ObjectKind::GroundTargetB, 5270, 0, 800, Untouched, 0, 0}}},
        {8, 6, {{ObjectKind::TrackingMine, -1120, 1440, 800, Untouched, 0, 0}}},
        {8, 10, {corner(ObjectKind::SmallEnemyE, -16320, -20480, 69, -1), at(effect, -16320, -20480),
                 corner(ObjectKind::SmallEnemyE, -16320, -4480, 69, 19), at(effect, -16320, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -4480, 69, 39), at(effect, 18880, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -20480, 69, 59), at(effect, 18880, -20480)}},
        {8, 21, {{ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 19, 1},
                 {ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 19, 71},
                 {ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 19, 141}}},
        // Spawners at the timeline point itself, at depth 200.
        {8, 33, {{ObjectKind::RepeatSpawner, 1920, 1440, 200, 42, -1, 1}}},
        {8, 38, {{ObjectKind::RepeatSpawner, 1920, 1440, 200, 42, 25, 1}}},
        {8, 44, {{ObjectKind::RepeatSpawner, 1920, 1440, 200, 42, 34, 1}}},
        {8, 45, {corner(ObjectKind::SmallEnemyD, 23680, -12480, 41, -1)}},
        {8, 46, {corner(ObjectKind::SmallEnemyD, -21120, -12480, 41, 19)}},
        {8, 47, {{ObjectKind::SmallEnemyD, 2400, 400, 0, 40, -1, 1}}},
        {8, 48, {{ObjectKind::SmallEnemyD, 160, 400, 0, 40, 19, 1}}},
        {9, 1, {{ObjectKind::GroundTargetA, -1120, 1920 - 160, 800, Untouched, 0, 0}}},
        {9, 2, {{ObjectKind::PostObstacle, -1120, 0, 800, Untouched, 0, 0}}},
        {9, 3, {{ObjectKind::PostObstacle, -2760, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 5320, 0, 800, Untouched, 0, 0}}},
        // Clusters about the timeline's x, no drift.
        {9, 4, {{ObjectKind::PostObstacle, 1520, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 1920, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 2320, 0, 800, Untouched, 0, 0}}},
        {9, 5, {{ObjectKind::PostObstacle, 720, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 1920, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 2320, 0, 800, Untouched, 0, 0}}},
        {9, 6, {{ObjectKind::PostObstacle, 1520, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 1920, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 3120, 0, 800, Untouched, 0, 0}}},
        {9, 7, {{ObjectKind::BarObstacle, 1920, 1920 - 140, 800, Untouched, 0, 0}}},
        {9, 25, {{ObjectKind::BarObstacle, 1920, 140, 800, Untouched, 0, 0}}},
        {9, 29, {{ObjectKind::BarObstacle, 1920, 1440, 800, Untouched, 0, 0}}},
        {9, 8, {{ObjectKind::GroundTargetB, -1120, 1440, 800, Untouched, 0, 0}}},
        {9, 9, {{ObjectKind::SoftObstacleA, -1120, 1920 - 240, 800, Untouched, 0, 0}}},
        {9, 10, {corner(ObjectKind::SmallEnemyE, -16320, -20480, 69, -1), at(effect, -16320, -20480),
                 corner(ObjectKind::SmallEnemyE, -16320, -4480, 69, 19), at(effect, -16320, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -4480, 69, 39), at(effect, 18880, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -20480, 69, 59), at(effect, 18880, -20480)}},
        {9, 13, {corner(ObjectKind::SmallEnemyD, -16320, -36480, 77, -1),
                 corner(ObjectKind::SmallEnemyD, 1280, -36480, 77, -1),
                 corner(ObjectKind::SmallEnemyD, 18880, -36480, 77, -1)}},
        {9, 18, {{ObjectKind::SmallEnemyE, 1920, 1440, 800, 66, 19, 1}}},
        {9, 19, {{ObjectKind::SmallEnemyE, 1920, 1440, 800, 66, -1, 1}}},
        {9, 20, {{ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, 39, 1},
                 {ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, 39, 71},
                 {ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, 39, 141}}},
        {9, 21, {{ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 69, 1},
                 {ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 69, 71},
                 {ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 69, 141}}},
        {9, 26, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 39, 1},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 39, 21},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 39, 41},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 39, 61},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 39, 81},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 39, 101}}},
        {9, 40, {{ObjectKind::RepeatSpawner, 1920, 1440, 200, 42, 28, 1}}},
        {9, 48, {{ObjectKind::SmallEnemyD, 160, 400, 0, 40, 19, 1}}},
        {9, 70, {corner(ObjectKind::SmallEnemyE, -16320, -20480, 35, -1), at(effect, -16320, -20480),
                 corner(ObjectKind::SmallEnemyE, -16320, -4480, 35, 35), at(effect, -16320, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -4480, 35, 23), at(effect, 18880, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -20480, 35, 11), at(effect, 18880, -20480)}},
        {9, 71, {corner(ObjectKind::SmallEnemyE, -16320, -20480, 35, 47), at(effect, -16320, -20480),
                 corner(ObjectKind::SmallEnemyE, -16320, -4480, 35, 83), at(effect, -16320, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -4480, 35, 71), at(effect, 18880, -4480),
                 corner(ObjectKind::SmallEnemyE, 18880, -20480, 35, 59), at(effect, 18880, -20480)}},
        {9, 73, {{ObjectKind::SmallEnemyE, 1280, 1600, 5, 34, 29, 1}}},
        {9, 74, {{ObjectKind::SmallEnemyD, 1920, 1440, 5, 33, -1, 1}}},
        {9, 77, {{ObjectKind::SmallEnemyD, 1920, 1440, 5, 33, 29, 1}}},
    };
    // Each case starts from a cleared pool, so every live slot belongs to this one event, and
    // every event in the table must return -1. ASSERT_EQ on the count returns from the whole test,
    // so a wrong count also hides the checks of every later case.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code);
        ClearPool();
        EXPECT_EQ(Dispatch(c.stage, c.code), -1);
        const std::vector<int> slots = LiveSlots();
        ASSERT_EQ(slots.size(), c.spawned.size());
        for (size_t i = 0; i < slots.size(); i++) {
            SCOPED_TRACE(i);
            const GameObject& object = ObjectPool[slots[i]];
            const Spawned& want = c.spawned[i];
            EXPECT_EQ(object.kind, want.kind);
            EXPECT_EQ(object.posX, want.x);
            EXPECT_EQ(object.posY, want.y);
            EXPECT_EQ(object.posZ, want.z);
            // Kinds marked Untouched are checked only for kind and position; their script pattern,
            // step and timer are not compared.
            if (want.pattern != Untouched) {
                EXPECT_EQ(object.scriptPattern, want.pattern);
                EXPECT_EQ(object.scriptStep, want.step);
                EXPECT_EQ(object.stepTimer, want.timer);
            }
        }
    }
}

// Names one field of one spawned object. member indexes the event's LiveSlots list, and word is a
// pointer to member, so one loop can read any int field of GameObject; name only labels the trace.
struct WordCase {
    int stage;
    int code;
    int member;  // in slot order
    int GameObject::*word;
    const char* name;
    int value;
};

TEST_F(Stage6To9EventsTest, EventsWriteTheirWordsOverTheSpawnDefaults)
{
    // Members count every spawned object in slot order, effects included. In stage 7 code 24 the
    // list runs enemy, effect, enemy, effect, enemy, effect, so member 4 is the third SmallEnemyA.
    // In stage 9 code 70, member 6 is the fourth SmallEnemyE. Stage 6 codes 1 to 3 place the item
    // with phases 0, 1 and 2.
    const WordCase cases[] = {
        {6, 1, 0, &GameObject::phase, "phase", 0},
        {6, 2, 0, &GameObject::phase, "phase", 1},
        {6, 3, 0, &GameObject::phase, "phase", 2},
        {6, 3, 0, &GameObject::frameBase, "frameBase", 2},
        {7, 6, 0, &GameObject::phase, "phase", 0},
        {7, 7, 0, &GameObject::phase, "phase", 1},
        {8, 8, 0, &GameObject::phase, "phase", 2},
        {7, 24, 4, &GameObject::hitMode, "hitMode", 2},
        {7, 24, 4, &GameObject::animFrameCount, "animFrameCount", 1},
        {7, 24, 4, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletB},
        {7, 24, 4, &GameObject::blockSound, "blockSound", SoundId::HitNoDamage},
        {7, 24, 4, &GameObject::damageSound, "damageSound", -1},
        {7, 24, 4, &GameObject::appearSound, "appearSound", 25},
        {7, 24, 4, &GameObject::shotSound, "shotSound", 26},
        {9, 28, 2, &GameObject::frameBase, "frameBase", 0},
        {8, 35, 0, &GameObject::shotKind, "shotKind", 111},
        {8, 35, 0, &GameObject::shotSound, "shotSound", SoundId::BossShot},
        {9, 43, 0, &GameObject::anchorZ, "anchorZ", ObjectKind::SmallEnemyE},
        {9, 20, 2, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {9, 21, 1, &GameObject::shotSound, "shotSound", SoundId::EnemyShotD},
        {9, 70, 6, &GameObject::fireTimer, "fireTimer", 60},
        {9, 71, 0, &GameObject::fireTimer, "fireTimer", 60},
        // A spinning bar: a circle of the bar's half width, eight frames.
        {9, 29, 0, &GameObject::graphicHandle, "graphicHandle", -1},
        {9, 29, 0, &GameObject::animFrameCount, "animFrameCount", 8},
        {9, 29, 0, &GameObject::animPeriod, "animPeriod", 3},
        {9, 29, 0, &GameObject::hitShape, "hitShape", 1},
        {9, 29, 0, &GameObject::hitX1, "hitX1", 464},
        {9, 29, 0, &GameObject::hitY1, "hitY1", 140},
        {9, 29, 0, &GameObject::hitX2, "hitX2", 270},  // trunc(sqrt(464^2 + 280^2)) / 2
        {9, 7, 0, &GameObject::hitY2, "hitY2", 464},
    };
    // Only the written fields matter here, so the dispatch result is ignored. ASSERT_LT keeps the
    // index inside the list, but when it fails it ends the whole test.
    for (const WordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code << " " << c.name);
        ClearPool();
        Dispatch(c.stage, c.code);
        const std::vector<int> slots = LiveSlots();
        ASSERT_LT(c.member, static_cast<int>(slots.size()));
        EXPECT_EQ(ObjectPool[slots[c.member]].*c.word, c.value);
    }
}

// Stage 7 code 24 and stage 9 code 70 each pair every enemy with an attachment. The attachment's
// phase holds that enemy's slot, its state holds the enemy's kind, and its anchorZ is 1. Bars of
// stage 9 play the launch sound once each.
TEST_F(Stage6To9EventsTest, EffectsFollowTheirParentsAndBarsAreLaunchedWithASound)
{
    for (const int stage : {7, 9}) {
        ClearPool();
        Dispatch(stage, stage == 7 ? 24 : 70);
        const int kind = stage == 7 ? ObjectKind::SmallEnemyA : ObjectKind::SmallEnemyE;
        const std::vector<int> enemies = SlotsOf(kind);
        const std::vector<int> effects = SlotsOf(ObjectKind::PulsingAttachment);
        // Equal counts and the pairing by index rely on SlotsOf keeping slot order and on the nth
        // attachment belonging to the nth enemy.
        ASSERT_EQ(effects.size(), enemies.size());
        for (size_t i = 0; i < effects.size(); i++) {
            EXPECT_EQ(ObjectPool[effects[i]].phase, enemies[i]);
            EXPECT_EQ(ObjectPool[effects[i]].state, kind);
            EXPECT_EQ(ObjectPool[effects[i]].anchorZ, 1);
        }
    }
    // Codes 7 and 25 each launch one bar, which gives two plays of the launch sound.
    ClearPool();
    Dispatch(9, 7);
    Dispatch(9, 25);
    EXPECT_EQ(EffectPlays(SoundId::ObstacleLaunch), 2);

    // A bar without room is not launched.
    LeaveRoomFor(0);
    Dispatch(9, 29);
    EXPECT_EQ(EffectPlays(SoundId::ObstacleLaunch), 2);
}

// Two lists of events that must return -1 and leave only the one object already live: codes a
// stage has no entry for, and known codes dispatched while forward speed is 0.
TEST_F(Stage6To9EventsTest, CodesWithoutAnEntryOrWithoutForwardMotionDoNothing)
{
    struct Event {
        int stage;
        int code;
    };
    // Gaps between known codes, codes past each stage's last one, zero, negatives and both int
    // limits all have to come out as unknown.
    const Event unknown[] = {
        {6, 0},  {6, 4},  {6, 11}, {6, 49}, {6, 51}, {6, -1}, {7, 10}, {7, 25}, {7, 29}, {7, 33}, {7, 40},
        {7, 47}, {7, 51}, {7, 62}, {8, 25}, {8, 29}, {8, 49}, {8, 51}, {8, 60}, {9, 49}, {9, 52}, {9, 61},
        {9, 63}, {9, 69}, {9, 78}, {9, 0},  {9, INT_MIN}, {8, INT_MAX},
    };
    // All but one slot are free, so LiveCount staying at 1 shows that nothing was spawned even
    // though there was room.
    LeaveRoomFor(ObjectPoolSize - 1);
    // The item count word starts at zero, so an unknown code that counted an item would show up at
    // the end.
    SceneWork[4] = 0;
    for (const Event& e : unknown) {
        SCOPED_TRACE(testing::Message() << "stage " << e.stage << " event " << e.code);
        EXPECT_EQ(Dispatch(e.stage, e.code), -1);
        EXPECT_EQ(LiveCount(), 1);
    }
    EXPECT_EQ(SceneWork[4], 0);

    // With forward speed 0, even known codes do nothing. Nothing is spawned, no boss is opened,
    // and the mount holder, item count, floor tint target and launch sound all stay unchanged.
    // Even the recall code 62 returns -1 here instead of its marker.
    ScrollState.forwardSpeed = 0;
    SceneWork[0] = 7;
    GroundTints.floorTarget[0] = 1;
    const Event stopped[] = {{6, 1}, {6, 50}, {7, 13}, {7, 48}, {7, 50}, {8, 50}, {8, 33}, {9, 7},
                             {9, 50}, {9, 51}, {9, 60}, {9, 62}, {9, 70}};
    for (const Event& e : stopped) {
        SCOPED_TRACE(testing::Message() << "stage " << e.stage << " event " << e.code);
        EXPECT_EQ(Dispatch(e.stage, e.code), -1);
        EXPECT_EQ(LiveCount(), 1);
    }
    EXPECT_EQ(OpenedBoss(), -1);
    EXPECT_EQ(SceneWork[0], 7);
    EXPECT_EQ(SceneWork[4], 0);
    EXPECT_EQ(GroundTints.floorTarget[0], 1);
    EXPECT_EQ(EffectPlays(SoundId::ObstacleLaunch), 0);
}

// Each stage 6 item code adds one to SceneWork[4] when its item is placed, and a repeated code
// counts again, so four dispatches give 4. A refused item adds nothing.
TEST_F(Stage6To9EventsTest, ItemsAreCountedOnlyWhenPlacedAndTheTallySendsOnlyTheStagesMountAway)
{
    SceneWork[4] = 0;
    ScrollState.lateralSpeed = -9;
    for (const int code : {1, 2, 3, 2}) {
        Dispatch(6, code);
    }
    EXPECT_EQ(SceneWork[4], 4);
    EXPECT_EQ(SlotsOf(ObjectKind::BonusItem).size(), 4u);

    // With the pool full, the item is refused, the dispatch returns -1, and the count stays at 4.
    LeaveRoomFor(0);
    SceneWork[4] = 4;
    EXPECT_EQ(Dispatch(6, 1), -1);
    EXPECT_EQ(SceneWork[4], 4);

    // The tally ends the timeline; the mount turns to leave.
    ClearPool();
    // SceneWork[0] holds the mount's slot. The tally dispatch returns the tally's own slot and
    // sets the mount's phase to 4 and its script to pattern 49, step 49, timer 1.
    const int mount = SpawnObject(ObjectKind::FlyingMount, 1280, 960, SpawnDepth);
    SceneWork[0] = mount;
    const int tally = Dispatch(6, 50);
    ASSERT_NE(ObjectOfKind(tally, ObjectKind::BonusTally), nullptr);
    EXPECT_EQ(ObjectPool[mount].phase, 4);
    EXPECT_EQ(ObjectPool[mount].scriptPattern, 49);
    EXPECT_EQ(ObjectPool[mount].scriptStep, 49);
    EXPECT_EQ(ObjectPool[mount].stepTimer, 1);

    // A word that names no mount (none found room at the stage's start, an
    // old slot now holds something else, or a number beyond the pool) is
    // left alone, and so is the object in that slot.
    for (const int word : {-1, 5, ObjectPoolSize, INT_MAX}) {
        SCOPED_TRACE(word);
        ClearPool();
        FillPool(ObjectKind::SmallEnemyD);
        for (int slot = 250; slot < ObjectPoolSize; slot++) {
            ObjectPool[slot] = GameObject{};
        }
        ObjectPool[5].phase = 1;
        ObjectPool[5].scriptPattern = 77;
        SceneWork[0] = word;
        const int other = Dispatch(6, 50);
        EXPECT_NE(ObjectOfKind(other, ObjectKind::BonusTally), nullptr);
        EXPECT_EQ(ObjectPool[5].phase, 1);
        EXPECT_EQ(ObjectPool[5].scriptPattern, 77);
    }

    // No room for the tally: no cue, the mount stays.
    LeaveRoomFor(0);
    // Slot 7 is made a mount by hand because no room is left to spawn one. Its phase 0 must
    // survive the refused tally.
    ObjectPool[7] = GameObject{};
    ObjectPool[7].kind = ObjectKind::FlyingMount;
    SceneWork[0] = 7;
    EXPECT_EQ(Dispatch(6, 50), -1);
    EXPECT_EQ(ObjectPool[7].phase, 0);
}

// LeaveRoomFor(room) leaves exactly the last room slots free, and the loop reads them in order, so
// the posts that fit are the first ones of each row. For example, stage 7 code 5 with 3 free slots
// keeps -6024, -3112 and -200 of its six posts.
TEST_F(Stage6To9EventsTest, RowsCutShortKeepTheirFirstPosts)
{
    struct RoomCase {
        int stage;
        int code;
        int room;
        std::vector<int> xs;
    };
    const RoomCase cases[] = {
        {7, 5, 3, {-6024, -3112, -200}},
        {7, 3, 2, {-2760, 1080}},
        {8, 4, 4, {-2710, -1430, -150, 1130}},
        {9, 5, 1, {720}},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code);
        LeaveRoomFor(c.room);
        // Sound calls are cleared for each case, so the single Refused play belongs to this row
        // alone.
        HeadlessClearSoundCalls();
        Dispatch(c.stage, c.code);
        std::vector<int> xs;
        for (int slot = ObjectPoolSize - c.room; slot < ObjectPoolSize; slot++) {
            xs.push_back(ObjectPool[slot].posX);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(EffectPlays(SoundId::Refused), 1);  // one refusal ends the row
    }
}

// Stage 7 codes 48 and 49 open boss 6 with attack 4 or 5. Each places one Boss6 with phase 99 and
// pattern 47 at its own point and step, and records it in BossList row 0 entry 1. It then attaches
// four orbiters at the boss's x and depth and clears both holder words. Both return -1, so the
// timeline keeps running.
TEST_F(Stage6To9EventsTest, BossSixVisitsWithFourOrbitersAndTheTimelineGoesOn)
{
    struct Visit {
        int code;
        int x;
        int y;
        int step;
        int attack;
    };
    for (const Visit& v : {Visit{48, -11720, -26080, 39, 4}, Visit{49, -8320, -20480, -1, 5}}) {
        SCOPED_TRACE(v.code);
        // One object is live and the rest are free, and both holders are set beforehand, so their
        // clearing to -1 is visible.
        LeaveRoomFor(ObjectPoolSize - 1);
        SceneWork[0] = 7;
        SceneWork[1] = 8;
        EXPECT_EQ(Dispatch(7, v.code), -1);
        EXPECT_EQ(OpenedBoss(), 6);
        EXPECT_EQ(OpenedAttack(), v.attack);
        const std::vector<int> bosses = SlotsOf(ObjectKind::Boss6);
        ASSERT_EQ(bosses.size(), 1u);
        const GameObject& boss = ObjectPool[bosses[0]];
        EXPECT_EQ(boss.posX, v.x);
        EXPECT_EQ(boss.posY, v.y);
        EXPECT_EQ(boss.posZ, SpawnDepth);
        EXPECT_EQ(boss.phase, 99);
        EXPECT_EQ(boss.scriptPattern, 47);
        EXPECT_EQ(boss.scriptStep, v.step);
        EXPECT_EQ(BossList[0][1], bosses[0]);
        const std::vector<int> orbiters = SlotsOf(ObjectKind::Orbiter);
        ASSERT_EQ(orbiters.size(), 4u);
        for (const int orbiter : orbiters) {
            EXPECT_EQ(ObjectPool[orbiter].phase, bosses[0]);
            EXPECT_EQ(ObjectPool[orbiter].state, ObjectKind::Boss6);
            EXPECT_EQ(ObjectPool[orbiter].posX, boss.posX);
            EXPECT_EQ(ObjectPool[orbiter].posZ, boss.posZ);
        }
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
    }

    // Room for the boss and two orbiters: the holders are cleared all the same.
    LeaveRoomFor(3);
    SceneWork[0] = 7;
    // The boss and two orbiters fill the three free slots. The other two orbiters are dropped
    // without stopping the event.
    EXPECT_EQ(Dispatch(7, 49), -1);
    EXPECT_EQ(SlotsOf(ObjectKind::Orbiter).size(), 2u);
    EXPECT_EQ(SceneWork[0], -1);

    // No room for the boss: the attack opens, the holders stay, and the
    // boss entry names nothing of an earlier visit.
    LeaveRoomFor(0);
    SceneWork[0] = 7;
    BossList[0][1] = 123;
    EXPECT_EQ(Dispatch(7, 48), -1);
    EXPECT_EQ(OpenedAttack(), 4);
    EXPECT_EQ(SceneWork[0], 7);
    EXPECT_EQ(BossList[0][1], -1);
}

// Stage 7 code 50 opens boss 6 at attack 0 and places the first form at (1280, 960), depth
// SpawnDepth - 80. It records the form in entry 0 and two tethered pods in entries 1 and 2, clears
// SceneWork[1], and returns the form's slot.
TEST_F(Stage6To9EventsTest, BossSixsFirstFormBringsTwoPodsAndIsTheCue)
{
    LeaveRoomFor(ObjectPoolSize - 1);
    SceneWork[1] = 8;
    const int form = Dispatch(7, 50);
    ASSERT_NE(ObjectOfKind(form, ObjectKind::Boss6FirstForm), nullptr);
    EXPECT_EQ(OpenedBoss(), 6);
    EXPECT_EQ(OpenedAttack(), 0);
    EXPECT_EQ(ObjectPool[form].posX, 1280);
    EXPECT_EQ(ObjectPool[form].posY, 960);
    EXPECT_EQ(ObjectPool[form].posZ, SpawnDepth - 80);
    EXPECT_EQ(ObjectPool[form].scriptPattern, 46);
    EXPECT_EQ(ObjectPool[form].scriptStep, -1);
    EXPECT_EQ(BossList[0][0], form);
    // The pods are found only through BossList entries 1 and 2, so those entries must name the pod
    // slots themselves.
    const GameObject* left = ObjectOfKind(BossList[0][1], ObjectKind::Boss6TetheredPod);
    const GameObject* right = ObjectOfKind(BossList[0][2], ObjectKind::Boss6TetheredPod);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The two pods differ in anchorX, -440 on the left and 480 on the right, and in mirrored, 0
    // and 1.
    EXPECT_EQ(left->anchorX, -440);
    EXPECT_EQ(left->anchorY, 440);
    EXPECT_EQ(left->anchorZ, -2);
    EXPECT_EQ(left->mirrored, 0);
    EXPECT_EQ(right->anchorX, 480);
    EXPECT_EQ(right->mirrored, 1);
    EXPECT_EQ(SceneWork[1], -1);

    // Room for the form and one pod: the form is still the cue, and entry 2
    // names no pod of an earlier fight.
    BossList[0][2] = 42;
    // The two free slots are the last two: the form takes ObjectPoolSize - 2 and the single pod
    // takes the last slot. Here SceneWork[1] keeps 8, while the case with both pods placed clears
    // it.
    LeaveRoomFor(2);
    SceneWork[1] = 8;
    EXPECT_EQ(Dispatch(7, 50), ObjectPoolSize - 2);
    EXPECT_EQ(BossList[0][1], ObjectPoolSize - 1);
    EXPECT_EQ(BossList[0][2], -1);
    EXPECT_EQ(SceneWork[1], 8);

    // With no room, the dispatch returns -1 and all three entries are reset to -1.
    LeaveRoomFor(0);
    EXPECT_EQ(Dispatch(7, 50), -1);
    for (int entry = 0; entry <= 2; entry++) {
        EXPECT_EQ(BossList[0][entry], -1) << entry;
    }
}

// Stage 8 code 50 places boss 7, returns its slot, and records that slot in both entry 0 and entry
// 1. It clears SceneWork[0] and opens no boss attack. It adds one linked animation that follows
// the boss through its phase and state.
TEST_F(Stage6To9EventsTest, BossSevenIsTheCueWithOrWithoutItsAnimation)
{
    LeaveRoomFor(ObjectPoolSize - 1);
    SceneWork[0] = 7;
    const int boss = Dispatch(8, 50);
    ASSERT_NE(ObjectOfKind(boss, ObjectKind::Boss7), nullptr);
    EXPECT_EQ(ObjectPool[boss].posZ, SpawnDepth - 80);
    EXPECT_EQ(ObjectPool[boss].scriptPattern, 43);
    EXPECT_EQ(ObjectPool[boss].scriptStep, -1);
    EXPECT_EQ(BossList[0][0], boss);
    EXPECT_EQ(BossList[0][1], boss);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(OpenedBoss(), -1);  // boss 7 opens its own attacks
    const std::vector<int> animations = SlotsOf(ObjectKind::LinkedAnimation);
    ASSERT_EQ(animations.size(), 1u);
    const GameObject& animation = ObjectPool[animations[0]];
    EXPECT_EQ(animation.phase, boss);
    EXPECT_EQ(animation.state, ObjectKind::Boss7);
    EXPECT_EQ(animation.animPeriod, 2);
    EXPECT_EQ(animation.anchorX, 200);
    EXPECT_EQ(animation.anchorY, -400);
    EXPECT_EQ(animation.anchorZ, 5);
    EXPECT_EQ(animation.posZ, SpawnDepth - 80);

    // With one free slot, the boss is placed and the holder cleared, but the animation is dropped.
    LeaveRoomFor(1);
    SceneWork[0] = 7;
    EXPECT_EQ(Dispatch(8, 50), ObjectPoolSize - 1);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_TRUE(SlotsOf(ObjectKind::LinkedAnimation).empty());

    // With no room, the dispatch returns -1, both entries are reset to -1, and the holder keeps 7.
    LeaveRoomFor(0);
    SceneWork[0] = 7;
    EXPECT_EQ(Dispatch(8, 50), -1);
    EXPECT_EQ(BossList[0][0], -1);
    EXPECT_EQ(BossList[0][1], -1);
    EXPECT_EQ(SceneWork[0], 7);
}

// Stage 9 code 51 places boss 8's first form, opens boss 8 at attack 0, and clears SceneWork[0].
// Code 50 places the full boss without opening anything, and clears SceneWork[1] instead.
TEST_F(Stage6To9EventsTest, StageNinesFightOpensWithEitherFormAndTheRecallIsAMarker)
{
    LeaveRoomFor(ObjectPoolSize - 1);
    SceneWork[0] = 7;
    const int form = Dispatch(9, 51);
    ASSERT_NE(ObjectOfKind(form, ObjectKind::Boss8FirstForm), nullptr);
    EXPECT_EQ(OpenedBoss(), 8);
    EXPECT_EQ(OpenedAttack(), 0);
    EXPECT_EQ(ObjectPool[form].scriptPattern, 36);
    EXPECT_EQ(ObjectPool[form].posZ, SpawnDepth - 80);
    EXPECT_EQ(SceneWork[0], -1);

    // The full boss goes in at (1280, 960) with pattern 39 and is recorded in entry 1.
    LeaveRoomFor(ObjectPoolSize - 1);
    SceneWork[1] = 8;
    const int boss = Dispatch(9, 50);
    ASSERT_NE(ObjectOfKind(boss, ObjectKind::Boss8), nullptr);
    EXPECT_EQ(ObjectPool[boss].posX, 1280);
    EXPECT_EQ(ObjectPool[boss].posY, 960);
    EXPECT_EQ(ObjectPool[boss].scriptPattern, 39);
    EXPECT_EQ(BossList[0][1], boss);
    EXPECT_EQ(OpenedBoss(), -1);
    EXPECT_EQ(SceneWork[1], -1);

    // Without room, the first form still opens attack 0 but returns -1. The full boss resets entry
    // 1 to -1 and leaves SceneWork[1] at 8.
    LeaveRoomFor(0);
    SceneWork[1] = 8;
    BossList[0][1] = 77;
    EXPECT_EQ(Dispatch(9, 51), -1);
    EXPECT_EQ(OpenedAttack(), 0);  // opened all the same
    EXPECT_EQ(Dispatch(9, 50), -1);
    EXPECT_EQ(BossList[0][1], -1);
    EXPECT_EQ(SceneWork[1], 8);

    // The recall spawns nothing, even with room.
    LeaveRoomFor(ObjectPoolSize - 1);
    // 999 is a marker returned by the recall, not the slot of a spawned object, and LiveCount
    // stays at 1.
    EXPECT_EQ(Dispatch(9, 62), 999);
    EXPECT_EQ(LiveCount(), 1);
}

// Stage 9 code 60 sets the floor and ceiling tint targets to 255, 10, 10 in every case. It writes
// state 3 to the scroller named by GroundScrollerObject, but not to a slot holding another kind or
// to a word outside the pool.
TEST_F(Stage6To9EventsTest, RedGroundBlendsTheScrollerOnlyWhenItsWordNamesIt)
{
    const int scroller = SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    // Spawning a GroundScroller records its slot in GroundScrollerObject, which is the word code
    // 60 reads.
    ASSERT_EQ(GroundScrollerObject, scroller);
    ObjectPool[scroller].state = 0;
    EXPECT_EQ(Dispatch(9, 60), -1);
    EXPECT_EQ(ObjectPool[scroller].state, 3);
    for (int channel = 0; channel < 3; channel++) {
        EXPECT_EQ(GroundTints.floorTarget[channel], channel == 0 ? 255 : 10);
        EXPECT_EQ(GroundTints.ceilingTarget[channel], channel == 0 ? 255 : 10);
    }

    // A word left from another scene: the slot's object keeps its state, the
    // targets are still set.
    const int enemy = SpawnObject(ObjectKind::SmallEnemyD, 0, 0, 800);
    ObjectPool[enemy].state = 1;
    // floorTarget[1] is zeroed on each round, so the rewrite to 10 is seen for every word.
    for (const int word : {enemy, -1, ObjectPoolSize, INT_MIN}) {
        SCOPED_TRACE(word);
        GroundScrollerObject = word;
        GroundTints.floorTarget[1] = 0;
        EXPECT_EQ(Dispatch(9, 60), -1);
        EXPECT_EQ(ObjectPool[enemy].state, 1);
        EXPECT_EQ(GroundTints.floorTarget[1], 10);
    }
}

// Stage 9's controller on what the boss events leave behind.
class Stage9ControllerTest : public Stage6To9EventsTest {
protected:
    // Starts each test with an otherwise empty pool holding the two horizon strips and a stage
    // controller. StageNumber is 9, the timeline is zeroed with its cursor at the start, and the
    // controller is in its Timeline state. Entries a test writes into StageTimeline are then met
    // by the stage 9 update.
    void SetUp() override
    {
        Stage6To9EventsTest::SetUp();
        ResetAllObjectsExcept(-1);
        ScrollState.lateralSpeed = 0;
        StageSequenceCounter = 8;
        HorizonStripFarObject = SpawnObject(ObjectKind::HorizonStripFar, 0, 0, 0);
        HorizonStripNearObject = SpawnObject(ObjectKind::HorizonStripNear, 0, 0, 0);
        controller_ = SpawnObject(ObjectKind::StageController, 0, 0, 0);
        StageNumber = 9;
        // Zeroing the whole timeline gives every entry a test does not write code 0, which the
        // dispatcher treats as unknown.
        std::memset(StageTimeline, 0, sizeof(StageTimeline));
        TimelineCursor = 0;
        Controller().state = ControllerState::Timeline;
    }

    GameObject& Controller() { return ObjectPool[controller_]; }

    // Each call advances the controller's age by one, wrapping at 65536. It then runs one stage 9
    // update on the controller's slot and returns that update's result.
    int Frame()
    {
        Controller().age = (Controller().age + 1) % 65536;
        return UpdateStage9(controller_);
    }

    // Slot of the controller spawned in SetUp, -1 before that.
    int controller_ = -1;
};

// A timeline entry with code 50 puts the Boss8 slot in bossSlot and the controller in Boss. The
// controller keeps that slot for twenty frames even though BossList entry 0 names another live
// object.
TEST_F(Stage9ControllerTest, AFightOpenedByBossEightKeepsItsBossAndFollowsItToTheWithdrawal)
{
    // An earlier fight left a slot in BossList row 0 entry 0 that now holds
    // another object.
    const int old = SpawnObject(ObjectKind::SmallEnemyD, 0, 0, 800);
    BossList[0][0] = old;
    StageTimeline[0] = {50, 320, 240};
    Frame();
    ASSERT_EQ(Controller().state, ControllerState::Boss);
    const int boss = Controller().bossSlot;
    ASSERT_NE(ObjectOfKind(boss, ObjectKind::Boss8), nullptr);
    for (int frame = 0; frame < 20; frame++) {
        Frame();
    }
    EXPECT_EQ(Controller().bossSlot, boss);
    EXPECT_EQ(Controller().state, ControllerState::Boss);
    // A phase of 99 on the boss moves the controller from Boss to Between.
    ObjectPool[boss].phase = 99;
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Between);

    // The recall calls that boss back.
    StageTimeline[TimelineCursor] = {62, 320, 240};
    Frame();
    EXPECT_EQ(ObjectPool[boss].phase, 90);
    EXPECT_EQ(Controller().state, ControllerState::SecondTimeline);
    // The object named by the stale entry keeps its kind through the whole fight.
    EXPECT_EQ(ObjectPool[old].kind, ObjectKind::SmallEnemyD);
}

TEST_F(Stage9ControllerTest, AHandOverWithoutBossEightEndsInTheClearTest)
{
    // Code 51 puts the first form in bossSlot, and the following frame shows the controller in
    // Boss.
    StageTimeline[0] = {51, 320, 240};
    Frame();
    const int form = Controller().bossSlot;
    ASSERT_NE(ObjectOfKind(form, ObjectKind::Boss8FirstForm), nullptr);
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Boss);

    // The first form gives way and its boss finds no room: entry 0 keeps an
    // old slot holding something else, which is never taken for the boss.
    const int stray = SpawnObject(ObjectKind::SmallEnemyD, 0, 0, 800);
    // The form's slot is emptied and entry 0 is pointed at a live SmallEnemyD. The controller
    // stays in Boss but does not take that object as its boss.
    ObjectPool[form] = GameObject{};
    BossList[0][0] = stray;
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Boss);
    EXPECT_NE(Controller().bossSlot, stray);
    // Once the stray's slot is empty too, the controller moves to Sinking.
    ObjectPool[stray] = GameObject{};
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Sinking);
}

// A recall arriving first puts the controller in Boss with bossSlot 999. With 999 also in entry 0
// and one enemy live, it stays in Boss. It moves to Sinking only after that enemy's slot is
// emptied.
TEST_F(Stage9ControllerTest, ARecallBeforeTheBossIsNeverReadAsASlot)
{
    StageTimeline[0] = {62, 320, 240};
    Frame();
    ASSERT_EQ(Controller().state, ControllerState::Boss);
    EXPECT_EQ(Controller().bossSlot, 999);
    const int enemy = SpawnObject(ObjectKind::SmallEnemyD, 0, 0, 800);
    BossList[0][0] = 999;
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Boss);
    ObjectPool[enemy] = GameObject{};
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Sinking);
}

}  // namespace
