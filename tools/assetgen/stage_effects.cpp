// Bullets, items, glows and the mounts of the stages.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "assetgen/stage_art_kit.h"

namespace {

// Returns the hue in degrees, 0 up to but not including 360, from a 0xRRGGBB colour. It returns -1
// when the largest and smallest channels differ by less than 0.08. Red wins ties, so 0xFF00FF has
// r as the largest channel: h = 60 * fmod(-1, 6) = -60, and the last line wraps that to 300.
double HueOf(uint32_t colour)
{
    const double r = ((colour >> 16) & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double b = (colour & 0xFF) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    if (mx - mn < 0.08) {
        return -1;   // grey: no hue to keep clear of
    }
    double h = 0;
    if (mx == r) {
        h = 60 * std::fmod((g - b) / (mx - mn), 6.0);
    } else if (mx == g) {
        h = 60 * ((b - r) / (mx - mn) + 2);
    } else {
        h = 60 * ((r - g) / (mx - mn) + 4);
    }
    return h < 0 ? h + 360 : h;
}

// Whether two hues lie within 'window' degrees of each other.
bool NearHue(double a, double b, double window)
{
    // A -1 hue stands for grey, so grey is never near anything, even another grey.
    if (a < 0 || b < 0) {
        return false;
    }
    // Takes the shorter way round the circle. For hues 350 and 10 the plain difference is 340, and
    // min(340, 20) gives 20.
    double d = std::fabs(std::fmod(a, 360.0) - std::fmod(b, 360.0));
    d = std::min(d, 360 - d);
    return d < window;
}

// A bullet hue that stands apart from the stage's ground and both ends of
// its sky: turned away from any of them it comes near.
double ClearHue(double hue, const StageLook& look)
{
    // Each of the ground and the two sky ends is reduced to a hue first; a near-grey one comes
    // back as -1 and so never blocks a candidate.
    const double avoid[3] = {HueOf(look.ground), HueOf(look.skyTop), HueOf(look.skyBottom)};
    // The candidate hues are tried in this order, and the first one clear of all three wins. For
    // example, hue 10 against ground hue 30 is 20 degrees off, under the ground's window of 40, so
    // it fails; the next try is 160. If all four turns fail, the hue passed in is returned
    // unchanged.
    static const double Turns[4] = {0, 150, 100, 210};
    for (double turn : Turns) {
        const double h = std::fmod(hue + turn, 360.0);
        if (!NearHue(h, avoid[0], 40) && !NearHue(h, avoid[1], 35) && !NearHue(h, avoid[2], 35)) {
            return h;
        }
    }
    return hue;
}

// The channels are weighted 0.299, 0.587 and 0.114 and the sum is truncated, giving 0 to 255.
int Luminance(uint32_t colour)
{
    return static_cast<int>(0.299 * ((colour >> 16) & 0xFF) + 0.587 * ((colour >> 8) & 0xFF) + 0.114 * (colour & 0xFF));
}

// A bullet's ring colour, lightened until it is bright: deep blues and
// violets are saturated but dark, and vanish against a night sky.
uint32_t BrightRing(uint32_t colour)
{
    // Each pass mixes a step of 12 toward white until the luminance reaches 150. The count caps it
    // at ten passes, and a colour still darker after that is returned as it stands.
    for (int k = 0; k < 10 && Luminance(colour) < 150; k++) {
        colour = Mix(colour, Rgb(255, 255, 255), 12);
    }
    return colour;
}

// A bright round bullet: a white core, a ring of its colour, a dark rim.
void OrbBullet(Canvas& c, double x, double y, double r, uint32_t colour, bool rim)
{
    // The layers are painted back to front. With the rim on, a full darker disc goes down first,
    // and the glow is inset by 1.2, so only a thin dark edge of the disc stays visible.
    colour = BrightRing(colour);
    if (rim) {
        FillEllipse(c, x, y, r, r, Darker(colour, 70));
    }
    GlowEllipse(c, x, y, r - (rim ? 1.2 : 0), r - (rim ? 1.2 : 0), Lighter(colour, 40), colour);
    FillEllipse(c, x, y, r * 0.52, r * 0.52, Lighter(colour, 75));
    FillEllipse(c, x, y, r * 0.36, r * 0.36, Rgb(255, 255, 255));
}

// Builds a ten-point star whose points alternate between the full radius r and 0.45 r. The offset
// of -ArtPi / 2 puts point 0 at y - r when turn is 0. The outline is filled dark, then the same
// points are pulled 0.82 of the way in and filled with the colour, which leaves a dark edge.
void StarBullet(Canvas& c, double x, double y, double r, uint32_t colour, double turn)
{
    colour = BrightRing(colour);
    double xs[10], ys[10];
    for (int k = 0; k < 10; k++) {
        const double a = turn + k * ArtPi / 5 - ArtPi / 2;
        const double rr = k % 2 ? r * 0.45 : r;
        xs[k] = x + std::cos(a) * rr;
        ys[k] = y + std::sin(a) * rr;
    }
    FillPolygon(c, xs, ys, 10, Darker(colour, 65));
    for (int k = 0; k < 10; k++) {
        xs[k] = x + (xs[k] - x) * 0.82;
        ys[k] = y + (ys[k] - y) * 0.82;
    }
    FillPolygon(c, xs, ys, 10, colour);
    FillEllipse(c, x, y, r * 0.3, r * 0.3, Rgb(255, 255, 255));
}

// Works like OrbBullet, but on an ellipse with separate radii and an always-on rim. Its white core
// is drawn longer along y (0.55 ry) than across (0.4 rx).
void RiceBullet(Canvas& c, double x, double y, double rx, double ry, uint32_t colour)
{
    colour = BrightRing(colour);
    FillEllipse(c, x, y, rx, ry, Darker(colour, 65));
    GlowEllipse(c, x, y, rx - 1.2, ry - 1.2, Lighter(colour, 50), colour);
    FillEllipse(c, x, y, rx * 0.4, ry * 0.55, Rgb(255, 255, 255));
}

}  // namespace

// The radius is half the box's smaller side, and the bullet is centred in the box.
void PaintBullet(Canvas& c, const Box& b, const StageLook& look, int set, int frame)
{
    const double r = b.small() / 2;
    const double x = b.cx();
    const double y = b.cy();
    // Sets of several frames hold one colour per frame; where a set has
    // more than eight the further ones take the hues between.
    const int colourIndex = frame % 8;
    // Frames 0-7 get hues 45 degrees apart. Each further block of eight is shifted by 22.5: frame
    // 10 has colour index 2 and shift 22.5, so set 113 asks for hue 112.5. Only set 113 applies
    // the shift, so the other sets repeat their colours every eight frames.
    const double hueShift = (frame / 8) * 22.5;
    switch (set) {
    case 110: {
        // Steps through eight hues starting at 10, each passed through ClearHue.
        const uint32_t colour = Hsv(ClearHue(10 + colourIndex * 45, look), 0.85, 1.0);
        OrbBullet(c, x, y, r * 0.8, colour, true);
        break;
    }
    case 111: {
        // Uses one hue for every frame; the extra light ring sits just outside the orb.
        const uint32_t colour = Hsv(ClearHue(215, look), 0.8, 1.0);
        OrbBullet(c, x, y, r * 0.78, colour, true);
        RingEllipse(c, x, y, r * 0.95, r * 0.95, 1.5, Lighter(colour, 50));
        break;
    }
    case 112: {
        const uint32_t colour = Hsv(ClearHue(52, look), 0.85, 1.0);
        // A tall grain shape: 0.55 r across by 0.92 r high.
        RiceBullet(c, x, y, r * 0.55, r * 0.92, colour);
        break;
    }
    case 113: {
        const uint32_t colour = Hsv(ClearHue(colourIndex * 45 + hueShift, look), 0.8, 1.0);
        // Boxes wider than 30 draw the orb a little smaller within the box.
        OrbBullet(c, x, y, r * (b.w > 30 ? 0.85 : 0.95), colour, true);
        break;
    }
    case 114: {
        // Drawn blended: a soft glow with no dark rim.
        const uint32_t colour = BrightRing(Hsv(ClearHue(colourIndex * 45 + 20, look), 0.8, 1.0));
        GlowEllipse(c, x, y, r * 0.9, r * 0.9, colour, Darker(colour, 30));
        GlowEllipse(c, x, y, r * 0.62, r * 0.62, Rgb(255, 255, 255), colour);
        FillEllipse(c, x, y, r * 0.3, r * 0.3, Rgb(255, 255, 255));
        break;
    }
    default: {
        // Stars start 300 degrees round, and each frame turns the star by a further 0.3 radians.
        const uint32_t colour = Hsv(ClearHue(colourIndex * 45 + 300, look), 0.75, 1.0);
        StarBullet(c, x, y, r * 0.95, colour, frame * 0.3);
        break;
    }
    }
}

namespace {

// A long crackling streak of sparks, the trail a dashing boss leaves: frame 0
// flares up straight and wide, the held picture crackles along its length,
// and the last picture breaks up as it dies away.
void SparkStreak(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The colour is lightened the same way the bullets are, and the rim is a darker shade of it.
    const uint32_t colour = BrightRing(Hsv(ClearHue(280, look), 0.75, 1.0));
    const uint32_t rim = Darker(colour, 70);
    const bool first = frame == 0;
    const bool last = frame >= 13;
    // The first frame is nearly straight and thickest, the held frames wave the most, and the last
    // frames are thin.
    const double amplitude = first ? b.h * 0.05 : (last ? b.h * 0.22 : b.h * 0.3);
    const double thick = first ? b.h * 0.42 : (last ? b.h * 0.16 : b.h * 0.24);
    // The step count is held to 63 so that indices 0..steps fit the 64-entry arrays; for example,
    // w = 448 gives 32 steps. A box under 14 wide gives 0 steps, leaving one point and no
    // segments.
    const int steps = std::min(63, static_cast<int>(b.w / 14));
    double xs[64], ys[64];
    for (int i = 0; i <= steps; i++) {
        // The points run from thick/2 + 1 past the left edge to thick/2 + 1 short of the right
        // edge, so the round ends of the thick lines stay inside the box. Using max(1, steps)
        // avoids dividing by zero when steps is 0.
        xs[i] = b.x + thick / 2 + 1 + (b.w - thick - 2) * i / std::max(1, steps);
        // Both end points stay on the centre line. Scaling by 127.5 and subtracting 1 turns a
        // noise value of 0 to 255 into -1 to 1 times the amplitude.
        ys[i] = i == 0 || i == steps ? b.cy() : b.cy() + (ArtNoise(i, frame, 41) / 127.5 - 1) * amplitude;
    }
    if (first) {
        GlowEllipse(c, b.cx(), b.cy(), b.w / 2 - 1, b.h / 2 - 1, Lighter(colour, 30), Darker(colour, 40));
    }
    // Rim, colour and core each in one pass, so the joints do not show.
    for (int pass = 0; pass < 3; pass++) {
        for (int i = 1; i <= steps; i++) {
            // From frame 13 on, every third segment is left out, which opens gaps along the
            // streak.
            if (last && i % 3 == 0) {
                continue;   // dying away: the streak breaks up
            }
            // The widths are thick + 2 for the rim, thick for the colour, and 0.4 thick (never
            // under 1.5) for the white core.
            const double t = pass == 0 ? thick + 2 : (pass == 1 ? thick : std::max(1.5, thick * 0.4));
            ThickLine(c, xs[i - 1], ys[i - 1], xs[i], ys[i], t,
                      pass == 0 ? rim : (pass == 1 ? colour : Rgb(255, 255, 255)));
        }
    }
    // Only the interior points shed sparks, about one in three by noise, and never on the flaring
    // first frame.
    for (int i = 1; i < steps && !first; i++) {
        if (ArtNoise(i, frame, 43) % 3 == 0) {
            // A spark flying off the streak.
            const double sx = xs[i] + (ArtNoise(i, frame, 44) % 9) - 4;
            // Each spark lands three pixels inside the top or the bottom edge, shifted -4 to +4
            // sideways.
            const double sy = ArtNoise(i, frame, 45) % 2 ? b.y + 3 : b.bottom() - 3;
            ThickLine(c, xs[i], ys[i], sx, sy, 1.2, Lighter(colour, 40));
            FillEllipse(c, sx, sy, 1.5, 1.5, Rgb(255, 255, 255));
        }
    }
}

}  // namespace

// A box more than four times as wide as it is high is drawn as the spark streak instead of a beam.
void PaintBeam(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    if (b.w > 4 * b.h) {
        SparkStreak(c, b, look, frame);
        return;
    }
    // A beam of light along the frame's long side, pulsing from frame to frame.
    const bool across = b.w >= b.h;
    // The beam's thickness is the box's short side, and the beam lies along the long side.
    const double thick = across ? b.h : b.w;
    // The white core widens with the frame, from 0.2 to 0.44 of the thickness, over seven frames.
    const double core = 0.2 + 0.04 * (frame % 7);
    const uint32_t colour = Hsv(ClearHue(190, look), 0.7, 1.0);
    // One row or column is painted per pixel of thickness.
    const int n = static_cast<int>(thick);
    for (int i = 0; i < n; i++) {
        // Measures the distance from the centre line, running from 0 at the centre to 1 at the
        // edge. With thick = 10, row 0 gives |0.05 - 0.5| * 2 = 0.9.
        const double t = std::fabs((i + 0.5) / thick - 0.5) * 2;   // 0 at the axis
        uint32_t shade;
        if (t < core) {
            shade = Rgb(255, 255, 255);
        } else {
            // Past the core, the shade runs from the light tint to the dark one. For core 0.2 and
            // t 0.9 the mix amount is (0.7 / 0.8) * 100, truncated to 87.
            shade = Mix(Lighter(colour, 40), Darker(colour, 60), static_cast<int>((t - core) / (1 - core) * 100));
        }
        if (across) {
            // The straight body stops thick/2 short of each end, where the round ends are drawn
            // below.
            FillBox(c, static_cast<int>(b.x + thick / 2), static_cast<int>(b.y) + i,
                    static_cast<int>(b.w - thick), 1, shade);
        } else {
            FillBox(c, static_cast<int>(b.x) + i, static_cast<int>(b.y + thick / 2), 1,
                    static_cast<int>(b.h - thick), shade);
        }
    }
    // Round ends.
    if (across) {
        // Each end is a glow circle the width of the beam, so the ends overlap the body's squared
        // cut.
        GlowEllipse(c, b.x + thick / 2, b.cy(), thick / 2, thick / 2, Rgb(255, 255, 255), Darker(colour, 40));
        GlowEllipse(c, b.right() - thick / 2, b.cy(), thick / 2, thick / 2, Rgb(255, 255, 255), Darker(colour, 40));
    } else {
        GlowEllipse(c, b.cx(), b.y + thick / 2, thick / 2, thick / 2, Rgb(255, 255, 255), Darker(colour, 40));
        GlowEllipse(c, b.cx(), b.bottom() - thick / 2, thick / 2, thick / 2, Rgb(255, 255, 255), Darker(colour, 40));
    }
}

void PaintBonusItem(Canvas& c, const Box& b, int frame)
{
    // The bonus items and the tally's signs, each bright with a white edge.
    const double r = b.small() / 2 - 1;
    const double x = b.cx();
    const double y = b.cy();
    // Seven pictures repeat with the frame. In order they are: a gold star, a blue five-sided gem
    // shape, a heart, a coin, the times sign, the equals sign, and a set of rainbow rings.
    switch (frame % 7) {
    case 0:
        StarBullet(c, x, y, r, Rgb(255, 220, 40), 0);
        break;
    case 1: {
        // The five points form a flat top edge above a point at the bottom. They are filled dark,
        // shrunk by 0.85 toward the centre and filled light, and then a pale triangle is added as
        // a highlight.
        double xs[5] = {x - r * 0.9, x - r * 0.45, x + r * 0.45, x + r * 0.9, x};
        double ys[5] = {y - r * 0.25, y - r * 0.7, y - r * 0.7, y - r * 0.25, y + r * 0.9};
        FillPolygon(c, xs, ys, 5, Rgb(30, 60, 140));
        for (int k = 0; k < 5; k++) {
            xs[k] = x + (xs[k] - x) * 0.85;
            ys[k] = y + (ys[k] - y) * 0.85;
        }
        FillPolygon(c, xs, ys, 5, Rgb(80, 170, 255));
        FillTriangle(c, x - r * 0.4, y - r * 0.55, x + r * 0.1, y - r * 0.55, x - r * 0.15, y + r * 0.2,
                     Rgb(210, 240, 255));
        break;
    }
    case 2:
        // A heart shape: two lobes and a downward triangle in the dark shade, the same shapes
        // slightly smaller in pink, and a small pale highlight.
        FillEllipse(c, x - r * 0.42, y - r * 0.2, r * 0.52, r * 0.5, Rgb(150, 20, 60));
        FillEllipse(c, x + r * 0.42, y - r * 0.2, r * 0.52, r * 0.5, Rgb(150, 20, 60));
        FillTriangle(c, x - r * 0.9, y - r * 0.05, x + r * 0.9, y - r * 0.05, x, y + r * 0.9, Rgb(150, 20, 60));
        FillEllipse(c, x - r * 0.42, y - r * 0.2, r * 0.44, r * 0.42, Rgb(255, 90, 140));
        FillEllipse(c, x + r * 0.42, y - r * 0.2, r * 0.44, r * 0.42, Rgb(255, 90, 140));
        FillTriangle(c, x - r * 0.8, y - r * 0.05, x + r * 0.8, y - r * 0.05, x, y + r * 0.78, Rgb(255, 90, 140));
        FillEllipse(c, x - r * 0.45, y - r * 0.3, r * 0.15, r * 0.12, Rgb(255, 230, 240));
        break;
    case 3:
        FillEllipse(c, x, y, r * 0.9, r * 0.9, Rgb(150, 100, 20));
        GlowEllipse(c, x, y, r * 0.78, r * 0.78, Rgb(255, 240, 150), Rgb(230, 170, 40));
        // A 3-pixel-wide upright bar across the middle of the coin face.
        FillBox(c, static_cast<int>(x - 1.5), static_cast<int>(y - r * 0.45), 3, static_cast<int>(r * 0.9),
                Rgb(170, 120, 30));
        break;
    case 4: {
        // Not an item: the tally draws frames 4 and 5 between each item, its
        // count and its points, so they are a times sign and an equals sign.
        const double d = r * 0.55;
        ThickLine(c, x - d, y - d, x + d, y + d, r * 0.42, Rgb(255, 255, 255));
        ThickLine(c, x - d, y + d, x + d, y - d, r * 0.42, Rgb(255, 255, 255));
        ThickLine(c, x - d, y - d, x + d, y + d, r * 0.26, Rgb(255, 200, 40));
        ThickLine(c, x - d, y + d, x + d, y - d, r * 0.26, Rgb(255, 200, 40));
        break;
    }
    case 5:
        // Draws two bars at 0.32 r above and below the centre. Each is filled white, then filled
        // again in gold one pixel in, which leaves a white edge.
        for (const double bar : {-r * 0.32, r * 0.32}) {
            const int left = static_cast<int>(x - r * 0.7);
            const int top = static_cast<int>(y + bar - r * 0.2);
            const int w = static_cast<int>(r * 1.4);
            const int h = static_cast<int>(r * 0.4);
            FillBox(c, left, top, w, h, Rgb(255, 255, 255));
            FillBox(c, left + 1, top + 1, w - 2, h - 2, Rgb(255, 200, 40));
        }
        break;
    default:
        for (int k = 0; k < 6; k++) {
            // Six rings shrink by 0.12 r each, with their width also 0.12 r. Their hues step by 60
            // degrees from 0 to 300.
            RingEllipse(c, x, y, r * (0.95 - k * 0.12), r * (0.95 - k * 0.12), r * 0.12, Hsv(k * 60, 0.7, 1.0));
        }
        FillEllipse(c, x, y, r * 0.25, r * 0.25, Rgb(255, 255, 255));
        break;
    }
}

// Uses the stage's accent colour without ClearHue, though OrbBullet still lightens it. A flat ring
// of the glow colour circles the orb, and the frame does not change the picture.
void PaintOrbiter(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    const double r = b.small() / 2 - 0.5;
    OrbBullet(c, b.cx(), b.cy(), r * 0.75, look.accent, true);
    RingEllipse(c, b.cx(), b.cy(), r, r * 0.4, 1.2, look.glow);
    (void)frame;
}

void PaintTracks(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Churned ground: a burst of dust that settles over four frames.
    const double k = frame % 4;
    const uint32_t dust = Mix(look.ground, Rgb(200, 190, 170), 45);
    for (int i = 0; i < 6; i++) {
        const double a = i * ArtPi / 3 + k * 0.3;
        const double d = b.small() * (0.12 + k * 0.06);
        const double rr = b.small() * (0.22 - k * 0.035);
        FillEllipse(c, b.cx() + std::cos(a) * d, b.cy() + std::sin(a) * d * 0.6, rr, rr * 0.8,
                    Mix(dust, Rgb(120, 110, 100), static_cast<int>(k * 20)));
    }
    // Only the first frame adds a hot flash at the centre.
    if (frame == 0) {
        GlowEllipse(c, b.cx(), b.cy(), b.w * 0.2, b.h * 0.16, Rgb(255, 240, 180), Rgb(255, 120, 40));
    }
}

void PaintSparkle(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The size cycles through 0.55, 0.70, 0.85 and 1.0 of the half size over four frames.
    const double r = (b.small() / 2 - 0.5) * (0.55 + 0.15 * (frame % 4));
    const double x = b.cx();
    const double y = b.cy();
    FillTriangle(c, x - r * 0.22, y, x + r * 0.22, y, x, y - r, look.glow);
    FillTriangle(c, x - r * 0.22, y, x + r * 0.22, y, x, y + r, look.glow);
    FillTriangle(c, x, y - r * 0.22, x, y + r * 0.22, x - r, y, look.glow);
    FillTriangle(c, x, y - r * 0.22, x, y + r * 0.22, x + r, y, look.glow);
    FillEllipse(c, x, y, r * 0.3, r * 0.3, Rgb(255, 255, 255));
}

void PaintMandala(Canvas& c, const Box& b, uint32_t colour, int frame)
{
    // Passes a count that cycles 6, 7, 8 with the frame and a value that grows by one each frame.
    PaintMagicCircle(c, b, colour, Lighter(colour, 50), 6 + frame % 3, 7 + frame);
}

void PaintAura(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Flames of light rising around a figure, drawn blended.
    for (int k = 0; k < 7; k++) {
        // Seven flames stand at 0.10 to 0.88 of the width. Each flame's top falls by noise between
        // 0.05 and about 0.29 of the height, its tip sways up to 3 pixels, and its colour mixes 14
        // more toward the accent per flame.
        const double x = b.x + b.w * (0.1 + k * 0.13);
        const double top = b.y + b.h * (0.05 + (ArtNoise(k, frame, 81) % 40) / 160.0);
        FillTriangle(c, x - b.w * 0.1, b.bottom() - 2, x + b.w * 0.1, b.bottom() - 2, x + std::sin(frame + k) * 3, top,
                     Mix(look.glow, look.accent, k * 14));
    }
    GlowEllipse(c, b.cx(), b.cy() + b.h * 0.1, b.w * 0.35, b.h * 0.35, Rgb(255, 255, 255), Darker(look.glow, 40));
}

void PaintPortal(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    const double r = b.small() / 2 - 1;
    for (int k = 0; k < 3; k++) {
        // The three rings have radii r, 0.72 r and 0.44 r, and each is mixed 40 more toward the
        // glow colour.
        const double rr = r * (1 - k * 0.28);
        RingEllipse(c, b.cx(), b.cy(), rr, rr, 3, Mix(look.accent, look.glow, k * 40));
    }
    // Sixty dots trace a spiral from the centre out to r over two full ArtPi * 4 sweeps. Each
    // frame turns the whole spiral by ArtPi / 3.
    for (int k = 0; k < 60; k++) {
        const double t = k / 60.0;
        const double a = frame * ArtPi / 3 + t * ArtPi * 4;
        FillEllipse(c, b.cx() + std::cos(a) * r * t, b.cy() + std::sin(a) * r * t, 1.5, 1.5, look.glow);
    }
    GlowEllipse(c, b.cx(), b.cy(), r * 0.25, r * 0.25, Rgb(255, 255, 255), look.accent);
}

void PaintShard(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    const double r = b.small() / 2 - 1;
    const double turn = frame * 0.4;
    // Four spikes at right angles, each with its base 0.2 r out at ±1.2 radians and its tip at r,
    // alternating glow and accent. Each frame turns them 0.4 radians.
    for (int k = 0; k < 4; k++) {
        const double a = turn + k * ArtPi / 2;
        FillTriangle(c, b.cx() + std::cos(a + 1.2) * r * 0.2, b.cy() + std::sin(a + 1.2) * r * 0.2,
                     b.cx() + std::cos(a - 1.2) * r * 0.2, b.cy() + std::sin(a - 1.2) * r * 0.2,
                     b.cx() + std::cos(a) * r, b.cy() + std::sin(a) * r, k % 2 ? look.accent : look.glow);
    }
    GlowEllipse(c, b.cx(), b.cy(), r * 0.35, r * 0.35, Rgb(255, 255, 255), look.accent);
}

void PaintMarker(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A glowing outline on the ground grid: a bar or a box.
    const uint32_t colour = Mix(look.glow, look.accent, 40);
    // Frame 0 is a horizontal bar with a white middle line, crossed by upright ticks every 18
    // pixels.
    if (frame == 0) {
        FillBox(c, static_cast<int>(b.x), static_cast<int>(b.cy() - 3), static_cast<int>(b.w), 6, Darker(colour, 40));
        FillBox(c, static_cast<int>(b.x), static_cast<int>(b.cy() - 1), static_cast<int>(b.w), 2, Rgb(255, 255, 255));
        for (double x = b.x + 6; x < b.right() - 4; x += 18) {
            FillBox(c, static_cast<int>(x), static_cast<int>(b.y + 2), 3, static_cast<int>(b.h - 4), colour);
        }
        return;
    }
    // The other frames are three nested outlines, each 3 pixels further in. Their mix amounts
    // toward the colour are 30, 60 and 90.
    for (int k = 0; k < 3; k++) {
        FrameBox(c, static_cast<int>(b.x) + k * 3, static_cast<int>(b.y) + k * 3, static_cast<int>(b.w) - k * 6,
                 static_cast<int>(b.h) - k * 6, Mix(Rgb(255, 255, 255), colour, 30 + k * 30));
    }
}

void PaintZoomBomb(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    const double r = b.small() / 2 - 1;
    const uint32_t colour = Hsv(ClearHue(320, look), 0.7, 1.0);
    // Twelve spikes reach from half the radius out to r, turning 0.3 radians per frame, around a
    // glowing disc.
    for (int k = 0; k < 12; k++) {
        const double a = k * ArtPi / 6 + frame * 0.3;
        FillTriangle(c, b.cx() + std::cos(a + 0.2) * r * 0.5, b.cy() + std::sin(a + 0.2) * r * 0.5,
                     b.cx() + std::cos(a - 0.2) * r * 0.5, b.cy() + std::sin(a - 0.2) * r * 0.5,
                     b.cx() + std::cos(a) * r, b.cy() + std::sin(a) * r, Darker(colour, 20));
    }
    GlowEllipse(c, b.cx(), b.cy(), r * 0.6, r * 0.6, Rgb(255, 255, 255), colour);
    RingEllipse(c, b.cx(), b.cy(), r * 0.62, r * 0.62, 2, Lighter(colour, 40));
}

void PaintArmShot(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // An arm of light pointing up the frame (its drawn angle turns it toward
    // the anchor); frames 0-4 reach further, 5 is the shot at rest. Three
    // colours of six frames each.
    const int group = (frame / 6) % 3;
    const int reach = frame % 6;
    const uint32_t colour = Hsv(ClearHue(group * 120 + 30, look), 0.7, 1.0);
    if (reach == 5) {
        OrbBullet(c, b.cx(), b.cy(), b.small() / 2 - 0.5, colour, true);
        return;
    }
    const double half = b.h / 2 - 0.5;
    // The length grows from 0.5 to 0.98 of the half height as reach goes from 0 to 4.
    const double len = half * (0.5 + reach * 0.12);
    RiceBullet(c, b.cx(), b.cy(), b.w * 0.3, len, colour);
    // A bright tip runs from 0.6 of the length up to one pixel past it.
    FillTriangle(c, b.cx() - b.w * 0.3, b.cy() - len * 0.6, b.cx() + b.w * 0.3, b.cy() - len * 0.6, b.cx(),
                 b.cy() - len - 1, Lighter(colour, 60));
}

void PaintGreatOrb(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    const double r = b.small() / 2 - 1;
    GlowEllipse(c, b.cx(), b.cy(), r, r, Rgb(255, 255, 255), Darker(look.glow, 35));
    // Three flattened rings of growing width. Each one's height wobbles between 0.1 r and 0.3 r as
    // the frame advances its angle.
    for (int k = 0; k < 3; k++) {
        const double a = frame * 0.8 + k * 2.1;
        RingEllipse(c, b.cx(), b.cy(), r * (0.55 + k * 0.14), r * (0.2 + 0.1 * std::sin(a)), 1.5,
                    Mix(look.accent, Rgb(255, 255, 255), 40));
    }
    FillEllipse(c, b.cx(), b.cy(), r * 0.3, r * 0.3, Rgb(255, 255, 255));
}

void PaintCelestial(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A great moon seen at the vanishing point, with its corona.
    const double r = b.small() / 2 - 1;
    // The corona fades toward a slightly darker shade of the stage's upper sky colour.
    GlowEllipse(c, b.cx(), b.cy(), r, r, Rgb(255, 220, 200), Darker(look.skyTop, 10));
    ShadeEllipse(c, b.cx(), b.cy(), r * 0.72, r * 0.72, Rgb(255, 244, 226), Rgb(200, 170, 160), -0.3, -0.4);
    // Six pale spots sit on the face, and the frame turns their placement by one radian per frame.
    for (int k = 0; k < 6; k++) {
        const double a = k * 1.1 + frame;
        FillEllipse(c, b.cx() + std::cos(a) * r * 0.4, b.cy() + std::sin(a) * r * 0.35, r * 0.08, r * 0.07,
                    Rgb(214, 190, 180));
    }
}

void PaintStrike(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A pillar of light falling from the sky, brighter as it arms.
    const double level = std::min(3, frame % 4) / 3.0;
    // The half width grows from 0.35 to the full half of the box.
    const double half = b.w / 2 * (0.35 + 0.65 * level);
    for (int i = static_cast<int>(-half); i <= static_cast<int>(half); i++) {
        // Each one-pixel column is white at the centre and fades to the colour at its edges. Using
        // max(1, half) keeps the division defined.
        const double t = std::fabs(i / std::max(1.0, half));
        FillBox(c, static_cast<int>(b.cx()) + i, static_cast<int>(b.y), 1, static_cast<int>(b.h),
                Mix(Rgb(255, 255, 255), Mix(look.accent, look.glow, 40), static_cast<int>(t * 100)));
    }
    for (int k = 0; k < 8; k++) {
        // Eight white flecks sit within 4 pixels of the centre, at heights scattered by noise over
        // the box.
        FillEllipse(c, b.cx() + (ArtNoise(k, frame, 91) % 9) - 4, b.y + ArtNoise(k, frame, 92) * b.h / 256, 2, 3,
                    Rgb(255, 255, 255));
    }
}

void PaintReward(Canvas& c, const Box& b, int frame)
{
    // The hue moves 45 degrees per frame, and the star turns ArtPi / 20 per frame.
    const uint32_t colour = Hsv(frame * 45, 0.5, 1.0);
    StarBullet(c, b.cx(), b.cy(), b.small() / 2 - 0.5, colour, frame * ArtPi / 20);
}

void PaintFlyingMount(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A white sky-dragon seen from behind, drawn in depth layers: frame 0 the
    // far head, 1 and 2 the wings up and down, 3 the body with its saddle,
    // 4 and 5 the near tail, its tip flickering.
    const uint32_t hide = Rgb(246, 246, 252);
    const uint32_t hideShade = Rgb(170, 180, 214);
    const uint32_t mane = look.accent;
    const double cx = b.cx();
    // Frames past 5 fall through to the default tail picture.
    switch (frame) {
    case 0: {
        const double hy = b.y + b.h * 0.26;
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, cx + side * 5, hy - 4, cx + side * 11, hy - 2, cx + side * 19, hy - 17, Rgb(200, 160, 80));
            FillTriangle(c, cx + side * 7, hy + 2, cx + side * 14, hy + 2, cx + side * 16, hy - 6, hideShade);
        }
        // The horns and ears are drawn before the head so that the head covers their bases.
        Ball(c, cx, hy, 10, 11, hide);
        for (int k = 0; k < 4; k++) {
            FillTriangle(c, cx - 4, hy - 4 + k * 6, cx + 4, hy - 4 + k * 6, cx, hy + 4 + k * 6, mane);
        }
        break;
    }
    case 1:
    case 2: {
        // Frame 1 raises the wing tips 0.42 of the height above the centre, and frame 2 drops them
        // 0.18 below it.
        const double lift = frame == 1 ? -b.h * 0.42 : b.h * 0.18;
        for (int side = -1; side <= 1; side += 2) {
            const double rootX = cx + side * 8;
            const double rootY = b.cy() - 2;
            const double tipX = cx + side * (b.w / 2 - 1);
            const double tipY = b.cy() + lift;
            // Six feather triangles fan from the wing root, alternating between two tones, with a
            // shaded and a light line along the wing's edge.
            for (int k = 0; k < 6; k++) {
                const double t = k / 6.0;
                const double fx = rootX + (tipX - rootX) * (1 - t * 0.55);
                const double fy = rootY + (tipY - rootY) * (1 - t * 0.55) + b.h * 0.32 * (0.3 + t);
                FillTriangle(c, rootX, rootY, rootX + (tipX - rootX) * (1 - t * 0.5), rootY + (tipY - rootY) * (1 - t * 0.5),
                             fx, fy, k % 2 ? hide : Mix(hide, hideShade, 35));
            }
            ThickLine(c, rootX, rootY, tipX, tipY, 3, hideShade);
            ThickLine(c, rootX, rootY, tipX, tipY, 1, hide);
        }
        break;
    }
    case 3: {
        const double by = b.cy() + 4;
        // The neck runs up from the body before the body is drawn, so the body covers its foot.
        // The saddle, its lighter top and a strap follow.
        ThickLine(c, cx, by - 10, cx, b.y + b.h * 0.3, 9, hide);
        Ball(c, cx, by, 17, 20, hide);
        FillEllipse(c, cx, by - 4, 11, 9, Rgb(180, 50, 60));
        FillEllipse(c, cx, by - 6, 8, 5, Rgb(230, 90, 90));
        FillBox(c, static_cast<int>(cx - 17), static_cast<int>(by + 2), 34, 3, Rgb(140, 96, 50));
        for (int side = -1; side <= 1; side += 2) {
            FillEllipse(c, cx + side * 15, by + 8, 5, 7, hideShade);
        }
        break;
    }
    default: {
        const double ty = b.cy() + 8;
        const double sway = frame == 4 ? -3 : 3;
        // Five tail spikes hang from one base, each shorter by 5 pixels per step away from the
        // middle. Since -1 % 2 is -1, which is nonzero, k = ±1 take the hide colour and k = 0, ±2
        // take the shade.
        for (int k = -2; k <= 2; k++) {
            FillTriangle(c, cx - 4, ty, cx + 4, ty, cx + k * 10 + sway, b.bottom() - 3 - std::abs(k) * 5,
                         k % 2 ? hide : hideShade);
        }
        // The tip glows with the mane colour on frame 4 and a lighter tint of it otherwise. The
        // tail sways -3 on frame 4 and +3 on others.
        GlowEllipse(c, cx + sway, b.bottom() - 7, 6, 5, Rgb(255, 255, 230), frame == 4 ? mane : Lighter(mane, 40));
        break;
    }
    }
}

void PaintVehicle(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A hover car seen from behind in depth layers: frame 0 the far nose,
    // 1 and 2 the body with turning wheels, 3 and 4 the tail with its exhaust,
    // 5 the near spoiler.
    const uint32_t paint = Rgb(230, 60, 60);
    const uint32_t paintLight = Rgb(255, 150, 140);
    const double cx = b.cx();
    switch (frame) {
    case 0:
        Ball(c, cx, b.cy(), b.w * 0.22, b.h * 0.18, paint);
        for (int side = -1; side <= 1; side += 2) {
            GlowEllipse(c, cx + side * b.w * 0.14, b.cy(), 4, 3, Rgb(255, 255, 230), Rgb(255, 220, 100));
        }
        break;
    case 1:
    case 2:
        FillBox(c, static_cast<int>(cx - b.w * 0.32), static_cast<int>(b.cy() - b.h * 0.2), static_cast<int>(b.w * 0.64),
                static_cast<int>(b.h * 0.4), paint);
        FillBox(c, static_cast<int>(cx - b.w * 0.32), static_cast<int>(b.cy() - b.h * 0.2), static_cast<int>(b.w * 0.64),
                4, paintLight);
        for (int side = -1; side <= 1; side += 2) {
            const double wx = cx + side * b.w * 0.4;
            FillEllipse(c, wx, b.cy() + b.h * 0.15, b.w * 0.08, b.h * 0.22, Rgb(50, 50, 56));
            // Three grey bars on each wheel drop by 0.05 of the height on frame 2, which makes the
            // wheels seem to turn between frames 1 and 2.
            for (int k = 0; k < 3; k++) {
                FillBox(c, static_cast<int>(wx - b.w * 0.06), static_cast<int>(b.cy() + b.h * (0.02 + k * 0.1) +
                                                                                (frame == 2 ? b.h * 0.05 : 0)),
                        static_cast<int>(b.w * 0.12), 2, Rgb(130, 130, 140));
            }
        }
        break;
    case 3:
    case 4:
        FillBox(c, static_cast<int>(cx - b.w * 0.3), static_cast<int>(b.cy() - b.h * 0.1), static_cast<int>(b.w * 0.6),
                static_cast<int>(b.h * 0.3), Darker(paint, 20));
        for (int side = -1; side <= 1; side += 2) {
            FillEllipse(c, cx + side * b.w * 0.15, b.cy() + b.h * 0.15, 6, 5, Rgb(70, 70, 76));
            // On frame 4 the exhaust glow is longer (7 pixels instead of 4) and sits 3 pixels
            // lower.
            GlowEllipse(c, cx + side * b.w * 0.15, b.cy() + b.h * 0.15 + (frame == 4 ? 3 : 0), 4, frame == 4 ? 7 : 4,
                        Rgb(255, 255, 220), Rgb(120, 200, 255));
            FillBox(c, static_cast<int>(cx + side * b.w * 0.26 - 5), static_cast<int>(b.cy() - b.h * 0.05), 10, 4,
                    Rgb(255, 60, 50));
        }
        break;
    default:
        // Frames 5 and above draw the spoiler: a wide bar on two posts.
        FillBox(c, static_cast<int>(cx - b.w * 0.42), static_cast<int>(b.cy() + b.h * 0.22), static_cast<int>(b.w * 0.84),
                5, Rgb(60, 60, 70));
        for (int side = -1; side <= 1; side += 2) {
            FillBox(c, static_cast<int>(cx + side * b.w * 0.3 - 2), static_cast<int>(b.cy() + b.h * 0.22), 4,
                    static_cast<int>(b.h * 0.2), Rgb(60, 60, 70));
        }
        break;
    }
    (void)look;
}

void PaintTransfer(Canvas& c, const Box& b, int frame)
{
    // The heroine in mid-jump between her own flight and a mount.
    PaintHeroine(c, static_cast<int>(b.x - 1), static_cast<int>(b.y - 1), (frame - 2.5) * 2.5, (frame % 2) * 4 - 2,
                 frame >= 3);
}

namespace {

// Columns at the banner's left end that stay clear. The plate's pointed end
// starts there and slants back toward its top and bottom rows.
constexpr int BannerClearColumns = 18;

bool OnBannerPlate(int i, int j, int w, int h)
{
    // The top and bottom rows and the last column are never on the plate.
    if (j < 1 || j > h - 2 || i > w - 2) {
        return false;
    }
    // The slant is zero on the middle rows and grows toward the top and bottom. For h = 16, row 1
    // gives |2 - 15| / 2 = 6, so the plate starts at column 24 there, while rows 7 and 8 start at
    // column 18.
    const int slant = std::abs(2 * j - (h - 1)) / 2;
    return i >= BannerClearColumns + slant;
}

}  // namespace

void PaintBannerPlate(Canvas& c, int x, int y, int w, int h, uint32_t left, uint32_t right, uint32_t edge,
                      const std::string& name, uint32_t ink)
{
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            if (!OnBannerPlate(i, j, w, h)) {
                continue;
            }
            // A plate pixel with any of its four neighbours off the plate is drawn in the edge
            // colour.
            const bool border = !OnBannerPlate(i - 1, j, w, h) || !OnBannerPlate(i + 1, j, w, h) ||
                                !OnBannerPlate(i, j - 1, w, h) || !OnBannerPlate(i, j + 1, w, h);
            // The fill blends from the left colour at column 18 to the right colour at the far
            // end. Using max(1, ...) guards against plates no wider than the clear columns.
            const int shade = (i - BannerClearColumns) * 100 / std::max(1, w - BannerClearColumns);
            PutPixel(c, x + i, y + j, border ? edge : Mix(left, right, shade));
        }
    }
    // The name sits on the plate's full-height part, past the pointed end.
    const int textLeft = BannerClearColumns + h / 2;
    const int textWidth = w - 1 - textLeft;
    DrawPixelText(c, name, x + textLeft + (textWidth - PixelTextWidth(name, 1)) / 2, y + (h - 7) / 2, 1, ink);
}

void PaintSheetBanner(Canvas& c, const Box& b)
{
    // The box is the cut's inside; the plate is laid out on the whole cut.
    PaintBannerPlate(c, static_cast<int>(b.x) - 1, static_cast<int>(b.y) - 1, static_cast<int>(b.w) + 2,
                     static_cast<int>(b.h) + 2, Rgb(255, 210, 90), Rgb(200, 60, 120), Rgb(255, 255, 230),
                     "FINAL BLOW", Rgb(255, 255, 255));
}
