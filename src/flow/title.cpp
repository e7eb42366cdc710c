// GoToTitle and the title screen's painter.
#include "flow/title.h"

#include "flow/flow_globals.h"
#include "flow/static_tables.h"
#include "flow/title_texts.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/spawn.h"
#include "platform/platform.h"

namespace {

constexpr int FirstPad = 0x1001;
constexpr int IntroFrames = 240;

constexpr int PanelLayer = 1900;
constexpr int VersionLayer = 900;
constexpr int VersionStep = 7;

}  // namespace

// Resets the game state, stops every music and sound-effect handle that is still playing, and
// builds the title scene: a ground scroller first, then the title object, which becomes the focus.
// If the title cannot be spawned, Running is cleared. With skipIntro 0 the title waits IntroFrames
// frames in phase 0 before UpdateTitleScreen opens the menu; otherwise its timer keeps the value
// it was spawned with.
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
    // All three latches start set, so a button still held from the scene before is ignored until
    // it is released once.
    PlayerState.shotLatch = 1;
    PlayerState.autoShotLatch = 1;
    PlayerState.directionLatch = 1;
    VanishingPointX = 160;
    HorizonY = 160;
    ScrollState.forwardSpeed = 2;
    // Keys of the scene before would list the ground and the title twice.
    ClearDepthOrderList();
    SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    FocusObject = SpawnObject(ObjectKind::TitleScreen, 0, 0, 0);
    if (FocusObject < 0) {
        Running = 0;
    } else if (skipIntro == 0) {
        ObjectPool[FocusObject].timer = IntroFrames;
    }
    ReplayState = 0;
    // The difficulty chosen in the options is restored over whatever the last game or demo used.
    Difficulty = SavedDifficulty;
    SetPadDeadZone(FirstPad, 0.5);
    return 0;
}

// Phase 0 (the intro) draws only the full-screen picture on layer 1. Once the menu is open, it
// draws the panel and the version label instead.
int PaintTitleScreen(int slot)
{
    // The title's spawn forces its set to load before the next frame; in the
    // frame that built it the sprite sets still hold the scene before's.
    if (LoadedGraphicsSet != GraphicsSet::Title) {
        return 0;
    }
    const GameObject& title = ObjectPool[slot];
    if (title.phase == 0) {
        QueueSprite(1, 0, 0, SpriteSetTable[SpriteSetId::TitlePicture].frames[0], 0, 0, -1, 0);
        return 0;
    }
    QueueSprite(PanelLayer, 0, 0, SpriteSetTable[SpriteSetId::TitleScreen].frames[0], 1, 0, -1, 0);
    // The four label glyphs at step 7 take x 261 to 282, so the major digit sits at 289, the point
    // at 296, and the two zero-padded minor digits at 303 and 310.
    DrawGlyphLine(VersionLayer, LoadGlyphText(TitleVersionLabel), 261, 0, VersionStep, TitleVersionFont);
    DrawNumber(VersionLayer, TitleVersionMajor, 1, 289, 0, VersionStep, TitleVersionFont);
    DrawGlyphLine(VersionLayer, LoadGlyphText(TitleVersionPoint), 296, 0, VersionStep, TitleVersionFont);
    DrawNumberZeroPadded(VersionLayer, TitleVersionMinor, 2, 303, 0, VersionStep, TitleVersionFont);
    return 0;
}
