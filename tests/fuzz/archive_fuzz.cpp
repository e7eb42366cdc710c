// Archive reader: header, table block, name lookup, plain and packed entries,
// and the file layer over the same bytes as an archive on disk.
//
// Input: one mode byte, then the archive. Mode bit 0: the archive is given
// unscrambled and is scrambled here with the game's key, so that mutations
// land on the fields themselves. Mode bit 1: also read it through the file
// layer as fz.dat.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/archive.h"
#include "platform/file_paths.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const ArchiveKey key = ExpandArchiveKey("QOJ");
    std::vector<unsigned char> bytes(data + 1, data + size);
    if ((data[0] & 1) != 0) {
        ScrambleArchiveBytes(bytes.data(), bytes.size(), 0, key);
    }
    std::vector<std::string> names;
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    FUZZ_CHECK(file != nullptr);
    ArchiveImage image;
    if (ReadArchiveImage(file, bytes.size(), key, image)) {
        FUZZ_CHECK(image.table.size() == image.header.tableBytes);
        VisitArchiveFiles(
            image,
            [&](const std::string& path, const ArchiveEntry& entry) {
                FUZZ_CHECK(entry.dataFileOffset + (entry.packed() ? entry.packedSize : entry.size) <= bytes.size());
                names.push_back(path);
                ArchiveEntry found;
                FindArchiveEntry(image, path.c_str(), found);
                if (entry.packed()) {
                    std::vector<unsigned char> out;
                    if (LoadPackedArchiveEntry(file, image, entry, out)) {
                        FUZZ_CHECK(out.size() == entry.size);
                    }
                } else {
                    unsigned char chunk[512];
                    for (uint64_t at = 0; at < entry.size; at += sizeof chunk) {
                        std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(sizeof chunk, entry.size - at));
                        FUZZ_CHECK(ReadArchiveBytes(file, image, entry.dataFileOffset + at, chunk, n));
                    }
                }
            },
            64);
        ArchiveEntry entry;
        for (const char* path : {"ZV_SYSTEM.BMP", "data03.dat", "SUB\\X.BIN", "a/b/c", "\\T.DAT"}) {
            FindArchiveEntry(image, path, entry);
        }
    }
    std::fclose(file);

    if ((data[0] & 2) != 0) {
        EnterFuzzFolder();
        WriteFuzzFile("fz.dat", bytes.data(), bytes.size());
        ResetFileLayer();
        SetArchiveKey("QOJ");
        SetArchiveExtension("dat");
        names.resize(std::min<std::size_t>(names.size(), 8));
        names.push_back("T.DAT");
        for (const std::string& name : names) {
            std::string path = "fz\\" + name;
            int length = GetFileLength(path.c_str());
            int handle = OpenReadFile(path.c_str(), 0);
            if (handle != 0) {
                std::vector<unsigned char> buffer(4096);
                long long total = 0;
                int got;
                while ((got = ReadFileBytes(buffer.data(), static_cast<int>(buffer.size()), handle)) > 0) {
                    total += got;
                }
                FUZZ_CHECK(got == 0 && total == length);
                FUZZ_CHECK(CloseReadFile(handle) == 0);
            }
        }
    }
    return 0;
}
