// A stage played headless from its boss event on, through the real main loop
// with the stage's own pictures, the heroine kept out of harm's way. With
// ZV_FRAME_DIR naming a folder, the frames asked for are saved there as BMP.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bosses/timed_attack.h"
#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/stage_timeline.h"
#include "framework/game_loop.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "objects/object_pool.h"
#include "objects/shared_tables.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "stages/stage_controller.h"
#include "support/test_support.h"

class StageBossRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StartHeadlessGame(), 0);
        Difficulty = 1;
        CutInDetail = 2;
        if (const char* dir = std::getenv("ZV_FRAME_DIR")) {
            frameDir_ = dir;
            std::filesystem::create_directories(frameDir_);
        } else {
            HeadlessSkipDrawing(true);   // nobody looks at the pictures: a faster run
        }
    }

    void TearDown() override
    {
        HeadlessSetInputScript({});
        ShutDownPlatform();
    }

    // A new game at the stage; once the controller plays its timeline, the
    // next entry it plays is the first with the boss's code.
    void StartAtBoss(int stage, int bossCode)
    {
        StageNumber = stage;
        ReplayState = 0;
        ASSERT_EQ(StartStage(0, 1), 0);
        ASSERT_TRUE(RunUntil([] { return Controller() != nullptr && Controller()->state == ControllerState::Timeline; },
                             600));
        int entry = 0;
        while (entry < 5000 && StageTimeline[entry].code != bossCode) {
            entry++;
        }
        ASSERT_LT(entry, 5000) << "the timeline holds the boss event";
        TimelineCursor = entry;
    }

    static GameObject* Controller() { return ObjectOfKind(StageControllerObject, ObjectKind::StageController); }

    void Frame()
    {
        HeadlessSetInputScript(std::vector<HeadlessInput>(2, HeadlessInput{}));
        RunMainLoopPass();
        if (GameObject* ship = ObjectOfKind(FocusObject, ObjectKind::PlayerShip)) {
            ship->hitMode = 1;
        }
        frames_++;
    }

    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); i++) {
            Frame();
        }
        return done();
    }

    void RunFrames(int n)
    {
        for (int i = 0; i < n; i++) {
            Frame();
        }
    }

    void Save(const char* name)
    {
        if (frameDir_.empty()) {
            return;
        }
        const std::string path = frameDir_ + "/" + name + ".bmp";
        EXPECT_TRUE(WriteSurfaceBmp(HeadlessPresentedFrame(), path.c_str())) << path;
    }

    static int CountKind(int kind)
    {
        int count = 0;
        for (const GameObject& object : ObjectPool) {
            count += object.kind == kind ? 1 : 0;
        }
        return count;
    }

    // The attack the clock runs, as boss * 10 + attack.
    static int RunningAttack()
    {
        const GameObject* timer = ObjectOfKind(AttackTimerObject, ObjectKind::AttackTimer);
        return timer != nullptr ? timer->anchorY * 10 + timer->anchorZ : -1;
    }

    int frames_ = 0;
    std::string frameDir_;
};
