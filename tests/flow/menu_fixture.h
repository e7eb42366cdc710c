// A menu screen over the title's ground plane, in a folder of its own (the
// settings, progress and replay files start missing), driven one frame at a
// time with chosen input bits.
#pragma once

#include <filesystem>

#include "flow/flow_globals.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "objects/object_pool.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"
#include "stages/stage_records.h"

class MenuTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        std::filesystem::create_directory("replay");
        LoadConfig();   // no files yet: the first run's settings and progress
        std::memset(ReplayIndex, 0, sizeof ReplayIndex);
        ReplayState = ReplayStateValue::Idle;
        Running = 1;
        EndObjectWalk = 0;
        FocusObject = -1;
        HeadlessSetInputScript({});
    }

    // The screen as the title leaves it: the ground plane, then the screen.
    int Open(int kind, int phase = 0)
    {
        ResetAllObjectsExcept(-1);
        SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
        FocusObject = SpawnObject(kind, 0, 0, 0);
        if (IsPoolSlot(FocusObject)) {
            ObjectPool[FocusObject].phase = phase;
        }
        screen_ = FocusObject;
        // The keys that opened it were let go.
        PlayerState.shotLatch = 0;
        PlayerState.autoShotLatch = 0;
        PlayerState.directionLatch = 0;
        return screen_;
    }

    // One frame of the object walk with these input bits held.
    static void Frame(int input)
    {
        InputFlags = input;
        UpdateAllObjects();
    }
    static void Frames(int n, int input)
    {
        for (int i = 0; i < n; i++) {
            Frame(input);
        }
    }
    // Held for one frame, then let go for one.
    static void Press(int input)
    {
        Frame(input);
        Frame(0);
    }

    bool ScreenOpen(int kind) const { return ObjectOfKind(screen_, kind) != nullptr; }
    GameObject& Screen() { return ObjectPool[screen_]; }

    static bool TitleOpen()
    {
        return ObjectOfKind(FocusObject, ObjectKind::TitleScreen) != nullptr;
    }

    static constexpr int Down = 0x1;
    static constexpr int Left = 0x2;
    static constexpr int Right = 0x4;
    static constexpr int Up = 0x8;
    static constexpr int Confirm = 0x10;
    static constexpr int Cancel = 0x20;

    ScopedTempFolder folder_{"zv_menu_test"};
    int screen_ = -1;
};
