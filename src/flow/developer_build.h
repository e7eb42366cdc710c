#pragma once

// 1 in the developer build (zephyrvantel-dev), 0 in the game as shipped.
// Fixed when the program is linked: zv_developer_on or zv_developer_off.
extern const int DeveloperBuildFlag;

// Only a developer build changes it; the tuned depth constants and
// SquaredPerspective live with the geometry.
extern int DeveloperInvincibility;   // 1: the player cannot be hit

// The title's developer keys, in its menu state; true when the title left.
bool RunTitleDeveloperKeys(int slot);
// A main-menu entry confirmed with the cancel bit makes the player invincible.
void ChooseDeveloperInvincibility();

// The developer tool screens (kinds 996, 997 and 999).
int UpdateStageSelectDev(int slot);
int PaintStageSelectDev(int slot);
int UpdateMusicPositionTest(int slot);
int PaintMusicPositionTest(int slot);
int UpdateTuningScreen(int slot);
int PaintTuningScreen(int slot);

// The sound test's developer additions, after its own update and painter.
struct GameObject;
void UpdateSoundTestDev(GameObject& screen);
void PaintSoundTestDev(const GameObject& screen);

// The stage controllers' developer additions: the timeline cursor in the
// timeline states and stage 13's anchor slot.
void PaintStageControllerDev(int slot);
// The tenth key slot of the player and her mounts: TimelineCursor + 1000
// once per press (the final stages skip a boss with it).
void ReadTimelineSkipKey(int slot);
// The timeline a stage controller plays: in a developer build the working
// folder's copy the editor saves, or the shipped one while there is none.
int LoadPlayedStageTimeline(int stage);
