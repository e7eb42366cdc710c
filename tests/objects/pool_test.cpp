#include "objects/spawn.h"
#include "world_fixture.h"

TEST_F(WorldTest, FixtureCountsTheRefusalBeep)
{
    FillPool(ObjectKind::SmallEnemyA);
    EXPECT_EQ(SpawnObject(ObjectKind::SmallEnemyA, 0, 0, 0), -1);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
}
