// The per-frame queue of draw requests: painters append, the flush sorts by
// layer and draws, once or (stereo) twice.
#pragma once

// One queued drawing call, with several fields shared between kinds. handle holds the image, the
// colour (Box, Circle) or the blend parameter (Blend). x2 and y2 hold the far corner, the rotation
// centre or, for GroundPlane, z in x2. angle holds radians or a circle's radius, and trans holds
// the fill for shapes and the mode for Blend.
struct DrawRequest {
    int layer;
    int kind;
    int x;
    int y;
    // -1 or 0 draws with no stereo shift; any other value shifts the request in proportion to it.
    int depth;
    int handle;
    int x2;
    int y2;
    double scale;
    double angle;
    int trans;
    // Nonzero mirrors a plain or blended sprite; rotated sprites get the value as passed.
    int turn;
    int blendParam;
    int blendMode;
    // 1 ignores the screen shake.
    int fixed;
};

namespace DrawRequestKind {
// The numbers are not contiguous, and ExecuteDrawRequest draws nothing for a kind not listed.
constexpr int Sprite = 0;
constexpr int SpriteRotatedAbout = 2;
constexpr int SpriteStretched = 3;
constexpr int SpriteBlended = 10;
constexpr int SpriteRotatedAboutBlended = 12;
constexpr int Box = 52;
constexpr int Circle = 53;
constexpr int Blend = 100;
constexpr int ClipRect = 102;
constexpr int GroundPlane = 201;
}

// The pool index fits in the low 16 bits of a sort key only while this stays below 65536.
constexpr int DrawRequestCapacity = 3000;

extern DrawRequest DrawRequestPool[DrawRequestCapacity];
extern int DrawRequestCount;
// Sort keys of the form layer x 65536 + pool index; only the first DrawRequestCount entries are
// valid.
extern int DrawOrderList[DrawRequestCapacity];
// 160 gives no stereo shift; FlushDrawQueue sets it for each view.
extern int StereoEyeX;
extern int ScreenShakeX;
extern int ScreenShakeY;

void ClearDrawQueue();
int AppendDrawRequest(int layer, int kind, int x, int y, int depth, int handle, int x2, int y2,
                      double scale, double angle, int trans, int turn, int blendParam,
                      int blendMode, int fixed);

int QueueSprite(int layer, int x, int y, int handle, int trans, int turn, int depth, int fixed);
int QueueSpriteRotatedAbout(int layer, int x, int y, int cx, int cy, double scale, double angleDeg,
                            int handle, int trans, int turn, int depth, int fixed);
int QueueSpriteStretched(int layer, int x1, int y1, int x2, int y2, int handle, int trans,
                         int depth, int fixed);
int QueueSpriteBlended(int layer, int x, int y, int handle, int trans, int turn, int depth,
                       int blendParam, int blendMode, int fixed);
int QueueSpriteRotatedAboutBlended(int layer, int x, int y, int cx, int cy, double scale,
                                   double angleDeg, int handle, int trans, int turn, int depth,
                                   int blendParam, int blendMode, int fixed);
int QueueBox(int layer, int x1, int y1, int x2, int y2, int colour, int fill, int depth, int fixed);
int QueueCircle(int layer, int x, int y, int radius, int colour, int fill, int depth, int fixed);
int QueueBlendMode(int layer, int mode, int param);
int QueueClipRect(int layer, int x1, int y1, int x2, int y2, int fixed);
int QueueGroundPlane(int layer, int x, int y, int z, int fixed);

void ExecuteDrawRequest(const DrawRequest& request, int offsetX, int offsetY);
void FlushDrawQueue();
