// The overlays drawn after the flush (error band, volume overlay, stuck-key
// warning) draw on the whole screen, then hand back the clip rectangle and
// blend mode the queue left, so later drawing is not changed by them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

struct DrawState {
    int clip[4];
    int mode, param;

    static DrawState Now()
    {
        DrawState s{};
        GetClipRect(&s.clip[0], &s.clip[1], &s.clip[2], &s.clip[3]);
        GetBlendMode(&s.mode, &s.param);
        return s;
    }
    bool operator==(const DrawState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawState& s)
{
    return out << "clip (" << s.clip[0] << ", " << s.clip[1] << ")-(" << s.clip[2] << ", " << s.clip[3]
               << "), blend " << s.mode << "/" << s.param;
}

struct Overlay {
    const char* name;
    std::function<void()> draw;
};

const Overlay Overlays[] = {
    {"error band",
     [] {
         ErrorMessageTimer = 300;
         std::memcpy(ErrorMessageText, "ERROR", 6);
         DrawErrorMessage();
     }},
    {"volume overlay",
     [] {
         KeyboardState[KeyF6] = 1;
         UpdateVolumeOverlay();
         KeyboardState[KeyF6] = 0;
     }},
    {"stuck-key warning",
     [] {
         std::vector<HeadlessInput> script(602, Keys({KeyX}));
         script.push_back(HeadlessInput());
         HeadlessSetInputScript(script);
         WaitForKeysReleased();
     }},
};

// The crossed stereo pair on the 640 x 480 screen, with a blend request that
// the painters left in force at the top of the queue.
class OverlayDrawStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StartHeadlessGame(), 0);
        musicVolume_ = MusicVolume;
        StereoViewMode = 1;
        ApplyScreenMode();
        ASSERT_EQ(BackBuffer().width, 640);
    }

    void TearDown() override
    {
        StereoViewMode = 0;
        ErrorMessageTimer = 0;
        VolumeOverlayTimer = 0;
        MusicVolume = musicVolume_;
        std::memset(KeyboardState, 0, sizeof KeyboardState);
        ShutDownPlatform();
    }

    // The state a stereo flush leaves: the right view's clip and the last
    // blend request's mode.
    static void FlushWithBlendLeftOn(int mode, int param)
    {
        ClearDrawQueue();
        QueueBlendMode(50, mode, param);
        FlushDrawQueue();
    }

    static int LitPixels(int x1, int y1, int x2, int y2)
    {
        const PixelSurface& back = BackBuffer();
        int lit = 0;
        for (int y = y1; y < y2; y++) {
            for (int x = x1; x < x2; x++) {
                lit += (back.pixels[y * back.pitch + x] & 0xFFFFFFu) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    static uint32_t Pixel(int x, int y)
    {
        return BackBuffer().pixels[y * BackBuffer().pitch + x] & 0xFFFFFFu;
    }

    int musicVolume_ = 0;
};

TEST_F(OverlayDrawStateTest, EachOverlayShowsOnTheWholeScreenAndHandsTheStateBack)
{
    for (const Overlay& overlay : Overlays) {
        FlushWithBlendLeftOn(BlendAdditive, 128);
        const DrawState left = DrawState::Now();
        ASSERT_EQ(left, (DrawState{{320, 120, 640, 360}, BlendAdditive, 128})) << overlay.name;
        ClearDrawTarget();
        overlay.draw();
        // Drawn outside the right view's clip and unblended...
        EXPECT_GT(LitPixels(0, 0, 320, 120), 20) << overlay.name;
        // ...and the queue's state is back for whatever follows.
        EXPECT_EQ(DrawState::Now(), left) << overlay.name;
        ClearDrawTarget();
        DrawRectangle(0, 0, 640, 480, MakeColour(128, 128, 128), 1);
        EXPECT_EQ(Pixel(10, 10), 0u) << overlay.name << ": still clipped to the right view";
        EXPECT_EQ(Pixel(400, 200), 0x404040u) << overlay.name << ": still additive at 128";
    }
}

TEST_F(OverlayDrawStateTest, TheNextFrameStartsAsWithoutTheOverlay)
{
    // A main-loop pass with the error band running and one without leave the
    // same drawing state for the frame after them.
    struct Case {
        const char* name;
        int errorFrames;
    };
    std::vector<DrawState> after;
    for (const Case& c : {Case{"no overlay", 0}, Case{"error band", 300}}) {
        ASSERT_EQ(StartHeadlessGame(), 0);
        StereoViewMode = 1;
        ApplyScreenMode();
        RunMainLoopPass();
        ErrorMessageTimer = c.errorFrames;
        RunMainLoopPass();
        after.push_back(DrawState::Now());
        EXPECT_EQ(after.back().clip[0], 320) << c.name << ": " << after.back();
    }
    EXPECT_EQ(after[0], after[1]);
}

}  // namespace
