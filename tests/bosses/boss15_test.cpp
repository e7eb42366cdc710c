#include <cmath>
#include <cstdlib>
#include <vector>

#include "boss_fixture.h"
#include "stage_boss_run.h"
#include "framework/random.h"
#include "objects/scroll_state.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

constexpr int BossX = 1280;
constexpr int BossY = 700;
constexpr int BossDepth = 400;
constexpr int PlayerX = 1280;   // the player's centre
constexpr int PlayerY = 950;

class Boss15Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 17;
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss15, 640, 640);
        SetKindSize(ObjectKind::Boss15FirstForm, 320, 320);
        SetKindSize(ObjectKind::Explosion, 300, 200);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = 4;
    }

    // The boss at (1280, 700, 400) (its position is its centre) in the
    // phase asked for, the clock opened on the given attack.
    static int SpawnBoss(int phase, int attack)
    {
        StartTimedAttack(15, attack);
        const int slot = SpawnObject(ObjectKind::Boss15, BossX, BossY, BossDepth);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        ObjectPool[slot].stepTimer = -1;
        return slot;
    }

    static int BossFrame(int slot)
    {
        ObjectPool[slot].age++;
        const int result = UpdateBoss15(slot);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // A segment of the first form: a leader (phase 0) or a follower of
    // leader behind front.
    static int SpawnSegment(int phase, int x, int y, int z, int leader = -1, int front = -1)
    {
        const int slot = SpawnObject(ObjectKind::Boss15FirstForm, x, y, z);
        EXPECT_GE(slot, 0);
        GameObject& segment = ObjectPool[slot];
        segment.phase = phase;
        segment.anchorX = leader;
        segment.anchorZ = front;
        segment.stepTimer = -1;
        return slot;
    }

    // A chain as stage 17 lays it out: the leader and followers, each
    // following the one before it, all idling on script 0.
    static std::vector<int> SpawnChain(int followers, int z)
    {
        std::vector<int> chain{SpawnSegment(0, 1280, 960, z)};
        for (int i = 0; i < followers; i++) {
            chain.push_back(SpawnSegment(1, 1280, 960, z, chain[0], chain.back()));
        }
        for (const int slot : chain) {
            StartBossScript(ObjectPool[slot], 0, 0);
        }
        return chain;
    }

    static int SegmentFrame(int slot)
    {
        ObjectPool[slot].age++;
        return UpdateBoss15FirstForm(slot);
    }

    // The generic step destroys the object: its slot is freed, its words stay.
    static int Destroy(int slot)
    {
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
        return UpdateBoss15FirstForm(slot);
    }

    // Where a shot launched toward a depth meets it.
    static void Landing(const GameObject& shot, int depth, int* x, int* y)
    {
        const int frames = (shot.posZ - depth) / std::abs(shot.velZ);
        *x = shot.posX + shot.velX * frames;
        *y = shot.posY + shot.velY * frames;
    }

    static void FreeAllBut(int kind)
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer && object.kind != kind) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }
};

// The numbers of the fight: hit points, thresholds and time limits.
TEST_F(Boss15Test, HitPointsThresholdsAndTimeLimits)
{
    const int boss = SpawnObject(ObjectKind::Boss15, 1280, 960, 720);
    const GameObject& b = ObjectPool[boss];
    EXPECT_EQ(b.hitPoints, 52);
    EXPECT_EQ(b.maxHitPoints, 52);
    EXPECT_EQ(b.scoreValue, 100000);
    EXPECT_EQ(b.hitShape, 1);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(b.shotKind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(b.shotSound, SoundId::BossShotAlt);
    EXPECT_EQ(BossList[0][0], boss);
    const int segment = SpawnObject(ObjectKind::Boss15FirstForm, 0, 0, 800);
    const GameObject& s = ObjectPool[segment];
    EXPECT_EQ(s.hitPoints, 20);
    EXPECT_EQ(s.scoreValue, 0);
    EXPECT_EQ(s.hitShape, 1);
    EXPECT_EQ(s.shotKind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(s.shotSound, SoundId::BossShot);
    EXPECT_EQ(BossList[0][0], boss) << "a segment is not the boss";

    const int limits[8] = {36, 5, 20, 14, 0, 0, 0, 0};
    for (int attack = 0; attack < 8; attack++) {
        EXPECT_EQ(AttackTimeTable[15][attack], limits[attack]) << attack;
    }
    StartTimedAttack(15, 0);
    EXPECT_EQ(Timer().timer, (36 + 7) * 60);

    // Strictly below half, and only once the opening wait is over; the last
    // attack has no threshold.
    struct Case {
        int phase;
        int countdown;
        int hp;
        int after;
    };
    const Case cases[] = {{4, 5, 26, 4},  {4, 5, 25, 5},  {4, -2, 10, 4}, {5, 5, 26, 5},
                          {5, 5, 25, 6},  {5, -2, 10, 5}, {6, 5, 1, 6},   {6, -2, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 1000 + c.countdown * 100 + c.hp);
        FreeAllBut(-1);
        const int slot = SpawnBoss(c.phase, c.phase - 3);
        ObjectPool[slot].countdown = c.countdown;
        ObjectPool[slot].hitPoints = c.hp;
        EXPECT_EQ(BossFrame(slot), 0);
        EXPECT_EQ(ObjectPool[slot].phase, c.after);
    }
}

// The opening frame starts attack 1 without ceremony, with four orbiters
// and a still glow riding on the boss.
TEST_F(Boss15Test, OpeningStartsAttackOneWithOrbitersAndGlow)
{
    const int boss = SpawnBoss(1, 0);
    GameObject& o = ObjectPool[boss];
    o.age = 77;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.anchorX, PlayerX);
    EXPECT_EQ(o.anchorY, PlayerY);
    EXPECT_EQ(o.anchorZ, 0);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 151);
    const std::vector<int> orbiters = SlotsOfKind(ObjectKind::Orbiter);
    ASSERT_EQ(orbiters.size(), 4U);
    for (const int slot : orbiters) {
        EXPECT_EQ(ObjectPool[slot].phase, boss);
        EXPECT_EQ(ObjectPool[slot].state, ObjectKind::Boss15);
    }
    const std::vector<int> glows = SlotsOfKind(ObjectKind::PulsingAttachment);
    ASSERT_EQ(glows.size(), 1U);
    const GameObject& glow = ObjectPool[glows[0]];
    EXPECT_EQ(glow.phase, boss);
    EXPECT_EQ(glow.state, ObjectKind::Boss15);
    EXPECT_EQ(glow.scale, 4.0);
    EXPECT_EQ(glow.spinRate, 2);
    EXPECT_EQ(glow.timer, 0);
    EXPECT_EQ(glow.anchorX, 0);
    EXPECT_EQ(glow.anchorY, 0);
    EXPECT_EQ(glow.anchorZ, 1);
    EXPECT_EQ(glow.posX, BossX);
    EXPECT_EQ(glow.posZ, BossDepth);
    for (const int kind : {ObjectKind::FlashRing, ObjectKind::AttackNameBanner, ObjectKind::ScreenFade,
                           ObjectKind::CutInPortrait, ObjectKind::ZoomBomb}) {
        EXPECT_EQ(CountKind(kind), 0) << kind;
    }
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 0);
}

// Attack 1: every 30 frames four quick shots walk left to right across the
// player's place at the start of the row, then four slow ones right to left
// across a random point drawn x first.
TEST_F(Boss15Test, RowsOfQuickAndSlowShots)
{
    struct Row {
        int tick;
        int kind;
        int quick;
        int dx;   // from the aim point
    };
    const Row rows[] = {
        {0, ObjectKind::EnemyBulletA, 1, -640},  {4, ObjectKind::EnemyBulletA, 1, 0},
        {8, ObjectKind::EnemyBulletA, 1, 640},   {12, ObjectKind::EnemyBulletA, 1, 1280},
        {16, ObjectKind::EnemyBulletD, 0, 640},  {20, ObjectKind::EnemyBulletD, 0, 0},
        {24, ObjectKind::EnemyBulletD, 0, -640}, {28, ObjectKind::EnemyBulletD, 0, -1280},
    };
    for (const int speed : {4, 1}) {
        SCOPED_TRACE(speed);
        FreeAllBut(-1);
        EnemyShotSpeed = speed;
        const int quickSpeed = speed / 2 > 1 ? speed / 2 : 1;
        SeedRandom(99);
        int aims[2][2];
        for (auto& aim : aims) {
            aim[0] = PickRandom(7680) - 2560;
            aim[1] = PickRandom(3840) - 1920;
        }
        SeedRandom(99);
        const int boss = SpawnBoss(4, 1);
        GameObject& o = ObjectPool[boss];
        o.countdown = -1;
        const int shotSounds = EffectPlays(SoundId::BossShotAlt);
        int seen = 0;
        for (int frame = 0; frame < 60; frame++) {
            // The player moves on: rows keep the point taken at their start.
            PlayerRecord.posX = PlayerX - 100 + 8 * frame;
            const int playerAtFrame = PlayerX + 8 * frame;
            BossFrame(boss);
            std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletA);
            const std::vector<int> slow = SlotsOfKind(ObjectKind::EnemyBulletD);
            shots.insert(shots.end(), slow.begin(), slow.end());
            const int tick = o.countdown % 30;
            const Row* row = nullptr;
            for (const Row& r : rows) {
                row = r.tick == tick ? &r : row;
            }
            if (row == nullptr) {
                EXPECT_TRUE(shots.empty()) << o.countdown;
                continue;
            }
            SCOPED_TRACE(o.countdown);
            ASSERT_EQ(shots.size(), 1U);
            const GameObject& shot = ObjectPool[shots[0]];
            EXPECT_EQ(shot.kind, row->kind);
            EXPECT_EQ(shot.frameBase, 1);
            EXPECT_EQ(shot.velZ, -(row->quick == 1 ? quickSpeed : 1));
            int lx = 0;
            int ly = 0;
            Landing(shot, ViewDepth, &lx, &ly);
            const int cycle = o.countdown / 30;
            const int rowStart = o.countdown - tick;
            const int aimX = row->quick == 1 ? PlayerX + 8 * rowStart : aims[cycle][0];
            const int aimY = row->quick == 1 ? PlayerY : aims[cycle][1];
            if (row->tick == 0) {
                ASSERT_EQ(aimX, playerAtFrame);
            }
            const int slack = (BossDepth - ViewDepth) / shot.velZ / -2 + 1;
            EXPECT_NEAR(lx, aimX + row->dx, slack);
            EXPECT_NEAR(ly, aimY, slack);
            EXPECT_EQ(o.anchorX, aimX);
            EXPECT_EQ(o.anchorY, aimY);
            EXPECT_EQ(o.anchorZ, 0);
            FreeAllBut(ObjectKind::Boss15);
            seen++;
        }
        EXPECT_EQ(seen, 16);
        EXPECT_EQ(EffectPlays(SoundId::BossShotAlt), shotSounds + 4) << "one at the start of each row";
        EXPECT_EQ(o.phase, 4);
    }
}

// The change into attack 2: the ceremony, attack 1's shots cancelled, the
// refill, and four bombs whose delays are drawn in their order.
TEST_F(Boss15Test, ChangeIntoCirclingBombs)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = 9;
    o.age = 500;
    const int quick = SpawnObject(ObjectKind::EnemyBulletA, 100, 100, 300);
    const int slow = SpawnObject(ObjectKind::EnemyBulletD, 100, 100, 300);
    const int other = SpawnObject(ObjectKind::EnemyBulletB, 100, 100, 300);
    Timer().anchorX = 200;
    o.hitPoints = 25;
    SeedRandom(31);
    int delays[4];
    for (int& delay : delays) {
        delay = PickRandom(120);
    }
    SeedRandom(31);
    BossFrame(boss);
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(o.countdown, -120);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(o.hitPoints, 52);
    EXPECT_EQ(TimeRecords[1][15][1], 200);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 152);
    EXPECT_NE(ObjectPool[quick].kind, ObjectKind::EnemyBulletA);
    EXPECT_NE(ObjectPool[slow].kind, ObjectKind::EnemyBulletD);
    EXPECT_EQ(ObjectPool[other].kind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 1);
    const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->drawPriority, 20);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
    const std::vector<int> portraits = SlotsOfKind(ObjectKind::CutInPortrait);
    ASSERT_EQ(portraits.size(), 1U);
    EXPECT_EQ(ObjectPool[portraits[0]].phase, 0);
    EXPECT_EQ(ObjectPool[portraits[0]].frameBase, 0);
    EXPECT_EQ(ObjectPool[portraits[0]].posX, 2320);   // start point 6
    ASSERT_EQ(CountKind(ObjectKind::ZoomBomb), 4);
    for (int l = 0; l < 4; l++) {
        SCOPED_TRACE(l);
        const GameObject* bomb = ObjectOfKind(BossList[1][l], ObjectKind::ZoomBomb);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->phase, 50);
        EXPECT_EQ(bomb->scale, 0.0);
        EXPECT_EQ(bomb->alpha, 200);
        EXPECT_EQ(bomb->countdown, -delays[l] - 60);
        EXPECT_EQ(bomb->posX, BossX);
        EXPECT_EQ(bomb->posZ, BossDepth);
    }
}

// Without room for all four bombs the first that fails ends the list (only
// the bombs made draw their delays), and the rest of the list names no old
// slot.
TEST_F(Boss15Test, CirclingBombsInAFullPool)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = 9;
    o.hitPoints = 1;
    const int oldBomb = SpawnObject(ObjectKind::ZoomBomb, 0, 0, 300);
    BossList[1][2] = oldBomb;
    BossList[1][3] = oldBomb;
    // Ring, dim, banner, portrait and two bombs.
    FillPoolLeaving(6, ObjectKind::EnemyBulletC);
    SeedRandom(8);
    int draws[4];
    for (int& draw : draws) {
        draw = PickRandom(120);
    }
    SeedRandom(8);
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 3);
    ASSERT_NE(ObjectOfKind(BossList[1][0], ObjectKind::ZoomBomb), nullptr);
    ASSERT_NE(ObjectOfKind(BossList[1][1], ObjectKind::ZoomBomb), nullptr);
    EXPECT_EQ(ObjectPool[BossList[1][1]].countdown, -draws[1] - 60);
    EXPECT_EQ(BossList[1][2], -1);
    EXPECT_EQ(BossList[1][3], -1);
    EXPECT_EQ(PickRandom(120), draws[2]) << "two delays drawn";

    // The old bomb is no bomb of this ring: it is never moved.
    ObjectPool[oldBomb].posX = 7;
    BossFrame(boss);
    EXPECT_EQ(ObjectPool[oldBomb].posX, 7);
}

// Attack 2: the ring opens in 100 frames to radius 5; at a ring angle of 0
// the bombs stand right, ahead, left and behind, two above and two below the
// boss, never nearer than the player plane. A bomb gone leaves the list.
TEST_F(Boss15Test, BombsCircleTheBoss)
{
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.countdown = -120;
    o.hitMode = 2;
    o.posZ = 100;
    int bombs[4];
    for (int l = 0; l < 4; l++) {
        bombs[l] = SpawnObject(ObjectKind::ZoomBomb, 0, 0, 300);
        BossList[1][l] = bombs[l];
    }
    for (int frame = 1; frame <= 101; frame++) {
        BossFrame(boss);
        SCOPED_TRACE(frame);
        EXPECT_EQ(o.timer, frame < 100 ? 50 * frame : 5000);
        EXPECT_EQ(o.state, frame < 101 ? 50 : 0);
    }
    EXPECT_EQ(o.hitMode, 2);
    o.countdown = 1;   // (1 / 2) mod 360 = 0: angles 90, 180, 270, 0
    BossFrame(boss);
    EXPECT_EQ(o.hitMode, 0);
    struct Place {
        int x;
        int y;
        int z;
    };
    const Place places[4] = {
        {BossX + 4000, BossY - 480, 100}, {BossX, BossY + 480, 175},
        {BossX - 4000, BossY - 480, 100}, {BossX, BossY + 480, ViewDepth},
    };
    for (int l = 0; l < 4; l++) {
        SCOPED_TRACE(l);
        EXPECT_EQ(ObjectPool[bombs[l]].posX, places[l].x);
        EXPECT_EQ(ObjectPool[bombs[l]].posY, places[l].y);
        EXPECT_EQ(ObjectPool[bombs[l]].posZ, places[l].z);
    }

    // Half a degree a frame: at countdown 90 the angles are 135, 225, ...
    o.countdown = 90;
    BossFrame(boss);
    EXPECT_EQ(ObjectPool[bombs[0]].posX, BossX + static_cast<int>(SinTable[135] * 5.0 * 100 * 8));
    EXPECT_EQ(ObjectPool[bombs[0]].posZ, static_cast<int>(100 - CosTable[135] * 5.0 * 15));

    // A bomb that went, and one whose slot now holds another kind.
    ObjectPool[bombs[1]].kind = ObjectKind::FreeSlot;
    ObjectPool[bombs[2]].kind = ObjectKind::FreeSlot;
    PoolCursor = bombs[1];
    const int stranger = SpawnObject(ObjectKind::EnemyBulletB, 5, 6, 300);
    ASSERT_EQ(stranger, bombs[1]);
    BossList[1][3] = 300;
    BossFrame(boss);
    EXPECT_EQ(BossList[1][0], bombs[0]);
    EXPECT_EQ(BossList[1][1], -1);
    EXPECT_EQ(BossList[1][2], -1);
    EXPECT_EQ(BossList[1][3], -1);
    EXPECT_EQ(ObjectPool[stranger].posX, 5);
    EXPECT_EQ(ObjectPool[stranger].posZ, 300);
}

// The change into attack 3: the bombs and slow shots go, the hit points stay
// at what is left, the first dim and banner make way for the second ones.
TEST_F(Boss15Test, ChangeIntoRolledRings)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = 0;
    o.hitPoints = 10;
    BossFrame(boss);
    ASSERT_EQ(o.phase, 5);
    const int firstDim = SceneWork[0];
    const int firstBanner = SceneWork[1];
    const int quick = SpawnObject(ObjectKind::EnemyBulletA, 100, 100, 300);
    o.countdown = 5;
    o.age = 321;
    o.timer = 3000;
    o.hitPoints = 25;
    Timer().anchorX = 90;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 6);
    EXPECT_EQ(o.countdown, -120);
    EXPECT_EQ(o.age, 322);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(o.hitPoints, 25);
    EXPECT_EQ(TimeRecords[1][15][2], 90);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 153);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 0);
    EXPECT_EQ(ObjectPool[quick].kind, ObjectKind::EnemyBulletA);
    for (int l = 0; l < 4; l++) {
        EXPECT_EQ(BossList[1][l], -1) << l;
    }
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 2);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 2);
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 2);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 1);
    EXPECT_TRUE(SceneWork[0] == firstDim || ObjectPool[firstDim].kind != ObjectKind::ScreenFade);
    EXPECT_TRUE(SceneWork[1] == firstBanner || ObjectPool[firstBanner].kind != ObjectKind::AttackNameBanner);

    // The ring stands still through the opening wait.
    const int radius = o.timer;
    for (int i = 0; i < 119; i++) {
        BossFrame(boss);
    }
    EXPECT_EQ(o.timer, radius);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 0);
}

// Attack 3: rings of eight bombs on the ground line, one every period of
// 2 * (16 - shot speed) frames and never faster than every 4.
TEST_F(Boss15Test, RolledRingPeriods)
{
    struct Case {
        int shotSpeed;
        int period;
    };
    const Case cases[] = {{2, 28}, {4, 24}, {13, 6}, {14, 4}, {20, 4}, {-5, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotSpeed);
        FreeAllBut(-1);
        EnemyShotSpeed = c.shotSpeed;
        const int boss = SpawnBoss(6, 3);
        ObjectPool[boss].countdown = 0;
        std::vector<int> ticks;
        for (int frame = 0; frame < 90; frame++) {
            BossFrame(boss);
            const int bombs = TakeKind(ObjectKind::ZoomBomb);
            if (bombs > 0) {
                EXPECT_EQ(bombs, 8);
                ticks.push_back(ObjectPool[boss].countdown);
            }
        }
        std::vector<int> expected;
        for (int t = c.period; t <= 90; t += c.period) {
            expected.push_back(t);
        }
        EXPECT_EQ(ticks, expected);
        EXPECT_EQ(ObjectPool[boss].hitMode, 0);
    }
}

// A ring at radius 5 whose countdown is 0: angles 45, 90, ..., 0 from the
// screen's centre line at the boss's depth; the ring restarts past 11.
TEST_F(Boss15Test, RolledRingPlacesItsBombs)
{
    const int boss = SpawnBoss(6, 3);
    GameObject& o = ObjectPool[boss];
    o.posX = 300;   // the ring stands on the centre line, not on the boss
    o.posZ = 100;
    o.countdown = -1;
    o.timer = 4950;
    o.hitMode = 2;
    BossFrame(boss);
    EXPECT_EQ(o.timer, 5000);
    EXPECT_EQ(o.hitMode, 0);
    EXPECT_EQ(EffectPlays(SoundId::Burst), 1);
    const std::vector<int> bombs = SlotsOfKind(ObjectKind::ZoomBomb);
    ASSERT_EQ(bombs.size(), 8U);
    const int s45 = static_cast<int>(SinTable[45] * 5.0 * 100 * 8);
    const int c45 = static_cast<int>(100 - CosTable[45] * 5.0 * 15);
    const int c135 = static_cast<int>(100 - CosTable[135] * 5.0 * 15);
    struct Place {
        int x;
        int z;
    };
    const Place places[8] = {
        {1280 + s45, c45}, {1280 + 4000, 100}, {1280 + s45, c135}, {1280, 175},
        {1280 - s45, c135}, {1280 - 4000, 100}, {1280 - s45, c45}, {1280, ViewDepth},
    };
    for (int n = 0; n < 8; n++) {
        SCOPED_TRACE(n);
        const GameObject& bomb = ObjectPool[bombs[n]];
        EXPECT_EQ(bomb.posX, places[n].x);
        EXPECT_EQ(bomb.posY, 1920);
        EXPECT_EQ(bomb.posZ, places[n].z);
        EXPECT_EQ(bomb.frameBase, 1);
        EXPECT_EQ(bomb.spinRate, 0);
        EXPECT_EQ(bomb.phase, 65);
        EXPECT_EQ(bomb.scale, 0.0);
        EXPECT_EQ(bomb.alpha, 200);
    }
    TakeKind(ObjectKind::ZoomBomb);

    o.timer = 10950;
    BossFrame(boss);
    EXPECT_EQ(o.timer, 11000);
    BossFrame(boss);
    EXPECT_EQ(o.timer, 0);

    // Without room the ring stops at the first bomb that finds none.
    o.countdown = 23;   // period 24 at shot speed 4
    FillPoolLeaving(3, ObjectKind::EnemyBulletC);
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 3);
    EXPECT_EQ(EffectPlays(SoundId::Burst), 2);
}

// Its death: capture, dim and banner freed, the big explosion with its look,
// the slow shots and the bombs cancelled.
TEST_F(Boss15Test, DeathEndsTheLastAttack)
{
    const int boss = SpawnBoss(6, 3);
    ObjectPool[boss].frameBase = 2;
    ObjectPool[boss].facing = 90;
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    const int kept = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 300);
    SpawnObject(ObjectKind::ZoomBomb, 0, 0, 300);
    Timer().anchorX = 400;
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss15(boss), -1);
    EXPECT_EQ(TimeRecords[1][15][3], 400);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade) + CountKind(ObjectKind::AttackNameBanner), 0);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::BossExplosion);
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(ObjectPool[blasts[0]].spriteSet, ObjectKind::Boss15);
    EXPECT_EQ(ObjectPool[blasts[0]].frameBase, 2);
    EXPECT_EQ(ObjectPool[blasts[0]].facing, 90);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2);
    EXPECT_EQ(ObjectPool[kept].kind, ObjectKind::EnemyBulletA);
}

// The final stage brings boss 15 alone: its script brings it in and sets
// phase 1, and it opens attack 1 itself.
TEST_F(Boss15Test, FinalFormEntryReachesAttackOne)
{
    BuildScriptTable();
    StageNumber = 18;
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss15, 1280, 960, SpawnDepth - 80, 15, 0);
    ASSERT_GE(boss, 0);
    GameObject& o = ObjectPool[boss];
    bool opened = false;
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        UpdateAllObjects();
        opened = o.phase == 4;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(o.hitMode, 0);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 151);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);
    for (int frame = 0; frame < 61; frame++) {
        UpdateAllObjects();
    }
    EXPECT_GE(CountKind(ObjectKind::EnemyBulletA), 1);
}

// While the world stands still the boss and the chains do nothing.
TEST_F(Boss15Test, FrozenWorldStandsStill)
{
    const int boss = SpawnBoss(6, 3);
    ObjectPool[boss].countdown = 23;
    ObjectPool[boss].timer = 100;
    const int leader = SpawnSegment(0, 1000, 1000, 500);
    ObjectPool[leader].age = 9;
    const int follower = SpawnSegment(1, 1000, -5000, 500, 299, 299);
    HitFreezeState = 2;
    EXPECT_EQ(BossFrame(boss), -1);
    EXPECT_EQ(SegmentFrame(leader), -1);
    EXPECT_EQ(SegmentFrame(follower), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 23);
    EXPECT_EQ(ObjectPool[boss].timer, 100);
    EXPECT_EQ(ObjectPool[follower].timer, 0);
    EXPECT_EQ(ObjectPool[follower].posY, -5000);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb) + CountKind(ObjectKind::EnemyBulletA), 0);
    EXPECT_EQ(EnemyShotSpeed, 4);
}

// --- first form ---

// A leader fires at ages 10 and 20 of every 80 while deeper than 100, each
// shot raising the stage's shot speed by one up to 5, and aims at the player.
TEST_F(Boss15Test, LeadersFireTwiceInEveryEightyFrames)
{
    struct Case {
        int startAge;
        int depth;
        int shotSpeed;
        std::vector<int> ages;
        std::vector<int> speeds;
    };
    const Case cases[] = {
        {0, 500, 2, {10, 20, 90, 100}, {3, 4, 5, 5}},
        {40, 500, 5, {90, 100, 170, 180}, {5, 5, 5, 5}},
        {0, 101, 1, {10, 20, 90, 100}, {2, 3, 4, 5}},
        {0, 100, 2, {}, {}},
        {-75, 500, 7, {10, 20}, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startAge * 1000 + c.depth);
        FreeAllBut(-1);
        EnemyShotSpeed = c.shotSpeed;
        const int leader = SpawnSegment(0, 1000, 800, c.depth);
        ObjectPool[leader].age = c.startAge;
        const int sounds = EffectPlays(SoundId::BossShot);
        std::vector<int> ages;
        std::vector<int> speeds;
        for (int frame = 0; frame < 150; frame++) {
            EXPECT_EQ(SegmentFrame(leader), 0);
            for (const int shot : SlotsOfKind(ObjectKind::EnemyBulletA)) {
                ages.push_back(ObjectPool[leader].age);
                speeds.push_back(-ObjectPool[shot].velZ);
                EXPECT_EQ(ObjectPool[shot].posX, 1000);
                EXPECT_EQ(ObjectPool[shot].posY, 800);
                EXPECT_EQ(ObjectPool[shot].posZ, c.depth);
                int lx = 0;
                int ly = 0;
                Landing(ObjectPool[shot], ViewDepth, &lx, &ly);
                const int slack = (c.depth - ViewDepth) / ObjectPool[shot].velZ / -2 + 1;
                EXPECT_NEAR(lx, PlayerX, slack);
                EXPECT_NEAR(ly, PlayerY, slack);
                ObjectPool[shot].kind = ObjectKind::FreeSlot;
            }
        }
        EXPECT_EQ(ages, c.ages);
        EXPECT_EQ(speeds, c.speeds);
        EXPECT_EQ(EffectPlays(SoundId::BossShot), sounds + static_cast<int>(c.ages.size()));
    }

    // A shot without room still raises the speed, and plays nothing.
    FreeAllBut(-1);
    EnemyShotSpeed = 3;
    const int leader = SpawnSegment(0, 1000, 800, 500);
    ObjectPool[leader].age = 9;
    FillPoolLeaving(0, ObjectKind::EnemyBulletC);
    const int sounds = EffectPlays(SoundId::BossShot);
    SegmentFrame(leader);
    EXPECT_EQ(EnemyShotSpeed, 4);
    EXPECT_EQ(EffectPlays(SoundId::BossShot), sounds);
}

// A follower whose leader slot holds no leader stops at once; one whose
// segment in front is gone as well breaks up on its seventh count. No
// segment flies above -800.
TEST_F(Boss15Test, FollowersStopWithoutTheirLeader)
{
    const int leader = SpawnSegment(0, 1000, 1000, 500);
    const int bullet = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 300);
    const int otherFollower = SpawnSegment(1, 1000, 1000, 500, leader, leader);
    struct Case {
        int leaderSlot;
        bool stops;
    };
    const Case cases[] = {{leader, false}, {-1, true}, {300, true}, {123456, true},
                          {bullet, true},  {otherFollower, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaderSlot);
        const int follower = SpawnSegment(1, 1000, 1000, 500, c.leaderSlot, leader);
        GameObject& f = ObjectPool[follower];
        StartBossScript(f, 61, 30);
        f.velX = 8;
        f.velZ = -2;
        f.speed = 200;
        EXPECT_EQ(SegmentFrame(follower), 0);
        EXPECT_EQ(f.velX, c.stops ? 0 : 8);
        EXPECT_EQ(f.velZ, c.stops ? 0 : -2);
        EXPECT_EQ(f.speed, c.stops ? 0 : 200);
        EXPECT_EQ(f.scriptPattern, c.stops ? 0 : 61);
        EXPECT_EQ(f.scriptStep, c.stops ? -1 : 29);
        EXPECT_EQ(f.stepTimer, c.stops ? 999 : 1);
        EXPECT_EQ(f.timer, 0) << "the segment in front still lives";
        f.kind = ObjectKind::FreeSlot;
    }

    // Nothing in front either: seven counts and its hit points are gone.
    for (const int front : {-1, 300, bullet}) {
        SCOPED_TRACE(front);
        const int follower = SpawnSegment(1, 1000, 1000, 500, -1, front);
        GameObject& f = ObjectPool[follower];
        for (int count = 1; count <= 7; count++) {
            SegmentFrame(follower);
            EXPECT_EQ(f.timer, count);
            EXPECT_EQ(f.hitPoints, count <= 6 ? 20 : 0);
        }
        f.kind = ObjectKind::FreeSlot;
    }

    struct Height {
        int phase;
        int y;
        int after;
    };
    const Height heights[] = {{0, -2000, -800}, {1, -801, -800}, {0, -800, -800}, {1, -500, -500}};
    for (const Height& h : heights) {
        const int segment = SpawnSegment(h.phase, 1000, h.y, 50, leader, leader);
        SegmentFrame(segment);
        EXPECT_EQ(ObjectPool[segment].posY, h.after) << h.y;
        ObjectPool[segment].kind = ObjectKind::FreeSlot;
    }
}

// A dead leader brings its chain down one segment every seven frames, as
// the game runs it, while the other chain stays.
TEST_F(Boss15Test, ChainFallsApartBehindItsLeader)
{
    BuildScriptTable();
    const std::vector<int> first = SpawnChain(3, 500);
    const std::vector<int> second = SpawnChain(2, 500);
    BossList[0][0] = first[0];
    BossList[0][1] = second[0];
    BossList[0][2] = 2;
    ObjectPool[first[0]].hitPoints = 0;
    std::vector<int> deaths(4, 0);
    for (int frame = 1; frame <= 30; frame++) {
        UpdateAllObjects();
        for (int i = 0; i < 4; i++) {
            if (deaths[i] == 0 && ObjectPool[first[i]].kind != ObjectKind::Boss15FirstForm) {
                deaths[i] = frame;
            }
        }
        EXPECT_EQ(BossList[0][2], 1) << frame;
    }
    EXPECT_EQ(deaths, (std::vector<int>{1, 8, 15, 22}));
    for (const int slot : second) {
        EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::Boss15FirstForm);
        EXPECT_EQ(ObjectPool[slot].timer, 0);
    }
    EXPECT_EQ(CountKind(ObjectKind::Boss15), 0);
}

// The second leader's death ends attack 0: capture, the leaders' shots
// cancelled, boss 15 where that leader was with its entrance script, once.
TEST_F(Boss15Test, SecondLeaderBringsInTheBoss)
{
    StartTimedAttack(15, 0);
    const std::vector<int> first = SpawnChain(2, 500);
    const std::vector<int> second = SpawnChain(2, 500);
    BossList[0][0] = first[0];
    BossList[0][1] = second[0];
    BossList[0][2] = 2;
    ObjectPool[second[0]].posX = 700;
    ObjectPool[second[0]].posY = 600;
    ObjectPool[second[0]].posZ = 450;
    const int leaderShot = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    const int otherShot = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 300);

    // Followers never count.
    EXPECT_EQ(Destroy(first[1]), -1);
    EXPECT_EQ(Destroy(second[2]), -1);
    EXPECT_EQ(BossList[0][2], 2);
    EXPECT_EQ(Destroy(first[0]), -1);
    EXPECT_EQ(BossList[0][2], 1);
    EXPECT_EQ(CountKind(ObjectKind::Boss15), 0);
    EXPECT_EQ(ObjectPool[leaderShot].kind, ObjectKind::EnemyBulletA);

    Timer().anchorX = 1500;
    ScrollState.forwardSpeed = 6;
    SceneWork[3] = -1;
    EXPECT_EQ(Destroy(second[0]), -1);
    EXPECT_EQ(BossList[0][2], 0);
    EXPECT_NE(ObjectOfKind(SceneWork[3], ObjectKind::VanishingPointSprite), nullptr) << "the backdrop came";
    EXPECT_EQ(TimeRecords[1][15][0], 1500);
    EXPECT_NE(ObjectPool[leaderShot].kind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(ObjectPool[otherShot].kind, ObjectKind::EnemyBulletB);
    const std::vector<int> bosses = SlotsOfKind(ObjectKind::Boss15);
    ASSERT_EQ(bosses.size(), 1U);
    EXPECT_EQ(BossList[0][0], bosses[0]);
    const GameObject& boss = ObjectPool[bosses[0]];
    EXPECT_EQ(boss.posX, 700);
    EXPECT_EQ(boss.posY, 600);
    EXPECT_EQ(boss.posZ, 450);
    EXPECT_EQ(boss.scriptPattern, 15);
    EXPECT_EQ(boss.scriptStep, -1);
    EXPECT_EQ(boss.stepTimer, 1);
    EXPECT_EQ(boss.phase, 0);

    // The rest of the chains going later brings nothing more.
    Destroy(first[2]);
    Destroy(second[1]);
    EXPECT_EQ(CountKind(ObjectKind::Boss15), 1);
}

// Both leaders destroyed in one frame, whichever slot comes first: one boss.
TEST_F(Boss15Test, LeadersDyingTogetherBringOneBoss)
{
    BuildScriptTable();
    for (const bool firstListedFirst : {true, false}) {
        SCOPED_TRACE(firstListedFirst);
        FreeAllBut(-1);
        const std::vector<int> a = SpawnChain(1, 500);
        const std::vector<int> b = SpawnChain(1, 500);
        BossList[0][0] = firstListedFirst ? a[0] : b[0];
        BossList[0][1] = firstListedFirst ? b[0] : a[0];
        BossList[0][2] = 2;
        ObjectPool[a[0]].hitPoints = 0;
        ObjectPool[b[0]].hitPoints = 0;
        UpdateAllObjects();
        EXPECT_EQ(CountKind(ObjectKind::Boss15), 1);
        EXPECT_EQ(BossList[0][2], 0);
        UpdateAllObjects();
        EXPECT_EQ(CountKind(ObjectKind::Boss15), 1);
    }
}

// A first form cut short leaves the second leader's entry -1 or naming an
// old slot, and the count at 1 or at whatever an earlier fight left: the
// one chain there is still brings the boss in exactly once, and no
// follower sitting in that old slot counts as a leader.
TEST_F(Boss15Test, ChainsCutShortCountOnlyTheirLeader)
{
    struct Case {
        int second;   // -2: a follower's slot, -3: a bullet's slot
        int count;
    };
    const Case cases[] = {{-1, 1}, {-2, 2}, {300, -1}, {-3, 5}, {-2, 0}, {77777, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second * 100 + c.count);
        FreeAllBut(-1);
        const std::vector<int> chain = SpawnChain(3, 500);
        const int bullet = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 300);
        BossList[0][0] = chain[0];
        BossList[0][1] = c.second == -2 ? chain[2] : (c.second == -3 ? bullet : c.second);
        BossList[0][2] = c.count;
        Destroy(chain[2]);
        Destroy(chain[3]);
        EXPECT_EQ(BossList[0][2], c.count) << "followers leave the count alone";
        EXPECT_EQ(CountKind(ObjectKind::Boss15), 0);
        Destroy(chain[0]);
        EXPECT_EQ(CountKind(ObjectKind::Boss15), 1);
        EXPECT_EQ(BossList[0][2], 0);
        Destroy(chain[1]);
        EXPECT_EQ(CountKind(ObjectKind::Boss15), 1);
    }
}

// No room for the boss at the hand-over: the attack is still won and the
// boss list names no stale slot.
TEST_F(Boss15Test, HandOverWithoutRoom)
{
    StartTimedAttack(15, 0);
    const std::vector<int> chain = SpawnChain(1, 500);
    BossList[0][0] = chain[0];
    BossList[0][1] = -1;
    BossList[0][2] = 1;
    Timer().anchorX = 640;
    Timer().timer = 0;
    // The leader's own slot taken already, by a spark or anything else.
    ObjectPool[chain[0]].kind = ObjectKind::EnemyBulletC;
    FillPoolLeaving(0, ObjectKind::EnemyBulletC);
    ScrollState.forwardSpeed = 6;
    SceneWork[3] = 7;
    EXPECT_EQ(UpdateBoss15FirstForm(chain[0]), -1);
    EXPECT_EQ(TimeRecords[1][15][0], 640);
    EXPECT_EQ(BossList[0][0], -1);
    EXPECT_EQ(CountKind(ObjectKind::Boss15), 0);
    EXPECT_EQ(SceneWork[3], -1) << "the backdrop's event came all the same and found no room either";
}

}  // namespace

namespace {

// Stage 17's fight in the game as it runs, from the two chains laid out as
// the stage's first-form event lays them to the boss's death.
class Boss15StageRun : public StageBossRun {
protected:
    // Two chains of a leader and nine followers at the far centre.
    static void LayOutFirstForm()
    {
        StartTimedAttack(15, 0);
        struct Chain {
            int column;
            int leaderLook;
            int followerLook;
            int age;
            int step;
        };
        const Chain chains[2] = {{0, 0, 2, 0, 29}, {1, 1, 3, 40, 59}};
        for (const Chain& c : chains) {
            const int leader = SpawnObject(ObjectKind::Boss15FirstForm, 1280, 960, SpawnDepth);
            ASSERT_GE(leader, 0);
            ObjectPool[leader].hitMode = 0;
            ObjectPool[leader].frameBase = c.leaderLook;
            ObjectPool[leader].age = c.age;
            StartBossScript(ObjectPool[leader], 61, c.step + 1);
            BossList[0][c.column] = leader;
            int front = leader;
            for (int i = 1; i <= 9; i++) {
                const int slot = SpawnObject(ObjectKind::Boss15FirstForm, 1280, 960, SpawnDepth);
                ASSERT_GE(slot, 0);
                GameObject& follower = ObjectPool[slot];
                follower.phase = 1;
                follower.frameBase = c.followerLook;
                follower.anchorZ = front;
                follower.anchorX = leader;
                StartBossScript(follower, 61, c.step + 1);
                follower.stepTimer = 1 + 3 * i;
                front = slot;
            }
        }
        BossList[0][2] = 2;
        SceneWork[0] = -1;
        SceneWork[1] = -1;
    }

    static GameObject* Leader(int column) { return ObjectOfKind(BossList[0][column], ObjectKind::Boss15FirstForm); }
    static GameObject* Boss() { return ObjectOfKind(BossList[0][0], ObjectKind::Boss15); }
};

TEST_F(Boss15StageRun, Boss15FightsFromItsChainsInStageSeventeen)
{
    StageNumber = 17;
    ReplayState = 0;
    ASSERT_EQ(StartStage(0, 1), 0);
    ASSERT_TRUE(RunUntil([] { return Controller() != nullptr && Controller()->state == ControllerState::Timeline; },
                         600));
    LayOutFirstForm();
    EXPECT_EQ(RunningAttack(), 150);
    EXPECT_EQ(CountKind(ObjectKind::Boss15FirstForm), 20);
    ASSERT_TRUE(RunUntil([] { return Leader(0)->posZ < 700 && Leader(0)->age % 80 == 22; }, 900));
    Save("boss15_first_form");

    Leader(0)->hitPoints = 0;
    RunFrames(40);
    // The leader and a follower every seven frames.
    EXPECT_EQ(CountKind(ObjectKind::Boss15FirstForm), 14) << "the first chain falls apart";
    EXPECT_EQ(Boss(), nullptr);
    Save("boss15_first_chain_falling");
    Leader(1)->hitPoints = 0;
    RunFrames(2);
    ASSERT_NE(Boss(), nullptr);
    ASSERT_TRUE(RunUntil([] { return CountKind(ObjectKind::Boss15FirstForm) == 0; }, 200));
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 4 && Boss()->countdown == 20; }, 3000));
    EXPECT_EQ(RunningAttack(), 151);
    Save("boss15_attack1_rows");

    Boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 5 && Boss()->countdown == -100; }, 300));
    EXPECT_EQ(RunningAttack(), 152);
    Save("boss15_attack2_banner");
    ASSERT_TRUE(RunUntil([] { return Boss()->countdown == 60; }, 300));
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 4);
    Save("boss15_attack2_circling_bombs");

    Boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([] { return Boss()->phase == 6 && Boss()->countdown == -100; }, 300));
    EXPECT_EQ(RunningAttack(), 153);
    Save("boss15_attack3_banner");
    const int period = 2 * (16 - EnemyShotSpeed) > 4 ? 2 * (16 - EnemyShotSpeed) : 4;
    ASSERT_TRUE(RunUntil([&] { return Boss()->countdown > 100 && Boss()->countdown % period == 3; }, 400));
    EXPECT_GE(CountKind(ObjectKind::ZoomBomb), 8);
    Save("boss15_attack3_rolled_rings");

    const int slot = BossList[0][0];
    Boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss15);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 0);
    Save("boss15_destroyed");
}

}  // namespace

namespace {

// Stage 17's own first-form event: the controller takes the chains as the
// stage boss, the boss they leave brings the backdrop in, and its death ends
// the stage and hands it over to the final stage.
TEST_F(StageBossRun, Boss15EndsStageSeventeenFromItsOwnEvent)
{
    StartAtBoss(17, 51);
    auto leader = [](int column) { return ObjectOfKind(BossList[0][column], ObjectKind::Boss15FirstForm); };
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss15); };
    ASSERT_TRUE(RunUntil([&] { return leader(1) != nullptr; }, 10));
    EXPECT_EQ(Controller()->state, ControllerState::StageBoss);
    EXPECT_EQ(Controller()->bossSlot, BossList[0][1]);
    EXPECT_EQ(RunningAttack(), 150);
    EXPECT_EQ(CountKind(ObjectKind::Boss15FirstForm), 20);
    EXPECT_EQ(BossList[0][2], 2);
    for (TimelineEntry& entry : StageTimeline) {
        entry = TimelineEntry{};
    }

    RunFrames(200);
    leader(0)->hitPoints = 0;
    RunFrames(2);
    EXPECT_EQ(BossList[0][2], 1);
    EXPECT_EQ(boss(), nullptr);
    leader(1)->hitPoints = 0;
    RunFrames(2);
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(BossList[0][2], 0);
    EXPECT_NE(ObjectOfKind(SceneWork[3], ObjectKind::VanishingPointSprite), nullptr) << "the backdrop came";
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 0; }, 3000));
    EXPECT_EQ(RunningAttack(), 151);
    EXPECT_EQ(CountKind(ObjectKind::Boss15FirstForm), 0);

    for (const int attack : {152, 153}) {
        boss()->hitPoints = 10;
        ASSERT_TRUE(RunUntil([&] { return RunningAttack() == attack && boss()->countdown == 0; }, 300));
    }
    boss()->hitPoints = 0;
    ASSERT_TRUE(RunUntil([] { return StageNumber == 18; }, 3000)) << "stage 17 is cleared and handed over";
}

}  // namespace
