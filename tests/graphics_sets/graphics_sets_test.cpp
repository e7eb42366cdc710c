/*
 * Tests for loading graphics sets from the generated asset folder, checked through the tables a
 * load fills: SpriteSetTable, ShotSpriteSetTable, FontGlyphs, GroundStripHandles and
 * SpellCardBanners. Each test starts with a fresh platform in that folder, calls LoadGraphicsSet
 * and then reads sizes, hit boxes and image handles, or looks up pixels through LookupImage. For
 * the layout checks, an ImageRecorder is installed around a load so that each picture load and
 * each cut gets a placeholder image and a record keyed by its handle. The recorder must be
 * installed before LoadGraphicsSet and removed after it, or later loads would keep producing
 * placeholders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/bitmap_text.h"
#include "framework/game_loop.h"
#include "graphics_sets/graphics_sets.h"
#include "platform/image_recording.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs in the generated asset folder.
class GraphicsSetsTest : public ::testing::Test {
protected:
    // Saves the working folder before changing it so TearDown can go back. LC_ALL is saved because
    // several tests overwrite it.
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(ZV_ASSET_DIR);
        StartFreshPlatform();
        // Copied into a std::string, because the pointer getenv returns may not stay valid after a
        // later setenv.
        savedLocale = std::getenv("LC_ALL") != nullptr ? std::getenv("LC_ALL") : "";
        hadLocale = std::getenv("LC_ALL") != nullptr;
    }
    // Puts LC_ALL back, or removes it if it was unset, so locale tests don't leak into later ones.
    // The working folder is restored last, after the images and the platform are gone.
    void TearDown() override
    {
        if (hadLocale) {
            setenv("LC_ALL", savedLocale.c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        DeleteAllImages();
        ShutDownPlatform();
        fs::current_path(previous);
    }

    // Compares all four hit-box corners of a set, tagging each failure with name.
    static void ExpectBox(const SpriteSet& s, int x1, int y1, int x2, int y2, const char* name)
    {
        EXPECT_EQ(s.hitX1, x1) << name;
        EXPECT_EQ(s.hitY1, y1) << name;
        EXPECT_EQ(s.hitX2, x2) << name;
        EXPECT_EQ(s.hitY2, y2) << name;
    }

    // hadLocale is needed because an empty savedLocale can't tell an unset LC_ALL from one set to
    // "".
    fs::path previous;
    std::string savedLocale;
    bool hadLocale = false;
};

// Table sizes are eight times the pixel size of the cut. For example, the ship's 40 x 68 cut gives
// 320 x 544, and the explosion's 99 x 63 cut gives 792 x 504.
TEST_F(GraphicsSetsTest, SystemSheetSizes)
{
    LoadGraphicsSet(GraphicsSet::Logo);
    EXPECT_EQ(LoadedGraphicsSet, 0);

    const SpriteSet& explosion = SpriteSetTable[27];
    EXPECT_EQ(explosion.width, 792);
    EXPECT_EQ(explosion.height, 504);
    EXPECT_EQ(explosion.hitFlag, 0);
    // The explosion box ends one short of its size (791, 503), while the ship box below ends at
    // its size (320, 544). Both conventions are pinned.
    ExpectBox(explosion, 0, 0, 791, 503, "set 27");

    for (int set : {34, 35}) {
        const SpriteSet& ship = SpriteSetTable[set];
        EXPECT_EQ(ship.width, 320) << set;
        EXPECT_EQ(ship.height, 544) << set;
        ExpectBox(ship, 0, 0, 320, 544, "ship");
        EXPECT_EQ(ship.centreX, 160) << set;
        EXPECT_EQ(ship.centreY, 272) << set;
        EXPECT_EQ(ship.radius, 272) << set;
        EXPECT_EQ(ship.shadowHeight, 0) << set;
        EXPECT_GT(ship.shadow, 0) << set;
    }
    // Sets 34 and 35 must match byte for byte, handles included. The crash set reuses the ship's
    // cuts rather than cutting its own.
    EXPECT_EQ(std::memcmp(&SpriteSetTable[34], &SpriteSetTable[35], sizeof(SpriteSet)), 0);

    const SpriteSet& shot = ShotSpriteSetTable[1];
    EXPECT_EQ(shot.width, 520);
    EXPECT_EQ(shot.height, 256);
    EXPECT_EQ(shot.shadowHeight, 152);
    // This box reaches beyond the picture on both sides: -173 to 693 across a width of 520. The
    // shadow height of 152 is 8 x 19, the shot shadow's cut height.
    ExpectBox(shot, -173, -85, 693, 341, "shot");
    EXPECT_EQ(shot.centreX, 260);
    EXPECT_EQ(shot.centreY, 128);
    EXPECT_EQ(shot.radius, 260);

    const SpriteSet& spark = SpriteSetTable[29];
    EXPECT_EQ(spark.hitFlag, 1);
    ExpectBox(spark, -284, -284, 284, 284, "set 29");

    int w = 0, h = 0;
    // ASSERT stops the test if set 109's first frame has no size, since the width check needs it.
    ASSERT_EQ(GetImageSize(SpriteSetTable[109].frames[0], &w, &h), 0);
    EXPECT_EQ(SpriteSetTable[109].width, 8 * w);

    // Glyph cuts that the layout leaves out stay empty.
    EXPECT_EQ(FontGlyphs[8][48], 0);
    // Font 7 glyph 42 gets a handle while 40 and 41 stay 0. The layout case below shows that glyph
    // 42 cuts glyph 40's rectangle.
    EXPECT_EQ(FontGlyphs[6][40], 0);
    EXPECT_EQ(FontGlyphs[7][41], 0);
    EXPECT_GT(FontGlyphs[7][42], 0);
}

// The title set replaces set 3's picture with a 320-wide panel. Loading set 10 afterwards brings
// back the system sheet's 220 x 103 cut. Each radius here is half the height: 1096 / 2 = 548 and
// 128 / 2 = 64.
TEST_F(GraphicsSetsTest, TitleSetReplacesThePanel)
{
    LoadGraphicsSet(GraphicsSet::Title);
    const SpriteSet& panel = SpriteSetTable[3];
    EXPECT_EQ(panel.width, 2560);
    EXPECT_EQ(panel.height, 1096);
    ExpectBox(panel, 0, 0, 2560, 1096, "set 3");
    EXPECT_EQ(panel.radius, 548);
    const SpriteSet& entries = SpriteSetTable[5];
    EXPECT_EQ(entries.width, 2560);
    EXPECT_EQ(entries.height, 128);
    EXPECT_EQ(entries.radius, 64);
    const SpriteSet& orb = SpriteSetTable[113];
    EXPECT_EQ(orb.width, 360);
    EXPECT_EQ(orb.shadowHeight, 176);
    ExpectBox(orb, -180, -180, 180, 180, "set 113");
    EXPECT_GT(SpriteSetTable[195].width, 0);

    int w = 0, h = 0;
    GetImageSize(panel.frames[0], &w, &h);
    EXPECT_EQ(w, 320);
    LoadGraphicsSet(10);
    GetImageSize(SpriteSetTable[3].frames[0], &w, &h);
    EXPECT_EQ(w, 220) << "other sets keep the system sheet's picture";
    EXPECT_EQ(h, 103);
}

// Only the 11 ints from width onward are compared. Image handles change on every load, as the
// glyph check after the loop shows.
TEST_F(GraphicsSetsTest, ReloadingGivesTheSameTables)
{
    LoadGraphicsSet(GraphicsSet::Title);
    SpriteSet first[SpriteSetCount];
    std::memcpy(first, SpriteSetTable, sizeof first);
    const int oldGlyph = FontGlyphs[0][11];
    LoadGraphicsSet(GraphicsSet::Title);
    for (int s = 0; s < SpriteSetCount; s++) {
        const int* a = &first[s].width;
        const int* b = &SpriteSetTable[s].width;
        for (int w = 0; w < 11; w++) {
            EXPECT_EQ(a[w], b[w]) << "set " << s << " word " << w;
        }
    }
    EXPECT_NE(FontGlyphs[0][11], oldGlyph) << "new handles";
    ImagePixels pixels;
    // After the reload, the old glyph handle no longer resolves, so a reload frees the images of
    // the previous load.
    EXPECT_FALSE(LookupImage(oldGlyph, &pixels));
}

// Whatever was loaded before, a set leaves the same tables: a kind its
// sheets do not cut measures as nothing, not as an earlier sheet cut it.
TEST_F(GraphicsSetsTest, EveryLoadStartsFromEmptySets)
{
    // The Logo tables are snapshotted first, then compared after other sets have been loaded in
    // between.
    LoadGraphicsSet(GraphicsSet::Logo);
    SpriteSet fresh[SpriteSetCount];
    std::memcpy(fresh, SpriteSetTable, sizeof fresh);
    LoadGraphicsSet(19);   // stage 10's sheets after stage 9's would keep sizes
    LoadGraphicsSet(GraphicsSet::Title);
    LoadGraphicsSet(GraphicsSet::Logo);
    for (int s = 0; s < SpriteSetCount; s++) {
        const int* a = &fresh[s].width;
        const int* b = &SpriteSetTable[s].width;
        for (int w = 0; w < 11; w++) {
            EXPECT_EQ(a[w], b[w]) << "set " << s << " word " << w;
        }
    }
}

// Loaded three times so that repeated misses still measure 0. A missing picture leaves its frame
// handle at -1.
TEST_F(GraphicsSetsTest, MissingPicturesMeasureAsNothing)
{
    const ScopedTempFolder nowhere{"zv_nopictures"};
    for (int i = 0; i < 3; i++) {
        LoadGraphicsSet(GraphicsSet::Title);
    }
    EXPECT_EQ(SpriteSetTable[27].width, 0);
    EXPECT_EQ(SpriteSetTable[3].height, 0);
    EXPECT_EQ(ShotSpriteSetTable[1].hitX2, 0);
    EXPECT_EQ(SpriteSetTable[34].frames[0], -1);
}

// Started where no picture can be read, the game names on stderr the folder
// it looked in, once; again only after a set that found its pictures.
TEST_F(GraphicsSetsTest, NoPictureAnywhereIsSaidOnceWithTheFolder)
{
    const ScopedTempFolder nowhere{"zv_nopictures"};
    const std::string folder = fs::current_path().string();
    // Collects everything written to stderr while the given sets load.
    auto loadsSay = [](std::vector<int> sets) {
        testing::internal::CaptureStderr();
        for (int set : sets) {
            LoadGraphicsSet(set);
        }
        return testing::internal::GetCapturedStderr();
    };

    // Three loads with nothing readable must produce exactly one line, and it must name the
    // current folder.
    const std::string first = loadsSay({GraphicsSet::Logo, GraphicsSet::Title, GraphicsSet::Stage1});
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    EXPECT_NE(first.find("no picture could be read in " + folder), std::string::npos) << first;

    // Symlinks to the generated folders make the pictures readable again, so these loads must
    // print nothing.
    for (const char* name : {"image", "LOGO"}) {
        fs::create_directory_symlink(fs::path(ZV_ASSET_DIR) / name, name);
    }
    EXPECT_EQ(loadsSay({GraphicsSet::Logo, GraphicsSet::Title}), "");
    for (const char* name : {"image", "LOGO"}) {
        fs::remove(name);
    }
    // After the successful loads, the message comes back, but again only once over two failing
    // loads.
    const std::string again = loadsSay({GraphicsSet::Title, GraphicsSet::Title});
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 1) << again;
}

TEST_F(GraphicsSetsTest, SetNumbersWithoutLoadersAreRecorded)
{
    // Includes 500 to show that any set number is recorded, even one with no loader. Glyph 1 of
    // font 0 proves the system sheet was still loaded.
    for (int set : {2, 9, 28, 105, 109, 500}) {
        LoadGraphicsSet(set);
        EXPECT_EQ(LoadedGraphicsSet, set);
        EXPECT_GT(FontGlyphs[0][1], 0) << "the system sheet loads for every set";
    }
}

TEST_F(GraphicsSetsTest, FinalStageBossParts)
{
    // Pairs of controller state and expected boss part. States past the table and -1 fall back to
    // part 1.
    const int cases[][2] = {
        {0, 1}, {1, 1}, {2, 1}, {3, 2}, {11, 7}, {12, 7}, {21, 12}, {23, 14}, {27, 16}, {29, 17},
        {31, FinalBossPartStage16Second}, {32, FinalBossPartStage16Second}, {33, 17}, {34, 17},
        {35, FinalBossPartWholeSheet}, {36, FinalBossPartWholeSheet}, {37, FinalBossPartNone},
        {38, FinalBossPartNone}, {39, 1}, {50, 14}, {51, 14}, {52, 1}, {-1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FinalStageBossPart(c[0]), c[1]) << "state " << c[0];
    }
}

// The precedence is LC_ALL, then LC_CTYPE, then LANG, and an empty value falls through to the
// next. Only the exact, case-sensitive "ja_JP" language, optionally followed by a dot and a
// codeset, counts as Japanese: "ja_jp" and "ja_JPN" do not.
TEST_F(GraphicsSetsTest, TitlePictureFollowsTheLocale)
{
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        bool japanese;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "", "", true},
        {"en_US", "", "", false},
        {"C", "", "", false},
        {"", "", "", false},
        {"", "ja_JP.eucJP", "en_GB.UTF-8", true},
        {"", "", "ja_JP", true},
        {"en_US.UTF-8", "ja_JP.UTF-8", "", false},
        {"ja_jp.UTF-8", "", "", false},
        {"ja_JPN", "", "", false},
    };
    // LC_CTYPE and LANG are restored by hand at the end, because TearDown restores only LC_ALL.
    const char* savedCtype = std::getenv("LC_CTYPE");
    const char* savedLang = std::getenv("LANG");
    const std::string ctype = savedCtype ? savedCtype : "";
    const std::string lang = savedLang ? savedLang : "";
    for (const Case& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LC_CTYPE", c.lcCtype, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_STREQ(TitlePicturePath(),
                     c.japanese ? "image\\ZV_title_alpha.bmp" : "image\\ZV_title_english.bmp")
            << c.lcAll << " / " << c.lcCtype << " / " << c.lang;
    }
    savedCtype ? setenv("LC_CTYPE", ctype.c_str(), 1) : unsetenv("LC_CTYPE");
    savedLang ? setenv("LANG", lang.c_str(), 1) : unsetenv("LANG");
}

// Returns true when any pixel, read row by row using pitch, is non-zero. Width and height are
// written only when the handle resolves, so callers must preset them.
bool HasColour(int handle, int* width = nullptr, int* height = nullptr)
{
    ImagePixels p;
    if (!LookupImage(handle, &p)) {
        return false;
    }
    if (width) *width = p.width;
    if (height) *height = p.height;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            if (p.pixels[y * p.pitch + x] != 0) {
                return true;
            }
        }
    }
    return false;
}

// The generated pictures have something wherever the loaders cut, for both
// title pictures; glyph cells are blank only for the space.
TEST_F(GraphicsSetsTest, GeneratedPicturesFillEveryCut)
{
    // Both locales are run because the title picture path depends on LC_ALL.
    for (const char* locale : {"ja_JP.UTF-8", "C"}) {
        setenv("LC_ALL", locale, 1);
        for (int set : {GraphicsSet::Logo, GraphicsSet::Title}) {
            LoadGraphicsSet(set);
            for (int f = 0; f < FontCount; f++) {
                for (int g = 0; g < GlyphCount; g++) {
                    if (FontGlyphs[f][g] > 0) {
                        // Only glyphs with a positive handle are checked. Glyph 0 (the space) must
                        // be blank and every other glyph painted.
                        EXPECT_EQ(HasColour(FontGlyphs[f][g]), g != 0) << "font " << f << " glyph " << g;
                    }
                }
            }
            for (int s = 0; s < SpriteSetCount; s++) {
                const SpriteSet& sprite = SpriteSetTable[s];
                for (int i = 0; i < SpriteSetFrames; i++) {
                    int w = 0, h = 0;
                    ImagePixels live;
                    // Words of sets this load does not fill hold dead handles.
                    if (LookupImage(sprite.frames[i], &live)) {
                        // A 1 x 1 frame may stay black, since such cuts only record a size.
                        EXPECT_TRUE(HasColour(sprite.frames[i], &w, &h) || (w == 1 && h == 1))
                            << "set " << s << " frame " << i;
                    }
                }
                ImagePixels live;
                if (LookupImage(sprite.shadow, &live)) {
                    EXPECT_TRUE(HasColour(sprite.shadow)) << "set " << s << " shadow";
                }
            }
            // Ground strips and banners use ASSERT, so a failure stops the test at the first blank
            // piece instead of reporting hundreds.
            for (int i = 0; i < 4; i++) {
                EXPECT_TRUE(HasColour(ShotSpriteSetTable[1].frames[i])) << "shot " << i;
            }
            EXPECT_TRUE(HasColour(ShotSpriteSetTable[1].shadow));
            for (int i = 0; i < 2; i++) {
                for (int j = 0; j < GroundStripRows; j++) {
                    ASSERT_TRUE(HasColour(GroundStripHandles[i][j])) << i << "," << j;
                }
            }
            for (int r = 0; r < BannerRows; r++) {
                for (int c = 0; c < BannerColumns; c++) {
                    ASSERT_TRUE(HasColour(SpellCardBanners[r][c])) << r << "," << c;
                }
            }
            EXPECT_TRUE(HasColour(SpriteSetTable[2].frames[0])) << locale;
        }
    }
}

// Sprite pixels never use the transparent black, and frames keep a black
// one-pixel margin.
TEST_F(GraphicsSetsTest, FramesKeepABlackMargin)
{
    // Checks the top and bottom rows, then the left and right columns, of every live frame of the
    // listed sets for pure zero.
    LoadGraphicsSet(GraphicsSet::Title);
    for (int s : {3, 5, 13, 26, 27, 28, 29, 34, 36, 113}) {
        for (int i = 0; i < SpriteSetFrames; i++) {
            ImagePixels p;
            if (!LookupImage(SpriteSetTable[s].frames[i], &p)) {
                continue;
            }
            for (int x = 0; x < p.width; x++) {
                ASSERT_EQ(p.pixels[x], 0u) << s << "/" << i;
                ASSERT_EQ(p.pixels[(p.height - 1) * p.pitch + x], 0u) << s << "/" << i;
            }
            for (int y = 0; y < p.height; y++) {
                ASSERT_EQ(p.pixels[y * p.pitch], 0u) << s << "/" << i;
                ASSERT_EQ(p.pixels[y * p.pitch + p.width - 1], 0u) << s << "/" << i;
            }
        }
    }
}

// What the loaders ask the image layer for: the path of every whole picture
// and the rectangle and source picture of every cut, by the handle returned.
struct RecordedCut {
    int x, y, w, h;
    std::string source;
};
// Both maps are keyed by the handle the recorder returned, so a table word can be looked up
// directly.
std::map<int, std::string> RecordedLoads;
std::map<int, RecordedCut> RecordedCuts;

// Stands in for a file load. It reads nothing and returns a 1 x 1 black placeholder whose handle
// maps to the path.
int RecordLoad(const char* path)
{
    const int handle = MakeImage(1, 1, 0);
    RecordedLoads[handle] = path;
    return handle;
}

// A zero width or height still gets a real image (at least 1 x 1) so the handle is live. A source
// not in RecordedLoads, such as a cut of a cut, is recorded as "<no picture>".
int RecordCut(int x, int y, int w, int h, int source)
{
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    auto picture = RecordedLoads.find(source);
    RecordedCuts[handle] = {x, y, w, h, picture != RecordedLoads.end() ? picture->second : "<no picture>"};
    return handle;
}

// Loads a graphics set with the recorder in place.
void LoadRecordingCuts(int set)
{
    // Static, so the recorder stays valid for as long as it is installed. The maps are cleared
    // first so earlier loads can't match new handles.
    static const ImageRecorder recorder = {RecordLoad, RecordCut};
    RecordedLoads.clear();
    RecordedCuts.clear();
    SetImageRecorder(&recorder);
    LoadGraphicsSet(set);
    // Removed right after the load, so later loads in the test go through the real image layer.
    SetImageRecorder(nullptr);
}

// Rectangles taken from the sheet layouts, against what the loaders cut.
// A whole picture has no rectangle (w 0).
TEST_F(GraphicsSetsTest, LoadersCutTheLaidOutRectangles)
{
    constexpr const char* System = "image\\ZV_system.bmp";
    struct Case {
        const char* name;
        int graphicsSet;
        std::function<int()> handle;
        const char* source;
        int x, y, w, h;
    };
    // Each handle is a lambda because the tables are filled only after the recorder's load.
    // Reading them any earlier would capture stale handles.
    const Case cases[] = {
        {"ship frame 13: column 3, pose 1", GraphicsSet::Logo, [] { return SpriteSetTable[34].frames[13]; },
         System, 123, 510, 40, 68},
        {"ship frame 42: the row at y 717", GraphicsSet::Logo, [] { return SpriteSetTable[34].frames[42]; },
         System, 82, 717, 40, 68},
        {"ship frame 44: column 6 from the bottom", GraphicsSet::Logo,
         [] { return SpriteSetTable[34].frames[44]; }, System, 246, 648, 40, 68},
        {"ship frame 47: column 6 at the top", GraphicsSet::Logo, [] { return SpriteSetTable[34].frames[47]; },
         System, 246, 441, 40, 68},
        {"ship shadow", GraphicsSet::Logo, [] { return SpriteSetTable[34].shadow; }, System, 235, 796, 40, 16},
        {"crash set copies the ship", GraphicsSet::Logo, [] { return SpriteSetTable[35].frames[44]; }, System,
         246, 648, 40, 68},
        {"explosion frame 3", GraphicsSet::Logo, [] { return SpriteSetTable[27].frames[3]; }, System, 413, 902,
         99, 63},
        {"ground explosion frame 2", GraphicsSet::Logo, [] { return SpriteSetTable[28].frames[2]; }, System, 761,
         344, 123, 240},
        {"HUD piece 3", GraphicsSet::Logo, [] { return SpriteSetTable[13].frames[3]; }, System, 416, 1014, 7, 10},
        {"system title picture", GraphicsSet::Logo, [] { return SpriteSetTable[3].frames[0]; }, System, 0, 863,
         220, 103},
        {"shot frame 3", GraphicsSet::Logo, [] { return ShotSpriteSetTable[1].frames[3]; }, System, 295, 898, 65,
         32},
        {"shot shadow", GraphicsSet::Logo, [] { return ShotSpriteSetTable[1].shadow; }, System, 295, 933, 65, 19},
        {"font 2 glyph 5", GraphicsSet::Logo, [] { return FontGlyphs[2][5]; }, System, 35, 987, 7, 9},
        {"font 6 glyph 27", GraphicsSet::Logo, [] { return FontGlyphs[6][27]; }, System, 19, 840, 16, 21},
        {"font 6 glyph 42", GraphicsSet::Logo, [] { return FontGlyphs[6][42]; }, System, 362, 793, 16, 21},
        {"font 7 glyph 40", GraphicsSet::Logo, [] { return FontGlyphs[7][40]; }, System, 996, 129, 16, 21},
        {"font 7 glyph 42 shows glyph 40", GraphicsSet::Logo, [] { return FontGlyphs[7][42]; }, System, 996, 129,
         16, 21},
        {"font 9 glyph 47", GraphicsSet::Logo, [] { return FontGlyphs[9][47]; }, System, 1013, 231, 11, 15},
        {"ground row 439", GraphicsSet::Logo, [] { return GroundStripHandles[1][219]; }, System, 0, 439, 512, 1},
        {"last banner", GraphicsSet::Logo, [] { return SpellCardBanners[17][7]; }, "image\\ZV_spellcardlist.bmp",
         1127, 238, 161, 14},
        {"flash ring frame 3", GraphicsSet::Logo, [] { return SpriteSetTable[109].frames[3]; },
         "image\\ZV_magiccircle_big4.bmp", 0, 0, 0, 0},
        {"title panel", GraphicsSet::Title, [] { return SpriteSetTable[3].frames[0]; }, System, 512, 0, 320, 137},
        {"menu strip 4", GraphicsSet::Title, [] { return SpriteSetTable[5].frames[4]; }, System, 512, 208, 320, 16},
        {"set 113 frame 5", GraphicsSet::Title, [] { return SpriteSetTable[113].frames[5]; }, System, 753, 241, 45,
         45},
        {"set 113 shadow", GraphicsSet::Title, [] { return SpriteSetTable[113].shadow; }, System, 513, 287, 45, 22},
        {"title portrait", GraphicsSet::Title, [] { return SpriteSetTable[195].frames[0]; },
         "image\\ZV_cutin_kelsby.bmp", 0, 0, 0, 0},
    };
    // Each set is loaded once with the recorder, and only the cases for that set are checked
    // against it.
    for (int set : {GraphicsSet::Logo, GraphicsSet::Title}) {
        LoadRecordingCuts(set);
        for (const Case& c : cases) {
            if (c.graphicsSet != set) {
                continue;
            }
            const int handle = c.handle();
            // w 0 marks a whole picture, so it is looked up among the loads rather than the cuts.
            if (c.w == 0) {
                auto load = RecordedLoads.find(handle);
                ASSERT_NE(load, RecordedLoads.end()) << c.name << ": not a whole picture";
                EXPECT_EQ(load->second, c.source) << c.name;
                continue;
            }
            auto cut = RecordedCuts.find(handle);
            ASSERT_NE(cut, RecordedCuts.end()) << c.name << ": not a cut";
            EXPECT_EQ(cut->second.source, c.source) << c.name;
            EXPECT_EQ(cut->second.x, c.x) << c.name;
            EXPECT_EQ(cut->second.y, c.y) << c.name;
            EXPECT_EQ(cut->second.w, c.w) << c.name;
            EXPECT_EQ(cut->second.h, c.h) << c.name;
        }
    }
    // Clears the recorder maps so no handles from this test linger in these globals.
    RecordedLoads.clear();
    RecordedCuts.clear();
}

}  // namespace
