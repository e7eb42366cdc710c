// Boss 7: the winged fighter that lunges at the player leaving fading copies,
// its swing poses, the afterimage fade it shares with bosses 8 and 10, and the
// repeat spawner that trails copies before it turns into a small enemy.
//
// Random draws: the lunge draws its one number before anything is spawned or
// computed, so a full pool never shifts the random sequence of the attack.
// A spawn that fails on a full pool writes -1 into any list it would fill.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

// Boss7Number is what StartTimedAttack receives. Every StartBossScript call on the boss itself
// uses Boss7Pattern, entering it at OpeningStep, at ReturnStep or at a lunge's step.
constexpr int Boss7Number = 7;
constexpr int Boss7Pattern = 43;
constexpr int OpeningStep = 20;
constexpr int ReturnStep = 23;
// This is the script pattern of attack 2's curving stream shots. ThrowCurvingStream enters it at
// step 90 for the first stream and at step 95 for the second.
constexpr int StreamShotPattern = 23;

// The phases of boss 7.
constexpr int ApproachEnded = 1;
// UpdateBoss7 switches on these values. Any other phase falls to its default branch and runs
// nothing here.
constexpr int Opening = 2;
constexpr int Lunging = 3;
constexpr int Attack0 = 4;
constexpr int Attack1 = 5;
constexpr int Attack2 = 6;
constexpr int Attack3 = 8;
// In attacks 4 and 5, AnimateSwingPose ends a swing in the Stage14Look rest pose instead of the
// flying pose.
constexpr int Attack4 = 10;
constexpr int Attack5 = 11;

// The look of a swing pose: 10 ticks, 4, 4 and 60 on its four pictures.
constexpr int SwingFirstTicks = 10;
constexpr int SwingMiddleTicks = 4;
constexpr int SwingLastTicks = 60;
// This is the animation period of the flying rest pose, look 0, which AnimateSwingPose restores
// after a swing outside attacks 4 and 5.
constexpr int FlyingPeriod = 4;
constexpr int Stage14Look = 12;
constexpr int Stage14Period = 60;

// An offset added to the player's position to get a shot's or a lunge's target point.
struct Aim {
    int dx;
    int dy;
};

// Attack 0's volleys: five shots from one side of the boss at the player and
// around her.
struct Volley {
    // mod is the value of countdown mod 30 on which RunAttack0 fires this volley, fromX is the x
    // offset of the start from the boss centre, and variant becomes each shot's frameBase.
    int mod;
    int fromX;
    int variant;
    Aim aims[5];
};

// For example, at countdown 68 the tick is 68 mod 30 = 8, which fires the second volley from 800
// left of the centre at the player and at points 500 above, below, left and right of her.
constexpr Volley Attack0Volleys[] = {
    {0, 800, 0, {{0, 0}, {-280, -280}, {280, -280}, {-280, 280}, {280, 280}}},
    {8, -800, 1, {{0, 0}, {0, -500}, {0, 500}, {-500, 0}, {500, 0}}},
};

// The four lunges: the point beside or above the player and the script step
// that flies it.
struct Lunge {
    Aim aim;
    // step is the script step of Boss7Pattern that StartLunge jumps to for this lunge.
    int step;
};

constexpr Lunge Lunges[4] = {
    {{-160, -400}, 40},
    {{160, -400}, 55},
    {{-400, 0}, 70},
    {{400, 0}, 85},
};

// Attack 1's rows of nine shots, k = first .. last in steps of step.
struct ShotRow {
    // mod is the value of age mod 60 that fires the row. k starts at first and moves by step for
    // nine shots, and each shot aims 300 * k from the player on x.
    int mod;
    int first;
    int step;
    int variantAtMinus4;
    int variantAtPlus4;
    int variantOthers;
};

// With both rows, k runs from -4 to 4 or from 4 to -4, so the targets span 1200 left to 1200 right
// of the player. Each row comes 10 ticks after the swing pose of tick 0 or tick 30.
constexpr ShotRow Attack1Rows[] = {
    {10, -4, 1, 0, 2, 1},
    {40, 4, -1, 3, 5, 4},
};

// Attack 4: single shots from a line of points across the boss, left to
// right after the first swing and right to left after the second.
struct LineShot {
    // mod is the value of countdown mod 80 that fires the shot, and fromX is the x offset of its
    // start from the boss centre.
    int mod;
    int fromX;
    int variant;
};

// Seven start points 640 apart cover -1920 to 1920. The first run falls on ticks 10 to 34 after
// the swing at 0. The second run falls on ticks 50 to 74 after the swing at 40, with variant 1.
constexpr LineShot Attack4Shots[] = {
    {10, -1920, 0}, {14, -1280, 0}, {18, -640, 0}, {22, 0, 0}, {26, 640, 0}, {30, 1280, 0}, {34, 1920, 0},
    {50, 1920, 1},  {54, 1280, 1},  {58, 640, 1},  {62, 0, 1}, {66, -640, 1}, {70, -1280, 1}, {74, -1920, 1},
};

// The rotation centres the painter uses for the swing pictures; a death
// while one shows leaves the set centred on it for the explosion.
struct PoseCentre {
    // The range is inclusive and is compared with frameBase + animFrame.
    int firstPicture;
    int lastPicture;
    int x;
    int y;
};

// Looks 4 and 8 reach pictures 5, 6, 9 and 10 on animation frames 1 and 2. Looks 12 and 16 cover
// 12 to 19 on all four frames. For a picture in no range, CentreSetOnPicture leaves the centre as
// it was.
constexpr PoseCentre PoseCentres[] = {
    {5, 5, 216, 520},
    {9, 9, 216, 520},
    {6, 6, 216, 312},
    {10, 10, 216, 312},
    {12, 19, 456, 288},
};

// ChangeAttackFrom applies one row when the attack of fromPhase ends. The fields take effect in
// the order that function tests them.
struct Boss7Change {
    int fromPhase;
    int nextAttack;
    int cancelKind;
    // A value of 1 restores hitPoints to maxHitPoints.
    int refill;
    int nextPhase;
    int nextAge;
    // The -60 in the change to attack 5 delays its rings. RunAttack5 adds one before testing, so
    // it does nothing until 60 frames have brought countdown up to 0.
    int nextCountdown;
    int scriptStep;      // -1 leaves the script running
    // A value of 1 spawns the pulsing ring through SpawnAttachment.
    int attachment;
    int announce;        // dim and banner
    // A value of 1 frees the current dim and banner before the new ones are spawned.
    int freePrevious;
    // This becomes the z argument of the AttackNameBanner spawn.
    int bannerIndex;
    int cutIn;
};

// Only the first row restarts the script, at ReturnStep, and sets age 23. The other rows leave the
// script running and set age 1.
constexpr Boss7Change Boss7Changes[] = {
    // from, attack, cancel, refill, phase, age, countdown, script, attachment, announce, free, banner, cut-in
    {Attack0, 1, ObjectKind::EnemyBulletD, 1, Attack1, 23, 0, ReturnStep, 0, 0, 0, 0, 0},
    {Attack1, 2, ObjectKind::EnemyBulletBlended, 1, Attack2, 1, 0, -1, 1, 1, 0, 0, 1},
    {Attack2, 3, ObjectKind::EnemyBulletScripted, 0, Attack3, 1, 0, -1, 0, 1, 1, 2, 1},
    {Attack4, 5, ObjectKind::EnemyBulletD, 0, Attack5, 1, -60, -1, 1, 1, 0, 2, 0},
};

constexpr int CutInCharacter = 1;
constexpr int CutInStartPoint = 4;

// Setting animPeriod to 0 hands the frames to AnimateSwingPose, which steps them by timer. The
// first picture shows for SwingFirstTicks.
void StartSwingPose(GameObject& boss, int look)
{
    boss.animFrame = 0;
    boss.frameBase = look;
    boss.animPeriod = 0;
    boss.timer = SwingFirstTicks;
    PlaySoundEffect(SoundId::Boss7Swing, -1, -1, -1, -1);
}

// These looks get the four-picture timing. Any other look goes straight back to the rest pose when
// its first timer runs out.
bool IsSwingLook(int look)
{
    return look == 4 || look == 8 || look == 12 || look == 16;
}

// After StartSwingPose, picture 0 shows for 10 ticks, pictures 1 and 2 for 4 each and picture 3
// for 60, then the rest pose returns: 78 frames in all. A new StartSwingPose before then, as
// attack 4's 40-frame spacing gives, starts again at picture 0.
void AnimateSwingPose(GameObject& boss)
{
    if (boss.animPeriod != 0) {
        return;
    }
    boss.timer = AddWords(boss.timer, -1);
    if (boss.timer > 0) {
        return;
    }
    boss.animFrame = AddWords(boss.animFrame, 1);
    if (IsSwingLook(boss.frameBase) && (boss.animFrame == 1 || boss.animFrame == 2)) {
        boss.timer = SwingMiddleTicks;
        return;
    }
    if (IsSwingLook(boss.frameBase) && boss.animFrame == 3) {
        boss.timer = SwingLastTicks;
        return;
    }
    // The rest pose depends on the phase at the moment the pose ends, not on the phase when it
    // began.
    boss.animFrame = 0;
    if (boss.phase == Attack4 || boss.phase == Attack5) {
        boss.animFrameCount = 1;
        boss.frameBase = Stage14Look;
        boss.animPeriod = Stage14Period;
    } else {
        boss.frameBase = 0;
        boss.animPeriod = FlyingPeriod;
    }
}

// This runs once, in the Opening phase. It opens attack 0's clock and zeroes countdown and age, so
// attack 0's 60-frame wait counts from this frame.
void OpenAttack0(int slot, GameObject& boss)
{
    StartTimedAttack(Boss7Number, 0);
    StartBossScript(boss, Boss7Pattern, OpeningStep);
    boss.phase = Attack0;
    boss.countdown = 0;
    boss.age = 0;
    SpawnBossOrbiters(slot);
}

// This runs on every frame of the Lunging phase and drops one copy per frame with the boss's
// current picture. Zeroing countdown makes RunAttack0's 60-frame wait start over whenever that
// attack runs again.
void LeaveAfterimage(GameObject& boss)
{
    const int copy = SpawnObject(ObjectKind::Boss7Afterimage, boss.posX, boss.posY, boss.posZ);
    if (GameObject* image = ObjectOfKind(copy, ObjectKind::Boss7Afterimage)) {
        image->animFrame = boss.animFrame;
        image->frameBase = boss.frameBase;
        image->animPeriod = boss.animPeriod;
    }
    boss.countdown = 0;
}

// The sound depends only on the last of the five shots. If that one is lost to a full pool, no
// sound plays even when earlier shots spawned.
void FireVolley(const GameObject& boss, const Volley& volley, const FightPoints& at)
{
    int last = -1;
    for (const Aim& aim : volley.aims) {
        last = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, AddWords(at.cx, volley.fromX), at.cy,
                                    boss.posZ, AddWords(at.px, aim.dx), AddWords(at.py, aim.dy), at.pz);
        if (last >= 0) {
            ObjectPool[last].frameBase = volley.variant;
        }
    }
    if (last >= 0) {
        PlayShotSound(boss);
    }
}

// Returns false when no lunge could be computed: the frame then ends.
bool StartLunge(GameObject& boss, const FightPoints& at)
{
    const Lunge& lunge = Lunges[PickRandom(3)];
    int depthStep = 0;
    int bearing = 0;
    int planarSpeed = 0;
    // A negative result means no step could be computed. The boss stays in Attack0, and RunAttack0
    // ends the frame without trying the attack change.
    if (ComputePolarStepTowards(EnemyShotSpeed, at.cx, at.cy, boss.posZ, AddWords(at.px, lunge.aim.dx),
                                AddWords(at.py, lunge.aim.dy), at.pz, &depthStep, &bearing, &planarSpeed) < 0) {
        return false;
    }
    // Planar motion is carried by angle and speed, so velX and velY are zeroed. velZ carries the
    // depth step.
    boss.velX = 0;
    boss.velY = 0;
    boss.velZ = depthStep;
    boss.angle = bearing;
    boss.speed = planarSpeed;
    boss.phase = Lunging;
    StartBossScript(boss, Boss7Pattern, lunge.step);
    return true;
}

void SpawnAttachment(int slot, const GameObject& boss, const FightPoints& at)
{
    // The ring sits at the boss centre at depth posZ + 1. Its phase and state record the owner's
    // slot and kind.
    const int glow = SpawnObject(ObjectKind::PulsingAttachment, at.cx, at.cy, AddWords(boss.posZ, 1));
    if (GameObject* ring = ObjectOfKind(glow, ObjectKind::PulsingAttachment)) {
        ring->frameBase = 1;
        ring->scale = 5.0;
        ring->phase = slot;
        ring->state = boss.kind;
        ring->spinRate = 2;
        ring->anchorX = 0;
        ring->anchorY = 0;
        ring->anchorZ = 1;
    }
}

// The change out of the attack of fromPhase; a lunge begun in the same frame
// has already left that phase.
void ChangeAttackFrom(int slot, GameObject& boss, const FightPoints& at, int fromPhase)
{
    // Nothing happens until AttackThresholdPassed. After that, the first row whose fromPhase
    // matches applies, and a phase without a row changes nothing.
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    for (const Boss7Change& change : Boss7Changes) {
        if (change.fromPhase != fromPhase) {
            continue;
        }
        CaptureTimedAttack();
        StartTimedAttack(Boss7Number, change.nextAttack);
        CancelObjectsOfKinds(change.cancelKind, -1, -1, -1, -1);
        if (change.refill == 1) {
            boss.hitPoints = boss.maxHitPoints;
        }
        boss.phase = change.nextPhase;
        boss.age = change.nextAge;
        boss.countdown = change.nextCountdown;
        if (change.scriptStep >= 0) {
            StartBossScript(boss, Boss7Pattern, change.scriptStep);
        }
        // hitMode stays 2 through the next attack's wait. Attacks 1, 2, 3 and 5 set it back to 0
        // once their wait is over.
        boss.hitMode = 2;
        if (change.attachment == 1) {
            SpawnAttachment(slot, boss, at);
        }
        SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
        PlaySoundEffect(SoundId::TimedAttackStart, -1, -1, -1, -1);
        if (change.announce == 1) {
            if (change.freePrevious == 1) {
                FreeAttackDimAndBanner();
            }
            SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
            if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
                dim->drawPriority = 20;
            }
            SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, change.bannerIndex);
        }
        if (change.cutIn == 1) {
            LaunchCutInPortrait(CutInCharacter, CutInStartPoint);
        }
        return;
    }
}

// Volleys key on countdown but lunges key on age. After the wait, every age that is a multiple of
// 60 starts a lunge.
void RunAttack0(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 60) {
        return;
    }
    const int c = WordModulo(boss.countdown, 30);
    for (const Volley& volley : Attack0Volleys) {
        if (volley.mod == c) {
            FireVolley(boss, volley, at);
        }
    }
    // When the lunge cannot be computed, the frame ends here, so the attack change is put off to a
    // later frame.
    if (WordModulo(boss.age, 60) == 0 && !StartLunge(boss, at)) {
        return;
    }
    ChangeAttackFrom(slot, boss, at, Attack0);
}

void FireRow(const GameObject& boss, const ShotRow& row, const FightPoints& at)
{
    int shot = -1;
    // int64_t{300} * k widens the offset before AddWords; the largest offset here is 300 * 4 =
    // 1200.
    for (int i = 0, k = row.first; i < 9; i++, k += row.step) {
        shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, EnemyShotSpeed, at.cx, at.cy, boss.posZ,
                                    AddWords(at.px, int64_t{300} * k), at.py, at.pz);
        if (shot >= 0) {
            GameObject& object = ObjectPool[shot];
            // In the first row, k = -4 gets variant 0, k = 4 gets variant 2, and the seven between
            // get variant 1.
            object.frameBase = k == -4 ? row.variantAtMinus4 : (k == 4 ? row.variantAtPlus4 : row.variantOthers);
            object.facing = 0;
            object.spinRate = 0;
        }
    }
    if (shot >= 0) {
        PlayShotSound(boss);
    }
}

void RunAttack1(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 60) {
        return;
    }
    boss.hitMode = 0;
    const int c = WordModulo(boss.age, 60);
    if (c == 0) {
        StartSwingPose(boss, 12);
    }
    if (c == 30) {
        StartSwingPose(boss, 16);
    }
    for (const ShotRow& row : Attack1Rows) {
        if (row.mod == c) {
            FireRow(boss, row, at);
        }
    }
    ChangeAttackFrom(slot, boss, at, Attack1);
}

// One shot per speed, all leaving together and spreading out by their speeds;
// each waits in its script until it has crossed the screen, then turns in.
void ThrowCurvingStream(const GameObject& boss, const FightPoints& at, int targetX, int variant, int firstStep)
{
    // With EnemyShotSpeed 5, five shots leave at speeds 5, 4, 3, 2 and 1 toward the same target.
    for (int n = EnemyShotSpeed; n >= 1; n--) {
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, n, at.cx, at.cy, boss.posZ, targetX,
                                              at.py, at.pz);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = variant;
            StartBossScript(ObjectPool[shot], StreamShotPattern, firstStep);
        }
    }
}

// The result is base minus perSpeed times EnemyShotSpeed, never below 22. For example, Period(80,
// 5) is 40 at speed 8, and at speed 12 it would be 20, so it becomes 22.
int Period(int base, int perSpeed)
{
    const int64_t p = int64_t{base} - int64_t{perSpeed} * EnemyShotSpeed;
    return p < 22 ? 22 : static_cast<int>(p);
}

// The floor of 22 keeps the four ticks distinct and inside the period. At period 22 they are 0,
// 10, 11 and 21.
void RunAttack2(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 60) {
        return;
    }
    boss.hitMode = 0;
    const int period = Period(80, 5);
    const int c = WordModulo(boss.age, period);
    if (c == 0) {
        StartSwingPose(boss, 12);
    } else if (c == 10) {
        // The targets mirror the player's x about 5120 for the first stream and about -2560 for
        // the second.
        ThrowCurvingStream(boss, at, WrapWord(10240 - int64_t{at.px}), 0, 90);
    } else if (c == period / 2) {
        StartSwingPose(boss, 16);
    } else if (c == period / 2 + 10) {
        ThrowCurvingStream(boss, at, WrapWord(-5120 - int64_t{at.px}), 1, 95);
    }
    ChangeAttackFrom(slot, boss, at, Attack2);
}

void FireFan(const GameObject& boss, const FightPoints& at, int n, int variant)
{
    // Target x is px - 1200 + 400n, so n from 0 to 6 spans 1200 left to 1200 right of the player.
    SpawnShotStream(ObjectKind::EnemyBulletD, 2, EnemyShotSpeed, at.cx, at.cy, boss.posZ,
                    WrapWord(int64_t{at.px} - 1200 + 400 * n), at.py, at.pz, variant, 10);
}

// There are two fan volleys per Period(160, 10). In both, the stream spawned first gets variant 7:
// n = 6, the rightmost, at tick 0, and n = 0, the leftmost, at the half.
void RunAttack3(GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 60) {
        return;
    }
    boss.hitMode = 0;
    const int period = Period(160, 10);
    const int c = WordModulo(boss.age, period);
    if (c == 0) {
        StartSwingPose(boss, 4);
        for (int n = 6; n >= 0; n--) {
            FireFan(boss, at, n, n + 1);
        }
        PlayShotSound(boss);
    } else if (c == period / 2) {
        StartSwingPose(boss, 8);
        for (int n = 0; n <= 6; n++) {
            FireFan(boss, at, n, 7 - n);
        }
        PlayShotSound(boss);
    }
}

// This runs on countdown alone after a 40-frame wait. Each 80-frame cycle holds two swings and
// fourteen line shots.
void RunAttack4(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 40) {
        return;
    }
    // The first frame past the wait has countdown 40, so the first cycle opens at tick 40 with
    // look 16 and the right-to-left run.
    const int c = WordModulo(boss.countdown, 80);
    if (c == 0) {
        StartSwingPose(boss, 12);
    } else if (c == 40) {
        StartSwingPose(boss, 16);
    }
    for (const LineShot& line : Attack4Shots) {
        if (line.mod != c) {
            continue;
        }
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, AddWords(at.cx, line.fromX),
                                              at.cy, boss.posZ, at.px, at.py, at.pz);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = line.variant;
        }
    }
    ChangeAttackFrom(slot, boss, at, Attack4);
}

// Rings of eight shots whose radius shrinks and whose orientation turns over
// ten frames, each aimed past the player on the far side from its start.
void RunAttack5(GameObject& boss, const FightPoints& at, int halfSpeed)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 0) {
        return;
    }
    boss.hitMode = 0;
    const int pose = WordModulo(boss.countdown, 80);
    if (pose == 0) {
        StartSwingPose(boss, 12);
    } else if (pose == 40) {
        StartSwingPose(boss, 16);
    }
    // Rings fire on ticks 10 to 19 of every 40, ten per burst. Tick 10 resets the anchor to 2400
    // above the centre.
    const int c = WordModulo(boss.countdown, 40);
    if (c < 10 || c > 19) {
        return;
    }
    if (c == 10) {
        boss.anchorX = at.cx;
        boss.anchorY = AddWords(at.cy, -2400);
    }
    // With the boss still, the offset goes from (0, -2400) by (-240, +240) per ring and ends at
    // (-2160, -240) on the tenth ring.
    const int dx = WrapWord(int64_t{boss.anchorX} - at.cx);
    const int dy = WrapWord(int64_t{boss.anchorY} - at.cy);
    // Eight shots, 45 degrees apart, are each rotated from the same offset.
    for (int a = 0; a < 360; a += 45) {
        int rx = 0;
        int ry = 0;
        RotateVector(dx, dy, a, &rx, &ry);
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, halfSpeed, AddWords(at.cx, rx),
                                              AddWords(at.cy, ry), boss.posZ, AddWords(at.px, -(rx / 8)),
                                              AddWords(at.py, -(ry / 8)), at.pz);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = 0;
        }
    }
    boss.anchorX = AddWords(boss.anchorX, -240);
    boss.anchorY = AddWords(boss.anchorY, 240);
}

void FreeKinds(int k1, int k2)
{
    for (GameObject& object : ObjectPool) {
        if (object.kind == k1 || object.kind == k2) {
            // Matching objects are set straight to FreeSlot.
            object.kind = ObjectKind::FreeSlot;
        }
    }
}

void CentreSetOnPicture(int picture)
{
    for (const PoseCentre& pose : PoseCentres) {
        if (picture >= pose.firstPicture && picture <= pose.lastPicture) {
            SpriteSetTable[ObjectKind::Boss7].centreX = pose.x;
            SpriteSetTable[ObjectKind::Boss7].centreY = pose.y;
            return;
        }
    }
}

void RunBoss7Death(const GameObject& boss)
{
    // The explosion's look comes from the dead record. The sprite set is re-centred only if the
    // explosion spawned.
    CaptureTimedAttack();
    FreeAttackDimAndBanner();
    FreeKinds(ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletScripted);
    const int blast = SpawnObject(ObjectKind::BossExplosion, boss.posX, boss.posY, boss.posZ);
    if (GameObject* explosion = ObjectOfKind(blast, ObjectKind::BossExplosion)) {
        explosion->spriteSet = boss.spriteSet;
        explosion->frameBase = boss.frameBase;
        explosion->animFrameCount = boss.animFrameCount;
        explosion->animPeriod = boss.animPeriod;
        explosion->facing = boss.facing;
        CentreSetOnPicture(AddWords(boss.frameBase, boss.animFrame));
    }
    CancelObjectsOfKinds(ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletScripted, -1, -1, -1);
}

}  // namespace

int UpdateBoss7(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != ObjectKind::Boss7) {
        // The explosion may take this very slot, the last free one: the look
        // is read from a copy of the record it leaves.
        const GameObject dead = boss;
        RunBoss7Death(dead);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    // halfSpeed is computed on every frame but used only by attack 5.
    const int halfSpeed = HalfShotSpeed();
    // This runs before the dispatch, so a timer set by StartSwingPose in this frame is first
    // counted down on the next frame.
    AnimateSwingPose(boss);
    // The fight points are taken once, before the phase runs. Moves made later in this frame are
    // not seen in them.
    const FightPoints at = TakeFightPoints(boss);
    switch (boss.phase) {
    case ApproachEnded:
        // The first attack opens on the frame after the approach ends.
        boss.phase = Opening;
        break;
    case Opening:
        OpenAttack0(slot, boss);
        break;
    case Lunging:
        LeaveAfterimage(boss);
        break;
    case Attack0:
        RunAttack0(slot, boss, at);
        break;
    case Attack1:
        RunAttack1(slot, boss, at);
        break;
    case Attack2:
        RunAttack2(slot, boss, at);
        break;
    case Attack3:
        RunAttack3(boss, at);
        break;
    case Attack4:
        RunAttack4(slot, boss, at);
        break;
    case Attack5:
        RunAttack5(boss, at, halfSpeed);
        break;
    default:
        // 0 under the script, 99 the stage-14 entry until its script opens.
        break;
    }
    return 0;
}

int UpdateAfterimage(int slot)
{
    // This serves both boss 7's copies and the generic Afterimage kind. It does not test
    // BossFrozen, so copies keep fading while the fight is frozen.
    GameObject* image = LiveObject(slot);
    if (image == nullptr || (image->kind != ObjectKind::Boss7Afterimage && image->kind != ObjectKind::Afterimage)) {
        return -1;
    }
    // Alpha falls by 16 per frame. A copy starting at 255 reaches -1 and is freed on its 16th
    // update.
    image->alpha = AddWords(image->alpha, -16);
    if (image->alpha <= 0) {
        image->kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}

int UpdateRepeatSpawner(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::RepeatSpawner);
    if (found == nullptr || BossFrozen()) {
        return -1;
    }
    GameObject& spawner = *found;
    int cx = 0;
    int cy = 0;
    ObjectCentre(spawner, &cx, &cy);
    // The phase chooses the role. Phase 0 drops a phase-1 copy every 8 age frames, phase 1 fades
    // and frees itself, and phase 2 delivers an enemy and frees itself in the same frame.
    switch (spawner.phase) {
    case 0:
        if (WordModulo(spawner.age, 8) == 0) {
            const int copy = SpawnObject(ObjectKind::RepeatSpawner, cx, cy, spawner.posZ);
            if (GameObject* image = ObjectOfKind(copy, ObjectKind::RepeatSpawner)) {
                image->phase = 1;
                StartBossScript(*image, 0, 0);
            }
        }
        break;
    case 1:
        // Alpha falls by 4 per frame. Both tests run, so below 80 picture 2 overrides picture 1.
        spawner.alpha = AddWords(spawner.alpha, -4);
        if (spawner.alpha < 160) {
            spawner.frameBase = 1;
        }
        if (spawner.alpha < 80) {
            spawner.frameBase = 2;
        }
        if (spawner.alpha <= 0) {
            spawner.kind = ObjectKind::FreeSlot;
            return -1;
        }
        break;
    case 2: {
        // anchorZ holds the kind to deliver. The spawn is looked up with that kind, so a failed
        // spawn copies nothing before the spawner frees itself.
        const int kind = spawner.anchorZ;
        const int delivered = SpawnObject(kind, cx, cy, spawner.posZ);
        if (GameObject* enemy = ObjectOfKind(delivered, kind)) {
            enemy->shotKind = spawner.shotKind;
            enemy->shotSound = spawner.shotSound;
            enemy->scriptPattern = spawner.scriptPattern;
            enemy->scriptStep = spawner.scriptStep;
            // The script pattern, step and step timer are copied so that the enemy carries on from
            // where the spawner's script stood.
            enemy->stepTimer = spawner.stepTimer;
        }
        spawner.kind = ObjectKind::FreeSlot;
        return -1;
    }
    default:
        break;
    }
    return 0;
}
