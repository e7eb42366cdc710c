// The timeline editor: its key table and the limits of the edit cursor, the
// edits at both ends of the timeline, the position mode, the menu with its
// stage change, save and load, and the playback behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/timeline_editor.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/replay.h"
#include "framework/stage_timeline.h"
#include "framework/system_messages.h"
#include "objects/glyph_capture.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"

namespace timeline_editor_test {

namespace fs = std::filesystem;

// Pad bits written to InputFlags by Frame. The last three drive the playback: Restart starts a
// pass again, and Faster and Slower change ScrollState.forwardSpeed once per press.
constexpr int PadDown = 0x1;
constexpr int PadLeft = 0x2;
constexpr int PadRight = 0x4;
constexpr int PadUp = 0x8;
constexpr int Confirm = 0x10;
constexpr int Cancel = 0x20;
constexpr int Restart = 0x40;
constexpr int Faster = 0x400;
constexpr int Slower = 0x800;

// Two entries match when code, x and y all match.
bool SameEntry(const TimelineEntry& a, const TimelineEntry& b)
{
    return a.code == b.code && a.x == b.x && a.y == b.y;
}

std::string Show(const TimelineEntry& e)
{
    return "{" + std::to_string(e.code) + ", " + std::to_string(e.x) + ", " + std::to_string(e.y) + "}";
}

// An entry counts as filled when its code is nonzero, whatever its x and y hold.
int FilledEntries()
{
    return static_cast<int>(std::count_if(StageTimeline, StageTimeline + TimelineLength,
                                          [](const TimelineEntry& e) { return e.code != 0; }));
}

// A timeline file whose every entry is {tag, i, -i}.
std::vector<TimelineEntry> TaggedTimeline(int tag)
{
    // Each entry's x and y carry its own index, so a shifted, short or misloaded file shows up as
    // a wrong entry.
    std::vector<TimelineEntry> entries(TimelineLength);
    for (int i = 0; i < TimelineLength; i++) {
        entries[i] = TimelineEntry{tag, i, -i};
    }
    return entries;
}

void WriteTimeline(const fs::path& path, const std::vector<TimelineEntry>& entries)
{
    // The raw bytes of the entries are written, so a full list makes a file of TimelineFileBytes,
    // the size the save assertions require.
    WriteTestFile(path, entries.data(), entries.size() * sizeof(TimelineEntry));
}

// Fixture for the timeline editor on top of WorldTest. Its Frame stands in for the main loop: it
// sets the pad bits and held keys, marks the requested graphics as loaded and calls
// UpdateTimelineEditor.
class TimelineEditorTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Every global the editor reads is put into a known state, so no case depends on the order
        // of the cases before it.
        Running = 1;
        EndObjectWalk = 0;
        FocusObject = -1;
        ReplayState = ReplayStateValue::Idle;
        HeadlessSetInputScript({});
        std::memset(StageTimeline, 0, sizeof StageTimeline);
        std::memset(KeyboardState, 0, sizeof KeyboardState);
        InputFlags = 0;
        TimelineCursor = 0;
        ScrollState.forwardSpeed = 3;
        RequestedGraphicsSet = 10;
        // Requested and loaded sets start equal; while they differ, the playback does nothing.
        LoadedGraphicsSet = 10;
    }

    // The editor as the title opens it, on the given stage; its first frame
    // (nothing held) takes up the stage's timeline.
    void Open(int stage)
    {
        ResetAllObjectsExcept(-1);
        StageNumber = stage;
        editor_ = SpawnObject(ObjectKind::TimelineEditor, 0, 0, 0);
        ASSERT_TRUE(IsPoolSlot(editor_));
        FocusObject = editor_;
        // PlayerState is cleared because it holds the held-key counter (autoShotLatch). A stale
        // count would make the first frame's keys look held or repeating.
        PlayerState = PlayerStateWords{};
        Frame(0);
    }

    // The entry list with the cursor at c over an otherwise empty timeline.
    void OpenEntryList(int c, int code = 7)
    {
        Open(1);
        std::memset(StageTimeline, 0, sizeof StageTimeline);
        // In the entry list, anchorZ is the cursor entry and posX is the code to place.
        Editor().phase = TimelineEditorMode::EntryList;
        Editor().anchorZ = c;
        Editor().posX = code;
        ScrollState.forwardSpeed = 0;   // the playback dispatches nothing
    }

    // One frame with these pad bits and keys held; the stage's pictures are
    // in place by then, as the main loop sees to.
    int Frame(int pad, const std::vector<int>& keys = {})
    {
        InputFlags = pad;
        // Every key is cleared before the listed ones are set. A key not listed in a frame counts
        // as released, which ends its held state.
        std::memset(KeyboardState, 0, sizeof KeyboardState);
        for (int key : keys) {
            KeyboardState[key] = 1;
        }
        LoadedGraphicsSet = RequestedGraphicsSet;
        // The return value is -1 when the editor stops: it has no focus, or the exit row was
        // confirmed.
        return UpdateTimelineEditor(editor_);
    }
    // Held for a frame, then let go for one.
    void Press(int pad, const std::vector<int>& keys = {})
    {
        // The release frame lets the next Press of the same key count as a new press.
        Frame(pad, keys);
        Frame(0);
    }

    GameObject& Editor() { return ObjectPool[editor_]; }
    // Checks that the editor's slot still holds a TimelineEditor, so it turns false once the
    // editor removes itself.
    bool EditorOpen() const { return ObjectOfKind(editor_, ObjectKind::TimelineEditor) != nullptr; }

    ScopedTempFolder folder_{"zv_timeline_editor_test"};
    int editor_ = -1;
};

// The cursor moves by 20 with Page Up and Page Down, by 1 with the pad, by 100 with left Shift, by
// 1000 with right Shift, and by 1099 with both. It is clamped to 0..4999. End goes to entry 0 and
// Home to 4999, and every move plays one Cursor sound.
TEST_F(TimelineEditorTest, CursorKeysMoveWithinTheTimeline)
{
    struct Case {
        const char* name;
        int from;
        int pad;
        std::vector<int> keys;
        int to;
    };
    const Case cases[] = {
        {"page up", 100, 0, {KeyPageUp}, 120},
        {"page up near the end stops at the last entry", 4990, 0, {KeyPageUp}, 4999},
        {"page up on the last entry", 4999, 0, {KeyPageUp}, 4999},
        {"page down", 100, 0, {KeyPageDown}, 80},
        {"page down near the start stops at entry 0", 10, 0, {KeyPageDown}, 0},
        {"page down on entry 0", 0, 0, {KeyPageDown}, 0},
        {"up", 100, PadUp, {}, 101},
        {"up with left Shift", 100, PadUp, {KeyLeftShift}, 200},
        {"up with right Shift", 100, PadUp, {KeyRightShift}, 1100},
        {"up with both Shift keys", 100, PadUp, {KeyLeftShift, KeyRightShift}, 1199},
        {"up past the end", 4500, PadUp, {KeyRightShift}, 4999},
        {"down", 100, PadDown, {}, 99},
        {"down with left Shift", 300, PadDown, {KeyLeftShift}, 200},
        {"down with both Shift keys", 4999, PadDown, {KeyLeftShift, KeyRightShift}, 3900},
        {"down past the start", 50, PadDown, {KeyLeftShift}, 0},
        {"end goes to the first entry", 3000, 0, {KeyEnd}, 0},
        {"home goes to the last entry", 3000, 0, {KeyHome}, 4999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEntryList(c.from);
        HeadlessClearSoundCalls();
        Press(c.pad, c.keys);
        EXPECT_EQ(Editor().anchorZ, c.to);
        EXPECT_EQ(EffectPlays(SoundId::Cursor), 1);
        EXPECT_EQ(Editor().phase, TimelineEditorMode::EntryList);
    }
}

// The edit after a clamped page move writes at the clamped cursor, 4999 or 0, and nowhere else.
TEST_F(TimelineEditorTest, EditsAfterTheCursorWentToAnEndStayInsideTheTimeline)
{
    // Page up from 4990 and page down from 10, then an edit there: the
    // entries written are the last and the first.
    OpenEntryList(4990);
    Press(0, {KeyPageUp});
    Press(0, {KeySpace});
    EXPECT_EQ(StageTimeline[4999].code, 7);
    EXPECT_EQ(FilledEntries(), 1);

    OpenEntryList(10);
    Press(0, {KeyPageDown});
    Press(0, {KeySpace});
    EXPECT_EQ(StageTimeline[0].code, 7);
    EXPECT_EQ(FilledEntries(), 1);
}

// Cursor and position words that hold what no key can give them (a damaged
// word, an entry of a file written elsewhere) are brought into range first.
TEST_F(TimelineEditorTest, OutOfRangeWordsAreBroughtInsideTheTimelineAndTheFrame)
{
    const TimelineEntry empty{0, 0, 0};
    // Codes start at 1 so that entry 0 is not empty. Each entry's x and y still show the index it
    // came from.
    auto tagged = [](int n) { return TimelineEntry{n + 1, n, -n}; };
    struct Case {
        const char* name;
        int cursor;
        std::vector<int> keys;
        int to;
        std::vector<std::pair<int, TimelineEntry>> after;
    };
    const Case cases[] = {
        {"insert past the end", 7000, {KeyInsert}, 4999, {{4999, empty}, {4998, tagged(4998)}}},
        {"backspace below the start", -30, {KeyBackspace}, 0, {{0, tagged(1)}, {4999, empty}}},
        {"left Shift and delete far past the end", 123456, {KeyLeftShift, KeyDelete}, 4999,
         {{4999, empty}, {4998, tagged(4998)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEntryList(0);
        for (int n = 0; n < TimelineLength; n++) {
            StageTimeline[n] = tagged(n);
        }
        // The cursor is clamped before the edit acts. Insert at 7000 becomes an insert at 4999,
        // which only empties 4999. Backspace at -30 acts at 0 and shifts everything down one. Left
        // Shift and Delete at 123456 start at 4999, so only that one entry is emptied.
        Editor().anchorZ = c.cursor;
        Press(0, c.keys);
        EXPECT_EQ(Editor().anchorZ, c.to);
        for (const auto& [n, entry] : c.after) {
            EXPECT_TRUE(SameEntry(StageTimeline[n], entry)) << n << ": " << Show(StageTimeline[n]);
        }
    }

    // Left Shift and confirm take up an entry's position only as far as the frame reaches.
    OpenEntryList(42, 15);
    // Taking up an entry's position clamps it to the frame, x -640..1279 and y -480..959, so 5000
    // becomes 1279 and -9999 becomes -480.
    StageTimeline[42] = TimelineEntry{3, 5000, -9999};
    Press(Confirm, {KeyLeftShift});
    EXPECT_EQ(Editor().phase, TimelineEditorMode::Position);
    EXPECT_EQ(Editor().anchorX, 1279);
    EXPECT_EQ(Editor().anchorY, -480);
}

TEST_F(TimelineEditorTest, EditingKeysChangeTheEntriesAroundTheCursor)
{
    const TimelineEntry a{11, 1, 2};
    const TimelineEntry b{12, 3, 4};
    const TimelineEntry last{13, 5, 6};
    const TimelineEntry empty{0, 0, 0};
    struct Case {
        const char* name;
        int cursor;
        std::vector<int> keys;
        // Every case also checks the filled count, so this list names every entry that holds an
        // event afterwards.
        std::vector<std::pair<int, TimelineEntry>> after;   // every entry that holds an event then
    };
    // Before each case: a at 100, b at 101, last at 4999.
    const Case cases[] = {
        {"insert moves the entries from the cursor on up by one", 100, {KeyInsert}, {{101, a}, {102, b}}},
        {"insert at the last entry empties it alone", 4999, {KeyInsert}, {{100, a}, {101, b}}},
        {"backspace takes the entry at the cursor out", 100, {KeyBackspace}, {{100, b}, {4998, last}}},
        {"backspace at the last entry empties it", 4999, {KeyBackspace}, {{100, a}, {101, b}}},
        {"delete empties the entry at the cursor", 101, {KeyDelete}, {{100, a}, {4999, last}}},
        {"left Shift and delete empty 100 entries", 1, {KeyLeftShift, KeyDelete}, {{101, b}, {4999, last}}},
        {"left Shift and delete from 4950 empty the last 50", 4950, {KeyLeftShift, KeyDelete}, {{100, a}, {101, b}}},
        {"right Shift and delete empty 1000 entries", 1, {KeyRightShift, KeyDelete}, {{4999, last}}},
        {"both Shift keys and delete do nothing", 100, {KeyLeftShift, KeyRightShift, KeyDelete},
         {{100, a}, {101, b}, {4999, last}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEntryList(c.cursor);
        StageTimeline[100] = a;
        StageTimeline[101] = b;
        StageTimeline[4999] = last;
        Press(0, c.keys);
        for (const auto& [n, entry] : c.after) {
            EXPECT_TRUE(SameEntry(StageTimeline[n], entry)) << n << ": " << Show(StageTimeline[n]);
        }
        EXPECT_EQ(FilledEntries(), static_cast<int>(c.after.size()));
        // An emptied entry is all zero.
        for (int n : {100, 101, 4999}) {
            if (StageTimeline[n].code == 0) {
                EXPECT_TRUE(SameEntry(StageTimeline[n], empty)) << n;
            }
        }
    }
}

// Space fills one entry. With a Shift or a Ctrl it fills five (left) or fifty (right) entries, 20
// apart, and drops targets past 4999: from 4950 that leaves 4950, 4970 and 4990. Shift places at
// random in the frame; Ctrl places at the position set in anchorX and anchorY.
TEST_F(TimelineEditorTest, SpacePlacesTheCodeAtRandomOrChosenPositionsTwentyApart)
{
    struct Case {
        const char* name;
        int cursor;
        int code;
        std::vector<int> keys;
        std::vector<int> placed;   // entries that get the code to place
        bool chosen;               // at (x, y) to place, else at random
    };
    const Case cases[] = {
        {"space", 300, 9, {KeySpace}, {300}, false},
        {"left Shift: five", 300, 9, {KeyLeftShift, KeySpace}, {300, 320, 340, 360, 380}, false},
        {"left Shift at 4950: three", 4950, 9, {KeyLeftShift, KeySpace}, {4950, 4970, 4990}, false},
        {"right Shift at 4000: fifty", 4000, 9, {KeyRightShift, KeySpace}, {}, false},
        {"left Ctrl: five", 300, 9, {KeyLeftCtrl, KeySpace}, {300, 320, 340, 360, 380}, true},
        {"left Ctrl at 4950: three", 4950, 9, {KeyLeftCtrl, KeySpace}, {4950, 4970, 4990}, true},
        {"right Ctrl at 4990: one", 4990, 9, {KeyRightCtrl, KeySpace}, {4990}, true},
        {"right Ctrl at 4000: fifty", 4000, 9, {KeyRightCtrl, KeySpace}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEntryList(c.cursor, c.code);
        // A position that is easy to spot, so the Ctrl cases can be told apart from the random
        // ones.
        Editor().anchorX = -77;
        Editor().anchorY = 901;
        std::vector<int> placed = c.placed;
        if (placed.empty()) {
            // The fifty targets are cursor + 20 × k for k 0..49, so from 4000 the last is 4980.
            for (int k = 0; k < 50; k++) {
                placed.push_back(c.cursor + 20 * k);
            }
        }
        HeadlessClearSoundCalls();
        Press(0, c.keys);
        EXPECT_EQ(EffectPlays(SoundId::Cursor), 1);
        EXPECT_EQ(FilledEntries(), static_cast<int>(placed.size()));
        for (int n : placed) {
            const TimelineEntry& e = StageTimeline[n];
            EXPECT_EQ(e.code, c.code) << n;
            if (c.chosen) {
                EXPECT_TRUE(SameEntry(e, TimelineEntry{c.code, -77, 901})) << n << ": " << Show(e);
            } else {
                EXPECT_TRUE(e.x >= -640 && e.x <= 1279 && e.y >= -480 && e.y <= 959) << n << ": " << Show(e);
            }
        }
    }
}

TEST_F(TimelineEditorTest, SpaceKeepsEventsUnlessTheCodeToPlaceIsZero)
{
    const TimelineEntry kept{20, 5, 6};
    // Space alone on an entry that holds an event does nothing at all.
    OpenEntryList(500, 9);
    StageTimeline[500] = kept;
    HeadlessClearSoundCalls();
    Press(0, {KeySpace});
    EXPECT_TRUE(SameEntry(StageTimeline[500], kept));
    EXPECT_EQ(EffectPlays(SoundId::Cursor), 0);

    // Five at once pass over it.
    OpenEntryList(480, 9);
    StageTimeline[500] = kept;
    // Ctrl places at 480, 500, 520 and on. Entry 500 already holds an event and is skipped; the
    // others are filled.
    Press(0, {KeyLeftCtrl, KeySpace});
    EXPECT_TRUE(SameEntry(StageTimeline[500], kept));
    EXPECT_EQ(StageTimeline[480].code, 9);
    EXPECT_EQ(StageTimeline[520].code, 9);

    // Code 0 empties the code of every target.
    OpenEntryList(480, 0);
    StageTimeline[500] = kept;
    StageTimeline[520] = kept;
    Press(0, {KeyLeftCtrl, KeySpace});
    EXPECT_EQ(FilledEntries(), 0);
}

TEST_F(TimelineEditorTest, HeldKeysRepeatAfterAboutASecondAndOtherKeysActOncePerPress)
{
    OpenEntryList(100);
    // A held key acts on its first frame and then waits. The repeat starts on the 61st held frame,
    // so frame 60 still reads 101 and frames 61 and 62 give 103.
    for (int frame = 1; frame <= 62; frame++) {
        Frame(PadUp);
        if (frame == 1 || frame == 60) {
            EXPECT_EQ(Editor().anchorZ, 101) << "frame " << frame;
        }
    }
    EXPECT_EQ(Editor().anchorZ, 103);
    Frame(0);

    // Insert held for two seconds inserts once; the next press again.
    StageTimeline[100] = TimelineEntry{5, 0, 0};
    Editor().anchorZ = 100;
    for (int frame = 0; frame < 120; frame++) {
        Frame(0, {KeyInsert});
    }
    EXPECT_EQ(StageTimeline[101].code, 5);
    Frame(0);
    Press(0, {KeyInsert});
    EXPECT_EQ(StageTimeline[102].code, 5);

    // Held for longer than the counter could count, a key goes on repeating.
    Frame(0);
    Editor().anchorZ = 100;
    // The held-key counter starts near INT_MAX. Three more held frames each still repeat, so the
    // count saturates instead of wrapping back to a non-repeating value.
    PlayerState.autoShotLatch = INT_MAX - 1;   // the held-key counter
    for (int frame = 0; frame < 3; frame++) {
        Frame(PadUp);
    }
    EXPECT_EQ(Editor().anchorZ, 103);
    Frame(0);

    // One press sets off the first action of the table only.
    Editor().anchorZ = 100;
    // With Page Up and pad Up in one press, only Page Up acts: 100 becomes 120, not 121.
    Press(PadUp, {KeyPageUp});
    EXPECT_EQ(Editor().anchorZ, 120);
}

// Confirm and cancel close the key table as once-per-press keys: a key held
// into them, or one that acted in the same frame, keeps them from acting.
TEST_F(TimelineEditorTest, ConfirmAndCancelActOnlyOnAPressOfTheirOwn)
{
    struct Case {
        const char* name;
        int padBefore;               // held the frame before, and on
        std::vector<int> keysBefore;
        int pad;
        std::vector<int> keys;
        int mode;
        int filled;
        int shotStreams;
    };
    // Confirm goes to position mode and cancel to the menu, each with one ShotStream sound. A
    // direction or Page Down held from the frame before, or a Space that acted in the same frame,
    // keeps the mode at the entry list with no sound.
    const int list = TimelineEditorMode::EntryList;
    const Case cases[] = {
        {"confirm alone", 0, {}, Confirm, {}, TimelineEditorMode::Position, 0, 1},
        {"cancel alone", 0, {}, Cancel, {}, TimelineEditorMode::Menu, 0, 1},
        {"pad up held, then confirm", PadUp, {}, PadUp | Confirm, {}, list, 0, 0},
        {"pad down held, then cancel", PadDown, {}, PadDown | Cancel, {}, list, 0, 0},
        {"Page Down held, then confirm", 0, {KeyPageDown}, Confirm, {KeyPageDown}, list, 0, 0},
        {"Space and confirm in one frame", 0, {}, Confirm, {KeySpace}, list, 1, 0},
        {"Space and cancel in one frame", 0, {}, Cancel, {KeySpace}, list, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEntryList(100);
        if (c.padBefore != 0 || !c.keysBefore.empty()) {
            Frame(c.padBefore, c.keysBefore);
        }
        HeadlessClearSoundCalls();
        Frame(c.pad, c.keys);
        EXPECT_EQ(Editor().phase, c.mode);
        EXPECT_EQ(FilledEntries(), c.filled);
        EXPECT_EQ(EffectPlays(SoundId::ShotStream), c.shotStreams);
    }

    // Let go, the next press acts.
    OpenEntryList(100);
    // Confirm added to a held direction is swallowed. After a release frame, the next confirm
    // press works.
    Frame(PadUp);
    Frame(PadUp | Confirm);
    Frame(0);
    Press(Confirm);
    EXPECT_EQ(Editor().phase, TimelineEditorMode::Position);
}

TEST_F(TimelineEditorTest, PositionModeMovesWithinItsFrameAndPlacesOnConfirm)
{
    struct Case {
        const char* name;
        int x, y;
        int pad;
        std::vector<int> keys;
        int toX, toY;
    };
    // In position mode, Up lowers y by 1, 10 with left Shift, 100 with right Shift and 109 with
    // both. Down raises it by the same amounts, and x moves alike. The result is clamped to
    // -640..1279 and -480..959, and Home returns to 320, 240.
    const Case cases[] = {
        {"up", 320, 240, PadUp, {}, 320, 239},
        {"up with left Shift", 320, 240, PadUp, {KeyLeftShift}, 320, 230},
        {"down with right Shift", 320, 240, PadDown, {KeyRightShift}, 320, 340},
        {"down with both", 320, 240, PadDown, {KeyLeftShift, KeyRightShift}, 320, 349},
        {"up stops at the top", 320, -475, PadUp, {KeyLeftShift}, 320, -480},
        {"down stops at the bottom", 320, 950, PadDown, {KeyRightShift}, 320, 959},
        {"left stops at the left edge", -600, 0, PadLeft, {KeyRightShift}, -640, 0},
        {"right stops at the right edge", 1270, 0, PadRight, {KeyLeftShift}, 1279, 0},
        {"home goes back to the middle", 5, 6, 0, {KeyHome}, 320, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEntryList(42, 15);
        Editor().phase = TimelineEditorMode::Position;
        Editor().anchorX = c.x;
        Editor().anchorY = c.y;
        // A single frame is enough: unlike the entry list, the position moves on every held frame
        // with no repeat delay. Five frames of Right below move x from 100 to 105.
        Frame(c.pad, c.keys);
        EXPECT_EQ(Editor().anchorX, c.toX);
        EXPECT_EQ(Editor().anchorY, c.toY);
        EXPECT_EQ(Editor().phase, TimelineEditorMode::Position);
        EXPECT_EQ(FilledEntries(), 0);
    }

    // Moved every frame while held, placed on confirm.
    OpenEntryList(42, 15);
    StageTimeline[42] = TimelineEntry{3, 100, 200};
    // Confirm with left Shift starts position mode from the entry's own x and y instead of the
    // editor's last position.
    Press(Confirm, {KeyLeftShift});   // from the entry's own position
    ASSERT_EQ(Editor().phase, TimelineEditorMode::Position);
    EXPECT_EQ(Editor().anchorX, 100);
    EXPECT_EQ(Editor().anchorY, 200);
    for (int frame = 0; frame < 5; frame++) {
        Frame(PadRight);
    }
    HeadlessClearSoundCalls();
    // Confirm writes the code to place, here 15, with the chosen position, returns to the entry
    // list and plays one ShotStream sound.
    Press(Confirm);
    EXPECT_EQ(Editor().phase, TimelineEditorMode::EntryList);
    EXPECT_TRUE(SameEntry(StageTimeline[42], TimelineEntry{15, 105, 200})) << Show(StageTimeline[42]);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 1);

    // Cancel leaves the entry alone.
    Press(Confirm);
    Frame(PadUp);
    Press(Cancel);
    EXPECT_EQ(Editor().phase, TimelineEditorMode::EntryList);
    EXPECT_TRUE(SameEntry(StageTimeline[42], TimelineEntry{15, 105, 200})) << Show(StageTimeline[42]);

    // With code 0 the entry is emptied at once.
    Editor().posX = 0;
    Press(Confirm);
    EXPECT_EQ(Editor().phase, TimelineEditorMode::EntryList);
    EXPECT_TRUE(SameEntry(StageTimeline[42], TimelineEntry{0, 0, 0})) << Show(StageTimeline[42]);
}

TEST_F(TimelineEditorTest, ModesChangeThroughTheCodeRowConfirmAndCancel)
{
    Open(1);
    // The editor opens in the menu. Confirm on the code row enters the entry list, and cancel
    // there returns to the menu.
    EXPECT_EQ(Editor().phase, TimelineEditorMode::Menu);
    Editor().posY = TimelineEditorRow::Code;
    HeadlessClearSoundCalls();
    Press(Confirm);
    EXPECT_EQ(Editor().phase, TimelineEditorMode::EntryList);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 1);
    Press(Cancel);
    EXPECT_EQ(Editor().phase, TimelineEditorMode::Menu);

    // The code row: 1 or 10 a press within 0..100.
    struct Case {
        int from;
        int pad;
        bool shift;
        int to;
    };
    // The code row steps by 1, or by 10 with Shift, clamped to 0..100, so 95 + 10 gives 100 and 5
    // - 10 gives 0.
    const Case cases[] = {
        {5, PadRight, false, 6}, {5, PadLeft, false, 4},  {0, PadLeft, false, 0},   {100, PadRight, false, 100},
        {5, PadRight, true, 15}, {95, PadRight, true, 100}, {5, PadLeft, true, 0}, {50, PadLeft, true, 40},
    };
    for (const Case& c : cases) {
        Editor().posX = c.from;
        Press(c.pad, c.shift ? std::vector<int>{KeyLeftShift} : std::vector<int>{});
        EXPECT_EQ(Editor().posX, c.to) << c.from << (c.shift ? " shifted" : "");
    }
    // Held, it acts once.
    Editor().posX = 5;
    // The code row has no repeat. Right held for 100 frames, past the 60-frame repeat delay of the
    // entry list, moves the code once.
    for (int frame = 0; frame < 100; frame++) {
        Frame(PadRight);
    }
    EXPECT_EQ(Editor().posX, 6);
    Frame(0);

    // The rows wrap.
    Editor().posY = 0;
    Press(PadUp);
    EXPECT_EQ(Editor().posY, TimelineEditorRow::Exit);
    Press(PadDown);
    EXPECT_EQ(Editor().posY, 0);
}

TEST_F(TimelineEditorTest, EachStageTakesUpItsOwnTimelineAndStopsAtSeventeen)
{
    // Working-folder copies for stages 2 and 17; stage 3 only as the game ships it.
    WriteTimeline("data02.dat", TaggedTimeline(2));
    WriteTimeline("data17.dat", TaggedTimeline(17));
    WriteTimeline("data/data03.dat", TaggedTimeline(30));
    WriteTimeline("data/data02.dat", TaggedTimeline(20));

    struct Case {
        const char* name;
        int from;
        int fromTag;
        int pad;
        int stage;
        int tag;   // the code of every entry then; 0 an empty timeline
    };
    // Left and Right on the menu's first row change the stage within 1..17. Each change asks for
    // graphics set stage + 9 and loads the new stage's timeline, or an empty one when no file
    // exists.
    const Case cases[] = {
        {"stage 1 has no file", 2, 2, PadLeft, 1, 0},
        {"the working folder's copy first", 1, 0, PadRight, 2, 2},
        {"else the stage's own file", 2, 2, PadRight, 3, 30},
        {"to the last stage", 16, 0, PadRight, 17, 17},
        {"never past the last stage with a timeline", 17, 17, PadRight, 17, 17},
        {"never below the first", 1, 0, PadLeft, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The timeline is filled with code 99 first, so a stage with no file visibly comes out
        // empty instead of keeping the old entries.
        std::fill(StageTimeline, StageTimeline + TimelineLength, TimelineEntry{99, 9, 9});
        Open(c.from);
        EXPECT_EQ(StageTimeline[4999].code, c.fromTag);
        StageTimeline[0] = TimelineEntry{0, 0, 0};   // no event on the first frame of playback
        Press(c.pad);
        EXPECT_EQ(StageNumber, c.stage);
        EXPECT_EQ(RequestedGraphicsSet, c.stage + 9);
        EXPECT_EQ(StageTimeline[4999].code, c.tag);
        EXPECT_EQ(StageTimeline[1234].code, c.tag);
    }
}

TEST_F(TimelineEditorTest, OpeningOnAStageTakesUpItsTimeline)
{
    WriteTimeline("data03.dat", TaggedTimeline(3));
    std::fill(StageTimeline, StageTimeline + TimelineLength, TimelineEntry{99, 9, 9});
    Open(3);
    EXPECT_EQ(StageTimeline[0].code, 3);
    EXPECT_EQ(StageTimeline[4999].code, 3);

    // The final stage has no timeline to edit: the editor takes stage 17.
    Open(18);
    EXPECT_EQ(StageNumber, 17);
    EXPECT_EQ(RequestedGraphicsSet, 26);
}

TEST_F(TimelineEditorTest, ASaveWritesTheStageShownAndALoadGivesItBack)
{
    WriteTimeline("data01.dat", TaggedTimeline(1));
    WriteTimeline("data02.dat", TaggedTimeline(2));
    Open(1);
    // Stage 2 is shown, so the save below must write data02.dat.
    Press(PadRight);   // stage 2
    ASSERT_EQ(StageNumber, 2);
    Editor().phase = TimelineEditorMode::EntryList;
    Editor().anchorZ = 10;
    Editor().posX = 44;
    // Delete empties entry 10, so the saved file differs from the tagged one in that entry only.
    Press(0, {KeyDelete});
    Press(Cancel);
    Editor().posY = TimelineEditorRow::Save;
    HeadlessClearSoundCalls();
    Press(Confirm);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 1);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0);

    std::vector<TimelineEntry> expected = TaggedTimeline(2);
    expected[10] = TimelineEntry{0, 0, 0};
    // The save writes the whole timeline, exactly TimelineFileBytes, to the working folder under
    // the shown stage's number.
    const std::vector<unsigned char> saved = ReadTestFile("data02.dat");
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(TimelineFileBytes));
    EXPECT_EQ(std::memcmp(saved.data(), expected.data(), saved.size()), 0);
    // Stage 1's file is as it was.
    const std::vector<TimelineEntry> one = TaggedTimeline(1);
    EXPECT_EQ(std::memcmp(ReadTestFile("data01.dat").data(), one.data(), TimelineFileBytes), 0);

    // Entries changed after the save come back from the file.
    std::fill(StageTimeline, StageTimeline + TimelineLength, TimelineEntry{0, 0, 0});
    Editor().posY = TimelineEditorRow::Load;
    HeadlessClearSoundCalls();
    Press(Confirm);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 1);
    EXPECT_EQ(std::memcmp(StageTimeline, expected.data(), TimelineFileBytes), 0);
}

TEST_F(TimelineEditorTest, AFailedSaveOrLoadIsRefusedAndKeepsTheTimeline)
{
    Open(4);
    std::fill(StageTimeline, StageTimeline + TimelineLength, TimelineEntry{8, 1, 2});

    // No data04.dat: the load is refused.
    Editor().posY = TimelineEditorRow::Load;
    HeadlessClearSoundCalls();
    Press(Confirm);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 0);
    EXPECT_EQ(FilledEntries(), TimelineLength);
    EXPECT_TRUE(SameEntry(StageTimeline[4999], TimelineEntry{8, 1, 2}));

    // A folder where the file would go: the save is refused.
    fs::create_directory("data04.dat");
    Editor().posY = TimelineEditorRow::Save;
    HeadlessClearSoundCalls();
    Press(Confirm);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 0);
    EXPECT_TRUE(fs::is_directory("data04.dat"));
}

TEST_F(TimelineEditorTest, WorkingFolderFilesByStageNumber)
{
    // Stages 1 to 18 map to data01.dat to data18.dat. Any stage number outside 1..18, such as 0,
    // 19 or -2, maps to data01.dat.
    const int cases[][2] = {{1, 1}, {7, 7}, {18, 18}, {0, 1}, {19, 1}, {-2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        char name[16];
        std::snprintf(name, sizeof name, "data%02d.dat", c[1]);
        fs::remove(name);
        // x and y encode the file and stage number, so the entry read back shows both the file
        // that was written and the stage asked for.
        std::fill(StageTimeline, StageTimeline + TimelineLength, TimelineEntry{c[1], -c[1], c[0]});
        ASSERT_EQ(SaveStageTimelineLocal(c[0]), 0);
        EXPECT_EQ(fs::file_size(name), static_cast<std::uintmax_t>(TimelineFileBytes));
        std::memset(StageTimeline, 0, sizeof StageTimeline);
        EXPECT_EQ(LoadStageTimelineLocal(c[0]), 0);
        EXPECT_TRUE(SameEntry(StageTimeline[4999], TimelineEntry{c[1], -c[1], c[0]}));
    }

    // A short copy fills its leading entries, a missing one none.
    std::vector<TimelineEntry> half = TaggedTimeline(5);
    half.resize(2500);
    WriteTimeline("data05.dat", half);
    std::fill(StageTimeline, StageTimeline + TimelineLength, TimelineEntry{99, 9, 9});
    EXPECT_EQ(LoadStageTimelineLocal(5), 0);
    EXPECT_TRUE(SameEntry(StageTimeline[2499], TimelineEntry{5, 2499, -2499}));
    EXPECT_TRUE(SameEntry(StageTimeline[2500], TimelineEntry{0, 0, 0}));
    std::fill(StageTimeline, StageTimeline + TimelineLength, TimelineEntry{99, 9, 9});
    // A missing file returns -1 and still leaves the timeline all zero.
    EXPECT_EQ(LoadStageTimelineLocal(6), -1);
    EXPECT_EQ(FilledEntries(), 0);
}

TEST_F(TimelineEditorTest, PlaybackDispatchesEntriesAndStartsEachPassOnAnEmptyField)
{
    Open(1);
    ScrollState.forwardSpeed = 3;
    // A ground target of stage 1 at entry 5.
    StageTimeline[5] = TimelineEntry{3, 320, 360};
    TimelineCursor = 5;
    Frame(0);
    EXPECT_EQ(TimelineCursor, 6);
    int spawned = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (slot != editor_ && ObjectPool[slot].kind != 0) {
            spawned = slot;
        }
    }
    ASSERT_NE(spawned, -1);
    // A nonzero collision class marks the spawned object as one the next pass must clear.
    ObjectPool[spawned].collisionClass = 2;

    // A scenery object without collision stays; boss lists and scene words
    // that an earlier fight left are forgotten.
    const int scenery = SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    ASSERT_TRUE(IsPoolSlot(scenery));
    ObjectPool[scenery].collisionClass = 0;
    SceneWork[1] = 17;
    BossList[0][0] = spawned;
    // Playing entry 4999 wraps the cursor to 0. The wrap frees objects with a nonzero collision
    // class, keeps scenery with class 0, and resets SceneWork and BossList slots to -1. The editor
    // stays open.
    TimelineCursor = 4999;
    Frame(0);
    EXPECT_EQ(TimelineCursor, 0);
    EXPECT_EQ(ObjectPool[spawned].kind, 0);
    EXPECT_EQ(ObjectPool[scenery].kind, ObjectKind::GroundScroller);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(BossList[0][0], -1);

    // Button 3 starts the pass again; buttons 7 and 8 change the speed once a press.
    for (int frame = 0; frame < 30; frame++) {
        Frame(0);
    }
    SceneWork[4] = 3;
    Press(Restart);
    EXPECT_EQ(TimelineCursor, 1);
    EXPECT_EQ(SceneWork[4], -1);
    // Faster held for ten frames raises the speed only once, from 3 to 4, and each Slower press
    // lowers it by one, to 2.
    for (int frame = 0; frame < 10; frame++) {
        Frame(Faster);
    }
    Frame(0);
    EXPECT_EQ(ScrollState.forwardSpeed, 4);
    Press(Slower);
    Press(Slower);
    EXPECT_EQ(ScrollState.forwardSpeed, 2);

    // A playback position outside the timeline starts a new pass.
    TimelineCursor = 9000;
    Frame(0);
    EXPECT_EQ(TimelineCursor, 1);

    // While the stage's pictures are still to come, nothing is played.
    RequestedGraphicsSet = 12;
    LoadedGraphicsSet = 10;
    const int cursor = TimelineCursor;
    InputFlags = 0;
    UpdateTimelineEditor(editor_);
    EXPECT_EQ(TimelineCursor, cursor);
}

// Stage 13 places its entries as its controller does: about the middle of
// the screen in fine units, the relative ones from the last item placed.
TEST_F(TimelineEditorTest, StageThirteenPlacesItsEntriesAsItsControllerDoes)
{
    struct Placed {
        // The items a stage 13 entry places are offset from an item at the screen's middle by 8 ×
        // (x - 320) and 8 × (y - 240). So {2, 300, 200} lands at -160, -320.
        int dx, dy;   // from an item the handler places at the screen's middle
    };
    struct Case {
        const char* name;
        std::vector<TimelineEntry> entries;   // from entry 0 on
        std::vector<Placed> items;
    };
    const Case cases[] = {
        {"an item, another placed from it, an empty code",
         {{1, 320, 240}, {51, 330, 250}, {-4, 320, 240}},
         {{0, 0}, {80, 80}}},
        {"an item off the middle", {{2, 300, 200}}, {{-160, -320}}},
        {"a relative entry with nothing placed before it", {{51, 330, 250}, {1, 320, 240}}, {{0, 0}}},
    };
    auto items = []() {
        std::vector<const GameObject*> found;
        for (const GameObject& o : ObjectPool) {
            if (o.kind == ObjectKind::BonusItem) {
                found.push_back(&o);
            }
        }
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(13);
        // The reference item is placed the way an entry at the middle would be, then freed so only
        // the timeline's items are counted.
        const int reference = DispatchStageEvent(1, 1280, 960, SpawnDepth);
        ASSERT_TRUE(IsPoolSlot(reference));
        const int refX = ObjectPool[reference].posX;
        const int refY = ObjectPool[reference].posY;
        ObjectPool[reference].kind = ObjectKind::FreeSlot;
        std::memset(StageTimeline, 0, sizeof StageTimeline);
        // Only the case's entries are written; every later entry stays empty.
        std::copy(c.entries.begin(), c.entries.end(), StageTimeline);
        TimelineCursor = 0;
        // One frame per entry plays exactly the entries of the case.
        for (std::size_t frame = 0; frame < c.entries.size(); frame++) {
            Frame(0);
        }
        const std::vector<const GameObject*> found = items();
        ASSERT_EQ(found.size(), c.items.size());
        for (std::size_t i = 0; i < found.size(); i++) {
            EXPECT_EQ(found[i]->posX, refX + c.items[i].dx) << i;
            EXPECT_EQ(found[i]->posY, refY + c.items[i].dy) << i;
        }
    }
}

TEST_F(TimelineEditorTest, WithoutTheFocusOrOnExitTheEditorStops)
{
    Open(1);
    FocusObject = -1;
    const int cursor = TimelineCursor;
    // Without the focus the editor returns -1 and does nothing. Down does not move the row, and
    // the playback does not advance.
    EXPECT_EQ(Frame(PadDown), -1);
    EXPECT_EQ(Editor().posY, 0);
    EXPECT_EQ(TimelineCursor, cursor);

    FocusObject = editor_;
    Editor().posY = TimelineEditorRow::Exit;
    // Confirm on the exit row returns -1, removes the editor, and hands the focus to a TitleScreen
    // object.
    EXPECT_EQ(Frame(Confirm), -1);
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(ObjectOfKind(FocusObject, ObjectKind::TitleScreen) != nullptr);
}

TEST_F(TimelineEditorTest, PainterShowsTheEntriesAroundTheCursor)
{
    glyphs::UseCountingFontHandles();
    Open(1);
    Editor().phase = TimelineEditorMode::EntryList;
    // The cursor is near the end, at 4995, so the list is cut off at 4999.
    Editor().anchorZ = 4995;
    StageTimeline[4995] = TimelineEntry{42, 120, 360};
    StageTimeline[4990] = TimelineEntry{7, -600, 0};
    ClearDrawQueue();
    PaintTimelineEditor(editor_);
    // The cursor's entry is the 11th line; nothing above the last entry.
    EXPECT_TRUE(glyphs::HasLine(132, 120, 7, 0, 902, "4995"));
    EXPECT_TRUE(glyphs::HasLine(132, 80, 7, 0, 902, "4999"));
    EXPECT_FALSE(glyphs::HasLine(132, 70, 7, 0, 902, "5000"));
    EXPECT_TRUE(glyphs::HasLine(132, 170, 7, 0, 902, "4990"));
    // Codes at x / 12 + 199.
    EXPECT_TRUE(glyphs::HasLine(209 + 7, 120, 7, 1, 902, "42"));
    EXPECT_TRUE(glyphs::HasLine(149 + 14, 170, 7, 1, 902, "7"));
    // The map shows the entry at the cursor, and its x and y.
    EXPECT_TRUE(glyphs::HasLine(49 + 7, 185, 7, 1, 901, "42"));
    // The x and y of the cursor's entry are right-aligned in four glyphs from 0 and from 35, so
    // "120" is at 7 and "360" at 42.
    EXPECT_TRUE(glyphs::HasLine(7, 230, 7, 2, 900, "120"));
    EXPECT_TRUE(glyphs::HasLine(42, 230, 7, 2, 900, "360"));
    // Each of entries 4986 to 4999 has a box from x 160 to 319, including the cursor's line at y
    // 125, so 14 are counted.
    int lines = 0;
    for (const DrawRequest& r : glyphs::Requests()) {
        if (r.kind == DrawRequestKind::Box && r.x == 160 && r.x2 == 319) {
            lines++;
        }
    }
    EXPECT_EQ(lines, 14);   // entries 4986 to 4999
}

TEST_F(TimelineEditorTest, PainterShowsTheModeInTheRowsTheCursorLineAndTheCrossHair)
{
    glyphs::UseCountingFontHandles();
    InitSystemColours();
    struct Case {
        const char* name;
        int mode;
        int rowFont;        // of the selected row (age 6)
        int cursorColour;   // SystemColours entry of the cursor's line
        bool crossHair;
        const char* shownX;
        const char* shownY;
    };
    // In the menu the selected row blinks in font 2 at age 6. In the entry list the cursor's line
    // takes SystemColours[2] instead. In position mode the cross-hair is drawn, and the position
    // to place is shown instead of the entry's.
    const Case cases[] = {
        {"menu: the row blinks", TimelineEditorMode::Menu, 2, 0, false, "120", "360"},
        {"entry list: the cursor's line blinks", TimelineEditorMode::EntryList, 0, 2, false, "120", "360"},
        {"position: the cross-hair and the position to place", TimelineEditorMode::Position, 0, 0, true, "-600",
         "900"},
    };
    auto box = [](int layer, int x, int y, int x2, int y2) -> const DrawRequest* {
        for (int i = 0; i < DrawRequestCount; i++) {
            const DrawRequest& r = DrawRequestPool[i];
            if (r.kind == DrawRequestKind::Box && r.layer == layer && r.x == x && r.y == y && r.x2 == x2 &&
                r.y2 == y2) {
                return &r;
            }
        }
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1);
        Editor().phase = c.mode;
        Editor().posY = TimelineEditorRow::Code;
        Editor().age = 6;
        Editor().anchorZ = 500;
        Editor().anchorX = -600;
        Editor().anchorY = 900;
        StageTimeline[500] = TimelineEntry{42, 120, 360};
        ClearDrawQueue();
        PaintTimelineEditor(editor_);
        EXPECT_TRUE(glyphs::HasLine(16, 76, 7, c.rowFont, 900, "CODE NO"));
        EXPECT_TRUE(glyphs::HasLine(16, 28, 7, 4, 900, "STAGE"));
        // The cursor's line is the layer-900 box at y 125 from x 160 to 319. Only its colour
        // changes between modes.
        const DrawRequest* cursorLine = box(900, 160, 125, 319, 125);
        ASSERT_NE(cursorLine, nullptr);
        EXPECT_EQ(cursorLine->handle, SystemColours[c.cursorColour]);
        // x / 12 + 53 and y / 12 + 160 on the map.
        const DrawRequest* vertical = box(901, 3, 120, 3, 239);
        const DrawRequest* horizontal = box(901, 0, 235, 159, 235);
        EXPECT_EQ(vertical != nullptr, c.crossHair);
        EXPECT_EQ(horizontal != nullptr, c.crossHair);
        if (c.crossHair && vertical != nullptr && horizontal != nullptr) {
            EXPECT_EQ(vertical->handle, SystemColours[2]);
            EXPECT_EQ(horizontal->handle, SystemColours[2]);
        }
        const std::string x = c.shownX;
        const std::string y = c.shownY;
        // The shown x and y are right-aligned in four glyphs: "-600" fills all four from 0, and
        // "900" starts at 35 + 7.
        EXPECT_TRUE(glyphs::HasLine(7 * (4 - static_cast<int>(x.size())), 230, 7, 2, 900, x));
        EXPECT_TRUE(glyphs::HasLine(35 + 7 * (4 - static_cast<int>(y.size())), 230, 7, 2, 900, y));
    }
}

// Each stage's own timeline played round through the editor by the object
// walk, its objects updating behind it: the editor keeps the focus, and the
// second pass starts from entry 0 with the first pass's objects gone.
TEST_F(TimelineEditorTest, EveryStagesTimelinePlaysRoundThroughTheEditor)
{
    for (int stage = TimelineEditorFirstStage; stage <= TimelineEditorLastStage; stage++) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        char name[32];
        std::snprintf(name, sizeof name, "data/data%02d.dat", stage);
        // The stage's shipped timeline is copied from the asset folder to data/ in the working
        // folder, the path the editor falls back to when no working copy exists.
        WriteTestFile(name, ReadTestFile(fs::path(ZV_ASSET_DIR) / name));
        Open(stage);
        ASSERT_EQ(FilledEntries() > 0, true);
        ScrollState.forwardSpeed = 5;
        int collidableAtWrap = -1;
        // TimelineLength frames are enough for the cursor to pass entry 4999 and wrap to 0 once.
        // The whole object walk runs, so the objects each entry spawns update alongside the
        // editor.
        for (int frame = 0; frame < TimelineLength; frame++) {
            // Frame is not used here, so each frame marks the requested graphics as loaded itself,
            // as Frame does, or the playback would hold.
            LoadedGraphicsSet = RequestedGraphicsSet;
            InputFlags = 0;
            UpdateAllObjects();
            // The collidable objects are counted in the first frame the cursor reads 0, right
            // after the wrap cleared the first pass.
            if (TimelineCursor == 0 && collidableAtWrap < 0) {
                collidableAtWrap = static_cast<int>(std::count_if(
                    ObjectPool, ObjectPool + ObjectPoolSize,
                    [](const GameObject& o) { return o.kind != 0 && o.collisionClass != 0; }));
            }
        }
        EXPECT_TRUE(EditorOpen());
        EXPECT_EQ(FocusObject, editor_);
        // The wrap leaves no collidable object, the editor keeps the focus, and the stage is
        // unchanged by anything the timeline dispatched.
        EXPECT_EQ(collidableAtWrap, 0);
        EXPECT_EQ(StageNumber, stage);
    }
}

}  // namespace timeline_editor_test
