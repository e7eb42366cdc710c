// The player's four shots, kept outside the pool.
#pragma once

int UpdatePlayerShots();
int PaintPlayerShots();
int ResetPlayerShots();
