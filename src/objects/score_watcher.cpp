// The score watcher: the score and high score the HUD shows, and the extra
// lives at fixed scores.
#include "flow/flow_globals.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_side.h"
#include "objects/score_watcher.h"

// The score that must be exceeded for each extra life, in order.
const int ExtendThresholds[ExtendCount] = {
    100000,  250000,  450000,  700000,  1000000, 1300000, 1600000, 1900000, 2200000, 2500000,
    2800000, 3100000, 3400000, 3700000, 4000000, 4300000, 4600000, 4900000, 5200000, 5500000,
    6000000, 6500000, 7000000, 7500000, 8000000, 8500000, 9000000, 9500000, 10000000, 11000000,
};

int UpdateScoreWatcher(int slot)
{
    GameObject* watcher = ObjectOfKind(slot, ObjectKind::ScoreWatcher);
    if (watcher == nullptr) {
        return 0;
    }
    const int score = PlayerRecord.score;
    if (watcher->scoreValue < score) {
        watcher->scoreValue = score;
    }
    // After a continue has reset the score, the shown high score falls back
    // to the ranking's best.
    if (Difficulty >= 0 && Difficulty < 4) {
        const int best = RankingScores[Difficulty][0];
        if (best < watcher->scoreValue && watcher->scoreValue != score) {
            watcher->scoreValue = best;
        }
    }
    if (watcher->countdown > 0) {
        watcher->countdown--;
    }
    // At most one extra life a tick, even when the score passed several.
    if (watcher->phase >= 0 && watcher->phase < ExtendCount && ExtendThresholds[watcher->phase] < score) {
        PlayerState.lives++;
        watcher->phase++;
        watcher->countdown = 120;
        PlaySoundEffect(SoundId::Extend, -1, -1, -1, -1);
    }
    watcher->timer = score;
    return 0;
}
