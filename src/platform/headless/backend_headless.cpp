// The headless backend: the real renderer with no window, a virtual clock
// that only Sleep advances, scripted input and a readable frame buffer.
#include "platform/headless/headless.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

// All mutable backend state sits in one value, so HeadlessReset restores every default at once by
// assigning a fresh instance; the defaults here are the ones the header promises after a reset.
struct HeadlessState {
    int clockMs = 0;
    std::vector<int> sleeps;
    std::vector<HeadlessInput> script;
    int inputReads = 0;           // entries taken so far; the current one is inputReads - 1
    // 1-based pump call from which BackendPump reports a close; 0 means never.
    int closeAtPump = 0;
    int pumpCount = 0;
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    bool refuseFullScreen = false;
    int presentCount = 0;
    std::string title;
};

HeadlessState State;
// Fixed storage the presented copy is written into; Presented points at it only after the first
// BackendPresent and is an empty surface before that.
uint32_t PresentedPixels[640 * 480];
PixelSurface Presented;

const HeadlessInput* CurrentInput()
{
    // inputReads is bumped before a frame's reads, so the first frame reads entry 0. Before any
    // frame, or past the end of the script, there is no entry and every reader answers that
    // nothing is held.
    int index = State.inputReads - 1;
    if (index < 0 || index >= static_cast<int>(State.script.size())) {
        return nullptr;
    }
    return &State.script[index];
}

}  // namespace

void HeadlessReset()
{
    // The presented surface lives outside State, so it is emptied separately; drawing is switched
    // back on as well.
    State = HeadlessState();
    Presented = PixelSurface();
    SetPixelDrawingSkipped(false);
}

void HeadlessSkipDrawing(bool skip) { SetPixelDrawingSkipped(skip); }

void HeadlessSetInputScript(const std::vector<HeadlessInput>& script)
{
    State.script = script;
    State.inputReads = 0;
}

int HeadlessInputReads() { return State.inputReads; }
void HeadlessCloseWindowAtPump(int n) { State.closeAtPump = n; }
int HeadlessPumpCount() { return State.pumpCount; }
void HeadlessSetClock(int ms) { State.clockMs = ms; }
int HeadlessClock() { return State.clockMs; }
int HeadlessSleepCount() { return static_cast<int>(State.sleeps.size()); }

int HeadlessSleptMs()
{
    int total = 0;
    for (int ms : State.sleeps) {
        total += ms;
    }
    return total;
}

const std::vector<int>& HeadlessSleeps() { return State.sleeps; }

void HeadlessSetDesktopSize(int width, int height)
{
    State.desktopWidth = width;
    State.desktopHeight = height;
}

void HeadlessRefuseFullScreen(bool refuse) { State.refuseFullScreen = refuse; }
int HeadlessPresentCount() { return State.presentCount; }
const std::string& HeadlessWindowTitle() { return State.title; }
const PixelSurface& HeadlessPresentedFrame() { return Presented; }

uint64_t HashSurface(const PixelSurface& surface)
{
    // FNV-1a over the visible pixels, row by row.
    uint64_t hash = 1469598103934665603ull;
    // Only the first width pixels of each row are hashed, so pitch padding never changes the
    // result; the top byte is masked off and the low byte is fed first.
    for (int y = 0; y < surface.height; y++) {
        const uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.pitch;
        for (int x = 0; x < surface.width; x++) {
            uint32_t p = row[x] & 0xFFFFFFu;
            for (int b = 0; b < 3; b++) {
                hash ^= (p >> (8 * b)) & 0xFFu;
                hash *= 1099511628211ull;
            }
        }
    }
    return hash;
}

bool WriteSurfaceBmp(const PixelSurface& surface, const char* path)
{
    if (surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0) {
        return false;
    }
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    // Each BMP row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, and (15 + 3) & ~3 =
    // 16.
    const int rowBytes = (surface.width * 3 + 3) & ~3;
    const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * surface.height;
    // A 14-byte file header plus a 40-byte info header; fields left at zero include the
    // compression, which means uncompressed.
    unsigned char header[54] = {};
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; i++) header[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + imageBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(surface.width));
    // A positive height marks the picture as bottom-up, which is why the loop below writes the
    // last row first.
    put32(22, static_cast<uint32_t>(surface.height));
    header[26] = 1;
    header[28] = 24;
    put32(34, imageBytes);
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    std::vector<unsigned char> row(rowBytes, 0);
    // The loop stops at the first short write, but fclose still runs; the result is true only if
    // every write and the close succeeded.
    for (int y = surface.height - 1; y >= 0 && ok; y--) {
        const uint32_t* src = surface.pixels + static_cast<size_t>(y) * surface.pitch;
        for (int x = 0; x < surface.width; x++) {
            // Bytes are stored blue, green, red, that is the low byte of the pixel first.
            row[x * 3 + 0] = static_cast<unsigned char>(src[x]);
            row[x * 3 + 1] = static_cast<unsigned char>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(src[x] >> 16);
        }
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    return std::fclose(file) == 0 && ok;
}

// ---- backend hooks ------------------------------------------------------------

int BackendStart() { return 0; }
void BackendShutDown() {}

int BackendPump()
{
    State.pumpCount++;
    // Once the count reaches closeAtPump, every later pump also returns -1, so a loop that ignores
    // one close request sees it again.
    if (State.closeAtPump > 0 && State.pumpCount >= State.closeAtPump) {
        return -1;
    }
    return 0;
}

void BackendSetTitle(const char* title) { State.title = title; }

int BackendApplyWindowMode(int windowed)
{
    // Only a switch to full screen can fail, and only when the test has refused it; windowed mode
    // always succeeds.
    return (!windowed && State.refuseFullScreen) ? -1 : 0;
}

int BackendApplyWindowScale(int scale)
{
    (void)scale;
    return 0;
}

void BackendApplyScreenSize() {}

void BackendPresent()
{
    State.presentCount++;
    // The count rises even when drawing is skipped, so pacing tests can count frames without any
    // pixels being copied.
    if (PixelDrawingSkipped()) {
        return;
    }
    // Keep the picture as a window at scale 1 shows it.
    const ScreenModeState& mode = ScreenMode();
    const PixelSurface& front = FrontBuffer();
    // With pixel doubling each front pixel becomes a 2 x 2 block: a 320 x 240 front gives 640 x
    // 480, and output row y reads front row y / 2.
    const int factor = mode.pixelDoubling ? 2 : 1;
    Presented.pixels = PresentedPixels;
    Presented.width = front.width * factor;
    Presented.height = front.height * factor;
    Presented.pitch = Presented.width;
    for (int y = 0; y < Presented.height; y++) {
        const uint32_t* src = front.pixels + static_cast<size_t>(y / factor) * front.pitch;
        uint32_t* dst = PresentedPixels + static_cast<size_t>(y) * Presented.pitch;
        if (factor == 1) {
            std::memcpy(dst, src, sizeof(uint32_t) * static_cast<size_t>(Presented.width));
            continue;
        }
        for (int x = 0; x < front.width; x++) {
            dst[2 * x] = src[x];
            dst[2 * x + 1] = src[x];
        }
    }
}

void BackendInputFrame()
{
    // Advancing here rather than in the readers lets the keys, pad, stick and mouse of one frame
    // all see the same script entry.
    State.inputReads++;
}

void BackendReadKeys(unsigned char* keys256)
{
    std::memset(keys256, 0, 256);
    if (const HeadlessInput* input = CurrentInput()) {
        for (int code : input->keys) {
            // Code 0 and codes outside 1..255 are ignored, so a script cannot write outside the
            // 256-byte array.
            if (code > 0 && code < 256) {
                keys256[code] = 1;
            }
        }
    }
}

int BackendReadPadButtons()
{
    const HeadlessInput* input = CurrentInput();
    return input != nullptr ? input->padButtons : 0;
}

void BackendReadStick(int* x, int* y)
{
    const HeadlessInput* input = CurrentInput();
    *x = input != nullptr ? input->stickX : 0;
    *y = input != nullptr ? input->stickY : 0;
}

bool BackendMouseButtonHeld()
{
    const HeadlessInput* input = CurrentInput();
    return input != nullptr && input->mouseButtons != 0;
}

int BackendNowMs() { return State.clockMs; }

void BackendSleep(int ms)
{
    State.sleeps.push_back(ms);
    // The clock is 32 bits and wraps like a real tick counter.
    State.clockMs = static_cast<int>(static_cast<unsigned int>(State.clockMs) + static_cast<unsigned int>(ms));
}

int BackendLargestFittingScale(int width, int height)
{
    int scale = 1;
    // Grows the scale while the next one still fits both desktop sides, and returns at least 1
    // even when the picture is larger than the desktop. For 320 x 240 on 1920 x 1080, scale 4 fits
    // (960 high) but 5 would need 1200, so 4.
    while ((scale + 1) * width <= State.desktopWidth && (scale + 1) * height <= State.desktopHeight) {
        scale++;
    }
    return scale;
}
