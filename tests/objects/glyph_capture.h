// Reading back what painters queued: every glyph of every font gets a handle
// of its own, so the queued requests can be read as text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"

namespace glyphs {

constexpr int HandleBase = 0x50000;

inline void UseCountingFontHandles()
{
    for (int font = 0; font < FontCount; font++) {
        for (int glyph = 0; glyph < GlyphCount; glyph++) {
            FontGlyphs[font][glyph] = HandleBase + font * 100 + glyph;
        }
    }
}

inline bool IsGlyph(const DrawRequest& r)
{
    return (r.kind == DrawRequestKind::Sprite || r.kind == DrawRequestKind::SpriteBlended) &&
           r.handle >= HandleBase && r.handle < HandleBase + FontCount * 100 &&
           (r.handle - HandleBase) % 100 < GlyphCount;
}
inline int FontOf(const DrawRequest& r) { return (r.handle - HandleBase) / 100; }
inline char CharOf(const DrawRequest& r) { return GlyphOrder[(r.handle - HandleBase) % 100]; }

inline std::vector<DrawRequest> Requests()
{
    return std::vector<DrawRequest>(DrawRequestPool, DrawRequestPool + DrawRequestCount);
}

inline std::vector<DrawRequest> Glyphs()
{
    std::vector<DrawRequest> out;
    for (const DrawRequest& r : Requests()) {
        if (IsGlyph(r)) {
            out.push_back(r);
        }
    }
    return out;
}

// Everything queued as text, one glyph a line, for failure messages.
inline std::string Dump()
{
    std::string all;
    for (const DrawRequest& r : Glyphs()) {
        all += std::string("  '") + CharOf(r) + "' (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") font " +
               std::to_string(FontOf(r)) + " layer " + std::to_string(r.layer) + "\n";
    }
    return all;
}

// The text is queued glyph by glyph at (x + i * step, y) in the font on the
// layer (spaces included: they are glyph 0).
inline ::testing::AssertionResult HasLine(int x, int y, int step, int font, int layer, const std::string& text)
{
    const std::vector<DrawRequest> glyphs = Glyphs();
    for (size_t i = 0; i < text.size(); i++) {
        const int cx = x + static_cast<int>(i) * step;
        const bool found = std::any_of(glyphs.begin(), glyphs.end(), [&](const DrawRequest& r) {
            return r.x == cx && r.y == y && FontOf(r) == font && r.layer == layer && CharOf(r) == text[i];
        });
        if (!found) {
            return ::testing::AssertionFailure() << "no '" << text[i] << "' of \"" << text << "\" at (" << cx << ", "
                                                 << y << ") font " << font << " layer " << layer << "; queued:\n"
                                                 << Dump();
        }
    }
    return ::testing::AssertionSuccess();
}

// The glyphs on pixel row y from left to right, with the x of the first.
inline std::pair<int, std::string> Row(int y)
{
    std::vector<std::pair<int, char>> cells;
    for (const DrawRequest& r : Glyphs()) {
        if (r.y == y) {
            cells.push_back({r.x, CharOf(r)});
        }
    }
    std::sort(cells.begin(), cells.end());
    std::string text;
    for (const auto& cell : cells) {
        text += cell.second;
    }
    return {cells.empty() ? -1 : cells.front().first, text};
}

}  // namespace glyphs
