// Sprite sets and the loading of numbered graphics sets.
#pragma once

namespace GraphicsSet {
constexpr int Logo = 0;
constexpr int Title = 1;
constexpr int Stage1 = 10;
constexpr int Stage2 = 11;
constexpr int Stage3 = 12;
constexpr int Stage4 = 13;
constexpr int Stage5 = 14;
constexpr int Stage6 = 15;
constexpr int Stage7 = 16;
constexpr int Stage8 = 17;
constexpr int Stage9 = 18;
constexpr int Stage10 = 19;
constexpr int Stage11 = 20;
constexpr int Stage12 = 21;
constexpr int Stage13 = 22;
constexpr int Stage14 = 23;
constexpr int Stage15 = 24;
constexpr int Stage16 = 25;
constexpr int Stage17 = 26;
constexpr int Stage18 = 27;
constexpr int Menus = Stage1;              // the menus share stage 1's set
constexpr int FinalStageBosses = 107;      // loaded as Stage18
constexpr int StaffRollAlias = 106;        // loaded as Stage99
constexpr int Stage99 = 108;               // the staff roll
}

constexpr int SpriteSetFrames = 63;
constexpr int SpriteSetCount = 200;
constexpr int ShotSpriteSetCount = 10;
constexpr int GroundStripRows = 220;
constexpr int BannerRows = 18;
constexpr int BannerColumns = 8;

// Sizes, boxes, centres and radii in fine units (pixels x 8), except the
// widths and heights of the horizon sets 7, 8 and 9, which are pixels.
struct SpriteSet {
    int frames[SpriteSetFrames];
    int shadow;
    int width;
    int height;
    int hitFlag;
    int hitX1;
    int hitY1;
    int hitX2;
    int hitY2;
    int centreX;
    int centreY;
    int radius;
    int shadowHeight;
};
static_assert(sizeof(SpriteSet) == 75 * sizeof(int));

// Ten-word blocks inside SpriteSet.frames of the multi-part sets.
namespace SpriteSetPart {
constexpr int Words = 10;
constexpr int Width = 5;
constexpr int Height = 6;
constexpr int ShadowWidth = 7;
constexpr int ShadowHeight = 8;
constexpr int Shadow = 9;
}

namespace SizeRule {
constexpr int Centred = 0;
constexpr int Corner = 1;
constexpr int CornerRadiusHeight = 2;   // Corner with the radius from the height
constexpr int CornerLessOne = 3;
constexpr int Enlarged = 4;
constexpr int Inset = 5;
constexpr int PixelsOnly = 6;
constexpr int Unsized = 7;
constexpr int CornerNoCentre = 8;
}

namespace SpriteSetId {
constexpr int Logo = 1;
constexpr int TitlePicture = 2;
constexpr int TitleScreen = 3;
constexpr int TitleMenuEntry = 5;
constexpr int ScoreWatcher = 13;
constexpr int Debris = 26;
constexpr int Explosion = 27;
constexpr int GroundExplosion = 28;
constexpr int CancelSpark = 29;
constexpr int PlayerShip = 34;
constexpr int PlayerCrash = 35;
constexpr int DroppedItem = 36;
constexpr int FlashRing = 109;
constexpr int EnemyBulletD = 113;
constexpr int AttackNameBanner = 118;
constexpr int CutInPortrait = 195;
}

extern SpriteSet SpriteSetTable[SpriteSetCount];
extern SpriteSet ShotSpriteSetTable[ShotSpriteSetCount];
extern int GroundStripHandles[2][GroundStripRows];
extern int SpellCardBanners[BannerRows][BannerColumns];

// Measures the set's size (and its shadow's, unless there is none) and fills
// the words after the frames by the rule. shadowWidthKept: the shadow gives
// only the shadow height. A picture that is missing measures as 0.
void MeasureSpriteSet(SpriteSet& set, int measuredFrame, bool measureShadow, bool shadowWidthKept,
                      int rule);
// Fills the hit flag, box, centre and radius from width and height by the rule.
void FillByRule(SpriteSet& set, int rule);
// Cuts count frames of w x h from (x, y), each step (dx, dy) further on.
void CutFrameRun(SpriteSet& set, int firstFrame, int count, int sheet, int x, int y, int w, int h,
                 int dx, int dy);

// The title picture the system locale asks for.
const char* TitlePicturePath();

void LoadSystemGraphics();
void LoadTitleGraphics();
void LoadLogoGraphics();
// Empties every sprite set, then fills the set's sheets.
void LoadGraphicsSet(int set);
// The same loads over the sprite sets as they stand (for checking what the
// loaders write and what they leave alone).
void FillGraphicsSet(int set);

// The loaders set 27 runs for a final-stage controller state: the stage whose
// boss part follows the common part (1-17), FinalBossPartStage16Second,
// FinalBossPartWholeSheet (stage 18's whole sheet alone) or
// FinalBossPartNone (the common part alone).
constexpr int FinalBossPartStage16Second = 116;
constexpr int FinalBossPartWholeSheet = 0;
constexpr int FinalBossPartNone = -1;
int FinalStageBossPart(int controllerState);

// Stage loaders (stage_loaders.cpp).
void LoadStage01Graphics(int bossPartOnly);
void LoadStage02Graphics(int bossPartOnly);
void LoadStage03Graphics(int bossPartOnly);
void LoadStage04Graphics(int bossPartOnly);
void LoadStage05Graphics(int bossPartOnly);
void LoadStage06Graphics(int bossPartOnly);
void LoadStage07Graphics(int bossPartOnly);
void LoadStage08Graphics(int bossPartOnly);
void LoadStage09Graphics(int bossPartOnly);
void LoadStage10Graphics(int bossPartOnly);
void LoadStage11Graphics(int bossPartOnly);
void LoadStage12Graphics(int bossPartOnly);
void LoadStage13Graphics(int bossPartOnly);
void LoadStage14Graphics(int bossPartOnly);
void LoadStage15Graphics(int bossPartOnly);
void LoadStage16Graphics(int bossPartOnly);
void LoadStage16SecondBossGraphics();
void LoadStage17Graphics(int bossPartOnly);
void LoadStage18Graphics(int bossPartOnly);
void LoadStage99Graphics(int ignored);
// The final-stage controller's state word, read when set 27 loads.
int ReadFinalStageControllerState();
