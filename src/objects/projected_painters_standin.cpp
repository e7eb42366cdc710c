// STAND-IN (effects issue): projected objects draw nothing yet.
#include "objects/projected_painters.h"

// Each definition here ignores every argument, queues no draw request, touches no lock state,
// screen cache or shadow, and returns 0.
int PaintProjectedSpriteBlended(int, int, int) { return 0; }
int PaintProjectedObject(int) { return 0; }
int PaintBoss8FirstFormParts(int) { return 0; }
int PaintProjectedObjectBlended(int, int, int) { return 0; }
int PaintProjectedSprite(int) { return 0; }
// Nothing here reads the timer, so no glow frame is queued at any alpha.
int PaintWarpInGlow(int, int) { return 0; }
int PaintProjectedHitBoxQuad(int) { return 0; }
int PaintFlyingMount(int) { return 0; }
int PaintGroundVehicle(int) { return 0; }
int PaintBoss1(int) { return 0; }
int PaintBoss2Part(int) { return 0; }
int PaintBoss6FirstForm(int) { return 0; }
int PaintBoss6TetheredPod(int) { return 0; }
int PaintBoss7(int) { return 0; }
int PaintBoss7Afterimage(int) { return 0; }
int PaintExtendingBar(int) { return 0; }
int PaintStateSizedSprite(int) { return 0; }
int PaintAnchoredShot(int) { return 0; }
int PaintVanishingPointSprite(int) { return 0; }
int PaintExpandingOrb(int) { return 0; }
int PaintBoss1Part(int) { return 0; }
