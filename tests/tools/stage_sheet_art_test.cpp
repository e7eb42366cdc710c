// The generated stage sheets, portraits and magic circles, read back through
// the game's own loaders and the staff roll's roll call: every cut shows a
// picture, frames keep their black margin, the roll call's rectangles hold
// whole figures of their own, animation frames differ, bullets are bright,
// horizon pictures stand on the ground line, and every boss has a face of
// its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "assetgen/picture_recording.h"
#include "flow/flow_globals.h"
#include "flow/sound_test_portraits.h"
#include "flow/staff_roll_texts.h"
#include "framework/bitmap_text.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_kinds.h"
#include "objects/object_pool.h"
#include "platform/image_recording.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "stages/stage_events.h"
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

// Where each frame of each set was cut, as the image recorder saw it, and
// the path each picture was loaded by.
using Rect = std::tuple<int, int, int, int, int>;   // picture handle, x, y, w, h
std::map<int, Rect> CutOfHandle;
std::map<int, std::string> PathOfPicture;

int RecordLoad(const char* path)
{
    const int handle = MakeImage(1, 1, 0);
    PathOfPicture[handle] = path;
    return handle;
}

int RecordCut(int x, int y, int w, int h, int source)
{
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    CutOfHandle[handle] = {source, x, y, w, h};
    return handle;
}

// What a load or the staff roll cut out of a sheet: the set and frame it
// went to (frame -1: the shadow) and, for the roll, the tick.
struct SheetCut {
    std::string sheet;   // folded to capitals
    int x, y, w, h;
    int set;
    int frame;
    int tick = -1;
};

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

    // Runs 'cut' under the image recorder and calls found(set, frame, rect)
    // for each frame and shadow (frame -1) of the tables it cut.
    static void RecordCuts(const std::function<void()>& cut,
                           const std::function<void(int, int, const Rect&)>& found)
    {
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        CutOfHandle.clear();
        SetImageRecorder(&recorder);
        cut();
        SetImageRecorder(nullptr);
        for (int s = 0; s < SpriteSetCount; s++) {
            for (int i = -1; i < SpriteSetFrames; i++) {
                auto at = CutOfHandle.find(i < 0 ? SpriteSetTable[s].shadow : SpriteSetTable[s].frames[i]);
                if (at != CutOfHandle.end() && (i < 0 || !IsSizeWord(s, i))) {
                    found(s, i, at->second);
                }
            }
        }
    }

    // The (set, frame) -> rectangle map of a load's frames.
    std::map<std::pair<int, int>, Rect> RecordRectangles(const Load& load)
    {
        std::map<std::pair<int, int>, Rect> rects;
        RecordCuts([&] { LoadPictures(load); },
                   [&](int set, int frame, const Rect& rect) {
                       if (frame >= 0) {
                           rects[{set, frame}] = rect;
                       }
                   });
        return rects;
    }

    static SheetCut CutOfRecord(int set, int frame, const Rect& rect)
    {
        const auto [picture, x, y, w, h] = rect;
        std::string sheet = PathOfPicture[picture];
        for (char& c : sheet) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return {sheet, x, y, w, h, set, frame};
    }

    // Every frame and shadow the stage loads cut, each once.
    std::vector<SheetCut> RecordStageCuts()
    {
        std::vector<SheetCut> cuts;
        std::set<std::tuple<std::string, int, int, int, int, int, int>> seen;
        for (const Load& load : AllStageLoads()) {
            RecordCuts([&] { LoadPictures(load); },
                       [&](int set, int frame, const Rect& rect) {
                           const SheetCut cut = CutOfRecord(set, frame, rect);
                           if (seen.insert({cut.sheet, cut.x, cut.y, cut.w, cut.h, set, frame}).second) {
                               cuts.push_back(cut);
                           }
                       });
        }
        return cuts;
    }

    // The rectangles the staff roll cuts its roll call out of the stage
    // pictures, as its own events cut them tick by tick.
    static std::vector<SheetCut> RecordRollCall()
    {
        const std::vector<GameObject> pool(std::begin(ObjectPool), std::end(ObjectPool));
        std::vector<SheetCut> cuts;
        for (int tick = 0; tick <= StaffRollLastTick; tick++) {
            for (SpriteSet& set : SpriteSetTable) {
                set = SpriteSet{};
            }
            for (GameObject& object : ObjectPool) {
                object = GameObject{};
            }
            RecordCuts([&] { HandleStaffRollEvent(tick); },
                       [&](int set, int frame, const Rect& rect) {
                           cuts.push_back(CutOfRecord(set, frame, rect));
                           cuts.back().tick = tick;
                       });
        }
        std::copy(pool.begin(), pool.end(), ObjectPool);
        return cuts;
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

// A whole stage sheet, read pixel by pixel; black outside it.
class Sheet {
public:
    explicit Sheet(const std::string& path) : handle_(LoadImageFile(path.c_str()))
    {
        loaded_ = Pixels(handle_, &pixels_);
    }
    bool Loaded() const { return loaded_; }
    int Handle() const { return handle_; }
    bool Painted(int x, int y) const
    {
        return loaded_ && x >= 0 && y >= 0 && x < pixels_.width && y < pixels_.height &&
               pixels_.pixels[y * pixels_.pitch + x] != 0;
    }

private:
    int handle_;
    ImagePixels pixels_{};
    bool loaded_ = false;
};

std::string NameOf(const SheetCut& cut)
{
    std::string name = cut.tick >= 0 ? "tick " + std::to_string(cut.tick) + " " : "";
    name += "set " + std::to_string(cut.set) + (cut.frame < 0 ? " shadow" : " frame " + std::to_string(cut.frame));
    return name + " (" + std::to_string(cut.x) + ", " + std::to_string(cut.y) + ", " + std::to_string(cut.w) + ", " +
           std::to_string(cut.h) + ") of " + cut.sheet;
}

// The staff roll's roll call cuts its figures again out of the stage
// pictures (ticks 11 to 51, the rectangles as its own events cut them);
// each rectangle holds a figure, and whole ones: no figure crosses its
// edge, which stays black, and none runs on across that black line, painted
// just inside it and just outside, as the piece of a neighbour's figure
// lying across the rectangle would be.
TEST_F(StageSheetArt, RollCallRectanglesHoldWholeFigures)
{
    const std::vector<SheetCut> cuts = RecordRollCall();
    std::map<std::string, Sheet> sheets;
    std::set<int> ticks;
    for (const SheetCut& cut : cuts) {
        SCOPED_TRACE(NameOf(cut));
        ticks.insert(cut.tick);
        const Sheet& sheet = sheets.try_emplace(cut.sheet, cut.sheet).first->second;
        ASSERT_TRUE(sheet.Loaded());
        ImagePixels p;
        ASSERT_TRUE(Pixels(CutImage(cut.x, cut.y, cut.w, cut.h, sheet.Handle()), &p));
        EXPECT_EQ(p.width, cut.w) << "the sheet is too small";
        EXPECT_EQ(p.height, cut.h) << "the sheet is too small";
        EXPECT_TRUE(HasColour(p));
        int edge = 0;
        int runsOn = 0;
        auto side = [&](int x, int y, int dx, int dy) {   // an edge pixel and the way out
            edge += sheet.Painted(x, y);
            runsOn += sheet.Painted(x - dx, y - dy) && sheet.Painted(x + dx, y + dy);
        };
        const int right = cut.x + cut.w - 1;
        const int bottom = cut.y + cut.h - 1;
        for (int x = cut.x; x <= right; x++) {
            side(x, cut.y, 0, -1);
            side(x, bottom, 0, 1);
        }
        for (int y = cut.y + 1; y < bottom; y++) {
            side(cut.x, y, -1, 0);
            side(right, y, 1, 0);
        }
        EXPECT_EQ(edge, 0) << "a figure crosses the edge";
        EXPECT_EQ(runsOn, 0) << "a figure runs on across the edge";
    }
    EXPECT_EQ(ticks.size(), 41u) << "every tick from 11 to 51 cuts its figure";
}

// The asset generator lays out each stage sheet from the rectangles the
// loaders cut and from its own table of the roll call's: every rectangle
// the game's roll call cuts is laid out, and the table holds no other.
TEST_F(StageSheetArt, TheGeneratorLaysOutEveryRollCallRectangle)
{
    using Place = std::tuple<std::string, int, int, int, int>;   // sheet, x, y, w, h
    auto folded = [](std::string path) {
        for (char& c : path) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c == '/' ? '\\' : c)));
        }
        return path;
    };
    std::set<Place> cut;
    for (const SheetCut& c : RecordRollCall()) {
        cut.insert({c.sheet, c.x, c.y, c.w, c.h});
    }
    std::set<Place> laidOut;
    std::set<Place> forTheRoll;
    for (const RecordedPicture& picture : RecordLoaderPictures()) {
        for (const PictureCut& c : picture.cuts) {
            const Place place{folded(picture.path), c.x, c.y, c.w, c.h};
            laidOut.insert(place);
            if (c.rollCall) {
                forTheRoll.insert(place);
            }
        }
    }
    auto describe = [](const Place& place) {
        const auto& [sheet, x, y, w, h] = place;
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
               std::to_string(h) + ") of " + sheet;
    };
    for (const Place& place : cut) {
        EXPECT_TRUE(laidOut.count(place) != 0) << describe(place) << ": cut by the roll call, not laid out";
    }
    for (const Place& place : forTheRoll) {
        EXPECT_TRUE(cut.count(place) != 0) << describe(place) << ": laid out for the roll call, which never cuts it";
    }
    EXPECT_FALSE(forTheRoll.empty());
}

// Where a roll-call rectangle overlaps another cut of its sheet, neither
// shows the other. A cut that keeps its black margin shows a figure of its
// own and has nothing painted inside the rectangle, whose figure stays out
// of it. A cut that gives way shows a slice of the rectangle's figure
// instead, margin and all (see LiesUnderAnotherFigure), and a loader frame
// that holds a rectangle whole shares its figure with it. The pairs listed
// have no room for both, and one shows the other: on stage 1's sheet the
// roll's fairies of tick 25 show a bush and a crate with their shadows in
// frames 2 and 3, and those of tick 24 the loader's fairies that lie across
// their frames 2 and 3; on stage 3's the post's frame holds the second
// figure of the tick-30 carriers below its own; the spiked ball of stage 4
// fills frame 2 of the tick-13 gun pods and the post's shadow of stage 3
// frame 5 of the tick-30 carriers, frames their animations never reach.
TEST_F(StageSheetArt, RollCallRectanglesShareNoPlaceWithOtherPictures)
{
    struct Sharing {
        int tick;
        int frame;
        int otherSet;
        int otherFrame;
        bool operator<(const Sharing& o) const
        {
            return std::tie(tick, frame, otherSet, otherFrame) < std::tie(o.tick, o.frame, o.otherSet, o.otherFrame);
        }
    };
    namespace K = ObjectKind;
    const std::set<Sharing> known = {
        {13, 2, K::SmallEnemyF, 0},     {24, 2, K::SmallEnemyA, 1},   {24, 3, K::SmallEnemyB, 1},
        {25, 2, K::SoftObstacleA, 0},   {25, 2, K::SoftObstacleA, -1}, {25, 3, K::GroundTargetB, 0},
        {25, 3, K::GroundTargetB, -1},  {30, 1, K::PostObstacle, 0},  {30, 5, K::PostObstacle, -1},
    };
    const std::vector<SheetCut> roll = RecordRollCall();
    std::vector<SheetCut> others = RecordStageCuts();
    others.insert(others.end(), roll.begin(), roll.end());
    std::map<std::string, Sheet> sheets;
    std::set<Sharing> found;
    for (const SheetCut& r : roll) {
        const Sheet& sheet = sheets.try_emplace(r.sheet, r.sheet).first->second;
        for (const SheetCut& q : others) {
            const int x0 = std::max(r.x, q.x);
            const int y0 = std::max(r.y, q.y);
            const int x1 = std::min(r.x + r.w, q.x + q.w);
            const int y1 = std::min(r.y + r.h, q.y + q.h);
            const bool holdsWhole = q.x <= r.x && q.y <= r.y && q.x + q.w >= r.x + r.w && q.y + q.h >= r.y + r.h;
            if (q.sheet != r.sheet || x0 >= x1 || y0 >= y1 || holdsWhole || q.w < 3 || q.h < 3) {
                continue;
            }
            int margin = 0;
            for (int x = q.x; x < q.x + q.w; x++) {
                margin += sheet.Painted(x, q.y) + sheet.Painted(x, q.y + q.h - 1);
            }
            for (int y = q.y; y < q.y + q.h; y++) {
                margin += sheet.Painted(q.x, y) + sheet.Painted(q.x + q.w - 1, y);
            }
            int shared = 0;
            for (int y = y0; y < y1; y++) {
                for (int x = x0; x < x1; x++) {
                    shared += sheet.Painted(x, y);
                }
            }
            if (margin == 0 && shared > 0) {
                const Sharing sharing{r.tick, r.frame, q.set, q.frame};
                found.insert(sharing);
                EXPECT_TRUE(known.count(sharing) != 0)
                    << NameOf(r) << " and " << NameOf(q) << " show each other: " << shared << " pixels painted";
            }
        }
    }
    for (const Sharing& sharing : known) {
        EXPECT_TRUE(found.count(sharing) != 0) << "tick " << sharing.tick << " frame " << sharing.frame << " and set "
                                               << sharing.otherSet << " frame " << sharing.otherFrame
                                               << " share no place now: take them off the list";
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

// A boss's attack-name banner comes to rest centred on x 240 (1920 fine
// units) under the attack timer, whose seconds stand half transparent in
// two large-font digits from x 142, 18 apart: the running ones digit lies
// over the banner's left end. Every banner a load cuts (the final stage's
// own included) keeps those columns clear, so the digit reads on any sky.
TEST_F(StageSheetArt, AttackBannersLeaveTheTimerDigitClear)
{
    constexpr int BannerRestX = 1920 / 8;
    constexpr int OnesDigitX = 142 + 18;
    int banners = 0;
    for (const Load& load : AllStageLoads()) {
        LoadPictures(load);
        const SpriteSet& set = SpriteSetTable[ObjectKind::AttackNameBanner];
        if (set.width == 0) {
            continue;   // no boss, no banners
        }
        ImagePixels digit;
        ASSERT_TRUE(Pixels(FontGlyphs[6][1], &digit));
        const int bannerLeft = BannerRestX - set.centreX / 8;
        const int firstColumn = std::max(0, OnesDigitX - bannerLeft);
        const int endColumn = OnesDigitX + digit.width - bannerLeft;
        ASSERT_LT(firstColumn, endColumn) << load.name << ": the digit no longer lies over the banner";
        for (int frame = 0; frame < SpriteSetFrames; frame++) {
            ImagePixels p;
            if (!Pixels(set.frames[frame], &p)) {
                continue;
            }
            banners++;
            int under = 0;
            for (int y = 0; y < p.height; y++) {
                for (int x = firstColumn; x < std::min(endColumn, p.width); x++) {
                    under += p.pixels[y * p.pitch + x] != 0;
                }
            }
            EXPECT_EQ(under, 0) << load.name << ": banner frame " << frame << " has " << under
                                << " pixels under columns " << firstColumn << " to " << endColumn - 1;
            EXPECT_TRUE(HasColour(p)) << load.name << ": banner frame " << frame;
        }
    }
    EXPECT_GT(banners, 40);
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
