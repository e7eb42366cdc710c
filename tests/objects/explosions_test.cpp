#include <climits>
#include <filesystem>
#include <vector>

#include "framework/geometry.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/effects.h"
#include "objects/update_dispatch.h"
#include "platform/platform.h"
#include "script_world_fixture.h"

namespace {

class ExplosionsTest : public ScriptWorldTest {
protected:
    static constexpr int Blast = ObjectKind::Explosion;
    static constexpr int Big = ObjectKind::BossExplosion;
    static constexpr int Piece = ObjectKind::Debris;

    void SetUp() override
    {
        ScriptWorldTest::SetUp();
        SetKindSize(Blast, 792, 504);
        SetKindSize(Piece, 488, 488);
    }

    // A blast as its spawn leaves it: 7 frames of 3 ticks, age 1.
    static GameObject& PlaceBlast(int slot, int x, int y, int z)
    {
        GameObject& blast = Place(slot, Blast, x, y, z);
        blast.age = 1;
        blast.animFrameCount = 7;
        blast.animPeriod = 3;
        return blast;
    }

    static GameObject& PlaceDebris(int slot, int x, int y, int z)
    {
        GameObject& debris = Place(slot, Piece, x, y, z);
        debris.age = 1;
        debris.alpha = 255;
        debris.spinRate = 30;
        debris.animPeriod = 2;
        return debris;
    }

    // Frames of the world until the slot is free; 0 when it outlives limit.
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

// The blast shows frame age / 3 and starts again after frame 6; frames the
// sheet does not have simply draw nothing, so the timing is that of 7.
TEST_F(ExplosionsTest, BlastFramesRunOverSevenFramesOfThreeTicks)
{
    struct Case {
        int age, frame;
    };
    const Case cases[] = {{2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 3}, {12, 4}, {18, 6}, {20, 6}, {21, 0}, {24, 1}};
    PlaceBlast(3, 0, 0, 500);
    int age = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        while (age < c.age) {
            UpdateAllObjects();
            age++;
        }
        ASSERT_EQ(ObjectPool[3].age, c.age);
        EXPECT_EQ(ObjectPool[3].animFrame, c.frame);
    }
}

// The effects' frame step never takes a remainder by 0: such an object keeps
// its frame and the rest of its update runs.
TEST_F(ExplosionsTest, AnimationPeriodOfZeroHoldsTheFrame)
{
    GameObject& blast = PlaceBlast(3, 0, 0, 500);
    blast.animPeriod = 0;
    blast.animFrame = 2;
    GameObject& debris = PlaceDebris(4, 0, 0, 500);
    debris.animPeriod = 0;
    debris.animFrameCount = 4;
    debris.animFrame = 1;
    for (int i = 0; i < 6; i++) {
        UpdateAllObjects();
    }
    EXPECT_EQ(blast.animFrame, 2);
    EXPECT_EQ(blast.posY, 1920 - 504 / 2) << "the blast still falls";
    EXPECT_EQ(debris.animFrame, 1);
    EXPECT_EQ(debris.alpha, 255 - 6 * 4) << "the debris still fades";
}

// The system sheet cuts 4 blast frames; the 3 the animation also shows
// hold -1, which names no picture.
TEST_F(ExplosionsTest, SystemSheetBlastFramesPastTheFourthNameNoPicture)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(ZV_ASSET_DIR);
    LoadSystemGraphics();
    for (int frame = 0; frame < 7; frame++) {
        SCOPED_TRACE(frame);
        int w = 0;
        int h = 0;
        const int size = GetImageSize(SpriteSetTable[Blast].frames[frame], &w, &h);
        if (frame < 4) {
            EXPECT_EQ(size, 0);
            EXPECT_EQ(w, 99);
        } else {
            EXPECT_EQ(SpriteSetTable[Blast].frames[frame], -1);
            EXPECT_EQ(size, -1);
        }
    }
    DeleteAllImages();
    std::filesystem::current_path(previous);
}

// It falls 800 a tick to the ground line less half the set's height
// (halved toward zero) and stays there.
TEST_F(ExplosionsTest, BlastFallsToTheGroundLine)
{
    struct Case {
        const char* name;
        int posY, height, after;
    };
    const Case cases[] = {
        {"high up", -2000, 504, -1200},
        {"one step short", 600, 504, 1400},
        {"reaches the line", 1500, 504, 1668},
        {"odd height", 1500, 505, 1668},
        {"below the line", 5000, 504, 1668},
        {"no size", 1500, 0, 1920},
        {"largest word", INT_MAX, 504, 1668},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetKindSize(Blast, 792, c.height);
        PlaceBlast(3, 0, c.posY, 500);
        UpdateExplosion(3);
        EXPECT_EQ(ObjectPool[3].posY, c.after);
    }
}

// The blast rides the ground scroll: 8 x the lateral speed sideways, the
// forward speed nearer.
TEST_F(ExplosionsTest, BlastScrollsWithTheGround)
{
    struct Case {
        int lateral, forward, dx, dz;
    };
    const Case cases[] = {{0, 0, 0, 0}, {3, 6, 24, -6}, {-5, 2, -40, -2}, {0, -4, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lateral);
        ScrollState.lateralSpeed = c.lateral;
        ScrollState.forwardSpeed = c.forward;
        PlaceBlast(3, 1000, 0, 500);
        UpdateExplosion(3);
        EXPECT_EQ(ObjectPool[3].posX, 1000 + c.dx);
        EXPECT_EQ(ObjectPool[3].posZ, 500 + c.dz);
    }
}

// Freed once its depth leaves 40..1000 or after age 180, whichever first;
// the plane itself is inside. The freeze does not stop it.
TEST_F(ExplosionsTest, BlastEndsByDepthOrAge)
{
    struct Case {
        const char* name;
        int depth, forward, freeze, frames;
    };
    const Case cases[] = {
        {"passes the player plane", 300, 6, 0, 44},
        {"stands still", 500, 0, 0, 180},
        {"on the plane", 40, 0, 0, 180},
        {"just before the plane", 41, 2, 0, 1},
        {"goes past the far limit", 995, -6, 0, 1},
        {"in the freeze", 500, 0, 2, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollState.forwardSpeed = c.forward;
        HitFreezeState = c.freeze;
        PlaceBlast(3, 0, 0, c.depth);
        EXPECT_EQ(FramesUntilFreed(3, 400), c.frames);
    }
}

TEST_F(ExplosionsTest, BlastAnimatesAndFallsDuringTheFreeze)
{
    HitFreezeState = 2;
    PlaceBlast(3, 0, 0, 500);
    for (int i = 0; i < 5; i++) {
        UpdateAllObjects();
    }
    EXPECT_EQ(ObjectPool[3].animFrame, 2);
    EXPECT_EQ(ObjectPool[3].posY, 1668);
}

// Spawned as the bosses spawn it and left to the world: 121 ticks, a burst
// with a blast sound on every 8th tick of its age, then the big blast.
TEST_F(ExplosionsTest, BossExplosionLastsOneHundredTwentyOneTicks)
{
    const int slot = SpawnObject(Big, 1200, 900, 300);
    ASSERT_EQ(slot, 0);
    for (int frame = 1; frame <= 120; frame++) {
        UpdateAllObjects();
        ASSERT_EQ(ObjectPool[slot].kind, Big) << frame;
    }
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 15);
    EXPECT_EQ(EffectPlays(SoundId::BossBlast), 0);
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(EffectPlays(SoundId::BossBlast), 1);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 15);
}

// Each piece of a burst takes four draws in the order picture, x, y, depth;
// nothing else in the update draws.
TEST_F(ExplosionsTest, BossExplosionBurstDrawsFourNumbersPerPiece)
{
    SeedRandom(2024);
    std::vector<std::uint32_t> outputs;
    for (int i = 0; i < 9; i++) {
        outputs.push_back(DrawRandomOutput());
    }
    SeedRandom(2024);
    GameObject& big = Place(10, Big, 1200, 900, 300);
    big.age = 8;
    UpdateBossExplosion(10);

    for (int piece = 0; piece < 2; piece++) {
        SCOPED_TRACE(piece);
        const GameObject& debris = ObjectPool[piece];
        const std::uint32_t* drawn = &outputs[4 * piece];
        ASSERT_EQ(debris.kind, Piece);
        EXPECT_EQ(debris.posX, 1200);
        EXPECT_EQ(debris.posY, 900);
        EXPECT_EQ(debris.posZ, 300);
        EXPECT_EQ(debris.frameBase, ScaleRandomOutput(drawn[0], 3));
        EXPECT_EQ(debris.velX, 32 * ScaleRandomOutput(drawn[1], 2) - 32);
        EXPECT_EQ(debris.velY, 32 * ScaleRandomOutput(drawn[2], 2) - 32);
        EXPECT_EQ(debris.velZ, ScaleRandomOutput(drawn[3], 2) - 1);
    }
    EXPECT_EQ(ObjectPool[2].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(DrawRandomOutput(), outputs[8]);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
}

// A piece that finds no room is skipped with no draws; the burst's sound
// plays all the same.
TEST_F(ExplosionsTest, BossExplosionInAFullPoolSkipsPiecesWithoutDraws)
{
    struct Case {
        int freeSlots, pieces, refusals;
    };
    const Case cases[] = {{0, 0, 2}, {1, 1, 1}, {2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeSlots);
        HeadlessClearSoundCalls();
        FillPool(ObjectKind::SmallEnemyA);
        for (int i = 0; i < c.freeSlots; i++) {
            ObjectPool[100 + i] = GameObject{};
        }
        GameObject& big = Place(10, Big, 1200, 900, 300);
        big.age = 16;
        SeedRandom(77);
        std::vector<std::uint32_t> outputs;
        for (int i = 0; i < 9; i++) {
            outputs.push_back(DrawRandomOutput());
        }
        SeedRandom(77);
        PoolCursor = 0;
        UpdateBossExplosion(10);
        EXPECT_EQ(CountKind(Piece), c.pieces);
        EXPECT_EQ(DrawRandomOutput(), outputs[4 * c.pieces]);
        EXPECT_EQ(EffectPlays(SoundId::Refused), c.refusals);
        EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
    }
}

// It stands where it was made whatever velocity it is given, and a frozen
// world stops its clock and its bursts.
TEST_F(ExplosionsTest, BossExplosionStandsStillAndWaitsOutTheFreeze)
{
    GameObject& big = Place(10, Big, 1200, 900, 300);
    big.velX = 50;
    big.velY = -20;
    big.velZ = -9;
    big.age = 3;
    EXPECT_EQ(UpdateBossExplosion(10), 0);
    EXPECT_EQ(big.posX, 1200);
    EXPECT_EQ(big.posY, 900);
    EXPECT_EQ(big.posZ, 300);
    EXPECT_EQ(big.velX, 0);
    EXPECT_EQ(big.timer, 1);

    HitFreezeState = 2;
    big.age = 8;
    EXPECT_EQ(UpdateBossExplosion(10), -1);
    EXPECT_EQ(big.timer, 1);
    EXPECT_EQ(CountKind(Piece), 0);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 0);
}

// Debris spins and animates in every tick, also frozen; a frozen world
// keeps its alpha and place.
TEST_F(ExplosionsTest, DebrisSpinsButStaysPutInTheFreeze)
{
    struct Case {
        int freeze, result, facing, frame, alpha, posX;
    };
    const Case cases[] = {{0, 0, 20, 1, 251, 1032}, {2, -1, 20, 1, 255, 1000}, {1, 0, 20, 1, 251, 1032}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeze);
        HitFreezeState = c.freeze;
        GameObject& debris = PlaceDebris(3, 1000, 700, 500);
        debris.facing = 350;
        debris.animFrameCount = 3;
        debris.age = 4;
        debris.velX = 32;
        EXPECT_EQ(UpdateDebris(3), c.result);
        EXPECT_EQ(debris.facing, c.facing);
        EXPECT_EQ(debris.animFrame, c.frame);
        EXPECT_EQ(debris.alpha, c.alpha);
        EXPECT_EQ(debris.posX, c.posX);
    }
}

// 4 of alpha a tick: 255 lasts 64 ticks; it also ends past age 180 or
// outside depths 40..1000, landing on the player plane on its way.
TEST_F(ExplosionsTest, DebrisEndsByFadeAgeOrDepth)
{
    struct Case {
        const char* name;
        int alpha, age, depth, velZ, frames;
    };
    const Case cases[] = {
        {"fades from 255", 255, 1, 500, 0, 64},
        {"fades from 4", 4, 1, 500, 0, 1},
        {"fades from 5", 5, 1, 500, 0, 2},
        {"old", 255, 179, 500, 0, 2},
        {"flies off the far end", 255, 1, 998, 1, 3},
        {"lands on the plane, then passes it", 255, 1, 42, -1, 3},
        {"already past the plane", 255, 1, 40, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& debris = PlaceDebris(3, 1000, 700, c.depth);
        debris.alpha = c.alpha;
        debris.age = c.age;
        debris.velZ = c.velZ;
        EXPECT_EQ(FramesUntilFreed(3, 400), c.frames);
    }
}

TEST_F(ExplosionsTest, DebrisMovesByItsVelocity)
{
    GameObject& debris = PlaceDebris(3, 1000, 700, 500);
    debris.velX = -32;
    debris.velY = 32;
    debris.velZ = 1;
    UpdateDebris(3);
    EXPECT_EQ(debris.posX, 968);
    EXPECT_EQ(debris.posY, 732);
    EXPECT_EQ(debris.posZ, 501);
}

}  // namespace
