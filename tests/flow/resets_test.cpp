// The start-up tables and the resets of the world, the player record and a
// run: what each writes, and that none of them draws a random number.
#include <cstring>

#include "flow/static_tables.h"
#include "framework/game_loop.h"
#include "objects/ground_plane.h"
#include "objects/spawn.h"
#include "../objects/world_fixture.h"

namespace {

// The next draw after the code under test, compared with a fresh generator.
void ExpectNoDrawSince(int seed)
{
    // Takes the next draw from the generator and reseeds it with the same seed. If the code under
    // test drew nothing, the first draw of the fresh sequence must equal that next draw.
    const int next = PickRandom(1000000);
    SeedRandom(seed);
    EXPECT_EQ(next, PickRandom(1000000)) << "the reset drew a random number";
}

class ResetsTest : public WorldTest {};

TEST_F(ResetsTest, PlayerRecordResetWritesItsWordsAndKeepsTheOthers)
{
    // Every byte becomes 0x11, so any word the reset leaves alone still reads 0x11111111.
    std::memset(static_cast<void*>(&PlayerState), 0x11, sizeof PlayerState);
    PlayerRecord.kind = ObjectKind::PlayerShip;
    PlayerRecord.score = 12345;
    PlayerRecord.spareI = 77;
    ScrollState = {1, 2, 3, 4, 5};
    HitFreezeState = 2;
    // Only the 10 x 10 corner of BossList is reset, so [9][9] is inside it while [10][0] and
    // [0][10] lie just outside.
    BossList[9][9] = 5;
    BossList[10][0] = 5;
    BossList[0][10] = 5;
    SeedRandom(99);
    EXPECT_EQ(ResetPlayerRecord(), 0);
    ExpectNoDrawSince(99);

    EXPECT_EQ(PlayerRecord.kind, 0);
    EXPECT_EQ(PlayerRecord.posX, 7680);
    EXPECT_EQ(PlayerRecord.posY, 960);
    EXPECT_EQ(PlayerRecord.speed, 12);
    EXPECT_EQ(PlayerRecord.accel, 4) << "the other words take their reset values";
    EXPECT_EQ(PlayerRecord.spareI, 77);
    EXPECT_EQ(PlayerRecord.score, 12345) << "the score is not part of the object words";
    EXPECT_EQ(HitFreezeState, 0);

    const int* words = reinterpret_cast<const int*>(&PlayerState);
    // PlayerState is read as 35 ints. Words 2 to 17 and 23 become 0, word 18 becomes 1, word 34
    // becomes 10, and all the others keep the fill.
    for (int word = 0; word < 35; word++) {
        int expected = 0x11111111;
        if (word >= 2 && word <= 17) {
            expected = 0;
        }
        if (word == 18) {
            expected = 1;
        }
        if (word == 23) {
            expected = 0;
        }
        if (word == 34) {
            expected = 10;
        }
        EXPECT_EQ(words[word], expected) << "PlayerState word " << word;
    }
    EXPECT_EQ(ScrollState.cameraX, 0);
    EXPECT_EQ(ScrollState.cameraY, 0);
    EXPECT_EQ(ScrollState.lateralSpeed, 0);
    EXPECT_EQ(ScrollState.verticalSpeed, 0);
    EXPECT_EQ(ScrollState.forwardSpeed, 5) << "the forward speed is kept";
    EXPECT_EQ(BossList[9][9], -1);
    EXPECT_EQ(BossList[10][0], 5) << "only the 10 x 10 corner";
    EXPECT_EQ(BossList[0][10], 5);
}

TEST_F(ResetsTest, GameStateResetStartsARunFromKnownValues)
{
    HitFreezeState = 2;
    TimeStopFlag = 1;
    PlayerRecord.score = 999;
    PlayerState.lockOnTarget = 12;
    PlayerState.lockOnTimer = 30;
    PlayerState.fireInhibit = 1;
    ScrollState = {1, 2, 3, 4, 5};
    // 20 stands above the allowance that the later reset to 9 restores, so the test can show that
    // the run's continues come from ContinueAllowance.
    ContinueAllowance = 20;
    CeilingOn = 1;
    StageNumber = 7;
    SeedRandom(5);
    EXPECT_EQ(ResetGameState(), 0);
    ExpectNoDrawSince(5);

    EXPECT_EQ(HitFreezeState, 0);
    EXPECT_EQ(TimeStopFlag, 0);
    EXPECT_EQ(PlayerRecord.score, 0);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(PlayerState.lockOnTimer, 0);
    EXPECT_EQ(PlayerState.fireInhibit, 0);
    EXPECT_EQ(ScrollState.cameraX, 1) << "the camera is the player reset's";
    EXPECT_EQ(ScrollState.lateralSpeed, 0);
    EXPECT_EQ(ScrollState.verticalSpeed, 0);
    // The forward speed becomes 6, even though the player reset alone keeps it.
    EXPECT_EQ(ScrollState.forwardSpeed, 6);
    EXPECT_EQ(VanishingPointX, 160);
    EXPECT_EQ(HorizonY, 230);
    EXPECT_EQ(CeilingOn, 0);
    EXPECT_EQ(CeilingY, -1);
    EXPECT_EQ(GroundTints.floorCurrent[1], 50);
    EXPECT_EQ(GroundTints.floorTarget[1], 170);
    EXPECT_EQ(GroundTints.ceilingCurrent[1], 255);
    EXPECT_EQ(GroundTints.ceilingTarget[2], 100);
    EXPECT_EQ(GroundTints.floorStep[0], 0.0);
    EXPECT_EQ(GroundFactor, 0.1);
    EXPECT_EQ(CursorTargetX, 160);
    EXPECT_EQ(CursorTargetY, 239);
    EXPECT_EQ(PlayerState.lives, 2);
    EXPECT_EQ(PlayerState.continues, 20) << "a raised allowance reaches the next run";
    EXPECT_EQ(StageNumber, 7) << "the stage is not the reset's";
    // Puts the allowance back to 9, so the raised 20 does not reach later tests.
    ContinueAllowance = 9;
}

TEST_F(ResetsTest, WorldResetEmptiesThePoolWithoutDrawing)
{
    FillPool(ObjectKind::SmallEnemyA);
    // spareI is set on a filled slot to show that the reset frees slots without clearing every
    // field.
    ObjectPool[4].spareI = 3;
    TimeStopFlag = 1;
    RequestedGraphicsSet = LoadedGraphicsSet = 0;
    SeedRandom(1234);
    EXPECT_EQ(ResetWorld(), 0);
    ExpectNoDrawSince(1234);
    for (const GameObject& object : ObjectPool) {
        ASSERT_EQ(object.kind, ObjectKind::FreeSlot);
    }
    EXPECT_EQ(ObjectPool[4].spareI, 3);
    EXPECT_EQ(TimeStopFlag, 0);
    // The world reset also resets the player record, to the posX of 7680 checked in the first
    // test.
    EXPECT_EQ(PlayerRecord.posX, 7680);
}

}  // namespace
