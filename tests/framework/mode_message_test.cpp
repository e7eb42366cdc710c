// The mode message's queued lines, the refusal beep of the screen-mode keys,
// and a start-up that cannot create its first scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/key_codes.h"
#include "framework/screen_modes.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "objects/object_pool.h"
#include "platform/image_recording.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Glyph handles that name their font and glyph: 1000 (font + 1) + glyph.
class ModeMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(savedGlyphs_, FontGlyphs, sizeof savedGlyphs_);
        for (int f = 0; f < FontCount; f++) {
            for (int g = 0; g < GlyphCount; g++) {
                FontGlyphs[f][g] = 1000 * (f + 1) + g;
            }
        }
        savedWindowed_ = WindowedMode;
        savedScale_ = WindowScale;
        savedDoubling_ = PixelDoubling;
        ClearDrawQueue();
    }
    void TearDown() override
    {
        std::memcpy(FontGlyphs, savedGlyphs_, sizeof savedGlyphs_);
        WindowedMode = savedWindowed_;
        WindowScale = savedScale_;
        PixelDoubling = savedDoubling_;
        ModeMessageTimer = 0;
        ClearDrawQueue();
    }

    struct Glyph {
        int font;
        int glyph;
        int x;
        int y;
    };

    // The queued requests as glyphs, in queue order; every one must be a
    // plain, fixed glyph sprite of layer 999 without depth.
    static std::vector<Glyph> QueuedGlyphs()
    {
        std::vector<Glyph> glyphs;
        for (int i = 0; i < DrawRequestCount; i++) {
            const DrawRequest& r = DrawRequestPool[i];
            EXPECT_EQ(r.layer, 999) << "request " << i;
            EXPECT_EQ(r.kind, DrawRequestKind::Sprite) << "request " << i;
            EXPECT_EQ(r.depth, -1) << "request " << i;
            EXPECT_EQ(r.fixed, 1) << "request " << i;
            EXPECT_EQ(r.trans, 1) << "request " << i;
            glyphs.push_back({r.handle / 1000 - 1, r.handle % 1000, r.x, r.y});
        }
        return glyphs;
    }

    int savedGlyphs_[FontCount][GlyphCount];
    int savedWindowed_ = 1;
    double savedScale_ = 1.0;
    int savedDoubling_ = 0;
};

TEST_F(ModeMessageTest, QueuesThreeLinesOfFontOneAtLayer999)
{
    struct Digit {
        int x;
        int value;
    };
    struct Case {
        const char* name;
        int windowed;
        double scale;
        int doubling;
        std::vector<Digit> number;   // the scale's digits, right-aligned in two cells from x 35
    };
    const Case cases[] = {
        {"window, scale 1, no doubling", 1, 1.0, 0, {{42, 1}}},
        {"full screen, scale 2.9 truncated, doubling", 0, 2.9, 1, {{42, 2}}},
        {"window, scale 12, doubling", 1, 12.0, 1, {{35, 1}, {42, 2}}},
        {"full screen, scale 10", 0, 10.0, 0, {{35, 1}, {42, 0}}},
        {"window, scale 123 shows its lowest two digits", 1, 123.0, 0, {{35, 2}, {42, 3}}},
    };
    // Each fixed text depends only on its own flag.
    std::vector<int> modeText[2];
    std::vector<int> doublingText[2];
    std::vector<int> label;
    for (const Case& c : cases) {
        WindowedMode = c.windowed;
        WindowScale = c.scale;
        PixelDoubling = c.doubling;
        ModeMessageTimer = 300;
        ClearDrawQueue();
        DrawModeMessage();
        EXPECT_EQ(ModeMessageTimer, 299) << c.name;

        std::vector<Glyph> rows[3];
        for (const Glyph& g : QueuedGlyphs()) {
            EXPECT_EQ(g.font, 1) << c.name;
            EXPECT_GE(g.glyph, 0) << c.name;
            EXPECT_LT(g.glyph, GlyphCount) << c.name;
            ASSERT_TRUE(g.y == 0 || g.y == 10 || g.y == 20) << c.name << ": y " << g.y;
            rows[g.y / 10].push_back(g);
        }
        const size_t doublingGlyphs = c.doubling == 0 ? 13 : 12;
        ASSERT_EQ(rows[0].size(), 11u) << c.name;
        ASSERT_EQ(rows[1].size(), 4 + c.number.size()) << c.name;
        ASSERT_EQ(rows[2].size(), doublingGlyphs) << c.name;
        std::vector<int> texts[3];
        for (int row : {0, 2}) {
            for (size_t i = 0; i < rows[row].size(); i++) {
                EXPECT_EQ(rows[row][i].x, static_cast<int>(7 * i)) << c.name << " row " << row;
                texts[row].push_back(rows[row][i].glyph);
            }
        }
        for (size_t i = 0; i < 4; i++) {
            EXPECT_EQ(rows[1][i].x, static_cast<int>(7 * i)) << c.name << ": label";
            texts[1].push_back(rows[1][i].glyph);
        }
        std::vector<Glyph> digits(rows[1].begin() + 4, rows[1].end());
        std::sort(digits.begin(), digits.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
        for (size_t i = 0; i < c.number.size(); i++) {
            EXPECT_EQ(digits[i].x, c.number[i].x) << c.name << ": digit " << i;
            EXPECT_EQ(digits[i].glyph, c.number[i].value + 1) << c.name << ": digit " << i;
        }

        std::vector<int>& mode = modeText[c.windowed];
        std::vector<int>& doubling = doublingText[c.doubling];
        if (mode.empty()) {
            mode = texts[0];
        }
        if (doubling.empty()) {
            doubling = texts[2];
        }
        if (label.empty()) {
            label = texts[1];
        }
        EXPECT_EQ(texts[0], mode) << c.name;
        EXPECT_EQ(texts[2], doubling) << c.name;
        EXPECT_EQ(texts[1], label) << c.name;
    }
    EXPECT_NE(modeText[0], modeText[1]) << "window and full screen read differently";

    // A stereo view is never doubled: the message says so whatever the flag.
    for (const int stereo : {1, 2}) {
        StereoViewMode = stereo;
        PixelDoubling = 1;
        ModeMessageTimer = 300;
        ClearDrawQueue();
        DrawModeMessage();
        std::vector<int> shown;
        for (const Glyph& g : QueuedGlyphs()) {
            if (g.y == 20) {
                shown.push_back(g.glyph);
            }
        }
        EXPECT_EQ(shown, doublingText[0]) << "stereo " << stereo;
    }
    StereoViewMode = 0;
}

TEST_F(ModeMessageTest, CountsDownAndStopsAtZero)
{
    const int cases[][3] = {
        // timer before, glyphs queued, timer after (window, scale 1, no doubling)
        {300, 11 + 5 + 13, 299},
        {1, 11 + 5 + 13, 0},
        {0, 0, 0},
        {-4, 0, -4},
    };
    WindowedMode = 1;
    WindowScale = 1.0;
    PixelDoubling = 0;
    for (const auto& c : cases) {
        ModeMessageTimer = c[0];
        ClearDrawQueue();
        DrawModeMessage();
        EXPECT_EQ(DrawRequestCount, c[1]) << "timer " << c[0];
        EXPECT_EQ(ModeMessageTimer, c[2]) << "timer " << c[0];
    }
}

// The whole game on the headless platform.
class HeadlessGameTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        HeadlessRecordSoundCalls(false);
        ShutDownPlatform();
    }

    static int PlayedCount(int handle)
    {
        int count = 0;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            count += call.name == "PlaySoundHandle" && call.a == handle ? 1 : 0;
        }
        return count;
    }
};

// A refused window or full-screen switch beeps and leaves the flag on the
// mode the platform kept; a refused window scale shows the error band and
// does not beep.
TEST_F(HeadlessGameTest, TheRefusalBeep)
{
    struct Case {
        const char* name;
        bool refuseFullScreen;
        bool smallDesktop;   // 800 x 600: scale 2 fits, 3 does not
        std::vector<int> keys;
        int beeps;
        int windowed;
        double scale;   // 0: not looked at
        int errorTimer;
    };
    const Case cases[] = {
        {"full screen refused", true, false, {KeyEnter, KeyLeftAlt}, 1, 1, 0, 0},
        {"full screen", false, false, {KeyEnter, KeyRightAlt}, 0, 0, 0, 0},
        {"window scale refused", false, true, {KeyF1}, 0, 1, 3.0, 300},
        {"window scale", false, false, {KeyF1}, 0, 1, 3.0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(StartHeadlessGame(), 0) << c.name;
        const int beep = SoundEffectHandles[SoundId::Refused];
        ASSERT_NE(beep, -1) << c.name;
        HeadlessRefuseFullScreen(c.refuseFullScreen);
        if (c.smallDesktop) {
            HeadlessSetDesktopSize(800, 600);
        }
        WindowScale = 2.0;
        ASSERT_EQ(SetWindowScale(2.0, -1.0), 0) << c.name;
        HeadlessRecordSoundCalls(true);
        HeadlessSetInputScript({Keys(c.keys), HeadlessInput()});
        RunMainLoopPass();
        EXPECT_EQ(PlayedCount(beep), c.beeps) << c.name;
        EXPECT_EQ(WindowedMode, c.windowed) << c.name;
        EXPECT_EQ(ScreenMode().windowed, c.windowed) << c.name;
        if (c.scale != 0) {
            EXPECT_EQ(WindowScale, c.scale) << c.name;
        }
        EXPECT_EQ(ErrorMessageTimer, c.errorTimer) << c.name;
        EXPECT_EQ(ModeMessageTimer, 300) << c.name;
        HeadlessRecordSoundCalls(false);
    }
}

// Filling the object pool while the logo set loads leaves no slot for the
// logo scene.
int FillPoolOnLoad(const char*)
{
    for (GameObject& object : ObjectPool) {
        object.kind = ObjectKind::TitleScreen;
    }
    return MakeImage(1, 1, 0);
}

int BlankCut(int, int, int w, int h, int)
{
    return MakeImage(w > 0 ? w : 1, h > 0 ? h : 1, 0);
}

// Without its first scene the game never runs a frame, yet shuts down in
// order: both state files are written and the result is 0.
TEST_F(HeadlessGameTest, AStartWithoutTheLogoSceneStillWritesBothFiles)
{
    ASSERT_EQ(StartHeadlessGame(), 0);   // moves into this program's game folder
    ShutDownPlatform();
    HeadlessReset();
    ScreenMode() = ScreenModeState();
    Running = 1;
    RequestedGraphicsSet = 0;
    LoadedGraphicsSet = -1;
    FocusObject = -1;
    fs::remove("config.dat");
    fs::remove("playdata.dat");
    static const ImageRecorder fillPool = {FillPoolOnLoad, BlankCut};
    SetImageRecorder(&fillPool);
    HeadlessCloseWindowAtPump(1);   // should a frame run after all, it is the only one
    const int result = RunGame();
    SetImageRecorder(nullptr);
    ResetAllObjectsExcept(-1);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(Running, 0);
    EXPECT_LT(FocusObject, 0);
    EXPECT_EQ(HeadlessPumpCount(), 0) << "the loop body never ran";
    EXPECT_EQ(HeadlessPresentCount(), 0) << "the loop body never ran";
    ASSERT_TRUE(fs::exists("config.dat"));
    ASSERT_TRUE(fs::exists("playdata.dat"));
    EXPECT_EQ(fs::file_size("config.dat"), 2000u);
    EXPECT_EQ(fs::file_size("playdata.dat"), 131072u);
}

}  // namespace
