// The start of a run and the move to its next stage.
#pragma once

// newGame 1 builds the run's fixed objects for StageNumber (controllerSlot
// is ignored); 0 moves the running game on to StageNumber, keeping the
// controller in controllerSlot and everything else.
int StartStage(int controllerSlot, int newGame);
