// Updates of the stage controller and the horizon scenery.
#pragma once

int UpdateStageController(int slot);
int UpdateHorizonBackdrop(int slot);
int UpdateHorizonStripFar(int slot);
int UpdateHorizonStripNear(int slot);
