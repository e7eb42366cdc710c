// The sound test: what each row plays, the portraits of the gallery and the
// rows as they are drawn.
#include <filesystem>

#include "flow/end_screen_fixture.h"
#include "framework/draw_queue.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/glyph_capture.h"
#include "objects/paint_dispatch.h"
#include "objects/spawn.h"
#include "platform/platform.h"

namespace {

using glyphs::HasLine;

// Input bits as the sound test reads them.
constexpr int Up = 0x8;
constexpr int Down = 0x1;
constexpr int Confirm = 0x10;
constexpr int Cancel = 0x20;

class SoundTestTest : public EndScreenTest {
protected:
    void SetUp() override
    {
        EndScreenTest::SetUp();
        previous_ = std::filesystem::current_path();
        // Tracks and portraits load from the asset folder, so the working directory is switched
        // here and restored in TearDown.
        std::filesystem::current_path(ZV_ASSET_DIR);
        std::fill(MusicUnlocked, MusicUnlocked + MusicIdCount, 0);
        // Only tracks 0 and 1 start unlocked, and a normal clear (AllClearCounts[1]) opens the
        // portrait gallery.
        MusicUnlocked[0] = MusicUnlocked[1] = 1;
        AllClearCounts[1] = 1;
        PendingMusicRequest = -1;
        screen_ = SpawnObject(ObjectKind::SoundTest, 0, 0, 0);
        FocusObject = screen_;
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_);
        PendingMusicRequest = -1;
        EndScreenTest::TearDown();
    }

    GameObject& Screen() { return ObjectPool[screen_]; }

    // The portrait on show, or nullptr.
    GameObject* Portrait() { return ObjectOfKind(Screen().phase, ObjectKind::CutInPortrait); }

    void ChooseRow(int row)
    {
        Screen().posY = row;
        Press(Confirm);
    }

    int screen_ = -1;
    std::filesystem::path previous_;
};

TEST_F(SoundTestTest, EachRowPlaysItsTrackOnceHeard)
{
    struct Case {
        int row;
        bool unlocked;
        int request;     // PendingMusicRequest afterwards
        int portrait;    // frame of the portrait on show, -1 none
    };
    // A locked row leaves the request at -1 and shows no portrait. Rows 3 and 5 play but have no
    // portrait. Rows 1, 6, 19, 20 and 22 show the portrait frame numbered like the row, behind the
    // list at priority 899.
    const Case cases[] = {
        {1, true, 1, 1},
        {2, false, -1, -1},
        {3, true, 3, -1},
        {4, false, -1, -1},
        {5, true, 5, -1},    // the first boss has no picture
        {6, true, 6, 6},
        {6, false, -1, -1},
        {19, true, 19, 19},
        {20, true, 20, 20},
        {22, true, 22, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ResetAllObjectsExcept(screen_);
        Screen().phase = -1;
        PendingMusicRequest = -1;
        MusicUnlocked[c.row] = c.unlocked ? 1 : 0;
        ChooseRow(c.row);
        EXPECT_EQ(PendingMusicRequest, c.request);
        const GameObject* portrait = Portrait();
        ASSERT_EQ(portrait != nullptr, c.portrait >= 0);
        if (portrait != nullptr) {
            EXPECT_EQ(portrait->frameBase, c.portrait);
            EXPECT_EQ(portrait->drawPriority, 899);
            EXPECT_EQ(portrait->phase, 11);
            // The frame for that row must have been loaded into the portrait sprite set.
            EXPECT_NE(SpriteSetTable[SpriteSetId::CutInPortrait].frames[c.portrait], -1);
        }
    }
}

TEST_F(SoundTestTest, TheMainThemeIsLoadedHereAndTheStopRowStopsIt)
{
    ChooseRow(1);
    // Row 1 plays track 1 from MusicHandles[0], which is loaded at that moment.
    EXPECT_NE(MusicHandles[0], -1);
    EXPECT_EQ(PendingMusicRequest, 1);
    EXPECT_EQ(Screen().timer, 0);
    ChooseRow(0);
    EXPECT_EQ(PendingMusicRequest, -1);
}

TEST_F(SoundTestTest, ALockedRowStillTakesThePress)
{
    Screen().posY = 8;
    Frame(Confirm);
    EXPECT_EQ(PlayerState.shotLatch, 1);
    MusicUnlocked[8] = 1;
    // The press is still latched from the locked row, so the newly unlocked row stays silent until
    // the key is released and pressed again.
    Frame(Confirm);
    EXPECT_EQ(PendingMusicRequest, -1);
    Frame(0);
    Frame(Confirm);
    EXPECT_EQ(PendingMusicRequest, 8);
}

TEST_F(SoundTestTest, RowsWithoutAPortraitKeepTheOneOnShowAndMovingFreesIt)
{
    MusicUnlocked[3] = MusicUnlocked[9] = 1;
    ChooseRow(9);
    const int shown = Screen().phase;
    ASSERT_NE(Portrait(), nullptr);
    // Row 3 has no portrait, so the portrait from row 9 stays in the same slot.
    ChooseRow(3);
    EXPECT_EQ(Screen().phase, shown);
    ASSERT_NE(Portrait(), nullptr);
    // The same boss again: a fresh portrait.
    ChooseRow(9);
    ASSERT_NE(Portrait(), nullptr);
    // Choosing row 9 again replaces the portrait instead of adding a second one.
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    const int again = Screen().phase;
    EXPECT_LE(ObjectPool[again].timer, 2);   // the old one had run for two frames more
    // Any cursor move frees the portrait and sets phase to -1.
    Press(Up);
    EXPECT_EQ(Screen().phase, -1);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 0);
}

TEST_F(SoundTestTest, TheCancelBitPutsThePortraitInFrontOfTheListAndBack)
{
    MusicUnlocked[7] = MusicUnlocked[8] = 1;
    ChooseRow(7);
    Press(Cancel);
    // Cancel toggles angle, which puts the portrait at 901, in front of the list drawn at 900, or
    // at 899, behind it.
    EXPECT_EQ(Screen().angle, 1);
    EXPECT_EQ(Portrait()->drawPriority, 901);
    Press(Cancel);
    EXPECT_EQ(Portrait()->drawPriority, 899);
    // The third Cancel sets angle to 1 again, yet the new portrait below still starts at angle 0.
    Press(Cancel);
    // A new portrait starts behind the list.
    ChooseRow(8);
    EXPECT_EQ(Screen().angle, 0);
    EXPECT_EQ(Portrait()->drawPriority, 899);
}

TEST_F(SoundTestTest, BeforeAClearOnNormalTheGalleryStaysShut)
{
    AllClearCounts[1] = 0;
    MusicUnlocked[7] = 1;
    ChooseRow(7);
    EXPECT_EQ(PendingMusicRequest, 7);
    // Without a normal clear the track still plays, but no portrait appears and Cancel does not
    // change angle.
    EXPECT_EQ(Screen().phase, -1);
    Press(Cancel);
    EXPECT_EQ(Screen().angle, 0);
}

TEST_F(SoundTestTest, APortraitThatCannotBeLoadedShowsNothingAndLeavesTheSetAlone)
{
    ScopedTempFolder empty("zv_sound_test");
    SpriteSet& set = SpriteSetTable[SpriteSetId::CutInPortrait];
    set.width = 1234;
    set.centreX = 617;
    // With no pictures to load the call returns -1, and the set's size and centre keep the values
    // planted above.
    EXPECT_EQ(ShowSoundTestPortrait(6), -1);
    EXPECT_EQ(set.width, 1234);
    EXPECT_EQ(set.centreX, 617);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 0);
    // Characters outside the gallery, 3 among them, also return -1.
    for (int character : {-1, 0, 3, 23, 63, 1000}) {
        EXPECT_EQ(ShowSoundTestPortrait(character), -1) << character;
    }
}

TEST_F(SoundTestTest, APortraitSizesItsSetByItsPicture)
{
    const int slot = ShowSoundTestPortrait(14);
    ASSERT_GE(slot, 0);
    int w = 0;
    int h = 0;
    ASSERT_EQ(GetImageSize(SpriteSetTable[SpriteSetId::CutInPortrait].frames[14], &w, &h), 0);
    const SpriteSet& set = SpriteSetTable[SpriteSetId::CutInPortrait];
    // The set is sized 8 times the picture, with a hit box and a radius of half that. For example,
    // a picture 100 wide gives width 800, hitX1 -400 and radius 400.
    EXPECT_EQ(set.width, 8 * w);
    EXPECT_EQ(set.height, 8 * h);
    EXPECT_EQ(set.hitX1, -4 * w);
    EXPECT_EQ(set.hitY2, 4 * h);
    EXPECT_EQ(set.radius, 4 * w);
    // The portrait opens at x 1280 with priority 2000 and alpha 1.
    EXPECT_EQ(ObjectPool[slot].posX, 1280);
    EXPECT_EQ(ObjectPool[slot].drawPriority, 2000);
    EXPECT_EQ(ObjectPool[slot].alpha, 1);
}

TEST_F(SoundTestTest, TheCursorWrapsPastTheExitRow)
{
    Press(Up);
    EXPECT_EQ(Screen().posY, 23);
    Press(Down);
    EXPECT_EQ(Screen().posY, 0);
    // The cursor cue plays once for each move, twice in all.
    EXPECT_EQ(EffectPlays(SoundId::Cursor), 2);
}

TEST_F(SoundTestTest, TheExitRowGoesBackToTheTitle)
{
    ScopedTempFolder folder("zv_sound_test_exit");
    Screen().posY = 23;
    Frame(Confirm);
    EXPECT_EQ(FocusKind(), ObjectKind::TitleScreen);
    EXPECT_EQ(CountKind(ObjectKind::SoundTest), 0);
    // The exit row writes config.dat before returning to the title.
    EXPECT_TRUE(std::filesystem::exists("config.dat"));
}

TEST_F(SoundTestTest, RowsShowTrackNamesBossNamesOrTheLockedMark)
{
    glyphs::UseCountingFontHandles();
    MusicUnlocked[3] = MusicUnlocked[6] = MusicUnlocked[21] = 1;
    Screen().posY = 6;
    Screen().age = 3;
    ClearDrawQueue();
    PaintObjects();
    EXPECT_TRUE(HasLine(125, 8, 7, 1, 900, "SOUND TEST"));
    EXPECT_TRUE(HasLine(16, 24, 7, 4, 900, "STOP"));
    EXPECT_TRUE(HasLine(16, 34, 7, 4, 900, "MAIN"));
    EXPECT_TRUE(HasLine(16, 44, 7, 2, 900, "???????"));
    EXPECT_TRUE(HasLine(16, 54, 7, 4, 900, "RANKING"));
    EXPECT_TRUE(HasLine(16, 74, 7, 2, 900, "???????"));
    EXPECT_TRUE(HasLine(16, 84, 7, 3, 900, "DOVRA"));   // the cursor row
    EXPECT_TRUE(HasLine(176, 44, 7, 4, 900, "MOK"));
    EXPECT_TRUE(HasLine(176, 54, 7, 2, 900, "???????"));
    EXPECT_TRUE(HasLine(176, 220, 7, 4, 900, "BACK"));
}

TEST(BossNames, OnlyTheNineteenCharactersHaveNames)
{
    // Characters 0, 20, -1 and 1000 give 0 for either second argument, while character 5 gives 19
    // and 9.
    for (int character : {0, 20, -1, 1000}) {
        EXPECT_EQ(BuildBossNameText(character, 0), 0) << character;
        EXPECT_EQ(BuildBossNameText(character, 1), 0) << character;
    }
    EXPECT_EQ(BuildBossNameText(5, 0), 19);
    EXPECT_EQ(BuildBossNameText(5, 1), 9);
}

}  // namespace
