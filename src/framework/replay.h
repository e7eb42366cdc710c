// The replay recorder and player, run inside ReadInputFrame, and the replay
// and demo files.
#pragma once

constexpr int ReplayEntryCount = 10000;
constexpr int ReplayHeaderEntries = 10;
constexpr int ReplaySlotCount = 18;
constexpr int ReplayFormatVersion = 100;
constexpr int ReplayRunMarker = -999999;

namespace ReplayStateValue {
constexpr int Idle = 0;
constexpr int StartRecording = 10;
constexpr int Recording = 11;
constexpr int StartPlayback = 20;
constexpr int Playing = 21;
}

struct ReplayEntry {
    int flags;       // canonical input bits
    int runLength;   // frames
    int check;       // PickRandom(255) of the run's first frame
};

// Entry 0 {stage, seed, score}, entry 1 {version, difficulty, 0}, entries 2-3
// the play settings of the recording, entry 9 {marker, 0, 0}, runs from 10.
extern ReplayEntry ReplayBuffer[ReplayEntryCount];
extern int ReplayEntryIndex;
extern int ReplayRunCounter;

struct ReplaySlotInfo {
    int stage;   // 0 or less: empty
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int reserved[9];
};

// The player slots' index (replay\head.dat) and the demo index
// (demo\head.dat), kept apart so a save never writes the demo index.
extern ReplaySlotInfo ReplayIndex[ReplaySlotCount];
extern ReplaySlotInfo DemoIndex[ReplaySlotCount];

// The replay half of ReadInputFrame: one PickRandom(255) in every call.
void RunReplayStep();
// While set, the replay step leaves recording and playback alone
// (WaitForKeysReleased).
extern int ReplayStepPaused;

int SaveOrLoadReplayIndex(int mode);          // 0 write, 1 read
// 0, or -1 when a load fails (empty slot, missing, short or invalid file).
// A failed load leaves ReplayBuffer as it was, and playbacks are refused
// until a load succeeds or a recording starts.
int SaveOrLoadReplaySlot(int slot, int mode); // 0 save, 1 load
int LoadDemoIndex(int mode);                  // 1 reads demo\head.dat
int LoadDemoSlot(int slot);                   // 0, or -1 on failure

// The player's own PitchInversion, StickMode and CutInDetail, also while a
// replay's settings are in force (what config.dat keeps).
void GetPlayerPlaySettings(int* pitchInversion, int* stickMode, int* cutInDetail);

// True when entries 0 and 1 describe a playable replay.
bool IsReplayHeaderValid(const ReplayEntry* buffer);
