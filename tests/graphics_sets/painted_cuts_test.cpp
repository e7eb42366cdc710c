// Every graphics set loaded from the generated assets: each picture a loader
// cuts or loads into a sprite set is a live image with something painted in
// it. Deliberate empties pass: cuts one pixel wide or high, words a loader
// sets to -1 and the few cuts listed as blank by design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "platform/image_recording.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Loads whose art is not painted yet: their blank pictures are listed but do
// not fail. Take a load out of here once its sheet is painted.
const std::set<std::string> LoadsStillBlank = {};

// Cuts blank by design: the big font's space, which the staff roll's glyph
// blocks take as their frame 0.
struct DesignedBlank {
    const char* source;
    int x, y, w, h;
};
constexpr DesignedBlank DesignedBlanks[] = {
    {"image\\ZV_system.bmp", 1, 794, 16, 21},
};

struct Load {
    int graphicsSet;
    int controllerState;   // of the final stage's controller, for set 27
    std::string name;
};

void PrintTo(const Load& load, std::ostream* out)
{
    *out << load.name;
}

std::vector<Load> AllLoads()
{
    std::vector<Load> loads = {{GraphicsSet::Logo, 0, "logo"}, {GraphicsSet::Title, 0, "title"}};
    for (int stage = 1; stage <= 17; stage++) {
        loads.push_back({GraphicsSet::Stage1 + stage - 1, 0, "stage_" + std::to_string(stage)});
    }
    // One load per boss of the final stage, then its closing scene.
    for (int state = 1; state <= 35; state += 2) {
        loads.push_back({GraphicsSet::Stage18, state, "final_stage_boss_" + std::to_string((state + 1) / 2)});
    }
    loads.push_back({GraphicsSet::Stage18, 37, "final_stage_closing"});
    loads.push_back({GraphicsSet::Stage99, 0, "staff_roll"});
    return loads;
}

// What a loader asked the image layer for, by the handle it was given.
struct Asked {
    std::string source;
    int x, y, w, h;   // w 0: the whole picture
};
std::map<int, std::string> RecordedPictures;
std::map<int, Asked> RecordedAsks;

int RecordLoad(const char* path)
{
    const int handle = MakeImage(1, 1, 0);
    RecordedPictures[handle] = path;
    RecordedAsks[handle] = {path, 0, 0, 0, 0};
    return handle;
}

int RecordCut(int x, int y, int w, int h, int source)
{
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    auto picture = RecordedPictures.find(source);
    RecordedAsks[handle] = {picture != RecordedPictures.end() ? picture->second : "no picture", x, y, w, h};
    return handle;
}

// Every picture word of the sprite-set tables: the frames and the shadow.
struct Word {
    bool shotSet;
    int set;
    int word;   // SpriteSetFrames: the shadow
};

std::vector<Word> AllWords()
{
    std::vector<Word> words;
    for (int shot = 0; shot < 2; shot++) {
        const int sets = shot ? ShotSpriteSetCount : SpriteSetCount;
        for (int s = 0; s < sets; s++) {
            for (int w = 0; w <= SpriteSetFrames; w++) {
                words.push_back({shot == 1, s, w});
            }
        }
    }
    return words;
}

int HandleAt(const Word& at)
{
    const SpriteSet& set = at.shotSet ? ShotSpriteSetTable[at.set] : SpriteSetTable[at.set];
    return at.word == SpriteSetFrames ? set.shadow : set.frames[at.word];
}

std::string WordName(const Word& at)
{
    std::string name = (at.shotSet ? "shot set " : "set ") + std::to_string(at.set);
    return name + (at.word == SpriteSetFrames ? " shadow" : " frame " + std::to_string(at.word));
}

bool HasPaint(const ImagePixels& p)
{
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            if ((p.pixels[y * p.pitch + x] & 0xffffff) != 0) {
                return true;
            }
        }
    }
    return false;
}

class PaintedCutsTest : public ::testing::TestWithParam<Load> {
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(ZV_ASSET_DIR);
        StartFreshPlatform();
        savedCutInDetail = CutInDetail;
        savedController = StageControllerObject;
        savedSlot = ObjectPool[0];
    }
    void TearDown() override
    {
        SetImageRecorder(nullptr);
        CutInDetail = savedCutInDetail;
        StageControllerObject = savedController;
        ObjectPool[0] = savedSlot;
        DeleteAllImages();
        ShutDownPlatform();
        fs::current_path(previous);
    }

    static void LoadAsTheGame(const Load& load)
    {
        ObjectPool[0] = GameObject{};
        ObjectPool[0].kind = ObjectKind::StageController;
        ObjectPool[0].state = load.controllerState;
        StageControllerObject = 0;
        LoadGraphicsSet(load.graphicsSet);
    }

    // The words the loaders write with a picture, and what each asked for.
    static std::vector<std::pair<Word, Asked>> RecordAsks(const Load& load)
    {
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        RecordedPictures.clear();
        RecordedAsks.clear();
        SetImageRecorder(&recorder);
        LoadAsTheGame(load);
        SetImageRecorder(nullptr);
        std::vector<std::pair<Word, Asked>> asks;
        for (const Word& at : AllWords()) {
            auto asked = RecordedAsks.find(HandleAt(at));
            if (asked != RecordedAsks.end()) {
                asks.push_back({at, asked->second});
            }
        }
        return asks;
    }

    // The pictures of one load that come out blank or missing.
    static std::vector<std::string> BlankPictures(const Load& load)
    {
        const std::vector<std::pair<Word, Asked>> asks = RecordAsks(load);
        LoadAsTheGame(load);
        std::vector<std::string> blank;
        for (const auto& [at, asked] : asks) {
            const bool designed = std::any_of(std::begin(DesignedBlanks), std::end(DesignedBlanks),
                                              [&](const DesignedBlank& d) {
                                                  return asked.source == d.source && asked.x == d.x &&
                                                         asked.y == d.y && asked.w == d.w && asked.h == d.h;
                                              });
            // Cuts one pixel wide or high are size records, not pictures: 1 x 1
            // shadows and corner pixels, and the one-row shadows of objects
            // that cast none. They stay black.
            if (asked.w == 1 || asked.h == 1 || designed) {
                continue;
            }
            std::ostringstream what;
            what << WordName(at) << ": ";
            if (asked.w == 0) {
                what << asked.source;
            } else {
                what << "(" << asked.x << ", " << asked.y << ", " << asked.w << ", " << asked.h << ") of "
                     << asked.source;
            }
            ImagePixels p;
            if (!LookupImage(HandleAt(at), &p)) {
                blank.push_back(what.str() + " gives no picture");
            } else if (!HasPaint(p)) {
                blank.push_back(what.str() + " is black");
            }
        }
        return blank;
    }

    fs::path previous;
    int savedCutInDetail = 0;
    int savedController = -1;
    GameObject savedSlot{};
};

TEST_P(PaintedCutsTest, EveryPictureIsPainted)
{
    const Load& load = GetParam();
    const bool stillBlank = LoadsStillBlank.count(load.name) != 0;
    // Portraits are sheet slices at detail 1 and picture files at 2.
    for (int detail : {1, 2}) {
        CutInDetail = detail;
        const std::vector<std::string> blank = BlankPictures(load);
        std::string list;
        for (const std::string& line : blank) {
            list += "\n  " + line;
        }
        if (!stillBlank) {
            EXPECT_TRUE(blank.empty()) << load.name << ", cut-in detail " << detail << ": " << blank.size()
                                       << " blank pictures:" << list;
        } else if (blank.empty()) {
            std::printf("%s is painted now: take it out of LoadsStillBlank\n", load.name.c_str());
        } else {
            std::printf("%s, cut-in detail %d, not painted yet: %zu blank pictures%s\n", load.name.c_str(),
                        detail, blank.size(), list.c_str());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedAssets, PaintedCutsTest, ::testing::ValuesIn(AllLoads()),
                         [](const ::testing::TestParamInfo<Load>& info) { return info.param.name; });

// Writes a black picture of w x h to path.
void WriteBlackPicture(const fs::path& path, int w, int h)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
    PixelSurface surface;
    surface.pixels = pixels.data();
    surface.width = w;
    surface.height = h;
    surface.pitch = w;
    ASSERT_TRUE(WriteSurfaceBmp(surface, path.c_str()));
}

// The generated pictures with faults put in: a black patch on the system
// sheet over the dropped item, a black circle picture, a missing portrait,
// and stage 3's sheet black and cut down to 600 x 600.
TEST_F(PaintedCutsTest, BlankAndMissingPicturesAreReported)
{
    ScopedTempFolder folder("zv_painted_cuts");
    const fs::path generated = fs::path(ZV_ASSET_DIR) / "image";
    fs::create_directory("image");
    for (const auto& entry : fs::directory_iterator(generated)) {
        fs::create_symlink(entry.path(), fs::path("image") / entry.path().filename());
    }
    fs::remove("image/ZV_cutin_kelsby.bmp");
    fs::remove("image/ZV_STAGE03.bmp");
    WriteBlackPicture("image/ZV_STAGE03.bmp", 600, 600);

    const int circle = LoadImageFile("image/ZV_magiccircle_big3.bmp");
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(circle, &w, &h), 0);
    fs::remove("image/ZV_magiccircle_big3.bmp");
    WriteBlackPicture("image/ZV_magiccircle_big3.bmp", w, h);

    const int sheet = LoadImageFile("image/ZV_system.bmp");
    ImagePixels p;
    ASSERT_TRUE(LookupImage(sheet, &p));
    std::vector<uint32_t> patched(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            const bool patch = x >= 410 && x < 410 + 59 && y >= 441 && y < 441 + 12;
            patched[static_cast<size_t>(y) * p.width + x] = patch ? 0 : p.pixels[y * p.pitch + x];
        }
    }
    PixelSurface surface;
    surface.pixels = patched.data();
    surface.width = p.width;
    surface.height = p.height;
    surface.pitch = p.width;
    fs::remove("image/ZV_system.bmp");
    ASSERT_TRUE(WriteSurfaceBmp(surface, "image/ZV_system.bmp"));
    DeleteAllImages();

    CutInDetail = 2;
    std::vector<std::string> title = BlankPictures({GraphicsSet::Title, 0, "title"});
    std::sort(title.begin(), title.end());
    const std::vector<std::string> expected = {
        "set 109 frame 2: image\\ZV_magiccircle_big3.bmp is black",
        "set 195 frame 0: image\\ZV_cutin_kelsby.bmp gives no picture",
        "set 36 frame 0: (410, 441, 59, 12) of image\\ZV_system.bmp is black",
    };
    EXPECT_EQ(title, expected);

    const std::vector<std::string> stage = BlankPictures({GraphicsSet::Stage3, 0, "stage_3"});
    int black = 0;
    int missing = 0;
    bool podReported = false;
    for (const std::string& line : stage) {
        if (std::find(title.begin(), title.end(), line) != title.end()) {
            continue;   // the system sheet's patch and circle, on every load
        }
        EXPECT_NE(line.find("of image\\ZV_STAGE03.bmp"), std::string::npos) << line;
        EXPECT_EQ(line.find(", 1, 1)"), std::string::npos) << "a 1 x 1 cut is a deliberate empty: " << line;
        black += line.find(" is black") != std::string::npos;
        missing += line.find(" gives no picture") != std::string::npos;
        podReported |= line.rfind("set " + std::to_string(ObjectKind::Boss3Pod) + " frame 0:", 0) == 0;
    }
    EXPECT_GT(black, 0) << "cuts inside the black sheet";
    EXPECT_GT(missing, 0) << "cuts past its edge";
    EXPECT_EQ(black + missing + 2, static_cast<int>(stage.size()));
    EXPECT_TRUE(podReported) << "the pod's frame 0 shares its corner with the 1 x 1 frame 1";
}

}  // namespace
