// Painters of the objects that live on the screen rather than in the depth:
// the player figure and its crash, the fade, banners, portraits and the logo,
// the horizon pictures and the pause handler's sprite. No perspective: the
// position less the camera is used as fine units on the screen.
#include "objects/screen_painters.h"

#include <cstdint>

#include "framework/draw_queue.h"
#include "framework/screen_modes.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/sprite_drawing.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int GroundLine = 1920;
constexpr int FigureShadowWidth = 320;
constexpr int DropShadowLayer = 20;
constexpr int DropShadowOffset = 64;
constexpr int GroundShadowLayer = 12;

int ScreenX(const GameObject& object)
{
    return WrapWord(static_cast<int64_t>(object.posX) - ScrollState.cameraX);
}
int ScreenY(const GameObject& object)
{
    return WrapWord(static_cast<int64_t>(object.posY) - ScrollState.cameraY);
}

int AnimationFrame(const GameObject& object)
{
    return WrapWord(static_cast<int64_t>(object.animFrame) + object.frameBase);
}

int Layer(const GameObject& object, int offset)
{
    return WrapWord(static_cast<int64_t>(object.drawPriority) + offset);
}

// The figure's ground shadow: 40 pixels wide, flattened by GroundFactor,
// centred on the ground line, and only clearly below the horizon.
void QueueFigureShadow(const GameObject& object, int set)
{
    const int height = TruncateWord(128 * GroundFactor);
    const int64_t top = static_cast<int64_t>(ScreenY(object)) + (GroundLine - static_cast<int64_t>(object.posY)) -
                        height / 2;
    if (top < 8 * static_cast<int64_t>(HorizonY) + 40) {
        return;
    }
    const int x = ScreenX(object);
    QueueSpriteStretched(GroundShadowLayer, x, WrapWord(top), WrapWord(static_cast<int64_t>(x) + FigureShadowWidth),
                         WrapWord(top + height), SpriteSetTable[set].shadow, 1, -1, 0);
}

void QueueFigure(const GameObject& object, int set, int64_t frame)
{
    QueueSprite(Layer(object, 1), ScreenX(object), ScreenY(object), FrameHandle(SpriteSetOfKind(set), frame), 1,
                object.mirrored, -1, 0);
    QueueFigureShadow(object, set);
}

}  // namespace

int PaintScreenSpriteBlended(int slot, int alpha, int blendMode)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const SpriteSet* set = SpriteSetOfKind(object->spriteSet);
    const int pivotX = object->hitShape == 1 && set != nullptr ? set->centreX : 0;
    const int pivotY = object->hitShape == 1 && set != nullptr ? set->centreY : 0;
    QueueSpriteRotatedAboutBlended(object->drawPriority, ScreenX(*object), ScreenY(*object), pivotX, pivotY,
                                   object->scale, DrawnAngle(*object), FrameHandle(set, AnimationFrame(*object)), 1,
                                   object->mirrored, -1, alpha, blendMode, 0);
    return 0;
}

// The banner does not follow the screen shake.
int PaintBannerSprite(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const SpriteSet* set = SpriteSetOfKind(object->spriteSet);
    const int handle = FrameHandle(set, AnimationFrame(*object));
    if (object->hitShape == 1) {
        QueueSpriteRotatedAbout(object->drawPriority, ScreenX(*object), ScreenY(*object),
                                set != nullptr ? set->centreX : 0, set != nullptr ? set->centreY : 0, object->scale,
                                DrawnAngle(*object), handle, 1, object->mirrored, -1, 1);
    } else {
        QueueSprite(object->drawPriority, ScreenX(*object), ScreenY(*object), handle, 1, object->mirrored, -1, 1);
    }
    return 0;
}

// A box one pixel beyond every edge of the screen, under an alpha blend of
// the fade value, and the blend switched off above it.
int PaintScreenFade(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    QueueBlendMode(Layer(*object, -1), 1, object->phase);
    QueueBox(object->drawPriority, -8, -8, 2560, 1920, object->colour, 1, -1, 1);
    QueueBlendMode(Layer(*object, 1), 0, 0);
    return 0;
}

// Four animation frames per pose; while invincible the figure shows two
// ticks out of four.
int PaintPlayerShip(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    if (object->hitMode != 0 && (object->age / 2) % 2 == 0) {
        return 0;
    }
    QueueFigure(*object, SpriteSetId::PlayerShip,
                static_cast<int64_t>(object->animFrame) + 4 * static_cast<int64_t>(object->phase));
    return 0;
}

int PaintPlayerCrash(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    QueueFigure(*object, SpriteSetId::PlayerCrash, object->animFrame);
    return 0;
}

int PaintShadowedScreenSprite(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const SpriteSet* set = SpriteSetOfKind(object->spriteSet);
    const int pivotX = set != nullptr ? set->centreX : 0;
    const int pivotY = set != nullptr ? set->centreY : 0;
    const int x = ScreenX(*object);
    const int y = ScreenY(*object);
    QueueSpriteRotatedAbout(object->drawPriority, x, y, pivotX, pivotY, 1.0, object->facing,
                            FrameHandle(set, 0), 1, 0, -1, 0);
    QueueSpriteRotatedAbout(DropShadowLayer, WrapWord(static_cast<int64_t>(x) + DropShadowOffset),
                            WrapWord(static_cast<int64_t>(y) + DropShadowOffset), pivotX, pivotY, 1.0, object->facing,
                            FrameHandle(set, 1), 1, 0, -1, 0);
    return 0;
}

// Opaque; the stereo views are shifted sideways, so they get a copy on
// either side. The width of the horizon sets is in pixels.
int PaintHorizonBackdrop(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int handle = FrameHandle(SpriteSetOfKind(ObjectKind::HorizonBackdrop), 0);
    QueueSprite(object->drawPriority, 0, object->posY, handle, 0, 0, object->posZ, 0);
    if (StereoViewMode != 0) {
        const int shift = WrapWord(8 * static_cast<int64_t>(KindWidth(ObjectKind::HorizonBackdrop)));
        QueueSprite(object->drawPriority, WrapWord(-static_cast<int64_t>(shift)), object->posY, handle, 0, 0,
                    object->posZ, 0);
        QueueSprite(object->drawPriority, shift, object->posY, handle, 0, 0, object->posZ, 0);
    }
    return 0;
}

// Two copies side by side, so a strip scrolled sideways never shows a gap.
int PaintHorizonStrip(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int handle = FrameHandle(SpriteSetOfKind(object->kind), 0);
    const int y = WrapWord(static_cast<int64_t>(object->posY) + 40);
    const int64_t width = 8 * static_cast<int64_t>(KindWidth(object->kind));
    QueueSprite(object->drawPriority, object->posX, y, handle, 1, 0, object->posZ, 0);
    QueueSprite(object->drawPriority, WrapWord(object->posX - width), y, handle, 1, 0, object->posZ, 0);
    return 0;
}
