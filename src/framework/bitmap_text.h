// Bitmap-font text: lines of glyphs, numbers and the wrapped text box, one
// queued sprite a glyph. Coordinates are pixels.
#pragma once

constexpr int FontCount = 10;
constexpr int GlyphCount = 58;
constexpr int MinusGlyph = 43;
constexpr int GlyphBufferSize = 50;
constexpr int TextBoxCapacity = 500;

// The order of the glyphs on every font sheet; "@" is the markup escape.
extern const char GlyphOrder[];

extern int FontGlyphs[FontCount][GlyphCount];
extern int GlyphBuffer[GlyphBufferSize];

struct TextBox {
    int charStep;
    int lineStep;
    int charsPerLine;
    int glyph[TextBoxCapacity];   // -1 ends the text
    int font[TextBoxCapacity];
};

extern TextBox EpilogueTextBox;

int DrawGlyphLine(int layer, int count, int x, int y, int step, int font);
int DrawGlyphLineBlended(int layer, int count, int x, int y, int step, int font, int blendParam,
                         int blendMode);
int DrawNumber(int layer, int value, int digits, int x, int y, int step, int font);
int DrawNumberZeroPadded(int layer, int value, int digits, int x, int y, int step, int font);
int DrawNumberBlended(int layer, int value, int digits, int x, int y, int step, int font,
                      int blendParam, int blendMode);

int ResetTextBox(TextBox& box);
// Entries written including the closing -1, or -1 when the text did not end
// within 500 steps.
int ParseMarkupText(TextBox& box, const char* markup);
int DrawTextBox(const TextBox& box, int layer, int maxGlyphs, int x, int y);
