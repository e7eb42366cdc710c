// Ogg Vorbis through vorbisfile, read from bytes already in memory.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/sound_decode.h"

struct OggStream {
    const std::vector<unsigned char>* bytes = nullptr;
    std::size_t cursor = 0;
    OggVorbis_File file{};
    // Set by the first read or seek that vorbisfile refuses. Its decoder may
    // then be half made (a codebook that could not be built is left zeroed,
    // and the next call takes the decoder as ready), so a broken stream is
    // never read or moved again: it ends where it broke.
    bool broken = false;
};

namespace {

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    OggStream* stream = static_cast<OggStream*>(source);
    if (size == 0) {
        return 0;
    }
    std::size_t left = stream->bytes->size() - stream->cursor;
    std::size_t items = std::min(count, left / size);
    std::memcpy(out, stream->bytes->data() + stream->cursor, items * size);
    stream->cursor += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    OggStream* stream = static_cast<OggStream*>(source);
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(stream->cursor); break;
    case SEEK_END: base = static_cast<ogg_int64_t>(stream->bytes->size()); break;
    default: return -1;
    }
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes->size())) {
        return -1;
    }
    stream->cursor = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source)
{
    return static_cast<long>(static_cast<OggStream*>(source)->cursor);
}

int16_t ToSample(float value)
{
    float scaled = value * 32767.0f;
    scaled = std::clamp(scaled, -32768.0f, 32767.0f);
    return static_cast<int16_t>(scaled);
}

}  // namespace

bool IsOggData(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

OggStream* OpenOggStream(const std::vector<unsigned char>* bytes)
{
    if (bytes == nullptr || !IsOggData(*bytes)) {
        return nullptr;
    }
    OggStream* stream = new OggStream;
    stream->bytes = bytes;
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    // Opened in vorbisfile's two steps, the same work as ov_open_callbacks.
    // The second step (the walk over the chained links) leaks a few bytes of
    // its own when a later link's headers are broken; the fuzz runs suppress
    // that by this step's name, and the first step's blocks, which a good
    // open keeps until ov_clear, stay under the leak check.
    if (ov_test_callbacks(stream, &stream->file, nullptr, 0, callbacks) != 0) {
        delete stream;
        return nullptr;
    }
    if (ov_test_open(&stream->file) != 0) {
        ov_clear(&stream->file);
        delete stream;
        return nullptr;
    }
    vorbis_info* info = ov_info(&stream->file, -1);
    if (info == nullptr || info->channels < 1 || info->rate <= 0 || info->rate > INT_MAX ||
        ov_seekable(&stream->file) == 0 || ov_pcm_total(&stream->file, -1) < 0) {
        ov_clear(&stream->file);
        delete stream;
        return nullptr;
    }
    return stream;
}

int OggStreamRate(const OggStream* stream)
{
    return static_cast<int>(ov_info(const_cast<OggVorbis_File*>(&stream->file), -1)->rate);
}

int64_t OggStreamFrames(const OggStream* stream)
{
    return ov_pcm_total(const_cast<OggVorbis_File*>(&stream->file), -1);
}

int ReadOggStream(OggStream* stream, int16_t* stereo, int maxFrames)
{
    int done = 0;
    while (done < maxFrames && !stream->broken) {
        float** channels = nullptr;
        int section = 0;
        long got = ov_read_float(&stream->file, &channels, maxFrames - done, &section);
        if (got == OV_HOLE) {
            continue;   // a gap in damaged data: go on after it
        }
        if (got < 0) {
            stream->broken = true;
        }
        if (got <= 0) {
            break;
        }
        vorbis_info* info = ov_info(&stream->file, section);
        int count = info != nullptr ? info->channels : 1;
        const float* left = channels[0];
        const float* right = count > 1 ? channels[1] : channels[0];
        for (long i = 0; i < got; i++) {
            stereo[2 * (done + i)] = ToSample(left[i]);
            stereo[2 * (done + i) + 1] = ToSample(right[i]);
        }
        done += static_cast<int>(got);
    }
    return done;
}

bool SeekOggStream(OggStream* stream, int64_t frame)
{
    if (stream->broken || ov_pcm_seek(&stream->file, frame) != 0) {
        stream->broken = true;
        return false;
    }
    return true;
}

void CloseOggStream(OggStream* stream)
{
    if (stream != nullptr) {
        ov_clear(&stream->file);
        delete stream;
    }
}
