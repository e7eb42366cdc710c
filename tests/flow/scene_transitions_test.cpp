// The logo scene and the way from it to the title.
#include <algorithm>

#include "flow/flow_globals.h"
#include "flow/scene_updates.h"
#include "flow/title.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"

namespace {

// Starts every test with a single logo scene as the focus, the loop marked as running and no
// input.
class LogoTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Running = 1;
        ReplayState = 0;
        InputFlags = 0;
        ResetAllObjectsExcept(-1);
        FocusObject = SpawnObject(ObjectKind::LogoScene, 0, 0, 0);
        logo_ = FocusObject;
    }

    int logo_ = -1;
};

TEST_F(LogoTest, FadesInHoldsAndFadesOutIntoTheTitleIntro)
{
    int firstFullUpdate = 0;
    int updates = 0;
    // The loop stops at 1000 updates, so a logo that never ends fails instead of hanging.
    while (FocusObject == logo_ && updates < 1000) {
        InputFlags = 0;
        UpdateAllObjects();
        updates++;
        if (ObjectPool[logo_].kind == ObjectKind::LogoScene && ObjectPool[logo_].alpha == 255 &&
            firstFullUpdate == 0) {
            firstFullUpdate = updates;
        }
    }
    // Alpha first reaches 255 on update 64, and the logo gives way to the title on update 303.
    EXPECT_EQ(firstFullUpdate, 64);
    EXPECT_EQ(updates, 303);

    EXPECT_EQ(ObjectPool[0].kind, ObjectKind::GroundScroller);
    ASSERT_EQ(FocusObject, 1);
    EXPECT_EQ(ObjectPool[1].kind, ObjectKind::TitleScreen);
    // The title with its intro, first run in the next frame.
    EXPECT_EQ(ObjectPool[1].timer, 240);
    EXPECT_EQ(ObjectPool[1].age, 1);
    // The title set is requested but not yet loaded, so loading happens later.
    EXPECT_EQ(RequestedGraphicsSet, GraphicsSet::Title);
    EXPECT_EQ(LoadedGraphicsSet, -1);
    // Each object of the new scene is listed once for painting.
    EXPECT_EQ(DepthOrderCount, 2);
    EXPECT_EQ(Running, 1);
}

TEST_F(LogoTest, ConfirmOrCancelEndsItAtOnce)
{
    struct Case {
        int input;
        bool ends;
    };
    // Bit 0x10, bit 0x20 or both end the logo at once, while 0x40, 0x1000 and Up do not.
    const Case cases[] = {
        {0x10, true}, {0x20, true}, {0x30, true}, {0x40, false}, {0x1000, false}, {GameButton::Up, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ResetAllObjectsExcept(-1);
        FocusObject = SpawnObject(ObjectKind::LogoScene, 0, 0, 0);
        InputFlags = 0;
        // One update with nothing pressed comes before the key, so the key arrives on the logo's
        // second update.
        UpdateAllObjects();
        InputFlags = c.input;
        UpdateAllObjects();
        EXPECT_EQ(ObjectPool[FocusObject].kind, c.ends ? ObjectKind::TitleScreen : ObjectKind::LogoScene);
        if (c.ends) {
            EXPECT_EQ(ObjectPool[FocusObject].timer, 240);
        }
    }
}

TEST_F(LogoTest, TitleReturnsListTheirObjectsOnce)
{
    // A menu screen leaving for the title from a slot above the title's.
    for (int slot = 0; slot < 12; slot++) {
        // Twelve title cards, each listed for painting, with the surviving screen in slot 11,
        // above where the title will sit.
        SpawnObject(ObjectKind::TitleCard, 0, 0, 0);
        AppendDepthKey(0, slot);
    }
    ResetAllObjectsExcept(11);
    GoToTitle(1);
    // After GoToTitle only the scroller and the new focus are listed, with no entry left from the
    // old slots.
    EXPECT_EQ(DepthOrderCount, 2);
    EXPECT_EQ(SlotOfDepthKey(DepthOrderList[0]), GroundScrollerObject);
    EXPECT_EQ(SlotOfDepthKey(DepthOrderList[1]), FocusObject);
}

}  // namespace
