// The archive-aware file layer on real files: which of archive and loose file
// a path reads, keys, versions, packed entries, handles and damaged archives.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Turns a string into the byte vector the archive writer and WriteTestFile take, one byte per char
// and with no terminator, so "abc" becomes three bytes.
Bytes B(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Builds a file entry for an archive tree. The pack value is stored as given and is read by the
// writer; the tests pass 0 for a stored entry and 1 for a packed one.
ArchiveNode File(const std::string& name, const std::string& text, int pack = -1)
{
    ArchiveNode n;
    n.name = name;
    n.bytes = B(text);
    n.pack = pack;
    return n;
}

// Builds a folder entry that owns its children. The tests call it with an empty name for the
// nameless root of an archive.
ArchiveNode Folder(const std::string& name, std::vector<ArchiveNode> children)
{
    ArchiveNode n;
    n.name = name;
    n.directory = true;
    n.children = std::move(children);
    return n;
}

// Writes an archive from top-level entries under a nameless root folder. It fails the current
// test, but still returns whatever bytes were produced, when BuildArchive reports an error.
Bytes Build(std::vector<ArchiveNode> entries, ArchiveWriteOptions options = {})
{
    // Without a key or the fallback key, the test key is filled in. A test that needs an archive
    // written with no key at all must therefore call BuildArchive itself, as ArchiveKeys does.
    if (options.key == nullptr && !options.fallbackKey) {
        options.key = "QOJ";
    }
    Bytes out;
    std::string error;
    // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion cannot return from a function
    // that returns a value.
    EXPECT_TRUE(BuildArchive(Folder("", std::move(entries)), options, out, error)) << error;
    return out;
}

// The whole file through the game's calls, or "<none>" when it cannot be opened.
std::string ReadThrough(const char* path)
{
    // A zero handle means the path could not be opened. GetFileLength must then agree and report
    // -1, so the two calls are checked against each other on every path a test reads.
    int handle = OpenReadFile(path, 0);
    if (handle == 0) {
        EXPECT_EQ(GetFileLength(path), -1) << path << ": no length for what cannot be opened";
        return "<none>";
    }
    std::string text;
    char chunk[7];   // small reads cross the key's 12-byte groups
    int got;
    while ((got = ReadFileBytes(chunk, sizeof chunk, handle)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    // The loop ends on the first result that is not positive. Only a clean end of file, which is
    // 0, passes this check; -1 means the handle was refused during the read.
    EXPECT_EQ(got, 0) << path;
    EXPECT_EQ(CloseReadFile(handle), 0);
    // The length is asked for after the whole read, so it is compared with the number of bytes
    // actually delivered rather than with a stored size.
    EXPECT_EQ(GetFileLength(path), static_cast<int>(text.size())) << path;
    return text;
}

// Each test runs in its own folder from ArchiveFolderTest. The test writes archives and loose
// files there and reads them back through the game's calls using relative paths.
class FileLayer : public ArchiveFolderTest {
protected:
    // Writes an archive over an existing one: the layer is told, since a
    // rewrite inside one clock tick can keep the file's size and time.
    void Replace(const fs::path& path, const Bytes& bytes)
    {
        WriteTestFile(path, bytes);
        ResetFileLayer();
    }
};

// Loose file first, then archive, then no archive. This shows that the layer checks whether the
// archive exists each time it opens a file, not only once at start.
TEST_F(FileLayer, ArchiveIsUsedOnceItExists)
{
    WriteTestFile("image/ZV_system.bmp", B("loose"));
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp"), "loose");
    // The entry name is upper case while the path is mixed case. The match therefore does not
    // depend on letter case, which NamesMatchWhateverTheirLetterCase checks in full.
    WriteTestFile("image.dat", Build({File("ZV_SYSTEM.BMP", "from the archive")}));
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp"), "from the archive");
    // Deleted again: back to the loose file.
    fs::remove("image.dat");
    // There is no ResetFileLayer call here, so the layer has to notice on its own that the archive
    // file was removed.
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp"), "loose");
}

// Once image.dat exists, everything under image is served from it alone. A loose file beside it is
// hidden even when its entry is missing from the archive.
TEST_F(FileLayer, EntryMissingFromArchiveIsNotLookedForLoose)
{
    WriteTestFile("image/ZV_system.bmp", B("loose"));
    WriteTestFile("image/other.bmp", B("loose other"));
    WriteTestFile("image.dat", Build({File("other.bmp", "archived other")}));
    // All four readers fail the same way for the hidden file: a 0 handle, a length of -1, a false
    // from ReadAssetFile and -1 from LoadImageFile.
    EXPECT_EQ(OpenReadFile("image\\ZV_system.bmp", 0), 0);
    EXPECT_EQ(GetFileLength("image\\ZV_system.bmp"), -1);
    Bytes bytes;
    EXPECT_FALSE(ReadAssetFile("image\\ZV_system.bmp", bytes));
    EXPECT_EQ(LoadImageFile("image\\ZV_system.bmp"), -1);
    EXPECT_EQ(ReadThrough("image/other.bmp"), "archived other");
    // Files outside any archived folder stay loose.
    WriteTestFile("sound/a.wav", B("loose sound"));
    // The path uses a backslash and is still found with forward slashes on disk, so separators are
    // translated as well as looked up.
    EXPECT_EQ(ReadThrough("sound\\a.wav"), "loose sound");
}

TEST_F(FileLayer, NamesMatchWhateverTheirLetterCase)
{
    // Neither the archive name, the entry name nor the subfolder name matches the paths' letter
    // case.
    WriteTestFile("IMAGE.DAT", Build({File("ZV_System.Bmp", "sheet"), Folder("Sub", {File("deep.BMP", "deep")})}));
    const char* paths[] = {"image\\ZV_system.bmp", "IMAGE/ZV_SYSTEM.BMP", "Image\\zv_SYSTEM.bmp", "./image/zv_system.bmp"};
    for (const char* path : paths) {
        EXPECT_EQ(ReadThrough(path), "sheet") << path;
    }
    EXPECT_EQ(ReadThrough("image\\sub\\deep.bmp"), "deep");
    EXPECT_EQ(ReadThrough("image\\SUB/DEEP.bmp"), "deep");
    // A file in a subfolder is not found at the archive's top level: the folders in a path are
    // kept, not flattened.
    EXPECT_EQ(ReadThrough("image\\deep.bmp"), "<none>");
    // Naming a folder entry, or going through a file as if it were a folder, gives no handle. It
    // also gives no length, which ReadThrough checks.
    EXPECT_EQ(ReadThrough("image\\sub"), "<none>") << "a folder is not a file";
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp\\x"), "<none>") << "a file is not a folder";
}

// Each case writes the same two entries, one stored and one packed, under its own key. It then
// sets the layer's key and expects either the archive or the loose file.
TEST_F(FileLayer, ArchiveKeys)
{
    struct Case {
        const char* name;
        const char* layerKey;
        ArchiveWriteOptions written;
        std::string expected;
    };
    // Builds writer options with exactly the key given, including none. Build would replace a
    // missing key with the test key.
    auto with = [](const char* key, bool fallback = false) {
        ArchiveWriteOptions o;
        o.key = key;
        o.fallbackKey = fallback;
        return o;
    };
    const Case cases[] = {
        {"same key", "QOJ", with("QOJ"), "archived"},
        {"3 characters are written four times", "QOJ", with("QOJQOJQOJQOJ"), "archived"},
        {"20 characters: the first 12 count", "ABCDEFGHIJKLMNOPQRST", with("ABCDEFGHIJKL"), "archived"},
        {"the fallback key", "QOJ", with(nullptr, true), "archived"},
        {"the fallback key without a key", nullptr, with(nullptr, true), "archived"},
        {"no key on both sides", nullptr, with(nullptr), "archived"},
        {"an empty key is no key", "", with(nullptr), "archived"},
        {"another key: not an archive", "QOJ", with("XYZ"), "loose"},
        {"a key where none was written", "QOJ", with(nullptr), "loose"},
    };
    for (const Case& c : cases) {
        WriteTestFile("data/data01.dat", B("loose"));
        // The 5000-byte packed entry is read only when the archive was accepted. This checks that
        // the key also works on longer packed data.
        ArchiveNode root = Folder("", {File("DATA01.DAT", "archived", 0), File("big.dat", std::string(5000, 'q'), 1)});
        Bytes archive;
        std::string error;
        // BuildArchive is called directly so that a null key stays null instead of becoming the
        // test key.
        ASSERT_TRUE(BuildArchive(root, c.written, archive, error)) << error;
        Replace("data.dat", archive);
        // The layer's key is set after Replace has dropped the old archive. Every case is
        // therefore opened again with the key it names.
        SetArchiveKey(c.layerKey);
        EXPECT_EQ(ReadThrough("data\\data01.dat"), c.expected) << c.name;
        if (c.expected == "archived") {
            EXPECT_EQ(ReadThrough("data\\big.dat"), std::string(5000, 'q')) << c.name;
        }
    }
}

// Versions 0 to 4 are written stored and, where allowed, packed, and each must read back the same
// 40-byte text. A version-5 archive and three non-archives must each leave the loose file in use.
TEST_F(FileLayer, EveryVersionReadsAndVersionFiveIsIgnored)
{
    std::string text = "abcabcabcabcabcabcabcabcabcabc0123456789";
    WriteTestFile("demo/head.dat", B("loose head"));
    for (int version = 0; version <= 4; ++version) {
        for (int pack : {0, 1}) {
            if (pack == 1 && version < 2) {
                continue;   // versions 0 and 1 store nothing packed
            }
            ArchiveWriteOptions o;
            o.key = "QOJ";
            o.version = version;
            Replace("demo.dat", Build({File("HEAD.DAT", text, pack)}, o));
            EXPECT_EQ(ReadThrough("demo\\head.dat"), text) << "version " << version << " pack " << pack;
        }
    }
    // The archive is built as version 0 and then has its version byte changed by hand, since the
    // writer is only used here for versions 0 to 4.
    Bytes five = Build({File("HEAD.DAT", text)});
    ArchiveKey key = ExpandArchiveKey("QOJ");
    // Only the first 4 bytes are unscrambled, from position 0, to reach the version at byte 2. The
    // second call scrambles them again. The test relies on the scramble undoing itself when
    // applied twice.
    ScrambleArchiveBytes(five.data(), 4, 0, key);
    five[2] = 5;
    ScrambleArchiveBytes(five.data(), 4, 0, key);
    Replace("demo.dat", five);
    EXPECT_EQ(ReadThrough("demo\\head.dat"), "loose head");
    // Junk of 0, 1 and 31 bytes is not taken as an archive, so the loose head.dat is read. An
    // empty file does not count as an archive.
    for (const Bytes& junk : {Bytes{}, B("Z"), B("not an archive at all, just text")}) {
        Replace("demo.dat", junk);
        EXPECT_EQ(ReadThrough("demo\\head.dat"), "loose head");
    }
}

// The same 3000 bytes are stored once packed and once plain. Reads that ask for more than is left
// must stop exactly at the entry's end.
TEST_F(FileLayer, LengthsAndReadsStopAtTheEntryEnd)
{
    std::string text;
    // The byte for i is the letter at (7 × i) mod 26; i = 4 gives 28 mod 26 = 2, which is 'c'.
    // Since 7 and 26 share no factor, the text repeats only every 26 bytes, so a read taken from
    // the wrong place shows up in the comparison.
    for (int i = 0; i < 3000; ++i) {
        text += static_cast<char>('a' + (i * 7) % 26);
    }
    WriteTestFile("data.dat", Build({File("packed.dat", text, 1), File("plain.dat", text, 0), File("empty.dat", "", 0),
                                  File("tail.dat", "after", 0)}));
    for (const char* path : {"data\\packed.dat", "data\\plain.dat"}) {
        EXPECT_EQ(GetFileLength(path), 3000) << path;
        int handle = OpenReadFile(path, 0);
        ASSERT_NE(handle, 0) << path;
        std::string buffer(5000, '#');
        // 2990 of 3000 bytes are read first, leaving 10. The next read asks for 100 and must
        // return 10; the one after must return 0.
        EXPECT_EQ(ReadFileBytes(buffer.data(), 2990, handle), 2990) << path;
        EXPECT_EQ(ReadFileBytes(buffer.data() + 2990, 100, handle), 10) << path;
        EXPECT_EQ(ReadFileBytes(buffer.data() + 3000, 100, handle), 0) << path;
        EXPECT_EQ(buffer.substr(0, 3000), text) << path;
        // The buffer was filled with '#' and read into from position 0. Any byte written past 3000
        // would overwrite the first '#'.
        EXPECT_EQ(buffer[3000], '#') << path << ": nothing written past the entry";
        EXPECT_EQ(CloseReadFile(handle), 0);
    }
    EXPECT_EQ(ReadThrough("data\\empty.dat"), "");
    EXPECT_EQ(ReadThrough("data\\tail.dat"), "after");
}

// One archive sits deeper, at a/b.dat, and two sit at the top. Reading from them in turn checks
// that the archive the layer remembered last never answers for a path outside it.
TEST_F(FileLayer, ArchivesDeeperInThePathAndTheLastArchiveFound)
{
    WriteTestFile("a/b.dat", Build({File("c.txt", "in b"), Folder("d", {File("e.txt", "in b/d")})}));
    WriteTestFile("a/f.txt", B("loose in a"));
    WriteTestFile("image.dat", Build({File("x.bmp", "x")}));
    WriteTestFile("sound.dat", Build({File("y.wav", "y")}));
    EXPECT_EQ(ReadThrough("a\\b\\c.txt"), "in b");
    EXPECT_EQ(ReadThrough("a\\b\\d\\e.txt"), "in b/d");
    EXPECT_EQ(ReadThrough("a\\f.txt"), "loose in a");
    // Alternating folders switch the remembered archive back and forth.
    for (int i = 0; i < 3; ++i) {
        // Each of these reads uses a different archive from the one before it. If the remembered
        // archive were reused without checking the path, it would answer with the wrong entry.
        EXPECT_EQ(ReadThrough("image\\x.bmp"), "x");
        EXPECT_EQ(ReadThrough("sound\\y.wav"), "y");
        EXPECT_EQ(ReadThrough("a\\b\\c.txt"), "in b");
    }
    // The folder "image" itself is not a prefix of "imagex".
    WriteTestFile("imagex/x.bmp", B("loose imagex"));
    // image.dat only claims paths whose first folder is exactly image. imagex has no archive and
    // falls back to its loose file.
    EXPECT_EQ(ReadThrough("image\\x.bmp"), "x");
    EXPECT_EQ(ReadThrough("imagex\\x.bmp"), "loose imagex");
}

// Handles that were never given out, or that were already closed, are refused with -1. Bad buffers
// and sizes are refused or read nothing. Paths that start above or outside the working folder
// never open.
TEST_F(FileLayer, HandlesOfClosedOrUnknownFilesAreRefused)
{
    WriteTestFile("data.dat", Build({File("one.dat", "one"), File("two.dat", "two")}));
    WriteTestFile("loose.txt", B("loose"));
    char buffer[8];
    // Before any file is open, none of these four values is a handle the layer accepts, 1
    // included.
    for (int bad : {0, -1, 1, 12345678}) {
        EXPECT_EQ(ReadFileBytes(buffer, 4, bad), -1) << bad;
        EXPECT_EQ(CloseReadFile(bad), -1) << bad;
    }
    int first = OpenReadFile("data\\one.dat", 0);
    ASSERT_NE(first, 0);
    EXPECT_EQ(ReadFileBytes(nullptr, 4, first), -1);
    EXPECT_EQ(ReadFileBytes(buffer, 0, first), 0);
    // A negative size reads nothing and returns 0, the same as a size of 0; it is not an error.
    EXPECT_EQ(ReadFileBytes(buffer, -5, first), 0);
    EXPECT_EQ(CloseReadFile(first), 0);
    EXPECT_EQ(CloseReadFile(first), -1);
    int second = OpenReadFile("loose.txt", 0);
    ASSERT_NE(second, 0);
    // The second file gets a new handle value. A stale handle for the first file then stays
    // refused instead of reading the second file.
    EXPECT_NE(second, first) << "a handle is not reused for the next file";
    EXPECT_EQ(ReadFileBytes(buffer, 4, first), -1);
    EXPECT_EQ(ReadFileBytes(buffer, 8, second), 5);
    // A file stays readable while its archive is dropped from the table.
    int third = OpenReadFile("data\\two.dat", 0);
    // Resetting the layer drops its archive table, but the open handle still reads its 3 bytes. An
    // open file does not depend on that table staying in place.
    ResetFileLayer();
    EXPECT_EQ(ReadFileBytes(buffer, 8, third), 3);
    EXPECT_EQ(std::string(buffer, 3), "two");
    EXPECT_EQ(CloseReadFile(third), 0);
    EXPECT_EQ(CloseReadFile(second), 0);
    // The empty path, rooted and absolute paths, a drive, a path that climbs above the working
    // folder, and a trailing separator are all refused.
    for (const char* refused : {"", "\\data\\one.dat", "/tmp/x", "C:\\data\\one.dat", "..\\data\\one.dat",
                                "data\\..\\..\\data\\one.dat", "data\\one.dat\\"}) {
        EXPECT_EQ(OpenReadFile(refused, 0), 0) << refused;
    }
    EXPECT_EQ(OpenReadFile(nullptr, 0), 0);
    EXPECT_EQ(GetFileLength(nullptr), -1);
}

// A small picture is stored packed in image.dat, and the image loader must read it through the
// archive and report its 2 x 1 size.
TEST_F(FileLayer, PicturesLoadFromArchives)
{
    // A 2 x 1 24-bit picture: blue, then red.
    Bytes bmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
    // Pads the header with zeros to 54 bytes; the pixel bytes pushed next follow it.
    bmp.resize(54, 0);
    for (unsigned char b : {255, 0, 0, 0, 0, 255, 0, 0}) {
        bmp.push_back(b);
    }
    ArchiveNode node;
    node.name = "ZV_system.bmp";
    node.bytes = bmp;
    // pack = 1, so the loader receives the picture through unpacking, not as stored bytes.
    node.pack = 1;
    WriteTestFile("image.dat", Build({node}));
    int image = LoadImageFile("image\\ZV_system.bmp");
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
}

// SaveFileAtomically writes the whole file or fails, accepts either separator, and refuses bad
// arguments and missing folders without touching what is already there.
TEST_F(FileLayer, StateFilesAreReplacedWhole)
{
    fs::create_directory("replay");
    const char text[] = "new contents";
    EXPECT_EQ(SaveFileAtomically("replay\\head.dat", text, 12), 0);
    EXPECT_EQ(ReadThrough("replay/head.dat"), "new contents");
    // Saving 3 bytes over 12 leaves "new" and nothing of the old tail, so the file is replaced
    // rather than overwritten in place.
    EXPECT_EQ(SaveFileAtomically("replay/head.dat", text, 3), 0);
    EXPECT_EQ(ReadThrough("replay/head.dat"), "new");
    // A null buffer is accepted only together with a size of 0, which makes an empty file. With
    // size 5 it is refused.
    EXPECT_EQ(SaveFileAtomically("replay/empty.dat", nullptr, 0), 0);
    EXPECT_EQ(fs::file_size("replay/empty.dat"), 0u);
    EXPECT_EQ(SaveFileAtomically("replay/head.dat", nullptr, 5), -1);
    EXPECT_EQ(SaveFileAtomically("replay/head.dat", text, -1), -1);
    EXPECT_EQ(SaveFileAtomically(nullptr, text, 1), -1);
    // The missing folder is not created, and the save fails with -1.
    EXPECT_EQ(SaveFileAtomically("missing/head.dat", text, 1), -1) << "folders are not created";
    EXPECT_EQ(SaveFileAtomically("replay", text, 1), -1) << "a folder is not replaced";
    EXPECT_EQ(ReadThrough("replay/head.dat"), "new");
    // Only head.dat and empty.dat remain: none of the saves, failed or not, left a temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("replay"), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

// Each damage to a one-file archive, and whether it leaves the archive absent
// (the loose file is read) or present without a readable entry.
TEST_F(FileLayer, DamagedArchivesNeverReadOutsideTheirData)
{
    // Packing is forced for the single entry so that the cases about packed data have a packed
    // stream to damage.
    ArchiveWriteOptions options;
    options.key = "QOJ";
    options.packing = ArchivePacking::All;
    const std::string text = "archived text, packed: archived text, packed!";
    const Bytes good = Build({File("T.DAT", text)}, options);
    ArchiveKey key = ExpandArchiveKey("QOJ");
    Bytes plain = good;
    // The unscrambled copy is the one that gets patched. Scrambling it again at the end of each
    // case turns it back into archive bytes.
    ScrambleArchiveBytes(plain.data(), plain.size(), 0, key);
    auto get32 = [&](std::size_t at) {
        return uint32_t{plain[at]} | uint32_t{plain[at + 1]} << 8 | uint32_t{plain[at + 2]} << 16 |
               uint32_t{plain[at + 3]} << 24;
    };
    // The table block's position is the 32-bit little-endian value at byte 12. The file table and
    // the root record are found from offsets read at bytes 16 and 20, which are counted from that
    // block.
    const std::size_t table = get32(12);
    const std::size_t fileTable = table + get32(16);
    const std::size_t rootRecord = table + get32(20);
    // The data area's position is the value at byte 8. The cases near the end patch the packed
    // entry's own header at data and data + 4.
    const std::size_t data = get32(8);
    using Patch = std::function<void(Bytes&)>;
    // Each patch writes a 32-bit value little-endian at a fixed position. For example, set32(4,
    // 0x7FFFFFF0) stores F0 FF FF 7F at bytes 4 to 7.
    auto set32 = [](std::size_t at, uint32_t v) {
        return Patch([at, v](Bytes& b) {
            for (int i = 0; i < 4; ++i) {
                b[at + i] = static_cast<unsigned char>(v >> (8 * i));
            }
        });
    };
    struct Case {
        const char* name;
        Patch patch;
        std::string expected;
    };
    // Cases up to the cut table block damage the archive as a whole, so it is rejected and the
    // loose t/t.dat is read. Later cases damage one entry or its packed stream, so the archive
    // stays in use but gives nothing for the entry.
    const Case cases[] = {
        {"intact", [](Bytes&) {}, text},
        {"table block longer than the file", set32(4, 0x7FFFFFF0), "loose"},
        {"table block past the end", set32(12, static_cast<uint32_t>(good.size() - 4)), "loose"},
        {"data area past the end", set32(8, static_cast<uint32_t>(good.size() + 1)), "loose"},
        {"file table past the table block", set32(16, 0xFFFFFF00), "loose"},
        {"no room for the root directory", set32(20, get32(4) - 8), "loose"},
        {"cut inside the header", [](Bytes& b) { b.resize(20); }, "loose"},
        {"cut inside the table block", [&](Bytes& b) { b.resize(table + 10); }, "loose"},
        {"entry count past the table", set32(rootRecord + 8, 0xFFFFFFFF), "<none>"},
        {"first entry past the table", set32(rootRecord + 12, 0x7FFFFFFF), "<none>"},
        {"name offset past the table", set32(fileTable + 0, 0xFFFFFFFC), "<none>"},
        {"data offset past the file", set32(fileTable + 32, 0xFFFFFFF0), "<none>"},
        {"size larger than any entry", set32(fileTable + 36, 0x80000000), "<none>"},
        {"packed size past the file", set32(fileTable + 40, 0x7FFFFFFF), "<none>"},
        {"packed size below its header", set32(fileTable + 40, 8), "<none>"},
        {"unpacked size disagrees", set32(data, static_cast<uint32_t>(text.size() + 1)), "<none>"},
        {"stream size past the packed data", set32(data + 4, 0x10000), "<none>"},
        {"a size the stream cannot produce", set32(fileTable + 36, 0x7FFFFFF0), "<none>"},
        {"cut inside the data area", [&](Bytes& b) { b.resize(data + 12); }, "<none>"},
    };
    // The loose file shares the entry's path, so "loose" in a case shows the archive was set
    // aside, not merely that the read failed.
    WriteTestFile("t/t.dat", B("loose"));
    for (const Case& c : cases) {
        // Each case starts again from the intact unscrambled bytes, so patches never add up across
        // cases.
        Bytes damaged = plain;
        c.patch(damaged);
        // Scrambling from position 0 over the whole file turns the patched plain bytes back into
        // what the writer would have produced.
        ScrambleArchiveBytes(damaged.data(), damaged.size(), 0, key);
        Replace("t.dat", damaged);
        EXPECT_EQ(ReadThrough("t\\t.dat"), c.expected) << c.name;
    }
}

// ".." and doubled separators, with an archive on the way and one deeper.
TEST_F(FileLayer, DotDotAndEmptyComponents)
{
    // data.dat has a subfolder, and a/b.dat lies one level deeper than data.dat. Loose files with
    // the same names sit beside both, so each case shows which source was read.
    WriteTestFile("data.dat", Build({File("ONE.DAT", "archived one"), Folder("SUB", {File("TWO.DAT", "archived two")})}));
    WriteTestFile("data/one.dat", B("loose one"));
    WriteTestFile("top.txt", B("top"));
    WriteTestFile("a/b.dat", Build({File("c.txt", "archived c")}));
    WriteTestFile("a/b/c.txt", B("loose c"));
    struct Case {
        const char* path;
        std::string expected;
    };
    // Paths are resolved by text: ".." removes the folder before it even when that folder does not
    // exist. An empty component stops the archive search at that point, while the folders before
    // it still count.
    const Case cases[] = {
        {"data\\..\\data\\one.dat", "archived one"},
        {"data\\sub\\..\\one.dat", "archived one"},
        {"data/sub/../sub/two.dat", "archived two"},
        {"data\\..\\top.txt", "top"},
        {"data\\sub\\..\\..\\top.txt", "top"},
        {"missing\\..\\top.txt", "top"},   // taken by name, not looked up
        {"a\\b\\c.txt", "archived c"},
        // The archive search stops at an empty component; folders before it still count.
        {"data\\\\one.dat", "archived one"},
        {"data\\sub\\\\two.dat", "archived two"},
        {"a\\\\b\\c.txt", "loose c"},
        {"a\\b\\\\c.txt", "archived c"},
        {"a//b/c.txt", "loose c"},
        {"a\\b\\..\\\\b\\c.txt", "loose c"},
        // Never above the working folder, never absolute, no drives.
        {"..\\top.txt", "<none>"},
        {"data\\..\\..\\top.txt", "<none>"},
        {"data\\sub\\..\\..\\..\\top.txt", "<none>"},
        {"data\\..", "<none>"},
        {".", "<none>"},
        {"\\\\server\\top.txt", "<none>"},
        {"\\top.txt", "<none>"},
        {"C:top.txt", "<none>"},
        {"data\\one.dat:x", "<none>"},
        {"top.txt\\", "<none>"},
    };
    // Twice: the second round starts with the last archive found remembered.
    for (int round = 0; round < 2; ++round) {
        // The first round starts after ReadThrough has found no archive yet. The second starts
        // with whatever archive the last case of the first round left remembered.
        for (const Case& c : cases) {
            EXPECT_EQ(ReadThrough(c.path), c.expected) << c.path << " (round " << round << ")";
        }
    }
}

// GetFileLength opens and closes the path: whatever OpenReadFile refuses has no length.
TEST_F(FileLayer, NoLengthForEntriesThatCannotBeOpened)
{
    // Marker byte written after the two sizes of each hand-made packed stream and used again among
    // its tokens.
    static constexpr unsigned char E = 0xFF;
    // Builds a packed stream by hand: the unpacked size, then the stream's total size (9 header
    // bytes plus the tokens), both 32-bit little-endian, then the marker. For stream(5, {'a', E,
    // 0, 0}) this gives 5, 13 and 13 bytes in all.
    auto stream = [](uint32_t unpacked, std::vector<unsigned char> tokens) {
        Bytes b;
        // The total counts its own 9-byte header, so the stream's size is always right. Only the
        // token contents and the stated unpacked size vary from case to case.
        uint32_t total = static_cast<uint32_t>(9 + tokens.size());
        for (uint32_t v : {unpacked, total}) {
            for (int i = 0; i < 4; ++i) {
                b.push_back(static_cast<unsigned char>(v >> (8 * i)));
            }
        }
        b.push_back(E);
        b.insert(b.end(), tokens.begin(), tokens.end());
        return b;
    };
    struct Case {
        const char* name;
        Bytes packed;
        int expectedLength;
    };
    // Only the first stream yields exactly the entry's 5 bytes. The others break the size, a code
    // or a copy distance, and must be refused when opened, not just when read.
    const Case cases[] = {
        {"a sound stream", stream(5, {'a', E, 0x00, 0x00}), 5},
        {"distance code 3", stream(5, {'a', E, 0x03, 0x00, 0x00, 0x00}), -1},
        {"its header says 6, the entry 5", stream(6, {'a', 'a', E, 0x00, 0x00}), -1},
        {"stream ends short of the size", stream(5, {'a', E, 0x00}), -1},
        {"copy from before the start", stream(5, {'a', E, 0x00, 0x01}), -1},
    };
    for (const Case& c : cases) {
        // The entry's text is replaced by the hand-made stream. The writer still records 5 as the
        // entry's size, which is what the second case's stream contradicts.
        ArchiveNode entry = File("X.DAT", "aaaaa");
        entry.packedStream = c.packed;
        Replace("data.dat", Build({entry}));
        EXPECT_EQ(GetFileLength("data\\x.dat"), c.expectedLength) << c.name;
        int handle = OpenReadFile("data\\x.dat", 0);
        EXPECT_EQ(handle != 0, c.expectedLength >= 0) << c.name;
        if (handle != 0) {
            CloseReadFile(handle);
        }
    }
    // The archive is removed and the layer reset, so data is served from loose files for the
    // checks that follow.
    fs::remove("data.dat");
    ResetFileLayer();
    // Loose names that are not readable files.
    fs::create_directories("data/folder.dat");
    // A named pipe would block an open for reading until a writer appeared. The test expects it
    // refused at once.
    ASSERT_EQ(mkfifo("data/pipe.dat", 0644), 0);
    WriteTestFile("data/locked.dat", B("locked"));
    // With no permissions an ordinary user cannot open the file, but root can. The check below
    // therefore only asks that the length agrees with whether the open succeeded.
    fs::permissions("data/locked.dat", fs::perms::none);
    EXPECT_EQ(GetFileLength("data\\folder.dat"), -1);
    EXPECT_EQ(OpenReadFile("data\\pipe.dat", 0), 0) << "a pipe is refused, not waited on";
    EXPECT_EQ(GetFileLength("data\\pipe.dat"), -1);
    int locked = OpenReadFile("data\\locked.dat", 0);   // root reads it all the same
    EXPECT_EQ(GetFileLength("data\\locked.dat"), locked == 0 ? -1 : 6);
    if (locked != 0) {
        CloseReadFile(locked);
    }
}

std::string Slurp(const char* path)
{
    std::string text;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        return "<none>";
    }
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        text += static_cast<char>(c);
    }
    std::fclose(f);
    return text;
}

unsigned ModeOf(const char* path)
{
    struct stat info;
    // Returns only the permission and special bits. 0xFFFF, which no mode masked with 07777 can
    // equal, stands for a failed stat.
    return ::stat(path, &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0xFFFFu;
}

// Counts the entries of a folder, subfolders and links included, to detect leftover temporary
// files.
long FilesIn(const char* folder)
{
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// Saves a string through SaveFileAtomically and turns its 0 or -1 into true or false.
bool Save(const char* path, const std::string& text)
{
    return SaveFileAtomically(path, text.data(), static_cast<int>(text.size())) == 0;
}

// A save may fail only where "wb" would fail, and changes nothing else:
// the mode, a protected file, a symbolic link.
TEST_F(FileLayer, StateFileSavesKeepModesAndProtection)
{
    // For each mode of an existing file, a save must succeed exactly when the owner may write the
    // file. The mode must stay the same and no second file may be left.
    struct Case {
        unsigned mode;   // of the file already there
        bool saved;
    };
    // 0200 allows writing without reading and so must save. 0444, 0555 and 0 do not allow writing
    // and must fail.
    const Case cases[] = {{0644, true}, {0600, true}, {0755, true}, {0200, true}, {0444, false}, {0555, false}, {0, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Save("state.dat", "old"));
        ASSERT_EQ(::chmod("state.dat", c.mode), 0);
        // The mode is printed in octal on failure, so 0644 reads as 644 rather than 420.
        EXPECT_EQ(Save("state.dat", "new"), c.saved) << std::oct << c.mode;
        EXPECT_EQ(ModeOf("state.dat"), c.mode) << std::oct << c.mode;
        // A single entry in the folder means neither a successful nor a refused save left its
        // temporary file.
        EXPECT_EQ(FilesIn("."), 1) << std::oct << c.mode;
        // Readable again first: only root reads a file of mode 0200 or 0.
        ::chmod("state.dat", 0644);
        EXPECT_EQ(Slurp("state.dat"), c.saved ? "new" : "old") << std::oct << c.mode;
        fs::remove("state.dat");
    }
    // A new file: 0666 less the umask.
    for (unsigned mask : {022u, 027u, 077u, 0u}) {
        // The umask is set only around the save and put back at once, so later tests are not
        // affected.
        mode_t previous = ::umask(mask);
        bool saved = Save("fresh.dat", "x");
        ::umask(previous);
        EXPECT_TRUE(saved);
        // A new file gets 0666 with the mask's bits cleared: a mask of 022 gives 0644, and 077
        // gives 0600.
        EXPECT_EQ(ModeOf("fresh.dat"), 0666u & ~mask) << std::oct << mask;
        fs::remove("fresh.dat");
    }
}

// Saving through a link writes the file it points to and leaves the link in place. This holds for
// a relative link, a chain, a link that climbs a folder and an absolute link to a file not yet
// made.
TEST_F(FileLayer, StateFileLinksStayLinks)
{
    fs::create_directories("real");
    fs::create_directories("sub");
    ASSERT_TRUE(Save("real/state.dat", "old"));
    ASSERT_EQ(::chmod("real/state.dat", 0600), 0);
    // An absolute path inside the test folder, so the link can point at a file that does not yet
    // exist.
    const std::string absolute = (folder_.path() / "real/absolute.dat").string();
    fs::create_symlink("real/state.dat", "state.dat");
    fs::create_symlink("state.dat", "chain.dat");
    fs::create_symlink("../real/state.dat", "sub/up.dat");
    fs::create_symlink(absolute, "absolute.dat");   // nothing there yet
    struct Case {
        const char* link;
        const char* target;
    };
    // Each link maps to the regular file that a save through it must write.
    const Case cases[] = {{"state.dat", "real/state.dat"},
                          {"chain.dat", "real/state.dat"},
                          {"sub\\up.dat", "real/state.dat"},
                          {"absolute.dat", "real/absolute.dat"}};
    for (const Case& c : cases) {
        std::string text = std::string("through ") + c.link;
        ASSERT_TRUE(Save(c.link, text)) << c.link;
        EXPECT_EQ(Slurp(c.target), text) << c.link;
    }
    EXPECT_TRUE(fs::is_symlink("state.dat"));
    EXPECT_TRUE(fs::is_symlink("chain.dat"));
    EXPECT_TRUE(fs::is_symlink("sub/up.dat"));
    EXPECT_TRUE(fs::is_symlink("absolute.dat"));
    EXPECT_EQ(fs::read_symlink("chain.dat"), "state.dat");
    EXPECT_EQ(ModeOf("real/state.dat"), 0600u);
    // The real folder holds state.dat and absolute.dat, which was created through its link. A
    // temporary file made anywhere but beside the target would show up elsewhere, or be left here.
    EXPECT_EQ(FilesIn("real"), 2) << "the temporary file is made beside the target and renamed";
    // The five entries are real, sub, and the links state.dat, chain.dat and absolute.dat.
    EXPECT_EQ(FilesIn("."), 5);
    // A protected target behind a link, and a loop of links.
    ASSERT_EQ(::chmod("real/state.dat", 0444), 0);
    EXPECT_FALSE(Save("state.dat", "refused"));
    EXPECT_EQ(Slurp("real/state.dat"), "through sub\\up.dat");
    // Two links that point at each other. Saving through one must fail rather than loop, and must
    // not replace the link.
    fs::create_symlink("loop2.dat", "loop1.dat");
    fs::create_symlink("loop1.dat", "loop2.dat");
    EXPECT_FALSE(Save("loop1.dat", "x"));
    EXPECT_TRUE(fs::is_symlink("loop1.dat"));
    // The two loop links are the only additions; the refused saves left no temporary files here or
    // in real.
    EXPECT_EQ(FilesIn("."), 7);
    EXPECT_EQ(FilesIn("real"), 2);
}

// A state file is read only when it is a regular file: anything else of
// that name counts as missing and nothing is ever waited on.
TEST_F(FileLayer, StateFilesAreReadOnlyFromRegularFiles)
{
    // A folder, a pipe, and a link to that pipe all share the state-file folder with one regular
    // file.
    fs::create_directories("replay/folder.dat");
    ASSERT_EQ(::mkfifo("replay/pipe.dat", 0644), 0);
    // The link points at the pipe, so following links without checking the final file type would
    // block on opening.
    ASSERT_EQ(::symlink("pipe.dat", "replay/link.dat"), 0);
    ASSERT_TRUE(Save("replay/head.dat", "contents"));
    struct Case {
        const char* path;
        int size;
        int result;
        std::string read;
    };
    // Each case gives the buffer size passed in, the result expected and the bytes expected at the
    // buffer's start. A size of 3 cuts the 8-byte file to "con".
    const Case cases[] = {
        {"replay/head.dat", 100, 8, "contents"},
        {"replay\\head.dat", 100, 8, "contents"},
        {"replay/head.dat", 3, 3, "con"},
        {"replay/missing.dat", 100, -1, ""},
        {"replay/folder.dat", 100, -1, ""},
        {"replay/pipe.dat", 100, -1, ""},
        {"replay/link.dat", 100, -1, ""},
    };
    for (const Case& c : cases) {
        char bytes[100];
        std::memset(bytes, '#', sizeof bytes);
        EXPECT_EQ(ReadStateFile(c.path, bytes, c.size), c.result) << c.path;
        // A failed read, -1, is treated as zero bytes, so the check below looks at the first byte
        // of the buffer.
        const int got = c.result < 0 ? 0 : c.result;
        EXPECT_EQ(std::string(bytes, static_cast<size_t>(got)), c.read) << c.path;
        // The buffer was filled with '#', so this catches a write past the returned count, or any
        // write at all on failure.
        EXPECT_EQ(bytes[got], '#') << c.path << ": nothing written past what was read";
    }
}

// A failed save names its file on stderr; a save that works says nothing.
TEST_F(FileLayer, AFailedStateFileSaveSaysWhichFile)
{
    // stderr is captured around each save separately, so the silent success and the failure's
    // message are checked apart.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveFileAtomically("state.dat", "x", 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveFileAtomically("missing/state.dat", "x", 1), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not write missing/state.dat"), std::string::npos) << said;
    // Exactly one line is written, and it must contain the path as the caller gave it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// One temporary name per file: a crash leaves at most one behind, the next
// save reuses it, and a failed write removes it.
TEST_F(FileLayer, StateFileTemporaryNamesDoNotPileUp)
{
    // A stale temporary of 4000 bytes is larger than the save. It must be replaced whole, not
    // partly overwritten.
    WriteTestFile("state.dat.new", B(std::string(4000, '?')));
    ASSERT_TRUE(Save("state.dat", "first"));
    EXPECT_EQ(Slurp("state.dat"), "first");
    // Only state.dat remains: the save wrote its temporary under the same name as the leftover and
    // renamed it over state.dat.
    EXPECT_EQ(FilesIn("."), 1) << "a leftover of an earlier crash is used and gone";

    // A hook that returns nonzero makes the save stop just before its rename, standing in for a
    // crash at that point.
    StateFileBeforeRenameHook = [](const char*, const char*) { return 1; };
    EXPECT_FALSE(Save("state.dat", "crash one"));
    EXPECT_FALSE(Save("state.dat", "crash two"));
    StateFileBeforeRenameHook = nullptr;
    // Two stopped saves leave one temporary, not two, holding the second one's contents, while
    // state.dat keeps "first".
    EXPECT_EQ(FilesIn("."), 2);
    EXPECT_EQ(Slurp("state.dat.new"), "crash two");
    EXPECT_EQ(Slurp("state.dat"), "first");
    ASSERT_TRUE(Save("state.dat", "second"));
    EXPECT_EQ(FilesIn("."), 1);

    // A full disk, as a file size limit: the write fails part way.
    struct rlimit previous;
    // The file size limit is saved here so it can be put back right after the single save that
    // runs under the lower limit.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit small = previous;
    // With a soft limit of 16 bytes, the 100-byte write fails part way through.
    small.rlim_cur = 16;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The save runs between lowering and restoring the limit, and its result is checked only after
    // both are restored.
    bool saved = Save("state.dat", std::string(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Slurp("state.dat"), "second");
    EXPECT_EQ(FilesIn("."), 1);
}

// The packer writes archives past 2 GiB through the same save.
TEST_F(FileLayer, StateFileSavesPastTwoGibibytes)
{
    // 2 GiB + 1 MiB of bytes: one 1 MiB block mapped over and over, so
    // little memory is used and the pages are there to copy.
    const std::size_t block = std::size_t{1} << 20;
    // 2049 blocks of 1 MiB make 2 GiB plus 1 MiB, just past what a 32-bit signed size can hold.
    const std::size_t blocks = 2049;
    const std::size_t size = block * blocks;
    struct statvfs room;
    // The check asks for the file's size plus 512 MiB of free space in /dev/shm, and skips the
    // test otherwise.
    if (::statvfs("/dev/shm", &room) != 0 || uint64_t{room.f_bavail} * room.f_frsize < size + (uint64_t{1} << 29)) {
        GTEST_SKIP() << "no room in /dev/shm";
    }
    // A 1 MiB memory file that every block of the large region will map.
    int memory = ::memfd_create("zv_block", MFD_CLOEXEC);
    ASSERT_GE(memory, 0);
    ASSERT_EQ(::ftruncate(memory, static_cast<off_t>(block)), 0);
    // Reserves the whole address range without memory behind it, so the fixed mappings below land
    // next to each other.
    void* region = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    unsigned char* bytes = static_cast<unsigned char*>(region);
    // Each block maps the same memory file as shared, so all 2049 blocks show the same bytes.
    // Writing the first block writes every block.
    for (std::size_t i = 0; i < blocks; ++i) {
        ASSERT_NE(::mmap(bytes + i * block, block, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED | MAP_POPULATE, memory, 0), MAP_FAILED);
    }
    ::close(memory);
    // Every block starts with 'Z' and ends in "en", which lets two reads near the end show where
    // block boundaries fell in the saved file.
    std::memset(bytes, 'z', block);
    bytes[0] = 'Z';
    bytes[block - 2] = 'e';
    bytes[block - 1] = 'n';
    // The folder is made under /dev/shm so that the 2 GiB file lives in memory rather than on
    // disk.
    char folder[] = "/dev/shm/zv_large_save_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/big.dat";
    // The whole size is passed as a size_t, so the save must not cut it to int.
    EXPECT_EQ(SaveFileBytesAtomically(path.c_str(), bytes, size), 0);
    ::munmap(region, size);
    std::error_code ec;
    EXPECT_EQ(fs::file_size(path, ec), size);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string ends(4, '?');
    // Reads the last two bytes of the second-to-last block ("en") and the first byte of the last
    // block ("Z").
    ASSERT_EQ(::fseeko(f, static_cast<off_t>(size - block - 2), SEEK_SET), 0);
    EXPECT_EQ(std::fread(ends.data(), 1, 3, f), 3u);
    // The final byte is the last block's 'n'. Together with the three before it this gives "enZn",
    // and only a file written to its full size ends that way.
    ASSERT_EQ(::fseeko(f, static_cast<off_t>(size - 1), SEEK_SET), 0);
    EXPECT_EQ(std::fread(ends.data() + 3, 1, 1, f), 1u);
    std::fclose(f);
    // An early stop or a 32-bit wrap would move these bytes or drop them, so the four must match
    // exactly.
    EXPECT_EQ(ends, "enZn");
    fs::remove_all(folder, ec);
}

} // namespace
