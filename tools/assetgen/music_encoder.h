// Ogg Vorbis files through libvorbisenc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/synth.h"

// channels 1 or 2 (interleaved); quality -0.1 .. 1.
bool EncodeOggVorbis(std::vector<unsigned char>& out, const Signal& samples, int channels, int rate,
                     float quality, int serial);
bool WriteOggVorbisFile(const std::string& path, const Signal& samples, int channels, float quality, int serial);
