// The tally that ends a bonus stage: the collected items become score one a
// tick, and a stage without a missed item earns a bonus and an extra life.
#include "flow/flow_globals.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_side.h"
#include "objects/shared_tables.h"
#include "objects/word_arithmetic.h"

namespace {

// The score is a 32-bit word that wraps, as everywhere else it is added to.
void AddToScore(int points)
{
    PlayerRecord.score = WrapWord(static_cast<int64_t>(PlayerRecord.score) + points);
}

// SceneWork[1..3] count the collected items of types 0..2; [4] the items
// placed and never collected.
constexpr int MissedItems = 4;

// Takes one item of the counter into the score; false once it is empty.
bool CountOneItem(int counter, int points)
{
    if (SceneWork[counter] <= 0) {
        return false;
    }
    SceneWork[counter]--;
    AddToScore(points);
    PlaySoundEffect(SoundId::TallyCount, -1, -1, -1, -1);
    return true;
}

}  // namespace

int UpdateBonusTally(int slot)
{
    GameObject* tally = ObjectOfKind(slot, ObjectKind::BonusTally);
    if (tally == nullptr) {
        return 0;
    }
    switch (tally->phase) {
    case 0:
        if (tally->age > 120) {
            tally->phase = 1;
        }
        break;
    case 1:
        if (!CountOneItem(1, 100)) {
            tally->phase = 2;
        }
        break;
    case 2:
        if (!CountOneItem(2, 1000)) {
            tally->phase = 3;
        }
        break;
    case 3:
        if (!CountOneItem(3, 10000)) {
            tally->phase = 4;
            tally->age = 0;
        }
        break;
    case 4:
        if (tally->age <= 150) {
            break;
        }
        if (SceneWork[MissedItems] == 0) {
            tally->phase = 9;
            tally->age = 0;
            PlaySoundEffect(SoundId::TallyPerfect, -1, -1, -1, -1);
            AddToScore(100000);
            PlayerState.lives++;
            GameObject* watcher = ObjectOfKind(ScoreWatcherObject, ObjectKind::ScoreWatcher);
            if (watcher != nullptr) {
                watcher->countdown = 120;
            }
            PlaySoundEffect(SoundId::Extend, -1, -1, -1, -1);
        } else {
            tally->kind = ObjectKind::FreeSlot;
            MissInStageFlag = 1;
        }
        break;
    case 9:
        if (tally->age > 180) {
            tally->kind = ObjectKind::FreeSlot;
        }
        break;
    default:
        break;
    }
    return 0;
}
