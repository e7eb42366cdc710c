/*
 * These tests run the whole game on the headless platform, one main-loop pass at a time. SetUp
 * starts a fresh game. Each test scripts key input, desktop sizes or refused modes, runs some
 * passes, then checks the globals the loop sets (Running, FocusObject, WindowScale, the message
 * timers) and the last presented frame. Table tests call StartHeadlessGame again before each case
 * so that one case's changes do not reach the next. TearDown shuts the platform down so the next
 * test starts from nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/screen_modes.h"
#include "framework/system_messages.h"
#include "objects/object_pool.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

class GameLoopTest : public ::testing::Test {
protected:
    // The start must return 0, or no later step of the test means anything.
    void SetUp() override { ASSERT_EQ(StartHeadlessGame(), 0); }
    void TearDown() override { ShutDownPlatform(); }

    // Runs at most n passes and stops as soon as Running is zero, so a test may ask for more
    // passes than the game will run. For example, Escape on the fourth script entry ends
    // Passes(10) after four passes.
    static void Passes(int n)
    {
        for (int i = 0; i < n && Running != 0; i++) {
            RunMainLoopPass();
        }
    }

    // Rows are indexed through pitch rather than width, because a row of the surface may hold more
    // entries than the visible width.
    static int PresentedPixel(int x, int y)
    {
        const PixelSurface& s = HeadlessPresentedFrame();
        return static_cast<int>(s.pixels[y * s.pitch + x]);
    }
};

TEST_F(GameLoopTest, StartsWithTheTitledWindowAndTheLogoScene)
{
    EXPECT_EQ(HeadlessWindowTitle(), "Zephyrvantel");
    ASSERT_GE(FocusObject, 0);
    EXPECT_EQ(ObjectPool[FocusObject].kind, ObjectKind::LogoScene);
    Passes(100);
    // The generated logo is fully faded in by now.
    const PixelSurface& frame = HeadlessPresentedFrame();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    int lit = 0;
    for (int i = 0; i < frame.width * frame.height; i++) {
        lit += frame.pixels[i] != 0 ? 1 : 0;
    }
    // The threshold is half of the 76800 pixels, so at least 38401 must be non-zero.
    EXPECT_GT(lit, 320 * 240 / 2);
}

TEST_F(GameLoopTest, SixHundredPassesTakeTenVirtualSeconds)
{
    // The frame pacing keeps about 60 passes a second, so 600 passes come to roughly 10000 virtual
    // milliseconds. The 100 ms margin either way allows for pacing cycles that end a little short
    // of a full second.
    Passes(600);
    EXPECT_EQ(HeadlessPresentCount(), 600);
    EXPECT_GE(GetMilliseconds(), 9900);
    EXPECT_LE(GetMilliseconds(), 10100);
    // The logo has ended by now and the title scene holds the focus with its set.
    ASSERT_GE(FocusObject, 0);
    EXPECT_EQ(ObjectPool[FocusObject].kind, ObjectKind::TitleScreen);
    EXPECT_EQ(LoadedGraphicsSet, 1);
}

// Three idle entries, then Escape on the fourth. That pass still presents its frame before Running
// drops, which gives four presents in total.
TEST_F(GameLoopTest, EscapeEndsTheLoopAfterTheFrameIsPresented)
{
    std::vector<HeadlessInput> script = Idle(3);
    script.push_back(Keys({KeyEscape}));
    HeadlessSetInputScript(script);
    Passes(10);
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(HeadlessPresentCount(), 4);
}

TEST_F(GameLoopTest, AClosedWindowEndsTheLoop)
{
    // The pass whose pump sees the close still presents, as with Escape, so five presents are
    // counted.
    HeadlessCloseWindowAtPump(5);
    Passes(10);
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(HeadlessPresentCount(), 5);
}

TEST_F(GameLoopTest, F12ResetsToTheTitleOnEveryFrameItIsHeld)
{
    // F12 is held for three passes and released on the fourth. Each held pass empties the object
    // pool again, leaving the ground plane in slot 0 and the title in slot 1, with no graphics set
    // loaded (-1). The released pass loads the requested set.
    HeadlessSetInputScript({Keys({KeyF12}), Keys({KeyF12}), Keys({KeyF12}), HeadlessInput()});
    for (int i = 0; i < 3; i++) {
        Passes(1);
        EXPECT_EQ(LoadedGraphicsSet, -1) << "pass " << i;
        ASSERT_GE(FocusObject, 0);
        EXPECT_EQ(ObjectPool[FocusObject].kind, ObjectKind::TitleScreen);
        // The pool is emptied before the title is made over its ground plane.
        EXPECT_EQ(ObjectPool[0].kind, ObjectKind::GroundScroller) << "pass " << i;
        EXPECT_EQ(FocusObject, 1) << "pass " << i;
    }
    Passes(1);
    EXPECT_EQ(LoadedGraphicsSet, RequestedGraphicsSet);
    EXPECT_EQ(Running, 1);
}

TEST_F(GameLoopTest, F1AndF2InOneFrameOnlyEnlarge)
{
    // From the starting scale of 1, pressing both keys in one frame ends at 2 rather than staying
    // at 1.
    HeadlessSetInputScript({Keys({KeyF1, KeyF2}), HeadlessInput()});
    Passes(1);
    EXPECT_EQ(WindowScale, 2.0);
    EXPECT_EQ(ScreenMode().windowScale, 2);
    EXPECT_EQ(ModeMessageTimer, 300);
}

// A key that is handled sets the mode message even when the scale cannot move, as with F2 at the
// lowest scale. In full screen both keys are ignored and no message is set.
TEST_F(GameLoopTest, WindowScaleKeys)
{
    struct Case {
        const char* name;
        int windowed;
        double scale;
        int key;
        double expectedScale;
        int expectedMessage;
    };
    const Case cases[] = {
        {"F2 at 1 stays at 1", 1, 1.0, KeyF2, 1.0, 300},
        {"F2 steps down", 1, 3.0, KeyF2, 2.0, 300},
        {"F1 in full screen does nothing", 0, 1.0, KeyF1, 1.0, 0},
        {"F2 in full screen does nothing", 0, 3.0, KeyF2, 3.0, 0},
    };
    for (const Case& c : cases) {
        // Restarting for each case clears the scale, the mode and the timers that the previous
        // case left.
        ASSERT_EQ(StartHeadlessGame(), 0);
        WindowedMode = c.windowed;
        WindowScale = c.scale;
        HeadlessSetInputScript({Keys({c.key}), HeadlessInput()});
        Passes(1);
        EXPECT_EQ(WindowScale, c.expectedScale) << c.name;
        EXPECT_EQ(ModeMessageTimer, c.expectedMessage) << c.name;
    }
}

TEST_F(GameLoopTest, ARefusedWindowScaleShowsTheErrorBandAndKeepsTheValue)
{
    // A 320 by 240 screen at scale 2 is 640 by 480 and fits, but at scale 3 it is 960 by 720,
    // which is taller than 600.
    HeadlessSetDesktopSize(800, 600);   // scale 2 fits, 3 does not
    HeadlessSetInputScript({Keys({KeyF1}), HeadlessInput(), Keys({KeyF1}), HeadlessInput()});
    Passes(1);
    EXPECT_EQ(ErrorMessageTimer, 0);
    // The second F1 asks for 3: WindowScale keeps 3 while the platform stays at 2, and the error
    // message is set instead of the mode message.
    Passes(1);
    EXPECT_EQ(WindowScale, 3.0);
    EXPECT_EQ(ScreenMode().windowScale, 2);
    EXPECT_EQ(ErrorMessageTimer, 300);
    EXPECT_STREQ(ErrorMessageText, "ERROR:\x8a\x67\x91\xe5\x97\xa6\x82\xaa\x95\x73\x90\xb3");
    // The text is the six bytes "ERROR:" followed by twelve more bytes, with no terminator before
    // the end.
    EXPECT_EQ(std::strlen(ErrorMessageText), 18u);
    // The band appears only in the frame drawn after the error was set.
    Passes(1);
    // The band covers rows 100 to 138 in the near-black of the system colours.
    EXPECT_EQ(PresentedPixel(2, 100), SystemColours[5]);
    EXPECT_EQ(PresentedPixel(2, 138), SystemColours[5]);
    EXPECT_NE(PresentedPixel(2, 139), SystemColours[5]);
}

TEST_F(GameLoopTest, ASavedScaleTooLargeForTheDesktopIsLoweredAtStart)
{
    ShutDownPlatform();
    HeadlessReset();
    // At 1280 by 1024 the largest scale that fits is 4: 320 × 4 = 1280 and 240 × 4 = 960, while
    // scale 5 would be 1600 wide.
    HeadlessSetDesktopSize(1280, 1024);
    ScreenMode() = ScreenModeState();
    WindowScale = 10.0;
    ApplyScreenMode();
    // The scale of 10 is requested before the platform starts, and StartPlatform is where it gets
    // lowered.
    SetWindowScale(WindowScale, -1.0);
    ASSERT_EQ(StartPlatform(), 0);
    EXPECT_EQ(ScreenMode().windowScale, 4);
    // This copies the platform's actual scale back into WindowScale.
    FollowPlatformScreenState();
    EXPECT_EQ(WindowScale, 4.0);   // the mode message and the next save name the real scale
}

TEST_F(GameLoopTest, AFullScreenRefusedAtStartLeavesTheFlagOnTheWindow)
{
    ShutDownPlatform();
    HeadlessReset();
    HeadlessRefuseFullScreen(true);
    ScreenMode() = ScreenModeState();
    WindowedMode = 0;
    // WindowedMode 0 asks for full screen; because the platform refuses it, StartPlatform stays
    // windowed and FollowPlatformScreenState copies that back into the flag.
    ApplyScreenMode();   // before the start only recorded
    ASSERT_EQ(StartPlatform(), 0);
    EXPECT_EQ(ScreenMode().windowed, 1);
    FollowPlatformScreenState();
    EXPECT_EQ(WindowedMode, 1);
}

TEST_F(GameLoopTest, TheStuckKeyWarningIsNotClippedByAStereoFlush)
{
    StereoViewMode = 1;
    ApplyScreenMode();
    Passes(1);   // the flush leaves the clip on the right view
    // The key is held for every one of the 602 script entries, which keeps the wait going past the
    // 600-step point where the warning is drawn.
    std::vector<HeadlessInput> script(602, Keys({KeyF1 + 20}));   // a key held through the wait
    HeadlessSetInputScript(script);
    WaitForKeysReleased();
    const PixelSurface& frame = HeadlessPresentedFrame();
    int lit = 0;
    // Lit pixels in the top-left 300 by 100 area show that the warning reaches the left side of
    // the frame even though the last flush left the clip on the right view.
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 300; x++) {
            lit += frame.pixels[y * frame.pitch + x] != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200);
}

TEST_F(GameLoopTest, AltEnterTogglesTheWindowModeWithEitherAlt)
{
    // Each case starts windowed, so Alt+Enter with either Alt key switches to full screen and
    // shows the mode message.
    for (int alt : {KeyLeftAlt, KeyRightAlt}) {
        ASSERT_EQ(StartHeadlessGame(), 0);
        HeadlessSetInputScript({Keys({KeyEnter, alt}), HeadlessInput()});
        Passes(1);
        EXPECT_EQ(WindowedMode, 0) << alt;
        EXPECT_EQ(ScreenMode().windowed, 0) << alt;
        EXPECT_EQ(ModeMessageTimer, 300) << alt;
    }
}

TEST_F(GameLoopTest, ARefusedFullScreenLeavesTheGameInAWindow)
{
    // The mode message is still shown even though the platform stays windowed.
    HeadlessRefuseFullScreen(true);
    HeadlessSetInputScript({Keys({KeyEnter, KeyLeftAlt}), HeadlessInput()});
    Passes(1);
    EXPECT_EQ(WindowedMode, 1);
    EXPECT_EQ(ScreenMode().windowed, 1);
    EXPECT_EQ(ModeMessageTimer, 300);
}

TEST_F(GameLoopTest, F11TogglesPixelDoubling)
{
    HeadlessSetInputScript({Keys({KeyF11}), HeadlessInput()});
    // F11 is pressed in the first pass and the second pass presents the result. The back buffer
    // stays 320 wide while the presented frame is 640. The mode message, set to 300 in the first
    // pass, counts down to 299 in the second.
    Passes(2);
    EXPECT_EQ(PixelDoubling, 1);
    EXPECT_EQ(ScreenMode().screenWidth, 640);
    EXPECT_EQ(BackBuffer().width, 320);
    EXPECT_EQ(HeadlessPresentedFrame().width, 640);
    EXPECT_EQ(ModeMessageTimer, 299);
    EXPECT_EQ(LoadedGraphicsSet, RequestedGraphicsSet);
}

// Doubling a stereo pair would show the top-left quarter of the left view:
// while a stereo view is on, the screen is not doubled and F11 leaves the
// setting for when the view is off again.
TEST_F(GameLoopTest, AStereoViewIsNeverDoubledAndF11WaitsForItToBeOff)
{
    struct Case {
        int stereo;
        int doubling;
        int pressF11;
        int doublingAfter;
        // drawWidth is 640 while a stereo view is on, because the pair takes the full width.
        int drawWidth;     // of the back buffer
        int shownDoubled;  // the platform's doubling
    };
    // In every case with a stereo view the platform shows no doubling, and F11 leaves
    // PixelDoubling unchanged. Without a stereo view, F11 switches doubling on.
    const Case cases[] = {
        {0, 0, 1, 1, 320, 1},
        {0, 1, 0, 1, 320, 1},
        {1, 1, 0, 1, 640, 0},
        {2, 1, 0, 1, 640, 0},
        {1, 0, 1, 0, 640, 0},
        {2, 1, 1, 1, 640, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stereo " << c.stereo << ", doubling " << c.doubling << ", F11 "
                                        << c.pressF11);
        ASSERT_EQ(StartHeadlessGame(), 0);
        StereoViewMode = c.stereo;
        PixelDoubling = c.doubling;
        ApplyScreenMode();
        HeadlessSetInputScript({c.pressF11 != 0 ? Keys({KeyF11}) : HeadlessInput(), HeadlessInput()});
        Passes(2);
        EXPECT_EQ(PixelDoubling, c.doublingAfter);
        EXPECT_EQ(ScreenMode().screenWidth, 640);
        EXPECT_EQ(ScreenMode().pixelDoubling, c.shownDoubled);
        EXPECT_EQ(BackBuffer().width, c.drawWidth);
        EXPECT_EQ(HeadlessPresentedFrame().width, 640);
    }
    // Off again, the remembered doubling comes back.
    StereoViewMode = 0;
    ApplyScreenMode();
    EXPECT_EQ(ScreenMode().pixelDoubling, 1);
    EXPECT_EQ(BackBuffer().width, 320);
}

TEST_F(GameLoopTest, PixelDoublingLowersAScaleThatNoLongerFits)
{
    // Scale 4 fits 1280 by 1024 at 320 by 240. Once doubling makes the screen 640 wide, 4 would
    // need 2560, so the scale falls to 2 (1280 by 960) and WindowScale follows it.
    HeadlessSetDesktopSize(1280, 1024);
    WindowScale = 4.0;
    ASSERT_EQ(SetWindowScale(4.0, -1.0), 0);
    HeadlessSetInputScript({Keys({KeyF11}), HeadlessInput()});
    Passes(1);
    EXPECT_EQ(ScreenMode().screenWidth, 640);
    EXPECT_EQ(ScreenMode().windowScale, 2);
    EXPECT_EQ(WindowScale, 2.0);
}

TEST_F(GameLoopTest, OverlaysAfterAStereoFlushAreNotClipped)
{
    StereoViewMode = 1;
    ApplyScreenMode();
    ErrorMessageTimer = 300;
    std::memcpy(ErrorMessageText, "ERROR", 6);
    Passes(1);
    // The flush left the clip on the right view; the band still spans the left.
    EXPECT_EQ(PresentedPixel(10, 105), SystemColours[5]);
}

}  // namespace
