// The packer's choices: which folders --assets packs and where the archives
// go, and the name keys it writes for each version.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

class Packer : public ArchiveFolderTest {};

std::string ReadThrough(const char* path)
{
    Bytes bytes;
    return ReadAssetFile(path, bytes) ? std::string(bytes.begin(), bytes.end()) : "<none>";
}

// Folders in whatever case they were copied with; each archive lands where
// the game looks for it, and the game then reads the archive, not the folder.
TEST_F(Packer, AssetFoldersAreFoundWhateverTheirCase)
{
    WriteTestFile("game/Image/pic.bmp", B("picture"));
    WriteTestFile("game/SOUND/Hit.wav", B("sound"));
    WriteTestFile("game/logo/l.bmp", B("logo"));
    WriteTestFile("game/Sound.DAT", B("an old archive"));
    WriteTestFile("game/MUSIC", B("a file, not a folder"));
    fs::create_directories("game/data.dat");   // a folder named like the archive
    fs::create_directories("game/DATA");
    WriteTestFile("game/DATA/data01.dat", B("timeline"));
    struct Expected {
        std::string folder;
        std::string archive;
    };
    const std::vector<Expected> expected = {
        {"game/Image", "game/image.dat"},
        {"game/SOUND", "game/Sound.DAT"},
        {"game/DATA", "game/data.dat"},   // the folder stays; the archive cannot go there
        {"game/logo", "game/LOGO.dat"},
    };
    std::vector<AssetFolderArchive> found = FindAssetFolders("game");
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].folder, expected[i].folder);
        EXPECT_EQ(found[i].archive, expected[i].archive);
    }
    fs::remove("game/data.dat");
    found = FindAssetFolders("game");
    ArchiveWriteOptions options;
    options.key = "QOJ";
    for (const AssetFolderArchive& a : found) {
        ArchiveNode root;
        std::string error;
        Bytes archive;
        ASSERT_TRUE(ReadFolderTree(a.folder, root, error)) << error;
        ASSERT_TRUE(BuildArchive(root, options, archive, error)) << error;
        ASSERT_EQ(SaveFileBytesAtomically(a.archive.c_str(), archive.data(), archive.size()), 0) << a.archive;
        fs::remove_all(a.folder);
    }
    fs::current_path("game");
    EXPECT_EQ(ReadThrough("image\\pic.bmp"), "picture");
    EXPECT_EQ(ReadThrough("sound\\hit.wav"), "sound");
    EXPECT_EQ(ReadThrough("data\\data01.dat"), "timeline");
    EXPECT_EQ(ReadThrough("LOGO\\l.bmp"), "logo");
    fs::current_path(folder_.path());
}

// A name whose lead byte would keep the next letter lower case under code
// page 932. Only version 4 stores a code page, so only there may the key
// depend on it; the reader of the older versions upper-cases every letter.
TEST_F(Packer, CodePageCountsOnlyForVersionFour)
{
    const std::string name = "\x81" "a.txt";
    for (int version = 0; version <= 4; ++version) {
        for (int codePage : {0, 932}) {
            ArchiveNode file;
            file.name = name;
            file.bytes = B("found");
            ArchiveNode root;
            root.directory = true;
            root.children.push_back(file);
            ArchiveWriteOptions options;
            options.key = "QOJ";
            options.version = version;
            options.codePage = codePage;
            Bytes archive;
            std::string error;
            ASSERT_TRUE(BuildArchive(root, options, archive, error)) << error;
            WriteTestFile("data.dat", archive);
            ResetFileLayer();
            EXPECT_EQ(ReadThrough(("data\\" + name).c_str()), "found") << "version " << version << ", code page " << codePage;
        }
    }
}

} // namespace
