// Reading a whole picture sheet of the generated assets: from a packed
// archive (open = read, unscramble and unpack the entry), from a plain
// archive, and from the loose file.
//
// The assets are the build's generated folder (../game beside the bench
// folder) unless ZV_ASSET_DIR names another.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Built once by GetSetup; packed and plain are folders under one temporary folder, each holding an
// image.dat of the same tree, and ok stays false unless both archives were written, which makes
// every benchmark skip.
struct Setup {
    fs::path assets;
    fs::path packed;   // holds image.dat, every entry packed
    fs::path plain;    // holds image.dat, nothing packed
    std::string sheet; // game path of the sheet read
    std::size_t sheetBytes = 0;
    bool ok = false;
};

// Builds the archive in memory from the folder tree with the chosen packing, then saves it as
// image.dat in the target folder, creating that folder first; false if the build fails or the save
// returns nonzero.
bool WriteArchive(const ArchiveNode& root, ArchivePacking packing, const fs::path& to)
{
    ArchiveWriteOptions options;
    options.key = "QOJ";
    options.packing = packing;
    std::vector<unsigned char> bytes;
    std::string error;
    fs::create_directories(to);
    return BuildArchive(root, options, bytes, error) &&
           SaveFileAtomically((to / "image.dat").c_str(), bytes.data(), static_cast<int>(bytes.size())) == 0;
}

const Setup& GetSetup()
{
    // A function-local static runs this setup once, on the first call, so no timed loop pays for
    // it.
    static Setup s = [] {
        Setup s;
        const char* given = std::getenv("ZV_ASSET_DIR");
        // Reading /proc/self/exe ties the default to Linux: the executable's folder, one level up,
        // then game.
        s.assets = given != nullptr ? fs::path(given) : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
        fs::path images = s.assets / "image";
        // The first stage sheet, or else the largest picture there is.
        std::string name;
        std::uintmax_t largest = 0;
        std::error_code error;
        // With the error_code overload a missing folder gives no entries instead of throwing, so
        // name stays empty. The stage sheet stops the scan as soon as it is met; until then the
        // largest regular file seen is kept.
        for (const fs::directory_entry& e : fs::directory_iterator(images, error)) {
            std::string file = e.path().filename().string();
            if (file == "ZV_STAGE01.bmp") {
                name = file;
                break;
            }
            if (e.is_regular_file() && e.file_size() > largest) {
                largest = e.file_size();
                name = file;
            }
        }
        ArchiveNode root;
        std::string message;
        if (name.empty() || !ReadFolderTree(images.string(), root, message)) {
            std::fprintf(stderr, "no pictures in %s\n", images.c_str());
            return s;
        }
        // mkdtemp rewrites the XXXXXX in place, so pattern names the real folder afterwards; on
        // failure ok stays false.
        char pattern[] = "/tmp/zv_archive_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return s;
        }
        s.packed = fs::path(pattern) / "packed";
        s.plain = fs::path(pattern) / "plain";
        // Game paths use a backslash as separator.
        s.sheet = "image\\" + name;
        // The && means the plain archive is not written when the packed one fails.
        s.ok = WriteArchive(root, ArchivePacking::All, s.packed) && WriteArchive(root, ArchivePacking::None, s.plain);
        // The atexit callback cannot capture, so the folder name is kept in a static it can reach.
        static std::string made = pattern;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        });
        // The reading side gets the same key the archives were written with.
        SetArchiveKey("QOJ");
        SetArchiveExtension("dat");
        std::fprintf(stderr, "sheet: %s\n", s.sheet.c_str());
        return s;
    }();
    return s;
}

void ReadSheetFrom(benchmark::State& state, const fs::path& folder)
{
    const Setup& s = GetSetup();
    if (!s.ok) {
        state.SkipWithError("no asset pictures");
        return;
    }
    // The three benchmarks differ only in this working folder.
    fs::current_path(folder);
    ResetFileLayer();
    std::vector<unsigned char> bytes;
    for (auto _ : state) {
        if (!ReadAssetFile(s.sheet.c_str(), bytes)) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    // The size of the last read times the iteration count: 1000 iterations of a 76800-byte sheet
    // give 76800000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ReadSheetPackedArchive(benchmark::State& state)
{
    ReadSheetFrom(state, GetSetup().packed);
}

void BM_ReadSheetPlainArchive(benchmark::State& state)
{
    ReadSheetFrom(state, GetSetup().plain);
}

void BM_ReadSheetLoose(benchmark::State& state)
{
    ReadSheetFrom(state, GetSetup().assets);
}

BENCHMARK(BM_ReadSheetPackedArchive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSheetPlainArchive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSheetLoose)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
