// The options screen: screen and stereo modes, controls, cut-ins,
// difficulty, volumes and three key assignments, changed live and saved on
// the way back to the title.
#include "flow/options_screen.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "flow/flow_globals.h"
#include "flow/menu_screen_steps.h"
#include "flow/menu_texts.h"
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"
#include "framework/screen_modes.h"

namespace {

namespace Row {
// Each row number is also the value of the screen object's posY while the cursor is on that row;
// rows 0-11 index RowY and OptionsRowLabels, and row 12 is the back entry, drawn apart at y 220.
constexpr int Screen = 0;
constexpr int Stereo = 1;
constexpr int Pitch = 2;
constexpr int Stick = 3;
constexpr int DeadZone = 4;
constexpr int CutIn = 5;
constexpr int Difficulty = 6;
constexpr int Music = 7;
constexpr int Effects = 8;
constexpr int ShotKey = 9;
constexpr int AutoShotKey = 10;
constexpr int PauseKey = 11;
constexpr int Exit = 12;
}

// The gaps before Music (136) and ShotKey (179) leave room for the volume and key headings, which
// are drawn at 123 and 166.
constexpr int RowY[12] = {28, 41, 54, 67, 80, 93, 106, 136, 149, 179, 192, 205};
// Indexed by row - Row::ShotKey, so the three key rows edit KeyConfig slots 0, 1 and 8.
constexpr int KeySlotOfRow[3] = {0, 1, 8};   // rows 9, 10, 11

void PlayCursorSound()
{
    PlaySoundEffect(SoundId::Cursor, -1, -1, -1, -1);
}

// value + step kept within lowest..highest; a value a damaged settings file
// left outside the range comes back into it at the first press.
int StepInRange(int value, int step, int lowest, int highest)
{
    // The sum is widened to 64 bits so a damaged value such as INT_MAX plus 1 cannot overflow
    // before the clamp. For example, value 2, step +1, range 0..2 gives 3, which is clamped back
    // to 2.
    const int64_t moved = static_cast<int64_t>(value) + step;
    return static_cast<int>(moved < lowest ? lowest : (moved > highest ? highest : moved));
}

// A once-per-press step; true when the value moved.
bool StepWithin(int& value, int step, int lowest, int highest)
{
    // With Difficulty at 2 and a step of +1, moved is also 2, so nothing is written and no cursor
    // sound plays.
    const int moved = StepInRange(value, step, lowest, highest);
    if (moved == value) {
        return false;
    }
    value = moved;
    PlayCursorSound();
    return true;
}

// Held left or right: one unit a frame.
void HoldWithin(int& value, int step, int lowest, int highest)
{
    // No sound is played here, because this runs on every frame a direction is held.
    value = StepInRange(value, step, lowest, highest);
}

// Only the sign of step matters. WindowedMode 1 is the window and 0 is full screen, and pressing
// towards the current mode does nothing.
void ChangeScreenMode(int step)
{
    // Left asks for the window, right for full screen.
    const int wanted = step < 0 ? 1 : 0;
    if (WindowedMode == wanted) {
        return;
    }
    WindowedMode = wanted;
    PlayCursorSound();
    ApplyScreenMode();
}

void ChangeStereoView(int step)
{
    // The screen mode is applied again only when the view crosses between 0 and 1: a step down
    // onto 0 or a step up onto 1. Moves between 1 and 2 change only StereoViewMode.
    if (!StepWithin(StereoViewMode, step, 0, 2)) {
        return;
    }
    if (step < 0 && StereoViewMode == 0) {
        // Back to one view: full screen goes through a window first.
        if (WindowedMode == 0) {
            // Full screen is applied as a window for one pass, then restored to 0 and applied
            // again at the line after this block.
            WindowedMode = 1;
            ApplyScreenMode();
            WindowedMode = 0;
        }
        ApplyScreenMode();
    } else if (step > 0 && StereoViewMode == 1) {
        ApplyScreenMode();
    }
}

// UpdateOptionsScreen's directionLatch makes each call here happen once per press, not once per
// frame.
void ApplyOncePerPress(int row, int step)
{
    switch (row) {
    case Row::Screen:
        ChangeScreenMode(step);
        break;
    case Row::Stereo:
        ChangeStereoView(step);
        break;
    case Row::Pitch:
        StepWithin(PitchInversion, step, 0, 1);
        break;
    case Row::Stick:
        StepWithin(StickMode, step, 0, 1);
        break;
    case Row::CutIn:
        StepWithin(CutInDetail, step, 0, 2);
        break;
    case Row::Difficulty:
        StepWithin(Difficulty, step, 0, 2);
        // SavedDifficulty is copied even when the step did not move Difficulty, so it always
        // matches after a press on this row.
        SavedDifficulty = Difficulty;
        break;
    default:
        break;
    }
}

// This is called on every frame that left or right is held: the dead zone stays within 1..100 and
// both volumes within 0..255.
void ApplyHeld(int row, int step)
{
    switch (row) {
    case Row::DeadZone:
        HoldWithin(PadDeadZone, step, 1, 100);
        break;
    case Row::Music:
        HoldWithin(MusicVolume, step, 0, 255);
        // Both fade values are set to FullMusicFade before the new volume is applied.
        MusicFadeLevel = FullMusicFade;
        MusicFadeTarget = FullMusicFade;
        ApplyMusicVolume(MusicVolume);
        break;
    case Row::Effects:
        HoldWithin(SoundEffectVolume, step, 0, 255);
        ApplySoundEffectVolume();
        break;
    default:
        break;
    }
}

// Row::DeadZone (4) is not in this list, so it moves like the volumes, one unit a frame.
bool IsOncePerPressRow(int row)
{
    return row == Row::Screen || row == Row::Stereo || row == Row::Pitch || row == Row::Stick ||
           row == Row::CutIn || row == Row::Difficulty;
}

bool IsKeyRow(int row)
{
    return row >= Row::ShotKey && row <= Row::PauseKey;
}

void AssignHeldButton(int row)
{
    // The button is taken on every frame it is held. After it is written, any other slot holding
    // the same bit is cleared; for example, giving slot 0 a bit that slot 8 already holds sets
    // slot 8 to 0.
    const int button = GetLowestPressedButton();
    if (button == -1) {
        return;
    }
    const int keySlot = KeySlotOfRow[row - Row::ShotKey];
    KeyConfig[keySlot] = button;
    ClearDuplicateKeys(keySlot);
}

void DrawChoices(const OptionChoice* choices, int count, int current, int y)
{
    for (int i = 0; i < count; i++) {
        // The choice whose value equals the setting is drawn in font 3 and the others in font 2.
        DrawMenuText(choices[i].text, choices[i].x, y, choices[i].value == current ? 3 : 2);
    }
}

// A filled bar one pixel per unit with the value over its start. The
// settings file is taken as read, so a value far out of its range still
// comes here: its bar stops at the screen's right edge.
void DrawValueBar(int value, int x, int y)
{
    // A value of 0 or less draws neither the bar nor its number.
    if (value <= 0) {
        return;
    }
    // With x 50 and value 255 the bar ends at 304; with x 130 and value 100 it ends at 229.
    // Coordinates are multiplied by 8 for QueueBox.
    const int64_t lastX = std::min<int64_t>(int64_t{x} + value - 1, 319);
    QueueBox(MenuTextLayer, x * 8, y * 8, static_cast<int>(lastX * 8), (y + 6) * 8, SystemColours[4], 1, -1, 1);
    DrawNumber(MenuTextLayer + 1, value, 3, x, y, MenuGlyphStep, 0);
}

}  // namespace

void ClearDuplicateKeys(int k)
{
    // An out-of-range k changes nothing. Slots other than k are set to 0, meaning no key.
    if (k < 0 || k >= GameButtonCount) {
        return;
    }
    for (int i = 0; i < GameButtonCount; i++) {
        if (i != k && KeyConfig[i] == KeyConfig[k]) {
            KeyConfig[i] = 0;
        }
    }
}

int BuildButtonNameText(int bit, int start)
{
    // Lookup order: Pause, then Button10, then Shot shifted by 0-7. Any other word keeps
    // NoButtonName.
    const GlyphText* name = &NoButtonName;
    if (bit == GameButton::Pause) {
        name = &PauseButtonName;
    } else if (bit == GameButton::Button10) {
        name = &ButtonNames[8];
    } else {
        for (int k = 0; k < 8; k++) {
            if (bit == (GameButton::Shot << k)) {
                name = &ButtonNames[k];
            }
        }
    }
    // Buttons 11 and up have no key; a single bit past button 10 shows its
    // number, anything else (no button, a damaged word) the dashes.
    const uint32_t bits = static_cast<uint32_t>(bit);
    // The test bits & (bits - 1) == 0 holds only for a word with at most one bit set, and a zero
    // word already fails the greater-than test.
    const bool unnamedButton = bits > static_cast<uint32_t>(GameButton::Button10) && (bits & (bits - 1)) == 0;
    if (unnamedButton) {
        name = &PadButtonLabel;
    }
    // An unnamed button uses the label's glyphs plus two digits.
    const int count = unnamedButton ? PadButtonLabel.count + 2 : name->count;
    // When the text would not fit, nothing is written and start is returned, so a caller starting
    // at 0 gets a count of 0.
    if (start < 0 || start + count > GlyphBufferSize) {
        return start;
    }
    for (int i = 0; i < name->count; i++) {
        GlyphBuffer[start + i] = name->glyph[i];
    }
    if (unnamedButton) {
        // For the bit 1 << 16, countr_zero gives 16 and the button number is 13, drawn as the
        // digits 1 then 3. The highest bit, 31, gives 28, so two digits always suffice.
        const int button = std::countr_zero(bits) - 3;   // 0x10 is button 1
        GlyphBuffer[start + name->count] = DigitGlyphs.glyph[button / 10];
        GlyphBuffer[start + name->count + 1] = DigitGlyphs.glyph[button % 10];
    }
    return start + count;
}

// Returns -1 on the frame the screen leaves for the title, and 0 otherwise.
int UpdateOptionsScreen(int slot)
{
    GameObject& screen = ObjectPool[slot];
    FadeMenuFloor(screen);
    MoveMenuCursor(screen.posY, Row::Exit);
    const int row = screen.posY;
    const bool left = (InputFlags & MenuInput::Left) != 0;
    const bool right = (InputFlags & MenuInput::Right) != 0;
    // When both directions are held, left wins.
    const int step = left ? -1 : (right ? 1 : 0);

    if (IsOncePerPressRow(row)) {
        // The latch is set on the first frame of a press and cleared only once neither direction
        // is held (below), so these rows move one step per press.
        if (step != 0 && PlayerState.directionLatch == 0) {
            PlayerState.directionLatch = 1;
            ApplyOncePerPress(row, step);
        }
    } else if (IsKeyRow(row)) {
        AssignHeldButton(row);
    } else if (row == Row::Exit) {
        if ((InputFlags & MenuInput::Confirm) != 0) {
            LeaveMenuForTitle(slot);
            return -1;
        }
    } else if (step != 0) {
        ApplyHeld(row, step);
    }

    if (!left && !right) {
        PlayerState.directionLatch = 0;
    }
    if ((InputFlags & MenuInput::Confirm) == 0) {
        PlayerState.shotLatch = 0;
    }
    // On a key row, Cancel does not leave the screen, so the cancel button can itself be assigned
    // to a slot.
    if ((InputFlags & MenuInput::Cancel) != 0 && !IsKeyRow(row)) {
        LeaveMenuForTitle(slot);
        return -1;
    }
    return 0;
}

int PaintOptionsScreen(int slot)
{
    const GameObject& screen = ObjectPool[slot];
    const int cursorFont = MenuCursorFont(screen);
    // The cursor's row uses MenuCursorFont and every other row uses font 4.
    auto rowFont = [&](int row) { return screen.posY == row ? cursorFont : 4; };

    PaintMenuBackdrop();
    DrawMenuText(OptionsHeading, 139, 8, 1);
    DrawMenuText(OptionsVolumeHeading, 16, 123, 1);
    DrawMenuText(OptionsKeyHeading, 16, 166, 1);
    for (int row = 0; row < 12; row++) {
        DrawMenuText(OptionsRowLabels[row], 16, RowY[row], rowFont(row));
    }
    DrawMenuText(MenuBackText, 176, 220, rowFont(Row::Exit));

    DrawChoices(ScreenModeChoices, 2, WindowedMode, RowY[Row::Screen]);
    DrawChoices(StereoViewChoices, 3, StereoViewMode, RowY[Row::Stereo]);
    DrawChoices(PitchChoices, 2, PitchInversion, RowY[Row::Pitch]);
    DrawChoices(StickChoices, 2, StickMode, RowY[Row::Stick]);
    DrawChoices(CutInChoices, 3, CutInDetail, RowY[Row::CutIn]);
    DrawChoices(DifficultyChoices, 3, Difficulty, RowY[Row::Difficulty]);

    DrawValueBar(PadDeadZone, 130, RowY[Row::DeadZone]);
    DrawValueBar(MusicVolume, 50, RowY[Row::Music]);
    DrawValueBar(SoundEffectVolume, 50, RowY[Row::Effects]);

    for (int row = Row::ShotKey; row <= Row::PauseKey; row++) {
        // Every row rebuilds its name at GlyphBuffer index 0, so each line is drawn before the
        // next one overwrites the buffer.
        const int count = BuildButtonNameText(KeyConfig[KeySlotOfRow[row - Row::ShotKey]], 0);
        DrawGlyphLine(MenuTextLayer, count, 100, RowY[row], MenuGlyphStep, 0);
    }
    return 0;
}
