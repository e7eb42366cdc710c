// The portrait pictures of the sound test, by character number.
#pragma once

struct SoundTestPortrait {
    int character;
    const char* path;
};

extern const SoundTestPortrait SoundTestPortraits[];
extern const int SoundTestPortraitCount;
