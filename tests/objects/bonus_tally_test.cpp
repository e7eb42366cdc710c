// The bonus-stage tally: items into score one a tick, and the bonus for a
// stage without a missed item.
#include <climits>
#include <vector>

#include "objects/player_side.h"
#include "objects/update_dispatch.h"
#include "world_fixture.h"

namespace {

// Pool slot of the tally under test; the tests watch its kind turn to FreeSlot to learn the tick
// on which the tally removes itself.
constexpr int TallySlot = 20;
// Slot of the score watcher, registered through ScoreWatcherObject; a perfect verdict sets this
// slot's countdown to 120.
constexpr int WatcherSlot = 3;

// Each case starts from two lives and a cleared miss flag, so a perfect stage shows up as three
// lives. Loops call SetUp again to restart each case in a fresh world.
class BonusTallyTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ObjectPool[TallySlot].kind = ObjectKind::BonusTally;
        ObjectPool[WatcherSlot].kind = ObjectKind::ScoreWatcher;
        ObjectPool[WatcherSlot].phase = 999;   // no extra lives of its own here
        ScoreWatcherObject = WatcherSlot;
        // Starting at 2 lets the extra life from a perfect stage be read as lives == 3.
        PlayerState.lives = 2;
        MissInStageFlag = 0;
    }
    void TearDown() override
    {
        // The miss flag is a global that outlives the pool, so it is cleared here as well as in
        // SetUp.
        MissInStageFlag = 0;
        WorldTest::TearDown();
    }
};

TEST_F(BonusTallyTest, CountsTheItemsThenRewardsOrEnds)
{
    struct Case {
        const char* name;
        int collected[3];   // SceneWork[1..3]
        int missed;         // SceneWork[4]
        int score;          // at the end, from 0
        int lives;          // at the end, from 2
        int freedAtTick;
        int missFlag;
    };
    // Scores: 12 items at 100, 3 at 1000 and 1 at 10000 give 1200 + 3000 + 10000 = 14200, and a
    // perfect stage adds 100000. A missed count of -1 is not 0, so that case sets the miss flag
    // and gets no bonus.
    const Case cases[] = {
        // 121 ticks of waiting, one tick per item and one per empty counter,
        // 151 ticks before the verdict, 181 more after a perfect one.
        {"every item", {12, 3, 1}, 0, 14200 + 100000, 3, 121 + 13 + 4 + 2 + 151 + 181, 0},
        {"one item missed", {12, 3, 1}, 1, 14200, 2, 121 + 13 + 4 + 2 + 151, 1},
        {"nothing collected, nothing placed", {0, 0, 0}, 0, 100000, 3, 121 + 3 + 151 + 181, 0},
        {"counters never set", {-1, -1, -1}, -1, 0, 2, 121 + 3 + 151, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < 3; i++) {
            SceneWork[1 + i] = c.collected[i];
        }
        SceneWork[4] = c.missed;
        int freedAt = -1;
        int countingTicks = 0;
        // The 1000-tick cap ends a case whose tally never frees itself; otherwise the loop stops
        // on the first tick the slot is free.
        for (int tick = 1; tick <= 1000 && freedAt < 0; tick++) {
            const int scoreBefore = PlayerRecord.score;
            UpdateAllObjects();
            const int gained = PlayerRecord.score - scoreBefore;
            // Only gains equal to one item's value count as counting ticks, so the 100000 bonus
            // tick is left out.
            if (gained == 100 || gained == 1000 || gained == 10000) {
                countingTicks++;
            }
            if (ObjectPool[TallySlot].kind == ObjectKind::FreeSlot) {
                freedAt = tick;
            }
        }
        EXPECT_EQ(freedAt, c.freedAtTick) << c.name;
        EXPECT_EQ(PlayerRecord.score, c.score) << c.name;
        EXPECT_EQ(PlayerState.lives, c.lives) << c.name;
        EXPECT_EQ(MissInStageFlag, c.missFlag) << c.name;
        // Counters of 0 or -1 count no items; in these cases the first counter is positive only
        // when all three are.
        const int items = c.collected[0] > 0 ? c.collected[0] + c.collected[1] + c.collected[2] : 0;
        EXPECT_EQ(countingTicks, items) << c.name << ": one item a tick";
        EXPECT_EQ(EffectPlays(SoundId::TallyCount), items) << c.name;
        const bool perfect = c.lives == 3;
        EXPECT_EQ(EffectPlays(SoundId::TallyPerfect), perfect ? 1 : 0) << c.name;
        EXPECT_EQ(EffectPlays(SoundId::Extend), perfect ? 1 : 0) << c.name;
        // A counter ends at 0 once it is emptied, or stays negative if it was never set.
        for (int i = 1; i <= 3; i++) {
            EXPECT_LE(SceneWork[i], 0) << c.name << ": counter " << i << " emptied";
        }
    }
}

TEST_F(BonusTallyTest, TheCountersGoInOrderAtTheirValues)
{
    SceneWork[1] = 2;
    SceneWork[2] = 2;
    SceneWork[3] = 1;
    SceneWork[4] = 0;
    // Age 121 and phase 1 put the tally where the waiting has just ended, so the first update
    // already counts.
    ObjectPool[TallySlot].age = 121;
    ObjectPool[TallySlot].phase = 1;
    std::vector<int> gains;
    for (int tick = 0; tick < 9; tick++) {
        const int before = PlayerRecord.score;
        UpdateAllObjects();
        gains.push_back(PlayerRecord.score - before);
    }
    // Each counter takes one tick per item plus one tick on which it is empty: 2+1, 2+1 and 1+1
    // ticks. That leaves phase 4 on the 9th tick, with no gain while it waits for its verdict.
    EXPECT_EQ(gains, (std::vector<int>{100, 100, 0, 1000, 1000, 0, 10000, 0, 0}));
    EXPECT_EQ(ObjectPool[TallySlot].phase, 4);
}

TEST_F(BonusTallyTest, ThePerfectBonusShowsTheExtendCaption)
{
    struct Case {
        const char* name;
        int watcherSlot;
        bool captionShown;
    };
    const Case cases[] = {
        {"watcher in place", WatcherSlot, true},
        {"no watcher", -1, false},
        {"stale watcher slot", 7, false},
        {"watcher slot out of range", 300, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // A different kind in slot 7 with countdown 5 shows that a stale watcher slot is neither
        // counted as the watcher nor written to.
        ObjectPool[7].kind = ObjectKind::SmallEnemyA;
        ObjectPool[7].countdown = 5;
        ScoreWatcherObject = c.watcherSlot;
        SceneWork[4] = 0;
        GameObject& tally = ObjectPool[TallySlot];
        // Phase 4 at age 151 with nothing missed gives the verdict on this one update: phase 9,
        // age 0 and one extra life.
        tally.phase = 4;
        tally.age = 151;
        EXPECT_EQ(UpdateBonusTally(TallySlot), 0);
        EXPECT_EQ(tally.phase, 9) << c.name;
        EXPECT_EQ(tally.age, 0) << c.name;
        EXPECT_EQ(PlayerState.lives, 3) << c.name;
        // The caption is shown only when the registered slot lies in the pool and holds the
        // watcher kind; -1, 7 and 300 all leave the watcher's countdown at 0.
        EXPECT_EQ(ObjectPool[WatcherSlot].countdown, c.captionShown ? 120 : 0) << c.name;
        EXPECT_EQ(ObjectPool[7].countdown, 5) << c.name << ": another kind is left alone";
    }
}

TEST_F(BonusTallyTest, UnknownStepsDoNothing)
{
    // None of these phases counts, scores or frees the tally, even at age 500; phase 9 is left out
    // because it is the wait after a perfect verdict.
    for (int phase : {5, 6, 7, 8, 10, -1}) {
        SetUp();
        SceneWork[1] = 3;
        SceneWork[4] = 0;
        GameObject& tally = ObjectPool[TallySlot];
        tally.phase = phase;
        tally.age = 500;
        UpdateBonusTally(TallySlot);
        EXPECT_EQ(tally.kind, ObjectKind::BonusTally) << phase;
        EXPECT_EQ(tally.phase, phase);
        EXPECT_EQ(SceneWork[1], 3) << phase;
        EXPECT_EQ(PlayerRecord.score, 0) << phase;
    }
}

// A destroyed object can add any score value it was given, so the score may
// stand anywhere; the tally's points wrap as the other additions do.
TEST_F(BonusTallyTest, PointsWrapTheScoreWord)
{
    struct Case {
        int phase;
        int score;
        int expected;
    };
    // Phase 1 adds 100: INT_MAX - 50 + 100 goes 50 past INT_MAX and ends at INT_MIN + 49. Phase 3
    // adds 10000 and lands exactly on INT_MIN. Phase 4 at age 151 adds the 100000 bonus to
    // INT_MAX.
    const Case cases[] = {
        {1, INT_MAX - 50, INT_MIN + 49},
        {3, INT_MAX - 9999, INT_MIN},
        {4, INT_MAX, INT_MIN + 99999},
    };
    for (const Case& c : cases) {
        SetUp();
        // One item in the first counter and one in the third gives phases 1 and 3 something to
        // add.
        SceneWork[1] = 1;
        SceneWork[3] = 1;
        SceneWork[4] = 0;
        GameObject& tally = ObjectPool[TallySlot];
        tally.phase = c.phase;
        tally.age = 151;
        PlayerRecord.score = c.score;
        UpdateBonusTally(TallySlot);
        EXPECT_EQ(PlayerRecord.score, c.expected) << c.phase;
    }
}

}  // namespace
