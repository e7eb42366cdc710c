// Boss 14's first form: a centre unit that drops from the sky onto the
// ground line, with six units bouncing about in boxes round it, each hung on
// a chain of six links. Only the loss of units and links drains the centre;
// its end brings the boss in.
//
// The centre is worth exactly what the build made: in its first update it
// takes as many hit points as units and links its lists name, so a build cut
// short by a full pool can still be destroyed.
//
// Random draws: one per box edge a unit bounces off.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss14Pattern = 17;

// Roles (the state word) and their looks in sprite set 180.
constexpr int Unit = 0;
constexpr int Centre = 10;
constexpr int Link = 20;
constexpr int UnitLook = 0;
constexpr int CentreLook = 1;
constexpr int LinkLook = 2;

constexpr int BoxCount = 6;
constexpr int LinksPerUnit = 6;
constexpr int LinkSpan = 7;          // link j hangs j sevenths of the way
constexpr int LinkFallDelay = 6;
constexpr int BuildCounted = 1;      // the centre's timer once it took its hit points

constexpr int BoxHalfWidth = 480;
constexpr int BoxHalfHeight = 960;
constexpr int BounceSpeed = 8;
constexpr int BounceKick = 16;

constexpr int ReboundLine = 2048;
constexpr int GroundLine = 1920;
constexpr int ReboundSpeed = -8;
constexpr int FlingSpeed = 256;

constexpr int PoseLength = 30;
constexpr int FireInterval = 20;

// Where each unit hangs from the centre, and where its box lies from there.
struct BoxPlace {
    int attachX;
    int attachY;
    int boxX;
    int boxY;
};
constexpr BoxPlace BoxPlaces[BoxCount] = {
    {-576, -192, -1600, -240},
    {-400, -336, -800, -400},
    {-184, -416, -240, -1040},
    {184, -416, 240, -1040},
    {400, -336, 800, -400},
    {576, -192, 1600, 240},
};

int LookOfRole(int role)
{
    switch (role) {
    case Centre:
        return CentreLook;
    case Link:
        return LinkLook;
    default:
        return UnitLook;
    }
}

int LookWidth(int look)
{
    return SpriteSetTable[ObjectKind::Boss14FirstForm].frames[SpriteSetPart::Words * look + SpriteSetPart::Width];
}

int LookHeight(int look)
{
    return SpriteSetTable[ObjectKind::Boss14FirstForm].frames[SpriteSetPart::Words * look + SpriteSetPart::Height];
}

bool IsBox(int k)
{
    return k >= 0 && k < BoxCount;
}

// The lists may name stale slots: only an element in its own role counts.
GameObject* CentreUnit()
{
    GameObject* centre = ObjectOfKind(BossList[0][0], ObjectKind::Boss14FirstForm);
    return centre != nullptr && centre->state == Centre ? centre : nullptr;
}

GameObject* UnitOfBox(int k)
{
    if (!IsBox(k)) {
        return nullptr;
    }
    GameObject* unit = ObjectOfKind(BossList[1 + k][0], ObjectKind::Boss14FirstForm);
    return unit != nullptr && unit->state == Unit && unit->phase == k ? unit : nullptr;
}

GameObject* LinkOfBox(int k, int j)
{
    if (!IsBox(k) || j < 1 || j > LinksPerUnit) {
        return nullptr;
    }
    GameObject* link = ObjectOfKind(BossList[1 + k][j], ObjectKind::Boss14FirstForm);
    return link != nullptr && link->state == Link && link->phase == k && link->countdown == j ? link : nullptr;
}

// The units made and the links hung from each of them, up to the first gap.
int CountBuild()
{
    int count = 0;
    for (int k = 0; k < BoxCount; k++) {
        if (UnitOfBox(k) == nullptr) {
            continue;
        }
        count++;
        for (int j = 1; j <= LinksPerUnit && LinkOfBox(k, j) != nullptr; j++) {
            count++;
        }
    }
    return count;
}

// The element's blast, sound and score; the lock-on let go; freed.
void BreakElement(int slot, GameObject& element, int cx, int cy, int z)
{
    SpawnObject(ObjectKind::Explosion, cx, AddWords(cy, -(KindHeight(ObjectKind::Explosion) / 2)), z);
    PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
    PlayerRecord.score = AddWords(PlayerRecord.score, element.scoreValue);
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
    element.kind = ObjectKind::FreeSlot;
}

void DrainCentre()
{
    if (GameObject* centre = CentreUnit()) {
        centre->hitPoints = AddWords(centre->hitPoints, -1);
    }
}

// The centre is gone: attack 0 is won and the boss comes in where it was.
// A centre that was built without a single unit or link (a full pool) was
// never fought: the boss comes in all the same, with no capture.
void BringInBoss(int slot, GameObject& centre, int cx, int cy, int z)
{
    const bool fought = centre.maxHitPoints > 0;
    BreakElement(slot, centre, cx, cy, z);
    if (fought) {
        CaptureTimedAttack();
    }
    CancelObjectsOfKinds(ObjectKind::EnemyBulletA, -1, -1, -1, -1);
    const int boss = SpawnObject(ObjectKind::Boss14, cx, cy, z);
    if (boss >= 0) {
        StartBossScript(ObjectPool[boss], Boss14Pattern, 0);
        const int made = SpawnObject(ObjectKind::LinkedAnimation, 1280, 960, SpawnDepth - 80);
        if (GameObject* glow = ObjectOfKind(made, ObjectKind::LinkedAnimation)) {
            glow->animPeriod = 2;
            glow->phase = boss;
            glow->state = ObjectKind::Boss14;
            glow->anchorX = 0;
            glow->anchorY = -400;
            glow->anchorZ = 0;
        }
    } else {
        BossList[0][0] = -1;
    }
    SceneWork[0] = -1;
    SceneWork[1] = -1;
}

// A link whose unit is gone stops; once the element it hangs from is gone
// too it falls away some frames later.
int LetGo(int slot, GameObject& link, int cx, int cy, int z)
{
    link.velX = 0;
    link.velY = 0;
    link.velZ = 0;
    const int k = link.phase;
    const int j = link.countdown;
    const GameObject* before = j == 1 ? UnitOfBox(k) : LinkOfBox(k, j - 1);
    if (before == nullptr) {
        link.timer = AddWords(link.timer, 1);
        if (link.timer > LinkFallDelay) {
            BreakElement(slot, link, cx, cy, z);
            DrainCentre();
        }
    }
    return -1;
}

// A unit bounces about inside its box with a fresh random sideways speed at
// each edge; the top edge stops it only while it moves up.
void BounceInBox(GameObject& unit, int cx, int cy, int centreX, int centreY)
{
    const BoxPlace& place = BoxPlaces[unit.phase];
    const int64_t bx = int64_t{centreX} + place.attachX + place.boxX;
    const int64_t by = int64_t{centreY} + place.attachY + place.boxY;
    const int halfW = LookWidth(UnitLook) / 2;
    const int halfH = LookHeight(UnitLook) / 2;
    int64_t y = cy;
    if (y < by - BoxHalfHeight && unit.velY < 0) {
        y = by - BoxHalfHeight;
        unit.posY = WrapWord(y - halfH);
        unit.velY = BounceSpeed;
        unit.velX = PickRandom(BounceKick) - BounceSpeed;
    }
    if (y > by + BoxHalfHeight) {
        unit.posY = WrapWord(by + BoxHalfHeight - halfH);
        unit.velY = -BounceSpeed;
        unit.velX = PickRandom(BounceKick) - BounceSpeed;
    }
    if (cx < bx - BoxHalfWidth) {
        unit.posX = WrapWord(bx - BoxHalfWidth - halfW);
        unit.velX = BounceSpeed;
        unit.velY = PickRandom(BounceKick) - BounceSpeed;
    } else if (cx > bx + BoxHalfWidth) {
        unit.posX = WrapWord(bx + BoxHalfWidth - halfW);
        unit.velX = -BounceSpeed;
        unit.velY = PickRandom(BounceKick) - BounceSpeed;
    }
}

// Link j on the straight line from its unit to the unit's attachment point.
void HangLink(GameObject& link, const GameObject& unit, int centreX, int centreY)
{
    const int j = link.countdown;
    const BoxPlace& place = BoxPlaces[link.phase];
    const int64_t w2 = LookWidth(LinkLook);
    const int64_t h2 = LookHeight(LinkLook);
    const int64_t ux = int64_t{unit.posX} + w2 / 2;
    const int64_t uy = int64_t{unit.posY} + h2 / 2;
    const int64_t px = int64_t{centreX} + place.attachX;
    const int64_t py = int64_t{centreY} + place.attachY;
    link.posX = WrapWord(ux + (px - ux) * j / LinkSpan - w2 / 2);
    link.posY = WrapWord(uy + (py - uy) * j / LinkSpan - h2 / 2);
}

// The centre drops, pulling the units up; at its bottom's first pass below
// the rebound line it flings them down and bounces back to rest on the
// ground line.
void FallAndBounce(GameObject& centre)
{
    const int height = LookHeight(CentreLook);
    if (centre.velY > 0) {
        for (int k = 0; k < BoxCount; k++) {
            if (GameObject* unit = UnitOfBox(k)) {
                unit->velY = AddWords(unit->velY, -1);
            }
        }
        centre.velY = AddWords(centre.velY, 1);
        if (int64_t{centre.posY} + height > ReboundLine) {
            centre.velY = ReboundSpeed;
            PlaySoundEffect(SoundId::UnitRebound, -1, -1, -1, -1);
            for (int k = 0; k < BoxCount; k++) {
                if (GameObject* unit = UnitOfBox(k)) {
                    unit->velX = 0;
                    unit->velY = FlingSpeed;
                }
            }
        }
    }
    if (centre.velY < 0 && int64_t{centre.posY} + height < GroundLine) {
        centre.posY = GroundLine - height;
        centre.velY = 0;
    }
}

// A unit shuts for half a second and opens for half a second, firing while
// open, once the opening wait is over.
void RunUnit(GameObject& unit, int cx, int cy, int z)
{
    unit.countdown = AddWords(unit.countdown, 1);
    if (unit.countdown < 0) {
        return;
    }
    unit.hitMode = 0;
    if ((unit.age / PoseLength) % 2 == 0) {
        unit.frameBase = 0;
        return;
    }
    unit.frameBase = 1;
    if (unit.age % FireInterval != 0) {
        return;
    }
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    if (SpawnShotTowardPoint(ObjectKind::EnemyBulletA, EnemyShotSpeed, cx, cy, z, px, py, PlayerRecord.posZ) >= 0 &&
        unit.shotSound >= 0) {
        PlaySoundEffect(unit.shotSound, -1, -1, -1, -1);
    }
}

}  // namespace

int UpdateBoss14FirstForm(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Boss14FirstForm);
    if (found == nullptr) {
        return -1;
    }
    GameObject& self = *found;
    if (HitFreezeState > 1) {
        return -1;
    }
    if (self.state == Centre && self.timer != BuildCounted) {
        self.hitPoints = CountBuild();
        self.maxHitPoints = self.hitPoints;
        self.timer = BuildCounted;
    }
    if (self.hitPoints > 0) {
        PlayPendingSoundEffect(slot);
    }
    const int look = LookOfRole(self.state);
    const int cx = AddWords(self.posX, LookWidth(look) / 2);
    const int cy = AddWords(self.posY, LookHeight(look) / 2);
    const int z = self.posZ;

    if (self.state == Centre && self.hitPoints <= 0) {
        BringInBoss(slot, self, cx, cy, z);
        return -1;
    }
    if (self.state == Unit && self.hitPoints <= 0) {
        BreakElement(slot, self, cx, cy, z);
        DrainCentre();
        return -1;
    }
    if (self.state == Link && UnitOfBox(self.phase) == nullptr) {
        return LetGo(slot, self, cx, cy, z);
    }

    const GameObject* centre = CentreUnit();
    const int centreX = centre != nullptr ? AddWords(centre->posX, LookWidth(CentreLook) / 2) : 0;
    const int centreY = centre != nullptr ? AddWords(centre->posY, LookHeight(CentreLook) / 2) : 0;
    switch (self.state) {
    case Unit:
        if (centre != nullptr && IsBox(self.phase)) {
            self.posZ = AddWords(centre->posZ, self.anchorZ);
            BounceInBox(self, cx, cy, centreX, centreY);
        } else {
            // Without its centre a unit has no box: it stays where it is.
            self.velX = 0;
            self.velY = 0;
        }
        break;
    case Link: {
        self.velX = 0;
        self.velY = 0;
        const GameObject* unit = UnitOfBox(self.phase);
        if (centre != nullptr && unit != nullptr && self.countdown >= 1 && self.countdown <= LinksPerUnit) {
            self.posZ = AddWords(centre->posZ, int64_t{self.countdown} - LinkSpan);
            HangLink(self, *unit, centreX, centreY);
        }
        break;
    }
    default:
        break;
    }

    self.posX = AddWords(self.posX, self.velX);
    self.posY = AddWords(self.posY, self.velY);
    self.posZ = AddWords(self.posZ, self.velZ);

    if (self.state == Centre) {
        FallAndBounce(self);
    }
    if (self.state == Unit) {
        RunUnit(self, cx, cy, z);
    }
    return 0;
}
