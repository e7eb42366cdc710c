// The glyph texts of the title screen.
#pragma once

#include "objects/caption_texts.h"

// The version label in the menu's top-right corner: "VER." 1 "." 00.
inline constexpr int TitleVersionFont = 3;
inline constexpr GlyphText TitleVersionLabel = GlyphTextIn(TitleVersionFont, "VER.");
inline constexpr GlyphText TitleVersionPoint = GlyphTextIn(TitleVersionFont, ".");
inline constexpr int TitleVersionMajor = 1;
inline constexpr int TitleVersionMinor = 0;
