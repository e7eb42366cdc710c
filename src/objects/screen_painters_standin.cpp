// STAND-IN (effects issue): screen-plane objects draw nothing yet, but the
// logo shows.
#include "objects/screen_painters.h"

#include "framework/draw_queue.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"

int PaintHorizonBackdrop(int) { return 0; }
int PaintHorizonStrip(int) { return 0; }
int PaintScoreHud(int) { return 0; }
int PaintShadowedScreenSprite(int) { return 0; }
int PaintContinuePrompt(int) { return 0; }
int PaintGameOver(int) { return 0; }
int PaintRankingTable(int) { return 0; }
int PaintBonusTally(int) { return 0; }
int PaintPlayerShip(int) { return 0; }
int PaintPlayerCrash(int) { return 0; }
int PaintScreenFade(int) { return 0; }
int PaintNoticeCaption(int) { return 0; }
int PaintTitleCard(int) { return 0; }
int PaintEpilogueTextBox(int) { return 0; }
int PaintBannerSprite(int) { return 0; }
int PaintAttackTimer(int) { return 0; }

// Frame 0 of the object's set over the whole screen, blended: enough for the
// logo until the screen-plane painters land.
int PaintScreenSpriteBlended(int slot, int alpha, int blendMode)
{
    const GameObject& object = ObjectPool[slot];
    if (object.spriteSet < 0 || object.spriteSet >= SpriteSetCount) {
        return 0;
    }
    QueueSpriteBlended(object.drawPriority, object.posX, object.posY, SpriteSetTable[object.spriteSet].frames[0], 1, 0, -1,
                       alpha, blendMode, 0);
    return 0;
}
