// The platform mixer rendered to a buffer: play buffers, loops, positions,
// streams and the volume law, on sounds written by the tests themselves.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "assetgen/music_encoder.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "sdl_allocations.h"
#include "support/test_support.h"

namespace {

// Sample rate of the generated files unless a test gives another, and the rate rendered output is
// counted in: StreamsAtOtherRates maps output frame i to file frame i * rate / Rate.
constexpr int Rate = 44100;

// Appends the low `bytes` bytes of value, least significant first, as WAV header fields are
// stored.
void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// 16-bit mono WAV at 44100 Hz.
std::vector<unsigned char> MakeWav(const std::vector<int16_t>& samples)
{
    // The RIFF size counts the 36 header bytes after it plus 2 bytes per sample, so 4410 samples
    // give 8856.
    std::vector<unsigned char> out{'R', 'I', 'F', 'F'};
    PutLe(out, 36 + samples.size() * 2, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
    // A 16-byte fmt chunk: PCM format 1, one channel, the rate, bytes per second (rate times 2),
    // block align 2 and 16 bits per sample.
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    PutLe(out, Rate, 4);
    PutLe(out, Rate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    // The data chunk's length field lands at byte 40 of the file, the byte the damaged-file cases
    // overwrite.
    for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
    PutLe(out, samples.size() * 2, 4);
    // Each sample goes out as its 16-bit two's-complement pattern.
    for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

// Mono Ogg Vorbis of the given samples (-1..1), through the asset generator's encoder.
std::vector<unsigned char> MakeOgg(const std::vector<float>& samples, int rate = Rate)
{
    std::vector<unsigned char> out;
    // A failed encode records a test failure and returns the buffer as it stands.
    EXPECT_TRUE(EncodeOggVorbis(out, samples, 1, rate, 0.4f, 5));
    return out;
}

// The whole file decoded straight through vorbisfile, as the mixer's samples.
std::vector<int16_t> DecodeReference(const std::string& path)
{
    std::vector<int16_t> out;
    OggVorbis_File file;
    // A file vorbisfile cannot open fails the test and yields an empty reference, so a later
    // ExpectMatches stops at its size check.
    if (ov_fopen(path.c_str(), &file) != 0) {
        ADD_FAILURE() << "cannot decode " << path;
        return out;
    }
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Reads up to 4096 frames at a time; zero marks the end of the stream and a negative value
        // an error, and both end the loop.
        long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got <= 0) break;
        for (long i = 0; i < got; i++) {
            // Only channel 0 is kept, as every generated file is mono; the value is scaled by
            // 32767, clamped to 16 bits and truncated toward zero.
            out.push_back(static_cast<int16_t>(std::clamp(pcm[0][i] * 32767.0f, -32768.0f, 32767.0f)));
        }
    }
    ov_clear(&file);
    return out;
}

// A rising chirp with noise, so that any two stretches differ.
std::vector<float> Chirp(int frames)
{
    std::vector<float> out(frames);
    // noise is a linear congruential generator seeded with 1, so the signal is the same on every
    // run; its state read as signed and divided by 2^31 lies in [-1, 1).
    uint32_t noise = 1;
    double phase = 0.0;
    for (int i = 0; i < frames; i++) {
        // The frequency sweeps from 200 Hz to just under 2200 Hz; adding frequency over rate each
        // frame accumulates the phase in cycles.
        phase += (200.0 + 2000.0 * i / frames) / Rate;
        noise = noise * 1664525u + 1013904223u;
        // A 0.5 sine plus at most 0.1 of noise keeps the peak under 0.6, leaving headroom below
        // full scale.
        out[i] = static_cast<float>(0.5 * std::sin(6.283185307 * phase) + 0.1 * (static_cast<int32_t>(noise) / 2147483648.0));
    }
    return out;
}

// Gives each test a fresh platform working in its own temporary folder, with audio read back one
// render call at a time.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the clock link off, audio advances through Render calls rather than the headless
        // clock; the clock test switches it back on.
        StartFreshPlatform();
        HeadlessAudioFollowsClock(false);
        // The new folder becomes the working directory, so the relative file names the tests write
        // land there and TearDown can remove it.
        std::snprintf(folder, sizeof folder, "/tmp/zv_mixer_XXXXXX");
        ASSERT_NE(mkdtemp(folder), nullptr);
        ASSERT_EQ(chdir(folder), 0);
    }

    void TearDown() override
    {
        // The platform is shut down before the folder is removed, and the clock link is restored
        // for later tests.
        ShutDownPlatform();
        HeadlessAudioFollowsClock(true);
        std::string command = std::string("rm -rf ") + folder;
        std::system(command.c_str());
    }

    // Left channel of the next frames.
    std::vector<int> Render(int frames)
    {
        // HeadlessRenderAudio fills interleaved stereo frames, left sample then right.
        std::vector<int16_t> stereo(static_cast<std::size_t>(frames) * 2);
        HeadlessRenderAudio(stereo.data(), frames);
        std::vector<int> left(frames);
        for (int i = 0; i < frames; i++) {
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "a mono file plays on both sides";
            left[i] = stereo[2 * i];
        }
        return left;
    }

    // Writes a chirp of `frames` frames, keeps its decoded reference for ExpectMatches, and loads
    // it with three play buffers in the given mode; a positive handle means success.
    int LoadOgg(const char* name, int frames, int mode)
    {
        WriteTestFile(name, MakeOgg(Chirp(frames)));
        reference = DecodeReference(name);
        SetSoundLoadMode(mode);
        return LoadSoundFile(name, 3, -1);
    }

    // Rendered samples [from, from + count) against the reference from refFrom.
    void ExpectMatches(const std::vector<int>& out, int from, int refFrom, int count, const char* what)
    {
        // Only the reference range is checked here; out must itself hold from + count entries.
        ASSERT_LE(static_cast<std::size_t>(refFrom + count), reference.size()) << what;
        int mismatches = 0;
        for (int i = 0; i < count; i++) {
            // A difference of one step is allowed; every larger one is counted, but only the first
            // three are reported.
            if (std::abs(out[from + i] - reference[refFrom + i]) > 1 && mismatches++ < 3) {
                ADD_FAILURE() << what << ": frame " << from + i << " is " << out[from + i] << ", reference frame "
                              << refFrom + i << " is " << reference[refFrom + i];
            }
        }
    }

    // The mkdtemp template, rewritten in place with the real folder name.
    char folder[64];
    // Decoded samples of the file last loaded through LoadOgg or decoded by a test.
    std::vector<int16_t> reference;
};

// Each Ogg test repeats in both load modes, so decoded and compressed sounds are held to the same
// results.
const int Modes[2] = {SoundLoadMode::DecodeToMemory, SoundLoadMode::CompressedInMemory};

TEST_F(MixerTest, ALoopedOggRestartsAtItsLoopStart)
{
    for (int mode : Modes) {
        int handle = LoadOgg("loop.ogg", Rate, mode);
        ASSERT_GT(handle, 0);
        // Lengths count sample frames: Rate frames make one second.
        ASSERT_EQ(HeadlessSoundLength(handle), Rate);
        // 250 ms at 44100 Hz is 11025 frames, where the second and third passes are compared from.
        SetSoundLoopStart(250, handle);
        PlaySoundHandle(handle, SoundPlayType::PlayLoop, 0);
        std::vector<int> out = Render(2 * Rate + 5000);
        ExpectMatches(out, 0, 0, Rate, "first pass");
        // The first pass ends at output frame 44100; the loop then replays the 33075 frames from
        // 11025 on, so the third pass begins at output frame 88200 - 11025 = 77175.
        ExpectMatches(out, Rate, 11025, Rate - 11025, "second pass");
        ExpectMatches(out, 2 * Rate - 11025, 11025, 5000, "third pass");
        // A looped play is still running after its passes.
        EXPECT_EQ(IsSoundPlaying(handle), 1);
        DeleteSoundHandle(handle);
    }
}

TEST_F(MixerTest, MusicStartsAtThePositionGivenInSampleFrames)
{
    for (int mode : Modes) {
        int handle = LoadOgg("track.ogg", Rate, mode);
        ASSERT_GT(handle, 0);
        // The position is given in frames, not milliseconds, and reads back as 30000 before play
        // starts.
        SetSoundPlayPosition(30000, handle);
        EXPECT_EQ(HeadlessSoundPosition(handle), 30000);
        PlaySoundHandle(handle, SoundPlayType::PlayBackground, 0);
        // 14100 frames remain in the file; of the 2000 rendered past them, the last 1000 must be
        // silent.
        std::vector<int> out = Render(Rate - 30000 + 2000);
        ExpectMatches(out, 0, 30000, Rate - 30000, "from 30000");
        EXPECT_TRUE(std::all_of(out.end() - 1000, out.end(), [](int s) { return s == 0; }));
        EXPECT_EQ(IsSoundPlaying(handle), 0) << "a single play ends";

        // Stopped and played on from where it stood.
        PlaySoundHandle(handle, SoundPlayType::PlayLoop, 1);
        Render(5000);
        StopSoundHandle(handle);
        std::vector<int> stopped = Render(500);
        EXPECT_TRUE(std::all_of(stopped.begin(), stopped.end(), [](int s) { return s == 0; }));
        PlaySoundHandle(handle, SoundPlayType::PlayLoop, 0);
        ExpectMatches(Render(3000), 0, 5000, 3000, "resumed");
        DeleteSoundHandle(handle);
    }
}

TEST_F(MixerTest, PositionsAndLoopStartsPastTheEnd)
{
    for (int mode : Modes) {
        // Rate / 2 makes a file of 22050 frames, so frame 100000 is past its end.
        int handle = LoadOgg("short.ogg", Rate / 2, mode);
        ASSERT_GT(handle, 0);
        // A single play from beyond the end is silence, then stopped.
        SetSoundPlayPosition(100000, handle);
        PlaySoundHandle(handle, SoundPlayType::PlayBackground, 0);
        std::vector<int> out = Render(2048);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int s) { return s == 0; }));
        EXPECT_EQ(IsSoundPlaying(handle), 0);

        // A looped play from beyond the end starts at the loop start.
        SetSoundLoopStart(100, handle);
        SetSoundPlayPosition(100000, handle);
        PlaySoundHandle(handle, SoundPlayType::PlayLoop, 0);
        ExpectMatches(Render(3000), 0, 4410, 3000, "past the end, looped");

        // A loop start beyond the end loops from 0.
        StopSoundHandle(handle);
        // 5000 ms is 220500 frames, past the end, so after the last 1000 frames the loop wraps to
        // frame 0.
        SetSoundLoopStart(5000, handle);
        SetSoundPlayPosition(Rate / 2 - 1000, handle);
        PlaySoundHandle(handle, SoundPlayType::PlayLoop, 0);
        out = Render(4000);
        ExpectMatches(out, 0, Rate / 2 - 1000, 1000, "tail");
        ExpectMatches(out, 1000, 0, 3000, "from 0");
        DeleteSoundHandle(handle);
    }
}

TEST_F(MixerTest, ThreePlayBuffersTakeTurnsAndAFourthPlayCutsTheOldest)
{
    // Each sample's value is its frame index, so a rendered sum shows where every playing copy
    // stands.
    std::vector<int16_t> ramp(4410);
    for (int i = 0; i < 4410; i++) ramp[i] = static_cast<int16_t>(i);
    WriteTestFile("ramp.wav", MakeWav(ramp));
    int handle = LoadSoundFile("ramp.wav", 3, -1);
    ASSERT_GT(handle, 0);
    // Copy one starts; copy two follows 100 frames later and copy three 100 after that, so the
    // next frame holds 200 + 100 + 0.
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    Render(100);
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    Render(100);
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    EXPECT_EQ(Render(1)[0], 200 + 100 + 0);
    // With all three buffers busy, the fourth play restarts the copy started first, while the
    // others have moved on to 101 and 1.
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    EXPECT_EQ(Render(1)[0], 0 + 101 + 1) << "the oldest copy restarted";
    // The copy started second is now the oldest and restarts, giving 1 + 0 + 2.
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    EXPECT_EQ(Render(1)[0], 1 + 0 + 2) << "then the next oldest";

    // One play buffer: every restart cuts the one copy.
    int single = LoadSoundFile("ramp.wav", 1, -1);
    // Stopping the first handle leaves only the single-buffer sound to be heard.
    StopSoundHandle(handle);
    PlaySoundHandle(single, SoundPlayType::PlayBackground, 1);
    Render(50);
    PlaySoundHandle(single, SoundPlayType::PlayBackground, 1);
    // The second play restarts the one copy, so the frame is sample 0 instead of 50.
    EXPECT_EQ(Render(1)[0], 0);
}

TEST_F(MixerTest, VolumeFollowsTheDecibelLawAndTheMixClamps)
{
    EXPECT_NEAR(SoundVolumeGain(15), 0.243, 0.001);
    EXPECT_NEAR(SoundVolumeGain(80), 0.560, 0.001);

    // A constant 20000 signal makes the rendered value the gain times 20000.
    WriteTestFile("dc.wav", MakeWav(std::vector<int16_t>(4410, 20000)));
    int handle = LoadSoundFile("dc.wav", 3, -1);
    ASSERT_GT(handle, 0);
    struct Case {
        int volume;
        double gain;
    } cases[] = {{255, 1.0}, {80, 0.560}, {15, 0.243}, {1, 0.0626}, {0, 0.0}, {-20, 0.0}, {999, 1.0}};
    // Volumes outside 0..255 act like the nearest end: -20 is silent and 999 is full gain.
    for (const Case& c : cases) {
        SetSoundVolume(c.volume, handle);
        PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
        // The tolerance is 20000 * 0.0015 + 1 = 31 steps.
        EXPECT_NEAR(Render(16)[8], 20000 * c.gain, 20000 * 0.0015 + 1) << "volume " << c.volume;
        StopSoundHandle(handle);
    }
    SetSoundVolume(255, handle);
    // Two copies at full gain sum to 40000, which clamps to the 16-bit maximum 32767.
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    EXPECT_EQ(Render(16)[8], 32767) << "two loud copies clamp";
}

TEST_F(MixerTest, BadHandlesAreIgnoredByEveryCall)
{
    WriteTestFile("dc.wav", MakeWav(std::vector<int16_t>(441, 1000)));
    int stale = LoadSoundFile("dc.wav", 3, -1);
    ASSERT_GT(stale, 0);
    // Deleting a live handle returns 0; that deleted handle then joins -1, 0 and an unused number
    // as handles every call refuses with -1.
    EXPECT_EQ(DeleteSoundHandle(stale), 0);
    for (int handle : {-1, 0, stale, 123456}) {
        EXPECT_EQ(PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1), -1) << handle;
        EXPECT_EQ(StopSoundHandle(handle), -1);
        EXPECT_EQ(IsSoundPlaying(handle), -1);
        EXPECT_EQ(SetSoundVolume(100, handle), -1);
        EXPECT_EQ(SetSoundPlayPosition(10, handle), -1);
        EXPECT_EQ(SetSoundLoopStart(10, handle), -1);
        EXPECT_EQ(DeleteSoundHandle(handle), -1);
    }
    // A new load gets a fresh handle rather than the deleted one's number.
    int handle = LoadSoundFile("dc.wav", 3, -1);
    EXPECT_NE(handle, stale) << "handles are never reused";
    EXPECT_EQ(PlaySoundHandle(handle, 2, 1), -1) << "an unknown play type";
    EXPECT_EQ(SetSoundLoadMode(7), -1);
    EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
    EXPECT_EQ(LoadSoundFile("missing.wav", 3, -1), -1);
}

// Where the body of the Ogg page at `page` starts, and where the page ends.
std::size_t OggPageBody(const std::vector<unsigned char>& ogg, std::size_t page)
{
    // An Ogg page header is 27 bytes with its segment count at byte 26, followed by one lacing
    // byte per segment; the body starts after them.
    return page + 27 + ogg[page + 26];
}

std::size_t OggPageEnd(const std::vector<unsigned char>& ogg, std::size_t page)
{
    std::size_t end = OggPageBody(ogg, page);
    // The body length is the sum of the lacing bytes.
    for (int i = 0; i < ogg[page + 26]; i++) end += ogg[page + 27 + i];
    return end;
}

// Makes the page's checksum good again after a change, so that the reader takes it.
void FixOggPageChecksum(std::vector<unsigned char>& ogg, std::size_t page)
{
    // The checksum field, bytes 22 to 25, counts as zero while the sum is taken.
    for (int i = 22; i < 26; i++) ogg[page + i] = 0;
    uint32_t crc = 0;
    const std::size_t end = OggPageEnd(ogg, page);
    // CRC-32 with polynomial 0x04C11DB7, most significant bit first, initial value 0 and no final
    // inversion, over every byte of the page.
    for (std::size_t i = page; i < end; i++) {
        crc ^= uint32_t{ogg[i]} << 24;
        for (int bit = 0; bit < 8; bit++) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    // The sum is stored least significant byte first.
    for (int i = 0; i < 4; i++) ogg[page + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

// The first page of an Ogg file with the stream's rate field replaced.
std::vector<unsigned char> WithOggRate(std::vector<unsigned char> ogg, uint32_t rate)
{
    std::size_t at = OggPageBody(ogg, 0) + 12;   // packet type, "vorbis", version, channels
    // The rate is a 32-bit little-endian field; only page 0, which holds the identification
    // packet, needs a new checksum.
    for (int i = 0; i < 4; i++) ogg[at + i] = static_cast<unsigned char>(rate >> (8 * i));
    FixOggPageChecksum(ogg, 0);
    return ogg;
}

// Vorbis headers are packed least significant bit first.
uint32_t BitsAt(const std::vector<unsigned char>& bytes, std::size_t bit, int count)
{
    uint32_t value = 0;
    // Stream bit `bit` is bit bit % 8 of byte bit / 8, and the i-th bit read becomes bit i of the
    // value.
    for (int i = 0; i < count; i++, bit++) value |= uint32_t{(bytes[bit / 8] >> (bit % 8)) & 1u} << i;
    return value;
}

void SetBitsAt(std::vector<unsigned char>& bytes, std::size_t bit, int count, uint32_t value)
{
    // Writes the low count bits of value in the order BitsAt reads them, setting or clearing one
    // bit at a time.
    for (int i = 0; i < count; i++, bit++) {
        unsigned char mask = static_cast<unsigned char>(1u << (bit % 8));
        bytes[bit / 8] = static_cast<unsigned char>(((value >> i) & 1u) ? bytes[bit / 8] | mask : bytes[bit / 8] & ~mask);
    }
}

// One copy of the Ogg file per codebook of its setup header (on the second
// page) that lists a plain length for each entry, with the first three
// lengths set to one bit: three one-bit codes cannot form a code tree, so
// the decoder cannot build that book.
std::vector<std::vector<unsigned char>> WithEachCodebookBroken(const std::vector<unsigned char>& ogg)
{
    std::vector<std::vector<unsigned char>> out;
    // Page 0 holds the identification header, so this is the second page; first and last bound its
    // body in bits.
    std::size_t page = OggPageEnd(ogg, 0);
    std::size_t first = OggPageBody(ogg, page) * 8;
    std::size_t last = OggPageEnd(ogg, page) * 8;
    // Every bit offset is tried, as codebooks are not byte aligned; the bound keeps the three
    // 5-bit length fields inside the page.
    for (std::size_t bit = first; bit + 66 + 15 <= last; bit++) {
        if (BitsAt(ogg, bit, 24) != 0x564342u) continue;   // the codebook sync pattern
        // After the 24-bit sync come a 16-bit dimension count and a 24-bit entry count, then the
        // ordered flag at bit 64 and, for unordered books, the sparse flag at bit 65.
        uint32_t entries = BitsAt(ogg, bit + 40, 24);
        bool ordered = BitsAt(ogg, bit + 64, 1) != 0;
        bool sparse = BitsAt(ogg, bit + 65, 1) != 0;
        // Only unordered, non-sparse books with at least three entries have three plain lengths
        // starting at bit 66.
        if (ordered || sparse || entries < 3) continue;
        std::vector<unsigned char> broken = ogg;
        SetBitsAt(broken, bit + 66, 15, 0);   // three 5-bit lengths of 0 + 1
        // Each copy differs from the file in one codebook, and its second page's checksum is made
        // good so the reader gets as far as building that book.
        FixOggPageChecksum(broken, page);
        out.push_back(std::move(broken));
    }
    return out;
}

TEST_F(MixerTest, DamagedFilesNeverPlayOutOfBounds)
{
    std::vector<unsigned char> ogg = MakeOgg(Chirp(Rate));
    std::vector<unsigned char> wav = MakeWav(std::vector<int16_t>(4410, 1000));
    std::vector<unsigned char> lyingWav = wav;
    // Bytes 40 to 42 are the low three bytes of the data chunk's length field.
    lyingWav[40] = 0xFF;   // data chunk claims far more than the file holds
    lyingWav[41] = 0xFF;
    lyingWav[42] = 0xFF;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<unsigned char>(wav.begin(), wav.begin() + 20)},
        {"lying wav", lyingWav},
        {"ogg magic and noise", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"half an ogg", std::vector<unsigned char>(ogg.begin(), ogg.begin() + ogg.size() / 2)},
        {"ogg headers only", std::vector<unsigned char>(ogg.begin(), ogg.begin() + 4000)},
        {"ogg at 1 GHz", WithOggRate(ogg, 1000000000u)},
        {"ogg rate beyond int", WithOggRate(ogg, 0xFFFFFFF0u)},
    };
    // Each damaged file is tried in both modes. Refusal is accepted, but a sound that loads is
    // looped for a second, restarted as a single play and rendered for two more, after which it
    // must have ended.
    for (const Case& c : cases) {
        for (int mode : Modes) {
            WriteTestFile("bad.dat", c.bytes);
            SetSoundLoadMode(mode);
            int handle = LoadSoundFile("bad.dat", 3, -1);
            if (handle > 0) {
                PlaySoundHandle(handle, SoundPlayType::PlayLoop, 0);
                Render(Rate);
                PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
                Render(Rate * 2);
                EXPECT_EQ(IsSoundPlaying(handle), 0) << c.what;
                DeleteSoundHandle(handle);
            }
        }
    }
}

// vorbisfile leaves a decoder whose codebook could not be built half made and
// takes it as ready on the next call: a stream that fails once is never read
// or moved again, so it ends, looped or not, instead of decoding through
// zeroed books.
TEST_F(MixerTest, AStreamWhoseDecoderFailsEndsThere)
{
    // A quarter-second chirp of 11025 frames, in which at least four books of the setup header
    // must qualify for breaking.
    std::vector<std::vector<unsigned char>> files = WithEachCodebookBroken(MakeOgg(Chirp(Rate / 4)));
    ASSERT_GE(files.size(), 4u);
    for (std::size_t book = 0; book < files.size(); book++) {
        for (int mode : Modes) {
            WriteTestFile("broken.ogg", files[book]);
            SetSoundLoadMode(mode);
            int handle = LoadSoundFile("broken.ogg", 3, -1);
            // A file refused at load has nothing to play.
            if (handle <= 0) continue;
            // The play loops from frame 5512, so a stream that kept decoding would still be
            // playing after half a second; stopped shows the failure ended it.
            SetSoundPlayPosition(Rate / 8, handle);
            PlaySoundHandle(handle, SoundPlayType::PlayLoop, 0);
            Render(Rate / 2);
            EXPECT_EQ(IsSoundPlaying(handle), 0) << "codebook " << book << ", load mode " << mode;
            DeleteSoundHandle(handle);
        }
    }
}

// SDL's WAV reader allocates a chunk by the length its header claims: the
// lengths are cut to the file first, and what the file holds still plays.
TEST_F(MixerTest, WavChunkLengthsPastTheFileReserveNothing)
{
    // 4410 frames of value 1000, 8820 bytes of data.
    std::vector<unsigned char> wav = MakeWav(std::vector<int16_t>(4410, 1000));
    struct Case {
        const char* what;
        std::size_t at;
        uint32_t length;
        int64_t frames;   // -1: refused
    } cases[] = {
        {"data chunk of 2 GiB", 40, 0x80000190u, 4410},
        {"data chunk of 4 GiB", 40, 0xFFFFFFF0u, 4410},
        {"fmt chunk over the data", 16, 0x7FFFFFFFu, -1},
    };
    // Each case writes a 32-bit little-endian length at `at`: byte 40 holds the data chunk's
    // length, byte 16 the fmt chunk's.
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = wav;
        for (int i = 0; i < 4; i++) bytes[c.at + i] = static_cast<unsigned char>(c.length >> (8 * i));
        WriteTestFile("long.wav", bytes);
        int handle = 0;
        // LargestSdlAllocation reports the biggest single allocation made while loading, which
        // must stay under 1 MiB whatever length the header claims.
        std::size_t largest = LargestSdlAllocation([&] { handle = LoadSoundFile("long.wav", 3, -1); });
        EXPECT_LT(largest, std::size_t{1} << 20) << c.what;
        if (c.frames < 0) {
            EXPECT_EQ(handle, -1) << c.what;
            continue;
        }
        // The data lengths are cut to the 8820 bytes present, 4410 frames, and those frames play
        // at their stored value of 1000.
        ASSERT_GT(handle, 0) << c.what;
        EXPECT_EQ(HeadlessSoundLength(handle), c.frames) << c.what;
        PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
        EXPECT_EQ(Render(16)[8], 1000) << c.what;
        DeleteSoundHandle(handle);
    }
}

// SDL gives no buffer at all for a WAV without sample frames.
TEST_F(MixerTest, AWavWithoutSampleFramesIsASilentSound)
{
    // A 44-byte header whose data chunk has length 0.
    WriteTestFile("empty.wav", MakeWav({}));
    int handle = LoadSoundFile("empty.wav", 3, -1);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(HeadlessSoundLength(handle), 0);
    // Even looped, a sound of zero frames renders silence and is not playing.
    PlaySoundHandle(handle, SoundPlayType::PlayLoop, 1);
    std::vector<int> out = Render(100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int s) { return s == 0; }));
    EXPECT_EQ(IsSoundPlaying(handle), 0);
}

// A stream at another rate stays compressed and is resampled as it plays;
// its length, positions and loop start count the file's own frames.
TEST_F(MixerTest, StreamsAtOtherRatesCountTheirOwnFrames)
{
    struct Case {
        int rate, frames, position, loopMs;
        bool looped;
        int rendered;
    } cases[] = {
        {22050, 22050, 5000, 250, true, 2 * Rate + 10000},     // wraps twice
        {48000, 48000, 0, 0, false, Rate + 3000},               // ends early
        {32000, 16000, 12000, 100, false, Rate},                // ends after 4000 frames
        {48000, 24000, 20000, 5000, true, Rate},                // loop start past the end: from 0
        {11025, 11025, 30000, 500, true, Rate},                 // past the end: from the loop start
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.rate) + " Hz from " + std::to_string(c.position);
        WriteTestFile("rate.ogg", MakeOgg(Chirp(c.frames), c.rate));
        reference = DecodeReference("rate.ogg");
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(c.frames)) << what;
        SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
        int handle = LoadSoundFile("rate.ogg", 3, -1);
        ASSERT_GT(handle, 0) << what;
        EXPECT_EQ(HeadlessSoundLength(handle), c.frames) << what;
        SetSoundLoopStart(c.loopMs, handle);
        SetSoundPlayPosition(c.position, handle);
        PlaySoundHandle(handle, c.looped ? SoundPlayType::PlayLoop : SoundPlayType::PlayBackground, 0);

        // The file frames in the order they play.
        int64_t loopStart = int64_t{c.loopMs} * c.rate / 1000;
        if (loopStart >= c.frames) loopStart = 0;
        std::vector<int> played;
        int frame = c.position;
        // A start past the end goes to the loop start when looped; otherwise it goes to the end,
        // so nothing plays.
        if (frame >= c.frames) frame = c.looped ? static_cast<int>(loopStart) : c.frames;
        // Output frame i reads file frame i * rate / Rate, so 98200 output frames at 22050 Hz use
        // 49100 file frames; two extra cover the last interpolation neighbour.
        int64_t needed = int64_t{c.rendered} * c.rate / Rate + 2;
        while (static_cast<int64_t>(played.size()) < needed && frame < c.frames) {
            played.push_back(frame++);
            // On reaching the end a looped play wraps to the loop start; an unlooped one ends the
            // list.
            if (frame == c.frames && c.looped) frame = static_cast<int>(loopStart);
        }

        std::vector<int> out = Render(c.rendered);
        int mismatches = 0;
        for (int i = 0; i < c.rendered; i++) {
            // Each output frame interpolates linearly between file frame at and the next one
            // played, by the remainder of i * rate / Rate: at 22050 Hz output frame 3 gives at = 1
            // and fraction 0.5.
            int64_t at = int64_t{i} * c.rate / Rate;
            double expected = 0.0;
            if (at < static_cast<int64_t>(played.size())) {
                double fraction = static_cast<double>(int64_t{i} * c.rate % Rate) / Rate;
                double a = reference[played[at]];
                // With no next frame the last one is held.
                double b = at + 1 < static_cast<int64_t>(played.size()) ? reference[played[at + 1]] : a;
                expected = a + (b - a) * fraction;
            }
            if (std::abs(out[i] - expected) > 1.0 && mismatches++ < 3) {
                ADD_FAILURE() << what << ": output frame " << i << " is " << out[i] << ", expected " << expected;
            }
        }
        // If the output used fewer file frames than were played, the sound must still be playing
        // at the next unused frame; otherwise it has ended.
        int64_t used = int64_t{c.rendered} * c.rate / Rate;
        if (used < static_cast<int64_t>(played.size())) {
            EXPECT_EQ(IsSoundPlaying(handle), 1) << what;
            EXPECT_EQ(HeadlessSoundPosition(handle), played[used]) << what;
        } else {
            EXPECT_EQ(IsSoundPlaying(handle), 0) << what;
        }
        DeleteSoundHandle(handle);
    }
}

TEST_F(MixerTest, WithoutADeviceTheVirtualClockDrivesPlayback)
{
    // Here the headless clock drives playback instead of Render.
    HeadlessAudioFollowsClock(true);
    WriteTestFile("tenth.wav", MakeWav(std::vector<int16_t>(4410, 1000)));
    int handle = LoadSoundFile("tenth.wav", 3, -1);
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    // An advance of 50 moves playback 2205 frames, so the clock counts milliseconds at 44100 Hz.
    HeadlessSetClock(HeadlessClock() + 50);
    EXPECT_EQ(IsSoundPlaying(handle), 1);
    EXPECT_EQ(HeadlessSoundPosition(handle), 2205);
    // 60 more make 110 ms, 4851 frames, past the 4410 frames of the sound.
    HeadlessSetClock(HeadlessClock() + 60);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
}

}  // namespace

namespace {

// The device's callback and the decoder thread run beside the game thread,
// which keeps seeking, restarting and replacing the streamed track (deleted
// streams are freed by the decoder).
TEST_F(MixerTest, StreamsSurviveTheGameThreadChangingThemWhilePlaying)
{
    // The second file is half as long at 22050 Hz, so replacing the track switches between rates.
    WriteTestFile("stream.ogg", MakeOgg(Chirp(Rate)));
    WriteTestFile("slow.ogg", MakeOgg(Chirp(Rate / 2), Rate / 2));
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    std::atomic<bool> running{true};
    // Plays the part of the device callback, rendering 512 stereo frames at a time until told to
    // stop.
    std::thread device([&running] {
        std::vector<int16_t> out(2 * 512);
        while (running) {
            MixerRender(out.data(), 512, false);
        }
    });
    // Decodes the streamed sounds continuously beside the device thread.
    std::thread decoder([&running] {
        while (running) {
            MixerDecodeStreams();
        }
    });
    int handle = -1;
    for (int round = 0; round < 200; round++) {
        // Every 20 rounds the track is deleted and reloaded, alternating between the two files;
        // the first delete gets -1 and is ignored.
        if (round % 20 == 0) {
            DeleteSoundHandle(handle);
            handle = LoadSoundFile(round % 40 == 0 ? "stream.ogg" : "slow.ogg", 3, -1);
            ASSERT_GT(handle, 0);
        }
        // Loop starts run up to 1499 ms and positions up to 2 * Rate frames, many past the end of
        // either file, while play type, last argument and stops vary from round to round.
        SetSoundLoopStart(round * 7 % 1500, handle);
        SetSoundPlayPosition(round * 997 % (2 * Rate), handle);
        PlaySoundHandle(handle, round % 3 == 0 ? SoundPlayType::PlayBackground : SoundPlayType::PlayLoop, round % 2);
        if (round % 5 == 0) {
            StopSoundHandle(handle);
        }
        // 300 µs between rounds lets the other threads run across each change.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // The threads are joined before the last delete, whose 0 shows the final handle stayed valid
    // throughout.
    running = false;
    device.join();
    decoder.join();
    EXPECT_EQ(DeleteSoundHandle(handle), 0);
}

}  // namespace
