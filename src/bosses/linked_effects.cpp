// Effects that bosses and stages hang on other objects: the linked animation
// (kinds 172 and 174) rides on its parent; the stage-bound effect (kind 175)
// lives as long as the stage it was made for. Both run on while the world is
// frozen or time is stopped.
#include "bosses/boss_updates.h"

#include "flow/flow_globals.h"
#include "framework/geometry.h"
#include "objects/effect_steps.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"

namespace {

int FreeLinkedObject(int slot)
{
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    return -1;
}

}  // namespace

int UpdateLinkedAnimation(int slot)
{
    GameObject* found = LiveObject(slot);
    if (found == nullptr) {
        return -1;
    }
    GameObject& effect = *found;
    effect.facing = SpunFacing(effect, 360);
    if (AdvanceEffectAnimation(effect) && effect.animLoop == 0) {
        effect.kind = ObjectKind::FreeSlot;
        return -1;
    }
    const GameObject* parent = ObjectOfKind(effect.phase, effect.state);
    if (parent == nullptr) {
        return FreeLinkedObject(slot);
    }
    effect.posX = AddToWord(parent->posX, effect.anchorX);
    effect.posY = AddToWord(parent->posY, effect.anchorY);
    effect.posZ = AddToWord(parent->posZ, effect.anchorZ);
    if (effect.posZ < 0 || effect.posZ > FarDepthLimit) {
        FreeLinkedObject(slot);
    }
    return 0;
}

int UpdateStageBoundEffect(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::StageBoundEffect);
    if (found == nullptr) {
        return -1;
    }
    GameObject& effect = *found;
    if (effect.state != StageNumber) {
        effect.kind = ObjectKind::FreeSlot;
        return -1;
    }
    effect.facing = SpunFacing(effect, 0);
    if (AdvanceEffectAnimation(effect) && effect.animLoop == 0) {
        effect.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}
