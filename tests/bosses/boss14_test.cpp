#include <algorithm>
#include <cstdlib>
#include <vector>

#include "boss_fixture.h"
#include "stage_boss_run.h"
#include "flow/flow_globals.h"
#include "framework/random.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

// Looks of sprite set 180: unit, centre, link.
constexpr int UnitSize = 320;
constexpr int CentreWidth = 800;
constexpr int CentreHeight = 640;
constexpr int LinkSize = 96;
constexpr int ExplosionHeight = 200;
constexpr int BombRadius = 100;

// The first form's boxes: attach x, attach y, box x, box y.
constexpr int Boxes[6][4] = {
    {-576, -192, -1600, -240}, {-400, -336, -800, -400}, {-184, -416, -240, -1040},
    {184, -416, 240, -1040},   {400, -336, 800, -400},   {576, -192, 1600, 240},
};

class Boss14Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss14, 640, 640);
        SetKindSize(ObjectKind::Explosion, 300, ExplosionHeight);
        const int looks[3][2] = {{UnitSize, UnitSize}, {CentreWidth, CentreHeight}, {LinkSize, LinkSize}};
        for (int look = 0; look < 3; look++) {
            SpriteSetTable[ObjectKind::Boss14FirstForm].frames[10 * look + 5] = looks[look][0];
            SpriteSetTable[ObjectKind::Boss14FirstForm].frames[10 * look + 6] = looks[look][1];
        }
        SpriteSetTable[ObjectKind::ZoomBomb].radius = BombRadius;
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;   // centre (1280, 950)
        PlayerRecord.posY = 900;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = 10;
        StageNumber = 16;
    }

    // The boss at (1280, 700) (its position is its centre) in the phase
    // asked for, the clock opened on the attack. At depth 50 and shot speed
    // 10 an aimed shot reaches the player plane in one tick, so its velocity
    // is its target less the boss centre.
    int SpawnBoss(int phase, int attack, int z = 50)
    {
        StartTimedAttack(14, attack);
        const int slot = SpawnObject(ObjectKind::Boss14, 1280, 700, z);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        ObjectPool[slot].stepTimer = -1;
        return slot;
    }

    static int BossFrame(int slot)
    {
        ObjectPool[slot].age++;
        const int result = UpdateBoss14(slot);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    static int FormFrame(int slot)
    {
        ObjectPool[slot].age++;
        return UpdateBoss14FirstForm(slot);
    }

    static int BombFrame(int slot)
    {
        ObjectPool[slot].age++;
        return UpdateZoomBomb(slot);
    }

    // The first form as stage 16's event builds it; a spawn that fails ends
    // the build of its box (and a failed unit every later box).
    static int BuildFirstForm()
    {
        StartTimedAttack(14, 0);
        const int centre = SpawnObject(ObjectKind::Boss14FirstForm, 1280 - CentreWidth / 2, -15360, 100);
        if (centre < 0) {
            return -1;
        }
        GameObject& c = ObjectPool[centre];
        c.state = 10;
        c.frameBase = 10;
        c.velY = 80;
        c.scoreValue = 10000;
        c.hitPoints = 42;
        c.maxHitPoints = 42;
        BossList[0][0] = centre;
        for (int b = 0; b < 6; b++) {
            const int unit = SpawnObject(ObjectKind::Boss14FirstForm, 1280 - UnitSize / 2, 960 - UnitSize / 2,
                                         SpawnDepth);
            BossList[b + 1][0] = unit;
            if (unit < 0) {
                break;
            }
            GameObject& u = ObjectPool[unit];
            u.hitMode = 2;
            u.phase = b;
            u.anchorZ = -7;
            u.hitX2 = UnitSize;
            u.hitY2 = UnitSize;
            u.countdown = -120;
            u.age = PickRandom(120);
            for (int j = 0; j < 6; j++) {
                const int link = SpawnObject(ObjectKind::Boss14FirstForm, 1280 - LinkSize / 2, 960 - LinkSize / 2,
                                             SpawnDepth);
                BossList[b + 1][j + 1] = link;
                if (link < 0) {
                    break;
                }
                ObjectPool[link].state = 20;
                ObjectPool[link].frameBase = 20;
                ObjectPool[link].phase = b;
                ObjectPool[link].countdown = j + 1;
            }
        }
        SceneWork[0] = -1;
        SceneWork[1] = -1;
        return centre;
    }

    // A centre resting on the ground, its build counted: C = (1280, 1600).
    static int RestingCentre(int z = 300)
    {
        const int centre = SpawnObject(ObjectKind::Boss14FirstForm, 1280 - CentreWidth / 2, 1920 - CentreHeight, z);
        GameObject& c = ObjectPool[centre];
        c.state = 10;
        c.hitPoints = 42;
        c.timer = 1;
        BossList[0][0] = centre;
        return centre;
    }

    static int Unit(int k, int x, int y)
    {
        const int unit = SpawnObject(ObjectKind::Boss14FirstForm, x, y, SpawnDepth);
        ObjectPool[unit].phase = k;
        ObjectPool[unit].anchorZ = -7;
        ObjectPool[unit].countdown = -10000;   // quiet
        BossList[k + 1][0] = unit;
        return unit;
    }

    static int Link(int k, int j)
    {
        const int link = SpawnObject(ObjectKind::Boss14FirstForm, 0, 0, SpawnDepth);
        ObjectPool[link].state = 20;
        ObjectPool[link].phase = k;
        ObjectPool[link].countdown = j;
        BossList[k + 1][j] = link;
        return link;
    }

    // 16 ring bombs of the boss as attack 3's change makes them.
    static void RingBombs(int boss)
    {
        for (int i = 0; i < 16; i++) {
            const int slot = SpawnObject(ObjectKind::ZoomBomb, 1280, 700, 150);
            ObjectPool[slot].scale = 0.0;
            ObjectPool[slot].anchorX = boss;
            ObjectPool[slot].anchorY = ObjectKind::Boss14;
            ObjectPool[slot].anchorZ = i;
            BossList[1][i] = slot;
            BossList[2][i] = i % 2;
        }
    }

    static int RunningAttack() { return Timer().anchorY * 10 + Timer().anchorZ; }
};

// ---- The boss ----

// Hit points, time limits and the attack thresholds: strictly below half,
// from t = 0 on; attack 3 never changes.
TEST_F(Boss14Test, HitPointsThresholdsAndTimeLimits)
{
    const int boss = SpawnObject(ObjectKind::Boss14, 1280, 960, 720);
    EXPECT_EQ(ObjectPool[boss].hitPoints, 52);
    EXPECT_EQ(ObjectPool[boss].maxHitPoints, 52);
    EXPECT_EQ(ObjectPool[boss].hitShape, 1);
    EXPECT_EQ(ObjectPool[boss].scoreValue, 100000);
    EXPECT_EQ(BossList[0][0], boss);
    const int form = SpawnObject(ObjectKind::Boss14FirstForm, 0, 0, 800);
    EXPECT_EQ(ObjectPool[form].hitMode, 3);
    EXPECT_EQ(ObjectPool[form].hitPoints, 10);
    EXPECT_EQ(ObjectPool[form].shotSound, SoundId::Boss14FormShot);
    const int bomb = SpawnObject(ObjectKind::ZoomBomb, 0, 0, 800);
    EXPECT_EQ(ObjectPool[bomb].collisionClass, 4);
    EXPECT_EQ(ObjectPool[bomb].spinRate, 45);

    const int limits[] = {22, 5, 7, 15, 0};
    for (int attack = 0; attack < 5; attack++) {
        EXPECT_EQ(AttackTimeTable[14][attack], limits[attack]) << attack;
    }
    StartTimedAttack(14, 3);
    EXPECT_EQ(Timer().timer, (15 + 7) * 60);

    struct Case {
        int phase;
        int countdown;
        int hp;
        int after;
    };
    const Case cases[] = {{4, 5, 26, 4}, {4, 5, 25, 5}, {4, -5, 1, 4}, {5, 5, 26, 5},
                          {5, 5, 25, 6}, {5, -5, 1, 5}, {6, 5, 1, 6},  {10, 5, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 1000 + c.countdown * 100 + c.hp);
        const int slot = SpawnBoss(c.phase, c.phase == 10 ? 3 : c.phase - 3);
        ObjectPool[slot].countdown = c.countdown;
        ObjectPool[slot].hitPoints = c.hp;
        BossFrame(slot);
        EXPECT_EQ(ObjectPool[slot].phase, c.after);
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }
}

// The opening frame: attack 1 on its clock without ceremony, the big light
// on the boss, the ring centred on the player.
TEST_F(Boss14Test, OpeningStartsAttackOneWithItsLight)
{
    const int boss = SpawnBoss(1, 0, 300);
    GameObject& o = ObjectPool[boss];
    o.age = 77;
    o.anchorZ = 100;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.anchorX, 1280);
    EXPECT_EQ(o.anchorY, 950);
    EXPECT_EQ(o.anchorZ, 0);
    EXPECT_EQ(RunningAttack(), 141);
    const std::vector<int> lights = SlotsOfKind(ObjectKind::PulsingAttachment);
    ASSERT_EQ(lights.size(), 1U);
    const GameObject& light = ObjectPool[lights[0]];
    EXPECT_EQ(light.posX, 1280);
    EXPECT_EQ(light.posY, 700);
    EXPECT_EQ(light.posZ, 300);
    EXPECT_EQ(light.phase, boss);
    EXPECT_EQ(light.state, ObjectKind::Boss14);
    EXPECT_EQ(light.scale, 4.0);
    EXPECT_EQ(light.spinRate, 355);
    EXPECT_EQ(light.anchorZ, 1);
    for (const int kind : {ObjectKind::FlashRing, ObjectKind::AttackNameBanner, ObjectKind::ScreenFade,
                           ObjectKind::CutInPortrait, ObjectKind::Orbiter, ObjectKind::Boss14Marker}) {
        EXPECT_EQ(CountKind(kind), 0) << kind;
    }
}

// Attack 1: volleys every 4 ticks in the first 60 of every 120: one shot at
// the ring centre, an inner ring of 4 at 800 turning back 4 degrees a
// volley and an outer ring of 4 at 1600 turning the other way. The ring
// centre is where the player was when the cycle began.
TEST_F(Boss14Test, RingsAroundWhereThePlayerWas)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = -1;
    struct Volley {
        int tick;
        std::vector<std::vector<int>> offsets;   // target less ring centre, in spawn order
    };
    const std::vector<Volley> sampled = {
        {0, {{0, 0}, {0, -800}, {800, 0}, {0, 800}, {-800, 0},
             {-1131, -1131}, {-1131, 1131}, {1131, 1131}, {1131, -1131}}},
        {4, {{0, 0}, {-55, -798}, {798, -55}, {55, 798}, {-798, 55},
             {-1049, -1207}, {-1207, 1049}, {1049, 1207}, {1207, -1049}}},
        {8, {{0, 0}, {-111, -792}, {792, -111}, {111, 792}, {-792, 111},
             {-962, -1277}, {-1277, 962}, {962, 1277}, {1277, -962}}},
    };
    std::vector<int> volleyTicks;
    for (int frame = 0; frame < 240; frame++) {
        if (frame == 2) {
            PlayerRecord.posX += 500;   // the ring stays where the cycle began
        }
        TakeKind(ObjectKind::EnemyBulletD);
        PoolCursor = 0;   // shots in spawn order
        BossFrame(boss);
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletD);
        if (shots.empty()) {
            continue;
        }
        const int tick = o.countdown;
        volleyTicks.push_back(tick);
        ASSERT_EQ(shots.size(), 9U) << tick;
        const int ringX = tick < 120 ? 1280 : 1780;
        for (const Volley& v : sampled) {
            if (v.tick != tick % 120) {
                continue;
            }
            for (size_t i = 0; i < shots.size(); i++) {
                SCOPED_TRACE(tick * 100 + static_cast<int>(i));
                const GameObject& shot = ObjectPool[shots[i]];
                EXPECT_EQ(shot.frameBase, 7);
                EXPECT_EQ(shot.velZ, -10);
                EXPECT_EQ(shot.posX + shot.velX - ringX, v.offsets[i][0]);
                EXPECT_EQ(shot.posY + shot.velY - 950, v.offsets[i][1]);
            }
        }
    }
    std::vector<int> expected;
    for (int cycle = 0; cycle < 2; cycle++) {
        for (int k = 0; k < 15; k++) {
            expected.push_back(120 * cycle + 4 * k);
        }
    }
    EXPECT_EQ(volleyTicks, expected);
    EXPECT_EQ(EffectPlays(SoundId::Boss14Shot), 30);
    EXPECT_EQ(o.phase, 4);
}

// The change into attack 2: capture, the next clock, attack 1's shots
// cancelled, the refill, the shield, then the ring, sound, dim, banner 0,
// the caution, nine markers and last the cut-in drawn over everything.
TEST_F(Boss14Test, ChangeIntoZoomBombsWithMarkersAndCutIn)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = 7;
    o.age = 500;
    o.hitPoints = 20;
    o.hitMode = 0;
    Timer().anchorX = 333;
    SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 400);
    BossFrame(boss);
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(o.countdown, -120);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.hitPoints, 52);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(TimeRecords[1][14][1], 333);
    EXPECT_EQ(RunningAttack(), 142);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0) << "this frame's volley is cancelled too";
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 10);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 1);
    EXPECT_EQ(EffectPlays(SoundId::AttackCaution), 1);
    const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->drawPriority, 20);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);

    struct MarkerRow {
        int x;
        int y;
        int look;
        int step;
    };
    const MarkerRow rows[] = {
        {-1312, 168, 0, 89}, {432, 168, 0, 89},  {2176, 168, 0, 89}, {-1312, 1384, 0, 89}, {432, 1384, 0, 89},
        {2176, 1384, 0, 89}, {-920, 464, 1, 94}, {824, 464, 1, 94},  {2568, 464, 1, 94},
    };
    const std::vector<int> markers = SlotsOfKind(ObjectKind::Boss14Marker);
    ASSERT_EQ(markers.size(), 9U);
    for (int i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        const GameObject& m = ObjectPool[markers[i]];
        EXPECT_EQ(m.posX, rows[i].x);
        EXPECT_EQ(m.posY, rows[i].y);
        EXPECT_EQ(m.posZ, ViewDepth);
        EXPECT_EQ(m.frameBase, rows[i].look);
        EXPECT_EQ(m.scriptPattern, 17);
        EXPECT_EQ(m.scriptStep, rows[i].step);
        EXPECT_EQ(m.stepTimer, 1);
        EXPECT_GT(markers[i], SceneWork[1]);
    }
    const std::vector<int> portraits = SlotsOfKind(ObjectKind::CutInPortrait);
    ASSERT_EQ(portraits.size(), 1U);
    EXPECT_GT(portraits[0], markers.back());
    EXPECT_EQ(ObjectPool[portraits[0]].drawPriority, 1900);
    EXPECT_EQ(ObjectPool[portraits[0]].phase, 4);
    EXPECT_EQ(ObjectPool[portraits[0]].posX, 560);
}

// Attack 2: once the wait is over, a zoom bomb at a random point every
// period, drifting from the boss's depth straight to the player plane.
// A full pool still draws the point and plays the burst.
TEST_F(Boss14Test, ZoomBombsSwellAnywhere)
{
    EnemyShotSpeed = 12;   // period max(4, 8) = 8
    const int boss = SpawnBoss(5, 2, 400);
    GameObject& o = ObjectPool[boss];
    o.countdown = -2;
    o.hitMode = 2;
    BossFrame(boss);
    EXPECT_EQ(o.hitMode, 2) << "still waiting";
    SeedRandom(31);
    const int x0 = PickRandom(7680) - 2560;
    const int y0 = PickRandom(3840) - 1920;
    SeedRandom(31);
    BossFrame(boss);   // t = 0
    EXPECT_EQ(o.hitMode, 0);
    std::vector<int> bombs = SlotsOfKind(ObjectKind::ZoomBomb);
    ASSERT_EQ(bombs.size(), 1U);
    const GameObject& bomb = ObjectPool[bombs[0]];
    EXPECT_EQ(bomb.posX, x0);
    EXPECT_EQ(bomb.posY, y0);
    EXPECT_EQ(bomb.posZ, 400);
    EXPECT_EQ(bomb.velX, 0);
    EXPECT_EQ(bomb.velY, 0);
    EXPECT_EQ(bomb.velZ, -1);
    EXPECT_EQ(bomb.phase, 1);
    EXPECT_EQ(bomb.alpha, 100);
    EXPECT_EQ(EffectPlays(SoundId::Burst), 1);

    struct Period {
        int speed;
        int period;
    };
    for (const Period p : {Period{1, 30}, Period{8, 16}, Period{14, 4}, Period{40, 4}}) {
        SCOPED_TRACE(p.speed);
        EnemyShotSpeed = p.speed;
        TakeKind(ObjectKind::ZoomBomb);
        o.countdown = 5 * p.period - 1;
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 1);
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 1);
    }

    TakeKind(ObjectKind::ZoomBomb);
    FillPoolLeaving(0, ObjectKind::EnemyBulletC);
    SeedRandom(8);
    PickRandom(7680);
    PickRandom(3840);
    const int next = PickRandom(1000);
    SeedRandom(8);
    o.countdown = 4 * 3 - 1;
    const int bursts = EffectPlays(SoundId::Burst);
    BossFrame(boss);
    EXPECT_EQ(PickRandom(1000), next);
    EXPECT_EQ(EffectPlays(SoundId::Burst), bursts + 1);
}

// The change into attack 3: no refill, attack 2's shots and bombs
// cancelled, the first dim and banner freed for new ones, the markers, then
// sixteen ring bombs bound to the boss in alternate rows, then the cut-in.
// On hard the attack is the variant; a pool that runs out ends the ring and
// clears the rest of the list.
TEST_F(Boss14Test, ChangeIntoTheRingsOfBombs)
{
    struct Case {
        int difficulty;
        int room;          // free slots before the change; -1 plenty
        int bombs;
        int phase;
    };
    // Room for five bombs: the ring, dim and banner take the two slots the
    // old ones leave and one more, the markers nine.
    const Case cases[] = {{1, -1, 16, 6}, {2, -1, 16, 10}, {0, 1 + 9 + 5, 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty * 100 + c.room);
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        PoolCursor = 0;
        Difficulty = c.difficulty;
        const int boss = SpawnBoss(5, 2, 300);
        GameObject& o = ObjectPool[boss];
        o.countdown = 5;
        o.age = 321;
        o.timer = 777;
        o.hitPoints = 25;
        const int oldDim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        const int oldBanner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
        SceneWork[0] = oldDim;
        SceneWork[1] = oldBanner;
        SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 500);
        SpawnObject(ObjectKind::ZoomBomb, 0, 0, 500);
        for (int i = 0; i < 16; i++) {
            BossList[1][i] = 123;   // stale
        }
        if (c.room >= 0) {
            FillPoolLeaving(c.room, ObjectKind::EnemyBulletC);
        }
        EnemyShotSpeed = 3;   // no attack 2 bomb this frame (t 6, period 26)
        BossFrame(boss);
        EXPECT_EQ(o.phase, c.phase);
        EXPECT_EQ(o.countdown, -120);
        EXPECT_EQ(o.age, 322) << "the change keeps the age";
        EXPECT_EQ(o.hitPoints, 25);
        EXPECT_EQ(o.hitMode, 2);
        EXPECT_EQ(o.timer, 0);
        EXPECT_EQ(RunningAttack(), 143);
        EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2) << "the shot and the old bomb";
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
        EXPECT_NE(SceneWork[0], -1);
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
        EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
        EXPECT_EQ(ObjectPool[SceneWork[1]].frameBase, 1);
        const std::vector<int> bombs = SlotsOfKind(ObjectKind::ZoomBomb);
        ASSERT_EQ(static_cast<int>(bombs.size()), c.bombs);
        for (int i = 0; i < 16; i++) {
            SCOPED_TRACE(i);
            if (i >= c.bombs) {
                EXPECT_EQ(BossList[1][i], -1);
                continue;
            }
            const GameObject& bomb = ObjectPool[BossList[1][i]];
            EXPECT_EQ(bomb.kind, ObjectKind::ZoomBomb);
            EXPECT_EQ(bomb.posX, 1280);
            EXPECT_EQ(bomb.posY, 700);
            EXPECT_EQ(bomb.posZ, 300);
            EXPECT_EQ(bomb.phase, 0);
            EXPECT_EQ(bomb.scale, 0.0);
            EXPECT_EQ(bomb.alpha, 200);
            EXPECT_EQ(bomb.anchorX, boss);
            EXPECT_EQ(bomb.anchorY, ObjectKind::Boss14);
            EXPECT_EQ(bomb.anchorZ, i);
            EXPECT_EQ(BossList[2][i], i % 2);
        }
        if (c.room < 0) {
            EXPECT_EQ(CountKind(ObjectKind::Boss14Marker), 9);
            const std::vector<int> portraits = SlotsOfKind(ObjectKind::CutInPortrait);
            ASSERT_EQ(portraits.size(), 1U);
            EXPECT_GT(portraits[0], BossList[1][15]);
        }
    }
}

// Attack 3: the ring radius grows by 0.05 a frame to 11; sixteen bombs 45
// degrees apart, the outer eight at 800 times the radius sideways and 15
// deep, the inner eight mirrored at 0.6 of that, never nearer than the
// player plane; the swing sound once the radius reaches 8.
TEST_F(Boss14Test, RingBombsSwingRoundTheScreen)
{
    const int boss = SpawnBoss(6, 3, 150);
    GameObject& o = ObjectPool[boss];
    RingBombs(boss);
    struct Frame {
        int countdown;   // before the frame
        int timer;
        int x[16];
        int z[16];
    };
    const Frame frames[] = {
        {0, 11000,
         {7502, 10080, 7502, 1280, -4942, -7520, -4942, 1280, -2518, -3999, -2387, 1372, 5078, 6559, 4947, 1187},
         {40, 150, 266, 315, 266, 150, 40, 40, 81, 151, 221, 248, 218, 148, 78, 51}},
        {-120, 11000,
         {-7220, -3119, 3557, 8901, 9780, 5679, -997, -6341, 6355, 3839, -175, -3337, -3795, -1279, 2735, 5897},
         {107, 40, 40, 67, 192, 292, 309, 232, 122, 63, 54, 102, 177, 236, 245, 197}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.countdown);
        o.countdown = f.countdown;
        o.timer = f.timer;
        o.hitMode = 2;
        BossFrame(boss);
        EXPECT_EQ(o.timer, 11000);
        EXPECT_EQ(o.state, 0);
        for (int i = 0; i < 16; i++) {
            SCOPED_TRACE(i);
            const GameObject& bomb = ObjectPool[BossList[1][i]];
            EXPECT_EQ(bomb.posX, f.x[i]);
            EXPECT_EQ(bomb.posY, i % 2 == 1 ? 1440 : 480);
            EXPECT_EQ(bomb.posZ, f.z[i]);
        }
        EXPECT_EQ(o.hitMode, f.countdown < -1 ? 2 : 0);
    }
    // The radius from 0, 50 a frame.
    o.timer = 0;
    o.countdown = -100;
    BossFrame(boss);
    EXPECT_EQ(o.timer, 50);
    EXPECT_EQ(o.state, 50);
    // The swing sound: bomb 0 at 340 (t 295), only from radius 8.
    for (const int timer : {7940, 7950}) {
        const int before = EffectPlays(SoundId::Boss14Swing);
        o.timer = timer;
        o.countdown = 295;
        BossFrame(boss);
        EXPECT_EQ(EffectPlays(SoundId::Boss14Swing), before + (timer + 50 >= 8000 ? 1 : 0)) << timer;
    }
}

// Bombs that are gone, or whose slot now holds something else (another kind,
// or a zoom bomb that is not this ring's), are dropped from the list and
// never moved.
TEST_F(Boss14Test, GoneRingBombsAreDropped)
{
    const int boss = SpawnBoss(6, 3, 150);
    RingBombs(boss);
    ObjectPool[BossList[1][0]].kind = ObjectKind::FreeSlot;
    ObjectPool[BossList[1][1]].kind = ObjectKind::EnemyBulletD;
    ObjectPool[BossList[1][2]].anchorZ = 5;
    ObjectPool[BossList[1][3]].anchorX = boss + 1;
    BossList[1][4] = 300;
    BossList[1][5] = -7;
    const int stranger = BossList[1][2];
    BossFrame(boss);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(BossList[1][i], i == 5 ? -7 : -1) << i;
    }
    EXPECT_EQ(ObjectPool[stranger].posX, 1280);
    EXPECT_NE(ObjectPool[BossList[1][6]].posX, 1280);
}

// From the end of the wait a volley of random shots every period from the
// boss, eight (five on hard), and the boss's shot sound once.
TEST_F(Boss14Test, RingAttackScattersShots)
{
    struct Case {
        int phase;
        int speed;
        int period;
        int shots;
    };
    const Case cases[] = {{6, 10, 24, 8}, {6, 2, 56, 8}, {6, 15, 4, 8}, {10, 10, 24, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 100 + c.speed);
        EnemyShotSpeed = c.speed;
        PoolCursor = 0;
        const int boss = SpawnBoss(c.phase, 3, 300);
        GameObject& o = ObjectPool[boss];
        o.countdown = 3 * c.period - 1;
        SeedRandom(11);
        std::vector<int> points;
        for (int k = 0; k < c.shots; k++) {
            points.push_back(PickRandom(7680) - 2560);
            points.push_back(PickRandom(3840) - 1920);
        }
        SeedRandom(11);
        const int sounds = EffectPlays(SoundId::BossShot);
        BossFrame(boss);
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletD);
        ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
        for (int k = 0; k < c.shots; k++) {
            const GameObject& s = ObjectPool[shots[k]];
            EXPECT_EQ(s.frameBase, 7);
            EXPECT_EQ(s.velZ, -2);
            const int frames = (300 - ViewDepth) / 2;
            EXPECT_NEAR(s.posX + s.velX * frames, points[2 * k], frames / 2 + 1);
            EXPECT_NEAR(s.posY + s.velY * frames, points[2 * k + 1], frames / 2 + 1);
        }
        EXPECT_EQ(EffectPlays(SoundId::BossShot), sounds + 1);
        TakeKind(ObjectKind::EnemyBulletD);
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
    }
}

// On hard each outer entry draws a new row for itself and its inner partner
// whenever its angle reaches 180, whether or not its bomb is still there,
// and the bombs glide 8 a frame toward their rows.
TEST_F(Boss14Test, HardRingsChangeRows)
{
    Difficulty = 2;
    const int boss = SpawnBoss(10, 3, 300);
    GameObject& o = ObjectPool[boss];
    o.timer = 11000;
    RingBombs(boss);
    ObjectPool[BossList[1][3]].kind = ObjectKind::FreeSlot;   // entry 3 meets 180 at t = 0
    for (int i = 0; i < 16; i++) {
        ObjectPool[BossList[1][i]].posY = 960;
        BossList[2][i] = 0;
    }
    o.countdown = 0;
    SeedRandom(3);
    const int row = PickRandom(1);
    const int next = PickRandom(1000);
    SeedRandom(3);
    BossFrame(boss);
    EXPECT_EQ(BossList[2][3], row);
    EXPECT_EQ(BossList[2][11], row);
    EXPECT_EQ(BossList[1][3], -1);
    EXPECT_EQ(PickRandom(1000), next) << "one draw only (t 1 is no volley)";
    for (int i = 0; i < 16; i++) {
        if (i == 3) {
            continue;
        }
        const int target = BossList[2][i] != 0 ? 1440 : 480;
        EXPECT_EQ(ObjectPool[BossList[1][i]].posY, 960 + (target > 960 ? 8 : -8)) << i;
    }
    // A bomb on its row stays there.
    ObjectPool[BossList[1][0]].posY = 480;
    o.countdown = 1;
    BossFrame(boss);
    EXPECT_EQ(ObjectPool[BossList[1][0]].posY, 480);
}

// The death: capture, dim and banner freed, the big explosion with the
// boss's look, its shots and bombs cancelled.
TEST_F(Boss14Test, DeathEndsTheLastAttack)
{
    const int boss = SpawnBoss(6, 3, 300);
    ObjectPool[boss].frameBase = 2;
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 300);
    SpawnObject(ObjectKind::ZoomBomb, 0, 0, 300);
    const int kept = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    Timer().anchorX = 400;
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss14(boss), -1);
    EXPECT_EQ(TimeRecords[1][14][3], 400);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::BossExplosion);
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(ObjectPool[blasts[0]].frameBase, 2);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 2);
    EXPECT_EQ(ObjectPool[kept].kind, ObjectKind::EnemyBulletA);
}

// The final stage (and stage 16's own boss event) brings the boss alone with
// pattern 17: its script sets phase 1 on arrival and it opens attack 1.
TEST_F(Boss14Test, FinalFormEntryReachesAttackOne)
{
    BuildScriptTable();
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss14, 1280, 960, SpawnDepth - 80, 17, 0);
    ASSERT_GE(boss, 0);
    EXPECT_EQ(BossList[0][0], boss);
    GameObject& o = ObjectPool[boss];
    bool opened = false;
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        UpdateAllObjects();
        opened = o.phase == 4;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(RunningAttack(), 141);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);
    for (int frame = 0; frame < 61; frame++) {
        UpdateAllObjects();
    }
    EXPECT_GE(CountKind(ObjectKind::EnemyBulletD), 9);
    EXPECT_EQ(o.hitMode, 0);
}

// While the world stands still the boss, the first form, the bombs and the
// attached effect do nothing (the bomb still spins and animates).
TEST_F(Boss14Test, FrozenWorldStandsStill)
{
    const int boss = SpawnBoss(6, 3, 300);
    ObjectPool[boss].countdown = 23;
    const int centre = RestingCentre();
    ObjectPool[centre].velY = 5;
    const int bomb = SpawnObject(ObjectKind::ZoomBomb, 0, 0, 300);
    ObjectPool[bomb].phase = 1;
    ObjectPool[bomb].velZ = -1;
    const int effect = SpawnObject(ObjectKind::AttachedEffect, 0, 0, 300);
    ObjectPool[effect].phase = boss;
    ObjectPool[effect].state = ObjectKind::Boss14;
    HitFreezeState = 2;
    EXPECT_EQ(BossFrame(boss), -1);
    EXPECT_EQ(FormFrame(centre), -1);
    EXPECT_EQ(BombFrame(bomb), -1);
    EXPECT_EQ(UpdateAttachedEffect(effect), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 23);
    EXPECT_EQ(ObjectPool[centre].posY, 1920 - CentreHeight);
    EXPECT_EQ(ObjectPool[bomb].scale, 1.0);
    EXPECT_EQ(ObjectPool[bomb].posZ, 300);
    EXPECT_EQ(ObjectPool[bomb].facing, 45);
    EXPECT_EQ(ObjectPool[effect].posX, 0);
}

// ---- The first form ----

// The centre takes as many hit points as the build made units and links,
// so that destroying whatever was made always brings the boss: a full
// build, one cut short by the pool, and one with no unit at all.
TEST_F(Boss14Test, CentreIsWorthWhatTheBuildMade)
{
    BuildScriptTable();
    struct Case {
        int room;      // free slots for the build; -1 plenty
        int worth;
    };
    // 1 centre + two full boxes (14) + a unit and three links, then a link
    // and the next unit fail.
    const Case cases[] = {{-1, 42}, {1 + 14 + 4, 18}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        std::fill(&BossList[0][0], &BossList[0][0] + 64 * 64, -1);
        PoolCursor = 0;
        // Entries of an earlier fight that must not count: another kind, and
        // a link of another box.
        const int stale = SpawnObject(ObjectKind::ZoomBomb, 0, 0, 300);
        const int strayLink = Link(0, 1);
        BossList[5][0] = stale;
        BossList[6][3] = strayLink;
        if (c.room >= 0) {
            FillPoolLeaving(c.room, ObjectKind::EnemyBulletC);
        }
        const int centre = BuildFirstForm();
        ASSERT_GE(centre, 0);
        const int score = PlayerRecord.score;
        UpdateAllObjects();
        ObjectPool[strayLink].kind = ObjectKind::FreeSlot;
        if (c.worth == 0) {
            // Nothing was built to fight: the boss comes, but attack 0 is
            // neither paid nor recorded.
            EXPECT_NE(ObjectPool[centre].kind, ObjectKind::Boss14FirstForm);
            EXPECT_NE(ObjectOfKind(BossList[0][0], ObjectKind::Boss14), nullptr);
            EXPECT_EQ(PlayerRecord.score - score, 10000) << "the centre's own worth, no bonus";
            EXPECT_GT(Timer().timer, 0);
            EXPECT_EQ(TimeRecords[1][14][0], 0);
            continue;
        }
        EXPECT_EQ(ObjectPool[centre].hitPoints, c.worth);
        EXPECT_EQ(ObjectPool[centre].maxHitPoints, c.worth);
        // Everything the build made destroyed: the centre ends and the boss comes.
        for (int k = 0; k < 6; k++) {
            if (GameObject* unit = ObjectOfKind(BossList[k + 1][0], ObjectKind::Boss14FirstForm)) {
                unit->hitPoints = 0;
            }
        }
        const int blasts = EffectPlays(SoundId::DestroyBlast);
        bool came = false;
        for (int frame = 0; frame < 200 && !came; frame++) {
            UpdateAllObjects();
            came = ObjectOfKind(BossList[0][0], ObjectKind::Boss14) != nullptr;
        }
        EXPECT_TRUE(came);
        EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), blasts + c.worth + 1);
        EXPECT_GT(TimeRecords[1][14][0], 0);
        TimeRecords[1][14][0] = 0;
    }
}

// A unit destroyed costs the centre one point, and its links let go one
// after another from the unit out, each costing one more.
TEST_F(Boss14Test, LinksFallAwayOneAfterAnother)
{
    const int centre = RestingCentre();
    const int unit = Unit(2, 1000, 500);
    std::vector<int> links;
    for (int j = 1; j <= 6; j++) {
        links.push_back(Link(2, j));
    }
    ObjectPool[unit].hitPoints = 0;
    ObjectPool[unit].scoreValue = 300;
    PlayerState.lockOnTarget = unit;
    std::vector<int> fell(6, 0);
    std::vector<int> worth;
    for (int frame = 1; frame <= 60; frame++) {
        UpdateAllObjects();
        if (frame == 1) {
            EXPECT_EQ(ObjectPool[unit].kind, ObjectKind::FreeSlot);
            EXPECT_EQ(PlayerState.lockOnTarget, -1);
            EXPECT_EQ(PlayerRecord.score, 300);
        }
        for (int j = 0; j < 6; j++) {
            if (fell[j] == 0 && ObjectPool[links[j]].kind != ObjectKind::Boss14FirstForm) {
                fell[j] = frame;
            }
        }
        worth.push_back(ObjectPool[centre].hitPoints);
    }
    EXPECT_EQ(fell, (std::vector<int>{7, 13, 19, 25, 31, 37}));
    EXPECT_EQ(worth.back(), 42 - 7);
    EXPECT_EQ(worth[0], 41);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 7);
}

// Slots in the lists may hold anything: a unit or link that dies while the
// centre's entry names the boss, a link, or nothing takes no point from it;
// a link or unit whose box number is out of range has no box.
TEST_F(Boss14Test, StaleCentreAndBoxNumbers)
{
    const int boss = SpawnObject(ObjectKind::Boss14, 1280, 700, 300);
    for (const int entry : {boss, -1, 300}) {
        SCOPED_TRACE(entry);
        const int unit = Unit(1, 0, 0);
        ObjectPool[unit].hitPoints = 0;
        BossList[0][0] = entry;
        EXPECT_EQ(FormFrame(unit), -1);
        EXPECT_EQ(ObjectPool[boss].hitPoints, 52);
    }
    const int centre = RestingCentre();
    const int stray = Unit(9, 700, 800);
    ObjectPool[stray].velX = 8;
    ObjectPool[stray].countdown = 0;
    ObjectPool[stray].age = 39;
    EXPECT_EQ(FormFrame(stray), 0);
    EXPECT_EQ(ObjectPool[stray].posX, 700) << "no box: it stays";
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletA), 1) << "and still fires";
    const int link = Link(0, 3);
    ObjectPool[link].phase = 77;
    for (int frame = 0; frame < 6; frame++) {
        FormFrame(link);
    }
    EXPECT_EQ(ObjectPool[link].kind, ObjectKind::Boss14FirstForm);
    FormFrame(link);
    EXPECT_EQ(ObjectPool[link].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[centre].hitPoints, 41);
}

// A unit bounces inside its box: put back on the edge it passed with a
// fresh random speed along it; the top edge only while it moves up. Its
// depth follows the centre's.
TEST_F(Boss14Test, UnitsBounceInTheirBoxes)
{
    RestingCentre(300);
    // Box 0 is centred on (-896, 1168): x -1376..-416, y 208..2128; the unit's
    // centre is its position plus 160.
    ASSERT_EQ(1280 + Boxes[0][0] + Boxes[0][2], -896);
    ASSERT_EQ(1600 + Boxes[0][1] + Boxes[0][3], 1168);
    struct Case {
        int cx;
        int cy;
        int vx;
        int vy;
        int draws;     // 0 none; 1 the new speed along y or x; 2 both edges
        int x;         // position after the frame, before the random part
        int y;
        int outVx;     // 99: random
        int outVy;
    };
    const Case cases[] = {
        {-896, 1168, 8, -8, 0, -896 - 160 + 8, 1168 - 160 - 8, 8, -8},   // inside
        {-896, 200, 3, -8, 1, -896 - 160, 208 - 160 + 8, 99, 8},         // over the top, rising
        {-896, 200, 3, 5, 0, -896 - 160 + 3, 200 - 160 + 5, 3, 5},       // over the top, falling
        {-896, 2200, 0, 8, 1, -896 - 160, 2128 - 160 - 8, 99, -8},       // under the bottom
        {-1400, 1168, -8, 2, 1, -1376 - 160 + 8, 1168 - 160, 8, 99},     // left
        {-400, 1168, 8, 2, 1, -416 - 160 - 8, 1168 - 160, -8, 99},       // right
        {-1400, 200, -8, -8, 2, -1376 - 160 + 8, 208 - 160, 8, 99},      // top left corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx * 10000 + c.cy);
        const int unit = Unit(0, c.cx - 160, c.cy - 160);
        GameObject& u = ObjectPool[unit];
        u.velX = c.vx;
        u.velY = c.vy;
        SeedRandom(19);
        const int d1 = PickRandom(16) - 8;
        const int d2 = PickRandom(16) - 8;
        SeedRandom(19);
        for (int k = 0; k < c.draws; k++) {
            PickRandom(16);
        }
        const int next = PickRandom(1000);
        SeedRandom(19);
        FormFrame(unit);
        const int along = c.draws == 2 ? d2 : d1;
        EXPECT_EQ(u.velX, c.outVx == 99 ? along : c.outVx);
        EXPECT_EQ(u.velY, c.outVy == 99 ? along : c.outVy);
        EXPECT_EQ(u.posX, c.x + (c.outVx == 99 ? along : 0));
        EXPECT_EQ(u.posY, c.y + (c.outVy == 99 ? along : 0));
        EXPECT_EQ(u.posZ, 300 - 7);
        EXPECT_EQ(PickRandom(1000), next) << "one draw per edge";
        u.kind = ObjectKind::FreeSlot;
    }
}

// Links hang on the line from their unit to its attachment point on the
// centre, one seventh further each, one depth unit nearer the centre each.
TEST_F(Boss14Test, LinksHangFromTheCentre)
{
    RestingCentre(300);   // C = (1280, 1600); box 2 hangs from (1096, 1184)
    const int unit = Unit(2, 700, 300);
    ObjectPool[unit].velX = 0;
    ObjectPool[unit].velY = 0;
    for (int j = 1; j <= 6; j++) {
        SCOPED_TRACE(j);
        const int link = Link(2, j);
        ObjectPool[link].velX = 5;
        FormFrame(link);
        const int ux = 700 + LinkSize / 2;
        const int uy = 300 + LinkSize / 2;
        const int px = 1280 + Boxes[2][0];
        const int py = 1600 + Boxes[2][1];
        EXPECT_EQ(ObjectPool[link].posX, ux + (px - ux) * j / 7 - LinkSize / 2);
        EXPECT_EQ(ObjectPool[link].posY, uy + (py - uy) * j / 7 - LinkSize / 2);
        EXPECT_EQ(ObjectPool[link].posZ, 300 + j - 7);
        EXPECT_EQ(ObjectPool[link].velX, 0);
    }
}

// The centre drops from far above, faster every frame, pulling its units
// up; when its bottom first passes 2048 it flings them down and rises back
// onto the ground line, where it rests.
TEST_F(Boss14Test, CentreFallsBouncesAndRests)
{
    const int centre = BuildFirstForm();
    ASSERT_GE(centre, 0);
    GameObject& c = ObjectPool[centre];
    int frames = 0;
    int bounceFrame = 0;
    int lastBottom = 0;
    for (; frames < 400 && !(c.velY == 0 && bounceFrame > 0); frames++) {
        const int velBefore = c.velY;
        const int yBefore = c.posY;
        FormFrame(centre);
        if (velBefore > 0) {
            EXPECT_EQ(c.posY, yBefore + velBefore);
        }
        if (bounceFrame == 0 && c.velY == -8) {
            bounceFrame = frames + 1;
            EXPECT_GT(c.posY + CentreHeight, 2048);
            EXPECT_LE(lastBottom, 2048);
            EXPECT_EQ(EffectPlays(SoundId::UnitRebound), 1);
            for (int k = 0; k < 6; k++) {
                EXPECT_EQ(ObjectPool[BossList[k + 1][0]].velX, 0);
                EXPECT_EQ(ObjectPool[BossList[k + 1][0]].velY, 256);
            }
        } else if (bounceFrame == 0) {
            EXPECT_EQ(c.velY, velBefore + 1);
            EXPECT_EQ(ObjectPool[BossList[1][0]].velY, -frames - 1);
        }
        lastBottom = c.posY + CentreHeight;
    }
    ASSERT_GT(bounceFrame, 0);
    EXPECT_EQ(c.posY, 1920 - CentreHeight);
    FormFrame(centre);
    EXPECT_EQ(c.posY, 1920 - CentreHeight);
    EXPECT_EQ(EffectPlays(SoundId::UnitRebound), 1);
    EXPECT_EQ(c.hitMode, 3) << "the centre is never a target";
}

// A unit waits 120 frames, then opens and shuts every half second and
// fires every 20 frames while open, from where it was before it moved.
TEST_F(Boss14Test, UnitsOpenAndFire)
{
    EnemyShotSpeed = 5;
    RestingCentre();
    const int unit = Unit(0, -896 - 160, 1168 - 160);
    GameObject& u = ObjectPool[unit];
    u.countdown = -3;
    u.hitMode = 2;
    u.age = 0;
    u.velX = 8;
    std::vector<int> fired;
    for (int frame = 0; frame < 240; frame++) {
        const int x = u.posX;
        const int before = CountKind(ObjectKind::EnemyBulletA);
        FormFrame(unit);
        if (u.age < 3) {
            EXPECT_EQ(u.hitMode, 2);
            continue;
        }
        EXPECT_EQ(u.hitMode, 0);
        EXPECT_EQ(u.frameBase, (u.age / 30) % 2) << u.age;
        if (CountKind(ObjectKind::EnemyBulletA) > before) {
            fired.push_back(u.age);
            const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletA);
            EXPECT_EQ(ObjectPool[shots.back()].posX, x + 160);
            EXPECT_EQ(ObjectPool[shots.back()].velZ, -5);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{40, 100, 160, 220}));
    EXPECT_EQ(EffectPlays(SoundId::Boss14FormShot), 4);
}

// The centre destroyed: its blast, sound and score, attack 0 captured, the
// units' shots cancelled, the boss where the centre was with its entry
// script and its glow; the dim and banner holders cleared.
TEST_F(Boss14Test, CentreEndBringsTheBoss)
{
    StartTimedAttack(14, 0);
    Timer().anchorX = 700;
    Timer().timer = 0;   // no bonus in the score
    const int centre = RestingCentre(120);
    ObjectPool[centre].scoreValue = 10000;
    ObjectPool[centre].hitPoints = 0;
    PlayerState.lockOnTarget = centre;
    const int shot = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    EXPECT_EQ(FormFrame(centre), -1);
    EXPECT_EQ(PlayerRecord.score, 10000);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::Explosion);
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(ObjectPool[blasts[0]].posZ, 120);
    EXPECT_EQ(TimeRecords[1][14][0], 700);
    EXPECT_NE(ObjectPool[shot].kind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss14);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->posX, 1280);
    EXPECT_EQ(boss->posY, 1600);
    EXPECT_EQ(boss->posZ, 120);
    EXPECT_EQ(boss->scriptPattern, 17);
    EXPECT_EQ(boss->scriptStep, -1);
    EXPECT_EQ(boss->stepTimer, 1);
    const std::vector<int> glows = SlotsOfKind(ObjectKind::LinkedAnimation);
    ASSERT_EQ(glows.size(), 1U);
    const GameObject& glow = ObjectPool[glows[0]];
    EXPECT_EQ(glow.phase, BossList[0][0]);
    EXPECT_EQ(glow.state, ObjectKind::Boss14);
    EXPECT_EQ(glow.animPeriod, 2);
    EXPECT_EQ(glow.anchorY, -400);
}

// ---- Zoom bombs and the attached effect ----

// Each variant's size over its frames, where it ends, whether it moves, and
// the touch radius 0.8 of the sprite's radius times the size.
TEST_F(Boss14Test, ZoomBombVariants)
{
    struct Case {
        int phase;
        double scale;
        int frames;
        double scaleAfter;
        int phaseAfter;
        bool freed;
        bool moves;
    };
    const Case cases[] = {
        {0, 0.0, 100, 3.0, 0, false, false},   {1, 1.0, 9, 10.0, 1, false, true},
        {1, 1.0, 10, 10.0, 2, false, true},    {2, 10.0, 200, 1.0, 2, false, true},
        {50, 0.0, 50, 2.0, 50, false, false},  {65, 1.0, 4, 3.0, 65, false, true},
        {65, 1.0, 5, 3.0, 66, false, true},    {66, 3.0, 3, 0.0, 66, true, true},
        {70, 1.0, 2, 2.0, 70, false, false},   {70, 1.0, 3, 2.0, 71, false, false},
        {71, 2.0, 20, 0.0, 71, true, true},    {33, 1.5, 5, 1.5, 33, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 1000 + c.frames);
        const int slot = SpawnObject(ObjectKind::ZoomBomb, 1000, 1000, 600);
        GameObject& bomb = ObjectPool[slot];
        bomb.phase = c.phase;
        bomb.scale = c.scale;
        bomb.velX = 2;
        bomb.velZ = -1;
        bomb.countdown = -100000;   // the stream variant stays quiet
        int result = 0;
        for (int frame = 0; frame < c.frames; frame++) {
            result = BombFrame(slot);
        }
        if (c.freed) {
            EXPECT_EQ(bomb.kind, ObjectKind::FreeSlot);
            EXPECT_EQ(result, 0);
        } else {
            EXPECT_EQ(bomb.kind, ObjectKind::ZoomBomb);
            EXPECT_NEAR(bomb.scale, c.scaleAfter, 1e-9);
            EXPECT_EQ(bomb.phase, c.phaseAfter);
            EXPECT_EQ(bomb.hitY2, static_cast<int>(BombRadius * bomb.scale * 0.8));
            EXPECT_EQ(bomb.posZ, c.moves ? 600 - c.frames : 600);
        }
        TakeKind(ObjectKind::EnemyBulletD);
        bomb.kind = ObjectKind::FreeSlot;
    }
}

// A swelling bomb bursts when it passes size 10: one shot at the player,
// then two toward random points (x before y each), all slow and drawn as
// look 7; its draws are made even when the pool is full.
TEST_F(Boss14Test, SwellingBombBursts)
{
    const int slot = SpawnObject(ObjectKind::ZoomBomb, 500, 600, 340);
    GameObject& bomb = ObjectPool[slot];
    bomb.phase = 1;
    bomb.scale = 9.5;
    SeedRandom(23);
    const int points[4] = {PickRandom(7680) - 2560, PickRandom(3840) - 1920, PickRandom(7680) - 2560,
                           PickRandom(3840) - 1920};
    SeedRandom(23);
    BombFrame(slot);
    EXPECT_EQ(bomb.phase, 2);
    EXPECT_EQ(bomb.scale, 10.0);
    const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletD);
    ASSERT_EQ(shots.size(), 3U);
    const int targets[3][2] = {{1280, 950}, {points[0], points[1]}, {points[2], points[3]}};
    for (int k = 0; k < 3; k++) {
        const GameObject& s = ObjectPool[shots[k]];
        EXPECT_EQ(s.frameBase, 7);
        EXPECT_EQ(s.velZ, -2);
        EXPECT_NEAR(500 + s.velX * 150, targets[k][0], 76);
        EXPECT_NEAR(600 + s.velY * 150, targets[k][1], 76);
    }
    // Full pool: the same four draws.
    const int second = SpawnObject(ObjectKind::ZoomBomb, 500, 600, 340);
    ObjectPool[second].phase = 1;
    ObjectPool[second].scale = 9.5;
    FillPoolLeaving(0, ObjectKind::EnemyBulletC);
    SeedRandom(23);
    for (int i = 0; i < 4; i++) {
        PickRandom(i % 2 == 0 ? 7680 : 3840);
    }
    const int next = PickRandom(1000);
    SeedRandom(23);
    BombFrame(second);
    EXPECT_EQ(PickRandom(1000), next);
}

// The stream variant aims every two seconds at where the player is, with a
// sound, then streams to that same point every third tick for a second.
TEST_F(Boss14Test, StreamingBombAimsEveryTwoSeconds)
{
    const int slot = SpawnObject(ObjectKind::ZoomBomb, 1000, 1000, 50);
    GameObject& bomb = ObjectPool[slot];
    bomb.phase = 50;
    bomb.countdown = -1;
    std::vector<int> ticks;
    for (int frame = 0; frame < 240; frame++) {
        if (frame == 5) {
            PlayerRecord.posX += 400;
        }
        TakeKind(ObjectKind::EnemyBulletD);
        BombFrame(slot);
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletD);
        if (shots.empty()) {
            continue;
        }
        ticks.push_back(bomb.countdown);
        const GameObject& s = ObjectPool[shots[0]];
        EXPECT_EQ(s.frameBase, 0);
        EXPECT_EQ(s.posX + s.velX, bomb.countdown < 120 ? 1280 : 1680) << bomb.countdown;
        EXPECT_EQ(s.posY + s.velY, 950);
    }
    std::vector<int> expected;
    for (int cycle = 0; cycle < 2; cycle++) {
        for (int k = 0; k < 60; k += 3) {
            expected.push_back(120 * cycle + k);
        }
    }
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 2);
    EXPECT_EQ(bomb.anchorX, 1680 - 1000);
    EXPECT_EQ(bomb.anchorZ, ViewDepth - 50);
}

// The puff fires one slow shot at its peak only beyond depth 100; a bomb
// leaving the depth range, or at the end of an animation that does not
// loop, is freed.
TEST_F(Boss14Test, PuffShotsAndTheEndsOfABomb)
{
    for (const int depth : {101, 100}) {
        const int slot = SpawnObject(ObjectKind::ZoomBomb, 1000, 1000, depth);
        ObjectPool[slot].phase = 65;
        ObjectPool[slot].scale = 2.9;
        BombFrame(slot);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), depth > 100 ? 1 : 0) << depth;
        TakeKind(ObjectKind::EnemyBulletD);
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
    const int far = SpawnObject(ObjectKind::ZoomBomb, 0, 0, FarDepthLimit);
    ObjectPool[far].phase = 2;
    ObjectPool[far].velZ = 1;
    EXPECT_EQ(BombFrame(far), -1);
    EXPECT_EQ(ObjectPool[far].kind, ObjectKind::FreeSlot);
    const int once = SpawnObject(ObjectKind::ZoomBomb, 0, 0, 500);
    ObjectPool[once].animLoop = 0;
    ObjectPool[once].animFrameCount = 1;
    ObjectPool[once].animPeriod = 1;
    PlayerState.lockOnTarget = once;
    EXPECT_EQ(BombFrame(once), -1);
    EXPECT_EQ(ObjectPool[once].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
}

// The attached effect rides on its parent at its offset; once the parent's
// slot holds anything else it stays, shrinks by 0.1 a frame and is freed.
TEST_F(Boss14Test, AttachedEffectRidesAndShrinksAway)
{
    const int parent = SpawnObject(ObjectKind::Boss16, 2000, 900, 400);
    const int slot = SpawnObject(ObjectKind::AttachedEffect, 0, 0, 0);
    GameObject& effect = ObjectPool[slot];
    effect.phase = parent;
    effect.state = ObjectKind::Boss16;
    effect.anchorX = 10;
    effect.anchorY = -160;
    effect.anchorZ = 1;
    effect.velX = 9;
    EXPECT_EQ(UpdateAttachedEffect(slot), 0);
    EXPECT_EQ(effect.posX, 2010);
    EXPECT_EQ(effect.posY, 740);
    EXPECT_EQ(effect.posZ, 401);
    EXPECT_EQ(effect.velX, 0);
    ObjectPool[parent].kind = ObjectKind::ZoomBomb;   // the slot taken by something else
    ObjectPool[parent].posX = 0;
    PlayerState.lockOnTarget = slot;
    int frames = 0;
    while (effect.kind == ObjectKind::AttachedEffect && frames < 50) {
        UpdateAttachedEffect(slot);
        frames++;
        if (effect.kind == ObjectKind::AttachedEffect) {
            EXPECT_EQ(effect.posX, 2010);
        }
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);

    for (const int badParent : {-1, 300, slot}) {
        const int other = SpawnObject(ObjectKind::AttachedEffect, 0, 0, 0);
        ObjectPool[other].phase = badParent;
        ObjectPool[other].state = ObjectKind::Boss16;
        UpdateAttachedEffect(other);
        EXPECT_NEAR(ObjectPool[other].scale, 0.9, 1e-9) << badParent;
        ObjectPool[other].kind = ObjectKind::FreeSlot;
    }
    const int deep = SpawnObject(ObjectKind::AttachedEffect, 0, 0, 0);
    ObjectPool[deep].phase = SpawnObject(ObjectKind::Boss16, 0, 0, FarDepthLimit);
    ObjectPool[deep].state = ObjectKind::Boss16;
    ObjectPool[deep].anchorZ = 1;
    EXPECT_EQ(UpdateAttachedEffect(deep), 0);
    EXPECT_EQ(ObjectPool[deep].kind, ObjectKind::FreeSlot);
}

}  // namespace

namespace {

// Stage 16's fight in the game as it runs: the first form dropping in with
// its boxed units, the boss its centre leaves, its three attacks with their
// banners, markers and cut-ins, and the end.
TEST_F(StageBossRun, Boss14FightsFromItsFirstFormInStageSixteen)
{
    StartAtBoss(16, 51);
    auto centre = [] {
        const GameObject* form = ObjectOfKind(BossList[0][0], ObjectKind::Boss14FirstForm);
        return form != nullptr && form->state == 10 ? form : nullptr;
    };
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss14); };
    ASSERT_TRUE(RunUntil([&] { return centre() != nullptr; }, 200));
    EXPECT_EQ(RunningAttack(), 140);
    EXPECT_EQ(CountKind(ObjectKind::Boss14FirstForm), 43);
    EXPECT_EQ(centre()->hitPoints, 42);
    ASSERT_TRUE(RunUntil([&] { return centre()->velY == 0; }, 600)) << "the centre comes to rest";
    RunFrames(150 - centre()->age % 60 + 45);
    Save("boss14_first_form");

    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::Boss14FirstForm && object.state == 0) {
            object.hitPoints = 0;
        }
    }
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr; }, 300)) << "the units and links drain the centre";
    EXPECT_GT(TimeRecords[Difficulty][14][0], 0);
    EXPECT_EQ(CountKind(ObjectKind::Boss14FirstForm), 0);
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 40; }, 3000));
    EXPECT_EQ(RunningAttack(), 141);
    Save("boss14_attack1_rings");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == -90; }, 300));
    EXPECT_EQ(RunningAttack(), 142);
    EXPECT_EQ(CountKind(ObjectKind::Boss14Marker), 9);
    Save("boss14_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 70; }, 300));
    EXPECT_GT(CountKind(ObjectKind::ZoomBomb), 0);
    Save("boss14_attack2_zoom_bombs");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == -90; }, 300));
    EXPECT_EQ(RunningAttack(), 143);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 16);
    Save("boss14_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 130; }, 400));
    Save("boss14_attack3_rings");

    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    RunFrames(2);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss14);
    EXPECT_EQ(CountKind(ObjectKind::ZoomBomb), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    RunFrames(10);
    Save("boss14_destroyed");
}

}  // namespace
