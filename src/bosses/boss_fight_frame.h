// The frame every boss is built on: centres, the attack change with its
// ceremony, the death, the orbiters, long-fight escalation and the direct
// spawn of a boss in its final form.
#pragma once

#include "objects/game_object.h"

// The attack ends once the hit points fall strictly below half the maximum.
bool AttackThresholdPassed(const GameObject& boss);
// The world stands still after a player hit: bosses do nothing.
bool BossFrozen();
// Centre of an object of its own kind's sprite set (the position itself for
// hit shape 1), halves truncated toward zero.
void ObjectCentre(const GameObject& object, int* cx, int* cy);
// Centre of the player from PlayerRecord.
void PlayerCentre(int* px, int* py);
// Starts a movement script at pattern from firstStep on the next step.
void StartBossScript(GameObject& boss, int pattern, int firstStep);

// Frees the dim and the name banner of the running attack, when the holders
// still name them, and clears the holders.
void FreeAttackDimAndBanner();

struct BossAttackChange {
    int boss;              // row of the timed attacks
    int nextAttack;
    int cancelKinds[5];    // bullets of the ending attack, -1 for none
    int refill;            // 1: hit points back to the maximum
    int nextPhase;
    int nextAge;
    int freePrevious;      // 0 for the first announced attack
    int bannerIndex;       // frame of sprite set 118
    int character;         // cut-in pose
    int startPoint;
    int secondPortrait;    // 1: the graphics set's second portrait
};

// The change into the next attack with its whole ceremony; the countdown
// restarts at 0, other per-attack words (a second clock) are the caller's.
void ChangeBossAttack(int slot, const BossAttackChange& change);
// The change in two halves, for a boss that brings companions in between:
// first the clocks, bullets, hit points and words of the next attack, then
// the flash ring, sound, dim, banner and cut-in.
void BeginBossAttackChange(int slot, const BossAttackChange& change);
void AnnounceBossAttack(int slot, const BossAttackChange& change);

// The death of a boss whose slot no longer holds its kind: capture, dim and
// banner freed, big explosion with the boss's look, bullets cancelled. Boss 1
// leaves dim, banner and explosion alone (withExplosion 0).
void RunBossDeath(const GameObject& boss, const int cancelKinds[5], int withExplosion);

// Four orbiters at the boss's centre bound to it; a failed spawn stops.
void SpawnBossOrbiters(int slot);

// One tick of a long fight: on tick halveTick the fire interval is halved
// (not below 10); past lastTick the count restarts and the shots speed up.
void EscalateLongFight(int* ticks, int halveTick, int lastTick);

// A boss brought in directly in its final form, its script started and the
// dim and banner holders cleared; the slot or -1 when the pool is full.
int SpawnBossInFinalForm(int kind, int x, int y, int z, int pattern, int firstStep);
