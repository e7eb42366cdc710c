// STAND-IN (graphics sets issue): only the logo set loads a picture.
#include "graphics_sets/graphics_sets.h"

#include "framework/game_loop.h"
#include "platform/platform.h"

int LogoPictureHandle = -1;

void LoadGraphicsSet(int set)
{
    DeleteAllImages();
    LogoPictureHandle = -1;
    if (set == GraphicsSet::Logo) {
        LogoPictureHandle = LoadImageFile("LOGO\\logo_qbt.bmp");
    }
    LoadedGraphicsSet = set;
}
