// The replay menu: saving and playing back slots, the loads that fail, the
// demo launcher, and a recorded run played back in step.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "flow/menu_fixture.h"
#include "flow/scene_painters.h"
#include "flow/title.h"
#include "framework/draw_queue.h"
#include "framework/key_codes.h"
#include "framework/sound.h"
#include "platform/platform.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/glyph_capture.h"
#include "objects/player_shots.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A run of the stage at the difficulty, with nothing pressed.
void FillBufferWithRun(int stage, int difficulty)
{
    // Records 2 to 8 stay zero. Record 0 carries the stage and record 1 the format version and the
    // difficulty in the fields set here. Record 9 holds ReplayRunMarker.
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    ReplayBuffer[0] = {stage, 4242, 0};
    ReplayBuffer[1] = {ReplayFormatVersion, difficulty, 0};
    ReplayBuffer[9] = {ReplayRunMarker, 0, 0};
    ReplayBuffer[10] = {0, 5000, 0};
}

void WriteBufferTo(const char* path)
{
    // Writes the whole buffer, all of its records, to the file.
    WriteTestFile(path, ReplayBuffer, sizeof ReplayBuffer);
}

class ReplayMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The effects of the generated assets: the replay files' cues start
        // only an effect that is not sounding already.
        const fs::path here = fs::current_path();
        fs::current_path(ZV_ASSET_DIR);
        LoadSoundEffects();
        fs::current_path(here);
    }
    // Counts PlaySoundHandle calls in the headless log that used this effect's handle.
    static int CuePlays(int soundId)
    {
        int plays = 0;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            plays += call.name == "PlaySoundHandle" && call.a == SoundEffectHandles[soundId] ? 1 : 0;
        }
        return plays;
    }
    // Stops every effect and clears the log. A cue still sounding from earlier would otherwise
    // block the next start of that cue, and earlier plays would be counted.
    static void SilenceCues()
    {
        for (int handle : SoundEffectHandles) {
            StopSoundHandle(handle);
        }
        HeadlessClearSoundCalls();
    }
    // The menu after its first frame, which reads the index.
    void OpenMenuAtRow(int row)
    {
        Open(ObjectKind::ReplayMenu);
        Frame(0);
        // posY is the cursor row; it is set after the first frame because that frame reads the
        // index.
        Screen().posY = row;
    }
    // A playback has started when the state is StartPlayback, a stage controller sits in its slot
    // and the menu has closed.
    bool PlaybackStarted() const
    {
        return ReplayState == ReplayStateValue::StartPlayback &&
               ObjectOfKind(StageControllerObject, ObjectKind::StageController) != nullptr &&
               !ScreenOpen(ObjectKind::ReplayMenu);
    }
    // Rows 0 to 17 are slots; the cursor wraps between row 0 and this row.
    static constexpr int ExitRow = 18;
};

TEST_F(ReplayMenuTest, ASavedSlotPlaysBackAtItsOwnStageAndDifficulty)
{
    Difficulty = SavedDifficulty = 0;
    StickMode = 1;   // a playback steers with the digital cursor all the same
    FillBufferWithRun(3, 2);
    OpenMenuAtRow(4);
    SilenceCues();
    // Confirm saves row 4 into replay05.dat, which is the row + 1. The index entry takes the
    // buffer's stage and a year from the clock.
    Press(Confirm);
    EXPECT_EQ(CuePlays(SoundId::ReplaySaved), 1);
    EXPECT_EQ(ReplayIndex[4].stage, 3);
    EXPECT_GE(ReplayIndex[4].year, 2000);
    EXPECT_TRUE(fs::exists("replay/replay05.dat"));

    ReplayBuffer[0].flags = 7;   // whatever the buffer holds now is replaced
    // Cancel loads the slot. The stage (3) and the difficulty (2) come from the file, while
    // SavedDifficulty keeps the player's 0.
    Frame(Cancel);
    ASSERT_TRUE(PlaybackStarted());
    EXPECT_EQ(StageNumber, 3);
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(SavedDifficulty, 0);
    EXPECT_EQ(ObjectPool[CrosshairObject].kind, ObjectKind::DigitalCursor);
    EXPECT_EQ(LoadedGraphicsSet, 12);
    EXPECT_EQ(PlayerState.lives, 2) << "a replay keeps its lives";

    // Returning to the title restores Difficulty from SavedDifficulty.
    ResetAllObjectsExcept(-1);
    GoToTitle(1);
    EXPECT_EQ(Difficulty, 0) << "the player's own again on the title";
    // Puts StickMode back so that later tests use the default cursor.
    StickMode = 0;
}

TEST_F(ReplayMenuTest, SavingHeldSavesEveryFrameWithoutARecordingNothing)
{
    FillBufferWithRun(2, 1);
    OpenMenuAtRow(0);
    // Three held frames save three times with no latch, and the menu stays open.
    Frames(3, Confirm);
    EXPECT_EQ(ReplayIndex[0].stage, 2);
    EXPECT_TRUE(ScreenOpen(ObjectKind::ReplayMenu));

    ReplayBuffer[0].flags = 0;   // nothing recorded
    Screen().posY = 1;
    SilenceCues();
    // With a stage of 0 in record 0, saving plays the error cue and writes neither the index entry
    // nor a file.
    Frame(Confirm);
    EXPECT_EQ(CuePlays(SoundId::ReplayError), 1);
    EXPECT_EQ(ReplayIndex[1].stage, 0);
    EXPECT_FALSE(fs::exists("replay/replay02.dat"));
}

// A load that fails starts nothing: the menu stays with the failure's cue,
// and the buffer (here the player's last recording) is not played instead.
TEST_F(ReplayMenuTest, AFailedLoadLeavesTheMenuOpen)
{
    struct Case {
        const char* name;
        int slot;
        int cue;
    };
    // Slot 0 is unlisted, so the slot is empty. Slot 1 is listed with no replay02.dat.
    // replay03.dat has version 101. replay04.dat holds stage 40 where the index says 4. Each case
    // plays its own cue.
    const Case cases[] = {
        {"empty slot", 0, SoundId::ReplayError},
        {"missing file", 1, SoundId::HitDamage},
        {"version above 100", 2, SoundId::ReplayError},
        {"damaged header", 3, SoundId::ReplayError},
    };
    FillBufferWithRun(4, 2);
    ReplayBuffer[1].flags = 101;
    WriteBufferTo("replay/replay03.dat");
    FillBufferWithRun(40, 2);
    WriteBufferTo("replay/replay04.dat");
    // The index is written after the files, and slots 1 to 3 claim stage 4.
    ReplaySlotInfo index[ReplaySlotCount] = {};
    index[1].stage = 4;
    index[2].stage = 4;
    index[3].stage = 4;
    WriteTestFile("replay/head.dat", index, sizeof index);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillBufferWithRun(5, 1);   // the last recording, not saved
        StageNumber = 1;
        Difficulty = SavedDifficulty = 0;
        OpenMenuAtRow(c.slot);
        SilenceCues();
        // Two frames of Cancel are pressed, but the cue must play only once, because it is still
        // sounding on the second frame.
        Frames(2, Cancel);
        EXPECT_TRUE(ScreenOpen(ObjectKind::ReplayMenu));
        EXPECT_EQ(FocusObject, screen_);
        EXPECT_EQ(ReplayState, ReplayStateValue::Idle);
        EXPECT_EQ(StageNumber, 1);
        EXPECT_EQ(Difficulty, 0);
        EXPECT_EQ(ObjectOfKind(StageControllerObject, ObjectKind::StageController), nullptr);
        EXPECT_EQ(CuePlays(c.cue), 1) << "not started again while it sounds";
        EXPECT_EQ(Screen().posY, c.slot);
    }
}

TEST_F(ReplayMenuTest, TheCursorWrapsAndTheExitRowLeaves)
{
    OpenMenuAtRow(0);
    // Up from row 0 wraps to the exit row.
    Press(Up);
    EXPECT_EQ(Screen().posY, ExitRow);
    Frame(Cancel);
    EXPECT_TRUE(ScreenOpen(ObjectKind::ReplayMenu)) << "button 2 on the exit row does nothing";
    Press(Down);
    EXPECT_EQ(Screen().posY, 0);
    Press(Up);
    // config.dat is removed first, so its presence afterwards shows that leaving the menu wrote
    // the configuration.
    fs::remove("config.dat");
    Frame(Confirm);
    EXPECT_FALSE(ScreenOpen(ObjectKind::ReplayMenu));
    EXPECT_TRUE(TitleOpen());
    EXPECT_TRUE(fs::exists("config.dat"));
}

TEST_F(ReplayMenuTest, PaintedSlotsWithTheirStageAndSavingTime)
{
    ReplaySlotInfo index[ReplaySlotCount] = {};
    index[2] = {7, 2026, 3, 9, 21, 5, 48, {}};
    // Stage 0 marks the slot as empty.
    index[5] = {0, 2026, 1, 1, 1, 1, 1, {}};   // empty, whatever its date says
    WriteTestFile("replay/head.dat", index, sizeof index);
    OpenMenuAtRow(2);
    glyphs::UseCountingFontHandles();
    Screen().age = 5;
    ClearDrawQueue();
    PaintReplayMenu(screen_);

    // The cursor row's font cycles with age, age % 4, here 1; other rows use font 4. Rows sit 10
    // units apart from y 24, so index 2 is at 44, index 5 at 74 and index 17 at 194. The slot
    // label is the index + 1, and the date is shown as yy/mm/dd from the year 2026.
    const int font = 5 % 4;   // the cursor row
    EXPECT_TRUE(glyphs::HasLine(122, 8, 7, 1, 900, "REPLAY MENU"));
    EXPECT_TRUE(glyphs::HasLine(16, 44, 7, font, 900, "SLOT"));
    EXPECT_TRUE(glyphs::HasLine(44, 44, 7, font, 900, "03"));
    EXPECT_TRUE(glyphs::HasLine(74, 44, 7, font, 900, "STAGE"));
    EXPECT_TRUE(glyphs::HasLine(116, 44, 7, font, 900, "7"));
    EXPECT_TRUE(glyphs::HasLine(132, 44, 7, font, 900, "26/03/09"));
    EXPECT_TRUE(glyphs::HasLine(202, 44, 7, font, 900, "21"));
    EXPECT_TRUE(glyphs::HasLine(223, 44, 7, font, 900, "05"));
    EXPECT_TRUE(glyphs::HasLine(244, 44, 7, font, 900, "48"));
    EXPECT_TRUE(glyphs::HasLine(132, 74, 7, 4, 900, "00/00/00")) << "an empty slot shows zeros";
    EXPECT_TRUE(glyphs::HasLine(244, 74, 7, 4, 900, "00"));
    EXPECT_TRUE(glyphs::HasLine(44, 194, 7, 4, 900, "18"));
    EXPECT_TRUE(glyphs::HasLine(176, 220, 7, 4, 900, "BACK"));
    EXPECT_TRUE(glyphs::HasLine(21, 205, 7, 0, 900, "Z: SAVE REPLAY"));
    EXPECT_TRUE(glyphs::HasLine(160, 205, 7, 0, 900, "X: LOAD REPLAY"));
}

class DemoLauncherTest : public ReplayMenuTest {
protected:
    // Demo n (files replay01 to replay08) starts at stage n + 2.
    static void WriteDemos()
    {
        // Demo n is written with difficulty n % 3, so the eight demos cover all three
        // difficulties.
        ReplaySlotInfo index[ReplaySlotCount] = {};
        for (int n = 0; n < 8; n++) {
            index[n].stage = n + 2;
            FillBufferWithRun(n + 2, n % 3);
            char name[32];
            std::snprintf(name, sizeof name, "demo/replay%02d.dat", n + 1);
            WriteBufferTo(name);
        }
        WriteTestFile("demo/head.dat", index, sizeof index);
    }
};

TEST_F(DemoLauncherTest, DemoNumbersZeroToSevenPlayTheFilesOneToEight)
{
    WriteDemos();
    ReplaySlotInfo players[ReplaySlotCount] = {};
    players[0].stage = 9;
    WriteTestFile("replay/head.dat", players, sizeof players);
    for (int n = 0; n < 8; n++) {
        SCOPED_TRACE(n);
        Difficulty = SavedDifficulty = 1;
        // An argument of 2 + n turns the menu into the launcher for demo n, which reads the demo
        // folder and not the player's replay folder.
        Open(ObjectKind::ReplayMenu, 2 + n);
        ClearDrawQueue();
        PaintReplayMenu(screen_);
        EXPECT_EQ(DrawRequestCount, 0) << "the launcher is never drawn";
        Frame(0);   // nothing pressed: the launcher presses load itself
        ASSERT_TRUE(PlaybackStarted());
        EXPECT_EQ(StageNumber, n + 2);
        EXPECT_EQ(Difficulty, n % 3);
        EXPECT_EQ(SavedDifficulty, 1);
        // The demo's lives are asserted to be 0, whereas a player's replay keeps its 2.
        EXPECT_EQ(PlayerState.lives, 0) << "a demo ends at its first lost life";
        // Idle again, so that the next launch starts from the same state.
        ReplayState = ReplayStateValue::Idle;
    }
    // The menu opened afterwards lists the player's own slots again.
    OpenMenuAtRow(0);
    // The player's index (slot 0, stage 9) is read again, not the demo index.
    EXPECT_EQ(ReplayIndex[0].stage, 9);
}

TEST_F(DemoLauncherTest, WithoutItsDemoTheTitleComesBack)
{
    struct Case {
        const char* name;
        bool demosWritten;
        int demo;
    };
    // A launcher whose demo cannot be found closes and opens the title. This happens when the
    // folder is missing, when the index has no stage for the slot, or when the number lies beyond
    // the slots.
    const Case cases[] = {
        {"no demo folder", false, 3},
        {"a demo the index does not list", true, 9},
        {"a demo number past the slots", true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.demosWritten) {
            WriteDemos();
        }
        FillBufferWithRun(5, 2);   // the last recording is not played instead
        StageNumber = 1;
        Open(ObjectKind::ReplayMenu, 2 + c.demo);
        Frame(0);
        EXPECT_FALSE(ScreenOpen(ObjectKind::ReplayMenu));
        EXPECT_TRUE(TitleOpen());
        EXPECT_EQ(ReplayState, ReplayStateValue::Idle);
        EXPECT_EQ(StageNumber, 1);
        EXPECT_EQ(ObjectOfKind(StageControllerObject, ObjectKind::StageController), nullptr);
    }
}

// The whole game: a run started from the stage select is recorded, saved and
// played back from the replay menu; both start alike and stay in step, though
// the two screens sat in different slots of the walk.
class RecordedRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < GameButtonCount; k++) {
            // Buttons 0, 1 and 2 are bits 0x10, 0x20 and 0x40.
            KeyConfig[k] = 0x10 << k;
        }
        StickMode = 0;
        ASSERT_EQ(StartHeadlessGame(), 0);
        // Removes the player's index and slot 1, so the save below starts from an empty menu.
        fs::remove("replay/head.dat");
        fs::remove("replay/replay01.dat");
    }

    // Puts the ground scroller in slot 0 and then `fillers` title entries, so the screen lands in
    // a chosen slot: with 0 fillers for the stage select and 7 for the replay menu, the two runs
    // begin from screens in different slots.
    static void OpenScreen(int kind, int fillers)
    {
        ResetAllObjectsExcept(-1);
        ResetPlayerShots();
        SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
        for (int i = 0; i < fillers; i++) {
            SpawnObject(ObjectKind::TitleMenuEntry, 0, 0, 0);
        }
        FocusObject = SpawnObject(kind, 0, 0, 0);
    }

    // An FNV-1a style hash: each byte is xored in, then the value is multiplied by the 64-bit
    // prime.
    static uint64_t Hash(uint64_t h, const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) {
            h = (h ^ bytes[i]) * 1099511628211ull;
        }
        return h;
    }

    // Hashes the raw bytes of the pool, the player record and state, the shots and the scroll
    // state, padding included, so two worlds match only if every one of those bytes is the same.
    static uint64_t WorldState()
    {
        uint64_t h = 14695981039346656037ull;
        h = Hash(h, ObjectPool, sizeof ObjectPool);
        h = Hash(h, &PlayerRecord, sizeof PlayerRecord);
        h = Hash(h, &PlayerState, sizeof PlayerState);
        h = Hash(h, PlayerShots, sizeof PlayerShots);
        h = Hash(h, &ScrollState, sizeof ScrollState);
        return h;
    }

    // Runs passes with the script; the world after each of them.
    static std::vector<uint64_t> Run(const std::vector<HeadlessInput>& script, int passes)
    {
        HeadlessSetInputScript(script);
        std::vector<uint64_t> states;
        for (int pass = 0; pass < passes; pass++) {
            RunMainLoopPass();
            states.push_back(WorldState());
        }
        return states;
    }
};

TEST_F(RecordedRunTest, ARunFromTheStageSelectPlaysBackInStepFromItsFirstFrame)
{
    constexpr int PlayedFrames = 240;
    std::vector<HeadlessInput> played;
    for (int i = 0; i < PlayedFrames; i++) {
        std::vector<int> keys;
        // In every 50 frames the run holds Left for 20 and Up for 15, then nothing for 15, and it
        // fires Z in 2 of every 7 frames.
        if (i % 50 < 20) {
            keys.push_back(KeyLeft);
        } else if (i % 50 < 35) {
            keys.push_back(KeyUp);
        }
        if (i % 7 < 2) {
            keys.push_back(KeyZ);
        }
        // Twice: the run's pause handler reads the pad after the frame's input.
        played.push_back(Keys(keys));
        played.push_back(Keys(keys));
    }

    // The pass that starts the run also takes the release its wait reads.
    OpenScreen(ObjectKind::StageSelect, 0);
    std::vector<HeadlessInput> recordScript = {Keys({KeyZ}), HeadlessInput()};
    recordScript.insert(recordScript.end(), played.begin(), played.end());
    // One pass more than the played frames, because the first pass starts the run.
    const std::vector<uint64_t> recorded = Run(recordScript, PlayedFrames + 1);
    ASSERT_EQ(ReplayState, ReplayStateValue::Recording);

    OpenScreen(ObjectKind::ReplayMenu, 7);
    // The first empty pass lets the menu read the index, Z saves the recording into row 0 (slot
    // 1), and the last pass releases the key.
    Run({HeadlessInput(), Keys({KeyZ}), HeadlessInput()}, 3);   // save into slot 1
    ASSERT_EQ(ReplayIndex[0].stage, 1);
    ASSERT_EQ(ReplayState, ReplayStateValue::Idle);
    // Only the first entry is set: X (button 2) loads slot 1, and the empty inputs after it are
    // not part of the recorded run.
    std::vector<HeadlessInput> playScript(PlayedFrames + 2);
    playScript[0] = Keys({KeyX});   // load and play slot 1
    const std::vector<uint64_t> playedBack = Run(playScript, PlayedFrames + 1);
    ASSERT_EQ(recorded.size(), playedBack.size());
    // The pass that starts playback is compared with the pass that started the recording, and then
    // each pass after it.
    for (size_t frame = 0; frame < recorded.size(); frame++) {
        ASSERT_EQ(recorded[frame], playedBack[frame]) << "frame " << frame;
    }
    EXPECT_EQ(ReplayState, ReplayStateValue::Playing);
}

}  // namespace
