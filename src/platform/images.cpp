// The image store. An image is a view {shared pixel store, x, y, w, h}: a cut
// shares its source's pixels and keeps them alive on its own. Handles count
// up from a high base and are never given out twice.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "platform/file_paths.h"
#include "platform/image_recording.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

struct PixelStore {
    std::vector<uint32_t> pixels;   // 0x00RRGGBB
    int width = 0;
    int height = 0;
};

struct ImageEntry {
    std::shared_ptr<PixelStore> store;   // null once deleted
    int x = 0, y = 0, w = 0, h = 0;
};

constexpr int FirstHandle = 0x100000;
// Loaded and made images are refused above this many pixels (64 MiB).
constexpr int64_t MaxImagePixels = int64_t{1} << 24;
constexpr int MaxBmpSide = 1 << 15;

// Entry i is handle OldestHandle + i. Deleted entries at the front are
// dropped so a game that loads and frees images all day stays small.
std::deque<ImageEntry> Entries;
int OldestHandle = FirstHandle;

int NextHandle()
{
    return OldestHandle + static_cast<int>(Entries.size());
}

ImageEntry* Find(int handle)
{
    int64_t index = int64_t{handle} - OldestHandle;
    if (index < 0 || index >= static_cast<int64_t>(Entries.size())) {
        return nullptr;
    }
    ImageEntry& entry = Entries[static_cast<size_t>(index)];
    return entry.store ? &entry : nullptr;
}

int AddEntry(ImageEntry entry)
{
    if (NextHandle() == INT_MAX) {
        return -1;
    }
    Entries.push_back(std::move(entry));
    return NextHandle() - 1;
}

void DropDeletedFront()
{
    while (!Entries.empty() && !Entries.front().store) {
        Entries.pop_front();
        ++OldestHandle;
    }
}

uint16_t Read16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Read32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A first look at the header before the decoder sees the bytes, so absurd
// sizes are refused without trying to allocate them.
bool BmpHeaderLooksSane(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    uint32_t dataOffset = Read32(&bytes[10]);
    uint32_t infoSize = Read32(&bytes[14]);
    int64_t width, height;
    int bits;
    uint32_t compression = 0;
    if (infoSize == 12) {   // the old core header: unsigned sides, always bottom-up
        width = Read16(&bytes[18]);
        height = Read16(&bytes[20]);
        bits = Read16(&bytes[24]);
    } else if (infoSize >= 40 && infoSize <= 124 && bytes.size() >= 14 + size_t{40}) {
        width = static_cast<int32_t>(Read32(&bytes[18]));
        height = static_cast<int32_t>(Read32(&bytes[22]));
        bits = Read16(&bytes[28]);
        compression = Read32(&bytes[30]);
    } else {
        return false;
    }
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > MaxBmpSide || height > MaxBmpSide ||
        width * height > MaxImagePixels) {
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    if (dataOffset < 14 + infoSize || dataOffset >= bytes.size()) {
        return false;
    }
    // Plain rows (bit fields too), each padded to 4 bytes: all of them must
    // be there, or the reader would make the whole picture before it finds
    // the file short.
    int64_t rowBytes = (width * bits + 31) / 32 * 4;
    bool allRows = rowBytes * height <= static_cast<int64_t>(bytes.size() - dataOffset);
    switch (compression) {
    case 0: return allRows;
    case 1: return bits == 8;                                // run-length, 8 bits
    case 2: return bits == 4;                                // run-length, 4 bits
    case 3: return (bits == 16 || bits == 32) && allRows;    // bit fields
    default: return false;
    }
}

int StoreSurface(SDL_Surface* loaded)
{
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    if (rgb == nullptr) {
        return -1;
    }
    auto store = std::make_shared<PixelStore>();
    store->width = rgb->w;
    store->height = rgb->h;
    store->pixels.resize(static_cast<size_t>(rgb->w) * rgb->h);
    bool locked = SDL_MUSTLOCK(rgb) ? SDL_LockSurface(rgb) == 0 : true;
    if (locked) {
        for (int y = 0; y < rgb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const unsigned char*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch);
            uint32_t* out = store->pixels.data() + static_cast<size_t>(y) * rgb->w;
            for (int x = 0; x < rgb->w; ++x) {
                out[x] = row[x] & 0xFFFFFFu;
            }
        }
        if (SDL_MUSTLOCK(rgb)) {
            SDL_UnlockSurface(rgb);
        }
    }
    SDL_FreeSurface(rgb);
    if (!locked) {
        return -1;
    }
    ImageEntry entry;
    entry.w = store->width;
    entry.h = store->height;
    entry.store = std::move(store);
    return AddEntry(std::move(entry));
}

const ImageRecorder* Recorder = nullptr;

} // namespace

void SetImageRecorder(const ImageRecorder* recorder)
{
    Recorder = recorder;
}

bool LookupImage(int handle, ImagePixels* out)
{
    const ImageEntry* entry = Find(handle);
    if (entry == nullptr) {
        return false;
    }
    out->pixels = entry->store->pixels.data() + static_cast<size_t>(entry->y) * entry->store->width + entry->x;
    out->width = entry->w;
    out->height = entry->h;
    out->pitch = entry->store->width;
    return true;
}

namespace {

int LoadedPictures = 0;

int LoadPicture(const char* path)
{
    if (Recorder != nullptr) {
        return Recorder->load(path);
    }
    std::vector<unsigned char> bytes;
    if (!ReadAssetFile(path, bytes) || !BmpHeaderLooksSane(bytes)) {
        return -1;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        return -1;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (loaded == nullptr) {
        return -1;
    }
    int handle = -1;
    if (loaded->w > 0 && loaded->h > 0 && int64_t{loaded->w} * loaded->h <= MaxImagePixels) {
        handle = StoreSurface(loaded);
    }
    SDL_FreeSurface(loaded);
    return handle;
}

}  // namespace

int LoadImageFile(const char* path)
{
    const int handle = LoadPicture(path);
    if (handle != -1) {
        ++LoadedPictures;
    }
    return handle;
}

int CountLoadedPictures()
{
    return LoadedPictures;
}

int ReportNoPictures()
{
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) {
        std::strcpy(folder, ".");
    }
    std::fprintf(stderr, "zephyrvantel: no picture could be read in %s (its image and LOGO folders)\n", folder);
    return 0;
}

int CutImage(int x, int y, int w, int h, int source)
{
    if (Recorder != nullptr) {
        return Recorder->cut(x, y, w, h, source);
    }
    const ImageEntry* from = Find(source);
    if (from == nullptr || w <= 0 || h <= 0) {
        return -1;
    }
    int64_t x1 = std::max<int64_t>(x, 0);
    int64_t y1 = std::max<int64_t>(y, 0);
    int64_t x2 = std::min<int64_t>(int64_t{x} + w, from->w);
    int64_t y2 = std::min<int64_t>(int64_t{y} + h, from->h);
    if (x1 >= x2 || y1 >= y2) {
        return -1;
    }
    ImageEntry cut;
    cut.store = from->store;
    cut.x = from->x + static_cast<int>(x1);
    cut.y = from->y + static_cast<int>(y1);
    cut.w = static_cast<int>(x2 - x1);
    cut.h = static_cast<int>(y2 - y1);
    return AddEntry(std::move(cut));
}

int GetImageSize(int handle, int* width, int* height)
{
    const ImageEntry* entry = Find(handle);
    if (entry == nullptr) {
        return -1;
    }
    if (width != nullptr) {
        *width = entry->w;
    }
    if (height != nullptr) {
        *height = entry->h;
    }
    return 0;
}

int DeleteImage(int handle)
{
    ImageEntry* entry = Find(handle);
    if (entry == nullptr) {
        return -1;
    }
    entry->store.reset();
    DropDeletedFront();
    return 0;
}

int DeleteAllImages()
{
    OldestHandle = NextHandle();
    Entries.clear();
    return 0;
}

int MakeImage(int width, int height, int alpha)
{
    (void)alpha;   // images carry no alpha channel; blending is per draw
    if (width <= 0 || height <= 0 || int64_t{width} * height > MaxImagePixels) {
        return -1;
    }
    auto store = std::make_shared<PixelStore>();
    store->width = width;
    store->height = height;
    store->pixels.assign(static_cast<size_t>(width) * height, 0u);
    ImageEntry entry;
    entry.w = width;
    entry.h = height;
    entry.store = std::move(store);
    return AddEntry(std::move(entry));
}

int CopyScreenToImage(int x1, int y1, int x2, int y2, int handle, int alpha)
{
    (void)alpha;
    ImageEntry* entry = Find(handle);
    if (entry == nullptr) {
        return -1;
    }
    const PixelSurface& screen = CurrentDrawTarget();
    // Screen pixel (sx, sy) goes to image pixel (sx - x1, sy - y1); keep what
    // lies on the screen, inside the rectangle and inside the image.
    int64_t left = std::max<int64_t>({x1, 0});
    int64_t top = std::max<int64_t>({y1, 0});
    int64_t right = std::min<int64_t>({x2, screen.width, int64_t{x1} + entry->w});
    int64_t bottom = std::min<int64_t>({y2, screen.height, int64_t{y1} + entry->h});
    if (left >= right || top >= bottom) {
        return 0;
    }
    PixelStore& store = *entry->store;
    for (int64_t sy = top; sy < bottom; ++sy) {
        const uint32_t* from = screen.pixels + sy * screen.pitch + left;
        uint32_t* to = store.pixels.data() + (entry->y + (sy - y1)) * store.width + entry->x + (left - x1);
        std::memcpy(to, from, static_cast<size_t>(right - left) * sizeof(uint32_t));
    }
    return 0;
}
