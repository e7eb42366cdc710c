// The effect table, the music slot and the volume overlay, observed through
// the recorded platform sound calls of the headless backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/scroll_state.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"
#include "stages/stage_music.h"
#include "support/test_support.h"

namespace {

// Counts every recorded call with this name since recording began in SetUp or since the last
// HeadlessClearSoundCalls, so a test clears first when it wants only the calls of one step.
int CountCalls(const char* name)
{
    const auto& calls = HeadlessSoundCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [name](const HeadlessSoundCall& c) { return c.name == name; }));
}

// Returns the nth match counting from zero, or nullptr when there are fewer matches. nth is
// decremented only on a matching name, so nth = 1 skips the first match and returns the second.
const HeadlessSoundCall* FindCall(const char* name, int nth = 0)
{
    for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
        if (call.name == name && nth-- == 0) {
            return &call;
        }
    }
    return nullptr;
}

// Each test starts from a fresh headless platform, with every handle empty and every volume and
// fade at a known value, so no test depends on one that ran before.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        // The music and effect paths are relative, so they load only while the working folder is
        // the asset folder.
        ASSERT_EQ(chdir(ZV_ASSET_DIR), 0);
        // -1 marks an empty handle; the effect test expects ids without a file to keep it after
        // loading.
        std::fill(MusicHandles, MusicHandles + MusicHandleCount, -1);
        std::fill(SoundEffectHandles, SoundEffectHandles + SoundIdCount, -1);
        std::fill(MusicUnlocked, MusicUnlocked + MusicIdCount, 0);
        std::fill(MusicLoopPoints, MusicLoopPoints + MusicIdCount, 0);
        // Tracks 1, 5 and 7 get the same loop points as the defaults table in
        // EveryTrackLoadsAndRunsPastItsLoopPoint; the track 7 test expects 18287 in its
        // SetSoundLoopStart call.
        MusicLoopPoints[1] = 23776;
        MusicLoopPoints[5] = 13032;
        MusicLoopPoints[7] = 18287;
        PendingMusicRequest = -1;
        // Level and target both at the full value means no fade is running, so PlayMusicTrack
        // accepts requests at once.
        MusicFadeLevel = MusicFadeTarget = FullMusicFade;
        VolumeOverlayTimer = 0;
        MusicVolume = 15;
        SoundEffectVolume = 15;
        ReplayState = 0;
        ScrollState = ScrollStateRecord{};
        std::memset(KeyboardState, 0, sizeof KeyboardState);
        // Recording is switched on last, so a test sees only the calls it causes.
        HeadlessRecordSoundCalls(true);
    }

    void TearDown() override
    {
        HeadlessRecordSoundCalls(false);
        ShutDownPlatform();
    }

    // The stage controller's way of loading the stage theme or the bonus theme.
    int LoadSlotZero(const char* file, int position, int loopMs)
    {
        // The old slot-zero handle is freed first; in a fresh fixture it is still -1.
        DeleteSoundHandle(MusicHandles[0]);
        SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
        MusicHandles[0] = LoadSoundFile(file, 3, -1);
        // Position and loop start are set on the handle before PlayMusicTrack runs, which plays
        // the stage and bonus themes from wherever this left them.
        SetSoundPlayPosition(position, MusicHandles[0]);
        SetSoundLoopStart(loopMs, MusicHandles[0]);
        return MusicHandles[0];
    }
};

TEST_F(SoundTest, LoadsEveryEffectWithTheLoopedOneLoopingFromOneSecond)
{
    // A value that differs from the fixture's 15, so the first SetSoundVolume call can be told
    // apart.
    SoundEffectVolume = 80;
    LoadSoundEffects();
    int loaded = 0;
    for (int id = 0; id < SoundIdCount; id++) {
        if (SoundEffectFiles[id] != nullptr) {
            EXPECT_GT(SoundEffectHandles[id], 0) << SoundEffectFiles[id];
            loaded++;
        } else {
            EXPECT_EQ(SoundEffectHandles[id], -1) << id;
        }
    }
    EXPECT_EQ(loaded, 69);
    EXPECT_EQ(CountCalls("SetSoundLoopStart"), 1);
    const HeadlessSoundCall* loop = FindCall("SetSoundLoopStart");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->a, 1000);
    EXPECT_EQ(loop->b, SoundEffectHandles[SoundId::Boss13Loop]);
    // 2 * 44100 is two seconds of samples at 44.1 kHz, so the 1000 ms loop start lies inside the
    // sound.
    EXPECT_GE(HeadlessSoundLength(SoundEffectHandles[SoundId::Boss13Loop]), 2 * 44100);
    // Every handle gets the effect volume, the empty ids included.
    EXPECT_EQ(CountCalls("SetSoundVolume"), SoundIdCount);
    EXPECT_EQ(FindCall("SetSoundVolume")->a, 80);

    // A second load releases the first set.
    int first = SoundEffectHandles[SoundId::ShotFired];
    LoadSoundEffects();
    // A deleted handle answers -1 from IsSoundPlaying, which shows the earlier set was released
    // rather than kept beside the new one.
    EXPECT_EQ(IsSoundPlaying(first), -1);
    EXPECT_GT(SoundEffectHandles[SoundId::ShotFired], 0);
}

TEST_F(SoundTest, EveryTrackLoadsAndRunsPastItsLoopPoint)
{
    // Default loop points in milliseconds, indexed by music id; id 0 is silence and has no file.
    const int defaults[MusicIdCount] = {0,     23776, 3280,  0,     0,     13032, 12949, 18287,
                                        10020, 29394, 49555, 18978, 34591, 9945,  21194, 25628,
                                        52306, 9753,  11637, 29368, 6671,  6571,  9669};
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    for (int id = 1; id <= 22; id++) {
        int handle = LoadSoundFile(MusicFiles[id], 3, -1);
        ASSERT_GT(handle, 0) << MusicFiles[id];
        // The loop point is converted to samples and one second is added. The int64_t is needed:
        // for id 16, 52306 * 44100 = 2306694600, beyond INT_MAX; divided by 1000 and plus 44100 it
        // gives 2350794.
        EXPECT_GT(HeadlessSoundLength(handle), int64_t{defaults[id]} * 44100 / 1000 + 44100) << MusicFiles[id];
        if (id == MusicId::StageTheme) {
            // The latest start position must leave at least five seconds of the stage theme to
            // play.
            EXPECT_GE(HeadlessSoundLength(handle), MainThemeStartPositions[MainThemeStartCount - 1] + 5 * 44100);
        }
        DeleteSoundHandle(handle);
    }
}

TEST_F(SoundTest, ARequestDuringAFadeIsRefusedUntilTheFadeEnds)
{
    // A fade-out halfway down; a running fade refuses new requests.
    MusicFadeLevel = 40;
    MusicFadeTarget = 0;
    PendingMusicRequest = 7;
    // The refusal returns -1 and leaves the pending request, the fade level and the platform
    // untouched.
    EXPECT_EQ(PlayMusicTrack(7, 0), -1);
    EXPECT_EQ(PendingMusicRequest, 7);
    EXPECT_EQ(MusicFadeLevel, 40);
    EXPECT_TRUE(HeadlessSoundCalls().empty());
    // The fade moves 2 per update (100 to 0 in fifty steps), so 20 updates take 40 to 0.
    for (int i = 0; i < 20; i++) {
        UpdateMusicFade();
    }
    EXPECT_EQ(MusicFadeLevel, 0);

    HeadlessClearSoundCalls();
    // With the fade at its target the pending request is accepted; acceptance clears the request
    // and restores full fade.
    ASSERT_EQ(PlayMusicTrack(PendingMusicRequest, 0), 0);
    int handle = MusicHandles[0];
    ASSERT_GT(handle, 0);
    EXPECT_EQ(PendingMusicRequest, -1);
    EXPECT_EQ(MusicFadeLevel, 100);
    EXPECT_EQ(MusicFadeTarget, 100);
    EXPECT_EQ(FindCall("LoadSoundFile")->path, "music\\ZV_BOSS03.ogg");
    EXPECT_EQ(FindCall("SetSoundLoopStart")->a, 18287);
    const HeadlessSoundCall* play = FindCall("PlaySoundHandle");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->a, handle);
    // A looping request (second argument 0) starts with PlayLoop from position 0.
    EXPECT_EQ(play->b, SoundPlayType::PlayLoop);
    EXPECT_EQ(play->c, 0);
    EXPECT_EQ(IsSoundPlaying(handle), 1);
    EXPECT_EQ(HeadlessSoundPosition(handle), 0);
    // A normal request outside replay marks the track as heard.
    EXPECT_EQ(MusicUnlocked[7], 1);
}

TEST_F(SoundTest, StopIsAcceptedDuringAFade)
{
    ASSERT_EQ(PlayMusicTrack(5, 0), 0);
    int handle = MusicHandles[0];
    // One update moves the fade to 98, so the fade is still running when the stop request arrives.
    StartMusicFadeOut();
    UpdateMusicFade();
    PendingMusicRequest = 6;
    // -1 is a stop request and is not refused by the fade; it clears the pending request and
    // resets the fade to full.
    EXPECT_EQ(PlayMusicTrack(-1, 1), 0);
    EXPECT_EQ(PendingMusicRequest, -1);
    EXPECT_EQ(MusicFadeLevel, 100);
    EXPECT_EQ(MusicFadeTarget, 100);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    EXPECT_EQ(MusicHandles[0], handle) << "stopping frees nothing";
}

TEST_F(SoundTest, SilenceStopsTheMusicAndKeepsTheStoppedHandle)
{
    ASSERT_EQ(PlayMusicTrack(5, 0), 0);
    int handle = MusicHandles[0];
    HeadlessClearSoundCalls();
    // Id 0 stops the current handle without loading or playing anything, and the stopped handle
    // stays in slot zero.
    EXPECT_EQ(PlayMusicTrack(0, 0), 0);
    EXPECT_EQ(MusicHandles[0], handle);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    const auto& calls = HeadlessSoundCalls();
    // Exactly one StopSoundHandle call, and it must succeed.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const HeadlessSoundCall& c) { return c.name == "StopSoundHandle" && c.result == 0; }),
              1);
    EXPECT_EQ(CountCalls("PlaySoundHandle"), 0);
    EXPECT_EQ(CountCalls("LoadSoundFile"), 0);
}

TEST_F(SoundTest, StageAndBonusThemesPlaySlotZeroAsTheirRequesterLeftIt)
{
    struct Case {
        int musicId;
        const char* file;
        int position;
    } cases[] = {
        {MusicId::StageTheme, "music\\ZV_main.ogg", MainThemeStartPositions[2]},
        {MusicId::StageTheme, "music\\ZV_main.ogg", MainThemeStartPositions[4]},
        {MusicId::BonusTheme, "music\\ZV_bonus.ogg", 0},
    };
    for (const Case& c : cases) {
        // Each case reloads slot zero with its own file and position.
        int handle = LoadSlotZero(c.file, c.position, 23776);
        ASSERT_GT(handle, 0) << c.file;
        HeadlessClearSoundCalls();
        // For the stage and bonus themes PlayMusicTrack loads nothing; it plays the handle already
        // in slot zero.
        EXPECT_EQ(PlayMusicTrack(c.musicId, 0), 0);
        EXPECT_EQ(CountCalls("LoadSoundFile"), 0);
        EXPECT_EQ(MusicHandles[0], handle);
        EXPECT_EQ(IsSoundPlaying(handle), 1);
        // The play keeps the position set by LoadSlotZero instead of rewinding to zero.
        EXPECT_EQ(HeadlessSoundPosition(handle), c.position);
        EXPECT_EQ(MusicUnlocked[c.musicId], 0) << "ids 1 and 2 are marked by their requesters";
    }
}

TEST_F(SoundTest, HeardFlagsFollowReplayPlayback)
{
    struct Case {
        int musicId;
        int replayState;
        int once;
        int heard;
    } cases[] = {
        {5, 0, 0, 1},  {22, 0, 0, 1}, {5, 20, 0, 0}, {12, 25, 0, 0},
        {3, 0, 1, 1},  {3, 20, 1, 1}, {4, 20, 1, 1},
    };
    for (const Case& c : cases) {
        // Flags are cleared each case so a flag left by an earlier case cannot satisfy the next
        // one.
        std::fill(MusicUnlocked, MusicUnlocked + MusicIdCount, 0);
        ReplayState = c.replayState;
        HeadlessClearSoundCalls();
        ASSERT_EQ(PlayMusicTrack(c.musicId, c.once), 0) << c.musicId;
        EXPECT_EQ(MusicUnlocked[c.musicId], c.heard) << c.musicId << " in replay state " << c.replayState;
        // once = 0 plays with PlayLoop and once = 1 with PlayBackground.
        EXPECT_EQ(FindCall("PlaySoundHandle")->b, c.once == 0 ? SoundPlayType::PlayLoop : SoundPlayType::PlayBackground);
        if (c.musicId <= 4) {
            EXPECT_EQ(CountCalls("SetSoundLoopStart"), 0) << "ranking and epilogue set no loop start";
        }
    }
}

TEST_F(SoundTest, AFailedLoadClearsTheRequestAndPlaysNothing)
{
    // Hide the ranking theme by working in a folder without it.
    char folder[] = "/tmp/zv_sound_XXXXXX";
    // mkdtemp replaces the XXXXXX in place and creates a unique empty folder.
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    PendingMusicRequest = 3;
    // The load fails, so the call returns -1, clears the pending request, leaves slot zero at -1
    // and does not mark the track.
    EXPECT_EQ(PlayMusicTrack(3, 1), -1);
    EXPECT_EQ(PendingMusicRequest, -1);
    EXPECT_EQ(MusicHandles[0], -1);
    EXPECT_EQ(MusicUnlocked[3], 0);
    EXPECT_EQ(CountCalls("PlaySoundHandle"), 0);
    // The folder is left before removing it; rmdir succeeds because nothing was written there.
    ASSERT_EQ(chdir(ZV_ASSET_DIR), 0);
    rmdir(folder);
}

TEST_F(SoundTest, MusicVolumeFollowsTheFadeLevel)
{
    struct Case {
        int volume;
        int fade;
        int applied;
    } cases[] = {{15, 50, 7}, {15, 100, 15}, {255, 1, 2}, {200, 0, 0}};
    for (const Case& c : cases) {
        MusicFadeLevel = c.fade;
        HeadlessClearSoundCalls();
        ApplyMusicVolume(c.volume);
        ASSERT_EQ(CountCalls("SetSoundVolume"), MusicHandleCount);
        for (int i = 0; i < MusicHandleCount; i++) {
            EXPECT_EQ(FindCall("SetSoundVolume", i)->a, c.applied) << c.volume << " at " << c.fade;
        }
    }
}

TEST_F(SoundTest, DamagedVolumesAreClampedWhereTheyAreUsed)
{
    ASSERT_EQ(PlayMusicTrack(5, 0), 0);
    // Beyond int when multiplied by the fade level: must neither overflow nor wrap.
    MusicVolume = INT_MAX;
    ApplyMusicVolume(MusicVolume);
    EXPECT_EQ(MusicVolume, INT_MAX) << "taken as it is until the overlay shows";
    MusicVolume = -500;
    ApplyMusicVolume(MusicVolume);
    SoundEffectVolume = 4000;
    ApplySoundEffectVolume();

    // F7 lowers the effect volume. The overlay clamps both volumes to 0..255 after the step: 4000
    // lowered to 3999 ends at 255, and -500 ends at 0.
    KeyboardState[KeyF7] = 1;
    UpdateVolumeOverlay();
    EXPECT_EQ(MusicVolume, 0);
    EXPECT_EQ(SoundEffectVolume, 255);
}

TEST_F(SoundTest, AFadeTakesFiftyStepsAndSnapsTheLastOne)
{
    StartMusicFadeOut();
    int steps = 0;
    // The cap of 100 steps stops the loop even if the fade never arrives.
    while (MusicFadeLevel != MusicFadeTarget && steps < 100) {
        UpdateMusicFade();
        steps++;
        if (MusicFadeLevel != 0) {
            // Requests are refused at every nonzero level; at level 0 the loop has already ended,
            // so it never asks then.
            EXPECT_EQ(PlayMusicTrack(5, 0), -1);
        }
    }
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(MusicFadeLevel, 0);
    HeadlessClearSoundCalls();
    UpdateMusicFade();
    // Once the level equals the target, an update makes no SetSoundVolume call.
    EXPECT_EQ(CountCalls("SetSoundVolume"), 0) << "an idle fade does not reapply the volume";

    // One step of 2 would take 1 to -1 and 99 to 101; the last step lands exactly on the target
    // instead.
    MusicFadeLevel = 1;
    MusicFadeTarget = 0;
    UpdateMusicFade();
    EXPECT_EQ(MusicFadeLevel, 0);
    MusicFadeLevel = 99;
    MusicFadeTarget = 100;
    UpdateMusicFade();
    EXPECT_EQ(MusicFadeLevel, 100);
}

TEST_F(SoundTest, PositionalEffectsAreHeardOnlyInsideTheCameraWindow)
{
    LoadSoundEffects();
    struct Case {
        int cameraX, cameraY, x, y;
        bool heard;
    } cases[] = {
        {0, 0, -10, 500, false}, {0, 0, -9, 500, true},   {0, 0, 2559, 500, true}, {0, 0, 2560, 500, false},
        {0, 0, 500, -10, false}, {0, 0, 500, -9, true},   {0, 0, 500, 1919, true}, {0, 0, 500, 1920, false},
        {300, -40, 289, 0, false}, {300, -40, 291, -49, true}, {300, -40, 2859, 1879, true},
        {300, -40, 2860, 0, false},
    };
    for (const Case& c : cases) {
        ScrollState.cameraX = c.cameraX;
        ScrollState.cameraY = c.cameraY;
        HeadlessClearSoundCalls();
        PlaySoundEffect(SoundId::ShotFired, c.x, c.y, 10, 10);
        EXPECT_EQ(CountCalls("PlaySoundHandle"), c.heard ? 1 : 0)
            << "camera (" << c.cameraX << ", " << c.cameraY << ") at (" << c.x << ", " << c.y << ")";
    }
    HeadlessClearSoundCalls();
    ScrollState.cameraX = 100000;
    // With w = -1 the position is ignored, so even a camera far away hears it.
    PlaySoundEffect(SoundId::ShotFired, -1, -1, -1, -1);
    EXPECT_EQ(CountCalls("PlaySoundHandle"), 1) << "w = -1 is always heard";
}

TEST_F(SoundTest, EffectsWithoutAFileOrOutsideTheTablePlayNothing)
{
    LoadSoundEffects();
    HeadlessClearSoundCalls();
    // Id 20 has no file: the play is still attempted on handle -1 and fails with -1.
    PlaySoundEffect(20, -1, -1, -1, -1);
    const HeadlessSoundCall* play = FindCall("PlaySoundHandle");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->a, -1);
    EXPECT_EQ(play->result, -1);
    HeadlessClearSoundCalls();
    // Ids outside the table make no platform call.
    PlaySoundEffect(100, -1, -1, -1, -1);
    PlaySoundEffect(-1, -1, -1, -1, -1);
    EXPECT_EQ(CountCalls("PlaySoundHandle"), 0);
}

TEST_F(SoundTest, PendingHitSoundsPlayAndClearTheirRequest)
{
    LoadSoundEffects();
    struct Case {
        int reaction, block, damage;
        int played;       // SoundId or -1
        int reactionAfter;
    } cases[] = {
        {1, SoundId::HitNoDamage, SoundId::HitDamage, SoundId::HitNoDamage, 0},
        {2, SoundId::HitNoDamage, SoundId::HitDamage, SoundId::HitDamage, 0},
        {2, SoundId::HitNoDamage, -1, -1, 0},
        {1, -1, SoundId::HitDamage, -1, 0},
        {3, SoundId::HitNoDamage, SoundId::HitDamage, -1, 3},
        {0, SoundId::HitNoDamage, SoundId::HitDamage, -1, 0},
    };
    for (const Case& c : cases) {
        // Each case resets the object so fields from the previous case do not carry over.
        ObjectPool[5] = GameObject{};
        ObjectPool[5].hitReaction = c.reaction;
        ObjectPool[5].blockSound = c.block;
        ObjectPool[5].damageSound = c.damage;
        HeadlessClearSoundCalls();
        PlayPendingSoundEffect(5);
        EXPECT_EQ(ObjectPool[5].hitReaction, c.reactionAfter) << c.reaction;
        if (c.played == -1) {
            EXPECT_EQ(CountCalls("PlaySoundHandle"), 0) << c.reaction;
        } else {
            ASSERT_EQ(CountCalls("PlaySoundHandle"), 1) << c.reaction;
            EXPECT_EQ(FindCall("PlaySoundHandle")->a, SoundEffectHandles[c.played]);
        }
    }
    ObjectPool[5] = GameObject{};
    // Indices outside the pool must be ignored; the test checks only that nothing fails.
    PlayPendingSoundEffect(-1);
    PlayPendingSoundEffect(ObjectPoolSize);
}

// The overlay saves the settings into the working folder: run it in a folder
// of its own.
class VolumeOverlayTest : public SoundTest {
protected:
    void SetUp() override
    {
        // The base SetUp moves into the asset folder; the overlay then moves out of it so its
        // saves land in the new folder.
        SoundTest::SetUp();
        // mkdtemp rewrites the buffer in place, so the template is copied in fresh each run.
        std::strcpy(folder, "/tmp/zv_overlay_XXXXXX");
        ASSERT_NE(mkdtemp(folder), nullptr);
        ASSERT_EQ(chdir(folder), 0);
    }

    void TearDown() override
    {
        // Both files a save may leave are removed so that rmdir finds the folder empty.
        std::remove(SavedFile().c_str());
        std::remove((std::string(folder) + "/playdata.dat").c_str());
        ASSERT_EQ(chdir(ZV_ASSET_DIR), 0);
        rmdir(folder);
        SoundTest::TearDown();
    }

    std::string SavedFile() const { return std::string(folder) + "/config.dat"; }

    bool Saved() const { return access(SavedFile().c_str(), F_OK) == 0; }

    // Runs frames of the overlay with the given key held, counting saves.
    int RunFrames(int frames, int key)
    {
        int saves = 0;
        for (int i = 0; i < frames; i++) {
            // The keyboard is cleared every frame, so the key is held only for these frames and a
            // key of 0 means nothing held.
            std::memset(KeyboardState, 0, sizeof KeyboardState);
            if (key != 0) {
                KeyboardState[key] = 1;
            }
            UpdateVolumeOverlay();
            if (Saved()) {
                saves++;
                // The saved file is deleted after it is counted, so a later save shows up as a new
                // file.
                std::remove(SavedFile().c_str());
            }
        }
        return saves;
    }

    // The pitch is counted in pixels, and the mask drops the top byte so only the colour is
    // compared.
    uint32_t Pixel(int x, int y) { return BackBuffer().pixels[y * BackBuffer().pitch + x] & 0xFFFFFF; }

    char folder[64];
};

TEST_F(VolumeOverlayTest, HoldingF6RaisesToTheTopAndSavesOnceAfterRelease)
{
    MusicVolume = 15;
    // 240 held frames take 15 to 255, and nothing is saved while the key is held.
    EXPECT_EQ(RunFrames(300, KeyF6), 0);
    EXPECT_EQ(MusicVolume, 255);
    EXPECT_EQ(SoundEffectVolume, 15);
    // The last held frame already counted one of the 200.
    EXPECT_EQ(RunFrames(198, 0), 0);
    // A key frame sets the timer to 200 and counts one off, so 198 idle frames leave 1 and the
    // next idle frame saves.
    EXPECT_EQ(VolumeOverlayTimer, 1);
    EXPECT_EQ(RunFrames(1, 0), 1);
    EXPECT_EQ(RunFrames(300, 0), 0);
    EXPECT_EQ(VolumeOverlayTimer, 0);
}

TEST_F(VolumeOverlayTest, F5AtZeroShowsNoBarAndStillSaves)
{
    MusicVolume = 0;
    SoundEffectVolume = 255;
    ClearDrawTarget();
    EXPECT_EQ(RunFrames(1, KeyF5), 0);
    EXPECT_EQ(MusicVolume, 0);
    // The key frame shows the overlay even though the volume cannot go below 0.
    EXPECT_EQ(VolumeOverlayTimer, 199);
    EXPECT_EQ(Pixel(200, 66), 0u) << "no music bar";
    EXPECT_NE(Pixel(200, 98), 0u) << "the effect bar";
    // The effect bar starts at x = 16, so at 255 it covers x = 16 to 270.
    EXPECT_EQ(Pixel(16 + 255, 98), 0u) << "the bar's right edge is exclusive";
    // The save happens when the timer runs out, even though no volume changed.
    EXPECT_EQ(RunFrames(199, 0), 1);
}

TEST_F(VolumeOverlayTest, AVolumeKeyCancelsABossFadeOut)
{
    // The fixture left the asset folder, so it returns there for the boss track to load.
    ASSERT_EQ(chdir(ZV_ASSET_DIR), 0);
    ASSERT_EQ(PlayMusicTrack(5, 0), 0);
    StartMusicFadeOut();
    for (int i = 0; i < 10; i++) {
        UpdateMusicFade();
    }
    // Ten updates of 2 from 100.
    ASSERT_EQ(MusicFadeLevel, 80);
    HeadlessClearSoundCalls();
    RunFrames(1, KeyF8);
    EXPECT_EQ(MusicFadeLevel, 100);
    EXPECT_EQ(MusicFadeTarget, 100);
    EXPECT_EQ(SoundEffectVolume, 16);
    // With the fade reset to full, the music volume is applied unscaled.
    EXPECT_EQ(FindCall("SetSoundVolume")->a, MusicVolume);
    EXPECT_EQ(PlayMusicTrack(6, 0), 0) << "the next boss theme is accepted at once";
    EXPECT_EQ(IsSoundPlaying(MusicHandles[0]), 1);
}

TEST_F(VolumeOverlayTest, AStepFromTheEdgeOfIntLandsOnTheClampedEnd)
{
    struct Case {
        int music, effects, key, wantMusic, wantEffects;
    } cases[] = {
        {INT_MAX, 15, KeyF6, 255, 15},
        {INT_MIN, 15, KeyF5, 0, 15},
        {15, INT_MAX, KeyF8, 15, 255},
        {15, INT_MIN, KeyF7, 15, 0},
        {INT_MAX, INT_MIN, KeyF5, 255, 0},
        {INT_MIN, INT_MAX, KeyF8, 0, 255},
    };
    for (const Case& c : cases) {
        ConfigImage[90] = c.music;
        ConfigImage[91] = c.effects;
        // The timer is reset so each case starts with the overlay hidden.
        VolumeOverlayTimer = 0;
        RunFrames(1, c.key);
        // The pressed key's volume steps and then clamps without overflowing, and the other volume
        // is clamped too, so INT_MAX with F5 ends at 255, not 254.
        EXPECT_EQ(ConfigImage[90], c.wantMusic) << c.music << " key " << c.key;
        EXPECT_EQ(ConfigImage[91], c.wantEffects) << c.effects << " key " << c.key;
    }
}

TEST_F(VolumeOverlayTest, HiddenOverlayDrawsAndSavesNothing)
{
    ClearDrawTarget();
    // With no key pressed the hidden overlay stays hidden: no bar is drawn, nothing is saved and
    // the volume stays at 15.
    EXPECT_EQ(RunFrames(50, 0), 0);
    EXPECT_EQ(Pixel(200, 66), 0u);
    EXPECT_EQ(MusicVolume, 15);
}

}  // namespace
