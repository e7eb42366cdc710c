// Slot lists and work words shared by the stage controllers, the bosses and
// the scenes; every entry -1 after the start of a run.
#pragma once

// Row 0: slots of the boss and its parts ([0][0] the boss of the fight);
// row 1: the kinds of those parts; rows 62 and 63: orbit offsets x and y.
extern int BossList[64][64];
// Scratch words of the running scene.
extern int SceneWork[64];
