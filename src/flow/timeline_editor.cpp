// The timeline editor: a menu (stage, save, load, code, exit), the entry
// list around the edit cursor, and the position of the entry to place, over
// the stage's timeline playing on behind it.
#include "flow/timeline_editor.h"

#include <algorithm>
#include <cstring>

#include "flow/flow_globals.h"
#include "flow/menu_screen_steps.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/key_codes.h"
#include "framework/stage_timeline.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"

namespace {

constexpr int LastEntry = TimelineLength - 1;
constexpr int LastRow = TimelineEditorRow::Exit;
// A repeating key acts on the press and again every frame once it has been
// held this long.
constexpr int RepeatDelay = 60;
constexpr int PlacementSpacing = 20;

// Pad bits read raw, whatever the key assignment says.
namespace Pad {
constexpr int Down = 0x1;
constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Up = 0x8;
constexpr int Confirm = 0x10;     // PadButton1
constexpr int Cancel = 0x20;      // PadButton2
constexpr int Restart = 0x40;     // PadButton3
constexpr int Faster = 0x400;     // PadButton7
constexpr int Slower = 0x800;     // PadButton8
}

// Modifier keys as bits, for the rows of the key table.
namespace Mod {
constexpr int LeftShift = 1;
constexpr int RightShift = 2;
constexpr int LeftCtrl = 4;
constexpr int RightCtrl = 8;
constexpr int Shift = LeftShift | RightShift;
constexpr int Any = LeftShift | RightShift | LeftCtrl | RightCtrl;
}

enum class EditAction {
    Forward,        // the cursor up the timeline by amount, 100 in all with left Shift, 1000 with right
    Back,           // the same down
    ForwardFixed,   // by amount, whatever Shift says
    BackFixed,
    First,
    Last,
    Insert,         // an empty entry at the cursor, the entries above it one further on
    Remove,         // the entry at the cursor out, the entries above it one back
    Clear,          // amount entries from the cursor emptied
    PlaceRandom,    // amount entries 20 apart: the code to place at random positions
    PlaceChosen,    // the same at the position to place
};

struct EditKeyRow {
    int key;          // a KeyboardState index, or pad bits when pad is true
    bool pad;
    int required;     // Mod bits that must be held
    int forbidden;    // Mod bits that must not be
    bool repeating;
    EditAction action;
    int amount;
};

// Checked in this order; an action that fires raises the held-key counter,
// so one press sets off one action.
constexpr EditKeyRow EditKeys[] = {
    {KeyPageUp, false, 0, 0, true, EditAction::ForwardFixed, 20},
    {KeyPageDown, false, 0, 0, true, EditAction::BackFixed, 20},
    {Pad::Up, true, 0, 0, true, EditAction::Forward, 1},
    {Pad::Down, true, 0, 0, true, EditAction::Back, 1},
    {KeyEnd, false, 0, 0, false, EditAction::First, 0},
    {KeyHome, false, 0, 0, false, EditAction::Last, 0},
    {KeyInsert, false, 0, 0, false, EditAction::Insert, 0},
    {KeyBackspace, false, 0, 0, false, EditAction::Remove, 0},
    {KeyDelete, false, 0, Mod::Shift, false, EditAction::Clear, 1},
    {KeyDelete, false, Mod::LeftShift, Mod::RightShift, false, EditAction::Clear, 100},
    {KeyDelete, false, Mod::RightShift, Mod::LeftShift, false, EditAction::Clear, 1000},
    {KeySpace, false, 0, Mod::Any, false, EditAction::PlaceRandom, 1},
    {KeySpace, false, Mod::LeftShift, 0, false, EditAction::PlaceRandom, 5},
    {KeySpace, false, Mod::RightShift, 0, false, EditAction::PlaceRandom, 50},
    {KeySpace, false, Mod::LeftCtrl, 0, false, EditAction::PlaceChosen, 5},
    {KeySpace, false, Mod::RightCtrl, 0, false, EditAction::PlaceChosen, 50},
};

// The keys whose holding the counter counts.
constexpr int CountedKeys[] = {KeyBackspace, KeyHome, KeyEnd, KeyInsert, KeyDelete,
                               KeySpace, KeyPageUp, KeyPageDown};

inline constexpr GlyphText EditorHeading = GlyphTextIn(1, "EDITOR");
inline constexpr GlyphText EditorRowLabels[LastRow + 1] = {
    GlyphTextIn(0, "STAGE"),
    GlyphTextIn(0, "SAVE"),
    GlyphTextIn(0, "LOAD"),
    GlyphTextIn(0, "CODE NO"),
    GlyphTextIn(0, "EXIT"),
};
inline constexpr GlyphText EditorSpeedLabel = GlyphTextIn(0, "SPEED");

// PlayerState word 3 serves the editor as its held-key counter.
int& HeldKeyCounter()
{
    return PlayerState.autoShotLatch;
}
// Past the repeat delay the count no longer matters: a key held for months
// stops it here rather than running it past the largest int.
constexpr int HeldKeyCounterCap = 1 << 20;
void RaiseHeldKeyCounter()
{
    HeldKeyCounter() = std::min(HeldKeyCounter(), HeldKeyCounterCap) + 1;
}
int& ConfirmLatch()
{
    return PlayerState.shotLatch;
}
int& DirectionLatch()
{
    return PlayerState.directionLatch;
}
int& RestartLatch()
{
    return PlayerState.buttonLatches[0];
}
int& FasterLatch()
{
    return PlayerState.buttonLatches[3];
}
int& SlowerLatch()
{
    return PlayerState.buttonLatches[4];
}

bool KeyHeld(int key)
{
    return KeyboardState[key] != 0;
}

int HeldModifiers()
{
    return (KeyHeld(KeyLeftShift) ? Mod::LeftShift : 0) | (KeyHeld(KeyRightShift) ? Mod::RightShift : 0) |
           (KeyHeld(KeyLeftCtrl) ? Mod::LeftCtrl : 0) | (KeyHeld(KeyRightCtrl) ? Mod::RightCtrl : 0);
}

bool AnyCountedKeyHeld()
{
    if ((InputFlags & (Pad::Up | Pad::Down)) != 0) {
        return true;
    }
    for (int key : CountedKeys) {
        if (KeyHeld(key)) {
            return true;
        }
    }
    return false;
}

void PlayEffect(int soundId)
{
    PlaySoundEffect(soundId, -1, -1, -1, -1);
}

// Mode changes sound the shot stream and wait until every key is let go.
void ChangeMode(GameObject& editor, int mode)
{
    editor.phase = mode;
    PlayEffect(SoundId::ShotStream);
    WaitForKeysReleased();
}

void ClearEntry(int n)
{
    StageTimeline[n] = TimelineEntry{0, 0, 0};
}

bool EntryEmpty(int n)
{
    return StageTimeline[n].code == 0;
}

int RandomTimelineX()
{
    return PickRandom(TimelineEditorMaxX - TimelineEditorMinX) + TimelineEditorMinX;
}

int RandomTimelineY()
{
    return PickRandom(TimelineEditorMaxY - TimelineEditorMinY) + TimelineEditorMinY;
}

// count entries 20 apart from c, none past the last entry; an entry that
// holds an event is kept unless the code to place is 0.
void PlaceEntries(const GameObject& editor, int c, int count, bool random)
{
    for (int k = 0; k < count; k++) {
        const int n = c + PlacementSpacing * k;
        if (n > LastEntry) {
            break;
        }
        if (!EntryEmpty(n) && editor.posX != 0) {
            continue;
        }
        if (random) {
            const int x = RandomTimelineX();
            const int y = RandomTimelineY();
            StageTimeline[n] = TimelineEntry{editor.posX, x, y};
        } else {
            StageTimeline[n] = TimelineEntry{editor.posX, editor.anchorX, editor.anchorY};
        }
    }
}

int CursorStep(int amount)
{
    const int mods = HeldModifiers();
    return amount + ((mods & Mod::LeftShift) != 0 ? 99 : 0) + ((mods & Mod::RightShift) != 0 ? 999 : 0);
}

// false when the action does not apply (Space on an entry that holds an event).
bool RunEditAction(GameObject& editor, const EditKeyRow& row)
{
    int& c = editor.anchorZ;
    switch (row.action) {
    case EditAction::Forward:
    case EditAction::ForwardFixed:
        if (c < LastEntry) {
            c += row.action == EditAction::Forward ? CursorStep(row.amount) : row.amount;
        }
        c = std::min(c, LastEntry);
        return true;
    case EditAction::Back:
    case EditAction::BackFixed:
        if (c > 0) {
            c -= row.action == EditAction::Back ? CursorStep(row.amount) : row.amount;
        }
        c = std::max(c, 0);
        return true;
    case EditAction::First:
        c = 0;
        return true;
    case EditAction::Last:
        c = LastEntry;
        return true;
    case EditAction::Insert:
        std::memmove(&StageTimeline[c + 1], &StageTimeline[c], sizeof(TimelineEntry) * (LastEntry - c));
        ClearEntry(c);
        return true;
    case EditAction::Remove:
        std::memmove(&StageTimeline[c], &StageTimeline[c + 1], sizeof(TimelineEntry) * (LastEntry - c));
        ClearEntry(LastEntry);
        return true;
    case EditAction::Clear:
        for (int n = c; n < c + row.amount && n <= LastEntry; n++) {
            ClearEntry(n);
        }
        return true;
    case EditAction::PlaceRandom:
        if (row.amount == 1) {
            if (!EntryEmpty(c)) {
                return false;
            }
            const int x = RandomTimelineX();
            const int y = RandomTimelineY();
            StageTimeline[c] = TimelineEntry{editor.posX, x, y};
            return true;
        }
        PlaceEntries(editor, c, row.amount, true);
        return true;
    case EditAction::PlaceChosen:
        PlaceEntries(editor, c, row.amount, false);
        return true;
    }
    return false;
}

void UpdateEntryList(GameObject& editor)
{
    const int mods = HeldModifiers();
    for (const EditKeyRow& row : EditKeys) {
        const bool held = row.pad ? (InputFlags & row.key) != 0 : KeyHeld(row.key);
        if (!held || (mods & row.required) != row.required || (mods & row.forbidden) != 0) {
            continue;
        }
        const int counter = HeldKeyCounter();
        if (counter != 0 && !(row.repeating && counter > RepeatDelay)) {
            continue;
        }
        if (RunEditAction(editor, row)) {
            PlayEffect(SoundId::Cursor);
            RaiseHeldKeyCounter();
        }
    }
    // Confirm and cancel close the key table: once per press, and not in a
    // frame in which another key acted or while one is held.
    if (HeldKeyCounter() != 0) {
        return;
    }
    if ((InputFlags & Pad::Confirm) != 0) {
        if (KeyHeld(KeyLeftShift)) {
            const TimelineEntry& entry = StageTimeline[editor.anchorZ];
            editor.anchorX = std::clamp(entry.x, TimelineEditorMinX, TimelineEditorMaxX);
            editor.anchorY = std::clamp(entry.y, TimelineEditorMinY, TimelineEditorMaxY);
        }
        ChangeMode(editor, TimelineEditorMode::Position);
    } else if ((InputFlags & Pad::Cancel) != 0) {
        ChangeMode(editor, TimelineEditorMode::Menu);
    }
}

// One coordinate of the position: held keys act every frame.
void MovePlaceValue(int& value, int direction, int low, int high)
{
    const int mods = HeldModifiers();
    const int step = 1 + ((mods & Mod::LeftShift) != 0 ? 9 : 0) + ((mods & Mod::RightShift) != 0 ? 99 : 0);
    if (direction < 0 && value > low) {
        value = std::max(value - step, low);
    }
    if (direction > 0 && value < high) {
        value = std::min(value + step, high);
    }
}

void UpdatePosition(GameObject& editor)
{
    if ((InputFlags & Pad::Up) != 0) {
        MovePlaceValue(editor.anchorY, -1, TimelineEditorMinY, TimelineEditorMaxY);
    }
    if ((InputFlags & Pad::Down) != 0) {
        MovePlaceValue(editor.anchorY, 1, TimelineEditorMinY, TimelineEditorMaxY);
    }
    if ((InputFlags & Pad::Left) != 0) {
        MovePlaceValue(editor.anchorX, -1, TimelineEditorMinX, TimelineEditorMaxX);
    }
    if ((InputFlags & Pad::Right) != 0) {
        MovePlaceValue(editor.anchorX, 1, TimelineEditorMinX, TimelineEditorMaxX);
    }
    if ((InputFlags & Pad::Confirm) != 0) {
        StageTimeline[editor.anchorZ] = TimelineEntry{editor.posX, editor.anchorX, editor.anchorY};
        ChangeMode(editor, TimelineEditorMode::EntryList);
        return;
    }
    if ((InputFlags & Pad::Cancel) != 0) {
        ChangeMode(editor, TimelineEditorMode::EntryList);
        return;
    }
    if (KeyHeld(KeyHome)) {
        editor.anchorX = TimelineEditorHomeX;
        editor.anchorY = TimelineEditorHomeY;
        PlayEffect(SoundId::ShotStream);
        WaitForKeysReleased();
    }
    // Code 0 places nothing: the entry is emptied instead.
    if (editor.posX == 0) {
        editor.phase = TimelineEditorMode::EntryList;
        ClearEntry(editor.anchorZ);
    }
}

// The editor holds the timeline of the stage it shows: the working folder's
// copy when there is one, else the stage's own file, so that a save never
// writes one stage's entries into another's file.
void TakeUpStage(GameObject& editor)
{
    StageNumber = std::clamp(StageNumber, TimelineEditorFirstStage, TimelineEditorLastStage);
    if (LoadStageTimelineLocal(StageNumber) != 0) {
        LoadStageTimeline(StageNumber);
    }
    editor.timer = StageNumber;
    RequestedGraphicsSet = StageNumber + 9;
}

// Save and load report a failure with the refusal sound; a failed load
// keeps the timeline being edited.
void SaveTimeline()
{
    PlayEffect(SaveStageTimelineLocal(StageNumber) == 0 ? SoundId::ShotStream : SoundId::Refused);
}

TimelineEntry KeptTimeline[TimelineLength];

void LoadTimeline()
{
    std::memcpy(KeptTimeline, StageTimeline, sizeof StageTimeline);
    if (LoadStageTimelineLocal(StageNumber) == 0) {
        PlayEffect(SoundId::ShotStream);
    } else {
        std::memcpy(StageTimeline, KeptTimeline, sizeof StageTimeline);
        PlayEffect(SoundId::Refused);
    }
}

// Returns true when the editor closed.
bool UpdateMenu(GameObject& editor, int slot)
{
    const bool up = (InputFlags & Pad::Up) != 0;
    const bool down = (InputFlags & Pad::Down) != 0;
    if ((up || down) && HeldKeyCounter() == 0) {
        if (up) {
            editor.posY = editor.posY <= 0 ? LastRow : editor.posY - 1;
        } else {
            editor.posY = editor.posY >= LastRow ? 0 : editor.posY + 1;
        }
        PlayEffect(SoundId::Cursor);
        RaiseHeldKeyCounter();
    }
    if (editor.posY < 0 || editor.posY > LastRow) {
        editor.posY = 0;
    }

    const bool left = (InputFlags & Pad::Left) != 0;
    const bool right = (InputFlags & Pad::Right) != 0;
    const bool sideways = (left || right) && DirectionLatch() == 0;
    const bool confirm = (InputFlags & Pad::Confirm) != 0 && ConfirmLatch() == 0;
    if (sideways) {
        DirectionLatch() = 1;
    }
    if (confirm) {
        ConfirmLatch() = 1;
    }

    switch (editor.posY) {
    case TimelineEditorRow::Stage:
        if (sideways) {
            const int stage = std::clamp(StageNumber + (right ? 1 : -1), TimelineEditorFirstStage,
                                         TimelineEditorLastStage);
            if (stage != StageNumber) {
                StageNumber = stage;
                TakeUpStage(editor);
                RestartTimelinePlayback(slot);
            }
        }
        break;
    case TimelineEditorRow::Save:
        if (confirm) {
            SaveTimeline();
            WaitForKeysReleased();
        }
        break;
    case TimelineEditorRow::Load:
        if (confirm) {
            LoadTimeline();
            WaitForKeysReleased();
        }
        break;
    case TimelineEditorRow::Code:
        if (sideways) {
            const int step = KeyHeld(KeyLeftShift) ? 10 : 1;
            editor.posX = std::clamp(editor.posX + (right ? step : -step), 0, TimelineEditorMaxCode);
        }
        if (confirm) {
            ChangeMode(editor, TimelineEditorMode::EntryList);
        }
        break;
    case TimelineEditorRow::Exit:
        if (confirm) {
            ResetAllObjectsExcept(slot);
            GoToTitle(1);
            editor.kind = ObjectKind::FreeSlot;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// Once per press of a pad button: the latch stays set until it is let go.
bool PressedOnce(int bit, int& latch)
{
    if ((InputFlags & bit) == 0) {
        return false;
    }
    if (latch != 0) {
        return false;
    }
    latch = 1;
    return true;
}

// Stage 13's handler takes positions its controller has already placed: in
// fine units about the middle of the screen, and its relative entries (codes
// above 50) from the last item or gate an entry brought, kept in the
// editor's countdown word.
constexpr int DistanceStage = 13;
constexpr int RelativeEventBase = 50;

void DispatchPlacedEntry(GameObject& editor, const TimelineEntry& entry)
{
    if (entry.code < 1) {
        return;
    }
    int result = -1;
    if (entry.code <= RelativeEventBase) {
        result = DispatchStageEvent(entry.code, WrapWord(8 * int64_t{entry.x} - 1280),
                                    WrapWord(8 * int64_t{entry.y} - 960), SpawnDepth);
    } else if (IsPoolSlot(editor.countdown)) {
        int64_t anchorX = 0;
        int64_t anchorY = 0;
        if (const GameObject* gate = ObjectOfKind(editor.countdown, ObjectKind::RampGate)) {
            anchorX = int64_t{gate->posX} + KindWidth(ObjectKind::RampGate) / 2;
            anchorY = gate->posY;
        } else if (const GameObject* item = ObjectOfKind(editor.countdown, ObjectKind::BonusItem)) {
            anchorX = item->posX;
            anchorY = item->posY;
        }
        result = DispatchStageEvent(entry.code - RelativeEventBase, WrapWord(anchorX + 8 * int64_t{entry.x} - 2560),
                                    WrapWord(anchorY + 8 * int64_t{entry.y} - 1920), SpawnDepth);
    }
    if (IsPoolSlot(result) && ObjectOfKind(result, ObjectKind::BonusTally) == nullptr) {
        editor.countdown = result;
    }
}

void PlayTimelineEntry(int slot)
{
    // The stage's pictures come in before the next frame; its events wait
    // for them, since a spawn takes its hit box from the loaded set.
    if (RequestedGraphicsSet != LoadedGraphicsSet) {
        return;
    }
    if (TimelineCursor < 0 || TimelineCursor > LastEntry) {
        RestartTimelinePlayback(slot);
    }
    const TimelineEntry entry = StageTimeline[TimelineCursor];
    if (StageNumber == DistanceStage) {
        DispatchPlacedEntry(ObjectPool[slot], entry);
    } else if (entry.code != 0) {
        DispatchStageEvent(entry.code, entry.x, entry.y, SpawnDepth);
    }
    TimelineCursor++;
    if (TimelineCursor >= TimelineLength) {
        RestartTimelinePlayback(slot);
    }
}

void ReleaseLatches()
{
    if (AnyCountedKeyHeld()) {
        RaiseHeldKeyCounter();
    } else {
        HeldKeyCounter() = 0;
    }
    if ((InputFlags & Pad::Confirm) == 0) {
        ConfirmLatch() = 0;
    }
    if ((InputFlags & (Pad::Left | Pad::Right)) == 0) {
        DirectionLatch() = 0;
    }
    if ((InputFlags & Pad::Restart) == 0) {
        RestartLatch() = 0;
    }
    if ((InputFlags & Pad::Faster) == 0) {
        FasterLatch() = 0;
    }
    if ((InputFlags & Pad::Slower) == 0) {
        SlowerLatch() = 0;
    }
}

// The colour of the highlighted entry line and of the cross-hair.
int BlinkColour(const GameObject& editor)
{
    constexpr int cycle[4] = {0, 1, 2, 4};
    return SystemColours[cycle[editor.age % 4]];
}

void QueueLine(int layer, int x1, int y1, int x2, int y2, int colour)
{
    QueueBox(layer, x1 * 8, y1 * 8, x2 * 8, y2 * 8, colour, 1, -1, 1);
}

void QueueOutline(int layer, int x1, int y1, int x2, int y2, int colour)
{
    QueueBox(layer, x1 * 8, y1 * 8, x2 * 8, y2 * 8, colour, 0, -1, 1);
}

}  // namespace

void RestartTimelinePlayback(int editorSlot)
{
    TimelineCursor = 0;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        GameObject& object = ObjectPool[slot];
        if (slot != editorSlot && object.kind != ObjectKind::FreeSlot && object.collisionClass != 0) {
            object.kind = ObjectKind::FreeSlot;
        }
    }
    std::fill(&BossList[0][0], &BossList[0][0] + 64 * 64, -1);
    std::fill(SceneWork, SceneWork + 64, -1);
    if (GameObject* editor = ObjectOfKind(editorSlot, ObjectKind::TimelineEditor)) {
        editor->countdown = -1;
    }
}

int UpdateTimelineEditor(int slot)
{
    if (FocusObject != slot || !ObjectOfKind(slot, ObjectKind::TimelineEditor)) {
        return -1;
    }
    GameObject& editor = ObjectPool[slot];
    if (editor.timer != StageNumber || StageNumber < TimelineEditorFirstStage ||
        StageNumber > TimelineEditorLastStage) {
        TakeUpStage(editor);
        RestartTimelinePlayback(slot);
    }
    editor.anchorZ = std::clamp(editor.anchorZ, 0, LastEntry);

    switch (editor.phase) {
    case TimelineEditorMode::EntryList:
        UpdateEntryList(editor);
        break;
    case TimelineEditorMode::Position:
        UpdatePosition(editor);
        break;
    default:
        if (UpdateMenu(editor, slot)) {
            return -1;
        }
        break;
    }

    PlayTimelineEntry(slot);
    if (PressedOnce(Pad::Faster, FasterLatch())) {
        ScrollState.forwardSpeed++;
    }
    if (PressedOnce(Pad::Slower, SlowerLatch())) {
        ScrollState.forwardSpeed--;
    }
    if (PressedOnce(Pad::Restart, RestartLatch())) {
        RestartTimelinePlayback(slot);
    }
    ReleaseLatches();
    return 0;
}

int PaintTimelineEditor(int slot)
{
    const GameObject& editor = ObjectPool[slot];
    const bool menu = editor.phase == TimelineEditorMode::Menu;
    const bool list = editor.phase == TimelineEditorMode::EntryList;
    const bool position = editor.phase == TimelineEditorMode::Position;
    const int c = std::clamp(editor.anchorZ, 0, LastEntry);
    const int blink = BlinkColour(editor);

    PaintMenuBackdrop();
    DrawMenuText(EditorHeading, 10, 8, 1);
    for (int row = 0; row <= LastRow; row++) {
        const int font = editor.posY == row ? (menu ? MenuCursorFont(editor) : 0) : 4;
        DrawMenuText(EditorRowLabels[row], 16, 28 + 16 * row, font);
    }
    DrawNumber(MenuTextLayer, StageNumber, 2, 58, 28, MenuGlyphStep, 0);
    DrawNumber(MenuTextLayer, editor.posX, 3, 72, 76, MenuGlyphStep, 0);

    DrawNumber(1200, TimelineCursor, 4, 10, 108, MenuGlyphStep, 1);
    DrawMenuText(EditorSpeedLabel, 52, 108, 0);
    DrawNumber(MenuTextLayer, ScrollState.forwardSpeed, 2, 101, 108, MenuGlyphStep, 0);

    // The entry list, higher entries above, the edit cursor on the 11th line.
    for (int i = 0; i < 20; i++) {
        const int n = c + 10 - i;
        if (n < 0 || n > LastEntry) {
            continue;
        }
        const int y = 25 + 10 * i;
        int colour = SystemColours[n % 10 == 0 ? 4 : 2];
        if (n == c) {
            colour = list ? blink : SystemColours[0];
        }
        QueueLine(MenuTextLayer, 160, y, 319, y, colour);
        QueueLine(MenuTextLayer, 226, y, 253, y, SystemColours[3]);
        DrawNumber(902, n, 4, 132, 20 + 10 * i, MenuGlyphStep, 0);
        const TimelineEntry& entry = StageTimeline[n];
        if (entry.code != 0) {
            DrawNumber(902, entry.code, 3, entry.x / 12 + 199, 20 + 10 * i, MenuGlyphStep, 1);
        }
    }

    // The map: the screen seen from above, the heroine's box and the ground line.
    QueueOutline(MenuTextLayer, 0, 120, 159, 239, SystemColours[4]);
    QueueOutline(MenuTextLayer, 67, 170, 92, 189, SystemColours[2]);
    QueueLine(MenuTextLayer, 0, 189, 159, 189, SystemColours[2]);
    const TimelineEntry& entry = StageTimeline[c];
    if (entry.code != 0) {
        DrawNumber(901, entry.code, 3, entry.x / 12 + 39, entry.y / 12 + 155, MenuGlyphStep, 1);
    }
    int shownX = entry.x;
    int shownY = entry.y;
    if (position) {
        const int crossX = editor.anchorX / 12 + 53;
        const int crossY = editor.anchorY / 12 + 160;
        QueueLine(901, crossX, 120, crossX, 239, blink);
        QueueLine(901, 0, crossY, 159, crossY, blink);
        shownX = editor.anchorX;
        shownY = editor.anchorY;
    }
    DrawNumber(MenuTextLayer, shownX, 4, 0, 230, MenuGlyphStep, 2);
    DrawNumber(MenuTextLayer, shownY, 4, 35, 230, MenuGlyphStep, 2);
    return 0;
}
