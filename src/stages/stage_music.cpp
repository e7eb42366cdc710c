#include "stages/stage_music.h"

// These are sample frames, so 1100000 starts the theme about 24.9 seconds in.
const int MainThemeStartPositions[MainThemeStartCount] = {0, 1100000, 3303800, 4402000, 5525500};
