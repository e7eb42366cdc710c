// The texts of the options screen, the stage select and the replay menu, in
// the glyphs of the font sheets (a glyph the font lacks stops the build).
#pragma once

#include "objects/caption_texts.h"

// Shared by the three screens.
inline constexpr GlyphText MenuBackText = GlyphTextIn(0, "BACK");

// Options: heading, section headings and the row labels (rows 0-11).
inline constexpr GlyphText OptionsHeading = GlyphTextIn(1, "OPTION");
inline constexpr GlyphText OptionsVolumeHeading = GlyphTextIn(1, "VOLUME");
inline constexpr GlyphText OptionsKeyHeading = GlyphTextIn(1, "KEY ASSIGNMENT");
inline constexpr GlyphText OptionsRowLabels[12] = {
    GlyphTextIn(0, "SCREEN MODE"),
    GlyphTextIn(0, "3D VIEW"),
    GlyphTextIn(0, "VERTICAL"),
    GlyphTextIn(0, "STICK"),
    GlyphTextIn(0, "PAD DEADZONE"),
    GlyphTextIn(0, "CUT-IN"),
    GlyphTextIn(0, "DIFFICULTY"),
    GlyphTextIn(0, "BGM"),
    GlyphTextIn(0, "SE"),
    GlyphTextIn(0, "SHOT"),
    GlyphTextIn(0, "AUTO SHOT"),
    GlyphTextIn(0, "PAUSE"),
};

// Choices of the rows that show them, each at its x, in the order of the
// values they stand for.
struct OptionChoice {
    int value;
    int x;
    GlyphText text;
};
inline constexpr OptionChoice ScreenModeChoices[2] = {
    {1, 130, GlyphTextIn(2, "WINDOW")},
    {0, 200, GlyphTextIn(2, "FULL SCREEN")},
};
inline constexpr OptionChoice StereoViewChoices[3] = {
    {0, 130, GlyphTextIn(2, "NONE")},
    {1, 165, GlyphTextIn(2, "CROSS")},
    {2, 207, GlyphTextIn(2, "PARALLEL")},
};
inline constexpr OptionChoice PitchChoices[2] = {
    {0, 130, GlyphTextIn(2, "NORMAL")},
    {1, 179, GlyphTextIn(2, "INVERSE")},
};
inline constexpr OptionChoice StickChoices[2] = {
    {0, 130, GlyphTextIn(2, "DIGITAL")},
    {1, 186, GlyphTextIn(2, "ANALOG")},
};
inline constexpr OptionChoice CutInChoices[3] = {
    {0, 130, GlyphTextIn(2, "OFF")},
    {1, 158, GlyphTextIn(2, "SIMPLE")},
    {2, 207, GlyphTextIn(2, "ON")},
};
inline constexpr OptionChoice DifficultyChoices[3] = {
    {0, 130, GlyphTextIn(2, "EASY")},
    {1, 165, GlyphTextIn(2, "NORMAL")},
    {2, 214, GlyphTextIn(2, "HARD")},
};

// Button names: the keyboard key of each pad button (Space shown as a bar),
// F4 for the pause button, dashes for no button or an unnamed one.
inline constexpr GlyphText ButtonNames[9] = {
    GlyphTextIn(0, "Z"), GlyphTextIn(0, "X"), GlyphTextIn(0, "C"), GlyphTextIn(0, "A"), GlyphTextIn(0, "S"),
    GlyphTextIn(0, "D"), GlyphTextIn(0, "Q"), GlyphTextIn(0, "W"), GlyphTextIn(0, "_"),
};
inline constexpr GlyphText PauseButtonName = GlyphTextIn(0, "F4   ");
inline constexpr GlyphText NoButtonName = GlyphTextIn(0, "------");
// A pad button with no key of its own (11 and up): its number after "PAD ".
inline constexpr GlyphText PadButtonLabel = GlyphTextIn(0, "PAD ");
inline constexpr GlyphText DigitGlyphs = GlyphTextIn(0, "0123456789");

// Stage select.
inline constexpr GlyphText StageSelectHeading = GlyphTextIn(1, "STAGE SELECT");
inline constexpr GlyphText StageRowLabel = GlyphTextIn(0, "STAGE");

// Replay menu.
inline constexpr GlyphText ReplayMenuHeading = GlyphTextIn(1, "REPLAY MENU");
inline constexpr GlyphText ReplaySlotLabel = GlyphTextIn(0, "SLOT");
inline constexpr GlyphText ReplayStageLabel = GlyphTextIn(0, "STAGE");
inline constexpr GlyphText ReplayDateSeparator = GlyphTextIn(0, "/");
inline constexpr GlyphText ReplaySaveHelp = GlyphTextIn(0, "Z: SAVE REPLAY");
inline constexpr GlyphText ReplayLoadHelp = GlyphTextIn(0, "X: LOAD REPLAY");

// The glyph counts the screens are laid out for.
static_assert(MenuBackText.count == 4);
static_assert(OptionsHeading.count == 6 && OptionsVolumeHeading.count == 6 && OptionsKeyHeading.count == 14);
static_assert(OptionsRowLabels[0].count == 11 && OptionsRowLabels[1].count == 7 && OptionsRowLabels[2].count == 8 &&
              OptionsRowLabels[3].count == 5 && OptionsRowLabels[4].count == 12 && OptionsRowLabels[5].count == 6 &&
              OptionsRowLabels[6].count == 10 && OptionsRowLabels[7].count == 3 && OptionsRowLabels[8].count == 2 &&
              OptionsRowLabels[9].count == 4 && OptionsRowLabels[10].count == 9 && OptionsRowLabels[11].count == 5);
static_assert(ScreenModeChoices[0].text.count == 6 && ScreenModeChoices[1].text.count == 11);
static_assert(StereoViewChoices[0].text.count == 4 && StereoViewChoices[1].text.count == 5 &&
              StereoViewChoices[2].text.count == 8);
static_assert(PitchChoices[0].text.count == 6 && PitchChoices[1].text.count == 7);
static_assert(StickChoices[0].text.count == 7 && StickChoices[1].text.count == 6);
static_assert(CutInChoices[0].text.count == 3 && CutInChoices[1].text.count == 6 && CutInChoices[2].text.count == 2);
static_assert(DifficultyChoices[0].text.count == 4 && DifficultyChoices[1].text.count == 6 &&
              DifficultyChoices[2].text.count == 4);
static_assert(PauseButtonName.count == 5 && NoButtonName.count == 6);
// "PAD " and two digits fill the six cells of the no-button text.
static_assert(PadButtonLabel.count + 2 == NoButtonName.count && DigitGlyphs.count == 10);
static_assert(StageSelectHeading.count == 12 && StageRowLabel.count == 5);
static_assert(ReplayMenuHeading.count == 11 && ReplaySlotLabel.count == 4 && ReplayStageLabel.count == 5);
static_assert(ReplaySaveHelp.count == 14 && ReplayLoadHelp.count == 14);
