// Where a window goes when its size changes: the arithmetic of it, apart from
// the windowing system so that it can be checked without a desktop.
#pragma once

// A rectangle in desktop coordinates; for a window its client area.
struct DesktopBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The decoration the window manager draws around the client area.
struct WindowFrame {
    int top = 0;      // title bar included
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The client area of a window resized from `old` to newWidth x newHeight:
// its centre stays where the old one was, then the window, frame included,
// is moved as little as possible into `usable` (the desktop without panels).
// A window larger than the usable area keeps its title bar and left edge on
// it.
DesktopBox PlaceResizedWindow(const DesktopBox& old, int newWidth, int newHeight,
                              const WindowFrame& frame, const DesktopBox& usable);
