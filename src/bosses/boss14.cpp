// Boss 14: two counter-rotating rings of shots round where the player was,
// zoom bombs that swell up anywhere and burst, and sixteen zoom bombs swung
// round the screen in two counter-rotating rings while it scatters shots
// (on hard the rings' bombs also change rows).
//
// Random draws: every random point draws x, then y, into locals before its
// spawn, so a full pool never shifts the sequence; on hard one more each time
// an outer-ring entry's angle reaches 180, whether or not its bomb is left.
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
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss14Number = 14;
constexpr int Boss14Pattern = 17;

// Boss phases.
constexpr int OpenAttack1 = 1;
// Phase 10 is the hard form of attack 3 and is picked from Difficulty when attack 2 ends.
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
constexpr int Attack3Hard = 10;
// Used as negative starting values for countdown: -60 before attack 1 and -120 after each change.
constexpr int Attack1Wait = 60;
constexpr int ChangeWait = 120;
constexpr int HardDifficulty = 2;

constexpr int ShotLook = 7;

// Attack 1: volleys every 4 ticks in the first half of every 2 seconds.
constexpr int RingCycle = 120;
constexpr int RingVolleyTicks = 60;
constexpr int RingVolleyPeriod = 4;
constexpr int InnerRingRadius = 800;
constexpr int OuterRingRadius = 1600;
constexpr int RingTurn = 356;

// Attack 2.
constexpr int ZoomBombSpeed = 1;
constexpr int SwellingBomb = 1;
constexpr int SwellingBombAlpha = 100;

// Attack 3: the ring radius in thousandths grows to 11.0.
constexpr int RingBombCount = 16;
constexpr int OuterRingBombs = 8;
constexpr int RingBomb = 0;
constexpr int RingBombAlpha = 200;
// Starting from 0 at the change, the radius gains 50 a frame and reaches 11000 after 220 frames.
constexpr int RadiusStep = 50;
constexpr int RadiusLimit = 11000;
constexpr int BombSpacing = 45;
// The ring swings around x = 1280. Its two rows lie at y = 480 and y = 1440.
constexpr int RingCentreX = 1280;
constexpr int RowMiddle = 960;
constexpr int RowOffset = 480;
// With the full reach of 11.0, the outer bombs swing up to 8800 either side of the centre, and the
// inner ones, at 0.6, up to 5280. In depth the outer bombs swing up to 165 either way.
constexpr double RingReachX = 800.0;
constexpr double RingSwingZ = 15.0;
constexpr double InnerShare = 0.6;
// The sound plays only when an outer bomb passes angle 340 and the radius has reached 8000.
constexpr int SwingSoundAngle = 340;
constexpr int SwingSoundRadius = 8000;
constexpr int RowChangeAngle = 180;
constexpr int HardRowStep = 8;
constexpr int ScatterSpeed = 2;
constexpr int ScatterShots = 8;
constexpr int HardScatterShots = 5;

// Row 1 holds the bomb slots. Row 2 holds the row choice: 0 is the upper row and anything else the
// lower row.
constexpr int BombList = 1;   // BossList rows of attack 3
constexpr int RowList = 2;

// Random points: an area three screens wide and two high round the screen.
constexpr int RandomSpanX = 7680;
constexpr int RandomLeft = 2560;
constexpr int RandomSpanY = 3840;
constexpr int RandomTop = 1920;

constexpr BossAttackChange Boss14Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss14Number, 2, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 4, 0, 0},
    {Boss14Number, 3, {ObjectKind::EnemyBulletD, ObjectKind::ZoomBomb, -1, -1, -1}, 0, Attack3, 0, 1, 1, 4, 0, 0},
};

// The markers that sweep across the screen at each change.
struct Marker {
    int x;
    int y;
    int look;
    int step;
};
constexpr int MarkerPattern = 17;
constexpr Marker Markers[] = {
    {-1312, 168, 0, 90}, {432, 168, 0, 90},  {2176, 168, 0, 90},  {-1312, 1384, 0, 90}, {432, 1384, 0, 90},
    {2176, 1384, 0, 90}, {-920, 464, 1, 95}, {824, 464, 1, 95},   {2568, 464, 1, 95},
};
constexpr int PortraitPriority = 1900;
constexpr int DimPriority = 20;

// Keeps every firing period at least 4 ticks, even when the shot speed is high.
int AtLeast4(int64_t period)
{
    // A period that does not exceed 4 becomes 4. For example, (16 - 15) × 2 = 2 is raised to 4.
    return period > 4 ? static_cast<int>(period) : 4;
}

void RandomPoint(int* x, int* y)
{
    const int rx = PickRandom(RandomSpanX) - RandomLeft;
    const int ry = PickRandom(RandomSpanY) - RandomTop;
    *x = rx;
    *y = ry;
}

// Returns the spawned slot, or a negative value when the shot could not be made. The look is set
// only on success.
int LookedShot(int speed, int x0, int y0, int z0, int x1, int y1, int z1)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, speed, x0, y0, z0, x1, y1, z1);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = ShotLook;
    }
    return shot;
}

void SpawnMarkers()
{
    for (const Marker& m : Markers) {
        // Each marker is placed at ViewDepth and then run by script 17 from its own step.
        const int made = SpawnObject(ObjectKind::Boss14Marker, m.x, m.y, ViewDepth);
        if (GameObject* marker = ObjectOfKind(made, ObjectKind::Boss14Marker)) {
            marker->frameBase = m.look;
            StartBossScript(*marker, MarkerPattern, m.step);
        }
    }
}

// Sixteen bombs at the boss, alternately in the upper and lower row; a
// failed spawn ends the ring and leaves -1 in the rest of the list.
void SpawnRingBombs(int slot, const FightPoints& at)
{
    const int z = ObjectPool[slot].posZ;
    for (int i = 0; i < RingBombCount; i++) {
        const int made = SpawnObject(ObjectKind::ZoomBomb, at.cx, at.cy, z);
        if (made < 0) {
            for (int rest = i; rest < RingBombCount; rest++) {
                BossList[BombList][rest] = -1;
            }
            return;
        }
        GameObject& bomb = ObjectPool[made];
        bomb.phase = RingBomb;
        bomb.scale = 0.0;
        bomb.alpha = RingBombAlpha;
        // RingBombOf later accepts a bomb only when all three anchors still match this boss and
        // this index.
        bomb.anchorX = slot;
        bomb.anchorY = ObjectKind::Boss14;
        bomb.anchorZ = i;
        BossList[BombList][i] = made;
        // Even bombs start in the upper row and odd bombs in the lower one.
        BossList[RowList][i] = i % 2;
    }
}

// The ceremony of a change, with the caution, the markers (and the ring
// bombs into attack 3) between the banner and the cut-in.
void AnnounceAttack(int slot, const BossAttackChange& change, const FightPoints& at, bool withRingBombs)
{
    const GameObject& boss = ObjectPool[slot];
    SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
    PlaySoundEffect(SoundId::TimedAttackStart, -1, -1, -1, -1);
    if (change.freePrevious == 1) {
        FreeAttackDimAndBanner();
    }
    // The dim and the banner are kept in SceneWork slots 0 and 1.
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
        dim->drawPriority = DimPriority;
    }
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, change.bannerIndex);
    PlaySoundEffect(SoundId::AttackCaution, -1, -1, -1, -1);
    SpawnMarkers();
    if (withRingBombs) {
        SpawnRingBombs(slot, at);
    }
    // The portrait is launched last and drawn at priority 1900, above the dim at priority 20.
    const int made = LaunchCutInPortrait(change.character, change.startPoint);
    if (GameObject* portrait = ObjectOfKind(made, ObjectKind::CutInPortrait)) {
        portrait->drawPriority = PortraitPriority;
    }
}

void OpenFirstAttack(int slot, GameObject& boss, const FightPoints& at)
{
    StartTimedAttack(Boss14Number, 1);
    boss.phase = Attack1;
    // Starts at -60, so the volleys wait 60 ticks before the first cycle.
    boss.countdown = -Attack1Wait;
    boss.age = 0;
    const int light = SpawnBossGlow(slot, ObjectKind::Boss14, at.cx, at.cy, boss.posZ, 355);
    if (light >= 0) {
        ObjectPool[light].scale = 4.0;
    }
    // The first centre is taken here, and RunRings then takes a new one at the start of each
    // cycle.
    boss.anchorX = at.px;
    boss.anchorY = at.py;
    boss.anchorZ = 0;
}

void RingShot(const GameObject& boss, const FightPoints& at, int radius, int angle)
{
    const int a = AngleIndex(angle);
    const int tx = AddWords(boss.anchorX, TruncateWord(radius * SinTable[a]));
    const int ty = AddWords(boss.anchorY, TruncateWord(-radius * CosTable[a]));
    LookedShot(EnemyShotSpeed, at.cx, at.cy, boss.posZ, tx, ty, at.pz);
}

void RunRings(int slot, GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    const int t = boss.countdown;
    // Volleys fire only in the first 60 ticks of each 120, every fourth tick.
    if (t % RingCycle < RingVolleyTicks && t % RingVolleyPeriod == 0) {
        if (t % RingCycle == 0) {
            boss.anchorX = at.px;
            boss.anchorY = at.py;
            boss.anchorZ = 0;
        }
        // The central shot goes straight at the saved centre, and the sound plays only when that
        // shot is spawned.
        if (LookedShot(EnemyShotSpeed, at.cx, at.cy, boss.posZ, boss.anchorX, boss.anchorY, at.pz) >= 0) {
            PlaySoundEffect(SoundId::Boss14Shot, -1, -1, -1, -1);
        }
        const int r = boss.anchorZ;
        for (int i = 0; i < 4; i++) {
            // The four inner shots are 90 degrees apart. The outer four are offset by 45 degrees
            // and read from 360 minus the angle, so the outer ring turns the opposite way.
            RingShot(boss, at, InnerRingRadius, AngleIndex(AddWords(r, 90 * i)));
        }
        for (int i = 0; i < 4; i++) {
            RingShot(boss, at, OuterRingRadius, 360 - AngleIndex(AddWords(r, 90 * i + 45)));
        }
        // The ring angle is kept in anchorZ between volleys.
        boss.anchorZ = AngleIndex(AddWords(r, RingTurn));
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    BeginBossAttackChange(slot, Boss14Changes[0]);
    // The countdown restarts at -120, so attack 2 waits while the announcement plays.
    boss.countdown = -ChangeWait;
    AnnounceAttack(slot, Boss14Changes[0], at, false);
}

void RunZoomBombs(int slot, GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    // The bomb period is (16 - speed) × 2 with a floor of 4. For example, speed 5 gives 22 ticks.
    const int period = AtLeast4((16 - int64_t{EnemyShotSpeed}) * 2);
    if (boss.countdown % period == 0) {
        int rx = 0;
        int ry = 0;
        RandomPoint(&rx, &ry);
        PlaySoundEffect(SoundId::Burst, -1, -1, -1, -1);
        // The bomb starts at the random point and is aimed at the same x and y at the player's
        // depth, so it moves only in depth at speed 1.
        const int made = SpawnShotTowardPoint(ObjectKind::ZoomBomb, ZoomBombSpeed, rx, ry, boss.posZ, rx, ry, at.pz);
        if (GameObject* bomb = ObjectOfKind(made, ObjectKind::ZoomBomb)) {
            bomb->phase = SwellingBomb;
            bomb->alpha = SwellingBombAlpha;
        }
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    // The age is kept in a local and written back after the change.
    const int age = boss.age;
    BeginBossAttackChange(slot, Boss14Changes[1]);
    boss.phase = Difficulty == HardDifficulty ? Attack3Hard : Attack3;
    boss.age = age;
    boss.countdown = -ChangeWait;
    // The ring radius starts again from 0, so the bombs spread out from the centre.
    boss.timer = 0;
    boss.state = 0;
    AnnounceAttack(slot, Boss14Changes[1], at, true);
}

// A ring bomb of this boss at index i; another object in its slot is none.
GameObject* RingBombOf(int bombSlot, int bossSlot, int i)
{
    GameObject* bomb = ObjectOfKind(bombSlot, ObjectKind::ZoomBomb);
    if (bomb == nullptr || bomb->anchorX != bossSlot || bomb->anchorY != ObjectKind::Boss14 || bomb->anchorZ != i) {
        return nullptr;
    }
    return bomb;
}

void SwingRingBombs(int slot, GameObject& boss, bool hard)
{
    // The step is set to 50 again every frame. Once the limit is reached, the clamp holds the
    // radius at 11000.
    boss.state = RadiusStep;
    boss.timer = AddWords(boss.timer, boss.state);
    if (boss.timer > RadiusLimit) {
        boss.timer = RadiusLimit;
        boss.state = 0;
    }
    const double reach = boss.timer * 0.001;
    // Every bomb adds 45 before it is used, so bomb 0 sits at the base plus 45 and bomb 7 back at
    // the base. Bomb i + 8 gets the same b as bomb i but is mirrored, and the two share a row.
    int b = AngleIndex(boss.countdown);
    for (int i = 0; i < RingBombCount; i++) {
        b = (b + BombSpacing) % 360;
        const bool outer = i < OuterRingBombs;
        // On hard, each time an outer bomb reaches 180, a new row is drawn for it and for its
        // inner partner, whether or not the bombs still exist.
        if (hard && outer && b == RowChangeAngle) {
            const int row = PickRandom(1);
            BossList[RowList][i] = row;
            BossList[RowList][i + OuterRingBombs] = row;
        }
        if (BossList[BombList][i] < 0) {
            continue;
        }
        GameObject* bomb = RingBombOf(BossList[BombList][i], slot, i);
        if (bomb == nullptr) {
            BossList[BombList][i] = -1;
            continue;
        }
        // A row value other than 0 puts the bomb at 1440, and 0 puts it at 480.
        const int rowY = BossList[RowList][i] != 0 ? RowMiddle + RowOffset : RowMiddle - RowOffset;
        const int angle = outer ? b : 359 - b;
        const double share = outer ? 1.0 : InnerShare;
        const int x = TruncateWord(RingCentreX + RingReachX * share * reach * SinTable[angle]);
        const int z = TruncateWord(boss.posZ - RingSwingZ * share * reach * CosTable[angle]);
        if (outer && b == SwingSoundAngle && boss.timer >= SwingSoundRadius) {
            PlaySoundEffect(SoundId::Boss14Swing, -1, -1, -1, -1);
        }
        bomb->posX = x;
        if (hard) {
            // On hard the bombs slide 8 a frame toward their row. For example, going from 480 to
            // 1440 takes 120 frames.
            const int64_t gap = int64_t{rowY} - bomb->posY;
            bomb->posY = AddWords(bomb->posY, gap > 0 ? HardRowStep : (gap < 0 ? -HardRowStep : 0));
        } else {
            bomb->posY = rowY;
        }
        // Bombs are never placed nearer than ViewDepth.
        bomb->posZ = z < ViewDepth ? ViewDepth : z;
    }
}

void RunRingBombs(int slot, GameObject& boss, const FightPoints& at, bool hard)
{
    // The ring moves every frame, even before the clock runs, so it widens during the 120-tick
    // wait.
    SwingRingBombs(slot, boss, hard);
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    // The scatter period is (16 - speed) × 4 with a floor of 4. For example, speed 6 gives 40
    // ticks.
    const int period = AtLeast4((16 - int64_t{EnemyShotSpeed}) * 4);
    if (boss.countdown % period != 0) {
        return;
    }
    // Each scatter sends 8 shots at speed 2, or 5 on hard, at random points, drawn one point per
    // shot.
    const int shots = hard ? HardScatterShots : ScatterShots;
    for (int k = 0; k < shots; k++) {
        int rx = 0;
        int ry = 0;
        RandomPoint(&rx, &ry);
        LookedShot(ScatterSpeed, at.cx, at.cy, boss.posZ, rx, ry, at.pz);
    }
    PlayShotSound(boss);
}

}  // namespace

int UpdateBoss14(int slot)
{
    // These are the shot and bomb kinds passed to StandingBoss.
    const int cancelled[5] = {ObjectKind::EnemyBulletD, ObjectKind::ZoomBomb, -1, -1, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss14, cancelled);
    // A null result means this frame does nothing and -1 is returned.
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
        RunRings(slot, boss, at);
        break;
    case Attack2:
        RunZoomBombs(slot, boss, at);
        break;
    case Attack3:
        RunRingBombs(slot, boss, at, false);
        break;
    case Attack3Hard:
        RunRingBombs(slot, boss, at, true);
        break;
    default:
        // 0 under the entry script.
        break;
    }
    return 0;
}
