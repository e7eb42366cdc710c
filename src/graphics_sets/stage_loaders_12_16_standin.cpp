// STAND-IN (stage graphics issue): these stage loaders load nothing beyond the
// system sheet yet.
#include "graphics_sets/graphics_sets.h"

void LoadStage12Graphics(int) {}
void LoadStage13Graphics(int) {}
void LoadStage14Graphics(int) {}
void LoadStage15Graphics(int) {}
void LoadStage16Graphics(int) {}
void LoadStage16SecondBossGraphics() {}
