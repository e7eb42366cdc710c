// The end-of-run and record screens over a small world: the globals they
// change are kept and given back, the assigned keys are the defaults, and
// a frame is one walk of the pool.
#pragma once

#include <algorithm>
#include <cstring>

#include "bosses/time_records.h"
#include "flow/end_screens.h"
#include "flow/flow_globals.h"
#include "flow/name_texts.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"

class EndScreenTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        std::memcpy(savedScores_, RankingScores, sizeof savedScores_);
        std::memcpy(savedStages_, RankingStages, sizeof savedStages_);
        std::memcpy(savedNames_, RankingNames, sizeof savedNames_);
        std::memcpy(savedRecords_, TimeRecords, sizeof savedRecords_);
        std::memcpy(savedUnlocked_, MusicUnlocked, sizeof savedUnlocked_);
        std::memcpy(savedConfig_, ConfigImage, sizeof savedConfig_);
        savedAllClear_ = AllClearCounts[1];
        savedNameEntry_ = NameEntryState;
        for (int k = 0; k < 10; k++) {
            KeyConfig[k] = 0x10 << k;
        }
        InputFlags = 0;
        ReplayState = 0;
        Running = 1;
        FocusObject = -1;
        EndObjectWalk = 0;
    }
    void TearDown() override
    {
        std::memcpy(RankingScores, savedScores_, sizeof savedScores_);
        std::memcpy(RankingStages, savedStages_, sizeof savedStages_);
        std::memcpy(RankingNames, savedNames_, sizeof savedNames_);
        std::memcpy(TimeRecords, savedRecords_, sizeof savedRecords_);
        std::memcpy(MusicUnlocked, savedUnlocked_, sizeof savedUnlocked_);
        std::memcpy(ConfigImage, savedConfig_, sizeof savedConfig_);
        AllClearCounts[1] = savedAllClear_;
        NameEntryState = savedNameEntry_;
        InputFlags = 0;
        ReplayState = 0;
        Running = 1;
        Difficulty = 0;
        WorldTest::TearDown();
    }

    // One frame of the world with this input held.
    static void Frame(int input = 0)
    {
        InputFlags = input;
        UpdateAllObjects();
    }
    static void Frames(int n, int input = 0)
    {
        for (int i = 0; i < n; i++) {
            Frame(input);
        }
    }
    // A press: one frame held, one frame released.
    static void Press(int input)
    {
        Frame(input);
        Frame(0);
    }

    // The scene that holds the focus, or 0.
    static int FocusKind() { return IsPoolSlot(FocusObject) ? ObjectPool[FocusObject].kind : 0; }

    static int CountKind(int kind)
    {
        return static_cast<int>(std::count_if(std::begin(ObjectPool), std::end(ObjectPool),
                                              [kind](const GameObject& o) { return o.kind == kind; }));
    }

private:
    int savedScores_[4][RankingEntries];
    int savedStages_[4][RankingEntries];
    int savedNames_[4][RankingEntries][3];
    int savedRecords_[4][20][8];
    int savedUnlocked_[MusicIdCount];
    int savedConfig_[ConfigWordCount];
    int savedAllClear_ = 0;
    NameEntryStateRecord savedNameEntry_{};
};
