// Writes the default asset set into the folder given on the command line:
// image/, sound/, music/, data/, demo/, LOGO/ and an empty replay/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assetgen/pictures.h"
#include "assetgen/sounds.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    std::error_code error;
    for (const char* folder : {"image", "sound", "music", "data", "demo", "LOGO", "replay"}) {
        fs::create_directories(root / folder, error);
        if (error) {
            std::fprintf(stderr, "zv_assetgen: cannot create %s: %s\n", (root / folder).c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    if (!WritePictures(root.string())) {
        std::fprintf(stderr, "zv_assetgen: cannot write the pictures\n");
        return 1;
    }
    if (!WriteSoundsAndMusic(root.string())) {
        std::fprintf(stderr, "zv_assetgen: cannot write the sounds and music\n");
        return 1;
    }
    return 0;
}
