// The ranking: inserting a finished run's score and the ranking display that
// ends every run.
#include "flow/end_screens.h"
#include "flow/flow_globals.h"
#include "flow/name_texts.h"
#include "flow/scene_updates.h"
#include "flow/title.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_shots.h"
#include "platform/platform.h"

namespace {

// This is the same 999 that NameEntryState.rankedRow starts with, meaning no row is being named.
constexpr int NotRanked = 999;
constexpr int RankingScreenTicks = 600;
// The display's posY moves up one unit per update until it reaches this row.
constexpr int TableTop = 49;

// The latch of each of the three assigned buttons.
int* const AssignedKeyLatches[3] = {&PlayerState.shotLatch, &PlayerState.autoShotLatch,
                                    &PlayerState.directionLatch};

}  // namespace

// A slot holding 0 (no key) never counts as held.
bool AssignedKeyHeld(int button)
{
    return KeyConfig[button] != 0 && (InputFlags & KeyConfig[button]) != 0;
}

// Returns true when any of the three buttons goes from released to held during this call. Each
// latch is cleared again once its button is released.
bool TakeAssignedKeyPress()
{
    bool pressed = false;
    for (int button = 0; button < 3; button++) {
        int& latch = *AssignedKeyLatches[button];
        if (!AssignedKeyHeld(button)) {
            latch = 0;
        } else if (latch == 0) {
            latch = 1;
            pressed = true;
        }
    }
    return pressed;
}

int InsertRankingEntry()
{
    NameEntryState.rankedRow = NotRanked;
    // A difficulty read from a damaged settings file has no table.
    const int d = Difficulty;
    if (d < 0 || d >= 4) {
        return NotRanked;
    }
    const int score = PlayerRecord.score;
    int* scores = RankingScores[d];
    // A score that only equals the lowest entry is not ranked.
    if (scores[RankingEntries - 1] >= score) {
        return NotRanked;
    }
    // All three latches are set so that buttons still held from the run do not count as a fresh
    // press on the next screen.
    PlayerState.shotLatch = 1;
    PlayerState.autoShotLatch = 1;
    PlayerState.directionLatch = 1;

    int r = RankingEntries - 1;
    scores[r] = score;
    // Passes strictly lower scores only: an equal older score stays above.
    while (r > 0 && scores[r] > scores[r - 1]) {
        scores[r] = scores[r - 1];
        RankingStages[d][r] = RankingStages[d][r - 1];
        for (int i = 0; i < 3; i++) {
            RankingNames[d][r][i] = RankingNames[d][r - 1][i];
        }
        r--;
        scores[r] = score;
    }
    // The new row gets the current stage counter and a blank three-glyph name; the cursor starts
    // on the last glyph, end.
    RankingStages[d][r] = StageSequenceCounter;
    for (int i = 0; i < 3; i++) {
        RankingNames[d][r][i] = 0;
    }
    NameEntryState.spare1to4[0] = NameEntryState.spare1to4[1] = 0;
    NameEntryState.spare1to4[2] = NameEntryState.spare1to4[3] = 0;
    NameEntryState.glyphsEntered = 0;
    NameEntryState.cursor = NameEntryGlyphCount - 1;
    NameEntryState.rankedRow = r;
    return r;
}

int UpdateRankingDisplay(int slot)
{
    GameObject* self = ObjectOfKind(slot, ObjectKind::RankingDisplay);
    if (self == nullptr) {
        return 0;
    }
    // Runs after 600 ticks, or on the next update once a key press has set age to 999. It clears
    // the scene, sends the game back to the title, then frees this display's own slot.
    if (self->age > RankingScreenTicks) {
        DeleteAllImages();
        ResetAllObjectsExcept(slot);
        ResetPlayerShots();
        PlayMusicTrack(MusicId::Stop, 1);
        GoToTitle(1);
        self->kind = ObjectKind::FreeSlot;
        return 0;
    }
    if (self->posY > TableTop) {
        self->posY--;
    }
    // Only the object holding focus reacts to key presses.
    if (FocusObject == slot && TakeAssignedKeyPress()) {
        self->age = 999;
    }
    return 0;
}
