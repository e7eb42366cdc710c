// The stage controller's routines: entry, intro, timeline, boss phase, clear
// and the move to the next stage, with the variants of stages 9, 10, 14, 16
// and 17.
#include "stages/stage_controller.h"

#include "bosses/boss_fight_frame.h"
#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/input.h"
#include "framework/level_parameters.h"
#include "framework/replay.h"
#include "framework/sound.h"
#include "framework/stage_timeline.h"
#include "objects/depth_order.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "platform/platform.h"
#include "stages/stage_events.h"
#include "stages/stage_music.h"
#include "stages/stage_records.h"
#include "stages/stage_updates.h"

// Index of the next StageTimeline entry; EnterStage sets it to 0 and PlayTimelineEntry keeps it
// within 0 to LastTimelineEntry.
int TimelineCursor = 0;

namespace {

constexpr int LastTimelineEntry = TimelineLength - 1;
// Phases written to both horizon strips: 1 raises them at the start of the timeline, 3 starts
// their sinking, and 4 is the phase HorizonIsDown waits for.
constexpr int StripUp = 1;
constexpr int StripDown = 3;
constexpr int StripIsDown = 4;
// Cap on a stage's no-miss clear count, and the count at which the next stage unlocks.
constexpr int MostClears = 999;
constexpr int UnlockingClears = 5;

void LoadMainTheme(int startIndex)
{
    // Frees the previous theme handle first, so each stage entry holds only one main theme.
    DeleteSoundHandle(MusicHandles[0]);
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    MusicHandles[0] = LoadSoundFile("music\\ZV_main.ogg", 3);
    // Any index outside the start table falls back to start 0; for example, -1 plays from
    // MainThemeStartPositions[0].
    if (startIndex < 0 || startIndex >= MainThemeStartCount) {
        startIndex = 0;
    }
    SetSoundPlayPosition(MainThemeStartPositions[startIndex], MusicHandles[0]);
    // The play position is set before this check, but the stage theme is requested and its loop
    // point set only when the load gave a real handle.
    if (MusicHandles[0] != -1) {
        PendingMusicRequest = MusicId::StageTheme;
        SetSoundLoopStart(MusicLoopPoints[MusicId::StageTheme], MusicHandles[0]);
    }
}

void SetGroundTargets(const int floor[3], const int ceiling[3])
{
    for (int channel = 0; channel < 3; channel++) {
        GroundTints.floorTarget[channel] = floor[channel];
        GroundTints.ceilingTarget[channel] = ceiling[channel];
    }
}

void RequestBossTheme(const StageConstants& constants)
{
    // Fades the current music out and queues the boss theme in its place; a bossCeiling of -1
    // leaves CeilingOn as it is.
    StartMusicFadeOut();
    PendingMusicRequest = constants.bossTheme;
    if (constants.bossCeiling >= 0) {
        CeilingOn = constants.bossCeiling;
    }
}

void SinkHorizon(GameObject& controller)
{
    // Strips go to phase 3 here; the Sinking state then polls HorizonIsDown until both report
    // phase 4.
    SetHorizonStripPhases(StripDown);
    controller.state = ControllerState::Sinking;
}

// Boss phase of the plain pattern, also the second or stage boss's fight.
void RunFinalBossPhase(GameObject& controller, const StageConstants& constants)
{
    // Escalation runs on every boss frame; the stage ends only once no object with a collision
    // class is left, boss and shots included.
    StepBossEscalation(controller, constants);
    if (FieldIsClear()) {
        SinkHorizon(controller);
    }
}

// Entry of the ordinary routines: ground, timeline, theme, then the common
// rest.
void EnterStage(GameObject& controller, const StageConstants& constants)
{
    // The timeline is loaded and the cursor reset before FinishStageEntry, because that call may
    // switch straight to Timeline and the next frame plays entry 0.
    SetGroundTargets(constants.floorTarget, constants.ceilingTarget);
    LoadPlayedStageTimeline(StageNumber);
    TimelineCursor = 0;
    LoadMainTheme(constants.themeStart);
    FinishStageEntry(controller, constants);
}

// Stages 1-5, 7, 8, 11, 12 and 15, and the common ending of the others.
int RunPlainStage(int slot, GameObject& controller, const StageConstants& constants)
{
    // One step per frame; the state field alone carries the routine from frame to frame, and the
    // return is always 0.
    switch (controller.state) {
    case ControllerState::Entry:
        EnterStage(controller, constants);
        break;
    case ControllerState::Intro:
        RunIntroPause(controller, constants);
        break;
    case ControllerState::Timeline: {
        const int result = PlayTimelineEntry();
        // A result other than -1 is the slot the event handler spawned, taken as the boss and kept
        // in bossSlot.
        if (result != -1) {
            controller.bossSlot = result;
            RequestBossTheme(constants);
            controller.state = ControllerState::Boss;
            controller.countdown = 0;
        }
        break;
    }
    case ControllerState::Boss:
        RunFinalBossPhase(controller, constants);
        break;
    case ControllerState::Sinking:
    case ControllerState::Clear:
        // Sinking and Clear share this wait: HorizonIsDown turns the state to Clear once the
        // strips are down, and in Clear it answers true at once.
        if (HorizonIsDown(controller)) {
            ClearStage(slot, controller, constants.nextStage);
        }
        break;
    default:
        break;
    }
    return 0;
}

GameObject* ControllerIn(int slot)
{
    // During a hit freeze no controller is handed out, so each routine returns -1 and its state
    // machine stands still for that frame.
    if (HitFreezeState > 0) {
        return nullptr;
    }
    return ObjectOfKind(slot, ObjectKind::StageController);
}

int UpdatePlainStage(int slot, int stage)
{
    GameObject* controller = ControllerIn(slot);
    if (controller == nullptr) {
        return -1;
    }
    return RunPlainStage(slot, *controller, ConstantsOfStage(stage));
}

// Stages 14, 16 and 17: a mid-stage boss may come before the stage boss.
bool IsStageBoss(int stage, int slot)
{
    // An empty or dead slot is never the stage boss, and stages other than 14, 16 and 17 have none
    // to tell apart.
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return false;
    }
    switch (stage) {
    case 14:
        return object->kind == ObjectKind::Boss12 || object->kind == ObjectKind::Boss12FirstForm;
    case 16:
        return object->kind == ObjectKind::Boss14 || object->kind == ObjectKind::Boss14FirstForm;
    case 17:
        return object->kind == ObjectKind::Boss15 || object->kind == ObjectKind::Boss15FirstForm;
    default:
        return false;
    }
}

int RunMidBossStage(int slot, GameObject& controller, int stage)
{
    const StageConstants& constants = ConstantsOfStage(stage);
    // Only stage 14 slows the scroll during the mid-stage boss and speeds it up again afterwards.
    const bool slowsDown = stage == 14;
    switch (controller.state) {
    case ControllerState::Entry:
        EnterStage(controller, constants);
        if (stage == 14) {
            // Stage 14 alone spawns this effect, tagged with the stage number, scaled 24 times and
            // semi-transparent.
            const int effect = SpawnObject(ObjectKind::StageBoundEffect, 1280, -10400, 500);
            if (IsPoolSlot(effect)) {
                ObjectPool[effect].state = StageNumber;
                ObjectPool[effect].scale = 24.0;
                ObjectPool[effect].alpha = 120;
                ObjectPool[effect].blendMode = 1;
            }
        }
        return 0;
    case ControllerState::Timeline: {
        const int result = PlayTimelineEntry();
        if (result != -1) {
            TakeFirstBossCue(controller, stage, result);
        }
        return 0;
    }
    case ControllerState::Boss:
        // One unit less every tenth frame, down to 0; a forward speed of 20 stops after 200
        // frames.
        if (slowsDown && controller.age % 10 == 0 && ScrollState.forwardSpeed > 0) {
            ScrollState.forwardSpeed -= 1;
        }
        StepBossEscalation(controller, constants);
        if (FieldIsClear()) {
            // The mid-stage boss is beaten once the field is clear; the level parameters are
            // recomputed before the second half of the timeline plays.
            ComputeLevelParameters();
            controller.state = ControllerState::SecondTimeline;
        }
        return 0;
    case ControllerState::SecondTimeline: {
        // The speed climbs back one unit every tenth frame toward the anchorZ that
        // TakeFirstBossCue saved.
        if (slowsDown && controller.age % 10 == 0 && ScrollState.forwardSpeed < controller.anchorZ) {
            ScrollState.forwardSpeed += 1;
        }
        const int result = PlayTimelineEntry();
        if (result != -1) {
            controller.bossSlot = result;
            StartMusicFadeOut();
            PendingMusicRequest = constants.bossTheme;
            // Unlike RequestBossTheme, this path always sets the ceiling off.
            CeilingOn = 0;
            controller.state = ControllerState::StageBoss;
            controller.countdown = 0;
        }
        return 0;
    }
    case ControllerState::StageBoss:
        RunFinalBossPhase(controller, constants);
        return 0;
    case ControllerState::Sinking:
    case ControllerState::Clear:
        if (!HorizonIsDown(controller)) {
            return 0;
        }
        if (stage != 17) {
            ClearStage(slot, controller, constants.nextStage);
            return 0;
        }
        // Stage 17 removes the vanishing-point backdrop by freeing its slot, and resets the timer
        // before starting the next stage; the other stages go through ClearStage.
        if (GameObject* backdrop = ObjectOfKind(SceneWork[3], ObjectKind::VanishingPointSprite)) {
            backdrop->kind = ObjectKind::FreeSlot;
        }
        RecordStageClear(StageNumber);
        StageNumber = constants.nextStage;
        controller.timer = 0;
        StartStage(slot, 0);
        return 0;
    default:
        // Entry is handled above, so only Intro and unknown states reach the plain routine from
        // here.
        return RunPlainStage(slot, controller, constants);
    }
}

// The colours stage 16's ground swings between, every second.
constexpr int PulseColourEven[3] = {255, 100, 57};
constexpr int PulseColourOdd[3] = {255, 188, 100};

void PulseStage16Ground(const GameObject& controller)
{
    // Acts once a second, on ages 0, 60, 120 and so on.
    if (controller.age % 60 != 0) {
        return;
    }
    // Even seconds pick the even colour: age 120 gives 2, so PulseColourEven; age 180 gives 3, so
    // PulseColourOdd.
    const int* colour = (controller.age / 60) % 2 == 0 ? PulseColourEven : PulseColourOdd;
    SetGroundTargets(colour, colour);
    if (GameObject* scroller = ObjectOfKind(GroundScrollerObject, ObjectKind::GroundScroller)) {
        // The scroller gets state 3, the same value stage 9's TurnGroundRed gives it.
        scroller->state = 3;
    }
}

}  // namespace

void TakeFirstBossCue(GameObject& controller, int stage, int result)
{
    controller.bossSlot = result;
    controller.countdown = 0;
    // Boss is the default for a mid-stage boss; the main theme keeps playing.
    controller.state = ControllerState::Boss;
    if (IsStageBoss(stage, result)) {
        // The ceiling stays: only a stage boss after a mid-stage boss takes
        // it away.
        StartMusicFadeOut();
        PendingMusicRequest = ConstantsOfStage(stage).bossTheme;
        // A stage boss or its first form arriving first skips the mid-stage part entirely and goes
        // straight to the final boss phase.
        controller.state = ControllerState::StageBoss;
    }
    if (stage == 14) {
        // Saved so that stage 14 can restore its speed after the mid-stage boss.
        controller.anchorZ = ScrollState.forwardSpeed;
    }
}

void SetHorizonStripPhases(int phase)
{
    // Each strip is touched only while its slot still holds that kind; a strip that is gone is
    // skipped.
    if (GameObject* strip = ObjectOfKind(HorizonStripFarObject, ObjectKind::HorizonStripFar)) {
        strip->phase = phase;
    }
    if (GameObject* strip = ObjectOfKind(HorizonStripNearObject, ObjectKind::HorizonStripNear)) {
        strip->phase = phase;
    }
}

void FinishStageEntry(GameObject& controller, const StageConstants& constants)
{
    SpawnObject(ObjectKind::TitleCard, 1280, 960, StageNumber);
    // A zero pause raises the strips and starts the timeline on the next frame; otherwise Intro
    // counts frames first.
    if (constants.introPause == 0) {
        SetHorizonStripPhases(StripUp);
        controller.state = ControllerState::Timeline;
    } else {
        controller.state = ControllerState::Intro;
        controller.countdown = 0;
    }
    if (VoiceMode == 1) {
        PlaySoundEffect(constants.voice, -1, -1, -1, -1);
    }
}

void RunIntroPause(GameObject& controller, const StageConstants& constants)
{
    // The count rises before the test, so an introPause of N ends on the Nth Intro frame.
    controller.countdown += 1;
    if (controller.countdown < constants.introPause) {
        return;
    }
    SetHorizonStripPhases(StripUp);
    if (constants.introCeiling >= 0) {
        CeilingOn = constants.introCeiling;
    }
    controller.state = ControllerState::Timeline;
}

int PlayTimelineEntry()
{
    // A cursor set out of range from outside starts the timeline over at entry 0.
    if (TimelineCursor < 0 || TimelineCursor > LastTimelineEntry) {
        TimelineCursor = 0;
    }
    const TimelineEntry& entry = StageTimeline[TimelineCursor];
    // Code 0 marks an empty entry: it costs one frame and dispatches nothing.
    if (entry.code == 0) {
        // The cursor never passes the last entry and stays there once it arrives.
        if (TimelineCursor < LastTimelineEntry) {
            TimelineCursor += 1;
        }
        return -1;
    }
    // With no room in the pool nothing of the event could come to be (a
    // boss among it, and with it the end of the stage): the entry waits.
    if (!FreePoolSlotLeft()) {
        return -1;
    }
    const int result = DispatchStageEvent(entry.code, entry.x, entry.y, 0);
    if (TimelineCursor < LastTimelineEntry) {
        TimelineCursor += 1;
    }
    return result;
}

void StepBossEscalation(GameObject& controller, const StageConstants& constants)
{
    // The countdown is passed by address, so the escalation's frame count lives in the controller.
    EscalateLongFight(&controller.countdown, constants.escalationHalve, constants.escalationRaise);
}

bool FieldIsClear()
{
    for (const GameObject& object : ObjectPool) {
        // A free slot never blocks the clear, however its collisionClass was left.
        if (object.kind != ObjectKind::FreeSlot && object.collisionClass != 0) {
            return false;
        }
    }
    return true;
}

bool HorizonIsDown(GameObject& controller)
{
    if (controller.state == ControllerState::Clear) {
        return true;
    }
    // A strip that is gone has nothing left to sink.
    const GameObject* far = ObjectOfKind(HorizonStripFarObject, ObjectKind::HorizonStripFar);
    const GameObject* near = ObjectOfKind(HorizonStripNearObject, ObjectKind::HorizonStripNear);
    // Both strips must report phase 4; with both strips gone, the clear is due at once.
    if ((far != nullptr && far->phase != StripIsDown) || (near != nullptr && near->phase != StripIsDown)) {
        return false;
    }
    controller.state = ControllerState::Clear;
    return true;
}

void ClearStage(int slot, GameObject& controller, int nextStage)
{
    (void)controller;
    // The clear is recorded before StageNumber moves on, so it counts for the stage just finished.
    RecordStageClear(StageNumber);
    StageNumber = nextStage;
    StartStage(slot, 0);
}

int RecordStageClear(int stage)
{
    // Replay playback records nothing; every path returns the index stage - 1.
    if (ReplayState >= ReplayStateValue::StartPlayback) {
        return stage - 1;
    }
    const int index = stage - 1;
    // Only the 20 table indexes count, and only for a stage played without a miss.
    if (index < 0 || index >= 20 || MissInStageFlag != 0) {
        return stage - 1;
    }
    // A negative count marks a locked stage; it is raised to 0 before counting, so its first clear
    // gives 1.
    if (StageNoMissClears[index] < 0) {
        StageNoMissClears[index] = 0;
    }
    if (StageNoMissClears[index] < MostClears) {
        StageNoMissClears[index] += 1;
    }
    // For example, the fifth no-miss clear of stage 3 sets index 2 to 5 and unlocks index 3 by
    // setting it to 0; an index of 18 or higher unlocks nothing.
    if (index < 18 && StageNoMissClears[index] >= UnlockingClears && StageNoMissClears[index + 1] < 0) {
        StageNoMissClears[index + 1] = 0;
    }
    return stage - 1;
}

int UpdateStageController(int slot)
{
    switch (StageNumber) {
    case 2: UpdateStage2(slot); break;
    case 3: UpdateStage3(slot); break;
    case 4: UpdateStage4(slot); break;
    case 5: UpdateStage5(slot); break;
    case 6: UpdateStage6(slot); break;
    case 7: UpdateStage7(slot); break;
    case 8: UpdateStage8(slot); break;
    case 9: UpdateStage9(slot); break;
    case 10: UpdateStage10(slot); break;
    case 11: UpdateStage11(slot); break;
    case 12: UpdateStage12(slot); break;
    case 13: UpdateStage13(slot); break;
    case 14: UpdateStage14(slot); break;
    case 15: UpdateStage15(slot); break;
    case 16: UpdateStage16(slot); break;
    case 17: UpdateStage17(slot); break;
    case 18: UpdateFinalStage(slot); break;
    // The stage 98 routine is used only when DeveloperBuildFlag is 1.
    case 98:
        // Only the developer build has a stage 98; elsewhere it is stage 1's.
        if (DeveloperBuildFlag == 1) {
            UpdateFinalStageDev(slot);
        } else {
            UpdateStage1(slot);
        }
        break;
    case 99: UpdateStaffRoll(slot); break;
    // Any unknown stage number plays stage 1's routine.
    default: UpdateStage1(slot); break;
    }
    return 0;
}

// Stages with no routine of their own share the plain pattern, each with its own constants.
int UpdateStage1(int slot) { return UpdatePlainStage(slot, 1); }
int UpdateStage2(int slot) { return UpdatePlainStage(slot, 2); }
int UpdateStage3(int slot) { return UpdatePlainStage(slot, 3); }
int UpdateStage4(int slot) { return UpdatePlainStage(slot, 4); }
int UpdateStage5(int slot) { return UpdatePlainStage(slot, 5); }
int UpdateStage7(int slot) { return UpdatePlainStage(slot, 7); }
int UpdateStage8(int slot) { return UpdatePlainStage(slot, 8); }
int UpdateStage11(int slot) { return UpdatePlainStage(slot, 11); }
int UpdateStage12(int slot) { return UpdatePlainStage(slot, 12); }
int UpdateStage15(int slot) { return UpdatePlainStage(slot, 15); }

// The boss withdraws in the middle of the fight and is called back later.
int UpdateStage9(int slot)
{
    GameObject* found = ControllerIn(slot);
    if (found == nullptr) {
        return -1;
    }
    GameObject& controller = *found;
    const StageConstants& constants = ConstantsOfStage(9);
    switch (controller.state) {
    case ControllerState::Timeline: {
        const int result = PlayTimelineEntry();
        if (result != -1) {
            controller.bossSlot = result;
            RequestBossTheme(constants);
            controller.state = ControllerState::Boss;
            controller.countdown = 0;
            // The forward speed at the start of the fight is saved so it can be restored while the
            // boss is away.
            controller.anchorZ = ScrollState.forwardSpeed;
        }
        return 0;
    }
    case ControllerState::Boss: {
        // Here the scroll slows only down to 1, never to a standstill.
        if (controller.age % 10 == 0 && ScrollState.forwardSpeed > 1) {
            ScrollState.forwardSpeed -= 1;
        }
        StepBossEscalation(controller, constants);
        // While the first form still holds bossSlot, the controller only escalates.
        if (ObjectOfKind(controller.bossSlot, ObjectKind::Boss8FirstForm) != nullptr) {
            return 0;
        }
        // Only the first form's hand-over names boss 8 there; a fight opened
        // by boss 8 itself, or a hand-over without room, leaves an old slot.
        if (ObjectOfKind(controller.bossSlot, ObjectKind::Boss8) == nullptr &&
            ObjectOfKind(BossList[0][0], ObjectKind::Boss8) != nullptr) {
            controller.bossSlot = BossList[0][0];
        }
        if (const GameObject* boss = ObjectOfKind(controller.bossSlot, ObjectKind::Boss8)) {
            // Phase 99 is boss 8 withdrawing: the level parameters are recomputed and the timeline
            // plays on in Between.
            if (boss->phase == 99) {
                ComputeLevelParameters();
                controller.state = ControllerState::Between;
            }
        } else if (FieldIsClear()) {
            // Neither form is left to withdraw: the fight is over.
            SinkHorizon(controller);
        }
        return 0;
    }
    case ControllerState::Between: {
        if (controller.age % 10 == 0 && ScrollState.forwardSpeed < controller.anchorZ) {
            ScrollState.forwardSpeed += 1;
        }
        // Any result other than -1 ends the wait; stage 9's event 62 returns 999 for this purpose,
        // and the boss it calls back is set to phase 90.
        if (PlayTimelineEntry() != -1) {
            if (GameObject* boss = ObjectOfKind(controller.bossSlot, ObjectKind::Boss8)) {
                boss->phase = 90;
            }
            controller.state = ControllerState::SecondTimeline;
            controller.countdown = 0;
        }
        return 0;
    }
    case ControllerState::SecondTimeline:
        // Once the boss is back, the fight ends like a plain stage's: escalation, then the horizon
        // sinks when the field is clear.
        RunFinalBossPhase(controller, constants);
        return 0;
    default:
        return RunPlainStage(slot, controller, constants);
    }
}

// The boss phase waits for the boss itself; its theme starts with the first
// returning event.
int UpdateStage10(int slot)
{
    GameObject* found = ControllerIn(slot);
    if (found == nullptr) {
        return -1;
    }
    GameObject& controller = *found;
    const StageConstants& constants = ConstantsOfStage(10);
    switch (controller.state) {
    case ControllerState::Timeline: {
        const int result = PlayTimelineEntry();
        if (result != -1) {
            controller.bossSlot = result;
            RequestBossTheme(constants);
            // The first result starts the boss theme but not the boss phase; the timeline keeps
            // playing in Between.
            controller.state = ControllerState::Between;
            controller.countdown = 0;
        }
        return 0;
    }
    case ControllerState::Between: {
        const int result = PlayTimelineEntry();
        // Only a result whose slot holds Boss9 opens the boss phase; other results are passed
        // over.
        if (result != -1 && ObjectOfKind(result, ObjectKind::Boss9) != nullptr) {
            controller.bossSlot = result;
            controller.state = ControllerState::Boss;
            controller.countdown = 0;
        }
        return 0;
    }
    default:
        return RunPlainStage(slot, controller, constants);
    }
}

int UpdateStage14(int slot)
{
    GameObject* controller = ControllerIn(slot);
    if (controller == nullptr) {
        return -1;
    }
    return RunMidBossStage(slot, *controller, 14);
}

int UpdateStage16(int slot)
{
    // The ground pulses through freezes and every state.
    if (const GameObject* controller = ObjectOfKind(slot, ObjectKind::StageController)) {
        PulseStage16Ground(*controller);
    }
    GameObject* controller = ControllerIn(slot);
    if (controller == nullptr) {
        return -1;
    }
    return RunMidBossStage(slot, *controller, 16);
}

int UpdateStage17(int slot)
{
    GameObject* controller = ControllerIn(slot);
    if (controller == nullptr) {
        return -1;
    }
    return RunMidBossStage(slot, *controller, 17);
}
