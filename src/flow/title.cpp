// GoToTitle. STAND-IN (game flow issue): the title scene shows the title
// picture and nothing else.
#include "flow/title.h"

#include "flow/flow_globals.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "flow/static_tables.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/spawn.h"
#include "platform/platform.h"

int GoToTitle(int skipIntro)
{
    ResetGameState();
    for (int handle : MusicHandles) {
        if (IsSoundPlaying(handle) == 1) {
            StopSoundHandle(handle);
        }
    }
    for (int handle : SoundEffectHandles) {
        if (IsSoundPlaying(handle) == 1) {
            StopSoundHandle(handle);
        }
    }
    PlayerState.shotLatch = 1;
    PlayerState.autoShotLatch = 1;
    PlayerState.directionLatch = 1;
    VanishingPointX = 160;
    HorizonY = 160;
    ScrollState.forwardSpeed = 2;
    SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    FocusObject = SpawnObject(ObjectKind::TitleScreen, 0, 0, 0);
    if (FocusObject < 0) {
        Running = 0;
    } else if (skipIntro == 0) {
        ObjectPool[FocusObject].timer = 240;
    }
    ReplayState = 0;
    Difficulty = SavedDifficulty;
    SetPadDeadZone(0x1001, 0.5);
    return 0;
}

int PaintTitleScreen(int slot)
{
    (void)slot;
    QueueSprite(1, 0, 0, SpriteSetTable[SpriteSetId::TitlePicture].frames[0], 0, 0, -1, 0);
    return 0;
}
