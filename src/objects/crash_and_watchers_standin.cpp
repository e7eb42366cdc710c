// STAND-IN (player issue): the crash, the dropped item, the score watcher,
// pause and the bonus tally do nothing yet.
#include "objects/player_side.h"

int UpdatePlayerCrash(int) { return 0; }
int UpdateDroppedItem(int) { return 0; }
int UpdateScoreWatcher(int) { return 0; }
int UpdatePauseHandler(int) { return 0; }
int UpdateBonusTally(int) { return 0; }
