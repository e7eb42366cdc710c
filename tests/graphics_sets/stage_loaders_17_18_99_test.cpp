// The loaders of stage 17, the final stage and the staff roll, checked
// against what they ask the recording image layer for.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "framework/game_loop.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "platform/image_recording.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// Tests the loaders for graphics sets 26, 27 and 108 (stage 17, the final stage and the staff
// roll) against a recording image layer. SetUp hands RecordLoad and RecordCut to SetImageRecorder,
// so each picture load and each rectangle cut goes through them and is noted by handle, with its
// source path and rectangle, both in maps and in call order. Each test calls Load, which clears
// those records, puts a stage controller in a chosen state into pool slot 7 and runs
// FillGraphicsSet. The test then compares SpriteSetTable's handles, size words and the recorded
// order with tables of expected values. SetUp saves the cut-in detail, the controller index and
// slot 7; TearDown restores them, removes the recorder and deletes the images.
constexpr const char* Stage17 = "image\\ZV_STAGE17.bmp";
constexpr const char* Stage18 = "image\\ZV_STAGE18.bmp";
constexpr const char* Stage99 = "image\\ZV_STAGE99.bmp";
constexpr const char* System = "image\\ZV_system.bmp";
constexpr const char* Circle1w = "image\\ZV_magiccircle1w.bmp";
constexpr const char* Circle2w = "image\\ZV_magiccircle2w.bmp";
constexpr const char* Circle7 = "image\\ZV_magiccircle7.bmp";
constexpr const char* Castrel = "image\\ZV_cutin_castrel.bmp";
constexpr const char* Linvar = "image\\ZV_cutin_linvar.bmp";
constexpr const char* Velmir = "image\\ZV_cutin_velmir.bmp";
constexpr const char* Velmir2 = "image\\ZV_cutin_velmir2.bmp";

// HandleOf reads the shadow word for this value, and SetsAreFilledInListedOrder starts its frame
// loop here so that shadows are scanned too.
constexpr int Shadow = -1;   // in place of a frame number
// With this width, ExpectMadeFrom checks only the source and width, because RecordLoad writes x, y
// and h as zero for every whole picture.
constexpr int Whole = 0;     // w of a whole picture

// Whole pictures come back at these sizes (others 1 x 1), so that a size
// measured on the wrong picture shows.
struct PictureSize {
    const char* path;
    int w, h;
};
// RecordLoad looks up each loaded path here, and any path not listed, the sheets included, becomes
// a 1 x 1 image. For example, stage 17's set 120 is measured from Circle1w's 64 x 60, which gives
// 8 * 64 = 512 by 480 in the size tests.
constexpr PictureSize PictureSizes[] = {
    {Circle1w, 64, 60}, {Circle2w, 96, 90}, {Circle7, 112, 100}, {Castrel, 80, 90},
    {Linvar, 100, 110}, {Velmir, 300, 240}, {Velmir2, 200, 150},
};

// What one handle was made from: a whole picture (w 0) or a cut of one.
struct Made {
    std::string source;
    int x, y, w, h;
};
// Holds one entry per handle made since the last Forget, for both whole loads and cuts. A handle
// missing from it was not made by the current load.
std::map<int, Made> MadeImages;
// Holds only whole loads, so that RecordCut can name the sheet a cut handle came from.
std::map<int, std::string> LoadedPaths;
// Keeps every cut in call order, repeats included, so PortraitsFollowTheCutInDetail can count one
// rectangle cut twice.
std::vector<Made> CutsInOrder;
// Keeps every loaded path in order, repeats included; stage 17, for instance, reads Circle1w
// twice.
std::vector<std::string> LoadsInOrder;

// Makes a blank image at the listed size (1 x 1 otherwise) in place of reading a file, and records
// it as a whole picture of that path.
int RecordLoad(const char* path)
{
    int w = 1;
    int h = 1;
    for (const PictureSize& size : PictureSizes) {
        if (std::strcmp(size.path, path) == 0) {
            w = size.w;
            h = size.h;
        }
    }
    const int handle = MakeImage(w, h, 0);
    LoadsInOrder.push_back(path);
    LoadedPaths[handle] = path;
    MadeImages[handle] = {path, 0, 0, Whole, 0};
    return handle;
}

int RecordCut(int x, int y, int w, int h, int source)
{
    // The image is made at least 1 x 1 so that a zero-sized rectangle still yields a handle, but
    // the record keeps the requested w and h unchanged.
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    auto picture = LoadedPaths.find(source);
    // A cut from a handle that no recorded load produced gets this marker as its source, so any
    // expectation on the source fails with a readable value.
    const Made made = {picture != LoadedPaths.end() ? picture->second : "<no picture>", x, y, w, h};
    MadeImages[handle] = made;
    CutsInOrder.push_back(made);
    return handle;
}

// The pool slot that Load fills with the stage controller; SetUp saves it and TearDown puts it
// back.
constexpr int ControllerSlot = 7;

class StageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        // The saves come after StartFreshPlatform and before anything is changed, so TearDown can
        // restore the values that were there before the test.
        savedCutInDetail = CutInDetail;
        savedController = StageControllerObject;
        savedSlot = ObjectPool[ControllerSlot];
        // Every test runs at cut-in detail 1 unless it sets its own.
        CutInDetail = 1;
        // The recorder is static so that the pointer given to SetImageRecorder stays valid after
        // SetUp returns.
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        SetImageRecorder(&recorder);
    }
    void TearDown() override
    {
        // The recorder is removed first, so that DeleteAllImages and the shutdown below do not go
        // through the recording functions.
        SetImageRecorder(nullptr);
        CutInDetail = savedCutInDetail;
        StageControllerObject = savedController;
        ObjectPool[ControllerSlot] = savedSlot;
        DeleteAllImages();
        ShutDownPlatform();
    }

    // Load calls this before every fill, so the maps and lists describe only the most recent load.
    static void Forget()
    {
        MadeImages.clear();
        LoadedPaths.clear();
        CutsInOrder.clear();
        LoadsInOrder.clear();
    }

    // Loads a graphics set afresh, set 27 with the final-stage controller in
    // the given state.
    static void Load(int graphicsSet, int controllerState = 0)
    {
        Forget();
        // The slot is reset to a default GameObject before kind and state are set, so fields left
        // from an earlier load cannot reach the loader. StageControllerObject then points at the
        // slot, which lets set 27 read the state.
        ObjectPool[ControllerSlot] = GameObject{};
        ObjectPool[ControllerSlot].kind = ObjectKind::StageController;
        ObjectPool[ControllerSlot].state = controllerState;
        StageControllerObject = ControllerSlot;
        FillGraphicsSet(graphicsSet);
    }

    static int HandleOf(int set, int frame)
    {
        // Reads the shadow word when frame is Shadow and frames[frame] otherwise.
        return frame == Shadow ? SpriteSetTable[set].shadow : SpriteSetTable[set].frames[frame];
    }

    // Whether the handle is the given cut (or, with w 0, the whole picture)
    // made during the last load.
    static void ExpectMadeFrom(int handle, const char* source, int x, int y, int w, int h, const std::string& what)
    {
        auto made = MadeImages.find(handle);
        // On a missing handle, ASSERT_NE returns only from this helper, so the calling test goes
        // on to its next case.
        ASSERT_NE(made, MadeImages.end()) << what << ": not made by this load";
        EXPECT_EQ(made->second.source, source) << what;
        EXPECT_EQ(made->second.w, w) << what;
        // A whole picture is recorded with x, y and h zero, so only cuts have their position and
        // height compared.
        if (w != Whole) {
            EXPECT_EQ(made->second.x, x) << what;
            EXPECT_EQ(made->second.y, y) << what;
            EXPECT_EQ(made->second.h, h) << what;
        }
    }

    int savedCutInDetail = 0;
    int savedController = 0;
    GameObject savedSlot{};
};

TEST_F(StageLoaderTest, FramesAndShadowsAreTheLaidOutRectangles)
{
    struct Case {
        int graphicsSet;
        int state;
        int set;
        int frame;
        const char* source;
        int x, y, w, h;
    };
    // Each row gives a graphics set and controller state, a sprite set, a frame or the shadow, and
    // the rectangle and sheet it must be cut from, or the whole picture.
    const Case cases[] = {
        // Stage 17: boss part, first and last sets, runs, shadows, pictures.
        {26, 0, 110, 0, Stage17, 403, 4, 54, 54},
        {26, 0, 110, 1, Stage17, 403, 114, 54, 54},
        {26, 0, 110, Shadow, Stage17, 458, 114, 54, 17},
        {26, 0, 113, 3, Stage17, 370, 828, 45, 45},
        {26, 0, 114, 7, Stage17, 490, 852, 21, 21},
        {26, 0, 115, 1, Stage17, 368, 333, 71, 240},
        {26, 0, 120, 0, Circle1w, 0, 0, Whole, 0},
        {26, 0, 120, Shadow, Stage17, 0, 333, 1, 1},
        {26, 0, 142, 1, Circle2w, 0, 0, Whole, 0},
        {26, 0, 183, 3, Stage17, 433, 951, 78, 72},
        {26, 0, 184, Shadow, Stage17, 418, 805, 54, 21},
        {26, 0, 185, 5, Stage17, 490, 733, 21, 21},
        {26, 0, 185, 6, Stage17, 370, 711, 21, 21},
        {26, 0, 185, 17, Stage17, 490, 689, 21, 21},
        {26, 0, 195, 1, Stage17, 286, 876, 54, 72},
        // Stage 17: stage part.
        {26, 0, 7, 0, Stage17, 0, 0, 320, 240},
        {26, 0, 9, 0, Stage17, 0, 292, 512, 40},
        {26, 0, 102, Shadow, Stage17, 440, 574, 71, 25},
        {26, 0, 122, 1, Stage17, 69, 468, 68, 77},
        {26, 0, 122, 3, Stage17, 0, 468, 68, 77},
        {26, 0, 124, 1, Stage17, 83, 636, 82, 77},
        {26, 0, 126, 3, Stage17, 166, 678, 68, 77},
        {26, 0, 187, 3, Stage17, 326, 437, 112, 103},
        {26, 0, 187, Shadow, Stage17, 161, 778, 112, 30},
        // Stage 18 whole (boss 18): the common part, then the second column.
        {27, 35, 7, 0, Stage18, 512, 0, 320, 240},
        {27, 35, 9, 0, Stage18, 512, 292, 512, 40},
        {27, 35, 49, 5, Stage18, 636, 952, 122, 72},
        {27, 35, 49, Shadow, Stage18, 759, 952, 122, 23},
        {27, 35, 38, 4, Stage18, 513, 805, 40, 68},
        {27, 35, 120, 0, Stage18, 832, 0, 152, 116},
        {27, 35, 110, Shadow, Stage18, 490, 816, 1, 1},
        {27, 35, 113, 6, Stage18, 34, 828, 45, 45},
        {27, 35, 113, 11, Stage18, 274, 828, 45, 45},
        {27, 35, 115, 1, Circle2w, 0, 0, Whole, 0},
        {27, 35, 118, 10, Stage18, 0, 682, 160, 13},
        {27, 35, 142, 1, Circle7, 0, 0, Whole, 0},
        {27, 35, 190, 7, Stage18, 457, 951, 54, 72},
        {27, 35, 192, 3, Stage18, 75, 950, 73, 73},
        {27, 35, 193, 4, Stage18, 322, 564, 34, 240},
        {27, 35, 193, 6, Stage18, 333, 0, 34, 240},
        {27, 35, 194, Shadow, Stage18, 490, 816, 21, 11},
        {27, 35, 195, 0, Velmir2, 0, 0, Whole, 0},
        {27, 35, 195, 1, Stage18, 513, 333, 320, 240},
        // The common part alone keeps the first column.
        {27, 37, 7, 0, Stage18, 0, 0, 320, 240},
        {27, 37, 8, 0, Stage18, 0, 243, 512, 46},
        // The staff roll: its own sheet, then the system sheet.
        {108, 0, 7, 0, Stage99, 0, 0, 320, 240},
        {108, 0, 128, 0, System, 0, 441, 40, 68},
        {108, 0, 128, 13, System, 123, 510, 40, 68},
        {108, 0, 128, 39, System, 369, 648, 40, 68},
        {108, 0, 128, 43, System, 123, 717, 40, 68},
        {108, 0, 128, 44, System, 246, 648, 40, 68},
        {108, 0, 128, 47, System, 246, 441, 40, 68},
        {108, 0, 128, Shadow, System, 235, 796, 40, 16},
        {108, 0, 196, 12, System, 217, 794, 16, 21},
        {108, 0, 196, 38, System, 217, 840, 16, 21},
        {108, 0, 196, 39, System, 275, 794, 16, 21},
        {108, 0, 196, 40, System, 77, 969, 7, 9},
        {108, 0, 196, 46, System, 133, 969, 7, 9},
        {108, 0, 196, 47, System, 154, 969, 7, 9},
        {108, 0, 196, 54, System, 231, 969, 7, 9},
        {108, 0, 196, 56, System, 329, 969, 7, 9},
    };
    // Each of these loads runs once and checks only its own rows. State matters only for set 27,
    // where 35 gives boss 18's whole load and 37 the common part alone.
    const std::pair<int, int> loads[] = {{26, 0}, {27, 35}, {27, 37}, {108, 0}};
    for (const auto& [graphicsSet, state] : loads) {
        Load(graphicsSet, state);
        for (const Case& c : cases) {
            if (c.graphicsSet == graphicsSet && c.state == state) {
                // The label names the sprite set, frame and graphics set/state, so a failure
                // points to a single row.
                ExpectMadeFrom(HandleOf(c.set, c.frame), c.source, c.x, c.y, c.w, c.h,
                               "set " + std::to_string(c.set) + " frame " + std::to_string(c.frame) +
                                   " of graphics set " + std::to_string(graphicsSet) + "/" + std::to_string(state));
            }
        }
    }
}

// Copied handles are the very handles of the sets they come from.
TEST_F(StageLoaderTest, CopiesTakeTheHandlesThemselves)
{
    // In state 35, set 38's frame 0 and shadow must be the same handles as set 34's frame 24 and
    // shadow. Set 118's frames 0 to 5 must be banner row 17, entries 2 to 7.
    Load(27, 35);
    EXPECT_EQ(SpriteSetTable[38].frames[0], SpriteSetTable[34].frames[24]);
    EXPECT_EQ(SpriteSetTable[38].shadow, SpriteSetTable[34].shadow);
    for (int f = 0; f <= 5; f++) {
        EXPECT_EQ(SpriteSetTable[118].frames[f], SpellCardBanners[17][2 + f]) << f;
    }

    Load(26);
    // Stage 17's set 118 takes its five frames from banner rows 14 and 16, in this order.
    const int banners[][2] = {{14, 2}, {14, 3}, {16, 5}, {16, 2}, {16, 3}};
    for (int f = 0; f < 5; f++) {
        EXPECT_EQ(SpriteSetTable[118].frames[f], SpellCardBanners[banners[f][0]][banners[f][1]]) << f;
    }
}

// Every size word is filled with this value before each load, so a word that still holds it
// afterwards was left alone by the loader.
constexpr int Unwritten = 0x5A5A5A5A;

// The words after the frames, from the recorded rectangles' sizes and the
// sizes of the whole pictures above. Unwritten: the loader leaves the word.
TEST_F(StageLoaderTest, SizeWordsFollowEachSetsRule)
{
    struct Case {
        int graphicsSet;
        int state;
        int set;
        int width, height, shadowHeight;
        int hitFlag, hitX1, hitY1, hitX2, hitY2, radius;
    };
    // Sizes are eight times the pixels. For example, set 115 of stage 17 is cut 71 x 240, and five
    // pixels come off the height: 8 * 71 = 568 and 8 * 235 = 1880. Its box runs from the corner,
    // (0, 0) to (568, 1880), and its radius is half the width, 284. Set 120, measured from
    // Circle1w's 64 x 60, gives 512 x 480 with a centred box of -256..256 by -240..240.
    const Case cases[] = {
        // Height less five, corner box; the post's width is its shadow's.
        {26, 0, 115, 568, 1880, 200, 0, 0, 0, 568, 1880, 284},
        {26, 0, 102, 568, 1896, 200, 0, 0, 0, 568, 1896, 284},
        {26, 0, 103, 408, 2616, 176, 0, 0, 0, 408, 2616, 204},
        // Width kept past a 1 x 1 shadow.
        {26, 0, 104, 2344, 368, 8, 0, 0, 0, 2344, 368, 1172},
        {26, 0, 120, 512, 480, 8, 1, -256, -240, 256, 240, 256},
        {26, 0, 122, 568, 616, 200, 1, -284, -308, 284, 308, 284},
        {26, 0, 101, 584, 1920, 160, 0, 0, 0, 584, 1920, 292},
        {26, 0, 118, 1288, 112, Unwritten, 1, -644, -56, 644, 56, 644},
        {26, 0, 142, 768, 720, Unwritten, 1, -384, -360, 384, 360, 384},
        {26, 0, 195, 432, 576, Unwritten, 1, -216, -288, 216, 288, 216},
        {26, 0, 187, 896, 824, 240, 1, -448, -412, 448, 412, 448},
        // Horizon sets hold pixels and nothing else.
        {26, 0, 7, 320, 240, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten},
        {26, 0, 8, 512, 46, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten},
        // The final stage's common part and boss 18's sets.
        {27, 37, 120, 1216, 928, 8, 1, -608, -464, 608, 464, 608},
        {27, 35, 38, 320, 544, 128, 1, -160, -272, 160, 272, 160},
        {27, 35, 49, 976, 576, 184, 1, -488, -288, 488, 288, 488},
        {27, 35, 110, 168, 168, 8, 1, -84, -84, 84, 84, 84},
        {27, 35, 115, 512, 480, 8, 1, -256, -240, 256, 240, 256},
        {27, 35, 118, 1288, 112, Unwritten, 1, -644, -56, 644, 56, 644},
        {27, 35, 142, 896, 800, Unwritten, 1, -448, -400, 448, 400, 448},
        {27, 35, 193, 272, 1920, 8, 1, -136, -960, 136, 960, 136},
        {27, 35, 195, 1600, 1200, Unwritten, 1, -800, -600, 800, 600, 800},
        {27, 35, 9, 512, 40, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten, Unwritten},
        // The staff roll.
        {108, 0, 128, 320, 544, 128, 1, -160, -272, 160, 272, 160},
        {108, 0, 196, 128, 168, Unwritten, 1, -64, -84, 64, 84, 64},
    };
    const std::pair<int, int> loads[] = {{26, 0}, {27, 37}, {27, 35}, {108, 0}};
    for (const auto& [graphicsSet, state] : loads) {
        for (SpriteSet& set : SpriteSetTable) {
            // Writes Unwritten over every int from width through shadowHeight, the run of words
            // the checks below read.
            std::fill(&set.width, &set.shadowHeight + 1, Unwritten);
        }
        Load(graphicsSet, state);
        for (const Case& c : cases) {
            if (c.graphicsSet != graphicsSet || c.state != state) {
                continue;
            }
            const SpriteSet& s = SpriteSetTable[c.set];
            const std::string what = "set " + std::to_string(c.set) + " of " + std::to_string(graphicsSet);
            EXPECT_EQ(s.width, c.width) << what;
            EXPECT_EQ(s.height, c.height) << what;
            EXPECT_EQ(s.shadowHeight, c.shadowHeight) << what;
            EXPECT_EQ(s.hitFlag, c.hitFlag) << what;
            EXPECT_EQ(s.hitX1, c.hitX1) << what;
            EXPECT_EQ(s.hitY1, c.hitY1) << what;
            EXPECT_EQ(s.hitX2, c.hitX2) << what;
            EXPECT_EQ(s.hitY2, c.hitY2) << what;
            EXPECT_EQ(s.radius, c.radius) << what;
            // The centre words are compared only where a radius was written, and then as half the
            // width and half the height, rounded down.
            if (c.radius != Unwritten) {
                EXPECT_EQ(s.centreX, c.width / 2) << what;
                EXPECT_EQ(s.centreY, c.height / 2) << what;
            }
        }
    }
}

// Each loader and form writes exactly its own sets; the others keep every word.
TEST_F(StageLoaderTest, EachFormWritesExactlyItsSets)
{
    // Argument 1 loads only the boss part (stage 17) or the common part (final stage), and
    // argument 0 loads everything. The expected set lists are built up from those parts.
    const std::set<int> stage17Boss = {110, 111, 112, 113, 114, 115, 118, 119, 120,
                                       142, 175, 178, 183, 184, 185, 186, 195};
    std::set<int> stage17All = stage17Boss;
    stage17All.insert({7, 8, 9, 101, 102, 103, 104, 105, 106, 122, 123, 124, 125, 126, 187});
    const std::set<int> stage18Common = {7, 8, 9, 38, 49, 120};
    std::set<int> stage18All = stage18Common;
    stage18All.insert({110, 111, 112, 113, 114, 115, 118, 119, 142, 190, 191, 192, 193, 194, 195});
    const std::set<int> stage99 = {7, 8, 9, 128, 196};

    struct Case {
        const char* name;
        void (*load)(int);
        int argument;
        const std::set<int>* sets;
    };
    const Case cases[] = {
        {"stage 17, boss part only", LoadStage17Graphics, 1, &stage17Boss},
        {"stage 17", LoadStage17Graphics, 0, &stage17All},
        {"final stage, common part only", LoadStage18Graphics, 1, &stage18Common},
        {"final stage whole", LoadStage18Graphics, 0, &stage18All},
        {"staff roll", LoadStage99Graphics, 0, &stage99},
    };
    for (const Case& c : cases) {
        // Loading the logo set first clears the records and fills the table with another load's
        // values, which makes the snapshot below the baseline.
        Load(GraphicsSet::Logo);
        // The static array is overwritten in full by memcpy on each pass, so nothing carries over
        // from the previous case.
        static SpriteSet before[SpriteSetCount];
        std::memcpy(before, SpriteSetTable, sizeof before);
        c.load(c.argument);
        std::set<int> written;
        for (int s = 0; s < SpriteSetCount; s++) {
            // A set counts as written if any byte differs from the snapshot; a loader that wrote
            // back identical bytes would go unseen.
            if (std::memcmp(&before[s], &SpriteSetTable[s], sizeof(SpriteSet)) != 0) {
                written.insert(s);
            }
        }
        EXPECT_EQ(written, *c.sets) << c.name;

        // In the whole final-stage load, set 118 changes frames 0 to 5 and frame 10 only. Frames 6
        // to 9 and 11 must keep their earlier handles.
        if (c.load == LoadStage18Graphics && c.argument == 0) {
            // Banner frames 6 to 9 are not named and keep their words.
            for (int f = 6; f <= 9; f++) {
                EXPECT_EQ(SpriteSetTable[118].frames[f], before[118].frames[f]) << f;
            }
            EXPECT_NE(SpriteSetTable[118].frames[10], before[118].frames[10]);
            EXPECT_EQ(SpriteSetTable[118].frames[11], before[118].frames[11]);
        }
    }
}

// Set 27 stacks a boss part on the final stage's common part by the
// controller's state; where both write set 120 the boss part's cut stays.
TEST_F(StageLoaderTest, FinalStageStacksItsCommonPartUnderTheBossPart)
{
    struct Case {
        int state;
        const char* set120;      // source of set 120's frame 0
        int backdropX;           // x of set 7's cut on the stage-18 sheet
        bool boss17Part;         // stage 17's boss part loaded on top
        bool boss18Sets;
    };
    // States 29, 30, 33 and 34 load stage 17's boss part on top, so set 120 comes from Circle1w
    // with a shadow cut from the stage-17 sheet. States 35 and 36 add boss 18's sets and cut the
    // backdrop at x 512. All other states leave only the common part.
    const Case cases[] = {
        {0, Stage18, 0, false, false},  {1, Stage18, 0, false, false},  {29, Circle1w, 0, true, false},
        {30, Circle1w, 0, true, false}, {33, Circle1w, 0, true, false}, {34, Circle1w, 0, true, false},
        {35, Stage18, 512, false, true}, {36, Stage18, 512, false, true}, {37, Stage18, 0, false, false},
        {38, Stage18, 0, false, false}, {39, Stage18, 0, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = "state " + std::to_string(c.state);
        Load(GraphicsSet::Stage18, c.state);
        // Whatever the state, the recorded graphics set stays the final stage.
        EXPECT_EQ(LoadedGraphicsSet, GraphicsSet::Stage18);
        // Sets 7, 49 and 38 come from the common part and must be cut in every state; only the
        // backdrop's x depends on the state.
        ExpectMadeFrom(SpriteSetTable[7].frames[0], Stage18, c.backdropX, 0, 320, 240, what);
        ExpectMadeFrom(SpriteSetTable[49].frames[0], Stage18, 513, 879, 122, 72, what);
        ExpectMadeFrom(SpriteSetTable[38].frames[1], Stage18, 513, 604, 40, 68, what);
        if (std::strcmp(c.set120, Stage18) == 0) {
            ExpectMadeFrom(SpriteSetTable[120].frames[0], Stage18, 832, 0, 152, 116, what);
            ExpectMadeFrom(SpriteSetTable[120].shadow, Stage18, 832, 0, 1, 1, what);
        } else {
            ExpectMadeFrom(SpriteSetTable[120].frames[0], Circle1w, 0, 0, Whole, 0, what);
            ExpectMadeFrom(SpriteSetTable[120].shadow, Stage17, 0, 333, 1, 1, what);
        }
        // A count of 1 means this load made the handle. A 0 means the word still holds a handle
        // from an earlier load, because Forget dropped those records.
        EXPECT_EQ(MadeImages.count(SpriteSetTable[183].frames[0]), c.boss17Part ? 1u : 0u) << what;
        EXPECT_EQ(MadeImages.count(SpriteSetTable[184].frames[0]), c.boss17Part ? 1u : 0u) << what;
        EXPECT_EQ(MadeImages.count(SpriteSetTable[187].frames[0]), 0u) << what << ": boss 15's first form";
        EXPECT_EQ(MadeImages.count(SpriteSetTable[190].frames[0]), c.boss18Sets ? 1u : 0u) << what;
        // Counts distinct handles whose path is the stage-17 sheet: one in the stage-17 boss
        // states and none otherwise.
        EXPECT_EQ(std::count_if(LoadedPaths.begin(), LoadedPaths.end(),
                                [](const auto& p) { return p.second == Stage17; }),
                  c.boss17Part ? 1 : 0)
            << what << ": the stage-17 sheet is loaded once";
    }
}

// Sheet slices at cut-in detail 0 and 1, the portrait pictures at 2; the
// slice is cut first in every case. Stage 18's frame 0 is always whole.
TEST_F(StageLoaderTest, PortraitsFollowTheCutInDetail)
{
    struct Frame {
        const char* source;
        int x, y, w, h;
    };
    struct Case {
        int graphicsSet;
        int state;
        int detail;
        Frame frame0, frame1;
        int width, height;
    };
    // For stage 17 the set's size follows frame 1: 54 x 72 gives 432 x 576, and Linvar's 100 x 110
    // at detail 2 gives 800 x 880. For the final stage it follows frame 0, which is Velmir2 at
    // every detail: 200 x 150 gives 1600 x 1200.
    const Case cases[] = {
        {26, 0, 0, {Stage17, 196, 951, 78, 72}, {Stage17, 286, 876, 54, 72}, 432, 576},
        {26, 0, 1, {Stage17, 196, 951, 78, 72}, {Stage17, 286, 876, 54, 72}, 432, 576},
        {26, 0, 2, {Castrel, 0, 0, Whole, 0}, {Linvar, 0, 0, Whole, 0}, 800, 880},
        {27, 33, 2, {Castrel, 0, 0, Whole, 0}, {Linvar, 0, 0, Whole, 0}, 800, 880},
        {27, 35, 0, {Velmir2, 0, 0, Whole, 0}, {Stage18, 513, 333, 320, 240}, 1600, 1200},
        {27, 35, 1, {Velmir2, 0, 0, Whole, 0}, {Stage18, 513, 333, 320, 240}, 1600, 1200},
        {27, 35, 2, {Velmir2, 0, 0, Whole, 0}, {Velmir, 0, 0, Whole, 0}, 1600, 1200},
    };
    for (const Case& c : cases) {
        const std::string what = "graphics set " + std::to_string(c.graphicsSet) + " at detail " +
                                 std::to_string(c.detail);
        // Detail has to be set before Load, since the loader reads it while filling set 195.
        CutInDetail = c.detail;
        Load(c.graphicsSet, c.state);
        const SpriteSet& portrait = SpriteSetTable[195];
        ExpectMadeFrom(portrait.frames[0], c.frame0.source, c.frame0.x, c.frame0.y, c.frame0.w, c.frame0.h,
                       what + " frame 0");
        ExpectMadeFrom(portrait.frames[1], c.frame1.source, c.frame1.x, c.frame1.y, c.frame1.w, c.frame1.h,
                       what + " frame 1");
        EXPECT_EQ(portrait.width, c.width) << what;
        EXPECT_EQ(portrait.height, c.height) << what;
        // State 33 of set 27 takes the stage-17 branch, so its expected slice is stage 17's.
        const bool stage17 = c.graphicsSet == 26 || c.state == 33;
        // Counts the cuts of the slice rectangle. The count is the same at detail 2 as at 0 and 1,
        // which shows the slice is cut even when a portrait picture then replaces it.
        const int slices = static_cast<int>(std::count_if(CutsInOrder.begin(), CutsInOrder.end(), [&](const Made& m) {
            return stage17 ? m.w == 54 && m.h == 72 && m.x == 286 && m.y == 876
                           : m.w == 320 && m.h == 240 && m.x == 513 && m.y == 333;
        }));
        // Stage 17's boss 17 frame 0 and its portrait slice share a rectangle.
        EXPECT_EQ(slices, stage17 ? 2 : 1) << what;
    }
}

// Without any picture the sets draw nothing and measure as nothing: no
// negative heights where five pixels come off a missing frame.
TEST_F(StageLoaderTest, MissingPicturesLeaveEmptySets)
{
    // Without the recorder, RecordLoad no longer supplies images, and every picture the loaders
    // ask for is expected to be missing.
    SetImageRecorder(nullptr);
    ScopedTempFolder folder("zv_stage_loaders_17_18_99");
    const std::pair<int, int> loads[] = {{26, 0}, {27, 35}, {27, 29}, {108, 0}};
    for (const auto& [graphicsSet, state] : loads) {
        for (int detail : {1, 2}) {
            CutInDetail = detail;
            // The table is zeroed before every load, so any width, height or shadow height that is
            // not zero afterwards was written by the loader. A missing frame measured less five
            // pixels would show up here as a negative height.
            std::memset(static_cast<void*>(SpriteSetTable), 0, sizeof(SpriteSet) * SpriteSetCount);
            Load(graphicsSet, state);
            for (int s : {7, 38, 49, 102, 103, 104, 115, 118, 120, 128, 183, 193, 195, 196}) {
                const SpriteSet& set = SpriteSetTable[s];
                EXPECT_EQ(set.width, 0) << s;
                EXPECT_EQ(set.height, 0) << s;
                EXPECT_EQ(set.shadowHeight, 0) << s;
            }
        }
    }
    // The last load in the loop was the staff roll at detail 2, so this reads the handle its
    // missing picture left in frame 47.
    EXPECT_EQ(SpriteSetTable[128].frames[47], -1);
    // CutInDetail is still 2 from the loop, so stage 17 tries the portrait pictures here.
    Load(26);
    EXPECT_EQ(SpriteSetTable[115].frames[0], -1);
    EXPECT_EQ(SpriteSetTable[195].frames[1], -1) << "the portrait picture replaced the slice";
    EXPECT_EQ(SpriteSetTable[120].frames[0], -1);
}

// The pictures each load reads after the system sheet's, in order; the final
// stage reads its own sheet, then the sheet and pictures of the boss's stage.
TEST_F(StageLoaderTest, PicturesAreReadInLoadOrder)
{
    // The common prefix of the magic-circle picture paths used below.
    const std::string C = "image\\ZV_magiccircle";
    struct Case {
        int graphicsSet;
        int state;
        int detail;
        std::vector<std::string> loads;
    };
    // At detail 2 the portrait pictures come after the magic circles, while state 37 reads only
    // the stage-18 sheet. Each boss state then reads that boss's stage sheet, its circles and, at
    // detail 2, its portrait where it has one.
    const Case cases[] = {
        {26, 0, 1, {Stage17, Circle1w, Circle1w, Circle2w}},
        {26, 0, 2, {Stage17, Circle1w, Circle1w, Circle2w, Castrel, Linvar}},
        {27, 35, 1, {Stage18, Circle1w, Circle2w, Circle1w, Circle7, Velmir2}},
        {27, 35, 2, {Stage18, Circle1w, Circle2w, Circle1w, Circle7, Velmir2, Velmir}},
        {27, 37, 2, {Stage18}},
        {27, 21, 2, {Stage18, "image\\ZV_STAGE12.bmp", C + "1p.bmp", C + "2p.bmp", "image\\ZV_cutin_wirra.bmp"}},
        {27, 24, 1, {Stage18, "image\\ZV_STAGE14.bmp", C + "3w.bmp", C + "2w.bmp"}},
        {27, 25, 1, {Stage18, "image\\ZV_STAGE15.bmp", C + "1r.bmp", C + "2r.bmp"}},
        {27, 28, 1, {Stage18, "image\\ZV_STAGE16.bmp", C + "1r.bmp", C + "2r.bmp"}},
        {27, 30, 1, {Stage18, Stage17, Circle1w, Circle1w, Circle2w}},
        {27, 31, 2, {Stage18, "image\\ZV_STAGE16_2.bmp", C + "1r.bmp", C + "2r.bmp", "image\\ZV_cutin_mok.bmp"}},
        {27, 34, 2, {Stage18, Stage17, Circle1w, Circle1w, Circle2w, Castrel, Linvar}},
        {108, 0, 2, {Stage99, System}},
    };
    for (const Case& c : cases) {
        CutInDetail = c.detail;
        Load(c.graphicsSet, c.state);
        // Everything after the first read of this path belongs to the loader under test; the
        // vector comparison below checks order and repeats too.
        auto banners = std::find(LoadsInOrder.begin(), LoadsInOrder.end(), "image\\ZV_spellcardlist.bmp");
        ASSERT_NE(banners, LoadsInOrder.end()) << "the system sheet's last picture";
        EXPECT_EQ(std::vector<std::string>(banners + 1, LoadsInOrder.end()), c.loads)
            << "graphics set " << c.graphicsSet << ", state " << c.state << ", detail " << c.detail;
    }
}

// The sets are filled in the order their tables list them: each set's first
// picture of the load is made after those of the sets listed before it.
// Copies of older handles (the banners, set 38's frame 0 and shadow) do not
// count; boss 18's load cuts sets 7 to 9 a second time after the common part.
TEST_F(StageLoaderTest, SetsAreFilledInListedOrder)
{
    struct Case {
        int graphicsSet;
        int state;
        const char* sheet;
        std::vector<int> sets;
    };
    const Case cases[] = {
        {26, 0, Stage17, {110, 111, 112, 113, 114, 115, 119, 120, 142, 175, 178, 183, 184, 185, 186, 195, 7, 8, 9,
                          101, 102, 103, 104, 105, 106, 122, 123, 124, 125, 126, 187}},
        {27, 37, Stage18, {7, 8, 9, 49, 38, 120}},
        {27, 35, Stage18, {49, 38, 120, 7, 8, 9, 110, 111, 112, 113, 114, 115, 118, 119, 142, 190, 191, 192, 193,
                           194, 195}},
        {108, 0, Stage99, {7, 8, 9, 128, 196}},
    };
    for (const Case& c : cases) {
        Load(c.graphicsSet, c.state);
        // If the sheet was loaded more than once, the map's order leaves the largest handle here.
        int sheet = -1;
        for (const auto& [handle, path] : LoadedPaths) {
            if (path == c.sheet) {
                sheet = handle;
            }
        }
        ASSERT_NE(sheet, -1) << c.sheet;
        int previousSet = -1;
        int previousFirst = sheet;
        for (int s : c.sets) {
            int first = INT_MAX;
            // The loop starts at Shadow, so a set's shadow counts toward its first handle.
            for (int f = Shadow; f < SpriteSetFrames; f++) {
                const int handle = HandleOf(s, f);
                // The test treats a larger handle as one made later. Only handles above the
                // sheet's that this load made are counted, which excludes copied banner and set-34
                // handles. In state 35 the list begins 49, 38, 120 and then lists 7 to 9 again,
                // because their second cut comes after set 120.
                if (handle > sheet && MadeImages.count(handle) != 0) {
                    first = std::min(first, handle);
                }
            }
            ASSERT_NE(first, INT_MAX) << c.sheet << ": set " << s << " filled";
            // Strictly increasing, so two sets whose earliest handle is the same would fail here.
            EXPECT_GT(first, previousFirst) << c.sheet << ": set " << s << " after set " << previousSet;
            previousSet = s;
            previousFirst = first;
        }
    }
}

// Exactly the frames each table lists are written, as ranges (first, last),
// and the shadow word where the set has a shadow.
TEST_F(StageLoaderTest, EverySetWritesItsListedFramesAndShadow)
{
    using Ranges = std::vector<std::pair<int, int>>;
    struct Written {
        int set;
        Ranges frames;
        bool shadow;
    };
    struct Case {
        void (*load)(int);
        const char* name;
        std::vector<Written> sets;
    };
    // Frame ranges are inclusive (first, last) pairs; one means frame 0 only.
    const Ranges one = {{0, 0}};
    const Ranges two = {{0, 1}};
    const Ranges four = {{0, 3}};
    const Ranges eight = {{0, 7}};
    const Case cases[] = {
        {LoadStage17Graphics, "stage 17",
         {{110, two, true}, {111, one, true}, {112, one, true}, {113, four, true}, {114, eight, true},
          {115, two, true}, {118, {{0, 4}}, false}, {119, one, false}, {120, one, true}, {142, two, false},
          {175, one, false}, {178, two, true}, {183, four, true}, {184, four, true}, {185, {{0, 17}}, true},
          {186, one, false}, {195, two, false}, {7, one, false}, {8, one, false}, {9, one, false},
          {101, one, true}, {102, one, true}, {103, one, true}, {104, one, true}, {105, one, true},
          {106, one, true}, {122, four, true}, {123, two, true}, {124, two, true}, {125, one, true},
          {126, four, true}, {187, four, true}}},
        {LoadStage18Graphics, "final stage",
         {{7, one, false}, {8, one, false}, {9, one, false}, {49, {{0, 5}}, true}, {38, {{0, 4}}, true},
          {120, one, true}, {110, four, true}, {111, one, true}, {112, one, true}, {113, {{0, 11}}, true},
          {114, eight, true}, {115, two, true}, {118, {{0, 5}, {10, 10}}, false}, {119, one, false},
          {142, two, false}, {190, eight, true}, {191, one, true}, {192, four, true}, {193, {{0, 6}}, true},
          {194, eight, true}, {195, two, false}}},
        {LoadStage99Graphics, "staff roll",
         {{7, one, false}, {8, one, false}, {9, one, false}, {128, {{0, 47}}, true}, {196, {{0, 56}}, false}}},
    };
    for (const Case& c : cases) {
        Load(GraphicsSet::Logo);
        static SpriteSet before[SpriteSetCount];
        std::memcpy(before, SpriteSetTable, sizeof before);
        // Argument 0 runs each loader's whole form, with all its parts.
        c.load(0);
        for (const Written& w : c.sets) {
            for (int f = 0; f < SpriteSetFrames; f++) {
                bool listed = false;
                for (const auto& [first, last] : w.frames) {
                    listed = listed || (f >= first && f <= last);
                }
                // A frame counts as written when its handle differs from the logo load's, and that
                // must hold exactly for the listed frames. So a frame rewritten with its old
                // handle would read as unwritten.
                EXPECT_EQ(SpriteSetTable[w.set].frames[f] != before[w.set].frames[f], listed)
                    << c.name << " set " << w.set << " frame " << f;
            }
            EXPECT_EQ(SpriteSetTable[w.set].shadow != before[w.set].shadow, w.shadow)
                << c.name << " set " << w.set << " shadow";
        }
    }
}

// Every set as its table lists it: the recorded size in pixels (the shadow's
// width where a shadow is measured, the picture's where whole pictures are
// measured), the shadow's height and the rule; the size words start at zero.
TEST_F(StageLoaderTest, EverySetHasItsListedSize)
{
    // C gives a box centred on the sprite, K a box from the corner (0, 0) to the size with hitFlag
    // 0, and P raw pixels with every other word zero.
    enum Rule { C, K, P };   // half, corner, pixels only
    struct Size {
        int set;
        int w, h, shadowH;
        Rule rule;
    };
    struct Case {
        int graphicsSet;
        int state;
        std::vector<Size> sets;
    };
    // The horizon sets 7 to 9 are added to every case. Their sizes are raw pixels, as stage 17 and
    // the final stage's whole form cut them.
    const std::vector<Size> horizon = {{7, 320, 240, 0, P}, {8, 512, 46, 0, P}, {9, 512, 40, 0, P}};
    const Case cases[] = {
        {26, 0,
         {{110, 54, 54, 17, C}, {111, 54, 54, 17, C}, {112, 54, 54, 17, C}, {113, 45, 45, 22, C},
          {114, 21, 21, 11, C}, {115, 71, 235, 25, K}, {118, 161, 14, 0, C}, {119, 27, 27, 0, C},
          {120, 64, 60, 1, C}, {142, 96, 90, 0, C}, {175, 194, 194, 0, C}, {178, 93, 93, 23, C},
          {183, 78, 72, 23, C}, {184, 54, 72, 21, C}, {185, 21, 21, 11, C}, {186, 131, 131, 0, C},
          {195, 54, 72, 0, C}, {101, 73, 240, 20, K}, {102, 71, 237, 25, K}, {103, 51, 327, 22, K},
          {104, 293, 46, 1, K}, {105, 54, 36, 17, K}, {106, 54, 36, 17, K}, {122, 71, 77, 25, C},
          {123, 82, 62, 25, C}, {124, 82, 77, 25, C}, {125, 109, 109, 24, C}, {126, 68, 77, 21, C},
          {187, 112, 103, 30, C}}},
        {27, 35,
         {{49, 122, 72, 23, C}, {38, 40, 68, 16, C}, {120, 152, 116, 1, C}, {110, 21, 21, 1, C},
          {111, 54, 54, 17, C}, {112, 54, 54, 17, C}, {113, 45, 45, 22, C}, {114, 21, 21, 11, C},
          {115, 64, 60, 1, C}, {118, 161, 14, 0, C}, {119, 27, 27, 0, C}, {142, 112, 100, 0, C},
          {190, 54, 72, 21, C}, {191, 190, 190, 38, C}, {192, 73, 73, 18, C}, {193, 34, 240, 1, C},
          {194, 21, 21, 11, C}, {195, 200, 150, 0, C}}},
        {108, 0, {{128, 40, 68, 16, C}, {196, 16, 21, 0, C}}},
    };
    for (const Case& c : cases) {
        for (SpriteSet& set : SpriteSetTable) {
            // The size words start at zero here, so words that P sets leave alone must read zero.
            std::fill(&set.width, &set.shadowHeight + 1, 0);
        }
        Load(c.graphicsSet, c.state);
        std::vector<Size> sets = c.sets;
        sets.insert(sets.end(), horizon.begin(), horizon.end());
        for (const Size& z : sets) {
            const SpriteSet& s = SpriteSetTable[z.set];
            // C and K sizes are eight times the pixel size, while P keeps pixels. For example, set
            // 110 of the final stage, 21 x 21 with a 1-pixel shadow under C, gives 168, 168, 8, 1,
            // -84, -84, 84, 84, 84, 84, 84.
            const int w = z.rule == P ? z.w : 8 * z.w;
            const int h = z.rule == P ? z.h : 8 * z.h;
            // The order matches the fields compared below: width, height, shadow height, hit flag,
            // box x1, y1, x2, y2, centre x, centre y and radius, which is always half the width.
            std::vector<int> want = {w, h, 8 * z.shadowH, 1, -w / 2, -h / 2, w / 2, h / 2, w / 2, h / 2, w / 2};
            if (z.rule == K) {
                // K keeps the centre and radius but zeroes the flag and the box's first corner and
                // puts the far corner at the full size. For example, set 102 of stage 17 at 71 x
                // 237 gives a box from (0, 0) to (568, 1896).
                want[3] = want[4] = want[5] = 0;
                want[6] = w;
                want[7] = h;
            }
            if (z.rule == P) {
                std::fill(want.begin() + 2, want.end(), 0);
            }
            EXPECT_EQ(std::vector<int>({s.width, s.height, s.shadowHeight, s.hitFlag, s.hitX1, s.hitY1, s.hitX2,
                                        s.hitY2, s.centreX, s.centreY, s.radius}),
                      want)
                << "graphics set " << c.graphicsSet << "/" << c.state << ", set " << z.set;
        }
    }
}

}  // namespace
