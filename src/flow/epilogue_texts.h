// The two epilogue pages the ending types out: plain text in the markup of
// ParseMarkupText ("@d" selects font d, "@ " ends the text), wrapped by the
// text box after every 34 glyphs, so every line is padded with spaces. The
// layout is checked when the game is compiled: the fonts and lengths of the
// runs, the characters the pages may hold, that every glyph has a picture in
// its font, and that no word is cut at a line's end.
#pragma once

#include "objects/caption_texts.h"

inline constexpr int EpilogueCharsPerLine = 34;
inline constexpr int EpilogueCharStep = 8;    // pixels
inline constexpr int EpilogueLineStep = 12;   // pixels
inline constexpr int EpiloguePageCount = 2;

// Page 1: the heading in font 4 after an indent in font 0, the narration in
// font 3, the heroine's words in font 1 on a line of their own.
inline constexpr char EpiloguePage1[] =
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
    "      ]IS IT REALLY OVER NOW?]    "
    "@3"
    "SHE ASKED THE QUIET WIND.         "
    "NO ANSWER CAME; ONLY THE HUM OF   "
    "HER ENGINE AND THE FIRST WARM     "
    "LIGHT OF DAWN OVER THE FIELDS.    "
    "SHE TURNED FOR HOME.        "
    "@ ";

// Page 2: narration, the heroine's words over a line and a half, narration.
inline constexpr char EpiloguePage2[] =
    "@3"
    "THE OLD ROADS WERE STILL THERE.   "
    "AT THE END OF ONE A GROUND CAR    "
    "WAITED FOR HER IN THE MORNING SUN."
    "@1"
    "]I HAVE SEEN ENOUGH OF THE SKY    "
    "FOR A WHILE. TAKE ME HOME]"
    "@3"
    "        "
    "SO THE HEROINE OF EIGHTEEN SKIES  "
    "RODE AWAY ALONG THE GROUND. HER   "
    "WINGS WERE FOLDED AND BEHIND HER  "
    "THE HORIZON SANK INTO A CALM AND  "
    "CLOUDLESS BLUE.                   "
    "WILL THE SKY CALL FOR HER AGAIN?  "
    "PERHAPS. BUT FOR NOW THE WORLD IS "
    "AT PEACE; AND KELSBY CAN REST.    "
    "     THANK YOU FOR PLAYING."
    "@ ";

inline constexpr const char* EpiloguePages[EpiloguePageCount] = {EpiloguePage1, EpiloguePage2};
inline constexpr int EpiloguePageGlyphs[EpiloguePageCount] = {470, 469};

// One stretch of glyphs in one font.
struct EpilogueRun {
    int font;
    int glyphs;
};

consteval bool IsEpilogueCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || c == ' ' || c == '.' || c == '?' || c == ';' || c == ']';
}

consteval bool IsEpilogueLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Walks the markup as ParseMarkupText reads it and fails the build where the
// page is not laid out as the runs say.
template <int RunCount>
consteval bool EpiloguePageIsLaidOut(const char* text, const EpilogueRun (&runs)[RunCount])
{
    int font = 0;
    int run = 0;
    int inRun = 0;
    int glyphs = 0;
    char previous = ' ';
    for (int i = 0;; i++) {
        const char c = text[i];
        if (c == '\0') {
            throw "the page does not end with the end code";
        }
        if (c == '@') {
            const char code = text[i + 1];
            if (inRun > 0) {
                if (run >= RunCount || runs[run].font != font || runs[run].glyphs != inRun) {
                    throw "a run of the page has another font or length";
                }
                run++;
            }
            inRun = 0;
            if (code == ' ') {
                if (text[i + 2] != '\0' || run != RunCount) {
                    throw "the page ends elsewhere than after its last run";
                }
                return true;
            }
            if (code < '0' || code > '9') {
                throw "a font code names no font";
            }
            font = code - '0';
            i++;
            continue;
        }
        if (!IsEpilogueCharacter(c)) {
            throw "the pages hold capitals, spaces and . ? ; ] only";
        }
        if (!FontHasGlyph(font, SheetGlyphOf(c))) {
            throw "the font has no picture for this glyph";
        }
        if (glyphs > 0 && glyphs % EpilogueCharsPerLine == 0 && IsEpilogueLetter(previous) &&
            IsEpilogueLetter(c)) {
            throw "a word is cut at the end of a line";
        }
        previous = c;
        inRun++;
        glyphs++;
    }
}

inline constexpr EpilogueRun EpiloguePage1Runs[] = {{0, 6}, {4, 62}, {3, 204}, {1, 34}, {3, 164}};
inline constexpr EpilogueRun EpiloguePage2Runs[] = {{3, 102}, {1, 60}, {3, 307}};

static_assert(EpiloguePageIsLaidOut(EpiloguePage1, EpiloguePage1Runs));
static_assert(EpiloguePageIsLaidOut(EpiloguePage2, EpiloguePage2Runs));
static_assert(sizeof EpiloguePage1 - 1 == 480 && sizeof EpiloguePage2 - 1 == 477);
static_assert(6 + 62 + 204 + 34 + 164 == EpiloguePageGlyphs[0] && 102 + 60 + 307 == EpiloguePageGlyphs[1]);
static_assert(EpiloguePageGlyphs[0] < TextBoxCapacity && EpiloguePageGlyphs[1] < TextBoxCapacity);
