// The title's developer keys: each opens one of the screens the developers
// use, and the button that confirms a menu entry picks invincibility.
#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/level_parameters.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/scroll_state.h"
#include "objects/spawn.h"
#include "stages/stage_controller.h"

namespace {

constexpr int MenuGraphicsSet = 10;
constexpr int MenuForwardSpeed = 3;
constexpr int CancelButton = 0x20;

namespace SetUp {
constexpr int TitleOnly = 0;    // the title's pictures stay
constexpr int MenuSet = 1;      // stage 1, menu speed, menu pictures at once
constexpr int Editor = 2;       // as MenuSet, with the player record and level
}

struct DeveloperKey {
    int bit;
    int kind;
    int setUp;
    int clearsInvincibility;
};

// Tested in this order; the first held one acts.
constexpr DeveloperKey DeveloperKeys[] = {
    {0x80, ObjectKind::TimeRecordScreen, SetUp::TitleOnly, 0},
    {0x100, ObjectKind::TimelineEditor, SetUp::Editor, 0},
    {0x200, ObjectKind::StageSelect, SetUp::MenuSet, 0},
    {0x400, ObjectKind::MusicPositionTest, SetUp::MenuSet, 0},
    {0x800, ObjectKind::ReplayMenu, SetUp::MenuSet, 1},
    {0x40, ObjectKind::SoundTest, SetUp::MenuSet, 0},
    {0x2000, ObjectKind::TuningScreen, SetUp::MenuSet, 0},   // the tenth button
};

// The title's menu strips would stay on show over the screen that opens.
void FreeTitleMenuEntries()
{
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::TitleMenuEntry) {
            object.kind = ObjectKind::FreeSlot;
        }
    }
}

void OpenDeveloperScreen(const DeveloperKey& key)
{
    WaitForKeysReleased();
    FreeTitleMenuEntries();
    if (key.clearsInvincibility != 0) {
        DeveloperInvincibility = 0;
    }
    if (key.setUp == SetUp::Editor) {
        // The ship's spawn fills PlayerRecord, which the events aim at.
        const int ship = SpawnObject(ObjectKind::PlayerShip, 1280, 1912, 0);
        if (IsPoolSlot(ship)) {
            ObjectPool[ship].kind = ObjectKind::FreeSlot;
        }
    }
    FocusObject = SpawnObject(key.kind, 0, 0, 0);
    if (FocusObject < 0) {
        Running = 0;
    }
    if (key.setUp == SetUp::TitleOnly) {
        return;
    }
    StageNumber = 1;
    ScrollState.forwardSpeed = MenuForwardSpeed;
    if (key.setUp == SetUp::Editor) {
        ComputeLevelParameters();
    }
    RequestedGraphicsSet = MenuGraphicsSet;
    LoadGraphicsSet(MenuGraphicsSet);
    TimelineCursor = 0;
}

}  // namespace

bool RunTitleDeveloperKeys(int slot)
{
    if (DeveloperBuildFlag == 0) {
        return false;
    }
    for (const DeveloperKey& key : DeveloperKeys) {
        if ((InputFlags & key.bit) == 0) {
            continue;
        }
        OpenDeveloperScreen(key);
        if (GameObject* title = ObjectOfKind(slot, ObjectKind::TitleScreen)) {
            title->kind = ObjectKind::FreeSlot;
        }
        return true;
    }
    return false;
}

void ChooseDeveloperInvincibility()
{
    if (DeveloperBuildFlag == 0) {
        return;
    }
    DeveloperInvincibility = (InputFlags & CancelButton) != 0 ? 1 : 0;
}
