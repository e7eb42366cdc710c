/*
 * Storage for the boss slot lists and the scene scratch words.
 */
#include "objects/shared_tables.h"

int BossList[64][64];
int SceneWork[64];
