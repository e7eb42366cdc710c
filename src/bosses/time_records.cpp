/*
 * Holds the best capture times in frames, by difficulty, boss and attack, written by
 * CaptureTimedAttack.
 */
#include "bosses/time_records.h"

int TimeRecords[4][20][8];
