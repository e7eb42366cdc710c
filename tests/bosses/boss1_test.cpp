/*
 * Tests the Boss1 update routine and its gun part by calling them frame by frame, outside the
 * dispatcher. The fixture places a player ship, starts timed attack (1, 1), spawns the boss, and
 * takes the gun part's index from SceneWork[3]. Frame copies one dispatcher visit without the
 * script: it advances age, runs UpdateBoss1, then ticks the attack timer. TakeStreamShots clears
 * each frame's EnemyBulletB shots and GroundTrail marks, so every count covers one frame only.
 * Cases cover stream timing, bullet and mark geometry, the shot-speed floor, hit freeze, death
 * capture and the gun part's chain and self-freeing.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "boss_fixture.h"
#include "framework/geometry.h"
#include "objects/scripted_motion.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

class Boss1Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // These sizes fix the boss centre used below: half of 2880 by 1280 gives posX + 1440 and
        // posY + 640.
        SetKindSize(ObjectKind::Boss1, 2880, 1280);
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;
        PlayerRecord.posY = 900;
        PlayerRecord.posZ = 40;
        EnemyShotSpeed = 8;
        StartTimedAttack(1, 1);
        boss = SpawnObject(ObjectKind::Boss1, 1280, 0, 300);
        ASSERT_GE(boss, 0);
        // Spawning Boss1 leaves its gun part's pool index in SceneWork[3]; the tests read and
        // overwrite that slot.
        part = SceneWork[3];
        ASSERT_NE(ObjectOfKind(part, ObjectKind::Boss1Part), nullptr);
        // A distinctive timer value, so the tests can see the boss save it into its own anchorZ,
        // hold the gun at -1 during the streams, and restore 77 afterwards.
        ObjectPool[part].fireTimer = 77;
    }

    GameObject& Boss() { return ObjectPool[boss]; }

    // One boss update as the dispatcher runs it, without the script, and
    // the attack clock's tick.
    int Frame()
    {
        // Age rises before the routine runs, as in the dispatcher, so the even-age track-mark rule
        // sees the new age.
        Boss().age++;
        const int result = UpdateBoss1(boss);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // Frees the shots and marks of the last frame and counts the shots.
    static int TakeStreamShots()
    {
        int shots = 0;
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::EnemyBulletB) {
                shots++;
                // Freeing the slots keeps the pool from filling over long runs and keeps the next
                // frame's count separate.
                object.kind = ObjectKind::FreeSlot;
            }
            if (object.kind == ObjectKind::GroundTrail) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        return shots;
    }

    void StartFiring()
    {
        // Phase 1 is the firing phase; the countdown then rises by one each frame (100 becomes 101
        // in the freeze test).
        Boss().phase = 1;
        Boss().countdown = 0;
    }

    int boss = -1;
    int part = -1;
};

TEST_F(Boss1Test, FiresTwoStraightStreamsAfterAWindUpThenRestsAndMovesOn)
{
    StartFiring();
    std::vector<int> shotsByFrame;
    for (int frame = 1; frame <= 260; frame++) {
        Frame();
        shotsByFrame.push_back(TakeStreamShots());
        if (frame == 1) {
            EXPECT_EQ(ObjectPool[part].fireTimer, -1) << "the gun is quiet during the streams";
            EXPECT_EQ(Boss().anchorZ, 77);
        }
        if (frame == 59) {
            // The sound effect 13 stays silent through the wind-up and plays exactly once over the
            // whole run.
            EXPECT_EQ(EffectPlays(13), 0);
        }
    }
    for (int frame = 1; frame <= 260; frame++) {
        // Countdown 1 to 59 is the wind-up, and 60 to 199 fires two shots a frame (140 frames, 280
        // shots). From 200 on the boss rests.
        const int expected = frame >= 60 && frame < 200 ? 2 : 0;
        ASSERT_EQ(shotsByFrame[frame - 1], expected) << "frame " << frame;
    }
    EXPECT_EQ(EffectPlays(13), 1);
    EXPECT_EQ(Boss().phase, 0);
    // After the rest the boss leaves phase 1 and hands control to script pattern 73 at step 89,
    // with its step timer primed to 1.
    EXPECT_EQ(Boss().scriptPattern, 73);
    EXPECT_EQ(Boss().scriptStep, 89);
    EXPECT_EQ(Boss().stepTimer, 1);
    EXPECT_EQ(ObjectPool[part].fireTimer, 77);

    // Phase 0 fires nothing while the script moves the boss.
    for (int frame = 0; frame < 100; frame++) {
        Frame();
        ASSERT_EQ(TakeStreamShots(), 0);
    }
}

TEST_F(Boss1Test, StreamsRunStraightAtThePlayerPlaneBesideTheBoss)
{
    StartFiring();
    // Countdown 59 makes this Frame the first firing frame, when the countdown reaches 60.
    Boss().countdown = 59;
    Frame();
    // The two shots sit 1200 either side of this centre, at the boss's spawn depth 300, and move
    // only along Z at -9 a frame.
    const int cx = Boss().posX + 1440;
    const int cy = Boss().posY + 640;
    std::vector<int> xs;
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletB) {
            xs.push_back(object.posX);
            EXPECT_EQ(object.posY, cy);
            EXPECT_EQ(object.posZ, 300);
            EXPECT_EQ(object.velX, 0);
            EXPECT_EQ(object.velY, 0);
            EXPECT_EQ(object.velZ, -9);
        }
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int>{cx - 1200, cx + 1200}));
}

TEST_F(Boss1Test, LeavesTrackMarksOnEvenFrames)
{
    // With lateral speed 3 the boss moves 24 in x on this frame, and the marks are placed from the
    // moved position.
    ScrollState.lateralSpeed = 3;
    const int x0 = Boss().posX;
    // Frame raises age to 10, an even age, so marks are laid.
    Boss().age = 9;
    Frame();   // age 10
    EXPECT_EQ(Boss().posX, x0 + 24);
    std::vector<std::pair<int, int>> marks;
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::GroundTrail) {
            marks.push_back({object.posX, object.posY});
            EXPECT_EQ(object.posZ, 301);
        }
    }
    std::sort(marks.begin(), marks.end());
    const int x = Boss().posX;
    // The marks lie at 1152 of the boss's 1280 height, at x offsets 320 and 2592, and one unit
    // deeper than the boss (301).
    const int y = Boss().posY + 1152;
    EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{x + 320, y}, {x + 2592, y}}));
    // Clearing this frame's marks shows that the odd age 11 lays none.
    TakeStreamShots();
    Frame();   // age 11
    EXPECT_EQ(CountKind(ObjectKind::GroundTrail), 0);
}

TEST_F(Boss1Test, RaisesTheShotSpeedToFiveAndNeverLowersIt)
{
    struct Case {
        int start;
        std::vector<int> after;
    };
    // A speed below 5 rises by one each frame until it reaches 5, e.g. 2 goes to 3, 4, 5, 5.
    // Speeds of 5 or more are left alone.
    const Case cases[] = {{2, {3, 4, 5, 5}}, {5, {5, 5}}, {8, {8, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EnemyShotSpeed = c.start;
        for (int expected : c.after) {
            Frame();
            EXPECT_EQ(EnemyShotSpeed, expected);
        }
    }
}

TEST_F(Boss1Test, FrozenWorldStopsTheBossButNotAfterALightHit)
{
    StartFiring();
    Boss().countdown = 100;
    // State 2 makes the routine return -1 without advancing. State 1 lets it run and fire as
    // usual.
    HitFreezeState = 2;
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(Boss().countdown, 100);
    EXPECT_EQ(TakeStreamShots(), 0);
    HitFreezeState = 1;
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Boss().countdown, 101);
    EXPECT_EQ(TakeStreamShots(), 2);
}

TEST_F(Boss1Test, HalfHitPointsOpenNoSecondAttack)
{
    StartFiring();
    // Even at low hit points the attack timer's anchors stay 1, no flash ring or screen dim
    // appears, and the boss is still in phase 1 after 200 frames.
    Boss().hitPoints = 10;
    for (int frame = 0; frame < 200; frame++) {
        Frame();
        TakeStreamShots();
    }
    EXPECT_EQ(Timer().anchorY, 1);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(Boss().phase, 1);
}

TEST_F(Boss1Test, DeathDuringAStreamCapturesAndCancelsItsBullets)
{
    StartFiring();
    for (int frame = 0; frame < 100; frame++) {
        Frame();
    }
    const int aimed = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 200);
    const int dim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[0] = dim;
    ASSERT_GT(CountKind(ObjectKind::EnemyBulletB), 0);
    // The boss's own routine must cope with running on a slot already freed, as happens within one
    // dispatcher visit.
    Boss().kind = ObjectKind::FreeSlot;   // the generic step destroyed it

    EXPECT_EQ(UpdateBoss1(boss), -1);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletA), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletB), 0);
    EXPECT_NE(ObjectPool[aimed].kind, ObjectKind::EnemyBulletA);
    // Every live enemy bullet, streamed or aimed, turns into cancel sparks, and no explosion is
    // spawned. The screen fade in SceneWork[0] is left alone.
    EXPECT_GT(CountKind(ObjectKind::CancelSpark), 2);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 0);
    EXPECT_EQ(ObjectPool[dim].kind, ObjectKind::ScreenFade);
    EXPECT_EQ(TimeRecords[1][1][1], 100);
    // The attack's limit is (16 + 7) * 60 = 1380 frames; 100 have passed, so the bonus is for 1280
    // frames left.
    EXPECT_EQ(PlayerRecord.score, CaptureBonusForFramesLeft((16 + 7) * 60 - 100));

    // The gun part follows its boss out.
    EXPECT_EQ(UpdateBoss1Part(part), -1);
    EXPECT_EQ(ObjectPool[part].kind, ObjectKind::FreeSlot);
}

// Through the dispatcher: the generic step destroys the boss and its own
// routine runs on the freed slot in the same visit.
TEST_F(Boss1Test, LastHitThroughTheDispatcherEndsTheFight)
{
    StartFiring();
    for (int frame = 0; frame < 70; frame++) {
        Frame();
    }
    Boss().hitPoints = 0;
    UpdateObjectOfKind(boss, ObjectKind::Boss1);
    EXPECT_EQ(Boss().kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletB), 0);
    EXPECT_EQ(TimeRecords[1][1][1], 70);
    // Killed through the dispatcher, the score carries 100000 on top of the capture bonus for 1380
    // - 70 = 1310 frames left.
    EXPECT_EQ(PlayerRecord.score, 100000 + CaptureBonusForFramesLeft((16 + 7) * 60 - 70));
    UpdateObjectOfKind(part, ObjectKind::Boss1Part);
    EXPECT_EQ(ObjectPool[part].kind, ObjectKind::FreeSlot);
}

TEST_F(Boss1Test, GunPartHangsOnItsChainBelowTheBoss)
{
    Boss().posX = 500;
    Boss().posY = 640;
    Boss().posZ = 250;
    EXPECT_EQ(UpdateBoss1Part(part), 0);
    const GameObject& gun = ObjectPool[part];
    // The gun hangs at a fixed offset from the boss: x + 1464, y + 448, z - 20. Its anchor sits
    // one unit above the boss (250 - 1 = 249).
    EXPECT_EQ(gun.posX, 1964);
    EXPECT_EQ(gun.posY, 1088);
    EXPECT_EQ(gun.posZ, 230);
    EXPECT_EQ(gun.anchorX, 1964);
    EXPECT_EQ(gun.anchorY, 1088);
    EXPECT_EQ(gun.anchorZ, 249);
}

TEST_F(Boss1Test, GunPartFreesItselfWhenTheBossListNamesNoBoss1)
{
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 200);
    // No index, index 300, and a slot holding another kind must all make the gun free itself and
    // leave the stranger's slot untouched.
    for (int listed : {-1, 300, stranger}) {
        SCOPED_TRACE(listed);
        BossList[0][0] = listed;
        ObjectPool[part].kind = ObjectKind::Boss1Part;
        EXPECT_EQ(UpdateBoss1Part(part), -1);
        EXPECT_EQ(ObjectPool[part].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::EnemyBulletA);
    }
}

// Without its gun (never made, or its slot now someone else's) the boss fires
// its streams and touches no other object's fire timer.
TEST_F(Boss1Test, MissingGunPartIsNeverTouched)
{
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 200);
    ObjectPool[stranger].fireTimer = 50;
    ObjectPool[part].kind = ObjectKind::FreeSlot;
    // The missing gun's holder is tried as no index, index 300, and a slot now held by a bullet
    // with its own fire timer.
    for (int holder : {-1, 300, stranger}) {
        SCOPED_TRACE(holder);
        SceneWork[3] = holder;
        StartFiring();
        int shots = 0;
        for (int frame = 0; frame < 260; frame++) {
            Frame();
            shots += TakeStreamShots();
        }
        // The streams run in full, 140 frames of two shots, even with no gun present.
        EXPECT_EQ(shots, 280);
        EXPECT_EQ(Boss().phase, 0);
        EXPECT_EQ(ObjectPool[stranger].fireTimer, 50);
    }
}

TEST_F(Boss1Test, SpawnWithoutRoomForTheGunLeavesNoStaleGun)
{
    Boss().kind = ObjectKind::FreeSlot;
    ObjectPool[part].kind = ObjectKind::FreeSlot;
    SceneWork[3] = 42;
    // Only one free slot remains, so the boss takes it and its gun cannot be spawned. The stale 42
    // must then be replaced by -1.
    FillPoolLeaving(1, ObjectKind::EnemyBulletA);
    const int second = SpawnObject(ObjectKind::Boss1, 1280, 0, 300);
    ASSERT_GE(second, 0);
    EXPECT_EQ(SceneWork[3], -1);
    EXPECT_EQ(BossList[0][0], second);
}

// The stage-1 entry and the final stage's both spawn the boss with pattern 73
// from its first step; the script brings it to its firing position.
TEST_F(Boss1Test, ScriptBringsTheBossToItsFirstStream)
{
    BuildScriptTable();
    Boss().kind = ObjectKind::FreeSlot;
    ObjectPool[part].kind = ObjectKind::FreeSlot;
    const int entered = SpawnBossInFinalForm(ObjectKind::Boss1, 1280, 0, SpawnDepth, 73, 0);
    ASSERT_GE(entered, 0);
    boss = entered;
    part = SceneWork[3];
    ASSERT_NE(ObjectOfKind(part, ObjectKind::Boss1Part), nullptr);
    bool fired = false;
    // The script is stepped until the first stream fires, at most 5000 frames. On that frame the
    // countdown has just reached 60 and the gun is silenced.
    for (int frame = 0; frame < 5000 && !fired; frame++) {
        Boss().age++;
        UpdateScriptedObject(boss);
        UpdateBoss1(boss);
        UpdateBoss1Part(part);
        fired = TakeStreamShots() > 0;
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(Boss().phase, 1);
    EXPECT_EQ(Boss().countdown, 60);
    EXPECT_EQ(Boss().posZ, 300);
    EXPECT_EQ(ObjectPool[part].fireTimer, -1);
}

}  // namespace
