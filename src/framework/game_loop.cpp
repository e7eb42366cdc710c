/*
 * Starts the platform and the first scene, runs passes until Running falls to 0, and shuts down.
 * Each pass first reloads the graphics set when the requested one differs from the loaded one. It
 * then clears the draw queue, reads input, updates and paints the game into the queue, flushes the
 * queue to the screen, and ends with the system frame, which paces, presents and handles window
 * messages and system keys. Painting only queues requests, so it must come between ClearDrawQueue
 * and FlushDrawQueue.
 */
#include "framework/game_loop.h"

#include "flow/end_screens.h"
#include "flow/static_tables.h"
#include "flow/title.h"
#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/random.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/collision.h"
#include "objects/object_pool.h"
#include "objects/paint_dispatch.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/player_shots.h"
#include "platform/platform.h"

int Running = 1;
int RequestedGraphicsSet = 0;
int LoadedGraphicsSet = -1;

// The key and extension of the asset archives shipped with the game. The key
// only matches how the archives were packed (the scrambling hides nothing from
// anyone who has this program), so it is built in rather than a setting.
static const char ArchiveKey[] = "QOJ";
static const char ArchiveExtension[] = "dat";

int StartGame()
{
    SetWindowTitle("Zephyrvantel");
    LoadConfig();
    ApplyScreenMode();
    SetWindowScale(WindowScale, -1.0);
    SetLogFileEnabled(0);
    // Title, configuration, screen mode and window scale are set before the platform starts; the
    // calls after this one run only once it has started.
    if (StartPlatform() == -1) {
        return -1;
    }
    FollowPlatformScreenState();
    SetArchiveKey(ArchiveKey);
    SetArchiveExtension(ArchiveExtension);
    SetAsyncLoading(0);
    SelectDrawTarget(DrawTargetBackBuffer);
    SetWaitForRetrace(0);
    SetColourReductionMode(2);
    BindExtraPadKey();
    SetPadDeadZone(0x1001, 0.5);
    SeedRandom(GetMilliseconds());
    ResetFramePacing();
    InitStaticTables();
    ResetWorld();
    FocusObject = SpawnObject(ObjectKind::LogoScene, 0, 0, 0);
    // Without a first scene the loop never runs, but 0 is still returned, so RunGame shuts down
    // normally.
    if (FocusObject < 0) {
        Running = 0;
    }
    return 0;
}

void RunMainLoopPass()
{
    if (RequestedGraphicsSet != LoadedGraphicsSet) {
        LoadGraphicsSet(RequestedGraphicsSet);
    }
    ClearDrawQueue();
    ReadInputFrame();
    RunGameFrame();
    FlushDrawQueue();
    RunSystemFrame();
}

void ShutDownGame()
{
    // A name entry cut short by the end of the program keeps a proper name.
    SettleNameEntry();
    // Images are deleted while the platform is still up, and the configuration is saved last.
    DeleteAllImages();
    ShutDownPlatform();
    SaveConfig();
}

int RunGame()
{
    if (StartGame() != 0) {
        return -1;
    }
    while (Running != 0) {
        RunMainLoopPass();
    }
    ShutDownGame();
    return 0;
}

int RunGameFrame()
{
    if (PendingMusicRequest != -1) {
        PlayMusicTrack(PendingMusicRequest, 0);
    }
    UpdateAllObjects();
    UpdatePlayerShots();
    HitTestPlayerShots();
    HitTestPlayerAgainstObjects();
    DrawFrame();
    DrawModeMessage();
    return 0;
}

int DrawFrame()
{
    ClearDrawTarget();
    PaintObjects();
    PaintPlayerShots();
    return 0;
}

void SoftReset()
{
    SettleNameEntry();
    DeleteAllImages();
    // Images were just deleted, so marking none as loaded makes the next pass load the requested
    // set again.
    LoadedGraphicsSet = -1;
    ResetAllObjectsExcept(-1);
    ResetPlayerShots();
    GoToTitle(1);
    PlayMusicTrack(-1, 1);
}

int RunSystemFrame()
{
    UpdateVolumeOverlay();
    UpdateMusicFade();
    DrawErrorMessage();
    PaceFrameAndFlip();
    if (PumpWindowMessages() == -1) {
        Running = 0;
        return -1;
    }

    // Each key is tested for state 1. Escape and a closed window both end the loop before the
    // remaining keys are read.
    if (KeyboardState[KeyEscape] == 1) {
        Running = 0;
        return -1;
    }
    if (KeyboardState[KeyEnter] == 1 &&
        (KeyboardState[KeyRightAlt] == 1 || KeyboardState[KeyLeftAlt] == 1)) {
        ToggleWindowMode();
        // Shows the mode message for 300 frames.
        ModeMessageTimer = 300;
    }
    if (KeyboardState[KeyF1] == 1) {
        StepWindowScale(0);
    }
    if (KeyboardState[KeyF2] == 1) {
        StepWindowScale(1);
    }
    if (KeyboardState[KeyF11] == 1) {
        // The stereo views cannot be doubled: the message shows it stays off.
        if (!StereoViewOn()) {
            PixelDoubling = 1 - PixelDoubling;
            ApplyScreenMode();
        }
        // Waits until F11 is let go, so one press toggles doubling once instead of on every frame
        // the key is held.
        WaitForSystemKeyRelease();
        ModeMessageTimer = 300;
    }
    if (KeyboardState[KeyF12] == 1) {
        SoftReset();
    }
    return 0;
}
