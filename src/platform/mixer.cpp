// The sound table and the mixer: decoded sounds with three play buffers each,
// music streams decoded ahead into a ring by the decoder (a thread of the
// audio backend, or the mixing thread itself when decoding inline).
//
// Locks: MixLock guards the table and everything the mixer reads; it is only
// ever held for short work. The vorbisfile state of a stream belongs to the
// decoder, which seeks and decodes outside MixLock; DecodeLock keeps decoding
// to one thread at a time. The game thread never seeks, decodes or frees a
// published stream: it posts a seek under MixLock, and a deleted stream is
// retired to the decoder, which frees it. When both locks are taken,
// DecodeLock first. The mixer takes only MixLock and never allocates.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/file_paths.h"
#include "platform/platform.h"
#include "platform/sound_decode.h"

// Tests set this to see every sound call with its arguments and result; Report forwards to it.
SoundCallObserver ObserveSoundCall = nullptr;

namespace {

// Size of the fixed sound table; a load gets -1 once every slot holds a handle.
constexpr int MaxSounds = 512;
constexpr int MaxPlayBuffers = 3;
// Ring capacity in stream frames, stereo; the decoder writes only when a whole DecodeChunk fits.
constexpr int RingFrames = 1 << 15;
constexpr int DecodeChunk = 4096;
constexpr int MixChunk = 1024;

// One play buffer. Its position counts frames at the entry's own rate and is kept while stopped,
// so a play without fromStart resumes from it.
struct Voice {
    bool playing = false;
    bool looping = false;
    int64_t position = 0;
};

// Positions, lengths and the ring count the file's own sample frames; the
// mixer resamples to MixRate as it reads the ring.
struct StreamState {
    std::vector<unsigned char> bytes;   // the compressed file
    OggStream* decoder = nullptr;
    int rate = MixRate;
    std::vector<int16_t> ring;
    int64_t ringRead = 0;
    int64_t ringWrite = 0;
    int64_t phase = 0;                  // between ring frames, in 1/MixRate of a frame
    // Rises on each restart. The decoder compares it with decodedGeneration to notice a pending
    // seek, and drops a chunk that was decoded for an older generation.
    uint32_t seekGeneration = 0;
    int64_t seekTarget = 0;
    bool ended = false;                 // the ring holds the last frames of a single play
    // Links retired streams into the RetiredStreams list.
    StreamState* nextRetired = nullptr;
    // Decoder side only.
    uint32_t decodedGeneration = ~0u;
    // The next file frame the decoder reads; it runs ahead of the mixer's position by what the
    // ring holds.
    int64_t decodePosition = 0;
    // Stops further decoding of this play until a new seek generation clears it.
    bool decoderEnded = false;
};

// One table slot. Handle 0 marks it free, and assigning a default entry frees it.
struct SoundEntry {
    int handle = 0;                     // 0 = free
    std::vector<int16_t> pcm;           // decoded sounds
    StreamState* stream = nullptr;      // compressed ones
    int64_t length = 0;                 // frames
    int64_t loopStart = 0;
    int rate = MixRate;                 // of length, loopStart and positions
    float gain = 1.0f;
    // Restarts rotate through bufferCount voices so a sound can overlap itself; streams always use
    // one.
    int bufferCount = 1;
    int current = 0;                    // the buffer fromStart 0 plays
    int next = 0;                       // the buffer the next restart takes
    Voice voices[MaxPlayBuffers];
};

// The ring is sized for ordinary rates: a faster Ogg is decoded whole at load.
constexpr int MaxStreamRate = 384000;

// Scanned linearly by FindSound; handles come from NextSoundHandle, which only counts up.
SoundEntry Sounds[MaxSounds];
std::mutex MixLock;
std::mutex DecodeLock;
StreamState* RetiredStreams = nullptr;   // under MixLock; freed by the decoder
// Filled under MixLock and used after it is released, so a decode pass visits the entries that
// held streams at that moment.
int StreamSlots[MaxSounds];              // decoder side: the entries it visits
int NextSoundHandle = 1;
int LoadMode = SoundLoadMode::DecodeToMemory;
// Mixing adds up in float so overlapping voices can go past 16 bits before the final clamp; it
// holds one MixChunk.
float MixScratch[MixChunk * 2];
// Written only by the thread holding DecodeLock.
int16_t DecodeScratch[DecodeChunk * 2];

SoundEntry* FindSound(int handle)
{
    // Handles start at 1, so 0 and negative values are rejected without a scan.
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
    // A loop start at or past the end falls back to 0, so a loop never starts outside the sound.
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
    // The new generation tells the decoder to seek to seekTarget, and makes it drop any chunk it
    // is still decoding for the old position.
    stream.seekGeneration++;
    stream.seekTarget = position;
    // Emptying the ring discards frames decoded for the old position; the mixer outputs nothing
    // for this stream until the decoder refills it.
    stream.ringRead = 0;
    stream.ringWrite = 0;
    stream.phase = 0;
    stream.ended = false;
}

int64_t AdvancePosition(const SoundEntry& entry, const Voice& voice, int64_t frames)
{
    int64_t position = voice.position + frames;
    // Wraps a looping position into the loop span: with length 1000, loop start 200 and position
    // 1100, the result is 200 + 100 % 800 = 300. A single play is clamped to length.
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
        // A finished single play stops and rewinds. A looping one restarts at the loop start, so
        // one call can pass the end several times when the loop is short.
        if (voice.position >= entry.length) {
            if (!voice.looping || entry.length <= 0) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            voice.position = EffectiveLoopStart(entry);
        }
        // Mixes up to the end of the sound or of the chunk, whichever comes first; samples are
        // interleaved stereo, so offsets are doubled.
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

// Mixes frames output frames from the ring; returns the ring frames used.
int64_t MixStreamRing(StreamState& stream, float gain, float* mix, int frames, int& done)
{
    int64_t available = stream.ringWrite - stream.ringRead;
    // At the mix rate, ring frames map one-to-one to output frames; the ring index is taken modulo
    // RingFrames as it wraps.
    if (stream.rate == MixRate) {
        done = static_cast<int>(std::min<int64_t>(frames, available));
        for (int i = 0; i < done; i++) {
            int64_t at = (stream.ringRead + i) % RingFrames;
            mix[2 * i] += stream.ring[2 * at] * gain;
            mix[2 * i + 1] += stream.ring[2 * at + 1] * gain;
        }
        return done;
    }
    // Linear interpolation between a ring frame and the next; the last frame
    // of a single play is held instead.
    int64_t used = 0;
    done = 0;
    while (done < frames) {
        int64_t left = available - used;
        // The ring frames this output frame consumes. At half of MixRate the phase alternates 0
        // and rate, so the step alternates 0 and 1 and each ring frame feeds two output frames.
        int64_t step = (stream.phase + stream.rate) / MixRate;
        // Until the stream has ended, mixing needs two frames to interpolate and the whole step in
        // the ring. After the end, the rest is drained.
        if (left <= 0 || (!stream.ended && (left < 2 || step > left))) {
            break;   // the decoder is behind
        }
        int64_t at = (stream.ringRead + used) % RingFrames;
        // With one frame left, that frame is paired with itself, which holds the last sample.
        int64_t next = left > 1 ? (at + 1) % RingFrames : at;
        float fraction = static_cast<float>(stream.phase) / MixRate;
        for (int c = 0; c < 2; c++) {
            float a = stream.ring[2 * at + c];
            float b = stream.ring[2 * next + c];
            mix[2 * done + c] += (a + (b - a) * fraction) * gain;
        }
        done++;
        stream.phase = (stream.phase + stream.rate) % MixRate;
        // Capping at left keeps ringRead from passing ringWrite while the tail of an ended stream
        // is drained.
        used += std::min(step, left);
    }
    return used;
}

void MixStreamVoice(SoundEntry& entry, Voice& voice, float* mix, int frames)
{
    StreamState& stream = *entry.stream;
    int count = 0;
    // The voice advances by the ring frames used, so its position stays in file frames like the
    // decoder's.
    int64_t used = MixStreamRing(stream, entry.gain, mix, frames, count);
    stream.ringRead += used;
    voice.position = AdvancePosition(entry, voice, used);
    // Only an ended stream stops the voice when output falls short. Otherwise a short ring is an
    // underrun: the voice keeps playing and outputs silence until the decoder catches up.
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
        // Only the first bufferCount voices are mixed, which for a stream means voice 0.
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
        // Clamping before the cast keeps loud mixes from wrapping around.
        float value = std::clamp(MixScratch[i], -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(value);
    }
}

// Decodes one chunk of one stream; true when the stream wants more. Only the
// decoder (under DecodeLock) runs this; the entry may be deleted or reused
// whenever MixLock is not held, the stream stays until the decoder frees it.
bool DecodeStreamChunk(SoundEntry& entry)
{
    StreamState* current = nullptr;
    int64_t seekTo = -1;
    uint32_t generation = 0;
    bool looping = false;
    int64_t loopStart = 0;
    int64_t length = 0;
    int64_t room = 0;
    {
        // This first locked section copies everything the decode needs, so the slow seek and
        // decode below run without MixLock and the mixer is not held up.
        std::lock_guard<std::mutex> lock(MixLock);
        current = entry.stream;
        // Only voice 0 of a playing stream is decoded, matching a stream's single buffer.
        if (current == nullptr || entry.handle == 0 || !entry.voices[0].playing) {
            return false;
        }
        StreamState& stream = *current;
        // A new generation since the last pass means a restart: take its target and clear the
        // ended flag.
        if (stream.decodedGeneration != stream.seekGeneration) {
            stream.decodedGeneration = stream.seekGeneration;
            seekTo = stream.seekTarget;
            stream.decoderEnded = false;
        }
        generation = stream.seekGeneration;
        looping = entry.voices[0].looping;
        loopStart = EffectiveLoopStart(entry);
        length = entry.length;
        // Free ring space as seen now; the mixer can only free more meanwhile, so the real room is
        // at least this when the chunk is written.
        room = RingFrames - (stream.ringWrite - stream.ringRead);
    }
    StreamState& stream = *current;
    if (seekTo >= 0) {
        stream.decodePosition = seekTo;
        // A target at or past the end needs no seek, because the loop below treats it as the end
        // at once.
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
            // Two failed reads in a row also end a looping stream, so a damaged file does not keep
            // seeking back to the loop start.
            if (!looping || length <= 0 || failures > 1) {
                endedNow = true;
                break;
            }
            SeekOggStream(stream.decoder, loopStart);
            stream.decodePosition = loopStart;
        }
        // Reads stop at the track end so the loop point is exact; the seek back to loopStart
        // happens on the next turn.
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
        // The chunk is kept only if the entry still owns this stream and no seek arrived during
        // decoding; otherwise its frames belong to an old position and are dropped.
        if (entry.stream == current && stream.seekGeneration == generation) {
            for (int i = 0; i < got; i++) {
                int64_t at = (stream.ringWrite + i) % RingFrames;
                stream.ring[2 * at] = DecodeScratch[2 * i];
                stream.ring[2 * at + 1] = DecodeScratch[2 * i + 1];
            }
            stream.ringWrite += got;
            stream.ended = endedNow;
        }
    }
    // Set even when the chunk was dropped; a newer generation clears it on the next pass.
    stream.decoderEnded = endedNow;
    // Asks for another pass only while a further full chunk still fits in the ring.
    return !endedNow && room - got >= DecodeChunk;
}

void FreeStream(StreamState* stream)
{
    if (stream != nullptr) {
        CloseOggStream(stream->decoder);
        delete stream;
    }
}

// Streams the game thread deleted; the decoder holds no pointer to them
// between its passes.
void FreeRetiredStreams()
{
    StreamState* retired = nullptr;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        // The list is detached under MixLock and freed after the lock is released, since freeing
        // closes each decoder.
        retired = RetiredStreams;
        RetiredStreams = nullptr;
    }
    while (retired != nullptr) {
        StreamState* next = retired->nextRetired;
        FreeStream(retired);
        retired = next;
    }
}

}  // namespace

double SoundVolumeGain(int volume)
{
    volume = std::clamp(volume, 0, 255);
    if (volume == 0) {
        return 0.0;
    }
    // Volume becomes hundredths of a decibel, and gain = 10^(hundredths/2000). 255 gives 0 and
    // gain 1; 128 gives -299 and a gain of about 0.708. The -10000 floor limits the attenuation.
    int hundredths = static_cast<int>(1000.0 * std::log10(volume / 255.0));
    hundredths = std::max(hundredths, -10000);
    return std::pow(10.0, hundredths / 2000.0);
}

void MixerRender(int16_t* out, int frames, bool decodeInline)
{
    while (frames > 0) {
        int count = std::min(frames, MixChunk);
        if (decodeInline) {
            // Inline decoding fills every stream's ring before each chunk, so inline mixing does
            // not wait on a decoder.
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
    // Retired streams are freed first, under DecodeLock, so no decode pass can still be using
    // them.
    FreeRetiredStreams();
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        for (int i = 0; i < MaxSounds; i++) {
            if (Sounds[i].handle != 0 && Sounds[i].stream != nullptr) {
                StreamSlots[count++] = i;
            }
        }
    }
    bool more = false;
    for (int i = 0; i < count; i++) {
        // Each stream gets one chunk per pass, so one that wants more does not hold up the others;
        // callers repeat passes while any stream wants more.
        more = DecodeStreamChunk(Sounds[StreamSlots[i]]) || more;
    }
    return more;
}

void MixerReleaseAll()
{
    // DecodeLock is taken before MixLock, as the lock order requires; holding both lets every
    // stream be freed while no decode pass runs.
    std::lock_guard<std::mutex> decodeLock(DecodeLock);
    FreeRetiredStreams();
    std::lock_guard<std::mutex> lock(MixLock);
    for (SoundEntry& entry : Sounds) {
        if (entry.handle != 0) {
            FreeStream(entry.stream);
            entry = SoundEntry();
        }
    }
}

int64_t MixerPlayPosition(int handle)
{
    // Syncing first brings a clock-driven mixer up to the current time, so the position matches
    // it.
    AudioBackendSync();
    std::lock_guard<std::mutex> lock(MixLock);
    SoundEntry* entry = FindSound(handle);
    // Reports the buffer the last restart chose, not any other buffer that may still be playing.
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
    if (mode != SoundLoadMode::DecodeToMemory && mode != SoundLoadMode::CompressedInMemory) {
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
    // Only Ogg data in compressed mode is streamed. Otherwise, or when the stream cannot be opened
    // or its rate is out of range, the whole file is decoded.
    if (IsOggData(bytes) && LoadMode == SoundLoadMode::CompressedInMemory) {
        StreamState* stream = new StreamState;
        // The stream keeps the file bytes because the decoder reads them for as long as the stream
        // lives; on failure they are swapped back for the whole-file decode.
        stream->bytes.swap(bytes);
        stream->decoder = OpenOggStream(&stream->bytes);
        int rate = stream->decoder != nullptr ? OggStreamRate(stream->decoder) : 0;
        if (rate > 0 && rate <= MaxStreamRate) {
            stream->rate = rate;
            loaded.stream = stream;
            loaded.rate = rate;
            loaded.length = OggStreamFrames(stream->decoder);
            // A stream has one ring and one decode position, so it plays through one buffer
            // whatever was asked.
            loaded.bufferCount = 1;
            stream->ring.assign(static_cast<std::size_t>(RingFrames) * 2, 0);
            ok = true;
        } else {
            bytes.swap(stream->bytes);
            FreeStream(stream);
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
        std::lock_guard<std::mutex> lock(MixLock);
        // Only taking a free slot happens under MixLock; the decode was done before, without the
        // lock.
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
        FreeStream(loaded.stream);   // the table is full
    }
    return Report("LoadSoundFile", path, bufferCount, 0, 0, handle);
}

int DeleteSoundHandle(int handle)
{
    AudioBackendSync();
    SoundEntry removed;
    {
        std::lock_guard<std::mutex> lock(MixLock);
        SoundEntry* entry = FindSound(handle);
        if (entry == nullptr) {
            return Report("DeleteSoundHandle", nullptr, handle, 0, 0, -1);
        }
        // The slot is cleared at once, so the mixer and FindSound no longer see it. Its stream
        // goes onto the retired list rather than being freed here, because the decoder may be in
        // the middle of a chunk on it.
        removed = std::move(*entry);
        *entry = SoundEntry();
        if (removed.stream != nullptr) {
            removed.stream->nextRetired = RetiredStreams;
            RetiredStreams = removed.stream;
        }
    }
    if (removed.stream != nullptr) {
        AudioBackendWakeDecoder();   // to free it
    }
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
        if (entry != nullptr && (playType == SoundPlayType::PlayBackground || playType == SoundPlayType::PlayLoop)) {
            if (fromStart != 0) {
                // fromStart moves to the next buffer and rewinds it, so the previous buffer can
                // keep playing; with 3 buffers, successive restarts use 0, 1, 2, 0.
                entry->current = entry->next;
                entry->next = (entry->next + 1) % entry->bufferCount;
                entry->voices[entry->current].position = 0;
            }
            Voice& voice = entry->voices[entry->current];
            voice.looping = playType == SoundPlayType::PlayLoop;
            voice.playing = true;
            // A looping play left at the end starts again from the loop start instead of stopping
            // at once.
            if (voice.looping && voice.position >= entry->length) {
                voice.position = EffectiveLoopStart(*entry);
            }
            if (entry->stream != nullptr) {
                // Any play of a stream, a resume included, seeks the decoder to the voice
                // position, because the ring may hold frames from elsewhere.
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
            // Stops every buffer but keeps the positions, so a later play without fromStart
            // resumes.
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
            // 1 when any buffer is playing; -1 only for a bad handle.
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
            // Negative frames become 0. A single play placed past the length stays there and stops
            // on its next mix.
            voice.position = std::max(sampleFrame, 0);
            if (voice.looping && voice.position >= entry->length) {
                voice.position = EffectiveLoopStart(*entry);
            }
            // A stopped stream is not seeked here; playing it later restarts the stream from this
            // position.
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
            // Milliseconds become frames at the sound's own rate: 1500 ms at 22050 Hz gives 33075
            // frames.
            entry->loopStart = int64_t{std::max(milliseconds, 0)} * entry->rate / 1000;
            result = 0;
        }
    }
    return Report("SetSoundLoopStart", nullptr, milliseconds, handle, 0, result);
}
