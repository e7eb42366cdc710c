// Writes the seed corpora of the image and sound fuzz targets: small valid
// BMP, WAV and Ogg Vorbis files, each behind the target's mode byte.
//   zv_fuzz_seeds tests/fuzz/corpus
// The 24-bit picture and the 16-bit WAV come from the game's own writers,
// the Ogg files from the asset generator's encoder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/music_encoder.h"
#include "assetgen/synth.h"
#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

void Put(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

Bytes ReadWhole(const fs::path& path)
{
    Bytes bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return bytes;
    }
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    std::fclose(f);
    return bytes;
}

bool WriteSeed(const fs::path& folder, const char* name, int mode, const Bytes& bytes)
{
    if (bytes.empty()) {
        std::fprintf(stderr, "%s: nothing to write\n", name);
        return false;
    }
    fs::create_directories(folder);
    std::FILE* f = std::fopen((folder / name).c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    std::fputc(mode, f);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// File header and a 40-byte (or 12-byte core) info header; the caller adds
// the palette or masks and the pixel data.
Bytes BmpHeaders(int width, int height, int bits, uint32_t compression, uint32_t extraHeaderBytes,
                 uint32_t dataBytes, bool core = false)
{
    uint32_t infoBytes = core ? 12 : 40;
    uint32_t dataOffset = 14 + infoBytes + extraHeaderBytes;
    Bytes b = {'B', 'M'};
    Put(b, dataOffset + dataBytes, 4);
    Put(b, 0, 4);
    Put(b, dataOffset, 4);
    Put(b, infoBytes, 4);
    if (core) {
        Put(b, static_cast<uint32_t>(width), 2);
        Put(b, static_cast<uint32_t>(height), 2);
        Put(b, 1, 2);
        Put(b, static_cast<uint32_t>(bits), 2);
        return b;
    }
    Put(b, static_cast<uint32_t>(width), 4);
    Put(b, static_cast<uint32_t>(height), 4);
    Put(b, 1, 2);
    Put(b, static_cast<uint32_t>(bits), 2);
    Put(b, compression, 4);
    Put(b, dataBytes, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, bits <= 8 ? (1u << bits) : 0, 4);
    Put(b, 0, 4);
    return b;
}

Bytes Palette(int entries, int entryBytes)
{
    Bytes b;
    for (int i = 0; i < entries; i++) {
        Put(b, static_cast<uint32_t>(i * 40 % 256) | static_cast<uint32_t>(255 - i * 16 % 256) << 8 |
                   static_cast<uint32_t>(i * 90 % 256) << 16,
            entryBytes);
    }
    return b;
}

// 5 x 3, 8-bit palette, plain rows.
Bytes Bmp8()
{
    const int w = 5, h = 3, row = 8;
    Bytes b = BmpHeaders(w, h, 8, 0, 256 * 4, row * h);
    Bytes palette = Palette(256, 4);
    b.insert(b.end(), palette.begin(), palette.end());
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < row; x++) {
            b.push_back(x < w ? static_cast<unsigned char>(y * w + x) : 0);
        }
    }
    return b;
}

// 6 x 3, 8-bit run-length: a run, a literal stretch, an end of line each.
Bytes Bmp8Rle()
{
    const int w = 6, h = 3;
    Bytes data;
    for (int y = 0; y < h; y++) {
        data.insert(data.end(), {3, static_cast<unsigned char>(y + 1)});                  // run of 3
        data.insert(data.end(), {0, 3, 7, static_cast<unsigned char>(8 + y), 9, 0});      // 3 literals, padded
        data.insert(data.end(), {0, 0});                                                  // end of line
    }
    data.insert(data.end(), {0, 1});                                                      // end of picture
    Bytes b = BmpHeaders(w, h, 8, 1, 256 * 4, static_cast<uint32_t>(data.size()));
    Bytes palette = Palette(256, 4);
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// 4 x 2, 32-bit with bit-field masks, top-down.
Bytes Bmp32()
{
    const int w = 4, h = 2;
    Bytes b = BmpHeaders(w, -h, 32, 3, 12, w * h * 4);
    Put(b, 0x00FF0000u, 4);
    Put(b, 0x0000FF00u, 4);
    Put(b, 0x000000FFu, 4);
    for (int i = 0; i < w * h; i++) {
        Put(b, 0x00102030u * static_cast<uint32_t>(i + 1), 4);
    }
    return b;
}

// 7 x 2, 4-bit palette under the old 12-byte core header.
Bytes Bmp4Core()
{
    const int w = 7, h = 2, row = 4;
    Bytes b = BmpHeaders(w, h, 4, 0, 16 * 3, row * h, true);
    Bytes palette = Palette(16, 3);
    b.insert(b.end(), palette.begin(), palette.end());
    for (int y = 0; y < h; y++) {
        b.insert(b.end(), {0x01, 0x23, 0x45, static_cast<unsigned char>(0x60 + y)});
    }
    return b;
}

// Damaged: a core header whose height reads as 65535 and one row of 1000
// pixels. The loader once took the height as signed (one bottom-up row) and
// let SDL make a picture of 196 MB for it.
Bytes BmpCoreHeightPastSigned()
{
    const int w = 1000, row = (w * 3 + 3) / 4 * 4;
    Bytes b = BmpHeaders(w, 0xFFFF, 24, 0, 0, row, true);
    b.resize(b.size() + row, 0x40);
    return b;
}

// 6 x 4, 24-bit, through the headless backend's BMP writer.
Bytes Bmp24(const fs::path& scratch)
{
    std::vector<uint32_t> pixels(6 * 4);
    for (std::size_t i = 0; i < pixels.size(); i++) {
        pixels[i] = 0x00081018u * static_cast<uint32_t>(i + 1);
    }
    PixelSurface surface;
    surface.pixels = pixels.data();
    surface.width = 6;
    surface.height = 4;
    surface.pitch = 6;
    fs::path path = scratch / "seed24.bmp";
    return WriteSurfaceBmp(surface, path.c_str()) ? ReadWhole(path) : Bytes();
}

Signal Tone(int frames, int rate, double hz)
{
    Signal out(frames);
    for (int i = 0; i < frames; i++) {
        out[i] = static_cast<float>(0.4 * std::sin(6.283185307179586 * hz * i / rate));
    }
    return out;
}

// 16-bit mono at 44100 Hz, through the asset generator's WAV writer.
Bytes Wav16(const fs::path& scratch)
{
    fs::path path = scratch / "seed.wav";
    return WriteWavFile(path.string(), Tone(300, SynthRate, 440.0), 1) ? ReadWhole(path) : Bytes();
}

// 8-bit stereo at 22050 Hz.
Bytes Wav8Stereo()
{
    const int frames = 200;
    Bytes b = {'R', 'I', 'F', 'F'};
    Put(b, 36 + frames * 2, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, 2, 2);
    Put(b, 22050, 4);
    Put(b, 22050 * 2, 4);
    Put(b, 2, 2);
    Put(b, 8, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, frames * 2, 4);
    for (int i = 0; i < frames; i++) {
        b.push_back(static_cast<unsigned char>(128 + 60 * std::sin(i * 0.2)));
        b.push_back(static_cast<unsigned char>(128 - 60 * std::sin(i * 0.3)));
    }
    return b;
}

Bytes Ogg(int channels, int rate, int frames)
{
    Signal mono = Tone(frames, rate, 330.0);
    Signal samples;
    for (float s : mono) {
        for (int c = 0; c < channels; c++) {
            samples.push_back(c == 0 ? s : -s);
        }
    }
    Bytes out;
    return EncodeOggVorbis(out, samples, channels, rate, 0.0f, 7) ? out : Bytes();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    fs::path corpus = argv[1];
    fs::path scratch = fs::temp_directory_path() / "zv_fuzz_seeds";
    fs::create_directories(scratch);
    fs::path image = corpus / "image";
    fs::path sound = corpus / "sound";
    // Image mode: bits 0-1 archive version, bit 2 packed entry, bit 3 no key.
    // Sound mode: bit 0 compressed, bit 1 archive, bit 2 Ogg checksums fixed,
    // bits 3-7 start and loop positions.
    bool ok = WriteSeed(image, "bmp8_palette", 0, Bmp8()) &&
              WriteSeed(image, "bmp8_rle", 4 | 3, Bmp8Rle()) &&
              WriteSeed(image, "bmp24", 4 | 2, Bmp24(scratch)) &&
              WriteSeed(image, "bmp32_bitfields_top_down", 8 | 1, Bmp32()) &&
              WriteSeed(image, "bmp4_core_header", 4 | 3, Bmp4Core()) &&
              WriteSeed(image, "damaged_core_header_height_ffff", 0, BmpCoreHeightPastSigned()) &&
              WriteSeed(sound, "wav16_mono", 0 | 3 << 3, Wav16(scratch)) &&
              WriteSeed(sound, "wav8_stereo_22050", 2 | 9 << 3, Wav8Stereo()) &&
              WriteSeed(sound, "ogg_mono_44100_decoded", 4, Ogg(1, 44100, 600)) &&
              WriteSeed(sound, "ogg_stereo_22050_streamed", 4 | 1 | 2 | 12 << 3, Ogg(2, 22050, 500));
    fs::remove_all(scratch);
    return ok ? 0 : 1;
}
