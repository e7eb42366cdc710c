// The name entry: three glyphs picked with left and right and the shot key,
// written straight into the ranking row so the table shows them as typed.
#include "flow/end_screen_texts.h"
#include "flow/end_screens.h"
#include "flow/flow_globals.h"
#include "flow/name_texts.h"
#include "flow/scene_updates.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"

namespace {

constexpr int NotRanked = 999;
constexpr int NameEntryTicks = 1800;
constexpr int TableX = 44;
constexpr int TableTop = 49;
constexpr int LeftBit = 0x2;
constexpr int RightBit = 0x4;
constexpr int NameGlyphs = 3;
constexpr int DeleteEntry = NameEntryGlyphCount - 2;
constexpr int EndEntry = NameEntryGlyphCount - 1;
constexpr int LastLetterEntry = NameEntryGlyphCount - 3;
constexpr GlyphText BlankName = GlyphTextIn(0, "   ");

// The row being named, or nullptr when the entry has no row of a table.
int* NameBeingEntered()
{
    const int d = Difficulty;
    const int row = NameEntryState.rankedRow;
    if (d < 0 || d >= 4 || row < 0 || row >= RankingEntries) {
        return nullptr;
    }
    return RankingNames[d][row];
}

bool NameIs(const int* name, const GlyphText& text)
{
    for (int i = 0; i < NameGlyphs; i++) {
        if (name[i] != text.glyph[i]) {
            return false;
        }
    }
    return true;
}

// One step of the cursor in a direction (+1 or -1), wrapping around the
// table. The delete entry is skipped while there is nothing to delete; a
// full name reaches only delete and end.
void MoveCursor(int direction)
{
    int cursor = NameEntryState.cursor + direction;
    if (cursor < 0) {
        cursor = EndEntry;
    } else if (cursor > EndEntry) {
        cursor = 0;
    }
    if (NameEntryState.glyphsEntered == 0 && cursor == DeleteEntry) {
        cursor += direction;
    }
    if (NameEntryState.glyphsEntered >= NameGlyphs) {
        if (cursor == LastLetterEntry) {
            cursor = EndEntry;
        } else if (cursor == 0) {
            cursor = DeleteEntry;
        }
    }
    NameEntryState.cursor = cursor;
}

void PressOnCursor(GameObject& self)
{
    int* name = NameBeingEntered();
    const int cursor = NameEntryState.cursor;
    int& entered = NameEntryState.glyphsEntered;
    if (cursor == EndEntry) {
        self.age = 9999;
    } else if (cursor == DeleteEntry) {
        if (entered > 0 && entered <= NameGlyphs) {
            entered--;
            if (name != nullptr) {
                name[entered] = 0;
            }
        }
    } else if (cursor >= 0 && cursor < DeleteEntry && entered >= 0 && entered < NameGlyphs) {
        if (name != nullptr) {
            name[entered] = NameEntryGlyphs[cursor];
        }
        entered++;
        if (entered == NameGlyphs) {
            NameEntryState.cursor = EndEntry;
        }
    }
}

}  // namespace

void SettleNameEntry()
{
    if (int* name = NameBeingEntered()) {
        if (NameIs(name, RefusedName) || NameIs(name, BlankName)) {
            for (int i = 0; i < NameGlyphs; i++) {
                name[i] = DefaultName.glyph[i];
            }
        }
    }
    NameEntryState.rankedRow = NotRanked;
}

int UpdateNameEntry(int slot)
{
    GameObject* self = ObjectOfKind(slot, ObjectKind::NameEntry);
    if (self == nullptr) {
        return 0;
    }
    if (self->age > NameEntryTicks) {
        SettleNameEntry();
        FocusObject = SpawnObject(ObjectKind::RankingDisplay, TableX, TableTop, 0);
        if (FocusObject < 0) {
            Running = 0;
        }
        self->kind = ObjectKind::FreeSlot;
        return 0;
    }
    // The table slides up; the shot key puts it in place at once.
    if (self->posY > TableTop) {
        self->posY--;
        if (AssignedKeyHeld(0) && PlayerState.shotLatch == 0) {
            self->posY = TableTop;
            PlayerState.shotLatch = 1;
        }
    }
    if (FocusObject != slot) {
        return 0;
    }
    if (PlayerState.autoShotLatch == 0) {
        if ((InputFlags & LeftBit) != 0) {
            MoveCursor(-1);
            PlayerState.autoShotLatch = 1;
        } else if ((InputFlags & RightBit) != 0) {
            MoveCursor(1);
            PlayerState.autoShotLatch = 1;
        }
    }
    if ((InputFlags & (LeftBit | RightBit)) == 0) {
        PlayerState.autoShotLatch = 0;
    }
    if (!AssignedKeyHeld(0)) {
        PlayerState.shotLatch = 0;
    }
    if (AssignedKeyHeld(0) && PlayerState.shotLatch == 0) {
        PlayerState.shotLatch = 1;
        PressOnCursor(*self);
    }
    return 0;
}
