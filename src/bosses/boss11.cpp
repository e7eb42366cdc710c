// Boss 11: its first form, a column of divers rising out of the ground and
// plunging back in, then the boss with its star of shots drawn around the
// player, its streams down the diagonals of a square and its two weaving
// walls. Also the ramp gate of stage 13, which registers itself for the
// ground vehicle every frame.
//
// Random draws: one per splash of a diver crossing the ground line, drawn
// before the splash is spawned, so a full pool never shifts the sequence.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "platform/platform.h"

namespace {

constexpr int Boss11Number = 11;
constexpr int Boss11Pattern = 21;

// Diver phases.
constexpr int Leader = 0;
constexpr int Follower = 1;
constexpr int GroundLine = 1920;
constexpr int LeaderFireFloor = 100;
constexpr int FollowerBreakDelay = 6;
constexpr int SplashY = 2070;
constexpr int SplashSpread = 800;

// Diver looks.
constexpr int LeaderLook = 0;
constexpr int FollowerLook = 1;
constexpr int SubmergedLook = 2;

// Boss phases.
constexpr int OpenAttack1 = 1;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;

constexpr int OpeningWait = 60;
constexpr int AimRise = 1100;
constexpr int AimedShotLook = 3;
constexpr int ShotSpin = 30;
constexpr int AttachmentSpin = 355;

// Attack 1: a line of eight kind-114 shots on these ticks of the clock's
// 120-frame cycle; each line turns 144 degrees from the last, so the five
// draw a five-pointed star.
struct StarLine {
    int tick;
    int speed;
    int direction;
};
constexpr int StarCycle = 120;
constexpr StarLine StarLines[] = {
    {0, 2, 198},
    {40, 3, 54},
    {60, 4, 270},
    {72, 5, 126},
    {80, 6, 342},
};
constexpr int StarShots = 8;
constexpr int StarStep = 300;
constexpr int StarShotLook = 1;
// Aimed shots on these ticks of the clock's 60-frame cycle.
constexpr int AimedTicks[] = {0, 4, 8, 12};

// Attack 2: streams every 6 frames, five down each diagonal of a square of
// 2048 around the player, from this corner by this step.
struct Diagonal {
    int from;
    int cornerX;
    int cornerY;
    int stepX;
    int stepY;
};
constexpr int DiagonalCycle = 120;
constexpr int DiagonalLength = 30;
constexpr int StreamInterval = 6;
constexpr Diagonal Diagonals[] = {
    {0, -1024, -1024, 512, 512},
    {30, 1024, -1024, -512, 512},
};

// Attack 3: two walls 2 g apart on a sine path of 120 frames.
constexpr int WallInterval = 5;
constexpr int WallSwing = 640;
constexpr int WallCentre = 1280;

constexpr BossAttackChange Boss11Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss11Number, 2, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1, -1, -1}, 1, Attack2, 0, 0, 0, 3,
     0, 0},
    {Boss11Number, 3, {ObjectKind::EnemyBulletA, -1, -1, -1, -1}, 0, Attack3, 0, 1, 1, 3, 0, 0},
};

bool EffectPlaying(int soundId)
{
    return IsSoundPlaying(SoundEffectHandles[soundId]) == 1;
}

bool AboveGround(const GameObject& diver)
{
    return diver.posY < GroundLine;
}

// The leader is shown and shootable only above the ground line; each
// crossing plays the diving sound once.
void RunLeader(GameObject& leader)
{
    if (AboveGround(leader)) {
        if (leader.frameBase == SubmergedLook) {
            PlaySoundEffect(SoundId::GroundDive, -1, -1, -1, -1);
        }
        leader.frameBase = LeaderLook;
        leader.hitMode = 0;
    } else {
        if (leader.frameBase == LeaderLook) {
            PlaySoundEffect(SoundId::GroundDive, -1, -1, -1, -1);
        }
        leader.frameBase = SubmergedLook;
        leader.hitMode = 3;
    }
    if (!AboveGround(leader) || leader.posZ <= LeaderFireFloor || leader.age % 8 != 0) {
        return;
    }
    if (EnemyShotSpeed <= 4) {
        EnemyShotSpeed++;
    }
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    if (SpawnShotTowardPoint(leader.shotKind, EnemyShotSpeed, leader.posX, leader.posY, leader.posZ, px, py,
                             PlayerRecord.posZ) >= 0) {
        PlayShotSound(leader);
    }
}

// Without their leader the followers stop where they are and fall apart from
// the front, each a few frames after the diver ahead of it is gone.
void RunFollower(GameObject& follower)
{
    if (AboveGround(follower)) {
        follower.frameBase = FollowerLook;
        follower.hitMode = 2;
    } else {
        follower.frameBase = SubmergedLook;
        follower.hitMode = 3;
    }
    if (ObjectOfKind(BossList[0][0], ObjectKind::Boss11FirstForm) != nullptr) {
        return;
    }
    follower.velX = 0;
    follower.velY = 0;
    follower.velZ = 0;
    follower.speed = 0;
    follower.scriptPattern = 0;
    follower.scriptStep = -1;
    follower.stepTimer = 999;
    if (ObjectOfKind(follower.anchorZ, ObjectKind::Boss11FirstForm) == nullptr) {
        follower.timer = AddWords(follower.timer, 1);
        if (follower.timer > FollowerBreakDelay) {
            follower.hitPoints = 0;
        }
    }
}

void SplashWhileCrossing(const GameObject& diver)
{
    if (diver.age % 2 != 0) {
        return;
    }
    const int half = KindHeight(ObjectKind::Boss11FirstForm) / 2;
    const int64_t y = diver.posY;
    if (y <= GroundLine - half || y >= int64_t{GroundLine} + half) {
        return;
    }
    const int r = PickRandom(SplashSpread);
    SpawnObject(ObjectKind::GroundTrail, AddWords(diver.posX, int64_t{r} - SplashSpread / 2), SplashY,
                AddWords(diver.posZ, 1));
}

// The leader is gone: the first form's attack is won and the boss comes up
// where the leader was, with its pulsing attachment.
void BringInBoss(const GameObject& destroyed)
{
    // The sparks and the boss may take over the leader's freed slot: keep
    // its words from a copy.
    const GameObject leader = destroyed;
    CaptureTimedAttack();
    CancelObjectsOfKinds(leader.shotKind, ObjectKind::EnemyBulletA, -1, -1, -1);
    const int boss = SpawnObject(ObjectKind::Boss11, leader.posX, leader.posY, leader.posZ);
    if (boss < 0) {
        BossList[0][0] = -1;
        return;
    }
    StartBossScript(ObjectPool[boss], Boss11Pattern, 0);
    SpawnBossGlow(boss, ObjectKind::Boss11, leader.posX, leader.posY, leader.posZ, AttachmentSpin);
    SceneWork[0] = -1;
    SceneWork[1] = -1;
}

void SetAimAbovePlayer(GameObject& boss, const FightPoints& at)
{
    boss.anchorX = at.px;
    boss.anchorY = AddWords(at.py, -AimRise);
    boss.anchorZ = at.pz;
}

void AimedShot(const GameObject& boss, const FightPoints& at)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, at.cx, at.cy, boss.posZ, at.px,
                                          at.py, at.pz);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = AimedShotLook;
        PlayShotSound(boss);
    }
}

void ChangeAttack(int slot, GameObject& boss, int changeIndex, int countdown)
{
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    const int age = boss.age;
    ChangeBossAttack(slot, Boss11Changes[changeIndex]);
    boss.countdown = countdown;
    if (boss.phase == Attack3) {
        boss.age = age;   // the walls keep to the clock; the age runs on
    }
}

void DrawStarLine(GameObject& boss, const FightPoints& at, const StarLine& line)
{
    const int a = line.direction;
    for (int i = 0; i < StarShots; i++) {
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, line.speed, at.cx, at.cy, boss.posZ,
                                              boss.anchorX, boss.anchorY, boss.anchorZ);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = StarShotLook;
            ObjectPool[shot].spinRate = ShotSpin;
        }
        boss.anchorX = TruncateWord(boss.anchorX + StarStep * SinTable[a]);
        boss.anchorY = TruncateWord(boss.anchorY - StarStep * CosTable[a]);
    }
    PlaySoundEffect(SoundId::BossShotAlt, -1, -1, -1, -1);
}

void RunStar(int slot, GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss, 0)) {
        return;
    }
    const int tick = WordModulo(boss.countdown, StarCycle);
    for (const StarLine& line : StarLines) {
        if (line.tick != tick) {
            continue;
        }
        if (line.tick == 0) {
            SetAimAbovePlayer(boss, at);
        }
        DrawStarLine(boss, at, line);
    }
    const int aimedTick = WordModulo(boss.countdown, 60);
    for (const int aimed : AimedTicks) {
        if (aimed == aimedTick) {
            AimedShot(boss, at);
        }
    }
    ChangeAttack(slot, boss, 0, -OpeningWait);
}

void FireStream(const GameObject& boss, const FightPoints& at)
{
    if (EffectPlaying(SoundId::ShotStream)) {
        StopSoundHandle(SoundEffectHandles[SoundId::ShotStream]);
    }
    PlaySoundEffect(SoundId::ShotStream, -1, -1, -1, -1);
    SpawnShotStream(ObjectKind::EnemyBulletA, 2, EnemyShotSpeed, at.cx, at.cy, boss.posZ, boss.anchorX, boss.anchorY,
                    at.pz, 0, ShotSpin);
}

void RunDiagonals(int slot, GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss, 0)) {
        return;
    }
    boss.hitMode = 0;
    const int u = WordModulo(boss.countdown, DiagonalCycle);
    if (WordModulo(boss.countdown, StreamInterval) == 0) {
        for (const Diagonal& diagonal : Diagonals) {
            if (u < diagonal.from || u >= diagonal.from + DiagonalLength) {
                continue;
            }
            if (u == diagonal.from) {
                boss.anchorX = AddWords(at.px, diagonal.cornerX);
                boss.anchorY = AddWords(at.py, diagonal.cornerY);
            }
            FireStream(boss, at);
            boss.anchorX = AddWords(boss.anchorX, diagonal.stepX);
            boss.anchorY = AddWords(boss.anchorY, diagonal.stepY);
        }
    }
    ChangeAttack(slot, boss, 1, 0);
}

// Half the gap between the walls: wider at low shot speeds.
int WallHalfGap()
{
    const int64_t slower = 8 - int64_t{EnemyShotSpeed};
    return static_cast<int>(((slower > 0 ? slower : 0) * 200 + 1280) / 2);
}

void RunWalls(GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss, OpeningWait)) {
        return;
    }
    boss.hitMode = 0;
    if (WordModulo(boss.countdown, WallInterval) != 0) {
        return;
    }
    const int64_t g = WallHalfGap();
    const int x0 = TruncateWord(WallSwing * SinTable[AngleIndex(3 * WordModulo(boss.countdown, 120))] +
                                WallCentre);
    const int halfWidth = KindWidth(ObjectKind::EnemyBulletE) / 2;
    const int xs[2] = {WrapWord(int64_t{x0} + g - halfWidth), WrapWord(int64_t{x0} - g - halfWidth)};
    for (const int x : xs) {
        if (SpawnShotTowardPoint(ObjectKind::EnemyBulletE, EnemyShotSpeed, x, 0, boss.posZ, x, 0, at.pz) < 0) {
            return;
        }
    }
    if (IsSoundPlaying(SoundEffectHandles[SoundId::Boss11Stream]) == 0) {
        PlaySoundEffect(SoundId::Boss11Stream, -1, -1, -1, -1);
    }
    if (WordModulo(boss.countdown, 60) == 0) {
        AimedShot(boss, at);
    }
}

}  // namespace

int UpdateBoss11FirstForm(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& diver = ObjectPool[slot];
    if (diver.kind != ObjectKind::Boss11FirstForm) {
        // The phase word tells a leader even when the boss list is stale.
        if (slot == BossList[0][0] && diver.phase == Leader) {
            BringInBoss(diver);
        }
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    switch (diver.phase) {
    case Leader:
        RunLeader(diver);
        break;
    case Follower:
        RunFollower(diver);
        break;
    default:
        break;
    }
    SplashWhileCrossing(diver);
    return 0;
}

int UpdateBoss11(int slot)
{
    const int bullets[5] = {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletE, -1, -1, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss11, bullets);
    if (standing == nullptr) {
        return -1;
    }
    GameObject& boss = *standing;
    const FightPoints at = TakeFightPoints(boss);
    switch (boss.phase) {
    case OpenAttack1:
        StartTimedAttack(Boss11Number, 1);
        boss.phase = Attack1;
        boss.countdown = -OpeningWait;
        boss.age = 0;
        SetAimAbovePlayer(boss, at);
        break;
    case Attack1:
        RunStar(slot, boss, at);
        break;
    case Attack2:
        RunDiagonals(slot, boss, at);
        break;
    case Attack3:
        RunWalls(boss, at);
        break;
    default:
        // 0 under the script on the way in.
        break;
    }
    return 0;
}

int UpdateRampGate(int slot)
{
    const GameObject* gate = ObjectOfKind(slot, ObjectKind::RampGate);
    if (gate == nullptr) {
        return 0;   // scrolled away by the ground step this frame
    }
    const int64_t band = (int64_t{gate->posZ} - ViewDepth) / 15;
    if (band >= 0 && band <= 2) {
        SceneWork[30 + band] = slot;
    }
    return 0;
}
