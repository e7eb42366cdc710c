// The invisible steering cursors: the input moves the cursor, and the ship
// or her mount flies toward the point it writes into CursorTargetX/Y.
#include "objects/steering_cursors.h"

#include <cstdint>

#include "framework/geometry.h"
#include "framework/input.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_side.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int FieldWidth = 2560;
constexpr int GroundLineY = 1920;

// The margins are half the player's size; a cursor past one comes to rest a
// unit beyond it. The new point is taken in 64 bits so that no step can wrap
// a cursor across the field.
void PlaceCursor(GameObject& cursor, int64_t x, int64_t y)
{
    const int halfW = KindWidth(ObjectKind::PlayerShip) / 2;
    const int halfH = KindHeight(ObjectKind::PlayerShip) / 2;
    if (x < halfW) {
        x = halfW - 1;
    }
    if (y < halfH) {
        y = halfH - 1;
    }
    if (x > FieldWidth - halfW) {
        x = FieldWidth - halfW + 1;
    }
    if (y > GroundLineY - halfH) {
        y = GroundLineY - halfH + 1;
    }
    cursor.posX = WrapWord(x);
    cursor.posY = WrapWord(y);
    CursorTargetX = cursor.posX;
    CursorTargetY = cursor.posY;
}

// Down wins over Up and Left over Right; -1 without a direction.
int DirectionOfInput(int flags)
{
    int direction = -1;
    if ((flags & GameButton::Up) != 0) {
        direction = 0;
    }
    if ((flags & GameButton::Down) != 0) {
        direction = 180;
    }
    if ((flags & GameButton::Right) != 0) {
        direction = 90;
        if ((flags & GameButton::Up) != 0) {
            direction = 45;
        }
        if ((flags & GameButton::Down) != 0) {
            direction = 135;
        }
    }
    if ((flags & GameButton::Left) != 0) {
        direction = 270;
        if ((flags & GameButton::Up) != 0) {
            direction = 315;
        }
        if ((flags & GameButton::Down) != 0) {
            direction = 225;
        }
    }
    return direction;
}

}  // namespace

GameObject* SteeringCursor()
{
    GameObject* cursor = ObjectOfKind(CrosshairObject, ObjectKind::DigitalCursor);
    return cursor != nullptr ? cursor : ObjectOfKind(CrosshairObject, ObjectKind::AnalogCursor);
}

void MoveSteeringCursor(int x, int y)
{
    GameObject* cursor = SteeringCursor();
    if (cursor != nullptr) {
        cursor->posX = x;
        cursor->posY = y;
    }
}

int UpdateDigitalCursor(int slot)
{
    GameObject* cursor = LiveObject(slot);
    if (cursor == nullptr) {
        return 0;
    }
    const int direction = DirectionOfInput(InputFlags);
    int vx = 0;
    int vy = 0;
    if (direction >= 0) {
        vx = TruncateWord(cursor->speed * SinTable[direction]);
        vy = TruncateWord(-CosTable[direction] * cursor->speed);
        if (PitchInversion == 1) {
            vy = WrapWord(-static_cast<int64_t>(vy));
        }
    }
    cursor->velX = vx;
    cursor->velY = vy;
    PlaceCursor(*cursor, static_cast<int64_t>(cursor->posX) + vx, static_cast<int64_t>(cursor->posY) + vy);
    return 0;
}

int UpdateAnalogCursor(int slot)
{
    GameObject* cursor = LiveObject(slot);
    if (cursor == nullptr) {
        return 0;
    }
    // A resting stick leaves the cursor wherever another routine put it.
    if (cursor->anchorX == StickX && cursor->anchorY == StickY) {
        return 0;
    }
    cursor->anchorX = StickX;
    cursor->anchorY = StickY;
    const int x = TruncateWord(1280 + 1.6 * StickX);
    const int y = PitchInversion == 1 ? TruncateWord(960 - 1.6 * StickY) : TruncateWord(960 + 1.6 * StickY);
    PlaceCursor(*cursor, x, y);
    return 0;
}
