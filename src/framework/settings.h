// The settings file config.dat and the progress file playdata.dat, kept in
// memory as the raw images of the files (little-endian 32-bit words, no
// header). Both live as loose files in the working folder.
#pragma once

#include "framework/sound.h"

constexpr int ConfigWordCount = 500;
constexpr int PlayDataRowCount = 128;
constexpr int PlayDataRowWords = 256;

extern int ConfigImage[ConfigWordCount];
extern int PlayDataImage[PlayDataRowCount][PlayDataRowWords];

// Loop points in ms per MusicId that a first run gives the settings; 0 for a
// track that is not looped.
extern const int DefaultMusicLoopPoints[MusicIdCount];

// Settings used in place inside the image.
inline int* const KeyConfig = &ConfigImage[0];            // words 0-9
inline int& MusicVolume = ConfigImage[90];
inline int& SoundEffectVolume = ConfigImage[91];
inline int* const AllClearCounts = &PlayDataImage[12][0]; // per difficulty

// Reads config.dat (or builds its defaults), copies the settings out, then
// LoadPlayData. Always 0.
int LoadConfig();
// Copies the live settings into the image and saves config.dat, then
// SavePlayData, which runs even when config.dat could not be saved. 0, or
// 99 when either file could not be saved. A failed save keeps the old file.
int SaveConfig();
// Reads playdata.dat (or builds its defaults) and copies the records out. Always 0.
int LoadPlayData();
// 0, or 99 when playdata.dat could not be saved.
int SavePlayData();
