// STAND-IN (effects issue): these updates do nothing yet.
#include "objects/effects.h"

// Each of these updates returns 0 and leaves its slot untouched, so an object of these kinds is
// never freed by its update here.
int UpdateBossExplosion(int) { return 0; }
int UpdateDebris(int) { return 0; }
int UpdateExplosion(int) { return 0; }
int UpdateScreenFade(int) { return 0; }
int UpdateCaption(int) { return 0; }
int UpdateEpilogueText(int) { return 0; }
int UpdateFlashRing(int) { return 0; }
int UpdateAttackNameBanner(int) { return 0; }
int UpdateOrbiter(int) { return 0; }
int UpdatePulsingAttachment(int) { return 0; }
int UpdateCutInPortrait(int) { return 0; }
