// STAND-IN (game flow): the bosses have no names yet; the name entry's
// state and glyph table are in place for the ranking table.
#include "flow/name_texts.h"

int BuildBossNameText(int, int) { return 0; }

NameEntryStateRecord NameEntryState = {999, {0, 0, 0, 0}, 0, 29};

const int NameEntryGlyphs[NameEntryGlyphCount] = {
    0,                                                                      // blank
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,   // A-R
    29, 30, 31, 32, 33, 34, 35, 36,                                         // S-Z
    39,                                                                     // .
    57,                                                                     // delete (left arrow)
    52,                                                                     // end
};
