/*
 * Turns a timeline entry into world coordinates and spawns what the running stage asks for.
 * DispatchStageEvent picks the handler by StageNumber. Ordinary handlers open with OpenStageEvent,
 * which converts the pixel entry and adds the sideways drift taken from ScrollState. They then
 * spawn through SpawnStageObject, StartObjectScript, SpawnStageGroup and SpawnLinkedEffect.
 * Products and sums are formed in 64 bits and wrapped back to 32 with WrapWord.
 */
#include "stages/stage_events.h"

#include <cstdint>

#include "flow/flow_globals.h"
#include "objects/object_pool.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

int DispatchStageEvent(int code, int x, int y, int depth)
{
    switch (StageNumber) {
    case 1:
        return HandleStage1Event(code, x, y);
    case 2:
        return HandleStage2Event(code, x, y);
    case 3:
        return HandleStage3Event(code, x, y);
    case 4:
        return HandleStage4Event(code, x, y);
    case 5:
        return HandleStage5Event(code, x, y);
    case 6:
        return HandleStage6Event(code, x, y);
    case 7:
        return HandleStage7Event(code, x, y);
    case 8:
        return HandleStage8Event(code, x, y);
    case 9:
        return HandleStage9Event(code, x, y);
    case 10:
        return HandleStage10Event(code, x, y);
    case 11:
        return HandleStage11Event(code, x, y);
    case 12:
        return HandleStage12Event(code, x, y);
    case 13:
        return HandleStage13Event(code, x, y, depth);
    case 14:
        return HandleStage14Event(code, x, y);
    case 15:
        return HandleStage15Event(code, x, y);
    case 16:
        return HandleStage16Event(code, x, y);
    case 17:
        return HandleStage17Event(code, x, y);
    case 18:
    case 98:
        // The final stage and the developer's boss rush play no timeline
        // events; no slot may come back as a boss cue.
        return -1;
    case 99:
        return HandleStaffRollEvent(code);
    default:
        // Any stage number without a case, such as 0 or 19, plays stage 1's events.
        return HandleStage1Event(code, x, y);
    }
}

int StageEventDrift(int lateralSpeed, int forwardSpeed)
{
    // Worked example: if SpawnDepth - ViewDepth were 100, lateral 3 and forward 2 give carried
    // 300, perStep 150 and a drift of -1200. The division truncates toward zero, so a carried
    // value of -7 over 2 gives -3.
    const int carried = WrapWord(static_cast<int64_t>(SpawnDepth - ViewDepth) * lateralSpeed);
    // In 64 bits: the one quotient that leaves 32 bits (INT32_MIN / -1) wraps.
    const int perStep = WrapWord(static_cast<int64_t>(carried) / forwardSpeed);
    return WrapWord(-static_cast<int64_t>(WrapWord(8 * static_cast<int64_t>(perStep))));
}

int ResolveStageEventEdge(int coordinate)
{
    // 1280 / ViewDepth is truncated before the multiply, so swapping the two steps would change
    // the result.
    const int64_t across = int64_t{1280 / ViewDepth} * SpawnDepth;
    // The marks sit at the very bottom of the int range, so an ordinary coordinate never matches
    // one.
    switch (coordinate) {
    case StageEventRightEdge:
        return WrapWord(across + 2080);
    case StageEventLeftEdgeStage1:
        return WrapWord(480 - across);
    case StageEventLeftEdgeStage2:
        return WrapWord(-across - 320);
    case StageEventTopEdge:
        return WrapWord(1920 - int64_t{720 / ViewDepth} * SpawnDepth);
    default:
        return coordinate;
    }
}

bool OpenStageEvent(int x, int y, StageEventPoint* point)
{
    // This guards the divide in StageEventDrift; with no forward speed, the event spawns nothing.
    if (ScrollState.forwardSpeed == 0) {
        return false;
    }
    point->drift = StageEventDrift(ScrollState.lateralSpeed, ScrollState.forwardSpeed);
    // Example: the entry (320, 360) gives the timeline point (1280, 1920), the centre line on
    // StageGroundLineY.
    point->timelineX = WrapWord(8 * static_cast<int64_t>(x) - 1280);
    point->timelineY = WrapWord(8 * static_cast<int64_t>(y) - 960);
    point->eventX = AddWords(point->timelineX, point->drift);
    point->eventY = point->timelineY;
    return true;
}

int SpawnStageObject(int kind, int x, int y, int z)
{
    const int slot = SpawnObject(kind, x, y, z);
    // A kind without spawn defaults leaves its slot free: nothing to write into.
    return ObjectOfKind(slot, kind) != nullptr ? slot : -1;
}

void StartObjectScript(GameObject& object, int pattern, int firstStep, int stepTimer)
{
    object.scriptPattern = pattern;
    // The step is stored one below firstStep, so a firstStep of 0 stores -1.
    object.scriptStep = WrapWord(static_cast<int64_t>(firstStep) - 1);
    object.stepTimer = stepTimer;
}

int SpawnStageGroup(int kind, int count, int x, int y, int z, int pattern, int firstStep, int stagger)
{
    for (int i = 0; i < count; i++) {
        const int slot = SpawnStageObject(kind, x, y, z);
        if (slot < 0) {
            return i;
        }
        // A stagger of 10 gives timers 1, 11, 21 and so on. When a spawn fails, the count spawned
        // so far is returned.
        StartObjectScript(ObjectPool[slot], pattern, firstStep, WrapWord(1 + static_cast<int64_t>(stagger) * i));
    }
    return count;
}

int SpawnLinkedEffect(int parentSlot, int x, int y, int z)
{
    const GameObject* parent = LiveObject(parentSlot);
    if (parent == nullptr) {
        return -1;
    }
    // The parent's kind is taken before the spawn and stored in state, so the effect can later
    // tell whether the slot still holds that kind.
    const int parentKind = parent->kind;
    const int slot = SpawnStageObject(ObjectKind::PulsingAttachment, x, y, z);
    if (slot < 0) {
        return -1;
    }
    GameObject& effect = ObjectPool[slot];
    effect.phase = parentSlot;
    effect.state = parentKind;
    effect.anchorX = 0;
    effect.anchorY = 0;
    effect.anchorZ = 1;
    return slot;
}

void ForgetBossFightHolders()
{
    // -1 marks each of the two holders empty.
    SceneWork[0] = -1;
    SceneWork[1] = -1;
}
