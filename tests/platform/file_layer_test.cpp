// The archive-aware file layer on real files: which of archive and loose file
// a path reads, keys, versions, packed entries, handles and damaged archives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

Bytes B(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

ArchiveNode File(const std::string& name, const std::string& text, int pack = -1)
{
    ArchiveNode n;
    n.name = name;
    n.bytes = B(text);
    n.pack = pack;
    return n;
}

ArchiveNode Folder(const std::string& name, std::vector<ArchiveNode> children)
{
    ArchiveNode n;
    n.name = name;
    n.directory = true;
    n.children = std::move(children);
    return n;
}

Bytes Build(std::vector<ArchiveNode> entries, ArchiveWriteOptions options = {})
{
    if (options.key == nullptr && !options.fallbackKey) {
        options.key = "QOJ";
    }
    Bytes out;
    std::string error;
    EXPECT_TRUE(BuildArchive(Folder("", std::move(entries)), options, out, error)) << error;
    return out;
}

// The whole file through the game's calls, or "<none>" when it cannot be opened.
std::string ReadThrough(const char* path)
{
    int handle = OpenReadFile(path, 0);
    if (handle == 0) {
        return "<none>";
    }
    std::string text;
    char chunk[7];   // small reads cross the key's 12-byte groups
    int got;
    while ((got = ReadFileBytes(chunk, sizeof chunk, handle)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(got, 0) << path;
    EXPECT_EQ(CloseReadFile(handle), 0);
    EXPECT_EQ(GetFileLength(path), static_cast<int>(text.size())) << path;
    return text;
}

class FileLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        ResetFileLayer();
        SetArchiveKey("QOJ");
        SetArchiveExtension("dat");
    }
    void TearDown() override
    {
        ResetFileLayer();
        SetArchiveKey(nullptr);
        SetArchiveExtension(nullptr);
    }

    // Writes an archive over an existing one: the layer is told, since a
    // rewrite inside one clock tick can keep the file's size and time.
    void Replace(const fs::path& path, const Bytes& bytes)
    {
        WriteTestFile(path, bytes);
        ResetFileLayer();
    }

    ScopedTempFolder folder_{"zv_file_layer"};
};

TEST_F(FileLayer, ArchiveIsUsedOnceItExists)
{
    WriteTestFile("image/ZV_system.bmp", B("loose"));
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp"), "loose");
    WriteTestFile("image.dat", Build({File("ZV_SYSTEM.BMP", "from the archive")}));
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp"), "from the archive");
    // Deleted again: back to the loose file.
    fs::remove("image.dat");
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp"), "loose");
}

TEST_F(FileLayer, EntryMissingFromArchiveIsNotLookedForLoose)
{
    WriteTestFile("image/ZV_system.bmp", B("loose"));
    WriteTestFile("image/other.bmp", B("loose other"));
    WriteTestFile("image.dat", Build({File("other.bmp", "archived other")}));
    EXPECT_EQ(OpenReadFile("image\\ZV_system.bmp", 0), 0);
    EXPECT_EQ(GetFileLength("image\\ZV_system.bmp"), -1);
    Bytes bytes;
    EXPECT_FALSE(ReadAssetFile("image\\ZV_system.bmp", bytes));
    EXPECT_EQ(LoadImageFile("image\\ZV_system.bmp"), -1);
    EXPECT_EQ(ReadThrough("image/other.bmp"), "archived other");
    // Files outside any archived folder stay loose.
    WriteTestFile("sound/a.wav", B("loose sound"));
    EXPECT_EQ(ReadThrough("sound\\a.wav"), "loose sound");
}

TEST_F(FileLayer, NamesMatchWhateverTheirLetterCase)
{
    WriteTestFile("IMAGE.DAT", Build({File("ZV_System.Bmp", "sheet"), Folder("Sub", {File("deep.BMP", "deep")})}));
    const char* paths[] = {"image\\ZV_system.bmp", "IMAGE/ZV_SYSTEM.BMP", "Image\\zv_SYSTEM.bmp", "./image/zv_system.bmp"};
    for (const char* path : paths) {
        EXPECT_EQ(ReadThrough(path), "sheet") << path;
    }
    EXPECT_EQ(ReadThrough("image\\sub\\deep.bmp"), "deep");
    EXPECT_EQ(ReadThrough("image\\SUB/DEEP.bmp"), "deep");
    EXPECT_EQ(ReadThrough("image\\deep.bmp"), "<none>");
    EXPECT_EQ(ReadThrough("image\\sub"), "<none>") << "a folder is not a file";
    EXPECT_EQ(ReadThrough("image\\ZV_system.bmp\\x"), "<none>") << "a file is not a folder";
}

TEST_F(FileLayer, ArchiveKeys)
{
    struct Case {
        const char* name;
        const char* layerKey;
        ArchiveWriteOptions written;
        std::string expected;
    };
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
        ArchiveNode root = Folder("", {File("DATA01.DAT", "archived", 0), File("big.dat", std::string(5000, 'q'), 1)});
        Bytes archive;
        std::string error;
        ASSERT_TRUE(BuildArchive(root, c.written, archive, error)) << error;
        Replace("data.dat", archive);
        SetArchiveKey(c.layerKey);
        EXPECT_EQ(ReadThrough("data\\data01.dat"), c.expected) << c.name;
        if (c.expected == "archived") {
            EXPECT_EQ(ReadThrough("data\\big.dat"), std::string(5000, 'q')) << c.name;
        }
    }
}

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
    Bytes five = Build({File("HEAD.DAT", text)});
    ArchiveKey key = ExpandArchiveKey("QOJ");
    ScrambleArchiveBytes(five.data(), 4, 0, key);
    five[2] = 5;
    ScrambleArchiveBytes(five.data(), 4, 0, key);
    Replace("demo.dat", five);
    EXPECT_EQ(ReadThrough("demo\\head.dat"), "loose head");
    for (const Bytes& junk : {Bytes{}, B("Z"), B("not an archive at all, just text")}) {
        Replace("demo.dat", junk);
        EXPECT_EQ(ReadThrough("demo\\head.dat"), "loose head");
    }
}

TEST_F(FileLayer, LengthsAndReadsStopAtTheEntryEnd)
{
    std::string text;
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
        EXPECT_EQ(ReadFileBytes(buffer.data(), 2990, handle), 2990) << path;
        EXPECT_EQ(ReadFileBytes(buffer.data() + 2990, 100, handle), 10) << path;
        EXPECT_EQ(ReadFileBytes(buffer.data() + 3000, 100, handle), 0) << path;
        EXPECT_EQ(buffer.substr(0, 3000), text) << path;
        EXPECT_EQ(buffer[3000], '#') << path << ": nothing written past the entry";
        EXPECT_EQ(CloseReadFile(handle), 0);
    }
    EXPECT_EQ(ReadThrough("data\\empty.dat"), "");
    EXPECT_EQ(ReadThrough("data\\tail.dat"), "after");
}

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
        EXPECT_EQ(ReadThrough("image\\x.bmp"), "x");
        EXPECT_EQ(ReadThrough("sound\\y.wav"), "y");
        EXPECT_EQ(ReadThrough("a\\b\\c.txt"), "in b");
    }
    // The folder "image" itself is not a prefix of "imagex".
    WriteTestFile("imagex/x.bmp", B("loose imagex"));
    EXPECT_EQ(ReadThrough("image\\x.bmp"), "x");
    EXPECT_EQ(ReadThrough("imagex\\x.bmp"), "loose imagex");
}

TEST_F(FileLayer, HandlesOfClosedOrUnknownFilesAreRefused)
{
    WriteTestFile("data.dat", Build({File("one.dat", "one"), File("two.dat", "two")}));
    WriteTestFile("loose.txt", B("loose"));
    char buffer[8];
    for (int bad : {0, -1, 1, 12345678}) {
        EXPECT_EQ(ReadFileBytes(buffer, 4, bad), -1) << bad;
        EXPECT_EQ(CloseReadFile(bad), -1) << bad;
    }
    int first = OpenReadFile("data\\one.dat", 0);
    ASSERT_NE(first, 0);
    EXPECT_EQ(ReadFileBytes(nullptr, 4, first), -1);
    EXPECT_EQ(ReadFileBytes(buffer, 0, first), 0);
    EXPECT_EQ(ReadFileBytes(buffer, -5, first), 0);
    EXPECT_EQ(CloseReadFile(first), 0);
    EXPECT_EQ(CloseReadFile(first), -1);
    int second = OpenReadFile("loose.txt", 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first) << "a handle is not reused for the next file";
    EXPECT_EQ(ReadFileBytes(buffer, 4, first), -1);
    EXPECT_EQ(ReadFileBytes(buffer, 8, second), 5);
    // A file stays readable while its archive is dropped from the table.
    int third = OpenReadFile("data\\two.dat", 0);
    ResetFileLayer();
    EXPECT_EQ(ReadFileBytes(buffer, 8, third), 3);
    EXPECT_EQ(std::string(buffer, 3), "two");
    EXPECT_EQ(CloseReadFile(third), 0);
    EXPECT_EQ(CloseReadFile(second), 0);
    for (const char* refused : {"", "\\data\\one.dat", "/tmp/x", "C:\\data\\one.dat", "..\\data\\one.dat",
                                "data\\..\\data\\one.dat", "data\\\\one.dat"}) {
        EXPECT_EQ(OpenReadFile(refused, 0), 0) << refused;
    }
    EXPECT_EQ(OpenReadFile(nullptr, 0), 0);
    EXPECT_EQ(GetFileLength(nullptr), -1);
}

TEST_F(FileLayer, PicturesLoadFromArchives)
{
    // A 2 x 1 24-bit picture: blue, then red.
    Bytes bmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
    bmp.resize(54, 0);
    for (unsigned char b : {255, 0, 0, 0, 0, 255, 0, 0}) {
        bmp.push_back(b);
    }
    ArchiveNode node;
    node.name = "ZV_system.bmp";
    node.bytes = bmp;
    node.pack = 1;
    WriteTestFile("image.dat", Build({node}));
    int image = LoadImageFile("image\\ZV_system.bmp");
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
}

TEST_F(FileLayer, StateFilesAreReplacedWhole)
{
    fs::create_directory("replay");
    const char text[] = "new contents";
    EXPECT_EQ(SaveFileAtomically("replay\\head.dat", text, 12), 0);
    EXPECT_EQ(ReadThrough("replay/head.dat"), "new contents");
    EXPECT_EQ(SaveFileAtomically("replay/head.dat", text, 3), 0);
    EXPECT_EQ(ReadThrough("replay/head.dat"), "new");
    EXPECT_EQ(SaveFileAtomically("replay/empty.dat", nullptr, 0), 0);
    EXPECT_EQ(fs::file_size("replay/empty.dat"), 0u);
    EXPECT_EQ(SaveFileAtomically("replay/head.dat", nullptr, 5), -1);
    EXPECT_EQ(SaveFileAtomically("replay/head.dat", text, -1), -1);
    EXPECT_EQ(SaveFileAtomically(nullptr, text, 1), -1);
    EXPECT_EQ(SaveFileAtomically("missing/head.dat", text, 1), -1) << "folders are not created";
    EXPECT_EQ(SaveFileAtomically("replay", text, 1), -1) << "a folder is not replaced";
    EXPECT_EQ(ReadThrough("replay/head.dat"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator("replay"), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

// Each damage to a one-file archive, and whether it leaves the archive absent
// (the loose file is read) or present without a readable entry.
TEST_F(FileLayer, DamagedArchivesNeverReadOutsideTheirData)
{
    ArchiveWriteOptions options;
    options.key = "QOJ";
    options.packing = ArchivePacking::All;
    const std::string text = "archived text, packed: archived text, packed!";
    const Bytes good = Build({File("T.DAT", text)}, options);
    ArchiveKey key = ExpandArchiveKey("QOJ");
    Bytes plain = good;
    ScrambleArchiveBytes(plain.data(), plain.size(), 0, key);
    auto get32 = [&](std::size_t at) {
        return uint32_t{plain[at]} | uint32_t{plain[at + 1]} << 8 | uint32_t{plain[at + 2]} << 16 |
               uint32_t{plain[at + 3]} << 24;
    };
    const std::size_t table = get32(12);
    const std::size_t fileTable = table + get32(16);
    const std::size_t rootRecord = table + get32(20);
    const std::size_t data = get32(8);
    using Patch = std::function<void(Bytes&)>;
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
    WriteTestFile("t/t.dat", B("loose"));
    for (const Case& c : cases) {
        Bytes damaged = plain;
        c.patch(damaged);
        ScrambleArchiveBytes(damaged.data(), damaged.size(), 0, key);
        Replace("t.dat", damaged);
        EXPECT_EQ(ReadThrough("t\\t.dat"), c.expected) << c.name;
    }
}

} // namespace
