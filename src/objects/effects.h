// Updates of explosions, captions, fades, boss effects and the ground scroller.
#pragma once

int UpdateBossExplosion(int slot);
int UpdateDebris(int slot);
int UpdateExplosion(int slot);
int UpdateScreenFade(int slot);
int UpdateCaption(int slot);
int UpdateEpilogueText(int slot);
int UpdateFlashRing(int slot);
int UpdateAttackNameBanner(int slot);
int UpdateOrbiter(int slot);
int UpdatePulsingAttachment(int slot);
int UpdateCutInPortrait(int slot);
int UpdateGroundScroller(int slot);
