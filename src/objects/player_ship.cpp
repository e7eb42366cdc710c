// The player ship: flies toward the steering point, keeps to the screen,
// counts the distance score, leans by its screen position, scrolls the world
// sideways, pulls the horizon after its height, keeps the lock-on target and
// fires on the two shot buttons.
#include "objects/player_ship.h"

#include <cstdint>

#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_shots.h"
#include "objects/player_side.h"
#include "objects/scroll_state.h"
#include "objects/sprite_sizes.h"
#include "objects/steering_cursors.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int FieldWidth = 2560;
constexpr int GroundLineY = 1920;
constexpr int LockOnRange = 80;
constexpr int LockOnTicks = 30;
constexpr int NoLockKey = 99999;

// The ship's state word.
namespace ShipState {
constexpr int Flying = 0;
constexpr int HeldToGround = 1;
constexpr int Stumbling = 3;
constexpr int TakingOff = 4;
constexpr int Landing = 5;
constexpr int GroundMode = 6;
}

// The ship's phase word: the pose the painter draws.
namespace ShipPose {
constexpr int Centre = 0;
constexpr int Standing = 1;
constexpr int FarLeft = 2;
constexpr int Left = 3;
constexpr int Right = 4;
constexpr int FarRight = 5;
constexpr int TakingOff = 6;
constexpr int Stumbling = 10;
constexpr int Landing = 11;
}

int Clamp64(int64_t v, int64_t low, int64_t high)
{
    // high below low (a sprite wider than the field) pins to high, as the
    // clamps applied one after the other do.
    if (v < low) {
        v = low;
    }
    if (v > high) {
        v = high;
    }
    return WrapWord(v);
}

bool IsLeanPose(int phase)
{
    switch (phase) {
    case ShipPose::Centre:
    case ShipPose::FarLeft:
    case ShipPose::Left:
    case ShipPose::Right:
    case ShipPose::FarRight:
        return true;
    default:
        return false;
    }
}

bool IsGroundPose(int phase)
{
    return phase == ShipPose::Standing || phase == ShipPose::Stumbling || phase == ShipPose::Landing;
}

int LeanPoseAt(int cx)
{
    if (cx < 426) {
        return ShipPose::FarLeft;
    }
    if (cx < 852) {
        return ShipPose::Left;
    }
    if (cx <= 1704) {
        return ShipPose::Centre;
    }
    if (cx <= 2130) {
        return ShipPose::Right;
    }
    return ShipPose::FarRight;
}

void StartPoseAnimation(GameObject& ship, int phase)
{
    ship.phase = phase;
    ship.timer = 0;
    ship.animFrame = 0;
    ship.animPeriod = 6;
}

void ChoosePose(GameObject& ship, int cx, int h)
{
    // The three rules apply in turn, not just the first that matches: a
    // stumble on the ground keeps pose 10 through the ground rule, and one
    // in the air gives way to the take-off.
    if (ship.state == ShipState::Stumbling) {
        ship.phase = ShipPose::Stumbling;
    }
    if (ship.posY < GroundLineY - h) {
        if (IsLeanPose(ship.phase)) {
            ship.phase = LeanPoseAt(cx);
        } else if (ship.state != ShipState::TakingOff && ship.state != ShipState::GroundMode) {
            ship.state = ShipState::TakingOff;
            StartPoseAnimation(ship, ShipPose::TakingOff);
        }
    } else if (!IsGroundPose(ship.phase)) {
        if (ship.state != ShipState::GroundMode) {
            ship.state = ShipState::Landing;
        }
        StartPoseAnimation(ship, ShipPose::Landing);
    }
}

void AnimatePoses(GameObject& ship, int cx, int cy)
{
    if (ship.animPeriod == 0) {
        return;
    }
    ship.timer = static_cast<int>((static_cast<int64_t>(ship.timer) + 1) % 65535);
    if (WordModulo(ship.timer, ship.animPeriod) == 0) {
        ship.animFrame = AddWords(ship.animFrame, 1);
    }
    if (ship.animFrame < ship.animFrameCount) {
        return;
    }
    ship.animFrame = 0;
    if (ship.state == ShipState::Stumbling) {
        ship.state = ShipState::Flying;
        ship.phase = ShipPose::Standing;
        ship.animPeriod = 4;
        MoveSteeringCursor(cx, cy);
    }
    if (ship.state == ShipState::TakingOff) {
        ship.state = ShipState::Flying;
        ship.phase = ShipPose::Centre;
        ship.animPeriod = 4;
    }
    if (ship.state == ShipState::Landing) {
        ship.state = ShipState::Flying;
        ship.phase = ShipPose::Standing;
        ship.animPeriod = 4;
    }
    if (ship.state == ShipState::GroundMode) {
        if (ship.phase == ShipPose::TakingOff) {
            ship.phase = ShipPose::Centre;
            ship.animPeriod = 4;
        } else if (ship.phase == ShipPose::Landing) {
            ship.phase = ShipPose::Standing;
            ship.animPeriod = 4;
        }
    }
}

// 0 at the centre, +10 at the left edge, -10 at the right.
int LateralSpeedAt(int cx, int w)
{
    const int64_t halfRoom = (static_cast<int64_t>(FieldWidth) - w) / 2;
    if (halfRoom == 0) {
        return 0;   // a ship as wide as the field has nowhere to lean
    }
    return WrapWord(-((static_cast<int64_t>(cx) - 1280) * 10 / halfRoom));
}

void FireShot(const GameObject& ship, int cx, int cy)
{
    const int originX = 8 * VanishingPointX;
    const int originY = 8 * HorizonY - 80;
    const int bearing = GetBearing(originX, originY, cx, cy);
    const int speed = ComputePlayerShotSpeed(GetDistance(originX, originY, cx, cy));
    if (FirePlayerShot(PlayerState.playerShotKind, cx, cy, bearing, speed, 1, 0) != -1) {
        PlaySoundEffect(SoundId::ShotFired, ship.posX, ship.posY, 10, 10);
    }
}

bool ButtonHeld(int k)
{
    return (InputFlags & KeyConfig[k]) != 0;
}

void HandleLockOn(int cx, int cy)
{
    // The target is only ever a slot number here; FirePlayerShot checks the
    // object before it links a shot, so a lock on a slot freed meanwhile
    // just runs out.
    if (PlayerState.lockOnTimer > 0) {
        PlayerState.lockOnTimer--;
    }
    if (PlayerState.lockOnTimer <= 0) {
        PlayerState.lockOnTarget = -1;
    }
    if (PlayerState.lockOnTarget < 0) {
        PlayerState.lockOnTarget = FindLockOnTarget(cx, cy, ViewDepth);
        if (PlayerState.lockOnTarget >= 0) {
            PlayerState.lockOnTimer = LockOnTicks;
            PlaySoundEffect(SoundId::LockOn, -1, -1, -1, -1);
        }
    }
}

void HandleShotButtons(const GameObject& ship, int cx, int cy)
{
    if (ButtonHeld(0)) {
        if (PlayerState.shotLatch == 0 && PlayerState.fireInhibit == 0) {
            PlayerState.shotLatch = 1;
            FireShot(ship, cx, cy);
        }
    } else {
        PlayerState.shotLatch = 0;
    }

    // The held auto shot is let go by the reload running out, in that tick.
    if (PlayerState.autoShotReload > 0) {
        PlayerState.autoShotReload--;
        if (PlayerState.autoShotReload <= 0) {
            PlayerState.autoShotLatch = 0;
        }
    }
    if (ButtonHeld(1)) {
        if (PlayerState.autoShotLatch == 0 && PlayerState.fireInhibit == 0) {
            PlayerState.autoShotLatch = 1;
            FireShot(ship, cx, cy);
            PlayerState.autoShotReload = PlayerState.autoFireInterval;
        }
    } else {
        PlayerState.autoShotLatch = 0;
        PlayerState.autoShotReload = 0;
    }
}

}  // namespace

int ComputePlayerShotSpeed(int dist)
{
    // The written rule scales by the double nearest 10/11, which lies just
    // below it: at exact multiples of 11 the truncation drops one. Formed in
    // integers so that every machine agrees.
    int64_t speed = static_cast<int64_t>(dist) * 10 / 11;
    if (dist > 0 && dist % 11 == 0) {
        speed--;
    }
    return WrapWord(speed);
}

int FindLockOnTarget(int x, int y, int refDepth)
{
    int best = -1;
    int64_t bestKey = NoLockKey;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        const GameObject& object = ObjectPool[slot];
        if (object.kind == ObjectKind::FreeSlot || object.hitMode != 0 ||
            object.collisionClass != CollisionClass::Enemy || object.lockState != 1) {
            continue;
        }
        if (GetDistance(x, y, object.screenX, object.screenY) >= LockOnRange) {
            continue;
        }
        const int64_t key = static_cast<int64_t>(object.posZ) - refDepth;
        if (key < bestKey) {
            best = slot;
            bestKey = key;
        }
    }
    return best;
}

int UpdateHorizonFollow(int slot, int centreY)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int h = KindHeight(object->kind);
    const int64_t top = (static_cast<int64_t>(centreY) - h / 2) / 8;
    const int64_t span = 240 - h / 8;
    // An object as tall as the screen leaves the horizon no room to follow.
    if (span != 0) {
        const int64_t target = 110 + top * 110 / span;
        const int64_t gap = target - HorizonY;
        int64_t step = 2 * ((gap > 0) - (gap < 0));
        if ((step < 0 ? -step : step) > (gap < 0 ? -gap : gap)) {
            step = gap;
        }
        HorizonY += static_cast<int>(step);
    }
    GroundFactor = (240 - HorizonY) / 130.0;
    return 0;
}

int UpdatePlayer(int slot)
{
    if (!IsPoolSlot(slot) || slot != FocusObject) {
        return -1;
    }
    GameObject& ship = ObjectPool[slot];
    const int w = KindWidth(ship.kind);
    const int h = KindHeight(ship.kind);
    int cx = AddWords(ship.posX, w / 2);
    int cy = AddWords(ship.posY, h / 2);

    const bool heldDown = ship.state == ShipState::HeldToGround || ship.state == ShipState::GroundMode;
    const int pointX = CursorTargetX;
    const int pointY = heldDown ? GroundLineY - h / 2 : CursorTargetY;
    const int bearing = GetBearing(cx, cy, pointX, pointY);
    const int dist = GetDistance(cx, cy, pointX, pointY);
    const int d = ship.speed < dist ? ship.speed : dist;

    int vx = TruncateWord(d * SinTable[bearing]);
    int vy = TruncateWord(-CosTable[bearing] * d);
    if (ship.state == ShipState::Stumbling) {
        vx = 0;
        vy = 0;
    }
    if (ship.state == ShipState::GroundMode) {
        vy = AddWords(ship.velY, 1);
    }
    ship.velX = vx;
    ship.velY = vy;

    ship.posX = Clamp64(static_cast<int64_t>(ship.posX) + vx, 0, FieldWidth - w);
    ship.posY = Clamp64(static_cast<int64_t>(ship.posY) + vy, 0, GroundLineY - h);

    const bool onGround = ship.posY >= GroundLineY - h;
    if (ScrollState.forwardSpeed > 0) {
        const int64_t gain = onGround ? 2 * static_cast<int64_t>(ScrollState.forwardSpeed) : ScrollState.forwardSpeed;
        PlayerRecord.score = AddWords(PlayerRecord.score, gain);
    }

    cx = AddWords(ship.posX, w / 2);
    cy = AddWords(ship.posY, h / 2);

    ChoosePose(ship, cx, h);
    AnimatePoses(ship, cx, cy);
    ScrollState.lateralSpeed = LateralSpeedAt(cx, w);
    UpdateHorizonFollow(slot, cy);
    HandleLockOn(cx, cy);
    HandleShotButtons(ship, cx, cy);

    if (ship.countdown > 0) {
        ship.countdown--;
        if (ship.countdown <= 0) {
            if (ship.state == ShipState::HeldToGround) {
                ship.state = ShipState::Flying;
                MoveSteeringCursor(cx, cy);
            }
            ship.hitMode = 0;
        }
    }

    CopyObjectToPlayerRecord(ship);
    return 0;
}
