#include "platform/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace {

// One axis: a span of `size` (plus `before` and `after` of frame) wanting to
// start at `wanted`, kept inside [lo, lo + extent). Computed in 64 bits so
// that no desktop coordinate can overflow.
int ClampSpan(int64_t wanted, int64_t size, int64_t before, int64_t after, int64_t lo, int64_t extent)
{
    const int64_t first = lo + before;                   // frame touching the near edge
    const int64_t last = lo + extent - size - after;     // frame touching the far edge
    if (last < first) {
        return static_cast<int>(first);
    }
    return static_cast<int>(std::clamp(wanted, first, last));
}

}  // namespace

DesktopBox PlaceResizedWindow(const DesktopBox& old, int newWidth, int newHeight,
                              const WindowFrame& frame, const DesktopBox& usable)
{
    // The same centre: half the growth goes to each side.
    const int64_t x = int64_t{old.x} + (int64_t{old.width} - newWidth) / 2;
    const int64_t y = int64_t{old.y} + (int64_t{old.height} - newHeight) / 2;
    DesktopBox placed;
    placed.width = newWidth;
    placed.height = newHeight;
    placed.x = ClampSpan(x, newWidth, frame.left, frame.right, usable.x, usable.width);
    placed.y = ClampSpan(y, newHeight, frame.top, frame.bottom, usable.y, usable.height);
    return placed;
}
