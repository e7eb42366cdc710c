// The options screen: every row, the key assignment, and what reaches
// config.dat.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "flow/menu_fixture.h"
#include "flow/options_screen.h"
#include "flow/scene_painters.h"
#include "flow/stage_start.h"
#include "flow/title.h"
#include "framework/key_codes.h"
#include "framework/screen_modes.h"
#include "framework/sound.h"
#include "objects/glyph_capture.h"
#include "objects/player_shots.h"
#include "platform/screen_buffer.h"
#include "support/test_support.h"

namespace {

// Reads config.dat as ConfigWordCount 4-byte words. If the file is missing or short, the test
// fails, but zeroes are still returned so that callers can index words without going out of
// bounds.
std::vector<int> ConfigWords()
{
    std::vector<int> words(ConfigWordCount, 0);
    std::FILE* file = std::fopen("config.dat", "rb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
        EXPECT_EQ(std::fread(words.data(), 4, words.size(), file), words.size());
        std::fclose(file);
    }
    return words;
}

class OptionsScreenTest : public MenuTest {
protected:
    void OpenAtRow(int row)
    {
        Open(ObjectKind::OptionsScreen);
        // posY holds the cursor's row, from 0 to ExitRow.
        Screen().posY = row;
    }
    static constexpr int ExitRow = 12;
};

TEST_F(OptionsScreenTest, EveryRowIsSavedToConfigDatOnTheWayBackAndLoadsAgain)
{
    // A LoadConfig run with no config.dat gives the first run's defaults, and the expected values
    // below rest on them.
    ASSERT_EQ(Difficulty, 1);   // the first run's defaults
    Open(ObjectKind::OptionsScreen);
    Press(Right);                     // row 0: full screen
    Press(Down);
    Press(Right);                     // row 1: stereo 1, then 2
    Press(Right);
    Press(Down);
    Press(Right);                     // row 2: pitch inverted
    Press(Down);
    Press(Right);                     // row 3: analog stick
    Press(Down);
    // Held rows move one unit each frame: 50 - 7 = 43.
    Frames(7, Left);                  // row 4: dead zone 50 -> 43
    Press(Down);
    Press(Left);                      // row 5: cut-ins 2 -> 1
    Press(Down);
    Press(Right);                     // row 6: difficulty 1 -> 2
    Press(Down);
    // Also held: 15 + 10 = 25.
    Frames(10, Right);                // row 7: music 15 -> 25
    Press(Down);
    Frames(3, Left);                  // row 8: effects 15 -> 12
    Press(Down);
    // A key row takes the bit that is pressed. Any other key that held that bit is left with 0.
    Press(0x40);                      // row 9: shot on button 3, which loses it
    Press(Down);
    Press(Confirm);                   // row 10: auto shot on button 1
    Press(Down);
    Press(0x2000);                    // row 11: pause on button 10, which loses it
    Press(Down);
    ASSERT_TRUE(ScreenOpen(ObjectKind::OptionsScreen));
    Frame(Confirm);                   // row 12: back

    EXPECT_FALSE(ScreenOpen(ObjectKind::OptionsScreen));
    EXPECT_TRUE(TitleOpen());
    EXPECT_EQ(Difficulty, 2) << "the title restores the saved difficulty";
    const std::vector<int> words = ConfigWords();
    struct Word {
        int index;
        int value;
    };
    // Words 89..99 hold the settings, and words 0..9 hold the keys. Shot (0) took 0x40, so word 2,
    // which had it, is now 0. Auto shot (1) took 0x10, and pause (8) took 0x2000 from word 9. Word
    // 3 still has 0x80.
    const Word expected[] = {
        {92, 0}, {96, 2}, {97, 1}, {98, 1}, {89, 43}, {99, 1}, {95, 2}, {90, 25}, {91, 12},
        {0, 0x40}, {1, 0x10}, {2, 0}, {8, 0x2000}, {9, 0}, {3, 0x80},
    };
    for (const Word& w : expected) {
        EXPECT_EQ(words[w.index], w.value) << "word " << w.index;
    }

    // The next start finds them.
    WindowedMode = StereoViewMode = PitchInversion = StickMode = CutInDetail = Difficulty = SavedDifficulty = 7;
    PadDeadZone = 9;
    MusicVolume = SoundEffectVolume = 0;
    KeyConfig[0] = KeyConfig[1] = 0;
    LoadConfig();
    EXPECT_EQ(WindowedMode, 0);
    EXPECT_EQ(StereoViewMode, 2);
    EXPECT_EQ(PitchInversion, 1);
    EXPECT_EQ(StickMode, 1);
    EXPECT_EQ(PadDeadZone, 43);
    EXPECT_EQ(CutInDetail, 1);
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(SavedDifficulty, 2);
    EXPECT_EQ(MusicVolume, 25);
    EXPECT_EQ(SoundEffectVolume, 12);
    EXPECT_EQ(KeyConfig[0], 0x40);
    EXPECT_EQ(KeyConfig[1], 0x10);
}

// Once-per-press rows move one step a press and beep when they change; held
// rows move a unit a frame, silently; nothing passes its limits.
TEST_F(OptionsScreenTest, RowsStepWithinTheirLimits)
{
    struct Case {
        const char* name;
        int row;
        int* value;
        int start;
        int input;
        int frames;
        int expected;
        int cursorSounds;
    };
    // The dead zone runs from 1 to 100 and the volumes from 0 to 255, moving silently. Rows that
    // step once per press beep only when the value changes: 30 frames of holding give one step and
    // one beep. Out-of-range starting values are clamped on their first move. Pitch 5 goes right
    // to 1 with a beep, music 300 goes left to 255, and a dead zone of 0x7FFFFFFF goes right to
    // 100 without wrapping around.
    const Case cases[] = {
        {"dead zone held down to its floor", 4, &PadDeadZone, 50, Left, 200, 1, 0},
        {"dead zone held up to its ceiling", 4, &PadDeadZone, 99, Right, 5, 100, 0},
        {"music at 0", 7, &MusicVolume, 0, Left, 3, 0, 0},
        {"effects up to 255", 8, &SoundEffectVolume, 253, Right, 4, 255, 0},
        {"pitch held: one step", 2, &PitchInversion, 0, Right, 30, 1, 1},
        {"pitch at its limit", 2, &PitchInversion, 1, Right, 1, 1, 0},
        {"stick down to digital", 3, &StickMode, 1, Left, 2, 0, 1},
        {"cut-ins held: one step", 5, &CutInDetail, 0, Right, 30, 1, 1},
        {"difficulty at its top", 6, &Difficulty, 2, Right, 1, 2, 0},
        {"difficulty down", 6, &Difficulty, 2, Left, 1, 1, 1},
        {"stereo at 0", 1, &StereoViewMode, 0, Left, 1, 0, 0},
        {"left and right together: left", 2, &PitchInversion, 1, Left | Right, 1, 0, 1},
        // Values a damaged settings file left outside their ranges.
        {"pitch of 5", 2, &PitchInversion, 5, Right, 1, 1, 1},
        {"stick of -3", 3, &StickMode, -3, Left, 1, 0, 1},
        {"music of 300", 7, &MusicVolume, 300, Left, 1, 255, 0},
        {"dead zone past the top of the word", 4, &PadDeadZone, 0x7FFFFFFF, Right, 1, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAtRow(c.row);
        *c.value = c.start;
        // With -1 planted here, the check below shows that the difficulty row wrote
        // SavedDifficulty.
        SavedDifficulty = -1;
        HeadlessClearSoundCalls();
        Frames(c.frames, c.input);
        EXPECT_EQ(*c.value, c.expected);
        EXPECT_EQ(EffectPlays(SoundId::Cursor), c.cursorSounds);
        if (c.value == &Difficulty) {
            EXPECT_EQ(SavedDifficulty, Difficulty) << "every press, changed or not";
        }
        // Left and right never move the cursor between rows.
        EXPECT_EQ(Screen().posY, c.row);
    }
}

TEST_F(OptionsScreenTest, TheCursorWrapsAndButton2LeavesFromEveryRowButTheKeyRows)
{
    OpenAtRow(0);
    // Up from row 0 wraps to 12, and down from 12 wraps back to 0. Down held for 20 frames moves
    // only one row.
    Press(Up);
    EXPECT_EQ(Screen().posY, ExitRow);
    Press(Down);
    EXPECT_EQ(Screen().posY, 0);
    Frames(20, Down);
    EXPECT_EQ(Screen().posY, 1) << "one row per press";

    // On the key rows, Cancel is assigned as the key and does not leave the screen. After row 11
    // the pause key holds it.
    for (int row = 9; row <= 11; row++) {
        OpenAtRow(row);
        Frame(Cancel);
        EXPECT_TRUE(ScreenOpen(ObjectKind::OptionsScreen)) << row;
    }
    EXPECT_EQ(KeyConfig[8], Cancel) << "assigned as the key instead";

    for (int row : {0, 4, 8, ExitRow}) {
        OpenAtRow(row);
        // The file is removed so that its reappearance proves that leaving wrote it.
        std::remove("config.dat");
        Frame(Cancel);
        EXPECT_FALSE(ScreenOpen(ObjectKind::OptionsScreen)) << row;
        EXPECT_TRUE(TitleOpen()) << row;
        EXPECT_TRUE(std::filesystem::exists("config.dat")) << row;
    }
}

TEST_F(OptionsScreenTest, TheLastButtonHeldOnAKeyRowStaysAssigned)
{
    OpenAtRow(9);
    // Bits 0x80 and 0x200 arrive together and the lower one is taken. Then 0x200 alone takes over
    // and is cleared from word 5. Word 3 lost 0x80 in the first frame and does not get it back.
    Frame(0x80 | 0x200);   // several held: the lowest wins
    EXPECT_EQ(KeyConfig[0], 0x80);
    Frame(0x200);
    Frame(0);
    EXPECT_EQ(KeyConfig[0], 0x200);
    EXPECT_EQ(KeyConfig[5], 0) << "the button 0x200 had";
    EXPECT_EQ(KeyConfig[3], 0) << "taken over for a frame, then given up: not given back";
    Frame(Down | Up);      // directions are no buttons
    EXPECT_EQ(KeyConfig[0], 0x200);
}

TEST_F(OptionsScreenTest, ButtonNames)
{
    struct Case {
        int bit;
        std::string name;
    };
    // Single bits from 0x10 to 0x2000 have key names, and 0x1000's name fills five cells. No bit,
    // several bits or -1 give dashes. Single bits above 0x2000 show "PAD n", where n is the bit's
    // position minus 3: 0x4000 is bit 14, so 11, and INT32_MIN is bit 31, so 28.
    const Case cases[] = {
        {0x10, "Z"}, {0x20, "X"}, {0x40, "C"}, {0x80, "A"}, {0x100, "S"}, {0x200, "D"}, {0x400, "Q"},
        {0x800, "W"}, {0x2000, "_"}, {0x1000, "F4   "}, {0, "------"}, {0x30, "------"}, {-1, "------"},
        // Buttons past the tenth have no key: their number, in the same six cells.
        {0x4000, "PAD 11"}, {0x100000, "PAD 17"}, {INT32_MIN, "PAD 28"}, {0x6000, "------"},
    };
    for (const Case& c : cases) {
        // A sentinel one cell past the expected end catches any write beyond the name.
        GlyphBuffer[3 + c.name.size()] = 99;
        // Returns the index just after the text it wrote.
        const int end = BuildButtonNameText(c.bit, 3);
        ASSERT_EQ(end, 3 + static_cast<int>(c.name.size())) << c.bit;
        std::string written;
        for (int i = 3; i < end; i++) {
            written += GlyphOrder[GlyphBuffer[i]];
        }
        EXPECT_EQ(written, c.name) << c.bit;
        EXPECT_EQ(GlyphBuffer[end], 99) << c.bit << ": nothing written past the name";
    }
    // With only five cells left, the six-cell text is not written and the start index comes back
    // unchanged.
    EXPECT_EQ(BuildButtonNameText(0, GlyphBufferSize - 5), GlyphBufferSize - 5) << "no room: nothing written";
    EXPECT_EQ(BuildButtonNameText(0x4000, GlyphBufferSize - 5), GlyphBufferSize - 5) << "no room for a number";

    // A key row given pad button 11 shows it, not the no-key dashes.
    glyphs::UseCountingFontHandles();
    OpenAtRow(10);
    Frame(0x4000);
    ASSERT_EQ(KeyConfig[1], 0x4000);
    ClearDrawQueue();
    PaintOptionsScreen(screen_);
    EXPECT_TRUE(glyphs::HasLine(100, 192, 7, 0, 900, "PAD 11"));
}

TEST_F(OptionsScreenTest, PaintedRowsValuesBarsAndKeyNames)
{
    glyphs::UseCountingFontHandles();
    OpenAtRow(11);
    // On row 11, Confirm gives the pause key the 0x10 that the shot key had, so shot shows dashes
    // and pause shows "Z".
    Frame(Confirm);   // the pause key takes the shot key's button
    ASSERT_EQ(KeyConfig[0], 0);
    WindowedMode = 1;
    CutInDetail = 2;
    PadDeadZone = 1;
    MusicVolume = 0;
    SoundEffectVolume = 255;
    Screen().age = 6;
    ClearDrawQueue();
    PaintOptionsScreen(screen_);

    EXPECT_TRUE(glyphs::HasLine(139, 8, 7, 1, 900, "OPTION"));
    // The cursor row's font is age % 4, which is 2 here.
    EXPECT_TRUE(glyphs::HasLine(16, 205, 7, 6 % 4, 900, "PAUSE")) << "the cursor row's font follows the age";
    EXPECT_TRUE(glyphs::HasLine(16, 28, 7, 4, 900, "SCREEN MODE"));
    EXPECT_TRUE(glyphs::HasLine(130, 28, 7, 3, 900, "WINDOW")) << "the current choice";
    EXPECT_TRUE(glyphs::HasLine(200, 28, 7, 2, 900, "FULL SCREEN"));
    EXPECT_TRUE(glyphs::HasLine(207, 93, 7, 3, 900, "ON"));
    EXPECT_TRUE(glyphs::HasLine(100, 179, 7, 0, 900, "------")) << "the shot key lost its button";
    EXPECT_TRUE(glyphs::HasLine(100, 205, 7, 0, 900, "Z"));
    EXPECT_TRUE(glyphs::HasLine(176, 220, 7, 4, 900, "BACK"));
    EXPECT_TRUE(glyphs::HasLine(144, 80, 7, 0, 901, "1")) << "the dead zone's number over its bar";
    EXPECT_TRUE(glyphs::HasLine(50, 149, 7, 0, 901, "255"));

    struct Bar {
        int x1, y1, x2, y2;
    };
    std::vector<Bar> bars;
    for (const DrawRequest& r : glyphs::Requests()) {
        if (r.kind == DrawRequestKind::Box && r.layer == 900) {
            bars.push_back({r.x, r.y, r.x2, r.y2});
        }
    }
    // From the two bars: a bar runs from its left x to x + value - 1. A dead zone of 1 gives
    // 130..130, and a volume of 255 gives 50..304. A value of 0 draws no bar.
    ASSERT_EQ(bars.size(), 2u) << "no bar for a volume of 0";
    EXPECT_EQ(bars[0].x1, 130);
    EXPECT_EQ(bars[0].x2, 130) << "one pixel for a dead zone of 1";
    EXPECT_EQ(bars[0].y1, 80);
    EXPECT_EQ(bars[0].y2, 86);
    EXPECT_EQ(bars[1].x1, 50);
    EXPECT_EQ(bars[1].x2, 304);
    for (const DrawRequest& r : glyphs::Glyphs()) {
        EXPECT_FALSE(r.y == 136 && r.x >= 50 && r.x < 80) << "no number for a volume of 0";
    }
}

// config.dat is taken as read: a volume word far out of 0..255 reaches the
// painter, which clips its bar at the screen's edge and shows three digits.
TEST_F(OptionsScreenTest, VolumeWordsFarOutOfRangeDrawClippedBarsAndThreeDigits)
{
    struct Case {
        const char* name;
        int word;
        int barEnd;          // -1: no bar
        const char* digits;  // nullptr: no number
    };
    // The bar is clipped at 319, which a value of 270 already reaches (50 + 270 - 1). INT32_MAX is
    // 2147483647 and shows its last three digits, "647". A negative value draws neither a bar nor
    // a number.
    const Case cases[] = {
        {"largest word", INT32_MAX, 319, "647"},
        {"just past the range", 300, 319, "300"},
        {"largest in range", 255, 304, "255"},
        {"most negative word", INT32_MIN, -1, nullptr},
    };
    glyphs::UseCountingFontHandles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SaveConfig writes a full file first, so only the two volume words differ. The assertion
        // shows that LoadConfig passes them through unchanged.
        SaveConfig();
        std::vector<int> words = ConfigWords();
        words[90] = c.word;   // music volume
        words[91] = c.word;   // effect volume
        WriteTestFile("config.dat", words.data(), words.size() * sizeof(int));
        LoadConfig();
        ASSERT_EQ(MusicVolume, c.word);
        OpenAtRow(0);
        ClearDrawQueue();
        PaintOptionsScreen(screen_);
        for (const int y : {136, 149}) {
            int bars = 0;
            for (const DrawRequest& r : glyphs::Requests()) {
                if (r.kind == DrawRequestKind::Box && r.layer == 900 && r.y == y) {
                    bars++;
                    EXPECT_EQ(r.x, 50);
                    EXPECT_EQ(r.x2, c.barEnd);
                }
            }
            EXPECT_EQ(bars, c.barEnd < 0 ? 0 : 1) << "row at y " << y;
            if (c.digits != nullptr) {
                EXPECT_TRUE(glyphs::HasLine(50, y, 7, 0, 901, c.digits));
            } else {
                for (const DrawRequest& r : glyphs::Glyphs()) {
                    EXPECT_FALSE(r.y == y && r.layer == 901) << "no number below 0";
                }
            }
        }
    }
}

TEST_F(OptionsScreenTest, StereoViewsSwitchTheScreenModeOnlyToAndFromOneView)
{
    OpenAtRow(0);
    Press(Right);   // full screen
    ASSERT_EQ(WindowedMode, 0);
    Press(Down);
    Press(Right);
    EXPECT_EQ(ScreenMode().screenWidth, 640);
    // LoadedGraphicsSet is set as a marker: if a mode change were applied, the set would be
    // reloaded.
    LoadedGraphicsSet = 1;   // a mode change would make the set load again
    // Stereo 1 and 2 both use width 640, so moving from one to the other applies no mode change.
    Press(Right);
    EXPECT_EQ(StereoViewMode, 2);
    EXPECT_EQ(ScreenMode().screenWidth, 640);
    EXPECT_EQ(LoadedGraphicsSet, 1) << "both pairs use the same mode: nothing applied";
    Press(Left);
    Press(Left);
    EXPECT_EQ(StereoViewMode, 0);
    EXPECT_EQ(ScreenMode().screenWidth, 320);
    EXPECT_EQ(ScreenMode().windowed, 0) << "back in full screen after the pass through a window";
    EXPECT_EQ(WindowedMode, 0);
}

// The whole game: a key assigned on the options screen fires the shot in the
// next run, and the key it replaced no longer does.
class OptionsInPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each key starts on its own bit: the shot key on 0x10 and key 2 on 0x40.
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = 0x10 << k;
        }
        ASSERT_EQ(StartHeadlessGame(), 0);
        ResetAllObjectsExcept(-1);
        SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
        FocusObject = SpawnObject(ObjectKind::OptionsScreen, 0, 0, 0);
    }

    // One main-loop pass per script entry keeps the loop and the script in step.
    static void Run(const std::vector<HeadlessInput>& script)
    {
        HeadlessSetInputScript(script);
        for (size_t i = 0; i < script.size(); i++) {
            RunMainLoopPass();
        }
    }

    static int LiveShots()
    {
        int live = 0;
        for (const PlayerShot& shot : PlayerShots) {
            live += shot.type != 0 ? 1 : 0;
        }
        return live;
    }
};

TEST_F(OptionsInPlayTest, TheAssignedShotKeyFiresInTheNextRun)
{
    std::vector<HeadlessInput> script;
    // Each key is followed by an empty input, so the next one counts as a new press. Nine downs
    // reach row 9, and three more after C reach the back row.
    for (int row = 0; row < 9; row++) {
        script.push_back(Keys({KeyDown}));
        script.push_back(HeadlessInput());
    }
    script.push_back(Keys({KeyC}));   // row 9, the shot key: C
    script.push_back(HeadlessInput());
    for (int row = 9; row < 12; row++) {
        script.push_back(Keys({KeyDown}));
        script.push_back(HeadlessInput());
    }
    script.push_back(Keys({KeyZ}));   // back
    script.push_back(HeadlessInput());
    Run(script);
    // C arrived as 0x40, which the setup gave key 2, so key 2 is left with nothing.
    ASSERT_EQ(KeyConfig[0], 0x40);
    ASSERT_EQ(KeyConfig[2], 0);
    ASSERT_NE(ObjectOfKind(FocusObject, ObjectKind::TitleScreen), nullptr);

    StageNumber = 1;
    StartStage(0, 1);
    // Two idle passes come before any input, so the stage is running when the keys arrive.
    Run(Idle(2));
    // Z is held for 20 passes and must fire nothing. C then fires a shot in a single pass.
    std::vector<HeadlessInput> zHeld(20, Keys({KeyZ}));
    Run(zHeld);
    EXPECT_EQ(LiveShots(), 0) << "Z is no longer the shot";
    Run(Idle(2));
    Run({Keys({KeyC})});
    EXPECT_EQ(LiveShots(), 1) << "C fires";
}

}  // namespace
