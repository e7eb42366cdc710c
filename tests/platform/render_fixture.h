// Helpers for the renderer and image tests: pictures written as string art,
// one character per pixel, through a fixed legend.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/screen_buffer.h"
#include "support/test_support.h"

using Art = std::vector<std::string>;

// '.' black, '-' the test background, capitals plain colours, lower-case
// letters distinct colours so every image pixel can be told apart.
inline uint32_t ArtColour(char c)
{
    switch (c) {
    case '.': return 0x000000;
    case '-': return 0x202020;
    case 'R': return 0xFF0000;
    case 'G': return 0x00FF00;
    case 'B': return 0x0000FF;
    case 'W': return 0xFFFFFF;
    case 'K': return 0x000001;   // nearly black: never transparent
    default: break;
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<uint32_t>((c - 'a' + 1) * 9) << 16 | 0x8040;
    }
    return 0x123456;
}

inline char ArtChar(uint32_t colour)
{
    for (char c : std::string(".-RGBWK")) {
        if (ArtColour(c) == colour) {
            return c;
        }
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        if (ArtColour(c) == colour) {
            return c;
        }
    }
    return '?';
}

inline uint32_t Pixel(int x, int y)
{
    const PixelSurface& s = CurrentDrawTarget();
    return s.pixels[y * s.pitch + x];
}

// The w x h region at (x, y) of the current target as art.
inline Art ScreenArt(int x, int y, int w, int h)
{
    Art art;
    for (int j = 0; j < h; ++j) {
        std::string row;
        for (int i = 0; i < w; ++i) {
            row.push_back(ArtChar(Pixel(x + i, y + j)));
        }
        art.push_back(row);
    }
    return art;
}

inline void FillScreen(char c)
{
    SetClipRect(0, 0, 640, 480);
    DrawRectangle(0, 0, 640, 480, static_cast<int>(ArtColour(c)), 1);
}

// An image holding the art, made through MakeImage and CopyScreenToImage.
// Leaves blend, tint and clip at their start values and the screen at '-'.
inline int ImageFromArt(const Art& art)
{
    int h = static_cast<int>(art.size());
    int w = static_cast<int>(art[0].size());
    int handle = MakeImage(w, h, 0);
    SetBlendMode(BlendNone, 255);
    SetTint(255, 255, 255);
    SetClipRect(0, 0, 640, 480);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            DrawPixel(x, y, static_cast<int>(ArtColour(art[y][x])));
        }
    }
    CopyScreenToImage(0, 0, w, h, handle, 0);
    FillScreen('-');
    return handle;
}

inline int CountChanged(const PixelSurface& s, uint32_t background)
{
    int n = 0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            n += s.pixels[y * s.pitch + x] != background;
        }
    }
    return n;
}

// A fresh headless platform with the back buffer filled with '-'.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        FillScreen('-');
    }
    void TearDown() override { ShutDownPlatform(); }
};
