// Best capture times of the timed attacks.
#pragma once

// [difficulty][boss 0-19][attack 0-7]: frames, 0 = none.
extern int TimeRecords[4][20][8];
