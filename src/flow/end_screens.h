// The sound test's portraits, the time-record table and the ranking with its
// name entry.
#pragma once

// Start position in sample frames of a track started from the sound test.
extern int MusicStartPosition;

// Spawns the sound-test portrait of a character: its slot, or -1 (gallery
// locked, no picture, the picture failed to load, or no room).
int ShowSoundTestPortrait(int character);

// Whether boss 1..18 has attack 0..7.
bool TimedAttackExists(int boss, int attack);

// Enters PlayerRecord.score into the ranking of Difficulty: the row 0..6 it
// took, or 999 when it did not rank.
int InsertRankingEntry();

// A name left blank or equal to the refused name becomes the default name;
// the ranked row is then closed (999). Also run when a name entry is cut
// short by the soft reset or the end of the program.
void SettleNameEntry();

// The game-over and ranking screens read the keys assigned to the shot, auto
// shot and third buttons (KeyConfig words 0-2), each with its own latch:
// true when one of them was pressed this frame. Latches of keys not held
// are cleared.
bool TakeAssignedKeyPress();
// Whether the key assigned to KeyConfig word `button` is held; a button
// without a key never is.
bool AssignedKeyHeld(int button);

