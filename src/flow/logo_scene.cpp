// STAND-IN (game flow issue): fades the logo in and out, then goes to the
// title.
#include "flow/logo_scene.h"

#include "flow/title.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/player_shots.h"
#include "platform/platform.h"

int UpdateLogoScene(int slot)
{
    GameObject& logo = ObjectPool[slot];
    if (logo.age < 70) {
        logo.alpha = logo.alpha + 4 > 255 ? 255 : logo.alpha + 4;
    }
    if (logo.age > 240) {
        logo.alpha -= 4;
    }
    if (logo.alpha < 1 || (InputFlags & 0x30) != 0) {
        WaitForKeysReleased();
        DeleteAllImages();
        LoadedGraphicsSet = -1;
        ResetAllObjectsExcept(-1);
        ResetPlayerShots();
        GoToTitle(0);
        return -1;
    }
    return 0;
}
