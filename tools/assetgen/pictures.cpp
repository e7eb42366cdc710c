#include "assetgen/pictures.h"

#include <cstring>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

void StartCanvas()
{
    ShutDownPlatform();
    HeadlessReset();
    ScreenMode() = ScreenModeState();
    StartPlatform();
    SelectDrawTarget(DrawTargetBackBuffer);
    ClearDrawTarget();
}

// Draws a line of the default font enlarged by a whole factor.
void DrawLargeText(int x, int y, const char* text, int colour, int factor)
{
    const int width = static_cast<int>(std::strlen(text)) * 8;
    const int height = 16;
    // Paint the text on a clean strip below the picture's last rows, take it
    // into an image and put the strip back.
    int strip = MakeImage(width, height, 0);
    int saved = MakeImage(width, height, 0);
    CopyScreenToImage(0, 0, width, height, saved, 0);
    DrawRectangle(0, 0, width, height, MakeColour(0, 0, 0), 1);
    DrawTextLine(0, 0, text, colour, 0);
    CopyScreenToImage(0, 0, width, height, strip, 0);
    DrawImage(0, 0, saved, 0);
    DrawImageStretched(x, y, x + width * factor, y + height * factor, strip, 1);
    DeleteImage(strip);
    DeleteImage(saved);
}

}  // namespace

bool WriteLogoPicture(const std::string& path)
{
    StartCanvas();
    // Night sky over a horizon glow.
    for (int y = 0; y < 240; y++) {
        int glow = y > 120 ? (y - 120) : 0;
        DrawRectangle(0, y, 320, y + 1, MakeColour(8 + glow / 3, 10 + glow / 4, 40 + y / 4), 1);
    }
    // The emblem: a ringed sun with a swept wing through it.
    DrawCircleShape(160, 86, 44, MakeColour(250, 190, 70), 1);
    DrawCircleShape(160, 86, 52, MakeColour(255, 230, 150), 0);
    DrawCircleShape(160, 86, 58, MakeColour(200, 120, 60), 0);
    for (int i = 0; i < 6; i++) {
        DrawLine(70 + i * 4, 112 - i * 2, 250 - i * 4, 60 + i * 6, MakeColour(120 + i * 20, 220, 255));
    }
    DrawLargeText(16, 150, "ZEPHYRVANTEL", MakeColour(235, 240, 255), 3);
    DrawLargeText(104, 206, "presents", MakeColour(160, 170, 210), 1);
    bool ok = WriteSurfaceBmp(BackBuffer(), path.c_str());
    ShutDownPlatform();
    return ok;
}

bool WritePictures(const std::string& root)
{
    return WriteLogoPicture(root + "/LOGO/logo_qbt.bmp");
}
