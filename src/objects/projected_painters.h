// Painters of objects in the depth of the world, projected by their depth.
#pragma once

// Each painter takes the pool slot of the object to draw; the definitions shown return one fixed
// value whether or not anything was queued.
int PaintProjectedSpriteBlended(int slot, int alpha, int blendMode);
int PaintProjectedObject(int slot);
int PaintBoss8FirstFormParts(int slot);
int PaintProjectedObjectBlended(int slot, int alpha, int blendMode);
int PaintProjectedSprite(int slot);
// timer is the alpha of the blended glow frame.
int PaintWarpInGlow(int slot, int timer);
int PaintProjectedHitBoxQuad(int slot);
int PaintFlyingMount(int slot);
int PaintGroundVehicle(int slot);
int PaintBoss1(int slot);
int PaintBoss2Part(int slot);
int PaintBoss6FirstForm(int slot);
int PaintBoss6TetheredPod(int slot);
int PaintBoss7(int slot);
int PaintBoss7Afterimage(int slot);
int PaintExtendingBar(int slot);
int PaintStateSizedSprite(int slot);
int PaintAnchoredShot(int slot);
int PaintVanishingPointSprite(int slot);
int PaintExpandingOrb(int slot);
int PaintBoss1Part(int slot);
