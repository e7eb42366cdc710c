// The mounts the heroine rides: the flying mount (bonus stage 6, staff roll)
// and the ground vehicle (bonus stage 13, final stage). A mount runs its
// script until the script asks for boarding; the transfer object then jumps
// the heroine onto it and the mount is steered until its phase becomes 4,
// when she jumps back down and a new ship takes over.
#include <algorithm>
#include <cstdint>

#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_ship.h"
#include "objects/player_side.h"
#include "objects/scripted_motion.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/steering_cursors.h"
#include "objects/word_arithmetic.h"
#include "platform/platform.h"

namespace {

constexpr int ScreenWidthFine = 2560;
constexpr int GroundLineFine = 1920;
constexpr int ScreenCentreX = 1280;

// The heroine sits this far behind the ground vehicle's centre.
constexpr int VehicleSeatOffsetX = 128;
// She lands on the vehicle's seat, above its centre.
constexpr int VehicleLandingRise = 256;

constexpr int JumpUpSpeed = -120;
constexpr int JumpGravity = 8;
constexpr int BoardedMountSpeed = 32;
constexpr int DismountHoldTicks = 240;

constexpr int VehicleTopSpeed = 30;
constexpr int VehicleGravity = 8;
constexpr int VehicleBounceSpeed = 80;
constexpr int VehicleLiftLowest = -150;
constexpr int VehicleLiftSettle = 3;

// The scripted ride of the ground vehicle.
constexpr int MountScriptPattern = 49;
constexpr int ScriptedRideFirstStep = 80;

// Ramp gates register in SceneWork 30-32 every tick; the vehicle clears
// them (and word 40) after use.
constexpr int LandingRampWord = 30;
constexpr int LiftingRampWord = 31;
constexpr int ThirdRampWord = 32;
constexpr int RampWord40 = 40;

namespace MountPhase {
constexpr int Scripted = 0;
constexpr int Boarding = 1;
constexpr int Carrying = 2;
constexpr int Steered = 3;
constexpr int RideOver = 4;
constexpr int BoardingForRide = 50;
constexpr int CarryingForRide = 51;
constexpr int RideStart = 52;
constexpr int Ride = 53;
}

namespace TransferPhase {
constexpr int JumpOff = 0;
constexpr int Rising = 1;
constexpr int Falling = 2;
constexpr int Riding = 3;
constexpr int JumpDown = 4;
constexpr int FallingToGround = 5;
}

int Sign64(int64_t v)
{
    return (v > 0) - (v < 0);
}

GameObject* MountInSlot(int slot)
{
    GameObject* mount = ObjectOfKind(slot, ObjectKind::FlyingMount);
    return mount != nullptr ? mount : ObjectOfKind(slot, ObjectKind::GroundVehicle);
}

void AddDistanceScore()
{
    if (ScrollState.forwardSpeed > 0) {
        PlayerRecord.score = AddWords(PlayerRecord.score, ScrollState.forwardSpeed);
    }
}

// An effect without a loaded sound reports -1, which counts as sounding:
// only an effect known to be silent is started again.
bool EffectSounding(int soundId)
{
    return IsSoundPlaying(SoundEffectHandles[soundId]) != 0;
}

// Phase 1 (or 50): the ship gives way to the transfer object that jumps the
// heroine onto the mount, and the mount's script runs on for the jump.
int BoardMount(int slot, int carryingPhase)
{
    // A hit in the tick the script asked for boarding leaves the crash
    // object holding the focus; it must finish its sequence first.
    if (HitFreezeState > 1) {
        return -1;
    }
    GameObject& mount = ObjectPool[slot];
    const int kind = mount.kind;
    UpdateScriptedObject(slot);
    if (mount.kind != kind) {
        return -1;   // its own step removed it: nobody boards
    }
    const int cx = AddWords(PlayerRecord.posX, KindWidth(ObjectKind::PlayerShip) / 2);
    const int cy = AddWords(PlayerRecord.posY, KindHeight(ObjectKind::PlayerShip) / 2);
    // Without room for the transfer nobody would carry her: the ship stays
    // and boarding is tried again next tick.
    if (SpawnObject(ObjectKind::MountTransfer, cx, cy, PlayerRecord.posZ) < 0) {
        return -1;
    }
    // The focus may be -1 or name something else by now: only the ship goes.
    GameObject* ship = ObjectOfKind(FocusObject, ObjectKind::PlayerShip);
    if (ship != nullptr) {
        ship->kind = ObjectKind::FreeSlot;
    }
    FocusObject = -1;
    ScrollState.lateralSpeed = 0;
    mount.phase = carryingPhase;
    return UpdateScriptedObject(slot);
}

int SteerFlyingMount(int slot)
{
    if (slot != FocusObject) {
        return -1;
    }
    GameObject& mount = ObjectPool[slot];
    const int halfHeight = KindHeight(mount.kind) / 2;

    const int bearing = AngleIndex(GetBearing(mount.posX, mount.posY, CursorTargetX, CursorTargetY));
    const int distance = GetDistance(mount.posX, mount.posY, CursorTargetX, CursorTargetY);
    const int reach = std::min(mount.speed, distance);
    const int ax = TruncateWord(reach * SinTable[bearing]);
    const int ay = TruncateWord(-CosTable[bearing] * reach);
    mount.velX = AddWords(mount.velX, 2 * GetSign(ax));
    mount.velY = AddWords(mount.velY, 2 * GetSign(ay));

    mount.posX = AddWords(mount.posX, mount.velX);
    mount.posY = AddWords(mount.posY, mount.velY);
    if (mount.posX < 0) {
        mount.posX = 0;
        mount.velX = 0;
    }
    if (mount.posY < halfHeight) {
        mount.posY = halfHeight;
        mount.velY = 0;
    }
    if (mount.posX > ScreenWidthFine) {
        mount.posX = ScreenWidthFine;
        mount.velX = 0;
    }
    if (mount.posY > GroundLineFine - halfHeight) {
        mount.posY = GroundLineFine - halfHeight;
        mount.velY = 0;
    }

    AddDistanceScore();
    // The digital cursor then sets the steering point one step from the
    // mount in the held direction.
    MoveSteeringCursor(mount.posX, mount.posY);
    UpdateHorizonFollow(slot, mount.posY);
    CopyObjectToPlayerRecord(mount);
    return 0;
}

// A bounce at a quarter of the speed when falling fast, else a stop.
void LandVehicle(GameObject& vehicle)
{
    if (vehicle.velY > VehicleBounceSpeed) {
        vehicle.velY = vehicle.velY / -4;
    } else {
        vehicle.velY = 0;
        vehicle.anchorY = 0;
    }
}

// The vehicle's position x and its centre y lie strictly inside the gate's box.
bool InsideRampGate(const GameObject& gate, const GameObject& vehicle, int halfHeight)
{
    const int64_t x = vehicle.posX;
    const int64_t cy = static_cast<int64_t>(vehicle.posY) + halfHeight;
    return static_cast<int64_t>(gate.posX) + gate.hitX1 < x && x < static_cast<int64_t>(gate.posX) + gate.hitX2 &&
           static_cast<int64_t>(gate.posY) + gate.hitY1 < cy && cy < static_cast<int64_t>(gate.posY) + gate.hitY2;
}

void SteerVehicleSideways(GameObject& vehicle)
{
    // A playback always steers with the digital cursor whatever the
    // viewer's stick setting, so the cursor kind picks the branch.
    if (ObjectOfKind(CrosshairObject, ObjectKind::AnalogCursor) != nullptr) {
        const int64_t dx = static_cast<int64_t>(CursorTargetX) - ScreenCentreX;
        const int64_t magnitude = dx < 0 ? -dx : dx;
        // XOR, not a square: the wanted speed runs 2, 3, 0, 1, 6, 7, 4, 5, ...
        const int64_t wanted = Sign64(dx) * ((magnitude / 32) ^ 2);
        vehicle.velX = AddWords(vehicle.velX, Sign64(wanted - vehicle.velX));
        return;
    }
    const GameObject* cursor = SteeringCursor();
    const int cursorX = cursor != nullptr ? cursor->posX : CursorTargetX;
    const int held = Sign64(static_cast<int64_t>(cursorX) - ScreenCentreX);
    if (held != 0) {
        vehicle.velX = AddWords(vehicle.velX, held);
    } else {
        vehicle.velX = AddWords(vehicle.velX, -GetSign(vehicle.velX));
    }
    vehicle.velX = std::clamp(vehicle.velX, -VehicleTopSpeed, VehicleTopSpeed);
}

int SteerGroundVehicle(int slot)
{
    if (slot != FocusObject) {
        return -1;
    }
    GameObject& vehicle = ObjectPool[slot];
    const int halfHeight = KindHeight(vehicle.kind) / 2;

    // The vehicle keeps the screen centre and moves the world instead.
    vehicle.posX = ScreenCentreX;
    SteerVehicleSideways(vehicle);

    vehicle.velY = AddWords(vehicle.velY, VehicleGravity);
    if (static_cast<int64_t>(vehicle.posY) + vehicle.velY > GroundLineFine - halfHeight) {
        vehicle.posY = GroundLineFine - halfHeight;
        LandVehicle(vehicle);
    }
    const GameObject* landing = ObjectOfKind(SceneWork[LandingRampWord], ObjectKind::RampGate);
    if (landing != nullptr && InsideRampGate(*landing, vehicle, halfHeight)) {
        vehicle.posY = AddWords(landing->posY, -halfHeight);
        LandVehicle(vehicle);
    }
    const GameObject* lifting = ObjectOfKind(SceneWork[LiftingRampWord], ObjectKind::RampGate);
    if (lifting != nullptr && InsideRampGate(*lifting, vehicle, halfHeight)) {
        const int64_t lift = static_cast<int64_t>(lifting->posY) + lifting->hitY1 -
                             (static_cast<int64_t>(vehicle.posY) + halfHeight);
        vehicle.anchorY = static_cast<int>(std::clamp<int64_t>(lift, VehicleLiftLowest, 0));
    } else {
        vehicle.anchorY = AddWords(vehicle.anchorY, -VehicleLiftSettle * GetSign(vehicle.anchorY));
        vehicle.anchorY = std::clamp(vehicle.anchorY, VehicleLiftLowest, 0);
    }
    vehicle.posY = AddWords(vehicle.posY, vehicle.velY);

    ScrollState.lateralSpeed = WrapWord(-static_cast<int64_t>(vehicle.velX) / 2);
    AddDistanceScore();

    if (!EffectSounding(SoundId::VehicleEngine)) {
        PlaySoundEffect(SoundId::VehicleEngine, -1, -1, -1, -1);
    }
    if ((vehicle.velX == -VehicleTopSpeed || vehicle.velX == VehicleTopSpeed) &&
        !EffectSounding(SoundId::VehicleSteerLimit)) {
        PlaySoundEffect(SoundId::VehicleSteerLimit, -1, -1, -1, -1);
    }

    MoveSteeringCursor(vehicle.posX, vehicle.posY);
    UpdateHorizonFollow(slot, 0);
    CopyObjectToPlayerRecord(vehicle);

    // Only gates that register again in the next tick count.
    SceneWork[LandingRampWord] = -1;
    SceneWork[LiftingRampWord] = -1;
    SceneWork[ThirdRampWord] = -1;
    SceneWork[RampWord40] = -1;
    return 0;
}

// The seat on the mount that the heroine jumps to and rides on.
int SeatX(const GameObject& mount)
{
    return mount.kind == ObjectKind::GroundVehicle ? AddWords(mount.posX, -VehicleSeatOffsetX) : mount.posX;
}

void StartJumpDown(GameObject& transfer)
{
    transfer.animFrameCount = 1;
    transfer.frameBase = 0;
    transfer.phase = TransferPhase::JumpDown;
    transfer.posZ = ViewDepth;
}

// The mount the heroine jumps to or rides on is gone (SceneWork[0] cleared
// or reused, the mount removed, or the ridden mount hit and turned into the
// crash object). Whoever holds the focus now carries on as the heroine; with
// nobody holding it she jumps down and a new ship takes over.
bool LeaveLostMount(GameObject& transfer)
{
    if (LiveObject(FocusObject) != nullptr) {
        transfer.kind = ObjectKind::FreeSlot;
        return true;
    }
    StartJumpDown(transfer);
    return false;
}

void JumpOntoMount(GameObject& transfer, GameObject& mount, int mountSlot)
{
    const bool vehicle = mount.kind == ObjectKind::GroundVehicle;
    if (transfer.phase == TransferPhase::JumpOff) {
        transfer.velY = JumpUpSpeed;
        transfer.phase = TransferPhase::Rising;
    }
    if (transfer.phase == TransferPhase::Rising) {
        const int64_t gap = static_cast<int64_t>(SeatX(mount)) - transfer.posX;
        transfer.velX = WrapWord(vehicle ? gap / 10 : gap / 30);
        transfer.velY = AddWords(transfer.velY, JumpGravity);
        if (transfer.velY >= 0) {
            transfer.phase = TransferPhase::Falling;
        }
        return;
    }
    // Falling onto the mount.
    if (vehicle) {
        transfer.posZ = AddWords(mount.posZ, 2);
    }
    transfer.velX = WrapWord((static_cast<int64_t>(SeatX(mount)) - transfer.posX) / 10);
    transfer.velY = AddWords(transfer.velY, JumpGravity);
    const int64_t landingY = vehicle ? static_cast<int64_t>(mount.posY) - VehicleLandingRise : mount.posY;
    if (transfer.posY >= landingY) {
        transfer.phase = TransferPhase::Riding;
        transfer.animFrameCount = 4;
        transfer.frameBase = 1;
        MoveSteeringCursor(transfer.posX, transfer.posY);
        mount.phase = AddWords(mount.phase, 1);
        mount.hitMode = 0;
        mount.speed = BoardedMountSpeed;
        FocusObject = mountSlot;
    }
}

void RideMount(GameObject& transfer, const GameObject& mount)
{
    const bool vehicle = mount.kind == ObjectKind::GroundVehicle;
    transfer.posX = SeatX(mount);
    transfer.posY = mount.posY;
    transfer.posZ = AddWords(mount.posZ, vehicle ? 3 : 1);
    transfer.velX = 0;
    transfer.velY = 0;
    if (mount.phase == MountPhase::RideOver) {
        StartJumpDown(transfer);
    }
}

// Returns true when the transfer object is gone.
bool JumpDownToGround(GameObject& transfer)
{
    if (transfer.phase == TransferPhase::JumpDown) {
        transfer.velY = JumpUpSpeed;
        transfer.phase = TransferPhase::FallingToGround;
    }
    transfer.velX = WrapWord((static_cast<int64_t>(ScreenCentreX) - transfer.posX) / 30);
    transfer.velY = AddWords(transfer.velY, JumpGravity);
    if (transfer.posY < GroundLineFine - KindHeight(transfer.spriteSet) / 2) {
        return false;
    }
    const int ship = SpawnObject(ObjectKind::PlayerShip, transfer.posX, transfer.posY, 0);
    if (ship < 0) {
        // No room for the ship: she waits on the ground until there is.
        transfer.velX = 0;
        transfer.velY = 0;
        return false;
    }
    ObjectPool[ship].state = 1;
    ObjectPool[ship].countdown = DismountHoldTicks;
    FocusObject = ship;
    MoveSteeringCursor(transfer.posX, transfer.posY);
    transfer.kind = ObjectKind::FreeSlot;
    return true;
}

void AnimateTransfer(GameObject& transfer)
{
    transfer.facing = static_cast<int>((static_cast<int64_t>(transfer.facing) + transfer.spinRate) % 360);
    if (transfer.animPeriod != 0 && WordModulo(transfer.age, transfer.animPeriod) == 0) {
        transfer.animFrame = AddWords(transfer.animFrame, 1);
    }
}

}  // namespace

int UpdateFlyingMount(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    switch (ObjectPool[slot].phase) {
    case MountPhase::Scripted:
    case MountPhase::Carrying:
    case MountPhase::RideOver:
        return UpdateScriptedObject(slot);
    case MountPhase::Boarding:
        return BoardMount(slot, MountPhase::Carrying);
    default:
        return SteerFlyingMount(slot);
    }
}

int UpdateGroundVehicle(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& vehicle = ObjectPool[slot];
    switch (vehicle.phase) {
    case MountPhase::Scripted:
    case MountPhase::Carrying:
    case MountPhase::RideOver:
    case MountPhase::CarryingForRide:
    case MountPhase::Ride:
        return UpdateScriptedObject(slot);
    case MountPhase::Boarding:
        return BoardMount(slot, MountPhase::Carrying);
    case MountPhase::BoardingForRide:
        return BoardMount(slot, MountPhase::CarryingForRide);
    case MountPhase::RideStart:
        vehicle.phase = MountPhase::Ride;
        vehicle.scriptPattern = MountScriptPattern;
        vehicle.scriptStep = ScriptedRideFirstStep - 1;
        vehicle.stepTimer = 1;
        return UpdateScriptedObject(slot);
    default:
        return SteerGroundVehicle(slot);
    }
}

int UpdateMountTransfer(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& transfer = ObjectPool[slot];
    AnimateTransfer(transfer);
    if (transfer.animFrame >= transfer.animFrameCount) {
        transfer.animFrame = 0;
        if (transfer.animLoop == 0) {
            transfer.kind = ObjectKind::FreeSlot;
            return -1;
        }
    }
    if (HitFreezeState > 1) {
        return -1;
    }

    switch (transfer.phase) {
    case TransferPhase::JumpOff:
    case TransferPhase::Rising:
    case TransferPhase::Falling:
    case TransferPhase::Riding: {
        const int mountSlot = SceneWork[0];
        GameObject* mount = MountInSlot(mountSlot);
        if (mount == nullptr) {
            if (LeaveLostMount(transfer)) {
                return -1;
            }
        } else if (transfer.phase == TransferPhase::Riding) {
            RideMount(transfer, *mount);
        } else {
            JumpOntoMount(transfer, *mount, mountSlot);
        }
        break;
    }
    case TransferPhase::JumpDown:
    case TransferPhase::FallingToGround:
        if (JumpDownToGround(transfer)) {
            return -1;
        }
        break;
    default:
        break;
    }

    transfer.posX = AddWords(transfer.posX, transfer.velX);
    transfer.posY = AddWords(transfer.posY, transfer.velY);
    if (transfer.posZ > SpawnDepth) {
        transfer.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}
