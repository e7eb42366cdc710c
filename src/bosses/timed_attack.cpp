/*
 * Runs the clock of a boss's timed attack through the single object found at AttackTimerObject.
 * StartTimedAttack loads the limit and stores the boss and attack. UpdateAttackTimer counts the
 * limit down and the elapsed frames up every frame. CaptureTimedAttack or FailTimedAttack then
 * ends the attack by writing a result into phase with a 240-frame countdown. A capture outside
 * replay playback keeps the best elapsed time in TimeRecords and pays a bonus that grows with the
 * whole seconds left. LaunchCutInPortrait stands apart: it sends a portrait across the screen from
 * one of eight edge points.
 */
#include "bosses/timed_attack.h"

#include <cstdint>

#include "bosses/boss_updates.h"
#include "bosses/time_records.h"
#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

// Each row is a boss and each column an attack. StartTimedAttack turns an entry into frames, so
// boss 2 attack 0 (7) on Difficulty 0 gives (7 + 8 - 0) * 60 = 900.
const int AttackTimeTable[AttackTimeBossRows][AttackTimeColumns] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 16, 0, 0, 0, 0, 0, 0},
    {7, 4, 6, 5, 0, 0, 0, 0},
    {13, 7, 4, 10, 0, 0, 0, 0},
    {15, 6, 20, 4, 0, 0, 0, 0},
    {20, 3, 4, 6, 0, 0, 0, 0},
    {9, 3, 5, 20, 8, 7, 0, 0},
    {12, 3, 9, 3, 8, 4, 0, 0},
    {19, 2, 6, 10, 15, 12, 10, 0},
    {0, 5, 8, 8, 0, 0, 0, 0},
    {11, 5, 9, 30, 0, 0, 0, 0},
    {24, 8, 9, 25, 0, 0, 0, 0},
    {27, 7, 16, 8, 0, 0, 0, 0},
    {30, 5, 17, 22, 0, 0, 0, 0},
    {22, 5, 7, 15, 0, 0, 0, 0},
    {36, 5, 20, 14, 0, 0, 0, 0},
    {0, 4, 8, 4, 15, 0, 0, 0},
    {0, 11, 8, 10, 9, 5, 0, 0},
    {0, 8, 17, 9, 10, 10, 10, 30},
    {0, 0, 0, 0, 0, 0, 0, 0},
};

namespace {

constexpr int ResultFrames = 240;

GameObject* AttackTimer()
{
    return ObjectOfKind(AttackTimerObject, ObjectKind::AttackTimer);
}

void ShowResult(GameObject& timer, int result, int startY, int slideSpeed)
{
    timer.phase = result;
    timer.countdown = ResultFrames;
    timer.alpha = 0;
    timer.posY = startY;
    timer.velY = slideSpeed;
}

}  // namespace

void StartTimedAttack(int boss, int attack)
{
    GameObject* timer = AttackTimer();
    if (timer == nullptr || boss < 0 || boss >= AttackTimeBossRows || attack < 0 || attack >= AttackTimeColumns) {
        return;
    }
    timer->timer = (AttackTimeTable[boss][attack] + 8 - Difficulty) * 60;
    timer->anchorX = 0;
    timer->anchorY = boss;
    timer->anchorZ = attack;
}

int CaptureBonusForFramesLeft(int framesLeft)
{
    if (framesLeft < 1) {
        return 0;
    }
    // One step per started second: 150 frames left gives n = 3 and 1000 * 3 * 4 / 2 = 6000, and 1
    // frame left gives 1000. It is worked in 64 bits before wrapping.
    const int64_t n = framesLeft / 60 + 1;
    return WrapWord(1000 * n * (n + 1) / 2);
}

void CaptureTimedAttack()
{
    GameObject* timer = AttackTimer();
    if (timer == nullptr) {
        return;
    }
    // The boss and attack words are read back from the object: a damaged word
    // must not index outside the records.
    const bool recordable = Difficulty >= 0 && Difficulty < 4 && timer->anchorY >= 0 &&
                            timer->anchorY < AttackTimeBossRows && timer->anchorZ >= 0 &&
                            timer->anchorZ < AttackTimeColumns;
    // A failed attack (-1) and replay playback leave the record alone. The time is written when
    // there is no record yet (0) or when the new one is shorter.
    if (timer->timer != -1 && ReplayState < ReplayStateValue::StartPlayback && recordable) {
        int& record = TimeRecords[Difficulty][timer->anchorY][timer->anchorZ];
        if (record <= 0 || record > timer->anchorX) {
            record = timer->anchorX;
        }
    }
    if (timer->timer >= 1) {
        const int bonus = CaptureBonusForFramesLeft(timer->timer);
        PlayerRecord.score = WrapWord(int64_t{PlayerRecord.score} + bonus);
        timer->timer = 0;
        ShowResult(*timer, bonus, 408, -4);
    }
}

void FailTimedAttack()
{
    GameObject* timer = AttackTimer();
    // A clock already at 0 or -1 is not failed again, so a captured or timed-out attack keeps its
    // result.
    if (timer == nullptr || timer->timer < 1) {
        return;
    }
    timer->timer = -1;
    ShowResult(*timer, -1, 168, 4);
}

int UpdateAttackTimer(int)
{
    GameObject* timer = AttackTimer();
    if (timer == nullptr) {
        return -1;
    }
    if (timer->timer > 0) {
        timer->timer--;
    }
    if (timer->countdown > 0) {
        timer->countdown--;
        timer->alpha = timer->alpha + 8 > 255 ? 255 : timer->alpha + 8;
        timer->posY = WrapWord(int64_t{timer->posY} + timer->velY);
        // Both starting heights, 408 and 168, are 120 from 288, and at speed 4 the slide lands
        // exactly on 288 after 30 frames.
        if (timer->posY == 288) {
            timer->velY = 0;
        }
    }
    timer->anchorX = WrapWord(int64_t{timer->anchorX} + 1);
    return 0;
}

int LaunchCutInPortrait(int character, int startPoint)
{
    struct StartPoint {
        int x, y, dx, dy;
    };
    static const StartPoint startPoints[8] = {
        {1280, 1680, 0, -1}, {560, 1680, 1, -1}, {560, 960, 1, 0},  {560, 240, 1, 1},
        {1280, 240, 0, 1},   {2320, 240, -1, 1}, {2320, 960, -1, 0}, {2320, 1680, -1, -1},
    };
    if (CutInDetail == 0 || startPoint < 0 || startPoint > 7) {
        return -1;
    }
    // Reduced detail keeps only the side points: 0 to 3 become the left middle point 2, and 4 to 7
    // the right middle point 6.
    if (CutInDetail == 2) {
        startPoint = startPoint < 4 ? 2 : 6;
    }
    const StartPoint& start = startPoints[startPoint];
    // Characters 1 to 3 move at 8 per frame, all others at 24, so from point 1 character 5 gets
    // velocity (24, -24).
    const int m = character >= 1 && character <= 3 ? 1 : 3;
    const int slot = SpawnObject(ObjectKind::CutInPortrait, start.x, start.y, 100);
    if (slot < 0) {
        return -1;
    }
    GameObject& portrait = ObjectPool[slot];
    portrait.phase = character;
    if (CutInDetail == 1) {
        portrait.scale = 3.0;
    }
    portrait.velX = start.dx * m * 8;
    portrait.velY = start.dy * m * 8;
    portrait.velZ = 0;
    return slot;
}
