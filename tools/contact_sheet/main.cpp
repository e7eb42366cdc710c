// zv_contact_sheet: loads graphics sets as the game does and writes, for each,
// one BMP that shows every sprite set it filled, frame by frame at 1x, for
// looking over the art and the cuts.
//
//   zv_contact_sheet [--set N] [--cut-in 0|1|2] [--png] GAME_FOLDER OUT_FOLDER
//
// GAME_FOLDER holds the assets (build/<type>/game for the generated ones).
// Without --set every graphics set with loaders is drawn: 0, 1, 10 to 26,
// 27 once per boss of the final stage's controller (states 1, 3, ... 37),
// and 108 (106 loads the same). --cut-in picks the portraits' detail
// (default 2, the full portrait pictures).
//
// Files: gsetNNN.bmp, gset027_stateSS.bmp (.png with --png, for viewers
// that show no BMP); a sheet taller than 2048 pixels is split by sprite-set
// ranges into gsetNNN_setsAAA-BBB.bmp. Sheet 0 also
// shows the sets of the system sheet and the player shot; every other sheet
// only the sets its own loaders wrote. Each sprite set is one band: its number
// and recorded size (pixels) on the left, then its frames numbered above
// them, the shadow marked S. Frames are drawn opaque on grey, so black shows
// the extent of a cut and an unpainted cut is a black box; a picture the load
// could not give (a missing file, a cut off its sheet) is a magenta box of the
// size asked for, and each sheet's missing pictures are listed on stdout.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "platform/image_recording.h"
#include "platform/image_store.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t Background = 0x808080;
constexpr uint32_t BandLine = 0x606060;
constexpr uint32_t LabelColour = 0x000000;
constexpr uint32_t FrameNumberColour = 0x202040;
constexpr uint32_t MissingColour = 0xff00ff;

constexpr int MinSheetWidth = 1024;
constexpr int MaxPageHeight = 2048;
constexpr int Margin = 4;
constexpr int LabelColumn = 48;
constexpr int TileGap = 4;
constexpr int HeaderHeight = 3 * 5 + 2 * Margin;

// Words of a sprite set that hold pictures: the 63 frames and the shadow.
constexpr int PictureWords = SpriteSetFrames + 1;
constexpr int ShadowWord = SpriteSetFrames;

// ---- a 3 x 5 font for labels --------------------------------------------------

struct Glyph {
    char c;
    uint8_t rows[5];   // three bits a row, the high one left
};

constexpr Glyph Glyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'x', {0, 5, 2, 5, 0}}, {'-', {0, 0, 7, 0, 0}},
    {'A', {2, 5, 7, 5, 5}}, {'E', {7, 4, 6, 4, 7}}, {'G', {7, 4, 5, 5, 7}}, {'H', {5, 5, 7, 5, 5}},
    {'O', {7, 5, 5, 5, 7}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
};

int TextWidth(const std::string& text, int scale)
{
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    void Fill(int x, int y, int w, int h, uint32_t colour)
    {
        for (int j = std::max(y, 0); j < std::min(y + h, height); j++) {
            for (int i = std::max(x, 0); i < std::min(x + w, width); i++) {
                pixels[static_cast<size_t>(j) * width + i] = colour;
            }
        }
    }

    void Text(int x, int y, const std::string& text, int scale, uint32_t colour)
    {
        for (char c : text) {
            for (const Glyph& g : Glyphs) {
                if (g.c != c) {
                    continue;
                }
                for (int row = 0; row < 5; row++) {
                    for (int col = 0; col < 3; col++) {
                        if (g.rows[row] & (4 >> col)) {
                            Fill(x + col * scale, y + row * scale, scale, scale, colour);
                        }
                    }
                }
            }
            x += 4 * scale;
        }
    }

    void Blit(int x, int y, const ImagePixels& image)
    {
        for (int j = 0; j < image.height && y + j < height; j++) {
            for (int i = 0; i < image.width && x + i < width; i++) {
                pixels[static_cast<size_t>(y + j) * width + x + i] =
                    image.pixels[static_cast<size_t>(j) * image.pitch + i] & 0xffffff;
            }
        }
    }
};

// ---- what a load asks for -------------------------------------------------------

int& PictureWord(SpriteSet& set, int word)
{
    return word == ShadowWord ? set.shadow : set.frames[word];
}

int PictureWord(const SpriteSet& set, int word)
{
    return word == ShadowWord ? set.shadow : set.frames[word];
}

// A recording load hands out blank images and notes what each stood for, so
// that a picture the real load cannot give still shows where it belongs.
struct Ask {
    int order;            // of all the asks of the load
    std::string source;
    int w, h;             // 0 x 0: a whole picture
};

std::map<int, std::string> AskedPictures;
std::map<int, Ask> Asks;

int RecordLoad(const char* path)
{
    const int handle = MakeImage(1, 1, 0);
    AskedPictures[handle] = path;
    Asks[handle] = {static_cast<int>(Asks.size()), path, 0, 0};
    return handle;
}

int RecordCut(int x, int y, int w, int h, int source)
{
    (void)x;
    (void)y;
    const int handle = MakeImage(std::max(w, 1), std::max(h, 1), 0);
    auto picture = AskedPictures.find(source);
    Asks[handle] = {static_cast<int>(Asks.size()),
                    picture != AskedPictures.end() ? picture->second : "no picture", w, h};
    return handle;
}

// What one load asked for in every picture word; order -1 where it wrote none.
struct LoadAsks {
    Ask words[SpriteSetCount][PictureWords];
    Ask shot[PictureWords];
    int count;
};

void LoadWithController(int graphicsSet, int controllerState)
{
    ObjectPool[0] = GameObject{};
    ObjectPool[0].kind = ObjectKind::StageController;
    ObjectPool[0].state = controllerState;
    StageControllerObject = 0;
    LoadGraphicsSet(graphicsSet);
}

Ask AskOf(int handle)
{
    auto found = Asks.find(handle);
    return found != Asks.end() ? found->second : Ask{-1, "", 0, 0};
}

void RecordAsks(int graphicsSet, int controllerState, LoadAsks& asks)
{
    static const ImageRecorder recorder = {RecordLoad, RecordCut};
    AskedPictures.clear();
    Asks.clear();
    SetImageRecorder(&recorder);
    LoadWithController(graphicsSet, controllerState);
    SetImageRecorder(nullptr);
    for (int s = 0; s < SpriteSetCount; s++) {
        for (int w = 0; w < PictureWords; w++) {
            asks.words[s][w] = AskOf(PictureWord(SpriteSetTable[s], w));
        }
    }
    for (int w = 0; w < PictureWords; w++) {
        asks.shot[w] = AskOf(PictureWord(ShotSpriteSetTable[1], w));
    }
    asks.count = static_cast<int>(Asks.size());
}

// ---- layout --------------------------------------------------------------------------

struct Tile {
    int handle;          // not live: the picture is missing
    std::string label;
    int x, y;            // of the label; the picture lies 6 pixels below
    int w, h;            // of the picture, or of the missing one's box
};

struct Band {
    std::string label;
    std::string size;
    int firstSet;
    int height;
    std::vector<Tile> tiles;
};

constexpr int MissingWholePicture = 32;   // box side of a picture file that did not load

void TileSize(int handle, const Ask& asked, int& w, int& h)
{
    ImagePixels p;
    if (LookupImage(handle, &p)) {
        w = p.width;
        h = p.height;
    } else {
        w = asked.w > 0 ? asked.w : MissingWholePicture;
        h = asked.h > 0 ? asked.h : MissingWholePicture;
    }
}

Band LayOutBand(const std::string& label, const std::string& size, int firstSet, const SpriteSet& set,
                const Ask* asked, int sheetWidth)
{
    Band band{label, size, firstSet, 0, {}};
    int x = LabelColumn;
    int y = Margin;
    int lineHeight = 0;
    for (int w = 0; w < PictureWords; w++) {
        if (asked[w].order < 0) {
            continue;
        }
        const int handle = PictureWord(set, w);
        int tw = 0, th = 0;
        TileSize(handle, asked[w], tw, th);
        const std::string tileLabel = w == ShadowWord ? "S" : std::to_string(w);
        const int tileWidth = std::max(tw, TextWidth(tileLabel, 1));
        if (x > LabelColumn && x + tileWidth > sheetWidth - Margin) {
            x = LabelColumn;
            y += lineHeight + TileGap;
            lineHeight = 0;
        }
        band.tiles.push_back({handle, tileLabel, x, y, tw, th});
        x += tileWidth + TileGap;
        lineHeight = std::max(lineHeight, 6 + th);
    }
    band.height = std::max(y + lineHeight, 2 * 5 + 4 + 5) + Margin;
    return band;
}

std::string PixelSize(const SpriteSet& set, int setNumber)
{
    // The horizon sets record pixels, every other set fine units.
    const bool pixels = setNumber >= 7 && setNumber <= 9;
    const int w = pixels ? set.width : set.width / 8;
    const int h = pixels ? set.height : set.height / 8;
    return std::to_string(w) + "x" + std::to_string(h);
}

// The sets the graphics set's own loaders wrote (on sheet 0 all of them): a
// word asked for after the system sheet's asks, or one the system sheet's
// load leaves alone (copies of its handles, the banners in set 118).
std::vector<Band> LayOutSheet(int graphicsSet, const LoadAsks& system, const LoadAsks& asks, int& sheetWidth)
{
    const bool showSystem = graphicsSet == GraphicsSet::Logo;
    sheetWidth = MinSheetWidth;
    std::vector<int> sets;
    for (int s = 0; s < SpriteSetCount; s++) {
        bool own = false;
        for (int w = 0; w < PictureWords; w++) {
            const Ask& asked = asks.words[s][w];
            if (asked.order < 0) {
                continue;
            }
            own |= showSystem || asked.order >= system.count || system.words[s][w].order < 0;
            int tw = 0, th = 0;
            TileSize(PictureWord(SpriteSetTable[s], w), asked, tw, th);
            sheetWidth = std::max(sheetWidth, LabelColumn + tw + Margin);
        }
        if (own) {
            sets.push_back(s);
        }
    }
    std::vector<Band> bands;
    for (int s : sets) {
        bands.push_back(LayOutBand(std::to_string(s), PixelSize(SpriteSetTable[s], s), s, SpriteSetTable[s],
                                   asks.words[s], sheetWidth));
    }
    if (showSystem) {
        bands.push_back(LayOutBand("SHOT", PixelSize(ShotSpriteSetTable[1], -1), SpriteSetCount,
                                   ShotSpriteSetTable[1], asks.shot, sheetWidth));
    }
    return bands;
}

// Prints the pictures that the load asked for and could not give.
void ReportMissing(const std::string& sheet, const LoadAsks& asks, const std::vector<Band>& bands)
{
    std::map<std::string, int> missing;
    for (const Band& band : bands) {
        if (band.firstSet >= SpriteSetCount) {
            continue;
        }
        for (int w = 0; w < PictureWords; w++) {
            ImagePixels p;
            const Ask& asked = asks.words[band.firstSet][w];
            if (asked.order >= 0 && !LookupImage(PictureWord(SpriteSetTable[band.firstSet], w), &p)) {
                missing[asked.source]++;
            }
        }
    }
    for (const auto& [source, count] : missing) {
        std::printf("%s: %s gives no picture (%d words)\n", sheet.c_str(), source.c_str(), count);
    }
}

// ---- output --------------------------------------------------------------------------

std::string ThreeDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// ---- PNG ------------------------------------------------------------------------------

uint32_t Crc32(const std::vector<uint8_t>& bytes, size_t from)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = from; i < bytes.size(); i++) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; k++) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

void PutWord(std::vector<uint8_t>& out, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(word >> shift));
    }
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutWord(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutWord(out, Crc32(out, start));
}

// An RGB PNG whose image data is stored without compression: no library
// needed, and the sheets are only looked at.
bool WritePng(const Canvas& canvas, const fs::path& path)
{
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(canvas.width * 3 + 1) * canvas.height);
    for (int y = 0; y < canvas.height; y++) {
        raw.push_back(0);   // no filter
        for (int x = 0; x < canvas.width; x++) {
            const uint32_t c = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
            raw.push_back(static_cast<uint8_t>(c >> 16));
            raw.push_back(static_cast<uint8_t>(c >> 8));
            raw.push_back(static_cast<uint8_t>(c));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    PutWord(z, (b << 16) | a);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutWord(header, static_cast<uint32_t>(canvas.width));
    PutWord(header, static_cast<uint32_t>(canvas.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok;
}

bool WantPng = false;

// ---- pages ----------------------------------------------------------------------------

bool WritePage(const fs::path& path, const std::string& title, const std::vector<Band>& bands, size_t first,
               size_t end, int sheetWidth)
{
    int height = HeaderHeight;
    for (size_t b = first; b < end; b++) {
        height += bands[b].height + 1;
    }
    Canvas canvas;
    canvas.width = sheetWidth;
    canvas.height = height;
    canvas.pixels.assign(static_cast<size_t>(sheetWidth) * height, Background);
    canvas.Text(Margin, Margin, title, 3, LabelColour);
    int top = HeaderHeight;
    for (size_t b = first; b < end; b++) {
        const Band& band = bands[b];
        canvas.Fill(0, top, sheetWidth, 1, BandLine);
        top += 1;
        canvas.Text(Margin, top + Margin, band.label, 2, LabelColour);
        canvas.Text(Margin, top + Margin + 14, band.size, 1, LabelColour);
        for (const Tile& tile : band.tiles) {
            canvas.Text(tile.x, top + tile.y, tile.label, 1, FrameNumberColour);
            ImagePixels p;
            if (LookupImage(tile.handle, &p)) {
                canvas.Blit(tile.x, top + tile.y + 6, p);
            } else {
                canvas.Fill(tile.x, top + tile.y + 6, tile.w, tile.h, MissingColour);
            }
        }
        top += band.height;
    }
    PixelSurface surface;
    surface.pixels = canvas.pixels.data();
    surface.width = canvas.width;
    surface.height = canvas.height;
    surface.pitch = canvas.width;
    if (!(WantPng ? WritePng(canvas, path) : WriteSurfaceBmp(surface, path.c_str()))) {
        std::fprintf(stderr, "zv_contact_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %d x %d\n", path.c_str(), canvas.width, canvas.height);
    return true;
}

bool WriteSheet(const fs::path& outFolder, int graphicsSet, int controllerState, const LoadAsks& system)
{
    static LoadAsks asks;
    RecordAsks(graphicsSet, controllerState, asks);
    LoadWithController(graphicsSet, controllerState);
    int sheetWidth = MinSheetWidth;
    const std::vector<Band> bands = LayOutSheet(graphicsSet, system, asks, sheetWidth);

    std::string name = "gset" + ThreeDigits(graphicsSet);
    std::string title = "GSET " + std::to_string(graphicsSet);
    if (graphicsSet == GraphicsSet::Stage18) {
        name += "_state" + std::to_string(controllerState / 10) + std::to_string(controllerState % 10);
        title += " STATE " + std::to_string(controllerState);
    }

    // Pages of whole bands and of about even height, each at most
    // MaxPageHeight tall unless one band is.
    int total = 0;
    for (const Band& band : bands) {
        total += band.height + 1;
    }
    const int pageCount = (total + MaxPageHeight - HeaderHeight - 1) / (MaxPageHeight - HeaderHeight);
    const int target = HeaderHeight + (total + pageCount - 1) / std::max(pageCount, 1);
    std::vector<size_t> pageStarts = {0};
    int height = HeaderHeight;
    int rest = total;
    for (size_t b = 0; b < bands.size(); b++) {
        const bool restFits = height + rest <= MaxPageHeight;
        rest -= bands[b].height + 1;
        if (b > pageStarts.back() && height + bands[b].height + 1 > target && !restFits) {
            pageStarts.push_back(b);
            height = HeaderHeight;
        }
        height += bands[b].height + 1;
    }
    ReportMissing(name, asks, bands);
    bool ok = true;
    for (size_t p = 0; p < pageStarts.size(); p++) {
        const size_t first = pageStarts[p];
        const size_t end = p + 1 < pageStarts.size() ? pageStarts[p + 1] : bands.size();
        std::string file = name;
        std::string pageTitle = title;
        if (pageStarts.size() > 1) {
            const int last = std::min(bands[end - 1].firstSet, SpriteSetCount - 1);
            file += "_sets" + ThreeDigits(bands[first].firstSet) + "-" + ThreeDigits(last);
            pageTitle += " SETS " + std::to_string(bands[first].firstSet) + "-" + std::to_string(last);
        }
        ok = WritePage(outFolder / (file + (WantPng ? ".png" : ".bmp")), pageTitle, bands, first, end, sheetWidth) && ok;
    }
    return ok;
}

int Usage()
{
    std::fprintf(stderr, "usage: zv_contact_sheet [--set N] [--cut-in 0|1|2] [--png] GAME_FOLDER OUT_FOLDER\n");
    return 2;
}

bool ParseNumber(const char* text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || n < INT_MIN || n > INT_MAX) {
        return false;
    }
    value = static_cast<int>(n);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int onlySet = -1;
    int cutIn = 2;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--set" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], onlySet) || onlySet < 0) {
                return Usage();
            }
        } else if (arg == "--cut-in" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], cutIn) || cutIn < 0 || cutIn > 2) {
                return Usage();
            }
        } else if (arg == "--png") {
            WantPng = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() != 2) {
        return Usage();
    }
    std::error_code error;
    const fs::path outFolder = fs::absolute(folders[1], error);
    fs::create_directories(outFolder, error);
    if (!fs::is_directory(outFolder)) {
        std::fprintf(stderr, "zv_contact_sheet: cannot make %s\n", outFolder.c_str());
        return 1;
    }
    fs::current_path(folders[0], error);
    if (error) {
        std::fprintf(stderr, "zv_contact_sheet: cannot enter %s: %s\n", folders[0].c_str(),
                     error.message().c_str());
        return 1;
    }

    StartPlatform();
    CutInDetail = cutIn;
    // Set 2 has no loaders of its own: it asks for the system sheet's pictures alone.
    static LoadAsks system;
    RecordAsks(2, 0, system);

    std::vector<int> sets = {GraphicsSet::Logo, GraphicsSet::Title};
    for (int s = GraphicsSet::Stage1; s <= GraphicsSet::Stage18; s++) {
        sets.push_back(s);
    }
    sets.push_back(GraphicsSet::Stage99);
    bool ok = true;
    for (int set : sets) {
        if (onlySet >= 0 && set != onlySet) {
            continue;
        }
        if (set == GraphicsSet::Stage18) {
            for (int state = 1; state <= 37; state += 2) {
                ok = WriteSheet(outFolder, set, state, system) && ok;
            }
        } else {
            ok = WriteSheet(outFolder, set, 0, system) && ok;
        }
    }
    if (onlySet >= 0 && std::find(sets.begin(), sets.end(), onlySet) == sets.end()) {
        // Any other number (106, 107, one without loaders) as it loads, set 27's
        // controller in state 0.
        ok = WriteSheet(outFolder, onlySet, 0, system) && ok;
    }
    DeleteAllImages();
    ShutDownPlatform();
    return ok ? 0 : 1;
}
