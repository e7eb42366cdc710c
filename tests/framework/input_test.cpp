/*
 * These tests check how raw keys, pad buttons, the stick and the mouse become the game's input
 * state: remapping between configured and canonical button bits, the per-frame read into
 * InputFlags and the stick values, the any-input check, and the waits that hold until keys are
 * released. Each script entry is one frame of headless input, taken by one read. The fixture
 * resets the shared globals (KeyConfig, StickMode, ReplayState, Running) before each test and
 * again afterwards, because every test in the file writes them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/random.h"
#include "framework/settings.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        BindExtraPadKey();
        // Stick values run to ±1000 (opposing keys give 1000), so the 0.5 dead zone is tested on
        // each axis separately. (450, -500) still reads as centred even though its length is about
        // 673, while (600, -700) does not.
        SetPadDeadZone(0x1001, 0.5);
        for (int k = 0; k < GameButtonCount; k++) {
            // Each slot starts mapped to its canonical bit, so reads produce canonical bits unless
            // a test changes the configuration.
            KeyConfig[k] = CanonicalButtonBits[k];
        }
        ReplayState = 0;
        StickMode = 0;
        Running = 1;
    }
    void TearDown() override
    {
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = CanonicalButtonBits[k];
        }
        StickMode = 0;
        Running = 1;
        ShutDownPlatform();
    }
};

HeadlessInput Stick(int x, int y)
{
    HeadlessInput input;
    input.stickX = x;
    input.stickY = y;
    return input;
}

HeadlessInput Pad(int buttons)
{
    HeadlessInput input;
    input.padButtons = buttons;
    return input;
}

// Buttons held with the pointer over the window.
HeadlessInput Mouse(int buttons)
{
    HeadlessInput input;
    input.mouseButtons = buttons;
    return input;
}

TEST_F(InputTest, RemapButtons)
{
    struct Case {
        const char* name;
        int config0, config1, config8;
        int direction;
        int flags;
        int expected;
    };
    // With direction 0, a configured bit is replaced by the canonical bit of its slot: slot 0 set
    // to 0x20 turns 0x20 into 0x10. Direction 1 maps the other way. Direction bits 0x1 to 0x8 and
    // high bits such as 0x100000 pass unchanged. Pad bit 0x4000 in slot 0 is kept alongside the
    // canonical 0x10 when going to canonical bits. A slot configured as 0 drops its bit.
    const Case cases[] = {
        {"default shot", 0x10, 0x20, 0x1000, 0, 0x10, 0x10},
        {"directions pass", 0x10, 0x20, 0x1000, 0, 0x1, 0x1},
        {"swapped to canonical", 0x20, 0x10, 0x1000, 0, 0x20, 0x10},
        {"swapped to pad bits", 0x20, 0x10, 0x1000, 1, 0x10, 0x20},
        {"pad button 11 recorded", 0x4000, 0x20, 0x1000, 0, 0x4000, 0x4010},
        {"pad button 11 played", 0x4000, 0x20, 0x1000, 1, 0x4010, 0x4000},
        {"unassigned pause", 0x10, 0x20, 0, 1, 0x1000, 0},
        {"high buttons pass", 0x10, 0x20, 0x1000, 0, 0x100000 | 0x8, 0x100008},
    };
    for (const Case& c : cases) {
        KeyConfig[0] = c.config0;
        KeyConfig[1] = c.config1;
        KeyConfig[8] = c.config8;
        EXPECT_EQ(RemapButtons(c.direction, c.flags), c.expected) << c.name;
    }
}

TEST_F(InputTest, GetLowestPressedButton)
{
    // The result is the lowest button bit set from 0x10 upward. Direction bits are ignored,
    // 0x200000 alone gives -1, and -1 is also the result when nothing is held.
    const int cases[][2] = {
        {0x1, -1}, {0x30, 0x10}, {0x200000, -1}, {0x100000, 0x100000}, {0x2008, 0x2000}, {0, -1},
    };
    for (const auto& c : cases) {
        InputFlags = c[0];
        EXPECT_EQ(GetLowestPressedButton(), c[1]) << std::hex << c[0];
    }
}

TEST_F(InputTest, KeysAndPadMergeIntoPadBits)
{
    struct Case {
        const char* name;
        HeadlessInput input;
        int expected;
    };
    // The cases become the script in order, so the nth ReadInputFrame reads the nth case.
    const std::vector<Case> cases = {
        {"Z", Keys({KeyZ}), 0x10},
        {"down arrow", Keys({KeyDown}), 0x1},
        {"F4 pauses", Keys({KeyF4}), 0x1000},
        {"Escape sets no bit", Keys({KeyEscape}), 0},
        {"Space", Keys({KeySpace}), 0x2000},
        {"pad button 3", Pad(0x40), 0x40},
        {"stick inside the dead zone", Stick(450, -500), 0},
        {"stick past the dead zone", Stick(600, -700), 0x4 | 0x8},
        {"stick down left", Stick(-1000, 1000), 0x2 | 0x1},
    };
    std::vector<HeadlessInput> script;
    for (const Case& c : cases) {
        script.push_back(c.input);
    }
    HeadlessSetInputScript(script);
    for (const Case& c : cases) {
        ReadInputFrame();
        EXPECT_EQ(InputFlags, c.expected) << c.name;
    }
    EXPECT_EQ(KeyboardState[KeyEscape], 0);
}

TEST_F(InputTest, AnalogStickFollowsKeysAndDeadZone)
{
    StickMode = 1;
    struct Case {
        const char* name;
        HeadlessInput input;
        int x, y;
    };
    // In analog mode, opposite keys resolve to one side: right wins over left and up wins over
    // down. Values inside the dead zone read as zero, and values outside pass through unscaled.
    const std::vector<Case> cases = {
        {"left and right: right wins", Keys({KeyLeft, KeyRight}), 1000, 0},
        {"up and down: up wins", Keys({KeyNumpad2, KeyUp}), 0, -1000},
        {"inside the dead zone", Stick(300, -400), 0, 0},
        {"outside", Stick(700, -800), 700, -800},
    };
    std::vector<HeadlessInput> script;
    for (const Case& c : cases) {
        script.push_back(c.input);
    }
    HeadlessSetInputScript(script);
    for (const Case& c : cases) {
        ReadInputFrame();
        EXPECT_EQ(StickX, c.x) << c.name;
        EXPECT_EQ(StickY, c.y) << c.name;
    }
    // Switching back to digital stops updating StickX, so it keeps the 700 from the last analog
    // read.
    StickMode = 0;
    HeadlessSetInputScript({Stick(900, 900)});
    ReadInputFrame();
    EXPECT_EQ(StickX, 700) << "digital mode keeps the last values";
}

TEST_F(InputTest, AnyInputIgnoresLockKeysAndSticksAtRest)
{
    // Lock keys and a stick inside the dead zone do not count, while arrow keys, pad buttons, a
    // deflected stick and mouse buttons do.
    const std::vector<std::pair<HeadlessInput, bool>> cases = {
        {Keys({KeyCapsLock, KeyKana, KeyKanji}), false},
        {Stick(200, -300), false},
        {HeadlessInput(), false},
        {Keys({KeyLeft}), true},
        {Pad(0x80000), true},
        {Stick(0, 900), true},
        {Mouse(0x1), true},
        {Mouse(0x4), true},
    };
    std::vector<HeadlessInput> script;
    for (const auto& c : cases) {
        script.push_back(c.first);
    }
    HeadlessSetInputScript(script);
    for (size_t i = 0; i < cases.size(); i++) {
        ReadPadState(0x1001);
        EXPECT_EQ(CheckAnyInput(7) != 0, cases[i].second) << "case " << i;
    }
    HeadlessInput keyAndMouse = Keys({KeyLeft});
    keyAndMouse.mouseButtons = 0x1;
    HeadlessSetInputScript({keyAndMouse, Mouse(0x2)});
    ReadPadState(0x1001);
    // The result is non-zero for any held input. A held key's code takes priority over a mouse
    // button, and the mouse button alone gives -1.
    EXPECT_EQ(CheckAnyInput(7), KeyLeft) << "a held key comes first";
    ReadPadState(0x1001);
    EXPECT_EQ(CheckAnyInput(7), -1);
}

// The number of raw outputs the generator has given since SeedRandom(seed):
// its next output is looked up in a fresh generator's sequence. -1 when not
// found within limit draws. Uses up the generator's state.
int DrawsSinceSeed(int seed, int limit = 5000)
{
    // The output is drawn before the reseed, so it marks where the old sequence had got to.
    const std::uint32_t next = DrawRandomOutput();
    SeedRandom(seed);
    for (int n = 0; n < limit; n++) {
        if (DrawRandomOutput() == next) {
            return n;
        }
    }
    return -1;
}

// Each step of the wait reads one script entry and draws exactly one random
// number, whatever the replay state it suspends.
TEST_F(InputTest, WaitForKeysReleasedStepsUntilNothingCounts)
{
    struct Case {
        const char* name;
        std::vector<HeadlessInput> script;
        int replayState;
        int steps;
    };
    // The step count is the number of reads, sleeps and random draws all at once. Every wait takes
    // at least one step even when nothing is held.
    const std::vector<Case> cases = {
        {"nothing held still takes a step", {HeadlessInput()}, 0, 1},
        {"arrow key holds through the any-input test", {Keys({KeyLeft}), Keys({KeyLeft}), HeadlessInput()}, 11, 3},
        {"Caps Lock alone does not hold", {Keys({KeyCapsLock})}, 0, 1},
        {"a button holds", {Keys({KeyZ}), HeadlessInput()}, 11, 2},
        {"a mouse button holds", {Mouse(0x1), Mouse(0x1), Mouse(0x1), HeadlessInput()}, 21, 4},
        {"Space and the stick only through the any-input test",
         {Keys({KeySpace}), Stick(0, 900), Pad(0x2000), HeadlessInput()}, 0, 4},
    };
    for (const Case& c : cases) {
        HeadlessSetInputScript(c.script);
        SeedRandom(99);
        ReplayState = c.replayState;
        const int sleepsBefore = HeadlessSleepCount();
        EXPECT_EQ(WaitForKeysReleased(), 0) << c.name;
        EXPECT_EQ(HeadlessInputReads(), c.steps) << c.name;
        EXPECT_EQ(HeadlessSleepCount() - sleepsBefore, c.steps) << c.name;
        EXPECT_EQ(ReplayState, c.replayState) << c.name;
        EXPECT_EQ(DrawsSinceSeed(99), c.steps) << c.name;
    }
    ReplayState = 0;
}

// A system key's wait reads input like any wait but leaves the random
// sequence where it was, in every replay state.
TEST_F(InputTest, SystemKeyWaitKeepsTheRandomSequence)
{
    for (int replayState : {0, 11, 21}) {
        // F11 twice, then Z, then nothing: the Z also holds the wait, so four reads are taken.
        HeadlessSetInputScript({Keys({KeyF11}), Keys({KeyF11}), Keys({KeyZ}), HeadlessInput()});
        ReplayState = replayState;
        SeedRandom(99);
        // Reseeding for each case lets DrawsSinceSeed count only this wait's draws.
        PickRandom(255);
        EXPECT_EQ(WaitForSystemKeyRelease(), 0);
        EXPECT_EQ(HeadlessInputReads(), 4);
        EXPECT_EQ(ReplayState, replayState);
        EXPECT_EQ(DrawsSinceSeed(99), 1) << replayState;
    }
    ReplayState = 0;
}

TEST_F(InputTest, EscapeDuringTheWaitEndsTheProgram)
{
    // Escape on the second read ends the wait with -1 and clears Running, even with a replay state
    // set.
    HeadlessSetInputScript({Keys({KeyZ}), Keys({KeyEscape})});
    ReplayState = 21;
    EXPECT_EQ(WaitForKeysReleased(), -1);
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(HeadlessInputReads(), 2);
}

TEST_F(InputTest, StuckKeyWarningAfterSixHundredSteps)
{
    // 601 held entries and one release give 602 reads. Only the last two steps draw the warning,
    // which is why the frame count rises by two.
    std::vector<HeadlessInput> script(601, Keys({KeyX}));
    script.push_back(HeadlessInput());
    HeadlessSetInputScript(script);
    const int presentsBefore = HeadlessPresentCount();
    EXPECT_EQ(WaitForKeysReleased(), 0);
    EXPECT_EQ(HeadlessInputReads(), 602);
    // Step 601 is the first with more than 600 held steps; the count stays
    // there, so the released step draws it once more.
    EXPECT_EQ(HeadlessPresentCount() - presentsBefore, 2);
    const PixelSurface& shown = HeadlessPresentedFrame();
    int warning = 0;
    // The rows 20 to 35 and columns 100 to 199 hold the red title line of the warning, colour
    // 0xFF6464.
    for (int y = 20; y < 36; y++) {
        for (int x = 100; x < 200; x++) {
            warning += shown.pixels[y * shown.pitch + x] == 0xFF6464u ? 1 : 0;
        }
    }
    EXPECT_GT(warning, 20) << "the red title line";
}

}  // namespace
