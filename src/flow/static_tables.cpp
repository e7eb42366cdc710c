/*
 * Builds the start-up tables once and provides three resets. ResetWorld empties every pool object,
 * the player shots, the draw queue and the draw target, then calls ResetPlayerRecord and reloads
 * graphics only when the requested set differs from the loaded one. ResetPlayerRecord puts the
 * player record, PlayerState's latch words, the scroll camera and a corner of BossList back to
 * their starting values. ResetGameState sets what a fresh run begins with (score, speeds, horizon,
 * ground tints, lives and continues); StartStage calls it for each new game.
 */
#include "flow/static_tables.h"

#include "flow/flow_globals.h"
#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_shots.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "platform/platform.h"
#include "scripts/script_table.h"

void InitStaticTables()
{
    InitSystemColours();
    LoadSoundEffects();
    BuildScriptTable();
    BuildTrigTables();
    BuildPerspectiveTable();
    BuildFrameTargetTimes();
    // Pacing is reset after the frame target times it works from have been built.
    ResetFramePacing();
}

int ResetWorld()
{
    for (GameObject& object : ObjectPool) {
        ResetGameObject(object);
    }
    ResetPlayerShots();
    ClearDrawQueue();
    ClearDrawTarget();
    ResetPlayerRecord();
    // A reset that stays on the same stage skips reloading the graphics set.
    if (RequestedGraphicsSet != LoadedGraphicsSet) {
        LoadGraphicsSet(RequestedGraphicsSet);
    }
    TimeStopFlag = 0;
    return 0;
}

int ResetPlayerRecord()
{
    ResetGameObject(PlayerRecord);
    // The player record restarts at 7680, 960 with speed 12, visible and not mirrored.
    PlayerRecord.posX = 7680;
    PlayerRecord.posY = 960;
    PlayerRecord.drawPriority = 100;
    PlayerRecord.mirrored = 0;
    PlayerRecord.hidden = 0;
    PlayerRecord.velX = 0;
    PlayerRecord.velY = 0;
    PlayerRecord.speed = 12;
    HitFreezeState = 0;
    // Words 2-17: the latches, reload countdowns, fire inhibit and work words.
    PlayerState.shotLatch = 0;
    PlayerState.autoShotLatch = 0;
    PlayerState.directionLatch = 0;
    PlayerState.spare5 = 0;
    PlayerState.autoShotReload = 0;
    PlayerState.spare7 = 0;
    PlayerState.spare8 = 0;
    PlayerState.fireInhibit = 0;
    for (int& latch : PlayerState.buttonLatches) {
        latch = 0;
    }
    PlayerState.spare15 = 0;
    PlayerState.buttonLatch16 = 0;
    PlayerState.spare17 = 0;
    PlayerState.playerShotKind = 1;
    PlayerState.spare19to24[4] = 0;   // word 23
    PlayerState.autoFireInterval = 10;
    ScrollState.cameraX = 0;
    ScrollState.cameraY = 0;
    ScrollState.lateralSpeed = 0;
    ScrollState.verticalSpeed = 0;
    // Only rows and columns 0-9 of BossList are cleared here.
    for (int row = 0; row < 10; row++) {
        for (int column = 0; column < 10; column++) {
            BossList[row][column] = -1;
        }
    }
    return 0;
}

int ResetGameState()
{
    HitFreezeState = 0;
    PlayerState.fireInhibit = 0;
    TimeStopFlag = 0;
    PlayerRecord.score = 0;
    // A lock-on target of -1 means no target.
    PlayerState.lockOnTarget = -1;
    PlayerState.lockOnTimer = 0;
    ScrollState.lateralSpeed = 0;
    ScrollState.verticalSpeed = 0;
    ScrollState.forwardSpeed = StartForwardSpeed;
    VanishingPointX = 160;
    HorizonY = 230;
    ScreenShakeX = 0;
    ScreenShakeY = 0;
    CeilingOn = 0;
    CeilingY = -1;
    GroundTints = GroundTintRecord{
        {50, 50, 50}, {100, 170, 100}, {0.0, 0.0, 0.0},
        {100, 255, 100}, {100, 255, 100}, {0.0, 0.0, 0.0},
    };
    GroundFactor = 0.1;
    CursorTargetX = 160;
    CursorTargetY = 239;
    // Each run starts with 2 lives and ContinueAllowance continues.
    PlayerState.lives = 2;
    PlayerState.continues = ContinueAllowance;
    return 0;
}
