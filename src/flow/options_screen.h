// The key assignment helpers of the options screen.
#pragma once

// Every KeyConfig slot but k (0..9) that holds the same input bit as slot k
// becomes 0 (no key).
void ClearDuplicateKeys(int k);
// Writes the glyphs of a button's name into GlyphBuffer from start on and
// returns the position after them: one glyph for a named pad button, five
// for the pause button 0x1000, six for no button or an unnamed one.
int BuildButtonNameText(int bit, int start);
