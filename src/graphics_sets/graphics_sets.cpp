/*
 * Fills the sprite set tables from the picture files. LoadGraphicsSet zeroes every set, then
 * FillGraphicsSet deletes all images, cuts the shared system sheet (fonts, HUD, player ship,
 * explosions, a shot, ground strips and spell card banners), and then loads the requested set on
 * top. MeasureSpriteSet turns a frame's pixel size into a width and height 8 times larger, then
 * lets FillByRule derive the hit box, centre and radius from those. The final stage asks
 * FinalStageBossPart, using the stage controller's state, which earlier boss's pictures to add. A
 * message is reported once when a set loads without changing the picture count.
 */
#include "graphics_sets/graphics_sets.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/bitmap_text.h"
#include "framework/game_loop.h"
#include "objects/object_pool.h"
#include "platform/locale.h"
#include "platform/platform.h"

SpriteSet SpriteSetTable[SpriteSetCount];
SpriteSet ShotSpriteSetTable[ShotSpriteSetCount];
int GroundStripHandles[2][GroundStripRows];
int SpellCardBanners[BannerRows][BannerColumns];

int ReadFinalStageControllerState()
{
    // A stale holder reads as state 0, which loads stage 1's boss.
    const GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
    // When ObjectOfKind finds no stage controller, this also returns 0.
    return controller != nullptr ? controller->state : 0;
}

// Take debris measured at 61 by 61 pixels, so w = h = 488. Centred gives a hit box from -244 to
// 244 with hitFlag 1, centre (244, 244) and radius 244. CornerNoCentre leaves centre and radius as
// they were. CornerRadiusHeight takes the radius from the height. An unknown rule changes nothing.
void FillByRule(SpriteSet& set, int rule)
{
    const int w = set.width;
    const int h = set.height;
    switch (rule) {
    case SizeRule::Centred:
        set.hitFlag = 1;
        set.hitX1 = -w / 2;
        set.hitY1 = -h / 2;
        set.hitX2 = w / 2;
        set.hitY2 = h / 2;
        break;
    case SizeRule::Corner:
    case SizeRule::CornerRadiusHeight:
    case SizeRule::CornerNoCentre:
        set.hitFlag = 0;
        set.hitX1 = 0;
        set.hitY1 = 0;
        set.hitX2 = w;
        set.hitY2 = h;
        break;
    case SizeRule::CornerLessOne:
        set.hitFlag = 0;
        set.hitX1 = 0;
        set.hitY1 = 0;
        set.hitX2 = w - 1;
        set.hitY2 = h - 1;
        break;
    case SizeRule::Enlarged:
        set.hitFlag = 0;
        set.hitX1 = -w / 3;
        set.hitY1 = -h / 3;
        set.hitX2 = w + w / 3;
        set.hitY2 = h + h / 3;
        break;
    case SizeRule::Inset:
        set.hitFlag = 0;
        set.hitX1 = 160;
        set.hitY1 = 160;
        set.hitX2 = w - 160;
        set.hitY2 = h - 160;
        break;
    default:
        return;
    }
    if (rule == SizeRule::CornerNoCentre) {
        return;
    }
    set.centreX = w / 2;
    set.centreY = h / 2;
    set.radius = rule == SizeRule::CornerRadiusHeight ? h / 2 : w / 2;
}

namespace {

// Any failure of the locale lookup, or any country name but "Japan", selects the English title
// picture.
bool IsJapaneseSystem()
{
    char country[260];
    return GetLocaleCountryName(country, sizeof country) == 0 && std::strcmp(country, "Japan") == 0;
}

// Fonts 0 to 5 are 7 by 9 glyphs side by side, one row per font at y 969+9f. Font 6 uses a
// 13-column grid of 16 by 21 cells on an 18 by 23 pitch, so glyph 14 is cut at (19, 817). Font 7
// glyph 0 is the same cell as font 6 glyph 0. Fonts 8 and 9 are 48 glyphs each, in 16 columns.
void LoadFonts(int sheet)
{
    for (int f = 0; f < 6; f++) {
        for (int g = 0; g < GlyphCount; g++) {
            FontGlyphs[f][g] = CutImage(7 * g, 969 + 9 * f, 7, 9, sheet);
        }
    }
    for (int g = 0; g <= 38; g++) {
        FontGlyphs[6][g] = CutImage(1 + 18 * (g % 13), 794 + 23 * (g / 13), 16, 21, sheet);
    }
    FontGlyphs[6][39] = CutImage(275, 794, 16, 21, sheet);
    FontGlyphs[6][42] = CutImage(362, 793, 16, 21, sheet);
    FontGlyphs[7][0] = CutImage(1, 794, 16, 21, sheet);
    for (int g = 1; g <= 40; g++) {
        FontGlyphs[7][g] =
            CutImage(834 + 18 * ((g - 1) % 10), 60 + 23 * ((g - 1) / 10), 16, 21, sheet);
    }
    FontGlyphs[7][42] = CutImage(996, 129, 16, 21, sheet);
    for (int f = 8; f <= 9; f++) {
        const int top = f == 8 ? 151 : 199;
        for (int g = 0; g <= 47; g++) {
            FontGlyphs[f][g] = CutImage(833 + 12 * (g % 16), top + 16 * (g / 16), 11, 15, sheet);
        }
    }
}

void LoadPlayerShip(int sheet)
{
    // Frames 0 to 39 are ten columns of four, with frame index 4c+r. Frames 40 to 43 run right
    // along y 717. Frames 44 to 47 climb upward 69 pixels at a time from y 648, so frame 47, the
    // one measured, sits at (246, 441).
    SpriteSet& ship = SpriteSetTable[SpriteSetId::PlayerShip];
    for (int c = 0; c < 10; c++) {
        for (int r = 0; r < 4; r++) {
            ship.frames[4 * c + r] = CutImage(41 * c, 441 + 69 * r, 40, 68, sheet);
        }
    }
    CutFrameRun(ship, 40, 4, sheet, 0, 717, 40, 68, 41, 0);
    CutFrameRun(ship, 44, 4, sheet, 246, 648, 40, 68, 0, -69);
    ship.shadow = CutImage(235, 796, 40, 16, sheet);
    MeasureSpriteSet(ship, 47, false, false, SizeRule::CornerRadiusHeight);
    // The crash set is copied after measuring, so it has the ship's frames, shadow and sizes. A 40
    // by 68 frame gives width 320, height 544, centre (160, 272) and radius 272.
    SpriteSetTable[SpriteSetId::PlayerCrash] = ship;
}

}  // namespace

// measuredFrame must index a loaded frame. PixelsOnly stores the raw pixel size and builds no hit
// box. With measureShadow set, shadowHeight is 8 times the shadow's height, and the width comes
// from the shadow unless shadowWidthKept is true.
void MeasureSpriteSet(SpriteSet& set, int measuredFrame, bool measureShadow, bool shadowWidthKept,
                      int rule)
{
    if (rule == SizeRule::Unsized) {
        return;
    }
    int w = 0;
    int h = 0;
    GetImageSize(set.frames[measuredFrame], &w, &h);
    if (rule == SizeRule::PixelsOnly) {
        set.width = w;
        set.height = h;
        return;
    }
    set.width = 8 * w;
    set.height = 8 * h;
    if (measureShadow) {
        int sw = 0;
        int sh = 0;
        GetImageSize(set.shadow, &sw, &sh);
        if (!shadowWidthKept) {
            set.width = 8 * sw;
        }
        set.shadowHeight = 8 * sh;
    }
    FillByRule(set, rule);
}

// The run stops at SpriteSetFrames, so a long run cannot write past the frames array. For example,
// the debris run cuts frame i at y 455+64i, giving 455, 519, 583 and 647.
void CutFrameRun(SpriteSet& set, int firstFrame, int count, int sheet, int x, int y, int w, int h,
                 int dx, int dy)
{
    for (int i = 0; i < count && firstFrame + i < SpriteSetFrames; i++) {
        set.frames[firstFrame + i] = CutImage(x + i * dx, y + i * dy, w, h, sheet);
    }
}

const char* TitlePicturePath()
{
    return IsJapaneseSystem() ? "image\\ZV_title_alpha.bmp" : "image\\ZV_title_english.bmp";
}

// The system sheet is loaded again on every call, and every set goes through this function first.
// Per-set loaders can therefore overwrite anything cut here, as the title loader does with
// TitleScreen.
void LoadSystemGraphics()
{
    const int sheet = LoadImageFile("image\\ZV_system.bmp");
    LoadFonts(sheet);

    SpriteSetTable[SpriteSetId::TitlePicture].frames[0] = LoadImageFile(TitlePicturePath());

    SpriteSetTable[SpriteSetId::TitleScreen].frames[0] = CutImage(0, 863, 220, 103, sheet);

    SpriteSet& hud = SpriteSetTable[SpriteSetId::ScoreWatcher];
    hud.frames[0] = CutImage(442, 1012, 27, 12, sheet);
    hud.frames[1] = CutImage(470, 1012, 42, 12, sheet);
    hud.frames[2] = CutImage(407, 1005, 8, 19, sheet);
    hud.frames[3] = CutImage(416, 1014, 7, 10, sheet);

    SpriteSet& debris = SpriteSetTable[SpriteSetId::Debris];
    CutFrameRun(debris, 0, 4, sheet, 414, 455, 61, 61, 0, 64);
    MeasureSpriteSet(debris, 3, false, false, SizeRule::Centred);

    SpriteSet& explosion = SpriteSetTable[SpriteSetId::Explosion];
    // The blast animates over 7 frames and the sheet has 4: the rest draw nothing.
    std::fill(std::begin(explosion.frames), std::end(explosion.frames), -1);
    CutFrameRun(explosion, 0, 4, sheet, 413, 710, 99, 63, 0, 64);
    MeasureSpriteSet(explosion, 3, false, false, SizeRule::CornerLessOne);

    SpriteSet& groundExplosion = SpriteSetTable[SpriteSetId::GroundExplosion];
    CutFrameRun(groundExplosion, 0, 4, sheet, 513, 344, 123, 240, 124, 0);
    MeasureSpriteSet(groundExplosion, 3, false, false, SizeRule::CornerLessOne);

    SpriteSet& spark = SpriteSetTable[SpriteSetId::CancelSpark];
    CutFrameRun(spark, 0, 4, sheet, 953, 736, 71, 71, 0, 72);
    MeasureSpriteSet(spark, 3, false, false, SizeRule::Centred);

    LoadPlayerShip(sheet);

    SpriteSet& item = SpriteSetTable[SpriteSetId::DroppedItem];
    item.frames[0] = CutImage(410, 441, 59, 12, sheet);
    MeasureSpriteSet(item, 0, false, false, SizeRule::Centred);

    SpriteSet& ring = SpriteSetTable[SpriteSetId::FlashRing];
    ring.frames[0] = LoadImageFile("image\\ZV_magiccircle_big1.bmp");
    ring.frames[1] = LoadImageFile("image\\ZV_magiccircle_big2.bmp");
    ring.frames[2] = LoadImageFile("image\\ZV_magiccircle_big3.bmp");
    ring.frames[3] = LoadImageFile("image\\ZV_magiccircle_big4.bmp");
    MeasureSpriteSet(ring, 0, false, false, SizeRule::Centred);

    SpriteSet& shot = ShotSpriteSetTable[1];
    CutFrameRun(shot, 0, 4, sheet, 295, 793, 65, 32, 0, 35);
    shot.shadow = CutImage(295, 933, 65, 19, sheet);
    // The 65 by 32 frames and the 65 by 19 shadow give width 520, height 256 and shadowHeight 152.
    // Enlarged then yields a hit box from (-173, -85) to (693, 341).
    MeasureSpriteSet(shot, 3, true, false, SizeRule::Enlarged);

    for (int i = 0; i < 2; i++) {
        for (int j = 0; j < GroundStripRows; j++) {
            // Row j of strip i is the single 512-pixel line at y GroundStripRows*i + j of the
            // sheet.
            GroundStripHandles[i][j] = CutImage(0, GroundStripRows * i + j, 512, 1, sheet);
        }
    }

    const int banners = LoadImageFile("image\\ZV_spellcardlist.bmp");
    for (int r = 0; r < BannerRows; r++) {
        for (int c = 0; c < BannerColumns; c++) {
            // Each banner is a 161 by 14 cell, with row r at y 14r and column c at x 161c of the
            // banner picture.
            SpellCardBanners[r][c] = CutImage(161 * c, 14 * r, 161, 14, banners);
        }
    }
}

void LoadTitleGraphics()
{
    const int sheet = LoadImageFile("image\\ZV_system.bmp");

    SpriteSet& panel = SpriteSetTable[SpriteSetId::TitleScreen];
    // This replaces the 220 by 103 TitleScreen frame that LoadSystemGraphics cut just before.
    panel.frames[0] = CutImage(512, 0, 320, 137, sheet);
    MeasureSpriteSet(panel, 0, false, false, SizeRule::CornerRadiusHeight);

    SpriteSet& entries = SpriteSetTable[SpriteSetId::TitleMenuEntry];
    CutFrameRun(entries, 0, 5, sheet, 512, 140, 320, 16, 0, 17);
    MeasureSpriteSet(entries, 0, false, false, SizeRule::CornerRadiusHeight);

    SpriteSet& bullet = SpriteSetTable[SpriteSetId::EnemyBulletD];
    CutFrameRun(bullet, 0, 6, sheet, 513, 241, 45, 45, 48, 0);
    bullet.shadow = CutImage(513, 287, 45, 22, sheet);
    MeasureSpriteSet(bullet, 0, true, false, SizeRule::Centred);

    SpriteSet& portrait = SpriteSetTable[SpriteSetId::CutInPortrait];
    portrait.frames[0] = LoadImageFile("image\\ZV_cutin_kelsby.bmp");
    MeasureSpriteSet(portrait, 0, false, false, SizeRule::Centred);
}

void LoadLogoGraphics()
{
    SpriteSet& logo = SpriteSetTable[SpriteSetId::Logo];
    logo.frames[0] = LoadImageFile("LOGO\\logo_qbt.bmp");
    MeasureSpriteSet(logo, 0, false, false, SizeRule::CornerRadiusHeight);
}

// States come in pairs: 1 and 2 give stage 1, 3 and 4 give stage 2, 31 and 32 give
// FinalBossPartStage16Second, and 33 and 34 give 17. States 50 and 51 give 14. State 0 and any
// value not listed give 1.
int FinalStageBossPart(int controllerState)
{
    static const int BossStages[17] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17,
                                       FinalBossPartStage16Second, 17};
    if (controllerState == 50 || controllerState == 51) {
        return 14;
    }
    if (controllerState >= 1 && controllerState <= 34) {
        return BossStages[(controllerState - 1) / 2];
    }
    if (controllerState == 35 || controllerState == 36) {
        return FinalBossPartWholeSheet;
    }
    if (controllerState == 37 || controllerState == 38) {
        return FinalBossPartNone;
    }
    return 1;
}

namespace {

void LoadStageBossPart(int stage)
{
    // FinalBossPartNone and any other unlisted part load nothing beyond the final stage's own
    // pictures.
    switch (stage) {
    case 1: LoadStage01Graphics(1); break;
    case 2: LoadStage02Graphics(1); break;
    case 3: LoadStage03Graphics(1); break;
    case 4: LoadStage04Graphics(1); break;
    case 5: LoadStage05Graphics(1); break;
    case 7: LoadStage07Graphics(1); break;
    case 8: LoadStage08Graphics(1); break;
    case 9: LoadStage09Graphics(1); break;
    case 10: LoadStage10Graphics(1); break;
    case 11: LoadStage11Graphics(1); break;
    case 12: LoadStage12Graphics(1); break;
    case 14: LoadStage14Graphics(1); break;
    case 15: LoadStage15Graphics(1); break;
    case 16: LoadStage16Graphics(1); break;
    case 17: LoadStage17Graphics(1); break;
    case FinalBossPartStage16Second: LoadStage16SecondBossGraphics(); break;
    default: break;
    }
}

void LoadFinalStage()
{
    // The whole-sheet part loads stage 18 with argument 0 and nothing else. Every other part loads
    // stage 18 with argument 1 and then the chosen boss's pictures.
    const int part = FinalStageBossPart(ReadFinalStageControllerState());
    if (part == FinalBossPartWholeSheet) {
        LoadStage18Graphics(0);
        return;
    }
    LoadStage18Graphics(1);
    LoadStageBossPart(part);
}

}  // namespace

void LoadGraphicsSet(int set)
{
    // Every set starts empty, as at start-up: a kind the new sheets do not
    // cut must not keep the size an earlier sheet gave it, or a replay would
    // play differently after another stage was played.
    std::memset(static_cast<void*>(SpriteSetTable), 0, sizeof SpriteSetTable);
    FillGraphicsSet(set);
}

namespace {

// Said once while no set finds its pictures, and again should that happen
// after a set that did.
bool NoPicturesReported = false;

// The count taken before the load is compared with the count after it. A set that changes the
// count clears the flag, so a later set that changes nothing is reported again.
void ReportSetWithoutPictures(int loadedBefore)
{
    if (CountLoadedPictures() != loadedBefore) {
        NoPicturesReported = false;
    } else if (!NoPicturesReported) {
        ReportNoPictures();
        NoPicturesReported = true;
    }
}

}  // namespace

void FillGraphicsSet(int set)
{
    // The count has to be read before DeleteAllImages, because it is the baseline that
    // ReportSetWithoutPictures compares against.
    const int loadedBefore = CountLoadedPictures();
    DeleteAllImages();
    LoadSystemGraphics();
    switch (set) {
    case GraphicsSet::Logo: LoadLogoGraphics(); break;
    case GraphicsSet::Title: LoadTitleGraphics(); break;
    case GraphicsSet::Stage1: LoadStage01Graphics(0); break;
    case GraphicsSet::Stage2: LoadStage02Graphics(0); break;
    case GraphicsSet::Stage3: LoadStage03Graphics(0); break;
    case GraphicsSet::Stage4: LoadStage04Graphics(0); break;
    case GraphicsSet::Stage5: LoadStage05Graphics(0); break;
    case GraphicsSet::Stage6: LoadStage06Graphics(0); break;
    case GraphicsSet::Stage7: LoadStage07Graphics(0); break;
    case GraphicsSet::Stage8: LoadStage08Graphics(0); break;
    case GraphicsSet::Stage9: LoadStage09Graphics(0); break;
    case GraphicsSet::Stage10: LoadStage10Graphics(0); break;
    case GraphicsSet::Stage11: LoadStage11Graphics(0); break;
    case GraphicsSet::Stage12: LoadStage12Graphics(0); break;
    case GraphicsSet::Stage13: LoadStage13Graphics(0); break;
    case GraphicsSet::Stage14: LoadStage14Graphics(0); break;
    case GraphicsSet::Stage15: LoadStage15Graphics(0); break;
    case GraphicsSet::Stage16: LoadStage16Graphics(0); break;
    case GraphicsSet::Stage17: LoadStage17Graphics(0); break;
    case GraphicsSet::Stage18:
    case GraphicsSet::FinalStageBosses: LoadFinalStage(); break;
    case GraphicsSet::StaffRollAlias:
    case GraphicsSet::Stage99: LoadStage99Graphics(0); break;
    // An unknown set loads only the system graphics, yet LoadedGraphicsSet still records it.
    default: break;
    }
    ReportSetWithoutPictures(loadedBefore);
    LoadedGraphicsSet = set;
}
