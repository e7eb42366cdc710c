// Boss 18, the golden angel at the end of the final stage's rush: four
// droppers on a turning ring, seven attacks of aimed, spiral and ring
// volleys, sweeping walls, expanding orbs and a rain of debris strikes, then
// the closing sequence with the bouncing reward and the finishing blow.
// Also the dropper, the arming debris and the bouncing reward.
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "flow/flow_globals.h"
#include "framework/draw_queue.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/effect_steps.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss18Number = 18;
// Script pattern for the boss's attack changes, its closing moves and the debris strikes.
constexpr int Boss18Pattern = 12;

// The phases of boss 18.
constexpr int Opening = 1;
// The attacks run phases 4 to 10 in order. Then come the reward, the wait, the blow and Destroyed.
// Phase 0 is the entrance script.
constexpr int AimedVolleys = 4;     // attack 1
constexpr int Spirals = 5;          // attack 2
constexpr int Rings = 6;            // attack 3
constexpr int Walls = 7;            // attack 4
constexpr int Orbs = 8;             // attack 5
constexpr int DebrisRain = 9;       // attack 6
constexpr int HomingOrbs = 10;      // attack 7
constexpr int AwaitReward = 11;
constexpr int FinishingBlowWait = 12;
constexpr int FinishingBlow = 13;
constexpr int Destroyed = 14;

constexpr int DropperCount = 4;
// RunAttack adds one before testing for a negative count. A countdown of -60 reaches 0, and first
// fires, on the 60th frame.
constexpr int OpeningWait = -60;
constexpr int ChangeWait = -120;
constexpr int ShotSpin = 5;
constexpr int ScreenCentreX = 1280;
constexpr int ScreenCentreY = 960;
constexpr int GroundLineY = 1920;
constexpr int ScreenWidth = 2560;
// The collision class debris takes once it is fully unfolded.
constexpr int HarmfulClass = 4;
constexpr int OrbHoming = 10;
constexpr int BeatenLook = 4;
// Per-frame change of the ring radius stored in the boss's timer, in thousandths of 800 units.
constexpr int RadiusChange = 20;

struct Points {
    int cx;
    int cy;
    int z;
    int px;
    int py;
    int pz;
    int s;   // half the shot speed, at least 1
};

// One row per attack change, read from the phase that ends.
struct Boss18Change {
    int fromPhase;
    int thresholdDivisor;   // ends below maxHitPoints / divisor
    int refillNumerator;    // hit points after: max * numerator / 3
    int cancelKinds[3];
    int bannerIndex;
    int scriptStep;         // -1: the script is not restarted
    // Dropper phase 1 fires every 20 frames, phase 2 every 10, and any other phase not at all.
    int dropperPhase;
};

// Attack 7 has no row; EndLastAttack ends it. Row one, with max 3000 hit points: attack 1 ends
// below 1500 and refills to 2000. Its dropper phase 0 silences the droppers during attack 2.
constexpr Boss18Change Boss18Changes[] = {
    // from, below max /, hit points max * n / 3, cancelled, banner, script step, dropper phase
    {AimedVolleys, 2, 2, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1}, 0, -1, 0},
    {Spirals, 3, 3, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1}, 1, 50, 2},
    {Rings, 2, 3, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1}, 2, 60, 1},
    {Walls, 2, 3, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1}, 3, 50, 2},
    {Orbs, 2, 3, {ObjectKind::ExpandingOrb, ObjectKind::EnemyBulletBlended, -1}, 4, 60, 1},
    {DebrisRain, 2, 3, {ObjectKind::ArmingDebris, ObjectKind::EnemyBulletBlended, ObjectKind::EnemyBulletScripted},
     5, 50, 1},
};

// Attack 4's walls: a row of shots at the sweep's x, then one at its y row.
struct WallShot {
    int y;
    int frameBase;
};
// Each frame of a sweep fires one shot toward every row listed, at the sweep's current x.
constexpr WallShot RightwardWall[] = {{192, 6}, {960, 8}, {1728, 9}};
constexpr WallShot LeftwardWall[] = {{576, 7}, {1344, 10}};

// Attack 6 emits on these ticks of its period.
constexpr int DebrisTicks[] = {0, 8, 16, 24, 32, 40};

int ClampToWord(int64_t v)
{
    // Saturates rather than wraps, so a far-out difference keeps its sign.
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

int Angle(int degrees)
{
    return AngleIndex(degrees);
}

void PlaySound(int soundId)
{
    PlaySoundEffect(soundId, -1, -1, -1, -1);
}

void PlayShotSound(const GameObject& boss)
{
    if (boss.shotSound >= 0) {
        PlaySound(boss.shotSound);
    }
}

// Frees an object that frees itself, letting go of the lock-on.
void FreeSelf(int slot)
{
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    // Freeing alone would leave the lock-on naming whatever next takes the slot.
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
}

void FreeIfKind(int slot, int kind)
{
    // Freed only while the slot still holds that kind, so a slot taken by another object is
    // untouched.
    if (GameObject* object = ObjectOfKind(slot, kind)) {
        object->kind = ObjectKind::FreeSlot;
    }
}

void FreeEveryObjectOfKind(int kind)
{
    for (GameObject& object : ObjectPool) {
        if (object.kind == kind) {
            object.kind = ObjectKind::FreeSlot;
        }
    }
}

// A shaking orb puts the shake back to 0 only when it shrinks away; after
// orbs are cancelled mid-shake the picture would stay offset.
void SettleShakeOfCancelledOrbs()
{
    ScreenShakeX = 0;
    ScreenShakeY = 0;
}

void FreeDroppers()
{
    for (int j = 0; j < DropperCount; j++) {
        FreeIfKind(BossList[1][j], ObjectKind::Boss18Dropper);
        // All four entries are marked empty, including those whose dropper was already gone.
        BossList[1][j] = -1;
    }
}

// A kind-113 shot from the boss's centre; its slot or -1.
int FireAt(const Points& at, int speed, int x, int y)
{
    return SpawnShotTowardPoint(ObjectKind::EnemyBulletD, speed, at.cx, at.cy, at.z, x, y, at.pz);
}

void SetShotLook(int shot, int frameBase, int halveRadius)
{
    // Accepts -1, so a failed FireAt result can be passed straight in. Halving uses integer
    // division.
    if (shot < 0) {
        return;
    }
    GameObject& object = ObjectPool[shot];
    object.frameBase = frameBase;
    object.spinRate = ShotSpin;
    if (halveRadius == 1) {
        object.hitY2 = object.hitY2 / 2;
    }
}

// ---- The opening ----

void OpenFight(int slot, GameObject& boss, const Points& at)
{
    boss.phase = AimedVolleys;
    boss.countdown = OpeningWait;
    boss.age = 0;
    SpawnBossOrbiters(slot);
    int j = 0;
    for (; j < DropperCount; j++) {
        const int dropper = SpawnObject(ObjectKind::Boss18Dropper, at.cx, at.cy, at.z);
        if (dropper < 0) {
            // The first failed spawn ends the loop; the entries left are set empty below.
            break;
        }
        const int wait = PickRandom(120);
        GameObject& d = ObjectPool[dropper];
        // Each dropper gets its own look. Its shots use the look after it.
        d.frameBase = j;
        d.spinRate = 0;
        d.phase = 1;
        d.scale = 1.0;
        d.alpha = 255;
        // A random extra wait on top of 60 staggers the four droppers' shots.
        d.countdown = WrapWord(-int64_t{wait} - 60);
        BossList[1][j] = dropper;
    }
    // The list may still hold slots of an earlier boss.
    for (; j < DropperCount; j++) {
        BossList[1][j] = -1;
    }
    boss.anchorX = at.px;
    boss.anchorY = at.py;
    boss.anchorZ = 0;
    StartTimedAttack(Boss18Number, 1);
}

// ---- The droppers' ring ----

void ChangeRingRadius(GameObject& boss)
{
    switch (boss.phase) {
    case AimedVolleys:
    case Spirals:
        // In attacks 1 and 2 the radius grows 50 per frame up to 1000, reached in 20 frames from
        // 0, and then holds.
        boss.state = 50;
        boss.timer = AddWords(boss.timer, 50);
        if (boss.timer > 1000) {
            boss.timer = 1000;
            boss.state = 0;
        }
        break;
    case Rings:
        // In attack 3 the radius swings between 0 and 2000 at RadiusChange per frame, 100 frames
        // each way.
        boss.timer = AddWords(boss.timer, boss.state);
        if (boss.timer > 2000) {
            boss.timer = 2000;
            boss.state = -RadiusChange;
        }
        if (boss.timer < 0) {
            boss.timer = 0;
            boss.state = RadiusChange;
        }
        break;
    default:
        boss.timer = AddWords(boss.timer, boss.state);
        // In later attacks the radius grows at the set rate and holds at 1000. A radius above
        // 1000, left over from attack 3, snaps to 1000 on the first frame.
        if (boss.timer > 1000) {
            boss.timer = 1000;
            boss.state = 0;
        }
        if (boss.timer < 0) {
            boss.timer = 0;
            boss.state = RadiusChange;
        }
        break;
    }
}

void TurnRing(GameObject& boss, const Points& at)
{
    ChangeRingRadius(boss);
    const double reach = boss.timer * 0.001;
    // Droppers are never placed nearer than ViewDepth.
    const int z = at.z < ViewDepth ? ViewDepth : at.z;
    int a = Angle(boss.age);
    for (int l = 0; l < DropperCount; l++) {
        // The droppers sit 90 degrees apart, the first 90 on from the angle of the boss's age, so
        // the ring turns as the age grows.
        a = (a + 90) % 360;
        if (BossList[1][l] < 0) {
            continue;
        }
        GameObject* dropper = ObjectOfKind(BossList[1][l], ObjectKind::Boss18Dropper);
        if (dropper == nullptr) {
            // An entry whose slot no longer holds a dropper is forgotten.
            BossList[1][l] = -1;
            continue;
        }
        // The radius is timer × 0.8 units. With timer 1000 and angle 90 the dropper sits 800 right
        // of the boss's centre; angle 0 is straight up.
        dropper->posX = TruncateWord(at.cx + SinTable[a] * reach * 100 * 8);
        dropper->posY = TruncateWord(at.cy - CosTable[a] * reach * 100 * 8);
        dropper->posZ = z;
    }
}

// ---- The attacks ----

void FireAimed(GameObject& boss, const Points& at)
{
    if (WordModulo(boss.countdown, 30) != 0) {
        return;
    }
    // The aim is the player's centre at the moment of each volley, stored in the anchors.
    boss.anchorX = at.px;
    boss.anchorY = at.py;
    boss.anchorZ = 0;
    const int shot = FireAt(at, at.s, boss.anchorX, boss.anchorY);
    if (shot >= 0) {
        SetShotLook(shot, 0, 0);
        PlayShotSound(boss);
    }
}

void FireSpiral(const GameObject& boss, const Points& at)
{
    // The period is 23 minus the shot speed, at least 2; speed 8 gives 15.
    const int period = ClampToWord(23 - int64_t{EnemyShotSpeed});
    const int t = boss.countdown;
    if (WordModulo(t, period < 2 ? 2 : period) != 0) {
        return;
    }
    const int first = FireAt(at, at.s, ScreenCentreX, ScreenCentreY);
    if (first >= 0) {
        SetShotLook(first, 0, 0);
        PlayShotSound(boss);
    }
    // Two arms 90 degrees apart turn back one degree per frame of the countdown.
    int b1 = 359 - WordModulo(t, 360);
    int b2 = 359 - WordModulo(AddWords(t, 90), 360);
    int f = 1;
    // Seven steps of 360 units from the screen centre, each firing both arms both ways. That makes
    // 28 shots plus the centre one, with half hit radius. Each step turns the arms 10 degrees
    // further, and the looks alternate 1 and 3.
    for (int l = 1; l <= 7; l++) {
        for (const int b : {b1, b2}) {
            const int dx = TruncateWord(l * SinTable[b] * 45 * 8);
            const int dy = TruncateWord(l * -CosTable[b] * 45 * 8);
            SetShotLook(FireAt(at, at.s, ScreenCentreX + dx, ScreenCentreY + dy), f, 1);
            SetShotLook(FireAt(at, at.s, ScreenCentreX - dx, ScreenCentreY - dy), f, 1);
        }
        b1 = (b1 + 10) % 360;
        b2 = (b2 + 10) % 360;
        f = 4 - f;
    }
}

void FireRing(const GameObject& boss, const Points& at)
{
    const int t = boss.countdown;
    if (WordModulo(t, 20) != 0) {
        return;
    }
    PlayShotSound(boss);
    // Eight shots 45 degrees apart toward points 1600 units from the screen centre. Each volley
    // starts 20 degrees further back, and the look cycles through 0–5: at t 100 the look is 5 and
    // the start angle 259.
    int b = 359 - WordModulo(t, 360);
    const int look = (t / 20) % 6;
    for (int i = 0; i < 8; i++) {
        const int x = ScreenCentreX + TruncateWord(SinTable[b] * 200 * 8);
        const int y = ScreenCentreY + TruncateWord(-CosTable[b] * 200 * 8);
        SetShotLook(FireAt(at, at.s, x, y), look, 0);
        b = (b + 45) % 360;
    }
}

void FireWallShot(const Points& at, int x, const WallShot& shot)
{
    const int slot = FireAt(at, EnemyShotSpeed, x, shot.y);
    if (slot >= 0) {
        ObjectPool[slot].frameBase = shot.frameBase;
        ObjectPool[slot].hitY2 = ObjectPool[slot].hitY2 / 2;
    }
}

void FireWalls(GameObject& boss, const Points& at)
{
    // In a cycle of 120 frames the rightward sweep fires on frames 0–69 and the leftward one on
    // 40–109. They overlap on 40–69.
    const int t = WordModulo(boss.countdown, 120);
    // With shot speed 8 a sweep moves 64 per frame and crosses the 2560-wide screen in 40 frames,
    // then keeps firing from the far edge.
    const int64_t sweep = 8 * int64_t{EnemyShotSpeed};
    if (t < 70) {
        if (t == 0) {
            boss.anchorX = 0;
            PlaySound(SoundId::ShotStream);
        }
        for (const WallShot& shot : RightwardWall) {
            FireWallShot(at, boss.anchorX, shot);
        }
        if (boss.anchorX < ScreenWidth) {
            boss.anchorX = AddWords(boss.anchorX, sweep);
        }
    }
    if (t >= 40 && t < 110) {
        if (t == 40) {
            // anchorY holds the leftward sweep's x, which starts at the right edge and falls.
            boss.anchorY = ScreenWidth;
            PlaySound(SoundId::ShotStream);
        }
        for (const WallShot& shot : LeftwardWall) {
            FireWallShot(at, boss.anchorY, shot);
        }
        if (boss.anchorY > 0) {
            boss.anchorY = AddWords(boss.anchorY, -sweep);
        }
    }
}

int FireOrb(const Points& at)
{
    return SpawnShotTowardPoint(ObjectKind::ExpandingOrb, EnemyShotSpeed, at.cx, at.cy, at.z, at.px, at.py, at.pz);
}

void FireDebrisRain(const GameObject& boss, const Points& at)
{
    // The period is 12 × (16 − shot speed), at least 2, counted on age. Speed 8 gives 96: six
    // strikes 8 frames apart, then quiet until frame 96.
    const int period = ClampToWord(12 * (16 - int64_t{EnemyShotSpeed}));
    const int u = WordModulo(boss.age, period < 2 ? 2 : period);
    bool emits = false;
    for (const int tick : DebrisTicks) {
        emits = emits || u == tick;
    }
    if (!emits) {
        return;
    }
    // The strike aims at a random multiple of 320 along the ground line, stored in its anchors. It
    // starts harmless, and script step 90 drives it. The sound plays even if no strike was made.
    const int x = 320 * PickRandom(8);
    const int slot = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, at.s, at.cx, at.cy, at.z, x, GroundLineY,
                                          at.pz);
    if (slot >= 0) {
        GameObject& shot = ObjectPool[slot];
        shot.collisionClass = 0;
        shot.anchorX = x;
        shot.anchorY = GroundLineY;
        shot.anchorZ = at.pz;
        shot.scale = 0.5;
        shot.spinRate = 0;
        StartBossScript(shot, Boss18Pattern, 90);
    }
    PlayShotSound(boss);
}

void Emit(GameObject& boss, const Points& at)
{
    switch (boss.phase) {
    case AimedVolleys:
        FireAimed(boss, at);
        break;
    case Spirals:
        FireSpiral(boss, at);
        break;
    case Rings:
        FireRing(boss, at);
        break;
    case Walls:
        FireWalls(boss, at);
        break;
    case Orbs:
        // One orb every 300 frames of the countdown, at full shot speed toward the player.
        if (WordModulo(boss.countdown, 300) == 0) {
            PlaySound(SoundId::OrbCannon);
            FireOrb(at);
        }
        break;
    case DebrisRain:
        FireDebrisRain(boss, at);
        break;
    case HomingOrbs:
        if (WordModulo(boss.countdown, 300) == 0) {
            if (GameObject* orb = ObjectOfKind(FireOrb(at), ObjectKind::ExpandingOrb)) {
                orb->phase = OrbHoming;
            }
            PlaySound(SoundId::OrbCannon);
        }
        break;
    default:
        break;
    }
}

// ---- Attack changes ----

void AttachRadiance(int slot, const Points& at)
{
    const int effect = SpawnObject(ObjectKind::PulsingAttachment, at.cx, at.cy, at.z);
    if (effect < 0) {
        return;
    }
    GameObject& glow = ObjectPool[effect];
    glow.frameBase = 1;
    // Tied to the boss by slot and kind, like the glows of the other bosses.
    glow.phase = slot;
    glow.state = ObjectKind::Boss18;
    glow.scale = 4.0;
    glow.spinRate = 2;
    glow.anchorX = 0;
    glow.anchorY = 0;
    glow.anchorZ = 1;
    glow.timer = 0;
}

void ChangeAttack(int slot, GameObject& boss, const Points& at, const Boss18Change& change)
{
    // Phases and attack numbers differ by 3: leaving phase 5 starts phase 6, timed attack 3.
    const int next = change.fromPhase + 1;
    CaptureTimedAttack();
    StartTimedAttack(Boss18Number, next - 3);
    CancelObjectsOfKinds(change.cancelKinds[0], change.cancelKinds[1], change.cancelKinds[2], -1, -1);
    if (change.cancelKinds[0] == ObjectKind::ExpandingOrb) {
        SettleShakeOfCancelledOrbs();
    }
    // max × n / 3 is worked in 64 bits before wrapping, so a large max cannot overflow the
    // product.
    boss.hitPoints = WrapWord(int64_t{boss.maxHitPoints} * change.refillNumerator / 3);
    boss.hitMode = 2;
    boss.phase = next;
    boss.countdown = ChangeWait;
    if (change.fromPhase == AimedVolleys) {
        boss.age = 0;
    }
    if (change.fromPhase == Walls) {
        AttachRadiance(slot, at);
    }
    // Attack 1 opens with no dim or banner; every later change first frees the previous ones.
    if (change.fromPhase != AimedVolleys) {
        FreeAttackDimAndBanner();
    }
    SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
    PlaySound(SoundId::TimedAttackStart);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
        dim->drawPriority = 20;
    }
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, change.bannerIndex);
    if (GameObject* portrait = ObjectOfKind(LaunchCutInPortrait(0, 2), ObjectKind::CutInPortrait)) {
        portrait->frameBase = 1;
    }
    if (change.scriptStep >= 0) {
        StartBossScript(boss, Boss18Pattern, change.scriptStep);
        // A restarted script also sets the ring radius growing again from where it is.
        boss.state = RadiusChange;
    }
    for (int j = 0; j < DropperCount; j++) {
        if (GameObject* dropper = ObjectOfKind(BossList[1][j], ObjectKind::Boss18Dropper)) {
            dropper->phase = change.dropperPhase;
        }
    }
}

void RecordAllClear()
{
    // The counters are four words of the progress image: a difficulty
    // outside them must not write into the rows beside.
    if (Difficulty >= 0 && Difficulty < 4) {
        AllClearCounts[Difficulty] = AddWords(AllClearCounts[Difficulty], 1);
    }
}

void FreeSteeringCursor()
{
    // The crosshair may be either cursor kind; the one it holds is freed.
    FreeIfKind(CrosshairObject, ObjectKind::DigitalCursor);
    FreeIfKind(CrosshairObject, ObjectKind::AnalogCursor);
}

void EndLastAttack(GameObject& boss, const Points& at)
{
    CaptureTimedAttack();
    CancelObjectsOfKinds(ObjectKind::ExpandingOrb, ObjectKind::EnemyBulletBlended, -1, -1, -1);
    SettleShakeOfCancelledOrbs();
    boss.hitMode = 2;
    boss.phase = AwaitReward;
    boss.countdown = ChangeWait;
    // Orbiters and every pulsing attachment go, the radiance included.
    FreeEveryObjectOfKind(ObjectKind::Orbiter);
    FreeEveryObjectOfKind(ObjectKind::PulsingAttachment);
    FreeAttackDimAndBanner();
    StartBossScript(boss, Boss18Pattern, 70);
    boss.frameBase = BeatenLook;
    boss.state = RadiusChange;
    FreeDroppers();
    PlaySound(SoundId::BossBlast);
    RecordAllClear();
    FreeSteeringCursor();
    CursorTargetX = 640;
    CursorTargetY = 960;
    PlayerState.fireInhibit = 1;
    // The reward moves only in y and z, falling toward ViewDepth from the boss. SceneWork[2] holds
    // its slot, or -1, and the reward phase waits until it is gone.
    const int reward = SpawnShotTowardPoint(ObjectKind::BouncingReward, 1, at.cx, at.cy, at.z, ScreenCentreX,
                                            ScreenCentreY, ViewDepth);
    if (reward >= 0) {
        ObjectPool[reward].velX = 0;
        PlaySound(SoundId::RewardBounce);
    }
    SceneWork[2] = reward;
}

void TestChange(int slot, GameObject& boss, const Points& at)
{
    if (boss.phase == HomingOrbs) {
        // The last attack ends below half its hit points and has no refill.
        if (boss.hitPoints < boss.maxHitPoints / 2) {
            EndLastAttack(boss, at);
        }
        return;
    }
    for (const Boss18Change& change : Boss18Changes) {
        // The first row for the current phase decides. A phase with no row never changes here.
        if (change.fromPhase == boss.phase) {
            if (boss.hitPoints < boss.maxHitPoints / change.thresholdDivisor) {
                ChangeAttack(slot, boss, at, change);
            }
            return;
        }
    }
}

void RunAttack(int slot, GameObject& boss, const Points& at)
{
    // The ring turns and resizes even during the wait before an attack acts.
    TurnRing(boss, at);
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 0) {
        return;
    }
    if (boss.phase != AimedVolleys) {
        boss.hitMode = 0;
    }
    // The volley fires before the threshold test, so the frame of a change still emits.
    Emit(boss, at);
    TestChange(slot, boss, at);
}

// ---- The closing sequence ----

void AnnounceFinishingBlow(GameObject& boss)
{
    // The collected reward's slot is dropped so no later test reads it.
    SceneWork[2] = -1;
    boss.hitMode = 2;
    boss.phase = FinishingBlowWait;
    boss.countdown = ChangeWait;
    PlaySound(SoundId::TimedAttackStart);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
        dim->drawPriority = 20;
    }
    // The banner sits 64 units right of its own half width, at mid-height.
    const int bannerX = SpriteSetTable[ObjectKind::AttackNameBanner].width / 2 + 64;
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, bannerX, 960, 10);
    if (GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner)) {
        banner->phase = 10;
    }
    // Shown whatever the cut-in setting says.
    const int portrait = SpawnObject(ObjectKind::CutInPortrait, 2000, 960, 100);
    if (portrait >= 0) {
        GameObject& picture = ObjectPool[portrait];
        // The portrait slides in from the right at 24 units per frame.
        picture.velX = -24;
        picture.velY = 0;
        picture.velZ = 0;
        picture.phase = 0;
    }
}

// A growing ring on the player, parented to the object in FocusObject.
int AttachToPlayer(double limit, int spin, int offsetX, int offsetY, int offsetZ)
{
    const int slot = SpawnObject(ObjectKind::PulsingAttachment, 0, 0, 10);
    if (slot < 0) {
        return -1;
    }
    const GameObject* player = LiveObject(FocusObject);
    GameObject& ring = ObjectPool[slot];
    // Phase and state name the parent's slot and kind.
    ring.phase = FocusObject;
    // Without a player the ring has no parent and shrinks away at once.
    ring.state = player != nullptr ? player->kind : ObjectKind::FreeSlot;
    ring.timer = 3;
    ring.frameBase = 1;
    // The limit is stored truncated in bossSlot.
    ring.bossSlot = static_cast<int>(limit);
    ring.spinRate = spin;
    ring.anchorX = offsetX;
    ring.anchorY = offsetY;
    ring.anchorZ = offsetZ;
    return slot;
}

void StrikeFinishingBlow(GameObject& boss, const Points& at)
{
    boss.phase = FinishingBlow;
    boss.countdown = 0;
    PlaySound(SoundId::OrbCannon);
    // A fast orb runs from just behind the player, one unit deeper, to the boss.
    SpawnShotTowardPoint(ObjectKind::ExpandingOrb, 20, at.px, at.py, AddWords(at.pz, 1), at.cx, at.cy, at.z);
    const int halfW = KindWidth(PlayerRecord.kind) / 2;
    const int halfH = KindHeight(PlayerRecord.kind) / 2;
    const int64_t dx = int64_t{boss.posX} - at.px;
    const int64_t dy = int64_t{boss.posY} - at.py;
    const int64_t dz = int64_t{boss.posZ} - at.pz;
    // A boss on the player's own plane leaves no line to lead along: the
    // second ring then sits on the player's centre.
    const int64_t leadX = dz != 0 ? dx * 5 / dz : 0;
    const int64_t leadY = dz != 0 ? dy * 5 / dz : 0;
    // The first ring sits on the player's centre. The second sits 5 deeper, shifted by the lead.
    SceneWork[3] = AttachToPlayer(1, 358, halfW, halfH, 0);
    SceneWork[4] = AttachToPlayer(3, 4, WrapWord(leadX + halfW), WrapWord(leadY + halfH), 5);
}

void RunFinishingBlow(GameObject& boss)
{
    boss.countdown = AddWords(boss.countdown, 1);
    // Exactly 240 frames after the blow; the phase then changes, so this fires once.
    if (boss.countdown != 240) {
        return;
    }
    boss.hitPoints = 0;
    boss.phase = Destroyed;
    for (const int holder : {SceneWork[3], SceneWork[4]}) {
        if (GameObject* ring = ObjectOfKind(holder, ObjectKind::PulsingAttachment)) {
            // Timer 4 is set on both rings still present.
            ring->timer = 4;
        }
    }
}

void RunBoss18Death(const GameObject& destroyed)
{
    // The explosion may take over the freed slot: keep the look from a copy.
    const GameObject boss = destroyed;
    FreeAttackDimAndBanner();
    // Droppers only go at the end of the last attack; a boss gone before it
    // must not leave them circling nothing for ever.
    FreeDroppers();
    const int blast = SpawnObject(ObjectKind::BossExplosion, boss.posX, boss.posY, boss.posZ);
    if (GameObject* explosion = ObjectOfKind(blast, ObjectKind::BossExplosion)) {
        explosion->spriteSet = boss.spriteSet;
        explosion->frameBase = boss.frameBase;
        explosion->animFrameCount = boss.animFrameCount;
        explosion->animPeriod = boss.animPeriod;
        explosion->facing = boss.facing;
    }
}

// Spin and animation of the boss's own objects; true when a one-run
// animation has ended and the object is gone.
bool SpinAndAnimate(int slot, GameObject& object)
{
    object.facing = SpunFacing(object, 0);
    // Only a run-once animation that has ended frees the object.
    if (AdvanceEffectAnimation(object) && object.animLoop == 0) {
        FreeSelf(slot);
        return true;
    }
    return false;
}

bool OutOfDepth(const GameObject& object)
{
    return object.posZ < 0 || object.posZ > FarDepthLimit;
}

void StandStill(GameObject& object)
{
    object.velX = 0;
    object.velY = 0;
    object.velZ = 0;
}

}  // namespace

int UpdateBoss18(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != ObjectKind::Boss18) {
        RunBoss18Death(boss);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    Points at{};
    // Half the shot speed, never below 1: speed 1 gives 1, speed 9 gives 4.
    at.s = EnemyShotSpeed / 2 < 1 ? 1 : EnemyShotSpeed / 2;
    ObjectCentre(boss, &at.cx, &at.cy);
    at.z = boss.posZ;
    PlayerCentre(&at.px, &at.py);
    at.pz = PlayerRecord.posZ;
    switch (boss.phase) {
    case Opening:
        OpenFight(slot, boss, at);
        break;
    case AimedVolleys:
    case Spirals:
    case Rings:
    case Walls:
    case Orbs:
    case DebrisRain:
    case HomingOrbs:
        RunAttack(slot, boss, at);
        break;
    case AwaitReward:
        // Waits until the reward slot no longer holds a reward, whether it was collected or freed.
        // A failed spawn (-1) passes on the next frame.
        if (ObjectOfKind(SceneWork[2], ObjectKind::BouncingReward) == nullptr) {
            AnnounceFinishingBlow(boss);
        }
        break;
    case FinishingBlowWait:
        boss.countdown = AddWords(boss.countdown, 1);
        if (boss.countdown == 0) {
            StrikeFinishingBlow(boss, at);
        }
        break;
    case FinishingBlow:
        RunFinishingBlow(boss);
        break;
    default:
        // 0 under the entrance script; 14 waits for the generic step.
        break;
    }
    return 0;
}

int UpdateBoss18Dropper(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Boss18Dropper);
    if (found == nullptr) {
        return -1;
    }
    GameObject& dropper = *found;
    // Droppers animate before the freeze test, so they keep spinning through a hit freeze. Debris
    // and rewards do not.
    if (SpinAndAnimate(slot, dropper)) {
        return -1;
    }
    if (HitFreezeState >= 2) {
        return -1;
    }
    int x = 0;
    int y = 0;
    ObjectCentre(dropper, &x, &y);
    int period = 0;
    if (dropper.phase == 1) {
        period = 20;
    } else if (dropper.phase == 2) {
        period = 10;
    }
    if (period != 0) {
        dropper.countdown = AddWords(dropper.countdown, 1);
        if (WordModulo(dropper.countdown, period) == 0) {
            // The shot starts and aims at the dropper's own centre, differing only in depth: it
            // drops straight toward the player's plane.
            const int shot =
                SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, 1, x, y, dropper.posZ, x, y, PlayerRecord.posZ);
            if (shot >= 0) {
                ObjectPool[shot].frameBase = AddWords(dropper.frameBase, 1);
                ObjectPool[shot].spinRate = ShotSpin;
            }
        }
    }
    // Zero velocity: TurnRing alone places the dropper.
    StandStill(dropper);
    MoveObjectStoppingAtPlane(slot);
    // The hit radius is 0.8 of the sprite radius times the scale.
    dropper.hitY2 = TruncateWord(SpriteSetTable[ObjectKind::Boss18Dropper].radius * dropper.scale * 0.8);
    if (OutOfDepth(dropper)) {
        FreeSelf(slot);
        return -1;
    }
    return 0;
}

int UpdateArmingDebris(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::ArmingDebris);
    if (found == nullptr) {
        return -1;
    }
    GameObject& debris = *found;
    if (HitFreezeState >= 2) {
        return -1;
    }
    if (SpinAndAnimate(slot, debris)) {
        return -1;
    }
    // Harmless while it unfolds, harmful from its third picture on.
    if (debris.animFrame >= 2) {
        debris.collisionClass = HarmfulClass;
    }
    StandStill(debris);
    MoveObjectStoppingAtPlane(slot);
    if (OutOfDepth(debris)) {
        FreeSelf(slot);
        return -1;
    }
    return 0;
}

int UpdateBouncingReward(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::BouncingReward);
    if (found == nullptr) {
        return -1;
    }
    GameObject& reward = *found;
    if (HitFreezeState >= 2) {
        return -1;
    }
    if (SpinAndAnimate(slot, reward)) {
        return -1;
    }
    switch (reward.phase) {
    case 0:
        reward.velX = 0;
        // While falling it gains 1 of downward speed per frame and comes 1 nearer per frame.
        reward.velY = AddWords(reward.velY, 1);
        reward.velZ = -1;
        break;
    case 1:
        reward.timer = AddWords(reward.timer, -1);
        if (reward.timer <= 0) {
            reward.phase = 2;
        }
        break;
    case 2: {
        int qx = 0;
        int qy = 0;
        PlayerCentre(&qx, &qy);
        // It homes at 16 per axis, so it moves diagonally until each axis lines up. Within 80
        // units it is collected.
        reward.velX = GetSign(ClampToWord(int64_t{qx} - reward.posX)) * 16;
        reward.velY = GetSign(ClampToWord(int64_t{qy} - reward.posY)) * 16;
        reward.velZ = 0;
        if (GetDistance(qx, qy, reward.posX, reward.posY) <= 80) {
            // Collected: nothing more of this frame, so that no trail piece
            // can take over the slot it leaves.
            StandStill(reward);
            FreeSelf(slot);
            PlaySound(SoundId::ItemCollect);
            return -1;
        }
        break;
    }
    default:
        break;
    }
    MoveObjectStoppingAtPlane(slot);
    // A trail piece every eight frames of age, harmless and not looping.
    if (WordModulo(reward.age, 8) == 0) {
        const int piece = SpawnObject(ObjectKind::EnemyBulletA, reward.posX, reward.posY, reward.posZ);
        if (piece >= 0) {
            ObjectPool[piece].collisionClass = 0;
            ObjectPool[piece].animLoop = 0;
            ObjectPool[piece].spinRate = 0;
        }
    }
    if (reward.posY >= GroundLineY) {
        // It bounces off the ground line with its downward speed reversed.
        reward.velY = WrapWord(-int64_t{reward.velY});
        reward.posY = GroundLineY;
        PlaySound(SoundId::RewardBounce);
    }
    // On reaching ViewDepth it stops and waits 120 frames before homing on the player.
    if (reward.phase == 0 && reward.posZ <= ViewDepth) {
        StandStill(reward);
        reward.posZ = ViewDepth;
        reward.phase = 1;
        reward.timer = 120;
    }
    if (OutOfDepth(reward)) {
        FreeSelf(slot);
        return -1;
    }
    return 0;
}
