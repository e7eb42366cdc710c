// The developer rush's epilogue: the played pages with other words for the
// heroine on page 1, where she has met one boss more.
#pragma once

#include "flow/epilogue_texts.h"

inline constexpr char DeveloperEpiloguePage1[] =
    "      "
    "@4"
    " THE LONG FLIGHT HOME       "
    "  EIGHTEEN SKIES AND ONE HEROINE  "
    "@3"
    "THE LAST SHADOW FELL FROM THE SKY "
    "AND THE STORM THAT HAD HUNG OVER  "
    "THE WORLD BROKE AT LAST. THROUGH  "
    "EIGHTEEN STAGES OF FIRE AND ICE   "
    "AND GLASS KELSBY HAD FLOWN INTO   "
    "THE DEPTH. NOW THE SKY WAS STILL. "
    "@1"
    "   ]HAVE I MET EVERY ONE NOW.]    "
    "@3"
    "SHE ASKED THE QUIET WIND.         "
    "NO ANSWER CAME; ONLY THE HUM OF   "
    "HER ENGINE AND THE FIRST WARM     "
    "LIGHT OF DAWN OVER THE FIELDS.    "
    "SHE TURNED FOR HOME.        "
    "@ ";

inline constexpr const char* DeveloperEpiloguePages[EpiloguePageCount] = {DeveloperEpiloguePage1, EpiloguePage2};

// The first and one past the last character where two pages of equal length
// differ.
struct TextDifference {
    int first;
    int end;
};

consteval TextDifference DifferenceOf(const char* a, const char* b)
{
    TextDifference difference = {-1, -1};
    for (int i = 0; a[i] != '\0' || b[i] != '\0'; i++) {
        if (a[i] == '\0' || b[i] == '\0') {
            throw "the pages differ in length";
        }
        if (a[i] != b[i]) {
            if (difference.first < 0) {
                difference.first = i;
            }
            difference.end = i + 1;
        }
    }
    return difference;
}

// Where the heroine's line of page 1 sits in the text: after the indent, the
// heading and the narration with their two codes, and its own code.
inline constexpr int HeroineLineStart = 6 + 2 + 62 + 2 + 204 + 2;
inline constexpr int HeroineLineLength = 34;
inline constexpr TextDifference DeveloperPage1Change = DifferenceOf(DeveloperEpiloguePage1, EpiloguePage1);

static_assert(EpiloguePageIsLaidOut(DeveloperEpiloguePage1, EpiloguePage1Runs));
static_assert(sizeof DeveloperEpiloguePage1 == sizeof EpiloguePage1);
static_assert(DeveloperPage1Change.end - DeveloperPage1Change.first == 26);
static_assert(DeveloperPage1Change.first >= HeroineLineStart &&
              DeveloperPage1Change.end <= HeroineLineStart + HeroineLineLength);
