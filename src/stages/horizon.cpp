// The horizon scenery: a backdrop picture standing on the horizon line and
// two strips that slide sideways with the steering and rise out of the
// ground or sink into it when a stage controller writes their phase.
// The horizon sprite sets hold their width and height in pixels.
#include <cstdint>

#include "objects/object_kinds.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_updates.h"

namespace {

enum StripPhase { StripCreated = 0, StripRising = 1, StripUp = 2, StripSinking = 3, StripDown = 4 };

int UpdateHorizonStrip(GameObject& strip, int64_t step)
{
    const int64_t w = KindWidth(strip.kind);
    const int64_t h = KindHeight(strip.kind);
    const int64_t horizon = 8 * static_cast<int64_t>(HorizonY);

    // A strip set that was never cut has no width to wrap by: it stays put.
    if (w > 0) {
        const int64_t span = 8 * w;
        const int64_t offset = (static_cast<int64_t>(strip.posX) + step) % span;
        strip.posX = static_cast<int>(offset < 0 ? offset + span : offset);
    } else {
        strip.posX = 0;
    }

    switch (strip.phase) {
    case StripRising:
        strip.age = AddWords(strip.age, 1);
        strip.posY = WrapWord(horizon - 8 * static_cast<int64_t>(strip.age));
        if (strip.age >= h) {
            strip.phase = StripUp;
        }
        break;
    case StripUp:
        strip.posY = WrapWord(horizon - 8 * h);
        strip.age = 0;
        break;
    case StripSinking: {
        strip.age = AddWords(strip.age, 1);
        const int64_t top = horizon - 8 * h + 8 * static_cast<int64_t>(strip.age);
        strip.posY = WrapWord(top);
        if (top >= horizon) {
            strip.phase = StripDown;
        }
        break;
    }
    default:
        strip.posY = WrapWord(horizon);
        strip.age = 0;
        break;
    }
    return 0;
}

}  // namespace

int UpdateHorizonBackdrop(int slot)
{
    GameObject* backdrop = ObjectOfKind(slot, ObjectKind::HorizonBackdrop);
    if (backdrop == nullptr) {
        return 0;
    }
    // The bottom edge stays 5 pixels below the horizon line.
    backdrop->posX = 0;
    backdrop->posY = WrapWord((static_cast<int64_t>(HorizonY) + 5 - KindHeight(ObjectKind::HorizonBackdrop)) * 8);
    return 0;
}

int UpdateHorizonStripFar(int slot)
{
    GameObject* strip = ObjectOfKind(slot, ObjectKind::HorizonStripFar);
    if (strip == nullptr) {
        return 0;
    }
    return UpdateHorizonStrip(*strip, (8 * static_cast<int64_t>(ScrollState.lateralSpeed)) / 2);
}

int UpdateHorizonStripNear(int slot)
{
    GameObject* strip = ObjectOfKind(slot, ObjectKind::HorizonStripNear);
    if (strip == nullptr) {
        return 0;
    }
    return UpdateHorizonStrip(*strip, 8 * static_cast<int64_t>(ScrollState.lateralSpeed));
}
