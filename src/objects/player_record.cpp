/*
 * Defines the player record, the player-state words and the camera globals with their starting
 * values. The asserts pin named fields to fixed word indices, so any access by word number stays
 * in step with the names.
 */
#include "objects/player_record.h"

#include <cstddef>

static_assert(offsetof(PlayerStateWords, fireInhibit) == 9 * 4);
static_assert(offsetof(PlayerStateWords, buttonLatch16) == 16 * 4);
static_assert(offsetof(PlayerStateWords, playerShotKind) == 18 * 4);
static_assert(offsetof(PlayerStateWords, lives) == 25 * 4);
static_assert(offsetof(PlayerStateWords, continues) == 28 * 4);
static_assert(offsetof(PlayerStateWords, autoFireInterval) == 34 * 4);

PlayerRecordWords PlayerRecord;
PlayerStateWords PlayerState;

// Start values; UpdateHorizonFollow later moves HorizonY and recomputes GroundFactor from it.
int VanishingPointX = 160;
int HorizonY = 230;
double GroundFactor = 0.1;
int CursorTargetX = 160;
int CursorTargetY = 239;
