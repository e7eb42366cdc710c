#include "assetgen/stage_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "assetgen/stage_art_kit.h"

// ---- looks ---------------------------------------------------------------------

namespace {

// Stages 1 to 18, then the staff roll.
const StageLook StageLooks[19] = {
    // 1: green hills in the morning; fairies; wooden posts.
    {Scenery::Meadow, Rgb(88, 150, 235), Rgb(215, 236, 250), Rgb(110, 150, 200), Rgb(175, 205, 238),
     Rgb(64, 136, 58), Rgb(122, 190, 92), Rgb(100, 170, 100), Family::Fairy, Rgb(255, 150, 190),
     Rgb(255, 225, 238), Rgb(110, 200, 255), Rgb(255, 250, 150), Props::Wood, Rgb(150, 104, 60),
     Rgb(205, 162, 110), Rgb(88, 58, 34)},
    // 2: night; bats; stone lanterns.
    {Scenery::Night, Rgb(8, 10, 38), Rgb(44, 52, 104), Rgb(34, 38, 76), Rgb(64, 74, 124), Rgb(18, 22, 50),
     Rgb(44, 54, 96), Rgb(50, 50, 100), Family::Bat, Rgb(120, 64, 160), Rgb(190, 140, 230),
     Rgb(255, 70, 90), Rgb(255, 225, 120), Props::Stone, Rgb(112, 112, 132), Rgb(168, 168, 190),
     Rgb(255, 200, 90)},
    // 3: above the clouds over the sea; birds; marble.
    {Scenery::Sky, Rgb(64, 136, 230), Rgb(196, 232, 255), Rgb(236, 242, 252), Rgb(255, 255, 255),
     Rgb(196, 222, 244), Rgb(255, 255, 255), Rgb(120, 230, 255), Family::Bird, Rgb(255, 196, 80),
     Rgb(255, 244, 200), Rgb(230, 90, 60), Rgb(255, 255, 220), Props::Marble, Rgb(222, 222, 212),
     Rgb(255, 255, 248), Rgb(80, 150, 220)},
    // 4: volcano; flame imps; basalt with lava.
    {Scenery::Volcano, Rgb(36, 6, 12), Rgb(170, 46, 22), Rgb(54, 22, 24), Rgb(126, 46, 26),
     Rgb(32, 14, 14), Rgb(96, 34, 18), Rgb(255, 40, 20), Family::Flame, Rgb(255, 150, 40),
     Rgb(255, 240, 150), Rgb(90, 230, 255), Rgb(255, 255, 230), Props::Basalt, Rgb(62, 52, 58),
     Rgb(116, 100, 106), Rgb(255, 116, 30)},
    // 5: a cave tunnel; brass drones; rock and timber.
    {Scenery::Cave, Rgb(14, 14, 22), Rgb(56, 58, 70), Rgb(62, 60, 72), Rgb(96, 98, 116), Rgb(44, 44, 52),
     Rgb(84, 84, 96), Rgb(100, 100, 100), Family::Drone, Rgb(204, 168, 62), Rgb(252, 232, 146),
     Rgb(70, 220, 255), Rgb(255, 244, 190), Props::Rock, Rgb(112, 100, 90), Rgb(164, 152, 136),
     Rgb(140, 98, 58)},
    // 6: over the sea (bonus); fairies.
    {Scenery::Ocean, Rgb(56, 146, 246), Rgb(204, 236, 255), Rgb(58, 140, 92), Rgb(124, 192, 122),
     Rgb(36, 116, 216), Rgb(206, 242, 255), Rgb(50, 150, 250), Family::Fairy, Rgb(110, 230, 196),
     Rgb(222, 255, 242), Rgb(255, 196, 80), Rgb(255, 255, 200), Props::Wood, Rgb(160, 112, 66),
     Rgb(212, 170, 118), Rgb(90, 60, 36)},
    // 7: snow; ice spirits; ice pillars.
    {Scenery::Snow, Rgb(136, 168, 212), Rgb(232, 242, 252), Rgb(176, 192, 220), Rgb(250, 252, 255),
     Rgb(38, 78, 70), Rgb(236, 244, 250), Rgb(255, 255, 255), Family::Crystal, Rgb(90, 170, 250),
     Rgb(226, 248, 255), Rgb(30, 70, 180), Rgb(210, 245, 255), Props::Ice, Rgb(160, 204, 238),
     Rgb(236, 250, 255), Rgb(80, 130, 200)},
    // 8: ruined city at dusk; steel drones; girders.
    {Scenery::Ruins, Rgb(66, 66, 92), Rgb(210, 134, 110), Rgb(58, 58, 76), Rgb(98, 98, 118),
     Rgb(42, 42, 54), Rgb(82, 82, 98), Rgb(122, 134, 142), Family::Drone, Rgb(150, 162, 178),
     Rgb(214, 222, 232), Rgb(255, 56, 46), Rgb(255, 204, 80), Props::Metal, Rgb(118, 124, 136),
     Rgb(182, 188, 198), Rgb(236, 184, 36)},
    // 9: deep forest; beetles; bamboo.
    {Scenery::Forest, Rgb(104, 168, 128), Rgb(214, 238, 190), Rgb(48, 98, 60), Rgb(88, 150, 90),
     Rgb(28, 68, 34), Rgb(70, 132, 60), Rgb(130, 200, 130), Family::Insect, Rgb(222, 116, 40),
     Rgb(255, 204, 112), Rgb(70, 40, 30), Rgb(255, 250, 180), Props::Bamboo, Rgb(118, 168, 70),
     Rgb(182, 222, 120), Rgb(68, 98, 40)},
    // 10: desert canyon; scarabs; sandstone.
    {Scenery::Canyon, Rgb(226, 138, 76), Rgb(252, 222, 164), Rgb(168, 88, 60), Rgb(222, 140, 92),
     Rgb(146, 78, 48), Rgb(202, 130, 80), Rgb(200, 140, 100), Family::Insect, Rgb(36, 124, 146),
     Rgb(120, 222, 232), Rgb(255, 210, 80), Rgb(255, 255, 200), Props::Sandstone, Rgb(202, 150, 100),
     Rgb(242, 202, 150), Rgb(118, 70, 40)},
    // 11: swamp in fog; spore jellies; mossy wood.
    {Scenery::Swamp, Rgb(56, 72, 50), Rgb(156, 166, 114), Rgb(50, 60, 40), Rgb(84, 98, 62),
     Rgb(34, 44, 24), Rgb(70, 86, 40), Rgb(88, 93, 20), Family::Jelly, Rgb(176, 90, 206),
     Rgb(234, 176, 255), Rgb(206, 255, 80), Rgb(232, 255, 160), Props::Moss, Rgb(86, 74, 52),
     Rgb(128, 116, 84), Rgb(92, 144, 52)},
    // 12: a temple above the clouds; golden birds; marble.
    {Scenery::Temple, Rgb(116, 166, 240), Rgb(242, 246, 255), Rgb(250, 250, 255), Rgb(255, 255, 255),
     Rgb(198, 198, 212), Rgb(252, 252, 255), Rgb(200, 200, 200), Family::Bird, Rgb(255, 212, 96),
     Rgb(255, 250, 216), Rgb(110, 150, 255), Rgb(255, 255, 255), Props::Marble, Rgb(224, 222, 214),
     Rgb(255, 255, 250), Rgb(206, 164, 60)},
    // 13: a beach (bonus); fairies; driftwood.
    {Scenery::Beach, Rgb(66, 168, 250), Rgb(212, 242, 255), Rgb(56, 158, 220), Rgb(222, 246, 255),
     Rgb(226, 206, 136), Rgb(64, 150, 62), Rgb(250, 250, 150), Family::Fairy, Rgb(255, 140, 100),
     Rgb(255, 226, 200), Rgb(80, 200, 255), Rgb(255, 255, 210), Props::Wood, Rgb(176, 130, 80),
     Rgb(226, 190, 136), Rgb(100, 70, 44)},
    // 14: blossom trees; butterflies; red lacquer.
    {Scenery::Blossom, Rgb(246, 180, 206), Rgb(255, 236, 242), Rgb(196, 116, 158), Rgb(240, 170, 200),
     Rgb(118, 58, 78), Rgb(255, 170, 204), Rgb(255, 189, 206), Family::Butterfly, Rgb(124, 60, 206),
     Rgb(206, 164, 255), Rgb(255, 226, 90), Rgb(255, 255, 220), Props::Lacquer, Rgb(204, 40, 40),
     Rgb(244, 96, 84), Rgb(44, 32, 32)},
    // 15: under the sea; jellyfish; coral.
    {Scenery::Deep, Rgb(0, 36, 88), Rgb(0, 142, 202), Rgb(0, 82, 122), Rgb(40, 152, 192), Rgb(0, 58, 88),
     Rgb(60, 204, 160), Rgb(0, 188, 236), Family::Jelly, Rgb(255, 136, 200), Rgb(255, 222, 242),
     Rgb(110, 255, 226), Rgb(255, 255, 255), Props::Coral, Rgb(240, 108, 98), Rgb(255, 182, 160),
     Rgb(255, 232, 200)},
    // 16: a fortress under a burning sky; stone gargoyles; iron.
    {Scenery::Fortress, Rgb(116, 18, 30), Rgb(255, 152, 80), Rgb(82, 30, 32), Rgb(144, 62, 50),
     Rgb(50, 20, 26), Rgb(112, 50, 40), Rgb(255, 118, 100), Family::Bat, Rgb(96, 96, 108),
     Rgb(160, 160, 176), Rgb(255, 226, 60), Rgb(255, 130, 40), Props::Iron, Rgb(92, 86, 92),
     Rgb(144, 138, 144), Rgb(204, 60, 40)},
    // 17: spires under a great moon; ghosts; gothic stone.
    {Scenery::Dusk, Rgb(30, 14, 42), Rgb(146, 72, 62), Rgb(42, 26, 42), Rgb(84, 52, 72), Rgb(26, 14, 26),
     Rgb(62, 36, 46), Rgb(106, 47, 21), Family::Ghost, Rgb(204, 222, 255), Rgb(255, 255, 255),
     Rgb(70, 20, 90), Rgb(180, 255, 222), Props::Gothic, Rgb(72, 62, 84), Rgb(124, 112, 140),
     Rgb(172, 142, 255)},
    // 18: crystal plains under an aurora; stars; crystal.
    {Scenery::Aurora, Rgb(8, 18, 50), Rgb(70, 44, 120), Rgb(80, 60, 150), Rgb(164, 144, 232),
     Rgb(58, 40, 110), Rgb(204, 184, 255), Rgb(200, 200, 255), Family::Star, Rgb(255, 238, 140),
     Rgb(255, 255, 232), Rgb(255, 110, 200), Rgb(255, 255, 255), Props::Crystal, Rgb(148, 128, 230),
     Rgb(222, 212, 255), Rgb(255, 255, 255)},
    // 99: the staff roll's meadow at sunset.
    {Scenery::Sunset, Rgb(70, 58, 140), Rgb(255, 182, 110), Rgb(120, 88, 122), Rgb(206, 142, 130),
     Rgb(58, 108, 58), Rgb(142, 172, 90), Rgb(100, 170, 100), Family::Fairy, Rgb(255, 150, 190),
     Rgb(255, 225, 238), Rgb(110, 200, 255), Rgb(255, 250, 150), Props::Wood, Rgb(150, 104, 60),
     Rgb(205, 162, 110), Rgb(88, 58, 34)},
};

// 0 the heroine, 1 the stages' plain minions, 2 to 18 the bosses.
const CharacterLook CharacterLooks[19] = {
    {Rgb(120, 70, 40), Rgb(225, 60, 70), Rgb(245, 240, 235), Rgb(70, 90, 200), Rgb(255, 210, 120),
     HairStyle::Long, Headwear::Bow, Wings::None},
    {Rgb(90, 80, 70), Rgb(80, 80, 100), Rgb(220, 220, 230), Rgb(40, 40, 60), Rgb(200, 200, 255),
     HairStyle::Short, Headwear::Hood, Wings::None},
    {Rgb(70, 40, 110), Rgb(40, 30, 70), Rgb(170, 120, 240), Rgb(240, 60, 110), Rgb(190, 110, 255),
     HairStyle::Long, Headwear::WitchHat, Wings::None},
    {Rgb(255, 226, 110), Rgb(250, 250, 255), Rgb(70, 140, 240), Rgb(40, 110, 220), Rgb(150, 220, 255),
     HairStyle::Wild, Headwear::Bow, Wings::Feather},
    {Rgb(220, 40, 40), Rgb(150, 20, 30), Rgb(40, 24, 24), Rgb(255, 200, 40), Rgb(255, 120, 30),
     HairStyle::Wild, Headwear::Horns, Wings::Flame},
    {Rgb(206, 206, 216), Rgb(126, 84, 52), Rgb(236, 196, 96), Rgb(80, 200, 255), Rgb(255, 220, 140),
     HairStyle::Short, Headwear::Ears, Wings::Mech},
    {Rgb(160, 220, 255), Rgb(236, 248, 255), Rgb(60, 170, 230), Rgb(30, 120, 220), Rgb(180, 240, 255),
     HairStyle::Long, Headwear::Circlet, Wings::Crystal},
    {Rgb(40, 36, 48), Rgb(70, 70, 84), Rgb(220, 40, 50), Rgb(255, 60, 60), Rgb(255, 90, 90),
     HairStyle::Short, Headwear::None, Wings::Feather},
    {Rgb(70, 170, 80), Rgb(120, 80, 40), Rgb(200, 240, 140), Rgb(60, 150, 60), Rgb(170, 255, 140),
     HairStyle::Braid, Headwear::Bow, Wings::None},
    {Rgb(255, 140, 40), Rgb(230, 180, 60), Rgb(30, 140, 150), Rgb(20, 130, 140), Rgb(255, 220, 110),
     HairStyle::Bun, Headwear::Crown, Wings::None},
    {Rgb(40, 160, 150), Rgb(100, 50, 130), Rgb(190, 255, 100), Rgb(190, 255, 100), Rgb(190, 120, 255),
     HairStyle::Wild, Headwear::Hood, Wings::Bat},
    {Rgb(250, 250, 250), Rgb(255, 236, 170), Rgb(220, 170, 50), Rgb(200, 150, 40), Rgb(255, 250, 200),
     HairStyle::Long, Headwear::Halo, Wings::Feather},
    {Rgb(255, 150, 200), Rgb(210, 40, 60), Rgb(255, 230, 240), Rgb(190, 30, 60), Rgb(255, 160, 200),
     HairStyle::Twin, Headwear::Ears, Wings::None},
    {Rgb(80, 220, 220), Rgb(20, 50, 120), Rgb(120, 255, 230), Rgb(0, 160, 200), Rgb(120, 255, 240),
     HairStyle::Long, Headwear::Circlet, Wings::Fin},
    {Rgb(200, 30, 60), Rgb(190, 196, 210), Rgb(250, 200, 60), Rgb(220, 30, 40), Rgb(255, 90, 60),
     HairStyle::Wild, Headwear::Crown, Wings::Mech},
    {Rgb(90, 40, 140), Rgb(30, 20, 40), Rgb(240, 200, 80), Rgb(250, 200, 60), Rgb(180, 80, 255),
     HairStyle::Long, Headwear::Horns, Wings::Bat},
    {Rgb(240, 236, 210), Rgb(60, 140, 80), Rgb(240, 210, 90), Rgb(40, 150, 90), Rgb(160, 255, 180),
     HairStyle::Braid, Headwear::Bow, Wings::None},
    {Rgb(210, 214, 226), Rgb(40, 50, 110), Rgb(250, 250, 255), Rgb(60, 90, 220), Rgb(170, 200, 255),
     HairStyle::Short, Headwear::Circlet, Wings::None},
    {Rgb(255, 222, 120), Rgb(255, 255, 255), Rgb(255, 140, 220), Rgb(120, 80, 230), Rgb(255, 240, 170),
     HairStyle::Long, Headwear::Halo, Wings::Crystal},
};

}  // namespace

const StageLook& LookOfStage(int stage)
{
    if (stage == BossSixteenSheet) {
        stage = 16;
    }
    if (stage >= 1 && stage <= 18) {
        return StageLooks[stage - 1];
    }
    return StageLooks[18];
}

const CharacterLook& LookOfBoss(int boss)
{
    return CharacterLooks[boss >= 0 && boss <= 18 ? boss : 1];
}

// ---- colour and noise -----------------------------------------------------------

uint32_t Darker(uint32_t colour, int percent)
{
    return Mix(colour, Rgb(0, 0, 0), percent);
}

uint32_t Lighter(uint32_t colour, int percent)
{
    return Mix(colour, Rgb(255, 255, 255), percent);
}

uint32_t Hsv(double hue, double saturation, double value)
{
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    return Rgb(static_cast<int>((r + m) * 255), static_cast<int>((g + m) * 255),
               static_cast<int>((b + m) * 255));
}

int ArtNoise(int x, int y, int seed)
{
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

double PeriodicNoise(double x, int period, int seed)
{
    const double fx = std::floor(x);
    const double t = x - fx;
    const int i0 = ((static_cast<int>(fx) % period) + period) % period;
    const int i1 = (i0 + 1) % period;
    const double s = t * t * (3 - 2 * t);
    return (ArtNoise(i0, 0, seed) * (1 - s) + ArtNoise(i1, 0, seed) * s) / 255.0;
}

// ---- shapes -------------------------------------------------------------------------

uint32_t Outline(uint32_t colour)
{
    return Darker(colour, 65);
}

// A ball with a dark rim, shaded from the upper left.
void Ball(Canvas& c, double x, double y, double rx, double ry, uint32_t colour)
{
    FillEllipse(c, x, y, rx + 1, ry + 1, Outline(colour));
    ShadeEllipse(c, x, y, rx, ry, Lighter(colour, 50), Darker(colour, 18), -0.45, -0.5);
}

void Eye(Canvas& c, double x, double y, double r, uint32_t iris)
{
    FillEllipse(c, x, y, r + 0.8, r + 0.8, Rgb(20, 16, 24));
    FillEllipse(c, x, y, r, r, Rgb(250, 250, 250));
    FillEllipse(c, x + r * 0.15, y + r * 0.1, r * 0.6, r * 0.65, iris);
    FillEllipse(c, x - r * 0.25, y - r * 0.3, std::max(0.6, r * 0.25), std::max(0.6, r * 0.25), Rgb(255, 255, 255));
}

// A wing from the shoulder point out to a tip, as a fan of 'ribs' triangles.
void Wing(Canvas& c, double sx, double sy, double tx, double ty, double spread, int ribs, uint32_t colour,
          uint32_t edge)
{
    const double dx = tx - sx;
    const double dy = ty - sy;
    for (int k = 0; k < ribs; k++) {
        const double t0 = static_cast<double>(k) / ribs;
        const double t1 = static_cast<double>(k + 1) / ribs;
        const double bend0 = spread * t0;
        const double bend1 = spread * t1;
        FillTriangle(c, sx, sy, sx + dx * (1 - t0 * 0.3), sy + dy * (1 - t0 * 0.3) + bend0, sx + dx * (1 - t1 * 0.3),
                     sy + dy * (1 - t1 * 0.3) + bend1, k % 2 ? colour : Mix(colour, edge, 20));
    }
    ThickLine(c, sx, sy, tx, ty, 1.5, edge);
}

// Vertical bands of shading across a column or beam, light on the left.
void ShadedColumn(Canvas& c, double x, double y, double w, double h, uint32_t base, uint32_t light)
{
    const int cols = static_cast<int>(std::ceil(w));
    for (int i = 0; i < cols; i++) {
        const double t = (i + 0.5) / std::max(1.0, w);
        const int lit = static_cast<int>(100 * std::max(0.0, 1 - std::fabs(t - 0.3) * 2.2));
        FillBox(c, static_cast<int>(x) + i, static_cast<int>(y), 1, static_cast<int>(std::ceil(h)),
                Mix(Darker(base, 25), light, lit));
    }
}

void ShadedBeam(Canvas& c, double x, double y, double w, double h, uint32_t base, uint32_t light)
{
    const int rows = static_cast<int>(std::ceil(h));
    for (int j = 0; j < rows; j++) {
        const double t = (j + 0.5) / std::max(1.0, h);
        const int lit = static_cast<int>(100 * std::max(0.0, 1 - std::fabs(t - 0.3) * 2.2));
        FillBox(c, static_cast<int>(x), static_cast<int>(y) + j, static_cast<int>(std::ceil(w)), 1,
                Mix(Darker(base, 25), light, lit));
    }
}

// ---- what each sprite set is --------------------------------------------------------

namespace {

namespace Role {
constexpr int None = 0;
constexpr int Backdrop = 1;
constexpr int StripFar = 2;
constexpr int StripNear = 3;
constexpr int TallTarget = 4;
constexpr int Post = 5;
constexpr int Bar = 6;
constexpr int Block = 7;
constexpr int Bush = 8;
constexpr int Crate = 9;
constexpr int Wall = 10;
constexpr int Bullet = 11;
constexpr int Beam = 12;
constexpr int Item = 13;
constexpr int SheetBanner = 14;
constexpr int Orbiter = 15;
constexpr int SmallEnemy = 16;
constexpr int GunPod = 17;
constexpr int Carrier = 18;
constexpr int BossFigure = 19;
constexpr int Tank = 20;
constexpr int TankGun = 21;
constexpr int Tracks = 22;
constexpr int Core = 23;
constexpr int Pod = 24;
constexpr int FallingBlock = 25;
constexpr int Nest = 26;
constexpr int Crawler = 27;
constexpr int Serpent = 28;
constexpr int CarrierMachine = 29;
constexpr int ChainSegment = 30;
constexpr int Mine = 31;
constexpr int PostRider = 32;
constexpr int PodShip = 33;
constexpr int TetherPod = 34;
constexpr int Satellite = 35;
constexpr int Portal = 36;
constexpr int ClawForm = 37;
constexpr int HoppingBomb = 38;
constexpr int Shard = 39;
constexpr int Leader = 40;
constexpr int Wingman = 41;
constexpr int RingSegment = 42;
constexpr int PillarPiece = 43;
constexpr int Diver = 44;
constexpr int RampGate = 45;
constexpr int Sparkle = 46;
constexpr int Mandala = 47;
constexpr int ChainCreature = 48;
constexpr int ZoomBomb = 49;
constexpr int Marker = 50;
constexpr int BoxUnits = 51;
constexpr int Aura = 52;
constexpr int ArmShot = 53;
constexpr int Celestial = 54;
constexpr int ShooterChain = 55;
constexpr int GreatOrb = 56;
constexpr int Dropper = 57;
constexpr int Strike = 58;
constexpr int Reward = 59;
constexpr int PortraitSlice = 60;
constexpr int Mount = 61;
constexpr int Vehicle = 62;
constexpr int Transfer = 63;
constexpr int Emblem = 64;
}

// The role of a sprite set: what its frames show. Most sets are the look of
// the object kind of the same number everywhere; the few that stage sheets
// use otherwise are decided by the stage.
int RoleOfSet(int stage, int set)
{
    switch (set) {
    case 7: return Role::Backdrop;
    case 8: return Role::StripFar;
    case 9: return Role::StripNear;
    case 37: return Role::Mount;
    case 38: return Role::Transfer;
    case 49: return Role::Vehicle;
    case 101: return Role::TallTarget;
    case 102: return Role::Post;
    case 103: return Role::Bar;
    case 104: return Role::Block;
    case 105:
    case 108: return Role::Bush;
    case 106: return Role::Crate;
    case 107: return Role::Wall;
    case 110:
    case 111:
    case 112:
    case 113:
    case 114:
    case 115: return Role::Bullet;
    case 116: return Role::Beam;
    case 117: return Role::Item;
    case 118: return Role::SheetBanner;
    case 119: return Role::Orbiter;
    case 120: return stage == 18 ? Role::Emblem : Role::SmallEnemy;
    case 122: return stage == BossSixteenSheet ? Role::Mine : Role::SmallEnemy;   // boss 16's mines share them
    case 121:
    case 124:
    case 125:
    case 126:
    case 127: return Role::SmallEnemy;
    case 123: return Role::GunPod;
    case 130: return Role::Tank;
    case 131: return Role::Tracks;
    case 132:
    case 135:
    case 141:
    case 143:
    case 148:
    case 153:
    case 156:
    case 161:
    case 162:
    case 166:
    case 169:
    case 173:
    case 177:
    case 182:
    case 183:
    case 184:
    case 190: return Role::BossFigure;
    case 133: return Role::Core;
    case 134: return Role::Carrier;
    case 136: return Role::Pod;
    case 137: return Role::FallingBlock;
    case 138: return Role::Nest;
    case 139: return Role::Crawler;
    case 140: return Role::Serpent;
    case 144: return Role::CarrierMachine;
    case 145: return Role::ChainSegment;
    case 146:
    case 151:
    case 188:
    case 189: return Role::Mine;
    case 147: return Role::PostRider;
    case 149: return Role::PodShip;
    case 150: return Role::TetherPod;
    case 152: return Role::Satellite;
    case 155: return Role::Portal;
    case 158: return Role::ClawForm;
    case 160: return Role::HoppingBomb;
    case 163: return Role::Shard;
    case 164: return Role::Leader;
    case 165: return Role::Wingman;
    case 167: return Role::RingSegment;
    case 168: return Role::PillarPiece;
    case 170: return Role::Diver;
    case 171: return Role::RampGate;
    case 172: return Role::Sparkle;
    case 174: return Role::Beam;
    case 175: return Role::Mandala;
    case 176: return Role::ChainCreature;
    case 178: return Role::ZoomBomb;
    case 179: return Role::Marker;
    case 180: return Role::BoxUnits;
    case 181: return Role::Aura;
    case 185: return Role::ArmShot;
    case 186: return Role::Celestial;
    case 187: return Role::ShooterChain;
    case 191: return Role::GreatOrb;
    case 192: return Role::Dropper;
    case 193: return Role::Strike;
    case 194: return Role::Reward;
    case 195: return Role::PortraitSlice;
    case 197: return Role::TankGun;
    default: return Role::None;
    }
}

int BossOfSet(int set)
{
    switch (set) {
    case 132: return 2;
    case 135: return 3;
    case 141: return 4;
    case 143: return 5;
    case 148: return 6;
    case 153: return 7;
    case 156: return 8;
    case 161: return 9;
    case 162: return 10;
    case 169: return 11;
    case 173: return 12;
    case 166: return 13;
    case 177: return 14;
    case 183: return 15;
    case 182: return 16;
    case 184: return 17;
    case 190: return 18;
    default: return 1;
    }
}

// The boss whose portrait a stage sheet's slice stands for.
int BossOfStage(int stage)
{
    static const int Bosses[19] = {1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 1, 12, 13, 14, 15, 18, 1};
    if (stage == BossSixteenSheet) {
        return 16;
    }
    return stage >= 1 && stage <= 18 ? Bosses[stage - 1] : 1;
}

void PaintFrameRole(Canvas& c, const Box& b, const PictureCut& cut, int stage)
{
    const StageLook& look = LookOfStage(stage);
    const int frame = cut.b;
    switch (RoleOfSet(stage, cut.a)) {
    case Role::Backdrop:
        // The final stage's second backdrop, beside the first, is the last fight's.
        PaintBackdrop(c, b, look, cut.x >= 320 ? Scenery::Cosmos : look.scenery);
        break;
    case Role::StripFar: PaintFarStrip(c, b, look, cut.x >= 320 ? Scenery::Cosmos : look.scenery); break;
    case Role::StripNear: PaintNearStrip(c, b, look, cut.x >= 320 ? Scenery::Cosmos : look.scenery); break;
    case Role::TallTarget: PaintTallTarget(c, b, look, frame); break;
    case Role::Post: PaintPost(c, b, look, frame); break;
    case Role::Bar: PaintBar(c, b, look, frame); break;
    case Role::Block: PaintBlock(c, b, look, frame); break;
    case Role::Bush: PaintBush(c, b, look, frame + (cut.a == 108 ? 4 : 0)); break;
    case Role::Crate: PaintCrate(c, b, look, frame); break;
    case Role::Wall: PaintWall(c, b, look, frame); break;
    case Role::Bullet:
        // Some stages give a bullet kind the tall picture of a falling post.
        if (b.h > 2 * b.w) {
            PaintPost(c, b, look, frame);
        } else {
            PaintBullet(c, b, look, cut.a, frame);
        }
        break;
    case Role::Beam:
        if (cut.h > cut.w && b.w * 2 > b.h) {
            // A tall cut left a short box: the beam still runs down it.
            Box shaft = b;
            shaft.w = std::max(3.0, std::floor(b.h / 2));
            shaft.x = b.x + std::floor((b.w - shaft.w) / 2);
            PaintBeam(c, shaft, look, frame);
        } else {
            PaintBeam(c, b, look, frame);
        }
        break;
    case Role::Item: PaintBonusItem(c, b, frame); break;
    case Role::SheetBanner: PaintSheetBanner(c, b); break;
    case Role::Orbiter: PaintOrbiter(c, b, look, frame); break;
    case Role::SmallEnemy: PaintSmallEnemy(c, b, look, cut.a - 120, frame); break;
    case Role::GunPod: PaintGunPod(c, b, look, frame); break;
    case Role::Carrier:
        if (frame == 62) {
            PaintCore(c, b, look, frame);
        } else if (stage == 14) {
            // Boss 7's doubles: the sheet cuts her wide lunges as two of them side by side.
            PaintBossFrame(c, b, look, 7, frame < 4 ? frame : frame + 4);
        } else {
            PaintCarrier(c, b, look, frame);
        }
        break;
    case Role::BossFigure:
        if (frame == 62) {
            PaintCore(c, b, look, frame);   // boss 2's frame 62 is its core's picture
        } else if (stage == 14 && cut.a == 153 && frame < 4) {
            // Boss 7 returns in stage 14 sharing boss 12's first four pictures.
            PaintBossFrame(c, b, look, 12, frame);
        } else {
            PaintBossFrame(c, b, look, BossOfSet(cut.a), frame);
        }
        break;
    case Role::Tank: PaintTank(c, b, look, frame); break;
    case Role::TankGun: PaintTankGun(c, b, look, frame); break;
    case Role::Tracks: PaintTracks(c, b, look, frame); break;
    case Role::Core: PaintCore(c, b, look, frame); break;
    case Role::Pod: PaintPod(c, b, look, frame); break;
    case Role::FallingBlock: PaintFallingBlock(c, b, look, frame); break;
    case Role::Nest: PaintNest(c, b, look, frame); break;
    case Role::Crawler: PaintCrawler(c, b, look, frame); break;
    case Role::Serpent: PaintSerpent(c, b, look, frame); break;
    case Role::CarrierMachine: PaintCarrierMachine(c, b, look, frame); break;
    case Role::ChainSegment: PaintChainSegment(c, b, look, frame); break;
    case Role::Mine: PaintMine(c, b, look, frame, cut.a == 122 ? 189 : cut.a); break;
    case Role::PostRider: PaintPostRider(c, b, look, frame); break;
    case Role::PodShip: PaintPodShip(c, b, look, frame); break;
    case Role::TetherPod: PaintTetherPod(c, b, look, frame); break;
    case Role::Satellite: PaintDropper(c, b, look, frame + 8); break;
    case Role::Portal: PaintPortal(c, b, look, frame); break;
    case Role::ClawForm: PaintClawForm(c, b, look, frame); break;
    case Role::HoppingBomb: PaintHoppingBomb(c, b, look, frame); break;
    case Role::Shard: PaintShard(c, b, look, frame); break;
    case Role::Leader: PaintLeader(c, b, look, frame); break;
    case Role::Wingman: PaintWingman(c, b, look, frame); break;
    case Role::RingSegment: PaintRingSegment(c, b, look, frame); break;
    case Role::PillarPiece: PaintPillarPiece(c, b, look, frame); break;
    case Role::Diver: PaintDiver(c, b, look, frame); break;
    case Role::RampGate: PaintRampGate(c, b, look, frame); break;
    case Role::Sparkle: PaintSparkle(c, b, look, frame); break;
    case Role::Mandala: PaintMandala(c, b, look.glow, frame); break;
    case Role::ChainCreature: PaintChainCreature(c, b, look, frame); break;
    case Role::ZoomBomb: PaintZoomBomb(c, b, look, frame); break;
    case Role::Marker: PaintMarker(c, b, look, frame); break;
    case Role::BoxUnits: PaintBoxUnits(c, b, look, frame); break;
    case Role::Aura: PaintAura(c, b, look, frame); break;
    case Role::ArmShot: PaintArmShot(c, b, look, frame); break;
    case Role::Celestial: PaintCelestial(c, b, look, frame); break;
    case Role::ShooterChain: PaintShooterChain(c, b, look, frame); break;
    case Role::GreatOrb: PaintGreatOrb(c, b, look, frame); break;
    case Role::Dropper: PaintDropper(c, b, look, frame); break;
    case Role::Strike: PaintStrike(c, b, look, frame); break;
    case Role::Reward: PaintReward(c, b, frame); break;
    case Role::PortraitSlice:
        PaintCharacterPortrait(c, b, LookOfBoss(BossOfStage(stage)), b.w > b.h);
        break;
    case Role::Mount: PaintFlyingMount(c, b, look, frame); break;
    case Role::Vehicle: PaintVehicle(c, b, look, frame); break;
    case Role::Transfer: PaintTransfer(c, b, frame); break;
    case Role::Emblem: PaintEmblem(c, b, look, frame); break;
    default: PaintShard(c, b, look, frame); break;
    }
}

}  // namespace

int StageOfPicture(const std::string& path)
{
    std::string folded;
    for (char ch : path) {
        folded += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    const size_t at = folded.find("ZV_STAGE");
    if (at == std::string::npos || at + 10 > folded.size()) {
        return 0;
    }
    const char tens = folded[at + 8];
    const char ones = folded[at + 9];
    if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones))) {
        return 0;
    }
    const int stage = (tens - '0') * 10 + (ones - '0');
    if (stage == 16 && folded.compare(at + 10, 2, "_2") == 0) {
        return BossSixteenSheet;
    }
    return (stage >= 1 && stage <= 18) || stage == 99 ? stage : 0;
}

bool CutKeepsMargin(const PictureCut& cut, int stage)
{
    if (stage == 0 || cut.role != CutRole::Frame) {
        return true;
    }
    const int role = RoleOfSet(stage, cut.a);
    return role != Role::Backdrop && role != Role::StripFar && role != Role::StripNear;
}

// ---- the layout of a sheet ------------------------------------------------------

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    int area() const { return w * h; }
};

bool Overlaps(const Rect& a, const Rect& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The largest rectangle of 'area' that touches none of the obstacles; its
// sides lie on the edges of the area or of an obstacle.
Rect LargestFree(const Rect& area, const std::vector<Rect>& obstacles)
{
    if (obstacles.empty()) {
        return area;
    }
    std::vector<int> xs = {area.x, area.right()};
    std::vector<int> ys = {area.y, area.bottom()};
    for (const Rect& o : obstacles) {
        for (int x : {o.x, o.right()}) {
            if (x > area.x && x < area.right()) {
                xs.push_back(x);
            }
        }
        for (int y : {o.y, o.bottom()}) {
            if (y > area.y && y < area.bottom()) {
                ys.push_back(y);
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    Rect best;
    for (size_t i = 0; i < xs.size(); i++) {
        for (size_t j = i + 1; j < xs.size(); j++) {
            for (size_t k = 0; k < ys.size(); k++) {
                for (size_t l = k + 1; l < ys.size(); l++) {
                    const Rect r{xs[i], ys[k], xs[j] - xs[i], ys[l] - ys[k]};
                    if (r.area() <= best.area()) {
                        continue;
                    }
                    bool free = true;
                    for (const Rect& o : obstacles) {
                        free = free && !Overlaps(r, o);
                    }
                    if (free) {
                        best = r;
                    }
                }
            }
        }
    }
    return best;
}

// Cuts that keep their whole rectangle on a sheet where smaller cuts lie
// inside them or across them: those give way, and where they keep less than
// half of their rectangle they show a slice of the dominant picture. Each
// is what its stage draws there, over pictures that stage never shows:
// boss 12's great light spans three pictures of boss 7's lunges, which the
// stage-14 fight never shows; on stage 16 the zoom bomb lies over the
// shadow of a kind the stage does not send, and over its bats' first frame
// (a bomb swelling to ten times its size must read as one); boss 14's
// markers and its first form lie over the carriers, which stage 16 never
// sends; stage 12's spinning spiked balls lie over a bullet picture that
// stage never fires. The staff roll parades some of these, which then show
// only their own figures: stage 16's stone bats lie over three of its big
// bullets and boss 14's poses over the carriers' shadow, stage 14's and
// stage 15's third and fourth boss poses (bosses 12 and 13, boss 12's cut
// first as boss 7's) over their sheets' four small bullets, none of which
// those stages or the final stage's fights on their sheets ever draw. A
// staff-roll rectangle can dominate too: the spiked ball's of stage 3 lies
// over the first two frames of a kind stage 3 never sends.
struct DominantCut {
    int stage;
    int set;
    int frame;    // -1: every frame
    int spares;   // a set the stage draws too: its frames keep their rectangles, and the
                  // dominant figure shrinks about its centre to stay out of them (0: none)
    bool rollCall = false;
};
const DominantCut DominantCuts[] = {
    {14, 174, -1, 0},
    {16, 178, -1, 126},
    {16, 179, -1, 0},
    {16, 180, 0, 0},
    {16, 180, 1, 0},
    {16, 180, 10, 0},
    {12, 125, -1, 0},
    {16, 122, -1, 0},
    {16, 177, -1, 0},
    {14, 153, 2, 0},
    {14, 153, 3, 0},
    {15, 166, 2, 0},
    {15, 166, 3, 0},
    {3, 125, 0, 0, true},
};

const DominantCut* DominantOf(const PictureCut& cut, int stage)
{
    for (const DominantCut& d : DominantCuts) {
        if (d.stage == stage && d.set == cut.a && (d.frame < 0 || d.frame == cut.b) && cut.role == CutRole::Frame &&
            cut.rollCall == d.rollCall) {
            return &d;
        }
    }
    return nullptr;
}

struct Planned {
    const PictureCut* cut;
    Rect rect;
    Rect inner;
    bool dominant = false;
    int spares = 0;        // see DominantCut
    Rect kept;             // a dominant cut's figure box
    bool active = true;    // paints a figure of its own in 'box'
    bool sharing = false;  // shows another cut's figure (a roll call inside a loader's frame, a cut under a dominant one)
    bool forced = false;   // 'box' is fixed: a loader frame that a roll call shares
    int overLarger = 0;    // how far it may paint over larger cuts around it (MayPaintOver)
    Rect box;
    Rect common;           // the place all frames of the set share
};

// How a hemmed-in cut may reach over a larger one, by its step: a frame
// first over frames but a boss's, then over all; a shadow first over what
// is no frame, then over frames but a boss's, then over all. At each, first
// over those that hold most of it only (but for a bullet).
bool MayPaintOver(const Planned& p, const Planned& q, int stage)
{
    if (p.overLarger == 0) {
        return false;
    }
    int rank = 0;
    if (q.cut->role == CutRole::Frame) {
        rank = RoleOfSet(stage, q.cut->a) == Role::BossFigure ? 2 : 1;
    }
    const int allowed = (p.overLarger + 1) / 2 - 1 + (p.cut->role == CutRole::Shadow ? 0 : 1);
    if (rank > allowed) {
        return false;
    }
    // A bullet is drawn about its centre and keeps its whole frame.
    if (p.overLarger % 2 == 1 && RoleOfSet(stage, p.cut->a) != Role::Bullet) {
        const int w = std::min(p.rect.right(), q.rect.right()) - std::max(p.rect.x, q.rect.x);
        const int h = std::min(p.rect.bottom(), q.rect.bottom()) - std::max(p.rect.y, q.rect.y);
        return w * h * 2 >= p.rect.area();
    }
    return true;
}

// Room enough for a figure: an eighth of the inner area, a few pixels each
// way; any small ellipse still reads as a shadow.
bool Roomy(const Rect& box, const Rect& inner, bool shadow)
{
    const int minW = std::min(6, inner.w);
    const int minH = std::min(shadow ? 3 : 6, inner.h);
    return box.w >= minW && box.h >= minH && box.area() * (shadow ? 16 : 8) >= inner.area();
}

// Sets drawn in parts hold a picture group of their own in every ten frames.
bool SameAnimation(int set, int frame, int other)
{
    const bool parts = set == 176 || set == 180;
    return !parts || frame / 10 == other / 10;
}

std::vector<Planned> PlanCuts(const std::vector<PictureCut>& cuts, int stage)
{
    std::vector<Planned> items;
    for (const PictureCut& cut : cuts) {
        if (!CutKeepsMargin(cut, stage) || cut.w < 3 || cut.h < 3) {
            continue;
        }
        Planned p;
        p.cut = &cut;
        p.rect = {cut.x, cut.y, cut.w, cut.h};
        p.inner = {cut.x + 1, cut.y + 1, cut.w - 2, cut.h - 2};
        const DominantCut* dominant = DominantOf(cut, stage);
        p.dominant = dominant != nullptr;
        p.spares = dominant != nullptr ? dominant->spares : 0;
        p.kept = p.inner;
        items.push_back(p);
    }
    // Cuts lying under a dominant one show a slice of its picture.
    for (Planned& d : items) {
        if (!d.dominant) {
            continue;
        }
        for (Planned& p : items) {
            if (&p != &d && Overlaps(p.rect, d.rect) && !Inside(d.rect, p.rect)) {
                const int shared = (std::min(p.rect.right(), d.rect.right()) - std::max(p.rect.x, d.rect.x)) *
                                   (std::min(p.rect.bottom(), d.rect.bottom()) - std::max(p.rect.y, d.rect.y));
                if (shared * 2 >= p.rect.area()) {
                    p.active = false;
                    p.sharing = true;
                }
            }
        }
    }
    for (Planned& d : items) {
        if (!d.dominant || d.spares == 0) {
            continue;
        }
        auto crosses = [&](const Rect& box) {
            for (const Planned& q : items) {
                if (q.cut->a == d.spares && q.cut->role == CutRole::Frame && !q.sharing && Overlaps(q.rect, box)) {
                    return true;
                }
            }
            return false;
        };
        while (d.kept.w > 2 && d.kept.h > 2 && crosses(d.kept)) {
            d.kept = {d.kept.x + 1, d.kept.y + 1, d.kept.w - 2, d.kept.h - 2};
        }
    }
    // The staff roll re-cuts some loader frames narrower: there the frame's
    // figure is painted inside the roll call's rectangle, so both show it.
    for (Planned& r : items) {
        if (!r.cut->rollCall) {
            continue;
        }
        for (Planned& l : items) {
            if (!l.cut->rollCall && l.cut->role == CutRole::Frame && Inside(r.rect, l.rect)) {
                r.sharing = true;
                r.active = false;
                l.forced = true;
                l.box = r.inner;
            }
        }
    }
    // The loaders' frames first: the staff roll's cuts give way to them.
    for (;;) {
        Planned* crowded = nullptr;
        for (Planned& p : items) {
            if (!p.active || p.forced || p.cut->rollCall) {
                continue;
            }
            std::vector<Rect> obstacles;
            const bool bullet = p.cut->role == CutRole::Frame && RoleOfSet(stage, p.cut->a) == Role::Bullet;
            if (!p.dominant) {
                for (const Planned& q : items) {
                    if (&q == &p || !q.active || q.cut->rollCall || !Overlaps(p.rect, q.rect) ||
                        SameRect(p.rect, q.rect)) {
                        continue;
                    }
                    // A cut inside another keeps its figure; the outer one gives way.
                    const bool larger = q.rect.area() > p.rect.area() && MayPaintOver(p, q, stage);
                    if (q.dominant) {
                        obstacles.push_back(SameRect(q.kept, q.inner) ? q.rect : q.kept);
                    } else if (!(Inside(p.rect, q.rect) || larger)) {
                        obstacles.push_back(q.rect);
                    } else if (larger && !bullet) {
                        // Its black margin would cut through the figure (a
                        // bullet stays centred in its frame all the same).
                        obstacles.push_back({q.rect.x, q.rect.y, q.rect.w, 1});
                        obstacles.push_back({q.rect.x, q.rect.bottom() - 1, q.rect.w, 1});
                        obstacles.push_back({q.rect.x, q.rect.y, 1, q.rect.h});
                        obstacles.push_back({q.rect.right() - 1, q.rect.y, 1, q.rect.h});
                    }
                }
            }
            p.box = p.dominant ? p.kept : LargestFree(p.inner, obstacles);
            if (!Roomy(p.box, p.inner, p.cut->role == CutRole::Shadow) &&
                (crowded == nullptr || p.rect.area() > crowded->rect.area())) {
                crowded = &p;
            }
        }
        if (crowded == nullptr) {
            break;
        }
        // A small cut hemmed in by larger ones is treated as lying inside
        // them, step by step (see MayPaintOver): they keep their figures out
        // of it. Failing that, the cut shows what lies in it.
        if (crowded->overLarger < (crowded->cut->role == CutRole::Shadow ? 6 : 4)) {
            crowded->overLarger++;
        } else {
            crowded->active = false;
        }
    }
    // The frames of one set keep one place and size on the sheet, so that its
    // animation does not jump: each takes the part of its rectangle that is
    // free in all of them, where that is roomy. Frames from 60 on are single
    // pictures outside the animations.
    constexpr int SingleFrames = 60;
    for (Planned& p : items) {
        if (!p.active || p.forced || p.dominant || p.cut->rollCall || p.cut->role != CutRole::Frame ||
            p.cut->b >= SingleFrames || RoleOfSet(stage, p.cut->a) == Role::Bullet) {
            continue;   // bullets are drawn about their centres, each in its own frame
        }
        Rect common{p.box.x - p.rect.x, p.box.y - p.rect.y, p.box.w, p.box.h};
        for (const Planned& q : items) {
            if (q.active && !q.forced && !q.cut->rollCall && q.cut->role == CutRole::Frame && q.cut->a == p.cut->a &&
                q.cut->b < SingleFrames && q.rect.w == p.rect.w && q.rect.h == p.rect.h &&
                SameAnimation(p.cut->a, p.cut->b, q.cut->b)) {
                const int x0 = std::max(common.x, q.box.x - q.rect.x);
                const int y0 = std::max(common.y, q.box.y - q.rect.y);
                const int x1 = std::min(common.right(), q.box.right() - q.rect.x);
                const int y1 = std::min(common.bottom(), q.box.bottom() - q.rect.y);
                common = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            }
        }
        p.common = {p.rect.x + common.x, p.rect.y + common.y, common.w, common.h};
    }
    for (Planned& p : items) {
        if (p.common.w > 0 && Roomy(p.common, p.inner, false)) {
            p.box = p.common;
        }
    }
    // A roll-call rectangle holds whole figures: each loader figure it
    // overlaps moves wholly out of the roll call's rectangles, or, where that
    // would squeeze it to less than half, wholly into the one it overlaps
    // most, which then shows it. A shadow moves out wherever it keeps room.
    std::vector<int> adoptedFrames(items.size(), 0);
    for (Planned& l : items) {
        if (l.cut->rollCall || !l.active) {
            continue;
        }
        std::vector<Rect> rolls;
        int most = -1;
        int mostArea = 0;
        for (size_t i = 0; i < items.size(); i++) {
            const Planned& r = items[i];
            if (!r.cut->rollCall || r.sharing || !Overlaps(l.box, r.rect)) {
                continue;
            }
            rolls.push_back(r.rect);
            const int w = std::min(l.box.right(), r.inner.right()) - std::max(l.box.x, r.inner.x);
            const int h = std::min(l.box.bottom(), r.inner.bottom()) - std::max(l.box.y, r.inner.y);
            if (w > 0 && h > 0 && w * h > mostArea) {
                most = static_cast<int>(i);
                mostArea = w * h;
            }
        }
        if (rolls.empty()) {
            continue;
        }
        const bool shadow = l.cut->role == CutRole::Shadow;
        const Rect out = LargestFree(l.box, rolls);
        Rect in;
        if (most >= 0) {
            const Rect& r = items[static_cast<size_t>(most)].inner;
            in.x = std::max(l.box.x, r.x);
            in.y = std::max(l.box.y, r.y);
            in.w = std::min(l.box.right(), r.right()) - in.x;
            in.h = std::min(l.box.bottom(), r.bottom()) - in.y;
        }
        const bool goesOut = shadow || out.area() * 2 >= l.box.area() || !Roomy(in, l.inner, shadow);
        if ((goesOut && Roomy(out, l.inner, shadow)) || most < 0) {
            l.box = out;
        } else {
            l.box = in;
            adoptedFrames[static_cast<size_t>(most)] += shadow ? 0 : 1;
        }
    }
    for (size_t i = 0; i < items.size(); i++) {
        Planned& r = items[i];
        if (!r.cut->rollCall) {
            continue;
        }
        if (r.sharing || adoptedFrames[i] > 0) {
            r.active = false;
            continue;
        }
        std::vector<Rect> obstacles;
        for (const Planned& l : items) {
            if (!l.cut->rollCall && l.active && Overlaps(l.rect, r.rect)) {
                obstacles.push_back(l.rect);
            }
        }
        r.box = LargestFree(r.inner, obstacles);
        r.active = Roomy(r.box, r.inner, r.cut->role == CutRole::Shadow);
        if (!r.active) {
            // Hemmed in by loader frames: the figure goes where their own
            // figures leave their rectangles empty.
            obstacles.clear();
            for (const Planned& l : items) {
                if (!l.cut->rollCall && l.active && Overlaps(l.box, r.rect)) {
                    obstacles.push_back(l.box);
                }
            }
            r.box = LargestFree(r.inner, obstacles);
            r.active = Roomy(r.box, r.inner, r.cut->role == CutRole::Shadow);
        }
    }
    return items;
}

void PaintIntoBox(Canvas& c, const PictureCut& cut, const Rect& r, int stage)
{
    Box b;
    b.x = r.x;
    b.y = r.y;
    b.w = r.w;
    b.h = r.h;
    if (cut.role == CutRole::Shadow) {
        PaintShadow(c, b);
    } else if (cut.role == CutRole::Frame) {
        PaintFrameRole(c, b, cut, stage);
    } else {
        PaintShard(c, b, LookOfStage(stage), 0);
    }
}

// A cut without room of its own: its picture shows only around the cuts
// that lie in it, so each of those keeps its figure clean.
void PaintAroundOthers(Canvas& c, const Planned& p, const std::vector<Planned>& items, int stage)
{
    Canvas scratch;
    MakeCanvas(scratch, p.rect.w, p.rect.h);
    PictureCut local = *p.cut;
    local.x = 0;
    local.y = 0;
    PaintIntoBox(scratch, local, {1, 1, p.rect.w - 2, p.rect.h - 2}, stage);
    std::vector<Rect> holes;
    for (const Planned& q : items) {
        if ((q.active || q.cut->rollCall) && Overlaps(p.rect, q.rect)) {
            holes.push_back(q.rect);
        }
    }
    auto inHole = [&](int x, int y) {
        for (const Rect& r : holes) {
            if (x >= r.x && x < r.right() && y >= r.y && y < r.bottom()) {
                return true;
            }
        }
        return false;
    };
    int open = 0;
    for (int y = p.inner.y; y < p.inner.bottom(); y++) {
        for (int x = p.inner.x; x < p.inner.right(); x++) {
            open += !inHole(x, y);
        }
    }
    // Slivers between the other cuts would show as stray lines.
    if (open * 8 < p.inner.area()) {
        return;
    }
    for (int y = p.inner.y; y < p.inner.bottom(); y++) {
        for (int x = p.inner.x; x < p.inner.right(); x++) {
            const uint32_t colour = PixelAt(scratch, x - p.rect.x, y - p.rect.y);
            if (colour != 0 && !inHole(x, y)) {
                PutPixel(c, x, y, colour);
            }
        }
    }
}

}  // namespace

void PaintStageSheet(Canvas& c, const std::vector<PictureCut>& cuts, int stage)
{
    // The horizon pictures fill the screen's width edge to edge and tile
    // sideways, so they are painted to their borders, under everything.
    for (const PictureCut& cut : cuts) {
        if (!CutKeepsMargin(cut, stage)) {
            Box whole;
            whole.x = cut.x;
            whole.y = cut.y;
            whole.w = cut.w;
            whole.h = cut.h;
            SetClip(c, cut.x, cut.y, cut.w, cut.h);
            PaintFrameRole(c, whole, cut, stage);
            ResetClip(c);
        }
    }
    std::vector<Planned> items = PlanCuts(cuts, stage);
    std::vector<const Planned*> around;
    for (const Planned& p : items) {
        // A bullet under a dominant picture shows a slice of it, and its own
        // picture too in what its frame holds outside every other cut.
        const bool bulletUnder = p.sharing && p.cut->role == CutRole::Frame &&
                                 RoleOfSet(stage, p.cut->a) == Role::Bullet;
        if (!p.active && (!p.sharing || bulletUnder) && !p.cut->rollCall) {
            around.push_back(&p);
        }
    }
    std::stable_sort(around.begin(), around.end(),
                     [](const Planned* a, const Planned* b) { return a->rect.area() > b->rect.area(); });
    for (const Planned* p : around) {
        PaintAroundOthers(c, *p, items, stage);
    }
    for (bool shadows : {true, false}) {
        for (const Planned& p : items) {
            if (p.active && (p.cut->role == CutRole::Shadow) == shadows) {
                SetClip(c, p.box.x, p.box.y, p.box.w, p.box.h);
                PaintIntoBox(c, *p.cut, p.box, stage);
                ResetClip(c);
            }
        }
    }
    // Every loader's frame keeps its margin. The staff roll's rectangles are
    // clear at their edges anyway, as no figure crosses them.
    // A dominant picture keeps its figure whole: the margins of the cuts
    // across it stay out of it.
    std::vector<Rect> kept;
    for (const Planned& p : items) {
        if (p.dominant) {
            kept.push_back(p.kept);
        }
    }
    for (const Planned& p : items) {
        if (p.cut->rollCall || p.sharing) {
            continue;
        }
        std::vector<Rect> spared;
        for (const Rect& k : kept) {
            if (!p.dominant && Overlaps(p.rect, k)) {
                spared.push_back(k);
            }
        }
        if (spared.empty()) {
            ClearMargin(c, p.rect.x, p.rect.y, p.rect.w, p.rect.h);
            continue;
        }
        for (int y = p.rect.y; y < p.rect.bottom(); y++) {
            for (int x = p.rect.x; x < p.rect.right(); x++) {
                const bool edge = x == p.rect.x || y == p.rect.y || x == p.rect.right() - 1 || y == p.rect.bottom() - 1;
                bool inKept = false;
                for (const Rect& k : spared) {
                    inKept = inKept || (x >= k.x && x < k.right() && y >= k.y && y < k.bottom());
                }
                if (edge && !inKept) {
                    PutPixel(c, x, y, 0);
                }
            }
        }
    }
}
