// The staff roll's text cards: which tick brings which card, and the glyph
// blocks of each card row, written as strings and turned into frames of
// sprite set 196 when the game is compiled. A character that set does not
// hold, or a row that does not fill the cells its card is laid out in,
// stops the build.
#pragma once

#include "stages/stage_events.h"

// Frames of set 196: 0-39 the large glyphs in the font sheets' order, 40-56
// the small ones of tick 1's two left-aligned rows.
inline constexpr char LargeCardGlyphs[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.";
inline constexpr char SmallCardGlyphs[] = "ACEFGHILMNORSTW()";
constexpr int FirstSmallCardGlyph = 40;
constexpr int CardGlyphFrames = 57;

constexpr int MostRowBlocks = 24;

namespace CardRowStyle {
constexpr int Centred = 0;      // cells 136 units apart, centred on the carrier
constexpr int LeftAligned = 1;  // columns 56 units apart from the carrier's x
}

struct CardRow {
    int style;
    int cells;
    int y;
    int blocks;
    int glyph[MostRowBlocks];
    int cell[MostRowBlocks];   // 1-based
};

consteval int CardGlyphOf(const char* order, int firstFrame, char c)
{
    for (int i = 0; order[i] != '\0'; i++) {
        if (order[i] == c) {
            return firstFrame + i;
        }
    }
    throw "set 196 holds no such glyph";
}

// In a row a space is a cell without a block; '_' is a block of the blank
// glyph (frame 0), which keeps a full row full.
consteval CardRow MakeCardRow(int style, const char* text, int blocks, int cells, int y)
{
    CardRow row{};
    row.style = style;
    row.cells = cells;
    row.y = y;
    int length = 0;
    while (text[length] != '\0') {
        const char c = text[length];
        length++;
        if (c == ' ') {
            continue;
        }
        if (row.blocks == MostRowBlocks) {
            throw "too many blocks in one row";
        }
        int glyph = 0;
        if (c != '_') {
            glyph = style == CardRowStyle::Centred ? CardGlyphOf(LargeCardGlyphs, 0, c)
                                                   : CardGlyphOf(SmallCardGlyphs, FirstSmallCardGlyph, c);
        } else if (style != CardRowStyle::Centred) {
            throw "the small glyphs have no blank";
        }
        row.glyph[row.blocks] = glyph;
        row.cell[row.blocks] = length;
        row.blocks++;
    }
    if (length != cells) {
        throw "the text does not span the row's cells";
    }
    if (row.blocks != blocks) {
        throw "the text does not have the row's block count";
    }
    return row;
}

// blocks glyph blocks in a centred row of cells cells, at height y.
consteval CardRow CentredRow(const char* text, int blocks, int cells, int y = 0)
{
    return MakeCardRow(CardRowStyle::Centred, text, blocks, cells, y);
}
// A roll-call caption: every cell holds a block.
consteval CardRow FullRow(const char* text, int cells)
{
    return MakeCardRow(CardRowStyle::Centred, text, cells, cells, 0);
}
// blocks small glyph blocks over columns 1 to columns, at height y.
consteval CardRow LeftRow(const char* text, int blocks, int columns, int y)
{
    return MakeCardRow(CardRowStyle::LeftAligned, text, blocks, columns, y);
}

// First steps of the card paths of script pattern 11.
namespace CardPath {
constexpr int Upper = 0;
constexpr int Middle = 10;
constexpr int Caption = 20;
constexpr int UpperLong = 30;   // held 540 frames, over the next ticks' cards
constexpr int UpperLeavingUp = 60;
constexpr int UpperLeavingRight = 70;
constexpr int UpperLeavingLeft = 80;
}

constexpr int MostCardRows = 3;

struct TextCard {
    int firstStep;
    int rowCount;
    CardRow rows[MostCardRows];
};

constexpr int MostTickCards = 2;

struct StaffRollTick {
    int tick;
    int cardCount;
    TextCard cards[MostTickCards];
};

constexpr TextCard Card(int firstStep, CardRow row)
{
    return {firstStep, 1, {row}};
}
constexpr TextCard Card(int firstStep, CardRow row, CardRow second, CardRow third)
{
    return {firstStep, 3, {row, second, third}};
}
constexpr StaffRollTick Tick(int tick, TextCard card)
{
    return {tick, 1, {card}};
}
constexpr StaffRollTick Tick(int tick, TextCard upper, TextCard middle)
{
    return {tick, 2, {upper, middle}};
}
constexpr StaffRollTick Caption(int tick, CardRow row)
{
    return Tick(tick, Card(CardPath::Caption, row));
}

constexpr int StaffRollLastTick = 54;

// Ticks without a row here (54) bring no card.
inline constexpr StaffRollTick StaffRollCards[] = {
    Tick(0, Card(CardPath::Middle, CentredRow("STAFF CREDITS", 12, 13))),
    Tick(1, Card(CardPath::Upper, CentredRow("ABOUT THIS", 9, 10)),
         Card(CardPath::Middle, CentredRow("IMAGINED WORLD", 13, 14),
              LeftRow("CHARACTERS ARE NOT REAL", 20, 23, 200),
              LeftRow("FIGHTING MACHINES TOO", 19, 21, 290))),
    Tick(2, Card(CardPath::Middle, CentredRow("CREW.", 5, 5))),
    Tick(3, Card(CardPath::Upper, CentredRow("PROGRAM", 7, 7)),
         Card(CardPath::Middle, CentredRow("CODE", 4, 4))),
    Tick(4, Card(CardPath::Upper, CentredRow("ACTION SCRIPT", 12, 13)),
         Card(CardPath::Middle, CentredRow("MOVEMENTS", 9, 9))),
    Tick(5, Card(CardPath::Upper, CentredRow("VISUALS", 7, 7)),
         Card(CardPath::Middle, CentredRow("ARTS", 4, 4))),
    Tick(6, Card(CardPath::Upper, CentredRow("MUSIC COMPOSED", 13, 14)),
         Card(CardPath::Middle, CentredRow("SYNTHESIS", 9, 9))),
    Tick(7, Card(CardPath::Upper, CentredRow("SOUND SET", 8, 9)),
         Card(CardPath::Middle, CentredRow("WAVEFORMS", 9, 9))),
    Tick(8, Card(CardPath::UpperLong, CentredRow("STAGE PLANNING", 13, 14)),
         Card(CardPath::Middle, CentredRow("EVENT CODE", 9, 10))),
    Tick(9, Card(CardPath::Middle, CentredRow("ALL BOSS ATTACKS", 14, 16))),
    Tick(10, Card(CardPath::Middle, CentredRow("TEST", 4, 4))),

    // The roll call: each caption names the figure paraded above it; the
    // small fliers of one kind share a row that counts them.
    Caption(11, FullRow("ENEMY1", 6)),
    Caption(12, FullRow("ENEMY2", 6)),
    Caption(13, FullRow("ENEMY3", 6)),
    Caption(14, FullRow("FAIRYKIN", 8)),
    Caption(15, FullRow("SPINNER", 7)),
    Caption(16, FullRow("BUZZSAW", 7)),
    Caption(17, FullRow("BIRD", 4)),
    Caption(18, FullRow("BLOB", 4)),
    Caption(19, FullRow("BLADE_WHEEL", 11)),
    Caption(20, FullRow("ENEMY4", 6)),
    Caption(21, FullRow("GIANT_JELLYFISH", 15)),
    Caption(22, FullRow("CORAL_GRATE", 11)),
    Caption(23, FullRow("BRASS_BOT", 9)),
    Caption(24, FullRow("PIXIE", 5)),
    Caption(25, FullRow("RED_FAIRY", 9)),
    Caption(26, FullRow("STONE_BAT", 9)),
    Caption(27, FullRow("ELITE_ENEMY5", 12)),
    Caption(28, FullRow("CRYSTAL_SHARD", 13)),
    Caption(29, FullRow("GLOWING_GEM", 11)),
    Caption(30, FullRow("FLOATING_MAGE", 13)),
    Caption(31, FullRow("HOODED_MAGUS", 12)),
    Caption(32, FullRow("DISC_MAGUS", 10)),
    Caption(33, FullRow("HOODED_DISC_RIDER", 17)),
    // The bosses under their full names (and the heroine's mount, tick 50).
    Caption(34, FullRow("DOVRA", 5)),
    Caption(35, FullRow("FRELL", 5)),
    Caption(36, FullRow("GALTEK_HIVE", 11)),
    Caption(37, FullRow("BRISENDOR_OF_CHAINS", 19)),
    Caption(38, FullRow("QUORL_THE_SEEKER", 16)),
    Caption(39, FullRow("HAVIK_DUELIST", 13)),
    Caption(40, FullRow("SOLVA_TEMPEST", 13)),
    Caption(41, FullRow("TRUMEL_WARLORD", 14)),
    Caption(42, FullRow("OVD_THE_HOLLOW", 14)),
    Caption(43, FullRow("WIRRA_HUNTER", 12)),
    Caption(44, FullRow("BRAMOL_THE_ELDER", 16)),
    Caption(45, FullRow("OSTREL_IRONCOIL", 15)),
    Caption(46, FullRow("MOK_MINELORD", 12)),
    Caption(47, FullRow("ZENDRA_MIRROR", 13)),
    Caption(48, FullRow("LINVAR_CHRONO", 13)),
    Caption(49, FullRow("CASTREL_OF_DUSK", 15)),
    Caption(50, FullRow("THE_FLYING_MOUNT", 16)),
    Caption(51, FullRow("VELMIR_THE_LAST", 15)),

    Tick(52, Card(CardPath::Middle, CentredRow("THE END", 6, 7))),
    Tick(53, Card(CardPath::Upper, CentredRow("NEVER ENDING", 11, 12)),
         Card(CardPath::Middle, CentredRow("SKY", 3, 3))),
};

constexpr int StaffRollCardTicks = static_cast<int>(sizeof StaffRollCards / sizeof StaffRollCards[0]);

// The entry of StaffRollCards of a tick, or -1.
constexpr int StaffRollTickIndex(int tick)
{
    for (int i = 0; i < StaffRollCardTicks; i++) {
        if (StaffRollCards[i].tick == tick) {
            return i;
        }
    }
    return -1;
}

// The boss character (BuildBossNameText) a roll-call tick names, or 0.
struct RollCallBossName {
    int tick;
    int character;
};
inline constexpr RollCallBossName RollCallBossNames[] = {
    {34, 2},  {35, 3},  {36, 4},  {37, 5},  {38, 6},  {39, 7},  {40, 8},  {41, 9},  {42, 10},
    {43, 11}, {44, 12}, {45, 13}, {46, 16}, {47, 14}, {48, 17}, {49, 15}, {51, 18},
};
