// zv_packer: packs a folder into an asset archive the game reads in place of
// that folder (image/ -> image.dat).
//
//   zv_packer [options] FOLDER ARCHIVE
//   zv_packer [options] --assets GAME_FOLDER
//       packs each of image, music, sound, data, demo and LOGO found in
//       GAME_FOLDER (in any letter case) into GAME_FOLDER/<name>.dat
//
// Options: --version 0-4 (default 4), --key TEXT (default the game's key),
// --no-key, --fallback-key, --pack auto|all|none (default auto: each file
// packed when that makes it smaller), --code-page N (version 4 only: older
// versions have no code page, so it is ignored for them).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/platform.h"

namespace {

const char GameArchiveKey[] = "QOJ";

int Usage()
{
    std::fprintf(stderr,
                 "usage: zv_packer [--version N] [--key TEXT | --no-key | --fallback-key]\n"
                 "                 [--pack auto|all|none] [--code-page N] FOLDER ARCHIVE\n"
                 "       zv_packer [options] --assets GAME_FOLDER\n");
    return 2;
}

bool PackFolder(const std::string& folder, const std::string& archive, const ArchiveWriteOptions& options)
{
    ArchiveNode root;
    std::string error;
    std::vector<unsigned char> bytes;
    if (!ReadFolderTree(folder, root, error) || !BuildArchive(root, options, bytes, error)) {
        std::fprintf(stderr, "zv_packer: %s\n", error.c_str());
        return false;
    }
    errno = 0;
    if (SaveFileBytesAtomically(archive.c_str(), bytes.data(), bytes.size()) != 0) {
        std::fprintf(stderr, "zv_packer: cannot write %s%s%s\n", archive.c_str(), errno != 0 ? ": " : "",
                     errno != 0 ? std::strerror(errno) : "");
        return false;
    }
    std::printf("%s: %zu bytes\n", archive.c_str(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ArchiveWriteOptions options;
    options.key = GameArchiveKey;
    std::vector<std::string> operands;
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--version" && hasValue) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v < 0 || v > 4) {
                return Usage();
            }
            options.version = static_cast<int>(v);
        } else if (arg == "--key" && hasValue) {
            options.key = argv[++i];
        } else if (arg == "--no-key") {
            options.key = nullptr;
        } else if (arg == "--fallback-key") {
            options.fallbackKey = true;
        } else if (arg == "--pack" && hasValue) {
            std::string mode = argv[++i];
            if (mode == "auto") {
                options.packing = ArchivePacking::WhenSmaller;
            } else if (mode == "all") {
                options.packing = ArchivePacking::All;
            } else if (mode == "none") {
                options.packing = ArchivePacking::None;
            } else {
                return Usage();
            }
        } else if (arg == "--code-page" && hasValue) {
            options.codePage = std::atoi(argv[++i]);
        } else if (arg == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            operands.push_back(arg);
        }
    }
    if (!assets.empty()) {
        if (!operands.empty()) {
            return Usage();
        }
        bool ok = true;
        for (const AssetFolderArchive& a : FindAssetFolders(assets)) {
            ok = PackFolder(a.folder, a.archive, options) && ok;
        }
        return ok ? 0 : 1;
    }
    if (operands.size() != 2) {
        return Usage();
    }
    return PackFolder(operands[0], operands[1], options) ? 0 : 1;
}
