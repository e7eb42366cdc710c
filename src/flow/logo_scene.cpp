// The start-up logo: fades the maker's logo in and out once, then the title.
#include "flow/logo_scene.h"

#include "flow/developer_build.h"
#include "flow/title.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "objects/object_pool.h"
#include "objects/player_shots.h"
#include "objects/update_dispatch.h"
#include "platform/platform.h"

namespace {

constexpr int FadeInUntilAge = 70;
constexpr int FadeOutAfterAge = 240;
constexpr int FadeStep = 4;
constexpr int SkipButtons = 0x10 | 0x20;

}  // namespace

int UpdateLogoScene(int slot)
{
    GameObject& logo = ObjectPool[slot];
    if (logo.age < FadeInUntilAge) {
        logo.alpha = logo.alpha + FadeStep > 255 ? 255 : logo.alpha + FadeStep;
    }
    if (logo.age > FadeOutAfterAge) {
        logo.alpha -= FadeStep;
    }
    // The developer build goes straight to the title.
    if (DeveloperBuildFlag == 0 && logo.alpha >= 1 && (InputFlags & SkipButtons) == 0) {
        return 0;
    }
    WaitForKeysReleased();
    DeleteAllImages();
    LoadedGraphicsSet = -1;
    ResetAllObjectsExcept(-1);
    ResetPlayerShots();
    GoToTitle(0);
    // The title took this slot's place: it first moves in the next frame.
    EndObjectWalk = 1;
    return -1;
}
