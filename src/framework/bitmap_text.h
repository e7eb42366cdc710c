// Bitmap-font text: lines of glyphs and numbers, one queued sprite a glyph.
#pragma once

constexpr int FontCount = 10;
constexpr int GlyphCount = 58;
constexpr int MinusGlyph = 43;

extern int FontGlyphs[FontCount][GlyphCount];
extern int GlyphBuffer[50];

int DrawGlyphLine(int layer, int count, int x, int y, int step, int font);
int DrawNumber(int layer, int value, int digits, int x, int y, int step, int font);
