// The title screen with its main menu, the idle demo and the hidden
// direction commands, and the five menu entries.
#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "flow/scene_updates.h"
#include "flow/stage_start.h"
#include "flow/title.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"

namespace {

// The idle count climbs once per menu frame and is reset by each accepted direction press. After
// 600 frames without one, the title hands over to a demo.
constexpr int MenuEntryCount = 5;
constexpr int IdleDemoAfter = 600;
constexpr int DemoCount = 8;
constexpr int MenuGraphicsSet = 10;
constexpr int MenuForwardSpeed = 3;
constexpr int ConfirmButton = 0x10;
constexpr int CancelButton = 0x20;

namespace MenuEntry {
constexpr int NewGame = 0;
constexpr int StageSelect = 1;
constexpr int TimeRecords = 2;
constexpr int Options = 3;
constexpr int Quit = 4;
}

constexpr int U = TitleDirection::Up;
constexpr int D = TitleDirection::Down;
constexpr int L = TitleDirection::Left;
constexpr int R = TitleDirection::Right;

namespace CommandAction {
constexpr int OpenScreen = 0;   // value: the screen's kind
constexpr int Continues = 1;    // value: the allowance it grants
constexpr int Voice = 2;
}

// Only the first count entries of presses are used. portraitDepth matters only for the Continues
// action.
struct TitleCommand {
    int action;
    int value;
    DepthTerm portraitDepth;
    int count;
    int presses[18];   // oldest first
};

// Tested in this order; the first that fires ends the tests of the frame.
constexpr TitleCommand TitleCommands[] = {
    {CommandAction::OpenScreen, ObjectKind::ReplayMenu, 0, 18, {R, R, U, U, L, L, R, U, L, R, R, U, U, L, L, R, U, L}},
    {CommandAction::OpenScreen, ObjectKind::SoundTest, 0, 4, {R, L, D, U}},
    {CommandAction::Continues, 20, AtViewDepth - 1, 8, {L, R, L, R, D, U, D, U}},
    {CommandAction::Continues, 99, AtViewDepth, 16, {U, U, R, R, D, D, L, L, R, R, L, L, D, D, U, U}},
    {CommandAction::Voice, 0, 0, 8, {L, D, R, U, D, U, L, D}},
};

// Left and Right have a cursorStep of 0, so they only feed the direction history and never move
// the menu cursor.
struct DirectionKey {
    int bit;
    int code;
    int cursorStep;
};
constexpr DirectionKey DirectionKeys[] = {
    {GameButton::Up, TitleDirection::Up, -1},
    {GameButton::Down, TitleDirection::Down, 1},
    {GameButton::Left, TitleDirection::Left, 0},
    {GameButton::Right, TitleDirection::Right, 0},
};
constexpr int DirectionBits = GameButton::Up | GameButton::Down | GameButton::Left | GameButton::Right;

// Spawns the five entries at y 1100 to 1700, 150 apart, and keeps their slots in SceneWork words
// 0-4 for the highlight loop in UpdateTitleScreen. A failed spawn clears Running but still stores
// the negative slot. The direction history is wiped so that presses made before the menu opened
// cannot complete a command.
void OpenTitleMenu(GameObject& title)
{
    title.phase = 1;
    for (int i = 0; i < MenuEntryCount; i++) {
        const int entry = SpawnObject(ObjectKind::TitleMenuEntry, 0, 1100 + 150 * i, 0);
        SceneWork[i] = entry;
        if (entry < 0) {
            Running = 0;
            continue;
        }
        ObjectPool[entry].frameBase = i;
    }
    for (int word = TitleHistoryFirstWord; word < TitleHistoryFirstWord + TitleHistoryLength; word++) {
        SceneWork[word] = TitleDirection::None;
    }
}

// Sets the ground object's state to 3 and gives the floor a random red, green and blue target.
void ShiftGroundColour()
{
    if (GameObject* ground = ObjectOfKind(GroundScrollerObject, ObjectKind::GroundScroller)) {
        ground->state = 3;
    }
    const int red = PickRandom(255);
    const int green = PickRandom(255);
    const int blue = PickRandom(255);
    GroundTints.floorTarget[0] = red;
    GroundTints.floorTarget[1] = green;
    GroundTints.floorTarget[2] = blue;
}

void SpawnFloatingParticle()
{
    const int x = PickRandom(7680) - 2560;
    const int y = PickRandom(3840) - 1920;
    const int speed = PickRandom(2) + 1;
    // The shot starts at ViewDepth + 200 and is aimed at the same x and y at depth 0. The returned
    // slot is negative when no object could be spawned.
    const int particle = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, speed, x, y, ViewDepth + 200, x, y, 0);
    if (particle < 0) {
        return;
    }
    const int frameBase = PickRandom(5);
    const int spinRate = PickRandom(10) - 5;
    ObjectPool[particle].frameBase = frameBase;
    ObjectPool[particle].spinRate = spinRate;
}

// Only one press is taken per hold. The first key accepted sets directionLatch, which makes the
// remaining keys skip in the same frame. The latch clears only once all four direction bits are
// up. The cursor wraps: stepping up from entry 0 gives entry 4, and stepping down from entry 4
// gives entry 0. Each accepted press resets the idle count and is pushed into the history.
void ReadMenuDirections(GameObject& title)
{
    for (const DirectionKey& key : DirectionKeys) {
        if (PlayerState.directionLatch != 0 || (InputFlags & key.bit) == 0) {
            continue;
        }
        title.state += key.cursorStep;
        if (title.state < 0) {
            title.state = MenuEntryCount - 1;
        } else if (title.state >= MenuEntryCount) {
            title.state = 0;
        }
        PlaySoundEffect(SoundId::Cursor, -1, -1, -1, -1);
        title.timer = 0;
        PlayerState.directionLatch = 1;
        RecordTitleDirection(key.code);
    }
    if ((InputFlags & DirectionBits) == 0) {
        PlayerState.directionLatch = 0;
    }
}

// Walks the whole pool, not just the slots kept in SceneWork, so every menu entry is freed.
void FreeMenuEntries()
{
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::TitleMenuEntry) {
            object.kind = ObjectKind::FreeSlot;
        }
    }
}

// The screens reached with the menu set loaded at once: stage select,
// replay menu, sound test.
void OpenMenuSetScreen(int kind)
{
    FocusObject = SpawnObject(kind, 0, 0, 0);
    if (FocusObject < 0) {
        Running = 0;
    }
    StageNumber = 1;
    ScrollState.forwardSpeed = MenuForwardSpeed;
    RequestedGraphicsSet = MenuGraphicsSet;
    LoadGraphicsSet(MenuGraphicsSet);
}

// Acts on the entry under the cursor. The title has gone (or the program
// ends) afterwards, so its update ends here.
void ChooseMenuEntry(GameObject& title)
{
    ChooseDeveloperInvincibility();
    WaitForKeysReleased();
    switch (title.state) {
    case MenuEntry::NewGame:
        StageNumber = 1;
        StartStage(0, 1);
        return;
    case MenuEntry::StageSelect:
        FreeMenuEntries();
        OpenMenuSetScreen(ObjectKind::StageSelect);
        title.kind = ObjectKind::FreeSlot;
        return;
    case MenuEntry::TimeRecords:
        FreeMenuEntries();
        FocusObject = SpawnObject(ObjectKind::TimeRecordScreen, 0, 0, 0);
        if (FocusObject < 0) {
            Running = 0;
            return;
        }
        ObjectPool[FocusObject].posY = 20;
        title.kind = ObjectKind::FreeSlot;
        return;
    case MenuEntry::Options:
        FreeMenuEntries();
        FocusObject = SpawnObject(ObjectKind::OptionsScreen, 0, 0, 0);
        if (FocusObject < 0) {
            Running = 0;
        }
        title.kind = ObjectKind::FreeSlot;
        return;
    default:
        Running = 0;
        return;
    }
}

// Word 30 holds the newest press, so word 30 + k is compared with presses[count - 1 - k]. For the
// sound-test command R L D U, word 30 must hold U, 31 D, 32 L and 33 R. History older than count
// words is ignored.
bool CommandEntered(const TitleCommand& command)
{
    for (int k = 0; k < command.count; k++) {
        if (SceneWork[TitleHistoryFirstWord + k] != command.presses[command.count - 1 - k]) {
            return false;
        }
    }
    return true;
}

// The portrait starts at x 2400, y 960 and moves 8 left each frame, fully opaque and drawn at
// priority 2000.
void SpawnCommandPortrait(int depth)
{
    const int portrait = SpawnObject(ObjectKind::CutInPortrait, 2400, 960, depth);
    if (portrait < 0) {
        return;
    }
    GameObject& object = ObjectPool[portrait];
    object.velX = -8;
    object.velY = 0;
    object.velZ = 0;
    object.phase = 10;
    object.alpha = 255;
    object.drawPriority = 2000;
}

// Runs the first command the history ends with; true when the title left.
bool RunTitleCommands(GameObject& title)
{
    for (const TitleCommand& command : TitleCommands) {
        if (!CommandEntered(command)) {
            continue;
        }
        switch (command.action) {
        case CommandAction::OpenScreen:
            SceneWork[TitleHistoryFirstWord] = TitleDirection::None;
            WaitForKeysReleased();
            OpenMenuSetScreen(command.value);
            title.kind = ObjectKind::FreeSlot;
            return true;
        case CommandAction::Continues:
            if (ContinueAllowance >= command.value) {
                continue;
            }
            SceneWork[TitleHistoryFirstWord] = TitleDirection::None;
            ContinueAllowance = command.value;
            PlaySoundEffect(SoundId::Extend, -1, -1, -1, -1);
            SpawnCommandPortrait(ResolveDepth(command.portraitDepth));
            return false;
        default:
            SceneWork[TitleHistoryFirstWord] = TitleDirection::None;
            VoiceMode = VoiceMode == 0 ? 1 : 0;
            PlaySoundEffect(VoiceMode == 1 ? SoundId::VoiceReady : SoundId::VoicePlayerTrip, -1, -1, -1, -1);
            return false;
        }
    }
    return false;
}

}  // namespace

// Copies from word 63 down to word 31, each word taking the one newer than it. The old word 63 is
// lost, and word 30 then takes code.
void RecordTitleDirection(int code)
{
    for (int word = TitleHistoryFirstWord + TitleHistoryLength - 1; word > TitleHistoryFirstWord; word--) {
        SceneWork[word] = SceneWork[word - 1];
    }
    SceneWork[TitleHistoryFirstWord] = code;
}

// While the menu is open, the ground colour changes every 60 frames of age and a particle spawns
// every 5. The entry under the cursor is given phase 1 so that it comes forward. When the idle
// count passes 600, a replay menu is spawned with phase NextDemoIndex + 2, the title frees itself,
// and the demo index steps on, wrapping from 7 back to 0.
int UpdateTitleScreen(int slot)
{
    GameObject& title = ObjectPool[slot];

    if (title.phase == 0) {
        if (title.timer > 0) {
            title.timer -= 1;
        }
        if (title.timer <= 0) {
            OpenTitleMenu(title);
        }
    } else {
        if (title.age % 60 == 0) {
            ShiftGroundColour();
        }
        if (title.age % 5 == 0) {
            SpawnFloatingParticle();
        }
        title.timer += 1;
        ReadMenuDirections(title);
    }

    // Until the menu opens these words hold whatever the scene before left.
    for (int i = 0; i < MenuEntryCount; i++) {
        if (GameObject* entry = ObjectOfKind(SceneWork[i], ObjectKind::TitleMenuEntry)) {
            entry->phase = i == title.state ? 1 : 0;
        }
    }

    if (title.timer > IdleDemoAfter) {
        FocusObject = SpawnObject(ObjectKind::ReplayMenu, 0, 0, 0);
        if (FocusObject < 0) {
            Running = 0;
        } else {
            ObjectPool[FocusObject].phase = NextDemoIndex + 2;
        }
        title.kind = ObjectKind::FreeSlot;
        NextDemoIndex = (NextDemoIndex + 1) % DemoCount;
        return -1;
    }

    if (title.phase == 0) {
        // During the intro a shot press sets the timer to 0, so the next frame's countdown check
        // opens the menu.
        if (PlayerState.shotLatch == 0 && (InputFlags & KeyConfig[0]) != 0) {
            // Both latches: with the shot on the cancel bit the same press
            // would otherwise choose an entry as the menu opens.
            PlayerState.shotLatch = 1;
            PlayerState.autoShotLatch = 1;
            title.timer = 0;
        }
    } else if (PlayerState.shotLatch == 0 && PlayerState.autoShotLatch == 0 &&
               (InputFlags & (ConfirmButton | CancelButton)) != 0) {
        ChooseMenuEntry(title);
        return title.kind == ObjectKind::TitleScreen ? 0 : -1;
    }

    if ((InputFlags & ConfirmButton) == 0) {
        PlayerState.shotLatch = 0;
    }
    if ((InputFlags & CancelButton) == 0) {
        PlayerState.autoShotLatch = 0;
    }

    // Developer keys are read only while the menu is open, and only before the hidden commands are
    // tested.
    if (DeveloperBuildFlag != 0 && title.phase == 1 && RunTitleDeveloperKeys(slot)) {
        return -1;
    }
    if (RunTitleCommands(title)) {
        return -1;
    }
    return 0;
}

// An entry with phase 1 moves toward ViewDepth by 2 each frame, and any other entry recedes, held
// within ViewDepth to ViewDepth + 30. The alpha drops by 5 for each unit of depth: 255 at
// ViewDepth and 105 at the far end.
int UpdateTitleMenuEntry(int slot)
{
    GameObject& entry = ObjectPool[slot];
    entry.velZ = entry.phase == 0 ? 2 : -2;
    entry.posZ += entry.velZ;
    if (entry.posZ < ViewDepth) {
        entry.posZ = ViewDepth;
    } else if (entry.posZ > ViewDepth + 30) {
        entry.posZ = ViewDepth + 30;
    }
    entry.alpha = 255 - 5 * (entry.posZ - ViewDepth);
    return 0;
}
