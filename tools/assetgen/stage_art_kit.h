// What the stage-art painters share: the area a painter fills, the looks of
// the stages and of the boss characters, colour helpers and the painters
// of each kind of thing, split over stage_scenery.cpp, stage_creatures.cpp,
// stage_effects.cpp and portrait_art.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "assetgen/picture_canvas.h"

constexpr double ArtPi = 3.141592654;

// The area a painter fills: a cut less its margin.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double small() const { return w < h ? w : h; }
};

// ---- looks ----------------------------------------------------------------------

namespace Scenery {
constexpr int Meadow = 0;     // green hills under a morning sky
constexpr int Night = 1;      // moonlit hills, a village's lights
constexpr int Sky = 2;        // clouds over the sea
constexpr int Volcano = 3;    // black rock and lava under a red sky
constexpr int Cave = 4;       // a tunnel with crystals
constexpr int Ocean = 5;      // bright sea and islands
constexpr int Snow = 6;       // snowy peaks and pines
constexpr int Ruins = 7;      // a city's broken towers at dusk
constexpr int Forest = 8;     // giant trees
constexpr int Canyon = 9;     // mesas in a desert
constexpr int Swamp = 10;     // dead trees in fog
constexpr int Temple = 11;    // floating islands and columns above the clouds
constexpr int Beach = 12;     // sand, palms and sea
constexpr int Blossom = 13;   // blossom trees and a pagoda
constexpr int Deep = 14;      // under the sea
constexpr int Fortress = 15;  // battlements against a burning sky
constexpr int Dusk = 16;      // spires under a great moon
constexpr int Aurora = 17;    // crystal plains under an aurora
constexpr int Cosmos = 18;    // stars, a nebula and a planet
constexpr int Sunset = 19;    // a quiet meadow at sunset
}

namespace Family {
constexpr int Fairy = 0;
constexpr int Bat = 1;
constexpr int Bird = 2;
constexpr int Flame = 3;
constexpr int Drone = 4;
constexpr int Crystal = 5;
constexpr int Insect = 6;
constexpr int Jelly = 7;
constexpr int Ghost = 8;
constexpr int Star = 9;
constexpr int Butterfly = 10;
}

namespace Props {
constexpr int Wood = 0;
constexpr int Stone = 1;
constexpr int Marble = 2;
constexpr int Basalt = 3;
constexpr int Rock = 4;
constexpr int Ice = 5;
constexpr int Metal = 6;
constexpr int Bamboo = 7;
constexpr int Sandstone = 8;
constexpr int Moss = 9;
constexpr int Lacquer = 10;
constexpr int Coral = 11;
constexpr int Iron = 12;
constexpr int Gothic = 13;
constexpr int Crystal = 14;
}

struct StageLook {
    int scenery;
    uint32_t skyTop, skyBottom;   // the backdrop's sky, top to horizon
    uint32_t far, farLight;       // far land, its lit edge
    uint32_t near, nearLight;     // near land, its lit edge
    uint32_t ground;              // the land at the horizon line
    int family;                   // shape of the small enemies
    uint32_t body, bodyLight, accent, glow;
    int props;                    // material of posts, bars and blocks
    uint32_t stone, stoneLight, trim;
};
const StageLook& LookOfStage(int stage);

namespace HairStyle {
constexpr int Long = 0;
constexpr int Short = 1;
constexpr int Twin = 2;
constexpr int Bun = 3;
constexpr int Wild = 4;
constexpr int Braid = 5;
}

namespace Headwear {
constexpr int None = 0;
constexpr int WitchHat = 1;
constexpr int Halo = 2;
constexpr int Horns = 3;
constexpr int Crown = 4;
constexpr int Bow = 5;
constexpr int Ears = 6;
constexpr int Hood = 7;
constexpr int Circlet = 8;
}

namespace Wings {
constexpr int None = 0;
constexpr int Feather = 1;
constexpr int Bat = 2;
constexpr int Crystal = 3;
constexpr int Flame = 4;
constexpr int Fin = 5;
constexpr int Mech = 6;
}

struct CharacterLook {
    uint32_t hair, dress, trim, eyes, aura;
    int hairStyle;
    int headwear;
    int wings;
};
// Bosses 2 to 18; 0 is the heroine, anything else a stage's plain minion.
const CharacterLook& LookOfBoss(int boss);

// A character's pose in one animation frame.
struct FigurePose {
    double bob = 0;       // pixels down
    double arms = 0;      // 0 at the sides .. 1 raised wide
    double flutter = 0;   // -1 .. 1: hair, skirt and wings swing
    double lean = 0;      // pixels the upper body leans right
    bool casting = false; // a glow between the hands
    bool back = false;    // seen from behind
};

// ---- colour and noise -------------------------------------------------------------

uint32_t Darker(uint32_t colour, int percent);
uint32_t Lighter(uint32_t colour, int percent);
uint32_t Hsv(double hue, double saturation, double value);   // hue in degrees
int ArtNoise(int x, int y, int seed);                         // 0..255
// Smooth value noise with period 'period' in x, 0..1.
double PeriodicNoise(double x, int period, int seed);

// ---- shapes -------------------------------------------------------------------------

uint32_t Outline(uint32_t colour);   // the dark rim of a shape of this colour
// A ball with a dark rim, shaded from the upper left.
void Ball(Canvas& c, double x, double y, double rx, double ry, uint32_t colour);
void Eye(Canvas& c, double x, double y, double r, uint32_t iris);
// A wing from the shoulder (sx, sy) to the tip, a fan of 'ribs' feathers.
void Wing(Canvas& c, double sx, double sy, double tx, double ty, double spread, int ribs, uint32_t colour,
          uint32_t edge);
// Bands of shading across a column (light from the left) or a beam (from above).
void ShadedColumn(Canvas& c, double x, double y, double w, double h, uint32_t base, uint32_t light);
void ShadedBeam(Canvas& c, double x, double y, double w, double h, uint32_t base, uint32_t light);

// ---- painters ---------------------------------------------------------------------

// Scenery (stage_scenery.cpp).
void PaintBackdrop(Canvas& c, const Box& b, const StageLook& look, int scenery);
void PaintFarStrip(Canvas& c, const Box& b, const StageLook& look, int scenery);
void PaintNearStrip(Canvas& c, const Box& b, const StageLook& look, int scenery);
void PaintTallTarget(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintPost(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintBar(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintBlock(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintBush(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintCrate(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintWall(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintRampGate(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintNest(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintFallingBlock(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintPillarPiece(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintShadow(Canvas& c, const Box& b);

// Creatures and bosses (stage_creatures.cpp).
void PaintSmallEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame);
void PaintGunPod(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintCrawler(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintCharacterFigure(Canvas& c, const Box& b, const CharacterLook& look, const FigurePose& pose);
void PaintBossFrame(Canvas& c, const Box& b, const StageLook& look, int boss, int frame);
void PaintCarrier(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintTank(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintTankGun(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintCore(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintPod(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintSerpent(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintCarrierMachine(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintChainSegment(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintPostRider(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintPodShip(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintTetherPod(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintClawForm(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintHoppingBomb(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintLeader(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintWingman(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintRingSegment(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintDiver(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintChainCreature(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintBoxUnits(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintShooterChain(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintMine(Canvas& c, const Box& b, const StageLook& look, int frame, int kind);
void PaintDropper(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintEmblem(Canvas& c, const Box& b, const StageLook& look, int frame);

// Bullets, items, effects and mounts (stage_effects.cpp).
void PaintBullet(Canvas& c, const Box& b, const StageLook& look, int set, int frame);
void PaintBeam(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintBonusItem(Canvas& c, const Box& b, int frame);
void PaintOrbiter(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintTracks(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintSparkle(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintMandala(Canvas& c, const Box& b, uint32_t colour, int frame);
void PaintAura(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintPortal(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintShard(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintMarker(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintZoomBomb(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintArmShot(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintGreatOrb(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintCelestial(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintStrike(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintReward(Canvas& c, const Box& b, int frame);
void PaintFlyingMount(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintVehicle(Canvas& c, const Box& b, const StageLook& look, int frame);
void PaintTransfer(Canvas& c, const Box& b, int frame);
void PaintSheetBanner(Canvas& c, const Box& b);
// An attack-name banner in the rectangle (x, y, w, h), margin included: a
// plate shaded from 'left' to 'right' with an 'edge' outline and the name
// centred on it. Its left end stays clear: while the banner rests under the
// attack timer, the timer's running digit stands over those columns.
void PaintBannerPlate(Canvas& c, int x, int y, int w, int h, uint32_t left, uint32_t right, uint32_t edge,
                      const std::string& name, uint32_t ink);

// The heroine seen from behind, 40 x 68 (pictures.cpp).
void PaintHeroine(Canvas& c, int x, int y, double lean, double flutter, bool tumbling);

// Portraits and magic circles (portrait_art.cpp).
void PaintCharacterPortrait(Canvas& c, const Box& b, const CharacterLook& look, bool wide);
void PaintMagicCircle(Canvas& c, const Box& b, uint32_t colour, uint32_t second, int points, int seed);
