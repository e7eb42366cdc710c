// Shared fixtures: a fresh headless platform, and the whole game started on it.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless.h"

// Shuts down whatever ran before and starts the headless platform afresh.
void StartFreshPlatform();

// Resets the loop's globals, moves into this program's game folder (the
// generated assets linked in, its own state files) and runs the game's
// start-up on the headless platform. Returns StartGame's result.
int StartHeadlessGame();

// One input state holding the given keys.
HeadlessInput Keys(std::vector<int> codes);

// A script of n states with nothing held.
std::vector<HeadlessInput> Idle(int n);
