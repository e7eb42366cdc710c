// The bosses' names and the name entry's glyph table.
#include "flow/name_texts.h"

#include "flow/end_screen_texts.h"

namespace {

// Full names are centred on the title cards by their length, so each keeps
// the glyph count its card expects. Both forms are drawn in the large font
// as well as the small ones.
struct BossName {
    GlyphText full;
    GlyphText shortForm;   // at most 11 glyphs: the time-record rows
};

constexpr BossName BossNames[20] = {
    {GlyphTextIn(6, ""), GlyphTextIn(6, "")},
    {GlyphTextIn(6, "IRON SENTRY"), GlyphTextIn(6, "IRON SENTRY")},
    {GlyphTextIn(6, "DOVRA"), GlyphTextIn(6, "DOVRA")},
    {GlyphTextIn(6, "FRELL"), GlyphTextIn(6, "FRELL")},
    {GlyphTextIn(6, "GALTEK HIVE"), GlyphTextIn(6, "GALTEK HIVE")},
    {GlyphTextIn(6, "BRISENDOR OF CHAINS"), GlyphTextIn(6, "BRISENDOR")},
    {GlyphTextIn(6, "QUORL THE SEEKER"), GlyphTextIn(6, "QUORL")},
    {GlyphTextIn(6, "HAVIK DUELIST"), GlyphTextIn(6, "HAVIK")},
    {GlyphTextIn(6, "SOLVA TEMPEST"), GlyphTextIn(6, "SOLVA")},
    {GlyphTextIn(6, "TRUMEL WARLORD"), GlyphTextIn(6, "TRUMEL")},
    {GlyphTextIn(6, "OVD THE HOLLOW"), GlyphTextIn(6, "OVD")},
    {GlyphTextIn(6, "WIRRA HUNTER"), GlyphTextIn(6, "WIRRA")},
    {GlyphTextIn(6, "BRAMOL THE ELDER"), GlyphTextIn(6, "BRAMOL")},
    {GlyphTextIn(6, "OSTREL IRONCOIL"), GlyphTextIn(6, "OSTREL")},
    {GlyphTextIn(6, "ZENDRA MIRROR"), GlyphTextIn(6, "ZENDRA")},
    {GlyphTextIn(6, "CASTREL OF DUSK"), GlyphTextIn(6, "CASTREL")},
    {GlyphTextIn(6, "MOK MINELORD"), GlyphTextIn(6, "MOK")},
    {GlyphTextIn(6, "LINVAR CHRONO"), GlyphTextIn(6, "LINVAR")},
    {GlyphTextIn(6, "VELMIR THE LAST"), GlyphTextIn(6, "VELMIR")},
    {GlyphTextIn(6, "KELSBY THE GUIDE"), GlyphTextIn(6, "KELSBY")},
};

// The title cards centre a name of n glyphs at 8 n pixels left of the middle.
constexpr int FullNameLengths[20] = {0, 11, 5, 5, 11, 19, 16, 13, 13, 14, 14, 12, 16, 15, 13, 15, 12, 13, 15, 16};

constexpr bool NamesFit()
{
    for (int c = 1; c < 20; c++) {
        if (BossNames[c].full.count != FullNameLengths[c] || BossNames[c].shortForm.count < 1 ||
            BossNames[c].shortForm.count > 11) {
            return false;
        }
    }
    return true;
}
static_assert(NamesFit());

constexpr bool GlyphTableIsAlphabet(const int (&table)[NameEntryGlyphCount])
{
    if (NameEntryAlphabet.count != NameEntryGlyphCount) {
        return false;
    }
    for (int i = 0; i < NameEntryGlyphCount; i++) {
        if (table[i] != NameEntryAlphabet.glyph[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int BuildBossNameText(int character, int shortForm)
{
    if (character < 1 || character > 19) {
        return 0;
    }
    const BossName& name = BossNames[character];
    return LoadGlyphText(shortForm == 1 ? name.shortForm : name.full);
}

NameEntryStateRecord NameEntryState = {999, {0, 0, 0, 0}, 0, 29};

// Declared extern in the header, so the table keeps its outside name.
constexpr int NameEntryGlyphs[NameEntryGlyphCount] = {
    0,                                                                      // blank
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,   // A-R
    29, 30, 31, 32, 33, 34, 35, 36,                                         // S-Z
    39,                                                                     // .
    57,                                                                     // delete (left arrow)
    52,                                                                     // end
};
static_assert(GlyphTableIsAlphabet(NameEntryGlyphs));
