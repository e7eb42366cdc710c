// STAND-IN (player issue): these updates do nothing yet.
#include "objects/player_side.h"

// Each update in this file ignores its slot, reads and writes no object or player state, and
// returns 0 on every tick.
int UpdatePlayer(int) { return 0; }
int UpdatePlayerCrash(int) { return 0; }
int UpdateDroppedItem(int) { return 0; }
int UpdateDigitalCursor(int) { return 0; }
int UpdateAnalogCursor(int) { return 0; }
int UpdateFlyingMount(int) { return 0; }
int UpdateMountTransfer(int) { return 0; }
int UpdateGroundVehicle(int) { return 0; }
int UpdateScoreWatcher(int) { return 0; }
int UpdatePauseHandler(int) { return 0; }
int UpdateBonusTally(int) { return 0; }
