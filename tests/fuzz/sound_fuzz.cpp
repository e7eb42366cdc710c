// WAV and Ogg Vorbis files of any contents through LoadSoundFile, in both
// load modes, read as a loose file or from a sound archive; whatever loads
// is played, looped, moved and mixed for a little while.
//
// Input: a mode byte, then the file. Mode bit 0: kept compressed (an Ogg
// file streams), else decoded whole; bit 1: read from sound.dat; bit 2: the
// checksum of every whole Ogg page is made good again first, so that
// mutations reach the Vorbis headers and the page positions; bits 3-7: where
// the play starts and the loop begins.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/headless/headless.h"
#include "platform/mixer.h"
#include "platform/platform.h"

namespace {

uint32_t OggPageChecksum(const unsigned char* page, std::size_t size)
{
    uint32_t crc = 0;
    for (std::size_t i = 0; i < size; i++) {
        unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc ^= uint32_t{byte} << 24;
        for (int bit = 0; bit < 8; bit++) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// Walks the pages from the start for as long as they are whole.
void FixOggChecksums(std::vector<unsigned char>& bytes)
{
    std::size_t at = 0;
    while (at + 27 <= bytes.size() && std::equal(bytes.begin() + at, bytes.begin() + at + 4, "OggS")) {
        std::size_t segments = bytes[at + 26];
        if (at + 27 + segments > bytes.size()) {
            return;
        }
        std::size_t pageEnd = at + 27 + segments;
        for (std::size_t i = 0; i < segments; i++) {
            pageEnd += bytes[at + 27 + i];
        }
        if (pageEnd > bytes.size()) {
            return;
        }
        uint32_t crc = OggPageChecksum(bytes.data() + at, pageEnd - at);
        for (int i = 0; i < 4; i++) {
            bytes[at + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
        }
        at = pageEnd;
    }
}

void Mix(int frames)
{
    static int16_t out[2 * 4096];
    while (frames > 0) {
        int count = std::min(frames, 4096);
        HeadlessRenderAudio(out, count);
        frames -= count;
    }
}

void CheckState(int handle)
{
    int playing = IsSoundPlaying(handle);
    FUZZ_CHECK(playing == 0 || playing == 1);
    int64_t length = HeadlessSoundLength(handle);
    int64_t position = HeadlessSoundPosition(handle);
    FUZZ_CHECK(length >= 0);
    FUZZ_CHECK(position >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    static bool started = false;
    if (!started) {
        EnterFuzzFolder();
        FUZZ_CHECK(StartPlatform() == 0);
        HeadlessAudioFollowsClock(false);
        SetArchiveKey("QOJ");
        SetArchiveExtension("dat");
        started = true;
    }
    const int mode = data[0];
    std::vector<unsigned char> bytes(data + 1, data + size);
    if ((mode & 4) != 0) {
        FixOggChecksums(bytes);
    }

    RemoveFuzzFile("sound.dat");
    RemoveFuzzFile("sound/fz.wav");
    if ((mode & 2) != 0) {
        ArchiveNode file;
        file.name = "FZ.WAV";
        file.bytes = bytes;
        ArchiveNode root;
        root.directory = true;
        root.children.push_back(std::move(file));
        ArchiveWriteOptions options;
        options.key = "QOJ";
        std::vector<unsigned char> archive;
        std::string error;
        FUZZ_CHECK(BuildArchive(root, options, archive, error));
        WriteFuzzFile("sound.dat", archive.data(), archive.size());
    } else {
        WriteFuzzFile("sound/fz.wav", bytes.data(), bytes.size());
    }
    ResetFileLayer();

    SetSoundLoadMode((mode & 1) != 0 ? SoundLoadMode::CompressedInMemory : SoundLoadMode::DecodeToMemory);
    int handle = LoadSoundFile("sound\\fz.wav", 3, -1);
    if (handle == -1) {
        return 0;
    }
    CheckState(handle);
    const int64_t length = HeadlessSoundLength(handle);
    const int where = mode >> 3;   // 0..31
    const int position = static_cast<int>(std::min<int64_t>(length * where / 16, 1 << 30));

    SetSoundVolume(200, handle);
    SetSoundLoopStart(where * 37, handle);
    SetSoundPlayPosition(position, handle);
    PlaySoundHandle(handle, SoundPlayType::PlayLoop, 0);
    Mix(3000);
    CheckState(handle);
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    Mix(2000);
    CheckState(handle);
    SetSoundPlayPosition(position / 2, handle);
    Mix(1500);
    StopSoundHandle(handle);
    FUZZ_CHECK(IsSoundPlaying(handle) == 0);
    FUZZ_CHECK(DeleteSoundHandle(handle) == 0);
    Mix(100);
    return 0;
}
