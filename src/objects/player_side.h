// Updates of the player, her cursor, mounts, score watcher, pause and bonus tally.
#pragma once

int UpdatePlayer(int slot);
int UpdatePlayerCrash(int slot);
int UpdateDroppedItem(int slot);
int UpdateDigitalCursor(int slot);
int UpdateAnalogCursor(int slot);
int UpdateFlyingMount(int slot);
int UpdateMountTransfer(int slot);
int UpdateGroundVehicle(int slot);
int UpdateScoreWatcher(int slot);
int UpdatePauseHandler(int slot);
int UpdateBonusTally(int slot);
