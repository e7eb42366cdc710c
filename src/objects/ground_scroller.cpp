// The ground scroller: the floor and ceiling tints with their fades, the
// ceiling band's edge and the scroll phases the ground plane is drawn with.
#include <cstdint>

#include "framework/geometry.h"
#include "objects/effects.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/word_arithmetic.h"

namespace {

// The six tint channels, floor first, as the fades walk them.
int* const CurrentChannels[6] = {
    &GroundTints.floorCurrent[0],   &GroundTints.floorCurrent[1],   &GroundTints.floorCurrent[2],
    &GroundTints.ceilingCurrent[0], &GroundTints.ceilingCurrent[1], &GroundTints.ceilingCurrent[2],
};
int* const TargetChannels[6] = {
    &GroundTints.floorTarget[0],   &GroundTints.floorTarget[1],   &GroundTints.floorTarget[2],
    &GroundTints.ceilingTarget[0], &GroundTints.ceilingTarget[1], &GroundTints.ceilingTarget[2],
};
double* const StepChannels[6] = {
    &GroundTints.floorStep[0],   &GroundTints.floorStep[1],   &GroundTints.floorStep[2],
    &GroundTints.ceilingStep[0], &GroundTints.ceilingStep[1], &GroundTints.ceilingStep[2],
};

// The fades pass through (0, 0, 1), not through black.
int DarkestChannel(int channel)
{
    return channel % 3 == 2 ? 1 : 0;
}

void StepCurrentTints()
{
    for (int c = 0; c < 6; c++) {
        *CurrentChannels[c] = TruncateWord(*CurrentChannels[c] + *StepChannels[c]);
    }
}

void CopyTargetsToCurrent()
{
    for (int c = 0; c < 6; c++) {
        *CurrentChannels[c] = *TargetChannels[c];
    }
}

// countdown + 1; true when it then lies past last, the fade's final tick.
// Counted in 64 bits: a count that is already past the end (a word set from
// outside) ends the fade rather than running on to an overflow.
bool CountFadeTick(GameObject& scroller, int last)
{
    const int64_t next = int64_t{scroller.countdown} + 1;
    scroller.countdown = WrapWord(next);
    return next > last;
}

void UpdateGroundFade(GameObject& scroller)
{
    switch (scroller.state) {
    case 1:
        StepCurrentTints();
        if (CountFadeTick(scroller, 15)) {
            for (int c = 0; c < 6; c++) {
                *CurrentChannels[c] = DarkestChannel(c);
                *StepChannels[c] = (static_cast<double>(*TargetChannels[c]) - *CurrentChannels[c]) * (1.0 / 15);
            }
            scroller.state = 2;
            scroller.countdown = 0;
        }
        break;
    case 2:
        StepCurrentTints();
        if (CountFadeTick(scroller, 15)) {
            CopyTargetsToCurrent();
            scroller.state = 0;
            scroller.countdown = 0;
        }
        break;
    case 3:
        // The steps hold the blend's start colours.
        for (int c = 0; c < 6; c++) {
            *StepChannels[c] = *CurrentChannels[c];
        }
        scroller.state = 4;
        scroller.countdown = 0;
        break;
    case 4:
        for (int c = 0; c < 6; c++) {
            const double start = *StepChannels[c];
            *CurrentChannels[c] =
                TruncateWord(start + (*TargetChannels[c] - start) * scroller.countdown * (1.0 / 60));
        }
        if (CountFadeTick(scroller, 59)) {
            CopyTargetsToCurrent();
            scroller.state = 0;
            scroller.countdown = 0;
        }
        break;
    default:
        for (int c = 0; c < 6; c++) {
            if (*CurrentChannels[c] != *TargetChannels[c]) {
                for (int k = 0; k < 6; k++) {
                    *StepChannels[k] = (DarkestChannel(k) - static_cast<double>(*CurrentChannels[k])) * (1.0 / 15);
                }
                scroller.state = 1;
                scroller.countdown = 0;
                break;
            }
        }
        break;
    }
}

// The band's lower edge follows the horizon 2 pixels a tick while the scene
// wants a ceiling, and withdraws upward while it does not.
void UpdateCeilingEdge()
{
    if (CeilingOn == 0) {
        if (CeilingY >= 0) {
            CeilingY -= 2;
        }
        return;
    }
    if (CeilingOn != 1) {
        return;
    }
    const int64_t wanted = int64_t{HorizonY} - 6;
    const int64_t gap = wanted - CeilingY;
    if (gap == 0) {
        return;
    }
    if (gap > -2 && gap < 2) {
        CeilingY = WrapWord(wanted);
    } else {
        CeilingY = WrapWord(CeilingY + int64_t{2} * (gap > 0 ? 1 : -1));
    }
}

}  // namespace

int UpdateGroundScroller(int slot)
{
    GameObject* scroller = ObjectOfKind(slot, ObjectKind::GroundScroller);
    if (scroller == nullptr) {
        return 0;
    }
    UpdateGroundFade(*scroller);
    UpdateCeilingEdge();
    scroller->posY = HorizonY;
    scroller->posX = WordModulo(WrapWord(int64_t{scroller->posX} + ScrollState.lateralSpeed + 48), 48);
    scroller->posZ = WordModulo(WrapWord(int64_t{scroller->posZ} + ScrollState.forwardSpeed + 40), 40);
    return 0;
}
