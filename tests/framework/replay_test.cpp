/*
 * Tests the replay recorder and player driven by ReadInputFrame. Recording seeds the generator
 * from the clock and stores a header plus runs of unchanged input in ReplayBuffer, each run with a
 * check number drawn in its first frame. Playback feeds the runs back as input and compares the
 * checks. SaveOrLoadReplaySlot writes or reads a slot file and its index entry, and LoadDemoSlot
 * reads from demo/. Each kind of failure is checked for what it leaves in the buffer, in
 * ReplayState and in the sound cues. TinyGame shows that a playback repeats a recorded game pixel
 * for pixel.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/random.h"
#include "framework/replay.h"
#include "objects/player_record.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh folder with replay/ and demo/.
class ReplayTest : public ::testing::Test {
protected:
    // Runs after the folder member is constructed; the two directories are made relative to the
    // working directory at that point, and every slot and index file below lives under them.
    void SetUp() override
    {
        fs::create_directories("replay");
        fs::create_directories("demo");
        StartFreshPlatform();
        BindExtraPadKey();
        // Canonical bindings, so a recorded Z is stored as 0x10 and an X as 0x20, the values the
        // expectations below use.
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = CanonicalButtonBits[k];
        }
        ReplayState = 0;
        // Stage 3 is what a recording stores in its stage word and what a saved slot's index entry
        // shows.
        StageNumber = 3;
        Difficulty = 1;
        PitchInversion = 0;
        StickMode = 0;
        CutInDetail = 2;
        std::memset(ReplayIndex, 0, sizeof ReplayIndex);
        std::memset(DemoIndex, 0, sizeof DemoIndex);
        // Argument 1 loads. With no head.dat in the fresh folder, the cleared index stays empty.
        SaveOrLoadReplayIndex(1);
    }
    void TearDown() override
    {
        ReplayState = 0;
        ReadInputFrame();   // puts the player's own settings back
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = CanonicalButtonBits[k];
        }
        ShutDownPlatform();
    }

    static void Frames(int n)
    {
        // Each pass empties the draw queue first, so CheckWarningQueued sees only what the last
        // frame queued. It then reads one frame of input, which records or plays back according to
        // ReplayState.
        for (int i = 0; i < n; i++) {
            ClearDrawQueue();
            ReadInputFrame();
        }
    }

    // Records the script from its first entry.
    static void Record(const std::vector<HeadlessInput>& script)
    {
        HeadlessSetInputScript(script);
        // The first ReadInputFrame turns StartRecording into Recording and takes the clock and
        // score into the header, so the script's first entry is already recorded.
        ReplayState = ReplayStateValue::StartRecording;
        Frames(static_cast<int>(script.size()));
    }

    static bool CheckWarningQueued()
    {
        // The out-of-step warning is recognised by its layer, 2000, and its position, (10, 12).
        for (int i = 0; i < DrawRequestCount; i++) {
            if (DrawRequestPool[i].layer == 2000 && DrawRequestPool[i].x == 10 &&
                DrawRequestPool[i].y == 12) {
                return true;
            }
        }
        return false;
    }

    ScopedTempFolder folder{"zv_replay"};
};

TEST_F(ReplayTest, RunsOfUnchangedInputWithTheirCheckValues)
{
    // The clock becomes the seed stored in entry 0's run length, and the score becomes entry 0's
    // check.
    HeadlessSetClock(777);
    PlayerRecord.score = 4321;
    Record({Keys({KeyZ}), Keys({KeyZ}), HeadlessInput(), HeadlessInput(), HeadlessInput(), Keys({KeyZ})});
    PlayerRecord.score = 0;
    EXPECT_EQ(ReplayState, ReplayStateValue::Recording);
    // Entry 0 holds stage 3, seed 777 and score 4321. Entry 1's flags hold the version, 100, which
    // the load tests patch at byte 12. Entry 9 carries the run marker, and the runs start at entry
    // 10.
    EXPECT_EQ(ReplayBuffer[0].flags, 3);
    EXPECT_EQ(ReplayBuffer[0].runLength, 777);
    EXPECT_EQ(ReplayBuffer[0].check, 4321) << "the score at the start";
    EXPECT_EQ(ReplayBuffer[1].flags, 100);
    EXPECT_EQ(ReplayBuffer[1].runLength, 1);
    EXPECT_EQ(ReplayBuffer[9].flags, ReplayRunMarker);
    // Recording draws one number per frame from the clock seed, and a run's check is the draw of
    // its first frame.
    SeedRandom(777);
    int checks[6];
    for (int& c : checks) {
        c = PickRandom(255);
    }
    // The inputs Z, Z, three empty frames, Z make runs of 2, 3 and 1 starting at frames 0, 2 and
    // 5; an all-zero entry then ends the list.
    const ReplayEntry expected[] = {{0x10, 2, checks[0]}, {0, 3, checks[2]}, {0x10, 1, checks[5]}, {0, 0, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(ReplayBuffer[10 + i].flags, expected[i].flags) << i;
        EXPECT_EQ(ReplayBuffer[10 + i].runLength, expected[i].runLength) << i;
        EXPECT_EQ(ReplayBuffer[10 + i].check, expected[i].check) << i;
    }
}

TEST_F(ReplayTest, InputIsStoredInTheCanonicalLayout)
{
    // Button 0 is moved to the bit X gives and button 1 is unbound. Pressing X then records 0x10,
    // button 0's canonical bit, rather than 0x20.
    KeyConfig[0] = 0x20;
    KeyConfig[1] = 0;
    Record({Keys({KeyX}), Keys({KeyX})});
    EXPECT_EQ(ReplayBuffer[10].flags, 0x10);
    EXPECT_EQ(ReplayBuffer[10].runLength, 2);
    // Playback maps the canonical bit back through the bindings in force, so with button 0 on 0x40
    // the played input reads 0x40.
    KeyConfig[0] = 0x40;
    HeadlessSetInputScript({});
    ReplayState = ReplayStateValue::StartPlayback;
    Frames(1);
    EXPECT_EQ(InputFlags, 0x40);
}

TEST_F(ReplayTest, FilesKeepTheirLayout)
{
    // Idle(5) gives one run of five empty frames.
    Record(Idle(5));
    // Slot 17 is stored as replay18.dat: file numbers count from 1 and use two digits.
    ASSERT_EQ(SaveOrLoadReplaySlot(17, 0), 0);
    EXPECT_EQ(ReplayState, 0);
    const std::vector<unsigned char> replay = ReadTestFile("replay/replay18.dat");
    // The file holds the whole buffer. The header is 10 entries of 12 bytes, so the marker in
    // entry 9 sits at byte 108 and the first run's length at 120 + 4.
    ASSERT_EQ(replay.size(), 120000u);
    const unsigned char marker[4] = {0xC1, 0xBD, 0xF0, 0xFF};
    EXPECT_EQ(std::memcmp(&replay[108], marker, 4), 0);
    EXPECT_EQ(replay[120 + 4], 5) << "the first run's length";
    const std::vector<unsigned char> head = ReadTestFile("replay/head.dat");
    // The index has 64 bytes per slot with the stage first: slot 17's stage is at 17 x 64 = 1088,
    // and the slots before it are empty.
    ASSERT_EQ(head.size(), 1152u);
    for (int i = 0; i < 1088; i++) {
        ASSERT_EQ(head[i], 0) << "byte " << i;
    }
    EXPECT_EQ(head[1088], 3) << "slot 17's stage";
}

TEST_F(ReplayTest, LoadRefusesWhatCannotPlay)
{
    Record(Idle(3));
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 0), 0);
    const std::vector<unsigned char> good = ReadTestFile("replay/replay01.dat");
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;   // empty: no file
        bool indexed;
        int result;
        bool newerVersion = false;   // nothing is left to save: the stage word is 0
    };
    // Overwrites the 4-byte word at offset with value: offset 0 is the stage, 12 the version and
    // 16 the difficulty.
    auto patched = [&](int offset, int value) {
        std::vector<unsigned char> bytes = good;
        std::memcpy(&bytes[static_cast<size_t>(offset)], &value, 4);
        return bytes;
    };
    // Stages 0 and 19 and difficulty 3 are refused, but stage 99 loads. A file cut below the
    // 120-byte header fails, while 132 bytes, the header and one run, loads.
    const std::vector<Case> cases = {
        {"good", good, true, 0},
        {"empty slot", good, false, -1},
        {"missing file", {}, true, -1},
        {"version 101", patched(12, 101), true, -1, true},
        {"version 99", patched(12, 99), true, -1},
        {"stage 0", patched(0, 0), true, -1},
        {"stage 19", patched(0, 19), true, -1},
        {"stage 99 (staff roll)", patched(0, 99), true, 0},
        {"difficulty 3", patched(16, 3), true, -1},
        {"shorter than the header", std::vector<unsigned char>(good.begin(), good.begin() + 100), true, -1},
        {"header and one run", std::vector<unsigned char>(good.begin(), good.begin() + 132), true, 0},
    };
    for (const Case& c : cases) {
        fs::remove("replay/replay01.dat");
        if (!c.bytes.empty()) {
            WriteTestFile("replay/replay01.dat", c.bytes.data(), c.bytes.size());
        }
        // An index stage of 0 marks the slot empty and makes the load fail even with a good file.
        ReplayIndex[0].stage = c.indexed ? 3 : 0;
        for (auto& entry : ReplayBuffer) {
            entry = {7, 7, 7};   // stale contents
        }
        EXPECT_EQ(SaveOrLoadReplaySlot(0, 1), c.result) << c.name;
        if (c.result == 0) {
            // Entry 12 lies past the last entry of a 132-byte file, so a load must clear what the
            // file does not cover.
            EXPECT_EQ(ReplayBuffer[12].flags, 0) << c.name << ": no stale entries after the file";
        } else {
            EXPECT_EQ(ReplayBuffer[0].flags, c.newerVersion ? 0 : 7) << c.name << ": the stage word";
            EXPECT_EQ(ReplayBuffer[1].flags, 7) << c.name << ": the rest of the buffer is left as it was";
            // Asking for playback after a failure must fall back to idle rather than play stale
            // entries.
            ReplayState = ReplayStateValue::StartPlayback;
            Frames(1);
            EXPECT_EQ(ReplayState, 0) << c.name << ": a failed load never plays";
        }
    }
}

// A mistaken load keeps the player's unsaved recording, and the caller that
// starts a playback without looking at the result plays nothing.
TEST_F(ReplayTest, AFailedLoadKeepsTheRecordingAndNeverPlays)
{
    // Saves a valid slot-0 file for the bad variants below to be made from.
    Record(Idle(3));
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 0), 0);
    const std::vector<unsigned char> good = ReadTestFile("replay/replay01.dat");
    std::vector<unsigned char> version101 = good;
    version101[12] = 101;
    const std::vector<unsigned char> shortFile(good.begin(), good.begin() + 100);
    // The short file is 100 bytes, below the 120-byte header.
    WriteTestFile("replay/replay04.dat", shortFile);
    WriteTestFile("replay/replay05.dat", version101);
    WriteTestFile("demo/replay03.dat", version101);
    WriteTestFile("demo/replay04.dat", shortFile);

    // The recording to keep: its header is valid, so only the failed load
    // can stop it from playing.
    Record({Keys({KeyZ}), HeadlessInput(), Keys({KeyX}), Keys({KeyX}), HeadlessInput()});
    // A byte copy of the buffer, 120000 bytes, to compare against after each failed load.
    const std::vector<unsigned char> recording(reinterpret_cast<unsigned char*>(ReplayBuffer),
                                               reinterpret_cast<unsigned char*>(ReplayBuffer) + 120000);
    ASSERT_TRUE(IsReplayHeaderValid(ReplayBuffer));

    struct Case {
        const char* name;
        bool demo;
        int slot;
    };
    // Slot 1 and demo slot 0 stay empty. Slots whose stage is 3 but whose file is absent exercise
    // the missing-file path.
    std::memset(ReplayIndex, 0, sizeof ReplayIndex);
    ReplayIndex[2].stage = 3;   // replay03.dat is missing
    ReplayIndex[3].stage = 3;
    ReplayIndex[4].stage = 3;
    std::memset(DemoIndex, 0, sizeof DemoIndex);
    DemoIndex[1].stage = 3;     // missing
    DemoIndex[2].stage = 3;
    DemoIndex[3].stage = 3;
    const Case cases[] = {
        {"empty slot", false, 1},
        {"missing file", false, 2},
        {"short file", false, 3},
        {"slot out of range", false, ReplaySlotCount},
        {"demo empty slot", true, 0},
        {"demo missing file", true, 1},
        {"demo short file", true, 3},
        {"demo slot out of range", true, -1},
    };
    for (const Case& c : cases) {
        // Each case starts as if recording, so the failure can be seen to stop it.
        ReplayState = ReplayStateValue::Recording;
        const int result = c.demo ? LoadDemoSlot(c.slot) : SaveOrLoadReplaySlot(c.slot, 1);
        EXPECT_EQ(result, -1) << c.name;
        EXPECT_EQ(ReplayState, 0) << c.name << ": the recording stops";
        EXPECT_EQ(std::memcmp(ReplayBuffer, recording.data(), recording.size()), 0)
            << c.name << ": the buffer is unchanged";
        HeadlessSetInputScript(Idle(2));
        ReplayState = ReplayStateValue::StartPlayback;
        Frames(1);
        EXPECT_EQ(ReplayState, 0) << c.name << ": a failed load never plays";
        // Z, nothing, X twice, nothing make runs at entries 10 to 13, so the cursor stays on 13,
        // the last run.
        EXPECT_EQ(ReplayEntryIndex, 13) << c.name << ": the cursor is not moved";
    }

    // The kept recording saves as it stands.
    ASSERT_EQ(SaveOrLoadReplaySlot(6, 0), 0);
    // A save stores the buffer's bytes as they are, so the kept recording is identical on disk.
    EXPECT_EQ(ReadTestFile("replay/replay07.dat"), recording);
    EXPECT_EQ(ReplayIndex[6].stage, 3);

    // A load that succeeds plays again.
    ASSERT_EQ(SaveOrLoadReplaySlot(6, 1), 0);
    HeadlessSetInputScript(Idle(2));
    ReplayState = ReplayStateValue::StartPlayback;
    Frames(1);
    // The kept recording's first run is Z, so the first played frame reads 0x10.
    EXPECT_EQ(ReplayState, ReplayStateValue::Playing);
    EXPECT_EQ(InputFlags, 0x10);

    // So does a new recording after a failed load.
    EXPECT_EQ(SaveOrLoadReplaySlot(1, 1), -1);
    Record({Keys({KeyX})});
    ReplayState = ReplayStateValue::StartPlayback;
    Frames(1);
    EXPECT_EQ(ReplayState, ReplayStateValue::Playing);
    // The new recording holds X alone, which plays back as 0x20.
    EXPECT_EQ(InputFlags, 0x20);
}

// A recording of a later version than the game's leaves the buffer's stage
// word 0 (the rest as it was): nothing is played, and a save right after it
// refuses with cue 6 instead of storing the recording made before.
TEST_F(ReplayTest, ANewerVersionLeavesNothingToSave)
{
    Record(Idle(3));
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 0), 0);
    std::vector<unsigned char> version101 = ReadTestFile("replay/replay01.dat");
    version101[12] = 101;
    WriteTestFile("replay/replay05.dat", version101);
    WriteTestFile("demo/replay03.dat", version101);
    ReplayIndex[4].stage = 3;
    DemoIndex[2].stage = 3;

    // Both paths, replay slot 4 and demo slot 2, point at a version-101 file.
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demo" : "replay slot");
        Record({Keys({KeyZ}), HeadlessInput(), Keys({KeyX})});
        std::vector<ReplayEntry> before(ReplayBuffer, ReplayBuffer + ReplayEntryCount);
        EXPECT_EQ(demo ? LoadDemoSlot(2) : SaveOrLoadReplaySlot(4, 1), -1);
        EXPECT_EQ(ReplayBuffer[0].flags, 0);
        // Only the stage word may differ from the copy taken before the load.
        before[0].flags = 0;
        EXPECT_EQ(std::memcmp(ReplayBuffer, before.data(), sizeof ReplayBuffer), 0) << "only the stage word changes";

        HeadlessSetInputScript(Idle(2));
        ReplayState = ReplayStateValue::StartPlayback;
        Frames(1);
        EXPECT_EQ(ReplayState, 0) << "nothing plays";

        fs::remove("replay/replay07.dat");
        const ReplaySlotInfo slotBefore = ReplayIndex[6];
        // The save reports 0, yet it writes no file and leaves slot 6's index entry as it was.
        EXPECT_EQ(SaveOrLoadReplaySlot(6, 0), 0);
        EXPECT_FALSE(fs::exists("replay/replay07.dat"));
        EXPECT_EQ(std::memcmp(&ReplayIndex[6], &slotBefore, sizeof slotBefore), 0);
    }
}

// A pipe in place of the index or a slot file counts as missing: opening
// the menu finds every slot empty and a load plays the missing-file cue,
// where reading it would wait for a writer that never comes.
TEST_F(ReplayTest, PipesInTheReplayFolderAreNotWaitedOn)
{
    Record(Idle(3));
    ASSERT_EQ(SaveOrLoadReplaySlot(1, 0), 0);
    fs::remove("replay/head.dat");
    fs::remove("replay/replay02.dat");
    ASSERT_EQ(mkfifo("replay/head.dat", 0644), 0);
    ASSERT_EQ(mkfifo("replay/replay02.dat", 0644), 0);
    alarm(60);   // a read that waits ends the test program here

    ReplayIndex[1].stage = 3;
    // The index load still returns 0 when head.dat is a pipe, and the slot it held reads as empty.
    EXPECT_EQ(SaveOrLoadReplayIndex(1), 0);
    EXPECT_EQ(ReplayIndex[1].stage, 0) << "the index reads as missing";
    ReplayIndex[1].stage = 3;
    const ReplayEntry kept = ReplayBuffer[0];
    // With the index entry set again, only the pipe in place of replay02.dat can make this load
    // fail.
    EXPECT_EQ(SaveOrLoadReplaySlot(1, 1), -1);
    EXPECT_EQ(ReplayBuffer[0].flags, kept.flags) << "the slot reads as missing";
    alarm(0);
    struct stat info;
    ASSERT_EQ(stat("replay/head.dat", &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the load's index rewrite leaves the pipe alone";
}

TEST_F(ReplayTest, AFullBufferStopsTheRecording)
{
    Record({HeadlessInput()});
    // Jump to the last entries and keep the input changing.
    ReplayEntryIndex = ReplayEntryCount - 2;
    // The cursor's entry is made a one-frame run of no input. The first Z then starts a new run in
    // the last entry, and the next change finds no room.
    ReplayBuffer[ReplayEntryIndex] = {0, 1, 0};
    std::vector<HeadlessInput> script;
    for (int i = 0; i < 6; i++) {
        script.push_back(i % 2 == 0 ? Keys({KeyZ}) : HeadlessInput());
    }
    HeadlessSetInputScript(script);
    Frames(6);
    // The last entry received the Z run; the change after it found the buffer full, which cleared
    // the stage word.
    EXPECT_EQ(ReplayBuffer[ReplayEntryCount - 1].flags, 0x10);
    EXPECT_EQ(ReplayBuffer[0].flags, 0) << "can no longer be saved";
    EXPECT_EQ(ReplayState, ReplayStateValue::Recording) << "the game goes on";
    EXPECT_EQ(SaveOrLoadReplaySlot(1, 0), 0);
    // The save returns 0 but writes nothing for a recording whose stage word is 0.
    EXPECT_FALSE(fs::exists("replay/replay02.dat"));
}

TEST_F(ReplayTest, DemoIndexNeverReachesTheReplayIndex)
{
    // A demo index with stage 7 in every slot shows that loading it and then saving the replay
    // index never copies it across.
    ReplaySlotInfo demo[ReplaySlotCount] = {};
    for (auto& info : demo) {
        info.stage = 7;
    }
    WriteTestFile("demo/head.dat", demo, sizeof demo);
    Record(Idle(2));
    LoadDemoIndex(1);
    EXPECT_EQ(DemoIndex[5].stage, 7);
    ASSERT_EQ(SaveOrLoadReplaySlot(2, 0), 0);
    const std::vector<unsigned char> head = ReadTestFile("replay/head.dat");
    ASSERT_EQ(head.size(), 1152u);
    // Slot 2's stage sits at 2 x 64 = 128; slot 0 was never saved.
    EXPECT_EQ(head[0], 0) << "slot 0 stays empty";
    EXPECT_EQ(head[128], 3);
    EXPECT_EQ(DemoIndex[2].stage, 7);
}

TEST_F(ReplayTest, DemoSlotsLoadThroughTheFileLayer)
{
    Record(Idle(4));
    // The recording's bytes are copied straight into a demo file, which has the same layout as a
    // saved slot.
    std::vector<unsigned char> bytes(reinterpret_cast<unsigned char*>(ReplayBuffer),
                                     reinterpret_cast<unsigned char*>(ReplayBuffer) + 120000);
    WriteTestFile("demo/replay02.dat", bytes.data(), bytes.size());
    ReplaySlotInfo demo[ReplaySlotCount] = {};
    demo[1].stage = 3;
    demo[2].stage = 3;
    WriteTestFile("demo/head.dat", demo, 64 * 3);   // a short index: the rest is empty
    LoadDemoIndex(1);
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    // Demo slot 1 reads demo/replay02.dat; the file's first run, four empty frames, lands in entry
    // 10.
    EXPECT_EQ(LoadDemoSlot(1), 0);
    EXPECT_EQ(ReplayBuffer[10].runLength, 4);
    // Demo slot 2 is marked in use, but demo/replay03.dat was never written.
    EXPECT_EQ(LoadDemoSlot(2), -1) << "missing file";
    EXPECT_EQ(LoadDemoSlot(3), -1) << "empty slot";
}

TEST_F(ReplayTest, PlaySettingsTravelWithTheReplay)
{
    // The settings at record time are stored with the replay; the player's own settings are
    // changed before the load.
    PitchInversion = 1;
    CutInDetail = 0;
    Record(Idle(3));
    ASSERT_EQ(SaveOrLoadReplaySlot(4, 0), 0);
    PitchInversion = 0;
    CutInDetail = 2;
    ASSERT_EQ(SaveOrLoadReplaySlot(4, 1), 0);
    EXPECT_EQ(CutInDetail, 0) << "in force for the stage start that follows the load";
    HeadlessSetInputScript(Idle(3));
    ReplayState = ReplayStateValue::StartPlayback;
    // After two playback frames, PitchInversion has the replay's value, 1.
    Frames(2);
    EXPECT_EQ(PitchInversion, 1);
    EXPECT_EQ(WaitForKeysReleased(), 0);
    EXPECT_EQ(PitchInversion, 1) << "a wait inside the playback keeps them";
    ReplayState = 0;
    // A frame with ReplayState 0 puts the player's own settings back: 0 and 2.
    Frames(1);
    EXPECT_EQ(PitchInversion, 0);
    EXPECT_EQ(CutInDetail, 2);
}

// Quitting or closing the volume overlay during a replay saves config.dat:
// it keeps the player's own play settings and difficulty.
TEST_F(ReplayTest, ConfigSavedDuringAReplayKeepsThePlayersSettings)
{
    // Word indices into config.dat, read as 4-byte ints.
    constexpr int DifficultyWord = 95;
    constexpr int PitchWord = 97;
    constexpr int StickWord = 98;
    constexpr int CutInWord = 99;
    auto savedWords = [] {
        EXPECT_EQ(SaveConfig(), 0);
        const std::vector<unsigned char> bytes = ReadTestFile("config.dat");
        std::vector<int> words(bytes.size() / 4);
        std::memcpy(words.data(), bytes.data(), words.size() * 4);
        return words;
    };
    PitchInversion = 1;
    StickMode = 1;
    CutInDetail = 0;
    Difficulty = 2;
    Record(Idle(3));
    ASSERT_EQ(SaveOrLoadReplaySlot(8, 0), 0);
    PitchInversion = 0;
    StickMode = 0;
    CutInDetail = 1;
    // The player's own values, which differ from the replay's in every field checked.
    Difficulty = 0;
    SavedDifficulty = 0;

    ASSERT_EQ(SaveOrLoadReplaySlot(8, 1), 0);
    ASSERT_EQ(CutInDetail, 0) << "the replay's settings are in force from the load";
    std::vector<int> words = savedWords();
    ASSERT_GT(words.size(), 99u);
    EXPECT_EQ(words[PitchWord], 0) << "after the load";
    EXPECT_EQ(words[StickWord], 0) << "after the load";
    EXPECT_EQ(words[CutInWord], 1) << "after the load";

    SavedDifficulty = Difficulty;   // as the replay menu starts it
    // Entry 1's run length, byte 16 of the file, holds the recorded difficulty, 2 here.
    Difficulty = ReplayBuffer[1].runLength;
    HeadlessSetInputScript(Idle(3));
    ReplayState = ReplayStateValue::StartPlayback;
    Frames(2);
    ASSERT_EQ(PitchInversion, 1);
    words = savedWords();
    EXPECT_EQ(words[PitchWord], 0) << "during the playback";
    EXPECT_EQ(words[StickWord], 0) << "during the playback";
    EXPECT_EQ(words[CutInWord], 1) << "during the playback";
    // Difficulty is now the replay's 2, yet config.dat gets the player's 0.
    EXPECT_EQ(words[DifficultyWord], 0) << "the player's difficulty";
    EXPECT_EQ(PitchInversion, 1) << "saving leaves the replay's settings in force";

    ReplayState = 0;
    Frames(1);
    PitchInversion = 1;   // the player's own change, with no replay in force
    words = savedWords();
    EXPECT_EQ(words[PitchWord], 1);
    EXPECT_EQ(words[CutInWord], 1);
}

TEST_F(ReplayTest, OldFilesWithoutSettingsPlayWithThePlayersOwn)
{
    Record(Idle(2));
    // Zeroed entries 2 and 3 stand for an older file that carries no settings.
    ReplayBuffer[2] = {0, 0, 0};
    ReplayBuffer[3] = {0, 0, 0};
    PitchInversion = 1;
    HeadlessSetInputScript(Idle(2));
    ReplayState = ReplayStateValue::StartPlayback;
    Frames(2);
    EXPECT_EQ(PitchInversion, 1);
}

TEST_F(ReplayTest, RealButtonsEndThePlaybackThroughF12)
{
    struct Case {
        const char* name;
        HeadlessInput input;
        bool ends;
    };
    // Z and C set F12's key state, which ends the playback. F4, Space, an arrow and no key leave
    // F12 alone.
    const std::vector<Case> cases = {
        {"Z", Keys({KeyZ}), true},
        {"C", Keys({KeyC}), true},
        {"F4, the pause button", Keys({KeyF4}), false},
        {"Space", Keys({KeySpace}), false},
        {"arrow", Keys({KeyLeft}), false},
        {"nothing", HeadlessInput(), false},
    };
    Record(Idle(10));
    for (const Case& c : cases) {
        // The first frame starts playback with nothing held; the case's key comes on the second
        // frame.
        HeadlessSetInputScript({HeadlessInput(), c.input});
        ReplayState = ReplayStateValue::StartPlayback;
        Frames(2);
        EXPECT_EQ(KeyboardState[KeyF12] == 1, c.ends) << c.name;
        // The recording is idle, so the played input is 0 whatever is held live.
        EXPECT_EQ(InputFlags, 0) << c.name << ": the recorded input replaces the live one";
    }
}

// A little game whose picture depends on the input and the random numbers.
struct TinyGame {
    int x = 160;
    int y = 120;

    // Each frame reads input, moves the square 3 pixels for each direction bit held, draws one
    // number for its width and colour, and returns the back buffer's hash. Any change in input or
    // in the random sequence changes some hash.
    uint64_t Frame()
    {
        ClearDrawQueue();
        ReadInputFrame();
        if (InputFlags & 0x2) x -= 3;
        if (InputFlags & 0x4) x += 3;
        if (InputFlags & 0x8) y -= 3;
        if (InputFlags & 0x1) y += 3;
        const int r = PickRandom(99);
        SelectDrawTarget(DrawTargetBackBuffer);
        ClearDrawTarget();
        DrawRectangle(x, y, x + 10 + r / 10, y + 10, MakeColour(r * 2, 255 - r, (InputFlags & 0x10) ? 255 : 40), 1);
        return HashSurface(BackBuffer());
    }
};

TEST_F(ReplayTest, APlaybackRepeatsTheRecordedGameExactly)
{
    // Z is held before recording starts, so the wait for release is part of the script.
    std::vector<HeadlessInput> held = {Keys({KeyZ}), Keys({KeyZ})};
    std::vector<HeadlessInput> game;
    for (int i = 0; i < 300; i++) {
        std::vector<int> keys;
        if ((i / 17) % 3 == 0) keys.push_back(KeyLeft);
        if ((i / 23) % 2 == 1) keys.push_back(KeyDown);
        if ((i / 5) % 4 == 1) keys.push_back(KeyZ);
        if (i % 50 == 7) keys.push_back(KeyX);
        game.push_back(Keys(keys));
    }
    // The stage select waits for release, then recording starts.
    std::vector<HeadlessInput> script = held;
    script.push_back(HeadlessInput());
    script.insert(script.end(), game.begin(), game.end());
    HeadlessSetInputScript(script);
    // Recording seeds from this clock. The playback runs under a different clock and must take the
    // seed from the file instead.
    HeadlessSetClock(4242);
    ASSERT_EQ(WaitForKeysReleased(), 0);
    ReplayState = ReplayStateValue::StartRecording;
    TinyGame recorded;
    std::vector<uint64_t> recordedHashes;
    for (size_t i = 0; i < game.size(); i++) {
        recordedHashes.push_back(recorded.Frame());
    }
    ASSERT_EQ(SaveOrLoadReplaySlot(5, 0), 0);

    // Buffer and index are wiped and read back from disk, so the playback uses only what the files
    // hold.
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    ASSERT_EQ(SaveOrLoadReplayIndex(1), 0);
    ASSERT_EQ(SaveOrLoadReplaySlot(5, 1), 0);
    HeadlessSetClock(99999);
    // Live input is idle, so every move must come from the recording.
    HeadlessSetInputScript(Idle(400));
    ASSERT_EQ(WaitForKeysReleased(), 0);
    ReplayState = ReplayStateValue::StartPlayback;
    TinyGame played;
    int warnings = 0;
    for (size_t i = 0; i < game.size(); i++) {
        // Equal hashes frame by frame mean the same input and the same draws.
        ASSERT_EQ(played.Frame(), recordedHashes[i]) << "frame " << i;
        warnings += CheckWarningQueued() ? 1 : 0;
        ASSERT_EQ(KeyboardState[KeyF12], 0) << "frame " << i;
    }
    EXPECT_EQ(warnings, 0);
}

TEST_F(ReplayTest, ADrawOutOfStepShowsTheWarningAndPlaysOn)
{
    Record({Keys({KeyZ}), HeadlessInput(), Keys({KeyZ})});
    HeadlessSetInputScript(Idle(3));
    ReplayState = ReplayStateValue::StartPlayback;
    Frames(1);
    EXPECT_FALSE(CheckWarningQueued());
    PickRandom(255);   // a draw the recording did not make
    // The extra draw shifts this frame's draw away from its recorded check.
    Frames(1);
    EXPECT_TRUE(CheckWarningQueued());
    EXPECT_EQ(ReplayState, ReplayStateValue::Playing);
}

// The number of raw outputs the generator has given since SeedRandom(seed),
// found by looking its next output up in a fresh generator's sequence; -1
// when not found within limit draws. Uses up the generator's state.
int DrawsSinceSeed(int seed, int limit = 5000)
{
    // The next output is taken first; reseeding then replays the sequence from its start until
    // that output is found.
    const std::uint32_t next = DrawRandomOutput();
    SeedRandom(seed);
    for (int n = 0; n < limit; n++) {
        if (DrawRandomOutput() == next) {
            return n;
        }
    }
    return -1;
}

// A window-mode key pressed during a recorded game waits for release: its
// steps draw numbers that the recording does not hold. The same wait at the
// same point of the playback draws as many, so the playback stays in step.
TEST_F(ReplayTest, AWaitDrawsAsManyNumbersInTheRecordingAsInItsPlayback)
{
    // Z twice then release before the wait, X twice then release inside it, Left then release
    // after it.
    const std::vector<HeadlessInput> before = {Keys({KeyZ}), Keys({KeyZ}), HeadlessInput()};
    const std::vector<HeadlessInput> wait = {Keys({KeyX}), Keys({KeyX}), HeadlessInput()};
    const std::vector<HeadlessInput> after = {Keys({KeyLeft}), HeadlessInput()};
    const int frames = static_cast<int>(before.size() + after.size());
    const int waitSteps = static_cast<int>(wait.size());

    std::vector<HeadlessInput> script = before;
    script.insert(script.end(), wait.begin(), wait.end());
    script.insert(script.end(), after.begin(), after.end());
    HeadlessSetClock(31337);
    HeadlessSetInputScript(script);
    ReplayState = ReplayStateValue::StartRecording;
    Frames(static_cast<int>(before.size()));
    // Runs between recorded frames; its three input reads are not stored as runs.
    ASSERT_EQ(WaitForKeysReleased(), 0);
    EXPECT_EQ(ReplayState, ReplayStateValue::Recording);
    Frames(static_cast<int>(after.size()));
    // Entry 0's run length is the seed, here the clock value 31337.
    const int seed = ReplayBuffer[0].runLength;

    // The held X of the wait is not recorded; the checks of the frames after
    // it come after the wait's draws.
    SeedRandom(seed);
    std::vector<int> draws;
    for (int i = 0; i < frames + waitSteps; i++) {
        draws.push_back(PickRandom(255));
    }
    // Frames 0 to 2 draw numbers 0 to 2, the wait's three steps draw 3 to 5, and the two frames
    // after draw 6 and 7, so the Left run's check is draws[6].
    const ReplayEntry expected[] = {
        {0x10, 2, draws[0]}, {0, 1, draws[2]}, {0x2, 1, draws[6]}, {0, 1, draws[7]}, {0, 0, 0}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(ReplayBuffer[10 + i].flags, expected[i].flags) << "entry " << 10 + i;
        EXPECT_EQ(ReplayBuffer[10 + i].runLength, expected[i].runLength) << "entry " << 10 + i;
        EXPECT_EQ(ReplayBuffer[10 + i].check, expected[i].check) << "entry " << 10 + i;
    }

    // The playback: nothing real pressed in its frames, the same wait.
    std::vector<HeadlessInput> playScript = Idle(static_cast<int>(before.size()));
    playScript.insert(playScript.end(), wait.begin(), wait.end());
    const std::vector<HeadlessInput> idleAfter = Idle(static_cast<int>(after.size()));
    playScript.insert(playScript.end(), idleAfter.begin(), idleAfter.end());
    HeadlessSetClock(90000);
    HeadlessSetInputScript(playScript);
    ReplayState = ReplayStateValue::StartPlayback;
    // Played flags per frame: two Z frames, a release, Left, a release. The wait's X is not among
    // them.
    const int playedFlags[] = {0x10, 0x10, 0, 0x2, 0};
    int frame = 0;
    auto playFrames = [&](int n) {
        for (int i = 0; i < n; i++, frame++) {
            Frames(1);
            EXPECT_EQ(ReplayState, ReplayStateValue::Playing) << "frame " << frame;
            EXPECT_EQ(InputFlags, playedFlags[frame]) << "frame " << frame;
            EXPECT_FALSE(CheckWarningQueued()) << "frame " << frame;
            EXPECT_EQ(KeyboardState[KeyF12], 0) << "frame " << frame;
        }
    };
    playFrames(static_cast<int>(before.size()));
    ASSERT_EQ(WaitForKeysReleased(), 0);
    EXPECT_EQ(ReplayState, ReplayStateValue::Playing);
    // Playback frames read live input too, so the count is the three frames plus the wait's three
    // steps.
    EXPECT_EQ(HeadlessInputReads(), static_cast<int>(before.size()) + waitSteps);
    playFrames(static_cast<int>(after.size()));
    // Five frames plus three wait steps make eight draws since the seed, the same number as in the
    // recording.
    EXPECT_EQ(DrawsSinceSeed(seed), frames + waitSteps) << "the playback's draws";
}

// Every failure of the replay files with the cues it plays: 2 saved, 6 the
// replay error, 12 a missing file.
TEST_F(ReplayTest, FailuresPlayTheirCues)
{
    // The effects of the generated assets, so the cues have handles.
    const fs::path here = fs::current_path();
    // Handles come from the generated assets' folder, and the working folder is restored straight
    // after.
    fs::current_path(ZV_ASSET_DIR);
    LoadSoundEffects();
    fs::current_path(here);
    for (int cue : {SoundId::ReplaySaved, SoundId::ReplayError, SoundId::HitDamage}) {
        ASSERT_NE(SoundEffectHandles[cue], -1) << cue;
    }

    Record(Idle(3));
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 0), 0);
    const std::vector<unsigned char> good = ReadTestFile("replay/replay01.dat");
    const std::vector<ReplayEntry> recording(ReplayBuffer, ReplayBuffer + ReplayEntryCount);
    std::vector<unsigned char> version101 = good;
    version101[12] = 101;
    const std::vector<unsigned char> headerAndRun(good.begin(), good.begin() + 132);
    const std::vector<unsigned char> belowHeader(good.begin(), good.begin() + 100);

    auto putSlotFile = [](int slot, const std::vector<unsigned char>& bytes) {
        char name[32];
        std::snprintf(name, sizeof name, "replay/replay%02d.dat", slot + 1);
        WriteTestFile(name, bytes);
    };
    auto putDemoFile = [](int slot, const std::vector<unsigned char>& bytes) {
        char name[32];
        std::snprintf(name, sizeof name, "demo/replay%02d.dat", slot + 1);
        WriteTestFile(name, bytes);
    };

    // A cue that still sounds is not started again.
    auto stopCues = [] {
        for (int handle : SoundEffectHandles) {
            StopSoundHandle(handle);
        }
    };

    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<int()> call;
        int result;
        std::vector<int> cues;
        std::function<void()> check = [] {};
    };
    // Every case uses slot 4, whose files are replay/replay05.dat and demo/replay05.dat.
    const int slot = 4;
    const std::vector<Case> cases = {
        {"save", [] {}, [] { return SaveOrLoadReplaySlot(slot, 0); }, 0, {SoundId::ReplaySaved}},
        {"save with nothing recorded", [] { ReplayBuffer[0].flags = 0; },
         [] { return SaveOrLoadReplaySlot(slot, 0); }, 0, {SoundId::ReplayError},
         [] { EXPECT_FALSE(fs::exists("replay/replay05.dat")); }},
        {"save to a file that cannot be written",
         [&] {
             putSlotFile(slot, good);
             // Read-only, so the expected cues are the saved cue followed by the error cue, and
             // the file keeps its bytes.
             ASSERT_EQ(chmod("replay/replay05.dat", 0444), 0);
         },
         [] { return SaveOrLoadReplaySlot(slot, 0); }, 0, {SoundId::ReplaySaved, SoundId::ReplayError},
         [&] { EXPECT_EQ(ReadTestFile("replay/replay05.dat"), good) << "the protected file is left alone"; }},
        {"load", [&] { putSlotFile(slot, good); }, [] { return SaveOrLoadReplaySlot(slot, 1); }, 0, {}},
        {"load of an empty slot", [&] { ReplayIndex[slot].stage = 0; },
         [] { return SaveOrLoadReplaySlot(slot, 1); }, -1, {SoundId::ReplayError}},
        {"load of a missing file", [] {}, [] { return SaveOrLoadReplaySlot(slot, 1); }, -1,
         {SoundId::HitDamage}},
        {"load of version 101", [&] { putSlotFile(slot, version101); },
         [] { return SaveOrLoadReplaySlot(slot, 1); }, -1, {SoundId::ReplayError}},
        {"save right after a load of version 101",
         [&] {
             putSlotFile(slot, version101);
             // A load of version 101 leaves the stage word 0, so the save that follows refuses.
             SaveOrLoadReplaySlot(slot, 1);
             stopCues();
         },
         [] { return SaveOrLoadReplaySlot(slot, 0); }, 0, {SoundId::ReplayError},
         [&] { EXPECT_EQ(ReadTestFile("replay/replay05.dat"), version101) << "the slot keeps its file"; }},
        {"load of a short file holding the header and a run", [&] { putSlotFile(slot, headerAndRun); },
         [] { return SaveOrLoadReplaySlot(slot, 1); }, 0, {}},
        {"load of a file shorter than its header", [&] { putSlotFile(slot, belowHeader); },
         [] { return SaveOrLoadReplaySlot(slot, 1); }, -1, {SoundId::ReplayError}},
        {"demo load", [&] { putDemoFile(slot, good); }, [] { return LoadDemoSlot(slot); }, 0, {}},
        {"demo load of an empty slot", [&] { DemoIndex[slot].stage = 0; }, [] { return LoadDemoSlot(slot); },
         -1, {SoundId::ReplayError}},
        {"demo load of a missing file", [] {}, [] { return LoadDemoSlot(slot); }, -1, {SoundId::HitDamage}},
        {"demo load of version 101", [&] { putDemoFile(slot, version101); }, [] { return LoadDemoSlot(slot); },
         -1, {SoundId::ReplayError}},
    };
    HeadlessRecordSoundCalls(true);
    for (const Case& c : cases) {
        fs::remove("replay/replay05.dat");
        fs::remove("demo/replay05.dat");
        // Each case starts from the same recording, with both slot-4 index entries in use and no
        // slot file.
        std::memcpy(ReplayBuffer, recording.data(), recording.size() * sizeof(ReplayEntry));
        ReplayIndex[slot].stage = 3;
        DemoIndex[slot].stage = 3;
        stopCues();
        c.prepare();
        // Only calls made by the case's call are kept; those from the preparation are cleared
        // here.
        HeadlessClearSoundCalls();
        EXPECT_EQ(c.call(), c.result) << c.name;
        std::vector<int> cues;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            if (call.name == "PlaySoundHandle") {
                // Turns a played handle back into its cue by its position in SoundEffectHandles; a
                // handle not found there gives SoundIdCount.
                const int* id = std::find(SoundEffectHandles, SoundEffectHandles + SoundIdCount, call.a);
                cues.push_back(static_cast<int>(id - SoundEffectHandles));
            }
        }
        EXPECT_EQ(cues, c.cues) << c.name;
        c.check();
    }
    HeadlessRecordSoundCalls(false);
    std::fill(SoundEffectHandles, SoundEffectHandles + SoundIdCount, -1);
}

}  // namespace
