// A resized window keeps its centre and stays on the usable desktop.
#include <gtest/gtest.h>

#include "platform/window_placement.h"

namespace {

TEST(WindowPlacement, ResizedAroundTheCentreAndKeptOnTheDesktop)
{
    const DesktopBox desktop{0, 0, 1280, 1024};
    const WindowFrame noFrame{};
    const WindowFrame frame{25, 2, 3, 4};   // title bar 25, left 2, bottom 3, right 4
    struct Case {
        const char* name;
        DesktopBox old;
        int width, height;
        WindowFrame frame;
        DesktopBox usable;
        int x, y;
    };
    const Case cases[] = {
        // Centred 640 x 480 at (320, 272) grows to 960 x 720: same centre (640, 512).
        {"grows about its centre", {320, 272, 640, 480}, 960, 720, noFrame, desktop, 160, 152},
        {"shrinks about its centre", {160, 152, 960, 720}, 640, 480, noFrame, desktop, 320, 272},
        // The top-left window grows: pushed right and down just enough for its frame.
        {"top-left corner", {2, 25, 320, 240}, 640, 480, frame, desktop, 2, 25},
        {"past the right and bottom edges", {900, 700, 320, 240}, 640, 480, frame, desktop,
         1280 - 4 - 640, 1024 - 3 - 480},
        // Scale 4 fills the desktop's width; the frame cannot fit too, so the
        // left edge stays on it, while vertically the centre still fits.
        {"wider than the desktop with its frame", {480, 392, 320, 240}, 1280, 960, frame, desktop, 2, 32},
        {"taller than the usable area", {0, 0, 320, 240}, 320, 1200, frame, desktop, 2, 25},
        // A panel above: the usable area starts lower; a second monitor to the right.
        {"below a top panel", {400, 30, 320, 240}, 640, 480, frame, {0, 40, 1280, 984}, 240, 65},
        {"on the second monitor", {2400, 392, 320, 240}, 1280, 960, noFrame, {1280, 0, 1920, 1080}, 1920, 32},
        {"off the left of the second monitor", {1200, 392, 320, 240}, 640, 480, noFrame,
         {1280, 0, 1920, 1080}, 1280, 272},
        {"same size stays put", {100, 100, 640, 480}, 640, 480, frame, desktop, 100, 100},
    };
    for (const Case& c : cases) {
        const DesktopBox placed = PlaceResizedWindow(c.old, c.width, c.height, c.frame, c.usable);
        EXPECT_EQ(placed.x, c.x) << c.name;
        EXPECT_EQ(placed.y, c.y) << c.name;
        EXPECT_EQ(placed.width, c.width) << c.name;
        EXPECT_EQ(placed.height, c.height) << c.name;
    }
}

TEST(WindowPlacement, FarOutCoordinatesDoNotOverflow)
{
    const DesktopBox placed = PlaceResizedWindow({2147483000, -2147483000, 320, 240}, 1280, 960,
                                                 WindowFrame{}, DesktopBox{0, 0, 1920, 1080});
    EXPECT_EQ(placed.x, 1920 - 1280);
    EXPECT_EQ(placed.y, 0);
}

}  // namespace
