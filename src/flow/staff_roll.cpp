// The staff roll (stage 99): the heroine stands at the bottom of the screen
// while every 360 frames the next tick of the schedule brings its cards and
// the roll call's figures; the last tick, or the first button, leads to the
// game-over screen.
#include "flow/end_screens.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"
#include "platform/platform.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"
#include "stages/stage_music.h"

namespace {

namespace RollState {
constexpr int Start = 0;
constexpr int Rolling = 1;
constexpr int Emptying = 2;
constexpr int Done = 10;
}

constexpr int TickPeriod = 360;
constexpr int StripUp = 1;
constexpr int RollGround[3] = {100, 170, 100};
constexpr int FlyOffSpeed = 2;

void ReloadMainTheme()
{
    DeleteSoundHandle(MusicHandles[0]);
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    MusicHandles[0] = LoadSoundFile("music\\ZV_main.ogg", 3);
    SetSoundPlayPosition(MainThemeStartPositions[0], MusicHandles[0]);
    if (MusicHandles[0] != -1) {
        PendingMusicRequest = MusicId::StageTheme;
        SetSoundLoopStart(MusicLoopPoints[MusicId::StageTheme], MusicHandles[0]);
    }
}

// The heroine at the bottom centre of the player plane, frames 4-7 of her set.
int SpawnHeroineFigure()
{
    const int h = SpriteSetTable[ObjectKind::StaffRollFlyer].height / 2;
    const int slot = SpawnStageObject(ObjectKind::StaffRollFlyer, 1280, 1920 - h, ViewDepth);
    if (slot < 0) {
        return -1;
    }
    GameObject& figure = ObjectPool[slot];
    figure.frameBase = 4;
    figure.animFrame = 0;
    figure.animFrameCount = 4;
    figure.animPeriod = 4;
    StartObjectScript(figure, 0, 0, 1);
    return slot;
}

void StartRoll(GameObject& controller)
{
    if (GameObject* player = ObjectOfKind(FocusObject, ObjectKind::PlayerShip)) {
        player->kind = ObjectKind::FreeSlot;
    }
    // Nothing in the roll holds the focus until the game-over screen. After
    // the ending it still names the vehicle she rode away on, long gone: the
    // slot would hand the focus to whatever comes there next (a paraded
    // mount would take the developer's skip key).
    FocusObject = -1;
    ComputeLevelParameters();
    SetHorizonStripPhases(StripUp);
    for (int channel = 0; channel < 3; channel++) {
        GroundTints.floorTarget[channel] = RollGround[channel];
        GroundTints.ceilingTarget[channel] = RollGround[channel];
    }
    TimelineCursor = 0;
    ReloadMainTheme();
    controller.anchorZ = SpawnHeroineFigure();
    VanishingPointX = 160;
    HorizonY = 200;
    controller.state = RollState::Rolling;
    controller.age = 0;
}

// The figure leaves into the depth, if it is still there.
void SendFigureAway(const GameObject& controller)
{
    if (GameObject* figure = ObjectOfKind(controller.anchorZ, ObjectKind::StaffRollFlyer)) {
        figure->velZ = FlyOffSpeed;
    }
}

void OpenGameOver(GameObject& controller)
{
    FocusObject = SpawnObject(ObjectKind::GameOver, 1280, -640, 0);
    if (!IsPoolSlot(FocusObject)) {
        Running = 0;
    }
    controller.state = RollState::Done;
}

void Roll(GameObject& controller)
{
    int result = -1;
    if (controller.age % TickPeriod == 0) {
        result = DispatchStageEvent(TimelineCursor, 0, 0, 0);
        TimelineCursor += 1;
    }
    // Read through the key assignment, as a playback gives it back.
    if (AssignedKeyHeld(0)) {
        SendFigureAway(controller);
        OpenGameOver(controller);
        // The held button is no press on the game-over screen; the skip
        // alone ends the roll, even on the frame of its last tick.
        PlayerState.shotLatch = 1;
        return;
    }
    if (result != -1) {
        SendFigureAway(controller);
        controller.state = RollState::Emptying;
        controller.countdown = 0;
    }
}

}  // namespace

int UpdateStaffRoll(int slot)
{
    if (HitFreezeState > 0) {
        return -1;
    }
    GameObject* found = ObjectOfKind(slot, ObjectKind::StageController);
    if (found == nullptr) {
        return 0;
    }
    GameObject& controller = *found;
    switch (controller.state) {
    case RollState::Start:
        StartRoll(controller);
        Roll(controller);
        break;
    case RollState::Rolling:
        Roll(controller);
        break;
    case RollState::Emptying:
        if (FieldIsClear()) {
            OpenGameOver(controller);
        }
        break;
    default:
        break;
    }
    return 0;
}
