// Boss 5: it rides a ground carrier that drags a chain of ten links, then
// fights on its own with sweeping orbs, a rain of scripted bullets and mines
// that leave trails of mines.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

// Boss number for timed attacks and attack changes; pattern 53 drives the boss, from step 0 on
// dismounting and from step 20 when attack 1 opens.
constexpr int Boss5Number = 5;
constexpr int Boss5Pattern = 53;
constexpr int Boss5FightStep = 20;
// Rain bullets run pattern 52 from step 0; mines run pattern 51 from step 0 and their trail copies
// from step 10.
constexpr int RainPattern = 52;
constexpr int MinePattern = 51;
constexpr int MineTrailStep = 10;

// Boss phases.
constexpr int Riding = 0;
constexpr int Waiting = 1;
constexpr int OpenAttack1 = 2;
constexpr int Attack1 = 50;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
constexpr int OrbLead = 60;      // attack 1 waits this long after its opening
constexpr int OpeningWait = 60;  // attacks 2 and 3

// The rider sits this far from the carrier's corner.
constexpr int RideX = 512;
constexpr int RideY = 688;
// Spin rate handed to the glow attached on dismounting.
constexpr int GlowSpin = 356;

// BossList row 0: the carrier, the boss, then the chain from the carrier end.
constexpr int CarrierEntry = 0;
// Entries 2 to 5 lie between carrier and middle link, 7 to 10 between middle and tail link;
// HangJitterLink places them.
constexpr int MiddleLinkEntry = 6;
constexpr int TailLinkEntry = 11;
constexpr int LinksBetween = 4;
// BossList row 1 during attack 1: the left and the right orb.
constexpr int LeftOrbEntry = 0;
constexpr int RightOrbEntry = 1;

// Chain segment phases.
constexpr int MiddleLink = 1;
constexpr int TailLink = 2;
// A jitter link takes a new random drift every 60 frames of age and stops halfway through; its
// offset stays within ±400 of its base.
constexpr int JitterPeriod = 60;
constexpr int JitterHalf = 30;
constexpr int JitterReach = 400;
// The middle link's base lies this far from the carrier's position.
constexpr int MiddleHangX = 512;
constexpr int MiddleHangY = 120;
// Frames a loose link waits, once its anchor is gone, before its hit points are zeroed.
constexpr int LinkBreakDelay = 6;

// Posts the tail drops in turn, one every 30 frames.
constexpr int PostXs[] = {-5120, 10240, 5120, -2560, 2560};
// E.g. at age 90 the post goes at PostXs[3], x -2560.
constexpr int PostPeriod = 30;

struct OrbSide {
    int entry;
    int tick;      // of the 40-frame launch cycle
    int targetX;
    int phase;     // the orb's sweep
};
// The left orb launches on tick 0 toward x 0, the right on tick 20 toward x 2560, both at the
// player's height, each only while its previous orb is gone.
constexpr OrbSide OrbSides[] = {{LeftOrbEntry, 0, 0, 50}, {RightOrbEntry, 20, 2560, 55}};
constexpr int OrbCycle = 40;

// Into attack 2 cancels the orbs; into attack 3 cancels the rain.
constexpr BossAttackChange IntoAttack2 = {
    Boss5Number, 2, {ObjectKind::ExpandingOrb, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 0, 6, 0};
constexpr BossAttackChange IntoAttack3 = {
    Boss5Number, 3, {ObjectKind::EnemyBulletScripted, -1, -1, -1, -1}, 0, Attack3, 1, 1, 1, 0, 6, 0};

// Narrows a 64-bit value only after clamping it, so sums of two ints cannot overflow.
int Clamp(int64_t value, int low, int high)
{
    return value < low ? low : value > high ? high : static_cast<int>(value);
}

// nullptr once the listed carrier slot no longer holds the carrier, which makes the boss dismount
// and the chain come loose.
GameObject* Carrier()
{
    return ObjectOfKind(BossList[0][CarrierEntry], ObjectKind::Boss5Carrier);
}

GameObject* ListedLink(int entry)
{
    return ObjectOfKind(BossList[0][entry], ObjectKind::Boss5ChainSegment);
}

// Runs once, on the first riding frame without a carrier, since the phase moves to Waiting: it
// captures the timed attack, cancels EnemyBulletC shots, starts the boss script at step 0 and
// clears CeilingOn. The glow is tied to the boss by holding its slot in phase and its kind in
// state, with zero offset.
void DismountCarrier(int slot, GameObject& boss, int cx, int cy)
{
    CaptureTimedAttack();
    CancelObjectsOfKinds(ObjectKind::EnemyBulletC, -1, -1, -1, -1);
    boss.phase = Waiting;
    boss.countdown = 0;
    StartBossScript(boss, Boss5Pattern, 0);
    CeilingOn = 0;
    const int glow = SpawnObject(ObjectKind::PulsingAttachment, cx, cy, AddWords(boss.posZ, 1));
    if (glow >= 0) {
        GameObject& ring = ObjectPool[glow];
        ring.phase = slot;
        ring.state = ObjectKind::Boss5;
        ring.spinRate = GlowSpin;
        ring.anchorX = 0;
        ring.anchorY = 0;
        ring.anchorZ = 1;
    }
}

// The countdown starts at -60 and nothing fires until it reaches 0. Then the left orb may launch
// when countdown % 40 is 0 and the right when it is 20. The launch sound plays before the spawn,
// so it comes even when no orb appears.
void RunOrbs(int slot, GameObject& boss, int cx, int cy)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 0) {
        return;
    }
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    // Orbs fly at three times the shot speed, at least 1, and carry 15 times it in their speed
    // field.
    const int orbSpeed = 3 * EnemyShotSpeed < 1 ? 1 : 3 * EnemyShotSpeed;
    for (const OrbSide& side : OrbSides) {
        if (IsPoolSlot(BossList[1][side.entry]) || boss.countdown % OrbCycle != side.tick) {
            continue;
        }
        PlaySoundEffect(SoundId::ShotStream, -1, -1, -1, -1);
        const int orb = SpawnShotTowardPoint(ObjectKind::ExpandingOrb, orbSpeed, cx, cy, boss.posZ, side.targetX, py,
                                             PlayerRecord.posZ);
        if (orb >= 0) {
            GameObject& made = ObjectPool[orb];
            made.phase = side.phase;
            made.speed = WrapWord(15 * static_cast<int64_t>(EnemyShotSpeed));
            made.frameBase = 0;
            made.alpha = 100;
            made.blendMode = 1;
            BossList[1][side.entry] = orb;
        }
    }
    // The orbs' trails start at the boss wherever it goes.
    for (const OrbSide& side : OrbSides) {
        if (GameObject* orb = ObjectOfKind(BossList[1][side.entry], ObjectKind::ExpandingOrb)) {
            orb->anchorX = boss.posX;
            orb->anchorY = boss.posY;
            orb->anchorZ = boss.posZ;
        } else {
            BossList[1][side.entry] = -1;
        }
    }
    if (AttackThresholdPassed(boss)) {
        ChangeBossAttack(slot, IntoAttack2);
    }
}

void RunRain(int slot, GameObject& boss, int cx, int cy)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < OpeningWait) {
        return;
    }
    boss.hitMode = 0;
    // The interval grows as EnemyShotSpeed falls, e.g. speed 4 gives one bullet every 48 frames;
    // at 16 or more it floors at 2.
    const int interval = (16 - EnemyShotSpeed) * 4 < 2 ? 2 : (16 - EnemyShotSpeed) * 4;
    if (WordModulo(boss.age, interval) == 0) {
        // Each rain bullet aims at a random x and y 1792, then follows its script; the sound plays
        // on every interval.
        const int targetX = PickRandom(2560);
        const int bullet = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, EnemyShotSpeed, cx, cy, boss.posZ,
                                                targetX, 1792, PlayerRecord.posZ);
        if (bullet >= 0) {
            StartBossScript(ObjectPool[bullet], RainPattern, 0);
        }
        PlayShotSound(boss);
    }
    if (AttackThresholdPassed(boss)) {
        ChangeBossAttack(slot, IntoAttack3);
    }
}

// Every (16 - EnemyShotSpeed) * 2 frames, at least 2, e.g. 24 at speed 4, a mine goes toward the
// player at speed 4; its speed field is then set to 32 and its script started. No threshold is
// checked, so attack 3 never hands over here.
void RunMines(GameObject& boss, int cx, int cy)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < OpeningWait) {
        return;
    }
    boss.hitMode = 0;
    const int interval = (16 - EnemyShotSpeed) * 2 < 2 ? 2 : (16 - EnemyShotSpeed) * 2;
    if (WordModulo(boss.age, interval) != 0) {
        return;
    }
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    const int mine = SpawnShotTowardPoint(ObjectKind::MineEmitter, 4, cx, cy, boss.posZ, px, py, PlayerRecord.posZ);
    if (mine >= 0) {
        ObjectPool[mine].speed = 32;
        StartBossScript(ObjectPool[mine], MinePattern, 0);
    }
    PlayShotSound(boss);
}

// The explosion is raised by half its own height from the link's centre; the score is added, any
// lock-on on the slot dropped and the slot freed.
void Explode(int slot, GameObject& link)
{
    int cx = 0;
    int cy = 0;
    ObjectCentre(link, &cx, &cy);
    SpawnObject(ObjectKind::Explosion, cx, AddWords(cy, -(KindHeight(ObjectKind::Explosion) / 2)), link.posZ);
    PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
    PlayerRecord.score = AddWords(PlayerRecord.score, link.scoreValue);
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
    link.kind = ObjectKind::FreeSlot;
}

// A jitter link wanders about its base and pulls the four links in front of
// it into an even line toward that base.
void HangJitterLink(GameObject& link, const GameObject& carrier)
{
    if (link.age % JitterPeriod == 0) {
        const int driftX = PickRandom(180) - 90;
        const int driftY = PickRandom(180) - 90;
        link.velX = driftX;
        link.velY = driftY;
        link.velZ = 0;
    } else if (link.age % JitterPeriod == JitterHalf) {
        link.velX = 0;
        link.velY = 0;
    }
    // The offset from the base accumulates the drift and is clamped to ±400.
    link.anchorX = Clamp(static_cast<int64_t>(link.anchorX) + link.velX, -JitterReach, JitterReach);
    link.anchorY = Clamp(static_cast<int64_t>(link.anchorY) + link.velY, -JitterReach, JitterReach);

    // k is this link's own entry, and the four entries before it are the links it pulls.
    const int k = link.phase == MiddleLink ? MiddleLinkEntry : TailLinkEntry;
    int baseX = 0;
    int baseY = 0;
    if (link.phase == MiddleLink) {
        baseX = AddWords(carrier.posX, MiddleHangX);
        baseY = AddWords(carrier.posY, MiddleHangY);
    } else {
        const GameObject* middle = ListedLink(MiddleLinkEntry);
        if (middle == nullptr) {
            return;   // nothing to hang from
        }
        baseX = middle->posX;
        baseY = middle->posY;
    }
    link.posX = AddWords(baseX, link.anchorX);
    link.posY = AddWords(baseY, link.anchorY);
    // Depth falls by one per entry along the chain from the carrier.
    link.posZ = AddWords(carrier.posZ, -k);
    // The pulled links are spaced a fifth of the way each from this link toward the base: with an
    // offset of 250, stepX is -50 and links k-1 to k-4 sit 200, 150, 100 and 50 from the base.
    const int64_t stepX = (static_cast<int64_t>(baseX) - link.posX) / 5;
    const int64_t stepY = (static_cast<int64_t>(baseY) - link.posY) / 5;
    for (int i = 1; i <= LinksBetween; i++) {
        if (GameObject* between = ListedLink(k - i)) {
            between->posX = AddWords(link.posX, stepX * i);
            between->posY = AddWords(link.posY, stepY * i);
            between->posZ = AddWords(carrier.posZ, -(k - i));
        }
    }
}

// The tail shoots at the player from its own posX and posY on ticks 4, 8, 12 and 16 of each
// 120-frame cycle, with sound only for a shot made, and drops a post every 30 frames at depth
// SpawnDepth.
void FireFromTail(GameObject& tail)
{
    const int tick = WordModulo(tail.age, 120);
    if (tick >= 1 && tick <= 19 && tick % 4 == 0) {
        int px = 0;
        int py = 0;
        PlayerCentre(&px, &py);
        if (SpawnShotTowardPoint(tail.shotKind, EnemyShotSpeed, tail.posX, tail.posY, tail.posZ, px, py,
                                 PlayerRecord.posZ) >= 0) {
            PlayShotSound(tail);
        }
    }
    if (tail.age % PostPeriod == 0) {
        const int x = PostXs[(tail.age / PostPeriod) % 5];
        SpawnObject(ObjectKind::PostObstacle, x, 0, SpawnDepth);
    }
}

}  // namespace

// Riding pins the boss to its carrier at the ride offset; opening attack 1 clears both orb entries
// so RunOrbs can launch.
int UpdateBoss5(int slot)
{
    const int mines[5] = {ObjectKind::MineEmitter, -1, -1, -1, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss5, mines);
    if (standing == nullptr) {
        return -1;
    }
    GameObject& boss = *standing;
    int cx = 0;
    int cy = 0;
    ObjectCentre(boss, &cx, &cy);
    switch (boss.phase) {
    case Riding:
        if (const GameObject* carrier = Carrier()) {
            boss.posX = AddWords(carrier->posX, RideX);
            boss.posY = AddWords(carrier->posY, RideY);
            boss.posZ = carrier->posZ;
        } else {
            DismountCarrier(slot, boss, cx, cy);
        }
        break;
    case Waiting:
        break;
    case OpenAttack1:
        StartTimedAttack(Boss5Number, 1);
        StartBossScript(boss, Boss5Pattern, Boss5FightStep);
        boss.phase = Attack1;
        boss.countdown = -OrbLead;
        boss.age = 0;
        SpawnBossOrbiters(slot);
        BossList[1][LeftOrbEntry] = -1;
        BossList[1][RightOrbEntry] = -1;
        break;
    case Attack1:
        RunOrbs(slot, boss, cx, cy);
        break;
    case Attack2:
        RunRain(slot, boss, cx, cy);
        break;
    case Attack3:
        RunMines(boss, cx, cy);
        break;
    default:
        break;
    }
    return 0;
}

// While frozen the link does nothing, not even its pending sound; a link out of hit points
// explodes at once.
int UpdateBoss5ChainSegment(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Boss5ChainSegment);
    if (found == nullptr) {
        return -1;
    }
    GameObject& link = *found;
    if (BossFrozen()) {
        return -1;
    }
    PlayPendingSoundEffect(slot);
    if (link.hitPoints < 1) {
        Explode(slot, link);
        return -1;
    }
    // With the carrier present only the middle and tail links act, and the tail also fires; the
    // other links are placed by them.
    if (const GameObject* carrier = Carrier()) {
        if (link.phase == MiddleLink || link.phase == TailLink) {
            HangJitterLink(link, *carrier);
        }
        if (link.phase == TailLink) {
            FireFromTail(link);
        }
        return 0;
    }
    // Without the carrier every link stops; one whose anchor is neither the carrier nor a link
    // counts past 6 frames, then zeroes its hit points and explodes on its next update, so each
    // link goes only after the one it hangs from.
    link.velX = 0;
    link.velY = 0;
    link.velZ = 0;
    link.speed = 0;
    const bool frontHolds = ObjectOfKind(link.anchorZ, ObjectKind::Boss5Carrier) != nullptr ||
                            ObjectOfKind(link.anchorZ, ObjectKind::Boss5ChainSegment) != nullptr;
    if (!frontHolds) {
        link.timer = AddWords(link.timer, 1);
        if (link.timer > LinkBreakDelay) {
            link.hitPoints = 0;
        }
    }
    return 0;
}

// A launched mine in phase 0 spawns a trail copy at its centre on every update; copies, phase 1
// with look 1, run the mine script from step 10 and spawn nothing themselves. Nothing happens
// while frozen.
int UpdateMineEmitter(int slot)
{
    GameObject* mine = ObjectOfKind(slot, ObjectKind::MineEmitter);
    if (mine == nullptr || BossFrozen()) {
        return -1;
    }
    PlayPendingSoundEffect(slot);
    if (mine->phase != 0) {
        return 0;
    }
    int cx = 0;
    int cy = 0;
    ObjectCentre(*mine, &cx, &cy);
    const int copy = SpawnObject(ObjectKind::MineEmitter, cx, cy, mine->posZ);
    if (copy >= 0) {
        GameObject& trail = ObjectPool[copy];
        trail.phase = 1;
        trail.frameBase = 1;
        StartBossScript(trail, MinePattern, MineTrailStep);
    }
    return 0;
}
