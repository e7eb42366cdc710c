// The software renderer. Every draw call clips its shape once against the
// clip rectangle and the target, then writes whole row spans; the blend mode,
// tint and transparency are chosen once per call, not per pixel.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

constexpr int MaxWidth = 640;
constexpr int MaxHeight = 480;

uint32_t BackStore[MaxWidth * MaxHeight];
uint32_t FrontStore[MaxWidth * MaxHeight];
PixelSurface Back{BackStore, 320, 240, 320};
PixelSurface Front{FrontStore, 320, 240, 320};
PixelSurface* Target = &Back;

// Far edges exclusive, already inside [0, MaxWidth] x [0, MaxHeight].
struct Rect {
    int x1, y1, x2, y2;
};
Rect ClipRect{0, 0, 320, 240};

int BlendModeNow = BlendNone;
int BlendParam = 255;
bool Tinted = false;
int TintRGB[3] = {255, 255, 255};

// (k - 255) * param / 255 for k = src - dst + 255, truncated like the C
// division in the alpha formula.
int AlphaTable[511];
uint8_t AddTable[256];      // s * param / 255
uint8_t TintTable[3][256];  // c * tint / 255

// One gathered source row (mirrored, stretched or rotated images).
uint32_t RowBuffer[MaxWidth];

void BuildBlendTables()
{
    for (int k = 0; k < 511; ++k) {
        AlphaTable[k] = (k - 255) * BlendParam / 255;
    }
    for (int s = 0; s < 256; ++s) {
        AddTable[s] = static_cast<uint8_t>(s * BlendParam / 255);
    }
}

void BuildTintTables()
{
    for (int c = 0; c < 3; ++c) {
        for (int v = 0; v < 256; ++v) {
            TintTable[c][v] = static_cast<uint8_t>(v * TintRGB[c] / 255);
        }
    }
    Tinted = TintRGB[0] != 255 || TintRGB[1] != 255 || TintRGB[2] != 255;
}

struct TablesAtStart {
    TablesAtStart()
    {
        BuildBlendTables();
        BuildTintTables();
    }
} TablesAtStartInstance;

// The clip rectangle as it applies to the current target.
Rect ActiveClip()
{
    return Rect{ClipRect.x1, ClipRect.y1, std::min(ClipRect.x2, Target->width),
                std::min(ClipRect.y2, Target->height)};
}

// Clips the box [x1, x2) x [y1, y2), given in 64 bits so no argument can
// overflow, to `clip`. False when nothing is left.
bool ClipBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Rect& clip, Rect* out)
{
    x1 = std::max<int64_t>(x1, clip.x1);
    y1 = std::max<int64_t>(y1, clip.y1);
    x2 = std::min<int64_t>(x2, clip.x2);
    y2 = std::min<int64_t>(y2, clip.y2);
    if (x1 >= x2 || y1 >= y2) {
        return false;
    }
    *out = Rect{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                static_cast<int>(y2)};
    return true;
}

int64_t FloorDiv(int64_t a, int64_t b)   // b > 0
{
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)    // b > 0
{
    return -FloorDiv(-a, b);
}

// ---- pixel operations ---------------------------------------------------------

inline uint32_t TintPixel(uint32_t p)
{
    return static_cast<uint32_t>(TintTable[0][(p >> 16) & 255]) << 16 |
           static_cast<uint32_t>(TintTable[1][(p >> 8) & 255]) << 8 |
           TintTable[2][p & 255];
}

inline uint32_t AlphaPixel(uint32_t d, uint32_t s)
{
    int dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
    int sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    dr += AlphaTable[sr - dr + 255];
    dg += AlphaTable[sg - dg + 255];
    db += AlphaTable[sb - db + 255];
    return static_cast<uint32_t>(dr << 16 | dg << 8 | db);
}

inline uint32_t AddPixel(uint32_t d, uint32_t s)
{
    int r = std::min(255, static_cast<int>((d >> 16) & 255) + AddTable[(s >> 16) & 255]);
    int g = std::min(255, static_cast<int>((d >> 8) & 255) + AddTable[(s >> 8) & 255]);
    int b = std::min(255, static_cast<int>(d & 255) + AddTable[s & 255]);
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// ---- image rows -----------------------------------------------------------------

using RowFn = void (*)(uint32_t* dst, const uint32_t* src, int n);

template <int Mode, bool Tint, bool Trans>
void CompositeRow(uint32_t* dst, const uint32_t* src, int n)
{
    if constexpr (Mode == BlendNone && !Tint && !Trans) {
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
    } else if constexpr (Mode == BlendNone && !Tint && Trans) {
        // Branch-free so the compiler can vectorise it.
        for (int i = 0; i < n; ++i) {
            uint32_t s = src[i];
            dst[i] = s != 0 ? s : dst[i];
        }
    } else {
        for (int i = 0; i < n; ++i) {
            uint32_t s = src[i];
            if constexpr (Trans) {
                if (s == 0) {
                    continue;
                }
            }
            if constexpr (Tint) {
                s = TintPixel(s);
            }
            if constexpr (Mode == BlendNone) {
                dst[i] = s;
            } else if constexpr (Mode == BlendAlpha) {
                dst[i] = AlphaPixel(dst[i], s);
            } else {
                dst[i] = AddPixel(dst[i], s);
            }
        }
    }
}

template <int Mode>
RowFn PickRowFor(bool tint, bool trans)
{
    if (tint) {
        return trans ? CompositeRow<Mode, true, true> : CompositeRow<Mode, true, false>;
    }
    return trans ? CompositeRow<Mode, false, true> : CompositeRow<Mode, false, false>;
}

// The row writer for an image draw now, or nullptr when the blend leaves the
// target as it is (param 0).
RowFn PickImageRow(int trans)
{
    bool t = trans != 0;
    switch (BlendModeNow) {
    case BlendAlpha:
        if (BlendParam == 0) {
            return nullptr;
        }
        if (BlendParam == 255) {
            return PickRowFor<BlendNone>(Tinted, t);
        }
        return PickRowFor<BlendAlpha>(Tinted, t);
    case BlendAdditive:
        if (BlendParam == 0) {
            return nullptr;
        }
        return PickRowFor<BlendAdditive>(Tinted, t);
    default:
        return PickRowFor<BlendNone>(Tinted, t);
    }
}

// ---- shape spans ----------------------------------------------------------------

// Writes n pixels of `colour` at dst with the current blend mode.
void FillSpan(uint32_t* dst, int n, uint32_t colour)
{
    switch (BlendModeNow) {
    case BlendAlpha:
        if (BlendParam == 255) {
            std::fill_n(dst, n, colour);
        } else if (BlendParam != 0) {
            for (int i = 0; i < n; ++i) {
                dst[i] = AlphaPixel(dst[i], colour);
            }
        }
        break;
    case BlendAdditive:
        if (BlendParam != 0) {
            for (int i = 0; i < n; ++i) {
                dst[i] = AddPixel(dst[i], colour);
            }
        }
        break;
    default:
        std::fill_n(dst, n, colour);
        break;
    }
}

void FillBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour, const Rect& clip)
{
    Rect r;
    if (!ClipBox(x1, y1, x2, y2, clip, &r)) {
        return;
    }
    int pitch = Target->pitch;
    uint32_t* row = Target->pixels + static_cast<std::ptrdiff_t>(r.y1) * pitch + r.x1;
    for (int y = r.y1; y < r.y2; ++y, row += pitch) {
        FillSpan(row, r.x2 - r.x1, colour);
    }
}

// One row span [x1, x2) on row y.
void FillRowSpan(int64_t x1, int64_t x2, int y, uint32_t colour, const Rect& clip)
{
    x1 = std::max<int64_t>(x1, clip.x1);
    x2 = std::min<int64_t>(x2, clip.x2);
    if (x1 < x2) {
        FillSpan(Target->pixels + static_cast<std::ptrdiff_t>(y) * Target->pitch + x1,
                 static_cast<int>(x2 - x1), colour);
    }
}

uint32_t ColourBits(int colour)
{
    return static_cast<uint32_t>(colour) & 0xFFFFFFu;
}

// ---- image placement --------------------------------------------------------------

// Draws the whole image with its top-left at (x, y), optionally mirrored
// left-right. Coordinates are 64-bit so callers may pass x - cx freely.
void BlitImage(int64_t x, int64_t y, const ImagePixels& img, int trans, bool mirrored)
{
    Rect r;
    if (!ClipBox(x, y, x + img.width, y + img.height, ActiveClip(), &r)) {
        return;
    }
    RowFn row = PickImageRow(trans);
    if (row == nullptr) {
        return;
    }
    int n = r.x2 - r.x1;
    int pitch = Target->pitch;
    uint32_t* dst = Target->pixels + static_cast<std::ptrdiff_t>(r.y1) * pitch + r.x1;
    const uint32_t* src = img.pixels + static_cast<std::ptrdiff_t>(r.y1 - y) * img.pitch;
    if (!mirrored) {
        src += r.x1 - x;
        for (int j = r.y1; j < r.y2; ++j, dst += pitch, src += img.pitch) {
            row(dst, src, n);
        }
        return;
    }
    // Screen column X shows image column (width - 1) - (X - x).
    const int first = static_cast<int>(img.width - 1 - (r.x1 - x));
    for (int j = r.y1; j < r.y2; ++j, dst += pitch, src += img.pitch) {
        const uint32_t* from = src + first;
        for (int i = 0; i < n; ++i) {
            RowBuffer[i] = from[-i];
        }
        row(dst, RowBuffer, n);
    }
}

// Narrows [lo, hi) to the i for which a + i * d lies in [0, limit).
void NarrowToInside(int64_t a, int64_t d, int64_t limit, int64_t& lo, int64_t& hi)
{
    if (d == 0) {
        if (a < 0 || a >= limit) {
            hi = lo;
        }
    } else if (d > 0) {
        lo = std::max(lo, CeilDiv(-a, d));
        hi = std::min(hi, FloorDiv(limit - 1 - a, d) + 1);
    } else {
        lo = std::max(lo, CeilDiv(a - limit + 1, -d));
        hi = std::min(hi, FloorDiv(a, -d) + 1);
    }
}

template <bool Mirrored>
void GatherRotatedRow(const ImagePixels& img, int64_t u, int64_t v, int64_t du, int64_t dv, int n)
{
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        int col = static_cast<int>(u >> 32);
        if constexpr (Mirrored) {
            col = img.width - 1 - col;
        }
        RowBuffer[i] = img.pixels[static_cast<std::ptrdiff_t>(v >> 32) * img.pitch + col];
    }
}

} // namespace

// ---- surfaces -----------------------------------------------------------------------

PixelSurface& BackBuffer()
{
    return Back;
}

PixelSurface& FrontBuffer()
{
    return Front;
}

PixelSurface& CurrentDrawTarget()
{
    return *Target;
}

void ResizeDrawingArea()
{
    const ScreenModeState& mode = ScreenMode();
    bool large = mode.screenWidth == 640 && mode.pixelDoubling == 0;
    int width = large ? 640 : 320;
    int height = large ? 480 : 240;
    for (PixelSurface* s : {&Back, &Front}) {
        s->width = width;
        s->height = height;
        s->pitch = width;
    }
    std::memset(BackStore, 0, sizeof BackStore);
    std::memset(FrontStore, 0, sizeof FrontStore);
    ClipRect = Rect{0, 0, width, height};
}

void ResetRenderState()
{
    BlendModeNow = BlendNone;
    BlendParam = 255;
    BuildBlendTables();
    TintRGB[0] = TintRGB[1] = TintRGB[2] = 255;
    BuildTintTables();
    ClipRect = Rect{0, 0, Back.width, Back.height};
}

void CopyBackToFront()
{
    std::memcpy(Front.pixels, Back.pixels,
                static_cast<size_t>(Back.pitch) * Back.height * sizeof(uint32_t));
}

// ---- state --------------------------------------------------------------------------

int SelectDrawTarget(int target)
{
    if (target == DrawTargetBackBuffer) {
        Target = &Back;
    } else if (target == DrawTargetFrontBuffer) {
        Target = &Front;
    } else {
        return -1;
    }
    return 0;
}

int ClearDrawTarget()
{
    for (int y = 0; y < Target->height; ++y) {
        std::fill_n(Target->pixels + static_cast<std::ptrdiff_t>(y) * Target->pitch, Target->width, 0u);
    }
    return 0;
}

int MakeColour(int r, int g, int b)
{
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return r << 16 | g << 8 | b;
}

int SetBlendMode(int mode, int param)
{
    if (mode != BlendNone && mode != BlendAlpha && mode != BlendAdditive) {
        return -1;
    }
    param = std::clamp(param, 0, 255);
    BlendModeNow = mode;
    if (param != BlendParam) {
        BlendParam = param;
        BuildBlendTables();
    }
    return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2)
{
    // Kept inside the largest drawing area; ActiveClip narrows it to the
    // target. An inverted rectangle clips everything away.
    int cx1 = std::clamp(x1, 0, MaxWidth);
    int cy1 = std::clamp(y1, 0, MaxHeight);
    int cx2 = std::clamp(x2, cx1, MaxWidth);
    int cy2 = std::clamp(y2, cy1, MaxHeight);
    ClipRect = Rect{cx1, cy1, cx2, cy2};
    return 0;
}

int SetTint(int r, int g, int b)
{
    int next[3] = {std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
    if (next[0] != TintRGB[0] || next[1] != TintRGB[1] || next[2] != TintRGB[2]) {
        std::copy(next, next + 3, TintRGB);
        BuildTintTables();
    }
    return 0;
}

// ---- images -------------------------------------------------------------------------

int DrawImage(int x, int y, int handle, int trans)
{
    ImagePixels img;
    if (!LookupImage(handle, &img)) {
        return -1;
    }
    BlitImage(x, y, img, trans, false);
    return 0;
}

int DrawImageMirrored(int x, int y, int handle, int trans)
{
    ImagePixels img;
    if (!LookupImage(handle, &img)) {
        return -1;
    }
    BlitImage(x, y, img, trans, true);
    return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans)
{
    ImagePixels img;
    if (!LookupImage(handle, &img)) {
        return -1;
    }
    const int64_t width = int64_t{x2} - x1;
    const int64_t height = int64_t{y2} - y1;
    Rect r;
    if (width <= 0 || height <= 0 || !ClipBox(x1, y1, x2, y2, ActiveClip(), &r)) {
        return 0;
    }
    RowFn row = PickImageRow(trans);
    if (row == nullptr) {
        return 0;
    }
    // Nearest sampling at pixel centres: target pixel i of the box shows
    // source column floor((i + 0.5) * srcWidth / width), stepped exactly with
    // a quotient and remainder.
    static int Columns[MaxWidth];
    const int n = r.x2 - r.x1;
    {
        const int64_t den = 2 * width;
        const int64_t start = 2 * (r.x1 - int64_t{x1}) + 1;
        int64_t q = start * img.width / den;
        int64_t rem = start * img.width % den;
        const int64_t stepQ = 2 * int64_t{img.width} / den;
        const int64_t stepR = 2 * int64_t{img.width} % den;
        for (int i = 0; i < n; ++i) {
            Columns[i] = static_cast<int>(q);
            q += stepQ;
            rem += stepR;
            if (rem >= den) {
                rem -= den;
                ++q;
            }
        }
    }
    const int pitch = Target->pitch;
    uint32_t* dst = Target->pixels + static_cast<std::ptrdiff_t>(r.y1) * pitch + r.x1;
    for (int y = r.y1; y < r.y2; ++y, dst += pitch) {
        const int64_t sy = (2 * (y - int64_t{y1}) + 1) * img.height / (2 * height);
        const uint32_t* src = img.pixels + static_cast<std::ptrdiff_t>(sy) * img.pitch;
        for (int i = 0; i < n; ++i) {
            RowBuffer[i] = src[Columns[i]];
        }
        row(dst, RowBuffer, n);
    }
    return 0;
}

int DrawImageRotatedAbout(int x, int y, int cx, int cy, double scale, double angle,
                          int handle, int trans, int turn)
{
    ImagePixels img;
    if (!LookupImage(handle, &img)) {
        return -1;
    }
    if (!std::isfinite(scale) || !std::isfinite(angle)) {
        return -1;
    }
    const bool mirrored = turn != 0;
    if (scale == 1.0 && angle == 0.0) {
        BlitImage(int64_t{x} - cx, int64_t{y} - cy, img, trans, mirrored);
        return 0;
    }
    // Below this the picture is far under a pixel, and the fixed-point steps
    // below would overflow.
    if (std::fabs(scale) < 1.0 / 65536.0) {
        return 0;
    }
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);

    // Screen box of the turned picture: forward-map its four corners.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (int corner = 0; corner < 4; ++corner) {
        double u = ((corner & 1) ? img.width : 0) - static_cast<double>(cx);
        double v = ((corner & 2) ? img.height : 0) - static_cast<double>(cy);
        double sx = x + scale * (cs * u - sn * v);
        double sy = y + scale * (sn * u + cs * v);
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    const Rect clip = ActiveClip();
    const double bx1 = std::max(std::floor(minX) - 1.0, static_cast<double>(clip.x1));
    const double by1 = std::max(std::floor(minY) - 1.0, static_cast<double>(clip.y1));
    const double bx2 = std::min(std::ceil(maxX) + 1.0, static_cast<double>(clip.x2));
    const double by2 = std::min(std::ceil(maxY) + 1.0, static_cast<double>(clip.y2));
    if (!(bx1 < bx2 && by1 < by2)) {
        return 0;
    }
    const int left = static_cast<int>(bx1), top = static_cast<int>(by1);
    const int right = static_cast<int>(bx2), bottom = static_cast<int>(by2);

    // Inverse map of a screen pixel centre (px + .5, py + .5):
    //   u = cx + (dx * cos + dy * sin) / scale
    //   v = cy + (-dx * sin + dy * cos) / scale,   d = centre - (x, y)
    // sampled at (floor(u), floor(v)) in 32.32 fixed point along each row.
    const double ic = cs / scale;
    const double is = sn / scale;
    auto mapU = [&](double px, double py) { return cx + (px + 0.5 - x) * ic + (py + 0.5 - y) * is; };
    auto mapV = [&](double px, double py) { return cy - (px + 0.5 - x) * is + (py + 0.5 - y) * ic; };
    constexpr double Limit = double{1 << 29};
    for (int corner = 0; corner < 4; ++corner) {
        double px = (corner & 1) ? right - 1 : left;
        double py = (corner & 2) ? bottom - 1 : top;
        if (!(std::fabs(mapU(px, py)) < Limit && std::fabs(mapV(px, py)) < Limit)) {
            return 0;
        }
    }
    RowFn row = PickImageRow(trans);
    if (row == nullptr) {
        return 0;
    }
    constexpr double One = 4294967296.0;
    const int64_t du = std::llround(ic * One);
    const int64_t dv = std::llround(-is * One);
    const int64_t uLimit = int64_t{img.width} << 32;
    const int64_t vLimit = int64_t{img.height} << 32;
    const int span = right - left;
    const int pitch = Target->pitch;
    for (int py = top; py < bottom; ++py) {
        const int64_t u0 = std::llround(mapU(left, py) * One);
        const int64_t v0 = std::llround(mapV(left, py) * One);
        int64_t lo = 0, hi = span;
        NarrowToInside(u0, du, uLimit, lo, hi);
        NarrowToInside(v0, dv, vLimit, lo, hi);
        if (lo >= hi) {
            continue;
        }
        const int n = static_cast<int>(hi - lo);
        const int64_t u = u0 + lo * du;
        const int64_t v = v0 + lo * dv;
        if (mirrored) {
            GatherRotatedRow<true>(img, u, v, du, dv, n);
        } else {
            GatherRotatedRow<false>(img, u, v, du, dv, n);
        }
        row(Target->pixels + static_cast<std::ptrdiff_t>(py) * pitch + left + lo, RowBuffer, n);
    }
    return 0;
}

// ---- shapes -------------------------------------------------------------------------

int DrawRectangle(int x1, int y1, int x2, int y2, int colour, int filled)
{
    const uint32_t c = ColourBits(colour);
    const int64_t left = x1, top = y1, right = x2, bottom = y2;
    if (right <= left || bottom <= top) {
        return 0;
    }
    const Rect clip = ActiveClip();
    if (filled || right - left <= 2 || bottom - top <= 2) {
        FillBox(left, top, right, bottom, c, clip);
        return 0;
    }
    // Four edges, each pixel written once so blending stays even.
    FillBox(left, top, right, top + 1, c, clip);
    FillBox(left, bottom - 1, right, bottom, c, clip);
    FillBox(left, top + 1, left + 1, bottom - 1, c, clip);
    FillBox(right - 1, top + 1, right, bottom - 1, c, clip);
    return 0;
}

namespace {

// Shapes are limited to this radius so the exact integer test below fits in
// 128 bits; nothing on a 640-pixel screen can tell the difference.
constexpr int64_t MaxRadius = int64_t{1} << 28;

struct EllipseRule {
    __int128 a;     // (2 ry + 1)^2
    __int128 c;     // (2 rx + 1)^2
    __int128 ac;
    int64_t rx, ry;

    // Largest dx >= 0 with (dx, dy) inside, or -1 when row dy is empty.
    int64_t HalfWidth(int64_t dy) const
    {
        if (dy < -ry || dy > ry) {
            return -1;
        }
        const __int128 room = ac - 4 * static_cast<__int128>(dy) * dy * c;
        if (room <= 0) {
            return -1;
        }
        auto inside = [&](int64_t dx) { return 4 * static_cast<__int128>(dx) * dx * a < room; };
        int64_t dx = static_cast<int64_t>(std::sqrt(static_cast<long double>(room) /
                                                    (4.0L * static_cast<long double>(a))));
        dx = std::min(dx, rx);
        while (dx < rx && inside(dx + 1)) {
            ++dx;
        }
        while (dx >= 0 && !inside(dx)) {
            --dx;
        }
        return dx;
    }
};

// A pixel belongs to the shape when its centre lies strictly inside the
// ellipse of radii (rx + 1/2, ry + 1/2) about the centre pixel's centre; for a
// circle that is dx^2 + dy^2 <= r^2 + r. The outline is the shape's pixels
// with a 4-neighbour outside it, so outline and fill always agree.
void DrawEllipseSpans(int x, int y, int64_t rx, int64_t ry, uint32_t colour, bool filled)
{
    rx = std::min(rx, MaxRadius);
    ry = std::min(ry, MaxRadius);
    EllipseRule rule;
    rule.rx = rx;
    rule.ry = ry;
    rule.a = static_cast<__int128>(2 * ry + 1) * (2 * ry + 1);
    rule.c = static_cast<__int128>(2 * rx + 1) * (2 * rx + 1);
    rule.ac = rule.a * rule.c;
    const Rect clip = ActiveClip();
    const int64_t top = std::max<int64_t>(int64_t{y} - ry, clip.y1);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + ry + 1, clip.y2);
    for (int64_t py = top; py < bottom; ++py) {
        const int64_t dy = py - y;
        const int64_t hw = rule.HalfWidth(dy);
        if (hw < 0) {
            continue;
        }
        const int row = static_cast<int>(py);
        int64_t inner = 0;   // |dx| from here to hw is drawn
        if (!filled) {
            int64_t neighbour = std::min(rule.HalfWidth(dy - 1), rule.HalfWidth(dy + 1));
            inner = std::clamp<int64_t>(neighbour + 1, 0, hw);
        }
        if (inner == 0) {
            FillRowSpan(int64_t{x} - hw, int64_t{x} + hw + 1, row, colour, clip);
        } else {
            FillRowSpan(int64_t{x} - hw, int64_t{x} - inner + 1, row, colour, clip);
            FillRowSpan(int64_t{x} + inner, int64_t{x} + hw + 1, row, colour, clip);
        }
    }
}

} // namespace

int DrawCircleShape(int x, int y, int radius, int colour, int filled)
{
    if (radius < 0) {
        return -1;
    }
    DrawEllipseSpans(x, y, radius, radius, ColourBits(colour), filled != 0);
    return 0;
}

int DrawEllipseShape(int x, int y, int radiusX, int radiusY, int colour, int filled)
{
    if (radiusX < 0 || radiusY < 0) {
        return -1;
    }
    DrawEllipseSpans(x, y, radiusX, radiusY, ColourBits(colour), filled != 0);
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int colour)
{
    const uint32_t c = ColourBits(colour);
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);   // pixels drawn
    if (n == 0) {
        return 0;
    }
    const Rect clip = ActiveClip();
    const int64_t major0 = xMajor ? x1 : y1;
    const int64_t minor0 = xMajor ? y1 : x1;
    const int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t majorLo = xMajor ? clip.x1 : clip.y1, majorHi = xMajor ? clip.x2 : clip.y2;
    const int64_t minorLo = xMajor ? clip.y1 : clip.x1, minorHi = xMajor ? clip.y2 : clip.x2;

    // Step t = 0 .. n-1 puts the major coordinate at major0 + t * majorStep and
    // the minor one at minor0 + round(t * minorDelta / n), halves rounded up.
    int64_t t0, t1;
    if (majorStep > 0) {
        t0 = majorLo - major0;
        t1 = majorHi - major0;
    } else {
        t0 = major0 - majorHi + 1;
        t1 = major0 - majorLo + 1;
    }
    t0 = std::max<int64_t>(t0, 0);
    t1 = std::min<int64_t>(t1, n);
    if (t0 >= t1) {
        return 0;
    }
    const int64_t den = 2 * n;
    const __int128 num = static_cast<__int128>(2) * t0 * minorDelta + n;
    __int128 q128 = num / den;
    __int128 r128 = num % den;
    if (r128 < 0) {
        r128 += den;
        q128 -= 1;
    }
    int64_t q = static_cast<int64_t>(q128);
    int64_t rem = static_cast<int64_t>(r128);
    const int64_t stepQ = FloorDiv(2 * minorDelta, den);
    const int64_t stepR = 2 * minorDelta - stepQ * den;
    const int pitch = Target->pitch;
    for (int64_t t = t0; t < t1; ++t) {
        const int64_t major = major0 + t * majorStep;
        const int64_t minor = minor0 + q;
        if (minor >= minorLo && minor < minorHi) {
            const int64_t px = xMajor ? major : minor;
            const int64_t py = xMajor ? minor : major;
            FillSpan(Target->pixels + py * pitch + px, 1, c);
        }
        q += stepQ;
        rem += stepR;
        if (rem >= den) {
            rem -= den;
            ++q;
        }
    }
    return 0;
}

int DrawPixel(int x, int y, int colour)
{
    const Rect clip = ActiveClip();
    if (x < clip.x1 || x >= clip.x2 || y < clip.y1 || y >= clip.y2) {
        return 0;
    }
    FillSpan(Target->pixels + static_cast<std::ptrdiff_t>(y) * Target->pitch + x, 1, ColourBits(colour));
    return 0;
}
