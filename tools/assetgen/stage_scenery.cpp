// The horizon pictures and the ground objects of the stages.
#include <algorithm>
#include <cmath>

#include "assetgen/stage_art_kit.h"

namespace {

// A few octaves of periodic noise, 0..1, period in pixels.
double Ridge(double x, int period, int seed, int octaves)
{
    // Each octave doubles the number of noise cells across one period and halves its weight. The
    // sum is then divided by the total weight, so the result is a weighted mean of the octaves.
    // Four octaves give weights 1, 0.5, 0.25 and 0.125, a total of 1.875.
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    int cells = 4;
    for (int i = 0; i < octaves; i++) {
        // x * cells / period runs from 0 to cells across one period, so octave i repeats over the
        // same pixel period as octave 0 with finer detail. The seed step of 31 gives each octave a
        // different pattern.
        sum += amplitude * PeriodicNoise(x * cells / period, cells, seed + i * 31);
        weight += amplitude;
        amplitude *= 0.5;
        cells *= 2;
    }
    // octaves must be at least 1: with zero octaves weight stays 0 and this divides by zero.
    return sum / weight;
}

void VerticalGradient(Canvas& c, double x, double y, double w, double h, uint32_t top, uint32_t bottom)
{
    // Rows are rounded up, so a fractional height still covers its last partial row.
    const int rows = static_cast<int>(std::ceil(h));
    for (int j = 0; j < rows; j++) {
        // The mix percentage runs from 0 on the first row to 100 on the last. For h = 40, row 20
        // gets 20*100/39 = 51. std::max keeps a one-row gradient from dividing by zero.
        FillBox(c, static_cast<int>(x), static_cast<int>(y) + j, static_cast<int>(std::ceil(w)), 1,
                Mix(top, bottom, j * 100 / std::max(1, rows - 1)));
    }
}

// Land whose top edge follows a ridge line, from its crest down to 'bottom'.
void FillRidge(Canvas& c, double x0, double width, double bottom, double base, double amplitude, int period,
               int seed, int octaves, uint32_t colour, uint32_t edge, bool flatTops = false)
{
    // Columns are whole pixels from the truncated x0 to the truncated right end. The noise input x
    // - x0 starts near 0 wherever the strip sits, so the crest depends only on the offset into the
    // ridge.
    for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + width); x++) {
        double r = Ridge(x - x0, period, seed, octaves);
        if (flatTops) {
            // With flatTops, crests above 0.55 become a level plateau at 0.85 and the rest sink to
            // at most 0.275, which gives mesas with steep sides. With amplitude 120 the plateaus
            // stand 102 px above base and the valleys at most 33 px.
            r = r > 0.55 ? 0.85 : r * 0.5;
        }
        // r is in 0..1, so the crest lies between base - amplitude and base. A larger r means a
        // higher crest.
        const int top = static_cast<int>(base - amplitude * r);
        FillBox(c, x, top, 1, static_cast<int>(bottom) - top, colour);
        // The 2-pixel edge colour is drawn after the fill so it stays visible along the crest.
        FillBox(c, x, top, 1, 2, edge);
    }
}

void Cloud(Canvas& c, double x, double y, double size, uint32_t colour, uint32_t shade)
{
    // The shade ellipse goes first and sits slightly lower, so the four lit puffs painted over it
    // leave only its lower fringe showing as the cloud's shadow.
    FillEllipse(c, x, y + size * 0.15, size * 1.5, size * 0.45, shade);
    FillEllipse(c, x - size * 0.7, y, size * 0.6, size * 0.5, colour);
    FillEllipse(c, x + size * 0.1, y - size * 0.25, size * 0.75, size * 0.65, colour);
    FillEllipse(c, x + size * 0.85, y + size * 0.05, size * 0.55, size * 0.45, colour);
    FillEllipse(c, x, y + size * 0.1, size * 1.3, size * 0.35, colour);
}

void Stars(Canvas& c, const Box& b, double bottom, int count, int seed)
{
    for (int i = 0; i < count; i++) {
        // Each star's position comes from fixed noise channels 1 and 2 keyed by index and seed, so
        // the same seed always gives the same sky. The noise is scaled as a fraction of 256 across
        // the width, and across the height down to 'bottom'.
        const int x = static_cast<int>(b.x + ArtNoise(i, 1, seed) * b.w / 256);
        const int y = static_cast<int>(b.y + ArtNoise(i, 2, seed) * (bottom - b.y) / 256);
        // Brightness ranges from 150 to 255. Blue is raised by 30 and clamped at 255 to give a
        // cool tint.
        const int bright = 150 + ArtNoise(i, 3, seed) % 106;
        PutPixel(c, x, y, Rgb(bright, bright, std::min(255, bright + 30)));
        // A few stars, picked by noise channel 4, get a four-pixel cross at half brightness as a
        // twinkle.
        if (ArtNoise(i, 4, seed) < 24) {
            PutPixel(c, x - 1, y, Rgb(bright / 2, bright / 2, bright / 2 + 20));
            PutPixel(c, x + 1, y, Rgb(bright / 2, bright / 2, bright / 2 + 20));
            PutPixel(c, x, y - 1, Rgb(bright / 2, bright / 2, bright / 2 + 20));
            PutPixel(c, x, y + 1, Rgb(bright / 2, bright / 2, bright / 2 + 20));
        }
    }
}

void Sun(Canvas& c, double x, double y, double r, uint32_t core, uint32_t halo)
{
    // Three layers, outermost first: a broad disc only 10% of the way from halo to core, a glow at
    // 60%, then the core. Each later layer covers the middle of the one before.
    FillEllipse(c, x, y, r * 2.2, r * 2.2, Mix(halo, core, 10));
    GlowEllipse(c, x, y, r * 1.6, r * 1.6, Mix(halo, core, 60), halo);
    FillEllipse(c, x, y, r, r, core);
}

void PineTree(Canvas& c, double x, double base, double height, uint32_t colour, uint32_t snow)
{
    // Tier widths are based on 0.42 of the height. The trunk is a 3-pixel box covering the bottom
    // fifth, in a darker shade of the foliage colour.
    const double w = height * 0.42;
    FillBox(c, static_cast<int>(x - 1), static_cast<int>(base - height * 0.2), 3,
            static_cast<int>(height * 0.2) + 1, Darker(colour, 30));
    // Three stacked triangles. Each lower tier starts a quarter of the height further down and is
    // wider. For height 40: tier 0 spans from base-40 to base-15.6 with half-width 7.6, and tier 2
    // spans from base-20 to base-6 with half-width 17.
    for (int k = 0; k < 3; k++) {
        const double top = base - height + k * height * 0.25;
        const double bot = base - height * 0.15 - (2 - k) * height * 0.12;
        const double half = w * (0.45 + k * 0.28);
        FillTriangle(c, x, top, x - half, bot, x + half, bot, colour);
        // Snow caps cover the top 35% of each tier. Passing the same value for snow and colour
        // turns them off, which the Night near strip does.
        if (snow != colour) {
            FillTriangle(c, x, top, x - half * 0.35, top + (bot - top) * 0.35, x + half * 0.35,
                         top + (bot - top) * 0.35, snow);
        }
    }
}

void RoundTree(Canvas& c, double x, double base, double height, uint32_t trunk, uint32_t leaf,
               uint32_t leafLight)
{
    // The trunk is centred on x, is at least 2 pixels wide and fills the lower 45% of the height.
    FillBox(c, static_cast<int>(x - height * 0.06), static_cast<int>(base - height * 0.45),
            std::max(2, static_cast<int>(height * 0.12)), static_cast<int>(height * 0.45) + 1, trunk);
    const double r = height * 0.33;
    // The main crown's centre is r below the top, so its upper edge comes near base - height. Two
    // side lobes widen it lower down.
    FillEllipse(c, x, base - height + r, r, r * 0.95, leaf);
    FillEllipse(c, x - r * 0.6, base - height + r * 1.45, r * 0.6, r * 0.55, leaf);
    FillEllipse(c, x + r * 0.6, base - height + r * 1.4, r * 0.65, r * 0.55, leaf);
    // The highlight lobe sits up and to the left of the crown centre, in the lighter leaf colour.
    FillEllipse(c, x - r * 0.3, base - height + r * 0.7, r * 0.4, r * 0.35, leafLight);
}

void PalmTree(Canvas& c, double x, double base, double height, uint32_t trunk, uint32_t leaf)
{
    // The crown leans right by 15% of the height. The trunk is a thick line from the foot to that
    // point.
    const double topX = x + height * 0.15;
    const double topY = base - height;
    ThickLine(c, x, base, topX, topY, std::max(2.0, height * 0.07), trunk);
    for (int i = 0; i < 6; i++) {
        // The six frond angles run from 0.15π to 0.85π. Their sines are all positive, so every
        // frond tip droops below the crown.
        const double a = ArtPi * (0.15 + i * 0.14);
        // Odd and even fronds are mirrored left and right. The horizontal reach is up to half the
        // height.
        const double ex = topX + std::cos(a) * height * 0.5 * (i % 2 ? 1 : -1);
        const double ey = topY + std::sin(a) * height * 0.25;
        // Each frond is two segments meeting at a midpoint raised 8% of the height above the
        // crown, which bends the leaf into an arch.
        ThickLine(c, topX, topY, (topX + ex) / 2, topY - height * 0.08, 2, leaf);
        ThickLine(c, (topX + ex) / 2, topY - height * 0.08, ex, ey, 2, leaf);
    }
}

void DeadTree(Canvas& c, double x, double base, double height, uint32_t colour)
{
    // A slightly leaning trunk with three bare branches: left at 55%, right at 70%, and a thin
    // twig off the left branch.
    ThickLine(c, x, base, x + height * 0.05, base - height, std::max(2.0, height * 0.08), colour);
    ThickLine(c, x + height * 0.02, base - height * 0.55, x - height * 0.3, base - height * 0.85, 2, colour);
    ThickLine(c, x + height * 0.04, base - height * 0.7, x + height * 0.3, base - height * 0.95, 2, colour);
    ThickLine(c, x - height * 0.2, base - height * 0.75, x - height * 0.25, base - height * 1.0, 1.5, colour);
}

void Tower(Canvas& c, double x, double base, double width, double height, uint32_t colour, uint32_t light,
           int seed, bool broken)
{
    // The body runs from base - height down to base, with one extra row so it reaches the base
    // line.
    FillBox(c, static_cast<int>(x), static_cast<int>(base - height), static_cast<int>(width),
            static_cast<int>(height) + 1, colour);
    if (broken) {
        // A broken tower gets a jagged stub on its top-left corner: a triangle along 60% of the
        // top edge with its point above the left side.
        FillTriangle(c, x, base - height, x + width * 0.6, base - height, x, base - height - width * 0.5,
                     colour);
    }
    // Windows sit on a 4 x 5 pixel grid inside the body, with a 2-pixel margin at the sides. Each
    // cell is lit or dark depending on noise at its own position and the tower's seed.
    for (double wy = base - height + 4; wy < base - 3; wy += 5) {
        for (double wx = x + 2; wx < x + width - 2; wx += 4) {
            // The noise is keyed by absolute window coordinates, so a tower drawn at the same
            // place with the same seed always shows the same lit windows.
            if (ArtNoise(static_cast<int>(wx), static_cast<int>(wy), seed) < 60) {
                FillBox(c, static_cast<int>(wx), static_cast<int>(wy), 2, 2, light);
            }
        }
    }
}

void Spire(Canvas& c, double x, double base, double width, double height, uint32_t colour, uint32_t light)
{
    // The body fills the lower 70% and is centred on x.
    FillBox(c, static_cast<int>(x - width / 2), static_cast<int>(base - height * 0.7), static_cast<int>(width),
            static_cast<int>(height * 0.7) + 1, colour);
    // The roof is 1.3 times the body width, so it overhangs on both sides. Its apex is at base -
    // height.
    FillTriangle(c, x - width * 0.65, base - height * 0.7, x + width * 0.65, base - height * 0.7, x,
                 base - height, colour);
    // A 2 x 3 lit window halfway up.
    FillBox(c, static_cast<int>(x - 1), static_cast<int>(base - height * 0.5), 2, 3, light);
}

void CrystalSpike(Canvas& c, double x, double base, double width, double height, uint32_t colour,
                  uint32_t light)
{
    // The full spike is drawn first in the base colour, then a lighter facet that shares the apex
    // and the right base corner. The facet starts at x - width/6, so the lit side covers the right
    // two-thirds of the base.
    FillTriangle(c, x - width / 2, base, x + width / 2, base, x, base - height, colour);
    FillTriangle(c, x - width / 6, base, x + width / 2, base, x, base - height, light);
}

// ---- backdrops ----------------------------------------------------------------------

void SkyGradient(Canvas& c, const Box& b, double horizon, uint32_t top, uint32_t bottom, uint32_t ground)
{
    // The sky gradient ends exactly at the horizon. The ground box covers from there to the box
    // bottom, with +1 so the last row is filled.
    VerticalGradient(c, b.x, b.y, b.w, horizon - b.y, top, bottom);
    FillBox(c, static_cast<int>(b.x), static_cast<int>(horizon), static_cast<int>(b.w),
            static_cast<int>(b.bottom() - horizon) + 1, ground);
}

}  // namespace

void PaintBackdrop(Canvas& c, const Box& b, const StageLook& look, int scenery)
{
    // The backdrop's bottom edge stands 5 pixels below the horizon line.
    const double horizon = b.bottom() - 5;
    // w is truncated to whole pixels for the ridge and strip widths. Horizontal offsets in the
    // cases below are fixed pixel distances from b.x, not fractions of the width.
    const int w = static_cast<int>(b.w);
    // Every case paints over this sky and ground base, so what is drawn first in each case ends up
    // furthest back.
    SkyGradient(c, b, horizon, look.skyTop, look.skyBottom, look.ground);
    switch (scenery) {
    case Scenery::Meadow:
        // The sun's halo colour is the lower sky colour, so its glow blends into the sky near it.
        Sun(c, b.x + 250, b.y + 50, 14, Rgb(255, 252, 220), look.skyBottom);
        Cloud(c, b.x + 70, b.y + 60, 18, Rgb(255, 255, 255), Rgb(220, 230, 245));
        Cloud(c, b.x + 190, b.y + 105, 12, Rgb(250, 252, 255), Rgb(215, 228, 245));
        // Two ridges, the far one taller (amplitude 60) and the near one low (22). Both share
        // period 320, but their different seeds keep them from lining up.
        FillRidge(c, b.x, w, horizon, horizon - 18, 60, 320, 11, 4, look.far, look.farLight);
        FillRidge(c, b.x, w, horizon, horizon - 4, 22, 320, 12, 3, Mix(look.near, look.far, 40),
                  look.nearLight);
        break;
    case Scenery::Night:
        // Stars stop 20 px above the horizon so they don't cover the hills.
        Stars(c, b, horizon - 20, 160, 2);
        FillEllipse(c, b.x + 70, b.y + 55, 17, 17, Rgb(250, 246, 220));
        // A second disc in the sky colour, offset up and right, covers most of the moon and leaves
        // a crescent.
        FillEllipse(c, b.x + 78, b.y + 50, 15, 15, look.skyTop);
        FillRidge(c, b.x, w, horizon, horizon - 10, 40, 320, 21, 4, look.far, look.farLight);
        // Fourteen houses along the horizon, each a dark box with a triangular roof and one lit
        // window. Positions come from seed 2, inset 12 px from each side.
        for (int i = 0; i < 14; i++) {
            const double hx = b.x + 12 + ArtNoise(i, 7, 2) * (b.w - 24) / 256;
            // Houses sit 4 to 13 px above the horizon, so they stand on the ridge rather than
            // below it.
            const double hy = horizon - 4 - ArtNoise(i, 8, 2) % 10;
            FillBox(c, static_cast<int>(hx), static_cast<int>(hy), 5, 4, Darker(look.far, 30));
            FillTriangle(c, hx - 1, hy, hx + 6, hy, hx + 2.5, hy - 3, Darker(look.far, 30));
            FillBox(c, static_cast<int>(hx + 1), static_cast<int>(hy + 1), 2, 2, look.trim);
        }
        break;
    case Scenery::Sky:
    case Scenery::Ocean:
    case Scenery::Beach: {
        Sun(c, b.x + 230, b.y + 40, 12, Rgb(255, 255, 235), look.skyBottom);
        // The sea band is 14 px tall for Sky and 30 px for Ocean and Beach. It is a gradient from
        // sky-tinted blue down to deep blue.
        const double sea = horizon - (scenery == Scenery::Sky ? 14 : 30);
        VerticalGradient(c, b.x, sea, b.w, horizon - sea, Mix(look.skyBottom, Rgb(30, 90, 190), 60),
                         Rgb(30, 110, 210));
        // Seventy glints are scattered inside the sea band, kept one pixel below its top edge.
        for (int i = 0; i < 70; i++) {
            PutPixel(c, static_cast<int>(b.x + ArtNoise(i, 5, 3) * b.w / 256),
                     static_cast<int>(sea + 1 + ArtNoise(i, 6, 3) * (horizon - sea - 1) / 256),
                     Rgb(230, 245, 255));
        }
        // Sky puts a row of nine clouds just above the sea band, spaced 37 px apart with noise
        // jitter. Ocean and Beach instead get islands sitting on the sea line.
        if (scenery == Scenery::Sky) {
            for (int i = 0; i < 9; i++) {
                Cloud(c, b.x + 20 + i * 37 + ArtNoise(i, 1, 9) % 15, sea - 8 - ArtNoise(i, 2, 9) % 20,
                      14 + ArtNoise(i, 3, 9) % 10, Rgb(255, 255, 255), Rgb(214, 228, 246));
            }
            Cloud(c, b.x + 80, b.y + 70, 16, Rgb(255, 255, 255), Rgb(220, 232, 248));
        } else {
            // Islands straddle the sea's top edge, so the lower part of each ellipse is over the
            // water.
            FillEllipse(c, b.x + 60, sea + 1, 40, 10, look.far);
            FillEllipse(c, b.x + 70, sea - 2, 18, 8, look.farLight);
            FillEllipse(c, b.x + 250, sea + 1, 26, 6, look.far);
            Cloud(c, b.x + 120, b.y + 60, 14, Rgb(255, 255, 255), Rgb(220, 232, 248));
            Cloud(c, b.x + 40, b.y + 110, 10, Rgb(255, 255, 255), Rgb(220, 232, 248));
        }
        break;
    }
    case Scenery::Volcano:
        // Six dark red ash clouds are drawn first so the cone and lava cover them.
        for (int i = 0; i < 6; i++) {
            Cloud(c, b.x + 30 + i * 55, b.y + 30 + ArtNoise(i, 1, 4) % 40, 16, Rgb(70, 40, 40), Rgb(50, 28, 30));
        }
        // The cone's base spans 200 px on the horizon and its peak is 120 px up. A flat box and a
        // bright ellipse on top form the crater rim and the glowing lava.
        FillTriangle(c, b.x + 60, horizon, b.x + 260, horizon, b.x + 160, horizon - 120, look.far);
        FillBox(c, static_cast<int>(b.x + 146), static_cast<int>(horizon - 124), 28, 8, look.far);
        FillEllipse(c, b.x + 160, horizon - 124, 16, 5, Rgb(255, 200, 60));
        // Four lava flows fan out from the crater to near the ground. Their colour steps from red
        // toward yellow at 0, 25, 50 and 75 percent.
        for (int k = 0; k < 4; k++) {
            ThickLine(c, b.x + 155 + k * 4, horizon - 118, b.x + 130 + k * 22, horizon - 10, 2.5,
                      Mix(Rgb(255, 90, 20), Rgb(255, 200, 60), k * 25));
        }
        // Fifty sparks are placed in a fixed 120 x 80 pixel area above the cone.
        for (int i = 0; i < 50; i++) {
            PutPixel(c, static_cast<int>(b.x + 100 + ArtNoise(i, 1, 44) % 120),
                     static_cast<int>(b.y + 40 + ArtNoise(i, 2, 44) % 80), Rgb(255, 180, 60));
        }
        FillRidge(c, b.x, w, horizon, horizon - 3, 26, 320, 41, 5, Darker(look.far, 30), look.farLight);
        break;
    case Scenery::Cave: {
        // A soft glow behind where the cave mouth will be. The ceiling and walls painted next
        // cover its edges.
        GlowEllipse(c, b.cx(), horizon - 30, 70, 50, Rgb(150, 170, 190), look.skyBottom);
        for (int x = static_cast<int>(b.x); x < b.right(); x++) {
            // d is the column's distance from the box centre as a fraction of the half width: 0 at
            // the centre and 1 at either edge.
            const double d = std::fabs(x - b.cx()) / (b.w / 2);
            // The ceiling is filled from the box top down to 'top'. The 40*(1-d) term makes it
            // hang lowest at the centre and highest at the edges, with the ridge adding up to 40
            // px of roughness.
            const int top = static_cast<int>(b.y + 30 + 40 * Ridge(x, 320, 51, 4) + 40 * (1 - d));
            FillBox(c, x, static_cast<int>(b.y), 1, top - static_cast<int>(b.y), look.far);
            // Walls rise only in the outer 30% on each side, growing 4 px per percent of d. At d =
            // 0.85 the wall is 60 px tall, and at d = 1 it is 120 px.
            const int wall = static_cast<int>(horizon - (d > 0.7 ? (d - 0.7) * 400 : 0));
            FillBox(c, x, wall, 1, static_cast<int>(horizon) - wall, look.near);
        }
        // Sixteen stalactites hang from 20 px below the top, spaced 20 px apart, with noise
        // deciding their length.
        for (int i = 0; i < 16; i++) {
            const double sx = b.x + 10 + i * 20 + ArtNoise(i, 1, 5) % 10;
            FillTriangle(c, sx - 5, b.y + 20, sx + 5, b.y + 20, sx, b.y + 60 + ArtNoise(i, 2, 5) % 50,
                         Darker(look.far, 10));
        }
        // Crystals are drawn last so they stand in front of the cave floor.
        for (int i = 0; i < 7; i++) {
            const double cx = b.x + 20 + ArtNoise(i, 3, 5) * (b.w - 40) / 256;
            CrystalSpike(c, cx, horizon, 8, 18 + ArtNoise(i, 4, 5) % 16, Rgb(70, 170, 220), Rgb(170, 240, 255));
        }
        break;
    }
    case Scenery::Snow:
        // Everything in this case depends on this ridge's call: the snow caps below recompute its
        // exact crest.
        FillRidge(c, b.x, w, horizon, horizon - 30, 110, 320, 61, 4, look.far, look.farLight);
        for (int x = static_cast<int>(b.x); x < b.right(); x++) {
            // Snow down from each peak to the snow line.
            const int top = static_cast<int>(horizon - 30 - 110 * Ridge(x - b.x, 320, 61, 4));
            const int line = static_cast<int>(horizon - 95 + 6 * std::sin(x * 0.3));
            // Caps are drawn only where the crest is above the wavy snow line. The crest is at
            // horizon-30-110r and the line at about horizon-95, so a column gets snow when r is
            // above roughly 0.59, with the sine shifting that by up to 6 px.
            if (top < line) {
                FillBox(c, x, top, 1, line - top, Rgb(250, 252, 255));
            }
        }
        // A low foreground ridge, tinted 30% toward the near colour with a near-white edge, partly
        // covers the mountain feet.
        FillRidge(c, b.x, w, horizon, horizon - 5, 30, 320, 62, 3, Mix(look.far, look.near, 30),
                  Rgb(240, 246, 252));
        // Ninety falling flakes are scattered from the top of the box down to the horizon.
        for (int i = 0; i < 90; i++) {
            PutPixel(c, static_cast<int>(b.x + ArtNoise(i, 1, 6) * b.w / 256),
                     static_cast<int>(b.y + ArtNoise(i, 2, 6) * (horizon - b.y) / 256), Rgb(255, 255, 255));
        }
        break;
    case Scenery::Ruins:
        Sun(c, b.x + 90, horizon - 60, 16, Rgb(255, 210, 150), look.skyBottom);
        // Twenty-two towers step 15 px from 5 px left of the box, so the row runs past the right
        // edge. Odd and even towers alternate between two shades, and each uses its own index as
        // its window seed.
        for (int i = 0; i < 22; i++) {
            const double tx = b.x - 5 + i * 15 + ArtNoise(i, 1, 8) % 8;
            const double th = 40 + ArtNoise(i, 2, 8) % 90;
            Tower(c, tx, horizon, 10 + ArtNoise(i, 3, 8) % 10, th, i % 2 ? look.far : Darker(look.far, 15),
                  Rgb(255, 200, 110), i, ArtNoise(i, 4, 8) < 90);
        }
        break;
    case Scenery::Forest:
        for (int i = 0; i < 7; i++) {
            // Seven slanted light shafts from the top edge to the horizon, drawn first so trunks
            // and canopy cover them.
            ThickLine(c, b.x + 30 + i * 45, b.y, b.x + 10 + i * 45, horizon, 6, Mix(look.skyBottom, look.glow, 30));
        }
        for (int i = 0; i < 9; i++) {
            // Nine trunks run from 40 px below the top to the horizon. The canopy ellipses drawn
            // next hide where they end at the top.
            const double tx = b.x + i * 40 + ArtNoise(i, 1, 10) % 20;
            FillBox(c, static_cast<int>(tx), static_cast<int>(b.y + 40), 8 + ArtNoise(i, 2, 10) % 6,
                    static_cast<int>(horizon - b.y - 40), Darker(look.far, 20));
        }
        for (int i = 0; i < 16; i++) {
            FillEllipse(c, b.x + i * 22, b.y + 10 + ArtNoise(i, 3, 10) % 30, 30, 24,
                        i % 2 ? look.far : Darker(look.far, 12));
        }
        FillRidge(c, b.x, w, horizon, horizon - 6, 26, 320, 91, 4, look.near, look.nearLight);
        break;
    case Scenery::Canyon:
        Sun(c, b.x + 200, horizon - 70, 20, Rgb(255, 250, 220), look.skyBottom);
        // Flat-topped ridge (last argument true) for mesas. The horizontal strata lines below go
        // on top of it and on the sky above the mesas too.
        FillRidge(c, b.x, w, horizon, horizon - 10, 120, 320, 101, 3, look.far, look.farLight, true);
        // One strata line every 9 px, from 100 px above the horizon down to it.
        for (int y = static_cast<int>(horizon - 100); y < horizon; y += 9) {
            FillBox(c, static_cast<int>(b.x), y, w, 1, Darker(look.far, 8));
        }
        FillRidge(c, b.x, w, horizon, horizon - 4, 18, 320, 102, 3, look.near, look.nearLight);
        break;
    case Scenery::Swamp:
        FillEllipse(c, b.x + 220, b.y + 70, 16, 16, Rgb(230, 234, 200));
        FillRidge(c, b.x, w, horizon, horizon - 10, 30, 320, 111, 3, look.far, look.farLight);
        for (int i = 0; i < 8; i++) {
            // Dead trees are rooted 6 px above the horizon so they stand on the ridge.
            DeadTree(c, b.x + 15 + i * 40 + ArtNoise(i, 1, 11) % 16, horizon - 6, 40 + ArtNoise(i, 2, 11) % 50,
                     Darker(look.far, 25));
        }
        // Four fog bands 25 px apart are drawn last so they run across the trees.
        for (int k = 0; k < 4; k++) {
            FillBox(c, static_cast<int>(b.x), static_cast<int>(horizon - 40 - k * 25), w, 6,
                    Mix(look.skyBottom, Rgb(220, 226, 200), 30));
        }
        break;
    case Scenery::Temple: {
        // Three floating islands, 110 px apart, alternating up and down by 40 px. Each has a rocky
        // underside, a grassy top, five columns 11 px apart with a lintel over them, and a
        // waterfall strip on its right.
        for (int i = 0; i < 3; i++) {
            const double ix = b.x + 50 + i * 110;
            const double iy = b.y + 60 + (i % 2) * 40;
            FillTriangle(c, ix - 34, iy, ix + 34, iy, ix, iy + 40, Rgb(150, 140, 150));
            FillEllipse(c, ix, iy, 36, 6, Rgb(120, 180, 110));
            for (int k = -2; k <= 2; k++) {
                FillBox(c, static_cast<int>(ix + k * 11 - 2), static_cast<int>(iy - 24), 4, 22, look.stone);
            }
            FillBox(c, static_cast<int>(ix - 28), static_cast<int>(iy - 28), 56, 4, look.stoneLight);
            FillBox(c, static_cast<int>(ix + 20), static_cast<int>(iy + 2), 2, 50, Rgb(220, 240, 255));
        }
        // A bank of twelve clouds along the horizon, 30 px apart, drawn after the islands.
        for (int i = 0; i < 12; i++) {
            Cloud(c, b.x + i * 30, horizon - 10 - ArtNoise(i, 1, 12) % 12, 16, Rgb(255, 255, 255),
                  Rgb(225, 232, 245));
        }
        break;
    }
    case Scenery::Blossom:
        // The mountain's apex is at horizon-100. The cap triangle shares that apex, with its base
        // 24 px lower.
        FillTriangle(c, b.x + 40, horizon, b.x + 280, horizon, b.x + 160, horizon - 100, look.far);
        FillTriangle(c, b.x + 128, horizon - 76, b.x + 192, horizon - 76, b.x + 160, horizon - 100,
                     Rgb(255, 250, 252));
        // Four pagoda tiers going up 14 px each. The roof half-width shrinks from 18 by 3 per tier
        // and the body half-width from 10 by 2.
        for (int k = 0; k < 4; k++) {
            const double py = horizon - 30 - k * 14;
            FillTriangle(c, b.x + 230 - (18 - k * 3), py, b.x + 230 + (18 - k * 3), py, b.x + 230, py - 6,
                         Rgb(90, 40, 50));
            FillBox(c, static_cast<int>(b.x + 230 - (10 - k * 2)), static_cast<int>(py), (10 - k * 2) * 2, 8,
                    Rgb(150, 50, 50));
        }
        // Eighty petals are scattered over the sky down to the horizon.
        for (int i = 0; i < 80; i++) {
            FillEllipse(c, b.x + ArtNoise(i, 1, 14) * b.w / 256, b.y + ArtNoise(i, 2, 14) * (horizon - b.y) / 256,
                        1.5, 1, Rgb(255, 210, 226));
        }
        FillRidge(c, b.x, w, horizon, horizon - 6, 22, 320, 141, 3, look.near, look.nearLight);
        break;
    case Scenery::Deep:
        // Six slanted light rays run from the top edge down to the horizon, each shifted 20 px
        // left of its top.
        for (int i = 0; i < 6; i++) {
            FillTriangle(c, b.x + 20 + i * 55, b.y, b.x + 40 + i * 55, b.y, b.x + i * 55 - 20, horizon,
                         Mix(look.skyBottom, Rgb(180, 240, 255), 25));
        }
        for (int i = 0; i < 40; i++) {
            // Forty bubble rings with radius 2 to 4. Width and height use the same noise value, so
            // each ring is round.
            RingEllipse(c, b.x + ArtNoise(i, 1, 15) * b.w / 256, b.y + ArtNoise(i, 2, 15) * (horizon - b.y) / 256,
                        2 + ArtNoise(i, 3, 15) % 3, 2 + ArtNoise(i, 3, 15) % 3, 1, Rgb(180, 240, 255));
        }
        FillRidge(c, b.x, w, horizon, horizon - 8, 50, 320, 151, 4, look.far, look.farLight);
        break;
    case Scenery::Fortress:
        Sun(c, b.x + 160, horizon - 40, 22, Rgb(255, 230, 160), look.skyBottom);
        for (int i = 0; i < 5; i++) {
            Cloud(c, b.x + 20 + i * 70, b.y + 40 + ArtNoise(i, 1, 16) % 40, 14, Rgb(120, 40, 40), Rgb(90, 30, 34));
        }
        // The wall body runs 40 px up from the horizon, with 6 px merlons every 12 px on top of
        // it.
        FillBox(c, static_cast<int>(b.x), static_cast<int>(horizon - 40), w, 41, look.far);
        for (int x = 0; x < w; x += 12) {
            FillBox(c, static_cast<int>(b.x) + x, static_cast<int>(horizon - 46), 6, 6, look.far);
        }
        // Five towers 70 px apart stand above the wall, each with a pointed roof and a lit window.
        for (int i = 0; i < 5; i++) {
            const double tx = b.x + 20 + i * 70;
            FillBox(c, static_cast<int>(tx), static_cast<int>(horizon - 90), 22, 50, look.far);
            FillTriangle(c, tx - 4, horizon - 90, tx + 26, horizon - 90, tx + 11, horizon - 115, look.far);
            FillBox(c, static_cast<int>(tx + 8), static_cast<int>(horizon - 75), 5, 8, Rgb(255, 190, 90));
        }
        break;
    case Scenery::Dusk:
        // A large moon behind the spires, with two darker craters.
        FillEllipse(c, b.x + 160, horizon - 80, 60, 60, Rgb(240, 226, 200));
        FillEllipse(c, b.x + 140, horizon - 95, 10, 8, Rgb(220, 204, 180));
        FillEllipse(c, b.x + 180, horizon - 70, 14, 10, Rgb(220, 204, 180));
        for (int i = 0; i < 9; i++) {
            const double sx = b.x + 15 + i * 36;
            Spire(c, sx, horizon, 10 + ArtNoise(i, 1, 17) % 8, 50 + ArtNoise(i, 2, 17) % 80, look.far, look.trim);
        }
        // Six birds, each two short strokes meeting at a lower point.
        for (int i = 0; i < 6; i++) {
            const double bx = b.x + 60 + ArtNoise(i, 3, 17) % 200;
            const double by = b.y + 40 + ArtNoise(i, 4, 17) % 60;
            ThickLine(c, bx - 4, by - 2, bx, by, 1, Rgb(30, 16, 30));
            ThickLine(c, bx, by, bx + 4, by - 2, 1, Rgb(30, 16, 30));
        }
        break;
    case Scenery::Aurora:
        Stars(c, b, horizon - 30, 140, 18);
        for (int band = 0; band < 3; band++) {
            // Each band is drawn column by column. Its top edge follows a sine offset per band,
            // and its length, 30 to 50 px, comes from a 2-octave ridge.
            for (int x = static_cast<int>(b.x); x < b.right(); x++) {
                const double y0 = b.y + 40 + band * 25 + 20 * std::sin((x - b.x) * 0.03 + band * 2);
                const int len = 30 + static_cast<int>(20 * Ridge(x, 320, 181 + band, 2));
                for (int j = 0; j < len; j++) {
                    // The middle band is green and the other two violet. Each strip fades toward
                    // the top sky colour as j approaches len.
                    PutPixel(c, x, static_cast<int>(y0) + j,
                             Mix(band == 1 ? Rgb(120, 255, 190) : Rgb(190, 120, 255), look.skyTop, j * 100 / len));
                }
            }
        }
        for (int i = 0; i < 10; i++) {
            const double sx = b.x + 10 + i * 33 + ArtNoise(i, 1, 18) % 12;
            CrystalSpike(c, sx, horizon, 14 + ArtNoise(i, 2, 18) % 10, 30 + ArtNoise(i, 3, 18) % 50, look.far,
                         look.farLight);
        }
        break;
    case Scenery::Cosmos:
        // The whole sky is overpainted a near-black, so the look's sky colours are not used here.
        FillBox(c, static_cast<int>(b.x), static_cast<int>(b.y), w, static_cast<int>(horizon - b.y),
                Rgb(6, 6, 22));
        for (int i = 0; i < 9; i++) {
            // Nine nebula glows are kept inside a fixed 240 x 150 pixel region. Their colours step
            // between two tints by 11% each.
            GlowEllipse(c, b.x + 40 + ArtNoise(i, 1, 19) * 240 / 256, b.y + 30 + ArtNoise(i, 2, 19) * 150 / 256,
                        50, 30, Mix(Rgb(120, 40, 140), Rgb(40, 60, 160), i * 11), Rgb(6, 6, 22));
        }
        Stars(c, b, horizon, 260, 19);
        // The planet is drawn after the stars so it hides those behind it. Its ring is drawn over
        // it, with a smaller vertical radius so it reads as tilted.
        ShadeEllipse(c, b.x + 240, b.y + 70, 34, 34, Rgb(255, 210, 160), Rgb(90, 40, 60), -0.5, -0.5);
        RingEllipse(c, b.x + 240, b.y + 72, 60, 12, 2, Rgb(255, 230, 200));
        FillRidge(c, b.x, w, horizon, horizon - 4, 14, 320, 191, 3, Rgb(60, 50, 90), Rgb(150, 130, 220));
        break;
    case Scenery::Sunset:
    // Any scenery value not handled above also lands here.
    default:
        Sun(c, b.x + 160, horizon - 12, 26, Rgb(255, 236, 170), look.skyBottom);
        Cloud(c, b.x + 60, b.y + 70, 16, Rgb(255, 190, 160), Rgb(190, 120, 140));
        Cloud(c, b.x + 250, b.y + 50, 12, Rgb(255, 190, 160), Rgb(190, 120, 140));
        FillRidge(c, b.x, w, horizon, horizon - 10, 40, 320, 991, 4, look.far, look.farLight);
        break;
    }
}

namespace {

// Draws a feature at x and one period either side, so strips tile.
template <typename Draw>
void Tiled(double x, double period, Draw draw)
{
    // This only wraps across one period, so a feature spills over the opposite edge only when it
    // lies within one strip width of the box.
    draw(x);
    draw(x - period);
    draw(x + period);
}

}  // namespace

void PaintFarStrip(Canvas& c, const Box& b, const StageLook& look, int scenery)
{
    const int w = static_cast<int>(b.w);
    const double bottom = b.bottom();
    // The period equals the strip width, and ridges below are called with period w. Their crest at
    // the right end therefore continues the left end, just as the Tiled features do.
    const double period = b.w;
    switch (scenery) {
    case Scenery::Sky:
    case Scenery::Temple:
        for (int i = 0; i < 16; i++) {
            // Each Tiled lambda captures i, so noise channels 2 and 3 pick the same size and
            // height for all three copies of a feature.
            Tiled(b.x + i * 32 + ArtNoise(i, 1, 23) % 16, period, [&](double x) {
                Cloud(c, x, bottom - 12 - ArtNoise(i, 2, 23) % 10, 12 + ArtNoise(i, 3, 23) % 8, look.farLight,
                      look.far);
            });
        }
        // A solid band along the bottom 8 px hides the lower edges of the cloud bank.
        FillBox(c, static_cast<int>(b.x), static_cast<int>(bottom - 8), w, 8, look.far);
        break;
    case Scenery::Ruins:
        for (int i = 0; i < 24; i++) {
            // Twenty-four towers at a step of 21.3 px, window seeds from 40 up, broken when the
            // noise value is below 100.
            Tiled(b.x + i * 21.3, period, [&](double x) {
                Tower(c, x, bottom, 12 + ArtNoise(i, 1, 24) % 8, 14 + ArtNoise(i, 2, 24) % 24, look.far,
                      Rgb(255, 200, 110), i + 40, ArtNoise(i, 3, 24) < 100);
            });
        }
        FillBox(c, static_cast<int>(b.x), static_cast<int>(bottom - 4), w, 4, look.far);
        break;
    case Scenery::Canyon:
        // Flat-topped mesas, scaled to a 38 px rise.
        FillRidge(c, b.x, w, bottom, bottom - 4, 38, w, 201, 3, look.far, look.farLight, true);
        break;
    case Scenery::Fortress:
        FillBox(c, static_cast<int>(b.x), static_cast<int>(bottom - 20), w, 20, look.far);
        // Merlons 5 px wide every 10 px sit on top of the 20 px wall.
        for (int x = 0; x < w; x += 10) {
            FillBox(c, static_cast<int>(b.x) + x, static_cast<int>(bottom - 25), 5, 5, look.far);
        }
        for (int i = 0; i < 6; i++) {
            // Six towers 85 px apart, each with a lighter pointed roof and a lit window.
            Tiled(b.x + 20 + i * 85, period, [&](double x) {
                FillBox(c, static_cast<int>(x), static_cast<int>(bottom - 38), 16, 38, look.far);
                FillTriangle(c, x - 3, bottom - 38, x + 19, bottom - 38, x + 8, bottom - 44, look.farLight);
                FillBox(c, static_cast<int>(x + 6), static_cast<int>(bottom - 32), 4, 6, Rgb(255, 190, 90));
            });
        }
        break;
    case Scenery::Dusk:
    case Scenery::Aurora:
    case Scenery::Cosmos:
        // A low ridge first, then fourteen spires (Dusk) or crystals (Aurora and Cosmos) standing
        // on the strip bottom.
        FillRidge(c, b.x, w, bottom, bottom - 6, 14, w, 211, 3, look.far, look.farLight);
        for (int i = 0; i < 14; i++) {
            Tiled(b.x + i * 36.6 + ArtNoise(i, 1, 25) % 10, period, [&](double x) {
                if (scenery == Scenery::Dusk) {
                    Spire(c, x, bottom, 6 + ArtNoise(i, 2, 25) % 5, 18 + ArtNoise(i, 3, 25) % 24, look.far,
                          look.trim);
                } else {
                    CrystalSpike(c, x, bottom, 8 + ArtNoise(i, 2, 25) % 6, 12 + ArtNoise(i, 3, 25) % 26, look.far,
                                 look.farLight);
                }
            });
        }
        break;
    default: {
        // Volcano, Snow and Cave use 5 octaves for sharper peaks; the others use 3. The ridge
        // fills nearly the full strip height (b.h - 8). Its seed is offset by the scenery value so
        // each gets its own skyline.
        const bool pointed = scenery == Scenery::Volcano || scenery == Scenery::Snow || scenery == Scenery::Cave;
        FillRidge(c, b.x, w, bottom, bottom - 4, b.h - 8, w, 221 + scenery, pointed ? 5 : 3, look.far,
                  look.farLight);
        if (scenery == Scenery::Snow) {
            for (int x = 0; x < w; x++) {
                // x here is the offset from b.x, which matches FillRidge's x - x0 when b.x is
                // whole. With the same period, seed and 5 octaves, each 5 px cap sits exactly on
                // the crest.
                const int top = static_cast<int>(bottom - 4 - (b.h - 8) * Ridge(x, w, 221 + scenery, 5));
                FillBox(c, static_cast<int>(b.x) + x, top, 1, 5, Rgb(252, 253, 255));
            }
        }
        if (scenery == Scenery::Volcano) {
            for (int i = 0; i < 10; i++) {
                // Ten lava streaks 51.2 px apart run up-right from near the strip bottom.
                Tiled(b.x + i * 51.2, period, [&](double x) {
                    ThickLine(c, x, bottom - 2, x + 6, bottom - 14, 1.5, Rgb(255, 120, 30));
                });
            }
        }
        if (scenery == Scenery::Night) {
            for (int i = 0; i < 20; i++) {
                // Twenty lit windows 2 px square, 5 px above the bottom, in the trim colour.
                Tiled(b.x + i * 25.6 + ArtNoise(i, 1, 26) % 10, period, [&](double x) {
                    FillBox(c, static_cast<int>(x), static_cast<int>(bottom - 5), 2, 2, look.trim);
                });
            }
        }
        if (scenery == Scenery::Forest || scenery == Scenery::Blossom || scenery == Scenery::Meadow ||
            scenery == Scenery::Sunset) {
            for (int i = 0; i < 22; i++) {
                Tiled(b.x + i * 23.3 + ArtNoise(i, 1, 27) % 9, period, [&](double x) {
                    // Tree bases reuse the 3-octave ridge with the same seed, so trees follow the
                    // crest; the +3 sinks each root into the slope. This matches FillRidge only
                    // because these sceneries use 3 octaves there.
                    const double base = bottom - 4 - (b.h - 8) * Ridge(x - b.x, w, 221 + scenery, 3) + 3;
                    RoundTree(c, x, base, 8 + ArtNoise(i, 2, 27) % 6, Darker(look.far, 30), Darker(look.far, 12),
                              look.farLight);
                });
            }
        }
        break;
    }
    }
}

void PaintNearStrip(Canvas& c, const Box& b, const StageLook& look, int scenery)
{
    const int w = static_cast<int>(b.w);
    const double bottom = b.bottom();
    const double period = b.w;
    // The land itself: a low ridge the features stand on.
    const bool flat = scenery == Scenery::Sky || scenery == Scenery::Ocean || scenery == Scenery::Temple;
    if (!flat) {
        // A low 8 px ridge with its own seed per scenery. Flat sceneries skip it and get a plain
        // band at the end instead.
        FillRidge(c, b.x, w, bottom, bottom - 3, 8, w, 301 + scenery, 3, look.near, look.nearLight);
    }
    // Fourteen features are spread evenly over the period, with up to 19 px of jitter, so
    // neighbours can overlap.
    const int count = 14;
    for (int i = 0; i < count; i++) {
        const double x0 = b.x + i * period / count + ArtNoise(i, 1, 31 + scenery) % 20;
        // size runs from 0.6 to about 1.0, since (noise % 100)/250 adds 0 to 0.396. With b.h = 48,
        // heights run from 24 to about 40 px.
        const double size = 0.6 + (ArtNoise(i, 2, 31 + scenery) % 100) / 250.0;
        Tiled(x0, period, [&](double x) {
            // Features stand 3 px above the bottom, on the low ridge.
            const double base = bottom - 3;
            const double height = (b.h - 8) * size;
            switch (scenery) {
            case Scenery::Meadow:
            case Scenery::Sunset:
                RoundTree(c, x, base, height, Rgb(90, 60, 40), look.near, look.nearLight);
                break;
            case Scenery::Night:
                // Same colour for body and snow turns the snow caps off.
                PineTree(c, x, base, height, look.near, look.near);
                break;
            case Scenery::Snow:
                PineTree(c, x, base, height, look.near, look.nearLight);
                break;
            case Scenery::Sky:
            case Scenery::Temple:
                // Clouds sit just above the bottom band, in the lighter colour with the base
                // colour as shadow.
                Cloud(c, x, bottom - 9, 10 + size * 6, look.nearLight, look.near);
                break;
            case Scenery::Ocean:
                // Waves or rocks: a body ellipse whose width follows size, with a smaller
                // highlight up and to the left.
                FillEllipse(c, x, bottom - 6, 18 * size + 6, 6, look.near);
                FillEllipse(c, x - 4, bottom - 9, 10 * size + 3, 3, look.nearLight);
                break;
            case Scenery::Beach:
                PalmTree(c, x, base, height, Rgb(140, 100, 60), look.nearLight);
                break;
            case Scenery::Volcano:
            case Scenery::Cave:
                // Rocky spires whose base width grows with size. The lit edge line runs down the
                // right face.
                FillTriangle(c, x - 8 * size - 3, base, x + 8 * size + 3, base, x + 2, base - height, look.near);
                ThickLine(c, x + 2, base - height + 2, x + 5, base - 2, 1, look.nearLight);
                break;
            case Scenery::Ruins:
                // Window seeds start at 70. Here the broken test reads fixed seed 33, the same for
                // every scenery.
                Tower(c, x, base, 14 * size + 6, height * 0.9, look.near, Rgb(255, 190, 100), i + 70,
                      ArtNoise(i, 3, 33) < 120);
                break;
            case Scenery::Forest:
                PineTree(c, x, base, height, look.near, look.nearLight);
                break;
            case Scenery::Canyon:
                // A cactus: a 5 px trunk with a left arm going up from 45% of the height and a 2
                // px elbow joining them.
                FillBox(c, static_cast<int>(x - 2), static_cast<int>(base - height), 5, static_cast<int>(height),
                        Rgb(60, 130, 70));
                FillBox(c, static_cast<int>(x - 7), static_cast<int>(base - height * 0.7), 3,
                        static_cast<int>(height * 0.3), Rgb(60, 130, 70));
                FillBox(c, static_cast<int>(x - 7), static_cast<int>(base - height * 0.45), 7, 2, Rgb(60, 130, 70));
                break;
            case Scenery::Swamp:
                DeadTree(c, x, base, height, look.near);
                // Four reeds to the right of each dead tree, a little over a third of its height,
                // each leaning slightly differently.
                for (int k = 0; k < 4; k++) {
                    ThickLine(c, x + 8 + k * 3, base, x + 8 + k * 3 + k - 1, base - height * 0.35, 1, look.nearLight);
                }
                break;
            case Scenery::Blossom:
                RoundTree(c, x, base, height, look.near, look.nearLight, Lighter(look.nearLight, 40));
                break;
            case Scenery::Deep:
                // Three strands of seaweed 4 px apart. Each column is two pixels wide and swings
                // sideways by up to 2 px in a sine wave.
                for (int k = 0; k < 3; k++) {
                    const double sx = x + k * 4;
                    for (int j = 0; j < static_cast<int>(height); j++) {
                        PutPixel(c, static_cast<int>(sx + 2 * std::sin(j * 0.3 + k)), static_cast<int>(base - j),
                                 look.nearLight);
                        PutPixel(c, static_cast<int>(sx + 1 + 2 * std::sin(j * 0.3 + k)),
                                 static_cast<int>(base - j), look.nearLight);
                    }
                }
                FillEllipse(c, x + 12, base - 3, 6, 4, look.stone);
                break;
            case Scenery::Fortress:
                // A battlement block in the lower 60% of the height, with two 5 px merlons on top.
                FillBox(c, static_cast<int>(x - 8), static_cast<int>(base - height * 0.6), 16,
                        static_cast<int>(height * 0.6), look.near);
                FillBox(c, static_cast<int>(x - 8), static_cast<int>(base - height * 0.6 - 4), 5, 4, look.near);
                FillBox(c, static_cast<int>(x + 3), static_cast<int>(base - height * 0.6 - 4), 5, 4, look.near);
                break;
            case Scenery::Dusk:
                Spire(c, x, base, 8, height, look.near, look.trim);
                break;
            case Scenery::Aurora:
            case Scenery::Cosmos:
            default:
                CrystalSpike(c, x, base, 10 * size + 4, height, look.near, look.nearLight);
                break;
            }
        });
    }
    // Drawn after the features, so the flat band covers the bases of the clouds and waves.
    if (flat) {
        FillBox(c, static_cast<int>(b.x), static_cast<int>(bottom - 4), w, 4, look.near);
    }
}

// ---- ground objects -------------------------------------------------------------------

namespace {

// Texture marks of a material over a painted area.
void Texture(Canvas& c, const Box& b, const StageLook& look, int seed)
{
    // Most materials mark with a darker stone. Basalt, moss spots, bamboo and coral use the trim
    // colour, and ice and metal use lightened stone.
    const uint32_t mark = Darker(look.stone, 30);
    switch (look.props) {
    case Props::Wood:
    case Props::Moss:
        // Vertical grain every 5 px. Each line's top is shifted 0 to 2 px by noise at its x, so
        // the grain wavers.
        for (double x = b.x + 3; x < b.right() - 2; x += 5) {
            ThickLine(c, x + ArtNoise(static_cast<int>(x), 0, seed) % 3, b.y + 2, x, b.bottom() - 2, 1, mark);
        }
        if (look.props == Props::Moss) {
            for (int i = 0; i < 12; i++) {
                FillEllipse(c, b.x + ArtNoise(i, 1, seed) * b.w / 256, b.y + ArtNoise(i, 2, seed) * b.h / 256, 3, 2,
                            look.trim);
            }
        }
        break;
    case Props::Stone:
    case Props::Gothic:
    case Props::Sandstone:
    case Props::Rock:
        // Brick courses every 10 px. Vertical joints are drawn over the 10 px above each course
        // line.
        for (double y = b.y + 8; y < b.bottom() - 2; y += 10) {
            FillBox(c, static_cast<int>(b.x), static_cast<int>(y), static_cast<int>(b.w), 1, mark);
            // Alternate courses shift their joints by half a brick (8 of 16 px). Whether a course
            // is shifted depends on its absolute y, not on its order in the box.
            const double off = (static_cast<int>(y) / 10) % 2 ? 0 : 8;
            for (double x = b.x + off; x < b.right(); x += 16) {
                FillBox(c, static_cast<int>(x), static_cast<int>(y - 10), 1, 10, mark);
            }
        }
        break;
    case Props::Basalt:
        for (int i = 0; i < 5; i++) {
            const double x = b.x + ArtNoise(i, 1, seed) * b.w / 256;
            // Five cracks from top to bottom, each leaning between -4 and +4 px.
            ThickLine(c, x, b.y + 4, x + (ArtNoise(i, 2, seed) % 9) - 4, b.bottom() - 4, 1.5, look.trim);
        }
        break;
    case Props::Ice:
    case Props::Crystal:
        for (int i = 0; i < 4; i++) {
            const double x = b.x + ArtNoise(i, 1, seed) * b.w / 256;
            // Four diagonal sheen streaks from near the top, each reaching 20% of the width across
            // and 40% of the height down.
            ThickLine(c, x, b.y + 3, x + b.w * 0.2, b.y + b.h * 0.4, 1, Lighter(look.stoneLight, 50));
        }
        break;
    case Props::Metal:
    case Props::Iron:
        // Rivets on an 8 x 14 px grid, kept 3 px in from each side.
        for (double y = b.y + 6; y < b.bottom() - 3; y += 14) {
            for (double x = b.x + 3; x < b.right() - 3; x += 8) {
                FillBox(c, static_cast<int>(x), static_cast<int>(y), 2, 2, look.stoneLight);
            }
        }
        break;
    case Props::Bamboo:
        for (double y = b.y + 12; y < b.bottom() - 2; y += 22) {
            FillBox(c, static_cast<int>(b.x), static_cast<int>(y), static_cast<int>(b.w), 2, look.trim);
        }
        break;
    case Props::Coral:
        for (int i = 0; i < 14; i++) {
            FillEllipse(c, b.x + ArtNoise(i, 1, seed) * b.w / 256, b.y + ArtNoise(i, 2, seed) * b.h / 256, 1.5, 1.5,
                        look.trim);
        }
        break;
    // Materials not listed, such as Marble and Lacquer, get no marks.
    default:
        break;
    }
}

// A glowing lamp or gem at (x, y).
void Lamp(Canvas& c, double x, double y, double r, uint32_t colour)
{
    // The dark rim is 1.5 times the glow radius and drawn first, so it shows as a ring around the
    // lit core.
    FillEllipse(c, x, y, r * 1.5, r * 1.5, Darker(colour, 40));
    GlowEllipse(c, x, y, r, r, Rgb(255, 255, 240), colour);
}

}  // namespace

void PaintShadow(Canvas& c, const Box& b)
{
    // Half-sizes are reduced by half a pixel so the outer ellipse stays inside the box. The darker
    // inner ellipse is drawn after it.
    FillEllipse(c, b.cx(), b.cy(), b.w / 2 - 0.5, b.h / 2 - 0.5, Rgb(52, 50, 62));
    FillEllipse(c, b.cx(), b.cy(), b.w / 3, b.h / 3.5, Rgb(36, 34, 44));
}

void PaintPost(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The cap height is 8% of the height, at most 12 px. The shaft is 60% of the width, at least 3
    // px, and centred. For a 20 x 100 box: capH 8, shaft 12 px starting 6 px left of centre.
    const double capH = std::min(12.0, b.h * 0.08);
    const double shaftW = std::max(3.0, b.w * 0.6);
    const double sx = b.cx() - shaftW / 2;
    switch (look.props) {
    case Props::Wood:
    case Props::Bamboo:
    case Props::Moss:
        ShadedColumn(c, sx, b.y + 4, shaftW, b.h - 4, look.stone, look.stoneLight);
        // The texture seed includes the frame, so each frame's grain jitter differs.
        Texture(c, {sx, b.y + 4, shaftW, b.h - 4}, look, 3 + frame);
        // A peaked top over the 4 px gap left above the shaft, and two trim bands at 30% and 60%
        // of the height.
        FillTriangle(c, sx, b.y + 4, sx + shaftW, b.y + 4, b.cx(), b.y, look.stoneLight);
        for (int k = 1; k <= 2; k++) {
            FillBox(c, static_cast<int>(sx - 1), static_cast<int>(b.y + b.h * k * 0.3), static_cast<int>(shaftW + 2),
                    3, look.trim);
        }
        break;
    case Props::Stone:
    case Props::Lacquer:
    case Props::Gothic: {
        // The shaft fills the gap between a full-width base beam and a slightly narrower top beam.
        ShadedColumn(c, sx, b.y + capH, shaftW, b.h - 2 * capH, look.stone, look.stoneLight);
        ShadedBeam(c, b.x, b.bottom() - capH, b.w, capH, look.stone, look.stoneLight);
        ShadedBeam(c, b.x + 1, b.y + capH * 0.5, b.w - 2, capH * 0.7, look.stone, look.stoneLight);
        if (look.props == Props::Gothic) {
            FillTriangle(c, sx, b.y + capH * 0.5, sx + shaftW, b.y + capH * 0.5, b.cx(), b.y, look.stoneLight);
        }
        // The lit lantern window near the top.
        const double ly = b.y + capH * 2.2;
        // The window height is 1.2 times the cap height, at least 4 px.
        FillBox(c, static_cast<int>(sx + shaftW * 0.2), static_cast<int>(ly), static_cast<int>(shaftW * 0.6),
                static_cast<int>(std::max(4.0, capH * 1.2)), look.trim);
        if (look.props == Props::Lacquer) {
            // Lacquer then repaints the whole shaft in flat stone colour, with a 2 px highlight
            // stripe down its left side.
            FillBox(c, static_cast<int>(sx), static_cast<int>(b.y + capH), static_cast<int>(shaftW),
                    static_cast<int>(b.h - 2 * capH), look.stone);
            FillBox(c, static_cast<int>(sx + 1), static_cast<int>(b.y + capH), 2, static_cast<int>(b.h - 2 * capH),
                    look.stoneLight);
        }
        break;
    }
    case Props::Marble:
        ShadedColumn(c, sx, b.y + capH, shaftW, b.h - 2 * capH, look.stone, look.stoneLight);
        // Vertical flutes every 5 px down the shaft, between the caps.
        for (double x = sx + 3; x < sx + shaftW - 2; x += 5) {
            FillBox(c, static_cast<int>(x), static_cast<int>(b.y + capH), 1, static_cast<int>(b.h - 2 * capH),
                    Darker(look.stone, 15));
        }
        ShadedBeam(c, b.x, b.y, b.w, capH, look.stone, look.stoneLight);
        // A trim line sits just under the top cap.
        ShadedBeam(c, b.x, b.bottom() - capH, b.w, capH, look.stone, look.stoneLight);
        FillBox(c, static_cast<int>(b.x), static_cast<int>(b.y + capH - 2), static_cast<int>(b.w), 2, look.trim);
        break;
    case Props::Basalt:
    case Props::Rock: {
        // Eight outline points: indices 0 to 3 climb the left side from bottom to top, and 7 down
        // to 4 mirror them on the right. Both sides wobble in x with sine and cosine of the frame,
        // so each frame gets a different silhouette.
        double xs[8], ys[8];
        for (int i = 0; i < 4; i++) {
            const double t = i / 3.0;
            xs[i] = b.x + b.w * (0.15 + 0.1 * std::sin(i * 2.1 + frame)) ;
            ys[i] = b.bottom() - t * b.h;
            xs[7 - i] = b.right() - b.w * (0.12 + 0.1 * std::cos(i * 1.7 + frame));
            ys[7 - i] = ys[i];
        }
        // The two topmost points are set 2 px and 6 px below the box top, which slants the top
        // edge.
        ys[3] = b.y + 2;
        ys[4] = b.y + 6;
        FillPolygon(c, xs, ys, 8, look.stone);
        ShadedColumn(c, b.x + b.w * 0.3, b.y + 8, b.w * 0.25, b.h - 10, look.stone, look.stoneLight);
        Texture(c, b, look, 5);
        break;
    }
    case Props::Ice:
    case Props::Crystal:
        // Two triangles give a crystal with a lit right facet. A column inside it fills out the
        // lower 70%.
        FillTriangle(c, sx, b.bottom(), sx + shaftW, b.bottom(), b.cx(), b.y, look.stone);
        FillTriangle(c, sx + shaftW * 0.35, b.bottom(), sx + shaftW, b.bottom(), b.cx(), b.y, look.stoneLight);
        ShadedColumn(c, sx + shaftW * 0.15, b.y + b.h * 0.3, shaftW * 0.7, b.h * 0.7, look.stone, look.stoneLight);
        Texture(c, b, look, 7);
        break;
    case Props::Metal:
    case Props::Iron:
        ShadedColumn(c, sx, b.y + 2, shaftW, b.h - 2, look.stone, look.stoneLight);
        // Bands 6 px tall every 16 px, each with a darker 2 px underside.
        for (double y = b.y + 8; y < b.bottom() - 6; y += 16) {
            FillBox(c, static_cast<int>(sx), static_cast<int>(y), static_cast<int>(shaftW), 6, look.trim);
            FillBox(c, static_cast<int>(sx), static_cast<int>(y + 6), static_cast<int>(shaftW), 2,
                    Darker(look.trim, 50));
        }
        Lamp(c, b.cx(), b.y + 5, std::min(4.0, shaftW / 3), Rgb(255, 60, 40));
        break;
    case Props::Coral:
    case Props::Sandstone:
    default:
        ShadedColumn(c, sx, b.y + 3, shaftW, b.h - 3, look.stone, look.stoneLight);
        FillEllipse(c, b.cx(), b.y + 4, shaftW / 2 + 2, 4, look.stoneLight);
        Texture(c, {sx, b.y, shaftW, b.h}, look, 9);
        break;
    }
    // A post's further pictures carry lamps, so the two of a stage differ.
    for (int k = 0; k < frame % 4; k++) {
        // Frame % 4 lamps are added at 30%, 45% and 60% of the height, so frame 0 has none and
        // frame 3 has three. This runs after every material case.
        Lamp(c, b.cx(), b.y + b.h * (0.3 + k * 0.15), std::min(3.0, shaftW / 4), look.glow);
    }
}

void PaintTallTarget(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    if (b.w < 30) {
        // A thin pole with a banner, or a lamp mast.
        ShadedColumn(c, b.cx() - 2, b.y + 6, 4, b.h - 6, look.trim, Lighter(look.trim, 40));
        // The banner flaps at 0.8 rad per frame. Each corner uses a different phase, so the cloth
        // bends.
        const double wave = frame * 0.8;
        double xs[4] = {b.cx() + 2, b.right(), b.right(), b.cx() + 2};
        double ys[4] = {b.y + 8 + std::sin(wave), b.y + 10 + std::sin(wave + 1) * 2, b.y + 40 + std::sin(wave + 2) * 2,
                        b.y + 38};
        // The banner runs from just right of the pole to the box's right edge, hanging between
        // about 8 and 40 px below the top.
        FillPolygon(c, xs, ys, 4, look.accent);
        FillBox(c, static_cast<int>(b.x), static_cast<int>(b.bottom() - 6), static_cast<int>(b.w), 6, look.stone);
        Lamp(c, b.cx(), b.y + 5, 3.5, look.glow);
        return;
    }
    // A tower: a base, a tapering shaft, a lit top.
    const double topW = b.w * 0.55;
    // A base tapering from nearly full width at the bottom to 55% of the width at 22% of the
    // height. The column above it is the same width.
    double xs[4] = {b.x + 2, b.right() - 2, b.cx() + topW / 2, b.cx() - topW / 2};
    double ys[4] = {b.bottom(), b.bottom(), b.y + b.h * 0.22, b.y + b.h * 0.22};
    FillPolygon(c, xs, ys, 4, Darker(look.stone, 15));
    ShadedColumn(c, b.cx() - topW / 2, b.y + b.h * 0.22, topW, b.h * 0.78, look.stone, look.stoneLight);
    Texture(c, {b.cx() - topW / 2, b.y + b.h * 0.22, topW, b.h * 0.78}, look, 11);
    // The lookout: a roofed cabin with a light.
    ShadedBeam(c, b.x, b.y + b.h * 0.14, b.w, b.h * 0.1, look.stone, look.stoneLight);
    // The cabin beam covers 14% to 24% of the height. The roof triangle runs from the beam's top
    // to the box top.
    FillTriangle(c, b.x, b.y + b.h * 0.14, b.right(), b.y + b.h * 0.14, b.cx(), b.y, look.trim);
    // The lamp's radius is capped at 7 px, and it switches brightness on alternate frames.
    Lamp(c, b.cx(), b.y + b.h * 0.19, std::min(b.w * 0.12, 7.0), frame % 2 ? look.glow : Lighter(look.glow, 30));
    // Three dark 4 x 6 slits down the shaft at 35%, 53% and 71% of the height.
    for (int k = 0; k < 3; k++) {
        FillBox(c, static_cast<int>(b.cx() - 2), static_cast<int>(b.y + b.h * (0.35 + k * 0.18)), 4, 6,
                Darker(look.stone, 55));
    }
    // A pennant on the roof, waving from frame to frame.
    const double wave = frame * 1.3;
    // The pennant's tip swings up and down by 2 px at 1.3 rad per frame.
    FillTriangle(c, b.cx(), b.y + 1, b.cx() + b.w * 0.45, b.y + 3 + 2 * std::sin(wave), b.cx(), b.y + 6, look.accent);
}

void PaintBar(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The shape is chosen from the aspect ratio: tall boxes become a post, near-square ones a
    // wheel, wide ones a beam, and the rest an archway.
    if (b.h > 2.2 * b.w) {
        PaintPost(c, b, look, frame);
        return;
    }
    // Near-square means width and height differ by less than 12% of the width. 40 x 44 differs by
    // 4 < 4.8 and becomes a wheel; 40 x 46 differs by 6 and becomes an archway.
    if (std::fabs(b.w - b.h) < b.w * 0.12) {
        // A turning blade wheel.
        const double r = b.small() / 2 - 1;
        // The wheel turns π/16 per frame. Its four blades are a quarter turn apart, so the picture
        // repeats every 8 frames.
        const double turn = frame * ArtPi / 16;
        for (int k = 0; k < 4; k++) {
            const double a = turn + k * ArtPi / 2;
            // Each blade is a triangle from the hub to radius r at angle a, and to 0.8 r half a
            // radian further round. Blades alternate between two shades.
            FillTriangle(c, b.cx(), b.cy(), b.cx() + std::cos(a) * r, b.cy() + std::sin(a) * r,
                         b.cx() + std::cos(a + 0.5) * r * 0.8, b.cy() + std::sin(a + 0.5) * r * 0.8,
                         k % 2 ? look.stoneLight : look.stone);
        }
        RingEllipse(c, b.cx(), b.cy(), r * 0.55, r * 0.55, 3, look.trim);
        ShadeEllipse(c, b.cx(), b.cy(), r * 0.25, r * 0.25, look.stoneLight, Darker(look.stone, 40), -0.4, -0.4);
        return;
    }
    if (b.w > 2.2 * b.h) {
        // A beam across the way.
        ShadedBeam(c, b.x, b.y + b.h * 0.15, b.w, b.h * 0.55, look.stone, look.stoneLight);
        // The texture covers only the body band, not the trim strip along the top.
        Texture(c, {b.x, b.y + b.h * 0.15, b.w, b.h * 0.55}, look, 13);
        ShadedBeam(c, b.x, b.y, b.w, b.h * 0.18, look.trim, Lighter(look.trim, 40));
        // Three legs hang below the beam at 20%, 50% and 80% of the width.
        for (int k = 0; k < 3; k++) {
            const double x = b.x + b.w * (0.2 + 0.3 * k);
            FillBox(c, static_cast<int>(x - 2), static_cast<int>(b.y + b.h * 0.7), 4, static_cast<int>(b.h * 0.3),
                    look.stone);
        }
        // A lamp is added only on beams taller than 30 px.
        if (b.h > 30) {
            Lamp(c, b.x + b.w * 0.5, b.y + b.h * 0.42, std::min(6.0, b.h * 0.15), look.glow);
        }
        return;
    }
    // An archway: two legs and a lintel.
    const double leg = b.w * 0.18;
    // Legs are 18% of the width each and start just below the lintel's top. The trim strip runs
    // between the legs under the lintel.
    ShadedColumn(c, b.x, b.y + b.h * 0.15, leg, b.h * 0.85, look.stone, look.stoneLight);
    ShadedColumn(c, b.right() - leg, b.y + b.h * 0.15, leg, b.h * 0.85, look.stone, look.stoneLight);
    ShadedBeam(c, b.x, b.y, b.w, b.h * 0.16, look.stone, look.stoneLight);
    FillBox(c, static_cast<int>(b.x + leg), static_cast<int>(b.y + b.h * 0.16), static_cast<int>(b.w - 2 * leg), 3,
            look.trim);
    Texture(c, {b.x, b.y, leg, b.h}, look, 15);
    Texture(c, {b.right() - leg, b.y, leg, b.h}, look, 16);
}

void PaintBlock(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The bevel is 12% of the smaller side, at most 6 px. A 50 x 50 block gets a 6 px bevel and a
    // 38 x 38 face.
    const double bevel = std::min(6.0, b.small() * 0.12);
    // Order matters: a dark base, then a light top strip, then a mid-tone left strip, then the
    // face inset. Only the right and bottom edges stay dark.
    FillBox(c, static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h),
            Darker(look.stone, 30));
    FillBox(c, static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(bevel),
            look.stoneLight);
    FillBox(c, static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(bevel), static_cast<int>(b.h),
            Mix(look.stone, look.stoneLight, 50));
    FillBox(c, static_cast<int>(b.x + bevel), static_cast<int>(b.y + bevel), static_cast<int>(b.w - 2 * bevel),
            static_cast<int>(b.h - 2 * bevel), look.stone);
    Texture(c, {b.x + bevel, b.y + bevel, b.w - 2 * bevel, b.h - 2 * bevel}, look, 17 + frame);
    // The emblem appears only on blocks taller than 40 px. Odd frames add the glow inside the
    // ring.
    if (b.h > 40) {
        // An emblem on the face: the block's second frame shows it lit.
        const double r = std::min(b.w, b.h) * 0.16;
        RingEllipse(c, b.cx(), b.cy(), r, r, 2, look.trim);
        if (frame % 2 == 1) {
            GlowEllipse(c, b.cx(), b.cy(), r * 0.7, r * 0.7, Rgb(255, 255, 230), look.glow);
        }
    }
}

void PaintBush(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Low things that trip the heroine: bushes, rocks, logs, stumps.
    const double tall = b.h / b.w;
    // tall is height over width: above 1.1, wooden materials give a sapling and stone materials a
    // gravestone. Lower shapes give a log or bush, or a rock.
    switch (look.props) {
    case Props::Wood:
    case Props::Moss:
    case Props::Bamboo:
    case Props::Lacquer:
        if (tall > 1.1) {
            // A sapling.
            RoundTree(c, b.cx(), b.bottom(), b.h, look.trim,
                      look.props == Props::Lacquer ? Rgb(255, 160, 200) : Rgb(60, 140, 60),
                      look.props == Props::Lacquer ? Rgb(255, 220, 235) : Rgb(120, 200, 90));
        } else if (frame >= 4) {
            // A fallen log.
            ShadedBeam(c, b.x + 4, b.y + b.h * 0.25, b.w - 8, b.h * 0.7, look.stone, look.stoneLight);
            // The log's cut end is on the left, with a growth ring and a patch of moss on top.
            FillEllipse(c, b.x + 5, b.y + b.h * 0.6, 5, b.h * 0.35, look.stoneLight);
            RingEllipse(c, b.x + 5, b.y + b.h * 0.6, 3, b.h * 0.22, 1, look.trim);
            FillEllipse(c, b.x + b.w * 0.6, b.y + b.h * 0.3, 6, 4, Rgb(70, 150, 60));
        } else {
            // Five overlapping leaf clumps alternate height and shade, with four glowing berries
            // across the middle.
            const uint32_t leaf = look.props == Props::Lacquer ? Rgb(255, 170, 200) : Rgb(60, 140, 60);
            for (int k = 0; k < 5; k++) {
                FillEllipse(c, b.x + b.w * (0.2 + k * 0.15), b.bottom() - b.h * (0.35 + (k % 2) * 0.15),
                            b.w * 0.2, b.h * 0.4, k % 2 ? leaf : Lighter(leaf, 25));
            }
            for (int k = 0; k < 4; k++) {
                FillEllipse(c, b.x + b.w * (0.25 + k * 0.17), b.y + b.h * 0.45, 1.5, 1.5, look.glow);
            }
        }
        break;
    case Props::Gothic:
    case Props::Stone:
        if (tall > 1.1) {
            // A gravestone.
            FillEllipse(c, b.cx(), b.y + b.w * 0.4, b.w * 0.4, b.w * 0.4, look.stone);
            // The rounded top is a circle 0.8 of the width across. The column below fills the
            // rest, and a cross is cut into it in darker stone.
            ShadedColumn(c, b.cx() - b.w * 0.4, b.y + b.w * 0.4, b.w * 0.8, b.h - b.w * 0.4, look.stone, look.stoneLight);
            FillBox(c, static_cast<int>(b.cx() - 1), static_cast<int>(b.y + b.h * 0.3), 3, static_cast<int>(b.h * 0.3),
                    Darker(look.stone, 45));
            FillBox(c, static_cast<int>(b.cx() - 6), static_cast<int>(b.y + b.h * 0.38), 13, 3, Darker(look.stone, 45));
            break;
        }
        [[fallthrough]];
    default: {
        // A rock.
        double xs[7], ys[7];
        // Seven points on the upper half of an ellipse: angles π to 2π, from the left foot over
        // the top to the right foot, resting on b.bottom(). Each radius is scaled by 0.85 to 0.995
        // from noise keyed by frame, so each frame gives a different rock.
        for (int i = 0; i < 7; i++) {
            const double a = ArtPi + i * ArtPi / 6;
            const double r = 0.85 + (ArtNoise(i, frame, 19) % 30) / 200.0;
            xs[i] = b.cx() + std::cos(a) * b.w / 2 * r;
            ys[i] = b.bottom() + std::sin(a) * b.h * r;
        }
        FillPolygon(c, xs, ys, 7, look.stone);
        ShadeEllipse(c, b.cx() - b.w * 0.1, b.bottom() - b.h * 0.45, b.w * 0.3, b.h * 0.3, look.stoneLight,
                     look.stone, -0.5, -0.6);
        if (look.props == Props::Ice || look.props == Props::Crystal) {
            // Ice and crystal rocks get a crystal jutting up on the right; basalt gets a single
            // crack.
            CrystalSpike(c, b.cx() + b.w * 0.15, b.bottom() - b.h * 0.2, b.w * 0.25, b.h * 0.8, look.stoneLight,
                         Rgb(250, 255, 255));
        }
        if (look.props == Props::Basalt) {
            ThickLine(c, b.x + b.w * 0.3, b.bottom() - 2, b.x + b.w * 0.5, b.bottom() - b.h * 0.6, 1.5, look.trim);
        }
        break;
    }
    }
}

void PaintCrate(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Destructible things at a point: crates, lanterns and turrets.
    if (b.h > b.w * 1.4) {
        // A turret on a pillar; the second frame fires.
        ShadedColumn(c, b.x + b.w * 0.25, b.y + b.h * 0.35, b.w * 0.5, b.h * 0.65, look.stone, look.stoneLight);
        // A turret is chosen when the height is more than 1.4 times the width. A domed head sits
        // on a pillar over the lower 65%, with a barrel going up from it.
        ShadeEllipse(c, b.cx(), b.y + b.h * 0.28, b.w * 0.45, b.h * 0.16, look.stoneLight, Darker(look.stone, 30),
                     -0.4, -0.5);
        FillBox(c, static_cast<int>(b.cx() - 3), static_cast<int>(b.y + 2), 6, static_cast<int>(b.h * 0.2),
                Darker(look.stone, 40));
        // The lamp is bright yellow on odd frames and the accent colour on even ones, which makes
        // it flash.
        Lamp(c, b.cx(), b.y + b.h * 0.28, std::min(6.0, b.w * 0.1), frame % 2 ? Rgb(255, 240, 120) : look.accent);
        return;
    }
    if (look.props == Props::Stone || look.props == Props::Lacquer || look.props == Props::Gothic) {
        // A paper lantern.
        FillBox(c, static_cast<int>(b.cx() - 1), static_cast<int>(b.y), 3, 4, look.trim);
        // The lantern body is offset 2 px down to leave room for the hanger, with three horizontal
        // ribs and a glowing core.
        ShadeEllipse(c, b.cx(), b.cy() + 2, b.w * 0.42, b.h * 0.42, Rgb(255, 240, 200), look.accent, -0.2, -0.3);
        for (int k = -1; k <= 1; k++) {
            FillBox(c, static_cast<int>(b.x + b.w * 0.12), static_cast<int>(b.cy() + 2 + k * b.h * 0.18),
                    static_cast<int>(b.w * 0.76), 1, Darker(look.accent, 30));
        }
        GlowEllipse(c, b.cx(), b.cy() + 2, b.w * 0.2, b.h * 0.2, Rgb(255, 255, 220), Rgb(255, 220, 140));
        return;
    }
    // A crate or a barrel.
    FillBox(c, static_cast<int>(b.x + 1), static_cast<int>(b.y + 1), static_cast<int>(b.w - 2),
            static_cast<int>(b.h - 2), look.stone);
    // Two nested frames, an X brace and a highlight along the top, with a glowing lamp in the
    // middle.
    FrameBox(c, static_cast<int>(b.x + 1), static_cast<int>(b.y + 1), static_cast<int>(b.w - 2),
             static_cast<int>(b.h - 2), look.trim);
    FrameBox(c, static_cast<int>(b.x + 2), static_cast<int>(b.y + 2), static_cast<int>(b.w - 4),
             static_cast<int>(b.h - 4), look.trim);
    ThickLine(c, b.x + 3, b.y + 3, b.right() - 3, b.bottom() - 3, 2, look.trim);
    ThickLine(c, b.right() - 3, b.y + 3, b.x + 3, b.bottom() - 3, 2, look.trim);
    FillBox(c, static_cast<int>(b.x + 3), static_cast<int>(b.y + 3), static_cast<int>(b.w - 6), 2, look.stoneLight);
    Lamp(c, b.cx(), b.cy(), std::min(5.0, b.small() * 0.14), look.glow);
}

void PaintWall(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Bars of a wall with holes to fly through.
    const int bars = 3;
    // bars is 3 but the loop draws 4 columns, k = 0 to 3. The last is at b.right() - 8, so it ends
    // flush with the box. For a width of 80, columns start at 0, 24, 48 and 72.
    for (int k = 0; k <= bars; k++) {
        const double x = b.x + k * (b.w - 8) / bars;
        ShadedColumn(c, x, b.y, 8, b.h, look.stone, look.stoneLight);
    }
    ShadedBeam(c, b.x, b.y, b.w, 7, look.stone, look.stoneLight);
    ShadedBeam(c, b.x, b.bottom() - 7, b.w, 7, look.stone, look.stoneLight);
    ShadedBeam(c, b.x, b.cy() - 3, b.w, 6, look.trim, Lighter(look.trim, 40));
    // A turning seal at the crossing of the bars.
    const double r = std::min(b.w, b.h) * 0.16;
    // The seal radius is 16% of the smaller side.
    FillEllipse(c, b.cx(), b.cy(), r, r, look.stone);
    RingEllipse(c, b.cx(), b.cy(), r, r, 2, look.stoneLight);
    for (int k = 0; k < 3; k++) {
        // Three spokes 120° apart turn π/6 per frame, so the pattern repeats every 4 frames.
        const double a = frame * ArtPi / 6 + k * 2 * ArtPi / 3;
        ThickLine(c, b.cx(), b.cy(), b.cx() + std::cos(a) * r * 0.85, b.cy() + std::sin(a) * r * 0.85, 2, look.trim);
    }
    Lamp(c, b.cx(), b.cy(), 2.5, frame % 2 ? look.glow : look.accent);
}

void PaintRampGate(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A ramp for the ground vehicle under a gate of flags, its lights running.
    double xs[4] = {b.x + b.w * 0.08, b.right() - b.w * 0.08, b.right(), b.x};
    // The ramp is a trapezoid from 45% of the height down to the bottom, 8% narrower on each side
    // at the top.
    double ys[4] = {b.y + b.h * 0.45, b.y + b.h * 0.45, b.bottom(), b.bottom()};
    FillPolygon(c, xs, ys, 4, look.stone);
    for (int k = 0; k < 6; k++) {
        const double x = b.x + b.w * (0.18 + k * 0.13);
        // Six chevrons alternate yellow and red. Adding the frame swaps the colours on each frame.
        FillTriangle(c, x - 10, b.bottom() - 4, x + 10, b.bottom() - 4, x, b.y + b.h * 0.55,
                     (k + frame) % 2 ? Rgb(255, 220, 60) : Rgb(240, 90, 40));
    }
    FillBox(c, static_cast<int>(b.x + 2), static_cast<int>(b.y), 4, static_cast<int>(b.h), look.trim);
    FillBox(c, static_cast<int>(b.right() - 6), static_cast<int>(b.y), 4, static_cast<int>(b.h), look.trim);
    FillBox(c, static_cast<int>(b.x + 2), static_cast<int>(b.y), static_cast<int>(b.w - 4), 4, look.trim);
    // Ten pennants hang from the top bar. The hue steps 36 per pennant and moves 20 per frame.
    for (int k = 0; k < 10; k++) {
        const double x = b.x + 10 + k * (b.w - 20) / 10;
        FillTriangle(c, x, b.y + 4, x + (b.w - 20) / 10, b.y + 4, x + (b.w - 20) / 20, b.y + 14,
                     Hsv(k * 36 + frame * 20, 0.7, 1.0));
    }
    for (int k = 0; k < 4; k++) {
        // One lamp of the four, frame % 4, is lit at a time, so the light runs along the row.
        Lamp(c, b.x + b.w * (0.2 + k * 0.2), b.y + b.h * 0.38, 2.5, k == frame % 4 ? Rgb(255, 255, 200) : look.accent);
    }
}

void PaintNest(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The mound's vertical radius is the full box height and it is centred on the bottom, so only
    // its upper half lies inside the box.
    FillEllipse(c, b.cx(), b.bottom(), b.w / 2, b.h, look.stone);
    ShadeEllipse(c, b.cx(), b.bottom() - 2, b.w * 0.42, b.h * 0.8, look.stoneLight, look.stone, -0.4, -0.8);
    // On odd frames the opening is 0.3 of the width and on even ones 0.16, so the nest opens and
    // closes.
    const double open = frame % 2 ? 0.3 : 0.16;
    FillEllipse(c, b.cx(), b.bottom() - b.h * 0.45, b.w * open, b.h * 0.25, Rgb(30, 10, 20));
    GlowEllipse(c, b.cx(), b.bottom() - b.h * 0.45, b.w * open * 0.5, b.h * 0.12, look.glow, Rgb(80, 20, 30));
}

void PaintFallingBlock(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A stone pillar thrown down by the boss: cracked, with a glowing rune.
    ShadedColumn(c, b.x + 2, b.y + 2, b.w - 4, b.h - 4, look.stone, look.stoneLight);
    // A light top strip and two crack segments that meet at 60% of the width.
    FillBox(c, static_cast<int>(b.x + 2), static_cast<int>(b.y + 2), static_cast<int>(b.w - 4), 4, look.stoneLight);
    ThickLine(c, b.x + b.w * 0.3, b.y + b.h * 0.2, b.x + b.w * 0.6, b.y + b.h * 0.45, 1.5, Darker(look.stone, 50));
    ThickLine(c, b.x + b.w * 0.6, b.y + b.h * 0.45, b.x + b.w * 0.4, b.y + b.h * 0.7, 1.5, Darker(look.stone, 50));
    const double r = b.w * 0.22;
    // On any non-zero frame the ring moves down 2% of the height while the triangle stays put,
    // which shifts the rune.
    RingEllipse(c, b.cx(), b.y + b.h * (frame ? 0.3 : 0.28), r, r, 2, look.accent);
    FillTriangle(c, b.cx(), b.y + b.h * 0.28 - r * 0.7, b.cx() - r * 0.6, b.y + b.h * 0.28 + r * 0.4,
                 b.cx() + r * 0.6, b.y + b.h * 0.28 + r * 0.4, look.accent);
}

void PaintPillarPiece(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    if (frame == 0) {
        // One stacked piece of a rising bar.
        ShadedBeam(c, b.x, b.y, b.w, b.h, look.stone, look.stoneLight);
        // Frame 0 is a stacked segment. Any other frame value draws the spiked head below.
        FillBox(c, static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), 2, look.trim);
        Lamp(c, b.cx(), b.cy(), std::min(5.0, b.h * 0.2), look.accent);
        return;
    }
    // The bar's head, spiked.
    ShadedColumn(c, b.x + b.w * 0.2, b.y + b.h * 0.2, b.w * 0.6, b.h * 0.8, look.stone, look.stoneLight);
    // The spike triangle spans the column's width and rises to the box top.
    FillTriangle(c, b.x + b.w * 0.2, b.y + b.h * 0.2, b.right() - b.w * 0.2, b.y + b.h * 0.2, b.cx(), b.y,
                 look.stoneLight);
    // Trim bands every 20 px, from 30% of the height down to the bottom.
    for (double y = b.y + b.h * 0.3; y < b.bottom(); y += 20) {
        FillBox(c, static_cast<int>(b.x + b.w * 0.2), static_cast<int>(y), static_cast<int>(b.w * 0.6), 3, look.trim);
    }
}
