// The time-record screen: the best capture time of every timed attack, one
// difficulty at a time, with the banner of the attack under the cursor.
#include <algorithm>
#include <cstdint>

#include "bosses/time_records.h"
#include "bosses/timed_attack.h"
#include "flow/end_screen_texts.h"
#include "flow/end_screens.h"
#include "flow/menu_screen_steps.h"
#include "flow/name_texts.h"
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"

namespace {

// Raw InputFlags bits, with the same values the timeline editor reads as pad bits.
constexpr int UpBit = 0x8;
constexpr int DownBit = 0x1;
constexpr int LeftBit = 0x2;
constexpr int RightBit = 0x4;
constexpr int ConfirmBit = 0x10;
constexpr int CancelBit = 0x20;

// Rows 0-17 are bosses 1-18 (boss = row + 1), row 18 the difficulty tabs, row 19 clear and row 20
// exit. posX holds the attack column 0-7 and angle the shown difficulty 0-2.
constexpr int BossRows = 18;
constexpr int DifficultyRow = 18;
constexpr int ClearRow = 19;
constexpr int ExitRow = 20;
constexpr int LastColumn = 7;
constexpr int LastDifficulty = 2;
constexpr int TextLayer = 900;
constexpr int TicksPerSecond = 60;

bool Held(int bits) { return (InputFlags & bits) != 0; }

void PlayCursorSound() { PlaySoundEffect(SoundId::Cursor, -1, -1, -1, -1); }

// The records of the shown difficulty; nullptr for a difficulty without a
// table (a damaged settings file).
int (*RecordsOf(int difficulty))[8]
{
    // Difficulties 0-3 have tables here, although the screen itself moves only between 0 and 2.
    if (difficulty < 0 || difficulty >= 4) {
        return nullptr;
    }
    return TimeRecords[difficulty];
}

// A boss counts as known once any of its eight records is non-zero; without a table no boss is
// known, so every row shows the unknown mark.
bool BossKnown(int (*records)[8], int boss)
{
    if (records == nullptr) {
        return false;
    }
    return std::any_of(records[boss], records[boss] + 8, [](int frames) { return frames != 0; });
}

// Left and right, latched: -1, +1 or 0.
int TakeSideways()
{
    // One step per press: the latch is freed in UpdateTimeRecordScreen only when neither left nor
    // right is held.
    if (PlayerState.directionLatch != 0) {
        return 0;
    }
    // Left is checked first, so holding both sides moves by -1.
    if (Held(LeftBit)) {
        PlayerState.directionLatch = 1;
        return -1;
    }
    if (Held(RightBit)) {
        PlayerState.directionLatch = 1;
        return 1;
    }
    return 0;
}

}  // namespace

// Out-of-range bosses or attacks count as missing; otherwise an attack exists when its
// AttackTimeTable entry is non-zero.
bool TimedAttackExists(int boss, int attack)
{
    if (boss < 0 || boss >= AttackTimeBossRows || attack < 0 || attack >= AttackTimeColumns) {
        return false;
    }
    return AttackTimeTable[boss][attack] != 0;
}

int UpdateTimeRecordScreen(int slot)
{
    // A slot that does not hold this screen is ignored.
    GameObject* self = ObjectOfKind(slot, ObjectKind::TimeRecordScreen);
    if (self == nullptr) {
        return 0;
    }
    FadeMenuFloor(*self);

    // Up and down use autoShotLatch as their once-per-press latch and wrap: up from row 0 goes to
    // exit (20), down from 20 goes to 0, and a row out of range jumps to exit going up or to 0
    // going down.
    if (PlayerState.autoShotLatch == 0) {
        if (Held(UpBit)) {
            self->posY = self->posY <= 0 || self->posY > ExitRow ? ExitRow : self->posY - 1;
            PlayCursorSound();
            PlayerState.autoShotLatch = 1;
        } else if (Held(DownBit)) {
            self->posY = self->posY >= ExitRow || self->posY < 0 ? 0 : self->posY + 1;
            PlayCursorSound();
            PlayerState.autoShotLatch = 1;
        }
    }

    const int row = self->posY;
    if (row == DifficultyRow) {
        if (const int step = TakeSideways(); step != 0) {
            // The sum is clamped in 64 bits, so an odd stored angle cannot overflow before it is
            // brought to 0-2.
            self->angle = static_cast<int>(std::clamp<int64_t>(int64_t{self->angle} + step, 0, LastDifficulty));
            PlayCursorSound();
        }
    } else if (row == ClearRow) {
        // One Confirm press zeroes 20 rows of eight records of the shown difficulty, with no
        // second prompt.
        if (Held(ConfirmBit) && PlayerState.shotLatch == 0) {
            PlayerState.shotLatch = 1;
            int(*records)[8] = RecordsOf(self->angle);
            if (records != nullptr) {
                std::fill(&records[0][0], &records[0][0] + 20 * 8, 0);
            }
        }
    } else if (row == ExitRow) {
        if (Held(ConfirmBit)) {
            LeaveMenuForTitle(slot);
            return 0;
        }
    } else if (row >= 0 && row < BossRows) {
        if (const int step = TakeSideways(); step != 0) {
            self->posX = static_cast<int>(std::clamp<int64_t>(int64_t{self->posX} + step, 0, LastColumn));
            PlayCursorSound();
        }
    }

    // Each latch is freed only once its keys are let go.
    if (!Held(ConfirmBit)) {
        PlayerState.shotLatch = 0;
    }
    if (!Held(UpBit | DownBit)) {
        PlayerState.autoShotLatch = 0;
    }
    if (!Held(LeftBit | RightBit)) {
        PlayerState.directionLatch = 0;
    }
    // Cancel leaves from any row, including right after an exit press has been handled above.
    if (Held(CancelBit)) {
        LeaveMenuForTitle(slot);
    }
    return 0;
}

int PaintTimeRecordScreen(int slot)
{
    const GameObject* self = ObjectOfKind(slot, ObjectKind::TimeRecordScreen);
    if (self == nullptr) {
        return 0;
    }
    // The box spans 0-2559 by 0-1919, eight times the 320 by 240 grid the text positions use.
    QueueBox(0, 0, 0, 2559, 1919, SystemColours[5], 1, -1, 1);
    DrawGlyphLine(TextLayer, LoadGlyphText(TimeRecordHeading), 122, 8, 7, 1);

    // The cursor font cycles through fonts 0-3 with the screen's age.
    const int cursorFont = self->age % 4;
    int(*records)[8] = RecordsOf(self->angle);
    for (int boss = 1; boss <= BossRows; boss++) {
        // Boss 1 is drawn at y 21 and boss 18 at y 191.
        const int y = 11 + 10 * boss;
        const bool known = BossKnown(records, boss);
        DrawNumber(TextLayer, boss, 2, 16, y, 7, 1);
        const int nameCount = known ? BuildBossNameText(boss, 1) : LoadGlyphText(UnknownBossMark);
        DrawGlyphLine(TextLayer, nameCount, 37, y, 7, 3);

        for (int attack = 0; attack <= LastColumn; attack++) {
            // Columns 24 units apart: attack 0 at x 120, attack 7 at x 288.
            const int x = 120 + 24 * attack;
            const bool selected = self->posY == boss - 1 && self->posX == attack;
            // An unknown boss or missing attack shows the no-attack mark in font 5, or in the
            // cursor font when selected.
            if (!known || !TimedAttackExists(boss, attack)) {
                DrawGlyphLine(TextLayer, LoadGlyphText(NoAttackMark), x, y, 7, selected ? cursorFont : 5);
                continue;
            }
            const int font = selected ? cursorFont : 0;
            // Whole seconds; a time beyond the two cells shows as 99.
            const int seconds = std::min(records[boss][attack] / TicksPerSecond, 99);
            // A record of zero, or any time under one second, shows the no-time mark and no
            // banner.
            if (seconds <= 0) {
                DrawGlyphLine(TextLayer, LoadGlyphText(NoTimeMark), x, y, 7, font);
                continue;
            }
            DrawNumber(TextLayer, seconds, 2, x, y, 7, font);
            if (selected) {
                // The banner appears only for a selected attack that has a time.
                QueueSprite(TextLayer, 150 * 8, 220 * 8, SpellCardBanners[boss - 1][attack], 1, 0, -1, 1);
            }
        }
    }

    // The shown difficulty's tab uses font 3 and the others font 2; it blinks only while the
    // cursor is on the difficulty row.
    for (int d = 0; d <= LastDifficulty; d++) {
        int font = d == self->angle ? 3 : 2;
        if (d == self->angle && self->posY == DifficultyRow) {
            font = cursorFont;
        }
        DrawGlyphLine(TextLayer, LoadGlyphText(DifficultyTabs[d]), DifficultyTabX[d], 203, 7, font);
    }
    DrawGlyphLine(TextLayer, LoadGlyphText(TimeRecordClear), 16, 215, 7, self->posY == ClearRow ? cursorFont : 4);
    DrawGlyphLine(TextLayer, LoadGlyphText(TimeRecordExit), 16, 227, 7, self->posY == ExitRow ? cursorFont : 4);
    return 0;
}
