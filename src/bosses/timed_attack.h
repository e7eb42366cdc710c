// The timed attacks of the bosses: the clock object (kind 205), its
// time limits and best times, and the cut-in portrait of an attack's opening.
#pragma once

constexpr int AttackTimeBossRows = 20;
constexpr int AttackTimeColumns = 8;

// Time limits in whole seconds by boss and attack; 0 = no such attack.
extern const int AttackTimeTable[AttackTimeBossRows][AttackTimeColumns];

// Starts the clock for (boss 1..18, attack 0..7).
void StartTimedAttack(int boss, int attack);
// The running attack was destroyed: records the best time, pays the bonus.
void CaptureTimedAttack();
// Marks the running timed attack as failed; nothing when it has no time left.
void FailTimedAttack();
// The bonus paid for this many frames left: 0 when none are left.
int CaptureBonusForFramesLeft(int framesLeft);
// Spawns the portrait of an attack's opening; its slot or -1.
int LaunchCutInPortrait(int character, int startPoint);
