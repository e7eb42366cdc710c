// The developer build's tool screens: the stage select that starts any
// stage, the music position test and the tuning screen of the depth
// constants. Each holds the focus and goes back to the title on its exit row.
#include <climits>
#include <cstdint>

#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "flow/menu_screen_steps.h"
#include "flow/menu_texts.h"
#include "flow/stage_start.h"
#include "framework/geometry.h"
#include "framework/key_codes.h"
#include "framework/replay.h"
#include "platform/platform.h"
#include "stages/stage_records.h"

namespace {

constexpr GlyphText BossRushRowText = GlyphTextIn(0, "BOSS RUSH");
constexpr GlyphText StaffRollRowText = GlyphTextIn(0, "STAFF ROLL");
constexpr GlyphText MusicTestHeading = GlyphTextIn(1, "MUSIC");
constexpr GlyphText MusicPositionLabel = GlyphTextIn(0, "POS");
constexpr GlyphText TuningHeading = GlyphTextIn(1, "TUNER");
constexpr GlyphText PerspectiveLabel = GlyphTextIn(0, "PERSPECTIVE");
constexpr GlyphText FlatPresetName = GlyphTextIn(2, "FLAT");
constexpr GlyphText SquaredPresetName = GlyphTextIn(2, "SQUARE VIEW");
constexpr GlyphText ConstantsHeading = GlyphTextIn(1, "CONSTANTS");
constexpr GlyphText ConstantLabels[4] = {
    GlyphTextIn(0, "EYE"), GlyphTextIn(0, "FAR"), GlyphTextIn(0, "SPN"), GlyphTextIn(0, "SHT"),
};
// Each count equals its string's length, spaces included, so changing a label's text means
// changing its assert too.
static_assert(BossRushRowText.count == 9 && StaffRollRowText.count == 10);
static_assert(MusicTestHeading.count == 5 && MusicPositionLabel.count == 3);
static_assert(TuningHeading.count == 5 && PerspectiveLabel.count == 11 && ConstantsHeading.count == 9);
static_assert(FlatPresetName.count == 4 && SquaredPresetName.count == 11);

// True when any of the given input bits is set.
bool Held(int bits)
{
    return (InputFlags & bits) != 0;
}

bool KeyHeld(int key)
{
    return KeyboardState[key] != 0;
}

// A confirm press acts once; the latch opens when the bit is released.
bool ConfirmPressed()
{
    if (!Held(MenuInput::Confirm)) {
        PlayerState.shotLatch = 0;
        return false;
    }
    // Held since its last use, so not a new press; the latch lives in PlayerState and is shared
    // with the continue prompt and every screen here.
    if (PlayerState.shotLatch != 0) {
        return false;
    }
    PlayerState.shotLatch = 1;
    return true;
}

// Takes a 64-bit value so callers can add first and clamp after without overflow; the bounds are
// inclusive, e.g. Clamp(1001, 1, 1000) is 1000.
int Clamp(int64_t value, int lowest, int highest)
{
    return static_cast<int>(value < lowest ? lowest : (value > highest ? highest : value));
}

// Saturating add: the counters of these screens never leave the int range.
int AddWithin(int value, int64_t step)
{
    // E.g. INT_MAX - 100 plus 735 gives INT_MAX rather than wrapping to a negative value.
    return Clamp(int64_t{value} + step, INT_MIN, INT_MAX);
}

// Developer stage select.

constexpr int StageRows = 18;
// Rows 0-17 are stages 1-18, then the two special rows and the exit row, which is also the
// cursor's last row.
constexpr int BossRushRow = 18;
constexpr int StaffRollRow = 19;
constexpr int DevExitRow = 20;
constexpr int BossRushStage = 98;
constexpr int StaffRollStage = 99;

// Row 4 gives stage 5; the boss rush and staff roll rows give the stage numbers 98 and 99.
int StageOfRow(int row)
{
    if (row == BossRushRow) {
        return BossRushStage;
    }
    if (row == StaffRollRow) {
        return StaffRollStage;
    }
    return row + 1;
}

// Music position test.

constexpr int SamplesPerFrame = 735;   // 44100 Hz at 60 frames a second
constexpr int PositionRow = 0;
constexpr int MusicExitRow = 1;

// One frame's step of the chosen position: 1, 100 more with the left Shift,
// 10000 more with the right one, and 1000000 more with both.
int PositionStep()
{
    // Both Shifts give 1 + 100 + 10000 + 1000000 = 1010101 per frame while the direction is held.
    const bool left = KeyHeld(KeyLeftShift);
    const bool right = KeyHeld(KeyRightShift);
    int step = 1;
    if (left) {
        step += 100;
    }
    if (right) {
        step += 10000;
    }
    if (left && right) {
        step += 1000000;
    }
    return step;
}

void ReloadMainThemeAt(int position)
{
    // The old handle is deleted before the file is loaded again into the same entry.
    DeleteSoundHandle(MusicHandles[0]);
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    MusicHandles[0] = LoadSoundFile("music\\ZV_main.ogg", 3);
    SetSoundPlayPosition(position, MusicHandles[0]);
    // The stage-theme request and its loop start are set only when loading returned a handle.
    if (MusicHandles[0] != -1) {
        PendingMusicRequest = MusicId::StageTheme;
        SetSoundLoopStart(MusicLoopPoints[MusicId::StageTheme], MusicHandles[0]);
    }
}

// Tuning screen.

constexpr int TuningExitRow = 5;

// One full set of the globals ApplyPreset writes; StartForwardSpeed is changed only through a
// preset, never by a tuned row.
struct DepthPreset {
    int squared;
    int viewDepth;
    int farDepthLimit;
    int spawnDepth;
    int playerShotLaunchSpeed;
    int startForwardSpeed;
};
// Right switches to the squared preset, left back to the flat one; neither
// is the set the game starts with.
constexpr DepthPreset FlatPreset = {0, 20, 500, 400, 20, 3};
constexpr DepthPreset SquaredPreset = {1, 30, 200, 200, 2, 1};

void ApplyPreset(const DepthPreset& preset)
{
    SquaredPerspective = preset.squared;
    ViewDepth = preset.viewDepth;
    FarDepthLimit = preset.farDepthLimit;
    SpawnDepth = preset.spawnDepth;
    PlayerShotLaunchSpeed = preset.playerShotLaunchSpeed;
    StartForwardSpeed = preset.startForwardSpeed;
    // Rebuilt only after every field is written, as the tuning rows do after a ViewDepth change.
    BuildPerspectiveTable();
    PlaySoundEffect(SoundId::Cursor, -1, -1, -1, -1);
}

// A tuned global with its inclusive bounds; row r of the tuning screen edits TunedConstants[r -
// 1].
struct TunedConstant {
    int* value;
    int lowest;
    int highest;
};
// Rows 1-4. A view depth of 0 would divide every projection by zero.
const TunedConstant TunedConstants[4] = {
    {&ViewDepth, 1, 1000},
    {&FarDepthLimit, 0, 1000},
    {&SpawnDepth, 0, 1000},
    {&PlayerShotLaunchSpeed, 1, 30},
};
// Shared by each row's label, bar and number, 16 units apart.
constexpr int TunedRowY[4] = {68, 84, 100, 116};

void PaintToolBackdrop()
{
    // Queued before each tool painter's texts and bars.
    QueueBox(0, 0, 0, 2559, 1919, SystemColours[5], 1, -1, 1);
}

}  // namespace

int UpdateStageSelectDev(int slot)
{
    GameObject* screen = ObjectOfKind(slot, ObjectKind::StageSelect);
    if (screen == nullptr) {
        return 0;
    }
    // Order each frame: floor fade, cursor move, then input acts on the row the cursor now holds.
    FadeMenuFloor(*screen);
    MoveMenuCursor(screen->posY, DevExitRow);
    const int row = screen->posY;

    if (ConfirmPressed()) {
        if (row == DevExitRow) {
            LeaveMenuForTitle(slot);
            // -1 is returned only on frames that leave the screen, 0 otherwise.
            return -1;
        }
        // Locks do not count here: every stage starts.
        StageNumber = StageOfRow(row);
        StartStage(0, 1);
        WaitForKeysReleased();
        ReplayState = ReplayStateValue::StartRecording;
        return -1;
    }
    // Checked after confirm, so a frame with a fresh confirm on a stage row starts the stage even
    // with cancel held.
    if (Held(MenuInput::Cancel)) {
        LeaveMenuForTitle(slot);
        return -1;
    }
    return 0;
}

int PaintStageSelectDev(int slot)
{
    const GameObject* screen = ObjectOfKind(slot, ObjectKind::StageSelect);
    if (screen == nullptr) {
        return 0;
    }
    const int cursorFont = MenuCursorFont(*screen);
    PaintToolBackdrop();
    DrawMenuText(StageSelectHeading, 118, 8, 1);
    for (int stage = 1; stage <= StageRows; stage++) {
        // Stage rows are 10 units apart from y 24, so stage 18 sits at 194, just above the boss
        // rush row at 204.
        const int y = 24 + 10 * (stage - 1);
        const int clears = StageNoMissClears[stage - 1];
        // The cursor row takes the cursor font; any other row takes font 5 when its no-miss entry
        // is negative and font 0 when not, and the count itself is drawn only when not negative.
        const int font = screen->posY == stage - 1 ? cursorFont : (clears < 0 ? 5 : 0);
        DrawMenuText(StageRowLabel, 16, y, font);
        DrawNumber(MenuTextLayer, stage, 2, 58, y, MenuGlyphStep, font);
        if (clears >= 0) {
            DrawNumber(MenuTextLayer, clears, 3, 100, y, MenuGlyphStep, 0);
        }
    }
    DrawMenuText(BossRushRowText, 16, 204, screen->posY == BossRushRow ? cursorFont : 0);
    DrawMenuText(StaffRollRowText, 16, 214, screen->posY == StaffRollRow ? cursorFont : 0);
    DrawMenuText(MenuBackText, 176, 220, screen->posY == DevExitRow ? cursorFont : 0);
    return 0;
}

int UpdateMusicPositionTest(int slot)
{
    GameObject* screen = ObjectOfKind(slot, ObjectKind::MusicPositionTest);
    if (screen == nullptr) {
        return 0;
    }
    FadeMenuFloor(*screen);
    // Advances by one frame of samples: after 60 frames from a reload at position 0 it reads
    // 44100.
    screen->timer = AddWithin(screen->timer, SamplesPerFrame);
    MoveMenuCursor(screen->posY, MusicExitRow);
    const int row = screen->posY;

    if (row == PositionRow) {
        if (Held(MenuInput::Left)) {
            // The step is negated in 64 bits and the result floored at 0; the right direction has
            // only the int ceiling.
            screen->anchorZ = AddWithin(screen->anchorZ, -int64_t{PositionStep()});
            if (screen->anchorZ < 0) {
                screen->anchorZ = 0;
            }
        }
        if (Held(MenuInput::Right)) {
            screen->anchorZ = AddWithin(screen->anchorZ, PositionStep());
        }
    }
    if (ConfirmPressed()) {
        if (row == MusicExitRow) {
            LeaveMenuForTitle(slot);
            return -1;
        }
        ReloadMainThemeAt(screen->anchorZ);
        // Resyncing the counter to the chosen position makes it count on from where playback was
        // set.
        screen->timer = screen->anchorZ;
    }
    return 0;
}

int PaintMusicPositionTest(int slot)
{
    const GameObject* screen = ObjectOfKind(slot, ObjectKind::MusicPositionTest);
    if (screen == nullptr) {
        return 0;
    }
    const int cursorFont = MenuCursorFont(*screen);
    PaintToolBackdrop();
    DrawMenuText(MusicTestHeading, 143, 8, 1);
    DrawMenuText(MusicPositionLabel, 16, 44, screen->posY == PositionRow ? cursorFont : 4);
    // The chosen position at y 44 and the running counter at y 64, ten digits each.
    DrawNumber(MenuTextLayer, screen->anchorZ, 10, 50, 44, MenuGlyphStep, 0);
    DrawNumber(MenuTextLayer, screen->timer, 10, 50, 64, MenuGlyphStep, 4);
    DrawMenuText(MenuBackText, 176, 220, screen->posY == MusicExitRow ? cursorFont : 4);
    return 0;
}

int UpdateTuningScreen(int slot)
{
    GameObject* screen = ObjectOfKind(slot, ObjectKind::TuningScreen);
    if (screen == nullptr) {
        return 0;
    }
    FadeMenuFloor(*screen);
    MoveMenuCursor(screen->posY, TuningExitRow);
    const int row = screen->posY;

    const bool left = Held(MenuInput::Left);
    const bool right = Held(MenuInput::Right);
    if (row == 0) {
        // A preset switches only on a fresh press, since directionLatch is 1 after any frame with
        // a direction held; right works only from flat, left only from squared.
        if (PlayerState.directionLatch == 0) {
            if (right && SquaredPerspective == 0) {
                ApplyPreset(SquaredPreset);
            } else if (left && SquaredPerspective == 1) {
                ApplyPreset(FlatPreset);
            }
        }
    } else if (row <= 4) {
        const TunedConstant& tuned = TunedConstants[row - 1];
        // Values step by one each frame while held, with no latch; with both held and ViewDepth at
        // 1, left clamps to 1 and right gives 2, so the pair nets +1 at the lower bound and 0
        // elsewhere.
        if (left) {
            *tuned.value = Clamp(int64_t{*tuned.value} - 1, tuned.lowest, tuned.highest);
        }
        if (right) {
            *tuned.value = Clamp(int64_t{*tuned.value} + 1, tuned.lowest, tuned.highest);
        }
        // Only a ViewDepth change rebuilds the perspective table on these rows.
        if (tuned.value == &ViewDepth && (left || right)) {
            BuildPerspectiveTable();
        }
    }
    // Latched on every row: a key held onto row 0 is no new press there.
    PlayerState.directionLatch = left || right ? 1 : 0;
    // ConfirmPressed runs first on every row, so a confirm on any other row is latched and does
    // nothing.
    if (ConfirmPressed() && row == TuningExitRow) {
        LeaveMenuForTitle(slot);
        return -1;
    }
    return 0;
}

int PaintTuningScreen(int slot)
{
    const GameObject* screen = ObjectOfKind(slot, ObjectKind::TuningScreen);
    if (screen == nullptr) {
        return 0;
    }
    const int cursorFont = MenuCursorFont(*screen);
    PaintToolBackdrop();
    DrawMenuText(TuningHeading, 143, 8, 1);
    DrawMenuText(PerspectiveLabel, 16, 28, screen->posY == 0 ? cursorFont : 4);
    DrawMenuText(FlatPresetName, 130, 28, SquaredPerspective == 0 ? 2 : 3);
    DrawMenuText(SquaredPresetName, 186, 28, SquaredPerspective == 1 ? 2 : 3);
    DrawMenuText(ConstantsHeading, 16, 52, 1);
    for (int i = 0; i < 4; i++) {
        const TunedConstant& tuned = TunedConstants[i];
        const int y = TunedRowY[i];
        DrawMenuText(ConstantLabels[i], 16, y, screen->posY == i + 1 ? cursorFont : 4);
        // Bar length scales the value to 250 units at its upper bound: a launch speed of 20 gives
        // 20 * 250 / 30 = 166, while a far depth of 3 gives 0 and no box is queued.
        const int length = static_cast<int>(int64_t{*tuned.value} * 250 / tuned.highest);
        if (length > 0) {
            // Box coordinates are the text units times 8, spanning x 50 to 50 + length - 1 and six
            // units down from the row's y.
            QueueBox(899, 50 * 8, y * 8, (50 + length - 1) * 8, (y + 6) * 8, SystemColours[4], 1, -1, 1);
        }
        // Drawn after the bar, at the bar's starting x, with four digits.
        DrawNumber(MenuTextLayer, *tuned.value, 4, 50, y, MenuGlyphStep, 0);
    }
    DrawMenuText(MenuBackText, 176, 220, screen->posY == TuningExitRow ? cursorFont : 0);
    return 0;
}
