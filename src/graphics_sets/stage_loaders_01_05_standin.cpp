// STAND-IN (stage graphics issue): these stage loaders load nothing beyond the
// system sheet yet.
#include "graphics_sets/graphics_sets.h"

void LoadStage01Graphics(int) {}
void LoadStage02Graphics(int) {}
void LoadStage03Graphics(int) {}
void LoadStage04Graphics(int) {}
void LoadStage05Graphics(int) {}
