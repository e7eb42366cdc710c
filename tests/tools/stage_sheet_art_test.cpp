// The generated stage sheets, portraits and magic circles, read back through
// the game's own loaders: every cut shows a picture, frames keep their black
// margin, animation frames differ, bullets are bright, horizon pictures
// stand on the ground line, and every boss has a face of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "flow/flow_globals.h"
#include "flow/sound_test_portraits.h"
#include "framework/bitmap_text.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_kinds.h"
#include "objects/object_pool.h"
#include "platform/image_recording.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// One load of the game's pictures: a graphics set, for set 27 the final-stage
// controller's state, and the cut-in detail.
struct Load {
    std::string name;
    int graphicsSet;
    int controllerState;
    int cutInDetail;
};

std::vector<Load> AllStageLoads()
{
    std::vector<Load> loads;
    for (int detail : {2, 0}) {
        for (int set = GraphicsSet::Stage1; set <= GraphicsSet::Stage17; set++) {
            loads.push_back({"set " + std::to_string(set) + " detail " + std::to_string(detail), set, 0, detail});
        }
        // Every boss of the final stage, and its final scene.
        for (int state = 1; state <= 37; state += 2) {
            loads.push_back({"final stage state " + std::to_string(state) + " detail " + std::to_string(detail),
                             GraphicsSet::Stage18, state, detail});
        }
        loads.push_back({"staff roll detail " + std::to_string(detail), GraphicsSet::Stage99, 0, detail});
    }
    return loads;
}

bool IsSizeWord(int set, int frame)
{
    // Sets 176 and 180 keep sizes, not pictures, in frame words 5-8 of each part.
    return (set == ObjectKind::Boss12FirstForm || set == ObjectKind::Boss14FirstForm) && frame % 10 >= 5 &&
           frame % 10 <= 8;
}

bool Pixels(int handle, ImagePixels* p)
{
    return handle > 0 && LookupImage(handle, p);
}

bool HasColour(const ImagePixels& p)
{
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            if (p.pixels[y * p.pitch + x] != 0) {
                return true;
            }
        }
    }
    return false;
}

bool SamePixels(const ImagePixels& a, const ImagePixels& b)
{
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            if (a.pixels[y * a.pitch + x] != b.pixels[y * b.pitch + x]) {
                return false;
            }
        }
    }
    return true;
}

std::vector<uint32_t> Copy(const ImagePixels& p)
{
    std::vector<uint32_t> copy;
    for (int y = 0; y < p.height; y++) {
        copy.insert(copy.end(), p.pixels + y * p.pitch, p.pixels + y * p.pitch + p.width);
    }
    return copy;
}

// Where each frame of each set was cut, as the image recorder saw it.
using Rect = std::tuple<int, int, int, int, int>;   // picture handle, x, y, w, h
std::map<int, Rect> CutOfHandle;

int RecordLoad(const char*)
{
    return MakeImage(1, 1, 0);
}

int RecordCut(int x, int y, int w, int h, int source)
{
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    CutOfHandle[handle] = {source, x, y, w, h};
    return handle;
}

class StageSheetArt : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(ZV_ASSET_DIR);
        StartFreshPlatform();
        savedDetail_ = CutInDetail;
        savedController_ = StageControllerObject;
    }
    void TearDown() override
    {
        ObjectPool[ControllerSlot].kind = 0;
        StageControllerObject = savedController_;
        CutInDetail = savedDetail_;
        SetImageRecorder(nullptr);
        DeleteAllImages();
        ShutDownPlatform();
        fs::current_path(previous_);
    }

    static constexpr int ControllerSlot = 5;

    void LoadPictures(const Load& load)
    {
        // Words a load does not write would keep handles of the last one.
        for (SpriteSet& set : SpriteSetTable) {
            set = SpriteSet{};
        }
        CutInDetail = load.cutInDetail;
        ObjectPool[ControllerSlot].kind = ObjectKind::StageController;
        ObjectPool[ControllerSlot].state = load.controllerState;
        StageControllerObject = ControllerSlot;
        LoadGraphicsSet(load.graphicsSet);
    }

    // The (set, frame) -> rectangle map of a load, frame -1 the shadow.
    std::map<std::pair<int, int>, Rect> RecordRectangles(const Load& load)
    {
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        CutOfHandle.clear();
        SetImageRecorder(&recorder);
        LoadPictures(load);
        SetImageRecorder(nullptr);
        std::map<std::pair<int, int>, Rect> rects;
        for (int s = 0; s < SpriteSetCount; s++) {
            for (int i = 0; i < SpriteSetFrames; i++) {
                auto found = CutOfHandle.find(SpriteSetTable[s].frames[i]);
                if (found != CutOfHandle.end() && !IsSizeWord(s, i)) {
                    rects[{s, i}] = found->second;
                }
            }
        }
        return rects;
    }

    // Calls check(set, frame, pixels) for every live frame (frame -1: the shadow).
    void ForEachPicture(const std::function<void(int, int, const ImagePixels&)>& check)
    {
        for (int s = 0; s < SpriteSetCount; s++) {
            ImagePixels p;
            for (int i = 0; i < SpriteSetFrames; i++) {
                if (!IsSizeWord(s, i) && Pixels(SpriteSetTable[s].frames[i], &p)) {
                    check(s, i, p);
                }
            }
            if (Pixels(SpriteSetTable[s].shadow, &p)) {
                check(s, -1, p);
            }
        }
    }

    fs::path previous_;
    int savedDetail_ = 2;
    int savedController_ = -1;
};

// Pictures that keep whole figures over cuts lying across them, whose
// margins therefore show those figures. On stage 16's sheet the zoom bomb,
// boss 14's markers and its first form lie over the gun pods, the spiked
// enemy and the carriers, which that stage never draws, and over the bats'
// frames 2 and 3, which it never shows; their frame 0 lies under the bomb
// and shows it (frame 1 keeps its own figure). On stage 3's sheet the
// staff roll's spiked ball lies over two frames of a kind stage 3 never
// sends. On stage 12's sheet (also loaded for boss 11 in the final stage)
// the spiked balls lie over a bullet picture that is never fired. Bullets
// the sheets' loads never fire lie under the figures the staff roll parades
// too: three big ones under stage 16's stone bats (that sheet is loaded for
// boss 14 in the final stage), and the four small ones under the third and
// fourth poses of the bosses of stages 14 and 15 (bosses 12 and 13 there).
bool LiesUnderAnotherFigure(const Load& load, int set, int frame)
{
    const bool finalStage = load.graphicsSet == GraphicsSet::Stage18;
    if (set == ObjectKind::EnemyBulletD) {
        if (load.graphicsSet == GraphicsSet::Stage16 || (finalStage && load.controllerState == 27)) {
            return frame >= 4 && frame <= 6;
        }
        if (load.graphicsSet == GraphicsSet::Stage14 || load.graphicsSet == GraphicsSet::Stage15 ||
            (finalStage && (load.controllerState == 23 || load.controllerState == 25))) {
            return frame >= 12;
        }
    }
    if (load.graphicsSet == GraphicsSet::Stage3) {
        return set == ObjectKind::SmallEnemyC && frame <= 1;
    }
    if (load.graphicsSet == GraphicsSet::Stage12 || (finalStage && load.controllerState == 21)) {
        return set == ObjectKind::EnemyBulletScripted && frame == 1;
    }
    if (load.graphicsSet != GraphicsSet::Stage16) {
        return false;
    }
    return set == ObjectKind::SmallEnemyD || set == ObjectKind::SmallEnemyE || set == ObjectKind::SmallEnemyF ||
           set == ObjectKind::CarrierEnemy || (set == ObjectKind::SmallEnemyG && frame != 1);
}

// Whether a picture is painted about as much in each quarter, as a round
// figure drawn about its centre is; 'quarters' gets the counts.
bool RoundAboutItsCentre(const ImagePixels& p, std::string* quarters)
{
    int counts[4] = {};
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            if (p.pixels[y * p.pitch + x] != 0 && 2 * x + 1 != p.width && 2 * y + 1 != p.height) {
                counts[(2 * x < p.width ? 0 : 1) + (2 * y < p.height ? 0 : 2)]++;
            }
        }
    }
    *quarters = std::to_string(counts[0]) + " " + std::to_string(counts[1]) + " " + std::to_string(counts[2]) +
                " " + std::to_string(counts[3]);
    const auto [least, most] = std::minmax({counts[0], counts[1], counts[2], counts[3]});
    return least > 0 && most * 4 <= least * 5;
}

// Deliberate empties: the big font's space, and cuts one pixel wide or high.
// Those are size records, not pictures: the 1 x 1 shadows whose size is all
// a set takes, the 1 x 1 frames at another frame's corner (stage 3's pod,
// stage 12's first form of boss 11), and the shadows one row high under
// objects that cast none (below the horizon strip at row 332 of stages 14
// and 15, and on stages 9 to 11). They stay black, so draw nothing.
TEST_F(StageSheetArt, EveryCutOfEveryLoadShowsAPicture)
{
    for (const Load& load : AllStageLoads()) {
        LoadPictures(load);
        int pictures = 0;
        ForEachPicture([&](int set, int frame, const ImagePixels& p) {
            pictures++;
            const bool spaceGlyph = set == ObjectKind::GlyphBlock && frame == 0;
            EXPECT_TRUE(HasColour(p) || p.width == 1 || p.height == 1 || spaceGlyph)
                << load.name << ": set " << set << " frame " << frame << " (" << p.width << " x " << p.height << ")";
        });
        EXPECT_GT(pictures, 100) << load.name;
    }
}

// The staff roll cuts these rectangles out of the stage pictures again for
// its roll call; each holds a figure, and whole ones: where a rectangle
// overlaps a loader's frame, no figure crosses its edge, which stays black.
TEST_F(StageSheetArt, RollCallRectanglesHoldWholeFigures)
{
    struct Run {
        const char* sheet;
        int x, y, w, h;
        int count, dx, dy;
    };
    const Run runs[] = {
        {"image\\ZV_STAGE02.bmp", 0, 558, 82, 62, 2, 0, 63},   {"image\\ZV_STAGE02.bmp", 83, 558, 82, 77, 1, 0, 0},
        {"image\\ZV_STAGE02.bmp", 83, 636, 82, 77, 1, 0, 0},   {"image\\ZV_STAGE04.bmp", 0, 468, 68, 77, 2, 69, 0},
        {"image\\ZV_STAGE04.bmp", 166, 600, 68, 77, 2, 0, 78}, {"image\\ZV_STAGE01.bmp", 236, 437, 58, 63, 2, 59, 0},
        {"image\\ZV_STAGE03.bmp", 0, 333, 109, 109, 1, 0, 0},  {"image\\ZV_STAGE12.bmp", 237, 543, 102, 102, 2, 0, 103},
        {"image\\ZV_STAGE03.bmp", 322, 0, 71, 38, 4, 0, 41},   {"image\\ZV_STAGE11.bmp", 321, 0, 81, 46, 4, 0, 47},
        {"image\\ZV_STAGE09.bmp", 513, 0, 120, 120, 8, 0, 121}, {"image\\ZV_STAGE10.bmp", 83, 558, 82, 77, 1, 0, 0},
        {"image\\ZV_STAGE10.bmp", 83, 636, 82, 77, 1, 0, 0},   {"image\\ZV_STAGE10.bmp", 138, 480, 82, 77, 1, 0, 0},
        {"image\\ZV_STAGE11.bmp", 0, 438, 102, 92, 2, 103, 0}, {"image\\ZV_STAGE15.bmp", 158, 951, 86, 72, 4, 88, 0},
        {"image\\ZV_STAGE05.bmp", 166, 333, 84, 84, 3, 0, 85}, {"image\\ZV_STAGE05.bmp", 251, 436, 84, 84, 1, 0, 0},
        {"image\\ZV_STAGE01.bmp", 45, 655, 58, 63, 4, 0, 64},  {"image\\ZV_STAGE01.bmp", 0, 437, 58, 63, 4, 59, 0},
        {"image\\ZV_STAGE16.bmp", 224, 750, 71, 92, 2, 72, 0}, {"image\\ZV_STAGE16.bmp", 224, 843, 71, 92, 2, 72, 0},
        {"image\\ZV_STAGE16_2.bmp", 0, 558, 82, 62, 2, 0, 63}, {"image\\ZV_STAGE16_2.bmp", 166, 621, 82, 62, 1, 0, 0},
        {"image\\ZV_STAGE07.bmp", 286, 951, 45, 45, 4, 48, 0}, {"image\\ZV_STAGE03.bmp", 286, 602, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE03.bmp", 286, 677, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE05.bmp", 286, 951, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE10.bmp", 286, 951, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE11.bmp", 1, 951, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE02.bmp", 286, 951, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE02.bmp", 71, 876, 155, 147, 1, 0, 0},
        {"image\\ZV_STAGE03.bmp", 286, 876, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE04.bmp", 286, 876, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE05.bmp", 286, 876, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE07.bmp", 286, 876, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE08.bmp", 512, 730, 93, 72, 4, 0, 73}, {"image\\ZV_STAGE09.bmp", 286, 876, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE10.bmp", 286, 876, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE11.bmp", 286, 876, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE11.bmp", 286, 951, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE12.bmp", 286, 951, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE14.bmp", 286, 876, 54, 72, 4, 57, 0}, {"image\\ZV_STAGE15.bmp", 286, 876, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE16_2.bmp", 0, 853, 54, 72, 4, 55, 0}, {"image\\ZV_STAGE16_2.bmp", 0, 926, 54, 72, 3, 55, 0},
        {"image\\ZV_STAGE16.bmp", 196, 939, 78, 84, 4, 79, 0}, {"image\\ZV_STAGE17.bmp", 286, 876, 54, 72, 4, 57, 0},
        {"image\\ZV_STAGE17.bmp", 196, 951, 78, 72, 4, 79, 0}, {"image\\ZV_STAGE06.bmp", 0, 879, 122, 72, 4, 123, 0},
        {"image\\ZV_STAGE06.bmp", 0, 952, 122, 72, 2, 123, 0}, {"image\\ZV_STAGE18.bmp", 286, 876, 54, 72, 4, 57, 0},
    };
    std::map<std::string, int> sheets;
    for (const Run& run : runs) {
        if (sheets.find(run.sheet) == sheets.end()) {
            sheets[run.sheet] = LoadImageFile(run.sheet);
            ASSERT_GT(sheets[run.sheet], 0) << run.sheet;
        }
        for (int i = 0; i < run.count; i++) {
            const int x = run.x + i * run.dx;
            const int y = run.y + i * run.dy;
            ImagePixels p;
            ASSERT_TRUE(Pixels(CutImage(x, y, run.w, run.h, sheets[run.sheet]), &p)) << run.sheet << " " << x << "," << y;
            EXPECT_EQ(p.width, run.w) << run.sheet << " " << x << "," << y << ": the sheet is too small";
            EXPECT_EQ(p.height, run.h) << run.sheet << " " << x << "," << y << ": the sheet is too small";
            EXPECT_TRUE(HasColour(p)) << run.sheet << " " << x << "," << y;
            int edge = 0;
            for (int i = 0; i < p.width; i++) {
                edge += (p.pixels[i] != 0) + (p.pixels[(p.height - 1) * p.pitch + i] != 0);
            }
            for (int j = 0; j < p.height; j++) {
                edge += (p.pixels[j * p.pitch] != 0) + (p.pixels[j * p.pitch + p.width - 1] != 0);
            }
            EXPECT_EQ(edge, 0) << run.sheet << " " << x << "," << y << ": a figure crosses the edge";
        }
    }
}

// A shadow is one dark ellipse: across its middle row the painted pixels
// run unbroken, with no seam where another cut's margin or figure crosses it.
TEST_F(StageSheetArt, ShadowsShowNoSeams)
{
    for (const Load& load : AllStageLoads()) {
        if (load.cutInDetail != 2) {
            continue;
        }
        LoadPictures(load);
        ForEachPicture([&](int set, int frame, const ImagePixels& p) {
            if (frame != -1 || p.width < 3 || p.height < 3) {
                return;
            }
            if (LiesUnderAnotherFigure(load, set, frame)) {
                return;
            }
            const uint32_t* row = p.pixels + (p.height / 2) * p.pitch;
            int runs = 0;
            for (int x = 0; x < p.width; x++) {
                runs += row[x] != 0 && (x == 0 || row[x - 1] == 0);
            }
            EXPECT_EQ(runs, 1) << load.name << ": shadow of set " << set;
        });
    }
}

// Frames keep a black one-pixel border, so that no neighbour shows at their
// edges; the horizon pictures are painted edge to edge instead. On stage
// 14's sheet three of boss 7's lunge pictures lie under boss 12's light and
// show slices of it: the stage-14 fight never shows them. The glyph blocks
// cut from the small font are whole 7 x 9 cells of it, whose dark edge runs
// to the cell's border.
TEST_F(StageSheetArt, FramesKeepABlackMarginExceptTheHorizon)
{
    for (const Load& load : AllStageLoads()) {
        if (load.cutInDetail != 2) {
            continue;
        }
        const bool stage14Sheet = load.graphicsSet == GraphicsSet::Stage14 ||
                                  (load.graphicsSet == GraphicsSet::Stage18 && load.controllerState == 23);
        LoadPictures(load);
        ForEachPicture([&](int set, int frame, const ImagePixels& p) {
            if (p.width < 3 || p.height < 3) {
                return;
            }
            if (stage14Sheet && set == ObjectKind::Boss7 && (frame == 7 || frame == 8 || frame == 11)) {
                return;
            }
            if (LiesUnderAnotherFigure(load, set, frame)) {
                return;
            }
            if (set == ObjectKind::GlyphBlock && p.width == 7 && p.height == 9) {
                return;
            }
            const bool horizon = set == ObjectKind::HorizonBackdrop || set == ObjectKind::HorizonStripFar ||
                                 set == ObjectKind::HorizonStripNear;
            int coloured = 0;
            for (int x = 0; x < p.width; x++) {
                coloured += p.pixels[x] != 0;
                coloured += p.pixels[(p.height - 1) * p.pitch + x] != 0;
            }
            for (int y = 0; y < p.height; y++) {
                coloured += p.pixels[y * p.pitch] != 0;
                coloured += p.pixels[y * p.pitch + p.width - 1] != 0;
            }
            if (horizon) {
                EXPECT_GT(coloured, 0) << load.name << ": horizon set " << set;
            } else {
                EXPECT_EQ(coloured, 0) << load.name << ": set " << set << " frame " << frame;
            }
        });
    }
}

// Frames cut from different places of a sheet are different pictures, so
// every animation shows movement and no two poses are copies.
TEST_F(StageSheetArt, FramesFromDifferentRectanglesDiffer)
{
    for (const Load& load : AllStageLoads()) {
        // The final stage's other loads repeat the boss parts of earlier stages.
        const bool ownSheet = load.graphicsSet != GraphicsSet::Stage18 || load.controllerState == 31 ||
                              load.controllerState == 35;
        if (load.cutInDetail != 2 || !ownSheet) {
            continue;
        }
        const std::map<std::pair<int, int>, Rect> rects = RecordRectangles(load);
        LoadPictures(load);
        for (int s = 0; s < SpriteSetCount; s++) {
            // The system sheet's sets have their own tests.
            if (s == SpriteSetId::PlayerShip || s == SpriteSetId::PlayerCrash || s == ObjectKind::StaffRollFlyer ||
                s == ObjectKind::GlyphBlock || s < 7 || (s > 9 && s < 37)) {
                continue;
            }
            for (int i = 0; i < SpriteSetFrames; i++) {
                for (int j = i + 1; j < SpriteSetFrames; j++) {
                    auto a = rects.find({s, i});
                    auto b = rects.find({s, j});
                    if (a == rects.end() || b == rects.end() || a->second == b->second) {
                        continue;
                    }
                    ImagePixels pa, pb;
                    if (Pixels(SpriteSetTable[s].frames[i], &pa) && Pixels(SpriteSetTable[s].frames[j], &pb)) {
                        EXPECT_FALSE(SamePixels(pa, pb)) << load.name << ": set " << s << " frames " << i << " and " << j;
                    }
                }
            }
        }
    }
}

bool Overlap(const Rect& a, const Rect& b)
{
    const auto [sa, xa, ya, wa, ha] = a;
    const auto [sb, xb, yb, wb, hb] = b;
    return sa == sb && a != b && xa < xb + wb && xb < xa + wa && ya < yb + hb && yb < ya + ha;
}

// The zoom bomb spins about its centre as it swells, and so do the spiked
// balls the staff roll parades: each picture is one round figure.
TEST_F(StageSheetArt, SpinningFiguresAreRoundAboutTheirCentre)
{
    for (const Load& load : AllStageLoads()) {
        if (load.cutInDetail != 2) {
            continue;
        }
        LoadPictures(load);
        for (int i = 0; i < SpriteSetFrames; i++) {
            ImagePixels p;
            std::string quarters;
            if (Pixels(SpriteSetTable[ObjectKind::ZoomBomb].frames[i], &p)) {
                EXPECT_TRUE(RoundAboutItsCentre(p, &quarters)) << load.name << ": frame " << i << ": " << quarters;
            }
        }
    }
    // The staff roll's balls, over cuts of stage 3's and stage 12's sheets
    // (stage 12's are its own loader's too).
    struct Ball {
        const char* sheet;
        int x, y, size;
    };
    for (const Ball& ball : {Ball{"image\\ZV_STAGE03.bmp", 0, 333, 109}, Ball{"image\\ZV_STAGE12.bmp", 237, 543, 102},
                             Ball{"image\\ZV_STAGE12.bmp", 237, 646, 102}}) {
        ImagePixels p;
        std::string quarters;
        ASSERT_TRUE(Pixels(CutImage(ball.x, ball.y, ball.size, ball.size, LoadImageFile(ball.sheet)), &p));
        EXPECT_TRUE(RoundAboutItsCentre(p, &quarters)) << ball.sheet << " " << ball.x << "," << ball.y << ": " << quarters;
    }
}

// Enemy bullets must stand out against any ground and sky: a white-hot core.
// (Where a sheet's layout lays another picture over a bullet's, that one
// shows instead; each sheet is checked in the load that cuts all of it.)
TEST_F(StageSheetArt, BulletsHaveABrightCore)
{
    for (const Load& load : AllStageLoads()) {
        const bool wholeSheet = load.graphicsSet != GraphicsSet::Stage18 || load.controllerState == 35;
        if (load.cutInDetail != 2 || !wholeSheet) {
            continue;
        }
        const std::map<std::pair<int, int>, Rect> rects = RecordRectangles(load);
        LoadPictures(load);
        for (int s = ObjectKind::EnemyBulletA; s <= ObjectKind::EnemyBulletScripted; s++) {
            for (int i = 0; i < SpriteSetFrames; i++) {
                ImagePixels p;
                // Some stages give a bullet kind a tall falling post instead.
                if (!Pixels(SpriteSetTable[s].frames[i], &p) || p.height > 2 * p.width || p.width > 2 * p.height) {
                    continue;
                }
                auto own = rects.find({s, i});
                bool covered = false;
                for (const auto& [key, rect] : rects) {
                    covered = covered || (own != rects.end() && Overlap(own->second, rect));
                }
                if (covered) {
                    continue;
                }
                const uint32_t centre = p.pixels[(p.height / 2) * p.pitch + p.width / 2];
                const int r = (centre >> 16) & 0xFF, g = (centre >> 8) & 0xFF, b = centre & 0xFF;
                EXPECT_GE(std::min({r, g, b}), 200) << load.name << ": set " << s << " frame " << i;
            }
        }
    }
}

// The backdrop is drawn opaque over the whole screen width: no black. The
// strips rise out of the ground: solid along their bottom row, clear along
// their top row, so that the sky shows above the land.
TEST_F(StageSheetArt, HorizonPicturesStandOnTheGroundLine)
{
    for (const Load& load : AllStageLoads()) {
        if (load.cutInDetail != 2) {
            continue;
        }
        LoadPictures(load);
        ImagePixels p;
        if (Pixels(SpriteSetTable[ObjectKind::HorizonBackdrop].frames[0], &p)) {
            int black = 0;
            for (int y = 0; y < p.height; y++) {
                for (int x = 0; x < p.width; x++) {
                    black += p.pixels[y * p.pitch + x] == 0;
                }
            }
            EXPECT_EQ(black, 0) << load.name << ": backdrop";
        }
        for (int set : {ObjectKind::HorizonStripFar, ObjectKind::HorizonStripNear}) {
            if (!Pixels(SpriteSetTable[set].frames[0], &p)) {
                continue;
            }
            int bottomFilled = 0;
            int topFilled = 0;
            for (int x = 0; x < p.width; x++) {
                bottomFilled += p.pixels[(p.height - 1) * p.pitch + x] != 0;
                topFilled += p.pixels[x] != 0;
            }
            EXPECT_EQ(bottomFilled, p.width) << load.name << ": strip " << set;
            EXPECT_EQ(topFilled, 0) << load.name << ": strip " << set;
        }
    }
}

// Each boss's portrait is a figure of its own: the pictures differ pairwise
// and a good part of each is painted.
TEST_F(StageSheetArt, PortraitsAreDistinctFigures)
{
    std::map<std::vector<uint32_t>, std::string> seen;
    int portraits = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(ZV_ASSET_DIR) / "image")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("ZV_cutin_", 0) != 0) {
            continue;
        }
        const int handle = LoadImageFile(("image\\" + name).c_str());
        ImagePixels p;
        ASSERT_TRUE(Pixels(handle, &p)) << name;
        int painted = 0;
        for (int y = 0; y < p.height; y++) {
            for (int x = 0; x < p.width; x++) {
                painted += p.pixels[y * p.pitch + x] != 0;
            }
        }
        EXPECT_GT(painted * 4, p.width * p.height) << name;
        const auto [where, added] = seen.emplace(Copy(p), name);
        EXPECT_TRUE(added) << name << " repeats " << where->second;
        portraits++;
    }
    EXPECT_EQ(portraits, 20);
}

// The sound test loads its portraits by name: each one is there, and the
// bonus theme's is the title portrait's character in a second picture of
// the same size.
TEST_F(StageSheetArt, EverySoundTestPortraitExists)
{
    for (int i = 0; i < SoundTestPortraitCount; i++) {
        ImagePixels p;
        EXPECT_TRUE(Pixels(LoadImageFile(SoundTestPortraits[i].path), &p) && HasColour(p))
            << SoundTestPortraits[i].path;
    }
    ImagePixels first;
    ImagePixels second;
    ASSERT_TRUE(Pixels(LoadImageFile("image\\ZV_cutin_kelsby.bmp"), &first));
    ASSERT_TRUE(Pixels(LoadImageFile("image\\ZV_cutin_kelsby2.bmp"), &second));
    EXPECT_EQ(second.width, first.width);
    EXPECT_EQ(second.height, first.height);
    EXPECT_FALSE(SamePixels(first, second));
}

// The menu draws its version label at the screen's top-right corner, rows
// 0 to 8 from x 261, under the title panel: the panel is clear (black, so
// transparent) there and solid elsewhere along those rows.
TEST_F(StageSheetArt, TitlePanelLeavesTheVersionLabelClear)
{
    LoadGraphicsSet(GraphicsSet::Title);
    ImagePixels p;
    ASSERT_TRUE(Pixels(SpriteSetTable[SpriteSetId::TitleScreen].frames[0], &p));
    ASSERT_GE(p.width, 320);
    int label = 0;
    for (int y = 0; y < 9; y++) {
        for (int x = 261; x < 317; x++) {
            label += p.pixels[y * p.pitch + x] != 0;
        }
    }
    EXPECT_EQ(label, 0);
    int panel = 0;
    for (int x = 2; x < 250; x++) {
        panel += p.pixels[4 * p.pitch + x] != 0;
    }
    EXPECT_EQ(panel, 248);
}

int Luma(uint32_t c)
{
    return (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
}

// Text is drawn over bright skies and the yellow volume bars: every bright
// pixel of a glyph or a HUD label lies inside a dark edge, so none of it
// touches the transparent ground.
TEST_F(StageSheetArt, TextHasADarkEdgeAllRound)
{
    LoadGraphicsSet(GraphicsSet::Stage1);
    struct Picture {
        std::string name;
        int handle;
    };
    std::vector<Picture> pictures;
    for (int font = 0; font < FontCount; font++) {
        for (int glyph = 1; glyph < GlyphCount; glyph++) {
            pictures.push_back({"font " + std::to_string(font) + " glyph " + std::to_string(glyph),
                                FontGlyphs[font][glyph]});
        }
    }
    pictures.push_back({"hi-score label", SpriteSetTable[SpriteSetId::ScoreWatcher].frames[0]});
    pictures.push_back({"score label", SpriteSetTable[SpriteSetId::ScoreWatcher].frames[1]});
    int drawn = 0;
    for (const Picture& picture : pictures) {
        ImagePixels p;
        if (!Pixels(picture.handle, &p)) {
            continue;   // glyphs no font cuts
        }
        drawn++;
        int bright = 0;
        int open = 0;
        for (int y = 0; y < p.height; y++) {
            for (int x = 0; x < p.width; x++) {
                if (Luma(p.pixels[y * p.pitch + x]) < 100) {
                    continue;
                }
                bright++;
                for (int dy = -1; dy <= 1; dy++) {
                    for (int dx = -1; dx <= 1; dx++) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        open += nx < 0 || ny < 0 || nx >= p.width || ny >= p.height || p.pixels[ny * p.pitch + nx] == 0;
                    }
                }
            }
        }
        EXPECT_EQ(open, 0) << picture.name << ": bright pixels touch the ground";
        EXPECT_GT(bright, 0) << picture.name;
    }
    EXPECT_GT(drawn, 400);
}

// The epilogue quotes its heroine's words between "]" marks: the glyph is a
// quote mark high in its cell, not a bracket reaching down to the baseline.
TEST_F(StageSheetArt, TheClosingBracketGlyphIsAQuoteMark)
{
    LoadGraphicsSet(GraphicsSet::Stage1);
    const int quote = 49;
    ASSERT_EQ(GlyphOrder[quote], ']');
    for (int font = 0; font < 6; font++) {
        ImagePixels p;
        ASSERT_TRUE(Pixels(FontGlyphs[font][quote], &p)) << font;
        int high = 0;
        int low = 0;
        for (int y = 0; y < p.height; y++) {
            for (int x = 0; x < p.width; x++) {
                const bool ink = Luma(p.pixels[y * p.pitch + x]) >= 100;
                (2 * y < p.height ? high : low) += ink;
            }
        }
        EXPECT_GT(high, 0) << "font " << font;
        EXPECT_EQ(low, 0) << "font " << font;
    }
}

// The bonus tally draws frames 4 and 5 of the items' set between an item,
// its count and its points: they read as a times sign and an equals sign.
TEST_F(StageSheetArt, TallySignsOfTheBonusItemsAreTimesAndEquals)
{
    for (int set : {GraphicsSet::Stage6, GraphicsSet::Stage13}) {
        SCOPED_TRACE("graphics set " + std::to_string(set));
        LoadGraphicsSet(set);
        ImagePixels times;
        ImagePixels equals;
        ASSERT_TRUE(Pixels(SpriteSetTable[ObjectKind::BonusItem].frames[4], &times));
        ASSERT_TRUE(Pixels(SpriteSetTable[ObjectKind::BonusItem].frames[5], &equals));
        auto ink = [](const ImagePixels& p, int x, int y) { return p.pixels[y * p.pitch + x] != 0; };
        // Times: ink along both diagonals, none on the middle row and column
        // a fifth of the way in from each side.
        const int w = times.width;
        const int h = times.height;
        for (int k = w / 3; k <= w - 1 - w / 3; k++) {
            EXPECT_TRUE(ink(times, k, k * h / w)) << "falling diagonal at " << k;
            EXPECT_TRUE(ink(times, w - 1 - k, k * h / w)) << "rising diagonal at " << k;
        }
        for (const auto& [x, y] : {std::pair{w / 2, h / 5}, {w / 2, h - 1 - h / 5}, {w / 5, h / 2}, {w - 1 - w / 5, h / 2}}) {
            EXPECT_FALSE(ink(times, x, y)) << "between the arms at " << x << "," << y;
        }
        // Equals: two bars across, a gap between them on the middle row, and
        // nothing above or below.
        int upper = 0;
        int lower = 0;
        for (int y = 0; y < equals.height; y++) {
            int across = 0;
            for (int x = 0; x < equals.width; x++) {
                across += ink(equals, x, y);
            }
            if (across >= equals.width / 2) {
                (2 * y < equals.height ? upper : lower)++;
            }
        }
        EXPECT_GT(upper, 0);
        EXPECT_GT(lower, 0);
        for (int x = 0; x < equals.width; x++) {
            EXPECT_FALSE(ink(equals, x, equals.height / 2)) << "the gap at " << x;
            EXPECT_FALSE(ink(equals, x, 2)) << "above the bars at " << x;
            EXPECT_FALSE(ink(equals, x, equals.height - 3)) << "below the bars at " << x;
        }
    }
}

// The magic circles are drawn half opaque over their bosses: inside the
// outer ring most of the picture is clear, so the boss shows through.
TEST_F(StageSheetArt, MagicCirclesLeaveTheirInsideClear)
{
    int circles = 0;
    for (const auto& entry : fs::directory_iterator("image")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ZV_magiccircle", 0) != 0) {
            continue;
        }
        circles++;
        ImagePixels p;
        ASSERT_TRUE(Pixels(LoadImageFile(("image\\" + name).c_str()), &p)) << name;
        const double r = std::min(p.width, p.height) / 2.0 - 1;
        int inside = 0;
        int clear = 0;
        for (int y = 0; y < p.height; y++) {
            for (int x = 0; x < p.width; x++) {
                const double dx = x + 0.5 - p.width / 2.0;
                const double dy = y + 0.5 - p.height / 2.0;
                if (dx * dx + dy * dy < r * r * 0.5) {
                    inside++;
                    clear += p.pixels[y * p.pitch + x] == 0;
                }
            }
        }
        EXPECT_GT(clear * 2, inside) << name << ": " << clear << " of " << inside << " pixels clear";
    }
    EXPECT_GE(circles, 12);
}

}  // namespace
