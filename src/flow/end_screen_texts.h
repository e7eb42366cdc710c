// The glyph texts of the sound test, the time-record screen and the name
// entry.
#pragma once

#include "objects/caption_texts.h"

// Sound test.
inline constexpr GlyphText SoundTestHeading = GlyphTextIn(1, "SOUND TEST");
// Rows 0 to 4: stop, then the tracks that are not boss themes.
inline constexpr GlyphText SoundTestTrackNames[5] = {
    GlyphTextIn(4, "STOP"), GlyphTextIn(4, "MAIN"), GlyphTextIn(4, "BONUS"),
    GlyphTextIn(4, "RANKING"), GlyphTextIn(4, "EPILOGUE"),
};
inline constexpr GlyphText SoundTestLockedMark = GlyphTextIn(2, "???????");
inline constexpr GlyphText SoundTestExit = GlyphTextIn(4, "BACK");

// Time records.
inline constexpr GlyphText TimeRecordHeading = GlyphTextIn(1, "TIME RECORD");
inline constexpr GlyphText UnknownBossMark = GlyphTextIn(3, "?????????");
inline constexpr GlyphText NoAttackMark = GlyphTextIn(5, "--");
inline constexpr GlyphText NoTimeMark = GlyphTextIn(0, "??");
inline constexpr GlyphText DifficultyTabs[3] = {
    GlyphTextIn(2, "EASY"), GlyphTextIn(2, "NORMAL"), GlyphTextIn(2, "HARD"),
};
inline constexpr int DifficultyTabX[3] = {16, 51, 100};
inline constexpr GlyphText TimeRecordClear = GlyphTextIn(4, "CLEAR");
inline constexpr GlyphText TimeRecordExit = GlyphTextIn(4, "BACK");

// Name entry: the letters it offers, then delete and end; the name it
// refuses and the name stored for a blank or refused one.
inline constexpr GlyphText NameEntryAlphabet = GlyphTextIn(0, " ABCDEFGHIJKLMNOPQRSTUVWXYZ.le");
inline constexpr GlyphText RefusedName = GlyphTextIn(0, "...");
inline constexpr GlyphText DefaultName = GlyphTextIn(0, "YOU");
