// Collision of the player's shots and of the player with objects.
#pragma once

int HitTestPlayerShots();
int HitTestPlayerAgainstObjects();
