// StartStage: the run's fixed objects at a new game, and the step from one
// stage to the next.
#include "flow/stage_start.h"

#include <algorithm>

#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "flow/static_tables.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/level_parameters.h"
#include "framework/replay.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_shots.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "platform/platform.h"

namespace {

// The pad id handed to SetPadDeadZone when the analog cursor is chosen.
constexpr int FirstPad = 0x1001;
constexpr int StaffRollStage = 99;
constexpr int DeveloperRushStage = 98;   // its set 107 is loaded as the final stage's
constexpr int StaffRollGraphicsSet = 108;
constexpr int MenuGraphicsSet = 10;

// The run's fixed objects, in their update order.
void SpawnRunObjects()
{
    // The ground scroller starts in state 2 with countdown 0; each ceiling tint channel gets a
    // step of (target - current) / 15, divided before the conversion to double.
    const int ground = SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    if (IsPoolSlot(ground)) {
        ObjectPool[ground].state = 2;
        ObjectPool[ground].countdown = 0;
        for (int channel = 0; channel < 3; channel++) {
            GroundTints.ceilingStep[channel] =
                static_cast<double>((GroundTints.ceilingTarget[channel] - GroundTints.ceilingCurrent[channel]) / 15);
        }
    }
    SpawnObject(ObjectKind::PauseHandler, 0, 0, 0);
    HorizonBackdropObject = SpawnObject(ObjectKind::HorizonBackdrop, 0, 0, 0);
    HorizonStripFarObject = SpawnObject(ObjectKind::HorizonStripFar, 0, 0, 0);
    HorizonStripNearObject = SpawnObject(ObjectKind::HorizonStripNear, 0, 0, 0);
    // The analog cursor is used only in stick mode 1 while no replay is being played back;
    // playback always gets the digital cursor. The dead zone is PadDeadZone as a percentage, so 25
    // becomes 0.25.
    if (StickMode == 1 && ReplayState < ReplayStateValue::StartPlayback) {
        CrosshairObject = SpawnObject(ObjectKind::AnalogCursor, 1280, 1912, 0);
        SetPadDeadZone(FirstPad, PadDeadZone * 0.01);
    } else {
        CrosshairObject = SpawnObject(ObjectKind::DigitalCursor, 1280, 1912, 0);
    }
    // The player ship becomes FocusObject and starts in state 1 with a countdown of 120.
    const int player = SpawnObject(ObjectKind::PlayerShip, 1280, 1920, 0);
    if (IsPoolSlot(player)) {
        ObjectPool[player].state = 1;
        ObjectPool[player].countdown = 120;
        FocusObject = player;
    }
    StageControllerObject = SpawnObject(ObjectKind::StageController, 0, 0, 0);
    ScoreWatcherObject = SpawnObject(ObjectKind::ScoreWatcher, 0, 0, 0);
    AttackTimerObject = SpawnObject(ObjectKind::AttackTimer, 0, 0, 0);
    SpawnObject(ObjectKind::ScreenFade, 255, -4, 0);
}

// Stages 1-18 map to sets 10-27 (stage + 9), so stage 1 shares set number 10 with the fallback.
// Stage 98 maps to 107 only in a developer build, stage 99 maps to 108, and every other number
// gets 10.
int GraphicsSetOfStage(int stage)
{
    if (stage == StaffRollStage) {
        return StaffRollGraphicsSet;
    }
    if ((stage >= 1 && stage <= 18) || (stage == DeveloperRushStage && DeveloperBuildFlag == 1)) {
        return stage + 9;
    }
    return MenuGraphicsSet;
}

}  // namespace

int StartStage(int controllerSlot, int newGame)
{
    if (newGame == 1) {
        // A new game restarts the sequence counter at the chosen stage; each later stage adds one
        // to it.
        StageSequenceCounter = StageNumber;
        ResetGameState();
        ResetAllObjectsExcept(-1);
        // Keys of the scene before would name the new run's objects twice.
        ClearDepthOrderList();
        ResetPlayerShots();
        // The whole 64 by 64 BossList and all 64 SceneWork words are set to -1, wider than the 10
        // by 10 corner that ResetPlayerRecord clears.
        std::fill(SceneWork, SceneWork + 64, -1);
        std::fill(&BossList[0][0], &BossList[0][0] + 64 * 64, -1);
        // The three latches start set, so a button still held from the menu must be let go before
        // it acts in the run.
        PlayerState.shotLatch = 1;
        PlayerState.autoShotLatch = 1;
        PlayerState.directionLatch = 1;
        SpawnRunObjects();
        // From here on the new run's own controller is the one set back to state 0 below.
        controllerSlot = StageControllerObject;
        // Whoever started the run, its objects first move in the next frame.
        EndObjectWalk = 1;
    } else {
        StageSequenceCounter += 1;
    }
    // The previous stage's backdrop or tally is no object of this stage.
    SceneWork[3] = -1;

    // A slot that holds no stage controller is left alone, so a bad controllerSlot on a stage step
    // changes nothing here.
    if (GameObject* controller = ObjectOfKind(controllerSlot, ObjectKind::StageController)) {
        controller->state = 0;
    }
    // The music stops before the graphics set loads; RequestedGraphicsSet is kept so ResetWorld
    // reloads only when it differs from LoadedGraphicsSet.
    PlayMusicTrack(MusicId::Stop, 1);
    RequestedGraphicsSet = GraphicsSetOfStage(StageNumber);
    LoadGraphicsSet(RequestedGraphicsSet);
    // The staff roll gets a second fade object, with a step of -2 where the run's own fade uses
    // -4.
    if (StageNumber == StaffRollStage) {
        SpawnObject(ObjectKind::ScreenFade, 255, -2, 0);
    }
    // Level parameters are computed after StageNumber and the graphics set are settled, and the
    // miss flag is cleared for every stage.
    ComputeLevelParameters();
    MissInStageFlag = 0;
    return 0;
}
