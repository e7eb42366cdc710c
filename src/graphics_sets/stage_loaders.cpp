// STAND-IN (stage graphics issues): the stage loaders load nothing beyond the
// system sheet yet.
#include "graphics_sets/graphics_sets.h"

// Each loader below ignores its unnamed int argument and returns without writing any sprite set,
// sheet handle or banner, so the tables hold after the call exactly what they held before it.
void LoadStage01Graphics(int) {}
void LoadStage02Graphics(int) {}
void LoadStage03Graphics(int) {}
void LoadStage04Graphics(int) {}
void LoadStage05Graphics(int) {}
void LoadStage06Graphics(int) {}
void LoadStage07Graphics(int) {}
void LoadStage08Graphics(int) {}
void LoadStage09Graphics(int) {}
void LoadStage10Graphics(int) {}
void LoadStage11Graphics(int) {}
void LoadStage12Graphics(int) {}
void LoadStage13Graphics(int) {}
void LoadStage14Graphics(int) {}
void LoadStage15Graphics(int) {}
void LoadStage16Graphics(int) {}
// Takes no argument, as its declaration says, and likewise writes nothing.
void LoadStage16SecondBossGraphics() {}
void LoadStage17Graphics(int) {}
void LoadStage18Graphics(int) {}
void LoadStage99Graphics(int) {}
