/*
 * Collects each frame's drawing as requests in a fixed pool and draws them later in layer order.
 * The Queue functions turn fine units (1/8 pixel) into pixels by dividing by 8, then append
 * through AppendDrawRequest, which also writes a sort key to DrawOrderList. FlushDrawQueue sorts
 * the keys and hands each request to ExecuteDrawRequest once, or twice for a stereo pair.
 * ClearDrawQueue must run before a frame's requests are queued and FlushDrawQueue after them. At
 * execution, StereoEyeX and the screen-shake offsets decide how far each request is moved.
 */
#include "framework/draw_queue.h"

#include <algorithm>

#include "framework/geometry.h"
#include "framework/screen_modes.h"
#include "objects/ground_plane.h"
#include "platform/platform.h"

DrawRequest DrawRequestPool[DrawRequestCapacity];
int DrawRequestCount = 0;

// A request that has never been filled.
static const struct UnfilledRequests {
    // Runs at static initialisation, so every pool entry reads as layer -1, depth -1, handle -1,
    // scale 1.0 and blend parameter 255 until it is first overwritten.
    UnfilledRequests()
    {
        for (DrawRequest& request : DrawRequestPool) {
            request = DrawRequest{-1, 0, 0, 0, -1, -1, 0, 0, 1.0, 0.0, 1, 0, 255, 0, 0};
        }
    }
} UnfilledRequestsInitialiser;
int DrawOrderList[DrawRequestCapacity];
int StereoEyeX = 160;
int ScreenShakeX = 0;
int ScreenShakeY = 0;

void ClearDrawQueue()
{
    // Only the count is reset; old requests stay in the pool and are overwritten as new ones are
    // appended.
    DrawRequestCount = 0;
}

int AppendDrawRequest(int layer, int kind, int x, int y, int depth, int handle, int x2, int y2,
                      double scale, double angle, int trans, int turn, int blendParam,
                      int blendMode, int fixed)
{
    // A full pool drops the request and returns -1, which the Queue functions pass on, so a frame
    // with more than 3000 requests loses its last ones.
    if (DrawRequestCount >= DrawRequestCapacity) {
        return -1;
    }
    int index = DrawRequestCount;
    DrawRequestPool[index] = DrawRequest{layer, kind, x, y, depth, handle, x2, y2, scale, angle,
                                         trans, turn, blendParam, blendMode, fixed};
    // (layer << 16) + index without shifting a negative layer; unsigned
    // arithmetic keeps layers outside -32768..32767 from overflowing.
    DrawOrderList[index] = static_cast<int>(static_cast<unsigned int>(layer) * 65536u + static_cast<unsigned int>(index));
    // The request counts only once its key is written. For example, layer 3 at index 5 gets key 3
    // x 65536 + 5 = 196613, and layer -1 at index 5 gets -65531, which sorts before every layer-0
    // key.
    DrawRequestCount = index + 1;
    return 0;
}

int QueueSprite(int layer, int x, int y, int handle, int trans, int turn, int depth, int fixed)
{
    // Coordinates divide toward zero: x = 12 gives pixel 1 and x = -12 gives -1. Depth and fixed
    // are stored as given.
    return AppendDrawRequest(layer, DrawRequestKind::Sprite, x / 8, y / 8, depth, handle, 0, 0,
                             1.0, 0.0, trans, turn, 255, 0, fixed);
}

int QueueSpriteRotatedAbout(int layer, int x, int y, int cx, int cy, double scale, double angleDeg,
                            int handle, int trans, int turn, int depth, int fixed)
{
    // The centre cx, cy is stored in x2, y2 in pixels and the angle in radians. ExecuteDrawRequest
    // passes the centre on without the offsets it adds to the position.
    return AppendDrawRequest(layer, DrawRequestKind::SpriteRotatedAbout, x / 8, y / 8, depth,
                             handle, cx / 8, cy / 8, scale, DegreesToRadians(angleDeg), trans,
                             turn, 255, 0, fixed);
}

int QueueSpriteStretched(int layer, int x1, int y1, int x2, int y2, int handle, int trans,
                         int depth, int fixed)
{
    return AppendDrawRequest(layer, DrawRequestKind::SpriteStretched, x1 / 8, y1 / 8, depth,
                             handle, x2 / 8, y2 / 8, 1.0, 0.0, trans, 0, 255, 0, fixed);
}

int QueueSpriteBlended(int layer, int x, int y, int handle, int trans, int turn, int depth,
                       int blendParam, int blendMode, int fixed)
{
    return AppendDrawRequest(layer, DrawRequestKind::SpriteBlended, x / 8, y / 8, depth, handle,
                             0, 0, 1.0, 0.0, trans, turn, blendParam, blendMode, fixed);
}

int QueueSpriteRotatedAboutBlended(int layer, int x, int y, int cx, int cy, double scale,
                                   double angleDeg, int handle, int trans, int turn, int depth,
                                   int blendParam, int blendMode, int fixed)
{
    return AppendDrawRequest(layer, DrawRequestKind::SpriteRotatedAboutBlended, x / 8, y / 8,
                             depth, handle, cx / 8, cy / 8, scale, DegreesToRadians(angleDeg),
                             trans, turn, blendParam, blendMode, fixed);
}

int QueueBox(int layer, int x1, int y1, int x2, int y2, int colour, int fill, int depth, int fixed)
{
    // The colour travels in the handle field and the fill in trans.
    return AppendDrawRequest(layer, DrawRequestKind::Box, x1 / 8, y1 / 8, depth, colour, x2 / 8,
                             y2 / 8, 1.0, 0.0, fill, 0, 255, 0, fixed);
}

int QueueCircle(int layer, int x, int y, int radius, int colour, int fill, int depth, int fixed)
{
    // The radius is divided as an integer first and then kept as a double in the angle field:
    // radius 100 becomes 12.0.
    return AppendDrawRequest(layer, DrawRequestKind::Circle, x / 8, y / 8, depth, colour, 0, 0,
                             1.0, static_cast<double>(radius / 8), fill, 0, 255, 0, fixed);
}

int QueueBlendMode(int layer, int mode, int param)
{
    // The mode goes in trans and the parameter in handle. Depth -1 keeps the request from any
    // stereo shift, and its x and y are never read.
    return AppendDrawRequest(layer, DrawRequestKind::Blend, 0, 0, -1, param, 0, 0, 1.0, 0.0, mode,
                             0, 255, 0, 0);
}

int QueueClipRect(int layer, int x1, int y1, int x2, int y2, int fixed)
{
    return AppendDrawRequest(layer, DrawRequestKind::ClipRect, x1 / 8, y1 / 8, -1, 0, x2 / 8,
                             y2 / 8, 1.0, 0.0, 0, 0, 255, 0, fixed);
}

int QueueGroundPlane(int layer, int x, int y, int z, int fixed)
{
    // Unlike the other Queue functions, this one stores coordinates undivided, with z in x2, and
    // DrawGroundPlane receives them raw.
    return AppendDrawRequest(layer, DrawRequestKind::GroundPlane, x, y, -1, -1, z, 0, 1.0, 0.0, 0,
                             0, 255, 0, fixed);
}

void ExecuteDrawRequest(const DrawRequest& r, int offsetX, int offsetY)
{
    // d is the horizontal stereo shift in pixels; it stays 0 for depth -1 or 0 and when StereoEyeX
    // is 160. For example, eye 165, FarDepthLimit 1000 and depth 800 give (5 / 1000) x 800 = 4
    // pixels.
    int d = 0;
    // The developer build can tune the far limit down to 0; a shift that far
    // off the screen is held to one that is still off it.
    if (r.depth != -1 && r.depth != 0 && FarDepthLimit > 0) {
        const double shift = ((StereoEyeX - 160.0) / FarDepthLimit) * r.depth;
        d = shift < -65536.0 ? -65536 : shift > 65536.0 ? 65536 : static_cast<int>(shift);
    }
    // fixed == 1 keeps the request still while the screen shakes; any other value moves it with
    // the shake.
    int sx = r.fixed == 1 ? 0 : ScreenShakeX;
    int sy = r.fixed == 1 ? 0 : ScreenShakeY;
    int X = r.x + offsetX + d + sx;
    int Y = r.y + offsetY + sy;
    int X2 = r.x2 + offsetX + d + sx;
    int Y2 = r.y2 + offsetY + sy;

    // A kind not listed here draws nothing.
    switch (r.kind) {
    case DrawRequestKind::Sprite:
        if (r.turn != 0) {
            DrawImageMirrored(X, Y, r.handle, r.trans);
        } else {
            DrawImage(X, Y, r.handle, r.trans);
        }
        break;
    case DrawRequestKind::SpriteRotatedAbout:
        DrawImageRotatedAbout(X, Y, r.x2, r.y2, r.scale, r.angle, r.handle, r.trans, r.turn);
        break;
    case DrawRequestKind::SpriteStretched:
        DrawImageStretched(X, Y, X2, Y2, r.handle, r.trans);
        break;
    case DrawRequestKind::SpriteBlended:
        // The blend is reset to mode 0 right after the sprite, so a blended sprite does not pass
        // its blend on to later requests.
        SetBlendMode(r.blendMode, r.blendParam);
        if (r.turn != 0) {
            DrawImageMirrored(X, Y, r.handle, r.trans);
        } else {
            DrawImage(X, Y, r.handle, r.trans);
        }
        SetBlendMode(0, 0);
        break;
    case DrawRequestKind::SpriteRotatedAboutBlended:
        SetBlendMode(r.blendMode, r.blendParam);
        DrawImageRotatedAbout(X, Y, r.x2, r.y2, r.scale, r.angle, r.handle, r.trans, r.turn);
        SetBlendMode(0, 0);
        break;
    case DrawRequestKind::Box:
        // The stored corners are inclusive; adding 1 gives the drawing call an end one past them,
        // so x1 == x2 draws a single column.
        DrawRectangle(X, Y, X2 + 1, Y2 + 1, r.handle, r.trans);
        break;
    case DrawRequestKind::Circle:
        DrawCircleShape(X, Y, static_cast<int>(r.angle), r.handle, r.trans);
        break;
    case DrawRequestKind::Blend:
        // Unlike the blended sprites, this blend stays set for the later requests of the same pass
        // until another Blend or a blended sprite resets it.
        SetBlendMode(r.trans, r.handle);
        break;
    case DrawRequestKind::ClipRect:
        // Corners become exclusive in the same way as for Box, and this clip replaces the current
        // one, including the half set by ExecuteStereoPair.
        SetClipRect(X, Y, X2 + 1, Y2 + 1);
        break;
    case DrawRequestKind::GroundPlane:
        // The ground plane gets its raw coordinates, plus the offsets with shake passed
        // separately, and no stereo shift.
        DrawGroundPlane(r.x, r.y, r.x2, offsetX + sx, offsetY + sy);
        break;
    default:
        break;
    }
}

static void ExecuteAll(int offsetX, int offsetY)
{
    // Walks the keys in their current order; before FlushDrawQueue's sort, that is submission
    // order.
    for (int i = 0; i < DrawRequestCount; i++) {
        // The low 16 bits of a key are the pool index, whatever the layer's sign.
        int index = DrawOrderList[i] & 0xFFFF;
        ExecuteDrawRequest(DrawRequestPool[index], offsetX, offsetY);
    }
}

// Both views of a stereo pair on the 640 x 480 screen, each clipped to its
// half; the eye of the left view is given.
static void ExecuteStereoPair(int leftEyeX, int rightEyeX)
{
    // Each half is 320 x 240, placed from y 120, and the offsets move every request into that
    // half. Both passes draw the same requests; only StereoEyeX differs.
    SetClipRect(0, 120, 320, 360);
    StereoEyeX = leftEyeX;
    ExecuteAll(0, 120);
    SetClipRect(320, 120, 640, 360);
    StereoEyeX = rightEyeX;
    ExecuteAll(320, 120);
}

void FlushDrawQueue()
{
    // Keys are unique within a frame, so a plain sort keeps submission order
    // within a layer; unlike a stable sort it needs no scratch memory.
    std::sort(DrawOrderList, DrawOrderList + DrawRequestCount);
    switch (StereoViewMode) {
    case 1:   // crossed pair: the right eye's view on the left
        ExecuteStereoPair(165, 155);
        break;
    case 2:   // parallel pair: the left eye's view on the left
        ExecuteStereoPair(155, 165);
        break;
    default:
        // Puts the eye back at 160 after any stereo frame, so depth shifts are 0 again.
        StereoEyeX = 160;
        ExecuteAll(0, 0);
        break;
    }
}
