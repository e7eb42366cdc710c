/*
 * Tests two stage-10 enemy kinds, each driven by its own update call. The warp-in spawner flashes
 * for 32 updates; on the 33rd it frees itself and leaves the kind named in its anchorZ in its
 * place, handing over position, shot and script state, usually with a pulsing glow. The hopping
 * bomb launches toward the screen centre and hops along the ground line; it leaves on age, depth,
 * destruction or the end of a non-looping animation. The fixture fixes each kind's size so centred
 * placements have known offsets. Most tests call the updates directly, and one runs the whole
 * world so the script table is used.
 */
#include <vector>

#include "boss_fixture.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

class WarpInTest : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // The sizes fix the offsets: the bomb is centred by half of 480 × 400 and the explosion by
        // half of its 600 × 640, while the spawner is placed at its point.
        SetKindSize(ObjectKind::WarpInSpawner, 320, 320);
        SetKindSize(ObjectKind::SmallEnemyE, 400, 300);
        SetKindSize(ObjectKind::HoppingBomb, 480, 400);
        SetKindSize(ObjectKind::Explosion, 600, 640);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posZ = ViewDepth;
        // The bomb's launch uses this as its speed toward the screen.
        EnemyShotSpeed = 4;
    }

    // A spawner as stage 10's events leave it, its script parked.
    static int SpawnSpawner(int x, int y, int z)
    {
        const int slot = SpawnObject(ObjectKind::WarpInSpawner, x, y, z);
        EXPECT_GE(slot, 0);
        GameObject& o = ObjectPool[slot];
        // Pattern 32, step 3, with 41 on the step timer; in the direct-update tests no script
        // runs, so these arrive unchanged.
        o.scriptPattern = 32;
        o.scriptStep = 3;
        o.stepTimer = 41;
        o.shotKind = 111;
        o.shotSound = 16;
        // anchorZ names the kind to deliver, and spriteSet is set to match.
        o.anchorZ = ObjectKind::SmallEnemyE;
        o.spriteSet = ObjectKind::SmallEnemyE;
        return slot;
    }

    static int FindKind(int kind)
    {
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == kind) {
                return slot;
            }
        }
        return -1;
    }

    // A bomb at the depth, its centre at (x, y), as stage 10 spawns it.
    static int SpawnBomb(int x, int y, int z)
    {
        const int slot = SpawnObject(ObjectKind::HoppingBomb, x, y, z);
        EXPECT_GE(slot, 0);
        return slot;
    }

    static int BombFrame(int slot)
    {
        // Age is otherwise advanced by the world loop; timed removal and animation read it after
        // this increment.
        ObjectPool[slot].age++;
        return UpdateHoppingBomb(slot);
    }
};

TEST_F(WarpInTest, KindsComeWithTheirDefaults)
{
    const int spawner = SpawnObject(ObjectKind::WarpInSpawner, 100, 200, 300);
    const GameObject& s = ObjectPool[spawner];
    EXPECT_EQ(s.collisionClass, 0);
    EXPECT_EQ(s.hitShape, 1);
    EXPECT_EQ(s.hitMode, 3);
    EXPECT_EQ(s.hitPoints, 1);
    EXPECT_EQ(s.animPeriod, 255);
    EXPECT_EQ(s.facingFollowsAngle, 1);
    EXPECT_EQ(s.appearSound, 33);
    EXPECT_EQ(s.belowGround, 1);
    EXPECT_EQ(s.scriptPattern, 1);
    EXPECT_EQ(s.posX, 100) << "placed at its point";

    const int bomb = SpawnObject(ObjectKind::HoppingBomb, 1000, 600, 720);
    const GameObject& b = ObjectPool[bomb];
    EXPECT_EQ(b.collisionClass, 2);
    EXPECT_EQ(b.hitShape, 0);
    EXPECT_EQ(b.hitMode, 0);
    EXPECT_EQ(b.hitPoints, 4);
    EXPECT_EQ(b.scoreValue, 5000);
    EXPECT_EQ(b.frameBase, 1);
    EXPECT_EQ(b.animPeriod, 99);
    EXPECT_EQ(b.speed, 0);
    EXPECT_EQ(b.stepTimer, -1);
    // Half of the 480 × 400 size set up for the bomb.
    EXPECT_EQ(b.posX, 1000 - 240) << "centred on its point";
    EXPECT_EQ(b.posY, 600 - 200);
}

// The flash brightens over 16 updates, fades over 16, and the 33rd update
// puts the enemy in its place with the glow that follows it.
TEST_F(WarpInTest, SpawnerFlashesAndDeliversOnItsThirtyThirdUpdate)
{
    const int slot = SpawnSpawner(1500, 700, 250);
    GameObject& o = ObjectPool[slot];
    struct Step {
        int update;
        int timer;
        int phase;
    };
    // timer climbs 16 an update and clamps at 255 on the 16th (16 × 16 = 256), turning phase 1. It
    // then falls 16 an update, to 15 on the 31st and to −1 on the 32nd, which turns phase 2.
    const Step steps[] = {{1, 16, 0}, {15, 240, 0}, {16, 255, 1}, {17, 239, 1}, {31, 15, 1}, {32, -1, 2}};
    int done = 0;
    for (const Step& step : steps) {
        while (done < step.update) {
            ASSERT_EQ(UpdateWarpInSpawner(slot), 0);
            done++;
        }
        EXPECT_EQ(o.timer, step.timer) << step.update;
        EXPECT_EQ(o.phase, step.phase) << step.update;
    }
    // Nothing is delivered during the flash.
    EXPECT_EQ(FindKind(ObjectKind::SmallEnemyE), -1);

    // The 33rd update delivers, frees the spawner and returns −1, as for any removed object.
    EXPECT_EQ(UpdateWarpInSpawner(slot), -1);
    EXPECT_EQ(o.kind, ObjectKind::FreeSlot);
    const int enemy = FindKind(ObjectKind::SmallEnemyE);
    ASSERT_GE(enemy, 0);
    const GameObject& e = ObjectPool[enemy];
    EXPECT_EQ(e.posX, 1500);
    EXPECT_EQ(e.posY, 700);
    EXPECT_EQ(e.posZ, 250);
    EXPECT_EQ(e.shotKind, 111);
    EXPECT_EQ(e.shotSound, 16);
    EXPECT_EQ(e.scriptPattern, 32);
    EXPECT_EQ(e.scriptStep, 3);
    EXPECT_EQ(e.stepTimer, 41);
    // In this variant the spawner's own hit points are not handed over.
    EXPECT_EQ(e.hitPoints, 1) << "its own kind's hit points";

    const int glow = FindKind(ObjectKind::PulsingAttachment);
    ASSERT_GE(glow, 0);
    const GameObject& g = ObjectPool[glow];
    EXPECT_EQ(g.posX, 1500);
    EXPECT_EQ(g.posY, 700);
    // The glow sits one unit further in depth than the enemy and records the enemy's slot in phase
    // and its kind in state.
    EXPECT_EQ(g.posZ, 251);
    EXPECT_EQ(g.frameBase, 1);
    EXPECT_DOUBLE_EQ(g.scale, 0.1);
    EXPECT_EQ(g.phase, enemy);
    EXPECT_EQ(g.state, ObjectKind::SmallEnemyE);
    EXPECT_EQ(g.timer, 1);
    EXPECT_EQ(g.spinRate, 0);
    EXPECT_EQ(g.anchorX, 0);
    EXPECT_EQ(g.anchorY, 0);
    EXPECT_EQ(g.anchorZ, 1);
}

// The second variant brings a mine back with the hit points it was given,
// whatever its kind's own, and without a glow.
TEST_F(WarpInTest, SecondVariantHandsOverHitPointsWithoutGlow)
{
    const int probe = SpawnObject(ObjectKind::HomingMine, 0, 0, 100);
    // Proves that the delivered value of 1 comes from the spawner and not from the kind's
    // defaults.
    ASSERT_NE(ObjectPool[probe].maxHitPoints, 1) << "the kind's own maximum differs";
    ObjectPool[probe].kind = ObjectKind::FreeSlot;

    const int slot = SpawnObject(ObjectKind::WarpInSpawner, -900, 400, 120);
    GameObject& o = ObjectPool[slot];
    // Phase 10 starts the second variant, whose flash ends in phase 12 after the same 32 updates.
    o.phase = 10;
    o.hitPoints = 1;
    o.maxHitPoints = 1;
    o.scriptPattern = 0;
    o.scriptStep = 0;
    o.stepTimer = 7;
    o.anchorZ = ObjectKind::HomingMine;
    o.spriteSet = ObjectKind::HomingMine;
    for (int update = 1; update <= 32; update++) {
        UpdateWarpInSpawner(slot);
    }
    EXPECT_EQ(o.phase, 12);
    UpdateWarpInSpawner(slot);
    EXPECT_EQ(o.kind, ObjectKind::FreeSlot);
    const int mine = FindKind(ObjectKind::HomingMine);
    ASSERT_GE(mine, 0);
    EXPECT_EQ(ObjectPool[mine].hitPoints, 1);
    EXPECT_EQ(ObjectPool[mine].maxHitPoints, 1);
    EXPECT_EQ(ObjectPool[mine].stepTimer, 7);
    EXPECT_EQ(ObjectPool[mine].posX, -900);
    EXPECT_EQ(FindKind(ObjectKind::PulsingAttachment), -1);
}

// Without room the enemy is lost and the spawner goes anyway; with room for
// the enemy alone the glow is skipped; a kind word naming no object kind
// delivers nothing.
TEST_F(WarpInTest, DeliveryWithoutRoomOrKindLosesOnlyWhatCannotBeMade)
{
    struct Case {
        int freeSlots;
        int deliveredKind;
        int enemies;
        int glows;
    };
    // With 0 free slots nothing is made, with 1 only the enemy, and with 2 the glow as well; kind
    // words 0, −7 and 9999 make nothing. In every case the spawner frees itself and returns −1.
    const Case cases[] = {
        {0, ObjectKind::SmallEnemyE, 0, 0},
        {1, ObjectKind::SmallEnemyE, 1, 0},
        {2, ObjectKind::SmallEnemyE, 1, 1},
        {5, 0, 0, 0},
        {5, -7, 0, 0},
        {5, 9999, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freeSlots << " " << c.deliveredKind);
        for (GameObject& object : ObjectPool) {
            // Cleared first so the free-slot counts are exact.
            object = GameObject{};
        }
        const int slot = SpawnSpawner(0, 0, 200);
        ObjectPool[slot].anchorZ = c.deliveredKind;
        // Phase 2 makes the next update the delivery.
        ObjectPool[slot].phase = 2;
        FillPoolLeaving(c.freeSlots, ObjectKind::Debris);
        EXPECT_EQ(UpdateWarpInSpawner(slot), -1);
        EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(CountKind(ObjectKind::SmallEnemyE), c.enemies);
        EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), c.glows);
    }
}

TEST_F(WarpInTest, SpawnerStandsStillWhileFrozenAndIgnoresOtherSlots)
{
    const int slot = SpawnSpawner(0, 0, 200);
    // Freeze state 2 holds the spawner still, and the update reports −1 although the spawner
    // stays; state 1 lets it run.
    HitFreezeState = 2;
    EXPECT_EQ(UpdateWarpInSpawner(slot), -1);
    EXPECT_EQ(ObjectPool[slot].timer, 0);
    HitFreezeState = 1;
    EXPECT_EQ(UpdateWarpInSpawner(slot), 0);
    EXPECT_EQ(ObjectPool[slot].timer, 16);

    // Phase 5 lies between the two variants' flashes.
    ObjectPool[slot].phase = 5;
    EXPECT_EQ(UpdateWarpInSpawner(slot), 0);
    EXPECT_EQ(ObjectPool[slot].timer, 16) << "phases 3 to 9 do nothing";

    const int other = SpawnObject(ObjectKind::SmallEnemyE, 0, 0, 200);
    ObjectPool[other].phase = 2;
    ObjectPool[other].anchorZ = ObjectKind::SmallEnemyE;
    // A slot of another kind is refused even when it carries delivery words; out-of-range slots
    // also return −1.
    EXPECT_EQ(UpdateWarpInSpawner(other), -1);
    EXPECT_EQ(ObjectPool[other].kind, ObjectKind::SmallEnemyE);
    EXPECT_EQ(CountKind(ObjectKind::SmallEnemyE), 1);
    EXPECT_EQ(UpdateWarpInSpawner(-1), -1);
    EXPECT_EQ(UpdateWarpInSpawner(ObjectPoolSize), -1);
}

// In the running world the spawner moves by its own script during the flash
// and the enemy it leaves carries on from the same step.
TEST_F(WarpInTest, DeliveredEnemyCarriesOnTheSpawnersScript)
{
    BuildScriptTable();
    const int slot = SpawnObject(ObjectKind::WarpInSpawner, 800, 500, 300);
    GameObject& o = ObjectPool[slot];
    // The real script table drives the spawner each frame, so its step timer ticks alongside the
    // flash.
    StartBossScript(o, 32, 0);
    o.anchorZ = ObjectKind::SmallEnemyE;
    o.spriteSet = ObjectKind::SmallEnemyE;
    o.shotKind = 111;
    o.shotSound = 16;
    for (int frame = 0; frame < 32; frame++) {
        // Thirty-two whole-world frames complete the flash, and the 33rd delivers.
        UpdateAllObjects();
    }
    ASSERT_EQ(o.kind, ObjectKind::WarpInSpawner);
    ASSERT_GE(o.stepTimer, 2) << "still holding still";
    UpdateAllObjects();
    ASSERT_EQ(o.kind, ObjectKind::FreeSlot);
    const int enemy = FindKind(ObjectKind::SmallEnemyE);
    // The enemy has a higher slot, so the same pass updates it after the spawner frees itself and
    // its script ticks once more; that is why its step timer is the spawner's minus 1.
    ASSERT_GT(enemy, slot) << "updated after the spawner in the same frame";
    const GameObject& e = ObjectPool[enemy];
    // The freed spawner keeps its words: what it handed over, one tick before
    // the enemy's own first update.
    EXPECT_EQ(e.scriptPattern, 32);
    EXPECT_EQ(o.scriptPattern, 32);
    EXPECT_EQ(e.scriptStep, o.scriptStep);
    EXPECT_EQ(e.stepTimer, o.stepTimer - 1);
    EXPECT_EQ(e.posX, o.posX);
    EXPECT_EQ(e.posZ, o.posZ);
    EXPECT_GT(EffectPlays(33), 0) << "pattern 32 plays the appear sound";
}

// The first update launches the hop: toward the screen at the shot speed,
// up at 128, and sideways so as to reach the middle as it reaches depth 0.
TEST_F(WarpInTest, LaunchDriftsTowardTheMiddleOfTheScreen)
{
    struct Case {
        int centreX;
        int depth;
        int shotSpeed;
        int velX;
        bool hopSound;
    };
    // velX is (1280 − centreX) / (depth / shotSpeed) in integers: depth 720 at speed 4 gives 180
    // frames and 3280 / 180 = 18, and at speed 7 the divisor is 720 / 7 = 102. When depth /
    // shotSpeed is 0 (depth 3 or 0), or shotSpeed is 0, the drift is 0 and no hop sound plays.
    const Case cases[] = {
        {-2000, 720, 4, (1280 + 2000) / 180, true},
        {5000, 720, 4, (1280 - 5000) / 180, true},
        {1280, 720, 4, 0, true},
        {-2000, 720, 7, (1280 + 2000) / 102, true},
        {-2000, 3, 4, 0, false},
        {-2000, 720, 0, 0, false},
        {-2000, 0, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centreX << " " << c.depth << " " << c.shotSpeed);
        EnemyShotSpeed = c.shotSpeed;
        const int hops = EffectPlays(SoundId::BombHop);
        const int slot = SpawnBomb(c.centreX, 400, c.depth);
        GameObject& o = ObjectPool[slot];
        BombFrame(slot);
        EXPECT_EQ(o.phase, 1);
        EXPECT_EQ(o.velZ, -c.shotSpeed);
        EXPECT_EQ(o.velY, -128);
        EXPECT_EQ(o.velX, c.velX);
        EXPECT_EQ(EffectPlays(SoundId::BombHop) - hops, c.hopSound ? 1 : 0);
        // Freed so the next case spawns into the same room.
        o.kind = ObjectKind::FreeSlot;
    }
}

// A hop: up at 128 slowing by 4 a frame, down onto the ground line, ten
// frames there sinking under gravity, then up again from just above it.
TEST_F(WarpInTest, BombHopsAlongTheGroundLine)
{
    // Depth 900 at speed 4 gives 225 frames, so velX = 3280 / 225 = 14.
    const int slot = SpawnBomb(-2000, 1400, 900);
    GameObject& o = ObjectPool[slot];
    BombFrame(slot);
    BombFrame(slot);
    EXPECT_EQ(o.frameBase, 1) << "rising";
    int frames = 1;
    while (o.phase == 1 && frames < 200) {
        if (o.velY > 10) {
            EXPECT_EQ(o.frameBase, 2) << "falling";
        }
        BombFrame(slot);
        frames++;
    }
    ASSERT_EQ(o.phase, 2);
    // On landing, the bottom of the 400-high bomb rests on the ground line at 1920.
    EXPECT_EQ(o.posY, 1920 - 400);
    EXPECT_EQ(o.velY, 0);
    EXPECT_EQ(o.countdown, 10);
    EXPECT_EQ(o.frameBase, 0);
    const int hops = EffectPlays(SoundId::BombHop);
    for (int wait = 1; wait < 10; wait++) {
        BombFrame(slot);
        EXPECT_EQ(o.phase, 2) << wait;
    }
    EXPECT_GT(o.posY, 1920 - 400) << "sinks a little while it waits";
    BombFrame(slot);
    EXPECT_EQ(o.phase, 1);
    EXPECT_EQ(o.velY, -128);
    EXPECT_EQ(o.posY, 1920 - 400 - 1);
    EXPECT_EQ(EffectPlays(SoundId::BombHop), hops + 1);
    EXPECT_GT(o.posX, -2000 - 240 + 20 * 14) << "drifts right toward the middle";
}

TEST_F(WarpInTest, BombLeavesOnAgeOrDepthAndReleasesTheLockOn)
{
    struct Case {
        int age;
        int depth;
        bool removed;
    };
    // Age 600 ends the bomb. With velZ −4 applied, depth 1004 becomes 1000 and stays, 1005 becomes
    // 1001 and goes, and 2 becomes −2 and goes.
    const Case cases[] = {
        {599, 500, false}, {600, 500, true}, {300, 2, true}, {300, 1004, false}, {300, 1005, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << " " << c.depth);
        const int slot = SpawnBomb(0, 1000, c.depth);
        GameObject& o = ObjectPool[slot];
        o.phase = 1;
        o.velZ = -4;
        o.age = c.age;
        PlayerState.lockOnTarget = slot;
        EXPECT_EQ(BombFrame(slot), c.removed ? -1 : 0);
        EXPECT_EQ(o.kind == ObjectKind::FreeSlot, c.removed);
        // Whenever the bomb goes, a lock-on held on its slot is released to −1.
        EXPECT_EQ(PlayerState.lockOnTarget, c.removed ? -1 : slot);
        o.kind = ObjectKind::FreeSlot;
    }
}

TEST_F(WarpInTest, ShotDownBombPaysAndExplodesAboveItsCentre)
{
    const int slot = SpawnBomb(2000, 1000, 400);
    GameObject& o = ObjectPool[slot];
    BombFrame(slot);
    o.hitPoints = 0;
    PlayerState.lockOnTarget = slot;
    PlayerRecord.score = 70;
    // The centre of the 480 × 400 bomb, taken before the update frees it.
    const int cx = o.posX + 240;
    const int cy = o.posY + 200;
    EXPECT_EQ(BombFrame(slot), -1);
    EXPECT_EQ(o.kind, ObjectKind::FreeSlot);
    EXPECT_EQ(PlayerRecord.score, 5070);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
    const int blast = FindKind(ObjectKind::Explosion);
    ASSERT_GE(blast, 0);
    EXPECT_EQ(ObjectPool[blast].posZ, 400);
    // A probe spawned 320 above that centre shows the blast was placed there by the same centring
    // rule.
    const int probe = SpawnObject(ObjectKind::Explosion, cx, cy - 320, 400);
    EXPECT_EQ(ObjectPool[blast].posX, ObjectPool[probe].posX);
    EXPECT_EQ(ObjectPool[blast].posY, ObjectPool[probe].posY);
}

TEST_F(WarpInTest, FrozenBombOnlyTurnsItsPicture)
{
    const int slot = SpawnBomb(0, 1000, 500);
    GameObject& o = ObjectPool[slot];
    o.spinRate = 350;
    o.facing = 20;
    HitFreezeState = 2;
    // While frozen, the update returns −1 with the bomb still in place. It only advances facing by
    // the spin rate (20 to 10 here), with no hop and no move in depth.
    EXPECT_EQ(BombFrame(slot), -1);
    EXPECT_EQ(o.facing, 10);
    EXPECT_EQ(o.phase, 0);
    EXPECT_EQ(o.posZ, 500);
    o.hitPoints = 0;
    EXPECT_EQ(BombFrame(slot), -1);
    EXPECT_EQ(o.kind, ObjectKind::HoppingBomb) << "not even destroyed";
    // An invalid slot returns −1.
    EXPECT_EQ(UpdateHoppingBomb(-3), -1);
}

// A bomb whose animation is set not to loop goes when it runs out.
TEST_F(WarpInTest, BombWithoutLoopGoesAtTheEndOfItsAnimation)
{
    const int slot = SpawnBomb(0, 1000, 500);
    GameObject& o = ObjectPool[slot];
    // BombFrame adds 1 to age first. Age 3 over period 3 gives frame 1; age 6 gives frame 2, which
    // is past the 2 frames, so the non-looping bomb is removed.
    o.animLoop = 0;
    o.animFrameCount = 2;
    o.animPeriod = 3;
    o.age = 2;
    EXPECT_EQ(BombFrame(slot), 0);
    EXPECT_EQ(o.animFrame, 1);
    o.age = 5;
    EXPECT_EQ(BombFrame(slot), -1);
    EXPECT_EQ(o.kind, ObjectKind::FreeSlot);
    const int other = SpawnBomb(0, 1000, 500);
    ObjectPool[other].animPeriod = 0;
    EXPECT_EQ(BombFrame(other), 0) << "a period of 0 does not animate";
}

}  // namespace
