// The sound table and the mixer: decoded sounds with three play buffers each,
// music streams decoded ahead into a ring by the decoder (a thread of the
// audio backend, or the mixing thread itself when decoding inline).
//
// Locks: DecodeLock guards the stream decoders, MixLock everything the mixer
// reads; when both are taken, DecodeLock first. The mixer takes only MixLock
// and never allocates.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/file_paths.h"
#include "platform/platform.h"
#include "platform/sound_decode.h"

SoundCallObserver ObserveSoundCall = nullptr;

namespace {

constexpr int MaxSounds = 512;
constexpr int MaxPlayBuffers = 3;
constexpr int RingFrames = 1 << 15;
constexpr int DecodeChunk = 4096;
constexpr int MixChunk = 1024;

struct Voice {
    bool playing = false;
    bool looping = false;
    int64_t position = 0;
};

struct StreamState {
    std::vector<unsigned char> bytes;   // the compressed file
    OggStream* decoder = nullptr;
    std::vector<int16_t> ring;
    int64_t ringRead = 0;
    int64_t ringWrite = 0;
    uint32_t seekGeneration = 0;
    int64_t seekTarget = 0;
    bool ended = false;                 // the ring holds the last frames of a single play
    // Decoder side only.
    uint32_t decodedGeneration = ~0u;
    int64_t decodePosition = 0;
    bool decoderEnded = false;
};

struct SoundEntry {
    int handle = 0;                     // 0 = free
    std::vector<int16_t> pcm;           // decoded sounds
    StreamState* stream = nullptr;      // compressed ones
    int64_t length = 0;                 // frames
    int64_t loopStart = 0;
    float gain = 1.0f;
    int bufferCount = 1;
    int current = 0;                    // the buffer fromStart 0 plays
    int next = 0;                       // the buffer the next restart takes
    Voice voices[MaxPlayBuffers];
};

SoundEntry Sounds[MaxSounds];
std::mutex MixLock;
std::mutex DecodeLock;
int NextSoundHandle = 1;
int LoadMode = SoundLoadDecodeToMemory;
float MixScratch[MixChunk * 2];
int16_t DecodeScratch[DecodeChunk * 2];

SoundEntry* FindSound(int handle)
{
    if (handle <= 0) {
        return nullptr;
    }
    for (SoundEntry& entry : Sounds) {
        if (entry.handle == handle) {
            return &entry;
        }
    }
    return nullptr;
}

int64_t EffectiveLoopStart(const SoundEntry& entry)
{
    return entry.loopStart < entry.length ? entry.loopStart : 0;
}

int Report(const char* name, const char* path, int a, int b, int c, int result)
{
    if (ObserveSoundCall != nullptr) {
        ObserveSoundCall(name, path, a, b, c, result);
    }
    return result;
}

// Under MixLock: the stream starts again at position (already inside the track
// or past its end for a single play) with an empty ring.
void RestartStream(SoundEntry& entry, int64_t position)
{
    StreamState& stream = *entry.stream;
    stream.seekGeneration++;
    stream.seekTarget = position;
    stream.ringRead = 0;
    stream.ringWrite = 0;
    stream.ended = false;
}

int64_t AdvancePosition(const SoundEntry& entry, const Voice& voice, int64_t frames)
{
    int64_t position = voice.position + frames;
    if (voice.looping && position >= entry.length) {
        int64_t start = EffectiveLoopStart(entry);
        int64_t span = entry.length - start;
        position = span > 0 ? start + (position - entry.length) % span : 0;
    }
    return std::min(position, entry.length);
}

void MixDecodedVoice(SoundEntry& entry, Voice& voice, float* mix, int frames)
{
    int done = 0;
    while (done < frames) {
        if (voice.position >= entry.length) {
            if (!voice.looping || entry.length <= 0) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            voice.position = EffectiveLoopStart(entry);
        }
        int count = static_cast<int>(std::min<int64_t>(frames - done, entry.length - voice.position));
        const int16_t* source = entry.pcm.data() + 2 * voice.position;
        float* target = mix + 2 * done;
        for (int i = 0; i < 2 * count; i++) {
            target[i] += source[i] * entry.gain;
        }
        done += count;
        voice.position += count;
    }
}

void MixStreamVoice(SoundEntry& entry, Voice& voice, float* mix, int frames)
{
    StreamState& stream = *entry.stream;
    int count = static_cast<int>(std::min<int64_t>(frames, stream.ringWrite - stream.ringRead));
    for (int i = 0; i < count; i++) {
        int64_t at = (stream.ringRead + i) % RingFrames;
        mix[2 * i] += stream.ring[2 * at] * entry.gain;
        mix[2 * i + 1] += stream.ring[2 * at + 1] * entry.gain;
    }
    stream.ringRead += count;
    voice.position = AdvancePosition(entry, voice, count);
    if (count < frames && stream.ended) {
        voice.playing = false;
        voice.position = 0;
    }
}

void MixChunkLocked(int16_t* out, int frames)
{
    std::fill(MixScratch, MixScratch + 2 * frames, 0.0f);
    for (SoundEntry& entry : Sounds) {
        if (entry.handle == 0) {
            continue;
        }
        for (int i = 0; i < entry.bufferCount; i++) {
            Voice& voice = entry.voices[i];
            if (!voice.playing) {
                continue;
            }
            if (entry.stream != nullptr) {
                MixStreamVoice(entry, voice, MixScratch, frames);
            } else {
                MixDecodedVoice(entry, voice, MixScratch, frames);
            }
        }
    }
    for (int i = 0; i < 2 * frames; i++) {
        float value = std::clamp(MixScratch[i], -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(value);
    }
}

// Decodes one chunk of one stream; true when the stream wants more.
bool DecodeStreamChunk(SoundEntry& entry)
{
    StreamState& stream = *entry.stream;
    int64_t seekTo = -1;
    uint32_t generation = 0;
    bool looping = false;
    int64_t loopStart = 0;
    int64_t length = 0;
    int64_t room = 0;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        if (!entry.voices[0].playing) {
            return false;
        }
        if (stream.decodedGeneration != stream.seekGeneration) {
            stream.decodedGeneration = stream.seekGeneration;
            seekTo = stream.seekTarget;
            stream.decoderEnded = false;
        }
        generation = stream.seekGeneration;
        looping = entry.voices[0].looping;
        loopStart = EffectiveLoopStart(entry);
        length = entry.length;
        room = RingFrames - (stream.ringWrite - stream.ringRead);
    }
    if (seekTo >= 0) {
        stream.decodePosition = seekTo;
        if (seekTo < length) {
            SeekOggStream(stream.decoder, seekTo);
        }
    }
    if (stream.decoderEnded || room < DecodeChunk) {
        return false;
    }
    int wanted = DecodeChunk;
    int got = 0;
    bool endedNow = false;
    int failures = 0;
    while (got < wanted) {
        if (stream.decodePosition >= length) {
            if (!looping || length <= 0 || failures > 1) {
                endedNow = true;
                break;
            }
            SeekOggStream(stream.decoder, loopStart);
            stream.decodePosition = loopStart;
        }
        int count = static_cast<int>(std::min<int64_t>(wanted - got, length - stream.decodePosition));
        int read = ReadOggStream(stream.decoder, DecodeScratch + 2 * got, count);
        if (read <= 0) {
            // Data shorter than its header says: treat as the end of the track.
            failures++;
            stream.decodePosition = length;
            continue;
        }
        failures = 0;
        got += read;
        stream.decodePosition += read;
    }
    {
        std::lock_guard<std::mutex> lock(MixLock);
        if (stream.seekGeneration == generation) {
            for (int i = 0; i < got; i++) {
                int64_t at = (stream.ringWrite + i) % RingFrames;
                stream.ring[2 * at] = DecodeScratch[2 * i];
                stream.ring[2 * at + 1] = DecodeScratch[2 * i + 1];
            }
            stream.ringWrite += got;
            stream.ended = endedNow;
        }
    }
    stream.decoderEnded = endedNow;
    return !endedNow && room - got >= DecodeChunk;
}

void FreeSound(SoundEntry& entry)
{
    if (entry.stream != nullptr) {
        CloseOggStream(entry.stream->decoder);
        delete entry.stream;
    }
    entry = SoundEntry();
}

}  // namespace

double SoundVolumeGain(int volume)
{
    volume = std::clamp(volume, 0, 255);
    if (volume == 0) {
        return 0.0;
    }
    int hundredths = static_cast<int>(1000.0 * std::log10(volume / 255.0));
    hundredths = std::max(hundredths, -10000);
    return std::pow(10.0, hundredths / 2000.0);
}

void MixerRender(int16_t* out, int frames, bool decodeInline)
{
    while (frames > 0) {
        int count = std::min(frames, MixChunk);
        if (decodeInline) {
            while (MixerDecodeStreams()) {
            }
        }
        {
            std::lock_guard<std::mutex> lock(MixLock);
            MixChunkLocked(out, count);
        }
        out += 2 * count;
        frames -= count;
    }
}

bool MixerDecodeStreams()
{
    std::lock_guard<std::mutex> decodeLock(DecodeLock);
    bool more = false;
    for (SoundEntry& entry : Sounds) {
        if (entry.handle != 0 && entry.stream != nullptr) {
            more = DecodeStreamChunk(entry) || more;
        }
    }
    return more;
}

void MixerReleaseAll()
{
    std::lock_guard<std::mutex> decodeLock(DecodeLock);
    std::lock_guard<std::mutex> lock(MixLock);
    for (SoundEntry& entry : Sounds) {
        if (entry.handle != 0) {
            FreeSound(entry);
        }
    }
}

int64_t MixerPlayPosition(int handle)
{
    AudioBackendSync();
    std::lock_guard<std::mutex> lock(MixLock);
    SoundEntry* entry = FindSound(handle);
    return entry != nullptr ? entry->voices[entry->current].position : -1;
}

int64_t MixerSoundLength(int handle)
{
    std::lock_guard<std::mutex> lock(MixLock);
    SoundEntry* entry = FindSound(handle);
    return entry != nullptr ? entry->length : -1;
}

void StartPlatformSound()
{
    AudioBackendStart();
}

void ShutDownPlatformSound()
{
    AudioBackendShutDown();
    MixerReleaseAll();
}

// ---- the platform's sound calls ---------------------------------------------

int SetSoundLoadMode(int mode)
{
    if (mode != SoundLoadDecodeToMemory && mode != SoundLoadCompressedInMemory) {
        return Report("SetSoundLoadMode", nullptr, mode, 0, 0, -1);
    }
    LoadMode = mode;
    return Report("SetSoundLoadMode", nullptr, mode, 0, 0, 0);
}

int LoadSoundFile(const char* path, int bufferCount, int unused)
{
    (void)unused;
    AudioBackendSync();
    std::vector<unsigned char> bytes;
    if (path == nullptr || !ReadAssetFile(path, bytes)) {
        return Report("LoadSoundFile", path, bufferCount, 0, 0, -1);
    }
    SoundEntry loaded;
    loaded.bufferCount = std::clamp(bufferCount, 1, MaxPlayBuffers);
    bool ok = false;
    if (IsOggData(bytes) && LoadMode == SoundLoadCompressedInMemory) {
        StreamState* stream = new StreamState;
        stream->bytes.swap(bytes);
        stream->decoder = OpenOggStream(&stream->bytes);
        if (stream->decoder != nullptr && OggStreamRate(stream->decoder) == MixRate) {
            loaded.stream = stream;
            loaded.length = OggStreamFrames(stream->decoder);
            loaded.bufferCount = 1;
            stream->ring.assign(static_cast<std::size_t>(RingFrames) * 2, 0);
            ok = true;
        } else {
            // Another rate is resampled whole at load.
            bytes.swap(stream->bytes);
            CloseOggStream(stream->decoder);
            delete stream;
        }
    }
    if (!ok && IsOggData(bytes)) {
        ok = DecodeOggToMix(bytes, loaded.pcm);
    } else if (!ok && IsWavData(bytes)) {
        ok = DecodeWavToMix(bytes, loaded.pcm);
    }
    if (!ok) {
        return Report("LoadSoundFile", path, bufferCount, 0, 0, -1);
    }
    if (loaded.stream == nullptr) {
        loaded.length = static_cast<int64_t>(loaded.pcm.size() / 2);
    }
    int handle = -1;
    {
        std::lock_guard<std::mutex> decodeLock(DecodeLock);
        std::lock_guard<std::mutex> lock(MixLock);
        for (SoundEntry& entry : Sounds) {
            if (entry.handle == 0) {
                entry = std::move(loaded);
                entry.handle = NextSoundHandle++;
                handle = entry.handle;
                break;
            }
        }
    }
    if (handle == -1) {
        FreeSound(loaded);   // the table is full
    }
    return Report("LoadSoundFile", path, bufferCount, 0, 0, handle);
}

int DeleteSoundHandle(int handle)
{
    AudioBackendSync();
    SoundEntry removed;
    {
        std::lock_guard<std::mutex> decodeLock(DecodeLock);
        std::lock_guard<std::mutex> lock(MixLock);
        SoundEntry* entry = FindSound(handle);
        if (entry == nullptr) {
            return Report("DeleteSoundHandle", nullptr, handle, 0, 0, -1);
        }
        removed = std::move(*entry);
        *entry = SoundEntry();
    }
    FreeSound(removed);
    return Report("DeleteSoundHandle", nullptr, handle, 0, 0, 0);
}

int PlaySoundHandle(int handle, int playType, int fromStart)
{
    AudioBackendSync();
    int result = -1;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        SoundEntry* entry = FindSound(handle);
        if (entry != nullptr && (playType == SoundPlayBackground || playType == SoundPlayLoop)) {
            if (fromStart != 0) {
                entry->current = entry->next;
                entry->next = (entry->next + 1) % entry->bufferCount;
                entry->voices[entry->current].position = 0;
            }
            Voice& voice = entry->voices[entry->current];
            voice.looping = playType == SoundPlayLoop;
            voice.playing = true;
            if (voice.looping && voice.position >= entry->length) {
                voice.position = EffectiveLoopStart(*entry);
            }
            if (entry->stream != nullptr) {
                RestartStream(*entry, voice.position);
                wake = true;
            }
            result = 0;
        }
    }
    if (wake) {
        AudioBackendWakeDecoder();
    }
    return Report("PlaySoundHandle", nullptr, handle, playType, fromStart, result);
}

int StopSoundHandle(int handle)
{
    AudioBackendSync();
    int result = -1;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        if (SoundEntry* entry = FindSound(handle)) {
            for (Voice& voice : entry->voices) {
                voice.playing = false;
            }
            result = 0;
        }
    }
    return Report("StopSoundHandle", nullptr, handle, 0, 0, result);
}

int IsSoundPlaying(int handle)
{
    AudioBackendSync();
    int result = -1;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        if (SoundEntry* entry = FindSound(handle)) {
            result = 0;
            for (const Voice& voice : entry->voices) {
                if (voice.playing) {
                    result = 1;
                }
            }
        }
    }
    return Report("IsSoundPlaying", nullptr, handle, 0, 0, result);
}

int SetSoundVolume(int volume, int handle)
{
    AudioBackendSync();
    int result = -1;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        if (SoundEntry* entry = FindSound(handle)) {
            entry->gain = static_cast<float>(SoundVolumeGain(volume));
            result = 0;
        }
    }
    return Report("SetSoundVolume", nullptr, volume, handle, 0, result);
}

int SetSoundPlayPosition(int sampleFrame, int handle)
{
    AudioBackendSync();
    int result = -1;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        if (SoundEntry* entry = FindSound(handle)) {
            Voice& voice = entry->voices[entry->current];
            voice.position = std::max(sampleFrame, 0);
            if (voice.looping && voice.position >= entry->length) {
                voice.position = EffectiveLoopStart(*entry);
            }
            if (entry->stream != nullptr && voice.playing) {
                RestartStream(*entry, voice.position);
                wake = true;
            }
            result = 0;
        }
    }
    if (wake) {
        AudioBackendWakeDecoder();
    }
    return Report("SetSoundPlayPosition", nullptr, sampleFrame, handle, 0, result);
}

int SetSoundLoopStart(int milliseconds, int handle)
{
    AudioBackendSync();
    int result = -1;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        if (SoundEntry* entry = FindSound(handle)) {
            entry->loopStart = int64_t{std::max(milliseconds, 0)} * MixRate / 1000;
            result = 0;
        }
    }
    return Report("SetSoundLoopStart", nullptr, milliseconds, handle, 0, result);
}
