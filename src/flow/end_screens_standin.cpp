// STAND-IN (staff roll): glyph blocks stay where they were spawned.
#include "flow/scene_updates.h"

int UpdateGlyphBlock(int) { return 0; }
