// STAND-IN (player issue): the mounts do nothing yet.
#include "objects/player_side.h"

int UpdateFlyingMount(int) { return 0; }
int UpdateMountTransfer(int) { return 0; }
int UpdateGroundVehicle(int) { return 0; }
