// STAND-IN (stage graphics issue): these stage loaders load nothing beyond the
// system sheet yet.
#include "graphics_sets/graphics_sets.h"

void LoadStage17Graphics(int) {}
void LoadStage18Graphics(int) {}
void LoadStage99Graphics(int) {}
