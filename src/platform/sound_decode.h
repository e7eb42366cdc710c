// Inside the platform layer only: turning WAV and Ogg Vorbis bytes into the
// mixer's format (44100 Hz, stereo, signed 16-bit, interleaved).
#pragma once

#include <cstdint>
#include <vector>

constexpr int MixRate = 44100;
// Longest sound decoded whole into memory: a damaged length never takes
// more than this.
constexpr int64_t MaxDecodedFrames = int64_t{MixRate} * 600;

bool IsWavData(const std::vector<unsigned char>& bytes);
bool IsOggData(const std::vector<unsigned char>& bytes);

bool DecodeWavToMix(const std::vector<unsigned char>& bytes, std::vector<int16_t>& stereo);
bool DecodeOggToMix(const std::vector<unsigned char>& bytes, std::vector<int16_t>& stereo);

// An Ogg Vorbis stream decoded from compressed bytes held in memory. The
// bytes must outlive the stream.
struct OggStream;
// nullptr when the data is not a readable Vorbis stream.
OggStream* OpenOggStream(const std::vector<unsigned char>* bytes);
int OggStreamRate(const OggStream* stream);
int64_t OggStreamFrames(const OggStream* stream);
// Up to maxFrames stereo frames; 0 at the end of the data or on an error.
// After a decoder error every read gives 0 and every seek fails.
int ReadOggStream(OggStream* stream, int16_t* stereo, int maxFrames);
bool SeekOggStream(OggStream* stream, int64_t frame);
void CloseOggStream(OggStream* stream);
