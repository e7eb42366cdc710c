// The stage select's rule of which stages can be started.
#pragma once

// Stage 1 always; stages 2-18 once their no-miss clear counter is 0 or more.
bool IsStageSelectable(int stage);
