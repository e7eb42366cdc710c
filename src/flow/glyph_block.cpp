// A glyph block of a staff-roll text card: it stands at its place on the
// card wherever the carrier goes, and goes with it.
#include "flow/scene_updates.h"
#include "objects/object_pool.h"
#include "objects/word_arithmetic.h"

int UpdateGlyphBlock(int slot)
{
    GameObject* block = ObjectOfKind(slot, ObjectKind::GlyphBlock);
    if (block == nullptr) {
        return 0;
    }
    const GameObject* carrier = ObjectOfKind(block->state, ObjectKind::TextCardCarrier);
    if (carrier == nullptr) {
        block->kind = ObjectKind::FreeSlot;
        return -1;
    }
    // The offset is not turned with the carrier: the letters keep their places.
    block->posX = AddWords(carrier->posX, block->anchorX);
    block->posY = AddWords(carrier->posY, block->anchorY);
    block->posZ = AddWords(carrier->posZ, block->anchorZ);
    block->angle = carrier->angle;
    block->scale = carrier->scale;
    block->facing = carrier->facing;
    block->alpha = carrier->alpha;
    block->blendMode = carrier->blendMode;
    return 0;
}
