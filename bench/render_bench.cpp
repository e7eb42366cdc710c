// One heavy frame, about 3000 draw requests: 600 sprites of 16 to 128 pixels
// (a quarter turned and scaled, a quarter alpha or additive blended), boxes
// and circles. Drawn by our renderer and, request for request, by SDL2's
// software renderer into a 320 x 240 XRGB surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

// Both renderers draw into this size, and request positions are spread over it.
constexpr int ScreenW = 320;
constexpr int ScreenH = 240;
constexpr double Pi = 3.14159265358979323846;

// Sprite is placed by its top-left corner, Turned by its centre; Outline is an unfilled box.
enum class Kind { Sprite, Turned, Box, Outline, Circle };

// Which fields matter depends on kind: sprite, scale and angle for sprites; w, h, radius and
// colour for shapes. param is the strength from 0 to 255, used by SDL as the alpha.
struct Request {
    Kind kind;
    int x, y;
    int sprite;        // index into Sprites
    int blend, param;  // blend mode for this request
    double scale, angle;
    int w, h, radius;
    int colour;
};

// handle and texture are the two renderers' copies of the same pixels.
struct Sprite {
    int size;
    std::vector<uint32_t> pixels;   // 0x00RRGGBB, black is transparent
    int handle = -1;
    SDL_Texture* texture = nullptr;
};

std::vector<Sprite> Sprites;
std::vector<Request> Frame;
int DrawCalls = 0;

uint32_t Rng = 12345;
// A linear congruential generator with a fixed seed, so every run builds the same frame. The low 8
// bits are dropped and the result lies in 0 to n - 1, so n must be positive.
int Random(int n)
{
    Rng = Rng * 1103515245u + 12345u;
    return static_cast<int>((Rng >> 8) % static_cast<uint32_t>(n));
}

// A round sprite with a gradient and rings; corners black (transparent).
Sprite MakeSprite(int size, int hue)
{
    Sprite s;
    s.size = size;
    s.pixels.resize(static_cast<size_t>(size) * size);
    double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - r, dy = y + 0.5 - r;
            double d = std::sqrt(dx * dx + dy * dy) / r;
            uint32_t c = 0;
            if (d < 1.0) {
                // The rings alternate every sixth of the radius.
                int ring = (static_cast<int>(d * 6) & 1) ? 40 : 0;
                int red = static_cast<int>(255 * (1 - d)) ^ (hue * 40 & 255);
                int green = (x * 255 / size + ring) & 255;
                int blue = (y * 255 / size + hue * 30) & 255;
                c = static_cast<uint32_t>(MakeColour(red, green, blue));
                // An inside pixel that comes out as 0 is nudged to 1, because 0 is transparent in
                // both renderers and it would otherwise vanish.
                if (c == 0) {
                    c = 1;
                }
            }
            s.pixels[static_cast<size_t>(y) * size + x] = c;
        }
    }
    return s;
}

void BuildFrame()
{
    const int sizes[] = {16, 24, 32, 48, 64, 96, 128};
    // The weights add up to 100, so walking them with Random(100) picks a size: w = 55 leaves 25
    // after the first, 5 after the second, and stops at index 2, size 32.
    const int weights[] = {30, 20, 20, 12, 10, 5, 3};   // most sprites are small
    for (int i = 0; i < 7; ++i) {
        for (int hue = 0; hue < 2; ++hue) {
            Sprites.push_back(MakeSprite(sizes[i], hue + i));
        }
    }
    auto pickSprite = [&] {
        int w = Random(100), i = 0;
        while (w >= weights[i]) {
            w -= weights[i++];
        }
        // Two hues were made for each size, side by side, so the index is twice the size index
        // plus 0 or 1.
        return i * 2 + Random(2);
    };
    for (int i = 0; i < 600; ++i) {
        Request q{};
        q.sprite = pickSprite();
        int size = Sprites[q.sprite].size;
        // Every size is even, so x runs from -size (wholly off the left) to 319.
        q.x = Random(ScreenW + size) - size / 2 - size / 2;
        q.y = Random(ScreenH + size) - size / 2 - size / 2;
        q.blend = BlendNone;
        q.param = 255;
        q.kind = Kind::Sprite;
        // By i % 4: 0 and 3 stay plain, 1 is turned, 2 is blended. A turned sprite moves by half
        // its size because it is placed by its centre; its scale is 0.75 to 1.50, its angle 0 to
        // 6.27 radians.
        switch (i % 4) {
        case 1:
            q.kind = Kind::Turned;
            q.x += size / 2;
            q.y += size / 2;
            q.scale = 0.75 + Random(76) / 100.0;
            q.angle = Random(628) / 100.0;
            break;
        case 2:
            // i % 8 == 2 gives alpha and i % 8 == 6 additive, with a strength of 64 to 223.
            q.blend = (i % 8 == 2) ? BlendAlpha : BlendAdditive;
            q.param = 64 + Random(160);
            break;
        default:
            break;
        }
        Frame.push_back(q);
    }
    // Even i give 1200 circles; odd i give boxes, with i % 6 == 1 (every third odd i) making 400
    // outlines and 800 filled boxes; every fifth shape is additive.
    for (int i = 0; i < 2400; ++i) {
        Request q{};
        q.colour = MakeColour(Random(256), Random(256), Random(256));
        q.x = Random(ScreenW + 20) - 10;
        q.y = Random(ScreenH + 20) - 10;
        q.blend = (i % 5 == 0) ? BlendAdditive : BlendNone;
        q.param = 160;
        if (i % 2 == 0) {
            q.kind = Kind::Circle;
            // A radius of 2 to 11 stays inside CircleRows' 12 entries.
            q.radius = 2 + Random(10);
        } else {
            q.kind = (i % 6 == 1) ? Kind::Outline : Kind::Box;
            q.w = 3 + Random(28);
            q.h = 3 + Random(20);
        }
        Frame.push_back(q);
    }
    // Shuffle so blend changes are spread through the frame like in a game.
    for (size_t i = Frame.size() - 1; i > 0; --i) {
        std::swap(Frame[i], Frame[static_cast<size_t>(Random(static_cast<int>(i + 1)))]);
    }
    DrawCalls = static_cast<int>(Frame.size());
}

// ---- ours -------------------------------------------------------------------------

void SetUpOurs()
{
    ScreenMode() = ScreenModeState();
    HeadlessReset();
    StartPlatform();
    for (Sprite& s : Sprites) {
        // Each sprite is painted onto the screen pixel by pixel, then the top-left square is
        // copied into its image; the largest, 128, fits inside 320 x 240.
        s.handle = MakeImage(s.size, s.size, 0);
        for (int y = 0; y < s.size; ++y) {
            for (int x = 0; x < s.size; ++x) {
                DrawPixel(x, y, static_cast<int>(s.pixels[static_cast<size_t>(y) * s.size + x]));
            }
        }
        CopyScreenToImage(0, 0, s.size, s.size, s.handle, 0);
    }
}

void DrawFrameOurs()
{
    ClearDrawTarget();
    // Starting at -1 forces the first SetBlendMode call; after that only changes are sent, and the
    // shuffle makes them frequent.
    int blend = -1, param = -1;
    for (const Request& q : Frame) {
        if (q.blend != blend || q.param != param) {
            blend = q.blend;
            param = q.param;
            SetBlendMode(blend, param);
        }
        const Sprite& s = Sprites[q.sprite];
        switch (q.kind) {
        case Kind::Sprite:
            DrawImage(q.x, q.y, s.handle, 1);
            break;
        case Kind::Turned:
            DrawImageRotatedAbout(q.x, q.y, s.size / 2, s.size / 2, q.scale, q.angle, s.handle, 1, 0);
            break;
        case Kind::Box:
            // Our rectangle takes two corners; the SDL path takes x, y, w and h.
            DrawRectangle(q.x, q.y, q.x + q.w, q.y + q.h, q.colour, 1);
            break;
        case Kind::Outline:
            DrawRectangle(q.x, q.y, q.x + q.w, q.y + q.h, q.colour, 0);
            break;
        case Kind::Circle:
            DrawCircleShape(q.x, q.y, q.radius, q.colour, 1);
            break;
        }
    }
    // Resets the mode so later drawing starts unblended.
    SetBlendMode(BlendNone, 255);
}

// ---- SDL ----------------------------------------------------------------------------

SDL_Surface* SdlTarget = nullptr;
SDL_Renderer* SdlRenderer = nullptr;
// For radius r, one span one pixel tall for each dy from -r to r: 2r + 1 rows, at most 23, which
// fits rows[32].
std::vector<SDL_Rect> CircleRows[12];   // per radius, relative to the centre

void SetUpSdl()
{
    // XRGB matches the sprites' 0x00RRGGBB layout.
    SdlTarget = SDL_CreateRGBSurfaceWithFormat(0, ScreenW, ScreenH, 32, SDL_PIXELFORMAT_XRGB8888);
    SdlRenderer = SDL_CreateSoftwareRenderer(SdlTarget);
    if (SdlTarget == nullptr || SdlRenderer == nullptr) {
        std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
        return;
    }
    for (Sprite& s : Sprites) {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(s.pixels.data(), s.size, s.size, 32,
                                                               s.size * 4, SDL_PIXELFORMAT_XRGB8888);
        // Colour key 0 makes black transparent, as in our renderer. The texture copies the pixels,
        // so the surface wrapped around s.pixels can be freed at once.
        SDL_SetColorKey(from, SDL_TRUE, 0);
        s.texture = SDL_CreateTextureFromSurface(SdlRenderer, from);
        SDL_FreeSurface(from);
    }
    // The same spans our circles use: dx^2 + dy^2 <= r^2 + r.
    for (int r = 0; r < 12; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            int hw = 0;
            // Example: r = 3, dy = 0 gives a limit of 12, so hw = 3 and the span is 7 wide; dy = 3
            // gives hw = 1, 3 wide.
            while ((hw + 1) * (hw + 1) + dy * dy <= r * r + r) {
                ++hw;
            }
            CircleRows[r].push_back(SDL_Rect{-hw, dy, 2 * hw + 1, 1});
        }
    }
}

void DrawFrameSdl()
{
    SDL_SetRenderDrawColor(SdlRenderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(SdlRenderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(SdlRenderer);
    SDL_Rect rows[32];
    for (const Request& q : Frame) {
        const Sprite& s = Sprites[q.sprite];
        if (q.kind == Kind::Sprite || q.kind == Kind::Turned) {
            // BlendNone sprites still use BLEND, so the colour key's transparency holds; their
            // param of 255 keeps them opaque.
            SDL_SetTextureBlendMode(s.texture, q.blend == BlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(s.texture, static_cast<Uint8>(q.param));
            if (q.kind == Kind::Sprite) {
                SDL_Rect to{q.x, q.y, s.size, s.size};
                SDL_RenderCopy(SdlRenderer, s.texture, nullptr, &to);
            } else {
                // The side is truncated, the rectangle is centred on q.x, q.y, and the angle is
                // turned from radians to degrees.
                int side = static_cast<int>(s.size * q.scale);
                SDL_Rect to{q.x - side / 2, q.y - side / 2, side, side};
                SDL_RenderCopyEx(SdlRenderer, s.texture, nullptr, &to, q.angle * 180.0 / Pi, nullptr, SDL_FLIP_NONE);
            }
            continue;
        }
        // For shapes, param becomes the draw alpha, which the NONE mode ignores.
        SDL_SetRenderDrawBlendMode(SdlRenderer, q.blend == BlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(SdlRenderer, static_cast<Uint8>(q.colour >> 16), static_cast<Uint8>(q.colour >> 8),
                               static_cast<Uint8>(q.colour), static_cast<Uint8>(q.param));
        SDL_Rect box{q.x, q.y, q.w, q.h};
        switch (q.kind) {
        case Kind::Box:
            SDL_RenderFillRect(SdlRenderer, &box);
            break;
        case Kind::Outline:
            SDL_RenderDrawRect(SdlRenderer, &box);
            break;
        default: {
            const std::vector<SDL_Rect>& spans = CircleRows[q.radius];
            int n = static_cast<int>(spans.size());
            for (int i = 0; i < n; ++i) {
                rows[i] = SDL_Rect{spans[i].x + q.x, spans[i].y + q.y, spans[i].w, 1};
            }
            SDL_RenderFillRects(SdlRenderer, rows, n);
            break;
        }
        }
    }
    // Draw commands SDL may still be holding back are carried out inside the timed frame.
    SDL_RenderFlush(SdlRenderer);
}

// ---- timing -------------------------------------------------------------------------

double OursMs = 0;
double SdlMs = 0;

// The whole loop is timed on the wall clock and divided by the iteration count. The library may
// call a benchmark more than once, so msPerFrame keeps the last run's figure for main.
template <void (*Draw)()>
void TimeFrames(benchmark::State& state, double& msPerFrame)
{
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (auto _ : state) {
        Draw();
        benchmark::ClobberMemory();
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    msPerFrame = ms / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = DrawCalls;
    state.counters["ms_per_frame"] = msPerFrame;
}

void BM_OurRenderer(benchmark::State& state)
{
    TimeFrames<DrawFrameOurs>(state, OursMs);
}

void BM_SdlSoftwareRenderer(benchmark::State& state)
{
    // SetUpSdl leaves the renderer null when SDL could not make it.
    if (SdlRenderer == nullptr) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    TimeFrames<DrawFrameSdl>(state, SdlMs);
}

BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SdlSoftwareRenderer)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    // The frame and both renderers are built before the benchmarks run, so no setup is timed, and
    // both draw the same Frame.
    BuildFrame();
    SetUpOurs();
    SetUpSdl();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio is printed only when both ran: ours at 2 ms and SDL at 5 ms print 2.50.
    if (OursMs > 0 && SdlMs > 0) {
        std::printf("\n%d draw calls per frame: ours %.3f ms, SDL software %.3f ms, SDL / ours = %.2f\n",
                    DrawCalls, OursMs, SdlMs, SdlMs / OursMs);
    }
    ShutDownPlatform();
    return 0;
}
