// The loaders of stages 1 to 5 against the recording image layer: which sets
// each part fills and how, which files are read, which rectangles are cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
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

struct RecordedCut {
    int x, y, w, h;
    std::string source;
};

std::vector<std::string> LoadOrder;
std::map<int, std::string> LoadedPictures;
std::map<int, RecordedCut> Cuts;
std::set<std::string> MissingFiles;

// Whole pictures get sizes of their own, so a measured picture can be told apart.
int RecordLoad(const char* path)
{
    // The path is recorded before the missing-file check, so a read that fails still appears in
    // the list that Load returns.
    LoadOrder.push_back(path);
    if (MissingFiles.count(path) != 0) {
        return -1;
    }
    // n is the picture's 1-based place in LoadOrder, so each picture of one Load gets a different
    // size: n = 1 gives 4 x 7 and n = 2 gives 5 x 9. ExpectFilled relies on this when it reads a
    // whole picture's size (w 0).
    const int n = static_cast<int>(LoadOrder.size());
    const int handle = MakeImage(3 + n, 5 + 2 * n, 0);
    LoadedPictures[handle] = path;
    return handle;
}

// Only handles that RecordLoad returned can be cut. A cut of a cut, or of a -1 from a failed read,
// returns -1. The image is made at least 1 x 1, but the record keeps the width and height that
// were asked for.
int RecordCut(int x, int y, int w, int h, int source)
{
    auto picture = LoadedPictures.find(source);
    if (picture == LoadedPictures.end()) {
        return -1;
    }
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    Cuts[handle] = {x, y, w, h, picture->second};
    return handle;
}

// Indexed by stage number. Entry 0 is never read, so Sheets[stage] needs no offset.
const char* const Sheets[] = {"", "image\\ZV_STAGE01.bmp", "image\\ZV_STAGE02.bmp", "image\\ZV_STAGE03.bmp",
                              "image\\ZV_STAGE04.bmp", "image\\ZV_STAGE05.bmp"};

// FAIL() records a fatal failure and returns from this void function, so an unknown stage runs no
// loader at all.
void RunLoader(int stage, int bossPartOnly)
{
    switch (stage) {
    case 1: LoadStage01Graphics(bossPartOnly); break;
    case 2: LoadStage02Graphics(bossPartOnly); break;
    case 3: LoadStage03Graphics(bossPartOnly); break;
    case 4: LoadStage04Graphics(bossPartOnly); break;
    case 5: LoadStage05Graphics(bossPartOnly); break;
    default: FAIL() << "no loader for stage " << stage;
    }
}

// No handle is negative but -1, so this marks a word the loader left alone.
constexpr int Untouched = -24301;

class StageLoaders1To5Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CutInDetail is saved and forced to 0, so tests that do not set it see the slice path.
        // TearDown puts the saved value back.
        StartFreshPlatform();
        savedDetail = CutInDetail;
        CutInDetail = 0;
        MissingFiles.clear();
    }
    void TearDown() override
    {
        SetImageRecorder(nullptr);
        CutInDetail = savedDetail;
        MissingFiles.clear();
        DeleteAllImages();
        ShutDownPlatform();
    }

    // Every word of every set holds Untouched; the system sheet loads (for
    // the banners) and the stage's loader runs, all recorded. Returns the
    // files the stage's loader read, in order.
    std::vector<std::string> Load(int stage, int bossPartOnly)
    {
        // The recorder is static because SetImageRecorder keeps its address until TearDown or the
        // end of Load clears it.
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        // All images are dropped before each load, so the handles and the three record maps
        // describe this load alone.
        DeleteAllImages();
        LoadOrder.clear();
        LoadedPictures.clear();
        Cuts.clear();
        // Fills the whole table as one flat run of int words: SpriteSetCount times the number of
        // ints in one SpriteSet, starting at set 0's first frame. This marks every word of every
        // set, not only the frames, and treats a SpriteSet as a run of int words.
        std::fill_n(&SpriteSetTable[0].frames[0], SpriteSetCount * sizeof(SpriteSet) / sizeof(int), Untouched);
        SetImageRecorder(&recorder);
        // The system sheet loads after the fill, so the banner handles it provides are real. The
        // snapshot is taken after it, so SetsWritten sees only the stage loader's writes.
        LoadSystemGraphics();
        std::copy(std::begin(SpriteSetTable), std::end(SpriteSetTable), before);
        // Counted here so the return value can drop the system sheet's reads and keep only the
        // stage loader's.
        const size_t systemLoads = LoadOrder.size();
        RunLoader(stage, bossPartOnly);
        // The recorder is removed as soon as the loader returns, so images that tests make later
        // are not recorded as loads or cuts.
        SetImageRecorder(nullptr);
        return {LoadOrder.begin() + static_cast<std::ptrdiff_t>(systemLoads), LoadOrder.end()};
    }

    // A set counts as written if any of its words differs from the snapshot taken after the system
    // load. A write that stores the value already there would go unseen, but the Untouched fill
    // makes such a write differ in practice.
    std::set<int> SetsWritten() const
    {
        std::set<int> written;
        for (int s = 0; s < SpriteSetCount; s++) {
            const int* a = &before[s].frames[0];
            const int* b = &SpriteSetTable[s].frames[0];
            if (!std::equal(a, a + sizeof(SpriteSet) / sizeof(int), b)) {
                written.insert(s);
            }
        }
        return written;
    }

    // The cuts of the stage's own sheet.
    static std::vector<RecordedCut> SheetCuts(int stage)
    {
        std::vector<RecordedCut> cuts;
        for (const auto& [handle, cut] : Cuts) {
            if (cut.source == Sheets[stage]) {
                cuts.push_back(cut);
            }
        }
        return cuts;
    }

    int savedDetail = 0;
    // Copy of the whole table as it stood after LoadSystemGraphics; SetsWritten compares against
    // it.
    SpriteSet before[SpriteSetCount];
};

// Rules as the documents write them.
enum Rule { C, K, P };   // centred, corner, pixels only

// One set as its stage's table gives it: frames 0 to frames - 1 (and extra,
// where not -1) are written; the size in pixels (w 0: the picture's own);
// the shadow's height in pixels, 0 for none.
struct SetExpect {
    int set;
    int frames;
    int extra;
    int w, h;
    int shadowH;
    Rule rule;
};

// bossPart is exactly what a load with bossPartOnly set must write. A whole load must write
// bossPart and stagePart together and nothing else.
struct StageExpect {
    int stage;
    std::vector<SetExpect> bossPart;
    std::vector<SetExpect> stagePart;
};

// Shared expectations reused across stages. The three horizon sets use rule P, so they are
// measured in pixels and get no box.
const SetExpect Backdrop = {7, 1, -1, 320, 240, 0, P};
const SetExpect FarStrip = {8, 1, -1, 512, 46, 0, P};
const SetExpect NearStrip = {9, 1, -1, 512, 40, 0, P};
const SetExpect BulletA = {110, 1, -1, 54, 54, 17, C};
const SetExpect BulletB = {111, 1, -1, 54, 54, 17, C};
const SetExpect BulletC = {112, 1, -1, 54, 54, 17, C};
const SetExpect BulletD = {113, 16, -1, 45, 45, 22, C};   // 8 of 45 and 8 of 21, sized on frame 0
const SetExpect BulletBlended = {114, 8, -1, 45, 45, 22, C};
const SetExpect BulletScripted = {115, 1, -1, 45, 45, 22, C};
const SetExpect Banners = {118, 2, -1, 161, 14, 0, C};
const SetExpect Orbiter = {119, 1, -1, 27, 27, 0, C};
const SetExpect SmallEnemyD = {123, 2, -1, 82, 62, 25, C};
const SetExpect Slice = {195, 1, -1, 54, 72, 0, C};   // at cut-in detail 0
const SetExpect SoftObstacleA = {105, 1, -1, 65, 35, 18, K};
const SetExpect GroundTargetB = {106, 1, -1, 65, 35, 18, K};
const SetExpect SmallEnemyC = {122, 4, -1, 58, 63, 16, C};
const SetExpect SmallEnemyE = {124, 2, -1, 82, 77, 25, C};
const SetExpect SmallEnemyF = {125, 1, -1, 109, 109, 24, C};
const SetExpect SmallEnemyG = {126, 4, -1, 68, 77, 21, C};
const SetExpect Post = {102, 1, -1, 71, 235, 25, K};
const SetExpect TallTarget = {101, 1, -1, 71, 240, 25, K};

// One entry per stage. Sizes are in pixels; ExpectFilled multiplies them by 8. Where a set's width
// comes from its shadow, its frames are wider: stage 1's set 131 is listed 54 wide, while its
// frames are cut 58 wide.
const StageExpect Stages[] = {
    {1,
     {BulletA, BulletB, {130, 3, -1, 512, 145, 52, K}, {197, 2, -1, 45, 43, 18, C},
      {131, 4, -1, 54, 54, 17, K}},   // width from the shadow
     {Backdrop, FarStrip, NearStrip,
      {101, 1, -1, 65, 240, 18, K},   // width from the shadow
      {102, 1, -1, 44, 236, 16, K},   // 241 less 5
      {103, 1, -1, 464, 86, 16, K}, SoftObstacleA, GroundTargetB, {108, 1, -1, 118, 56, 19, K}, BulletC,
      {120, 4, -1, 58, 63, 16, C}, {121, 2, -1, 58, 63, 16, C}, SmallEnemyC, SmallEnemyD}},
    {2,
     {BulletA, BulletB, BulletC, BulletD, BulletBlended, Banners, Orbiter,
      {132, 8, 62, 54, 72, 21, C},   // frame 62 is 155 x 147
      {133, 1, -1, 155, 147, 0, C}, Slice},
     {Backdrop, FarStrip, NearStrip, TallTarget, Post, SoftObstacleA, GroundTargetB,
      {120, 1, -1, 118, 56, 19, C}, SmallEnemyC, SmallEnemyD, SmallEnemyE}},
    {3,
     {Post, BulletA, BulletB, BulletC, BulletD, BulletBlended, Banners, Orbiter, {135, 4, -1, 54, 72, 21, C},
      {136, 2, -1, 155, 147, 0, C},   // frame 1 is 1 x 1
      {137, 2, -1, 71, 226, 25, K},   // frame 0 is 240 high
      Slice},
     {Backdrop, FarStrip, NearStrip, {101, 1, -1, 142, 192, 37, K}, SoftObstacleA, GroundTargetB,
      {120, 4, -1, 71, 38, 15, C}, SmallEnemyC, SmallEnemyD, SmallEnemyE, SmallEnemyF,
      {134, 8, -1, 54, 72, 21, C}}},
    {4,
     {BulletA, BulletB, BulletC, BulletD, BulletBlended, BulletScripted, Banners, Orbiter,
      {141, 4, -1, 54, 72, 21, C}, Slice},
     {Backdrop, FarStrip, NearStrip, TallTarget, {102, 2, -1, 71, 235, 25, K}, SoftObstacleA, GroundTargetB,
      {120, 4, -1, 71, 38, 15, C}, SmallEnemyC, SmallEnemyD, SmallEnemyE, SmallEnemyF, SmallEnemyG,
      {134, 8, -1, 54, 72, 21, C}, {138, 2, -1, 71, 25, 25, K}, {139, 6, -1, 71, 71, 25, C},
      {140, 4, -1, 128, 147, 27, K}}},
    {5,
     {BulletA, BulletB, BulletC, BulletD, BulletBlended, BulletScripted, Banners, Orbiter,
      {142, 1, -1, 0, 0, 0, C}, {143, 4, -1, 54, 72, 21, C}, {144, 1, -1, 128, 147, 19, K},
      {145, 2, -1, 47, 33, 15, C}, {146, 2, -1, 45, 45, 22, C}, {191, 2, -1, 54, 54, 17, C}, Slice},
     {Backdrop, FarStrip, NearStrip, TallTarget, Post, SoftObstacleA, {107, 1, -1, 80, 97, 14, K},
      {120, 4, -1, 84, 84, 16, C}, SmallEnemyD, SmallEnemyE, SmallEnemyF, SmallEnemyG,
      {134, 4, -1, 54, 72, 21, C}, {147, 1, -1, 80, 97, 14, K}}},
};

// The union of both parts' set numbers; a set listed twice counts once, so the result can be
// compared directly with SetsWritten.
std::set<int> SetNumbers(const std::vector<SetExpect>& a, const std::vector<SetExpect>& b = {})
{
    std::set<int> sets;
    for (const SetExpect& e : a) {
        sets.insert(e.set);
    }
    for (const SetExpect& e : b) {
        sets.insert(e.set);
    }
    return sets;
}

// Checks one set against its expectation. Each frame must be written exactly when it is listed.
// Each listed frame must be a recorded cut or picture, so a -1 or a stale handle fails. The shadow
// is written exactly when shadowH is nonzero. Then the size, box, centre and radius words are
// checked by the set's rule.
void ExpectFilled(const SpriteSet& s, const SetExpect& e, int stage)
{
    const std::string where = "stage " + std::to_string(stage) + " set " + std::to_string(e.set);
    for (int i = 0; i < SpriteSetFrames; i++) {
        const bool listed = i < e.frames || i == e.extra;
        EXPECT_EQ(s.frames[i] != Untouched, listed) << where << " frame " << i;
        if (listed) {
            EXPECT_TRUE(Cuts.count(s.frames[i]) != 0 || LoadedPictures.count(s.frames[i]) != 0)
                << where << " frame " << i << " is neither a cut nor a picture";
        }
    }
    EXPECT_EQ(s.shadow != Untouched, e.shadowH != 0) << where << " shadow";
    int w = e.w;
    int h = e.h;
    // w 0 means the set is a whole picture; its expected size is read back from frame 0's image,
    // which RecordLoad sized by load position.
    if (w == 0) {
        ASSERT_EQ(GetImageSize(s.frames[0], &w, &h), 0) << where;
    }
    if (e.rule == P) {
        EXPECT_EQ(s.width, w) << where;
        EXPECT_EQ(s.height, h) << where;
        // The nine int words from hitFlag onward. Rule P sets are pixel-sized and must leave the
        // hit flag, box, centre, radius and the other words after the height untouched.
        const int* rest = &s.hitFlag;
        for (int i = 0; i < 9; i++) {
            EXPECT_EQ(rest[i], Untouched) << where << " word " << i << " after the height";
        }
        return;
    }
    // Other rules use fine units of 8 per pixel. For BulletA, 54 x 54 with a 17-pixel shadow, this
    // gives width and height 432, shadowHeight 136, a centred box of -216 to 216, centre 216 and
    // radius 216.
    const int W = 8 * w;
    const int H = 8 * h;
    EXPECT_EQ(s.width, W) << where;
    EXPECT_EQ(s.height, H) << where;
    // A set without a shadow must leave shadowHeight unwritten rather than zeroed.
    EXPECT_EQ(s.shadowHeight, e.shadowH != 0 ? 8 * e.shadowH : Untouched) << where;
    if (e.rule == C) {
        const int box[] = {1, -W / 2, -H / 2, W / 2, H / 2};
        EXPECT_EQ(std::vector<int>({s.hitFlag, s.hitX1, s.hitY1, s.hitX2, s.hitY2}),
                  std::vector<int>(std::begin(box), std::end(box)))
            << where;
    } else {
        // Rule K puts the box's corner at the origin: for a 71 x 235 post this is 0, 0, 568, 1880
        // with the hit flag 0.
        const int box[] = {0, 0, 0, W, H};
        EXPECT_EQ(std::vector<int>({s.hitFlag, s.hitX1, s.hitY1, s.hitX2, s.hitY2}),
                  std::vector<int>(std::begin(box), std::end(box)))
            << where;
    }
    EXPECT_EQ(s.centreX, W / 2) << where;
    EXPECT_EQ(s.centreY, H / 2) << where;
    EXPECT_EQ(s.radius, W / 2) << where;
}

// The final stage runs a loader with bossPartOnly set over its own sets:
// only the boss part may change. A whole load writes both parts and nothing
// else; every set gets exactly its frames, shadow and size words.
TEST_F(StageLoaders1To5Test, EachPartFillsItsSetsAsListed)
{
    for (const StageExpect& st : Stages) {
        // Both 1 and -1 are nonzero, so this checks that any nonzero argument limits the load to
        // the boss part.
        for (int bossPartOnly : {1, -1}) {
            Load(st.stage, bossPartOnly);
            EXPECT_EQ(SetsWritten(), SetNumbers(st.bossPart)) << "stage " << st.stage << " boss part only";
            for (const SetExpect& e : st.bossPart) {
                ExpectFilled(SpriteSetTable[e.set], e, st.stage);
            }
        }
        // A whole load with 0 must write both parts; each set is checked again, because the stage
        // part may share numbers with sets the boss part filled.
        Load(st.stage, 0);
        EXPECT_EQ(SetsWritten(), SetNumbers(st.bossPart, st.stagePart)) << "stage " << st.stage << " whole";
        for (const std::vector<SetExpect>* part : {&st.bossPart, &st.stagePart}) {
            for (const SetExpect& e : *part) {
                ExpectFilled(SpriteSetTable[e.set], e, st.stage);
            }
        }
    }
}

// The sets are filled in the order their tables list them: every set's first
// new picture comes after those of the sets listed before it. (The banners
// are copies of the system sheet's handles and take no place in the order.)
TEST_F(StageLoaders1To5Test, SetsAreFilledInListedOrder)
{
    for (const StageExpect& st : Stages) {
        Load(st.stage, 0);
        int previousSet = -1;
        int previousFirst = -1;
        for (const std::vector<SetExpect>* part : {&st.bossPart, &st.stagePart}) {
            for (const SetExpect& e : *part) {
                // The banner handles come from the system sheet and are older than any picture of
                // this load, so they would break the order check.
                if (e.set == SpriteSetId::AttackNameBanner) {
                    continue;
                }
                const SpriteSet& s = SpriteSetTable[e.set];
                // A set's first picture is its smallest handle among its listed frames and its
                // shadow. The check therefore reads a larger handle as a later image.
                int first = e.shadowH != 0 ? s.shadow : INT_MAX;
                for (int i = 0; i < SpriteSetFrames; i++) {
                    if (i < e.frames || i == e.extra) {
                        first = std::min(first, s.frames[i]);
                    }
                }
                // previousFirst carries over from the boss part to the stage part, so the whole
                // boss part must be filled before the stage part begins.
                EXPECT_GT(first, previousFirst)
                    << "stage " << st.stage << ": set " << e.set << " after set " << previousSet;
                previousSet = e.set;
                previousFirst = first;
            }
        }
    }
}

// A set's measured size and box for the sets whose frames and shadows differ.
TEST_F(StageLoaders1To5Test, OddlySizedSetsTakeTheListedMeasure)
{
    struct Case {
        int stage, set;
        int width, height, shadowHeight;
        int x1, y1, x2, y2;
    };
    // Values are in fine units, 8 per pixel: stage 1's set 101 is 520 wide from its 65-pixel
    // shadow, not 568 from its 71-pixel frame. Untouched as shadowHeight means the set has no
    // shadow.
    const Case cases[] = {
        {1, 101, 520, 1920, 144, 0, 0, 520, 1920},   // 71 wide, its shadow 65
        {1, 102, 352, 1888, 128, 0, 0, 352, 1888},   // 241 high less 5
        {1, 131, 432, 432, 136, 0, 0, 432, 432},     // 58 wide, its shadow 54
        {2, 102, 568, 1880, 200, 0, 0, 568, 1880},
        {2, 132, 432, 576, 168, -216, -288, 216, 288},   // not the 155 x 147 frame 62
        {3, 137, 568, 1808, 200, 0, 0, 568, 1808},       // frame 1, 226 high
        {3, 136, 1240, 1176, Untouched, -620, -588, 620, 588},
        {4, 113, 360, 360, 176, -180, -180, 180, 180},   // not the 21 x 21 frames
    };
    for (const Case& c : cases) {
        Load(c.stage, 0);
        const SpriteSet& s = SpriteSetTable[c.set];
        EXPECT_EQ(std::vector<int>({s.width, s.height, s.shadowHeight, s.hitX1, s.hitY1, s.hitX2, s.hitY2}),
                  std::vector<int>({c.width, c.height, c.shadowHeight, c.x1, c.y1, c.x2, c.y2}))
            << "stage " << c.stage << " set " << c.set;
    }
}

TEST_F(StageLoaders1To5Test, PicturesAreReadInLoadOrder)
{
    // The stage 5 magic circle; the cases expect it to be read at every detail level, ahead of the
    // portrait.
    const std::string Circle = "image\\ZV_magiccircle1w.bmp";
    struct Case {
        int stage, bossPartOnly, detail;
        std::vector<std::string> loads;
    };
    // Cases of files read after the system sheet. Detail 2 adds a portrait for stages 2 to 5,
    // detail 0 or 1 reads none, and stage 1 reads only its sheet even at detail 2.
    const Case cases[] = {
        {1, 0, 2, {Sheets[1]}},
        {1, 1, 2, {Sheets[1]}},
        {2, 0, 0, {Sheets[2]}},
        {2, 0, 1, {Sheets[2]}},
        {2, 0, 2, {Sheets[2], "image\\ZV_cutin_dovra.bmp"}},
        {3, 1, 2, {Sheets[3], "image\\ZV_cutin_frell.bmp"}},
        {4, 0, 2, {Sheets[4], "image\\ZV_cutin_galtek.bmp"}},
        {5, 0, 1, {Sheets[5], Circle}},
        {5, 1, 2, {Sheets[5], Circle, "image\\ZV_cutin_brisendor.bmp"}},
    };
    for (const Case& c : cases) {
        // Set before Load because the loader reads it. SetUp brings it back to 0 for the next
        // test.
        CutInDetail = c.detail;
        EXPECT_EQ(Load(c.stage, c.bossPartOnly), c.loads)
            << "stage " << c.stage << " bossPartOnly " << c.bossPartOnly << " detail " << c.detail;
    }
}

// Only detail 2 shows the portrait picture; below it, the slice of one of the
// boss's own frames stands in. The slice is cut either way.
TEST_F(StageLoaders1To5Test, PortraitFollowsTheCutInDetail)
{
    struct Case {
        int stage;
        int bossSet, bossFrame;
        const char* portrait;
    };
    const Case cases[] = {
        {2, 132, 4, "image\\ZV_cutin_dovra.bmp"},
        {3, 135, 0, "image\\ZV_cutin_frell.bmp"},
        {4, 141, 0, "image\\ZV_cutin_galtek.bmp"},
        {5, 143, 0, "image\\ZV_cutin_brisendor.bmp"},
    };
    for (const Case& c : cases) {
        for (int detail : {0, 1, 2}) {
            CutInDetail = detail;
            Load(c.stage, 1);
            const std::string where = "stage " + std::to_string(c.stage) + " detail " + std::to_string(detail);
            const SpriteSet& portrait = SpriteSetTable[195];
            // at() throws if the boss frame is not a recorded cut, so a wrong set or frame number
            // fails the test instead of reading garbage.
            const RecordedCut& boss = Cuts.at(SpriteSetTable[c.bossSet].frames[c.bossFrame]);
            // Counts cuts made after the boss frame with the same rectangle. The boss frame itself
            // is excluded, so exactly one more cut (the slice) must exist at every detail level,
            // including 2, where the slice is not shown.
            const int slices = static_cast<int>(std::count_if(Cuts.begin(), Cuts.end(), [&](const auto& cut) {
                return cut.first > SpriteSetTable[c.bossSet].frames[c.bossFrame] && cut.second.x == boss.x &&
                       cut.second.y == boss.y && cut.second.w == boss.w && cut.second.h == boss.h;
            }));
            EXPECT_EQ(slices, 1) << where << ": the slice is cut once after the boss's frames";
            if (detail == 2) {
                ASSERT_EQ(LoadedPictures.count(portrait.frames[0]), 1u) << where;
                EXPECT_EQ(LoadedPictures[portrait.frames[0]], c.portrait) << where;
                int w = 0, h = 0;
                GetImageSize(portrait.frames[0], &w, &h);
                // The portrait is centred: a 5-pixel-wide picture would give width 40 and hitX2
                // 20.
                EXPECT_EQ(portrait.width, 8 * w) << where;
                EXPECT_EQ(portrait.hitX2, 4 * w) << where;
                continue;
            }
            ASSERT_EQ(Cuts.count(portrait.frames[0]), 1u) << where;
            const RecordedCut& slice = Cuts[portrait.frames[0]];
            EXPECT_EQ(std::vector<int>({slice.x, slice.y, slice.w, slice.h}),
                      std::vector<int>({boss.x, boss.y, boss.w, boss.h}))
                << where;
            // All four boss frames are 54 x 72, so the slice is 432 x 576 in fine units, with a
            // centred box of plus or minus 216 and 288, and radius 216.
            EXPECT_EQ(std::vector<int>({portrait.width, portrait.height, portrait.hitX1, portrait.hitY1,
                                        portrait.hitX2, portrait.hitY2, portrait.radius}),
                      std::vector<int>({432, 576, -216, -288, 216, 288, 216}))
                << where;
        }
    }
}

// A portrait file that cannot be read leaves nothing to draw, not the slice.
TEST_F(StageLoaders1To5Test, MissingPortraitAtFullDetailShowsNothing)
{
    CutInDetail = 2;
    MissingFiles = {"image\\ZV_cutin_dovra.bmp"};
    Load(2, 0);
    const SpriteSet& portrait = SpriteSetTable[195];
    // -1 is what RecordLoad returns for a missing file; the set's size and box words are expected
    // to be 0 rather than left unwritten.
    EXPECT_EQ(portrait.frames[0], -1);
    EXPECT_EQ(portrait.width, 0);
    EXPECT_EQ(portrait.height, 0);
    EXPECT_EQ(portrait.hitX2, 0);
    // Set 132 at 432 wide, as in OddlySizedSetsTakeTheListedMeasure, shows that the failed read
    // did not stop the rest of the boss part.
    EXPECT_EQ(SpriteSetTable[132].width, 432) << "the rest of the stage loads";
}

TEST_F(StageLoaders1To5Test, BannersAreTheBossRowsColumnsTwoAndThree)
{
    for (int stage = 2; stage <= 5; stage++) {
        Load(stage, 1);
        // Stage 3, for example, reads row 2. Only columns 2 and 3 are copied, so frame 2 must stay
        // Untouched.
        const int row = stage - 1;   // bosses 2 to 5
        const SpriteSet& banners = SpriteSetTable[118];
        EXPECT_EQ(banners.frames[0], SpellCardBanners[row][2]) << "stage " << stage;
        EXPECT_EQ(banners.frames[1], SpellCardBanners[row][3]) << "stage " << stage;
        EXPECT_EQ(banners.frames[2], Untouched) << "stage " << stage;
    }
}

// Rectangles of the sheet layouts against what the loaders cut: the first and
// last set of each part, shadows, the horizon pictures every sheet has in the
// same place, and the pictures loaded whole (w 0).
TEST_F(StageLoaders1To5Test, LoadersCutTheLaidOutRectangles)
{
    struct Case {
        int stage;
        const char* name;
        // A function rather than a handle, because the table holds the handles only after Load
        // runs; frame and shadow capture the set and frame by value and read SpriteSetTable when
        // called.
        std::function<int()> handle;
        const char* source;   // nullptr: the stage's sheet
        int x, y, w, h;
    };
    auto frame = [](int set, int f) { return [=] { return SpriteSetTable[set].frames[f]; }; };
    auto shadow = [](int set) { return [=] { return SpriteSetTable[set].shadow; }; };
    const Case cases[] = {
        {1, "bullet A, first of the boss part", frame(110, 0), nullptr, 403, 114, 54, 54},
        {1, "bullet A's shadow", shadow(110), nullptr, 458, 114, 54, 17},
        {1, "boss 1 frame 2", frame(130, 2), nullptr, 512, 292, 512, 145},
        {1, "boss 1's shadow", shadow(130), nullptr, 512, 438, 512, 52},
        {1, "ground trail frame 3, last of the boss part", frame(131, 3), nullptr, 689, 535, 58, 54},
        {1, "ground trail's narrower shadow", shadow(131), nullptr, 749, 535, 54, 17},
        {1, "backdrop, first of the stage part", frame(7, 0), nullptr, 0, 0, 320, 240},
        {1, "far strip", frame(8, 0), nullptr, 0, 243, 512, 46},
        {1, "near strip", frame(9, 0), nullptr, 0, 292, 512, 40},
        {1, "ground target's narrower shadow", shadow(101), nullptr, 396, 679, 65, 18},
        {1, "post", frame(102, 0), nullptr, 324, 438, 44, 241},
        {1, "small enemy D frame 1, last of the stage part", frame(123, 1), nullptr, 0, 621, 82, 62},

        {2, "bullet A, first", frame(110, 0), nullptr, 403, 114, 54, 54},
        {2, "bullet D frame 7", frame(113, 7), nullptr, 370, 828, 45, 45},
        {2, "bullet D frame 15", frame(113, 15), nullptr, 490, 852, 21, 21},
        {2, "banner frame 1", frame(118, 1), "image\\ZV_spellcardlist.bmp", 483, 14, 161, 14},
        {2, "boss 2 frame 7", frame(132, 7), nullptr, 457, 951, 54, 72},
        {2, "boss 2 frame 62", frame(132, 62), nullptr, 512, 0, 155, 147},
        {2, "boss 2's shadow", shadow(132), nullptr, 418, 805, 54, 21},
        {2, "portrait slice, last of the boss part", frame(195, 0), nullptr, 286, 951, 54, 72},
        {2, "backdrop, first of the stage part", frame(7, 0), nullptr, 0, 0, 320, 240},
        {2, "small enemy E frame 1, last", frame(124, 1), nullptr, 83, 636, 82, 77},

        {3, "post, first of the boss part", frame(102, 0), nullptr, 324, 438, 71, 240},
        {3, "pod's single pixel at its frame 0's corner", frame(136, 1), nullptr, 512, 0, 1, 1},
        {3, "falling object frame 0", frame(137, 0), nullptr, 668, 0, 71, 240},
        {3, "falling object frame 1, from the same corner", frame(137, 1), nullptr, 668, 0, 71, 226},
        {3, "portrait slice, last", frame(195, 0), nullptr, 286, 876, 54, 72},
        {3, "ground target", frame(101, 0), nullptr, 512, 241, 142, 192},
        {3, "carrier frame 7, last", frame(134, 7), nullptr, 897, 472, 54, 72},
        {3, "carrier's shadow", shadow(134), nullptr, 952, 472, 54, 21},

        {4, "bullet A, first", frame(110, 0), nullptr, 403, 114, 54, 54},
        {4, "scripted bullet", frame(115, 0), nullptr, 458, 59, 45, 45},
        {4, "boss 4 frame 3", frame(141, 3), nullptr, 457, 876, 54, 72},
        {4, "portrait slice, last", frame(195, 0), nullptr, 286, 876, 54, 72},
        {4, "post frame 1", frame(102, 1), nullptr, 584, 0, 71, 240},
        {4, "crawler frame 5", frame(139, 5), nullptr, 872, 571, 71, 71},
        {4, "first form frame 3, last", frame(140, 3), nullptr, 641, 791, 128, 147},
        {4, "first form's shadow", shadow(140), nullptr, 770, 643, 128, 27},

        {5, "bullet A, first", frame(110, 0), nullptr, 403, 114, 54, 54},
        {5, "magic circle", frame(142, 0), "image\\ZV_magiccircle1w.bmp", 0, 0, 0, 0},
        {5, "carrier", frame(144, 0), nullptr, 512, 0, 128, 147},
        {5, "expanding orb frame 1", frame(191, 1), nullptr, 696, 80, 54, 54},
        {5, "portrait slice, last", frame(195, 0), nullptr, 286, 876, 54, 72},
        {5, "wall", frame(107, 0), nullptr, 512, 241, 80, 97},
        {5, "post rider, last", frame(147, 0), nullptr, 593, 241, 80, 97},
        {5, "post rider's shadow", shadow(147), nullptr, 593, 339, 80, 14},
    };
    for (int stage = 1; stage <= 5; stage++) {
        Load(stage, 0);
        for (const Case& c : cases) {
            if (c.stage != stage) {
                continue;
            }
            const std::string where = "stage " + std::to_string(stage) + ", " + c.name;
            // A case without a source is a cut of the stage's own sheet.
            const std::string source = c.source != nullptr ? c.source : Sheets[stage];
            const int handle = c.handle();
            // w 0 marks a whole picture: only the path it was read from is compared, since it has
            // no rectangle.
            if (c.w == 0) {
                ASSERT_EQ(LoadedPictures.count(handle), 1u) << where << ": not a picture";
                EXPECT_EQ(LoadedPictures[handle], source) << where;
                continue;
            }
            ASSERT_EQ(Cuts.count(handle), 1u) << where << ": not a cut";
            const RecordedCut& cut = Cuts[handle];
            EXPECT_EQ(cut.source, source) << where;
            EXPECT_EQ(std::vector<int>({cut.x, cut.y, cut.w, cut.h}), std::vector<int>({c.x, c.y, c.w, c.h}))
                << where;
        }
    }
}

// The sheets are painted from what the loaders cut: every cut lies within
// 1024 x 1024, and two rectangles either do not meet, are the same, or the
// smaller starts at the larger one's corner (the pod's pixel, the falling
// object's shorter frame).
TEST_F(StageLoaders1To5Test, SheetRectanglesDoNotOverlap)
{
    for (int stage = 1; stage <= 5; stage++) {
        Load(stage, 0);
        const std::vector<RecordedCut> cuts = SheetCuts(stage);
        ASSERT_FALSE(cuts.empty());
        for (size_t i = 0; i < cuts.size(); i++) {
            const RecordedCut& a = cuts[i];
            // Every cut must lie within 1024 x 1024 and have a positive size, so zero-sized cuts
            // fail here even though RecordCut accepts them.
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w > 0 && a.h > 0 && a.x + a.w <= 1024 && a.y + a.h <= 1024)
                << "stage " << stage << ": (" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << ")";
            for (size_t j = i + 1; j < cuts.size(); j++) {
                const RecordedCut& b = cuts[j];
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis; sharing an edge line counts as apart.
                const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                // Any pair with the same top-left corner passes, whether equal or nested, as with
                // the pod's single pixel or the shorter falling-object frame.
                const bool sameCorner = a.x == b.x && a.y == b.y;
                EXPECT_TRUE(apart || sameCorner)
                    << "stage " << stage << ": (" << a.x << ", " << a.y << ", " << a.w << ", " << a.h
                    << ") meets (" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
            }
        }
    }
}

// The common entries are the same in every loader that fills them.
TEST_F(StageLoaders1To5Test, CommonEntriesAreCutAlikeOnEverySheet)
{
    // Maps each set number to the rectangles of its frames 0 and 1 and its shadow, concatenated as
    // x, y, w, h, as first cut on the earliest stage that fills it.
    std::map<int, std::vector<int>> first;   // set -> frame and shadow rectangles
    for (int stage = 1; stage <= 5; stage++) {
        Load(stage, 0);
        for (int set : {7, 8, 9, 110, 111, 112, 119, 123}) {
            const SpriteSet& s = SpriteSetTable[set];
            // The set was not filled on this stage, so it is not compared.
            if (s.frames[0] == Untouched) {
                continue;
            }
            std::vector<int> rects;
            // Handles that are not cuts add nothing: the Untouched frame 1 of a one-frame set, a
            // shadow that was never written, or a whole picture.
            for (int handle : {s.frames[0], s.frames[1], s.shadow}) {
                auto cut = Cuts.find(handle);
                if (cut != Cuts.end()) {
                    rects.insert(rects.end(), {cut->second.x, cut->second.y, cut->second.w, cut->second.h});
                }
            }
            // emplace keeps the first stage's rectangles; a later stage's differing list fails
            // against them.
            auto [known, fresh] = first.emplace(set, rects);
            EXPECT_EQ(rects, known->second) << "stage " << stage << " set " << set;
        }
    }
    // Each of the eight sets must have been filled on at least one stage.
    EXPECT_EQ(first.size(), 8u);
}

}  // namespace
