// Boss 12: its jointed first form (a scripted root, chains of followers, a
// head that opens and closes, ground anchors with rows of links strung from
// them), then the boss with its crosses of slow shots, its slanted sweeps
// and its grids with one gap in front of a growing beam, which in stage 14
// also turns the world's scroll backwards past gates from behind.
//
// Random draws: one per sweep of attack 2; one per grid of attack 3 and one
// per shot of it that was made.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "flow/flow_globals.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss12Number = 12;
constexpr int Boss12Pattern = 19;
constexpr int GridShotPattern = 19;
constexpr int GridShotStep = 90;

// Boss phases.
constexpr int OpenAttack1 = 1;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
constexpr int OpeningWait = 60;
constexpr int AimRise = 1100;

// Attack 1: an X, then a +, of five slow shots each, every two seconds.
struct CrossShot {
    int tick;
    int offsetX;
    int offsetY;
    int look;
};
constexpr int CrossCycle = 120;
constexpr CrossShot CrossShots[] = {
    {0, 800, 800, 0},   {4, 400, 400, 0},   {8, 0, 0, 0},     {12, -400, -400, 0}, {16, -800, -800, 0},
    {20, -800, 800, 0}, {24, -400, 400, 0}, {28, 0, 0, 0},    {32, 400, -400, 0},  {36, 800, -800, 0},
    {60, 800, 0, 1},    {64, 400, 0, 1},    {68, 0, 0, 1},    {72, -400, 0, 1},    {76, -800, 0, 1},
    {80, 0, 800, 1},    {84, 0, 400, 1},    {88, 0, 0, 1},    {92, 0, -400, 1},    {96, 0, -800, 1},
};

// Attack 2: a slanted row of three sweeping from one side for 70 frames.
struct Sweep {
    int startX;
    int direction;   // +1 to the right, -1 to the left
    int slantX;      // the first side shot's offset from the aim point
    int slantY;
};
constexpr int SweepCycle = 120;
constexpr int SweepLength = 70;
constexpr int SweepY = 960;
constexpr int SweepRightStop = 2460;
constexpr int SweepLeftStop = 100;
constexpr Sweep Sweeps[] = {
    {0, 1, 580, -480},
    {2560, -1, -580, -480},
    {0, 1, -580, -480},
    {2560, -1, 580, -480},
};

// Attack 3: grids of 8 x 6 slow shots with one gap, and in stage 14 gates
// from behind on a scroll that runs backwards.
constexpr int GridColumns = 8;
constexpr int GridRows = 6;
constexpr int GridCell = 320;
constexpr int GridDepth = 150;
constexpr int GridShotSpeed = 2;
constexpr int GridShotSpin = 10;
constexpr int GridSound = 60;
constexpr int BrakeInterval = 15;
constexpr int GateInterval = 60;
constexpr int GateLeftX = -2560;
constexpr int GateRightX = 5120;
constexpr int LongFight = 7200;
constexpr int LongFightInterval = 10;

constexpr BossAttackChange Boss12Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss12Number, 2, {ObjectKind::EnemyBulletBlended, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 1, 4, 0},
    {Boss12Number, 3, {ObjectKind::EnemyBulletB, -1, -1, -1, -1}, 0, Attack3, 0, 1, 1, 1, 4, 0},
};

// Beam growth.
constexpr int BeamWiden = 64;
constexpr int BeamHalfWidth = 3648;
constexpr int BeamHeighten = 24;
constexpr int BeamTop = -1920;
constexpr int BeamBottom = 1536;
constexpr int BeamWait = 60;

// First-form roles (the state word).
constexpr int Head = 0;
constexpr int Root = 10;
constexpr int Follower = 11;
constexpr int FirstAnchor = 20;
constexpr int LastAnchor = 23;
constexpr int Chained = 30;
constexpr int Link = 31;
constexpr int HeadColumn = 8;
constexpr int LinksPerRow = 6;
constexpr int FollowerSlack = 96;
constexpr int AnchorSlack = 288;
constexpr int Drift = 8;
constexpr int BreakDelay = 6;
constexpr int HeadCycle = 60;
constexpr int HeadFireInterval = 10;
constexpr int GroundLine = 1920;

// Looks of sprite set 176.
constexpr int HeadLook = 0;
constexpr int RootLook = 1;
constexpr int AnchorLook = 2;
constexpr int LinkLook = 3;

void AimedShot(const GameObject& boss, const FightPoints& at, int speed, int dx, int dy, int look)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, speed, at.cx, at.cy, boss.posZ,
                                          AddWords(at.px, dx), AddWords(at.py, dy), at.pz);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = look;
        PlayShotSound(boss);
    }
}

void OpenFirstAttack(int slot, GameObject& boss, const FightPoints& at)
{
    StartTimedAttack(Boss12Number, 1);
    boss.phase = Attack1;
    boss.countdown = -OpeningWait;
    boss.age = 0;
    SpawnBossOrbiters(slot);
    boss.anchorX = at.px;
    boss.anchorY = AddWords(at.py, -AimRise);
    boss.anchorZ = at.pz;
}

// The light that stays behind the boss from attack 2 on.
void SpawnLight(int slot, const GameObject& boss, const FightPoints& at)
{
    const int light = SpawnBossGlow(slot, ObjectKind::Boss12, at.cx, at.cy, boss.posZ, 5);
    if (light >= 0) {
        ObjectPool[light].scale = 4.0;
        ObjectPool[light].frameBase = 1;
    }
}

void SpawnBeam(int slot, const GameObject& boss, const FightPoints& at)
{
    const int made = SpawnObject(ObjectKind::Boss12Beam, at.cx, at.cy, boss.posZ);
    if (GameObject* beam = ObjectOfKind(made, ObjectKind::Boss12Beam)) {
        beam->phase = slot;
        beam->state = ObjectKind::Boss12;
        beam->anchorX = 0;
        beam->anchorY = 0;
        beam->anchorZ = 2;
    }
}

void RunCrosses(int slot, GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    const int tick = WordModulo(boss.countdown, CrossCycle);
    for (const CrossShot& shot : CrossShots) {
        if (shot.tick == tick) {
            AimedShot(boss, at, HalfShotSpeed(), shot.offsetX, shot.offsetY, shot.look);
        }
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    ChangeBossAttack(slot, Boss12Changes[0]);
    boss.countdown = -OpeningWait;
    SpawnLight(slot, boss, at);
}

void RunSweeps(int slot, GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    const int u = WordModulo(boss.countdown, SweepCycle);
    if (u < SweepLength) {
        if (u == 0) {
            boss.state = PickRandom(3);
            boss.anchorX = Sweeps[boss.state].startX;
            boss.anchorY = SweepY;
            PlaySoundEffect(SoundId::ShotStream, -1, -1, -1, -1);
        }
        // The variant word may have been written by anyone: read it safely.
        const Sweep& sweep = Sweeps[boss.state >= 0 && boss.state <= 3 ? boss.state : 0];
        const int targets[3][2] = {
            {boss.anchorX, boss.anchorY},
            {AddWords(boss.anchorX, sweep.slantX), AddWords(boss.anchorY, sweep.slantY)},
            {AddWords(boss.anchorX, -int64_t{sweep.slantX}), AddWords(boss.anchorY, -int64_t{sweep.slantY})},
        };
        for (const auto& target : targets) {
            SpawnShotTowardPoint(ObjectKind::EnemyBulletB, EnemyShotSpeed, at.cx, at.cy, boss.posZ, target[0],
                                 target[1], at.pz);
        }
        const int64_t step = int64_t{8} * EnemyShotSpeed;
        if (sweep.direction > 0 && boss.anchorX < SweepRightStop) {
            boss.anchorX = AddWords(boss.anchorX, step);
        } else if (sweep.direction < 0 && boss.anchorX > SweepLeftStop) {
            boss.anchorX = AddWords(boss.anchorX, -step);
        }
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    const int age = boss.age;
    ChangeBossAttack(slot, Boss12Changes[1]);
    boss.age = age;
    boss.countdown = -OpeningWait;
    SpawnBeam(slot, boss, at);
}

// A post on the ground with, if it was made, a bar across the gate whose
// hit box is the middle of its picture.
void SpawnGate(int postCentreX)
{
    const int postWidth = KindWidth(ObjectKind::PostObstacle);
    const int postHeight = KindHeight(ObjectKind::PostObstacle);
    const int z = ViewDepth - 10;
    const int post = SpawnObject(ObjectKind::PostObstacle, AddWords(postCentreX, -(postWidth / 2)),
                                 GroundLine - postHeight, z);
    if (post < 0) {
        return;
    }
    const int barX = AddWords(ObjectPool[post].posX, -960);
    const int barY = AddWords(ObjectPool[post].posY, -1144);
    const int bar = SpawnObject(ObjectKind::BarObstacle, barX, barY, z);
    if (bar < 0) {
        return;
    }
    const int w = KindWidth(ObjectKind::BarObstacle);
    const int h = KindHeight(ObjectKind::BarObstacle);
    GameObject& gate = ObjectPool[bar];
    gate.hitX1 = w / 4;
    gate.hitX2 = static_cast<int>(int64_t{3} * w / 4);
    gate.hitY1 = h / 3;
    gate.hitY2 = static_cast<int>(int64_t{2} * h / 3);
}

void ReverseTheWorld(const GameObject& boss)
{
    if (StageNumber != 14) {
        return;
    }
    const int t = boss.countdown;
    if (WordModulo(t, BrakeInterval) == 0 && ScrollState.forwardSpeed > -1) {
        ScrollState.forwardSpeed--;
    }
    if (WordModulo(t, GateInterval) == 0) {
        SpawnGate(GateLeftX);
        SpawnGate(GateRightX);
    }
}

void FireGrid(const GameObject& boss, const FightPoints& at, int period)
{
    const int gap = PickRandom(GridColumns * GridRows - 1);
    const int colour = WordModulo(boss.countdown / period, 2);
    int k = 0;
    for (int j = 0; j < GridRows; j++) {
        for (int l = 0; l < GridColumns; l++, k++) {
            if (k == gap) {
                continue;
            }
            const int tx = GridCell * l + GridCell / 2;
            const int ty = GridCell * j + GridCell / 2;
            const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, GridShotSpeed, at.cx, at.cy,
                                                  boss.posZ, tx, ty, GridDepth);
            if (shot < 0) {
                continue;
            }
            const int facing = PickRandom(359);
            GameObject& cell = ObjectPool[shot];
            cell.frameBase = colour;
            cell.facing = facing;
            cell.spinRate = GridShotSpin;
            StartBossScript(cell, GridShotPattern, GridShotStep);
            cell.anchorX = tx;
            cell.anchorY = ty;
            cell.anchorZ = GridDepth;
        }
    }
    PlaySoundEffect(GridSound, -1, -1, -1, -1);
}

void RunGrids(GameObject& boss, const FightPoints& at)
{
    ReverseTheWorld(boss);
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    const int slower = (16 - EnemyShotSpeed) * 2;
    const int period = slower > 22 ? slower : 22;
    if (WordModulo(boss.countdown, period) == 0) {
        FireGrid(boss, at, period);
    }
    if (boss.countdown > LongFight && WordModulo(boss.countdown, LongFightInterval) == 0) {
        AimedShot(boss, at, EnemyShotSpeed, 0, 0, 0);
    }
}

// --- first form ---

int LookOfRole(int role)
{
    switch (role) {
    case 10: case 11:
        return RootLook;
    case 20: case 21: case 22: case 23:
        return AnchorLook;
    case 30: case 31:
        return LinkLook;
    default:
        return HeadLook;
    }
}

int LookWidth(int look)
{
    return SpriteSetTable[ObjectKind::Boss12FirstForm].frames[SpriteSetPart::Words * look + SpriteSetPart::Width];
}

int LookHeight(int look)
{
    return SpriteSetTable[ObjectKind::Boss12FirstForm].frames[SpriteSetPart::Words * look + SpriteSetPart::Height];
}

void LookCentre(const GameObject& segment, int look, int* cx, int* cy)
{
    *cx = AddWords(segment.posX, LookWidth(look) / 2);
    *cy = AddWords(segment.posY, LookHeight(look) / 2);
}

// A first form cut short by a full pool may leave an older slot in the
// head's place: only a segment in the head's role counts.
bool HeadAlive()
{
    const GameObject* head = ObjectOfKind(BossList[0][HeadColumn], ObjectKind::Boss12FirstForm);
    return head != nullptr && head->state == Head;
}

// The segment's own blast, sound and score; the lock-on let go; freed.
void BreakSegment(int slot, GameObject& segment, int cx, int cy)
{
    SpawnObject(ObjectKind::Explosion, cx, AddWords(cy, -(KindHeight(ObjectKind::Explosion) / 2)), segment.posZ);
    PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
    PlayerRecord.score = AddWords(PlayerRecord.score, segment.scoreValue);
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
    segment.kind = ObjectKind::FreeSlot;
}

// The head is destroyed: attack 0 is won and the boss comes in where it was.
void BringInBoss(int slot, GameObject& head, int cx, int cy)
{
    const int z = head.posZ;
    BreakSegment(slot, head, cx, cy);
    CaptureTimedAttack();
    CancelObjectsOfKinds(ObjectKind::EnemyBulletB, -1, -1, -1, -1);
    const int boss = SpawnObject(ObjectKind::Boss12, cx, cy, z);
    if (boss >= 0) {
        StartBossScript(ObjectPool[boss], Boss12Pattern, 0);
    } else {
        BossList[0][0] = -1;
    }
    SceneWork[0] = -1;
    SceneWork[1] = -1;
}

// Without the head every segment stops and breaks up: the root first, the
// others each some frames after their parent is gone.
int FallApart(int slot, GameObject& segment, bool parentAlive, int cx, int cy)
{
    segment.velX = 0;
    segment.velY = 0;
    segment.velZ = 0;
    segment.speed = 0;
    segment.scriptPattern = 0;
    segment.scriptStep = -1;
    segment.stepTimer = 999;
    const int counts = (segment.state == Root ? 1 : 0) + (parentAlive ? 0 : 1);
    for (int i = 0; i < counts; i++) {
        segment.timer = AddWords(segment.timer, 1);
        if (segment.timer > BreakDelay) {
            BreakSegment(slot, segment, cx, cy);
            break;
        }
    }
    return -1;
}

void Follow(GameObject& segment, int look, int cx, int cy, int tx, int ty, int slack, int parentZ)
{
    segment.posZ = AddWords(parentZ, segment.anchorZ);
    const int64_t halfW = LookWidth(look) / 2;
    const int64_t halfH = LookHeight(look) / 2;
    if (cx < int64_t{tx} - slack) {
        segment.posX = WrapWord(int64_t{tx} - slack - halfW);
        segment.velX = Drift;
    } else if (cx > int64_t{tx} + slack) {
        segment.posX = WrapWord(int64_t{tx} + slack - halfW);
        segment.velX = -Drift;
    }
    if (cy < int64_t{ty} - slack) {
        segment.posY = WrapWord(int64_t{ty} - slack - halfH);
        segment.velY = Drift;
    } else if (cy > int64_t{ty} + slack) {
        segment.posY = WrapWord(int64_t{ty} + slack - halfH);
        segment.velY = -Drift;
    }
}

// Opens for a second every two; fires while open.
void RunHead(GameObject& head, int cx, int cy, int z)
{
    if ((head.age / HeadCycle) % 2 == 0) {
        head.frameBase = 0;
        head.hitMode = 2;
        return;
    }
    head.frameBase = 1;
    head.hitMode = 0;
    if (head.age % HeadFireInterval != 0) {
        return;
    }
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    if (SpawnShotTowardPoint(ObjectKind::EnemyBulletB, EnemyShotSpeed, cx, cy, z, px, py,
                             PlayerRecord.posZ) >= 0) {
        PlayShotSound(head);
    }
}

// An anchor stands on the ground and strings its row of links toward its
// parent, evenly between the two, from where the anchor was at the start of
// the frame (its new height, as it stands on the ground).
void StringLinks(int slot, GameObject& anchor, int cx, int z, const GameObject& parent)
{
    anchor.posY = GroundLine - LookHeight(AnchorLook);
    const int64_t y0 = anchor.posY;
    const int64_t z0 = z;
    const int64_t parentX = int64_t{parent.posX} + LookWidth(RootLook) / 2;
    const int64_t parentY = int64_t{parent.posY} + LookHeight(RootLook) / 2;
    const int64_t halfW = LookWidth(LinkLook) / 2;
    const int64_t halfH = LookHeight(LinkLook) / 2;
    const int row = anchor.state - (FirstAnchor - 1);
    for (int i = 0; i < LinksPerRow; i++) {
        GameObject* link = ObjectOfKind(BossList[row][i], ObjectKind::Boss12FirstForm);
        // A row cut short keeps older slots behind it: only this anchor's links.
        if (link == nullptr || link->state != Link || link->phase != slot) {
            continue;
        }
        const int64_t n = i + 1;
        link->posX = WrapWord(cx + n * (parentX - cx) / 7 - halfW);
        link->posY = WrapWord(y0 + n * (parentY - y0) / 7 - halfH);
        link->posZ = WrapWord(z0 + n * (int64_t{parent.posZ} - z0) / 7);
    }
}

}  // namespace

int UpdateBoss12(int slot)
{
    const int cancelled[5] = {ObjectKind::EnemyBulletBlended, ObjectKind::EnemyBulletScripted,
                              ObjectKind::PostObstacle, ObjectKind::BarObstacle, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss12, cancelled);
    if (standing == nullptr) {
        return -1;
    }
    GameObject& boss = *standing;
    const FightPoints at = TakeFightPoints(boss);
    switch (boss.phase) {
    case OpenAttack1:
        OpenFirstAttack(slot, boss, at);
        break;
    case Attack1:
        RunCrosses(slot, boss, at);
        break;
    case Attack2:
        RunSweeps(slot, boss, at);
        break;
    case Attack3:
        RunGrids(boss, at);
        break;
    default:
        // 0 under the script on the way in.
        break;
    }
    return 0;
}

int UpdateBoss12Beam(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Boss12Beam);
    if (found == nullptr || HitFreezeState > 1) {
        return -1;
    }
    GameObject& beam = *found;
    beam.hitX1 = beam.hitX1 - BeamWiden < -BeamHalfWidth ? -BeamHalfWidth : beam.hitX1 - BeamWiden;
    beam.hitX2 = beam.hitX2 + BeamWiden > BeamHalfWidth ? BeamHalfWidth : beam.hitX2 + BeamWiden;
    if (beam.countdown > BeamWait) {
        beam.hitY1 = beam.hitY1 - BeamHeighten < BeamTop ? BeamTop : beam.hitY1 - BeamHeighten;
        beam.hitY2 = beam.hitY2 + BeamHeighten > BeamBottom ? BeamBottom : beam.hitY2 + BeamHeighten;
    }
    beam.countdown = AddWords(beam.countdown, 1);
    return 0;
}

int UpdateBoss12FirstForm(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Boss12FirstForm);
    if (found == nullptr) {
        return -1;
    }
    GameObject& segment = *found;
    if (HitFreezeState > 1) {
        return -1;
    }
    if (segment.hitPoints > 0) {
        PlayPendingSoundEffect(slot);
    }
    int cx = 0;
    int cy = 0;
    LookCentre(segment, LookOfRole(segment.state), &cx, &cy);
    // Shots and links start from where the segment was before it follows.
    const int z = segment.posZ;
    // The parent counts only while its slot holds a segment; the root has
    // none, and a slot reused after the head died may hold anything.
    const GameObject* parent = ObjectOfKind(segment.phase, ObjectKind::Boss12FirstForm);
    int px = 0;
    int py = 0;
    if (parent != nullptr) {
        LookCentre(*parent, LookOfRole(parent->state), &px, &py);
    }

    if (segment.state == Head && segment.hitPoints <= 0) {
        BringInBoss(slot, segment, cx, cy);
        return -1;
    }
    if (!HeadAlive()) {
        return FallApart(slot, segment, parent != nullptr, cx, cy);
    }

    const int tx = AddWords(px, segment.anchorX);
    const int ty = AddWords(py, segment.anchorY);
    switch (segment.state) {
    case Root:
        UpdateScriptedObject(slot);
        return 0;
    case Head:
    case Follower:
    case Chained:
        if (parent != nullptr) {
            Follow(segment, LookOfRole(segment.state), cx, cy, tx, ty, FollowerSlack, parent->posZ);
        }
        break;
    case 20: case 21: case 22: case 23:
        if (parent != nullptr) {
            Follow(segment, AnchorLook, cx, cy, tx, ty, AnchorSlack, parent->posZ);
        }
        break;
    case Link:
        segment.velX = 0;
        segment.velY = 0;
        break;
    default:
        break;
    }
    if (parent == nullptr) {
        // Its parent is gone while the head lives: it stands where it is.
        segment.velX = 0;
        segment.velY = 0;
    }
    segment.posX = AddWords(segment.posX, segment.velX);
    segment.posY = AddWords(segment.posY, segment.velY);

    if (segment.state == Head) {
        RunHead(segment, cx, cy, z);
    } else if (segment.state >= FirstAnchor && segment.state <= LastAnchor && parent != nullptr) {
        StringLinks(slot, segment, cx, z, *parent);
    } else if (segment.state >= FirstAnchor && segment.state <= LastAnchor) {
        segment.posY = GroundLine - LookHeight(AnchorLook);
    }
    return 0;
}
