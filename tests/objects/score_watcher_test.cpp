// The score watcher: the shown score and high score, and the extra lives.
#include "objects/player_side.h"
#include "objects/score_watcher.h"
#include "world_fixture.h"

namespace {

constexpr int Slot = 12;

class ScoreWatcherTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        RankingScores[0][0] = 12000;
        GameObject& watcher = ObjectPool[Slot];
        watcher.kind = ObjectKind::ScoreWatcher;
        watcher.scoreValue = 12000;
        ScoreWatcherObject = Slot;
        PlayerState.lives = 2;
    }
    void TearDown() override
    {
        RankingScores[0][0] = 12000;
        Difficulty = 0;
        WorldTest::TearDown();
    }

    static GameObject& Watcher() { return ObjectPool[Slot]; }
    static void Tick()
    {
        Watcher().age++;
        EXPECT_EQ(UpdateScoreWatcher(Slot), 0);
    }
};

TEST_F(ScoreWatcherTest, AnExtraLifeNeedsTheThresholdExceeded)
{
    struct Case {
        int phase;
        int score;
        int lives;   // after one tick, from 2
        int phaseAfter;
    };
    const Case cases[] = {
        {0, 99999, 2, 0},
        {0, 100000, 2, 0},
        {0, 100001, 3, 1},
        {1, 250000, 2, 1},
        {1, 250001, 3, 2},
        {9, 2500001, 3, 10},
        {29, 11000000, 2, 29},
        {29, 11000001, 3, 30},
        {30, 99999999, 2, 30},    // all thirty given
        {999, 99999999, 2, 999},
        {-1, 99999999, 2, -1},    // a damaged index gives nothing
    };
    for (const Case& c : cases) {
        SetUp();
        Watcher().phase = c.phase;
        PlayerRecord.score = c.score;
        Tick();
        EXPECT_EQ(PlayerState.lives, c.lives) << c.phase << " / " << c.score;
        EXPECT_EQ(Watcher().phase, c.phaseAfter) << c.phase << " / " << c.score;
        const bool extend = c.lives == 3;
        EXPECT_EQ(EffectPlays(SoundId::Extend), extend ? 1 : 0) << c.phase << " / " << c.score;
        EXPECT_EQ(Watcher().countdown, extend ? 120 : 0) << c.phase << " / " << c.score;
        EXPECT_EQ(Watcher().timer, c.score) << "the shown score";
    }
}

TEST_F(ScoreWatcherTest, AScoreJumpGivesOneExtraLifeATick)
{
    PlayerRecord.score = 500000;   // past thresholds 0, 1 and 2 at once
    const struct {
        int lives;
        int phase;
        int extendSounds;
        int countdown;
    } ticks[] = {{3, 1, 1, 120}, {4, 2, 2, 120}, {5, 3, 3, 120}, {5, 3, 3, 119}, {5, 3, 3, 118}};
    int tick = 0;
    for (const auto& t : ticks) {
        Tick();
        tick++;
        EXPECT_EQ(PlayerState.lives, t.lives) << "tick " << tick;
        EXPECT_EQ(Watcher().phase, t.phase) << "tick " << tick;
        EXPECT_EQ(EffectPlays(SoundId::Extend), t.extendSounds) << "tick " << tick;
        EXPECT_EQ(Watcher().countdown, t.countdown) << "tick " << tick;
    }
}

TEST_F(ScoreWatcherTest, AfterAContinueTheExtrasStartAgain)
{
    PlayerRecord.score = 300000;
    Tick();
    Tick();
    ASSERT_EQ(Watcher().phase, 2);
    // The continue prompt's reset.
    PlayerRecord.score = 0;
    Watcher().phase = 0;
    PlayerState.lives = 3;
    Tick();
    EXPECT_EQ(PlayerState.lives, 3);
    PlayerRecord.score = 100001;
    Tick();
    EXPECT_EQ(PlayerState.lives, 4);
    EXPECT_EQ(Watcher().phase, 1);
}

TEST_F(ScoreWatcherTest, TheHighScoreIsTheBetterOfScoreAndRankingBest)
{
    struct Case {
        const char* name;
        int difficulty;
        int best;
        int shownBefore;
        int score;
        int shownAfter;
    };
    const Case cases[] = {
        {"below the best", 0, 12000, 12000, 5000, 12000},
        {"past the best", 0, 12000, 12000, 20000, 20000},
        {"still climbing", 0, 12000, 20000, 20500, 20500},
        {"score reset by a continue", 0, 12000, 20500, 0, 12000},
        {"best above the shown one", 0, 30000, 20000, 20000, 20000},
        {"another difficulty", 2, 50000, 50000, 40000, 50000},
        {"difficulty out of range", 7, 12000, 20500, 0, 20500},
        {"negative difficulty", -1, 12000, 20500, 0, 20500},
    };
    for (const Case& c : cases) {
        SetUp();
        Difficulty = c.difficulty;
        if (c.difficulty >= 0 && c.difficulty < 4) {
            RankingScores[c.difficulty][0] = c.best;
        }
        Watcher().scoreValue = c.shownBefore;
        PlayerRecord.score = c.score;
        Tick();
        EXPECT_EQ(Watcher().scoreValue, c.shownAfter) << c.name;
        if (c.difficulty >= 0 && c.difficulty < 4) {
            RankingScores[c.difficulty][0] = 12000;
        }
    }
}

TEST_F(ScoreWatcherTest, ThresholdsRiseAndEndAtElevenMillion)
{
    EXPECT_EQ(ExtendThresholds[0], 100000);
    EXPECT_EQ(ExtendThresholds[ExtendCount - 1], 11000000);
    for (int i = 1; i < ExtendCount; i++) {
        EXPECT_GT(ExtendThresholds[i], ExtendThresholds[i - 1]) << i;
    }
    // Thirty extra lives in thirty ticks for a score past them all.
    PlayerRecord.score = 20000000;
    for (int i = 0; i < 40; i++) {
        Tick();
    }
    EXPECT_EQ(PlayerState.lives, 2 + 30);
    EXPECT_EQ(Watcher().phase, 30);
}

}  // namespace
