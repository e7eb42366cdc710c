// Inside the platform layer only: the sound table and the mixer behind the
// platform's sound calls, and the hooks between them and an audio backend.
#pragma once

#include <cstdint>

// Volume 0..255 (clamped) as an amplitude factor: 0 is silence, otherwise
// trunc(1000 x log10(v / 255)) hundredths of a decibel, never below -10000.
double SoundVolumeGain(int volume);

// Mixes frames stereo frames (interleaved signed 16-bit) of everything that
// plays. decodeInline decodes the music streams on this thread first (no
// decoder thread: headless, tests, benchmarks); else only what the decoder
// thread has prepared is heard.
void MixerRender(int16_t* out, int frames, bool decodeInline);
// Decodes ahead for every playing stream; true when there is more to do.
bool MixerDecodeStreams();
// Frees every sound handle.
void MixerReleaseAll();
// Play position in sample frames of the handle's current play buffer; -1 for
// a bad handle.
int64_t MixerPlayPosition(int handle);
// Length in sample frames; -1 for a bad handle.
int64_t MixerSoundLength(int handle);

// Called by StartPlatform and ShutDownPlatform.
void StartPlatformSound();
void ShutDownPlatformSound();

// Implemented by each backend.
void AudioBackendStart();
void AudioBackendShutDown();
// Called at the start of every sound call (the headless mixer catches up
// with the virtual clock here).
void AudioBackendSync();
// A stream needs decoding (wakes the decoder thread).
void AudioBackendWakeDecoder();

// Every sound call reports itself here when set (tests record them).
using SoundCallObserver = void (*)(const char* name, const char* path, int a, int b, int c, int result);
extern SoundCallObserver ObserveSoundCall;
