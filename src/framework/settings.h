// The settings file config.dat and the progress file playdata.dat, kept in
// memory as the raw images of the files.
#pragma once

constexpr int ConfigWordCount = 500;
constexpr int PlayDataRowCount = 128;
constexpr int PlayDataRowWords = 256;

extern int ConfigImage[ConfigWordCount];
extern int PlayDataImage[PlayDataRowCount][PlayDataRowWords];

// Settings used in place inside the image.
inline int* const KeyConfig = &ConfigImage[0];            // words 0-9
inline int& MusicVolume = ConfigImage[90];
inline int& SoundEffectVolume = ConfigImage[91];
inline int* const AllClearCounts = &PlayDataImage[12][0]; // per difficulty

int LoadConfig();
int SaveConfig();
int LoadPlayData();
int SavePlayData();
