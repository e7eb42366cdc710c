#include "objects/ground_plane.h"

#include <algorithm>
#include <cstdint>

#include "framework/draw_queue.h"
#include "framework/geometry.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/word_arithmetic.h"
#include "platform/platform.h"

GroundTintRecord GroundTints = {};
int CeilingOn = 0;
int CeilingY = -1;

int QueueGroundPlaneRequest(int slot)
{
    const GameObject* scroller = ObjectOfKind(slot, ObjectKind::GroundScroller);
    if (scroller == nullptr) {
        return 0;
    }
    const int layer = scroller->drawPriority;
    QueueGroundPlane(layer, scroller->posX, scroller->posY, scroller->posZ, 0);
    // The ground shadows between these two layers are drawn half transparent.
    QueueBlendMode(WrapWord(int64_t{layer} + 1), BlendAlpha, 128);
    QueueBlendMode(WrapWord(int64_t{layer} + 3), BlendNone, 0);
    return 0;
}

// The fades pass below 0 on their last ticks; a tint outside 0..255 must not
// reach the drawing as another colour.
static int TintChannel(int value)
{
    return std::clamp(value, 0, 255);
}

static void SetTintOf(const int rgb[3])
{
    SetTint(TintChannel(rgb[0]), TintChannel(rgb[1]), TintChannel(rgb[2]));
}

// Row of the 220-row raster at the given depth; depths past the table's far
// end have scale 0 and so row 0.
static int RasterRowAtDepth(int64_t depth)
{
    const int z = static_cast<int>(std::min<int64_t>(depth, FarDepthLimit));
    return TruncateWord(GroundStripRows * LookupPerspectiveScale(ViewDepth, z));
}

int DrawGroundPlane(int x, int y, int z, int offsetX, int offsetY)
{
    // Rows in the nearer half of every 40 units of depth take strip set 1.
    int band[GroundStripRows] = {};
    int64_t d = int64_t{FarDepthLimit} + 40 - z - 160;
    int guard = 0;
    while (d > ViewDepth) {
        int top = RasterRowAtDepth(d);
        int bottom = RasterRowAtDepth(d - 19);
        if (top < 0) {
            top = 0;
        }
        if (top >= GroundStripRows) {
            break;
        }
        if (bottom < 0) {
            d -= 40;
            continue;
        }
        if (bottom > GroundStripRows - 1) {
            bottom = GroundStripRows - 1;
        }
        for (int r = top; r <= bottom; r++) {
            band[r] = 1;
        }
        d -= 40;
        if (guard++ > 10000) {
            break;
        }
    }

    const double a = (240 - static_cast<double>(y)) / 220;
    const double b = static_cast<double>(x) / 220;
    const double e = (static_cast<double>(VanishingPointX) - 160) / 220;
    int rowX[GroundStripRows];
    for (int i = 0; i < GroundStripRows; i++) {
        rowX[i] = TruncateWord(i * b - 96 + (220 - i) * e + offsetX);
    }

    SetTintOf(GroundTints.floorCurrent);
    for (int i = 0; i < GroundStripRows; i++) {
        const int rowY = TruncateWord(i * a + y + offsetY);
        DrawImage(rowX[i], rowY, GroundStripHandles[band[i]][i], 1);
    }

    if (CeilingY >= 0) {
        const double top = static_cast<double>(CeilingY) + 5;
        SetTintOf(GroundTints.ceilingCurrent);
        for (int i = 0; i < GroundStripRows; i++) {
            const int rowY = TruncateWord(top - i * top / 220 + offsetY);
            DrawImage(rowX[i], rowY, GroundStripHandles[band[i]][i], 1);
        }
    }

    SetTint(255, 255, 255);
    return 0;
}
