/*
 * Exercises boss 9's per-frame routine against the shared object pool. The fixture spawns the boss
 * in a chosen phase with the attack clock already opened, then steps it the way the dispatcher
 * does. Expected shot steps come from a probe shot that is spawned from the boss centre and freed
 * again, so tests compare velocity multisets without caring about slot order. The unit tests cover
 * spawn attributes, time limits and thresholds, the opening, each attack's volleys, attack changes
 * with their ceremony objects, freezing, death and stale holders. The last two tests run stage 10
 * whole through StageBossRun and save named snapshots.
 */
#include <set>
#include <utility>
#include <vector>

#include "boss_fixture.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

// Shared fixture: SetUp fixes the sizes and the player record that every expected aim point is
// derived from.
class Boss9Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // The 200 by 100 size puts the player centre at half the size past its position;
        // PlayerCentreX and PlayerCentreY depend on it.
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss9, 800, 640);
        SetKindSize(ObjectKind::EnemyBulletBlended, 64, 64);
        SetKindSize(ObjectKind::EnemyBulletScripted, 64, 64);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;
        PlayerRecord.posY = 900;
        PlayerRecord.posZ = ViewDepth;
        // At shot speed 4 the volley periods are 52 for attack 2 and 72 for attack 3, as
        // PeriodsFollowTheShotSpeed tabulates; the tests below hard-code these numbers.
        EnemyShotSpeed = 4;
        StageNumber = 10;
    }

    // The boss at (1280, 700, 300) in the phase asked for, the attack clock
    // opened on the attack asked for.
    static int SpawnBoss(int phase, int attack)
    {
        // The clock is opened before the spawn, so the boss starts inside an attack that is
        // already timed.
        StartTimedAttack(9, attack);
        const int slot = SpawnObject(ObjectKind::Boss9, 1280, 700, 300);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        ObjectPool[slot].stepTimer = -1;
        return slot;
    }

    // The boss's own routine as the dispatcher runs it, without the script.
    static int BossFrame(int slot)
    {
        // Age is raised before the routine runs, so the routine sees age + 1. That is why tests
        // set age to the wanted tick minus one.
        ObjectPool[slot].age++;
        const int result = UpdateBoss9(slot);
        // The attack timer steps after the boss, so a change made this frame is timed from the
        // next tick.
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // The steps of a shot sent from the boss centre to (x1, y1, z1).
    static std::pair<int, int> StepsToward(int kind, int speedZ, int x1, int y1, int z1)
    {
        // The probe goes through the same aiming call as real shots, so its steps carry the same
        // rounding.
        const int probe = SpawnShotTowardPoint(kind, speedZ, 1280, 700, 300, x1, y1, z1);
        const std::pair<int, int> steps{ObjectPool[probe].velX, ObjectPool[probe].velY};
        // Freeing the probe keeps it out of the CountKind and StepsOfKind results that are
        // compared afterwards.
        ObjectPool[probe].kind = ObjectKind::FreeSlot;
        return steps;
    }

    // Collects (velX, velY) for every live object of the kind. A multiset ignores slot order but
    // keeps duplicates, which attack 2's pairs need.
    static std::multiset<std::pair<int, int>> StepsOfKind(int kind)
    {
        std::multiset<std::pair<int, int>> steps;
        for (const GameObject& object : ObjectPool) {
            if (object.kind == kind) {
                steps.insert({object.velX, object.velY});
            }
        }
        return steps;
    }

    // The product is truncated toward zero after scaling, matching an integer position. y uses the
    // negated cosine, so the ring's angle 0 lies on the side of smaller y.
    static int RingX(int x, int angle, int radius) { return x + static_cast<int>(SinTable[angle] * radius); }
    static int RingY(int y, int angle, int radius) { return y + static_cast<int>(-CosTable[angle] * radius); }

    // 1180 + 200 / 2 and 900 + 100 / 2, giving the centre (1280, 950).
    static constexpr int PlayerCentreX = 1180 + 100;
    static constexpr int PlayerCentreY = 900 + 50;
};

// Checks the spawn attributes, the per-attack time limits and the hit-point thresholds that end
// attacks 1 and 2.
TEST_F(Boss9Test, KindTimeLimitsAndThreshold)
{
    const int probe = SpawnObject(ObjectKind::Boss9, 1280, 960, 500);
    const GameObject& p = ObjectPool[probe];
    EXPECT_EQ(p.hitPoints, 52);
    EXPECT_EQ(p.maxHitPoints, 52);
    EXPECT_EQ(p.scoreValue, 100000);
    EXPECT_EQ(p.collisionClass, 2);
    EXPECT_EQ(p.hitShape, 1);
    EXPECT_EQ(p.hitMode, 2);
    EXPECT_EQ(p.shotKind, 111);
    EXPECT_EQ(p.shotSound, 16);
    EXPECT_EQ(p.blockSound, 11);
    EXPECT_EQ(p.damageSound, 12);
    EXPECT_EQ(p.animFrameCount, 4);
    EXPECT_EQ(p.animPeriod, 4);
    // Spawning registers the boss slot as the first boss entry.
    EXPECT_EQ(BossList[0][0], probe);
    ObjectPool[probe].kind = ObjectKind::FreeSlot;

    // Only attacks 1 to 3 have limits (5, 8 and 8); every other entry is zero.
    const int limits[8] = {0, 5, 8, 8, 0, 0, 0, 0};
    for (int attack = 0; attack < 8; attack++) {
        EXPECT_EQ(AttackTimeTable[9][attack], limits[attack]) << attack;
    }

    // 52 hit points: attack 1 has no wait and changes at 25, not at 26.
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.hitPoints = 26;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    o.hitPoints = 25;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 5);

    // Attack 2 tests only after its 60-frame wait.
    o.hitPoints = 3;
    // Frames 1 to 59 of phase 5 hold even at 3 hit points; the change comes on the 60th.
    for (int frame = 1; frame < 60; frame++) {
        BossFrame(boss);
        ASSERT_EQ(o.phase, 5) << frame;
    }
    BossFrame(boss);
    EXPECT_EQ(o.phase, 6);
    // The last attack has no threshold.
    o.hitPoints = 1;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 6);
}

TEST_F(Boss9Test, OpeningStartsAttackOneWithOrbitersAndNoCeremony)
{
    // Starts in phase 1 with attack 0 to check that the routine opens attack 1 on its own.
    const int boss = SpawnBoss(1, 0);
    GameObject& o = ObjectPool[boss];
    o.age = 77;
    o.countdown = 13;
    // One frame is enough to open: phase 4, with countdown and age both zeroed even though
    // BossFrame had raised age to 78.
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(o.countdown, 0);
    EXPECT_EQ(o.age, 0);
    // The timer now names boss 9, attack 1. The boss anchor captures the player centre at view
    // depth.
    EXPECT_EQ(Timer().anchorY, 9);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(o.anchorX, PlayerCentreX);
    EXPECT_EQ(o.anchorY, PlayerCentreY);
    EXPECT_EQ(o.anchorZ, ViewDepth);
    const std::vector<int> orbiters = SlotsOfKind(ObjectKind::Orbiter);
    ASSERT_EQ(orbiters.size(), 4u);
    // Each orbiter stores the boss slot in phase and the boss kind in state, and starts at the
    // boss's x.
    for (const int orbiter : orbiters) {
        EXPECT_EQ(ObjectPool[orbiter].phase, boss);
        EXPECT_EQ(ObjectPool[orbiter].state, ObjectKind::Boss9);
        EXPECT_EQ(ObjectPool[orbiter].posX, 1280);
    }
    EXPECT_EQ(CountKind(ObjectKind::FlashRing) + CountKind(ObjectKind::ScreenFade) +
                  CountKind(ObjectKind::AttackNameBanner) + CountKind(ObjectKind::CutInPortrait),
              0);
    EXPECT_EQ(o.hitMode, 2) << "left to the script";
}

// Attack 1: five rings by the age's 120-frame cycle, the first around the
// player, the others around where the player was then.
TEST_F(Boss9Test, AttackOneRingsCloseInOnWhereThePlayerWas)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    struct RingCase {
        int tick;
        int count;
        int radius;
        int firstAngle;
        int angleStep;
    };
    // Each ring's step is 360 / count: 6 shots at 60 degrees, 8 at 45, 12 at 30, 18 at 20 (offset
    // by 15), 24 at 15. The radius grows by 200 per ring, every 10 ticks.
    const RingCase rings[] = {
        {60, 6, 200, 0, 60}, {70, 8, 400, 0, 45}, {80, 12, 600, 0, 30}, {90, 18, 800, 15, 20}, {100, 24, 1000, 0, 15},
    };
    for (const RingCase& ring : rings) {
        SCOPED_TRACE(ring.tick);
        // Clearing the previous ring's shots lets each count and step set describe one volley.
        TakeKind(ObjectKind::EnemyBulletBlended);
        const int sounds = EffectPlays(16);
        // 240 + tick is tick modulo the 120-frame cycle; for example, tick 60 is seen as age 300.
        o.age = 240 + ring.tick - 1;
        BossFrame(boss);
        ASSERT_EQ(CountKind(ObjectKind::EnemyBulletBlended), ring.count);
        EXPECT_EQ(EffectPlays(16), sounds + 1);
        std::multiset<std::pair<int, int>> expected;
        for (int n = 0; n < ring.count; n++) {
            const int a = ring.firstAngle + ring.angleStep * n;
            // Each ring shot is aimed at a point on the circle at view depth with z speed 2.
            expected.insert(StepsToward(ObjectKind::EnemyBulletBlended, 2, RingX(PlayerCentreX, a, ring.radius),
                                        RingY(PlayerCentreY, a, ring.radius), ViewDepth));
        }
        EXPECT_EQ(StepsOfKind(ObjectKind::EnemyBulletBlended), expected);
        for (const int shot : SlotsOfKind(ObjectKind::EnemyBulletBlended)) {
            EXPECT_EQ(ObjectPool[shot].frameBase, 3);
        }
        // Moving the player after the first ring proves that the later rings use the anchor
        // captured at tick 60, not the live position.
        if (ring.tick == 60) {
            // The player moves on; the later rings stay where they were aimed.
            PlayerRecord.posX = -3000;
            PlayerRecord.posY = 100;
        }
    }
    EXPECT_EQ(o.anchorX, PlayerCentreX);
    EXPECT_EQ(o.anchorY, PlayerCentreY);

    TakeKind(ObjectKind::EnemyBulletBlended);
    // Ticks off the five ring ticks, in the next cycle (age 480 + tick), fire nothing.
    for (const int tick : {0, 1, 59, 61, 65, 71, 110, 119}) {
        o.age = 480 + tick - 1;
        BossFrame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
}

// Each volley's sound comes even when the pool had no room for its shots.
TEST_F(Boss9Test, FullPoolDropsShotsButNotTheVolleySound)
{
    const int boss = SpawnBoss(4, 1);
    // FillPoolLeaving(0, ...) leaves no free slot. Age 59 is seen as 60, the first ring tick, so
    // both the sound and the anchor capture must still happen.
    FillPoolLeaving(0, ObjectKind::Debris);
    ObjectPool[boss].age = 59;
    BossFrame(boss);
    EXPECT_EQ(EffectPlays(16), 1);
    EXPECT_EQ(ObjectPool[boss].anchorX, PlayerCentreX);
}

// One change case. The "from" fields set up the boss; refilled says whether hit points return to
// 52; age is the age after the change; cancelled is the bullet kind that must turn to sparks and
// kept is the kind that must survive.
struct ChangeCase {
    int fromPhase;
    int fromAttack;
    int countdown;
    int toPhase;
    int toAttack;
    bool refilled;
    int age;
    int cancelled;
    int kept;
};

// Both changes with their ceremony: the capture and the next clock, the
// bullets of the attack that ends turned to sparks, the shield, the flash
// ring, the sound, the dim, the banner and the portrait.
TEST_F(Boss9Test, AttackChangesWithTheirCeremonies)
{
    const ChangeCase cases[] = {
        {4, 1, 0, 5, 2, true, 0, ObjectKind::EnemyBulletBlended, ObjectKind::EnemyBulletScripted},
        {5, 2, 75, 6, 3, false, 1, ObjectKind::EnemyBulletScripted, ObjectKind::EnemyBulletBlended},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.fromPhase);
        // Wiping every object except the attack timer keeps the clock alive across cases.
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object = GameObject{};
            }
        }
        const int oldDim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        const int oldBanner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 5);
        // Only the phase 5 case registers the old dim and banner. In the phase 4 case they are
        // strays that must survive next to the new ones.
        SceneWork[0] = c.fromPhase == 5 ? oldDim : -1;
        SceneWork[1] = c.fromPhase == 5 ? oldBanner : -1;
        const int boss = SpawnBoss(c.fromPhase, c.fromAttack);
        GameObject& o = ObjectPool[boss];
        o.countdown = c.countdown;
        o.hitMode = 0;
        o.age = 17;
        SpawnObject(c.cancelled, 0, 0, 200);
        SpawnObject(c.kept, 0, 0, 200);
        // 30 timer ticks before the change, so the captured time record is positive.
        for (int frame = 0; frame < 30; frame++) {
            UpdateAttackTimer(AttackTimerObject);
        }
        o.hitPoints = 20;
        const int rings = EffectPlays(17);
        // Called directly, without BossFrame's age increment, so the age checked below is whatever
        // the change itself sets.
        UpdateBoss9(boss);

        EXPECT_EQ(o.phase, c.toPhase);
        EXPECT_EQ(o.age, c.age);
        // From phase 5 the countdown moves on by one (75 to 76) instead of resetting.
        EXPECT_EQ(o.countdown, c.fromPhase == 5 ? c.countdown + 1 : 0) << "attack 3 keeps attack 2's clock";
        EXPECT_EQ(o.hitPoints, c.refilled ? 52 : 20);
        EXPECT_EQ(o.hitMode, 2);
        EXPECT_EQ(Timer().anchorY, 9);
        EXPECT_EQ(Timer().anchorZ, c.toAttack);
        EXPECT_GT(TimeRecords[Difficulty][9][c.fromAttack], 0);
        EXPECT_EQ(CountKind(c.cancelled), 0);
        EXPECT_EQ(CountKind(c.kept), 1);
        EXPECT_GE(CountKind(ObjectKind::CancelSpark), 1);
        EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
        EXPECT_EQ(EffectPlays(17), rings + 1);
        const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->drawPriority, 20);
        const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
        ASSERT_NE(banner, nullptr);
        // Phase 5 case: the registered dim was freed and replaced, giving 1. Phase 4 case: the
        // stray stays next to the new one, giving 2.
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), c.fromPhase == 5 ? 1 : 2) << "the earlier dim freed";
        EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), c.fromPhase == 5 ? 1 : 2);
        const std::vector<int> portraits = SlotsOfKind(ObjectKind::CutInPortrait);
        ASSERT_EQ(portraits.size(), 1u);
        EXPECT_EQ(ObjectPool[portraits[0]].phase, 2);
        EXPECT_EQ(ObjectPool[portraits[0]].posX, 2320) << "start point 4 comes in from the right";
        EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 0);
    }
}

// The banner shows its attack's name: frame 0 for attack 2, 1 for attack 3.
TEST_F(Boss9Test, BannersNameAttacksTwoAndThree)
{
    for (const int fromPhase : {4, 5}) {
        SCOPED_TRACE(fromPhase);
        // Phase 4 with attack 1, then phase 5 with attack 2. Countdown 70 passes attack 2's wait
        // and 1 hit point is under both thresholds, so each run changes once.
        const int boss = SpawnBoss(fromPhase, fromPhase - 3);
        ObjectPool[boss].countdown = 70;
        ObjectPool[boss].hitPoints = 1;
        UpdateBoss9(boss);
        const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->frameBase, fromPhase - 4);
        EXPECT_EQ(banner->posX, 1920);
        // Freeing the boss keeps the second iteration's spawn and banner lookup apart from the
        // first.
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
    }
}

// After the change the last attack's wait is already over: the boss is
// shootable on the next frame and the first walls come when the age reaches
// the period.
TEST_F(Boss9Test, AttackThreeStartsWithoutWait)
{
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.countdown = 80;
    o.hitPoints = 20;
    // The change to phase 6 leaves age at 1. The next frame makes the boss shootable at once, with
    // no 60-frame wait.
    UpdateBoss9(boss);
    ASSERT_EQ(o.phase, 6);
    ASSERT_EQ(o.age, 1);
    TakeKind(ObjectKind::EnemyBulletScripted);
    BossFrame(boss);
    EXPECT_EQ(o.hitMode, 0);
    std::vector<int> firedAt;
    // Ages 3 to 152 are seen. Only 72 and 144 are multiples of the period at shot speed 4.
    for (int frame = 0; frame < 150; frame++) {
        const int before = CountKind(ObjectKind::EnemyBulletScripted);
        BossFrame(boss);
        if (CountKind(ObjectKind::EnemyBulletScripted) > before) {
            firedAt.push_back(o.age);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{72, 144})) << "period 6 * (16 - 4)";
}

// The periods of attacks 2 and 3 by the shot speed, floored at 2.
TEST_F(Boss9Test, PeriodsFollowTheShotSpeed)
{
    struct PeriodCase {
        int shotSpeed;
        int attack2;
        int attack3;
    };
    // The tabulated periods match 4 * (17 - speed) for attack 2 and 6 * (16 - speed) for attack 3,
    // each floored at 2. For example, speed 4 gives 52 and 72; speed 16 gives 4 and 0, so attack 3
    // floors to 2.
    const PeriodCase cases[] = {{1, 64, 90}, {4, 52, 72}, {16, 4, 2}, {17, 2, 2}, {40, 2, 2}};
    for (const PeriodCase& c : cases) {
        for (const int phase : {5, 6}) {
            SCOPED_TRACE(testing::Message() << c.shotSpeed << " phase " << phase);
            EnemyShotSpeed = c.shotSpeed;
            const int period = phase == 5 ? c.attack2 : c.attack3;
            const int boss = SpawnBoss(phase, phase - 3);
            GameObject& o = ObjectPool[boss];
            o.countdown = 100;
            std::vector<int> firedAt;
            // The window around 3 * period holds exactly one multiple for the longer periods. For
            // periods 2 and 4 it holds several, so the expected ages are computed by modulo rather
            // than listed.
            for (int age = 3 * period - 3; age <= 3 * period + 2; age++) {
                TakeKind(ObjectKind::EnemyBulletScripted);
                o.age = age - 1;
                BossFrame(boss);
                if (CountKind(ObjectKind::EnemyBulletScripted) > 0) {
                    firedAt.push_back(age);
                }
            }
            std::vector<int> expected;
            for (int age = 3 * period - 3; age <= 3 * period + 2; age++) {
                if (age % period == 0) {
                    expected.push_back(age);
                }
            }
            EXPECT_EQ(firedAt, expected);
            o.kind = ObjectKind::FreeSlot;
        }
    }
}

// Attack 2: quiet for 60 frames, then twelve pairs at half speed toward a
// ring around the player at depth 100, each pair splitting by its script.
TEST_F(Boss9Test, AttackTwoThrowsPairsThatSplitAtDepthHundred)
{
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.hitMode = 2;
    // Over 59 frames the routine sees ages 52 to 110, which include the multiples 52 and 104, but
    // the countdown stays under 60.
    o.age = 51;   // the period is 52 at shot speed 4
    for (int frame = 1; frame < 60; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0) << "quiet through the wait, age 104 included";
    EXPECT_EQ(o.hitMode, 2);
    // Seen as 156 = 3 * 52 on the 60th frame, so the wait is over and the volley fires.
    o.age = 155;
    BossFrame(boss);
    EXPECT_EQ(o.hitMode, 0);
    ASSERT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 24);
    EXPECT_EQ(EffectPlays(16), 1);
    std::multiset<std::pair<int, int>> expected;
    // Twelve points 30 degrees apart, 1200 from the player centre at depth 100. Each direction
    // gets two shots with the same steps.
    for (int a = 0; a < 360; a += 30) {
        const std::pair<int, int> steps = StepsToward(ObjectKind::EnemyBulletScripted, 2,
                                                      RingX(PlayerCentreX, a, 1200), RingY(PlayerCentreY, a, 1200), 100);
        expected.insert(steps);
        expected.insert(steps);
    }
    EXPECT_EQ(StepsOfKind(ObjectKind::EnemyBulletScripted), expected);
    std::multiset<int> firstSteps;
    for (const int shot : SlotsOfKind(ObjectKind::EnemyBulletScripted)) {
        const GameObject& s = ObjectPool[shot];
        EXPECT_EQ(s.frameBase, 3);
        EXPECT_EQ(s.spinRate, 10);
        EXPECT_EQ(s.scriptPattern, 52);
        EXPECT_EQ(s.stepTimer, 1);
        EXPECT_EQ(s.velZ, -2) << "half speed";
        // The two shots of a pair start their scripts at different steps, 80 and 90, which is how
        // the pair splits.
        firstSteps.insert(s.scriptStep + 1);
    }
    EXPECT_EQ(firstSteps.count(80), 12u);
    EXPECT_EQ(firstSteps.count(90), 12u);
}

// Attack 3: one random height, then two walls of seven thrown beyond the
// screen edges, their middles bending last.
TEST_F(Boss9Test, AttackThreeThrowsTwoWallsAtARandomHeight)
{
    // Drawing the height and the following value, then reseeding, lets the test predict the boss's
    // draw and check how many draws it made.
    SeedRandom(99);
    const int y0 = PickRandom(960) + 720;
    const int after = PickRandom(1000);
    SeedRandom(99);
    const int boss = SpawnBoss(6, 3);
    GameObject& o = ObjectPool[boss];
    o.countdown = 100;
    o.age = 71;
    BossFrame(boss);
    ASSERT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 14);
    EXPECT_EQ(EffectPlays(16), 1);
    EXPECT_EQ(PickRandom(1000), after) << "one draw per volley";

    // Bend order across each wall of seven: the middle shot (v = 3) waits longest. Shot i = 0 aims
    // at (2160, y0) and (400, y0 - 480) with steps 10 and 50; i = 3 aims at (2640, y0) and (-80,
    // y0 - 480) with steps 40 and 80.
    const int v[7] = {0, 1, 2, 3, 2, 1, 0};
    std::multiset<std::pair<int, int>> expected;
    std::multiset<int> expectedSteps;
    for (int i = 0; i < 7; i++) {
        // The first wall runs rightward from x 2160 at the drawn height; the second runs leftward
        // from x 400, 480 higher.
        expected.insert(StepsToward(ObjectKind::EnemyBulletScripted, 4, 2160 + 160 * i, y0, ViewDepth));
        expected.insert(StepsToward(ObjectKind::EnemyBulletScripted, 4, 400 - 160 * i, y0 - 480, ViewDepth));
        expectedSteps.insert(10 * v[i] + 10);
        expectedSteps.insert(10 * v[i] + 50);
    }
    EXPECT_EQ(StepsOfKind(ObjectKind::EnemyBulletScripted), expected);
    std::multiset<int> steps;
    for (const int shot : SlotsOfKind(ObjectKind::EnemyBulletScripted)) {
        const GameObject& s = ObjectPool[shot];
        EXPECT_EQ(s.frameBase, 3);
        EXPECT_EQ(s.spinRate, 10);
        EXPECT_EQ(s.scriptPattern, 23);
        steps.insert(s.scriptStep + 1);
    }
    EXPECT_EQ(steps, expectedSteps);

    // A full pool loses the walls but still draws the height.
    TakeKind(ObjectKind::EnemyBulletScripted);
    SeedRandom(99);
    FillPoolLeaving(0, ObjectKind::Debris);
    // Seen as 144, the next multiple of 72. With no free slot no shot appears, yet the next value
    // matches, so the height was still drawn once and the sound still played.
    o.age = 143;
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    EXPECT_EQ(PickRandom(1000), after);
    EXPECT_EQ(EffectPlays(16), 2);
}

TEST_F(Boss9Test, FrozenBossFiresNothingAndKeepsItsClock)
{
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.countdown = 70;
    o.age = 51;
    o.hitPoints = 1;
    // Freeze state 2 makes the routine return -1 and touch nothing: the countdown stays at 70 and
    // 1 hit point does not end the attack, even at age 52, a firing tick.
    HitFreezeState = 2;
    EXPECT_EQ(BossFrame(boss), -1);
    EXPECT_EQ(o.countdown, 70);
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    // State 1 lets the routine run, returning 0, and the pending change happens.
    HitFreezeState = 1;
    EXPECT_EQ(BossFrame(boss), 0);
    EXPECT_EQ(o.phase, 6);
}

// The death: capture, dim and banner freed, the explosion with the boss's
// look, attack 2's and 3's shots to sparks while attack 1's fly on.
TEST_F(Boss9Test, DeathExplodesWithTheBossLookAndCancelsOnlyScriptedShots)
{
    const int boss = SpawnBoss(6, 3);
    GameObject& o = ObjectPool[boss];
    // The look set here must be copied into the explosion.
    o.frameBase = 2;
    o.facing = 33;
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    const int kept = SpawnObject(ObjectKind::EnemyBulletBlended, 0, 0, 200);
    SpawnObject(ObjectKind::EnemyBulletScripted, 0, 0, 200);
    SpawnObject(ObjectKind::EnemyBulletScripted, 0, 0, 200);
    // 40 timer ticks, which the death captures exactly as attack 3's time record.
    for (int frame = 0; frame < 40; frame++) {
        UpdateAttackTimer(AttackTimerObject);
    }
    // The boss slot already holds a free slot when the routine runs, and the routine returns -1.
    o.kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss9(boss), -1);
    EXPECT_EQ(TimeRecords[Difficulty][9][3], 40);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade) + CountKind(ObjectKind::AttackNameBanner), 0);
    EXPECT_EQ(ObjectPool[kept].kind, ObjectKind::EnemyBulletBlended);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    // One spark for each of the two scripted shots; the blended shot keeps its kind and slot.
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::BossExplosion);
    ASSERT_EQ(blasts.size(), 1u);
    const GameObject& blast = ObjectPool[blasts[0]];
    EXPECT_EQ(blast.spriteSet, ObjectKind::Boss9);
    EXPECT_EQ(blast.frameBase, 2);
    EXPECT_EQ(blast.facing, 33);
    EXPECT_EQ(blast.posX, 1280);
}

// Stale holders: a dim or banner entry naming a slot that now holds
// something else is not freed by the change into the last attack.
TEST_F(Boss9Test, StaleDimAndBannerEntriesFreeNothingElse)
{
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    // An unrelated enemy sits in the slot registered as the dim, and the banner entry names slot
    // 4000. Neither holds the kind it is registered for.
    const int stranger = SpawnObject(ObjectKind::SmallEnemyE, 0, 0, 300);
    SceneWork[0] = stranger;
    SceneWork[1] = 4000;
    o.countdown = 70;
    o.hitPoints = 3;
    UpdateBoss9(boss);
    EXPECT_EQ(o.phase, 6);
    EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::SmallEnemyE);
    // New dim and banner objects are registered in the holders, and the enemy in the stale slot
    // keeps its kind.
    EXPECT_NE(SceneWork[0], stranger);
    EXPECT_NE(ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade), nullptr);
    EXPECT_NE(ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner), nullptr);
    // Slot numbers below zero or at the pool size are rejected with -1.
    EXPECT_EQ(UpdateBoss9(-1), -1);
    EXPECT_EQ(UpdateBoss9(ObjectPoolSize), -1);
}

// The final stage brings boss 9 with pattern 30 from step 0: its script
// brings it in and sets phase 1, and it opens attack 1 itself.
TEST_F(Boss9Test, FinalFormEntryReachesAttackOne)
{
    // The script table is built before the spawn so pattern 30 can drive the entry through
    // UpdateAllObjects.
    BuildScriptTable();
    StageNumber = 18;
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss9, 1280, 960, SpawnDepth - 80, 30, 0);
    ASSERT_GE(boss, 0);
    GameObject& o = ObjectPool[boss];
    bool opened = false;
    // Full dispatcher frames, script included, capped at 3000, until the boss's own routine has
    // opened attack 1.
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        UpdateAllObjects();
        opened = o.phase == 4;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(Timer().anchorY, 9);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    bool shot = false;
    // With age reset at the opening, the first ring comes at age 60, well inside 130 frames.
    for (int frame = 0; frame < 130 && !shot; frame++) {
        UpdateAllObjects();
        shot = CountKind(ObjectKind::EnemyBulletBlended) > 0;
    }
    EXPECT_TRUE(shot);
    EXPECT_EQ(o.hitMode, 0) << "its script made it shootable";
    EXPECT_EQ(o.anchorZ, ViewDepth);
}

}  // namespace

#include "stage_boss_run.h"

namespace {

// Stage 10's warp-ins and bombs as the game runs them.
TEST_F(StageBossRun, StageTenBringsWarpInsAndHoppingBombs)
{
    StartAtBoss(10, 33);
    // Returns the first warp-in spawner in the pool, or null once none is live.
    auto spawner = [] {
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::WarpInSpawner) {
                return &object;
            }
        }
        return static_cast<GameObject*>(nullptr);
    };
    // RunUntil steps whole frames until the condition holds or the frame cap runs out.
    ASSERT_TRUE(RunUntil([&] { return spawner() != nullptr && spawner()->timer >= 160; }, 300));
    EXPECT_EQ(spawner()->posZ, 100);
    Save("boss9_warp_in_flash");
    const int enemies = CountKind(ObjectKind::SmallEnemyE);
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::SmallEnemyE) > enemies; }, 100));
    RunFrames(4);
    Save("boss9_warp_in_delivered");

    // Moves the timeline cursor to the first code 51 entry at or after the current one, within
    // 5000 entries. The stage then runs from there, and the test expects a hopping bomb to appear.
    int entry = TimelineCursor;
    while (entry < 5000 && StageTimeline[entry].code != 51) {
        entry++;
    }
    ASSERT_LT(entry, 5000);
    TimelineCursor = entry;
    auto bomb = [] {
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::HoppingBomb) {
                return &object;
            }
        }
        return static_cast<GameObject*>(nullptr);
    };
    ASSERT_TRUE(RunUntil([&] { return bomb() != nullptr; }, 300));
    EXPECT_EQ(bomb()->posZ, SpawnDepth - 80);
    // Stops when the bomb is gone or below depth 200; the next check requires it to still exist,
    // so it descended while alive.
    ASSERT_TRUE(RunUntil([&] { return bomb() == nullptr || bomb()->posZ < 200; }, 400));
    ASSERT_NE(bomb(), nullptr);
    Save("boss9_hopping_bomb");
}

// Boss 9 fought in stage 10 as the game runs: the entrance, the three
// attacks with their banners and the end.
TEST_F(StageBossRun, Boss9FightsItsThreeAttacksInStageTen)
{
    StartAtBoss(10, 50);
    // Looks the boss up through its registered slot and returns null once that slot no longer
    // holds boss 9.
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss9); };
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr; }, 200));
    EXPECT_EQ(Controller()->bossSlot, BossList[0][0]);
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->age == 100; }, 3000));
    // RunningAttack reports 91, 92 and 93 for the three attacks in turn.
    EXPECT_EQ(RunningAttack(), 91);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    Save("boss9_attack1_rings");

    // 10 hit points are under attack 1's threshold, which has no wait, so the change comes within
    // a few frames.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 92);
    Save("boss9_attack2_banner");
    // Past the 60-frame wait and 30 frames into a 52-frame period, when a volley of pairs is in
    // flight.
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown >= 60 && boss()->age % 52 == 30; }, 300));
    Save("boss9_attack2_pairs");
    ASSERT_TRUE(RunUntil([&] { return boss()->age % 52 == 0; }, 300));
    RunFrames(120);
    Save("boss9_attack2_split");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6; }, 300));
    EXPECT_EQ(RunningAttack(), 93);
    RunFrames(40);
    Save("boss9_attack3_banner");
    // 14 scripted shots means both walls of seven are out.
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::EnemyBulletScripted) >= 14; }, 300));
    RunFrames(100);
    Save("boss9_attack3_walls");

    // The slot is read first because boss() returns null once the boss is gone.
    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    // 12 frames after dropping to zero hit points, the slot no longer holds boss 9, the scripted
    // shots are cancelled and the dim holder is cleared.
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss9);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    EXPECT_EQ(SceneWork[0], -1);
    Save("boss9_destroyed");
}

}  // namespace
