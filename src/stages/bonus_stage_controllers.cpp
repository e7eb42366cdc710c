// The controllers of the bonus stages 6 and 13: a guide mount, the bonus
// theme, and the item tally in place of a boss.
#include "flow/developer_build.h"
#include "flow/flow_globals.h"
#include "flow/title.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/sound.h"
#include "framework/stage_timeline.h"
#include "objects/depth_order.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_shots.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "platform/platform.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"

namespace {

constexpr int GuidePattern = 49;
constexpr int PlaybackDarkenAge = 3000;
constexpr int PlaybackEndAge = 3060;
constexpr int DistancePerEntry = 15;
constexpr int RelativeEventBase = 50;

void LoadBonusTheme()
{
    DeleteSoundHandle(MusicHandles[0]);
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    MusicHandles[0] = LoadSoundFile("music\\ZV_bonus.ogg", 3);
    SetSoundPlayPosition(0, MusicHandles[0]);
    if (MusicHandles[0] == -1) {
        return;
    }
    PendingMusicRequest = MusicId::BonusTheme;
    SetSoundLoopStart(MusicLoopPoints[MusicId::BonusTheme], MusicHandles[0]);
    if (ReplayState < ReplayStateValue::StartPlayback) {
        MusicUnlocked[MusicId::BonusTheme] = 1;
    }
}

// False while there is no player to put on the ground.
bool EnterBonusStage(GameObject& controller, int stage)
{
    GameObject* player = ObjectOfKind(FocusObject, ObjectKind::PlayerShip);
    if (player == nullptr) {
        return false;
    }
    player->state = 6;
    player->countdown = 0;
    player->hitMode = 0;
    player->velY = 0;

    const StageConstants& constants = ConstantsOfStage(stage);
    for (int channel = 0; channel < 3; channel++) {
        GroundTints.floorTarget[channel] = constants.floorTarget[channel];
        GroundTints.ceilingTarget[channel] = constants.ceilingTarget[channel];
    }
    LoadPlayedStageTimeline(StageNumber);
    TimelineCursor = 0;
    LoadBonusTheme();
    SpawnObject(ObjectKind::TitleCard, 1280, 960, StageNumber);

    int mount = -1;
    if (stage == 6) {
        mount = SpawnObject(ObjectKind::FlyingMount, 1280, 960, SpawnDepth);
    } else {
        mount = SpawnObject(ObjectKind::GroundVehicle, 1280, 1920 - KindHeight(ObjectKind::GroundVehicle) / 2,
                            SpawnDepth);
    }
    // Without a mount the word must not keep naming an object of the stage
    // before, which the player's jump would take for its mount.
    SceneWork[0] = -1;
    if (IsPoolSlot(mount)) {
        ObjectPool[mount].stepTimer = 1;
        ObjectPool[mount].scriptPattern = GuidePattern;
        ObjectPool[mount].scriptStep = stage == 6 ? -1 : 59;
        SceneWork[0] = mount;
    }
    for (int word = 1; word <= 4; word++) {
        SceneWork[word] = 0;
    }
    if (stage == 13) {
        // An anchor left from an earlier run would place the first relative
        // entries from whatever now holds its slot.
        controller.anchorZ = -1;
        SceneWork[30] = -1;
        SceneWork[31] = -1;
        SceneWork[32] = -1;
        SceneWork[40] = 0;
    }
    controller.state = ControllerState::Intro;
    controller.countdown = 0;
    if (VoiceMode == 1) {
        PlaySoundEffect(SoundId::VoiceStageStart, -1, -1, -1, -1);
    }
    return true;
}

// A played-back run leaves a bonus stage for the title after a fixed time.
// True when the controller has gone.
bool EndPlaybackByTime(int slot, GameObject& controller)
{
    if (DeveloperBuildFlag != 0 || ReplayState < ReplayStateValue::StartPlayback) {
        return false;
    }
    if (controller.age == PlaybackDarkenAge) {
        SpawnObject(ObjectKind::ScreenFade, 0, 4, 240);
    }
    if (controller.age <= PlaybackEndAge) {
        return false;
    }
    DeleteAllImages();
    ResetAllObjectsExcept(slot);
    ResetPlayerShots();
    PlayMusicTrack(MusicId::Stop, 1);
    GoToTitle(1);
    controller.kind = ObjectKind::FreeSlot;
    return true;
}

void BeginTally(GameObject& controller, int tally)
{
    controller.bossSlot = tally;
    controller.state = ControllerState::Boss;
    controller.countdown = 0;
}

// Reads the entries the distance passes this frame: the tally's slot once
// it came, else -1.
int PlayDistanceTimeline(GameObject& controller)
{
    const int forward = ScrollState.forwardSpeed;
    int tally = -1;
    int travelledThisFrame = forward;
    for (int step = 0; step < forward; step++) {
        const int64_t travelled = static_cast<int64_t>(controller.posZ) + step;
        if (travelled < 0 || travelled % DistancePerEntry != 0) {
            continue;
        }
        const int64_t entryIndex = travelled / DistancePerEntry;
        TimelineCursor = entryIndex >= TimelineLength ? TimelineLength : static_cast<int>(entryIndex);
        if (entryIndex >= TimelineLength) {
            break;
        }
        const TimelineEntry& entry = StageTimeline[entryIndex];
        // Codes below 1 name no event, absolute or relative.
        if (entry.code < 1) {
            continue;
        }
        // With no room in the pool the entry (the tally among them, and with
        // it the end of the stage) would be lost: the distance stops short of
        // it and it is read again next frame.
        if (!FreePoolSlotLeft()) {
            travelledThisFrame = step;
            break;
        }
        const int depth = SpawnDepth - forward + step;
        // Positions from the file or from an anchor far away wrap in 32 bits.
        int result = -1;
        if (entry.code <= RelativeEventBase) {
            result = DispatchStageEvent(entry.code, WrapWord(8 * int64_t{entry.x} - 1280),
                                        WrapWord(8 * int64_t{entry.y} - 960), depth);
        } else if (IsPoolSlot(controller.anchorZ)) {
            // An anchor that is gone (collected, freed, or its slot taken by
            // something else) places the entry as if relative to nothing:
            // from the world's origin.
            int64_t anchorX = 0;
            int64_t anchorY = 0;
            if (const GameObject* gate = ObjectOfKind(controller.anchorZ, ObjectKind::RampGate)) {
                anchorX = int64_t{gate->posX} + KindWidth(ObjectKind::RampGate) / 2;
                anchorY = gate->posY;
            } else if (const GameObject* item = ObjectOfKind(controller.anchorZ, ObjectKind::BonusItem)) {
                anchorX = item->posX;
                anchorY = item->posY;
            }
            result = DispatchStageEvent(entry.code - RelativeEventBase, WrapWord(anchorX + 8 * int64_t{entry.x} - 2560),
                                        WrapWord(anchorY + 8 * int64_t{entry.y} - 1920), depth);
        }
        if (result == -1) {
            continue;
        }
        if (ObjectOfKind(result, ObjectKind::BonusTally) != nullptr) {
            tally = result;
            break;
        }
        controller.anchorZ = result;
    }
    controller.posZ = static_cast<int>(static_cast<int64_t>(controller.posZ) + travelledThisFrame);
    return tally;
}

int UpdateBonusStage(int slot, int stage)
{
    if (HitFreezeState > 0) {
        return -1;
    }
    GameObject* found = ObjectOfKind(slot, ObjectKind::StageController);
    if (found == nullptr) {
        return -1;
    }
    GameObject& controller = *found;
    const StageConstants& constants = ConstantsOfStage(stage);
    switch (controller.state) {
    case ControllerState::Entry:
        return EnterBonusStage(controller, stage) ? 0 : -1;
    case ControllerState::Intro:
        RunIntroPause(controller, constants);
        if (stage == 13 && controller.state == ControllerState::Timeline) {
            controller.posX = 0;
            controller.posY = 0;
            controller.posZ = 0;
        }
        return 0;
    case ControllerState::Timeline: {
        if (EndPlaybackByTime(slot, controller)) {
            return -1;
        }
        if (stage == 6) {
            const int result = PlayTimelineEntry();
            if (result != -1) {
                BeginTally(controller, result);
            }
        } else {
            const int tally = PlayDistanceTimeline(controller);
            if (tally != -1) {
                BeginTally(controller, tally);
            }
        }
        return 0;
    }
    case ControllerState::Boss:
        StepBossEscalation(controller, constants);
        if (FieldIsClear()) {
            SetHorizonStripPhases(3);
            controller.state = ControllerState::Sinking;
        }
        return 0;
    case ControllerState::Sinking:
    case ControllerState::Clear:
        if (HorizonIsDown(controller)) {
            ClearStage(slot, controller, constants.nextStage);
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace

int UpdateStage6(int slot) { return UpdateBonusStage(slot, 6); }
int UpdateStage13(int slot) { return UpdateBonusStage(slot, 13); }
