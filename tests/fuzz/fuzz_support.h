// Shared by the fuzz targets: a private working folder and small file helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// Moves into a fresh folder of this process once; state files and assets
// are written there.
inline void EnterFuzzFolder()
{
    static bool entered = false;
    if (entered) {
        return;
    }
    // In memory where there is a /dev/shm: the state-file saves flush to disk.
    std::error_code error;
    char pattern[] = "/dev/shm/zv_fuzz_XXXXXX";
    char fallback[] = "/tmp/zv_fuzz_XXXXXX";
    char* made = std::filesystem::is_directory("/dev/shm", error) ? mkdtemp(pattern) : nullptr;
    if (made == nullptr) {
        made = mkdtemp(fallback);
    }
    if (made == nullptr || chdir(made) != 0) {
        std::abort();
    }
    static std::string folder = made;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    entered = true;
}

inline void WriteFuzzFile(const char* path, const uint8_t* data, std::size_t size)
{
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(p.parent_path(), ignored);
    }
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        std::abort();
    }
    if (size > 0) {
        std::fwrite(data, 1, size, f);
    }
    std::fclose(f);
}

inline void RemoveFuzzFile(const char* path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// A broken promise: libFuzzer reports it as a crash with the input.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) {   \
            std::fprintf(stderr, "check failed: %s\n", #condition); \
            std::abort();     \
        }                     \
    } while (0)
