// STAND-IN (game flow issue): resets the run's state and leaves a title
// scene holding the focus that shows the title picture and nothing else.
#include "flow/title.h"

#include "flow/flow_globals.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "flow/static_tables.h"
#include "objects/object_pool.h"
#include "objects/spawn.h"
#include "platform/platform.h"

int GoToTitle(int skipIntro)
{
    (void)skipIntro;
    ResetGameState();
    for (int handle : MusicHandles) {
        StopSoundHandle(handle);
    }
    for (int handle : SoundEffectHandles) {
        StopSoundHandle(handle);
    }
    FocusObject = SpawnObject(ObjectKind::TitleScreen, 0, 0, 0);
    if (FocusObject < 0) {
        Running = 0;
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
