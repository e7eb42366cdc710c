// The software renderer. Every draw call clips its shape once against the
// clip rectangle and the target, then writes whole row spans; the blend mode,
// tint and transparency are chosen once per call, not per pixel.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

// Both stores are sized for the largest drawing area, so switching between 320x240 and 640x480
// only changes the width, height and pitch fields and never reallocates; RowBuffer and Columns
// rely on MaxWidth too.
constexpr int MaxWidth = 640;
constexpr int MaxHeight = 480;

// Pixels are packed as 0xRRGGBB in the low 24 bits; the channel shifts in TintPixel, AlphaPixel
// and AddPixel read them that way.
uint32_t BackStore[MaxWidth * MaxHeight];
uint32_t FrontStore[MaxWidth * MaxHeight];
// Each surface starts at 320x240 with pitch equal to width; ResizeDrawingArea later rewrites all
// three fields of both surfaces together.
PixelSurface Back{BackStore, 320, 240, 320};
PixelSurface Front{FrontStore, 320, 240, 320};
// Every draw call writes through this pointer. SelectDrawTarget switches it, and ActiveClip reads
// its width and height, so clipping follows the selected surface.
PixelSurface* Target = &Back;

// Far edges exclusive, already inside [0, MaxWidth] x [0, MaxHeight].
struct Rect {
    // x1, y1 inclusive and x2, y2 exclusive; x1 >= x2 or y1 >= y2 means an empty area.
    int x1, y1, x2, y2;
};
// Stored only within the largest area, not within the current target; ActiveClip does the
// narrowing at draw time.
Rect ClipRect{0, 0, 320, 240};

// Set by SetBlendMode with the parameter already clamped to 0..255; read once per draw by
// PickImageRow or on each span by FillSpan.
int BlendModeNow = BlendNone;
int BlendParam = 255;
// False exactly when all three tint channels are 255, so untinted draws skip the multiply
// entirely.
bool Tinted = false;
int TintRGB[3] = {255, 255, 255};

// One gathered source row (mirrored, stretched or rotated images).
uint32_t RowBuffer[MaxWidth];

// The clip rectangle as it applies to the current target.
Rect ActiveClip()
{
    // Only the far edges are narrowed. For example, a clip of {0,0,640,480} on a 320x240 target
    // gives {0,0,320,240}; a clip starting at x1 = 400 gives x1 > x2, which ClipBox treats as
    // empty.
    return Rect{ClipRect.x1, ClipRect.y1, std::min(ClipRect.x2, Target->width),
                std::min(ClipRect.y2, Target->height)};
}

// Clips the box [x1, x2) x [y1, y2), given in 64 bits so no argument can
// overflow, to `clip`. False when nothing is left.
bool ClipBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Rect& clip, Rect* out)
{
    // After these clamps every value lies inside `clip`, which holds ints, so the casts below are
    // exact.
    x1 = std::max<int64_t>(x1, clip.x1);
    y1 = std::max<int64_t>(y1, clip.y1);
    x2 = std::min<int64_t>(x2, clip.x2);
    y2 = std::min<int64_t>(y2, clip.y2);
    // Covers boxes that are empty or inverted from the start as well as boxes lying wholly outside
    // the clip.
    if (x1 >= x2 || y1 >= y2) {
        return false;
    }
    *out = Rect{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                static_cast<int>(y2)};
    return true;
}

// C++ division truncates toward zero, so a negative quotient with a remainder is one too high.
// Example: FloorDiv(-7, 2) gives q = -3 with remainder -1, and returns -4.
int64_t FloorDiv(int64_t a, int64_t b)   // b > 0
{
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)    // b > 0
{
    // Uses ceil(a / b) = -floor(-a / b). Example: CeilDiv(7, 2) = -FloorDiv(-7, 2) = 4.
    return -FloorDiv(-a, b);
}

// Rounds half away from zero; callers keep |v| far below 2^63.
int64_t RoundToInt64(double v)
{
    // Example: 2.5 becomes 3.0 and then 3, and -2.5 becomes -3.0 and then -3.
    return static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// ---- pixel operations ---------------------------------------------------------
//
// Per channel, with p the blend parameter and t the tint:
//   tint      s * t / 255
//   alpha     d + (s - d) * p / 255   (the quotient truncated toward zero)
//   additive  min(255, d + s * p / 255)
// x / 255 for 0 <= x <= 255 * 255 is (x + 1 + (x >> 8)) >> 8, which fits in
// 16 bits; the SSE2 rows below compute exactly what the scalar code does.

inline int Div255(int x)
{
    // Example: x = 65025 (255 * 255) gives (65025 + 1 + 254) >> 8 = 255; x = 254 gives 255 >> 8 =
    // 0, and x = 255 gives 256 >> 8 = 1, matching truncated x / 255.
    return (x + 1 + (x >> 8)) >> 8;
}

inline uint32_t TintPixel(uint32_t p)
{
    // A tint channel of 255 leaves its channel unchanged, because Div255(s * 255) = s. The top
    // byte of p is dropped, so the result is always 24-bit.
    int r = Div255(static_cast<int>((p >> 16) & 255) * TintRGB[0]);
    int g = Div255(static_cast<int>((p >> 8) & 255) * TintRGB[1]);
    int b = Div255(static_cast<int>(p & 255) * TintRGB[2]);
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

inline int AlphaChannel(int d, int s)
{
    // The two branches keep the product Div255 sees non-negative and at most 255 * 255, which
    // gives the truncation toward zero the formula needs. Example: d = 100, s = 200, p = 128 gives
    // 100 + Div255(12800) = 100 + 50 = 150, and d = 200, s = 100 gives 200 - 50 = 150.
    return s >= d ? d + Div255((s - d) * BlendParam) : d - Div255((d - s) * BlendParam);
}

inline uint32_t AlphaPixel(uint32_t d, uint32_t s)
{
    int r = AlphaChannel(static_cast<int>((d >> 16) & 255), static_cast<int>((s >> 16) & 255));
    int g = AlphaChannel(static_cast<int>((d >> 8) & 255), static_cast<int>((s >> 8) & 255));
    int b = AlphaChannel(static_cast<int>(d & 255), static_cast<int>(s & 255));
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

inline uint32_t AddPixel(uint32_t d, uint32_t s)
{
    // Each channel saturates at 255. For example, d = 200, s = 100 and p = 255 give min(255, 300)
    // = 255.
    int r = std::min(255, static_cast<int>((d >> 16) & 255) + Div255(static_cast<int>((s >> 16) & 255) * BlendParam));
    int g = std::min(255, static_cast<int>((d >> 8) & 255) + Div255(static_cast<int>((s >> 8) & 255) * BlendParam));
    int b = std::min(255, static_cast<int>(d & 255) + Div255(static_cast<int>(s & 255) * BlendParam));
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// Mode, tint and transparency are template parameters, so each combination compiles to its own
// branch-free body and nothing re-reads the render state per pixel. Transparency is judged on the
// untinted source: a pixel whose 32 bits are all zero leaves dst untouched.
template <int Mode, bool Tint, bool Trans>
inline void CompositePixel(uint32_t& dst, uint32_t s)
{
    if constexpr (Trans) {
        if (s == 0) {
            return;
        }
    }
    if constexpr (Tint) {
        s = TintPixel(s);
    }
    if constexpr (Mode == BlendNone) {
        // With no blend the source replaces dst, tinted or not.
        dst = s;
    } else if constexpr (Mode == BlendAlpha) {
        dst = AlphaPixel(dst, s);
    } else {
        dst = AddPixel(dst, s);
    }
}

#if defined(__SSE2__)
// Four pixels at a time, channels widened to 16-bit lanes.
struct Lanes {
    // Broadcast to all eight 16-bit lanes so one multiply scales every channel of two pixels.
    __m128i param;   // p in every lane
    // The order b, g, r, 0 matches the little-endian bytes of a 0x00RRGGBB pixel once unpacked to
    // 16-bit lanes, so the top byte is multiplied by 0.
    __m128i tint;    // b, g, r, 0 per pixel
};

Lanes LanesNow()
{
    // _mm_setr_epi16 fills lanes from lowest to highest, so lane 0 gets the blue tint.
    return Lanes{_mm_set1_epi16(static_cast<short>(BlendParam)),
                 _mm_setr_epi16(static_cast<short>(TintRGB[2]), static_cast<short>(TintRGB[1]),
                                static_cast<short>(TintRGB[0]), 0, static_cast<short>(TintRGB[2]),
                                static_cast<short>(TintRGB[1]), static_cast<short>(TintRGB[0]), 0)};
}

inline __m128i Div255Lanes(__m128i x)
{
    // The same formula as Div255 on each 16-bit lane. Inputs are at most 65025, so x + 1 + (x >>
    // 8) peaks at 65280 and the logical shifts treat the lanes as unsigned.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

inline __m128i AlphaLanes(__m128i d, __m128i s, __m128i p)
{
    // max - min gives |s - d|. The product can exceed the signed 16-bit range, but mullo keeps the
    // low 16 bits and Div255Lanes reads them unsigned, so q equals the scalar Div255((|s - d|) *
    // p).
    __m128i q = Div255Lanes(_mm_mullo_epi16(_mm_sub_epi16(_mm_max_epi16(s, d), _mm_min_epi16(s, d)), p));
    __m128i down = _mm_cmpgt_epi16(d, s);   // all ones where the channel falls
    // (q ^ down) - down is -q where down is all ones and q elsewhere, so the result is d - q when
    // the channel falls and d + q otherwise. Example: d = 200, s = 100, p = 128 gives q = 50 and
    // 150.
    return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(q, down), down));
}

template <int Mode, bool Tint, bool Trans>
inline __m128i Composite4(__m128i d, __m128i s, const Lanes& k)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i result;
    // The low unpack holds pixels 0 and 1 as eight 16-bit channels, and the high unpack holds
    // pixels 2 and 3.
    __m128i sl = _mm_unpacklo_epi8(s, zero);
    __m128i sh = _mm_unpackhi_epi8(s, zero);
    if constexpr (Tint) {
        sl = Div255Lanes(_mm_mullo_epi16(sl, k.tint));
        sh = Div255Lanes(_mm_mullo_epi16(sh, k.tint));
    }
    if constexpr (Mode == BlendNone) {
        // Untinted copies pass s through unchanged. Tinted channels are at most 255, so the
        // saturating pack never clips them.
        result = Tint ? _mm_packus_epi16(sl, sh) : s;
    } else if constexpr (Mode == BlendAlpha) {
        __m128i rl = AlphaLanes(_mm_unpacklo_epi8(d, zero), sl, k.param);
        __m128i rh = AlphaLanes(_mm_unpackhi_epi8(d, zero), sh, k.param);
        result = _mm_packus_epi16(rl, rh);
    } else {
        __m128i ql = Div255Lanes(_mm_mullo_epi16(sl, k.param));
        __m128i qh = Div255Lanes(_mm_mullo_epi16(sh, k.param));
        // _mm_adds_epu8 is a per-byte saturating add, the same as min(255, d + q) in AddPixel.
        result = _mm_adds_epu8(d, _mm_packus_epi16(ql, qh));
    }
    if constexpr (Trans) {
        // A 32-bit lane is all ones only where the whole source pixel is zero. Those lanes keep d,
        // which mirrors the early return in CompositePixel.
        __m128i keep = _mm_cmpeq_epi32(s, zero);
        result = _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, result));
    }
    return result;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same as Composite4, eight pixels at a time, for processors with
// 256-bit integer lanes (chosen at run time).
#define ZV_WIDE_LANES 1
// The target attribute lets these functions use 256-bit instructions in a build that otherwise
// does not. They may run only after WideLanesUsable() returns true.
#define ZV_WIDE __attribute__((target("avx2")))

struct WideLanes {
    __m256i param;
    __m256i tint;
};

// One tint pattern per pixel, four pixels per 128-bit half, matching the byte layout after the
// 256-bit unpacks.
ZV_WIDE inline WideLanes WideLanesNow()
{
    const short r = static_cast<short>(TintRGB[0]);
    const short g = static_cast<short>(TintRGB[1]);
    const short b = static_cast<short>(TintRGB[2]);
    return WideLanes{_mm256_set1_epi16(static_cast<short>(BlendParam)),
                     _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0)};
}

ZV_WIDE inline __m256i Div255Wide(__m256i x)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

ZV_WIDE inline __m256i AlphaWide(__m256i d, __m256i s, __m256i p)
{
    // Same absolute difference and conditional negate as AlphaLanes, on sixteen 16-bit lanes.
    __m256i q = Div255Wide(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_max_epi16(s, d), _mm256_min_epi16(s, d)), p));
    __m256i down = _mm256_cmpgt_epi16(d, s);
    return _mm256_add_epi16(d, _mm256_sub_epi16(_mm256_xor_si256(q, down), down));
}

// Unpacking and packing work within each 128-bit half, so the pixel order
// comes back as it went in.
template <int Mode, bool Tint, bool Trans>
ZV_WIDE inline __m256i Composite8(__m256i d, __m256i s, const WideLanes& k)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i result;
    __m256i sl = _mm256_unpacklo_epi8(s, zero);
    __m256i sh = _mm256_unpackhi_epi8(s, zero);
    if constexpr (Tint) {
        sl = Div255Wide(_mm256_mullo_epi16(sl, k.tint));
        sh = Div255Wide(_mm256_mullo_epi16(sh, k.tint));
    }
    if constexpr (Mode == BlendNone) {
        result = Tint ? _mm256_packus_epi16(sl, sh) : s;
    } else if constexpr (Mode == BlendAlpha) {
        __m256i rl = AlphaWide(_mm256_unpacklo_epi8(d, zero), sl, k.param);
        __m256i rh = AlphaWide(_mm256_unpackhi_epi8(d, zero), sh, k.param);
        result = _mm256_packus_epi16(rl, rh);
    } else {
        __m256i ql = Div255Wide(_mm256_mullo_epi16(sl, k.param));
        __m256i qh = Div255Wide(_mm256_mullo_epi16(sh, k.param));
        result = _mm256_adds_epu8(d, _mm256_packus_epi16(ql, qh));
    }
    if constexpr (Trans) {
        __m256i keep = _mm256_cmpeq_epi32(s, zero);
        // blendv picks d in bytes whose mask has the top bit set. keep is all ones per transparent
        // pixel, so whole pixels are kept.
        result = _mm256_blendv_epi8(result, d, keep);
    }
    return result;
}

// Declared here because the row pickers below call it. It is defined after WideLanesAllowed, which
// it reads.
bool WideLanesUsable();
#endif

// ---- image rows -----------------------------------------------------------------

using RowFn = void (*)(uint32_t* dst, const uint32_t* src, int n);

template <int Mode, bool Tint, bool Trans>
void CompositeRow(uint32_t* dst, const uint32_t* src, int n)
{
    if constexpr (Mode == BlendNone && !Tint && !Trans) {
        // The plain case is a straight copy of n pixels. n may be 0.
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
    } else if constexpr (Mode == BlendNone && !Tint && Trans) {
        // Branch-free so the compiler can vectorise it.
        for (int i = 0; i < n; ++i) {
            uint32_t s = src[i];
            // A zero source keeps the destination, the same rule as CompositePixel with Trans.
            dst[i] = s != 0 ? s : dst[i];
        }
    } else {
        int i = 0;
#if defined(__SSE2__)
        // The vector loop covers whole groups of four and the scalar loop finishes the rest.
        // Example: n = 10 runs vector steps at 0 and 4, then scalar pixels 8 and 9.
        const Lanes k = LanesNow();
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Composite4<Mode, Tint, Trans>(d, s, k));
        }
#endif
        for (; i < n; ++i) {
            CompositePixel<Mode, Tint, Trans>(dst[i], src[i]);
        }
    }
}

#if defined(ZV_WIDE_LANES)
// There is no 4-wide stage between the 8-wide loop and the scalar tail, so up to seven trailing
// pixels go through CompositePixel.
template <int Mode, bool Tint, bool Trans>
ZV_WIDE void CompositeRowWide(uint32_t* dst, const uint32_t* src, int n)
{
    int i = 0;
    const WideLanes k = WideLanesNow();
    for (; i + 8 <= n; i += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Composite8<Mode, Tint, Trans>(d, s, k));
    }
    for (; i < n; ++i) {
        CompositePixel<Mode, Tint, Trans>(dst[i], src[i]);
    }
}
#endif

// Maps the run-time tint and trans flags onto one of four compiled row writers, wide or
// SSE/scalar.
template <int Mode>
RowFn PickRowFor(bool tint, bool trans)
{
#if defined(ZV_WIDE_LANES)
    // Plain opaque copies are memcpy.
    if ((Mode != BlendNone || tint || trans) && WideLanesUsable()) {
        // The wide writers are chosen only when the processor has them and UseWideLanes has not
        // switched them off.
        if (tint) {
            return trans ? CompositeRowWide<Mode, true, true> : CompositeRowWide<Mode, true, false>;
        }
        return trans ? CompositeRowWide<Mode, false, true> : CompositeRowWide<Mode, false, false>;
    }
#endif
    if (tint) {
        return trans ? CompositeRow<Mode, true, true> : CompositeRow<Mode, true, false>;
    }
    return trans ? CompositeRow<Mode, false, true> : CompositeRow<Mode, false, false>;
}

// The row writer for an image draw now, or nullptr when the blend leaves the
// target as it is (param 0).
RowFn PickImageRow(int trans)
{
    // Any nonzero trans means zero-valued source pixels are skipped.
    bool t = trans != 0;
    switch (BlendModeNow) {
    case BlendAlpha:
        // Alpha with p = 0 gives d + 0 = d everywhere, so callers skip the whole draw on nullptr.
        if (BlendParam == 0) {
            return nullptr;
        }
        // Alpha with p = 255 gives d + (s - d) = s, which is exactly a copy, so the cheaper
        // BlendNone writers serve it; untinted opaque rows then become memcpy.
        if (BlendParam == 255) {
            return PickRowFor<BlendNone>(Tinted, t);
        }
        return PickRowFor<BlendAlpha>(Tinted, t);
    case BlendAdditive:
        // Additive with p = 0 adds nothing.
        if (BlendParam == 0) {
            return nullptr;
        }
        return PickRowFor<BlendAdditive>(Tinted, t);
    default:
        // Covers BlendNone, where the parameter is ignored.
        return PickRowFor<BlendNone>(Tinted, t);
    }
}

// ---- shape spans ----------------------------------------------------------------

#if defined(ZV_WIDE_LANES)
// Eight pixels at a time; returns how many it wrote.
template <int Mode>
ZV_WIDE int BlendSpanWide(uint32_t* dst, int n, uint32_t colour)
{
    // Returns a multiple of 8 so that BlendSpan continues from there. Example: n = 13 returns 8,
    // the SSE loop then does pixels 8 to 11, and the scalar loop does pixel 12.
    int i = 0;
    const WideLanes k = WideLanesNow();
    // The span colour is the source for every lane; untinted and opaque, as shape fills use it.
    const __m256i s = _mm256_set1_epi32(static_cast<int>(colour));
    for (; i + 8 <= n; i += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Composite8<Mode, false, false>(d, s, k));
    }
    return i;
}
#endif

template <int Mode>
void BlendSpan(uint32_t* dst, int n, uint32_t colour)
{
    // i carries progress through the wide, SSE and scalar stages in turn, so no pixel is written
    // twice.
    int i = 0;
#if defined(ZV_WIDE_LANES)
    if (WideLanesUsable()) {
        i = BlendSpanWide<Mode>(dst, n, colour);
    }
#endif
#if defined(__SSE2__)
    const Lanes k = LanesNow();
    const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Composite4<Mode, false, false>(d, s, k));
    }
#endif
    for (; i < n; ++i) {
        CompositePixel<Mode, false, false>(dst[i], colour);
    }
}

// Writes n pixels of `colour` at dst with the current blend mode.
void FillSpan(uint32_t* dst, int n, uint32_t colour)
{
    switch (BlendModeNow) {
    case BlendAlpha:
        // Alpha at 255 equals the colour itself, so a plain fill serves it.
        if (BlendParam == 255) {
            std::fill_n(dst, n, colour);
        } else if (BlendParam != 0) {
            BlendSpan<BlendAlpha>(dst, n, colour);
        }
        break;
    case BlendAdditive:
        if (BlendParam != 0) {
            BlendSpan<BlendAdditive>(dst, n, colour);
        }
        break;
    default:
        std::fill_n(dst, n, colour);
        break;
    }
}

// Clips once, then fills one span per row. Callers pass 64-bit edges so that x + 1 style
// arithmetic cannot overflow.
void FillBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour, const Rect& clip)
{
    Rect r;
    if (!ClipBox(x1, y1, x2, y2, clip, &r)) {
        return;
    }
    int pitch = Target->pitch;
    // pitch is in pixels, so the row start is row * pitch + column.
    uint32_t* row = Target->pixels + static_cast<std::ptrdiff_t>(r.y1) * pitch + r.x1;
    for (int y = r.y1; y < r.y2; ++y, row += pitch) {
        FillSpan(row, r.x2 - r.x1, colour);
    }
}

// One row span [x1, x2) on row y.
void FillRowSpan(int64_t x1, int64_t x2, int y, uint32_t colour, const Rect& clip)
{
    // Only the columns are clipped here. The caller must already have kept y inside the clip's
    // rows, as DrawEllipseRows does.
    x1 = std::max<int64_t>(x1, clip.x1);
    x2 = std::min<int64_t>(x2, clip.x2);
    if (x1 < x2) {
        FillSpan(Target->pixels + static_cast<std::ptrdiff_t>(y) * Target->pitch + x1,
                 static_cast<int>(x2 - x1), colour);
    }
}

uint32_t ColourBits(int colour)
{
    // Keeps the low 24 bits, so for example -1 becomes 0xFFFFFF, and the top byte of every shape
    // pixel is zero.
    return static_cast<uint32_t>(colour) & 0xFFFFFFu;
}

// ---- image placement --------------------------------------------------------------

// Draws the whole image with its top-left at (x, y), optionally mirrored
// left-right. Coordinates are 64-bit so callers may pass x - cx freely.
void BlitImage(int64_t x, int64_t y, const ImagePixels& img, int trans, bool mirrored)
{
    // Clipping happens before choosing the row writer, so off-screen draws cost nothing further.
    Rect r;
    if (!ClipBox(x, y, x + img.width, y + img.height, ActiveClip(), &r)) {
        return;
    }
    RowFn row = PickImageRow(trans);
    if (row == nullptr) {
        return;
    }
    // n is at most MaxWidth because the clip never exceeds it, which keeps RowBuffer in range.
    int n = r.x2 - r.x1;
    int pitch = Target->pitch;
    uint32_t* dst = Target->pixels + static_cast<std::ptrdiff_t>(r.y1) * pitch + r.x1;
    // r.y1 >= y after clipping, so the source starts at the image row that shows on the first
    // visible screen row.
    const uint32_t* src = img.pixels + static_cast<std::ptrdiff_t>(r.y1 - y) * img.pitch;
    if (!mirrored) {
        // Skips the image columns clipped off the left edge.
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
            // The row is read backwards into RowBuffer because the row writers only take a forward
            // source.
            RowBuffer[i] = from[-i];
        }
        row(dst, RowBuffer, n);
    }
}

// Narrows [lo, hi) to the i for which a + i * d lies in [0, limit).
void NarrowToInside(int64_t a, int64_t d, int64_t limit, int64_t& lo, int64_t& hi)
{
    // With no step, every i shares the same coordinate, so the range is either kept whole or
    // emptied.
    if (d == 0) {
        if (a < 0 || a >= limit) {
            hi = lo;
        }
    } else if (d > 0) {
        // Needs a + i * d >= 0 and a + i * d <= limit - 1. Example: a = -5, d = 2, limit = 10
        // gives lo >= 3 and hi <= 8, so i = 3 maps to 1 and i = 7 maps to 9.
        lo = std::max(lo, CeilDiv(-a, d));
        hi = std::min(hi, FloorDiv(limit - 1 - a, d) + 1);
    } else {
        // With a negative step, a + i * d < limit gives the lower bound and a + i * d >= 0 gives
        // the upper one. Example: a = 9, d = -2, limit = 5 gives i from 3 to 4. hi may end below
        // lo, which callers test.
        lo = std::max(lo, CeilDiv(a - limit + 1, -d));
        hi = std::min(hi, FloorDiv(a, -d) + 1);
    }
}

#if defined(ZV_WIDE_LANES)
// Eight source pixels at a time. Each lane keeps its 32.32 coordinate as a
// whole part and a fraction, the fraction's carry added by hand, so the
// sampled pixels are exactly those of the plain loop; the offset
// v * pitch + u comes from one multiply-add of 16-bit pairs, hence the
// size limit.
constexpr int LaneGatherLimit = 32767;

// Fills RowBuffer in groups of 8 and returns how many it wrote; the caller finishes from u + i *
// du. Every sampled coordinate must already lie inside the image, as the caller's NarrowToInside
// ensures, and whole parts must fit 16 bits.
ZV_WIDE int GatherRotatedLanes(const ImagePixels& img, int64_t u, int64_t v,
                                                         int64_t du, int64_t dv, int n, bool mirrored)
{
    alignas(32) int32_t uWhole[8], uPart[8], vWhole[8], vPart[8];
    for (int k = 0; k < 8; ++k) {
        // Starting coordinate of each of the eight lanes, one pixel apart.
        const int64_t uk = u + k * du;
        const int64_t vk = v + k * dv;
        uWhole[k] = static_cast<int32_t>(uk >> 32);
        // The fraction's 32 bits are kept as an unsigned pattern in a signed lane.
        uPart[k] = static_cast<int32_t>(static_cast<uint32_t>(uk));
        vWhole[k] = static_cast<int32_t>(vk >> 32);
        vPart[k] = static_cast<int32_t>(static_cast<uint32_t>(vk));
    }
    __m256i uw = _mm256_load_si256(reinterpret_cast<const __m256i*>(uWhole));
    __m256i uf = _mm256_load_si256(reinterpret_cast<const __m256i*>(uPart));
    __m256i vw = _mm256_load_si256(reinterpret_cast<const __m256i*>(vWhole));
    __m256i vf = _mm256_load_si256(reinterpret_cast<const __m256i*>(vPart));
    // One loop step advances every lane by eight pixels. The step is split the same way, with an
    // arithmetic shift for the whole part.
    const int64_t su = 8 * du;
    const int64_t sv = 8 * dv;
    const __m256i suw = _mm256_set1_epi32(static_cast<int32_t>(su >> 32));
    const __m256i suf = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(su)));
    const __m256i svw = _mm256_set1_epi32(static_cast<int32_t>(sv >> 32));
    const __m256i svf = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(sv)));
    // XOR with INT32_MIN turns the signed compare into an unsigned one. A wrapped sum is smaller
    // than the old fraction: for example 0xC0000000 plus 0x80000000 gives 0x40000000, which
    // signals a carry.
    const __m256i sign = _mm256_set1_epi32(INT32_MIN);
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    // madd_epi16 multiplies the low halves (the column, times 1) and the high halves (the row,
    // times pitch) and adds them, giving the element offset. All three factors must fit signed
    // 16-bit values, hence LaneGatherLimit.
    const __m256i factors = _mm256_set1_epi32(img.pitch << 16 | 1);   // u * 1 + v * pitch
    const __m256i lastColumn = _mm256_set1_epi32(img.width - 1);
    const int* base = reinterpret_cast<const int*>(img.pixels);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // When mirrored, each lane reads column width - 1 - u.
        const __m256i col = mirrored ? _mm256_sub_epi32(lastColumn, uw) : uw;
        const __m256i pairs = _mm256_or_si256(_mm256_slli_epi32(vw, 16), _mm256_and_si256(col, low16));
        const __m256i at = _mm256_madd_epi16(pairs, factors);
        // Scale 4 converts element offsets to bytes for 32-bit pixels.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(RowBuffer + i), _mm256_i32gather_epi32(base, at, 4));
        // Fraction sums that wrap carry one into the whole part.
        const __m256i uf2 = _mm256_add_epi32(uf, suf);
        const __m256i vf2 = _mm256_add_epi32(vf, svf);
        const __m256i uCarry = _mm256_cmpgt_epi32(_mm256_xor_si256(uf, sign), _mm256_xor_si256(uf2, sign));
        const __m256i vCarry = _mm256_cmpgt_epi32(_mm256_xor_si256(vf, sign), _mm256_xor_si256(vf2, sign));
        // A carried lane compares as all ones (-1), so subtracting the carry adds one to the whole
        // part.
        uw = _mm256_sub_epi32(_mm256_add_epi32(uw, suw), uCarry);
        vw = _mm256_sub_epi32(_mm256_add_epi32(vw, svw), vCarry);
        uf = uf2;
        vf = vf2;
    }
    return i;
}

#endif

// Fills RowBuffer[0, n) with the pixel at (floor(u), floor(v)) for each step. The caller must have
// narrowed n so that every step lies inside the image.
template <bool Mirrored>
void GatherRotatedRow(const ImagePixels& img, int64_t u, int64_t v, int64_t du, int64_t dv, int n)
{
    int i = 0;
#if defined(ZV_WIDE_LANES)
    // The lane path needs at least one full group and image dimensions within the 16-bit offset
    // limit.
    if (n >= 8 && img.width <= LaneGatherLimit && img.height <= LaneGatherLimit &&
        img.pitch <= LaneGatherLimit && WideLanesUsable()) {
        i = GatherRotatedLanes(img, u, v, du, dv, n, Mirrored);
        // Resumes the scalar loop at the first pixel the lane path did not write.
        u += i * du;
        v += i * dv;
    }
#endif
    for (; i < n; ++i, u += du, v += dv) {
        // The arithmetic shift floors the 32.32 value; after narrowing, u and v are non-negative
        // anyway.
        int col = static_cast<int>(u >> 32);
        if constexpr (Mirrored) {
            col = img.width - 1 - col;
        }
        RowBuffer[i] = img.pixels[static_cast<std::ptrdiff_t>(v >> 32) * img.pitch + col];
    }
}

} // namespace

// ---- surfaces -----------------------------------------------------------------------

namespace {
// Read on every draw through WideLanesUsable, so a change takes effect with the next call.
bool WideLanesAllowed = true;
}  // namespace

void UseWideLanes(bool allowed) { WideLanesAllowed = allowed; }

#if defined(ZV_WIDE_LANES)
namespace {
bool WideLanesUsable()
{
    // The processor is queried once, on the first call, and the result is cached.
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available && WideLanesAllowed;
}
}  // namespace
#endif

namespace {
// Set by runs that never look at the picture (long headless plays): every
// draw call answers as it would but writes no pixel.
bool PixelsSkipped = false;
}  // namespace

void SetPixelDrawingSkipped(bool skipped) { PixelsSkipped = skipped; }

bool PixelDrawingSkipped() { return PixelsSkipped; }

// Returns the surface itself, so the caller sees later size changes made by ResizeDrawingArea.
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

// The area is 640x480 only for a 640-wide screen without pixel doubling, and 320x240 otherwise.
// Both surfaces are cleared and the clip is reset to the whole area; blend, tint and Target are
// left as they were.
void ResizeDrawingArea()
{
    const ScreenModeState& mode = ScreenMode();
    bool large = mode.screenWidth == 640 && mode.pixelDoubling == 0;
    int width = large ? 640 : 320;
    int height = large ? 480 : 240;
    for (PixelSurface* s : {&Back, &Front}) {
        s->width = width;
        s->height = height;
        // pitch equals width, so the rows are packed and CopyBackToFront can copy pitch * height
        // pixels in one block.
        s->pitch = width;
    }
    // The whole store is cleared, not just the new area, so no stale pixels remain if the area
    // later grows.
    std::memset(BackStore, 0, sizeof BackStore);
    std::memset(FrontStore, 0, sizeof FrontStore);
    ClipRect = Rect{0, 0, width, height};
}

// Restores the default blend, tint and clip, but leaves the current target selected. The clip
// follows Back's size, which ResizeDrawingArea keeps equal to Front's.
void ResetRenderState()
{
    BlendModeNow = BlendNone;
    BlendParam = 255;
    TintRGB[0] = TintRGB[1] = TintRGB[2] = 255;
    Tinted = false;
    ClipRect = Rect{0, 0, Back.width, Back.height};
}

void CopyBackToFront()
{
    // Relies on Back and Front having the same size and pitch, which ResizeDrawingArea maintains.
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
        // An unknown target returns -1 and leaves Target unchanged.
        return -1;
    }
    return 0;
}

// Clears only the first `width` pixels of each row and ignores the clip and the blend mode. It
// still returns 0 when drawing is skipped.
int ClearDrawTarget()
{
    if (PixelsSkipped) {
        return 0;
    }
    for (int y = 0; y < Target->height; ++y) {
        std::fill_n(Target->pixels + static_cast<std::ptrdiff_t>(y) * Target->pitch, Target->width, 0u);
    }
    return 0;
}

int MakeColour(int r, int g, int b)
{
    // Example: (300, -5, 128) clamps to 255, 0, 128 and returns 0xFF0080.
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return r << 16 | g << 8 | b;
}

int SetBlendMode(int mode, int param)
{
    // An unknown mode returns -1 and leaves both the mode and the parameter as they were.
    if (mode != BlendNone && mode != BlendAlpha && mode != BlendAdditive) {
        return -1;
    }
    // Out-of-range parameters are clamped, for example 300 to 255, and that range is what keeps
    // the Div255 inputs within 255 * 255.
    param = std::clamp(param, 0, 255);
    BlendModeNow = mode;
    BlendParam = param;
    return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2)
{
    // Kept inside the largest drawing area; ActiveClip narrows it to the
    // target. An inverted rectangle clips everything away.
    int cx1 = std::clamp(x1, 0, MaxWidth);
    int cy1 = std::clamp(y1, 0, MaxHeight);
    // Clamping each far edge to at least its near edge turns inversion into emptiness. Example:
    // (100, 50, 20, 600) stores {100, 50, 100, 480}, which has zero width.
    int cx2 = std::clamp(x2, cx1, MaxWidth);
    int cy2 = std::clamp(y2, cy1, MaxHeight);
    ClipRect = Rect{cx1, cy1, cx2, cy2};
    return 0;
}

int GetBlendMode(int* mode, int* param)
{
    // Null pointers are skipped, so a caller can ask for just one of the two values.
    if (mode != nullptr) *mode = BlendModeNow;
    if (param != nullptr) *param = BlendParam;
    return 0;
}

int GetClipRect(int* x1, int* y1, int* x2, int* y2)
{
    // Reports the stored rectangle, not the narrower one ActiveClip applies on a smaller target.
    if (x1 != nullptr) *x1 = ClipRect.x1;
    if (y1 != nullptr) *y1 = ClipRect.y1;
    if (x2 != nullptr) *x2 = ClipRect.x2;
    if (y2 != nullptr) *y2 = ClipRect.y2;
    return 0;
}

int SetTint(int r, int g, int b)
{
    // Each channel is clamped to 0..255 before it is stored.
    TintRGB[0] = std::clamp(r, 0, 255);
    TintRGB[1] = std::clamp(g, 0, 255);
    TintRGB[2] = std::clamp(b, 0, 255);
    // A tint of (255, 255, 255) clears Tinted, so draws take the untinted paths.
    Tinted = TintRGB[0] != 255 || TintRGB[1] != 255 || TintRGB[2] != 255;
    return 0;
}

// ---- images -------------------------------------------------------------------------

int DrawImage(int x, int y, int handle, int trans)
{
    ImagePixels img;
    // The handle is checked before the skip flag, so an unknown handle returns -1 whether or not
    // pixels are drawn.
    if (!LookupImage(handle, &img)) {
        return -1;
    }
    if (PixelsSkipped) {
        return 0;
    }
    // The int position widens to 64 bits in BlitImage, where the image size is added.
    BlitImage(x, y, img, trans, false);
    return 0;
}

int DrawImageMirrored(int x, int y, int handle, int trans)
{
    ImagePixels img;
    if (!LookupImage(handle, &img)) {
        return -1;
    }
    if (PixelsSkipped) {
        return 0;
    }
    // Same as DrawImage except that each row is read right to left.
    BlitImage(x, y, img, trans, true);
    return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans)
{
    ImagePixels img;
    if (!LookupImage(handle, &img)) {
        return -1;
    }
    if (PixelsSkipped) {
        return 0;
    }
    // 64-bit differences so that, for example, x2 - x1 with extreme ints cannot overflow. Empty or
    // inverted boxes draw nothing and still return 0.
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
    // The box is clipped first, so n <= MaxWidth and Columns and RowBuffer hold the whole visible
    // row.
    const int n = r.x2 - r.x1;
    {
        // Doubling everything turns (i + 0.5) * srcWidth / width into an exact integer quotient.
        // Example: width 4, image width 2, r.x1 = x1: q = 0, rem = 2, stepQ = 0, stepR = 4, and
        // columns 0, 0, 1, 1 come out, matching floor(0.25), floor(0.75), floor(1.25) and
        // floor(1.75).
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
        // Rows use the same centre rule, computed directly, because each row is visited once. sy <
        // img.height since y - y1 < height.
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
    // Non-finite scale or angle returns -1, as an unknown handle does; turn nonzero mirrors the
    // picture.
    if (!std::isfinite(scale) || !std::isfinite(angle)) {
        return -1;
    }
    if (PixelsSkipped) {
        return 0;
    }
    const bool mirrored = turn != 0;
    // The identity case goes to BlitImage with the top-left at (x - cx, y - cy), so it matches an
    // ordinary blit pixel for pixel. A negative scale never takes this path.
    if (scale == 1.0 && angle == 0.0) {
        BlitImage(int64_t{x} - cx, int64_t{y} - cy, img, trans, mirrored);
        return 0;
    }
    // Below this the picture is far under a pixel, and the fixed-point steps
    // below would overflow.
    if (std::fabs(scale) < 1.0 / 65536.0) {
        return 0;
    }
    // std::cos and std::sin take radians.
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);

    // Screen box of the turned picture: forward-map its four corners.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    // Bit 0 of corner picks the right edge and bit 1 picks the bottom. Each corner is taken
    // relative to the pivot (cx, cy), rotated, scaled and placed about (x, y).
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
    // A one-pixel margin around the rounded bounds, intersected with the clip. Pixels whose
    // centres map outside the image are dropped later, row by row.
    const double bx1 = std::max(std::floor(minX) - 1.0, static_cast<double>(clip.x1));
    const double by1 = std::max(std::floor(minY) - 1.0, static_cast<double>(clip.y1));
    const double bx2 = std::min(std::ceil(maxX) + 1.0, static_cast<double>(clip.x2));
    const double by2 = std::min(std::ceil(maxY) + 1.0, static_cast<double>(clip.y2));
    // True only when the box is empty after clipping.
    if (!(bx1 < bx2 && by1 < by2)) {
        return 0;
    }
    // The bounds lie inside the clip, so these casts are exact.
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
    // Since the inverse map is affine, its extremes over the box occur at the four corner pixels.
    // Keeping those below 2^29 keeps every u * 2^32 and v * 2^32 on the box far inside int64.
    constexpr double Limit = double{1 << 29};
    for (int corner = 0; corner < 4; ++corner) {
        double px = (corner & 1) ? right - 1 : left;
        double py = (corner & 2) ? bottom - 1 : top;
        if (!(std::fabs(mapU(px, py)) < Limit && std::fabs(mapV(px, py)) < Limit)) {
            return 0;
        }
    }
    // Chosen only after every early exit, and for p = 0 the draw stops here.
    RowFn row = PickImageRow(trans);
    if (row == nullptr) {
        return 0;
    }
    // 2^32, the unit of the 32.32 fixed point.
    constexpr double One = 4294967296.0;
    // Moving one screen column right changes u by cos / scale and v by -sin / scale, per mapU and
    // mapV.
    const int64_t du = RoundToInt64(ic * One);
    const int64_t dv = RoundToInt64(-is * One);
    // floor(u) is a valid column exactly when 0 <= u < width << 32, and likewise for v.
    const int64_t uLimit = int64_t{img.width} << 32;
    const int64_t vLimit = int64_t{img.height} << 32;
    const int span = right - left;
    const int pitch = Target->pitch;
    for (int py = top; py < bottom; ++py) {
        // Each row starts from a fresh double evaluation, so rounding never builds up down the
        // picture; along the row, stepping is exact integer addition.
        const int64_t u0 = RoundToInt64(mapU(left, py) * One);
        const int64_t v0 = RoundToInt64(mapV(left, py) * One);
        int64_t lo = 0, hi = span;
        // The map is affine, so the steps inside the image form one contiguous range, and
        // intersecting the u and v ranges gives it.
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
        // Writes the n gathered pixels starting at screen column left + lo.
        row(Target->pixels + static_cast<std::ptrdiff_t>(py) * pitch + left + lo, RowBuffer, n);
    }
    return 0;
}

// ---- shapes -------------------------------------------------------------------------

int DrawRectangle(int x1, int y1, int x2, int y2, int colour, int filled)
{
    if (PixelsSkipped) {
        return 0;
    }
    const uint32_t c = ColourBits(colour);
    // Widened before any subtraction; x2 and y2 are exclusive edges.
    const int64_t left = x1, top = y1, right = x2, bottom = y2;
    if (right <= left || bottom <= top) {
        return 0;
    }
    const Rect clip = ActiveClip();
    // When either side is at most 2 pixels, every pixel is an edge pixel, so a single fill gives
    // the same shape without overlapping writes. Example: a 2x5 box is covered entirely by its
    // left and right edges.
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
// 128 bits; nothing on a 640-pixel screen can tell the difference. Up to
// SmallRadius it fits in 64 bits.
constexpr int64_t MaxRadius = int64_t{1} << 28;
// Up to 2^14 the values (2r + 1)^2 stay near 2^30, so a * c and 4 * dy^2 * c stay near 2^60 and
// fit int64.
constexpr int64_t SmallRadius = int64_t{1} << 14;

// Wide is the integer type for the exact inside test, and Real the floating type for the first
// estimate.
template <typename Wide, typename Real>
struct EllipseRule {
    // Multiplying (2dx)^2 / (2rx + 1)^2 + (2dy)^2 / (2ry + 1)^2 < 1 through by a * c gives the
    // test 4 dx^2 a + 4 dy^2 c < a c.
    Wide a;     // (2 ry + 1)^2
    Wide c;     // (2 rx + 1)^2
    Wide ac;
    int64_t rx, ry;

    EllipseRule(int64_t rx_, int64_t ry_)
        : a(static_cast<Wide>(2 * ry_ + 1) * (2 * ry_ + 1)),
          c(static_cast<Wide>(2 * rx_ + 1) * (2 * rx_ + 1)), ac(a * c), rx(rx_), ry(ry_)
    {
    }

    // Largest dx >= 0 with (dx, dy) inside, or -1 when row dy is empty.
    int64_t HalfWidth(int64_t dy) const
    {
        // Rows outside the vertical radius are empty.
        if (dy < -ry || dy > ry) {
            return -1;
        }
        const Wide room = ac - 4 * static_cast<Wide>(dy) * dy * c;
        // With no room left, even dx = 0 fails the test.
        if (room <= 0) {
            return -1;
        }
        auto inside = [&](int64_t dx) { return 4 * static_cast<Wide>(dx) * dx * a < room; };
        // The floating estimate is corrected by the exact integer test in both directions, so
        // rounding in sqrt cannot change the result; it is also capped at rx.
        int64_t dx = static_cast<int64_t>(std::sqrt(static_cast<Real>(room) / (4 * static_cast<Real>(a))));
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
template <typename Rule>
void DrawEllipseRows(const Rule& rule, int x, int y, uint32_t colour, bool filled)
{
    // Rows are clipped here and columns in FillRowSpan.
    const Rect clip = ActiveClip();
    const int64_t top = std::max<int64_t>(int64_t{y} - rule.ry, clip.y1);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + rule.ry + 1, clip.y2);
    if (top >= bottom) {
        return;
    }
    // above and below are the half widths of the neighbouring rows, -1 when those rows are empty.
    // They matter only for outlines.
    int64_t above = filled ? 0 : rule.HalfWidth(top - 1 - y);
    int64_t hw = rule.HalfWidth(top - y);
    for (int64_t py = top; py < bottom; ++py) {
        const int64_t below = filled ? 0 : rule.HalfWidth(py + 1 - y);
        if (hw >= 0) {
            const int row = static_cast<int>(py);
            // |dx| from `inner` to hw is drawn.
            const int64_t inner = filled ? 0 : std::clamp<int64_t>(std::min(above, below) + 1, 0, hw);
            if (inner == 0) {
                // inner = 0 means the row is one unbroken span from -hw to hw.
                FillRowSpan(int64_t{x} - hw, int64_t{x} + hw + 1, row, colour, clip);
            } else {
                FillRowSpan(int64_t{x} - hw, int64_t{x} - inner + 1, row, colour, clip);
                FillRowSpan(int64_t{x} + inner, int64_t{x} + hw + 1, row, colour, clip);
            }
        }
        // The window slides down one row, so in outline mode each row's HalfWidth is computed once
        // and reused as the next row's hw.
        above = hw;
        hw = filled ? rule.HalfWidth(py + 1 - y) : below;
    }
}

// The same rule for circles up to radius 63, looked up.
struct CircleTable {
    // The largest entry is 63, which fits int8_t.
    int8_t halfWidth[64][64];   // [r][|dy|]: largest dx with dx^2 + dy^2 <= r^2 + r
    // The constexpr constructor builds the table at compile time.
    constexpr CircleTable() : halfWidth{}
    {
        for (int r = 0; r < 64; ++r) {
            for (int dy = 0; dy <= r; ++dy) {
                int dx = 0;
                // Example: r = 2, dy = 1 tests 4 + 1 <= 6 (true) and then 9 + 1 <= 6 (false),
                // giving 2.
                while ((dx + 1) * (dx + 1) + dy * dy <= r * r + r) {
                    ++dx;
                }
                halfWidth[r][dy] = static_cast<int8_t>(dx);
            }
        }
    }
};
constexpr CircleTable SmallCircles;

// Has the same interface as EllipseRule for DrawEllipseRows; ry must be below 64 to index the
// table.
struct SmallCircleRule {
    int64_t ry;
    int64_t HalfWidth(int64_t dy) const
    {
        if (dy < -ry || dy > ry) {
            return -1;
        }
        return SmallCircles.halfWidth[ry][dy < 0 ? -dy : dy];
    }
};

void DrawEllipseSpans(int x, int y, int64_t rx, int64_t ry, uint32_t colour, bool filled)
{
    // Circles below radius 64 use the table, radii up to 2^14 use the 64-bit test, and anything
    // larger uses 128-bit arithmetic with both radii capped at MaxRadius.
    if (rx == ry && rx < 64) {
        DrawEllipseRows(SmallCircleRule{ry}, x, y, colour, filled);
    } else if (rx <= SmallRadius && ry <= SmallRadius) {
        DrawEllipseRows(EllipseRule<int64_t, double>(rx, ry), x, y, colour, filled);
    } else {
        DrawEllipseRows(EllipseRule<__int128, long double>(std::min(rx, MaxRadius), std::min(ry, MaxRadius)),
                        x, y, colour, filled);
    }
}

} // namespace

int DrawCircleShape(int x, int y, int radius, int colour, int filled)
{
    // A negative radius returns -1 even when drawing is skipped. Radius 0 draws the single centre
    // pixel, since halfWidth[0][0] is 0.
    if (radius < 0) {
        return -1;
    }
    if (PixelsSkipped) {
        return 0;
    }
    DrawEllipseSpans(x, y, radius, radius, ColourBits(colour), filled != 0);
    return 0;
}

int DrawEllipseShape(int x, int y, int radiusX, int radiusY, int colour, int filled)
{
    // Either radius being negative is refused. Zero radii give a one-pixel-wide or one-pixel-high
    // line of pixels.
    if (radiusX < 0 || radiusY < 0) {
        return -1;
    }
    if (PixelsSkipped) {
        return 0;
    }
    DrawEllipseSpans(x, y, radiusX, radiusY, ColourBits(colour), filled != 0);
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int colour)
{
    if (PixelsSkipped) {
        return 0;
    }
    const uint32_t c = ColourBits(colour);
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    // Ties go to x-major, so a 45-degree line steps in x. n counts pixels from the start point,
    // and the end point itself is not drawn.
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
    // Limits t to the steps whose major coordinate lies in [majorLo, majorHi). Going backwards,
    // major0 - t >= majorLo gives t1 and major0 - t < majorHi gives t0.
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
    // q = floor((2 t minorDelta + n) / 2n) = floor(t * minorDelta / n + 1/2). 128 bits because t0
    // * minorDelta can exceed 64 bits when both approach 2^33.
    const __int128 num = static_cast<__int128>(2) * t0 * minorDelta + n;
    __int128 q128 = num / den;
    __int128 r128 = num % den;
    // Division truncates toward zero, so a negative remainder is moved into [0, den) to turn the
    // quotient into a floor.
    if (r128 < 0) {
        r128 += den;
        q128 -= 1;
    }
    int64_t q = static_cast<int64_t>(q128);
    int64_t rem = static_cast<int64_t>(r128);
    // The per-step increase of 2 * minorDelta / den is split into a floor quotient and a
    // non-negative remainder, which keeps rem in [0, den). Example: (0,0) to (4,1) gives n = 4,
    // stepQ = 0, stepR = 2, starting at q = 0, rem = 4, and draws (0,0), (1,0), (2,1), (3,1).
    const int64_t stepQ = FloorDiv(2 * minorDelta, den);
    const int64_t stepR = 2 * minorDelta - stepQ * den;
    const int pitch = Target->pitch;
    for (int64_t t = t0; t < t1; ++t) {
        const int64_t major = major0 + t * majorStep;
        const int64_t minor = minor0 + q;
        // The minor coordinate is clipped pixel by pixel; the major one was already clipped
        // through t0 and t1.
        if (minor >= minorLo && minor < minorHi) {
            const int64_t px = xMajor ? major : minor;
            const int64_t py = xMajor ? minor : major;
            // A one-pixel span, so the current blend mode applies to each line pixel.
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
    if (PixelsSkipped) {
        return 0;
    }
    const Rect clip = ActiveClip();
    // Points outside the clip, including those on its exclusive far edges, draw nothing and still
    // return 0.
    if (x < clip.x1 || x >= clip.x2 || y < clip.y1 || y >= clip.y2) {
        return 0;
    }
    // A one-pixel span, so the blend mode applies here as it does to fills.
    FillSpan(Target->pixels + static_cast<std::ptrdiff_t>(y) * Target->pitch + x, 1, ColourBits(colour));
    return 0;
}
