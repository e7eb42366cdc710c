/*
 * Checks the loaders of graphics sets Stage6 to Stage11 through a recording image layer that SetUp
 * installs. RecordLoad and RecordCut make blank images and remember, by handle, the path and
 * rectangle each came from. Each test runs a loader, mostly through Load and FillGraphicsSet, then
 * compares SpriteSetTable's handles, sizes, boxes and written frames with tables of expected
 * values. Several tests compare handle numbers to judge load order, so they read a larger handle
 * as a later image. CutInDetail is held at 2 for the fixture unless a test changes it, and
 * TearDown restores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "graphics_sets/graphics_sets.h"
#include "platform/image_recording.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// The recording image layer: every whole picture and every cut is a blank
// image of the asked size, remembered with where it came from. Whole pictures
// are 1 x 1 unless listed in PictureSizes; paths in MissingPictures fail.
struct Cut {
    int x, y, w, h;
    std::string source;
};
// Handle to path, for successful reads only; RecordCut looks up its source here, and tests use it
// to tell whole pictures from cuts.
std::map<int, std::string> Loads;
// Filled only after a read succeeds, so a missing picture never appears here.
std::vector<std::string> LoadOrder;
std::map<int, Cut> Cuts;
// Path to size in pixels. With magiccircle2w set to 64 x 48, set 142 comes out as 512 x 384 in
// fine units.
std::map<std::string, std::pair<int, int>> PictureSizes;
std::set<std::string> MissingPictures;

int RecordLoad(const char* path)
{
    if (MissingPictures.count(path) != 0) {
        return -1;
    }
    auto size = PictureSizes.find(path);
    // Every path not listed is 1 x 1, so the size tests pin the sizes of only the pictures they
    // name.
    const int handle =
        size != PictureSizes.end() ? MakeImage(size->second.first, size->second.second, 0) : MakeImage(1, 1, 0);
    Loads[handle] = path;
    LoadOrder.push_back(path);
    return handle;
}

// Only handles that RecordLoad returned can be cut; any other source, including -1, gives -1. The
// image is at least 1 x 1, while the record keeps the width and height that were asked for.
int RecordCut(int x, int y, int w, int h, int source)
{
    auto picture = Loads.find(source);
    if (picture == Loads.end()) {
        return -1;
    }
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    Cuts[handle] = {x, y, w, h, picture->second};
    return handle;
}

// One past the last frame index, used as a frame number that means the shadow; this lets a set's
// frames and shadow be walked as 0 to ShadowWord.
constexpr int ShadowWord = SpriteSetFrames;   // the word after the frames

int HandleOf(int set, int frame)
{
    // Maps a frame number to its handle, with ShadowWord standing for the shadow.
    return frame == ShadowWord ? SpriteSetTable[set].shadow : SpriteSetTable[set].frames[frame];
}

// The graphics set must be Stage6 to Stage11; the array is indexed from Stage6, and the tests'
// loops step through these values with ++.
const char* SheetOf(int graphicsSet)
{
    static const char* const Sheets[] = {"image\\ZV_STAGE06.bmp", "image\\ZV_STAGE07.bmp", "image\\ZV_STAGE08.bmp",
                                         "image\\ZV_STAGE09.bmp", "image\\ZV_STAGE10.bmp", "image\\ZV_STAGE11.bmp"};
    return Sheets[graphicsSet - GraphicsSet::Stage6];
}

using Loader = void (*)(int);

class StageSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        savedDetail = CutInDetail;
        CutInDetail = 2;
        // The table starts zeroed in every test, so a word a loader never writes reads 0;
        // CopiedHandles and SetsAreSizedByTheirRules depend on this.
        std::memset(SpriteSetTable, 0, sizeof SpriteSetTable);
        Loads.clear();
        LoadOrder.clear();
        Cuts.clear();
        PictureSizes.clear();
        MissingPictures.clear();
        // Installed for the whole test, so direct loader calls and LoadSystemGraphics are recorded
        // as well.
        SetImageRecorder(&recorder);
    }
    void TearDown() override
    {
        SetImageRecorder(nullptr);
        DeleteAllImages();
        ShutDownPlatform();
        CutInDetail = savedDetail;
    }

    // Clears the records but neither the images nor the table. Handles keep growing across loads
    // in one test, and frames a loader skips keep earlier values, which SkippedFramesAreNotWritten
    // relies on.
    static void Load(int graphicsSet)
    {
        Loads.clear();
        LoadOrder.clear();
        Cuts.clear();
        FillGraphicsSet(graphicsSet);
    }

    // A static object, so the address given to SetImageRecorder stays valid for as long as it is
    // installed.
    static constexpr ImageRecorder recorder = {RecordLoad, RecordCut};
    int savedDetail = 2;
};

// Where the frames lie. The rectangles of sets 37, 103, 120, 124, 127, 134,
// 148, 152, 153 and 162 are also cut by the staff roll straight from these
// sheets, so they must hold those pictures there. A whole picture has w 0.
TEST_F(StageSheetsTest, LoadersCutTheLaidOutRectangles)
{
    struct Case {
        int graphicsSet;
        int set;
        int frame;   // ShadowWord: the shadow
        const char* source;   // nullptr: the stage's sheet
        int x, y, w, h;
    };
    // The stage 7, 8 and 10 cases for set 195 expect the portrait file itself, because the fixture
    // runs at detail 2.
    const Case cases[] = {
        {GraphicsSet::Stage6, 7, 0, nullptr, 0, 0, 320, 240},
        {GraphicsSet::Stage6, 37, 3, nullptr, 369, 879, 122, 72},
        {GraphicsSet::Stage6, 37, 5, nullptr, 123, 952, 122, 72},
        {GraphicsSet::Stage6, 37, ShadowWord, nullptr, 246, 952, 122, 23},
        {GraphicsSet::Stage6, 38, 4, nullptr, 362, 653, 40, 68},
        {GraphicsSet::Stage6, 117, 6, nullptr, 322, 828, 45, 45},
        {GraphicsSet::Stage6, 123, 1, nullptr, 0, 621, 82, 62},
        {GraphicsSet::Stage6, 123, ShadowWord, nullptr, 0, 684, 82, 25},

        {GraphicsSet::Stage7, 110, 0, nullptr, 403, 114, 54, 54},
        {GraphicsSet::Stage7, 112, ShadowWord, nullptr, 458, 114, 54, 17},
        {GraphicsSet::Stage7, 113, 15, nullptr, 490, 852, 21, 21},
        {GraphicsSet::Stage7, 142, 1, "image\\ZV_magiccircle2w.bmp", 0, 0, 0, 0},
        {GraphicsSet::Stage7, 148, 3, nullptr, 457, 876, 54, 72},
        {GraphicsSet::Stage7, 148, ShadowWord, nullptr, 418, 805, 54, 21},
        {GraphicsSet::Stage7, 152, 3, nullptr, 430, 951, 45, 45},
        {GraphicsSet::Stage7, 195, 0, "image\\ZV_cutin_quorl.bmp", 0, 0, 0, 0},
        {GraphicsSet::Stage7, 9, 0, nullptr, 0, 292, 512, 40},
        {GraphicsSet::Stage7, 149, 4, nullptr, 512, 545, 239, 183},
        {GraphicsSet::Stage7, 149, ShadowWord, nullptr, 512, 729, 239, 63},
        {GraphicsSet::Stage7, 151, 0, nullptr, 1, 917, 54, 80},
        {GraphicsSet::Stage7, 151, ShadowWord, nullptr, 1, 998, 54, 17},

        {GraphicsSet::Stage8, 115, 7, nullptr, 396, 634, 21, 21},
        {GraphicsSet::Stage8, 153, 5, nullptr, 1, 923, 54, 100},
        {GraphicsSet::Stage8, 153, 12, nullptr, 512, 730, 111, 72},
        {GraphicsSet::Stage8, 153, 15, nullptr, 512, 949, 111, 72},
        {GraphicsSet::Stage8, 153, 19, nullptr, 624, 949, 111, 72},
        {GraphicsSet::Stage8, 153, 61, nullptr, 229, 983, 30, 31},
        {GraphicsSet::Stage8, 172, 3, nullptr, 85, 876, 27, 27},
        {GraphicsSet::Stage8, 195, 0, "image\\ZV_cutin_havik.bmp", 0, 0, 0, 0},
        {GraphicsSet::Stage8, 7, 0, nullptr, 0, 0, 320, 240},
        {GraphicsSet::Stage8, 155, 2, nullptr, 150, 333, 72, 72},
        {GraphicsSet::Stage8, 155, ShadowWord, nullptr, 225, 333, 72, 25},

        {GraphicsSet::Stage9, 111, 0, nullptr, 403, 4, 54, 54},
        {GraphicsSet::Stage9, 115, 7, nullptr, 202, 780, 21, 21},
        {GraphicsSet::Stage9, 156, 3, nullptr, 457, 876, 54, 72},
        {GraphicsSet::Stage9, 156, 7, nullptr, 343, 951, 54, 72},
        {GraphicsSet::Stage9, 156, 11, nullptr, 457, 951, 54, 72},
        {GraphicsSet::Stage9, 175, 0, nullptr, 0, 333, 194, 194},
        {GraphicsSet::Stage9, 103, 7, nullptr, 513, 847, 120, 120},
        {GraphicsSet::Stage9, 103, ShadowWord, nullptr, 513, 968, 120, 27},
        {GraphicsSet::Stage9, 158, 5, nullptr, 634, 479, 102, 57},
        {GraphicsSet::Stage9, 158, 19, nullptr, 802, 585, 41, 47},
        {GraphicsSet::Stage9, 158, ShadowWord, nullptr, 634, 633, 198, 42},

        {GraphicsSet::Stage10, 114, 7, nullptr, 490, 852, 21, 21},
        {GraphicsSet::Stage10, 161, 3, nullptr, 457, 876, 54, 72},
        {GraphicsSet::Stage10, 195, 0, "image\\ZV_cutin_trumel.bmp", 0, 0, 0, 0},
        {GraphicsSet::Stage10, 124, 1, nullptr, 83, 636, 82, 77},
        {GraphicsSet::Stage10, 124, 62, nullptr, 138, 480, 82, 77},
        {GraphicsSet::Stage10, 134, 3, nullptr, 457, 951, 54, 72},
        {GraphicsSet::Stage10, 147, 1, nullptr, 629, 0, 116, 205},
        {GraphicsSet::Stage10, 160, 2, nullptr, 696, 208, 91, 169},
        {GraphicsSet::Stage10, 160, ShadowWord, nullptr, 512, 378, 91, 22},

        {GraphicsSet::Stage11, 115, 1, nullptr, 458, 132, 54, 54},
        {GraphicsSet::Stage11, 116, 0, nullptr, 512, 0, 285, 45},
        {GraphicsSet::Stage11, 116, 12, nullptr, 512, 46, 285, 45},
        {GraphicsSet::Stage11, 116, 13, nullptr, 512, 92, 285, 45},
        {GraphicsSet::Stage11, 116, ShadowWord, nullptr, 512, 138, 1, 1},
        {GraphicsSet::Stage11, 142, 0, "image\\ZV_magiccircle1p.bmp", 0, 0, 0, 0},
        {GraphicsSet::Stage11, 162, 7, nullptr, 457, 951, 54, 72},
        {GraphicsSet::Stage11, 102, ShadowWord, nullptr, 463, 532, 1, 1},
        {GraphicsSet::Stage11, 120, 3, nullptr, 321, 141, 81, 46},
        {GraphicsSet::Stage11, 120, ShadowWord, nullptr, 322, 188, 81, 19},
        {GraphicsSet::Stage11, 127, 1, nullptr, 103, 438, 102, 92},
        {GraphicsSet::Stage11, 134, 4, nullptr, 1, 951, 54, 72},
        {GraphicsSet::Stage11, 165, 0, nullptr, 347, 600, 46, 45},
        {GraphicsSet::Stage11, 165, ShadowWord, nullptr, 347, 646, 46, 17},
    };
    for (int graphicsSet = GraphicsSet::Stage6; graphicsSet <= GraphicsSet::Stage11; graphicsSet++) {
        Load(graphicsSet);
        for (const Case& c : cases) {
            if (c.graphicsSet != graphicsSet) {
                continue;
            }
            const std::string name = "graphics set " + std::to_string(c.graphicsSet) + ", set " +
                                      std::to_string(c.set) + ", frame " + std::to_string(c.frame);
            // The handle is read after Load, so it is whatever this load left in the set's frame
            // or shadow word.
            const int handle = HandleOf(c.set, c.frame);
            // w 0 marks a whole picture: only the path it was read from is compared.
            if (c.w == 0) {
                auto load = Loads.find(handle);
                ASSERT_NE(load, Loads.end()) << name << ": not a whole picture";
                EXPECT_EQ(load->second, c.source) << name;
                continue;
            }
            auto cut = Cuts.find(handle);
            ASSERT_NE(cut, Cuts.end()) << name << ": not a cut";
            EXPECT_EQ(cut->second.source, c.source != nullptr ? c.source : SheetOf(graphicsSet)) << name;
            EXPECT_EQ(cut->second.x, c.x) << name;
            EXPECT_EQ(cut->second.y, c.y) << name;
            EXPECT_EQ(cut->second.w, c.w) << name;
            EXPECT_EQ(cut->second.h, c.h) << name;
        }
    }
}

// Size words as the sets' rules give them, fine units.
TEST_F(StageSheetsTest, SetsAreSizedByTheirRules)
{
    // magiccircle2w is expected in stage 7's set 142: 64 x 48 pixels gives width 512, height 384,
    // a centred box of plus or minus 256 and 192, and radius 256.
    PictureSizes["image\\ZV_magiccircle1w.bmp"] = {100, 100};
    PictureSizes["image\\ZV_magiccircle2w.bmp"] = {64, 48};
    struct Case {
        int graphicsSet;
        int set;
        const char* what;
        int width, height, shadowHeight;
        int x1, y1, x2, y2;
        int radius;
    };
    // Fine units, 8 per pixel. For the inset box of stage 9's set 158, 198 x 99 pixels with a
    // 42-pixel shadow gives 1584 x 792 and shadowHeight 336, with the box 160 in from each edge:
    // 160, 160, 1424, 632. The radius is half the width.
    const Case cases[] = {
        {GraphicsSet::Stage6, 38, "shadow of the ship measured", 320, 544, 128, -160, -272, 160, 272, 160},
        {GraphicsSet::Stage6, 37, "centred", 976, 576, 184, -488, -288, 488, 288, 488},
        {GraphicsSet::Stage7, 149, "first pose, width of the broad shadow", 1912, 1016, 504, -956, -508, 956, 508,
         956},
        {GraphicsSet::Stage7, 102, "post 5 pixels shorter", 568, 1880, 200, 0, 0, 568, 1880, 284},
        {GraphicsSet::Stage7, 142, "the second circle", 512, 384, 0, -256, -192, 256, 192, 256},
        {GraphicsSet::Stage7, 151, "corner", 432, 640, 136, 0, 0, 432, 640, 216},
        {GraphicsSet::Stage8, 153, "the loop's frame, not the wide poses", 432, 576, 168, -216, -288, 216, 288, 216},
        {GraphicsSet::Stage8, 118, "banners", 1288, 112, 0, -644, -56, 644, 56, 644},
        {GraphicsSet::Stage9, 158, "inset box", 1584, 792, 336, 160, 160, 1424, 632, 792},
        {GraphicsSet::Stage9, 104, "one-pixel shadow", 928, 952, 8, 0, 0, 928, 952, 464},
        {GraphicsSet::Stage9, 114, "small bullet", 168, 168, 80, -84, -84, 84, 84, 84},
        {GraphicsSet::Stage10, 160, "inset box", 728, 1352, 176, 160, 160, 568, 1192, 364},
        {GraphicsSet::Stage10, 147, "flat shadow", 928, 1640, 8, 0, 0, 928, 1640, 464},
        {GraphicsSet::Stage11, 102, "width of the one-pixel shadow", 8, 1544, 8, 0, 0, 8, 1544, 4},
        {GraphicsSet::Stage11, 116, "frame width kept", 2280, 360, 8, -1140, -180, 1140, 180, 1140},
        {GraphicsSet::Stage11, 164, "first form", 1096, 1120, 224, -548, -560, 548, 560, 548},
    };
    for (int graphicsSet = GraphicsSet::Stage6; graphicsSet <= GraphicsSet::Stage11; graphicsSet++) {
        Load(graphicsSet);
        for (const Case& c : cases) {
            if (c.graphicsSet != graphicsSet) {
                continue;
            }
            const SpriteSet& s = SpriteSetTable[c.set];
            const std::string name = "set " + std::to_string(c.set) + ": " + c.what;
            EXPECT_EQ(s.width, c.width) << name;
            EXPECT_EQ(s.height, c.height) << name;
            EXPECT_EQ(s.shadowHeight, c.shadowHeight) << name;
            EXPECT_EQ(s.hitX1, c.x1) << name;
            EXPECT_EQ(s.hitY1, c.y1) << name;
            EXPECT_EQ(s.hitX2, c.x2) << name;
            EXPECT_EQ(s.hitY2, c.y2) << name;
            EXPECT_EQ(s.centreX, c.width / 2) << name;
            EXPECT_EQ(s.centreY, c.height / 2) << name;
            EXPECT_EQ(s.radius, c.radius) << name;
        }
        if (graphicsSet == GraphicsSet::Stage6) {
            // Stage 6 copies the ship's shadow into set 38 but must not measure the ship's own
            // set, whose shadowHeight stays at SetUp's 0.
            EXPECT_EQ(SpriteSetTable[SpriteSetId::PlayerShip].shadowHeight, 0) << "the ship's own set stays";
        }
        // In stages 9 and 10 the horizon sets must carry the pixel size of their frame 0 image,
        // not fine units.
        if (graphicsSet == GraphicsSet::Stage9 || graphicsSet == GraphicsSet::Stage10) {
            for (int set : {7, 8, 9}) {
                int w = 0, h = 0;
                GetImageSize(SpriteSetTable[set].frames[0], &w, &h);
                EXPECT_EQ(SpriteSetTable[set].width, w) << "horizon set " << set << " in pixels";
                EXPECT_EQ(SpriteSetTable[set].height, h) << "horizon set " << set << " in pixels";
            }
        }
    }
}

// Every cut set of stages 6 to 11 in pixels as its table lists it: frame
// size (or the shadow's width where that replaces it), shadow height, rule.
TEST_F(StageSheetsTest, EveryCutSetHasItsListedSize)
{
    enum Rule { C, K, I };   // centred, corner, inset
    struct Case {
        int set;
        int w, h, shadowH;
        Rule rule;
    };
    struct Stage {
        int graphicsSet;
        std::vector<Case> sets;
    };
    // Sets that stages 7 to 11 share. Stage 6 lists its own set 123 instead and does not load the
    // rest of these.
    const std::vector<Case> commonBullets = {
        {110, 54, 54, 17, C}, {111, 54, 54, 17, C}, {112, 54, 54, 17, C}, {118, 161, 14, 0, C}, {119, 27, 27, 0, C},
        {123, 82, 62, 25, C}, {124, 82, 77, 25, C},
    };
    const Stage stages[] = {
        {GraphicsSet::Stage6, {{37, 122, 72, 23, C}, {38, 40, 68, 16, C}, {117, 45, 45, 22, C}, {123, 82, 62, 25, C}}},
        {GraphicsSet::Stage7,
         {{113, 45, 45, 22, C}, {114, 45, 45, 22, C}, {115, 45, 45, 22, C}, {148, 54, 72, 21, C},
          {152, 45, 45, 22, C}, {101, 71, 240, 25, K}, {102, 71, 235, 25, K}, {105, 54, 80, 17, K},
          {126, 68, 77, 21, C}, {149, 239, 127, 63, C}, {150, 45, 40, 24, C}, {151, 54, 80, 17, K}}},
        {GraphicsSet::Stage8,
         {{113, 45, 45, 22, C}, {114, 45, 45, 22, C}, {115, 21, 21, 10, C}, {153, 54, 72, 21, C},
          {172, 27, 27, 0, C}, {101, 71, 240, 25, K}, {102, 71, 235, 25, K}, {105, 54, 80, 17, K},
          {106, 54, 58, 17, K}, {126, 68, 77, 21, C}, {155, 72, 72, 25, C}}},
        {GraphicsSet::Stage9,
         {{113, 45, 45, 22, C}, {114, 21, 21, 10, C}, {115, 21, 21, 10, C}, {156, 54, 72, 21, C},
          {175, 194, 194, 0, C}, {101, 23, 240, 9, K}, {102, 47, 235, 17, K}, {103, 120, 120, 27, K},
          {104, 116, 119, 1, K}, {105, 54, 80, 17, K}, {106, 71, 65, 20, K}, {126, 68, 77, 21, C},
          {158, 198, 99, 42, I}}},
        {GraphicsSet::Stage10,
         {{113, 45, 45, 22, C}, {114, 21, 21, 10, C}, {115, 21, 21, 10, C}, {161, 54, 72, 21, C},
          {101, 23, 240, 9, K}, {102, 71, 235, 17, K}, {103, 116, 35, 1, K}, {147, 116, 205, 1, K},
          {105, 54, 80, 14, K}, {106, 71, 65, 20, K}, {126, 68, 77, 21, C}, {134, 54, 72, 21, C},
          {160, 91, 169, 22, I}}},
        {GraphicsSet::Stage11,
         {{113, 45, 45, 22, C}, {114, 45, 45, 22, C}, {115, 54, 54, 17, C}, {116, 285, 45, 1, C},
          {162, 54, 72, 21, C}, {101, 23, 240, 9, K}, {102, 1, 193, 1, K}, {103, 279, 190, 50, K},
          {147, 116, 205, 1, K}, {105, 54, 84, 15, K}, {106, 65, 34, 18, K}, {120, 81, 46, 19, C},
          {126, 68, 77, 21, C}, {127, 102, 92, 26, C}, {134, 54, 72, 21, C}, {163, 54, 54, 17, C},
          {164, 137, 140, 28, C}, {165, 46, 45, 17, C}}},
    };
    for (const Stage& st : stages) {
        Load(st.graphicsSet);
        std::vector<Case> sets = st.sets;
        if (st.graphicsSet != GraphicsSet::Stage6) {
            sets.insert(sets.end(), commonBullets.begin(), commonBullets.end());
        }
        for (const Case& c : sets) {
            const SpriteSet& s = SpriteSetTable[c.set];
            const int w = 8 * c.w;
            const int h = 8 * c.h;
            const std::vector<int> box = c.rule == C   ? std::vector<int>{-w / 2, -h / 2, w / 2, h / 2}
                                         : c.rule == K ? std::vector<int>{0, 0, w, h}
                                                       : std::vector<int>{160, 160, w - 160, h - 160};
            // Centre and radius come from the fine-unit size for every rule, so even corner and
            // inset sets expect radius w / 2.
            EXPECT_EQ(std::vector<int>({s.width, s.height, s.shadowHeight, s.hitX1, s.hitY1, s.hitX2, s.hitY2,
                                        s.centreX, s.centreY, s.radius}),
                      std::vector<int>({w, h, 8 * c.shadowH, box[0], box[1], box[2], box[3], w / 2, h / 2, w / 2}))
                << "graphics set " << st.graphicsSet << ", set " << c.set;
        }
    }
}

// The sets are filled in the order their tables list them: every set's first
// picture of this load comes after those of the sets listed before it. The
// banners (set 118) are copies of the system sheet's handles and are left out.
TEST_F(StageSheetsTest, SetsAreFilledInListedOrder)
{
    struct Case {
        int graphicsSet;
        std::vector<int> sets;
    };
    const Case cases[] = {
        {GraphicsSet::Stage6, {7, 8, 9, 37, 38, 117, 123}},
        {GraphicsSet::Stage7, {110, 111, 112, 113, 114, 115, 119, 142, 148, 152, 195, 7, 8, 9, 101, 102, 105, 123,
                               124, 126, 149, 150, 151}},
        {GraphicsSet::Stage8, {110, 111, 112, 113, 114, 115, 119, 142, 153, 172, 195, 7, 8, 9, 101, 102, 105, 106,
                               123, 124, 126, 155}},
        {GraphicsSet::Stage9, {110, 111, 112, 113, 114, 115, 119, 142, 156, 175, 195, 7, 8, 9, 101, 102, 103, 104,
                               105, 106, 123, 124, 126, 158}},
        {GraphicsSet::Stage10, {110, 111, 112, 113, 114, 115, 119, 142, 161, 195, 7, 8, 9, 101, 102, 103, 147, 105,
                                106, 123, 124, 126, 134, 160}},
        {GraphicsSet::Stage11, {110, 111, 112, 113, 114, 115, 116, 119, 142, 162, 195, 7, 8, 9, 101, 102, 103, 147,
                                105, 106, 120, 123, 124, 126, 127, 134, 163, 164, 165}},
    };
    for (const Case& c : cases) {
        Load(c.graphicsSet);
        // Finds this load's own sheet. Every handle older than it belongs to the system sheet and
        // is skipped below.
        int sheet = -1;
        for (const auto& [handle, path] : Loads) {
            if (path == SheetOf(c.graphicsSet)) {
                sheet = handle;
            }
        }
        ASSERT_GT(sheet, 0) << "graphics set " << c.graphicsSet;
        int previousSet = -1;
        // Starting from the sheet's handle makes the first listed set's first picture come after
        // the sheet itself.
        int previousFirst = sheet;
        for (int set : c.sets) {
            // Handles older than the sheet are the system sheet's, copied.
            int first = INT_MAX;
            for (int f = 0; f <= ShadowWord; f++) {
                const int handle = HandleOf(set, f);
                if (handle > sheet) {
                    first = std::min(first, handle);
                }
            }
            EXPECT_GT(first, previousFirst)
                << "graphics set " << c.graphicsSet << ": set " << set << " after set " << previousSet;
            // A set whose every handle is older than the sheet, or 0 from SetUp, would stay at
            // INT_MAX; here that means the set was not filled.
            EXPECT_NE(first, INT_MAX) << "graphics set " << c.graphicsSet << ": set " << set << " filled";
            previousSet = set;
            previousFirst = first;
        }
    }
}

// Handles that are copied rather than cut.
TEST_F(StageSheetsTest, CopiedHandles)
{
    Load(GraphicsSet::Stage6);
    // Set 38's frame 0 and shadow are the ship's frame 24 and shadow, copied rather than cut
    // again.
    EXPECT_EQ(SpriteSetTable[38].frames[0], SpriteSetTable[SpriteSetId::PlayerShip].frames[24]);
    EXPECT_EQ(SpriteSetTable[38].shadow, SpriteSetTable[SpriteSetId::PlayerShip].shadow);
    // Rules out both shadows being the 0 that SetUp left, which would make the equality above pass
    // without a copy.
    EXPECT_GT(SpriteSetTable[38].shadow, 0);

    struct Case {
        int graphicsSet;
        int row;
        std::vector<int> columns;   // of frames 0, 1, ...
    };
    // Rows and columns of the system banner table, in frame order; stage 8 takes columns 2, 7 and
    // 3 in that order.
    const Case cases[] = {
        {GraphicsSet::Stage7, 5, {2, 3}}, {GraphicsSet::Stage8, 6, {2, 7, 3}}, {GraphicsSet::Stage9, 7, {2, 4, 5, 6}},
        {GraphicsSet::Stage10, 8, {2, 3}}, {GraphicsSet::Stage11, 9, {2, 3}},
    };
    for (const Case& c : cases) {
        Load(c.graphicsSet);
        for (size_t k = 0; k < c.columns.size(); k++) {
            EXPECT_EQ(SpriteSetTable[118].frames[k], SpellCardBanners[c.row][c.columns[k]])
                << "graphics set " << c.graphicsSet << " banner frame " << k;
        }
    }

    // Stage 11's spark: frames 1 to 12 are one cut, frames 0 and 13 their own.
    const SpriteSet& spark = SpriteSetTable[116];
    for (int f = 2; f <= 12; f++) {
        EXPECT_EQ(spark.frames[f], spark.frames[1]) << f;
    }
    EXPECT_NE(spark.frames[0], spark.frames[1]);
    EXPECT_NE(spark.frames[13], spark.frames[1]);
    int cutsOfFrameOne = 0;
    for (const auto& [handle, cut] : Cuts) {
        // Frame 1's rectangle must be cut exactly once, so frames 2 to 12 are copies of one
        // handle, not fresh cuts.
        cutsOfFrameOne += cut.x == 512 && cut.y == 46 && cut.w == 285 && cut.h == 45;
    }
    EXPECT_EQ(cutsOfFrameOne, 1);
}

// Set 195 is a slice of the boss's frame at lower cut-in detail; the
// portrait file is opened only at full detail, and a missing one leaves no
// picture rather than the slice.
TEST_F(StageSheetsTest, PortraitFollowsTheCutInDetail)
{
    struct Case {
        int detail;
        bool portraitMissing;
        bool picture;
        int width, height;
    };
    // The slice comes from set 153's 111 x 72 frame 12, so it is 888 x 576. The 10 x 12 portrait
    // is 80 x 96, and a missing portrait leaves 0 x 0.
    const Case cases[] = {
        {0, false, false, 888, 576},
        {1, false, false, 888, 576},
        {2, false, true, 80, 96},
        {2, true, false, 0, 0},
    };
    const char* const Portrait = "image\\ZV_cutin_havik.bmp";
    PictureSizes[Portrait] = {10, 12};
    for (const Case& c : cases) {
        CutInDetail = c.detail;
        // Cleared per case, so only the last case's missing portrait is refused.
        MissingPictures.clear();
        if (c.portraitMissing) {
            MissingPictures.insert(Portrait);
        }
        Load(GraphicsSet::Stage8);
        const std::string name =
            "detail " + std::to_string(c.detail) + (c.portraitMissing ? ", portrait missing" : "");
        const int frame = SpriteSetTable[195].frames[0];
        bool opened = false;
        for (const auto& [handle, path] : Loads) {
            opened = opened || path == Portrait;
        }
        EXPECT_EQ(opened, c.picture) << name;
        int slices = 0;
        for (const auto& [handle, cut] : Cuts) {
            // Cuts of set 153 frame 12's rectangle: the frame itself and the slice. The count is 2
            // even at detail 2, where the portrait replaces the slice.
            slices += cut.x == 512 && cut.y == 730 && cut.w == 111 && cut.h == 72;
        }
        EXPECT_EQ(slices, 2) << name << ": set 153's frame 12 and the slice, cut at every detail";
        if (c.picture) {
            ASSERT_NE(Loads.find(frame), Loads.end()) << name;
        } else if (c.portraitMissing) {
            EXPECT_EQ(frame, -1) << name;
        } else {
            auto cut = Cuts.find(frame);
            ASSERT_NE(cut, Cuts.end()) << name;
            EXPECT_EQ(cut->second.x, 512) << name;
            EXPECT_EQ(cut->second.y, 730) << name;
            // The slice must be a cut of its own, not a copy of the boss frame's handle.
            EXPECT_NE(frame, SpriteSetTable[153].frames[12]) << name << ": a cut of its own";
        }
        EXPECT_EQ(SpriteSetTable[195].width, c.width) << name;
        EXPECT_EQ(SpriteSetTable[195].height, c.height) << name;
        // Set 195 is centred in every case, so a 0 x 0 set from a missing portrait has a box of 0.
        EXPECT_EQ(SpriteSetTable[195].hitX1, -c.width / 2) << name;
        EXPECT_EQ(SpriteSetTable[195].hitY2, c.height / 2) << name;
    }
}

// The final stage loads a boss's part on top of its own sets: the boss part
// writes its sets and nothing else, and stage 6 has none.
TEST_F(StageSheetsTest, BossPartOnlyFillsTheBossSets)
{
    struct Case {
        Loader loader;
        int graphicsSet;
        std::vector<int> bossSets;
        std::vector<int> stageSets;
    };
    const Case cases[] = {
        {LoadStage06Graphics, GraphicsSet::Stage6, {}, {7, 8, 9, 37, 38, 117, 123}},
        {LoadStage07Graphics, GraphicsSet::Stage7, {110, 111, 112, 113, 114, 115, 118, 119, 142, 148, 152, 195},
         {7, 8, 9, 101, 102, 105, 123, 124, 126, 149, 150, 151}},
        {LoadStage08Graphics, GraphicsSet::Stage8, {110, 111, 112, 113, 114, 115, 118, 119, 142, 153, 172, 195},
         {7, 8, 9, 101, 102, 105, 106, 123, 124, 126, 155}},
        {LoadStage09Graphics, GraphicsSet::Stage9, {110, 111, 112, 113, 114, 115, 118, 119, 142, 156, 175, 195},
         {7, 8, 9, 101, 102, 103, 104, 105, 106, 123, 124, 126, 158}},
        {LoadStage10Graphics, GraphicsSet::Stage10, {110, 111, 112, 113, 114, 115, 118, 119, 142, 161, 195},
         {7, 8, 9, 101, 102, 103, 105, 106, 123, 124, 126, 134, 147, 160}},
        {LoadStage11Graphics, GraphicsSet::Stage11, {110, 111, 112, 113, 114, 115, 116, 118, 119, 142, 162, 195},
         {7, 8, 9, 101, 102, 103, 105, 106, 120, 123, 124, 126, 127, 134, 147, 163, 164, 165}},
    };
    // Snapshot of the table after the system load; each case's writes are compared against it word
    // for word.
    static SpriteSet before[SpriteSetCount];
    for (const Case& c : cases) {
        for (int bossPartOnly : {1, 0}) {
            // Words no load writes hold a mark that shows whether a loader touched them.
            for (SpriteSet& s : SpriteSetTable) {
                // Every word of every set is filled with the same mark, viewed as ints, so any
                // word a load writes differs unless it stores that mark.
                std::fill_n(reinterpret_cast<int*>(&s), sizeof(SpriteSet) / sizeof(int), 0x5a5a5a5a);
            }
            DeleteAllImages();
            Loads.clear();
            Cuts.clear();
            // The system graphics load before the snapshot, so their writes are not counted and
            // the copied banner and ship handles are real.
            LoadSystemGraphics();
            std::memcpy(before, SpriteSetTable, sizeof before);
            // Cleared again so LoadOrder and Cuts hold only what the stage loader reads and cuts.
            Loads.clear();
            LoadOrder.clear();
            Cuts.clear();
            c.loader(bossPartOnly);

            std::vector<int> expected = c.bossSets;
            if (bossPartOnly == 0) {
                expected.insert(expected.end(), c.stageSets.begin(), c.stageSets.end());
                // Sorted because written is built in set-number order; each listed bossSets is
                // already ascending.
                std::sort(expected.begin(), expected.end());
            }
            std::vector<int> written;
            for (int s = 0; s < SpriteSetCount; s++) {
                if (std::memcmp(&before[s], &SpriteSetTable[s], sizeof(SpriteSet)) != 0) {
                    written.push_back(s);
                }
            }
            EXPECT_EQ(written, expected) << "graphics set " << c.graphicsSet << ", bossPartOnly " << bossPartOnly;
            ASSERT_FALSE(LoadOrder.empty());
            // The sheet is read first even when only the boss part is loaded.
            EXPECT_EQ(LoadOrder.front(), SheetOf(c.graphicsSet)) << "the sheet loads first";
            // Stage 6 has no boss part, so with bossPartOnly set it reads its sheet and cuts
            // nothing.
            if (c.bossSets.empty() && bossPartOnly != 0) {
                EXPECT_EQ(LoadOrder.size(), 1u) << "the sheet alone";
                EXPECT_TRUE(Cuts.empty());
            }
        }
    }
}

// Exactly the frames each table lists are written: ranges (first, last).
TEST_F(StageSheetsTest, EverySetWritesItsListedFrames)
{
    using Ranges = std::vector<std::pair<int, int>>;
    struct Case {
        int set;
        Ranges frames;
    };
    struct Stage {
        int graphicsSet;
        std::vector<Case> sets;
    };
    const Ranges one = {{0, 0}};
    const Ranges two = {{0, 1}};
    const Ranges four = {{0, 3}};
    const Ranges eight = {{0, 7}};
    const Ranges sixteen = {{0, 15}};
    // Frame lists every stage shares, including stage 6; the boss list applies only from stage 7
    // on.
    const std::vector<Case> horizon = {{7, one}, {8, one}, {9, one}, {123, two}};
    const std::vector<Case> boss = {{110, one}, {111, one}, {112, one}, {119, one}, {142, two}, {195, one}};
    const Stage stages[] = {
        {GraphicsSet::Stage6, {{37, {{0, 5}}}, {38, {{0, 4}}}, {117, {{0, 6}}}}},
        {GraphicsSet::Stage7,
         {{113, sixteen}, {114, eight}, {115, one}, {118, two}, {148, four}, {152, four}, {101, one}, {102, one},
          {105, one}, {124, two}, {126, four}, {149, {{0, 4}}}, {150, {{0, 2}}}, {151, one}}},
        {GraphicsSet::Stage8,
         {{113, sixteen}, {114, eight}, {115, eight}, {118, {{0, 2}}}, {153, {{0, 19}, {60, 61}}}, {172, four},
          {101, one}, {102, one}, {105, one}, {106, one}, {124, two}, {126, four}, {155, {{0, 2}}}}},
        {GraphicsSet::Stage9,
         {{113, eight}, {114, eight}, {115, eight}, {118, four}, {156, {{0, 11}}}, {175, one}, {101, one},
          {102, one}, {103, eight}, {104, two}, {105, one}, {106, one}, {124, two}, {126, four},
          {158, {{0, 6}, {10, 19}}}}},
        {GraphicsSet::Stage10,
         {{113, eight}, {114, eight}, {115, eight}, {118, two}, {161, four}, {101, one}, {102, one}, {103, one},
          {147, two}, {105, one}, {106, one}, {124, {{0, 1}, {62, 62}}}, {126, four}, {134, four},
          {160, {{0, 2}}}}},
        {GraphicsSet::Stage11,
         {{113, sixteen}, {114, eight}, {115, two}, {116, {{0, 13}}}, {118, two}, {162, eight}, {101, one},
          {102, one}, {103, one}, {147, two}, {105, one}, {106, one}, {120, four}, {124, {{0, 1}, {62, 62}}},
          {126, two}, {127, two}, {134, eight}, {163, two}, {164, two}, {165, one}}},
    };
    for (const Stage& st : stages) {
        // Only frame words are marked, so this test checks frames alone; shadows and sizes keep
        // earlier values.
        for (SpriteSet& s : SpriteSetTable) {
            std::fill(std::begin(s.frames), std::end(s.frames), 4321);
        }
        Load(st.graphicsSet);
        std::vector<Case> sets = st.sets;
        sets.insert(sets.end(), horizon.begin(), horizon.end());
        if (st.graphicsSet != GraphicsSet::Stage6) {
            sets.insert(sets.end(), boss.begin(), boss.end());
        }
        for (const Case& c : sets) {
            for (int f = 0; f < SpriteSetFrames; f++) {
                bool listed = false;
                for (const auto& [first, last] : c.frames) {
                    // Ranges are inclusive. Stage 8's set 153, listed as {0, 19} and {60, 61},
                    // must leave frames 20 to 59 and 62 holding the mark.
                    listed = listed || (f >= first && f <= last);
                }
                EXPECT_EQ(SpriteSetTable[c.set].frames[f] != 4321, listed)
                    << "graphics set " << st.graphicsSet << ", set " << c.set << ", frame " << f;
            }
        }
    }
}

// Frames a manifest skips keep what an earlier load left.
TEST_F(StageSheetsTest, SkippedFramesAreNotWritten)
{
    struct Case {
        int graphicsSet;
        int set;
        int first, last;
    };
    const Case cases[] = {
        {GraphicsSet::Stage6, 37, 6, 62},   {GraphicsSet::Stage7, 118, 2, 62}, {GraphicsSet::Stage8, 118, 3, 62},
        {GraphicsSet::Stage8, 153, 20, 59}, {GraphicsSet::Stage8, 153, 62, 62}, {GraphicsSet::Stage9, 158, 7, 9},
        {GraphicsSet::Stage9, 118, 4, 62},  {GraphicsSet::Stage10, 124, 2, 61}, {GraphicsSet::Stage11, 116, 14, 62},
    };
    for (const Case& c : cases) {
        for (int f = 0; f < SpriteSetFrames; f++) {
            // Marks the set's frames before the load; because Load does not reset the table, a
            // skipped frame keeps the mark.
            SpriteSetTable[c.set].frames[f] = 4321;
        }
        Load(c.graphicsSet);
        for (int f = c.first; f <= c.last; f++) {
            EXPECT_EQ(SpriteSetTable[c.set].frames[f], 4321)
                << "graphics set " << c.graphicsSet << ", set " << c.set << ", frame " << f;
        }
        // Checks the boundary: frame first - 1 must be written, so the skipped run starts right
        // after a written frame. Each case's first must be at least 1.
        EXPECT_NE(SpriteSetTable[c.set].frames[c.first - 1], 4321) << "the frame before is written";
    }
}

// The sheets are painted from these rectangles, so two different pictures
// must not share pixels; a rectangle cut again for a second set is fine.
TEST_F(StageSheetsTest, PicturesOnASheetDoNotOverlap)
{
    for (int graphicsSet = GraphicsSet::Stage6; graphicsSet <= GraphicsSet::Stage11; graphicsSet++) {
        Load(graphicsSet);
        std::vector<Cut> rects;
        for (const auto& [handle, cut] : Cuts) {
            if (cut.source != SheetOf(graphicsSet)) {
                continue;
            }
            EXPECT_GE(cut.x, 0);
            EXPECT_GE(cut.y, 0);
            EXPECT_GT(cut.w, 0);
            EXPECT_GT(cut.h, 0);
            // Identical rectangles are kept once, so a picture cut again for a second set, such as
            // set 153's frame 12 and the slice, is not counted as overlapping itself.
            bool known = false;
            for (const Cut& r : rects) {
                known = known || (r.x == cut.x && r.y == cut.y && r.w == cut.w && r.h == cut.h);
            }
            if (!known) {
                rects.push_back(cut);
            }
        }
        // More than 20 distinct rectangles are required, so the overlap check cannot pass on a
        // nearly empty sheet.
        EXPECT_GT(rects.size(), 20u);
        for (size_t i = 0; i < rects.size(); i++) {
            for (size_t j = i + 1; j < rects.size(); j++) {
                const Cut& a = rects[i];
                const Cut& b = rects[j];
                // Unlike the stage 1 to 5 check, rectangles that share a top-left corner are not
                // excused here: any two distinct rectangles must be apart on some axis.
                const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << SheetOf(graphicsSet) << ": (" << a.x << ", " << a.y << ", " << a.w << ", "
                                   << a.h << ") and (" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
            }
        }
    }
}

}  // namespace
