#include <climits>

#include "objects/effects.h"
#include "objects/update_dispatch.h"
#include "world_fixture.h"

namespace {

class CaptionsTest : public WorldTest {
protected:
    static GameObject& PlaceScreenObject(int slot, int kind)
    {
        GameObject& object = ObjectPool[slot];
        object = GameObject{};
        object.kind = kind;
        object.age = 1;
        object.drawPriority = 1901;
        return object;
    }

    static GameObject& PlaceFade(int slot, int start, int step, int target)
    {
        GameObject& fade = PlaceScreenObject(slot, ObjectKind::ScreenFade);
        fade.phase = start;
        fade.countdown = step;
        fade.state = target;
        return fade;
    }

    static int FramesUntilFreed(int slot, int limit)
    {
        for (int frame = 1; frame <= limit; frame++) {
            UpdateAllObjects();
            if (ObjectPool[slot].kind == ObjectKind::FreeSlot) {
                return frame;
            }
        }
        return 0;
    }
};

// The fade's alpha moves by its step toward the target, stops on it
// (clipped in the tick it would pass it) and then idles; it never leaves
// 0..255, and a target beyond that range is never reached.
TEST_F(CaptionsTest, FadeMovesTowardItsTargetAndStops)
{
    struct Case {
        const char* name;
        int start, step, target, ticks, alpha, stepAfter;
    };
    const Case cases[] = {
        {"up by 16, first tick", 0, 16, 200, 1, 16, 16},
        {"up by 16, tick 12", 0, 16, 200, 12, 192, 16},
        {"up by 16, clipped to the target", 0, 16, 200, 13, 200, 0},
        {"up by 16, idle after", 0, 16, 200, 40, 200, 0},
        {"down by 16, first tick", 255, -16, 0, 1, 239, -16},
        {"down by 16, tick 15", 255, -16, 0, 15, 15, -16},
        {"down by 16, reaches 0", 255, -16, 0, 16, 0, 0},
        {"boss dim, one a tick, on the target", 255, -1, 128, 127, 128, -1},
        {"boss dim, one a tick, then idle", 255, -1, 128, 128, 128, 0},
        {"target 300 is never reached", 0, 10, 300, 26, 255, 10},
        {"target 300, long after", 0, 10, 300, 200, 255, 10},
        {"target below 0", 100, -30, -50, 4, 0, -30},
        {"idle from the start", 77, 0, 200, 5, 77, 0},
        {"largest start, passes the target", INT_MAX - 100, 1000, 300, 1, 255, 0},
        {"lowest start, passes the target", INT_MIN + 100, -1000, -300, 1, 0, 0},
        {"largest step", 0, INT_MAX, INT_MAX, 3, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& fade = PlaceFade(7, c.start, c.step, c.target);
        for (int i = 0; i < c.ticks; i++) {
            EXPECT_EQ(UpdateScreenFade(7), 0);
        }
        EXPECT_EQ(fade.phase, c.alpha);
        EXPECT_EQ(fade.countdown, c.stepAfter);
        EXPECT_EQ(fade.kind, ObjectKind::ScreenFade);
    }
}

// Only its creator or a new scene removes a fade; the freeze does not stop it.
TEST_F(CaptionsTest, FadeLivesOnAndRunsThroughTheFreeze)
{
    HitFreezeState = 2;
    PlaceFade(7, 0, 8, 200);
    EXPECT_EQ(FramesUntilFreed(7, 1000), 0);
    EXPECT_EQ(ObjectPool[7].phase, 200);
}

// Both caption kinds count their display time down and go at 0.
TEST_F(CaptionsTest, CaptionsEndWithTheirCountdown)
{
    struct Case {
        const char* name;
        int kind, countdown, freeze, frames;
    };
    const Case cases[] = {
        {"notice, spawn time", ObjectKind::NoticeCaption, 120, 0, 120},
        {"title card, spawn time", ObjectKind::TitleCard, 120, 0, 120},
        {"title card in the freeze", ObjectKind::TitleCard, 120, 2, 120},
        {"one tick", ObjectKind::NoticeCaption, 1, 0, 1},
        {"nothing left", ObjectKind::TitleCard, 0, 0, 1},
        {"lowest word", ObjectKind::NoticeCaption, INT_MIN, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitFreezeState = c.freeze;
        PlaceScreenObject(12, c.kind).countdown = c.countdown;
        EXPECT_EQ(FramesUntilFreed(12, 500), c.frames);
    }
}

TEST_F(CaptionsTest, CaptionUpdateSaysWhenItFreed)
{
    GameObject& caption = PlaceScreenObject(12, ObjectKind::NoticeCaption);
    caption.countdown = 2;
    EXPECT_EQ(UpdateCaption(12), 0);
    EXPECT_EQ(caption.countdown, 1);
    EXPECT_EQ(UpdateCaption(12), -1);
    EXPECT_EQ(caption.kind, ObjectKind::FreeSlot);
}

// One more glyph on every tick whose age is a multiple of the speed, never
// more than the text holds; a speed of 0 reveals nothing instead of taking a
// remainder by 0. The box goes when its lifetime runs out.
TEST_F(CaptionsTest, EpilogueTextRevealsGlyphsAtItsSpeed)
{
    struct Case {
        const char* name;
        int speed, glyphs, frames, shown;
    };
    const Case cases[] = {
        {"one a tick", 1, 500, 3, 3},
        {"one a tick, whole text", 1, 5, 5, 5},
        {"one a tick, stops at the end", 1, 5, 40, 5},
        {"every third tick", 3, 500, 7, 2},
        {"every third tick, at age 9", 3, 500, 8, 3},
        {"speed 0", 0, 500, 20, 0},
        {"negative speed", -2, 500, 6, 3},
        {"empty text", 1, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& text = PlaceScreenObject(20, ObjectKind::EpilogueText);
        text.speed = c.speed;
        text.state = c.glyphs;
        text.countdown = 1000;
        for (int i = 0; i < c.frames; i++) {
            UpdateAllObjects();
        }
        EXPECT_EQ(text.phase, c.shown);
        EXPECT_EQ(text.kind, ObjectKind::EpilogueText);
    }
}

TEST_F(CaptionsTest, EpilogueTextEndsWithItsLifetime)
{
    GameObject& text = PlaceScreenObject(20, ObjectKind::EpilogueText);
    text.speed = 1;
    text.state = 500;
    text.countdown = 300;
    EXPECT_EQ(FramesUntilFreed(20, 1000), 300);
    EXPECT_EQ(text.phase, 300) << "the glyph of the last tick is still counted";
}

}  // namespace
