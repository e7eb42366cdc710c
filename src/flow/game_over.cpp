// The game-over screen: after 300 frames, or a key, the run's score goes
// into the ranking and the name entry or the ranking display follows.
#include "flow/end_screens.h"
#include "flow/scene_updates.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"
#include "platform/platform.h"

namespace {

constexpr int GameOverTicks = 300;
constexpr int TableX = 44;
constexpr int TableStartY = 200;

void SetAllLatches()
{
    PlayerState.shotLatch = 1;
    PlayerState.autoShotLatch = 1;
    PlayerState.directionLatch = 1;
}

// The next scene takes the focus; without room for it the program ends.
void HandFocusTo(int kind)
{
    FocusObject = SpawnObject(kind, TableX, TableStartY, 0);
    if (FocusObject < 0) {
        Running = 0;
    }
}

}  // namespace

int UpdateGameOver(int slot)
{
    GameObject* self = ObjectOfKind(slot, ObjectKind::GameOver);
    if (self == nullptr) {
        return 0;
    }
    // A played-back run shows the ranking of its difficulty and leaves it as
    // it was.
    if (ReplayState >= ReplayStateValue::StartPlayback) {
        self->kind = ObjectKind::FreeSlot;
        SetAllLatches();
        HandFocusTo(ObjectKind::RankingDisplay);
        PlayMusicTrack(MusicId::RankingTheme, 1);
        ReplayState = 0;
        return 0;
    }
    if (self->age > GameOverTicks) {
        self->kind = ObjectKind::FreeSlot;
        SetAllLatches();
        const int row = InsertRankingEntry();
        HandFocusTo(row > 6 ? ObjectKind::RankingDisplay : ObjectKind::NameEntry);
        PlayMusicTrack(MusicId::RankingTheme, 1);
        SetPadDeadZone(0x1001, 0.5);
        return 0;
    }
    if (FocusObject == slot && TakeAssignedKeyPress()) {
        self->age = 999;
    }
    return 0;
}
