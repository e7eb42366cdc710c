/*
 * Paints the heroine and boss portraits and the magic circles, choosing what to paint from a
 * picture's file name. Find compares a lower-cased path against the suffixes in a table.
 * PortraitPictureSize reports the listed canvas size, and PaintPortraitPicture paints inside a
 * one-pixel border: a first portrait, a second pose, or a circle whose colours and rune seed come
 * from the path. PaintCharacterPortrait lays a figure out on a 128 x 192 grid scaled into its box
 * and draws it back to front; PaintSecondPose repeats that grid's layout to add a smile and a
 * waving arm over it.
 */
#include "assetgen/portrait_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "assetgen/stage_art_kit.h"

namespace {

// Casting to unsigned char keeps tolower defined for bytes above 127.
std::string Folded(const std::string& path)
{
    std::string folded;
    for (char ch : path) {
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return folded;
}

// One table row: a name suffix, a character or colour-scheme number, the canvas size that
// PortraitPictureSize reports, and the pose.
struct NamedPicture {
    const char* suffix;   // the end of the file's name, before ".bmp"
    int who;              // the character (0 the heroine, 2-18 the bosses) or the circle's colours
    int width, height;
    int pose = 0;   // 1: the character's second portrait
};

// velmir has two rows: the "velmir2" entry is 128 x 192, while plain "velmir" is 320 x 240, and a
// canvas wider than tall is painted as a wide portrait.
const NamedPicture Portraits[] = {
    {"cutin_kelsby", 0, 128, 192},    {"cutin_kelsby2", 0, 128, 192, 1},    {"cutin_dovra", 2, 128, 192},   {"cutin_frell", 3, 128, 192},
    {"cutin_galtek", 4, 128, 192},    {"cutin_brisendor", 5, 128, 192}, {"cutin_quorl", 6, 128, 192},
    {"cutin_havik", 7, 128, 192},     {"cutin_solva", 8, 128, 192},   {"cutin_trumel", 9, 128, 192},
    {"cutin_ovd", 10, 128, 192},      {"cutin_wirra", 11, 128, 192},  {"cutin_bramol", 12, 128, 192},
    {"cutin_ostrel", 13, 128, 192},   {"cutin_zendra", 14, 128, 192}, {"cutin_castrel", 15, 128, 192},
    {"cutin_mok", 16, 128, 192},      {"cutin_linvar", 17, 128, 192}, {"cutin_velmir2", 18, 128, 192},
    {"cutin_velmir", 18, 320, 240},
};

// Circle colour schemes: 0 white-gold, 1 red, 2 violet, 3 rainbow, 10-13 the
// flash rings of the system set.
const NamedPicture Circles[] = {
    {"magiccircle1w", 0, 128, 128},    {"magiccircle2w", 0, 128, 128},    {"magiccircle3w", 0, 256, 256},
    {"magiccircle1r", 1, 128, 128},    {"magiccircle2r", 1, 128, 128},    {"magiccircle1p", 2, 128, 128},
    {"magiccircle2p", 2, 128, 128},    {"magiccircle7", 3, 192, 192},     {"magiccircle_big1", 10, 128, 128},
    {"magiccircle_big2", 11, 128, 128}, {"magiccircle_big3", 12, 128, 128}, {"magiccircle_big4", 13, 128, 128},
};

const NamedPicture* Find(const NamedPicture* table, int count, const std::string& path)
{
    const std::string folded = Folded(path);
    for (int i = 0; i < count; i++) {
        const std::string name = std::string(table[i].suffix) + ".bmp";
        // The name must end the path and be preceded by nothing, a slash, a backslash or an
        // underscore. "pics/zv_cutin_dovra.bmp" matches cutin_dovra, but "pics/xcutin_dovra.bmp"
        // does not. The first matching row in table order wins.
        if (folded.size() >= name.size() && folded.compare(folded.size() - name.size(), name.size(), name) == 0 &&
            (folded.size() == name.size() || folded[folded.size() - name.size() - 1] == '\\' ||
             folded[folded.size() - name.size() - 1] == '/' || folded[folded.size() - name.size() - 1] == '_')) {
            // "zv_" comes before every name; the check keeps velmir from matching velmir2.
            return &table[i];
        }
    }
    return nullptr;
}

const NamedPicture* FindPortrait(const std::string& path)
{
    return Find(Portraits, static_cast<int>(std::size(Portraits)), path);
}

const NamedPicture* FindCircle(const std::string& path)
{
    return Find(Circles, static_cast<int>(std::size(Circles)), path);
}

}  // namespace

// ---- portraits ------------------------------------------------------------------------

void PaintCharacterPortrait(Canvas& c, const Box& b, const CharacterLook& look, bool wide)
{
    // Head and shoulders, laid out on 128 x 192 and scaled to the box; a wide
    // box gets a burst of light with the figure to one side.
    Box area = b;
    // A wide box gets 14 rays, each 0.12 radians across and alternating in shade, from a point 35%
    // of the way across. The figure then takes a column as tall as the box with a width of 128/192
    // of that height, set 8% of the box width in from the right edge.
    if (wide) {
        for (int k = 0; k < 14; k++) {
            const double a = k * ArtPi / 7;
            FillTriangle(c, b.x + b.w * 0.35, b.cy(), b.x + b.w * 0.35 + std::cos(a) * b.w,
                         b.cy() + std::sin(a) * b.w, b.x + b.w * 0.35 + std::cos(a + 0.12) * b.w,
                         b.cy() + std::sin(a + 0.12) * b.w, Mix(look.aura, Rgb(20, 10, 30), 55 + (k % 2) * 25));
        }
        area.h = b.h;
        area.w = b.h * 128.0 / 192.0;
        area.x = b.right() - area.w - b.w * 0.08;
    }
    // The smaller scale keeps the whole 128 x 192 grid inside the area; the figure is centred
    // across and sits on the area's bottom. A 126 x 190 box gives s = min(0.984, 0.990) = 0.984.
    const double s = std::min(area.w / 128.0, area.h / 192.0);
    const double ox = area.cx() - 64 * s;
    const double oy = area.bottom() - 192 * s;
    // X and Y turn grid units into canvas coordinates; every part below is placed through them.
    auto X = [&](double u) { return ox + u * s; };
    auto Y = [&](double v) { return oy + v * s; };
    const uint32_t skin = Rgb(252, 222, 200);
    const uint32_t skinShade = Rgb(232, 186, 170);
    const uint32_t hairDark = Darker(look.hair, 28);
    const uint32_t line = Rgb(60, 36, 46);
    // Wings behind the shoulders.
    switch (look.wings) {
    case Wings::Feather:
    case Wings::Bat:
    case Wings::Crystal:
    case Wings::Flame:
    case Wings::Fin:
    case Wings::Mech:
        // Five triangles per side run from a shoulder point at grid row 150 out to tips that step
        // 22 rows lower and 4 units inward each time. The wing style only changes the colour.
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 5; k++) {
                const double tipX = X(64 + side * (60 - k * 4));
                const double tipY = Y(60 + k * 22);
                uint32_t colour = Lighter(look.trim, 50);
                // Weighted brightness of the dress, reading red, green and blue from bits 16-23,
                // 8-15 and 0-7.
                const int dressLight = static_cast<int>(0.3 * ((look.dress >> 16) & 0xFF) +
                                                        0.59 * ((look.dress >> 8) & 0xFF) + 0.11 * (look.dress & 0xFF));
                if (look.wings == Wings::Feather && dressLight < 100) {
                    // A dark-clad flier has the dark wings she has in the stage.
                    colour = Mix(Darker(look.dress, 25), look.trim, k * 9);
                }
                if (look.wings == Wings::Bat) colour = Darker(look.dress, 15);
                if (look.wings == Wings::Crystal) colour = Mix(look.aura, Rgb(255, 255, 255), 20 + k * 12);
                if (look.wings == Wings::Flame) colour = Mix(look.aura, Rgb(255, 240, 120), k * 18);
                if (look.wings == Wings::Fin) colour = Mix(look.trim, look.dress, 20 + k * 10);
                if (look.wings == Wings::Mech) colour = k % 2 ? look.trim : Darker(look.dress, 10);
                FillTriangle(c, X(64 + side * 20), Y(150), tipX, tipY, X(64 + side * (40 - k * 2)), Y(150 + k * 6),
                             colour);
            }
        }
        break;
    default:
        break;
    }
    // Hair behind the head and shoulders.
    switch (look.hairStyle) {
    // Back hair is drawn before the body and head, so they cover all but its edges.
    case HairStyle::Long:
    case HairStyle::Braid:
        FillEllipse(c, X(64), Y(110), 50 * s, 70 * s, hairDark);
        break;
    case HairStyle::Twin:
        for (int side = -1; side <= 1; side += 2) {
            FillEllipse(c, X(64 + side * 50), Y(110), 14 * s, 50 * s, look.hair);
            FillEllipse(c, X(64 + side * 48), Y(56), 9 * s, 9 * s, look.trim);
        }
        break;
    case HairStyle::Wild:
        for (int k = -5; k <= 5; k++) {
            FillTriangle(c, X(64 + k * 8 - 10), Y(50), X(64 + k * 8 + 10), Y(50), X(64 + k * 12), Y(130 - std::abs(k) * 5),
                         hairDark);
        }
        break;
    case HairStyle::Bun:
        FillEllipse(c, X(64), Y(22), 18 * s, 16 * s, look.hair);
        break;
    default:
        FillEllipse(c, X(64), Y(84), 44 * s, 40 * s, hairDark);
        break;
    }
    // Shoulders and dress.
    FillEllipse(c, X(64), Y(192), 62 * s, 52 * s, Darker(look.dress, 35));
    FillEllipse(c, X(64), Y(194), 60 * s, 50 * s, look.dress);
    FillTriangle(c, X(46), Y(142), X(82), Y(142), X(64), Y(172), skin);
    FillTriangle(c, X(40), Y(142), X(52), Y(142), X(64), Y(180), look.trim);
    FillTriangle(c, X(88), Y(142), X(76), Y(142), X(64), Y(180), look.trim);
    FillEllipse(c, X(64), Y(172), 5 * s, 5 * s, look.aura);
    // Neck and head.
    FillBox(c, static_cast<int>(X(55)), static_cast<int>(Y(112)), static_cast<int>(18 * s), static_cast<int>(32 * s),
            skinShade);
    // The dark ellipse is 2 units larger than the skin one and one unit higher, so it shows as the
    // head's outline.
    FillEllipse(c, X(64), Y(80), 37 * s, 44 * s, line);
    FillEllipse(c, X(64), Y(81), 35 * s, 42 * s, skin);
    // Eyes, brows, nose and mouth.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = X(64 + side * 14);
        const double ey = Y(88);
        FillEllipse(c, ex, ey, 9 * s, 11 * s, Rgb(255, 255, 255));
        FillEllipse(c, ex, ey + 1 * s, 7 * s, 10 * s, look.eyes);
        FillEllipse(c, ex, ey + 3 * s, 4 * s, 6 * s, Darker(look.eyes, 55));
        FillEllipse(c, ex - 2.5 * s, ey - 3 * s, 2.5 * s, 3 * s, Rgb(255, 255, 255));
        // The max with 1.0 keeps lid and brow lines at least one pixel wide on small canvases.
        ThickLine(c, ex - 10 * s, ey - 9 * s, ex, ey - 12 * s, std::max(1.0, 2 * s), line);
        ThickLine(c, ex, ey - 12 * s, ex + 10 * s, ey - 9 * s, std::max(1.0, 2 * s), line);
        ThickLine(c, ex + side * 9 * s, ey - 19 * s, ex - side * 6 * s, ey - 22 * s, std::max(1.0, 1.6 * s), hairDark);
        FillEllipse(c, X(64 + side * 20), Y(104), 6 * s, 3 * s, Rgb(255, 190, 190));
    }
    FillBox(c, static_cast<int>(X(63)), static_cast<int>(Y(100)), static_cast<int>(std::max(1.0, 2 * s)),
            static_cast<int>(3 * s), skinShade);
    ThickLine(c, X(58), Y(111), X(70), Y(111), std::max(1.0, 2 * s), Rgb(200, 90, 100));
    // Fringe and side locks.
    FillEllipse(c, X(64), Y(52), 40 * s, 20 * s, look.hair);
    for (int k = 0; k < 5; k++) {
        const double fx = X(34 + k * 15);
        FillTriangle(c, fx - 10 * s, Y(52), fx + 10 * s, Y(52), fx + 2 * s, Y(76 + (k % 2) * 6), look.hair);
    }
    for (int side = -1; side <= 1; side += 2) {
        FillEllipse(c, X(64 + side * 33), Y(96), 8 * s, 32 * s, look.hair);
    }
    // Five beads down the right side at grid x 96 alternate in shade, and a trim-coloured tip sits
    // below them.
    if (look.hairStyle == HairStyle::Braid) {
        for (int k = 0; k < 5; k++) {
            FillEllipse(c, X(96), Y(120 + k * 12), 7 * s, 7 * s, k % 2 ? look.hair : hairDark);
        }
        FillEllipse(c, X(96), Y(182), 5 * s, 5 * s, look.trim);
    }
    FillEllipse(c, X(50), Y(48), 10 * s, 4 * s, Lighter(look.hair, 35));
    // Headwear.
    switch (look.headwear) {
    case Headwear::WitchHat:
        FillEllipse(c, X(64), Y(44), 58 * s, 10 * s, Darker(look.dress, 20));
        FillTriangle(c, X(36), Y(44), X(92), Y(44), X(84), Y(0), Darker(look.dress, 20));
        FillBox(c, static_cast<int>(X(38)), static_cast<int>(Y(34)), static_cast<int>(52 * s), static_cast<int>(7 * s),
                look.trim);
        break;
    case Headwear::Halo:
        RingEllipse(c, X(64), Y(18), 34 * s, 9 * s, 4 * s, look.aura);
        break;
    case Headwear::Horns:
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, X(64 + side * 18), Y(44), X(64 + side * 32), Y(50), X(64 + side * 44), Y(6), Rgb(80, 56, 64));
        }
        break;
    case Headwear::Crown:
        FillBox(c, static_cast<int>(X(38)), static_cast<int>(Y(30)), static_cast<int>(52 * s), static_cast<int>(9 * s),
                Rgb(255, 214, 60));
        for (int k = 0; k < 5; k++) {
            FillTriangle(c, X(40 + k * 12), Y(30), X(48 + k * 12), Y(30), X(44 + k * 12), Y(12), Rgb(255, 214, 60));
        }
        FillEllipse(c, X(64), Y(34), 4 * s, 4 * s, look.aura);
        break;
    case Headwear::Bow:
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, X(64), Y(32), X(64 + side * 36), Y(10), X(64 + side * 32), Y(46), look.trim);
        }
        FillEllipse(c, X(64), Y(32), 7 * s, 7 * s, Darker(look.trim, 20));
        break;
    case Headwear::Ears:
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, X(64 + side * 12), Y(40), X(64 + side * 36), Y(44), X(64 + side * 34), Y(2), look.hair);
            FillTriangle(c, X(64 + side * 18), Y(40), X(64 + side * 32), Y(42), X(64 + side * 31), Y(14),
                         Lighter(look.trim, 20));
        }
        break;
    case Headwear::Hood:
        FillEllipse(c, X(64), Y(62), 48 * s, 40 * s, Darker(look.dress, 15));
        FillEllipse(c, X(64), Y(86), 33 * s, 36 * s, skin);
        for (int side = -1; side <= 1; side += 2) {
            const double ex = X(64 + side * 14);
            // The hood hides the face but for its eyes, drawn again whole.
            FillEllipse(c, ex, Y(89), 9 * s, 11 * s, Rgb(255, 255, 255));
            FillEllipse(c, ex, Y(90), 7 * s, 9 * s, look.eyes);
            FillEllipse(c, ex, Y(92), 3.5 * s, 5 * s, Darker(look.eyes, 60));
            FillEllipse(c, ex - 2.5 * s, Y(86), 2.2 * s, 2.8 * s, Rgb(255, 255, 255));
            ThickLine(c, ex - 10 * s, Y(78), ex + 10 * s, Y(78) - side * 2 * s, std::max(1.0, 2 * s), line);
        }
        ThickLine(c, X(58), Y(110), X(70), Y(110), std::max(1.0, 2 * s), Rgb(200, 90, 100));
        break;
    case Headwear::Circlet:
        FillBox(c, static_cast<int>(X(30)), static_cast<int>(Y(56)), static_cast<int>(68 * s), static_cast<int>(4 * s),
                look.trim);
        FillEllipse(c, X(64), Y(58), 5 * s, 5 * s, look.aura);
        break;
    default:
        break;
    }
}

// ---- magic circles ---------------------------------------------------------------------

void PaintMagicCircle(Canvas& c, const Box& b, uint32_t colour, uint32_t second, int points, int seed)
{
    const double cx = b.cx();
    const double cy = b.cy();
    // The radius is half the box's smaller side less one. Line widths scale with it but have
    // floors: a 126 x 126 box gives r 62 and an outer ring 2.48 wide.
    const double r = b.small() / 2 - 1;
    // Rings, a star of chords and rune marks between rings, on nothing: the
    // circle is drawn over its boss, who shows through it.
    RingEllipse(c, cx, cy, r, r, std::max(2.0, r * 0.04), colour);
    RingEllipse(c, cx, cy, r * 0.86, r * 0.86, std::max(1.0, r * 0.015), second);
    RingEllipse(c, cx, cy, r * 0.62, r * 0.62, std::max(1.5, r * 0.025), colour);
    RingEllipse(c, cx, cy, r * 0.3, r * 0.3, std::max(1.5, r * 0.03), second);
    // Each chord joins point i to point i + 2, so 5 points make a pentagram. Starting at -pi/2
    // puts the first point at the top; with 5 points, a1 is -90 degrees and a2 is 54 degrees.
    for (int i = 0; i < points; i++) {
        const double a1 = i * 2 * ArtPi / points - ArtPi / 2;
        const double a2 = (i + 2) * 2 * ArtPi / points - ArtPi / 2;
        ThickLine(c, cx + std::cos(a1) * r * 0.85, cy + std::sin(a1) * r * 0.85, cx + std::cos(a2) * r * 0.85,
                  cy + std::sin(a2) * r * 0.85, std::max(1.0, r * 0.02), colour);
        FillEllipse(c, cx + std::cos(a1) * r * 0.93, cy + std::sin(a1) * r * 0.93, r * 0.05, r * 0.05,
                    Lighter(colour, 60));
    }
    const int runes = 24;
    for (int i = 0; i < runes; i++) {
        // The seed turns the rune ring by seed*0.05 radians and picks each rune's shape through
        // ArtNoise, so different seeds give different rings.
        const double a = i * 2 * ArtPi / runes + seed * 0.05;
        const double mx = cx + std::cos(a) * r * 0.74;
        const double my = cy + std::sin(a) * r * 0.74;
        const double t = r * 0.045;
        switch (ArtNoise(i, seed, 3) % 4) {
        case 0: ThickLine(c, mx - t, my - t, mx + t, my + t, 1, second); break;
        case 1: FillTriangle(c, mx, my - t, mx - t, my + t, mx + t, my + t, second); break;
        case 2: RingEllipse(c, mx, my, t, t, 1, second); break;
        default: FillBox(c, static_cast<int>(mx - t / 2), static_cast<int>(my - t), 2, static_cast<int>(2 * t), second); break;
        }
    }
    RingEllipse(c, cx, cy, r * 0.14, r * 0.14, std::max(1.0, r * 0.02), Lighter(colour, 60));
    FillEllipse(c, cx, cy, std::max(2.0, r * 0.05), std::max(2.0, r * 0.05), Rgb(255, 255, 255));   // its centre point
}

namespace {

// The second portrait: smiling and waving under a burst of sunlight.
void PaintSecondPose(Canvas& canvas, const Box& whole, const CharacterLook& look)
{
    const double cx = whole.cx();
    // The burst's centre sits 42% of the way down, near the face; 16 rays each span 0.14 radians.
    const double cy = whole.y + whole.h * 0.42;
    for (int k = 0; k < 16; k++) {
        const double a = k * ArtPi / 8;
        FillTriangle(canvas, cx, cy, cx + std::cos(a) * whole.h, cy + std::sin(a) * whole.h,
                     cx + std::cos(a + 0.14) * whole.h, cy + std::sin(a + 0.14) * whole.h,
                     Mix(Rgb(255, 214, 120), Rgb(60, 110, 200), 45 + (k % 2) * 30));
    }
    GlowEllipse(canvas, cx, cy, whole.w * 0.45, whole.w * 0.45, Rgb(255, 250, 220), Rgb(255, 200, 110));
    // Painted as a narrow portrait, so the grid recomputed below matches the one
    // PaintCharacterPortrait used.
    PaintCharacterPortrait(canvas, whole, look, false);
    // The layout of PaintCharacterPortrait: 128 x 192 scaled into the box.
    const double s = std::min(whole.w / 128.0, whole.h / 192.0);
    const double ox = whole.cx() - 64 * s;
    const double oy = whole.bottom() - 192 * s;
    auto X = [&](double u) { return ox + u * s; };
    auto Y = [&](double v) { return oy + v * s; };
    const uint32_t skin = Rgb(252, 222, 200);
    const uint32_t line = Rgb(60, 36, 46);
    // An open smile over the plain mouth.
    FillBox(canvas, static_cast<int>(X(56)), static_cast<int>(Y(108)), static_cast<int>(16 * s),
            static_cast<int>(6 * s), skin);
    FillEllipse(canvas, X(64), Y(109), 7 * s, 6 * s, line);
    FillEllipse(canvas, X(64), Y(110), 6 * s, 4.5 * s, Rgb(200, 70, 90));
    FillEllipse(canvas, X(64), Y(106.5), 8 * s, 3.5 * s, skin);
    // A raised arm waving beside her head.
    const double sx = X(106);
    const double sy = Y(158);
    const double wx = X(116);
    const double wy = Y(104);
    ThickLine(canvas, sx, sy, wx, wy + 8 * s, 15 * s, Darker(look.dress, 35));
    ThickLine(canvas, sx, sy, wx, wy + 8 * s, 12 * s, look.dress);
    FillEllipse(canvas, wx, wy + 8 * s, 8 * s, 4 * s, look.trim);
    FillEllipse(canvas, wx, wy - 4 * s, 9 * s, 10 * s, line);
    FillEllipse(canvas, wx, wy - 4 * s, 8 * s, 9 * s, skin);
    // Four fingers, f from -2 to 1, fan slightly outward; the thumb follows, angled to the right.
    for (int f = -2; f <= 1; f++) {
        ThickLine(canvas, wx + f * 3.4 * s, wy - 8 * s, wx + f * 4.4 * s, wy - 19 * s, 3.4 * s, line);
        ThickLine(canvas, wx + f * 3.4 * s, wy - 8 * s, wx + f * 4.4 * s, wy - 18.5 * s, 2.4 * s, skin);
    }
    ThickLine(canvas, wx + 6 * s, wy - 2 * s, wx + 12 * s, wy - 9 * s, 3.4 * s, line);
    ThickLine(canvas, wx + 6 * s, wy - 2 * s, wx + 12 * s, wy - 9 * s, 2.4 * s, skin);
}

}  // namespace

bool PortraitPictureSize(const std::string& path, int* width, int* height)
{
    // Portraits are searched before circles.
    const NamedPicture* found = FindPortrait(path);
    if (found == nullptr) {
        found = FindCircle(path);
    }
    if (found == nullptr) {
        return false;
    }
    *width = found->width;
    *height = found->height;
    return true;
}

bool PaintPortraitPicture(Canvas& canvas, const std::string& path)
{
    // The one-pixel inset leaves the canvas border free for the caller's margin clear.
    Box whole;
    whole.x = 1;
    whole.y = 1;
    whole.w = canvas.width - 2;
    whole.h = canvas.height - 2;
    if (const NamedPicture* portrait = FindPortrait(path)) {
        if (portrait->pose == 1) {
            PaintSecondPose(canvas, whole, LookOfBoss(portrait->who));
            return true;
        }
        // The canvas shape picks the wide layout: the 320 x 240 entry is painted with the light
        // burst and the figure to one side.
        PaintCharacterPortrait(canvas, whole, LookOfBoss(portrait->who), canvas.width > canvas.height);
        return true;
    }
    const NamedPicture* circle = FindCircle(path);
    if (circle == nullptr) {
        return false;
    }
    uint32_t colour = Rgb(255, 220, 110);
    uint32_t second = Rgb(255, 250, 220);
    int points = 5;
    // Scheme 0 keeps the white-gold defaults with 5 points; any unlisted number does the same.
    switch (circle->who) {
    case 1: colour = Rgb(255, 80, 70); second = Rgb(255, 200, 160); points = 6; break;
    case 2: colour = Rgb(200, 100, 255); second = Rgb(255, 190, 255); points = 7; break;
    case 3: colour = Rgb(120, 255, 220); second = Rgb(255, 180, 240); points = 9; break;
    case 10: colour = Rgb(255, 210, 90); second = Rgb(255, 250, 220); points = 5; break;
    case 11: colour = Rgb(100, 220, 255); second = Rgb(220, 250, 255); points = 6; break;
    case 12: colour = Rgb(255, 110, 220); second = Rgb(255, 220, 250); points = 7; break;
    case 13: colour = Rgb(140, 255, 140); second = Rgb(230, 255, 220); points = 8; break;
    default: break;
    }
    // Each file a little different: the second circle of a pair turns the other way.
    unsigned seed = 0;
    for (char ch : path) {
        // Each byte of the path is folded in with a multiply by 31; only the low 8 bits are kept,
        // so the seed is 0 to 255.
        seed = seed * 31 + static_cast<unsigned char>(ch);
    }
    PaintMagicCircle(canvas, whole, colour, second, points, static_cast<int>(seed & 0xFF));
    return true;
}
