/*
 * Tests for PaintObjects, which walks the depth-order list and queues draw requests for the
 * objects it names. Each test fills object slots and depth keys, calls PaintObjects, and reads
 * back the draw queue and object fields. The fixture's Marked objects carry their slot as their
 * frame offset, so PaintedSlots can turn the queued handles back into the order in which slots
 * were painted. The tests cover walk order, hidden and blinking objects, kinds that draw nothing,
 * each kind's painter and blend, and a boss's extra limb requests.
 */
#include <algorithm>
#include <vector>

#include "framework/geometry.h"
#include "objects/paint_dispatch.h"
#include "objects/paint_fixture.h"

namespace {

class PaintWalkTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // Marked objects are explosions, so they take frames from this set, where frame i holds
        // FrameHandle(i).
        MakeSet(ObjectKind::Explosion, 64, 64, 32, 32, 0);
    }

    // An explosion (one plain request) that shows the frame of its slot.
    static GameObject& Marked(int slot, int z)
    {
        GameObject& object = Place(slot, ObjectKind::Explosion, 800, 800, z);
        // With the frame offset set to the slot, the queued handle is meant to be
        // FrameHandle(slot), which PaintedSlots reads back.
        object.frameBase = slot;
        return object;
    }

    static std::vector<int> PaintedSlots()
    {
        std::vector<int> slots;
        for (int i = 0; i < DrawRequestCount; i++) {
            // Subtracting the base handle recovers the slot; for example, handle 5009 gives slot
            // 9.
            slots.push_back(Request(i).handle - FrameHandle(0));
        }
        return slots;
    }
};

TEST_F(PaintWalkTest, WalksTheSortedListNearestFirstThenLateKeysAndRepeats)
{
    Marked(5, 100);
    Marked(2, 100);
    Marked(9, 50);
    Marked(1, 40);
    AppendDepthKey(100, 2);
    AppendDepthKey(100, 5);
    AppendDepthKey(50, 9);
    // After the sort the nearer key comes first (depth 50 for slot 9), and the two depth-100 keys
    // tie-break by slot, giving 2 before 5.
    std::sort(DepthOrderList, DepthOrderList + DepthOrderCount);
    // Listed after the sort: a spawn into a later slot, and a slot listed
    // a second time.
    AppendDepthKey(40, 1);
    // Keys appended after the sort are walked in the order they were added, so slot 1 follows and
    // slot 9 is painted a second time.
    AppendDepthKey(50, 9);
    EXPECT_EQ(PaintObjects(), 0);
    EXPECT_EQ(PaintedSlots(), (std::vector<int>{9, 2, 5, 1, 9}));
}

TEST_F(PaintWalkTest, HiddenObjectsAndBlinkOffTicksAreSkipped)
{
    const struct {
        int hidden;
        int blinkPeriod;
        int age;
        bool painted;
    } cases[] = {
        {0, 1, 7, true},    // the default period never blinks
        {1, 1, 0, false},
        {0, 2, 4, true},
        {0, 2, 5, false},
        {0, 3, 1, false},
        {0, 3, 2, true},
        {0, 3, 3, true},
        {0, 0, 1, true},    // no period: no blinking, and no division by it
        {0, 0, 0, true},
    };
    for (const auto& c : cases) {
        // Both the queue and the list are reset for each case; otherwise DrawRequestCount would
        // add up across cases.
        ClearDrawQueue();
        ClearDepthOrderList();
        GameObject& object = Marked(3, 80);
        object.hidden = c.hidden;
        object.blinkPeriod = c.blinkPeriod;
        object.age = c.age;
        AppendDepthKey(80, 3);
        PaintObjects();
        EXPECT_EQ(DrawRequestCount, c.painted ? 1 : 0)
            << "hidden " << c.hidden << " period " << c.blinkPeriod << " age " << c.age;
    }
}

TEST_F(PaintWalkTest, FreedAndInvisibleKindsDrawNothingAndNegativeDepthKeysKeepTheirSlot)
{
    Marked(7, 40);
    // The object is placed below depth 0 and then its slot is freed, so its key names a slot with
    // nothing to draw.
    Place(8, ObjectKind::Explosion, 800, 800, -5).kind = ObjectKind::FreeSlot;   // freed below depth 0
    Place(10, ObjectKind::StageController, 800, 800, 100);
    Place(11, ObjectKind::DigitalCursor, 800, 800, 100);
    Place(12, 999, 800, 800, 100);
    AppendDepthKey(-5, 8);
    // A very negative depth must still decode to slot 7; with the key below, slot 7 is drawn
    // twice.
    AppendDepthKey(-100000, 7);   // listed while it was far behind
    AppendDepthKey(-1, 7);
    AppendDepthKey(100, 10);
    AppendDepthKey(100, 11);
    AppendDepthKey(100, 12);
    PaintObjects();
    EXPECT_EQ(PaintedSlots(), (std::vector<int>{7, 7}));
}

TEST_F(PaintWalkTest, EachProjectedKindReachesItsPainterWithItsBlend)
{
    const struct {
        int kind;
        int phase;
        int requestKind;
        int blendMode;   // the request's
        bool lockable;
    } cases[] = {
        {ObjectKind::SmallEnemyB, 0, DrawRequestKind::SpriteRotatedAbout, 0, true},
        {ObjectKind::Boss8FirstForm, 0, DrawRequestKind::SpriteRotatedAbout, 0, true},
        {ObjectKind::EnemyBulletBlended, 0, DrawRequestKind::SpriteRotatedAboutBlended, 2, true},
        {ObjectKind::Boss16, 0, DrawRequestKind::SpriteRotatedAboutBlended, 2, true},
        {ObjectKind::SmallEnemyA, 0, DrawRequestKind::SpriteRotatedAboutBlended, 1, true},
        {ObjectKind::StaffRollFlyer, 0, DrawRequestKind::SpriteRotatedAboutBlended, 1, true},
        {ObjectKind::ZoomBomb, 0, DrawRequestKind::SpriteRotatedAboutBlended, 2, true},
        {ObjectKind::Explosion, 0, DrawRequestKind::SpriteRotatedAbout, 0, false},
        {ObjectKind::LinkedAnimation, 0, DrawRequestKind::SpriteRotatedAbout, 0, false},
        {ObjectKind::Debris, 0, DrawRequestKind::SpriteRotatedAboutBlended, 2, false},
        {ObjectKind::GlyphBlock, 0, DrawRequestKind::SpriteRotatedAboutBlended, 2, false},
        {ObjectKind::StageBoundEffect, 0, DrawRequestKind::SpriteRotatedAboutBlended, 2, false},
        {ObjectKind::Boss2Part, 0, DrawRequestKind::SpriteRotatedAboutBlended, 2, false},
        {ObjectKind::Boss12Beam, 0, DrawRequestKind::SpriteStretched, 0, false},
        {ObjectKind::WarpInSpawner, 1, DrawRequestKind::SpriteRotatedAbout, 0, false},
    };
    for (const auto& c : cases) {
        ClearDrawQueue();
        ClearDepthOrderList();
        // Place uses the kind as the sprite set, so each kind needs its own set.
        MakeSet(c.kind, 64, 64, 32, 32, 0);
        GameObject& object = Place(4, c.kind, 800, 800, 80);
        object.phase = c.phase;
        object.alpha = 77;
        // The object asks for blend 2 with alpha 77, but the expected blend mode differs by kind.
        // The painter sets the request's blend, and only blended requests carry the alpha.
        object.blendMode = 2;
        AppendDepthKey(80, 4);
        PaintObjects();
        // An ASSERT ends the test here, so Request(0) is never read from an empty queue.
        ASSERT_GE(DrawRequestCount, 1) << "kind " << c.kind;
        const DrawRequest& first = Request(0);
        EXPECT_EQ(first.kind, c.requestKind) << "kind " << c.kind;
        // 1020 is 1100 minus the object's depth of 80.
        EXPECT_EQ(first.layer, 1020) << "kind " << c.kind;
        EXPECT_EQ(first.depth, 80) << "kind " << c.kind;
        EXPECT_EQ(first.blendMode, c.blendMode) << "kind " << c.kind;
        if (c.requestKind == DrawRequestKind::SpriteRotatedAboutBlended) {
            EXPECT_EQ(first.blendParam, 77) << "kind " << c.kind;
        }
        // Painting sets lockState to 1 only for the kinds that can be locked on.
        EXPECT_EQ(object.lockState, c.lockable ? 1 : 0) << "kind " << c.kind;
    }
}

TEST_F(PaintWalkTest, Boss8FirstFormDrawsItsLimbsAfterItsBody)
{
    MakeSet(ObjectKind::Boss8FirstForm, 64, 64, 32, 32, 0);
    GameObject& boss = Place(4, ObjectKind::Boss8FirstForm, 800, 800, 80);
    boss.phase = 1;
    boss.animFrame = 2;
    AppendDepthKey(80, 4);
    PaintObjects();
    // Body and its shadow, then arm A, arm B, the third limb, the torso and
    // the head.
    ASSERT_EQ(DrawRequestCount, 7);
    EXPECT_EQ(Request(0).handle, FrameHandle(2));
    EXPECT_EQ(Request(1).handle, ShadowHandle);
    // After the body (frame 2) and its shadow come the limbs in this fixed order of frames.
    const int limbs[] = {5, 6, 4, 3, 16};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(Request(2 + i).handle, FrameHandle(limbs[i])) << i;
    }
}

}  // namespace
