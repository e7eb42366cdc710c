// The game as shipped reaches nothing of the developer build: its title
// keys, screens, invincibility and logo shortcut are all inert.
#include <algorithm>

#include "flow/developer_build.h"
#include "flow/menu_fixture.h"
#include "flow/scene_updates.h"
#include "flow/stage_start.h"
#include "flow/title.h"
#include "objects/collision.h"
#include "stages/stage_controller.h"

namespace developer_off_test {

// Fixture for checks that the developer build's features have no effect.
class ShippedBuildTest : public MenuTest {
protected:
    void TearDown() override
    {
        // A test switches invincibility on, so it is cleared before the next test starts.
        DeveloperInvincibility = 0;
        MenuTest::TearDown();
    }
    // Clears every object, opens the title and runs one frame so its menu is live, then returns
    // the title's object.
    static int OpenTitleMenu()
    {
        ResetAllObjectsExcept(-1);
        GoToTitle(1);
        const int title = FocusObject;
        Frame(0);
        return title;
    }
};

TEST_F(ShippedBuildTest, TheFlagIsOff)
{
    EXPECT_EQ(DeveloperBuildFlag, 0);
}

TEST_F(ShippedBuildTest, TheTitleIgnoresTheDeveloperKeys)
{
    // Each bit gets a fresh title, so a key that acted would show as a changed focus, title kind,
    // stage number or running flag.
    for (int bit : {0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x2000}) {
        SCOPED_TRACE(bit);
        const int title = OpenTitleMenu();
        StageNumber = 7;
        InputFlags = bit;
        EXPECT_EQ(UpdateTitleScreen(title), 0);
        EXPECT_EQ(FocusObject, title);
        EXPECT_EQ(ObjectPool[title].kind, ObjectKind::TitleScreen);
        EXPECT_EQ(StageNumber, 7);
        EXPECT_EQ(Running, 1);
    }
}

TEST_F(ShippedBuildTest, ConfirmingWithTheCancelBitGivesNoInvincibility)
{
    const int title = OpenTitleMenu();
    // Cancel is then pressed from the options state, where it might otherwise confirm.
    ObjectPool[title].state = 3;   // options
    InputFlags = Cancel;
    UpdateTitleScreen(title);
    EXPECT_EQ(DeveloperInvincibility, 0);

    // Even with the switch set the player is hit.
    DeveloperInvincibility = 1;
    // The player's box of ±80 around (1280, 960) fully covers the enemy bullet's box of ±40 at the
    // same point. HitFreezeState 0 lets the hit test run, so any hit must come from the overlap.
    ResetAllObjectsExcept(-1);
    GameObject& player = ObjectPool[2];
    player.kind = ObjectKind::PlayerShip;
    player.posX = 1280;
    player.posY = 960;
    player.posZ = ViewDepth;
    player.hitX1 = -80;
    player.hitY1 = -80;
    player.hitX2 = 80;
    player.hitY2 = 80;
    player.hitMode = 0;
    FocusObject = 2;
    GameObject& bullet = ObjectPool[50];
    bullet.kind = ObjectKind::SmallEnemyA;
    bullet.collisionClass = CollisionClass::EnemyBullet;
    bullet.hitMode = 0;
    bullet.offPlane = 0;
    bullet.posX = 1280;
    bullet.posY = 960;
    bullet.hitX1 = -40;
    bullet.hitY1 = -40;
    bullet.hitX2 = 40;
    bullet.hitY2 = 40;
    HitFreezeState = 0;
    HitTestPlayerAgainstObjects();
    // The ship becomes a crash even though the invincibility switch is set.
    EXPECT_EQ(ObjectPool[2].kind, ObjectKind::PlayerCrash);
}

TEST_F(ShippedBuildTest, TheTenthKeyLeavesTheTimelineAlone)
{
    ResetAllObjectsExcept(-1);
    FocusObject = SpawnObject(ObjectKind::PlayerShip, 1280, 1912, 0);
    // The key is saved here and restored at the end of the test.
    const int savedKey = KeyConfig[9];
    KeyConfig[9] = 0x2000;
    TimelineCursor = 0;
    Frame(0x2000);
    EXPECT_EQ(TimelineCursor, 0);
    KeyConfig[9] = savedKey;
}

TEST_F(ShippedBuildTest, TheStageSelectKeepsItsLocksAndTheLogoItsTime)
{
    // With every no-miss clear count at -1, confirming on the stage select is refused with the
    // refusal sound, and the stage number stays 0.
    for (int& clears : StageNoMissClears) {
        clears = -1;
    }
    Open(ObjectKind::StageSelect);
    Screen().posY = 4;
    StageNumber = 0;
    Frame(Confirm);
    EXPECT_TRUE(ScreenOpen(ObjectKind::StageSelect));
    EXPECT_EQ(StageNumber, 0);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);

    ResetAllObjectsExcept(-1);
    // After three frames the logo scene is still the same object kind, so no shortcut skipped it.
    const int logo = SpawnObject(ObjectKind::LogoScene, 0, 0, 0);
    FocusObject = logo;
    Frames(3, 0);
    EXPECT_EQ(ObjectPool[logo].kind, ObjectKind::LogoScene);
}

// A replay the developer build recorded from its boss rush names stage 98;
// here that is a number like any other, which plays stage 1 on its set.
TEST_F(ShippedBuildTest, StageNinetyEightIsStageOneHere)
{
    // Both 98 and an ordinary 42 load graphics set 10. After two frames, both leave the controller
    // in state 1 with the timeline cursor at 1.
    for (int stage : {98, 42}) {
        SCOPED_TRACE(stage);
        StageNumber = stage;
        StartStage(0, 1);
        EXPECT_EQ(LoadedGraphicsSet, 10);
        const int controller = StageControllerObject;
        ASSERT_NE(ObjectOfKind(controller, ObjectKind::StageController), nullptr);
        Frames(2, 0);
        EXPECT_EQ(ObjectPool[controller].state, 1) << "stage 1 goes from its entry straight to its timeline";
        EXPECT_EQ(TimelineCursor, 1);
    }
}

}  // namespace developer_off_test
