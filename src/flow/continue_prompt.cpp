// The continue prompt: ten seconds to take another three lives at the cost
// of the score, each cancel press a second less.
#include <cstdint>

#include "flow/scene_updates.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"

namespace {

constexpr int ConfirmBit = 0x10;
constexpr int CancelBit = 0x20;
constexpr int TicksPerSecond = 60;
constexpr int LivesAfterContinue = 3;

}  // namespace

int UpdateContinuePrompt(int slot)
{
    GameObject* self = ObjectOfKind(slot, ObjectKind::ContinuePrompt);
    // Does nothing unless the slot holds a continue prompt that has the focus, so the countdown
    // pauses while another object holds it.
    if (self == nullptr || FocusObject != slot) {
        return 0;
    }
    // Confirm counts only as a fresh press: shotLatch 0 means the button was released since it
    // last acted, and setting the latch below keeps the same hold from acting again.
    if ((InputFlags & ConfirmBit) != 0 && PlayerState.shotLatch == 0) {
        PlayerState.lives = LivesAfterContinue;
        PlayerRecord.score = 0;
        // Extra lives are earned again from the first threshold.
        if (GameObject* watcher = ObjectOfKind(ScoreWatcherObject, ObjectKind::ScoreWatcher)) {
            watcher->phase = 0;
        }
        PlayerState.continues--;
        FocusObject = SavedFocusObject;
        self->kind = ObjectKind::FreeSlot;
        PlayerState.shotLatch = 1;
        return 0;
    }
    // Widened to 64 bits so a cancel and the tick can take it below zero without overflow: 30
    // ticks left plus a cancel gives 30 - 60 - 1 = -31, stored as 0, which ends the prompt this
    // frame.
    int64_t timer = self->timer;
    if ((InputFlags & CancelBit) != 0 && PlayerState.autoShotLatch == 0) {
        timer -= TicksPerSecond;
        PlayerState.autoShotLatch = 1;
    }
    timer--;
    self->timer = timer > 0 ? static_cast<int>(timer) : 0;
    if (timer > 0) {
        // Latches reopen only on release, and only while the countdown still runs.
        if ((InputFlags & ConfirmBit) == 0) {
            PlayerState.shotLatch = 0;
        }
        if ((InputFlags & CancelBit) == 0) {
            PlayerState.autoShotLatch = 0;
        }
        return 0;
    }
    FocusObject = SpawnObject(ObjectKind::GameOver, 1280, -640, 0);
    // A negative slot means no game-over object could be spawned, so Running is cleared instead.
    if (FocusObject < 0) {
        Running = 0;
    }
    self->kind = ObjectKind::FreeSlot;
    // All three latches are closed so buttons still held do not act as new presses on whatever
    // takes the focus next.
    PlayerState.shotLatch = 1;
    PlayerState.autoShotLatch = 1;
    PlayerState.directionLatch = 1;
    return 0;
}
