#include "flow/static_tables.h"

#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/player_shots.h"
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
    ResetFramePacing();
    PickRandom(255);
}

// STAND-IN (game flow issue) in part: the player record and the per-run
// words come with the object world.
int ResetWorld()
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        ResetGameObject(slot);
    }
    ResetPlayerShots();
    ClearDrawQueue();
    ClearDrawTarget();
    if (RequestedGraphicsSet != LoadedGraphicsSet) {
        LoadGraphicsSet(RequestedGraphicsSet);
    }
    PickRandom(255);
    return 0;
}
