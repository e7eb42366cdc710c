// Progress kept per stage.
#pragma once

// Per stage (index stage - 1): no-miss clears, -1 = locked.
extern int StageNoMissClears[20];
