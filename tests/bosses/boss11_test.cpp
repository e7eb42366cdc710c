#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "boss_fixture.h"
#include "stage_boss_run.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "platform/platform.h"
#include "scripts/script_table.h"

namespace {

constexpr int DiverSize = 864;
constexpr int WallShotWidth = 256;

class Boss11Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss11, 640, 640);
        SetKindSize(ObjectKind::Boss11FirstForm, DiverSize, DiverSize);
        SetKindSize(ObjectKind::EnemyBulletE, WallShotWidth, 256);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;   // centre (1280, 950)
        PlayerRecord.posY = 900;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = 3;
        StageNumber = 12;
    }

    // The boss at (1280, 700, 400) (its position is its centre) in the phase
    // asked for, the clock opened on the attack before that phase's.
    int SpawnBoss(int phase, int attack)
    {
        StartTimedAttack(11, attack);
        const int slot = SpawnObject(ObjectKind::Boss11, 1280, 700, 400);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        ObjectPool[slot].stepTimer = -1;
        return slot;
    }

    // A diver standing still without a script.
    static int SpawnDiver(int phase, int y, int z, int ahead)
    {
        const int slot = SpawnObject(ObjectKind::Boss11FirstForm, 1280, y, z);
        EXPECT_GE(slot, 0);
        GameObject& diver = ObjectPool[slot];
        diver.phase = phase;
        diver.anchorZ = ahead;
        diver.stepTimer = -1;
        diver.speed = 0;
        diver.accel = 0;
        return slot;
    }

    // The boss's own routine as the dispatcher runs it, without the script.
    static int BossFrame(int slot)
    {
        ObjectPool[slot].age++;
        const int result = UpdateBoss11(slot);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    static int DiverFrame(int slot)
    {
        ObjectPool[slot].age++;
        return UpdateBoss11FirstForm(slot);
    }

    static void RunBossTo(int slot, int countdown)
    {
        for (int guard = 0; guard < 10000 && ObjectPool[slot].countdown < countdown; guard++) {
            BossFrame(slot);
        }
    }

    static void FreeKind(int kind)
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind == kind) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }

    // Where a shot launched toward the player plane meets it.
    static void Landing(const GameObject& shot, int* x, int* y)
    {
        const int frames = (shot.posZ - ViewDepth) / std::abs(shot.velZ);
        *x = shot.posX + shot.velX * frames;
        *y = shot.posY + shot.velY * frames;
    }

    static int Calls(const char* name, int handle)
    {
        int count = 0;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            count += call.name == name && call.a == handle ? 1 : 0;
        }
        return count;
    }
};

// The numbers of the fight: hit points, thresholds and time limits.
TEST_F(Boss11Test, HitPointsThresholdsAndTimeLimits)
{
    const int boss = SpawnObject(ObjectKind::Boss11, 1280, 960, 720);
    EXPECT_EQ(ObjectPool[boss].hitPoints, 52);
    EXPECT_EQ(ObjectPool[boss].maxHitPoints, 52);
    EXPECT_EQ(ObjectPool[boss].hitShape, 1);
    EXPECT_EQ(BossList[0][0], boss);
    const int diver = SpawnObject(ObjectKind::Boss11FirstForm, 1280, 2920, 300);
    EXPECT_EQ(ObjectPool[diver].hitPoints, 30);
    EXPECT_EQ(ObjectPool[diver].shotKind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(ObjectPool[diver].belowGround, 1);

    struct Limit {
        int attack;
        int seconds;
    };
    const Limit limits[] = {{0, 24}, {1, 8}, {2, 9}, {3, 25}, {4, 0}};
    for (const Limit& limit : limits) {
        EXPECT_EQ(AttackTimeTable[11][limit.attack], limit.seconds) << limit.attack;
    }
    StartTimedAttack(11, 3);
    EXPECT_EQ(Timer().timer, (25 + 7) * 60);

    // Strictly below half: 26 holds, 25 changes.
    for (const int hp : {26, 25}) {
        const int slot = SpawnBoss(4, 1);
        ObjectPool[slot].countdown = 5;
        ObjectPool[slot].hitPoints = hp;
        BossFrame(slot);
        EXPECT_EQ(ObjectPool[slot].phase, hp == 26 ? 4 : 5) << hp;
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
}

// The opening frame starts attack 1 without any ceremony and fixes the aim
// point 1100 above the player.
TEST_F(Boss11Test, OpeningStartsAttackOneQuietly)
{
    const int boss = SpawnBoss(1, 0);
    GameObject& o = ObjectPool[boss];
    o.age = 77;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.anchorX, 1280);
    EXPECT_EQ(o.anchorY, 950 - 1100);
    EXPECT_EQ(o.anchorZ, ViewDepth);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 111);
    for (const int kind : {ObjectKind::FlashRing, ObjectKind::AttackNameBanner, ObjectKind::ScreenFade,
                           ObjectKind::CutInPortrait, ObjectKind::Orbiter}) {
        EXPECT_EQ(CountKind(kind), 0) << kind;
    }
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 0);

    // Nothing is fired and no damage counts during the opening wait.
    o.hitPoints = 3;
    RunBossTo(boss, -1);
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended) + CountKind(ObjectKind::EnemyBulletD), 0);
    BossFrame(boss);
    EXPECT_EQ(o.phase, 5) << "tested from t = 0 on";
}

// Attack 1: five lines of eight at speeds 2 to 6, each from where the last
// ended, drawing a star that closes on its first point.
TEST_F(Boss11Test, StarLinesRunOnFromEachOther)
{
    struct Line {
        int tick;
        int speed;
        int direction;
    };
    const Line lines[] = {{0, 2, 198}, {40, 3, 54}, {60, 4, 270}, {72, 5, 126}, {80, 6, 342}};
    const int boss = SpawnBoss(1, 0);
    GameObject& o = ObjectPool[boss];
    BossFrame(boss);
    RunBossTo(boss, -1);
    double x = 1280;
    double y = 950 - 1100;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.tick);
        FreeKind(ObjectKind::EnemyBulletBlended);
        RunBossTo(boss, line.tick - 1);
        const int plays = EffectPlays(SoundId::BossShotAlt);
        BossFrame(boss);
        ASSERT_EQ(o.countdown, line.tick);
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletBlended);
        ASSERT_EQ(shots.size(), 8U);
        EXPECT_EQ(EffectPlays(SoundId::BossShotAlt), plays + 1);
        for (int i = 0; i < 8; i++) {
            const GameObject& shot = ObjectPool[shots[i]];
            EXPECT_EQ(shot.velZ, -line.speed);
            EXPECT_EQ(shot.frameBase, 1);
            EXPECT_EQ(shot.spinRate, 30);
            int lx = 0;
            int ly = 0;
            Landing(shot, &lx, &ly);
            const int slack = (400 - ViewDepth) / line.speed / 2 + 1;
            EXPECT_NEAR(lx, x, slack) << i;
            EXPECT_NEAR(ly, y, slack) << i;
            x = std::trunc(x + 300 * SinTable[line.direction]);
            y = std::trunc(y - 300 * CosTable[line.direction]);
        }
        EXPECT_EQ(o.anchorX, static_cast<int>(x));
        EXPECT_EQ(o.anchorY, static_cast<int>(y));
        if (line.tick == 0) {
            // The player moves away: the next lines still go on from here.
            PlayerRecord.posX += 700;
        }
    }
    EXPECT_NEAR(x, 1280, 40) << "the star closes";
    EXPECT_NEAR(y, 950 - 1100, 40);

    // The next cycle starts over above the player where she is now.
    RunBossTo(boss, 119);
    FreeKind(ObjectKind::EnemyBulletBlended);
    BossFrame(boss);
    const GameObject& first = ObjectPool[SlotsOfKind(ObjectKind::EnemyBulletBlended)[0]];
    int lx = 0;
    int ly = 0;
    Landing(first, &lx, &ly);
    EXPECT_NEAR(lx, 1980, 91);
    EXPECT_NEAR(ly, -150, 91);
}

// Attack 1's aimed shots: four, 4 frames apart, at the start of every second.
TEST_F(Boss11Test, StarAimedShotsOnFourTicksOfEachSecond)
{
    const int boss = SpawnBoss(1, 0);
    BossFrame(boss);
    std::vector<int> ticks;
    for (int frame = 0; frame < 60 + 130; frame++) {
        const int before = CountKind(ObjectKind::EnemyBulletD);
        BossFrame(boss);
        if (CountKind(ObjectKind::EnemyBulletD) > before) {
            ticks.push_back(ObjectPool[boss].countdown);
        }
    }
    EXPECT_EQ(ticks, (std::vector<int>{0, 4, 8, 12, 60, 64, 68, 72, 120, 124, 128}));
    for (const int slot : SlotsOfKind(ObjectKind::EnemyBulletD)) {
        EXPECT_EQ(ObjectPool[slot].frameBase, 3);
        EXPECT_EQ(ObjectPool[slot].velZ, -3);
    }
    EXPECT_EQ(EffectPlays(SoundId::BossShot), 11);
}

// The change into attack 2: the full ceremony, bullets of attack 1 cancelled,
// hit points refilled, the clock back at -60.
TEST_F(Boss11Test, ChangeIntoDiagonals)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = 9;
    o.age = 500;
    const int star = SpawnObject(ObjectKind::EnemyBulletBlended, 100, 100, 300);
    const int aimed = SpawnObject(ObjectKind::EnemyBulletD, 100, 100, 300);
    const int stream = SpawnObject(ObjectKind::EnemyBulletA, 100, 100, 300);
    Timer().anchorX = 200;
    o.hitPoints = 20;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(o.hitPoints, 52);
    EXPECT_EQ(TimeRecords[1][11][1], 200);
    EXPECT_EQ(Timer().anchorZ, 2);
    EXPECT_EQ(ObjectPool[star].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[aimed].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[stream].kind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 1);
    ASSERT_NE(ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade), nullptr);
    ASSERT_NE(ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner), nullptr);
    EXPECT_EQ(ObjectPool[SceneWork[1]].frameBase, 0) << "banner 0";
    const std::vector<int> portraits = SlotsOfKind(ObjectKind::CutInPortrait);
    ASSERT_EQ(portraits.size(), 1U);
    EXPECT_EQ(ObjectPool[portraits[0]].phase, 3);
    EXPECT_EQ(ObjectPool[portraits[0]].posX, 560) << "start point 0 comes in from the left";
    EXPECT_EQ(ObjectPool[portraits[0]].posY, 960);
}

// Attack 2: five streams down each diagonal of a 2048 square around the
// player, one every 6 frames, each of the speeds ES down to 2.
TEST_F(Boss11Test, DiagonalStreamsAcrossTheSquare)
{
    EnemyShotSpeed = 4;
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.countdown = -1;
    struct Stream {
        int t;
        int x;
        int y;
    };
    std::vector<Stream> streams;
    for (int frame = 0; frame < 120; frame++) {
        FreeKind(ObjectKind::EnemyBulletA);
        BossFrame(boss);
        EXPECT_EQ(o.hitMode, 0);
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletA);
        if (shots.empty()) {
            continue;
        }
        ASSERT_EQ(shots.size(), 3U) << "speeds 4, 3 and 2";
        EXPECT_EQ(ObjectPool[shots[0]].velZ, -4);
        EXPECT_EQ(ObjectPool[shots[2]].velZ, -2);
        EXPECT_EQ(ObjectPool[shots[0]].spinRate, 30);
        EXPECT_EQ(ObjectPool[shots[0]].frameBase, 0);
        int lx = 0;
        int ly = 0;
        Landing(ObjectPool[shots[0]], &lx, &ly);
        streams.push_back({o.countdown, lx, ly});
    }
    ASSERT_EQ(streams.size(), 10U);
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(streams[k].t, 6 * k);
        EXPECT_NEAR(streams[k].x, 1280 - 1024 + 512 * k, 46);
        EXPECT_NEAR(streams[k].y, 950 - 1024 + 512 * k, 46);
        EXPECT_EQ(streams[5 + k].t, 30 + 6 * k);
        EXPECT_NEAR(streams[5 + k].x, 1280 + 1024 - 512 * k, 46);
        EXPECT_NEAR(streams[5 + k].y, 950 - 1024 + 512 * k, 46);
    }
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 10);
}

// The stream sound starts again at every stream; the walls' sound only when
// it has gone silent.
TEST_F(Boss11Test, StreamSoundsRestartOrWait)
{
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(ZV_ASSET_DIR);
    const int streamSound = LoadSoundFile("sound\\beep14.wav", 1);
    const int wallSound = LoadSoundFile("sound\\beep14.wav", 1);
    std::filesystem::current_path(here);
    ASSERT_GE(streamSound, 0);
    ASSERT_GE(wallSound, 0);
    SoundEffectHandles[SoundId::ShotStream] = streamSound;
    SoundEffectHandles[SoundId::Boss11Stream] = wallSound;

    const int boss = SpawnBoss(5, 2);
    ObjectPool[boss].countdown = -1;
    RunBossTo(boss, 12);
    EXPECT_EQ(Calls("PlaySoundHandle", streamSound), 3);
    EXPECT_EQ(Calls("StopSoundHandle", streamSound), 2) << "the first stream found it silent";

    ObjectPool[boss].phase = 6;
    ObjectPool[boss].countdown = 59;
    RunBossTo(boss, 80);
    EXPECT_EQ(Calls("PlaySoundHandle", wallSound), 1) << "still sounding";
    StopSoundHandle(wallSound);
    RunBossTo(boss, 84);
    EXPECT_EQ(Calls("PlaySoundHandle", wallSound), 1);
    BossFrame(boss);
    EXPECT_EQ(Calls("PlaySoundHandle", wallSound), 2);
    DeleteSoundHandle(streamSound);
    DeleteSoundHandle(wallSound);
}

// The change into attack 3: no refill, only the streams cancelled, the
// previous dim and banner replaced by banner 1, the clock from 0.
TEST_F(Boss11Test, ChangeIntoWalls)
{
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.countdown = 40;
    o.age = 321;
    const int oldDim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    const int oldBanner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    SceneWork[0] = oldDim;
    SceneWork[1] = oldBanner;
    const int stream = SpawnObject(ObjectKind::EnemyBulletA, 100, 100, 300);
    const int aimed = SpawnObject(ObjectKind::EnemyBulletD, 100, 100, 300);
    o.hitPoints = 20;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 6);
    EXPECT_EQ(o.countdown, 0);
    EXPECT_EQ(o.hitPoints, 20) << "the last attack runs on what is left";
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(o.age, 322) << "the walls keep to the clock";
    EXPECT_EQ(Timer().anchorZ, 3);
    EXPECT_EQ(ObjectPool[stream].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[aimed].kind, ObjectKind::EnemyBulletD);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    ASSERT_NE(ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner), nullptr);
    EXPECT_EQ(ObjectPool[SceneWork[1]].frameBase, 1) << "banner 1";
    ASSERT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    EXPECT_EQ(ObjectPool[SlotsOfKind(ObjectKind::CutInPortrait)[0]].phase, 3);

    // The last attack has no threshold.
    o.hitPoints = 1;
    RunBossTo(boss, 200);
    EXPECT_EQ(o.phase, 6);
}

// Attack 3: two walls 2 g apart weaving on a sine path, every 5 frames after
// a 60-frame wait, with an aimed shot once a second.
TEST_F(Boss11Test, WallsWeaveWithAGapBySpeed)
{
    struct Case {
        int shotSpeed;
        int gap;
    };
    const Case cases[] = {{1, 2680}, {2, 2480}, {6, 1680}, {8, 1280}, {12, 1280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotSpeed);
        EnemyShotSpeed = c.shotSpeed;
        const int boss = SpawnBoss(6, 3);
        GameObject& o = ObjectPool[boss];
        o.countdown = 58;
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletE), 0) << "t 59: still waiting";
        EXPECT_EQ(o.hitMode, 2);
        o.countdown = 89;   // 3 x 90 = 270 degrees: the walls' centre at 640
        BossFrame(boss);
        EXPECT_EQ(o.hitMode, 0);
        std::vector<int> walls = SlotsOfKind(ObjectKind::EnemyBulletE);
        ASSERT_EQ(walls.size(), 2U);
        const GameObject& right = ObjectPool[walls[0]];
        const GameObject& left = ObjectPool[walls[1]];
        EXPECT_EQ(right.posX, 640 + c.gap / 2 - WallShotWidth / 2);
        EXPECT_EQ(left.posX, 640 - c.gap / 2 - WallShotWidth / 2);
        for (const GameObject* wall : {&right, &left}) {
            EXPECT_EQ(wall->posY, 0);
            EXPECT_EQ(wall->posZ, 400);
            EXPECT_EQ(wall->velX, 0);
            EXPECT_EQ(wall->velY, 0);
            EXPECT_EQ(wall->velZ, -c.shotSpeed);
        }
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
        FreeKind(ObjectKind::EnemyBulletE);
        for (int frame = 0; frame < 4; frame++) {
            BossFrame(boss);
        }
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletE), 0) << "t 91-94";
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletE), 2) << "t 95";
        FreeKind(ObjectKind::EnemyBulletE);
        RunBossTo(boss, 119);
        FreeKind(ObjectKind::EnemyBulletE);
        BossFrame(boss);   // t 120: the centre back at 1280, and the aimed shot
        walls = SlotsOfKind(ObjectKind::EnemyBulletE);
        ASSERT_EQ(walls.size(), 2U);
        EXPECT_EQ(ObjectPool[walls[0]].posX, 1280 + c.gap / 2 - WallShotWidth / 2);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 1);
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }
}

// A wall shot that finds no room ends the frame's emissions: no second
// wall, no sound, no aimed shot.
TEST_F(Boss11Test, FailedWallShotEndsTheFrame)
{
    const int boss = SpawnBoss(6, 3);
    ObjectPool[boss].countdown = 119;
    FillPoolLeaving(1, ObjectKind::EnemyBulletC);
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletE), 1);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(EffectPlays(SoundId::BossShot), 0);
}

// Its death: capture, dim and banner freed, the big explosion in its look,
// the aimed shots and the walls cancelled.
TEST_F(Boss11Test, DeathEndsTheLastAttack)
{
    const int boss = SpawnBoss(6, 3);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    ObjectPool[boss].frameBase = 2;
    const int wall = SpawnObject(ObjectKind::EnemyBulletE, 0, 0, 300);
    const int aimed = SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 300);
    const int stream = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    Timer().anchorX = 400;
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss11(boss), -1);
    EXPECT_EQ(TimeRecords[1][11][3], 400);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::BossExplosion);
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(ObjectPool[blasts[0]].spriteSet, ObjectKind::Boss11);
    EXPECT_EQ(ObjectPool[blasts[0]].frameBase, 2);
    EXPECT_EQ(ObjectPool[wall].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[aimed].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[stream].kind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2);
}

// While the world stands still the boss neither fires nor counts.
TEST_F(Boss11Test, FrozenBossAndDiversDoNothing)
{
    const int boss = SpawnBoss(6, 3);
    ObjectPool[boss].countdown = 119;
    const int leader = SpawnDiver(0, 1000, 400, -1);
    BossList[0][0] = leader;
    ObjectPool[leader].frameBase = 2;
    ObjectPool[leader].age = 7;
    HitFreezeState = 2;
    EXPECT_EQ(BossFrame(boss), -1);
    EXPECT_EQ(DiverFrame(leader), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 119);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletE) + CountKind(ObjectKind::EnemyBulletA), 0);
    EXPECT_EQ(ObjectPool[leader].frameBase, 2);
    EXPECT_EQ(EffectPlays(SoundId::GroundDive), 0);
}

// The divers' looks and shields by the ground line; only the leader's
// crossings sound.
TEST_F(Boss11Test, DiversShowAboveTheGroundLine)
{
    struct Case {
        int phase;
        int y;
        int lookBefore;
        int look;
        int hitMode;
        int sounds;
    };
    const Case cases[] = {
        {0, 1919, 2, 0, 0, 1},   // the leader comes up
        {0, 1919, 0, 0, 0, 0},
        {0, 1920, 0, 2, 3, 1},   // and goes down
        {0, 2500, 2, 2, 3, 0},
        {1, 1919, 2, 1, 2, 0},   // followers never sound
        {1, 1920, 1, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 10000 + c.y);
        const int leader = SpawnDiver(0, 3000, 400, -1);
        BossList[0][0] = leader;
        const int slot = c.phase == 0 ? leader : SpawnDiver(1, c.y, 400, leader);
        ObjectPool[slot].posY = c.y;
        ObjectPool[slot].frameBase = c.lookBefore;
        ObjectPool[slot].age = 2;   // odd after the frame: no splash
        HeadlessClearSoundCalls();
        DiverFrame(slot);
        EXPECT_EQ(ObjectPool[slot].frameBase, c.look);
        EXPECT_EQ(ObjectPool[slot].hitMode, c.hitMode);
        EXPECT_EQ(EffectPlays(SoundId::GroundDive), c.sounds);
        FreeKind(ObjectKind::Boss11FirstForm);
    }
}

// The leader fires every 8 frames while above the ground and deeper than
// 100, first raising the shot speed while it is 4 or less.
TEST_F(Boss11Test, LeaderFiresAboveGroundAndRaisesShotSpeed)
{
    struct Case {
        int y;
        int z;
        int ageBefore;
        int speedBefore;
        int shots;
        int speedAfter;
    };
    const Case cases[] = {
        {1000, 400, 7, 3, 1, 4},
        {1000, 400, 7, 4, 1, 5},
        {1000, 400, 7, 5, 1, 5},
        {1000, 400, 7, 9, 1, 9},
        {1000, 400, 8, 3, 0, 3},    // age 9
        {1000, 100, 7, 3, 0, 3},    // not deeper than 100
        {1000, 101, 7, 3, 1, 4},
        {1920, 400, 7, 3, 0, 3},    // on the ground line: under it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y * 1000 + c.z);
        EnemyShotSpeed = c.speedBefore;
        const int leader = SpawnDiver(0, c.y, c.z, -1);
        BossList[0][0] = leader;
        ObjectPool[leader].age = c.ageBefore;
        HeadlessClearSoundCalls();
        DiverFrame(leader);
        EXPECT_EQ(EnemyShotSpeed, c.speedAfter);
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletA);
        ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
        EXPECT_EQ(EffectPlays(SoundId::BossShot), c.shots);
        if (c.shots == 1) {
            const GameObject& shot = ObjectPool[shots[0]];
            EXPECT_EQ(shot.posX, 1280);
            EXPECT_EQ(shot.posY, c.y);
            int lx = 0;
            int ly = 0;
            Landing(shot, &lx, &ly);
            EXPECT_NEAR(lx, 1280, 40);
            EXPECT_NEAR(ly, 950, 40);
        }
        FreeKind(ObjectKind::Boss11FirstForm);
        FreeKind(ObjectKind::EnemyBulletA);
    }
}

// A diver whose middle is within half its height of the ground line splashes
// on even frames; each splash draws one random number before its spawn.
TEST_F(Boss11Test, CrossingDiversSplash)
{
    struct Case {
        int y;
        int ageBefore;
        int splashes;
    };
    const int half = DiverSize / 2;
    const Case cases[] = {
        {1920 - half + 1, 1, 1},
        {1920 + half - 1, 1, 1},
        {1920, 1, 1},
        {1920 - half, 1, 0},
        {1920 + half, 1, 0},
        {1920, 2, 0},   // odd frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y * 10 + c.ageBefore);
        const int diver = SpawnDiver(1, c.y, 300, -1);
        BossList[0][0] = -1;
        ObjectPool[diver].age = c.ageBefore;
        ObjectPool[diver].stepTimer = 999;   // parked anyway without a leader
        SeedRandom(99);
        const int first = PickRandom(800);
        const int second = PickRandom(800);
        SeedRandom(99);
        DiverFrame(diver);
        const std::vector<int> splashes = SlotsOfKind(ObjectKind::GroundTrail);
        ASSERT_EQ(static_cast<int>(splashes.size()), c.splashes);
        if (c.splashes == 1) {
            EXPECT_EQ(ObjectPool[splashes[0]].posX, 1280 + first - 400);
            EXPECT_EQ(ObjectPool[splashes[0]].posY, 2070);
            EXPECT_EQ(ObjectPool[splashes[0]].posZ, 301);
            EXPECT_EQ(PickRandom(800), second) << "one draw";
        } else {
            EXPECT_EQ(PickRandom(800), first) << "nothing drawn";
        }
        FreeKind(ObjectKind::Boss11FirstForm);
        FreeKind(ObjectKind::GroundTrail);
    }

    // A full pool still draws.
    const int diver = SpawnDiver(1, 1920, 300, -1);
    ObjectPool[diver].age = 1;
    FillPoolLeaving(0, ObjectKind::EnemyBulletC);
    SeedRandom(99);
    PickRandom(800);
    const int next = PickRandom(800);
    SeedRandom(99);
    DiverFrame(diver);
    EXPECT_EQ(PickRandom(800), next);
}

// The leader destroyed: attack 0 won, its shots cancelled, the boss up where
// the leader was with its script and its spinning attachment.
TEST_F(Boss11Test, LeaderDeathBringsInTheBoss)
{
    StartTimedAttack(11, 0);
    const int leader = SpawnDiver(0, 1500, 350, -1);
    BossList[0][0] = leader;
    ObjectPool[leader].posX = 1700;
    const int shot = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    const int other = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 300);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    Timer().anchorX = 700;
    ObjectPool[leader].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss11FirstForm(leader), -1);
    EXPECT_EQ(TimeRecords[1][11][0], 700);
    EXPECT_NE(ObjectPool[shot].kind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(ObjectPool[other].kind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss11);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->posX, 1700);
    EXPECT_EQ(boss->posY, 1500);
    EXPECT_EQ(boss->posZ, 350);
    EXPECT_EQ(boss->scriptPattern, 21);
    EXPECT_EQ(boss->scriptStep, -1);
    EXPECT_EQ(boss->stepTimer, 1);
    const std::vector<int> rings = SlotsOfKind(ObjectKind::PulsingAttachment);
    ASSERT_EQ(rings.size(), 1U);
    const GameObject& ring = ObjectPool[rings[0]];
    EXPECT_EQ(ring.phase, BossList[0][0]);
    EXPECT_EQ(ring.state, ObjectKind::Boss11);
    EXPECT_EQ(ring.spinRate, 355);
    EXPECT_EQ(ring.anchorZ, 1);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
}

// With no room for the boss the leader's slot is not left in the boss list,
// the fight's holders stay, and the followers know their leader is gone.
TEST_F(Boss11Test, NoRoomForTheBossLeavesMinusOne)
{
    const int leader = SpawnDiver(0, 1500, 350, -1);
    const int follower = SpawnDiver(1, 1000, 350, leader);
    BossList[0][0] = leader;
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    ObjectPool[leader].kind = ObjectKind::FreeSlot;
    FillPoolLeaving(0, ObjectKind::EnemyBulletC);
    EXPECT_EQ(UpdateBoss11FirstForm(leader), -1);
    EXPECT_EQ(BossList[0][0], -1);
    EXPECT_EQ(SceneWork[0], 5);
    EXPECT_EQ(SceneWork[1], 6);
    EXPECT_EQ(CountKind(ObjectKind::Boss11), 0);
    DiverFrame(follower);
    EXPECT_EQ(ObjectPool[follower].stepTimer, 999);
    EXPECT_EQ(ObjectPool[follower].timer, 1);
}

// A freed follower is no leader, even when a stale boss list names its slot.
TEST_F(Boss11Test, FollowerDeathBringsNoBoss)
{
    const int follower = SpawnDiver(1, 1000, 350, -1);
    BossList[0][0] = follower;
    ObjectPool[follower].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss11FirstForm(follower), -1);
    EXPECT_EQ(CountKind(ObjectKind::Boss11), 0);
    EXPECT_EQ(BossList[0][0], follower);
}

// Without their leader the followers stop and fall apart from the front,
// each 7 frames after the one ahead of it; stale links count as gone.
TEST_F(Boss11Test, FollowersFallApartFromTheFront)
{
    BuildScriptTable();
    const int leader = SpawnDiver(0, 1000, 350, -1);
    BossList[0][0] = leader;
    std::vector<int> chain{leader};
    for (int i = 0; i < 3; i++) {
        const int diver = SpawnDiver(1, 1000, 350, chain.back());
        ObjectPool[diver].velX = 30;
        ObjectPool[diver].velZ = -2;
        ObjectPool[diver].stepTimer = 50;
        ObjectPool[diver].scriptPattern = 20;
        chain.push_back(diver);
    }
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[chain[1]].stepTimer, 49) << "the leader lives: the followers go on";

    ObjectPool[leader].hitPoints = 0;
    std::vector<int> deaths(4, 0);
    for (int frame = 1; frame <= 40; frame++) {
        UpdateAllObjects();
        for (int i = 1; i < 4; i++) {
            if (deaths[i] == 0 && ObjectPool[chain[i]].kind != ObjectKind::Boss11FirstForm) {
                deaths[i] = frame;
            }
        }
        if (frame == 1) {
            for (int i = 1; i < 4; i++) {
                const GameObject& diver = ObjectPool[chain[i]];
                EXPECT_EQ(diver.velX, 0);
                EXPECT_EQ(diver.velZ, 0);
                EXPECT_EQ(diver.speed, 0);
                EXPECT_EQ(diver.scriptPattern, 0);
                EXPECT_EQ(diver.stepTimer, 999);
            }
        }
    }
    EXPECT_EQ(deaths, (std::vector<int>{0, 8, 15, 22}));

    // Links that name nothing, something else or a slot outside the pool.
    BossList[0][0] = 300;
    for (const int link : {-1, 300, AttackTimerObject}) {
        const int diver = SpawnDiver(1, 1000, 350, link);
        for (int frame = 0; frame < 7; frame++) {
            DiverFrame(diver);
        }
        EXPECT_EQ(ObjectPool[diver].hitPoints, 0) << link;
    }
}

// The final stage brings boss 11 alone with pattern 21 from step 0: its
// script brings it in and sets phase 1, and it opens attack 1 itself.
TEST_F(Boss11Test, FinalFormEntryReachesAttackOne)
{
    BuildScriptTable();
    StageNumber = 18;
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss11, 1280, 960, SpawnDepth - 80, 21, 0);
    ASSERT_GE(boss, 0);
    GameObject& o = ObjectPool[boss];
    bool opened = false;
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        UpdateAllObjects();
        opened = o.phase == 4;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(Timer().anchorY, 11);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 0);
    EXPECT_EQ(o.hitMode, 0) << "its script made it shootable";
    for (int frame = 0; frame < 62; frame++) {
        UpdateAllObjects();
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 8);
}

// A ramp gate registers in the slot of its depth band in front of the
// player, every frame, and clears none.
TEST_F(Boss11Test, RampGateRegistersByDepthBand)
{
    struct Case {
        int depth;
        int word;   // -1: none
    };
    const Case cases[] = {{25, -1}, {26, 30}, {40, 30}, {54, 30}, {55, 31},
                          {69, 31}, {70, 32}, {84, 32}, {85, -1}, {-500, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        std::fill(SceneWork + 29, SceneWork + 34, 77);
        const int gate = SpawnObject(ObjectKind::RampGate, 0, 1000, 500);
        ObjectPool[gate].posZ = c.depth;
        EXPECT_EQ(UpdateRampGate(gate), 0);
        for (int word = 29; word <= 33; word++) {
            EXPECT_EQ(SceneWork[word], word == c.word ? gate : 77) << word;
        }
        ObjectPool[gate].kind = ObjectKind::FreeSlot;
    }
}

// In the frame's walk the gate registers where the ground step has just
// moved it; a gate the step removed registers nowhere.
TEST_F(Boss11Test, RampGateRegistersAfterTheGroundStep)
{
    ScrollState.forwardSpeed = 5;
    const int gate = SpawnObject(ObjectKind::RampGate, 0, 1000, 60);
    SceneWork[30] = -1;
    SceneWork[31] = -1;
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[gate].posZ, 55);
    EXPECT_EQ(SceneWork[31], gate);
    EXPECT_EQ(SceneWork[30], -1);

    SceneWork[31] = -1;
    ObjectPool[gate].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateRampGate(gate), 0);
    EXPECT_EQ(SceneWork[31], -1);
    EXPECT_EQ(UpdateRampGate(-1), 0);
    EXPECT_EQ(UpdateRampGate(300), 0);
}

}  // namespace

namespace {

// Stage 12's fight in the game as it runs: the divers, the boss their
// leader leaves, its three attacks with their banners and the end.
TEST_F(StageBossRun, Boss11FightsFromItsDiversInStageTwelve)
{
    StartAtBoss(12, 51);
    auto leader = [] { return ObjectOfKind(Controller()->bossSlot, ObjectKind::Boss11FirstForm); };
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss11); };
    ASSERT_TRUE(RunUntil([&] { return leader() != nullptr; }, 200));
    EXPECT_EQ(RunningAttack(), 110);
    EXPECT_EQ(CountKind(ObjectKind::Boss11FirstForm), 17);
    ASSERT_TRUE(RunUntil([&] { return leader()->posY < 1000 && leader()->posZ < 500; }, 3000));
    EXPECT_EQ(leader()->hitMode, 0);
    EXPECT_EQ(leader()->frameBase, 0);
    RunFrames(20);
    Save("boss11_first_form_divers");

    const int leaderSlot = Controller()->bossSlot;
    leader()->hitPoints = 0;
    RunFrames(2);
    ASSERT_NE(ObjectPool[leaderSlot].kind, ObjectKind::Boss11FirstForm);
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::Boss11FirstForm) == 0; }, 300))
        << "the followers fall apart";
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 81; }, 3000));
    EXPECT_EQ(RunningAttack(), 111);
    Save("boss11_attack1_star");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == -20; }, 300));
    EXPECT_EQ(RunningAttack(), 112);
    Save("boss11_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 58; }, 300));
    Save("boss11_attack2_diagonals");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 113);
    Save("boss11_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 240; }, 300));
    Save("boss11_attack3_walls");

    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss11);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletE), 0);
    EXPECT_EQ(SceneWork[0], -1);
    Save("boss11_destroyed");
}

}  // namespace
