// The player as the rest of the world sees her: the copy of the controlled
// object, the score, the player's work words, and the camera globals.
#pragma once

#include "objects/game_object.h"

// Words 0-89 are a whole copy of the controlled object; word 90 the score.
struct PlayerRecordWords : GameObject {
    int score = 0;
    int reserved91 = 0;
    int reserved92 = 0;
    int halfWidth = 0;    // word 93: read by nothing that writes it, so 0
    int halfHeight = 0;   // word 94
    int reserved95to104[10] = {};
};
extern PlayerRecordWords PlayerRecord;

// Copies the 90 words of an object into the player record.
inline void CopyObjectToPlayerRecord(const GameObject& object)
{
    static_cast<GameObject&>(PlayerRecord) = object;
}

// 35 words; the unnamed ones are cleared by the resets and read by nothing.
struct PlayerStateWords {
    int lockOnTarget = 0;        // 0: slot of the locked-on target, -1 none
    int lockOnTimer = 0;         // 1
    int shotLatch = 0;           // 2: also the menus' latch of pad bit 0x10
    int autoShotLatch = 0;       // 3: also the menus' latch of pad bit 0x20
    int directionLatch = 0;      // 4
    int spare5 = 0;
    int autoShotReload = 0;      // 6
    int spare7 = 0;
    int spare8 = 0;
    int fireInhibit = 0;         // 9
    int buttonLatches[5] = {};   // 10-14
    int spare15 = 0;
    int buttonLatch16 = 0;       // 16
    int spare17 = 0;
    int playerShotKind = 0;      // 18
    int spare19to24[6] = {};
    int lives = 0;               // 25
    int spare26 = 0;
    int spare27 = 0;
    int continues = 0;           // 28
    int spare29to33[5] = {};
    int autoFireInterval = 0;    // 34
};
static_assert(sizeof(PlayerStateWords) == 35 * 4);
extern PlayerStateWords PlayerState;

// Camera and steering globals (pixels unless noted).
extern int VanishingPointX;
extern int HorizonY;
extern double GroundFactor;
extern int CursorTargetX;   // fine units
extern int CursorTargetY;   // fine units

