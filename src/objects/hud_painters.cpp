// The in-game HUD, the timed-attack timer, the continue prompt, the
// game-over caption and the ranking table. Glyph and number positions are
// pixels; sprite positions fine units.
#include <algorithm>
#include <cstdint>

#include "flow/flow_globals.h"
#include "flow/name_texts.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/caption_texts.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/screen_painters.h"
#include "objects/sprite_drawing.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

static_assert(ExtendCaption.count == 7);
static_assert(StageLabel.count == 5);
static_assert(FrameRateLabel.count == 3);
static_assert(TimerLabel.count == 4);
static_assert(CaptureCaption.count == 10);
static_assert(FailureCaption.count == 6);
static_assert(ContinueCaption.count == 9);
static_assert(ContinuesLeftLabel.count == 9);
static_assert(GameOverCaption.count == 9);
static_assert(RankingRankHeader.count == 4);
static_assert(RankingScoreHeader.count == 5);
static_assert(RankingNameHeader.count == 4);
static_assert(DifficultyCaptions[0].count == 6);
static_assert(DifficultyCaptions[1].count == 7);
static_assert(DifficultyCaptions[2].count == 6);
static_assert(DifficultyCaptions[3].count == 9);

namespace {

constexpr int MaxShownLives = 99;
constexpr int MaxShownRankingScore = 99999999;
// The timer's seconds, half transparent above the play field.
constexpr int TimerBlendLayer = 1904;

// HUD pieces do not follow the screen shake.
void QueueHudPiece(const GameObject& object, int frame, int x, int y)
{
    QueueSprite(object.drawPriority, x, y, FrameHandle(SpriteSetOfKind(object.spriteSet), frame), 1, 0, -1, 1);
}

void DrawText(int layer, const GlyphText& text, int x, int y, int step, int font)
{
    DrawGlyphLine(layer, LoadGlyphText(text), x, y, step, font);
}

int Pixels(int64_t v) { return WrapWord(v); }

// Digits of a non-negative number, at least 1.
int DigitCount(int value)
{
    int digits = 1;
    for (int64_t limit = 10; digits < 10 && value >= limit; limit *= 10) {
        digits++;
    }
    return digits;
}

}  // namespace

int PaintScoreHud(int slot)
{
    GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int layer = object->drawPriority;
    QueueHudPiece(*object, 0, 64, 16);
    DrawNumber(layer, object->scoreValue, 9, 52, 2, 7, 0);
    QueueHudPiece(*object, 1, 1600, 16);
    DrawNumber(layer, PlayerRecord.score, 9, 249, 2, 7, 0);

    // The HUD keeps the lives within what its icons can show.
    if (PlayerState.lives > MaxShownLives) {
        PlayerState.lives = MaxShownLives;
    }
    int x = 8;
    for (int n = PlayerState.lives; n > 0;) {
        if (n >= 10) {
            QueueHudPiece(*object, 2, 8 * x, 1744);
            n -= 10;
            x += 8;
        } else {
            QueueHudPiece(*object, 3, 8 * x, 1816);
            n -= 1;
            x += 7;
        }
    }

    if (object->countdown > 0) {
        DrawText(layer, ExtendCaption, 8, 208, 7, 3);
    }
    // The staff roll shows neither.
    if (StageNumber < 90) {
        DrawText(layer, StageLabel, 257, 230, 7, 0);
        DrawNumber(layer, StageNumber, 3, 290, 230, 7, 0);
        DrawText(layer, FrameRateLabel, 271, 220, 7, 1);
        DrawNumber(layer, FramePacing.shownFps, 3, 290, 220, 7, 1);
    }
    return 0;
}

int PaintAttackTimer(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int layer = object->drawPriority;
    if (object->timer > 0) {
        DrawText(layer, TimerLabel, 160 - 7 * 4 / 2, 2, 7, 0);
        QueueBlendMode(TimerBlendLayer, 1, 128);
        DrawNumberZeroPadded(TimerBlendLayer + 1, object->timer / 60, 2, 142, 14, 18, 6);
        QueueBlendMode(TimerBlendLayer + 2, 0, 0);
    }
    if (object->countdown <= 0) {
        return 0;
    }
    const int y = object->posY / 8;
    if (object->phase >= 0) {
        DrawGlyphLineBlended(layer, LoadGlyphText(CaptureCaption), 105, y, 11, 8, object->alpha, object->blendMode);
        // Centred under the caption; a bonus of eight digits or more keeps
        // all of them rather than losing its top.
        const int digits = std::max(4, DigitCount(object->phase));
        DrawNumberBlended(layer, object->phase, digits, 160 - 11 * digits / 2, Pixels(static_cast<int64_t>(y) + 16),
                          11, 8, object->alpha, object->blendMode);
    } else if (object->phase == -1) {
        DrawGlyphLineBlended(layer, LoadGlyphText(FailureCaption), 136, y, 8, 9, object->alpha, object->blendMode);
    }
    return 0;
}

int PaintContinuePrompt(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int layer = object->drawPriority;
    DrawText(layer, ContinueCaption, 84, 80, 18, 6);
    // The digits are glyphs 1-10; a timer outside its 599 ticks still shows
    // a digit.
    GlyphBuffer[0] = std::clamp(object->timer / 60, 0, 9) + 1;
    DrawGlyphLine(layer, 1, 151, 120, 18, 6);
    DrawNumber(layer, PlayerState.continues, 2, 119, 155, 7, 0);
    DrawText(layer, ContinuesLeftLabel, 140, 155, 7, 0);
    return 0;
}

int PaintGameOver(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    DrawText(object->drawPriority, GameOverCaption, 84, 100, 18, 6);
    return 0;
}

// Kinds 19 and 20: the ranking of difficulty `state` with its top-left at
// (posX, posY) pixels, clipped to the rows above the bottom 40; the name
// entry adds the blinking glyph under its cursor.
int PaintRankingTable(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int64_t a = object->posX;
    const int64_t b = object->posY;
    const int layer = WrapWord(static_cast<int64_t>(object->drawPriority) + 1);
    QueueClipRect(WrapWord(static_cast<int64_t>(object->drawPriority) - 1), 0, 0, 2559, 1592, 1);

    DrawText(layer, RankingRankHeader, Pixels(a + 17), Pixels(b + 12), 7, 1);
    DrawText(layer, RankingScoreHeader, Pixels(a + 93), Pixels(b + 12), 7, 4);
    DrawText(layer, RankingNameHeader, Pixels(a + 181), Pixels(b + 12), 7, 2);
    for (int k = 0; k < RankingEntries; k++) {
        DrawText(layer, RankLabels[k], Pixels(a + 25), Pixels(b + 31 + 14 * k), 7, 3);
    }

    // The table row is a word of the object: a value that names no
    // difficulty shows no entries.
    const int t = object->state;
    if (t >= 0 && t < 4) {
        for (int k = 0; k < RankingEntries; k++) {
            const int y = Pixels(b + 31 + 14 * k);
            for (int i = 0; i < 3; i++) {
                GlyphBuffer[i] = RankingNames[t][k][i];
            }
            DrawGlyphLine(layer, 3, Pixels(a + 181), y, 8, 0);
            DrawNumber(layer, std::min(RankingScores[t][k], MaxShownRankingScore), 8, Pixels(a + 69), y, 8, 0);
        }
    }

    if (Difficulty >= 0 && Difficulty < 4) {
        DrawText(layer, DifficultyCaptions[Difficulty], Pixels(a + 90), Pixels(b + 129), 7,
                 DifficultyCaptionFonts[Difficulty]);
    }

    const int cursor = NameEntryState.cursor;
    if (object->kind == ObjectKind::NameEntry && (object->age / 8) % 2 == 0 && cursor >= 0 &&
        cursor < NameEntryGlyphCount) {
        GlyphBuffer[0] = NameEntryGlyphs[cursor];
        DrawGlyphLine(layer, 1, Pixels(a + 181 + 8 * static_cast<int64_t>(NameEntryState.glyphsEntered)),
                      Pixels(b + 31 + 14 * static_cast<int64_t>(NameEntryState.rankedRow)), 8, 0);
    }
    QueueClipRect(WrapWord(static_cast<int64_t>(object->drawPriority) + 2), 0, 0, 2559, 1919, 1);
    return 0;
}
