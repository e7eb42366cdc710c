// Stage 13's events: the ground-vehicle bonus run. Items, ramp gates with
// what stands at them, posts beside the track, and the goal. The controller
// reads the timeline by distance and hands over positions already in fine
// units with the depth of the entry; there is no sideways drift. Items and
// gates answer their own slot, which the controller keeps to place the
// entries that follow relative to it.
#include <cstdint>

#include "objects/object_pool.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_events.h"

namespace {

constexpr int GuideWord = 0;      // SceneWork: the ground vehicle's slot
constexpr int ItemsLeftWord = 4;  // SceneWork: items placed and not collected
constexpr int GuidePattern = 49;
constexpr int GuideFinishStep = 90;
constexpr int GuideFinishPhase = 4;
constexpr int PostSideOffset = 2560;

enum class GateExtra {
    None,
    ItemAbove,     // an item on top of the gate, at the gate's depth
    ItemOnGround,  // an item on the ground line under the gate
    Posts,         // a post on either side of the track
};

struct GateRow {
    int code;
    int look;
    GateExtra extra;
    int itemType;
    int leftPostLook;
    int rightPostLook;
};

constexpr GateRow GateRows[] = {
    // code look  extra                   item  left  right
    {10, 0, GateExtra::None,         0, 0, 0},
    {11, 0, GateExtra::ItemAbove,    0, 0, 0},
    {12, 0, GateExtra::ItemAbove,    1, 0, 0},
    {13, 0, GateExtra::ItemAbove,    2, 0, 0},
    {15, 0, GateExtra::Posts,        0, 0, 0},
    {16, 0, GateExtra::Posts,        0, 1, 1},
    {20, 1, GateExtra::None,         0, 0, 0},
    {21, 1, GateExtra::ItemAbove,    0, 0, 0},
    {22, 1, GateExtra::ItemAbove,    1, 0, 0},
    {23, 1, GateExtra::ItemAbove,    2, 0, 0},
    {25, 1, GateExtra::Posts,        0, 0, 0},
    {26, 1, GateExtra::Posts,        0, 1, 1},
    {30, 2, GateExtra::None,         0, 0, 0},
    {31, 2, GateExtra::ItemAbove,    0, 0, 0},
    {32, 2, GateExtra::ItemAbove,    1, 0, 0},
    {33, 2, GateExtra::ItemAbove,    2, 0, 0},
    {34, 2, GateExtra::ItemOnGround, 2, 0, 0},
    {35, 2, GateExtra::Posts,        0, 0, 0},
    {36, 2, GateExtra::Posts,        0, 1, 1},
    {38, 2, GateExtra::Posts,        0, 2, 3},
};

const GateRow* FindGateRow(int code)
{
    for (const GateRow& row : GateRows) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

int SpawnItem(int type, int x, int y, int depth)
{
    const int item = SpawnStageObject(ObjectKind::BonusItem, x, y, depth);
    if (item < 0) {
        return -1;
    }
    ObjectPool[item].phase = type;
    ObjectPool[item].frameBase = type;
    SceneWork[ItemsLeftWord] = AddWords(SceneWork[ItemsLeftWord], 1);
    return item;
}

// Posts stand beside the track and never collide.
int SpawnPost(int look, int x)
{
    const int post = SpawnStageObject(ObjectKind::GroundTargetA, x, 0, SpawnDepth);
    if (post < 0) {
        return -1;
    }
    ObjectPool[post].frameBase = look;
    ObjectPool[post].collisionClass = 0;
    return post;
}

int SpawnGate(const GateRow& row, int x, int y, int depth)
{
    const int gate = SpawnStageObject(ObjectKind::RampGate, AddWords(x, -(KindWidth(ObjectKind::RampGate) / 2)), y,
                                      depth);
    if (gate < 0) {
        return -1;
    }
    ObjectPool[gate].phase = 0;
    ObjectPool[gate].frameBase = row.look;
    // A missing extra leaves the gate as it is: the gate is still the answer.
    switch (row.extra) {
    case GateExtra::None:
        break;
    case GateExtra::ItemAbove:
        SpawnItem(row.itemType, x, AddWords(y, -int64_t{KindHeight(ObjectKind::BonusItem)}), depth);
        break;
    case GateExtra::ItemOnGround:
        SpawnItem(row.itemType, x, AddWords(StageGroundLineY, -int64_t{KindHeight(ObjectKind::BonusItem)}), depth);
        break;
    case GateExtra::Posts:
        if (SpawnPost(row.leftPostLook, AddWords(x, -PostSideOffset)) >= 0) {
            SpawnPost(row.rightPostLook, AddWords(x, PostSideOffset));
        }
        break;
    }
    return gate;
}

int SpawnGoal()
{
    const int goal = SpawnStageObject(ObjectKind::BonusTally, 0, 0, 0);
    if (goal < 0) {
        return -1;
    }
    // Only the stage's own vehicle is sent down the last stretch: the word
    // may still name a slot of an earlier stage, or nothing.
    if (GameObject* guide = ObjectOfKind(SceneWork[GuideWord], ObjectKind::GroundVehicle)) {
        guide->phase = GuideFinishPhase;
        StartObjectScript(*guide, GuidePattern, GuideFinishStep, 1);
    }
    return goal;
}

}  // namespace

int HandleStage13Event(int code, int x, int y, int depth)
{
    if (ScrollState.forwardSpeed == 0) {
        return -1;
    }
    switch (code) {
    case 1:
    case 2:
    case 3:
        // Loose items always come in at the spawn depth.
        return SpawnItem(code - 1, x, y, SpawnDepth);
    case 5:
    case 6:
    case 7:
    case 8:
        SpawnPost(code - 5, x);
        return -1;
    case 50:
        return SpawnGoal();
    default:
        break;
    }
    if (const GateRow* row = FindGateRow(code)) {
        return SpawnGate(*row, x, y, depth);
    }
    return -1;
}
