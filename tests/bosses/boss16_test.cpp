/*
 * Tests boss 16 and its two mine kinds by stepping their update functions frame by frame on a
 * fresh object pool, then runs the boss inside real stages through StageBossRun. Boss16Test spawns
 * objects into the shared ObjectPool, sets a phase and countdown with EnterPhase, and steps the
 * boss with Frame, which bumps age, calls UpdateBoss16 and then ticks the attack timer. Fired
 * shots are read back through TakeShots, which projects each onto the player plane and frees it,
 * so the next frame's shots are counted alone. The attack timer object, SceneWork's dim and banner
 * words, PlayerRecord and the random generator are shared state that the tests set up, or save and
 * restore, around each case.
 */
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "boss_fixture.h"
#include "framework/game_loop.h"
#include "framework/random.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"

namespace {

// SpawnBoss places the boss here, and fired shots and laid mines are checked to start from this
// point.
constexpr int BossX = 1000;
constexpr int BossY = 700;
constexpr int BossDepth = 200;
// The player's centre; SetUp places the 200 by 100 ship so its centre lands here, for example posX
// 1280 - 100 = 1180.
constexpr int PlayerX = 1280;
constexpr int PlayerY = 960;
// Both mine kinds get this square size, so half of it, 80, is the margin the ground test expects
// above the 1920 line.
constexpr int MineSize = 160;
// The shot-down test places the blast from this height: 800 - 60 - 60 for a mine centred at y 800.
constexpr int BlastHeight = 120;

// One shot as TakeShots saw it: where it was when read, its forward speed, and the point where its
// straight flight meets the player plane.
struct SeenShot {
    int slot;
    int fromX;
    int fromY;
    // The positive form of velZ, since shots fly toward the viewer with a negative velZ.
    int speed;
    int targetX;   // where it crosses the player plane
    int targetY;
    int frameBase;
    int spinRate;
    // Copied from hitY2, which the attack 4 test expects to be 160 for every bar shot.
    int radius;
};

// Fixture for driving boss 16 and its mines one update at a time, without the dispatcher or the
// script unless a test builds them.
class Boss16Test : public BossTest {
protected:
    // Kind sizes are set because spawning and explosions place objects by their kind's width and
    // height; EnemyShotSpeed 5 is the base that the attack 3 and 4 tests vary.
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 16;
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss16, 800, 800);
        SetKindSize(ObjectKind::HomingMine, MineSize, MineSize);
        SetKindSize(ObjectKind::BurstingMine, MineSize, MineSize);
        SetKindSize(ObjectKind::Explosion, 80, BlastHeight);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        // The ship sits on ViewDepth, the plane that TakeShots measures each shot's flight to.
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = 5;
    }

    // Spawns at the fixed boss point so the shot and mine checks can compare against BossX, BossY
    // and BossDepth.
    static int SpawnBoss()
    {
        const int slot = SpawnObject(ObjectKind::Boss16, BossX, BossY, BossDepth);
        EXPECT_GE(slot, 0);
        return slot;
    }

    // One boss update as the dispatcher runs it, without the script.
    static int Frame(int boss)
    {
        // Age goes up before the update, as in the dispatcher, so age-driven timing sees the new
        // value: attack 4 sets age 15 to get its volley on 16.
        ObjectPool[boss].age++;
        const int result = UpdateBoss16(boss);
        // The timer ticks after the boss, so an attack the boss starts this frame has already lost
        // one tick, as the -1 in the stage attack 4 clock check shows.
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // Picks the mine's update function by kind after the same age step the dispatcher makes.
    static int MineFrame(int slot, int kind)
    {
        ObjectPool[slot].age++;
        return kind == ObjectKind::HomingMine ? UpdateHomingMine(slot) : UpdateBurstingMine(slot);
    }

    // Clearing hitMode lets a test start mid-attack with the boss open to damage; tests that need
    // the opening wait set hitMode 2 themselves.
    static void EnterPhase(int boss, int phase, int countdown)
    {
        ObjectPool[boss].phase = phase;
        ObjectPool[boss].countdown = countdown;
        ObjectPool[boss].hitMode = 0;
    }

    // Frees the shots of the kind, in slot order (the order they were made
    // in an empty pool), telling where each crosses the player plane.
    static std::vector<SeenShot> TakeShots(int kind)
    {
        std::vector<SeenShot> shots;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            GameObject& object = ObjectPool[slot];
            if (object.kind != kind) {
                continue;
            }
            // steps is the number of whole frames until posZ reaches ViewDepth; the integer
            // division drops any remainder, one reason the target checks allow slack. A shot with
            // no forward speed gets its current point as its target.
            const int speed = -object.velZ;
            const int steps = speed > 0 ? (object.posZ - ViewDepth) / speed : 0;
            shots.push_back({slot, object.posX, object.posY, speed, object.posX + steps * object.velX,
                             object.posY + steps * object.velY, object.frameBase, object.spinRate, object.hitY2});
            // Freeing the slot keeps this shot out of the next TakeShots call and out of
            // CountKind.
            object.kind = ObjectKind::FreeSlot;
        }
        return shots;
    }

    static GameObject* Only(int kind)
    {
        // Returns null when the kind has no object or more than one, so tests can assert that
        // exactly one was made.
        const std::vector<int> slots = SlotsOfKind(kind);
        return slots.size() == 1 ? &ObjectPool[slots[0]] : nullptr;
    }

    // Reads the timer object's anchorY and anchorZ as stage times ten plus attack: 161 to 164
    // below are stage 16's attacks 1 to 4, matching StartTimedAttack(16, n).
    static int RunningAttack() { return Timer().anchorY * 10 + Timer().anchorZ; }

    // Prints the label, row and both values so a failing projection shows which shot missed and by
    // how much.
    static void ExpectNear(int seen, int expected, int slack, const char* what, int row)
    {
        EXPECT_LE(std::abs(seen - expected), slack) << what << " row " << row << ": " << seen << " vs " << expected;
    }
};

// Checks what each kind carries straight from spawning, plus stage 16's row of the attack time
// table.
TEST_F(Boss16Test, KindsAndClockCarryTheFightsValues)
{
    struct Row {
        int kind;
        int hitPoints;
        int hitMode;
        int frameBase;
        int frames;
        int period;
        int scoreValue;
        int appearSound;
        int shotSound;
    };
    // Boss16 spawns with 36 hit points, the figure the half-way tests work from: 17 crosses it and
    // 18 does not.
    const Row rows[] = {
        {ObjectKind::Boss16, 36, 2, 4, 2, 16, 100000, 76, 16},
        {ObjectKind::HomingMine, 2, 0, 0, 2, 4, 0, 21, 22},
        {ObjectKind::BurstingMine, 1, 3, 0, 4, 2, 0, 21, 22},
    };
    for (const Row& row : rows) {
        // Each row spawns into a new slot and is left in the pool; only its own fields are read.
        const int slot = SpawnObject(row.kind, 1280, 960, 300);
        ASSERT_GE(slot, 0);
        const GameObject& object = ObjectPool[slot];
        EXPECT_EQ(object.hitShape, 1) << row.kind;
        EXPECT_EQ(object.collisionClass, 2) << row.kind;
        EXPECT_EQ(object.hitPoints, row.hitPoints) << row.kind;
        EXPECT_EQ(object.maxHitPoints, row.hitPoints) << row.kind;
        EXPECT_EQ(object.hitMode, row.hitMode) << row.kind;
        EXPECT_EQ(object.frameBase, row.frameBase) << row.kind;
        EXPECT_EQ(object.animFrameCount, row.frames) << row.kind;
        EXPECT_EQ(object.animPeriod, row.period) << row.kind;
        EXPECT_EQ(object.scoreValue, row.scoreValue) << row.kind;
        EXPECT_EQ(object.appearSound, row.appearSound) << row.kind;
        EXPECT_EQ(object.shotSound, row.shotSound) << row.kind;
        EXPECT_EQ(object.blockSound, 11) << row.kind;
        EXPECT_EQ(object.damageSound, 12) << row.kind;
        EXPECT_EQ(object.fireTimer, -1) << row.kind;
        EXPECT_EQ(object.belowGround, 0) << row.kind;
    }
    // Index 0 holds 0 and indexes 1 to 4 hold the limits of attacks 1 to 4; attack 4's 15 is the
    // base of the stage entry's clock check.
    const int limits[5] = {0, 4, 8, 4, 15};
    for (int attack = 0; attack < 5; attack++) {
        EXPECT_EQ(AttackTimeTable[16][attack], limits[attack]) << attack;
    }
}

// ---- The change of look ----

TEST_F(Boss16Test, ChangeOfLookFadesOutIntoTheRealLookAndBackIn)
{
    struct Case {
        int fadeOut;
        int nextPhase;
    };
    // Two entries: phases 40 and 41 end back in phase 0, while phases 50 and 51 go on to attack 4
    // in phase 52.
    for (const Case c : {Case{40, 0}, Case{50, 52}}) {
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        b.phase = c.fadeOut;
        // anchorZ and animFrame get values here so the test can see both cleared at the turn.
        b.anchorZ = 77;
        b.animFrame = 1;
        // Fading out removes 8 alpha a frame: after 31 frames alpha is 255 - 248 = 7, and the 32nd
        // frame would go below zero, which ends the fade.
        for (int t = 1; t < 32; t++) {
            Frame(boss);
            ASSERT_EQ(b.phase, c.fadeOut) << t;
            EXPECT_EQ(b.alpha, 255 - 8 * t);
            EXPECT_EQ(b.blendMode, 1);
            // The disguised picture stays until the fade reaches zero, so the swap to frameBase 0
            // happens unseen.
            EXPECT_EQ(b.frameBase, 4) << "still disguised";
        }
        Frame(boss);   // 255 - 256
        EXPECT_EQ(b.phase, c.fadeOut + 1);
        EXPECT_EQ(b.alpha, 0);
        EXPECT_EQ(b.frameBase, 0);
        EXPECT_EQ(b.animFrame, 0);
        EXPECT_EQ(b.animFrameCount, 4);
        EXPECT_EQ(b.animPeriod, 4);
        // Fading in mirrors it from 0: 31 frames reach 248, the 32nd would reach 256, which is
        // held at 255 and ends the phase.
        for (int t = 1; t < 32; t++) {
            Frame(boss);
            ASSERT_EQ(b.phase, c.fadeOut + 1) << t;
            EXPECT_EQ(b.alpha, 8 * t);
            EXPECT_EQ(b.blendMode, 1);
        }
        // Checked before the last frame; the entry tests below show that only the stage entry adds
        // a ring when the fade ends.
        EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
        Frame(boss);   // 256
        EXPECT_EQ(b.phase, c.nextPhase);
        EXPECT_EQ(b.alpha, 255);
        EXPECT_EQ(b.blendMode, 0);
        EXPECT_EQ(b.hitMode, 2);
        // countdown -60 is the wait before the next attack acts, and hitMode 2 holds for that
        // wait.
        EXPECT_EQ(b.countdown, -60);
        EXPECT_EQ(b.anchorZ, 0);
        // Freeing the boss and stepping it once runs its death path, which leaves a BossExplosion;
        // removing both empties the pool for the next case.
        TakeKind(ObjectKind::Boss16);
        Frame(boss);   // leaves its explosion
        TakeKind(ObjectKind::BossExplosion);
    }
}

TEST_F(Boss16Test, FinalStageLookChangeHandsBackToTheScript)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    b.phase = 41;
    // With alpha 250 one step of 8 passes 256, so a single frame finishes the fade-in.
    b.alpha = 250;
    Frame(boss);
    EXPECT_EQ(b.phase, 0);
    // The final-stage entry hands back to its script at pattern 16, step 19, with stepTimer 1 so
    // the next script step runs at once.
    EXPECT_EQ(b.scriptPattern, 16);
    EXPECT_EQ(b.scriptStep, 19);
    EXPECT_EQ(b.stepTimer, 1);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    // -1 in SceneWork[0] means no dim object was made for this entry.
    EXPECT_EQ(SceneWork[0], -1);
}

TEST_F(Boss16Test, StageLookChangeOpensAttack4WithRingDimAndBannerButNoPortrait)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    b.phase = 51;
    b.alpha = 0;
    // The clock restarts on every frame of the fade.
    for (int t = 0; t < 31; t++) {
        Frame(boss);
        // Each frame of the fade restarts stage 16's attack 4 with anchorX 1 on the timer, so the
        // clock cannot run down before the attack opens.
        EXPECT_EQ(RunningAttack(), 164);
        EXPECT_EQ(Timer().anchorX, 1) << t;
    }
    Frame(boss);
    EXPECT_EQ(b.phase, 52);
    EXPECT_EQ(RunningAttack(), 164);
    EXPECT_EQ(Timer().anchorX, 1);
    // Worked example: with Difficulty 2 the clock starts at (15 + 8 - 2) * 60 = 1260 frames and
    // reads 1259 after the frame's own tick.
    EXPECT_EQ(Timer().timer, (15 + 8 - Difficulty) * 60 - 1);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 1);
    // SceneWork[0] holds the dim's slot and SceneWork[1] the banner's; ObjectOfKind gives null
    // unless that slot holds that kind.
    const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->drawPriority, 20);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    // The banner picks its picture by frameBase: 2 here for attack 4, 0 and 1 for attacks 2 and 3
    // in the tests below.
    EXPECT_EQ(banner->frameBase, 2);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 0);
}

// ---- The final stage's attacks ----

TEST_F(Boss16Test, OpeningStartsAttack1WithAGlowAndEightShieldMines)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    b.phase = 1;
    // A nonzero age shows that opening the attack resets it to 0.
    b.age = 50;
    Frame(boss);
    EXPECT_EQ(RunningAttack(), 161);
    EXPECT_EQ(b.phase, 4);
    EXPECT_EQ(b.countdown, -60);
    EXPECT_EQ(b.age, 0);
    // The aim anchors take the player's centre at the moment the attack opens.
    EXPECT_EQ(b.anchorX, PlayerX);
    EXPECT_EQ(b.anchorY, PlayerY);
    EXPECT_EQ(b.anchorZ, 0);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0) << "no ceremony for the first attack";
    const GameObject* glow = Only(ObjectKind::PulsingAttachment);
    ASSERT_NE(glow, nullptr);
    // The glow is tied to the boss by holding the boss's slot in phase and its kind in state.
    EXPECT_EQ(glow->phase, boss);
    EXPECT_EQ(glow->state, ObjectKind::Boss16);
    EXPECT_EQ(glow->scale, 4.0);
    EXPECT_EQ(glow->spinRate, 355);
    EXPECT_EQ(glow->timer, 0);
    EXPECT_EQ(glow->anchorX, 0);
    EXPECT_EQ(glow->anchorY, 0);
    EXPECT_EQ(glow->anchorZ, 1);
    EXPECT_EQ(glow->posX, BossX);
    EXPECT_EQ(glow->posZ, BossDepth);

    // Launched in angle order from the boss centre onto an ellipse of
    // 2400 by 1600 about a point 800 above it, parking at depth 100.
    const int offsets[8][2] = {{0, -2400},   {1697, -1931}, {2400, -800}, {1697, 331},
                               {0, 800},     {-1697, 331},  {-2400, -800}, {-1697, -1931}};
    // Worked example for the second mine at 45 degrees: 2400 * sin 45 gives 1697 across and -800 -
    // 1600 * cos 45 gives -1931, the second row of offsets.
    const std::vector<int> mines = SlotsOfKind(ObjectKind::HomingMine);
    ASSERT_EQ(mines.size(), 8u);
    for (int i = 0; i < 8; i++) {
        const GameObject& mine = ObjectPool[mines[i]];
        EXPECT_EQ(mine.phase, 2) << i;
        EXPECT_EQ(mine.frameBase, 2) << i;
        EXPECT_EQ(mine.posX, BossX) << i;
        EXPECT_EQ(mine.posY, BossY) << i;
        // A velZ of -1 from depth 200 reaches the parking depth 100 in 100 frames, which is why
        // the aim check projects velX and velY over 100 frames.
        EXPECT_EQ(mine.velZ, -1) << i;
        ExpectNear(mine.posX + 100 * mine.velX, BossX + offsets[i][0], 50, "x", i);
        ExpectNear(mine.posY + 100 * mine.velY, BossY + offsets[i][1], 50, "y", i);
    }
    // They fly out and stay parked.
    for (int t = 0; t < 140; t++) {
        for (int slot : mines) {
            MineFrame(slot, ObjectKind::HomingMine);
        }
    }
    for (int i = 0; i < 8; i++) {
        const GameObject& mine = ObjectPool[mines[i]];
        ASSERT_EQ(mine.kind, ObjectKind::HomingMine) << i;
        EXPECT_EQ(mine.posZ, 100) << i;
        EXPECT_EQ(mine.velX, 0) << i;
        EXPECT_EQ(mine.phase, 2) << i;
        ExpectNear(mine.posX, BossX + offsets[i][0], 50, "parked x", i);
    }
}

TEST_F(Boss16Test, Attack1FiresATurningLineThroughThePlayerEvery32Frames)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    // Countdown -2 means the second Frame reaches countdown 0, where the first line fires.
    EnterPhase(boss, 4, -2);
    Frame(boss);
    Frame(boss);   // countdown 0: the first line
    std::vector<SeenShot> shots = TakeShots(ObjectKind::EnemyBulletD);
    // Eleven shots: the aim point, then five pairs along the line.
    EXPECT_EQ(shots.size(), 11u);
    // Nothing fires for the next 31 frames, since the next line is due at countdown 32.
    for (int t = 1; t < 32; t++) {
        Frame(boss);
        ASSERT_TRUE(TakeShots(ObjectKind::EnemyBulletD).empty()) << t;
    }
    // Lines at countdown 32, 352 and 384: angles 32, 352 and 24; the aim
    // point is taken anew from the player each time.
    struct Case {
        int countdown;
        int playerX;
        int angle;
    };
    // The line's angle is the countdown taken modulo 360, so 384 wraps to 24; each row also moves
    // the player to show the aim point is read anew.
    const Case cases[] = {{32, 1280, 32}, {352, 600, 352}, {384, 2000, 24}};
    for (const Case& c : cases) {
        PlayerRecord.posX = c.playerX - 100;
        // Set one below so Frame's own step lands on the line's countdown.
        b.countdown = c.countdown - 1;
        // Sound 16 is the boss's shotSound from the kind table, played once per line.
        const int sounds = EffectPlays(16);
        Frame(boss);
        EXPECT_EQ(b.anchorX, c.playerX);
        EXPECT_EQ(b.anchorY, PlayerY);
        EXPECT_EQ(EffectPlays(16), sounds + 1);
        shots = TakeShots(ObjectKind::EnemyBulletD);
        ASSERT_EQ(shots.size(), 11u) << c.countdown;
        // Expected order: the aim point, then for i from 1 to 5 the point i steps along the line
        // and the point i steps the other way, each step 400 units (50 * 8).
        std::vector<std::pair<int, int>> expected{{c.playerX, PlayerY}};
        for (int i = 1; i <= 5; i++) {
            const int dx = static_cast<int>(i * SinTable[c.angle] * 50 * 8);
            const int dy = static_cast<int>(i * -CosTable[c.angle] * 50 * 8);
            expected.push_back({c.playerX + dx, PlayerY + dy});
            expected.push_back({c.playerX - dx, PlayerY - dy});
        }
        for (int k = 0; k < 11; k++) {
            EXPECT_EQ(shots[k].fromX, BossX);
            EXPECT_EQ(shots[k].fromY, BossY);
            EXPECT_EQ(shots[k].speed, 2);
            EXPECT_EQ(shots[k].frameBase, 3);
            EXPECT_EQ(shots[k].spinRate, 10);
            // 41 units of slack absorbs the whole-frame rounding in TakeShots' projection.
            ExpectNear(shots[k].targetX, expected[k].first, 41, "x", k);
            ExpectNear(shots[k].targetY, expected[k].second, 41, "y", k);
        }
    }
}

TEST_F(Boss16Test, Attack1ToAttack2RearmsEveryHomingMine)
{
    struct Case {
        int hitPoints;
        int countdown;
        bool changes;
    };
    // Only the last row changes attack: 18 hit points is half of 36 and not enough, and a negative
    // countdown, the opening wait, holds the check back even at 17.
    const Case cases[] = {{18, 5, false}, {17, -5, false}, {17, 5, true}};
    for (const Case& c : cases) {
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        EnterPhase(boss, 4, c.countdown);
        // Starts attack 1's timed clock so the change can record a capture time for it.
        StartTimedAttack(16, 1);
        UpdateAttackTimer(AttackTimerObject);
        b.hitPoints = c.hitPoints;
        b.age = 99;
        // A line shot, a parked shield mine and a spent, harmless mine, to see what the change
        // cancels and what it rearms.
        const int line = SpawnObject(ObjectKind::EnemyBulletD, 100, 100, 400);
        const int parked = SpawnObject(ObjectKind::HomingMine, 500, 500, 100);
        ObjectPool[parked].phase = 2;
        ObjectPool[parked].frameBase = 2;
        const int spent = SpawnObject(ObjectKind::HomingMine, 600, 500, 100);
        ObjectPool[spent].phase = 1;
        ObjectPool[spent].hitMode = 3;
        ObjectPool[spent].hitPoints = 1;
        Frame(boss);
        if (!c.changes) {
            EXPECT_EQ(b.phase, 4);
            EXPECT_EQ(RunningAttack(), 161);
            EXPECT_EQ(ObjectPool[parked].phase, 2);
            EXPECT_EQ(ObjectPool[line].kind, ObjectKind::EnemyBulletD);
        } else {
            // A positive record shows attack 1 was captured before attack 2 started.
            EXPECT_GT(TimeRecords[Difficulty][16][1], 0) << "attack 1 captured";
            EXPECT_EQ(RunningAttack(), 162);
            EXPECT_NE(ObjectPool[line].kind, ObjectKind::EnemyBulletD);
            EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
            // Unlike the change into attack 3, this change refills the hit points to the full 36.
            EXPECT_EQ(b.hitPoints, 36);
            EXPECT_EQ(b.phase, 5);
            EXPECT_EQ(b.age, 0);
            EXPECT_EQ(b.countdown, -120);
            EXPECT_EQ(b.hitMode, 2);
            // Both mines, parked or spent, go back to the homing start: phase 0, one hit point,
            // open to damage, and the plain picture.
            for (int slot : {parked, spent}) {
                const GameObject& mine = ObjectPool[slot];
                EXPECT_EQ(mine.hitPoints, 1);
                EXPECT_EQ(mine.phase, 0);
                EXPECT_EQ(mine.hitMode, 0);
                EXPECT_EQ(mine.frameBase, 0);
            }
            EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
            EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 1);
            const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
            ASSERT_NE(dim, nullptr);
            EXPECT_EQ(dim->drawPriority, 20);
            const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(banner->frameBase, 0);
            const GameObject* portrait = Only(ObjectKind::CutInPortrait);
            ASSERT_NE(portrait, nullptr);
            EXPECT_EQ(portrait->phase, 4);
            EXPECT_EQ(portrait->posX, 2320);   // start point 5 comes in at 6 in full detail
            EXPECT_EQ(portrait->posY, 960);
        }
        // Clears every object but the timer, which the next case's StartTimedAttack reuses;
        // SceneWork and the sound counts go back to empty as well.
        for (GameObject& object : ObjectPool) {
            if (&object - ObjectPool != AttackTimerObject) {
                object = GameObject{};
            }
        }
        SceneWork[0] = -1;
        SceneWork[1] = -1;
        HeadlessClearSoundCalls();
    }
}

TEST_F(Boss16Test, Attack2FiresBurstsOfFourAfterItsWait)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    // Attack 2 opens with a 120-frame wait during which the boss cannot be hurt.
    EnterPhase(boss, 5, -120);
    b.hitMode = 2;
    std::vector<int> firing;
    for (int t = 0; t < 250; t++) {
        Frame(boss);
        // hitMode follows the countdown: 2 while it is negative, 0 from 0 on.
        EXPECT_EQ(b.hitMode, b.countdown < 0 ? 2 : 0) << t;
        const std::vector<SeenShot> shots = TakeShots(ObjectKind::EnemyBulletD);
        if (shots.empty()) {
            continue;
        }
        ASSERT_EQ(shots.size(), 1u);
        firing.push_back(b.countdown);
        // Speed 5 is the EnemyShotSpeed that SetUp sets.
        EXPECT_EQ(shots[0].speed, 5);
        EXPECT_EQ(shots[0].frameBase, 0);
        ExpectNear(shots[0].targetX, PlayerX, 17, "x", b.countdown);
        ExpectNear(shots[0].targetY, PlayerY, 17, "y", b.countdown);
    }
    // Bursts of four shots four frames apart, one burst every 60 frames; from -120 the 250 frames
    // end at countdown 130, past 128 but short of the third burst's 132.
    EXPECT_EQ(firing, (std::vector<int>{0, 4, 8, 12, 60, 64, 68, 72, 120, 124, 128}));
    EXPECT_EQ(EffectPlays(16), 11);
}

TEST_F(Boss16Test, Attack2ToAttack3ClearsEveryMineAndKeepsTheHalfHitPoints)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    // Countdown 30 is past the wait, so the threshold is tested, and 17 hit points is below half.
    EnterPhase(boss, 5, 30);
    StartTimedAttack(16, 2);
    UpdateAttackTimer(AttackTimerObject);
    b.hitPoints = 17;
    b.age = 345;
    // A dim and banner from the previous attack, which the change must replace with new ones.
    const int oldDim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    const int oldBanner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    SceneWork[0] = oldDim;
    SceneWork[1] = oldBanner;
    const int shot = SpawnObject(ObjectKind::EnemyBulletD, 100, 100, 400);
    // A warp-in and a homing mine belong to attack 2 and should be cancelled; the bursting mine
    // should not.
    const int pending = SpawnObject(ObjectKind::WarpInSpawner, 200, 100, 120);
    const int homing = SpawnObject(ObjectKind::HomingMine, 300, 100, 120);
    const int bursting = SpawnObject(ObjectKind::BurstingMine, 400, 100, 120);
    Frame(boss);
    EXPECT_GT(TimeRecords[Difficulty][16][2], 0);
    EXPECT_EQ(RunningAttack(), 163);
    for (int slot : {shot, pending, homing}) {
        EXPECT_EQ(ObjectPool[slot].kind == ObjectKind::CancelSpark || ObjectPool[slot].kind == ObjectKind::FreeSlot,
                  true)
            << slot;
    }
    // Three sparks, one each for the shot, the warp-in and the homing mine.
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 3);
    EXPECT_EQ(ObjectPool[bursting].kind, ObjectKind::BurstingMine) << "not a kind of this attack";
    // Hit points stay at 17, unlike the refill on the change into attack 2.
    EXPECT_EQ(b.hitPoints, 17);
    EXPECT_EQ(b.phase, 6);
    EXPECT_EQ(b.countdown, -120);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(b.age, 346) << "only the dispatcher's count";
    EXPECT_NE(SceneWork[0], oldDim);
    EXPECT_NE(SceneWork[1], oldBanner);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 1);
    // The attack 3 change brings a portrait and a ring, where the stage entry into attack 4 brings
    // no portrait.
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
}

TEST_F(Boss16Test, Attack3LaysBurstingMinesFasterWithTheShotSpeed)
{
    struct Case {
        int shotSpeed;
        // Held in 64 bits because the two INT_MIN rows give periods past the int range.
        int64_t period;
    };
    // The last two periods pass the int range; one of them is 2^32.
    const Case cases[] = {{2, 28}, {6, 20}, {10, 12}, {14, 4}, {20, 4}, {16 - 2147483647 - 1, 4294967296},
                          {INT_MIN, 4294967328}};
    // Each period in the rows equals 32 minus twice the shot speed, kept at 4 or more, worked in
    // 64 bits: speed 6 gives 20, speed 20 would give -8 and is held at 4, and INT_MIN gives 32 +
    // 2^32.
    for (const Case& c : cases) {
        EnemyShotSpeed = c.shotSpeed;
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        // Countdown -3 with hitMode 2 puts the wait's end three frames in; the boss must be open
        // to damage after it.
        EnterPhase(boss, 6, -3);
        b.hitMode = 2;
        b.hitPoints = 1;   // no threshold: it fights on
        std::vector<int> laid;
        for (int t = 0; t < 60; t++) {
            Frame(boss);
            // Every mine starts at the boss's point in phase 0; TakeKind removes them each frame
            // so only the frame's new mine is seen.
            for (int slot : SlotsOfKind(ObjectKind::BurstingMine)) {
                const GameObject& mine = ObjectPool[slot];
                EXPECT_EQ(mine.posX, BossX);
                EXPECT_EQ(mine.posY, BossY);
                EXPECT_EQ(mine.posZ, BossDepth);
                EXPECT_EQ(mine.phase, 0);
                laid.push_back(b.countdown);
            }
            TakeKind(ObjectKind::BurstingMine);
        }
        EXPECT_EQ(b.phase, 6);
        EXPECT_EQ(b.hitMode, 0);
        std::vector<int> expected;
        // Lists the multiples of the period from 0 to 56, under the 57 that 60 frames reach; int64
        // keeps n + period from wrapping, and any period above 56 leaves only 0.
        for (int64_t n = 0; n <= 56; n += c.period) {
            expected.push_back(static_cast<int>(n));
        }
        EXPECT_EQ(laid, expected) << c.shotSpeed;
        // Freeing and stepping the boss runs its death path, and removing the explosion readies
        // the pool for the next row.
        TakeKind(ObjectKind::Boss16);
        Frame(boss);
        TakeKind(ObjectKind::BossExplosion);
    }
}

// ---- Stage 16's attack ----

TEST_F(Boss16Test, Attack4TurnsTwoBarsAgainstEachOther)
{
    struct Turn {
        int shotSpeed;
        int step;
    };
    // In these rows the turn per frame is the shot speed divided by 4 in whole numbers: 7 gives 1,
    // 8 gives 2, 13 gives 3.
    for (const Turn turn : {Turn{4, 1}, Turn{7, 1}, Turn{8, 2}, Turn{13, 3}}) {
        EnemyShotSpeed = turn.shotSpeed;
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        EnterPhase(boss, 52, -1);
        b.hitMode = 2;
        // Starting at 355 makes the turn wrap: with a step of 3, two frames give 361, which
        // becomes 1.
        b.anchorZ = 355;
        b.age = 3;
        Frame(boss);   // countdown 0
        EXPECT_EQ(b.hitMode, 0);
        EXPECT_EQ(b.anchorZ, (355 + turn.step) % 360) << turn.shotSpeed;
        Frame(boss);
        EXPECT_EQ(b.anchorZ, (355 + 2 * turn.step) % 360) << turn.shotSpeed;
        TakeKind(ObjectKind::Boss16);
        Frame(boss);
        TakeKind(ObjectKind::BossExplosion);
        // The death path here also leaves sparks, which must go before the next row counts
        // anything.
        TakeKind(ObjectKind::CancelSpark);
    }

    EnemyShotSpeed = 5;
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    EnterPhase(boss, 52, 0);
    b.anchorZ = 29;   // 30 once turned
    b.age = 15;       // 16: a volley
    Frame(boss);
    // Two plays of sound 16, one for each bar.
    EXPECT_EQ(EffectPlays(16), 2);
    const std::vector<SeenShot> shots = TakeShots(ObjectKind::EnemyBulletBlended);
    ASSERT_EQ(shots.size(), 22u);
    struct Bar {
        int fromX;
        int targetX;
        int angle;
        int look;
    };
    // The bars start 640 to either side of the boss and aim 640 to either side of the player's
    // 1280; the left bar uses the turned angle 30, the right one 359 - 120, and each has its own
    // look.
    const Bar bars[2] = {{BossX - 640, 640, 30, 0}, {BossX + 640, 1920, 359 - 120, 1}};
    for (int bar = 0; bar < 2; bar++) {
        for (int k = 0; k < 11; k++) {
            const SeenShot& shot = shots[bar * 11 + k];
            // k 0 is the bar's centre; odd k go i steps one way and even k the other, each step
            // 200 units (25 * 8), so k 3 is two steps forward and k 4 two steps back.
            const int i = (k + 1) / 2;
            const int sign = k == 0 ? 0 : (k % 2 == 1 ? 1 : -1);
            const int dx = sign * static_cast<int>(i * SinTable[bars[bar].angle] * 25 * 8);
            const int dy = sign * static_cast<int>(i * -CosTable[bars[bar].angle] * 25 * 8);
            EXPECT_EQ(shot.fromX, bars[bar].fromX + dx) << bar << " " << k;
            EXPECT_EQ(shot.fromY, BossY + dy) << bar << " " << k;
            EXPECT_EQ(shot.speed, 2);
            EXPECT_EQ(shot.radius, 160);
            EXPECT_EQ(shot.frameBase, bars[bar].look);
            ExpectNear(shot.targetX, bars[bar].targetX + dx, 41, "x", k);
            ExpectNear(shot.targetY, 960 + dy, 41, "y", k);
        }
    }
    // Fifteen quiet frames, then the next volley; no attack change ever.
    b.hitPoints = 1;
    for (int t = 0; t < 15; t++) {
        Frame(boss);
    }
    // TakeShots freed the first volley, so any bar here would come from the quiet frames.
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    Frame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 22);
    EXPECT_EQ(b.phase, 52);
}

// ---- Death, freeze and strange slots ----

TEST_F(Boss16Test, DeathExplodesInItsLookAndLeavesTheHomingMines)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    EnterPhase(boss, 6, 40);
    // Attack 3's clock is started so the death can pay for its capture.
    StartTimedAttack(16, 3);
    b.frameBase = 0;
    b.animFrameCount = 4;
    b.animPeriod = 4;
    // These picture fields are set so the test can see the explosion copy them.
    b.facing = 33;
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    const int bar = SpawnObject(ObjectKind::EnemyBulletBlended, 100, 100, 300);
    const int bursting = SpawnObject(ObjectKind::BurstingMine, 200, 100, 300);
    const int homing = SpawnObject(ObjectKind::HomingMine, 300, 100, 300);
    const int pending = SpawnObject(ObjectKind::WarpInSpawner, 400, 100, 300);
    const int line = SpawnObject(ObjectKind::EnemyBulletD, 500, 100, 300);
    const int score = PlayerRecord.score;
    // Freeing the boss's slot before the update is how these tests make it die: UpdateBoss16 then
    // runs its death path and returns -1.
    b.kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss16(boss), -1);
    EXPECT_GT(PlayerRecord.score, score) << "the capture pays";
    // In attack 3 death cancels the bars and the bursting mines, two sparks, while the homing
    // mine, the warp-in and the line shot stay.
    EXPECT_NE(ObjectPool[bar].kind, ObjectKind::EnemyBulletBlended);
    EXPECT_NE(ObjectPool[bursting].kind, ObjectKind::BurstingMine);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2);
    EXPECT_EQ(ObjectPool[homing].kind, ObjectKind::HomingMine);
    EXPECT_EQ(ObjectPool[pending].kind, ObjectKind::WarpInSpawner);
    EXPECT_EQ(ObjectPool[line].kind, ObjectKind::EnemyBulletD);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    const GameObject* blast = Only(ObjectKind::BossExplosion);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->posX, BossX);
    EXPECT_EQ(blast->posZ, BossDepth);
    EXPECT_EQ(blast->spriteSet, ObjectKind::Boss16);
    EXPECT_EQ(blast->animFrameCount, 4);
    EXPECT_EQ(blast->facing, 33);
}

// Brought down within the opening wait of attack 1 (shots hurt, the
// threshold is not yet tested) or in attack 2, it must not leave its
// shield or homing mines behind: parked for ever or coming back through a
// warp-in, they would keep the field from clearing.
TEST_F(Boss16Test, DeathBeforeAttack3TakesTheHomingMinesAlong)
{
    struct Row {
        int phase;
        int minesLeft;
    };
    // Phases 1, 4 and 5, before attack 3, lose both mines and the warp-in that would bring one
    // back, three sparks; in phases 6 and 52 all three stay.
    const Row rows[] = {{1, 0}, {4, 0}, {5, 0}, {6, 1}, {52, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        const int boss = SpawnBoss();
        EnterPhase(boss, row.phase, -30);
        const int parked = SpawnObject(ObjectKind::HomingMine, 300, 100, 100);
        ObjectPool[parked].phase = 2;
        const int homing = SpawnObject(ObjectKind::HomingMine, 600, 100, 300);
        ObjectPool[homing].phase = 3;
        const int pending = SpawnObject(ObjectKind::WarpInSpawner, 400, 100, 120);
        // anchorZ names the kind the warp-in will make, as the spawner test below checks for a
        // homing mine's replacement.
        ObjectPool[pending].anchorZ = ObjectKind::HomingMine;
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
        EXPECT_EQ(UpdateBoss16(boss), -1);
        EXPECT_EQ(CountKind(ObjectKind::HomingMine), 2 * row.minesLeft);
        EXPECT_EQ(CountKind(ObjectKind::WarpInSpawner), row.minesLeft);
        EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 3 * (1 - row.minesLeft));
        for (GameObject& object : ObjectPool) {
            if (&object - ObjectPool != AttackTimerObject) {
                object = GameObject{};
            }
        }
    }
}

TEST_F(Boss16Test, StaleDimAndBannerWordsFreeNothingElse)
{
    // The words may name slots that other objects have taken since, or
    // nothing at all: the change into attack 3 and the death free only a
    // dim and a banner.
    for (int dying = 0; dying < 2; dying++) {
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        EnterPhase(boss, 5, 30);
        b.hitPoints = 17;
        const int bullet = SpawnObject(ObjectKind::EnemyBulletA, 100, 100, 300);
        const int watcher = SpawnObject(ObjectKind::ScoreWatcher, 0, 0, 0);
        // Pairs tried: slots held by other kinds, a slot number and a negative word, and a large
        // number with a bullet's slot.
        const int words[][2] = {{bullet, watcher}, {300, -7}, {123456, bullet}};
        for (const auto& pair : words) {
            SceneWork[0] = pair[0];
            SceneWork[1] = pair[1];
            // With dying 1 the boss dies; otherwise phase 5 with 17 hit points and countdown 30
            // makes the change into attack 3.
            if (dying == 1) {
                b.kind = ObjectKind::FreeSlot;
            }
            Frame(boss);
            EXPECT_EQ(ObjectPool[bullet].kind, ObjectKind::EnemyBulletA) << dying;
            EXPECT_EQ(ObjectPool[watcher].kind, ObjectKind::ScoreWatcher) << dying;
            TakeKind(ObjectKind::ScreenFade);
            TakeKind(ObjectKind::AttackNameBanner);
            TakeKind(ObjectKind::BossExplosion);
            // The boss is restored to the same attack 2 state so each pair starts alike.
            b.kind = ObjectKind::Boss16;
            EnterPhase(boss, 5, 30);
            b.hitPoints = 17;
        }
        for (GameObject& object : ObjectPool) {
            if (&object - ObjectPool != AttackTimerObject) {
                object = GameObject{};
            }
        }
    }
}

TEST_F(Boss16Test, FrozenWorldAndStrangeSlots)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 4, 31);
    const int mine = SpawnObject(ObjectKind::HomingMine, 500, 500, 300);
    ObjectPool[mine].phase = 3;
    ObjectPool[mine].spinRate = 10;
    // With HitFreezeState 2 both updates return -1 and the world does not move.
    HitFreezeState = 2;
    EXPECT_EQ(Frame(boss), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 31);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    // The frozen mine keeps its depth but turns its picture by spinRate, 0 to 10.
    EXPECT_EQ(MineFrame(mine, ObjectKind::HomingMine), -1);
    EXPECT_EQ(ObjectPool[mine].posZ, 300);
    EXPECT_EQ(ObjectPool[mine].facing, 10) << "the picture still turns";
    HitFreezeState = 0;
    const int bullet = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    // Slots holding no boss or mine of the right kind return -1 and change nothing: the bullet
    // stays and no explosion is made.
    for (int slot : {-1, 300, 123456}) {
        EXPECT_EQ(UpdateBoss16(slot), -1);
    }
    for (int slot : {-1, 300, 123456, bullet}) {
        EXPECT_EQ(UpdateHomingMine(slot), -1);
        EXPECT_EQ(UpdateBurstingMine(slot), -1);
    }
    EXPECT_EQ(ObjectPool[bullet].kind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 0);
}

// ---- The mines ----

TEST_F(Boss16Test, ParkedShieldMineStopsWhenHitAndGoesHarmless)
{
    // Flies straight forward from depth 200 toward depth 100 at the same x and y, as a shield mine
    // is launched.
    const int slot = SpawnShotTowardPoint(ObjectKind::HomingMine, 1, 1000, 700, 200, 1000, 700, 100);
    ASSERT_GE(slot, 0);
    GameObject& mine = ObjectPool[slot];
    mine.phase = 2;
    mine.frameBase = 2;
    MineFrame(slot, ObjectKind::HomingMine);
    EXPECT_EQ(mine.posZ, 199) << "it keeps its launch velocity";
    // One hit point means one of its two is gone, which turns it into the spent, harmless phase 1
    // and stops it where it is.
    mine.hitPoints = 1;
    MineFrame(slot, ObjectKind::HomingMine);
    EXPECT_EQ(mine.phase, 1);
    EXPECT_EQ(mine.frameBase, 0);
    EXPECT_EQ(mine.hitMode, 3);
    EXPECT_EQ(mine.velZ, 0);
    EXPECT_EQ(mine.posZ, 199);
    // A hundred frames show the spent mine neither moves nor goes away.
    for (int t = 0; t < 100; t++) {
        MineFrame(slot, ObjectKind::HomingMine);
    }
    EXPECT_EQ(mine.posZ, 199);
    EXPECT_EQ(mine.kind, ObjectKind::HomingMine);
}

TEST_F(Boss16Test, MinesWaitSixtyFramesThenHomeOnThePlayer)
{
    struct Case {
        int kind;
        int x;
        int y;
        int velX;
        int velY;
    };
    // In each row the mine moves 16 a frame on each axis toward the player's centre, or 0 on an
    // axis where it is level: (500, 500) is lower than (1280, 960) on both and gets +16, +16.
    const Case cases[] = {
        {ObjectKind::HomingMine, 500, 500, 16, 16},
        {ObjectKind::HomingMine, PlayerX, 1500, 0, -16},
        {ObjectKind::BurstingMine, 2000, PlayerY, -16, 0},
    };
    for (const Case& c : cases) {
        const int slot = SpawnObject(c.kind, c.x, c.y, 300);
        ASSERT_GE(slot, 0);
        GameObject& mine = ObjectPool[slot];
        // The kind's spawn hitMode, 3 for the bursting mine and 0 for the homing one, must hold
        // through the whole wait.
        const int hitMode = mine.hitMode;
        for (int t = 1; t <= 60; t++) {
            MineFrame(slot, c.kind);
            ASSERT_EQ(mine.phase, 0) << t;
            EXPECT_EQ(mine.timer, t);
            EXPECT_EQ(mine.hitMode, hitMode) << "the bursting mine cannot be shot while it waits";
            EXPECT_EQ(mine.posZ, 300);
        }
        MineFrame(slot, c.kind);
        EXPECT_EQ(mine.phase, 3);
        EXPECT_EQ(mine.hitMode, 0);
        // The first homing frame moves once: x + velX, and depth 300 - 1 = 299.
        MineFrame(slot, c.kind);
        EXPECT_EQ(mine.velX, c.velX) << c.kind;
        EXPECT_EQ(mine.velY, c.velY) << c.kind;
        EXPECT_EQ(mine.velZ, -1);
        EXPECT_EQ(mine.posX, c.x + c.velX);
        EXPECT_EQ(mine.posZ, 299);
        mine.kind = ObjectKind::FreeSlot;
    }
}

TEST_F(Boss16Test, HomingMinePastThePlaneComesBackFromARandomPoint)
{
    const int slot = SpawnObject(ObjectKind::HomingMine, 1000, 900, 41);
    GameObject& mine = ObjectPool[slot];
    mine.phase = 3;
    // The lock-on names the mine so the test can see it cleared when the mine leaves.
    PlayerState.lockOnTarget = slot;
    MineFrame(slot, ObjectKind::HomingMine);
    // From depth 41 one frame brings it onto the plane, where it stays a HomingMine for that
    // frame.
    EXPECT_EQ(mine.posZ, ViewDepth);
    EXPECT_EQ(mine.offPlane, 0) << "it touches the plane for a frame";
    EXPECT_EQ(mine.kind, ObjectKind::HomingMine);

    // Saving the random state lets the test draw the same numbers the mine will, depth then y then
    // x; the fourth draw shows the mine takes exactly three.
    RandomGeneratorState state{};
    SaveRandomState(&state);
    const int z = PickRandom(50) + 100;
    const int y = PickRandom(3840) - 1920;
    const int x = PickRandom(7680) - 2560;
    const int next = PickRandom(1000);
    RestoreRandomState(&state);
    EXPECT_EQ(MineFrame(slot, ObjectKind::HomingMine), -1);
    EXPECT_NE(mine.kind, ObjectKind::HomingMine);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(CountKind(ObjectKind::Explosion), 0) << "it never explodes there";
    EXPECT_EQ(PickRandom(1000), next);
    const std::vector<int> spawners = SlotsOfKind(ObjectKind::WarpInSpawner);
    ASSERT_EQ(spawners.size(), 1u);
    GameObject& spawner = ObjectPool[spawners[0]];
    EXPECT_EQ(spawner.posX, x);
    EXPECT_EQ(spawner.posY, y);
    EXPECT_EQ(spawner.posZ, z);
    // The warp-in gets phase 10, one hit point and a script of pattern 0, step -1, stepTimer 1,
    // with anchorZ and spriteSet both naming the homing mine.
    EXPECT_EQ(spawner.phase, 10);
    EXPECT_EQ(spawner.hitPoints, 1);
    EXPECT_EQ(spawner.maxHitPoints, 1);
    EXPECT_EQ(spawner.scriptPattern, 0);
    EXPECT_EQ(spawner.scriptStep, -1);
    EXPECT_EQ(spawner.stepTimer, 1);
    EXPECT_EQ(spawner.anchorZ, ObjectKind::HomingMine);
    EXPECT_EQ(spawner.spriteSet, ObjectKind::HomingMine);

    // 33 flashing frames later a fresh one-hit mine waits in its place.
    for (int t = 0; t < 33; t++) {
        UpdateWarpInSpawner(spawners[0]);
    }
    // The replacement has one hit point, waits in phase 0 and keeps the drawn depth.
    const GameObject* fresh = Only(ObjectKind::HomingMine);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->phase, 0);
    EXPECT_EQ(fresh->hitPoints, 1);
    EXPECT_EQ(fresh->maxHitPoints, 1);
    EXPECT_EQ(fresh->posZ, z);
}

TEST_F(Boss16Test, ShotDownMinesExplodeAndOnlyTheHomingOneComesBack)
{
    for (int kind : {ObjectKind::HomingMine, ObjectKind::BurstingMine}) {
        const int slot = SpawnObject(kind, 700, 800, 250);
        ObjectPool[slot].phase = 3;
        // Zero hit points means shot down; scoreValue 300 lets the test measure the award.
        ObjectPool[slot].hitPoints = 0;
        ObjectPool[slot].scoreValue = 300;
        PlayerState.lockOnTarget = slot;
        const int score = PlayerRecord.score;
        const int blasts = EffectPlays(SoundId::DestroyBlast);
        EXPECT_EQ(MineFrame(slot, kind), -1);
        EXPECT_NE(ObjectPool[slot].kind, kind);
        EXPECT_EQ(PlayerState.lockOnTarget, -1);
        EXPECT_EQ(PlayerRecord.score, score + 300);
        EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), blasts + 1);
        const GameObject* blast = Only(ObjectKind::Explosion);
        ASSERT_NE(blast, nullptr);
        // Half its height above the mine's centre, and centred there.
        EXPECT_EQ(blast->posX, 700 - 40);
        // Worked: 800 - 60 - 60 = 680, and 700 - 40 centres the 80-wide blast.
        EXPECT_EQ(blast->posY, 800 - BlastHeight / 2 - BlastHeight / 2);
        EXPECT_EQ(blast->posZ, 250);
        // Only the homing mine leaves a warp-in to come back through.
        EXPECT_EQ(CountKind(ObjectKind::WarpInSpawner), kind == ObjectKind::HomingMine ? 1 : 0) << kind;
        TakeKind(ObjectKind::Explosion);
        TakeKind(ObjectKind::WarpInSpawner);
    }
}

TEST_F(Boss16Test, FullPoolLosesTheReplacementButDrawsItsThreeNumbers)
{
    // Depth 39 in the spent phase puts the mine past the plane, where it is replaced.
    const int slot = SpawnObject(ObjectKind::HomingMine, 1000, 900, 39);
    ObjectPool[slot].phase = 1;
    // With every slot taken, the warp-in has nowhere to go.
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    RandomGeneratorState state{};
    SaveRandomState(&state);
    // The three draws the mine makes, skipped here so the fourth can be compared.
    PickRandom(50);
    PickRandom(3840);
    PickRandom(7680);
    const int next = PickRandom(1000);
    RestoreRandomState(&state);
    EXPECT_EQ(MineFrame(slot, ObjectKind::HomingMine), -1);
    EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::WarpInSpawner), 0);
    // The same fourth number shows the three draws still happened though no spawner was made.
    EXPECT_EQ(PickRandom(1000), next);
}

TEST_F(Boss16Test, BurstingMineAtThePlaneBecomesAZoomBomb)
{
    // Depth 40 in the homing phase, the depth the bursting mine bursts from.
    const int slot = SpawnObject(ObjectKind::BurstingMine, 1500, 1000, 40);
    GameObject& mine = ObjectPool[slot];
    mine.phase = 3;
    mine.hitMode = 0;
    PlayerState.lockOnTarget = slot;
    EXPECT_EQ(MineFrame(slot, ObjectKind::BurstingMine), -1);
    EXPECT_NE(mine.kind, ObjectKind::BurstingMine);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(EffectPlays(SoundId::Burst), 1);
    const GameObject* bomb = Only(ObjectKind::ZoomBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->posX, 1500);
    EXPECT_EQ(bomb->posY, 1000);
    EXPECT_EQ(bomb->posZ, ViewDepth);
    // The zoom bomb starts on the plane at the mine's x and y, with phase 70 and alpha 100.
    EXPECT_EQ(bomb->phase, 70);
    EXPECT_EQ(bomb->alpha, 100);
    EXPECT_EQ(CountKind(ObjectKind::WarpInSpawner), 0);
}

TEST_F(Boss16Test, MinesStayAboveTheGroundLine)
{
    for (int kind : {ObjectKind::HomingMine, ObjectKind::BurstingMine}) {
        const int slot = SpawnObject(kind, 1000, 1900, 300);
        GameObject& mine = ObjectPool[slot];
        mine.phase = 3;
        // The player sits at the same y, so the mine is clamped: 1920 - 80 = 1840.
        PlayerRecord.posY = 1900;
        MineFrame(slot, kind);
        EXPECT_EQ(mine.posY, 1920 - MineSize / 2) << kind;
        // With belowGround set the 1840 clamp no longer applies, and the mine ends at 1916.
        mine.belowGround = 1;
        mine.posY = 1900;
        MineFrame(slot, kind);
        EXPECT_EQ(mine.posY, 1916) << kind;
        mine.kind = ObjectKind::FreeSlot;
    }
}

// ---- Both entries under their scripts ----

TEST_F(Boss16Test, InFinalFormItChangesLookThenOpensAttack1UnderItsScript)
{
    // The script table must be built before any object runs a script.
    BuildScriptTable();
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss16, 1280, 960, SpawnDepth - 80, 16, 10);
    ASSERT_GE(boss, 0);
    const GameObject& b = ObjectPool[boss];
    bool faded = false;
    bool realLook = false;
    int frames = 0;
    // Runs the whole dispatcher until phase 4, the boss's loss, or 3000 frames.
    while (frames < 3000 && b.kind == ObjectKind::Boss16 && b.phase != 4) {
        UpdateAllObjects();
        faded = faded || b.phase == 41;
        // realLook holds once phase 0 is seen with the plain picture after the fade.
        realLook = realLook || (b.phase == 0 && faded && b.frameBase == 0);
        frames++;
    }
    ASSERT_EQ(b.kind, ObjectKind::Boss16);
    EXPECT_TRUE(faded);
    EXPECT_TRUE(realLook);
    EXPECT_EQ(b.phase, 4);
    EXPECT_EQ(RunningAttack(), 161);
    EXPECT_EQ(b.posZ, 200);
    EXPECT_EQ(CountKind(ObjectKind::HomingMine), 8);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);
    UpdateAllObjects();
    EXPECT_EQ(b.hitMode, 0);
    int shots = 0;
    // Seventy frames pass the 60-frame opening wait, so at least one line is fired.
    for (int frame = 0; frame < 70; frame++) {
        UpdateAllObjects();
        shots += CountKind(ObjectKind::EnemyBulletD);
    }
    EXPECT_GT(shots, 0);
}

TEST_F(Boss16Test, InStageSixteenItFliesInFromAfarAndOpensAttack4)
{
    BuildScriptTable();
    // Starts far to the right at the far depth limit, as stage 16 brings it in.
    const int boss = SpawnObject(ObjectKind::Boss16, 20480, 960, FarDepthLimit);
    ASSERT_GE(boss, 0);
    StartBossScript(ObjectPool[boss], 16, 0);
    const GameObject& b = ObjectPool[boss];
    int frames = 0;
    while (frames < 3000 && b.kind == ObjectKind::Boss16 && b.phase != 52) {
        UpdateAllObjects();
        frames++;
    }
    ASSERT_EQ(b.phase, 52);
    // The fly-in stops at depth 145 when attack 4 opens.
    EXPECT_EQ(b.posZ, 145);
    EXPECT_EQ(RunningAttack(), 164);
    EXPECT_EQ(EffectPlays(SoundId::Boss16Appear), 1);
    for (int frame = 0; frame < 80; frame++) {
        UpdateAllObjects();
    }
    EXPECT_EQ(b.hitMode, 0);
    EXPECT_GT(CountKind(ObjectKind::EnemyBulletBlended), 0);
}

}  // namespace

namespace {

// Boss 16 fought as the game runs: second in the final stage's rush with the
// final stage's pictures of it and its mines, and as stage 16's event 52
// brings it in as the stage's mid-stage boss.
class Boss16Run : public StageBossRun {
protected:
    // Null unless the first boss-list slot holds boss 16, so tests see the boss's loss as null.
    static GameObject* Boss() { return ObjectOfKind(BossList[0][0], ObjectKind::Boss16); }
    // -1 when no controller is running.
    static int State() { return Controller() != nullptr ? Controller()->state : -1; }

    // Stage 16's boss hovers straight behind a heroine in the middle of the
    // screen: she steps aside for the picture.
    void SaveAside(const char* name)
    {
        // Only moves the ship when the focus object is a player ship; the frame is run either way
        // before saving.
        if (GameObject* ship = ObjectOfKind(FocusObject, ObjectKind::PlayerShip)) {
            ship->posX = 200;
        }
        Frame();
        Save(name);
    }

    // The rush controller state that brings boss 16 in; one frame later it moves to 32.
    static constexpr int Boss16BringIn = 31;
};

TEST_F(Boss16Run, FinalStageRushFightsItsThreeAttacks)
{
    StageNumber = 18;
    ReplayState = 0;
    ASSERT_EQ(StartStage(0, 1), 0);
    ASSERT_TRUE(RunUntil([] { return State() == 1; }, 200));
    // The rush past its first boss: boss 16 is next.
    Controller()->state = Boss16BringIn;
    // timer 2 makes the bring-in fire on the next Frame.
    Controller()->timer = 2;
    Frame();
    ASSERT_EQ(State(), Boss16BringIn + 1);
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(Controller()->bossSlot, BossList[0][0]);
    ASSERT_GT(SpriteSetTable[ObjectKind::HomingMine].width, 0) << "the mines have their pictures";
    // Phase 40 starts the final stage's fade into the real look.
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 40; }, 1200));
    RunFrames(20);
    Save("boss16_final_fading");
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 4 && Boss()->countdown == 40; }, 1200));
    EXPECT_EQ(RunningAttack(), 161);
    EXPECT_EQ(CountKind(ObjectKind::HomingMine), 8);
    Save("boss16_attack1_lines");

    // Ten of 36 hit points is below half, so once attack 1's wait is over it changes; the run then
    // looks for attack 2's countdown -80, 40 frames into its 120-frame wait.
    Boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 5 && Boss()->countdown == -80; }, 100));
    EXPECT_EQ(RunningAttack(), 162);
    Save("boss16_attack2_banner");
    ASSERT_TRUE(RunUntil([] { return Boss()->countdown == 100; }, 300));
    Save("boss16_attack2_homing");

    // The same drop moves attack 2 on to attack 3, whose change clears every homing mine.
    Boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 6 && Boss()->countdown == -80; }, 300));
    EXPECT_EQ(RunningAttack(), 163);
    EXPECT_EQ(CountKind(ObjectKind::HomingMine), 0);
    Save("boss16_attack3_banner");
    ASSERT_TRUE(RunUntil([] { return Boss()->countdown == 150; }, 400));
    EXPECT_GT(CountKind(ObjectKind::BurstingMine), 0);
    Save("boss16_attack3_bursting");

    const int slot = BossList[0][0];
    // Zero hit points ends the fight within two frames and takes the bursting mines along.
    Boss()->hitPoints = 0;
    RunFrames(2);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss16);
    EXPECT_EQ(CountKind(ObjectKind::BurstingMine), 0);
    RunFrames(10);
    Save("boss16_destroyed");
    // The rush leaves state 32 once the boss is gone.
    ASSERT_TRUE(RunUntil([] { return State() != Boss16BringIn + 1; }, 900)) << "the rush goes on";
}

TEST_F(Boss16Run, StageSixteenBringsItInAsTheMidStageBoss)
{
    // Starts stage 16 at the event that brings the boss in.
    StartAtBoss(16, 52);
    ASSERT_TRUE(RunUntil([] { return Boss() != nullptr; }, 5));
    EXPECT_GT(Boss()->posX, 20000) << "far off to the right";
    EXPECT_GT(Boss()->posZ, 980);
    EXPECT_EQ(State(), ControllerState::Boss) << "fought to the main theme";
    EXPECT_EQ(Controller()->bossSlot, BossList[0][0]);
    // Phase 50 starts the stage's fade into the real look.
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 50; }, 1500));
    RunFrames(10);
    SaveAside("boss16_stage_fading");
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 52 && Boss()->countdown == 40; }, 200));
    EXPECT_EQ(RunningAttack(), 164);
    SaveAside("boss16_attack4_banner");
    RunFrames(150);
    SaveAside("boss16_attack4_bars");
    // Death in attack 4 cancels every bar within three frames.
    Boss()->hitPoints = 0;
    RunFrames(3);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    ASSERT_TRUE(RunUntil([] { return State() == ControllerState::SecondTimeline; }, 600))
        << "the timeline goes on after the mid-stage boss";
}

}  // namespace
