// STAND-IN (stage graphics issue): these stage loaders load nothing beyond the
// system sheet yet.
#include "graphics_sets/graphics_sets.h"

void LoadStage06Graphics(int) {}
void LoadStage07Graphics(int) {}
void LoadStage08Graphics(int) {}
void LoadStage09Graphics(int) {}
void LoadStage10Graphics(int) {}
void LoadStage11Graphics(int) {}
