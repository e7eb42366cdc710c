// The scores at which the score watcher gives an extra life.
#pragma once

constexpr int ExtendCount = 30;
extern const int ExtendThresholds[ExtendCount];
