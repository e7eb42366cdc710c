// Boss 4: the snake of its first form, the boss with its curtains, spiral
// and minion stream, and stage 4's crawler nests with their crawlers.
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
#include "objects/scripted_motion.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

// Identifies this boss to StartTimedAttack and to both BossAttackChange entries.
constexpr int Boss4Number = 4;
// Boss script pattern: started at step 0 when the boss appears and at step 20 when attack 1 opens.
constexpr int Boss4Pattern = 60;
constexpr int Boss4FightStep = 20;
// Script pattern of the stream's minions, each started at an even step chosen at random.
constexpr int MinionPattern = 59;

// Snake words: phase 0 the head, 1 a segment.
constexpr int SnakeHead = 0;
// Values of phase on first-form objects; UpdateBoss4FirstForm runs RunHead or RunSegment by it,
// other values do nothing.
constexpr int SnakeSegment = 1;
// The head fires only while its depth stays above 100.
constexpr int HeadFireFloor = 100;
// Frames a stopped segment waits, once its anchor is no longer a first-form object, before its hit
// points are zeroed.
constexpr int SegmentBreakDelay = 6;

// Boss phases.
constexpr int OpenAttack1 = 1;
// Other phase values fall to the switch's default and do nothing.
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
// Frames the curtains and the spiral wait on their countdown before firing; also the age set when
// attack 1 opens.
constexpr int OpeningWait = 120;

// Crawler phases.
constexpr int CrawlerMoving = 0;
constexpr int CrawlerStuck = 1;   // a stopped head or a trail piece
constexpr int CrawlerDebris = 2;
// Speed of a crawler head, split into velX and velY by its angle.
constexpr int CrawlerSpeed = 72;
// Degrees turned per frame; the sign is chosen at spawn from the player's side.
constexpr int CrawlerTurn = 2;
// A head drops a trail piece on every sixth frame of its countdown.
constexpr int TrailSpacing = 6;
// Crawlers older than this many frames are freed.
constexpr int CrawlerLifetime = 600;
// A head pointing downward stops once its vertical middle passes this line.
constexpr int GroundMiddle = 1919;

// Attack 1: a column of six shots at the screen points (column * 360,
// row * 360) on these ticks of the age's 240-frame cycle.
struct Curtain {
    int tick;
    int column;
};
// E.g. tick 15 fires column 1 at points (360, 0) through (360, 1800); the second half runs back
// from column 8, skipping 5.
constexpr Curtain Curtains[] = {
    {0, 0},   {15, 1},  {30, 2},  {45, 3},  {60, 4},  {75, 5},
    {120, 8}, {135, 7}, {150, 6}, {165, 4}, {180, 3}, {195, 2},
};
// Age cycle of the curtains; rows and spacing give six targets 360 apart per column, and frameBase
// 4 marks curtain shots.
constexpr int CurtainCycle = 240;
constexpr int CurtainRows = 6;
constexpr int CurtainSpacing = 360;
constexpr int CurtainVariant = 4;

// Point the spiral turns around; its arms reach 400, 800 and 1200 from it, fired every 16 frames.
constexpr int ScreenCentreX = 1280;
constexpr int ScreenCentreY = 960;
constexpr int SpiralArm = 400;
constexpr int SpiralPeriod = 16;

// Into attack 2 clears EnemyBulletBlended shots; into attack 3 clears both EnemyBulletD and
// EnemyBulletBlended.
constexpr BossAttackChange IntoAttack2 = {
    Boss4Number, 2, {ObjectKind::EnemyBulletBlended, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 0, 6, 0};
constexpr BossAttackChange IntoAttack3 = {
    Boss4Number, 3, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1, -1, -1}, 0, Attack3, 1, 1, 1, 0, 6,
    0};

// The head shows frame 1 while velZ is at least 1. It fires only while velZ is negative and its
// depth exceeds 100, on ages whose 120-frame tick lies in 1..39 and that are multiples of 8: ticks
// 8, 16, 24 and 32, four shots a cycle. Each attempt raises the shared EnemyShotSpeed by one up to
// 5, so later shots of every kind go faster.
void RunHead(GameObject& head)
{
    head.frameBase = head.velZ >= 1 ? 1 : 0;
    const int tick = WordModulo(head.age, 120);
    if (head.velZ >= 0 || head.posZ <= HeadFireFloor || tick < 1 || tick > 39 || head.age % 8 != 0) {
        return;
    }
    if (EnemyShotSpeed < 5) {
        EnemyShotSpeed++;
    }
    int cx = 0;
    int cy = 0;
    int px = 0;
    int py = 0;
    ObjectCentre(head, &cx, &cy);
    PlayerCentre(&px, &py);
    if (SpawnShotTowardPoint(head.shotKind, EnemyShotSpeed, cx, cy, head.posZ, px, py, PlayerRecord.posZ) >= 0) {
        PlayShotSound(head);
    }
}

// While the head in BossList[0][0] stands, segments are left alone. Once it is gone each segment
// stops, drops its script and sets stepTimer 999; a segment whose anchorZ no longer holds a
// first-form object counts 7 frames and then zeroes its hit points, so each piece breaks only
// after the one it is anchored to.
void RunSegment(GameObject& segment)
{
    if (ObjectOfKind(BossList[0][0], ObjectKind::Boss4FirstForm) != nullptr) {
        return;
    }
    segment.velX = 0;
    segment.velY = 0;
    segment.velZ = 0;
    segment.speed = 0;
    segment.scriptPattern = 0;
    segment.scriptStep = 0;
    segment.stepTimer = 999;
    if (ObjectOfKind(segment.anchorZ, ObjectKind::Boss4FirstForm) == nullptr) {
        segment.timer = AddWords(segment.timer, 1);
        if (segment.timer > SegmentBreakDelay) {
            segment.hitPoints = 0;
        }
    }
}

// One sound per curtain, made or not.
void FireCurtain(const GameObject& boss, int cx, int cy, int column)
{
    // Each column aims at six points straight down the screen, y 0 to 1800.
    for (int row = 0; row < CurtainRows; row++) {
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, EnemyShotSpeed, cx, cy, boss.posZ,
                                              column * CurtainSpacing, row * CurtainSpacing, PlayerRecord.posZ);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = CurtainVariant;
        }
    }
    PlayShotSound(boss);
}

// The countdown holds the first 119 frames after the opening; after that hitMode 0 is set and each
// frame the age's tick in its 240-frame cycle is looked up in Curtains.
void RunCurtains(int slot, GameObject& boss, int cx, int cy)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < OpeningWait) {
        return;
    }
    boss.hitMode = 0;
    const int tick = WordModulo(boss.age, CurtainCycle);
    for (const Curtain& curtain : Curtains) {
        if (curtain.tick == tick) {
            FireCurtain(boss, cx, cy, curtain.column);
        }
    }
    if (AttackThresholdPassed(boss)) {
        ChangeBossAttack(slot, IntoAttack2);
        // anchorZ then carries the spiral's angle, starting at 0.
        boss.anchorZ = 0;
    }
}

// The facing is fixed to the spiral's angle and the spin cleared, so the sprite keeps that facing
// in flight.
void FireSpiralShot(const GameObject& boss, int cx, int cy, int tx, int ty, int variant, int facing)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, EnemyShotSpeed, cx, cy, boss.posZ, tx, ty,
                                          PlayerRecord.posZ);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = variant;
        ObjectPool[shot].facing = facing;
        ObjectPool[shot].spinRate = 0;
    }
}

// anchorZ keeps the spiral's angle, advanced each active frame by HalfShotSpeed and wrapped below
// 360 before AngleIndex. Every 16 frames of age one shot goes at the centre point and three pairs
// at points 400, 800 and 1200 out from it along the angle and its opposite, pair i using look i;
// only the centre shot, if made, gives the sound.
void RunSpiral(int slot, GameObject& boss, int cx, int cy)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < OpeningWait) {
        return;
    }
    boss.hitMode = 0;
    const int turn = HalfShotSpeed();
    const int a = AngleIndex(static_cast<int>((static_cast<int64_t>(boss.anchorZ) + turn) % 360));
    boss.anchorZ = a;
    if (boss.age % SpiralPeriod == 0) {
        const int centreShot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, cx, cy, boss.posZ,
                                                    ScreenCentreX, ScreenCentreY, PlayerRecord.posZ);
        if (centreShot >= 0) {
            ObjectPool[centreShot].frameBase = 0;
            PlayShotSound(boss);
        }
        for (int i = 1; i <= 3; i++) {
            const int dx = TruncateWord(i * SpiralArm * SinTable[a]);
            const int dy = TruncateWord(-i * SpiralArm * CosTable[a]);
            FireSpiralShot(boss, cx, cy, ScreenCentreX + dx, ScreenCentreY + dy, i, a);
            FireSpiralShot(boss, cx, cy, ScreenCentreX - dx, ScreenCentreY - dy, i, a);
        }
    }
    if (AttackThresholdPassed(boss)) {
        ChangeBossAttack(slot, IntoAttack3);
    }
}

void RunMinionStream(GameObject& boss, int cx, int cy)
{
    boss.hitMode = 0;
    // The interval shrinks as EnemyShotSpeed grows but never below 2: speed 5 gives a minion every
    // 5 frames, speed 8 or more every 2. Attack 3 checks no threshold, so it never hands over to
    // another attack here.
    const int interval = 10 - EnemyShotSpeed < 2 ? 2 : 10 - EnemyShotSpeed;
    if (WordModulo(boss.age, interval) != 0) {
        return;
    }
    // The path and the sound come with every tick of the stream, made or not.
    const int r = PickRandom(36);
    const int minion = SpawnObject(ObjectKind::EnemyBulletScripted, cx, cy, boss.posZ);
    if (minion >= 0) {
        StartBossScript(ObjectPool[minion], MinionPattern, 2 * r);
    }
    PlayShotSound(boss);
}

// Freeing a crawler also drops the player's lock-on if it pointed at this slot.
void FreeCrawler(int slot)
{
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
}

// Debris takes hitMode 3 and no collision class; HoldCrawlerPiece passes this state on to pieces
// anchored to a head that became debris.
void TurnIntoDebris(GameObject& crawler)
{
    crawler.phase = CrawlerDebris;
    crawler.hitMode = 3;
    crawler.collisionClass = 0;
    crawler.frameBase = 4;
}

// A trail piece is a Crawler in the stuck phase, anchored to its head's slot and left still at the
// head's position with the head's angle as both angle and facing; a failed spawn just leaves a
// gap.
void LeaveTrailPiece(int slot, const GameObject& crawler)
{
    const int piece = SpawnObject(ObjectKind::Crawler, crawler.posX, crawler.posY, crawler.posZ);
    if (piece < 0) {
        return;
    }
    GameObject& trail = ObjectPool[piece];
    trail.anchorZ = slot;
    trail.phase = CrawlerStuck;
    trail.frameBase = 2;
    trail.angle = crawler.angle;
    trail.facing = crawler.angle;
    trail.velX = 0;
    trail.velY = 0;
    trail.velZ = 0;
    trail.hitMode = 2;
}

// The head keeps its nest's depth while the nest exists. Starting at angle 0 and turning 2 degrees
// a frame either way, its angle is past 90 (92 or 268) after 46 frames; from then, pointing down,
// it stops as soon as its middle passes 1919 and becomes a stuck piece that HoldCrawlerPiece keeps
// at the nest's depth.
void MoveCrawlerHead(int slot, GameObject& crawler)
{
    if (const GameObject* nest = ObjectOfKind(crawler.anchorZ, ObjectKind::CrawlerNest)) {
        crawler.posZ = nest->posZ;
    }
    const bool pointingDown = crawler.angle >= 91 && crawler.angle <= 269;
    const int64_t middle = static_cast<int64_t>(crawler.posY) + KindHeight(ObjectKind::Crawler) / 2;
    if (pointingDown && middle > GroundMiddle) {
        crawler.velX = 0;
        crawler.velY = 0;
        crawler.speed = 0;
        crawler.phase = CrawlerStuck;
        crawler.hitMode = 2;
        crawler.frameBase = 2;
        return;
    }
    crawler.countdown = AddWords(crawler.countdown, 1);
    if (crawler.countdown % TrailSpacing == 0) {
        LeaveTrailPiece(slot, crawler);
    }
    // Adding 360 keeps a negative turn inside 0..359 before the modulo.
    crawler.angle = static_cast<int>((static_cast<int64_t>(crawler.angle) + crawler.turnRate + 360) % 360);
    if (crawler.facingFollowsAngle != 0) {
        crawler.facing = crawler.angle;
    } else {
        crawler.facing = static_cast<int>((static_cast<int64_t>(crawler.facing) + crawler.spinRate) % 360);
    }
    // A mirrored crawler has its angle reflected before the table lookup, e.g. 30 becomes 330, so
    // it turns the other way.
    const int a = AngleIndex(crawler.mirrored != 0 ? 360 - crawler.angle : crawler.angle);
    crawler.velX = TruncateWord(crawler.speed * SinTable[a]);
    crawler.velY = TruncateWord(-crawler.speed * CosTable[a]);
}

// A trail piece rides with its head, a stopped head with its nest.
void HoldCrawlerPiece(GameObject& piece)
{
    // A trail piece's anchor is a crawler head, a stopped head's anchor is its nest; with neither,
    // the piece keeps its place.
    const GameObject* parent = ObjectOfKind(piece.anchorZ, ObjectKind::Crawler);
    if (parent == nullptr) {
        parent = ObjectOfKind(piece.anchorZ, ObjectKind::CrawlerNest);
    }
    if (parent == nullptr) {
        return;
    }
    piece.posZ = parent->posZ;
    // Debris spreads from a head only to the pieces anchored to it.
    if (parent->kind == ObjectKind::Crawler && parent->phase == CrawlerDebris) {
        TurnIntoDebris(piece);
    }
}

}  // namespace

// Boss4FirstForm covers the snake's head and segments. When called on a slot that no longer holds
// one and that slot is the head's entry BossList[0][0], it cancels EnemyBulletA shots, captures
// the timed attack and spawns boss 4 at the old head's centre with its script at step 0.
int UpdateBoss4FirstForm(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& form = ObjectPool[slot];
    if (form.kind != ObjectKind::Boss4FirstForm) {
        if (slot == BossList[0][0]) {
            // The head is gone: the snake falls apart and the boss comes in.
            CancelObjectsOfKinds(ObjectKind::EnemyBulletA, -1, -1, -1, -1);
            CaptureTimedAttack();
            int cx = 0;
            int cy = 0;
            ObjectCentre(form, &cx, &cy);
            const int boss = SpawnObject(ObjectKind::Boss4, cx, cy, form.posZ);
            if (boss >= 0) {
                StartBossScript(ObjectPool[boss], Boss4Pattern, 0);
            }
        }
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    // Each frame the form drifts sideways with the lateral scroll, eight units per unit of scroll
    // speed.
    form.posX = AddWords(form.posX, static_cast<int64_t>(ScrollState.lateralSpeed) * 8);
    switch (form.phase) {
    case SnakeHead:
        RunHead(form);
        break;
    case SnakeSegment:
        RunSegment(form);
        break;
    default:
        break;
    }
    return 0;
}

// StandingBoss, given the EnemyBulletScripted minions, returns nullptr and this update -1 when
// boss 4 cannot act this frame; phase 1 then sets attack 1 up in a single frame.
int UpdateBoss4(int slot)
{
    const int minions[5] = {ObjectKind::EnemyBulletScripted, -1, -1, -1, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss4, minions);
    if (standing == nullptr) {
        return -1;
    }
    GameObject& boss = *standing;
    int cx = 0;
    int cy = 0;
    ObjectCentre(boss, &cx, &cy);
    switch (boss.phase) {
    case OpenAttack1:
        StartTimedAttack(Boss4Number, 1);
        StartBossScript(boss, Boss4Pattern, Boss4FightStep);
        boss.phase = Attack1;
        boss.countdown = 0;
        // The age starts at OpeningWait rather than 0.
        boss.age = OpeningWait;
        boss.hitMode = 2;
        SpawnBossOrbiters(slot);
        break;
    case Attack1:
        RunCurtains(slot, boss, cx, cy);
        break;
    case Attack2:
        RunSpiral(slot, boss, cx, cy);
        break;
    case Attack3:
        RunMinionStream(boss, cx, cy);
        break;
    default:
        break;
    }
    return 0;
}

// A nest launches one crawler: it waits in phase 0 for an age that is a multiple of 10, then sets
// phase 1 even if the spawn fails. The head starts at the nest's bottom centre with angle 0,
// turning -2 when the player is left of it and 2 otherwise, anchored to the nest.
int UpdateCrawlerNest(int slot)
{
    GameObject* nest = ObjectOfKind(slot, ObjectKind::CrawlerNest);
    if (nest == nullptr || BossFrozen()) {
        return -1;
    }
    if (nest->phase != 0 || nest->age % 10 != 0) {
        return 0;
    }
    nest->phase = 1;
    const int x = AddWords(nest->posX, KindWidth(ObjectKind::CrawlerNest) / 2);
    const int y = AddWords(nest->posY, static_cast<int64_t>(KindHeight(ObjectKind::CrawlerNest)) - 1);
    const int crawler = SpawnObject(ObjectKind::Crawler, x, y, nest->posZ);
    if (crawler < 0) {
        return 0;
    }
    GameObject& head = ObjectPool[crawler];
    head.countdown = 0;
    head.speed = CrawlerSpeed;
    head.angle = 0;
    head.turnRate = PlayerRecord.posX < head.posX ? -CrawlerTurn : CrawlerTurn;
    head.anchorZ = slot;
    return 0;
}

// Returns -1 when the slot holds no crawler or stops holding one after UpdateGroundObject, and
// while frozen; debris returns 0 before the freeze check and the lifetime check, so here it is
// only moved by UpdateGroundObject.
int UpdateCrawler(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Crawler);
    if (found == nullptr) {
        return -1;
    }
    GameObject& crawler = *found;
    // Only moving heads are checked here; the score is added once, since the phase change keeps
    // this branch from running again.
    if (crawler.phase == CrawlerMoving && crawler.hitPoints < 1) {
        // Shot before it landed: it stays as harmless debris.
        crawler.hitPoints = 1;
        crawler.velX = 0;
        crawler.velY = 0;
        crawler.velZ = 0;
        crawler.turnRate = 0;
        TurnIntoDebris(crawler);
        PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
        PlayerRecord.score = AddWords(PlayerRecord.score, crawler.scoreValue);
    }
    UpdateGroundObject(slot);
    if (crawler.kind != ObjectKind::Crawler) {
        return -1;
    }
    if (crawler.phase == CrawlerDebris) {
        return 0;
    }
    if (BossFrozen()) {
        return -1;
    }
    switch (crawler.phase) {
    case CrawlerMoving:
        MoveCrawlerHead(slot, crawler);
        break;
    case CrawlerStuck:
        HoldCrawlerPiece(crawler);
        break;
    default:
        break;
    }
    // Outside depth 0..FarDepthLimit or past 600 frames the crawler is freed, also clearing any
    // lock-on on it.
    if (crawler.posZ < 0 || crawler.posZ > FarDepthLimit || crawler.age > CrawlerLifetime) {
        FreeCrawler(slot);
        return -1;
    }
    return 0;
}
