// The game as shipped has no timeline editor: no key of the title opens one,
// and an editor object found in the pool neither edits, saves, plays the
// timeline nor draws.
#include <cstring>
#include <filesystem>

#include "flow/developer_build.h"
#include "flow/menu_fixture.h"
#include "flow/timeline_editor.h"
#include "framework/draw_queue.h"
#include "framework/key_codes.h"
#include "framework/stage_timeline.h"
#include "objects/paint_dispatch.h"
#include "objects/scroll_state.h"
#include "stages/stage_controller.h"

namespace timeline_editor_off_test {

class ShippedEditorTest : public MenuTest {
protected:
    static int LiveObjects()
    {
        int live = 0;
        for (const GameObject& object : ObjectPool) {
            live += object.kind != ObjectKind::FreeSlot ? 1 : 0;
        }
        return live;
    }
    static bool AnyEditor()
    {
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::TimelineEditor) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ShippedEditorTest, NoTitleKeyOpensTheEditor)
{
    ASSERT_EQ(DeveloperBuildFlag, 0);
    // Every button the title could read, held in its menu for a while.
    for (int bit : {0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}) {
        SCOPED_TRACE(bit);
        ResetAllObjectsExcept(-1);
        GoToTitle(1);
        Frame(0);
        Frames(30, bit);
        Frames(30, 0);
        EXPECT_FALSE(AnyEditor());
    }
}

TEST_F(ShippedEditorTest, AnEditorObjectDoesNothing)
{
    std::memset(StageTimeline, 0, sizeof StageTimeline);
    StageTimeline[0] = TimelineEntry{3, 320, 360};   // a ground target of stage 1
    StageTimeline[1] = TimelineEntry{3, 400, 360};
    StageNumber = 1;
    TimelineCursor = 0;
    ScrollState.forwardSpeed = 3;
    const int editor = Open(ObjectKind::TimelineEditor);
    ASSERT_TRUE(IsPoolSlot(editor));
    const int live = LiveObjects();

    // The entry list over entry 10, the save row, the speed and restart buttons.
    Screen().phase = TimelineEditorMode::EntryList;
    Screen().anchorZ = 10;
    Screen().posX = 7;
    KeyboardState[KeySpace] = 1;
    Press(Confirm);
    KeyboardState[KeySpace] = 0;
    Screen().phase = TimelineEditorMode::Menu;
    Screen().posY = TimelineEditorRow::Save;
    Press(Confirm);
    Press(0x400);
    Press(0x40);
    Frames(10, 0);

    EXPECT_EQ(ObjectPool[editor].kind, ObjectKind::TimelineEditor);
    EXPECT_EQ(TimelineCursor, 0);
    EXPECT_EQ(LiveObjects(), live);
    EXPECT_EQ(StageTimeline[10].code, 0);
    EXPECT_EQ(Screen().phase, TimelineEditorMode::Menu);
    EXPECT_EQ(ScrollState.forwardSpeed, 3);
    EXPECT_FALSE(std::filesystem::exists("data01.dat"));

    ClearDrawQueue();
    PaintObjectOfKind(editor, ObjectKind::TimelineEditor);
    EXPECT_EQ(DrawRequestCount, 0);
}

}  // namespace timeline_editor_off_test
