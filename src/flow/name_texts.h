// Names shown in glyphs: the bosses' names and the ranking's name entry.
#pragma once

// Writes the name of boss character 1-19 into GlyphBuffer from index 0, the
// short form when shortForm is 1, and returns its glyph count; 0 for any
// other character.
int BuildBossNameText(int character, int shortForm);

struct NameEntryStateRecord {
    int rankedRow;       // the ranking row being named; 999 not ranked
    int spare1to4[4];
    int glyphsEntered;   // 0..3
    int cursor;          // index into NameEntryGlyphs
};
extern NameEntryStateRecord NameEntryState;

constexpr int NameEntryGlyphCount = 30;
// The glyphs the name entry offers: blank, the letters and a full stop, then
// delete and end.
extern const int NameEntryGlyphs[NameEntryGlyphCount];
