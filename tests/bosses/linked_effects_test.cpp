// The linked animation riding on its parent and the stage-bound effect that
// ends with its stage.
#include "bosses/boss_updates.h"
#include "objects/world_fixture.h"

namespace {

// Place resets a chosen slot to a default object of the kind, so tests control exactly which slots
// the parent and the effect occupy.
class LinkedEffectsTest : public WorldTest {
protected:
    int Place(int kind, int slot)
    {
        GameObject& object = ObjectPool[slot];
        object = GameObject{};
        object.kind = kind;
        return slot;
    }
};

// The effect's phase names the parent slot, and its state names the kind that slot must still
// hold. When the parent matches and the carried depth stays in range, the effect sits at the
// parent plus its anchor, (105, 194, 310). A freed or retyped parent frees the effect and returns
// -1. A carried depth out of range frees it but returns 0. Freeing also clears the player's
// lock-on. Facing spins in every case: 10 minus 30 wraps to 340.
TEST_F(LinkedEffectsTest, LinkedAnimationRidesOnItsParentUntilTheParentOrItsDepthIsGone)
{
    struct Case {
        const char* name;
        int parentKind;   // what the parent slot holds when the effect looks
        int parentZ;
        bool kept;
        int result;
    };
    const Case cases[] = {
        {"parent in place", ObjectKind::Boss12, 300, true, 0},
        {"parent freed", ObjectKind::FreeSlot, 300, false, -1},
        {"slot taken by another kind", ObjectKind::Explosion, 300, false, -1},
        {"carried behind the eye", ObjectKind::Boss12, -20, false, 0},
        {"carried past the far limit", ObjectKind::Boss12, FarDepthLimit, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int parent = Place(c.parentKind, 7);
        ObjectPool[parent].posX = 100;
        ObjectPool[parent].posY = 200;
        ObjectPool[parent].posZ = c.parentZ;
        const int effect = Place(ObjectKind::LinkedAnimation, 20);
        GameObject& e = ObjectPool[effect];
        e.phase = parent;
        e.state = ObjectKind::Boss12;
        e.anchorX = 5;
        e.anchorY = -6;
        e.anchorZ = 10;
        e.animPeriod = 4;
        e.animFrameCount = 4;
        e.spinRate = -30;
        e.facing = 10;
        PlayerState.lockOnTarget = effect;

        EXPECT_EQ(UpdateLinkedAnimation(effect), c.result);
        EXPECT_EQ(e.kind == ObjectKind::LinkedAnimation, c.kept);
        EXPECT_EQ(PlayerState.lockOnTarget, c.kept ? effect : -1);
        EXPECT_EQ(e.facing, 340);
        if (c.kept) {
            EXPECT_EQ(e.posX, 105);
            EXPECT_EQ(e.posY, 194);
            EXPECT_EQ(e.posZ, 310);
        }
    }
}

TEST_F(LinkedEffectsTest, AnimationsEndUnlessTheyLoopAndAPeriodOfZeroHoldsTheFrame)
{
    struct Case {
        int kind;
        int loop;
        int period;
        bool kept;
    };
    // Each case starts on frame 2 of 3 at age 4. With period 2, a non-looping effect is freed
    // while a looping one stays; with period 0 the frame holds and even a non-looping effect
    // stays.
    const Case cases[] = {
        {ObjectKind::LinkedAnimation, 1, 2, true},
        {ObjectKind::LinkedAnimation, 0, 2, false},
        {ObjectKind::StageBoundEffect, 1, 2, true},
        {ObjectKind::StageBoundEffect, 0, 2, false},
        {ObjectKind::StageBoundEffect, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " loop " << c.loop << " period " << c.period);
        const int parent = Place(ObjectKind::Boss8, 3);
        ObjectPool[parent].posZ = 200;
        const int effect = Place(c.kind, 30);
        GameObject& e = ObjectPool[effect];
        e.phase = parent;
        // A stage-bound effect keeps its stage number in state, while a linked one keeps its
        // parent's kind there.
        e.state = c.kind == ObjectKind::StageBoundEffect ? StageNumber : ObjectKind::Boss8;
        e.animLoop = c.loop;
        e.animPeriod = c.period;
        e.animFrameCount = 3;
        e.animFrame = 2;
        e.age = 4;
        if (c.kind == ObjectKind::StageBoundEffect) {
            UpdateStageBoundEffect(effect);
        } else {
            UpdateLinkedAnimation(effect);
        }
        EXPECT_EQ(e.kind == c.kind, c.kept);
    }
}

TEST_F(LinkedEffectsTest, StageBoundEffectNeverOutlivesItsStage)
{
    // The effect is kept while state matches StageNumber, and facing 355 plus 7 wraps to 2. Once
    // the stage moves on, the effect is freed and the update returns -1.
    StageNumber = 9;
    const int effect = Place(ObjectKind::StageBoundEffect, 40);
    GameObject& e = ObjectPool[effect];
    e.state = 9;
    e.spinRate = 7;
    e.facing = 355;
    e.animPeriod = 1;
    e.animFrameCount = 1;
    EXPECT_EQ(UpdateStageBoundEffect(effect), 0);
    EXPECT_EQ(e.facing, 2);
    StageNumber = 10;
    EXPECT_EQ(UpdateStageBoundEffect(effect), -1);
    EXPECT_EQ(e.kind, ObjectKind::FreeSlot);
}

}  // namespace
