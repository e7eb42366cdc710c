// The texts of the HUD, captions and title cards: glyph sequences written as
// strings of the font sheets' glyph order and turned into glyph indices when
// the game is compiled. A character that is not on the sheet, or not cut in
// the font the text is drawn with, stops the build.
#pragma once

#include "framework/bitmap_text.h"

struct GlyphText {
    int count;
    int glyph[GlyphBufferSize];
};

// The order of the glyphs on the font sheets (the same string as GlyphOrder,
// which is not a constant expression).
inline constexpr char SheetGlyphOrder[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.:$+-*/();][#e_urdl";

// Whether the font has a picture for the glyph: fonts 0-5 have all 58, the
// large fonts only the letters, digits and a few signs.
constexpr bool FontHasGlyph(int font, int glyph)
{
    if (glyph < 0 || glyph >= GlyphCount) {
        return false;
    }
    switch (font) {
    case 6:
        return glyph <= 39 || glyph == 42;
    case 7:
        return glyph <= 40 || glyph == 42;
    case 8:
    case 9:
        return glyph <= 47;
    default:
        return font >= 0 && font < FontCount;
    }
}

consteval int SheetGlyphOf(char c)
{
    for (int i = 0; i < GlyphCount; i++) {
        if (SheetGlyphOrder[i] == c) {
            return i;
        }
    }
    throw "not a glyph of the font sheets";
}

consteval GlyphText GlyphTextIn(int font, const char* text)
{
    GlyphText result{};
    while (text[result.count] != '\0') {
        if (result.count == GlyphBufferSize) {
            throw "longer than the glyph buffer";
        }
        const int glyph = SheetGlyphOf(text[result.count]);
        if (!FontHasGlyph(font, glyph)) {
            throw "the font has no picture for this glyph";
        }
        result.glyph[result.count] = glyph;
        result.count++;
    }
    return result;
}

// Writes the text into GlyphBuffer; returns its glyph count.
inline int LoadGlyphText(const GlyphText& text)
{
    for (int i = 0; i < text.count; i++) {
        GlyphBuffer[i] = text.glyph[i];
    }
    return text.count;
}

// Score HUD.
inline constexpr GlyphText ExtendCaption = GlyphTextIn(3, "+1 LIFE");
inline constexpr GlyphText StageLabel = GlyphTextIn(0, "STAGE");
inline constexpr GlyphText FrameRateLabel = GlyphTextIn(1, "FPS");

// Timed-attack timer.
inline constexpr GlyphText TimerLabel = GlyphTextIn(0, "TIME");
inline constexpr GlyphText CaptureCaption = GlyphTextIn(8, "WELL DONE!");
inline constexpr GlyphText FailureCaption = GlyphTextIn(9, "FAILED");

// End of a game.
inline constexpr GlyphText ContinueCaption = GlyphTextIn(6, "CONTINUE?");
inline constexpr GlyphText ContinuesLeftLabel = GlyphTextIn(0, "CONTINUES");
inline constexpr GlyphText GameOverCaption = GlyphTextIn(6, "GAME OVER");

// Ranking table.
inline constexpr GlyphText RankingRankHeader = GlyphTextIn(1, "RANK");
inline constexpr GlyphText RankingScoreHeader = GlyphTextIn(4, "SCORE");
inline constexpr GlyphText RankingNameHeader = GlyphTextIn(2, "NAME");
inline constexpr GlyphText RankLabels[7] = {
    GlyphTextIn(3, "1ST"), GlyphTextIn(3, "2ND"), GlyphTextIn(3, "3RD"), GlyphTextIn(3, "4TH"),
    GlyphTextIn(3, "5TH"), GlyphTextIn(3, "6TH"), GlyphTextIn(3, "7TH"),
};
inline constexpr GlyphText DifficultyCaptions[4] = {
    GlyphTextIn(5, " EASY "),
    GlyphTextIn(5, " NORMAL"),
    GlyphTextIn(5, " HARD "),
    GlyphTextIn(0, "NIGHTMARE"),
};
inline constexpr int DifficultyCaptionFonts[4] = {5, 5, 5, 0};

// Notice captions: the marker before the one-line ones, and their texts.
inline constexpr GlyphText NoticeMarker = GlyphTextIn(0, "r");
inline constexpr GlyphText NoticeBossAhead = GlyphTextIn(3, "BOSS AHEAD!");
inline constexpr GlyphText NoticeTimeAttack = GlyphTextIn(3, "TIME ATTACK!");
inline constexpr GlyphText NoticeWarning = GlyphTextIn(3, "WARNING");
inline constexpr GlyphText NoticeLines[3] = {
    GlyphTextIn(4, "GET SET"),
    GlyphTextIn(4, "YOU ARE SAFE FOR A BIT"),
    GlyphTextIn(4, "WHILE YOU BLINK. GO!"),
};

// Title cards: the stage labels and titles, the two closing captions and the
// card of a number without a text of its own.
inline constexpr GlyphText StageCardLabels[19] = {
    GlyphTextIn(6, ""),
    GlyphTextIn(6, "STAGE 1"), GlyphTextIn(6, "STAGE 2"), GlyphTextIn(6, "STAGE 3"),
    GlyphTextIn(6, "STAGE 4"), GlyphTextIn(6, "STAGE 5"), GlyphTextIn(6, "BONUS"),
    GlyphTextIn(6, "STAGE 7"), GlyphTextIn(6, "STAGE 8"), GlyphTextIn(6, "STAGE 9"),
    GlyphTextIn(6, "STAGE 10"), GlyphTextIn(6, "STAGE 11"), GlyphTextIn(6, "STAGE 12"),
    GlyphTextIn(6, "BONUS"), GlyphTextIn(6, "STAGE 14"), GlyphTextIn(6, "STAGE 15"),
    GlyphTextIn(6, "STAGE 16"), GlyphTextIn(6, "STAGE 17"), GlyphTextIn(6, "STAGE 18"),
};
inline constexpr GlyphText StageCardTitles[19] = {
    GlyphTextIn(6, ""),
    GlyphTextIn(6, "GREEN HILLS"),
    GlyphTextIn(6, "STARRY NIGHT"),
    GlyphTextIn(6, "CLOUD COAST"),
    GlyphTextIn(6, "VOLCANO PASS"),
    GlyphTextIn(6, "CRYSTAL CAVES"),
    GlyphTextIn(6, "STAGE"),
    GlyphTextIn(6, "SNOWFALL AND FIRS"),
    GlyphTextIn(6, "DUSK OVER THE"),
    GlyphTextIn(6, "SUNBEAMS AMID THE TREES"),
    GlyphTextIn(6, "DESERT PASSAGE"),
    GlyphTextIn(6, "MOONLIT BARE WOODS"),
    GlyphTextIn(6, "THE FLOATING ISLANDS"),
    GlyphTextIn(6, "STAGE"),
    GlyphTextIn(6, "BLOSSOM"),
    GlyphTextIn(6, "THE CORAL DEPTHS"),
    GlyphTextIn(6, "THE FORTRESS AT SUNSET"),
    GlyphTextIn(6, "HAUNTED"),
    GlyphTextIn(6, "THE AURORA SKY"),
};
inline constexpr GlyphText Stage8CardTitleEnd = GlyphTextIn(6, "CITY SKYLINE");
inline constexpr GlyphText Stage14CardTitleEnd = GlyphTextIn(6, "BY THE PAGODA");
// The title card of the developer build's boss rush: every boss in turn.
inline constexpr GlyphText BossRushCardLines[2] = {
    GlyphTextIn(6, "GAUNTLET"),
    GlyphTextIn(6, "ALL 18 BOSSES"),
};
inline constexpr GlyphText EndingCardLines[2] = {
    GlyphTextIn(6, "ALL IS WELL NOW"),
    GlyphTextIn(6, "THE END"),
};
inline constexpr GlyphText FallbackCardLines[2] = {
    GlyphTextIn(6, "WARNING!"),
    GlyphTextIn(6, "BOSS AHEAD!"),
};

// Bonus-stage tally: the closing line of a stage without a missed item.
inline constexpr GlyphText TallyPerfectLine = GlyphTextIn(6, "PERFECT! +100000");
