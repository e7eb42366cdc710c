// The crash after a hit: the heroine is knocked up, falls, lies, gets up and
// flies on with a life less, or hands the input to the continue prompt or the
// game-over screen. Also the item she drops.
#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_ship.h"
#include "objects/player_side.h"
#include "objects/scroll_state.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/steering_cursors.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int ScreenWidthFine = 2560;
constexpr int GroundLineFine = 1920;
constexpr int MaxFallSpeed = 40;

// A boss attack can fill the pool with bullets; one of them makes room for
// the end-of-life screen. -1 when there is no enemy bullet to free.
int FreeOneEnemyBullet()
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        GameObject& object = ObjectPool[slot];
        if (object.kind != ObjectKind::FreeSlot && object.collisionClass == CollisionClass::EnemyBullet) {
            object.kind = ObjectKind::FreeSlot;
            return slot;
        }
    }
    return -1;
}

// Spawns the continue prompt or game over; when the pool is full a bullet
// gives way and the spawn is tried once more. -1 when that fails too.
int SpawnEndOfLifeScreen(int kind)
{
    int screen = SpawnObject(kind, 1280, -640, 0);
    if (screen < 0 && FreeOneEnemyBullet() >= 0) {
        screen = SpawnObject(kind, 1280, -640, 0);
    }
    return screen;
}

// No lives left: the continue prompt, or game over during a playback or
// without continues. Without room the crash keeps the focus and tries
// again next tick rather than ending the program.
void HandOverToEndOfLifeScreen(int slot)
{
    if (ReplayState >= ReplayStateValue::StartPlayback || PlayerState.continues <= 0) {
        const int screen = SpawnEndOfLifeScreen(ObjectKind::GameOver);
        if (screen >= 0) {
            FocusObject = screen;
        }
        return;
    }
    const int prompt = SpawnEndOfLifeScreen(ObjectKind::ContinuePrompt);
    if (prompt >= 0) {
        SavedFocusObject = slot;
        FocusObject = prompt;
    }
}

void Respawn(int slot, int w, int h)
{
    GameObject& object = ObjectPool[slot];
    PlayerState.lives--;
    object.kind = ObjectKind::PlayerShip;
    object.countdown = 120;
    object.state = 0;
    object.hitMode = 2;
    object.phase = 1;
    object.animPeriod = 4;
    HitFreezeState = 0;
    ScrollState.lateralSpeed = object.anchorX;
    ScrollState.forwardSpeed = object.anchorY;
    MoveSteeringCursor(AddWords(object.posX, w / 2), AddWords(object.posY, h / 2));
    SpawnObject(ObjectKind::NoticeCaption, -1, 0, 0);
}

// The fall of the crash and of the dropped item: at most MaxFallSpeed a tick,
// held inside the screen's width. Below the ground line (1920 - h) it rests
// at restY, and one still falling (phase 1) lands: phase 2, age 0. Returns
// whether it landed in this tick.
bool FallAndClamp(GameObject& object, int w, int h, int restY)
{
    if (object.velY > MaxFallSpeed) {
        object.velY = MaxFallSpeed;
    }
    object.posX += object.velX;
    object.posY += object.velY;
    if (object.posX < 0) {
        object.posX = 0;
    }
    if (object.posX > ScreenWidthFine - w) {
        object.posX = ScreenWidthFine - w;
    }
    if (object.posY > GroundLineFine - h) {
        object.posY = restY;
        if (object.phase == 1) {
            object.phase = 2;
            object.age = 0;
            return true;
        }
    }
    return false;
}

void RemoveDroppedItem(GameObject& crash)
{
    if (crash.anchorZ == -1) {
        return;
    }
    GameObject* item = ObjectOfKind(crash.anchorZ, ObjectKind::DroppedItem);
    if (item != nullptr) {
        item->kind = ObjectKind::FreeSlot;
        crash.anchorZ = -1;
    }
}

}  // namespace

int UpdatePlayerCrash(int slot)
{
    if (slot != FocusObject || !IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    const int w = KindWidth(ObjectKind::PlayerCrash);
    const int h = KindHeight(ObjectKind::PlayerCrash);

    if (object.phase == 0) {
        object.velY = -20;
        object.velX = 0;
        object.phase = 1;
        object.animFrame = 28;
    } else {
        object.velY++;
        object.velX = 0;
    }
    if (FallAndClamp(object, w, h, GroundLineFine - h)) {
        object.animFrame = 31;
    }

    // A phase entered here waits for the next tick before it runs: no case
    // falls through into the next one. (Phases 1 and 2 are entered above and
    // so do run in the tick they start.)
    switch (object.phase) {
    case 1:
        object.animFrame = 31;
        if (object.velY < -10) {
            object.animFrame = 28;
        } else if (object.velY < 10) {
            object.animFrame = 29;
        } else if (object.velY < 20) {
            object.animFrame = 30;
        }
        break;
    case 2:
        if (object.age % 8 == 0) {
            object.animFrame++;
        }
        if (object.animFrame >= 35) {
            object.phase = 3;
            object.age = 0;
        }
        break;
    case 3:
        if (object.age >= 60) {
            object.phase = 4;
            object.age = 0;
            MissInStageFlag = 1;
        }
        break;
    case 4:
        if (object.age % 8 == 0) {
            object.animFrame++;
        }
        if (object.animFrame == 37) {
            RemoveDroppedItem(object);
        }
        if (object.animFrame >= 39) {
            object.animFrame = 39;
            object.phase = 5;
            object.age = 0;
            if (VoiceMode != 0) {
                PlaySoundEffect(SoundId::VoiceReady, -1, -1, -1, -1);
            }
        }
        break;
    case 5:
        object.animFrame = 39;
        if (PlayerState.lives <= 0) {
            HandOverToEndOfLifeScreen(slot);
        } else if (object.age >= 60) {
            Respawn(slot, w, h);
        }
        break;
    default:
        break;
    }

    UpdateHorizonFollow(slot, object.posY + h / 2);
    CopyObjectToPlayerRecord(object);
    return 0;
}

int UpdateDroppedItem(int slot)
{
    if (!IsPoolSlot(slot)) {
        return 0;
    }
    GameObject& item = ObjectPool[slot];
    const int w = KindWidth(ObjectKind::DroppedItem);
    const int h = KindHeight(ObjectKind::DroppedItem);

    switch (item.phase) {
    case 0:
        item.velY = -28;
        item.velX = 0;
        item.phase = 1;
        break;
    case 2:
        item.velX = 0;
        item.velY = 0;
        break;
    default:
        item.velY++;
        item.velX = 0;
        break;
    }
    FallAndClamp(item, w, h, GroundLineFine - 1);   // the position is the centre

    if (item.phase == 2) {
        item.facing = 0;
        item.spinRate = 0;
    } else {
        item.spinRate = 30;
    }
    item.facing = (item.facing + item.spinRate + 360) % 360;
    return 0;
}
