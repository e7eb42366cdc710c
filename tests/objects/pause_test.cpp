// The pause: its own frame loop inside the object walk, the frozen screen,
// the system keys that still act, and a replay that waits through it.
#include <cstring>
#include <vector>

#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "objects/player_side.h"
#include "objects/update_dispatch.h"
#include "platform/platform.h"
#include "world_fixture.h"

namespace {

constexpr int PauseSlot = 1;
constexpr int WatcherSlot = 2;   // after the pause handler in the walk
constexpr int Seed = 1234;

// Fixture for the pause tests: the first SetUp saves the globals the cases overwrite, every SetUp
// resets the pause state and the two objects, and TearDown puts the saved values back.
class PauseTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        BindExtraPadKey();
        if (!saved_) {   // SetUp runs again for each case of a table
            // The guard keeps the values from before the first case; a second save would capture
            // this fixture's own settings, and TearDown would then restore those.
            saved_ = true;
            savedPauseButton_ = KeyConfig[8];
            savedMusicVolume_ = MusicVolume;
            savedRequestedSet_ = RequestedGraphicsSet;
            savedLoadedSet_ = LoadedGraphicsSet;
        }
        // Binds the pause button to the bit that the cases below pair with F4.
        KeyConfig[8] = 0x1000;
        Running = 1;
        ReplayState = 0;
        LoadedGraphicsSet = RequestedGraphicsSet;
        std::memset(KeyboardState, 0, sizeof KeyboardState);
        ObjectPool[PauseSlot].kind = ObjectKind::PauseHandler;
        ObjectPool[WatcherSlot].kind = ObjectKind::ScoreWatcher;
        // The first test expects 49 afterwards, which is one walk step once the pause has ended.
        ObjectPool[WatcherSlot].countdown = 50;
        ObjectPool[WatcherSlot].phase = 999;
        // A fixed seed lets NextDrawAfterSeed predict the next draw, so a test can prove that the
        // pause drew nothing.
        SeedRandom(Seed);
    }
    void TearDown() override
    {
        KeyConfig[8] = savedPauseButton_;
        MusicVolume = savedMusicVolume_;
        RequestedGraphicsSet = savedRequestedSet_;
        LoadedGraphicsSet = savedLoadedSet_;
        // 0 means never, which cancels any window close a case scheduled.
        HeadlessCloseWindowAtPump(0);
        VolumeOverlayTimer = 0;
        Running = 1;
        ReplayState = 0;
        // Clears the replay entry written by the playback test.
        ReplayBuffer[10] = ReplayEntry{};
        std::memset(KeyboardState, 0, sizeof KeyboardState);
        WorldTest::TearDown();
    }

    // A press, `heldBefore` frames still held, the release, `paused` frames
    // of the pause screen, the press that resumes, `heldAfter` frames held,
    // and the release. `during` is added to the keys of every paused frame.
    static std::vector<HeadlessInput> PauseScript(int heldBefore, int paused, int heldAfter, int key = KeyF4,
                                                  std::vector<int> during = {})
    {
        // The script has heldBefore + paused + heldAfter + 4 entries (two presses and two
        // releases); for example (0, 2, 0) gives 6, the read count a pausing case expects.
        std::vector<HeadlessInput> script;
        script.push_back(Keys({key}));
        for (int i = 0; i < heldBefore; i++) {
            script.push_back(Keys({key}));
        }
        // An empty input is the release that ends the held phase.
        script.push_back(HeadlessInput());
        for (int i = 0; i < paused; i++) {
            // With `during` empty these are keyless frames.
            script.push_back(Keys(during));
        }
        script.push_back(Keys({key}));
        for (int i = 0; i < heldAfter; i++) {
            script.push_back(Keys({key}));
        }
        script.push_back(HeadlessInput());
        return script;
    }

    // Reseeds and discards `drawsBefore` draws, then returns the draw that follows. It moves the
    // shared generator, so callers reseed before running the code under test.
    static int NextDrawAfterSeed(int drawsBefore)
    {
        SeedRandom(Seed);
        for (int i = 0; i < drawsBefore; i++) {
            PickRandom(255);
        }
        return PickRandom(1000000);
    }

    // True when no image made since `before` is still alive.
    static bool NoImageLeftSince(int before)
    {
        // Making a new image reveals the next handle; every handle between `before` and it belongs
        // to an image made in the meantime.
        const int after = MakeImage(1, 1, 0);
        for (int handle = before + 1; handle < after; handle++) {
            int w = 0;
            int h = 0;
            // A zero return means the handle still names an image.
            if (GetImageSize(handle, &w, &h) == 0) {
                return false;
            }
        }
        return true;
    }

    static uint32_t PresentedPixel(int x, int y)
    {
        const PixelSurface& frame = HeadlessPresentedFrame();
        // The pitch counts pixels, and the mask drops the top byte so tests compare only the
        // colour.
        return frame.pixels[y * frame.pitch + x] & 0xFFFFFFu;
    }

    // Set on the first SetUp, so later cases reuse the original saved values.
    bool saved_ = false;
    int savedPauseButton_ = 0;
    int savedMusicVolume_ = 0;
    int savedRequestedSet_ = 0;
    int savedLoadedSet_ = 0;
};

TEST_F(PauseTest, APauseStopsTheGameFrameUntilTheSecondPressIsReleased)
{
    struct Case {
        const char* name;
        int heldBefore;
        int paused;
        int heldAfter;
    };
    const Case cases[] = {
        {"quick taps", 0, 0, 0},
        {"held three seconds before letting go", 180, 3, 0},
        {"a long pause, held on resuming", 2, 240, 5},
    };
    for (const Case& c : cases) {
        // Each case reruns SetUp to reset the pause slot, keys, seed and watcher countdown.
        SetUp();
        const int reference = NextDrawAfterSeed(0);
        // NextDrawAfterSeed consumed a draw, so the seed is set again before the walk.
        SeedRandom(Seed);
        HeadlessSetInputScript(PauseScript(c.heldBefore, c.paused, c.heldAfter));
        // Any image handle above this probe belongs to the screen copy the pause makes.
        const int probe = MakeImage(1, 1, 0);
        const int presentsBefore = HeadlessPresentCount();

        UpdateAllObjects();

        // The press and release frames are not presented; only held and paused frames are. For
        // example, 180 + 3 + 0 gives 183 presents against 187 input reads.
        const int frames = c.heldBefore + c.paused + c.heldAfter;
        EXPECT_EQ(HeadlessPresentCount() - presentsBefore, frames) << c.name << ": one system frame each";
        EXPECT_EQ(HeadlessInputReads(), frames + 4) << c.name << ": released exactly at the script's end";
        EXPECT_EQ(ObjectPool[PauseSlot].phase, 0) << c.name;
        EXPECT_EQ(EffectPlays(SoundId::PauseToggle), 2) << c.name;
        EXPECT_EQ(ObjectPool[WatcherSlot].countdown, 49) << c.name << ": the walk went on once, after the pause";
        EXPECT_TRUE(NoImageLeftSince(probe)) << c.name << ": the screen copy is deleted";
        EXPECT_EQ(PickRandom(1000000), reference) << c.name << ": no random number drawn while paused";
        EXPECT_EQ(Running, 1) << c.name;
    }
}

TEST_F(PauseTest, OnlyThePauseButtonPauses)
{
    struct Case {
        const char* name;
        int pauseButton;   // KeyConfig[8]
        int key;
        bool pauses;
    };
    const Case cases[] = {
        {"F4", 0x1000, KeyF4, true},
        {"pause moved to C", 0x40, KeyC, true},
        {"F4 after the pause moved", 0x40, KeyF4, false},
        {"unassigned", 0, KeyF4, false},
        {"another button", 0x1000, KeyZ, false},
    };
    for (const Case& c : cases) {
        SetUp();
        KeyConfig[8] = c.pauseButton;
        HeadlessSetInputScript(PauseScript(0, 2, 0, c.key));
        EXPECT_EQ(UpdatePauseHandler(PauseSlot), 0);
        // A pausing run consumes all 6 script entries; otherwise the handler reads once and
        // returns.
        EXPECT_EQ(HeadlessInputReads(), c.pauses ? 6 : 1) << c.name;
        EXPECT_EQ(EffectPlays(SoundId::PauseToggle), c.pauses ? 2 : 0) << c.name;
        EXPECT_EQ(ObjectPool[PauseSlot].phase, 0) << c.name;
    }
}

TEST_F(PauseTest, ThePausedFramesShowTheVisibleScreenAsItWas)
{
    const int red = MakeColour(255, 0, 0);
    const int blue = MakeColour(0, 0, 255);
    struct Case {
        const char* name;
        int heldBefore;
        int closeAfterPumps;   // 0: never
        bool pauseScreen;
    };
    const Case cases[] = {
        {"paused frames", 0, 0, true},
        // The window closes while the button is still held: the frames so
        // far showed the back buffer untouched, never the pause screen.
        {"closed while held", 3, 2, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // The red box is presented as the visible screen, and the back buffer then holds only the
        // blue box, so each pixel shows which image was presented.
        SelectDrawTarget(DrawTargetBackBuffer);
        ClearDrawTarget();
        DrawRectangle(10, 10, 50, 50, red, 1);
        PresentFrame();   // the visible screen: the red box
        ClearDrawTarget();
        DrawRectangle(100, 100, 140, 140, blue, 1);   // the back buffer: the blue box
        const int probe = MakeImage(1, 1, 0);
        // The close is scheduled a number of pumps from now; 0 leaves the window open.
        HeadlessCloseWindowAtPump(c.closeAfterPumps == 0 ? 0 : HeadlessPumpCount() + c.closeAfterPumps);
        HeadlessSetInputScript(PauseScript(c.heldBefore, 2, 0));

        UpdatePauseHandler(PauseSlot);

        // Red appears only if the pause screen was presented; when the window closes early, the
        // untouched back buffer is black there.
        EXPECT_EQ(PresentedPixel(20, 20), c.pauseScreen ? 0xFF0000u : 0u) << c.name;
        EXPECT_EQ(PresentedPixel(120, 120), 0x0000FFu) << c.name << ": black in the copy lets the back buffer show";
        EXPECT_EQ(ObjectPool[PauseSlot].phase, 0) << c.name;
        EXPECT_EQ(EffectPlays(SoundId::PauseToggle), 2) << c.name;
        EXPECT_TRUE(NoImageLeftSince(probe)) << c.name;
        EXPECT_EQ(Running, c.closeAfterPumps == 0 ? 1 : 0) << c.name;
        // Cancelled here because the next SetUp does not cancel it.
        HeadlessCloseWindowAtPump(0);
    }
}

TEST_F(PauseTest, SystemKeysActFromInsideThePause)
{
    struct Case {
        const char* name;
        std::vector<HeadlessInput> script;
        int running;
        int toggleSounds;
        bool backToTitle;
        int musicVolumeStep;
    };
    const Case cases[] = {
        {"Escape while paused", PauseScript(0, 3, 0, KeyF4, {KeyEscape}), 0, 2, false, 0},
        {"Escape while held", {Keys({KeyF4}), Keys({KeyF4, KeyEscape}), Keys({KeyF4})}, 0, 2, false, 0},
        {"F12 while held", {Keys({KeyF4}), Keys({KeyF4, KeyF12}), Keys({KeyF4})}, 1, 1, true, 0},
        {"F12 while paused", PauseScript(0, 3, 0, KeyF4, {KeyF12}), 1, 1, true, 0},
        {"F12 held on resuming", {Keys({KeyF4}), HeadlessInput(), HeadlessInput(), Keys({KeyF4}),
                                  Keys({KeyF4, KeyF12}), Keys({KeyF4})}, 1, 2, true, 0},
        {"volume up while paused", PauseScript(0, 3, 0, KeyF4, {KeyF6}), 1, 2, false, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        // A known volume makes the F6 step measurable: 100 becomes 103.
        MusicVolume = 100;
        // Clearing the focus means a title screen found afterwards must have been created by the
        // pause handler.
        FocusObject = -1;
        HeadlessSetInputScript(c.script);
        UpdatePauseHandler(PauseSlot);
        EXPECT_EQ(Running, c.running) << c.name;
        EXPECT_EQ(EffectPlays(SoundId::PauseToggle), c.toggleSounds) << c.name;
        const GameObject* focus = LiveObject(FocusObject);
        // LiveObject on -1 is expected to give null when nothing took the focus.
        EXPECT_EQ(focus != nullptr && focus->kind == ObjectKind::TitleScreen, c.backToTitle) << c.name;
        if (c.backToTitle) {
            EXPECT_LT(HeadlessInputReads(), static_cast<int>(c.script.size())) << c.name << ": returned at once";
        } else {
            EXPECT_EQ(ObjectPool[PauseSlot].phase, 0) << c.name;
        }
        EXPECT_EQ(MusicVolume, 100 + c.musicVolumeStep) << c.name;
    }
}

// The pause reads the live keys, so it also pauses a replay; since no input
// frame is read meanwhile, the playback goes on in step afterwards.
TEST_F(PauseTest, APlaybackWaitsThroughThePauseAndGoesOn)
{
    ReplayState = ReplayStateValue::Playing;
    // Playback starts at entry 10 with 50 frames left in its run.
    ReplayEntryIndex = 10;
    ReplayRunCounter = 50;
    ReplayBuffer[10] = {0, 50, 0};
    std::vector<HeadlessInput> script = {Keys({KeyF4})};   // the game frame's own input read
    for (const HeadlessInput& input : PauseScript(4, 6, 2)) {
        script.push_back(input);
    }
    script.push_back(HeadlessInput());   // the next game frame
    HeadlessSetInputScript(script);
    // Two draws are expected, one for each game frame around the pause.
    const int reference = NextDrawAfterSeed(2);
    SeedRandom(Seed);

    ClearDrawQueue();
    // The first game frame consumes the first script entry, the held F4.
    ReadInputFrame();
    EXPECT_EQ(KeyboardState[KeyF12], 0) << "the pause button does not end the playback";
    EXPECT_EQ(InputFlags, 0) << "the recorded input replaces the live one";
    // The pause consumes the next 16 entries, PauseScript(4, 6, 2), without stepping the replay.
    UpdateAllObjects();
    EXPECT_EQ(EffectPlays(SoundId::PauseToggle), 2);
    ClearDrawQueue();
    // The second game frame reads the trailing empty input, and the replay advances a second time.
    ReadInputFrame();

    EXPECT_EQ(ReplayState, ReplayStateValue::Playing);
    EXPECT_EQ(KeyboardState[KeyF12], 0);
    EXPECT_EQ(ReplayEntryIndex, 10);
    EXPECT_EQ(ReplayRunCounter, 48) << "one step for each of the two game frames";
    EXPECT_EQ(PickRandom(1000000), reference) << "one draw a game frame, none in the pause";
}

}  // namespace
