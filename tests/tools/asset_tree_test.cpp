// The generated asset tree reads the same from its loose folders and from
// archives packed from them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// These are the same six folders that the game folder links from ZV_ASSET_DIR.
const char* const AssetFolders[] = {"image", "music", "sound", "data", "demo", "LOGO"};

// Game paths ("image\\sub\\name") of every file under the folder.
std::vector<std::string> GamePaths(const fs::path& root, const char* folder)
{
    std::vector<std::string> paths;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
        if (e.is_regular_file()) {
            // Builds the path relative to the folder, prefixed with the folder name. For example,
            // root/image/sub/a.bmp becomes "image\sub/a.bmp", and the loop below turns it into
            // "image\sub\a.bmp".
            std::string path = std::string(folder) + "\\" + fs::relative(e.path(), root / folder).string();
            for (char& c : path) {
                c = c == '/' ? '\\' : c;
            }
            paths.push_back(path);
        }
    }
    return paths;
}

// What a picture shows: its size and the hash of the screen it was drawn on.
std::string PictureSeen(const std::string& path)
{
    int image = LoadImageFile(path.c_str());
    // A load failure gives a marker string rather than failing, so the loose and packed reads are
    // still compared as equal text.
    if (image == -1) {
        return "<no picture>";
    }
    int w = 0, h = 0;
    GetImageSize(image, &w, &h);
    // Clearing first makes the hash depend on this picture alone, not on whatever was drawn
    // before.
    ClearDrawTarget();
    DrawImage(0, 0, image, 0);
    DeleteImage(image);
    return std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(HashSurface(BackBuffer()));
}

class PackedAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        char pattern[] = "/tmp/zv_packed_assets_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        packed_ = pattern;
        previous_ = fs::current_path();
        // Starts each test from a reset file layer, with no key or extension set yet.
        ResetFileLayer();
    }
    void TearDown() override
    {
        ResetFileLayer();
        SetArchiveKey(nullptr);
        SetArchiveExtension(nullptr);
        // The test switches between the asset folder and packed_, so the previous working folder
        // must be restored before packed_ is removed.
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(packed_, ignored);
    }
    fs::path packed_;
    fs::path previous_;
};

TEST_F(PackedAssets, WholeTreeReadsTheSameLooseAndPacked)
{
    const fs::path assets = ZV_ASSET_DIR;
    struct Variant {
        const char* name;
        ArchiveWriteOptions options;
    };
    ArchiveWriteOptions packedV4;
    packedV4.key = "QOJ";
    packedV4.version = 4;
    packedV4.packing = ArchivePacking::All;
    // plainV1 leaves packing at its default, so the two variants differ both in version and in
    // packing.
    ArchiveWriteOptions plainV1;
    plainV1.key = "QOJ";
    plainV1.version = 1;
    const Variant variants[] = {{"version 4, every file packed", packedV4}, {"version 1, plain", plainV1}};
    SetArchiveKey("QOJ");
    SetArchiveExtension("dat");
    int files = 0;
    for (const Variant& v : variants) {
        for (const char* folder : AssetFolders) {
            if (!fs::is_directory(assets / folder)) {
                continue;
            }
            ArchiveNode root;
            std::string error;
            std::vector<unsigned char> archive;
            ASSERT_TRUE(ReadFolderTree((assets / folder).string(), root, error)) << error;
            ASSERT_TRUE(BuildArchive(root, v.options, archive, error)) << error;
            // Both variants write to the same FOLDER.dat names in packed_, so the second pass
            // overwrites the first and reads only the version 1 archives.
            ASSERT_EQ(SaveFileAtomically((packed_ / (std::string(folder) + ".dat")).c_str(), archive.data(),
                                         static_cast<int>(archive.size())),
                      0);
        }
        // Resetting between writing and reading means the reads below do not start from state left
        // by the previous variant's reads.
        ResetFileLayer();
        for (const char* folder : AssetFolders) {
            if (!fs::is_directory(assets / folder)) {
                continue;
            }
            for (const std::string& path : GamePaths(assets, folder)) {
                std::vector<unsigned char> loose, packed;
                // The loose read, its length and its picture are all taken from the asset folder
                // before switching to packed_.
                fs::current_path(assets);
                ASSERT_TRUE(ReadAssetFile(path.c_str(), loose)) << path;
                int looseLength = GetFileLength(path.c_str());
                // Only .bmp or .BMP files are drawn and hashed; every other file is compared by
                // bytes and length alone.
                bool picture = path.size() > 4 && (path.ends_with(".bmp") || path.ends_with(".BMP"));
                std::string looseSeen = picture ? PictureSeen(path) : "";
                fs::current_path(packed_);
                ASSERT_TRUE(ReadAssetFile(path.c_str(), packed)) << v.name << ": " << path;
                EXPECT_TRUE(loose == packed) << v.name << ": " << path;
                EXPECT_EQ(GetFileLength(path.c_str()), looseLength) << v.name << ": " << path;
                if (picture) {
                    EXPECT_EQ(PictureSeen(path), looseSeen) << v.name << ": " << path;
                }
                ++files;
            }
        }
    }
    // The count covers both variants, so any file at all in the tree makes it positive.
    EXPECT_GT(files, 0) << "the generated asset tree has files";
}

} // namespace
