// The loaders of stages 12 to 16 and of boss 16's sheet, run against the
// recording image layer: which files they read, which rectangles they cut,
// which sets they fill and what sizes they measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// One cut as the recorder saw it: the requested rectangle, and the path of the picture it came
// from. The path is "<no picture>" when the source handle is not among this load's whole pictures,
// for example a cut taken from another cut.
struct RecordedCut {
    int x, y, w, h;
    std::string source;
};

// Every path handed to the recorder since the last Load, including the system pictures. Load
// returns only the part that comes after them.
std::vector<std::string> LoadOrder;
// Handle of each whole picture mapped to its path. This map is how the tests tell a loaded picture
// from a cut, and it is where the path of a cut's source is looked up.
std::map<int, std::string> LoadedPictures;
// Keyed by the handle the cut returned, so a set's frame or shadow word can be traced back to its
// rectangle and sheet.
std::map<int, RecordedCut> Cuts;

// Whole pictures get sizes of their own, so that a measured picture can be told apart.
int RecordLoad(const char* path)
{
    // n counts the loads recorded so far, so the sizes grow with each load. For example, the
    // fourth recorded load (n = 3) is made 6 by 11. No two loads share a width, which the magic
    // circle test relies on.
    const int n = static_cast<int>(LoadOrder.size());
    // The picture is made with the recorded size rather than read from disk, so GetImageSize on
    // this handle reports 3 + n by 5 + 2n.
    const int handle = MakeImage(3 + n, 5 + 2 * n, 0);
    LoadOrder.push_back(path);
    LoadedPictures[handle] = path;
    return handle;
}

int RecordCut(int x, int y, int w, int h, int source)
{
    // A zero or negative width or height still makes an image of at least one pixel, while Cuts
    // keeps the rectangle exactly as requested. A cut of width 0 therefore stays visible in the
    // record.
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    auto picture = LoadedPictures.find(source);
    // The source is resolved only against whole pictures. A cut taken from a handle that was made
    // outside the recorded loads is still recorded, with the placeholder path.
    Cuts[handle] = {x, y, w, h, picture != LoadedPictures.end() ? picture->second : "<no picture>"};
    return handle;
}

// The enumerators index SheetOf and NameOf, so the three must stay in the same order.
enum Loader { Stage12, Stage13, Stage14, Stage15, Stage16, Stage16Second };

// The sheet each loader is expected to read first. It is also the default source for a cut in the
// rectangle cases, and the sheet whose cuts must fit 512 by 1024.
const char* const SheetOf[] = {
    "image\\ZV_STAGE12.bmp", "image\\ZV_STAGE13.bmp", "image\\ZV_STAGE14.bmp",
    "image\\ZV_STAGE15.bmp", "image\\ZV_STAGE16.bmp", "image\\ZV_STAGE16_2.bmp",
};
const char* const NameOf[] = {"stage 12", "stage 13", "stage 14", "stage 15", "stage 16", "boss 16"};

// For Stage16Second the flag is dropped, since that loader takes no argument. Its tests only ever
// pass 0.
void RunLoader(Loader loader, int bossPartOnly)
{
    switch (loader) {
    case Stage12: LoadStage12Graphics(bossPartOnly); break;
    case Stage13: LoadStage13Graphics(bossPartOnly); break;
    case Stage14: LoadStage14Graphics(bossPartOnly); break;
    case Stage15: LoadStage15Graphics(bossPartOnly); break;
    case Stage16: LoadStage16Graphics(bossPartOnly); break;
    case Stage16Second: LoadStage16SecondBossGraphics(); break;
    }
}

// Fill value for every table word. A word that still equals it was never written by the loader.
constexpr int Sentinel = 0x5eed;

class StageLoaders12To16Test : public ::testing::Test {
protected:
    // CutInDetail is a global shared by all loaders. It is saved here and forced to 0, so each
    // test starts at the lowest detail whatever an earlier test left behind.
    void SetUp() override
    {
        StartFreshPlatform();
        savedDetail = CutInDetail;
        CutInDetail = 0;
    }
    // The recorder is detached first, then the saved detail is restored, then the images and the
    // platform are torn down, in the reverse order of SetUp.
    void TearDown() override
    {
        SetImageRecorder(nullptr);
        CutInDetail = savedDetail;
        DeleteAllImages();
        ShutDownPlatform();
    }

    // Every word of every set holds fill, then the system sheet loads and
    // the loader runs, all recorded. Returns the loader's own picture loads
    // in order; before holds the table as the loader found it.
    std::vector<std::string> Load(Loader loader, int bossPartOnly, int fill = Sentinel)
    {
        // Static, so the recorder's address stays valid for as long as SetImageRecorder may hold
        // it.
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        // Images, paths and cuts from an earlier Load in the same test are cleared. Otherwise a
        // stale handle could match a lookup in the maps.
        DeleteAllImages();
        LoadOrder.clear();
        LoadedPictures.clear();
        Cuts.clear();
        // The whole table is treated as one flat run of ints, so frames, shadows and every size
        // and box word all get the fill. The count is the table's size divided by the size of an
        // int.
        std::fill_n(&SpriteSetTable[0].frames[0], SpriteSetCount * sizeof(SpriteSet) / sizeof(int), fill);
        SetImageRecorder(&recorder);
        // The system graphics load after the fill and under the recorder. Their pictures and cuts
        // are therefore recorded too, which gives System and banner cuts a real source path.
        LoadSystemGraphics();
        // The snapshot is taken after the system load. SetsWritten and the frame checks therefore
        // see only what the loader itself changed.
        std::copy(std::begin(SpriteSetTable), std::end(SpriteSetTable), before);
        // The number of system loads, used below to slice them off the returned list.
        const size_t systemLoads = LoadOrder.size();
        RunLoader(loader, bossPartOnly);
        // Recording stops before returning, so later calls made by the test body, such as
        // GetImageSize, add nothing to the maps.
        SetImageRecorder(nullptr);
        // Worked case: if the system load recorded 4 paths and the loader 3 more, the returned
        // vector holds entries 4 to 6 of LoadOrder.
        return {LoadOrder.begin() + static_cast<std::ptrdiff_t>(systemLoads), LoadOrder.end()};
    }

    // The sets whose words the loader changed.
    std::set<int> SetsWritten() const
    {
        // A set counts as written when any of its int words differs from the snapshot. A write
        // that stores the same value the word already held goes unseen.
        std::set<int> written;
        for (int s = 0; s < SpriteSetCount; s++) {
            const int* a = &before[s].frames[0];
            const int* b = &SpriteSetTable[s].frames[0];
            // The comparison spans the whole SpriteSet, so size, box and shadow words count
            // alongside the frames.
            if (!std::equal(a, a + sizeof(SpriteSet) / sizeof(int), b)) {
                written.insert(s);
            }
        }
        return written;
    }

    // The CutInDetail value found at SetUp, restored in TearDown.
    int savedDetail = 0;
    // The table as the loader found it, filled and with the system graphics loaded. It is
    // refreshed by every Load.
    SpriteSet before[SpriteSetCount];
};

// Set union, used for the sets a full load must write.
std::set<int> Union(const std::set<int>& a, const std::set<int>& b)
{
    std::set<int> u = a;
    u.insert(b.begin(), b.end());
    return u;
}

// bossPart is what a load with bossPartOnly 1 writes. stagePart is what a full load writes on top
// of that.
struct PartSets {
    Loader loader;
    std::set<int> bossPart;
    std::set<int> stagePart;
};

// Stage 13 has an empty boss part, so its boss-only load must change nothing. Stage16Second has no
// stage part and is only ever loaded whole.
const PartSets Parts[] = {
    {Stage12, {110, 111, 112, 113, 114, 115, 116, 118, 119, 142, 169, 195},
     {7, 8, 9, 101, 102, 103, 105, 106, 120, 123, 124, 125, 126, 127, 131, 170}},
    {Stage13, {}, {7, 8, 9, 38, 49, 101, 117, 171}},
    {Stage14, {110, 111, 112, 113, 114, 115, 118, 119, 142, 153, 172, 173, 174, 195},
     {7, 8, 9, 101, 102, 103, 105, 106, 120, 123, 124, 126, 127, 134, 147, 155, 175, 176}},
    {Stage15, {110, 111, 112, 113, 114, 115, 118, 119, 142, 163, 166, 168, 181, 195},
     {7, 8, 9, 101, 102, 103, 104, 105, 106, 107, 123, 124, 126, 167}},
    {Stage16, {110, 111, 112, 113, 114, 118, 119, 142, 172, 177, 178, 179, 181, 195},
     {7, 8, 9, 101, 102, 105, 106, 115, 120, 122, 123, 124, 125, 126, 134, 138, 139, 180, 182}},
    {Stage16Second, {110, 111, 112, 113, 114, 118, 119, 122, 142, 178, 181, 182, 188, 189, 195}, {}},
};

// The final stage runs a loader with bossPartOnly 1 over its own sets: only
// the boss part may change; a full load writes both parts and nothing else.
TEST_F(StageLoaders12To16Test, BossPartOnlyFillsTheBossPartAlone)
{
    for (const PartSets& p : Parts) {
        // The second sheet's loader takes no flag, so only its full load is checked.
        if (p.loader != Stage16Second) {
            Load(p.loader, 1);
            EXPECT_EQ(SetsWritten(), p.bossPart) << NameOf[p.loader] << " boss part only";
        }
        Load(p.loader, 0);
        // Equality rather than inclusion, so a full load that also touched a set outside both
        // parts fails here.
        EXPECT_EQ(SetsWritten(), Union(p.bossPart, p.stagePart)) << NameOf[p.loader] << " whole";
    }
}

TEST_F(StageLoaders12To16Test, PicturesAreReadInLoadOrder)
{
    // Common prefix of the magic circle pictures; each case appends the suffix and extension.
    const std::string C = "image\\ZV_magiccircle";
    struct Case {
        Loader loader;
        int bossPartOnly;
        int detail;
        std::vector<std::string> loads;
    };
    // At detail 2 a cut-in picture is read after the circles. Stage 14 at detail 1 reads no
    // cut-in. Stage 14's full load reads 3w a second time after the cut-in, and its boss-only load
    // stops before it, so that read belongs to the stage part. Stage 13 reads only its sheet at
    // every detail and in both modes.
    const Case cases[] = {
        {Stage12, 0, 0, {SheetOf[Stage12], C + "1p.bmp", C + "2p.bmp"}},
        {Stage12, 1, 2, {SheetOf[Stage12], C + "1p.bmp", C + "2p.bmp", "image\\ZV_cutin_wirra.bmp"}},
        {Stage13, 0, 2, {SheetOf[Stage13]}},
        {Stage13, 1, 2, {SheetOf[Stage13]}},
        {Stage14, 0, 1, {SheetOf[Stage14], C + "3w.bmp", C + "2w.bmp", C + "3w.bmp"}},
        {Stage14, 0, 2,
         {SheetOf[Stage14], C + "3w.bmp", C + "2w.bmp", "image\\ZV_cutin_bramol.bmp", C + "3w.bmp"}},
        {Stage14, 1, 2, {SheetOf[Stage14], C + "3w.bmp", C + "2w.bmp", "image\\ZV_cutin_bramol.bmp"}},
        {Stage15, 0, 2, {SheetOf[Stage15], C + "1r.bmp", C + "2r.bmp", "image\\ZV_cutin_ostrel.bmp"}},
        {Stage16, 0, 2, {SheetOf[Stage16], C + "1r.bmp", C + "2r.bmp", "image\\ZV_cutin_zendra.bmp"}},
        {Stage16Second, 0, 0, {SheetOf[Stage16Second], C + "1r.bmp", C + "2r.bmp"}},
        {Stage16Second, 0, 2, {SheetOf[Stage16Second], C + "1r.bmp", C + "2r.bmp", "image\\ZV_cutin_mok.bmp"}},
    };
    for (const Case& c : cases) {
        // Load does not touch CutInDetail, so the value set here holds through the loader's run.
        CutInDetail = c.detail;
        EXPECT_EQ(Load(c.loader, c.bossPartOnly), c.loads)
            << NameOf[c.loader] << " bossPartOnly " << c.bossPartOnly << " detail " << c.detail;
    }
}

// Rectangles from the sheet layouts against what the loaders cut; a whole
// picture has no rectangle (w 0).
TEST_F(StageLoaders12To16Test, LoadersCutTheLaidOutRectangles)
{
    // Cases naming these paths expect handles made by the system load rather than cuts from the
    // loader's sheet.
    constexpr const char* System = "image\\ZV_system.bmp";
    constexpr const char* Banners = "image\\ZV_spellcardlist.bmp";
    struct Case {
        Loader loader;
        const char* name;
        // Held as a function because the frame or shadow word can only be read after that loader's
        // Load has run.
        std::function<int()> handle;
        const char* source;   // nullptr: the loader's sheet
        int x, y, w, h;
    };
    // Each helper returns a closure that reads the table when the case is checked, not when the
    // case list is built.
    auto frame = [](int set, int f) { return [=] { return SpriteSetTable[set].frames[f]; }; };
    auto shadow = [](int set) { return [=] { return SpriteSetTable[set].shadow; }; };
    // A w of 0 marks a whole picture, and then only its path is compared. Stage 13's set 38 takes
    // frame 0 and its shadow from the system sheet, while its frame 4 is cut from the stage sheet.
    const Case cases[] = {
        {Stage12, "bullet A, first of the boss part", frame(110, 0), nullptr, 403, 114, 54, 54},
        {Stage12, "bullet A's shadow", shadow(110), nullptr, 458, 114, 54, 17},
        {Stage12, "bullet D frame 7", frame(113, 7), nullptr, 370, 828, 45, 45},
        {Stage12, "bullet D frame 11, a small one", frame(113, 11), nullptr, 490, 828, 21, 21},
        {Stage12, "bullet D frame 14", frame(113, 14), nullptr, 466, 876, 21, 21},
        {Stage12, "the long bullet between banners and orbiter", frame(116, 0), nullptr, 321, 0, 81, 240},
        {Stage12, "second magic circle", frame(142, 1), "image\\ZV_magiccircle2p.bmp", 0, 0, 0, 0},
        {Stage12, "boss 11 frame 3", frame(169, 3), nullptr, 457, 951, 54, 72},
        {Stage12, "portrait slice, last of the boss part", frame(195, 0), nullptr, 286, 951, 54, 72},
        {Stage12, "backdrop, first of the stage part", frame(7, 0), nullptr, 0, 0, 320, 240},
        {Stage12, "near strip", frame(9, 0), nullptr, 0, 292, 512, 40},
        {Stage12, "small enemy E frame 62", frame(124, 62), nullptr, 138, 480, 82, 77},
        {Stage12, "ground trail frame 3", frame(131, 3), nullptr, 342, 702, 51, 51},
        {Stage12, "first form's single pixel, last of the stage part", frame(170, 2), nullptr, 1, 876, 1, 1},
        {Stage12, "first form's shadow", shadow(170), nullptr, 1, 985, 108, 34},

        {Stage13, "backdrop", frame(7, 0), nullptr, 0, 0, 320, 240},
        {Stage13, "vehicle frame 5", frame(49, 5), nullptr, 123, 952, 122, 72},
        {Stage13, "transfer frame 0 is the ship's frame 24", frame(38, 0), System, 246, 441, 40, 68},
        {Stage13, "transfer frame 4", frame(38, 4), nullptr, 362, 647, 40, 68},
        {Stage13, "transfer shadow is the ship's", shadow(38), System, 235, 796, 40, 16},
        {Stage13, "ramp gate frame 3, last", frame(171, 3), nullptr, 0, 525, 320, 63},
        {Stage13, "ramp gate shadow", shadow(171), nullptr, 0, 589, 320, 39},

        {Stage14, "bullet A", frame(110, 0), nullptr, 403, 114, 54, 54},
        {Stage14, "blended bullet frame 7", frame(114, 7), nullptr, 370, 780, 45, 45},
        {Stage14, "boss 7's banner in frame 2", frame(118, 2), Banners, 805, 84, 161, 14},
        {Stage14, "boss 7 frame 9", frame(153, 9), nullptr, 172, 923, 54, 100},
        {Stage14, "boss 7 frame 61", frame(153, 61), nullptr, 229, 983, 30, 31},
        {Stage14, "beam's one-pixel shadow", shadow(174), nullptr, 358, 951, 1, 1},
        {Stage14, "portrait slice", frame(195, 0), nullptr, 286, 876, 54, 72},
        {Stage14, "post", frame(102, 0), nullptr, 220, 333, 31, 130},
        {Stage14, "boundary effect's own circle", frame(175, 0), "image\\ZV_magiccircle3w.bmp", 0, 0, 0, 0},
        {Stage14, "first form look 2", frame(176, 20), nullptr, 227, 874, 58, 132},
        {Stage14, "first form look 3's last picture", frame(176, 33), nullptr, 458, 132, 49, 36},
        {Stage14, "first form look 3's shadow", frame(176, 39), nullptr, 463, 733, 48, 16},

        {Stage15, "bullet A", frame(110, 0), nullptr, 403, 114, 54, 54},
        {Stage15, "bullet D frame 13", frame(113, 13), nullptr, 442, 876, 21, 21},
        {Stage15, "follower's shadow repeats its frame 0", shadow(163), nullptr, 138, 436, 67, 67},
        {Stage15, "extending bar frame 1", frame(168, 1), nullptr, 236, 574, 88, 240},
        {Stage15, "portrait slice", frame(195, 0), nullptr, 286, 876, 54, 72},
        {Stage15, "block frame 1", frame(104, 1), nullptr, 395, 454, 116, 119},
        {Stage15, "segment frame 3, last", frame(167, 3), nullptr, 422, 951, 86, 72},
        {Stage15, "segment shadow", shadow(167), nullptr, 69, 994, 86, 29},

        {Stage16, "bullet A", frame(110, 0), nullptr, 403, 114, 54, 54},
        {Stage16, "blended bullet shadow", shadow(114), nullptr, 490, 816, 21, 11},
        {Stage16, "boss 16's banner in frame 2", frame(118, 2), Banners, 644, 210, 161, 14},
        {Stage16, "marker's one-pixel shadow", shadow(179), nullptr, 393, 637, 1, 1},
        {Stage16, "portrait slice of boss 14", frame(195, 0), nullptr, 196, 939, 78, 84},
        {Stage16, "backdrop", frame(7, 0), nullptr, 0, 0, 320, 240},
        {Stage16, "crawler frame 2 repeats frame 0", frame(139, 2), nullptr, 152, 405, 71, 71},
        {Stage16, "first form look 1", frame(180, 10), nullptr, 0, 549, 223, 169},
        {Stage16, "first form look 1's shadow", frame(180, 19), nullptr, 0, 719, 223, 32},
        {Stage16, "boss 16 frame 6, last", frame(182, 6), nullptr, 110, 926, 54, 72},

        {Stage16Second, "bullet A, first", frame(110, 0), nullptr, 403, 114, 54, 54},
        {Stage16Second, "bullet D frame 2", frame(113, 2), nullptr, 370, 734, 45, 45},
        {Stage16Second, "homing mine frame 62", frame(188, 62), nullptr, 166, 621, 82, 62},
        {Stage16Second, "bursting mine frame 3", frame(189, 3), nullptr, 296, 843, 71, 92},
        {Stage16Second, "portrait slice of boss 16, last", frame(195, 0), nullptr, 0, 853, 54, 72},
    };
    // Each loader is loaded once, fully, and then checked against only its own cases.
    for (Loader loader : {Stage12, Stage13, Stage14, Stage15, Stage16, Stage16Second}) {
        Load(loader, 0);
        for (const Case& c : cases) {
            if (c.loader != loader) {
                continue;
            }
            // A case without a source expects the loader's own sheet.
            const std::string source = c.source != nullptr ? c.source : SheetOf[loader];
            const int handle = c.handle();
            // Whole-picture cases look the handle up among the loads; a cut handle here fails the
            // assertion.
            if (c.w == 0) {
                auto load = LoadedPictures.find(handle);
                // ASSERT ends the test at the first handle that is not a picture, since the path
                // check below would dereference end().
                ASSERT_NE(load, LoadedPictures.end()) << NameOf[loader] << ", " << c.name << ": not a picture";
                EXPECT_EQ(load->second, source) << NameOf[loader] << ", " << c.name;
                continue;
            }
            auto cut = Cuts.find(handle);
            // The handle must have been made by a recorded cut. A sentinel or a whole picture
            // fails here before any field is read.
            ASSERT_NE(cut, Cuts.end()) << NameOf[loader] << ", " << c.name << ": not a cut";
            EXPECT_EQ(cut->second.source, source) << NameOf[loader] << ", " << c.name;
            EXPECT_EQ(cut->second.x, c.x) << NameOf[loader] << ", " << c.name;
            EXPECT_EQ(cut->second.y, c.y) << NameOf[loader] << ", " << c.name;
            EXPECT_EQ(cut->second.w, c.w) << NameOf[loader] << ", " << c.name;
            EXPECT_EQ(cut->second.h, c.h) << NameOf[loader] << ", " << c.name;
        }
    }
}

// Every cut lies on its 512 x 1024 sheet, so every frame has a picture, and
// each frame or shadow is a handle of its own (rectangles used twice are cut
// twice).
TEST_F(StageLoaders12To16Test, EveryCutIsItsOwnAndOnTheSheet)
{
    // Each loader in turn, fully loaded, is checked for unique handles and for rectangles on its
    // sheet.
    for (Loader loader : {Stage12, Stage13, Stage14, Stage15, Stage16, Stage16Second}) {
        Load(loader, 0);
        // Maps each handle to the first written set seen holding it.
        std::map<int, int> owner;
        for (int s : SetsWritten()) {
            const SpriteSet& set = SpriteSetTable[s];
            // The frames and the shadow of a set are gathered so both are checked for uniqueness
            // together.
            std::vector<int> handles(std::begin(set.frames), std::end(set.frames));
            handles.push_back(set.shadow);
            for (int h : handles) {
                // Only handles made during this Load are checked. Size words, untouched sentinels
                // and other plain numbers are skipped.
                if (Cuts.count(h) == 0 && LoadedPictures.count(h) == 0) {
                    continue;   // sizes of parts, sentinels, dead words
                }
                // emplace fails when the handle is already owned. That catches a handle shared by
                // two sets and one repeated inside a single set; in the second case both sets in
                // the message are the same.
                auto [it, fresh] = owner.emplace(h, s);
                EXPECT_TRUE(fresh) << NameOf[loader] << ": handle in set " << s << " also in set "
                                   << it->second;
            }
        }
        for (const auto& [handle, cut] : Cuts) {
            // Cuts from the system sheet or the banner sheet are left to their own layouts; only
            // the loader's sheet is bounds-checked.
            if (cut.source != SheetOf[loader]) {
                continue;
            }
            // Worked case: stage 12's long bullet at x 321, y 0, 81 by 240 ends at x 402 and y
            // 240, inside 512 by 1024.
            EXPECT_TRUE(cut.x >= 0 && cut.y >= 0 && cut.x + cut.w <= 512 && cut.y + cut.h <= 1024)
                << NameOf[loader] << ": (" << cut.x << ", " << cut.y << ", " << cut.w << ", " << cut.h << ")";
        }
    }
}

// Sizes, boxes, centres and radii in fine units, from a table that starts
// all zero.
TEST_F(StageLoaders12To16Test, SetsAreSizedByTheirRules)
{
    // The eleven measured words, in the order compared below.
    struct Case {
        Loader loader;
        int set;
        int width, height, shadowHeight, hitFlag;
        int x1, y1, x2, y2;
        int centreX, centreY, radius;
    };
    // The table starts at 0 here. Set 113's 45 by 45 frame gives 8 × 45 = 360 and a box of ±180.
    // Set 102's 236-pixel height gives 1888 and a centre of 944. Set 7 keeps raw pixels. Set 176's
    // own size words stay 0, so its box is all 0. Set 168 gets a corner box with no centre.
    const Case cases[] = {
        {Stage12, 113, 360, 360, 176, 1, -180, -180, 180, 180, 180, 180, 180},   // measured on frame 0
        {Stage12, 118, 1288, 112, 0, 1, -644, -56, 644, 56, 644, 56, 644},
        {Stage12, 195, 432, 576, 0, 1, -216, -288, 216, 288, 216, 288, 216},
        {Stage12, 102, 352, 1888, 128, 0, 0, 0, 352, 1888, 176, 944, 176},       // 241 less 5
        {Stage12, 170, 864, 864, 272, 1, -432, -432, 432, 432, 432, 432, 432},
        {Stage12, 7, 320, 240, 0, 0, 0, 0, 0, 0, 0, 0, 0},                         // pixels, no box
        {Stage13, 38, 320, 544, 128, 1, -160, -272, 160, 272, 160, 272, 160},    // the ship's shadow
        {Stage13, 101, 368, 1920, 176, 0, 0, 0, 368, 1920, 184, 960, 184},
        {Stage14, 174, 8, 576, 8, 1, -4, -288, 4, 288, 4, 288, 4},                // one-pixel shadow
        {Stage14, 102, 8, 1000, 8, 0, 0, 0, 8, 1000, 4, 500, 4},
        {Stage14, 147, 928, 1640, 8, 0, 0, 0, 928, 1640, 464, 820, 464},
        {Stage14, 153, 432, 576, 168, 1, -216, -288, 216, 288, 216, 288, 216},
        {Stage14, 176, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},                           // own words never measured
        {Stage15, 168, 704, 320, 160, 0, 0, 0, 704, 320, 0, 0, 0},                 // corner, no centre
        {Stage15, 163, 536, 536, 536, 1, -268, -268, 268, 268, 268, 268, 268},
        {Stage15, 102, 568, 1880, 200, 0, 0, 0, 568, 1880, 284, 940, 284},
        {Stage16, 179, 8, 288, 8, 0, 0, 0, 8, 288, 4, 144, 4},
        {Stage16, 120, 568, 368, 120, 1, -284, -184, 284, 184, 284, 184, 284},    // narrower shadow
        {Stage16, 115, 568, 1880, 200, 0, 0, 0, 568, 1880, 284, 940, 284},
        {Stage16, 195, 624, 672, 0, 1, -312, -336, 312, 336, 312, 336, 312},
        {Stage16Second, 188, 656, 496, 200, 1, -328, -248, 328, 248, 328, 248, 328},
        {Stage16Second, 178, 624, 624, 152, 1, -312, -312, 312, 312, 312, 312, 312},
    };
    for (const Case& c : cases) {
        // Fill 0 instead of the sentinel, so a word the loader leaves alone reads as 0. That is
        // what the zero rows expect.
        Load(c.loader, 0, 0);
        const SpriteSet& s = SpriteSetTable[c.set];
        const int got[] = {s.width, s.height, s.shadowHeight, s.hitFlag, s.hitX1, s.hitY1, s.hitX2,
                           s.hitY2, s.centreX, s.centreY, s.radius};
        const int want[] = {c.width, c.height, c.shadowHeight, c.hitFlag, c.x1, c.y1, c.x2,
                            c.y2, c.centreX, c.centreY, c.radius};
        // got and want are index for index the same words, and the message names the word that
        // differs.
        for (int i = 0; i < 11; i++) {
            EXPECT_EQ(got[i], want[i]) << NameOf[c.loader] << " set " << c.set << " word " << i;
        }
    }
}

// The magic circles are measured on their second picture.
TEST_F(StageLoaders12To16Test, MagicCirclesTakeTheSecondPicturesSize)
{
    // Stage 13 is left out, since it reads no magic circle.
    for (Loader loader : {Stage12, Stage14, Stage15, Stage16, Stage16Second}) {
        Load(loader, 0);
        const SpriteSet& circles = SpriteSetTable[142];
        int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
        // Both frames of set 142 must report a size, with a return of 0, before the widths are
        // compared.
        ASSERT_EQ(GetImageSize(circles.frames[0], &w0, &h0), 0) << NameOf[loader];
        ASSERT_EQ(GetImageSize(circles.frames[1], &w1, &h1), 0) << NameOf[loader];
        // The widths must differ, or the check could not tell which circle was measured. Distinct
        // loads have distinct widths.
        ASSERT_NE(w0, w1);
        // Worked case: if the second circle was the tenth recorded load (n = 9), it is 12 by 23,
        // so the set is 96 by 184 with hitX1 −48.
        EXPECT_EQ(circles.width, 8 * w1) << NameOf[loader];
        EXPECT_EQ(circles.height, 8 * h1) << NameOf[loader];
        EXPECT_EQ(circles.hitX1, -4 * w1) << NameOf[loader];
    }
}

// The multi-look sets keep each look's sizes in its block of ten words; the
// slots no look uses keep what they held.
TEST_F(StageLoaders12To16Test, MultiLookSetsHoldTheirSizesInFrameSlots)
{
    // look picks the block of SpriteSetPart::Words words inside frames that holds that look's
    // sizes and shadow.
    struct Case {
        Loader loader;
        int set;
        int look;
        int width, height, shadowWidth, shadowHeight;
    };
    const Case cases[] = {
        {Stage14, 176, 0, 648, 912, 648, 216},
        {Stage14, 176, 1, 816, 736, 816, 208},
        {Stage14, 176, 2, 464, 1056, 464, 136},
        {Stage14, 176, 3, 392, 288, 384, 128},
        {Stage16, 180, 0, 568, 896, 568, 200},
        {Stage16, 180, 1, 1784, 1352, 1784, 256},
        {Stage16, 180, 2, 568, 896, 568, 200},
    };
    for (const Case& c : cases) {
        Load(c.loader, 0);
        // Pointer to the first word of the look's block. The SpriteSetPart offsets index within
        // it.
        const int* block = &SpriteSetTable[c.set].frames[SpriteSetPart::Words * c.look];
        EXPECT_EQ(block[SpriteSetPart::Width], c.width) << c.set << " look " << c.look;
        EXPECT_EQ(block[SpriteSetPart::Height], c.height) << c.set << " look " << c.look;
        EXPECT_EQ(block[SpriteSetPart::ShadowWidth], c.shadowWidth) << c.set << " look " << c.look;
        EXPECT_EQ(block[SpriteSetPart::ShadowHeight], c.shadowHeight) << c.set << " look " << c.look;
        // Each look's shadow word must hold a handle made by a cut, not a whole picture.
        EXPECT_EQ(Cuts.count(block[SpriteSetPart::Shadow]), 1u) << c.set << " look " << c.look;
    }

    struct Untouched {
        Loader loader;
        int set;
        std::vector<int> slots;
    };
    // Slots outside every look keep the sentinel, and so do the set's own shadow and size words,
    // which these loaders never measure.
    const Untouched untouched[] = {
        {Stage14, 176, {2, 3, 4, 12, 13, 14, 21, 22, 23, 24, 34, 40, 62}},
        {Stage16, 180, {2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24, 30, 35, 39, 62}},
    };
    for (const Untouched& u : untouched) {
        Load(u.loader, 0);
        const SpriteSet& s = SpriteSetTable[u.set];
        for (int slot : u.slots) {
            EXPECT_EQ(s.frames[slot], Sentinel) << u.set << " slot " << slot;
        }
        EXPECT_EQ(s.shadow, Sentinel) << u.set;
        EXPECT_EQ(s.width, Sentinel) << u.set;
        EXPECT_EQ(s.height, Sentinel) << u.set;
        EXPECT_EQ(s.shadowHeight, Sentinel) << u.set;
    }
    // Only set 176 takes a box from its own (unmeasured) size words.
    EXPECT_EQ(SpriteSetTable[180].hitFlag, Sentinel);
    // The check above read the table left by the loop's stage 16 load. Stage 14 is loaded again
    // with the sentinel fill, so set 176's box comes from its untouched size words: hitX1 is
    // −Sentinel / 2.
    Load(Stage14, 0);
    EXPECT_EQ(SpriteSetTable[176].hitFlag, 1);
    EXPECT_EQ(SpriteSetTable[176].hitX1, -Sentinel / 2);
    EXPECT_EQ(SpriteSetTable[176].radius, Sentinel / 2);
}

// Frames a set does not have keep what they held.
TEST_F(StageLoaders12To16Test, FramesOutsideTheListsAreNotWritten)
{
    struct Case {
        Loader loader;
        int set;
        std::vector<int> written;
    };
    const Case cases[] = {
        {Stage12, 124, {0, 1, 62}},
        {Stage12, 113, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {Stage14, 118, {0, 1, 2}},
        {Stage14, 153, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 60, 61}},
        {Stage16Second, 188, {0, 1, 2, 3, 62}},
        {Stage16Second, 113, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Load(c.loader, 0);
        // Every frame slot is checked both ways: a listed slot must have left the sentinel and an
        // unlisted one must still hold it. Set 124 writes frames 0, 1 and 62 and leaves 2 to 61
        // alone.
        for (int f = 0; f < SpriteSetFrames; f++) {
            const bool listed = std::find(c.written.begin(), c.written.end(), f) != c.written.end();
            EXPECT_EQ(SpriteSetTable[c.set].frames[f] != Sentinel, listed)
                << NameOf[c.loader] << " set " << c.set << " frame " << f;
        }
    }
}

// Below full cut-in detail the portrait is the slice of the sheet; at full
// detail the picture replaces the slice, which is still cut just before it.
// The set takes the size of what frame 0 holds.
TEST_F(StageLoaders12To16Test, PortraitFollowsTheCutInDetail)
{
    // x, y, w and h locate the portrait slice on the loader's sheet. The picture is the file read
    // at full detail.
    struct Case {
        Loader loader;
        int x, y, w, h;
        const char* picture;
    };
    const Case cases[] = {
        {Stage12, 286, 951, 54, 72, "image\\ZV_cutin_wirra.bmp"},
        {Stage14, 286, 876, 54, 72, "image\\ZV_cutin_bramol.bmp"},
        {Stage15, 286, 876, 54, 72, "image\\ZV_cutin_ostrel.bmp"},
        {Stage16, 196, 939, 78, 84, "image\\ZV_cutin_zendra.bmp"},
        {Stage16Second, 0, 853, 54, 72, "image\\ZV_cutin_mok.bmp"},
    };
    for (const Case& c : cases) {
        // Detail 1 must behave as detail 0; only 2 swaps in the picture.
        for (int detail : {0, 1, 2}) {
            const std::string what = std::string(NameOf[c.loader]) + " at detail " + std::to_string(detail);
            CutInDetail = detail;
            // Boss part only, since the portrait is set 195, which lies in every boss part.
            Load(c.loader, 1);
            const SpriteSet& portrait = SpriteSetTable[195];
            const int frame = portrait.frames[0];
            // At detail 2 the slice is taken as the handle one below frame 0, so the slice cut
            // must be the last image made before the picture load.
            const int slice = detail == 2 ? frame - 1 : frame;
            auto cut = Cuts.find(slice);
            ASSERT_NE(cut, Cuts.end()) << what << ": the slice";
            EXPECT_EQ(cut->second.source, SheetOf[c.loader]) << what;
            EXPECT_EQ(std::vector<int>({cut->second.x, cut->second.y, cut->second.w, cut->second.h}),
                      std::vector<int>({c.x, c.y, c.w, c.h}))
                << what;
            auto picture = LoadedPictures.find(frame);
            // Below detail 2, frame 0 must not be a whole picture; the empty string stands for
            // "none" on both sides.
            EXPECT_EQ(picture != LoadedPictures.end() ? picture->second : "", detail == 2 ? c.picture : "") << what;
            int w = 0, h = 0;
            // Worked case: at detail 0 the stage 12 slice is 54 by 72, giving a width of 432, a
            // height of 576 and hitX2 216. At detail 2 the sizes come from the picture's recorded
            // size.
            GetImageSize(frame, &w, &h);
            EXPECT_EQ(std::vector<int>({portrait.width, portrait.height, portrait.hitX2, portrait.hitY2}),
                      std::vector<int>({8 * w, 8 * h, 4 * w, 4 * h}))
                << what;
        }
    }
}

// The sets are filled in the order their tables list them: each set's first
// picture of the load is made after those of the sets listed before it. The
// banners (set 118) and stage 13's copies from the ship are older handles and
// are left out.
TEST_F(StageLoaders12To16Test, SetsAreFilledInListedOrder)
{
    // Order relies on handles rising as images are made, so a smaller handle is taken as made
    // earlier.
    struct Case {
        Loader loader;
        std::vector<int> sets;
    };
    const Case cases[] = {
        {Stage12, {110, 111, 112, 113, 114, 115, 116, 119, 142, 169, 195, 7, 8, 9, 101, 102, 103, 105, 106, 120,
                   123, 124, 125, 126, 127, 131, 170}},
        {Stage13, {7, 8, 9, 49, 38, 101, 117, 171}},
        {Stage14, {110, 111, 112, 113, 114, 115, 119, 142, 153, 172, 173, 174, 195, 7, 8, 9, 101, 102, 103, 147,
                   105, 106, 120, 123, 124, 126, 127, 134, 155, 175, 176}},
        {Stage15, {110, 111, 112, 113, 114, 115, 119, 142, 163, 166, 168, 181, 195, 7, 8, 9, 101, 102, 103, 104,
                   105, 106, 107, 123, 124, 126, 167}},
        {Stage16, {110, 111, 112, 113, 114, 119, 142, 172, 177, 178, 179, 181, 195, 7, 8, 9, 101, 102, 105, 106,
                   115, 120, 122, 123, 124, 125, 126, 134, 138, 139, 180, 182}},
        {Stage16Second, {110, 111, 112, 113, 114, 119, 122, 142, 178, 181, 182, 188, 189, 195}},
    };
    for (const Case& c : cases) {
        Load(c.loader, 0);
        // The loader's sheet handle is found by its path. Any handle made during the loader's run
        // is larger.
        int sheet = -1;
        for (const auto& [handle, path] : LoadedPictures) {
            if (path == SheetOf[c.loader]) {
                sheet = handle;
            }
        }
        ASSERT_NE(sheet, -1) << NameOf[c.loader];
        int previousSet = -1;
        // Starting from the sheet means the first listed set must also have been filled after the
        // sheet was read.
        int previousFirst = sheet;
        for (int s : c.sets) {
            const SpriteSet& set = SpriteSetTable[s];
            std::vector<int> handles(std::begin(set.frames), std::end(set.frames));
            handles.push_back(set.shadow);
            int first = -1;
            for (int h : handles) {
                const bool made = Cuts.count(h) != 0 || LoadedPictures.count(h) != 0;
                // Handles at or below the sheet are ignored. That drops banner handles and the
                // copies of the ship in stage 13's set 38, leaving the set's newest own work.
                if (made && h > sheet && (first == -1 || h < first)) {
                    first = h;
                }
            }
            ASSERT_NE(first, -1) << NameOf[c.loader] << ": set " << s << " filled";
            // Strictly greater, so two sets whose earliest new handle is the same would fail.
            EXPECT_GT(first, previousFirst) << NameOf[c.loader] << ": set " << s << " after set " << previousSet;
            previousSet = s;
            previousFirst = first;
        }
    }
}

// Exactly the frames each table lists are written, given as ranges (first,
// last), and the shadow word where the set has a shadow. In sets 176 and 180
// the ranges take in each look's size words and shadow.
TEST_F(StageLoaders12To16Test, EverySetWritesItsListedFramesAndShadow)
{
    using Ranges = std::vector<std::pair<int, int>>;
    // frames gives the inclusive ranges of written slots; shadow says whether the shadow word must
    // change.
    struct Written {
        int set;
        Ranges frames;
        bool shadow;
    };
    struct Case {
        Loader loader;
        std::vector<Written> sets;
    };
    // Shorthand ranges. twoAnd62 writes frames 0, 1 and 62 and skips the slots between.
    const Ranges one = {{0, 0}};
    const Ranges two = {{0, 1}};
    const Ranges four = {{0, 3}};
    const Ranges eight = {{0, 7}};
    const Ranges sixteen = {{0, 15}};
    const Ranges twoAnd62 = {{0, 1}, {62, 62}};
    // The three horizon sets write one frame each and no shadow. Every loader except the second
    // boss sheet's has them.
    const std::vector<Written> horizon = {{7, one, false}, {8, one, false}, {9, one, false}};
    // Sets shared by every boss part. Set 142 writes two frames, the circles, and 119 and 195 have
    // no shadow.
    const std::vector<Written> bullets = {{110, one, true}, {111, one, true}, {112, one, true}, {119, one, false},
                                          {142, two, false}, {195, one, false}};
    const Case cases[] = {
        {Stage12,
         {{113, sixteen, true}, {114, eight, true}, {115, two, true}, {118, two, false}, {116, one, true},
          {169, four, true}, {101, one, true}, {102, one, true}, {103, one, true}, {105, one, true},
          {106, one, true}, {120, four, true}, {123, two, true}, {124, twoAnd62, true}, {125, two, true},
          {126, two, true}, {127, two, true}, {131, four, true}, {170, {{0, 2}}, true}}},
        {Stage13, {{49, {{0, 5}}, true}, {38, {{0, 4}}, true}, {101, four, true}, {117, {{0, 6}}, true},
                   {171, four, true}}},
        {Stage14,
         {{113, sixteen, true}, {114, eight, true}, {115, eight, true}, {118, {{0, 2}}, false},
          {153, {{0, 19}, {60, 61}}, true}, {172, four, false}, {173, four, true}, {174, one, true},
          {101, one, true}, {102, one, true}, {103, one, true}, {147, two, true}, {105, one, true},
          {106, one, true}, {120, four, true}, {123, two, true}, {124, twoAnd62, true}, {126, two, true},
          {127, two, true}, {134, eight, true}, {155, {{0, 2}}, true}, {175, one, false},
          {176, {{0, 1}, {5, 11}, {15, 20}, {25, 33}, {35, 39}}, false}}},
        {Stage15,
         {{113, sixteen, true}, {114, one, true}, {115, eight, true}, {118, two, false}, {163, two, true},
          {166, four, true}, {168, two, true}, {181, four, false}, {101, one, true}, {102, one, true},
          {103, one, true}, {104, two, true}, {105, one, true}, {106, two, true}, {107, four, true},
          {123, two, true}, {124, two, true}, {126, four, true}, {167, four, true}}},
        {Stage16,
         {{113, sixteen, true}, {114, eight, true}, {118, {{0, 2}}, false}, {172, four, false}, {177, four, true},
          {178, one, true}, {179, two, true}, {181, four, false}, {101, one, true}, {102, two, true},
          {105, one, true}, {106, two, true}, {115, two, true}, {120, four, true}, {122, four, true},
          {123, two, true}, {124, two, true}, {125, one, true}, {126, four, true}, {134, eight, true},
          {138, two, true}, {139, {{0, 5}}, true}, {180, {{0, 1}, {5, 10}, {15, 20}, {25, 29}}, false},
          {182, {{0, 6}}, true}}},
        {Stage16Second,
         {{113, four, true}, {114, eight, true}, {118, {{0, 2}}, false}, {122, four, true}, {178, one, true},
          {181, four, false}, {182, {{0, 6}}, true}, {188, {{0, 3}, {62, 62}}, true}, {189, four, true}}},
    };
    for (const Case& c : cases) {
        Load(c.loader, 0);
        std::vector<Written> sets = c.sets;
        // Stage 13 has no boss part, so the shared boss sets are not added for it.
        if (c.loader != Stage13) {
            sets.insert(sets.end(), bullets.begin(), bullets.end());
        }
        // The second boss sheet's loader has no stage part, so no horizon sets.
        if (c.loader != Stage16Second) {
            sets.insert(sets.end(), horizon.begin(), horizon.end());
        }
        for (const Written& w : sets) {
            const SpriteSet& now = SpriteSetTable[w.set];
            const SpriteSet& was = before[w.set];
            for (int f = 0; f < SpriteSetFrames; f++) {
                bool listed = false;
                for (const auto& [first, last] : w.frames) {
                    listed = listed || (f >= first && f <= last);
                }
                // Compared with the snapshot, so a slot counts as written only if its value
                // changed. A listed slot must change and an unlisted one must not.
                EXPECT_EQ(now.frames[f] != was.frames[f], listed)
                    << NameOf[c.loader] << " set " << w.set << " frame " << f;
            }
            // Set 118 changes no shadow, since its frames are banner copies.
            EXPECT_EQ(now.shadow != was.shadow, w.shadow) << NameOf[c.loader] << " set " << w.set << " shadow";
        }
    }
}

// Every set cut from a sheet, as its table lists it: the recorded size in
// pixels (the shadow's width where a shadow is measured), the shadow's height
// and the rule; the table starts all zero.
TEST_F(StageLoaders12To16Test, EveryCutSetHasItsListedSize)
{
    // C: size times 8, box centred on the middle. K: box from the corner with hitFlag 0. N: as K
    // but with no centre or radius. P: raw pixel size only.
    enum Rule { C, K, N, P };   // half, corner, corner without centre, pixels only
    struct Size {
        int set;
        int w, h, shadowH;
        Rule rule;
    };
    struct Case {
        Loader loader;
        std::vector<Size> sets;
    };
    // Horizon sets keep pixel sizes, so set 7 stays 320 by 240 and every other word is 0.
    const std::vector<Size> horizon = {{7, 320, 240, 0, P}, {8, 512, 46, 0, P}, {9, 512, 40, 0, P}};
    // Shared boss sets; set 118 is measured on a 161 by 14 banner with no shadow.
    const std::vector<Size> boss = {{110, 54, 54, 17, C}, {111, 54, 54, 17, C}, {112, 54, 54, 17, C},
                                    {118, 161, 14, 0, C}, {119, 27, 27, 0, C}};
    const Case cases[] = {
        {Stage12,
         {{113, 45, 45, 22, C}, {114, 21, 21, 10, C}, {115, 54, 54, 17, C}, {116, 81, 240, 25, K},
          {169, 54, 72, 21, C}, {195, 54, 72, 0, C}, {101, 71, 240, 23, K}, {102, 44, 236, 16, K},
          {103, 464, 86, 16, K}, {105, 65, 52, 18, K}, {106, 54, 54, 17, K}, {120, 81, 46, 19, C},
          {123, 82, 62, 25, C}, {124, 82, 77, 25, C}, {125, 102, 102, 28, C}, {126, 68, 77, 21, C},
          {127, 102, 92, 26, C}, {131, 51, 51, 18, K}, {170, 108, 108, 34, C}}},
        {Stage13, {{49, 122, 72, 23, C}, {38, 40, 68, 16, C}, {101, 46, 240, 22, K}, {117, 45, 45, 22, C},
                   {171, 320, 63, 39, K}}},
        {Stage14,
         {{113, 45, 45, 22, C}, {114, 45, 45, 22, C}, {115, 21, 21, 10, C}, {153, 54, 72, 21, C},
          {172, 27, 27, 0, C}, {173, 54, 72, 21, C}, {174, 1, 72, 1, C}, {195, 54, 72, 0, C},
          {101, 23, 240, 9, K}, {102, 1, 125, 1, K}, {103, 260, 166, 46, K}, {147, 116, 205, 1, K},
          {105, 81, 43, 27, K}, {106, 65, 34, 18, K}, {120, 81, 46, 19, C}, {123, 82, 62, 25, C},
          {124, 82, 77, 25, C}, {126, 68, 77, 21, C}, {127, 102, 92, 26, C}, {134, 54, 72, 21, C},
          {155, 72, 72, 25, C}}},
        {Stage15,
         {{113, 45, 45, 22, C}, {114, 120, 120, 35, C}, {115, 21, 21, 10, C}, {163, 67, 67, 67, C},
          {166, 54, 72, 21, C}, {168, 88, 40, 20, N}, {181, 54, 72, 0, C}, {195, 54, 72, 0, C},
          {101, 71, 240, 25, K}, {102, 71, 235, 25, K}, {103, 116, 240, 1, K}, {104, 116, 119, 1, K},
          {105, 54, 80, 17, K}, {106, 71, 119, 1, K}, {107, 86, 72, 29, C}, {123, 82, 62, 25, C},
          {124, 82, 77, 25, C}, {126, 68, 77, 21, C}, {167, 86, 72, 29, C}}},
        {Stage16,
         {{113, 45, 45, 22, C}, {114, 21, 21, 11, C}, {172, 21, 21, 0, C}, {177, 78, 84, 23, C},
          {178, 77, 77, 23, C}, {179, 1, 36, 1, K}, {181, 54, 72, 0, C}, {195, 78, 84, 0, C},
          {101, 71, 240, 25, K}, {102, 71, 235, 25, K}, {105, 65, 35, 18, K}, {106, 71, 118, 25, K},
          {115, 71, 235, 25, K}, {120, 71, 46, 15, C}, {122, 71, 92, 25, C}, {123, 82, 62, 25, C},
          {124, 82, 77, 25, C}, {125, 109, 109, 24, C}, {126, 68, 77, 21, C}, {134, 54, 72, 21, C},
          {138, 71, 25, 25, K}, {139, 71, 71, 25, C}, {182, 54, 72, 21, C}}},
        {Stage16Second,
         {{113, 45, 45, 22, C}, {114, 21, 21, 11, C}, {122, 71, 92, 25, C}, {178, 78, 78, 19, C},
          {181, 54, 72, 0, C}, {182, 54, 72, 21, C}, {188, 82, 62, 25, C}, {189, 71, 92, 25, C},
          {195, 54, 72, 0, C}}},
    };
    for (const Case& c : cases) {
        // Fill 0, so every word the rule leaves unset is expected to read 0.
        Load(c.loader, 0, 0);
        std::vector<Size> sets = c.sets;
        if (c.loader != Stage13) {
            sets.insert(sets.end(), boss.begin(), boss.end());
        }
        if (c.loader != Stage16Second) {
            sets.insert(sets.end(), horizon.begin(), horizon.end());
        }
        for (const Size& z : sets) {
            const SpriteSet& s = SpriteSetTable[z.set];
            // Only P keeps pixels. Every other rule works in fine units of eight per pixel.
            const int w = z.rule == P ? z.w : 8 * z.w;
            const int h = z.rule == P ? z.h : 8 * z.h;
            // Worked C case: set 113, 45 by 45 with a 22-pixel shadow, gives 360, 360, 176, flag
            // 1, box −180 to 180, and centre and radius 180.
            std::vector<int> want = {w, h, 8 * z.shadowH, 1, -w / 2, -h / 2, w / 2, h / 2, w / 2, h / 2, w / 2};
            // Worked K case: stage 12 set 101, 71 by 240, gives a box 0, 0 to 568, 1920 with
            // hitFlag 0, and keeps the centre 284, 960 and radius 284.
            if (z.rule == K || z.rule == N) {
                want[3] = 0;
                want[4] = 0;
                want[5] = 0;
                want[6] = w;
                want[7] = h;
            }
            // N also clears the centre and radius, as stage 15's set 168 expects.
            if (z.rule == N) {
                want[8] = want[9] = want[10] = 0;
            }
            // P keeps only width and height; the shadow, flag, box and centre are all 0.
            if (z.rule == P) {
                std::fill(want.begin() + 2, want.end(), 0);
            }
            EXPECT_EQ(std::vector<int>({s.width, s.height, s.shadowHeight, s.hitFlag, s.hitX1, s.hitY1, s.hitX2,
                                        s.hitY2, s.centreX, s.centreY, s.radius}),
                      want)
                << NameOf[c.loader] << " set " << z.set;
        }
    }
}

// Without any picture every set measures as nothing, whatever it held: no
// size is multiplied a second time, and no height goes below zero where five
// pixels come off. The looks of sets 176 and 180 alike.
TEST_F(StageLoaders12To16Test, MissingPicturesMeasureAsNothing)
{
    // The folder object lives for the whole test; the loads below are expected to find no pictures
    // while it does.
    ScopedTempFolder folder("zv_stage_loaders_12_16");
    // 8 × 0x10000000 is 2^31, one past the largest int, so any size measured twice would show up.
    constexpr int Large = 0x10000000;   // times 8 would overflow
    struct Case {
        Loader loader;
        std::vector<int> sets;       // width and height
        std::vector<int> shadowed;   // and the shadow height
        int multiLook;
        int looks;
    };
    const Case cases[] = {
        {Stage14, {7, 118, 142, 175, 195}, {102, 153, 174}, 176, 4},
        {Stage16, {7, 118, 142, 195}, {102, 115, 120, 179, 182}, 180, 3},
    };
    // Both detail levels, since detail 2 sends the portrait through the picture path instead of
    // the slice.
    for (int detail : {0, 2}) {
        CutInDetail = detail;
        for (const Case& c : cases) {
            // No Load here: the table is flooded with Large directly, and no recorder or snapshot
            // is involved.
            std::fill_n(&SpriteSetTable[0].frames[0], SpriteSetCount * sizeof(SpriteSet) / sizeof(int), Large);
            LoadSystemGraphics();
            RunLoader(c.loader, 0);
            for (int s : c.sets) {
                // Each listed set must end at 0, not at Large or eight times Large, so the loader
                // overwrote the old size.
                EXPECT_EQ(SpriteSetTable[s].width, 0) << NameOf[c.loader] << " set " << s;
                EXPECT_EQ(SpriteSetTable[s].height, 0) << NameOf[c.loader] << " set " << s;
            }
            // Sets with a shadow also reset the shadow height. Sets 102 and 115 lose five pixels
            // of height, which must stop at 0 rather than go negative.
            for (int s : c.shadowed) {
                const SpriteSet& set = SpriteSetTable[s];
                EXPECT_EQ(std::vector<int>({set.width, set.height, set.shadowHeight}), std::vector<int>({0, 0, 0}))
                    << NameOf[c.loader] << " set " << s;
            }
            // Every look block of the multi-look set is checked, four in stage 14 and three in
            // stage 16.
            for (int look = 0; look < c.looks; look++) {
                const int* block = &SpriteSetTable[c.multiLook].frames[SpriteSetPart::Words * look];
                for (int word = SpriteSetPart::Width; word <= SpriteSetPart::ShadowHeight; word++) {
                    EXPECT_EQ(block[word], 0) << c.multiLook << " look " << look << " word " << word;
                }
                // With no picture to cut, each look's shadow word holds −1.
                EXPECT_EQ(block[SpriteSetPart::Shadow], -1) << c.multiLook << " look " << look;
            }
        }
    }
}

// Set 118 holds the very banner handles of the boss rows, in the listed order.
TEST_F(StageLoaders12To16Test, BannersAreCopiesOfTheBossRows)
{
    // Row and column index SpellCardBanners. The pair at position f is what frame f of set 118
    // must hold.
    struct Case {
        Loader loader;
        std::vector<std::pair<int, int>> banners;   // (row, column) of frames 0, 1, ...
    };
    const Case cases[] = {
        {Stage12, {{10, 2}, {10, 3}}},
        {Stage14, {{11, 2}, {11, 3}, {6, 5}}},
        {Stage15, {{12, 2}, {12, 3}}},
        {Stage16, {{13, 2}, {13, 3}, {15, 4}}},
        {Stage16Second, {{15, 2}, {15, 3}, {15, 4}}},
    };
    for (const Case& c : cases) {
        // Boss part only, since set 118 lies in each boss part.
        Load(c.loader, 1);
        for (size_t f = 0; f < c.banners.size(); f++) {
            const auto [row, column] = c.banners[f];
            // Handle equality: set 118 holds the banner handles themselves, not fresh cuts of the
            // same rectangles.
            EXPECT_EQ(SpriteSetTable[118].frames[f], SpellCardBanners[row][column])
                << NameOf[c.loader] << " frame " << f;
        }
    }
}

}  // namespace
