// A small headless scene: three scripted enemies approach, fire aimed
// bullets from their scripts and their fire timers, wait, turn back and
// remove themselves, frame by frame through the update walk. The whole pool
// is hashed after every frame.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/random.h"
#include "objects/update_dispatch.h"
#include "script_world_fixture.h"

namespace {

class ScriptedSceneTest : public ScriptWorldTest {
protected:
    static constexpr int Frames = 150;
    static constexpr int Approach = 90;   // fixture patterns
    static constexpr int Circle = 91;

    struct SceneRun {
        std::vector<uint64_t> hashes;
        std::vector<int> enemies;     // live enemies after each frame
        int mostBullets = 0;
        bool bulletOnPlane = false;   // a bullet stood on the player plane
        int nextDraw = 0;             // the generator's next number afterwards
    };

    void SetUp() override
    {
        ScriptWorldTest::SetUp();
        SetKindSize(Bullet, 16, 16);
        // Close in until depth 600, fire once, head for the player, leave.
        Step(Approach, 0, ScriptOp::SetMotion, 0, {90, 6, 0, -1});
        Step(Approach, 1, ScriptOp::SetDepthSpeed, 0, {-4});
        Step(Approach, 2, ScriptOp::SetFireTimer, 0, {20, Bullet, 0, 15});
        Step(Approach, 3, ScriptOp::WaitUntil, 999, {ScriptWait::DepthAtMost, 600});
        Step(Approach, 4, ScriptOp::FireAimedShot, 10, {0, 0});
        Step(Approach, 5, ScriptOp::AimAtPlayer, 30, {8});
        Step(Approach, 6, ScriptOp::Remove, 0);
        // Circle until left of x 1000 (it never gets there: time-out 40),
        // turn back, then finish like the first pattern.
        Step(Circle, 0, ScriptOp::SetMotion, 0, {270, 4, 1, -1});
        Step(Circle, 1, ScriptOp::SetFireTimer, 0, {5, Bullet, 0, 30});
        Step(Circle, 2, ScriptOp::WaitUntil, 40, {ScriptWait::XAtMost, 1000});
        Step(Circle, 3, ScriptOp::Reverse, 20);
        Step(Circle, 4, ScriptOp::Jump, 0, {Approach, 4});
    }

    static void PlaceSceneEnemy(int slot, int pattern, int x, int y, int z)
    {
        GameObject& object = Place(slot, Enemy, x, y, z);
        object.belowGround = 0;
        object.animPeriod = 4;
        object.animFrameCount = 4;
        object.shotSound = SoundId::EnemyShotA;
        object.fireTimer = -1;
        StartScript(object, pattern, 0);
    }

    static uint64_t HashPool()
    {
        uint64_t hash = 14695981039346656037ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(ObjectPool);
        for (size_t i = 0; i < sizeof(ObjectPool); i++) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
        return hash;
    }

    static SceneRun RunScene(int seed)
    {
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        ClearDepthOrderList();
        PlayerRecord.posX = 1240;
        PlayerRecord.posY = 1500;
        PlayerRecord.posZ = 40;
        EnemyFireInterval = 25;
        EnemyShotSpeed = 8;
        SeedRandom(seed);
        PlaceSceneEnemy(10, Approach, 1500, 600, 700);
        PlaceSceneEnemy(20, Circle, 1800, 900, 500);
        PlaceSceneEnemy(30, Approach, 600, 400, 800);

        SceneRun run;
        for (int frame = 1; frame <= Frames; frame++) {
            UpdateAllObjects();
            int bullets = 0;
            for (GameObject& object : ObjectPool) {
                if (object.kind != Bullet) {
                    continue;
                }
                // Bullets fly as enemy bullets whatever the kind's defaults.
                if (object.collisionClass == 0) {
                    object.collisionClass = 4;
                }
                bullets++;
                run.bulletOnPlane |= object.posZ == ViewDepth && object.offPlane == 0;
            }
            run.mostBullets = std::max(run.mostBullets, bullets);
            run.enemies.push_back(CountKind(Enemy));
            run.hashes.push_back(HashPool());
        }
        run.nextDraw = PickRandom(1000000);
        return run;
    }
};

TEST_F(ScriptedSceneTest, EnemiesFireWaitAndLeaveOnTheirScripts)
{
    const SceneRun run = RunScene(4357);
    // The first enemy reaches depth 600 after 25 frames and leaves 40 frames
    // after that; the third, from 800, 25 frames later than it would from 700;
    // the circling one times out after 40, turns back for 20, then 40 more.
    for (int frame = 1; frame <= Frames; frame++) {
        const int expected = frame < 66 ? 3 : frame < 91 ? 2 : frame < 101 ? 1 : 0;
        EXPECT_EQ(run.enemies[frame - 1], expected) << "frame " << frame;
    }
    EXPECT_GE(run.mostBullets, 4);
    EXPECT_TRUE(run.bulletOnPlane);

    // Three scripts set a fire timer: three draws, nothing else.
    SeedRandom(4357);
    for (int draw = 0; draw < 3; draw++) {
        PickRandom(1);
    }
    EXPECT_EQ(run.nextDraw, PickRandom(1000000));
}

TEST_F(ScriptedSceneTest, SameSeedSameWorldEveryFrame)
{
    const SceneRun first = RunScene(4357);
    const SceneRun second = RunScene(4357);
    ASSERT_EQ(first.hashes.size(), static_cast<size_t>(Frames));
    EXPECT_EQ(first.hashes, second.hashes);

    // Another seed spreads the fire timers differently.
    const SceneRun other = RunScene(20240611);
    EXPECT_NE(first.hashes, other.hashes);
    // ...but not the scripts' own course.
    EXPECT_EQ(first.enemies, other.enemies);
}

}  // namespace
