#pragma once

// 1 in the developer build (zephyrvantel-dev), 0 in the game as shipped.
// Fixed when the program is linked: zv_developer_on or zv_developer_off.
extern const int DeveloperBuildFlag;
