// BMP pictures of any contents through the image loader, read by the file
// layer both as a loose file and as an entry of an archive written by the
// game's own archive writer. Both ways must give the same picture (or both
// refuse it); a picture that loads is cut and drawn.
//
// Input: a mode byte, then the BMP file. Mode bits 0-1: the archive version
// (0, 2, 3 or 4); bit 2: the entry is stored packed; bit 3: the archive has
// no key.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/image_store.h"
#include "platform/platform.h"

namespace {

constexpr int MaxSide = 1 << 15;
constexpr int64_t MaxPixels = int64_t{1} << 24;

bool SamePicture(int a, int b)
{
    ImagePixels pa, pb;
    FUZZ_CHECK(LookupImage(a, &pa) && LookupImage(b, &pb));
    if (pa.width != pb.width || pa.height != pb.height) {
        return false;
    }
    for (int y = 0; y < pa.height; ++y) {
        if (std::memcmp(pa.pixels + static_cast<std::size_t>(y) * pa.pitch,
                        pb.pixels + static_cast<std::size_t>(y) * pb.pitch,
                        static_cast<std::size_t>(pa.width) * sizeof(uint32_t)) != 0) {
            return false;
        }
    }
    return true;
}

void CutAndDraw(int image)
{
    int w = -1, h = -1;
    FUZZ_CHECK(GetImageSize(image, &w, &h) == 0);
    FUZZ_CHECK(w >= 1 && h >= 1 && w <= MaxSide && h <= MaxSide && int64_t{w} * h <= MaxPixels);
    ImagePixels pixels;
    FUZZ_CHECK(LookupImage(image, &pixels));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            FUZZ_CHECK((pixels.pixels[static_cast<std::size_t>(y) * pixels.pitch + x] >> 24) == 0);
        }
    }
    int cut = CutImage(w / 3, h / 3, w - w / 3, h - h / 3, image);
    FUZZ_CHECK(cut != -1);
    SelectDrawTarget(DrawTargetBackBuffer);
    ClearDrawTarget();
    DrawImage(-w / 2, -h / 2, image, 1);
    DrawImageStretched(10, 10, 200, 150, cut, 0);
    DrawImageRotatedAbout(160, 120, w / 2, h / 2, 1.5, 0.7, image, 1, 1);
    FUZZ_CHECK(DeleteImage(cut) == 0);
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
        SetArchiveKey("QOJ");
        SetArchiveExtension("dat");
        started = true;
    }
    const int mode = data[0];
    std::vector<unsigned char> bmp(data + 1, data + size);

    ArchiveNode file;
    file.name = "FZ.BMP";
    file.bytes = bmp;
    file.pack = (mode & 4) != 0 ? 1 : 0;
    ArchiveNode root;
    root.directory = true;
    root.children.push_back(std::move(file));
    ArchiveWriteOptions options;
    static const int Versions[4] = {0, 2, 3, 4};
    options.version = Versions[mode & 3];
    options.key = (mode & 8) != 0 ? nullptr : "QOJ";
    options.packing = ArchivePacking::All;
    std::vector<unsigned char> archive;
    std::string error;
    FUZZ_CHECK(BuildArchive(root, options, archive, error));
    SetArchiveKey(options.key);

    WriteFuzzFile("image/fz.bmp", bmp.data(), bmp.size());
    WriteFuzzFile("pack.dat", archive.data(), archive.size());
    ResetFileLayer();

    int loose = LoadImageFile("image\\fz.bmp");
    int packed = LoadImageFile("pack\\fz.bmp");
    FUZZ_CHECK((loose == -1) == (packed == -1));
    if (loose != -1) {
        FUZZ_CHECK(SamePicture(loose, packed));
        CutAndDraw(packed);
    }
    DeleteAllImages();
    return 0;
}
