// Stage 98, the developer build's boss rush: the bosses in the order of their
// home stages, each tuned as at home, with boss 7's mid-stage fight of stage
// 14 between bosses 15 and 16, then the final stage's ending with the
// developer pages.
#include "bosses/timed_attack.h"
#include "flow/epilogue_texts_dev.h"
#include "flow/final_stage_rush.h"
#include "flow/flow_globals.h"
#include "framework/game_loop.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"

namespace {

constexpr int DeveloperRushStage = 98;
constexpr int ExtraFightBringIn = 50;
constexpr int ExtraFight = 51;
constexpr int ExtraFightHomeStage = 14;
constexpr int MidStageBoss7Event = 52;
constexpr int ExtraFightCard = 108;
constexpr int BossCardFrames = 320;

// Entry 19 (state 37) begins the ending; the last entry is never read.
constexpr int BossRushOrderDeveloper[20] = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
                                            21, 23, 25, 27, 29, 50, 31, 33, 35, 37};

constexpr int K = RushKeep;

constexpr RushTuning DeveloperTunings[] = {
    // state, home stage, shot speed, script, first step, phase, attack opened
    {1, 1, K, K, K, K, K},
    {3, 2, K, K, K, K, K},
    {5, 3, K, K, K, K, K},
    {7, 4, 5, K, K, K, K},
    {9, 5, K, K, K, K, K},
    {11, 7, K, K, K, K, K},
    {13, 8, K, K, K, K, K},
    {15, 9, K, K, K, K, K},
    {17, 10, K, K, K, K, K},
    {19, 11, K, K, K, K, K},
    {21, 12, K, K, K, K, K},
    {23, 14, K, K, K, K, K},
    {25, 15, K, K, K, K, K},
    {27, 16, K, K, K, K, K},
    {29, 17, K, K, K, K, K},
    {31, 16, K, 16, 0, K, K},    // the entry that ends in phase 50, as in stage 16
    {33, 17, K, 14, 80, 50, 4},  // the form of stage 17, with the attack its stage opens
    {35, 18, K, K, K, K, K},
};

constexpr FinalStageRun DeveloperRush = {
    BossRushOrderDeveloper, 20, DeveloperRushStage, 0, DeveloperRushStage, DeveloperEpiloguePages,
    DeveloperTunings, static_cast<int>(sizeof DeveloperTunings / sizeof DeveloperTunings[0]),
};

// Boss 7 as stage 14's event brings it in, with the attack the event opens.
void BringInExtraFight(GameObject& controller)
{
    LoadFinalStageGraphics();
    StageSequenceCounter = ExtraFightHomeStage;
    ComputeLevelParameters();
    ForgetEarlierBossLists();
    const int slot = HandleStage14Event(MidStageBoss7Event, 0, 0);
    BossList[0][0] = slot;
    SceneWork[0] = -1;
    SceneWork[1] = -1;
    SceneWork[2] = -1;
    if (slot < 0) {
        return;
    }
    controller.bossSlot = slot;
    StartMusicFadeOut();
    PendingMusicRequest = MusicId::Stage8BossTheme;
    controller.state = ExtraFight;
    controller.countdown = 0;
    const int card = SpawnObject(ObjectKind::TitleCard, 1280, 960, ExtraFightCard);
    if (card >= 0) {
        ObjectPool[card].countdown = BossCardFrames;
    }
}

}  // namespace

int UpdateFinalStageDev(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::StageController);
    if (found == nullptr) {
        return -1;
    }
    GameObject& controller = *found;
    int result = 0;
    switch (controller.state) {
    case ExtraFightBringIn:
    case ExtraFight:
        PulseFinalStageTint(controller);
        if (HitFreezeState > 0) {
            return -1;
        }
        if (controller.state == ExtraFightBringIn) {
            BringInExtraFight(controller);
        } else {
            FightRushBoss(controller, DeveloperRush);
        }
        break;
    default:
        result = RunFinalStage(slot, DeveloperRush);
        break;
    }
    if (result == 0) {
        SkipRushBossOnRequest(controller, DeveloperRushStage);
    }
    return result;
}
