/*
 * Tests for the stage 3 boss, its three pods, the blocks it throws and its freeze attack, run one
 * update at a time against the shared object pool. The fixture spawns the boss at depth 300 with
 * the ground scrolling at speed 4. Frame() ages the boss, runs UpdateBoss3 and ticks the attack
 * timer, and FrameWithBullets() also moves the boss's bullets. The boss keeps two clocks:
 * countdown for the attack waits and timer for the block throws and the freeze cycle.
 * SceneWork[10] holds the slot of the volley's lead shot, which decides when the field freezes.
 * Random draws are replayed from the same seed to predict block speeds, volley targets and drift.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "boss_fixture.h"
#include "framework/geometry.h"
#include "objects/scripted_motion.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"

namespace {

// Depth 300 to the player plane at 40 is 20 steps of 13: the point a shot
// was aimed at is its position plus 20 of its steps, to within 10 units.
constexpr int BossDepth = 300;
constexpr int ShotSpeed = 13;
constexpr int ShotSteps = 20;
constexpr int PlayerX = 1280;
constexpr int PlayerY = 960;
// Blocks are spawned centred on the boss by BlockWidth / 2 / 10 and BlockHeight / 2 / 10: x 1280 -
// 24 = 1256 and y 0 - 16 = -16.
constexpr int BlockWidth = 480;
constexpr int BlockHeight = 320;

struct SeenShot {
    int targetX;
    int targetY;
    int frameBase;
};

class Boss3Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 3;
        SetKindSize(ObjectKind::Boss3, 512, 448);
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::FallingObject, BlockWidth, BlockHeight);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = ShotSpeed;
        // Speed 4 is the scroll the freeze must stop and the clear or death must bring back.
        ScrollState.forwardSpeed = 4;
        boss = SpawnObject(ObjectKind::Boss3, 1280, 0, BossDepth);
        ASSERT_GE(boss, 0);
    }

    GameObject& Boss() { return ObjectPool[boss]; }

    int Frame()
    {
        Boss().age++;
        const int result = UpdateBoss3(boss);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // A frame in which the boss's bullets fly as well.
    void FrameWithBullets()
    {
        Frame();
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == ObjectKind::EnemyBulletD) {
                ObjectPool[slot].age++;
                UpdateBullet(slot);
            }
        }
    }

    // Both clocks are reset: countdown drives attack 1's waits and timer drives attack 2's throws
    // and attack 3's cycle.
    void EnterPhase(int phase)
    {
        Boss().phase = phase;
        Boss().countdown = 0;
        Boss().timer = 0;
        Boss().hitMode = 2;
    }

    // Runs the phase-1 frame that launches the pods and takes their slots from BossList entries 1
    // to 3.
    void OpenPods()
    {
        Boss().phase = 1;
        Frame();
        ASSERT_EQ(Boss().phase, 2);
        for (int i = 0; i < 3; i++) {
            pods[i] = BossList[0][1 + i];
        }
    }

    // Same extrapolation as in the stage 2 tests: position plus 20 velocity steps, tolerance
    // ShotSteps / 2.
    static std::vector<SeenShot> TakeShots()
    {
        std::vector<SeenShot> shots;
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::EnemyBulletD) {
                shots.push_back({object.posX + ShotSteps * object.velX, object.posY + ShotSteps * object.velY,
                                 object.frameBase});
                object.kind = ObjectKind::FreeSlot;
            }
        }
        return shots;
    }

    static bool AimedNear(const SeenShot& shot, int x, int y)
    {
        return std::abs(shot.targetX - x) <= ShotSteps / 2 && std::abs(shot.targetY - y) <= ShotSteps / 2;
    }

    // Frees every block so block counts and free slots start again from zero.
    static void TakeBlocks()
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::FallingObject) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }

    int boss = -1;
    int pods[3] = {-1, -1, -1};
};

TEST_F(Boss3Test, KindsComeWithTheirHitPointsAndTheAttacksWithTheirTimeLimits)
{
    const int pod = SpawnObject(ObjectKind::Boss3Pod, 0, 0, 200);
    const int block = SpawnObject(ObjectKind::FallingObject, 0, 0, 200);
    struct KindCase {
        int slot;
        int hitPoints, hitMode, collisionClass, score;
    };
    // Hit points 34 for the boss, 30 for a pod, 1 for a block that is not hittable (hitMode 3);
    // blocks start at a tenth of their size.
    const KindCase kinds[] = {{boss, 34, 2, 2, 100000}, {pod, 30, 2, 1, 0}, {block, 1, 3, 1, 0}};
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(ObjectPool[c.slot].kind);
        EXPECT_EQ(ObjectPool[c.slot].hitPoints, c.hitPoints);
        EXPECT_EQ(ObjectPool[c.slot].hitMode, c.hitMode);
        EXPECT_EQ(ObjectPool[c.slot].collisionClass, c.collisionClass);
        EXPECT_EQ(ObjectPool[c.slot].scoreValue, c.score);
    }
    EXPECT_DOUBLE_EQ(ObjectPool[block].scale, 0.1);
    const int seconds[4] = {13, 7, 4, 10};
    for (int attack = 0; attack < 4; attack++) {
        StartTimedAttack(3, attack);
        // Attack 0 gets (13 + 7) * 60 = 1200 frames, the 20 * 60 the opening test sees one tick
        // later as 20 * 60 - 1.
        EXPECT_EQ(Timer().timer, (seconds[attack] + 7) * 60) << attack;
    }
}

TEST_F(Boss3Test, PhaseOneLaunchesThreePodsOnTheirOwnPathsAndOpensAttackZero)
{
    OpenPods();
    // All three pods start on the boss at depth 298 on script 64, at staggered first steps, while
    // the boss itself moves to step 29 of script 65.
    const int firstSteps[3] = {-1, 29, 59};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const GameObject* pod = ObjectOfKind(pods[i], ObjectKind::Boss3Pod);
        ASSERT_NE(pod, nullptr);
        EXPECT_EQ(BossList[1][1 + i], ObjectKind::Boss3Pod);
        EXPECT_EQ(pod->posX, 1280);
        EXPECT_EQ(pod->posY, 0);
        EXPECT_EQ(pod->posZ, BossDepth - 2);
        EXPECT_EQ(pod->scriptPattern, 64);
        EXPECT_EQ(pod->scriptStep, firstSteps[i]);
        EXPECT_EQ(pod->stepTimer, 1);
        EXPECT_EQ(pod->age, 0);
    }
    EXPECT_EQ(Boss().scriptPattern, 65);
    EXPECT_EQ(Boss().scriptStep, 29);
    EXPECT_EQ(Timer().anchorY, 3);
    EXPECT_EQ(Timer().anchorZ, 0);
    EXPECT_EQ(Timer().timer, 20 * 60 - 1);
}

// A list left by boss 2 names its dead core. Without room for the first pod
// the boss must not read that list as "first pod gone" and capture attack 0
// at once: it holds in phase 1 and opens the attack once the pod exists.
TEST_F(Boss3Test, NoRoomForTheFirstPodHoldsTheOpeningInsteadOfEndingAttackZero)
{
    const int deadCore = 120;
    for (int entry = 1; entry <= 3; entry++) {
        BossList[0][entry] = deadCore + entry;
        BossList[1][entry] = ObjectKind::Boss2Part;
    }
    // A stage 2 attack is left running, so anchorY 2 below shows that no stage 3 attack was opened
    // while the boss held.
    StartTimedAttack(2, 3);
    const int score = PlayerRecord.score;
    // The pool is filled with bullets so no slot is free for a pod.
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    Boss().phase = 1;
    Boss().scriptStep = 17;
    for (int i = 0; i < 5; i++) {
        Frame();
        ASSERT_EQ(Boss().phase, 1);
    }
    // The stale entries are cleared to -1 instead of being read as pods.
    for (int entry = 1; entry <= 3; entry++) {
        EXPECT_EQ(BossList[0][entry], -1);
        EXPECT_EQ(BossList[1][entry], -1);
    }
    EXPECT_EQ(Timer().anchorY, 2);
    EXPECT_EQ(Boss().scriptStep, 17) << "the script holds the boss where it is";
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0) << "no beep every frame";

    // One slot frees up: the first pod comes, the others find no room.
    ObjectPool[200].kind = ObjectKind::FreeSlot;
    Frame();
    EXPECT_EQ(Boss().phase, 2);
    EXPECT_EQ(BossList[0][1], 200);
    EXPECT_EQ(BossList[1][1], ObjectKind::Boss3Pod);
    EXPECT_EQ(BossList[0][2], -1);
    EXPECT_EQ(BossList[0][3], -1);
    EXPECT_EQ(Timer().anchorY, 3);
    EXPECT_EQ(Timer().anchorZ, 0);
    // With the first pod alive, 30 more frames neither end the attack nor score, and no time is
    // recorded for it.
    for (int i = 0; i < 30; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().phase, 2);
    EXPECT_EQ(PlayerRecord.score, score);
    EXPECT_EQ(TimeRecords[1][3][0], 0);
}

TEST_F(Boss3Test, OnlyTheFirstPodEndsAttackZero)
{
    OpenPods();
    // The second pod gone, its slot now someone else's.
    const int stranger = pods[1];
    ObjectPool[stranger].kind = ObjectKind::EnemyBulletA;
    ObjectPool[stranger].hitPoints = 1;
    const int podShot = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 200);
    for (int i = 0; i < 40; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().phase, 2);

    // Freeing only the first pod ends attack 0 in the next frame: phase 3, countdown reset and the
    // third pod's hit points zeroed.
    ObjectPool[pods[0]].kind = ObjectKind::FreeSlot;
    Frame();
    EXPECT_EQ(Boss().phase, 3);
    EXPECT_EQ(Boss().countdown, 0);
    EXPECT_EQ(ObjectPool[pods[2]].hitPoints, 0);
    EXPECT_EQ(ObjectPool[stranger].hitPoints, 1);

    // Age is pushed forward so the next frame leaves phase 3 for attack 1: shield up, age reset,
    // script step 59. The 42 frames recorded are the opening frame, the 40 frames and the frame
    // that found the first pod gone.
    Boss().age = 300;
    Frame();
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Boss().hitMode, 2);
    EXPECT_EQ(Boss().age, 0);
    EXPECT_EQ(Boss().scriptStep, 59);
    EXPECT_EQ(TimeRecords[1][3][0], 42);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_NE(ObjectPool[podShot].kind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(SceneWork[1], -1);
}

// Shots are filed by countdown and checked in the order TakeShots finds them, which is pool slot
// order. The expected offset lists depend on the shots taking slots in the order they are fired.
TEST_F(Boss3Test, AttackOneFiresASingleShotASquareAndACross)
{
    EnterPhase(4);
    std::map<int, std::vector<SeenShot>> shots;
    for (int i = 0; i < 190; i++) {
        Frame();
        // Through countdown 120 the shield is still up; it is down by the end of the run.
        if (Boss().countdown == 120) {
            EXPECT_EQ(Boss().hitMode, 2);
        }
        std::vector<SeenShot> taken = TakeShots();
        if (!taken.empty()) {
            shots[Boss().countdown] = taken;
        }
    }
    EXPECT_EQ(Boss().hitMode, 0);
    // Aimed shots come as a single shot on the player, a square at ±300 on both axes and a cross
    // at 500 along each axis, each with frameBase 1. Each firing frame plays effect 16 once: five
    // plays.
    const std::vector<std::pair<int, int>> single = {{0, 0}};
    const std::vector<std::pair<int, int>> square = {{-300, -300}, {-300, 300}, {300, -300}, {300, 300}};
    const std::vector<std::pair<int, int>> cross = {{0, -500}, {0, 500}, {-500, 0}, {500, 0}};
    const std::map<int, std::vector<std::pair<int, int>>> expected = {
        {124, square}, {128, cross}, {180, single}, {184, square}, {188, cross}};
    ASSERT_EQ(shots.size(), expected.size());
    for (const auto& [countdown, offsets] : expected) {
        SCOPED_TRACE(countdown);
        ASSERT_EQ(shots.count(countdown), 1u);
        const std::vector<SeenShot>& list = shots.at(countdown);
        ASSERT_EQ(list.size(), offsets.size());
        for (size_t i = 0; i < offsets.size(); i++) {
            EXPECT_EQ(list[i].frameBase, 1);
            EXPECT_TRUE(AimedNear(list[i], PlayerX + offsets[i].first, PlayerY + offsets[i].second))
                << list[i].targetX << ", " << list[i].targetY;
        }
    }
    EXPECT_EQ(EffectPlays(16), 5);
}

TEST_F(Boss3Test, ThresholdsOfAttackOneWaitAndOfAttackTwoDoNot)
{
    struct Case {
        int phase;
        int framesBefore;   // frames in which the threshold does not count
        int hitPoints;
        bool changes;
    };
    // Half of 34 is 17: 17 hit points hold and 16 move the attack on. Attack 1 ignores the
    // threshold for its first 120 frames, and attack 2 checks it on its first frame.
    const Case cases[] = {{4, 120, 17, false}, {4, 120, 16, true}, {5, 0, 17, false}, {5, 0, 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", " << c.hitPoints);
        EnterPhase(c.phase);
        Boss().hitPoints = c.hitPoints;
        for (int i = 0; i < c.framesBefore; i++) {
            Frame();
        }
        EXPECT_EQ(Boss().phase, c.phase);
        Frame();
        EXPECT_EQ(Boss().phase, c.changes ? c.phase + 1 : c.phase);
        TakeShots();
        TakeBlocks();
        FreeAttackDimAndBanner();
    }
}

TEST_F(Boss3Test, ChangeIntoAttackTwoRefillsAndKeepsTheCountdown)
{
    EnterPhase(4);
    Boss().hitPoints = 16;
    // The timer is set to 55 to show that the change resets it.
    Boss().timer = 55;
    for (int i = 0; i < 121; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().phase, 5);
    EXPECT_EQ(Boss().hitPoints, 34);
    // The change refills hit points to 34 but keeps the countdown at 121. It shows banner frame 0,
    // a dim and a cut-in.
    EXPECT_EQ(Boss().countdown, 121);
    EXPECT_EQ(Boss().timer, 0);
    EXPECT_EQ(Boss().age, 1);
    EXPECT_EQ(Boss().hitMode, 2);
    EXPECT_EQ(Timer().anchorZ, 2);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
    EXPECT_NE(ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    // The shield lasts one frame.
    Frame();
    EXPECT_EQ(Boss().hitMode, 0);
}

TEST_F(Boss3Test, AttackTwoThrowsABlockEveryTwentyFramesWithItsDraws)
{
    EnterPhase(5);
    Boss().age = 0;
    // The seed is replayed so the test can predict each block's draws: one PickRandom(64) and then
    // one PickRandom(2) per block.
    SeedRandom(99);
    std::vector<int> draws;
    for (int i = 0; i < 4; i++) {
        draws.push_back(PickRandom(64));
        draws.push_back(PickRandom(2));
    }
    SeedRandom(99);
    std::vector<GameObject> blocks;
    for (int frame = 1; frame <= 40; frame++) {
        Frame();
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::FallingObject) {
                // Blocks are thrown on frames 20 and 40 only.
                EXPECT_TRUE(frame == 20 || frame == 40) << frame;
                blocks.push_back(object);
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }
    ASSERT_EQ(blocks.size(), 2u);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].posX, 1280 - BlockWidth / 2 / 10);
        EXPECT_EQ(blocks[i].posY, 0 - BlockHeight / 2 / 10);
        EXPECT_EQ(blocks[i].posZ, BossDepth - 1);
        // velX is the first draw minus 32, so between -32 and 31; velZ is 0 or -1 from the second
        // draw; velY is a fixed -140.
        EXPECT_EQ(blocks[i].velX, draws[2 * i] - 32);
        EXPECT_EQ(blocks[i].velY, -140);
        EXPECT_EQ(blocks[i].velZ, -draws[2 * i + 1]);
    }
    EXPECT_EQ(EffectPlays(16), 2);
    EXPECT_EQ(Boss().timer, 40);

    // No room for the third block: its speeds are drawn all the same, and it
    // makes no sound.
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    for (int frame = 41; frame <= 60; frame++) {
        Frame();
    }
    EXPECT_EQ(PickRandom(64), draws[6]);
    EXPECT_EQ(EffectPlays(16), 2);
}

TEST_F(Boss3Test, AttackTwoEndsAfterItsTimeOutWithoutDamage)
{
    EnterPhase(5);
    StartTimedAttack(3, 2);
    const int score = PlayerRecord.score;
    const int dim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    const int banner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    SceneWork[0] = dim;
    SceneWork[1] = banner;
    // The countdown is set to 321 to show the change leaves it alone.
    Boss().countdown = 321;
    for (int frame = 1; frame <= 3600; frame++) {
        Frame();
        // Blocks are cleared every 20 frames except on the last, so one block is left for the
        // change to clear.
        if (frame % 20 == 0 && frame < 3600) {
            TakeBlocks();
        }
    }
    EXPECT_EQ(Boss().phase, 5);
    ASSERT_GT(CountKind(ObjectKind::FallingObject), 0);
    const int age = Boss().age;
    // Attack 2 ends on time, not on damage: 3600 frames recorded, no score, hit points 34 and the
    // shield up. The clock restarts at 1 and the lead word is reset. The old dim and banner are
    // replaced by a banner with frame 1, and a flash ring appears.
    Frame();
    EXPECT_EQ(Boss().phase, 6);
    EXPECT_EQ(CountKind(ObjectKind::FallingObject), 0);
    EXPECT_EQ(TimeRecords[1][3][2], 3600);
    EXPECT_EQ(PlayerRecord.score, score);
    EXPECT_EQ(Timer().anchorZ, 3);
    EXPECT_EQ(Boss().timer, 1);
    EXPECT_EQ(Boss().countdown, 321);
    EXPECT_EQ(Boss().age, age + 1);
    EXPECT_EQ(Boss().hitPoints, 34);
    EXPECT_EQ(Boss().hitMode, 2);
    EXPECT_EQ(SceneWork[10], -1);
    EXPECT_NE(ObjectPool[dim].kind, ObjectKind::ScreenFade);
    EXPECT_NE(ObjectPool[banner].kind, ObjectKind::AttackNameBanner);
    const GameObject* shown = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->frameBase, 1);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
}

TEST_F(Boss3Test, VolleysDrawTargetAndLookPerShotAndTheFirstShotLeads)
{
    struct Case {
        int difficulty;
        int shots;
    };
    // Difficulty sets the shots per volley: 2, 3, 5 and 7.
    const Case cases[] = {{0, 2}, {1, 3}, {2, 5}, {3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Difficulty = c.difficulty;
        EnterPhase(6);
        Boss().timer = 119;
        SceneWork[10] = -1;
        SeedRandom(7);
        std::vector<int> draws;
        for (int i = 0; i < c.shots; i++) {
            // Each shot draws its target x in -1280 to 3839, then its y in -960 to 1919, then its
            // look in 0 to 5, three draws per shot in that order.
            draws.push_back(PickRandom(5120) - 1280);
            draws.push_back(PickRandom(2880) - 960);
            draws.push_back(PickRandom(6));
        }
        SeedRandom(7);
        const int plays = EffectPlays(16);
        Frame();
        EXPECT_EQ(EffectPlays(16), plays + 1);
        std::vector<int> slots;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == ObjectKind::EnemyBulletD) {
                slots.push_back(slot);
            }
        }
        ASSERT_EQ(slots.size(), static_cast<size_t>(c.shots));
        // The first volley of a cycle, fired at timer 120, stores its first shot's slot as the
        // lead.
        EXPECT_EQ(SceneWork[10], slots[0]);
        const std::vector<SeenShot> shots = TakeShots();
        for (int i = 0; i < c.shots; i++) {
            EXPECT_EQ(shots[i].frameBase, draws[3 * i + 2]);
            EXPECT_TRUE(AimedNear(shots[i], draws[3 * i], draws[3 * i + 1]));
        }
        // Later volleys of the cycle do not take the lead.
        Boss().timer = 123;
        Frame();
        EXPECT_EQ(SceneWork[10], slots[0]);
        TakeShots();
        // Frames between the volleys fire nothing.
        Frame();
        EXPECT_EQ(TakeShots().size(), 0u);
    }
}

// The targets are drawn for every shot; the look only for a shot made.
TEST_F(Boss3Test, VolleyWithoutRoomDrawsOnlyItsTargets)
{
    Difficulty = 1;
    EnterPhase(6);
    Boss().timer = 123;
    SceneWork[10] = -1;
    SeedRandom(11);
    // Six picks stand for the two target draws of each of the three shots at difficulty 1. If the
    // volley drew no looks, the next PickRandom(1000) matches the one taken here.
    for (int i = 0; i < 6; i++) {
        PickRandom(5);
    }
    const int next = PickRandom(1000);
    SeedRandom(11);
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    Frame();
    EXPECT_EQ(PickRandom(1000), next);
}

// A whole cycle: volleys, the shots flying until the lead reaches the player
// plane, every bullet and the ground frozen, a slow drift, and a clear.
TEST_F(Boss3Test, AttackThreeFreezesTheFieldWhenTheLeadShotArrives)
{
    Difficulty = 0;
    // A far boss and a slow shot speed leave the lead shot several frames short of the player
    // plane, so an early or late freeze shows up.
    Boss().posZ = 800;
    EnemyShotSpeed = 4;
    EnterPhase(6);
    Boss().timer = 1;
    SceneWork[10] = -1;
    // A bullet at depth 900 that the boss did not fire, to show that the freeze and the clear
    // reach every bullet of the kind.
    const int stray = SpawnObject(ObjectKind::EnemyBulletD, 100, 100, 900);   // not the boss's
    int lead = -1;
    for (int frames = 0; frames < 1000 && Boss().timer != 1000; frames++) {
        // The lead's depth is read before the frame. The freeze (timer 1000) must come in the
        // first frame that starts with the lead at or past the plane, and not while it is still
        // beyond it from timer 200 on.
        const int leadZ = lead >= 0 ? ObjectPool[lead].posZ : SpawnDepth;
        FrameWithBullets();
        if (Boss().timer == 1000) {
            EXPECT_LE(leadZ, ViewDepth) << "froze early";
        } else if (lead >= 0 && Boss().timer >= 200) {
            ASSERT_GT(leadZ, ViewDepth) << "froze late";
        }
        if (lead < 0 && SceneWork[10] >= 0) {
            lead = SceneWork[10];
        }
    }
    ASSERT_EQ(Boss().timer, 1000);
    ASSERT_GE(lead, 0);
    EXPECT_EQ(SceneWork[10], -1);
    EXPECT_EQ(ScrollState.forwardSpeed, 0);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    // At difficulty 0 each volley is two shots, so 1 + 21 * 2 is the stray bullet plus 21 volleys,
    // all still in flight, stopped and switched to frame 7.
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 1 + 21 * 2) << "every volley shot still flies";
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletD) {
            EXPECT_EQ(object.velX, 0);
            EXPECT_EQ(object.velY, 0);
            EXPECT_EQ(object.velZ, 0);
            EXPECT_EQ(object.frameBase, 7);
        }
    }
    EXPECT_EQ(ObjectPool[stray].frameBase, 7);
    const GameObject before = ObjectPool[lead];
    // Ninety-nine frozen frames leave the lead exactly where it was.
    for (int i = 0; i < 99; i++) {
        FrameWithBullets();
    }
    EXPECT_EQ(ObjectPool[lead].posX, before.posX);
    EXPECT_EQ(ObjectPool[lead].posZ, before.posZ);

    // The drift: every bullet draws its x, then its y speed, in slot order.
    RandomGeneratorState saved;
    // The generator state is saved so the drift draws can be predicted and then given back to the
    // boss.
    SaveRandomState(&saved);
    std::vector<std::pair<int, int>> drift;
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletD) {
            const int vx = PickRandom(32) - 16;
            const int vy = PickRandom(32) - 16;
            drift.push_back({vx, vy});
        }
    }
    RestoreRandomState(&saved);
    Frame();
    // Timer 1000 plus the 99 frames plus this one is 1100, where the drift starts: the scroll goes
    // to 1, every bullet gets the predicted x and y speeds in -16 to 15, and z speed -2.
    EXPECT_EQ(Boss().timer, 1100);
    EXPECT_EQ(ScrollState.forwardSpeed, 1);
    std::vector<std::pair<int, int>> seen;
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletD) {
            seen.push_back({object.velX, object.velY});
            EXPECT_EQ(object.velZ, -2);
        }
    }
    EXPECT_EQ(seen, drift);

    // 1100 + 159 = 1259. The next frame ends the cycle: timer 0, every bullet cleared, scroll back
    // to 4 and two more flash rings.
    for (int i = 0; i < 159; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().timer, 1259);
    EXPECT_GT(CountKind(ObjectKind::EnemyBulletD), 0);
    Frame();
    EXPECT_EQ(Boss().timer, 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(ScrollState.forwardSpeed, 4);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 3);
}

TEST_F(Boss3Test, FreezeComesAtTwoHundredWhenNoShotLeads)
{
    EnterPhase(6);
    Boss().timer = 119;
    SceneWork[10] = -1;
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    // With no shot fired there is no lead, so nothing can arrive and the freeze waits for timer
    // 200: 120 + 79 = 199, then 1000.
    Frame();   // timer 120: no room for any shot
    EXPECT_EQ(SceneWork[10], -1);
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletA) {
            object.kind = ObjectKind::FreeSlot;
        }
    }
    for (int i = 0; i < 79; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().timer, 199);
    Frame();
    EXPECT_EQ(Boss().timer, 1000);
    EXPECT_EQ(ScrollState.forwardSpeed, 0);
}

// The lead word may name a slot that no longer holds the lead shot: the shot
// passed the plane and was freed, or was cancelled. Waiting for it would hold
// the attack still for the 65536 frames of its clock.
TEST_F(Boss3Test, LeadShotThatIsGoneCountsAsArrived)
{
    const int far = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 900);
    const int flying = SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 500);
    struct Case {
        int lead;
        bool freezes;
    };
    // A slot holding another kind, slot 300, or 1000 as the lead each freeze at once. A lead still
    // in flight at depth 500 lets the timer go on to 250.
    const Case cases[] = {{far, true}, {300, true}, {1000, true}, {flying, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lead);
        EnterPhase(6);
        Boss().timer = 249;
        SceneWork[10] = c.lead;
        Frame();
        EXPECT_EQ(Boss().timer, c.freezes ? 1000 : 250);
    }
}

TEST_F(Boss3Test, DeathDuringTheFreezeLetsTheGroundRunAgain)
{
    EnterPhase(6);
    Boss().timer = 199;
    Frame();
    ASSERT_EQ(Boss().timer, 1000);
    ASSERT_EQ(ScrollState.forwardSpeed, 0);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    ASSERT_GT(CountKind(ObjectKind::EnemyBulletD), 0);
    Boss().hitPoints = 0;
    UpdateObjectOfKind(boss, ObjectKind::Boss3);
    EXPECT_EQ(Boss().kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ScrollState.forwardSpeed, 4);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
}

TEST_F(Boss3Test, BlockRisesGrowsLandsAndScrollsLikeAnObstacle)
{
    const int slot = SpawnObject(ObjectKind::FallingObject, 1280, 0, 300);
    GameObject& block = ObjectPool[slot];
    // The block thrown by the boss rises at velY -140 and moves one unit nearer per frame.
    block.velY = -140;
    block.velZ = -1;
    int risingFrames = 0;
    int turnFrame = -1;
    std::vector<double> scales;
    for (int frame = 1; frame < 200 && block.phase != 2; frame++) {
        block.age++;
        ASSERT_EQ(UpdateFallingObject(slot), 0);
        risingFrames += block.phase == 0 ? 1 : 0;
        if (block.phase == 1 && turnFrame < 0) {
            turnFrame = frame;
        }
        if (block.phase == 1) {
            scales.push_back(block.scale);
        }
    }
    // The block rises for 34 frames, turns to falling on the 35th, and grows by 0.1 a frame until
    // it passes 1.0.
    EXPECT_EQ(risingFrames, 34);
    // The 35th frame turns it to falling; the fall's first step, growth
    // included, is the next frame's: ten steps from 0.1, the tenth past 1.0.
    EXPECT_EQ(turnFrame, 35);
    ASSERT_GE(scales.size(), 11u);
    EXPECT_DOUBLE_EQ(scales[0], 0.1);
    EXPECT_DOUBLE_EQ(scales[1], 0.2);
    EXPECT_LT(scales[9], 1.0);
    EXPECT_GE(scales[10], 1.0);
    ASSERT_EQ(block.phase, 2);
    // On landing it sits with its bottom at y 1920 (1600 for a 320-high block), at full scale,
    // frame 1 and hittable (hitMode 2), with all speeds zero.
    EXPECT_EQ(block.posY, 1920 - BlockHeight);
    EXPECT_DOUBLE_EQ(block.scale, 1.0);
    EXPECT_EQ(block.frameBase, 1);
    EXPECT_EQ(block.hitMode, 2);
    EXPECT_EQ(block.velX, 0);
    EXPECT_EQ(block.velY, 0);
    EXPECT_EQ(block.velZ, 0);

    // A landed block moves with the ground: 4 units nearer per frame at scroll speed 4, at the
    // same height.
    const int z = block.posZ;
    block.age++;
    UpdateFallingObject(slot);
    EXPECT_EQ(block.posZ, z - 4);
    EXPECT_EQ(block.posY, 1920 - BlockHeight);
}

TEST_F(Boss3Test, BlockStandsStillInAFrozenWorldAndIsRemovedLateOrOutOfDepth)
{
    const int slot = SpawnObject(ObjectKind::FallingObject, 1280, 0, 300);
    ObjectPool[slot].velY = -140;
    HitFreezeState = 2;
    // In a frozen world the block's update returns -1 and its speed is left untouched.
    EXPECT_EQ(UpdateFallingObject(slot), -1);
    EXPECT_EQ(ObjectPool[slot].velY, -140);
    HitFreezeState = 0;

    struct Case {
        int age;
        int depth;
        bool removed;
    };
    // Age 600 keeps the block and 601 removes it. Depth 1001 and -1 remove it at any age.
    const Case cases[] = {{600, 300, false}, {601, 300, true}, {10, 1001, true}, {10, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << ", " << c.depth);
        ObjectPool[slot].kind = ObjectKind::FallingObject;
        ObjectPool[slot].phase = 0;
        ObjectPool[slot].velY = -140;
        ObjectPool[slot].velZ = 0;
        ObjectPool[slot].age = c.age;
        ObjectPool[slot].posZ = c.depth;
        UpdateFallingObject(slot);
        EXPECT_EQ(ObjectPool[slot].kind == ObjectKind::FreeSlot, c.removed);
    }
}

// The final stage brings the boss with its script from step 80 in phase 99;
// the script settles it and sets phase 3: no pods, the fight opens with attack 1.
TEST_F(Boss3Test, FinalFormSkipsThePodsAndOpensWithAttackOne)
{
    BuildScriptTable();
    Boss().kind = ObjectKind::FreeSlot;
    StageNumber = 18;
    const int entered = SpawnBossInFinalForm(ObjectKind::Boss3, 1280, 0, SpawnDepth, 65, 80);
    ASSERT_GE(entered, 0);
    boss = entered;
    // Phase 99 is where the final-form boss waits for its script; the loop runs script and boss
    // until phase 4 or 3000 frames.
    Boss().phase = 99;
    Boss().countdown = 0;
    for (int frames = 0; frames < 3000 && Boss().phase != 4; frames++) {
        Boss().age++;
        UpdateScriptedObject(boss);
        UpdateBoss3(boss);
    }
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(CountKind(ObjectKind::Boss3Pod), 0);
    EXPECT_EQ(Timer().anchorY, 3);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
}

// Stage 3's boss in the game as it runs: pods, bursts, blocks on the ground
// and a full freeze cycle, each attack opened as its hit points run out.
TEST_F(StageBossRun, Boss3FightsItsFourAttacksInStageThree)
{
    StartAtBoss(3, 50);
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss3); };
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr && boss()->phase == 2; }, 2000));
    EXPECT_EQ(RunningAttack(), 30);
    EXPECT_EQ(CountKind(ObjectKind::Boss3Pod), 3);
    RunFrames(150);
    Save("boss3_attack0_pods");

    ObjectPool[BossList[0][1]].hitPoints = 0;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 190; }, 400));
    EXPECT_EQ(RunningAttack(), 31);
    EXPECT_EQ(CountKind(ObjectKind::Boss3Pod), 0);
    Save("boss3_attack1");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5; }, 200));
    EXPECT_EQ(RunningAttack(), 32);
    RunFrames(40);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    Save("boss3_attack2_banner");
    bool landed = false;
    for (int i = 0; i < 300 && !landed; i++) {
        Frame();
        for (const GameObject& object : ObjectPool) {
            // A landed block nearer than depth 150 shows that it has scrolled with the ground
            // after landing.
            landed = landed || (object.kind == ObjectKind::FallingObject && object.phase == 2 && object.posZ < 150);
        }
    }
    EXPECT_TRUE(landed);
    Save("boss3_attack2_blocks");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6; }, 200));
    EXPECT_EQ(RunningAttack(), 33);
    RunFrames(40);
    Save("boss3_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->timer == 200; }, 300));
    Save("boss3_attack3_volleys");
    ASSERT_TRUE(RunUntil([&] { return boss()->timer == 1050; }, 600));
    EXPECT_EQ(ScrollState.forwardSpeed, 0);
    Save("boss3_attack3_frozen");
    ASSERT_TRUE(RunUntil([&] { return boss()->timer == 1200; }, 200));
    EXPECT_EQ(ScrollState.forwardSpeed, 1);
    Save("boss3_attack3_drift");

    // The slot is read before the kill, since the boss lambda finds nothing once the slot holds
    // another kind.
    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss3);
    EXPECT_EQ(ScrollState.forwardSpeed, 4);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    Save("boss3_destroyed");
}

}  // namespace
