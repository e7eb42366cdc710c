// WAV through SDL's reader and converter; Ogg Vorbis decoded whole.
#include "platform/sound_decode.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Linear interpolation from any rate to the mixing rate.
void ResampleToMix(std::vector<int16_t>& stereo, int rate)
{
    // Nothing to do when the sound is already at the mixing rate or holds no frames.
    if (rate == MixRate || stereo.empty()) {
        return;
    }
    int64_t inFrames = static_cast<int64_t>(stereo.size() / 2);
    // For example, 1000 frames at 22050 Hz give 1000 * 44100 / 22050 = 2000 output frames.
    int64_t outFrames = inFrames * MixRate / rate;
    std::vector<int16_t> out(static_cast<std::size_t>(outFrames) * 2);
    for (int64_t i = 0; i < outFrames; i++) {
        // Output frame i sits at source position i * rate / MixRate. At 22050 Hz, i = 3 gives num
        // = 66150, so at = 1 and frac = 22050 / 44100 = 0.5, halfway between source frames 1 and
        // 2.
        int64_t num = i * rate;
        int64_t at = num / MixRate;
        double frac = static_cast<double>(num % MixRate) / MixRate;
        // The last source frame has no successor, so it blends with itself.
        int64_t next = at + 1 < inFrames ? at + 1 : at;
        for (int c = 0; c < 2; c++) {
            double a = stereo[2 * at + c];
            double b = stereo[2 * next + c];
            // A blend of two int16 samples lies between them, so the cast cannot overflow.
            out[2 * i + c] = static_cast<int16_t>(a + (b - a) * frac);
        }
    }
    // The resampled frames replace the caller's buffer.
    stereo.swap(out);
}

uint32_t ReadLe32(const unsigned char* p)
{
    // RIFF stores its lengths little-endian.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void WriteLe32(unsigned char* p, uint32_t value)
{
    for (int i = 0; i < 4; i++) {
        p[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// SDL's reader allocates a chunk by the length its header claims before it
// finds out how much of it the file holds, so a damaged length would make a
// small file reserve gigabytes. Every chunk length is cut to the bytes that
// follow it.
void CutWavLengthsToFile(std::vector<unsigned char>& wav)
{
    const std::size_t size = wav.size();
    // Chunks start after the 12-byte RIFF header. Each chunk has an 8-byte header, with its length
    // in the 4 bytes at offset 4.
    std::size_t at = 12;
    while (at + 8 <= size) {
        std::size_t length = ReadLe32(&wav[at + 4]);
        std::size_t room = size - (at + 8);
        if (length > room) {
            length = room;
            WriteLe32(&wav[at + 4], static_cast<uint32_t>(length));
        }
        // Chunks are padded to an even size, so chunk 12 with length 5 leads to the next at 26.
        // The loop ends once fewer than 8 bytes remain.
        at += 8 + length + (length & 1);
    }
}

}  // namespace

bool IsWavData(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool DecodeWavToMix(const std::vector<unsigned char>& bytes, std::vector<int16_t>& stereo)
{
    // SDL_RWFromConstMem takes an int size, so larger inputs are refused.
    if (!IsWavData(bytes) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    // The lengths are cut in a copy, which leaves the caller's bytes untouched.
    std::vector<unsigned char> wav = bytes;
    CutWavLengthsToFile(wav);
    SDL_RWops* reader = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (reader == nullptr) {
        return false;
    }
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // With freesrc set to 1, SDL closes the reader whether loading succeeds or fails.
    if (SDL_LoadWAV_RW(reader, 1, &source, &data, &length) == nullptr) {
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS, 2, MixRate) < 0) {
        SDL_FreeWAV(data);
        return false;
    }
    // For 16-bit stereo, frameBytes is 4. The frame count that would result at the mixing rate is
    // checked before anything is allocated.
    int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(source.format) / 8) * source.channels;
    if (frameBytes <= 0 || source.freq <= 0 ||
        int64_t{length / static_cast<Uint32>(frameBytes)} * MixRate / source.freq > MaxDecodedFrames) {
        SDL_FreeWAV(data);
        return false;
    }
    // A file without sample frames gives no buffer at all: a silent sound.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult) + 16);
    // SDL_ConvertAudio works in place, which is why work is sized by len_mult.
    if (length > 0) {
        std::memcpy(work.data(), data, length);
    }
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    // needed == 0 means the formats already match, so the copied bytes are used as they are.
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        return false;
    }
    int outBytes = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    // Each output frame is 4 bytes (two 16-bit samples), so outBytes / 4 frames give twice that
    // many samples.
    stereo.assign(static_cast<std::size_t>(outBytes / 4) * 2, 0);
    if (!stereo.empty()) {
        std::memcpy(stereo.data(), work.data(), stereo.size() * sizeof(int16_t));
    }
    return true;
}

bool DecodeOggToMix(const std::vector<unsigned char>& bytes, std::vector<int16_t>& stereo)
{
    OggStream* stream = OpenOggStream(&bytes);
    if (stream == nullptr) {
        return false;
    }
    int rate = OggStreamRate(stream);
    int64_t frames = OggStreamFrames(stream);
    // Both the source frame count and the count after resampling are bounded.
    if (frames > MaxDecodedFrames || frames * MixRate / rate > MaxDecodedFrames) {
        CloseOggStream(stream);
        return false;
    }
    stereo.assign(static_cast<std::size_t>(frames) * 2, 0);
    int64_t done = 0;
    while (done < frames) {
        int chunk = static_cast<int>(std::min<int64_t>(frames - done, 4096));
        int got = ReadOggStream(stream, stereo.data() + 2 * done, chunk);
        // A read of 0 ends decoding early. The frames read so far are kept, and the sound still
        // succeeds.
        if (got <= 0) {
            break;
        }
        done += got;
    }
    CloseOggStream(stream);
    // Trims the buffer to the frames actually decoded.
    stereo.resize(static_cast<std::size_t>(done) * 2);
    ResampleToMix(stereo, rate);
    return true;
}
