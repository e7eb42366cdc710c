// Painters of screen-plane objects: the player figure, HUD, captions, fades
// and the horizon pictures.
#pragma once

int PaintScreenSpriteBlended(int slot, int alpha, int blendMode);
int PaintHorizonBackdrop(int slot);
int PaintHorizonStrip(int slot);
int PaintScoreHud(int slot);
int PaintShadowedScreenSprite(int slot);
int PaintContinuePrompt(int slot);
int PaintGameOver(int slot);
int PaintRankingTable(int slot);
int PaintBonusTally(int slot);
int PaintPlayerShip(int slot);
int PaintPlayerCrash(int slot);
int PaintScreenFade(int slot);
int PaintNoticeCaption(int slot);
int PaintTitleCard(int slot);
int PaintEpilogueTextBox(int slot);
int PaintBannerSprite(int slot);
int PaintAttackTimer(int slot);
