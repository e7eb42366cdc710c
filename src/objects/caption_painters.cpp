// Painters of the objects that only show text: the notice caption, the
// title cards, the bonus-stage tally and the epilogue's text box.
#include <cstdint>
#include <limits>

#include "flow/name_texts.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/caption_texts.h"
#include "objects/object_pool.h"
#include "objects/screen_painters.h"
#include "objects/shared_tables.h"
#include "objects/sprite_drawing.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

// Each text's glyph count is pinned here, so an edit that would shift the fixed offsets the
// captions and cards were placed with stops the build.
static_assert(NoticeMarker.count == 1);
static_assert(NoticeBossAhead.count == 11);
static_assert(NoticeTimeAttack.count == 12);
static_assert(NoticeWarning.count == 7);
static_assert(NoticeLines[0].count == 7 && NoticeLines[1].count == 22 && NoticeLines[2].count == 20);
static_assert(Stage8CardTitleEnd.count == 12);
static_assert(Stage14CardTitleEnd.count == 13);
static_assert(BossRushCardLines[0].count == 8 && BossRushCardLines[1].count == 13);
static_assert(EndingCardLines[0].count == 15 && EndingCardLines[1].count == 7);
static_assert(FallbackCardLines[0].count == 8 && FallbackCardLines[1].count == 11);
static_assert(TallyPerfectLine.count == 16);

namespace {

// The text is first copied into GlyphBuffer; the 64-bit coordinates are wrapped to words before
// drawing.
void DrawText(int layer, const GlyphText& text, int64_t x, int64_t y, int step, int font)
{
    DrawGlyphLine(layer, LoadGlyphText(text), WrapWord(x), WrapWord(y), step, font);
}

// One title card: up to three lines, each n glyphs at (X + dx, Y + dy). The
// lines are centred on X: dx is minus half their width.
struct CardLine {
    const GlyphText* text;   // none when count is 0
    int count;
    int dx;
    int dy;
    int step;
};
struct TitleCardRow {
    int phase;
    CardLine lines[3];
};

// The count always comes from the text itself, so only NoLine has count 0 and no text.
constexpr CardLine Line(const GlyphText& text, int dx, int dy, int step) { return {&text, text.count, dx, dy, step}; }
constexpr CardLine StageLabelLine(int stage)
{
    // At a step of 16, half the width is 8 per glyph: STAGE 1 has 7 glyphs, so dx is -56.
    return Line(StageCardLabels[stage], -8 * StageCardLabels[stage].count, -44, 16);
}
constexpr CardLine StageTitleLine(int stage, int dx, int step = 16)
{
    return Line(StageCardTitles[stage], dx, -10, step);
}
constexpr CardLine NoLine = {nullptr, 0, 0, 0, 0};

// Phases 1 to 18 are the stage cards, 98 and 99 the two closing captions; rows 8 and 14 add a
// third line for titles too long for one.
constexpr TitleCardRow TitleCardRows[] = {
    {1, {StageLabelLine(1), StageTitleLine(1, -88), NoLine}},
    {2, {StageLabelLine(2), StageTitleLine(2, -96), NoLine}},
    {3, {StageLabelLine(3), StageTitleLine(3, -88), NoLine}},
    {4, {StageLabelLine(4), StageTitleLine(4, -96), NoLine}},
    {5, {StageLabelLine(5), StageTitleLine(5, -104), NoLine}},
    {6, {StageLabelLine(6), StageTitleLine(6, -40), NoLine}},
    {7, {StageLabelLine(7), StageTitleLine(7, -136), NoLine}},
    {8, {StageLabelLine(8), StageTitleLine(8, -97, 15), Line(Stage8CardTitleEnd, -90, 20, 15)}},
    {9, {StageLabelLine(9), StageTitleLine(9, -161, 14), NoLine}},
    {10, {StageLabelLine(10), StageTitleLine(10, -112), NoLine}},
    {11, {StageLabelLine(11), StageTitleLine(11, -144), NoLine}},
    {12, {StageLabelLine(12), StageTitleLine(12, -140, 14), NoLine}},
    {13, {StageLabelLine(13), StageTitleLine(13, -40), NoLine}},
    {14, {StageLabelLine(14), StageTitleLine(14, -56), Line(Stage14CardTitleEnd, -104, 20, 16)}},
    {15, {StageLabelLine(15), StageTitleLine(15, -128), NoLine}},
    {16, {StageLabelLine(16), StageTitleLine(16, -154, 14), NoLine}},
    {17, {StageLabelLine(17), StageTitleLine(17, -56), NoLine}},
    {18, {StageLabelLine(18), StageTitleLine(18, -112), NoLine}},
    {98, {Line(BossRushCardLines[0], -64, -44, 16), Line(BossRushCardLines[1], -104, -10, 16), NoLine}},
    {99, {Line(EndingCardLines[0], -120, -44, 16), Line(EndingCardLines[1], -56, -10, 16), NoLine}},
};
// Drawn for any phase with neither a row here nor a boss-name card, phase 0 included.
constexpr TitleCardRow FallbackCardRow = {
    0, {Line(FallbackCardLines[0], -72, -44, 18), Line(FallbackCardLines[1], -99, 0, 18), NoLine}};

// The glyph counts the cards were laid out for.
constexpr bool CardCountsFit()
{
    // One row per TitleCardRows entry in the same order, with 0 where the card has NoLine.
    constexpr int counts[][3] = {
        {7, 11, 0}, {7, 12, 0}, {7, 11, 0}, {7, 12, 0}, {7, 13, 0}, {5, 5, 0}, {7, 17, 0}, {7, 13, 12},
        {7, 23, 0}, {8, 14, 0}, {8, 18, 0}, {8, 20, 0}, {5, 5, 0}, {8, 7, 13}, {8, 16, 0}, {8, 22, 0},
        {8, 7, 0}, {8, 14, 0}, {8, 13, 0}, {15, 7, 0},
    };
    // Both tables have 20 rows; a row added to TitleCardRows is checked only once counts and this
    // bound grow with it.
    for (int row = 0; row < 20; row++) {
        for (int line = 0; line < 3; line++) {
            if (TitleCardRows[row].lines[line].count != counts[row][line]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(CardCountsFit());

// Boss-name cards: the character and the offset that centres its full name.
struct BossNameCard {
    int phase;
    int character;
    int dx;
};
// Phases 101 to 121 except 106 and 113; those two, like any phase not listed, fall through to the
// stage-card lookup and so to the fallback card.
constexpr BossNameCard BossNameCards[] = {
    {101, 1, 88},   {102, 2, 40},   {103, 3, 40},   {104, 4, 88},   {105, 5, 152},  {107, 6, 128},
    {108, 7, 104},  {109, 8, 104},  {110, 9, 112},  {111, 10, 112}, {112, 11, 96},  {114, 12, 128},
    {115, 13, 120}, {116, 14, 104}, {117, 15, 120}, {118, 16, 96},  {119, 17, 104}, {120, 18, 120},
    {121, 19, 128},
};

const TitleCardRow& TitleCardRowOf(int phase)
{
    // A linear search; the first row with the phase wins.
    for (const TitleCardRow& row : TitleCardRows) {
        if (row.phase == phase) {
            return row;
        }
    }
    return FallbackCardRow;
}

// The bonus items' set holds the tally's pictures too.
constexpr int TallySpriteSet = 117;
constexpr int TallyRowTops[3] = {256, 656, 1056};
// Points per item of rows 0 to 2, the same values UpdateBonusTally adds while it counts.
constexpr int TallyPointsPerItem[3] = {100, 1000, 10000};

// Right-aligned in a field of at least minDigits cells ending where the
// field ends; a wider number takes cells to the left of the field rather
// than losing its top digits.
void DrawWholeNumber(int layer, int value, int minDigits, int x, int y, int step, int font)
{
    int digits = 1;
    // Digits are counted on the magnitude in 64 bits, so INT_MIN negates without overflow; a minus
    // sign is not counted.
    for (int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value; rest >= 10; rest /= 10) {
        digits++;
    }
    const int extra = digits > minDigits ? digits - minDigits : 0;
    // For 123456 in a 5-digit field, digits is 6 and extra 1, so 6 cells are drawn starting one
    // step left of x.
    DrawNumber(layer, value, minDigits + extra, x - extra * step, y, step, font);
}

int PointsOf(int count, int perItem)
{
    // The product is formed in 64 bits and clamped to plus or minus INT_MAX: 300000 items at 10000
    // points each give 2147483647 rather than a wrapped value.
    const int64_t points = static_cast<int64_t>(count) * perItem;
    if (points > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (points < -std::numeric_limits<int>::max()) {
        return -std::numeric_limits<int>::max();
    }
    return static_cast<int>(points);
}

}  // namespace

// posX and posY are not used: the captions sit at fixed places.
int PaintNoticeCaption(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int layer = object->drawPriority;
    // Phases 1, 2 and 5 draw the marker in font 0 and a one-line text 7 to the right of it in font
    // 3; every other phase draws the three-line notice in font 4.
    switch (object->phase) {
    case 1:
        DrawText(layer, NoticeMarker, 122, 219, 7, 0);
        DrawText(layer, NoticeBossAhead, 129, 219, 7, 3);
        break;
    case 2:
        DrawText(layer, NoticeMarker, 118, 219, 7, 0);
        DrawText(layer, NoticeTimeAttack, 125, 219, 7, 3);
        break;
    case 5:
        DrawText(layer, NoticeMarker, 136, 219, 7, 0);
        DrawText(layer, NoticeWarning, 143, 219, 7, 3);
        break;
    default:
        DrawText(layer, NoticeLines[0], 136, 90, 7, 4);
        DrawText(layer, NoticeLines[1], 83, 110, 7, 4);
        DrawText(layer, NoticeLines[2], 90, 130, 7, 4);
        break;
    }
    return 0;
}

// Stage cards and closing captions around (posX, posY) in pixels; boss
// names below it.
int PaintTitleCard(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int layer = object->drawPriority;
    // Positions are divided by 8 to give the pixel coordinates the cards are laid out in.
    const int64_t x = object->posX / 8;
    const int64_t y = object->posY / 8;
    for (const BossNameCard& card : BossNameCards) {
        if (card.phase == object->phase) {
            // A boss card draws only the name, 80 below y and dx to the left of x, and skips the
            // stage-card rows.
            const int count = BuildBossNameText(card.character, 0);
            DrawGlyphLine(layer, count, WrapWord(x - card.dx), WrapWord(y + 80), 16, 6);
            return 0;
        }
    }
    for (const CardLine& line : TitleCardRowOf(object->phase).lines) {
        // Empty lines are skipped, so a card draws two or three lines.
        if (line.count > 0 && line.text != nullptr) {
            DrawText(layer, *line.text, x + line.dx, y + line.dy, line.step, 6);
        }
    }
    return 0;
}

int PaintBonusTally(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    const int layer = object->drawPriority;
    const SpriteSet* tally = SpriteSetOfKind(TallySpriteSet);
    for (int row = 0; row < 3; row++) {
        // Frames 0 to 2 of the set are the row pictures; frames 4 and 5 are queued on every row
        // beside the count and the points.
        QueueSprite(layer, 64, TallyRowTops[row], FrameHandle(tally, row), 1, 0, -1, 0);
    }
    for (int row = 0; row < 3; row++) {
        QueueSprite(layer, 464, TallyRowTops[row], FrameHandle(tally, 4), 1, 0, -1, 0);
        // Counts show at least 3 digits and points at least 5, read live from SceneWork, so both
        // fall as UpdateBonusTally moves items into the score.
        DrawWholeNumber(layer, SceneWork[1 + row], 3, 108, 47 + 50 * row, 16, 6);
    }
    for (int row = 0; row < 3; row++) {
        QueueSprite(layer, 1424, TallyRowTops[row], FrameHandle(tally, 5), 1, 0, -1, 0);
        DrawWholeNumber(layer, PointsOf(SceneWork[1 + row], TallyPointsPerItem[row]), 5, 228, 47 + 50 * row, 16, 6);
    }
    // Phase 9 is the one UpdateBonusTally enters after a stage without a missed item.
    if (object->phase == 9) {
        DrawText(layer, TallyPerfectLine, 32, 190, 16, 6);
    }
    return 0;
}

// The epilogue's typewriter box: the first `phase` glyphs of the one text
// box, at (posX, posY) pixels.
int PaintEpilogueTextBox(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return 0;
    }
    // The glyph count shown is the object's phase, so the box grows as phase rises.
    DrawTextBox(EpilogueTextBox, object->drawPriority, object->phase, object->posX, object->posY);
    return 0;
}
