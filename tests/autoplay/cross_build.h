// Recordings carried from one test build to the other. tools/test.sh runs the
// sanitized debug build's tests and the release build's in one ctest run with
// ZV_CROSS_DIR naming a shared folder: each build's stage runs leave there the
// replay they recorded with the world hash of every recorded frame, and each
// build plays back the other's, so that a replay made by either build plays
// in step in both. Without ZV_CROSS_DIR nothing is written or compared.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "objects/object_pool.h"
#include "stages/stage_controller.h"

// Which of the two builds this is (tests/CMakeLists.txt names it).
#ifndef ZV_CROSS_BUILD
#define ZV_CROSS_BUILD "debug"
#endif

inline const char* OwnCrossBuild()
{
    return ZV_CROSS_BUILD;
}

inline const char* OtherCrossBuild()
{
    return std::strcmp(ZV_CROSS_BUILD, "release") == 0 ? "debug" : "release";
}

// The build's folder under ZV_CROSS_DIR; empty when the variable is unset.
inline std::filesystem::path CrossBuildFolder(const char* build)
{
    const char* top = std::getenv("ZV_CROSS_DIR");
    if (top == nullptr || top[0] == '\0') {
        return {};
    }
    return std::filesystem::path(top) / build;
}

// The bonus stages' playback time-out: the controller's age at which the
// screen starts to darken and a playback stops playing what was recorded.
constexpr int PlaybackDarkenAge = 3000;

inline bool IsBonusStage(int stage)
{
    return stage == 6 || stage == 13;
}

// True while a playback plays what was recorded: until it leaves for the
// title, or a bonus stage's screen starts to darken.
inline bool PlaybackStillRuns()
{
    if (ReplayState != ReplayStateValue::Playing) {
        return false;
    }
    const GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
    return !IsBonusStage(StageNumber) || controller == nullptr || controller->age != PlaybackDarkenAge;
}

// One stage run as a build recorded it: the replay file's bytes, the world
// hash after each recorded frame, and how many frames the recording build's
// own playback found in step (to the time-out or the exit of a bonus stage).
struct CrossRun {
    std::vector<unsigned char> replay;
    std::vector<std::uint64_t> hashes;
    int checkedFrames = 0;
};

inline std::filesystem::path CrossReplayPath(const std::filesystem::path& folder, int stage)
{
    return folder / ("stage" + std::to_string(stage) + ".replay");
}

inline std::filesystem::path CrossHashPath(const std::filesystem::path& folder, int stage)
{
    return folder / ("stage" + std::to_string(stage) + ".hashes");
}

// Removes this build's files of the stage, so that a run that fails before
// writing them leaves nothing stale for the other build to play.
inline void ForgetCrossRun(int stage)
{
    const std::filesystem::path folder = CrossBuildFolder(OwnCrossBuild());
    if (folder.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(CrossReplayPath(folder, stage), ignored);
    std::filesystem::remove(CrossHashPath(folder, stage), ignored);
}

// Written whole under a temporary name and renamed, so that a reader never
// sees half a file.
inline bool WriteCrossFile(const std::filesystem::path& path, const void* bytes, std::size_t size)
{
    const std::filesystem::path part = path.string() + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

inline bool ReadCrossFile(const std::filesystem::path& path, std::vector<unsigned char>* bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    bytes->clear();
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

// Writes the stage's recording (a whole ReplayBuffer, as saved) and the
// hashes of its run; the hashes go one a line in hexadecimal after a line
// "frames F checked C". ExportCrossRun leaves them for the other build: true
// when nothing is asked (no ZV_CROSS_DIR) or all was written.
inline bool WriteCrossRun(const std::filesystem::path& folder, int stage, const ReplayEntry* recording,
                          const std::vector<std::uint64_t>& hashes, int checkedFrames)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string text = "frames " + std::to_string(hashes.size()) + " checked " + std::to_string(checkedFrames) + "\n";
    text.reserve(text.size() + hashes.size() * 17);
    for (const std::uint64_t hash : hashes) {
        char line[24];
        std::snprintf(line, sizeof line, "%016" PRIx64 "\n", hash);
        text += line;
    }
    // The replay last: the other build takes a run whose replay is there as
    // whole.
    return WriteCrossFile(CrossHashPath(folder, stage), text.data(), text.size()) &&
           WriteCrossFile(CrossReplayPath(folder, stage), recording, sizeof ReplayBuffer);
}

inline bool ExportCrossRun(int stage, const ReplayEntry* recording, const std::vector<std::uint64_t>& hashes,
                           int checkedFrames)
{
    const std::filesystem::path folder = CrossBuildFolder(OwnCrossBuild());
    return folder.empty() || WriteCrossRun(folder, stage, recording, hashes, checkedFrames);
}

// Reads what a build left in its folder of the stage's run; false, with the
// reason in *why, when it is missing or malformed.
inline bool ReadCrossRun(const std::filesystem::path& folder, int stage, CrossRun* run, std::string* why)
{
    const std::filesystem::path replayPath = CrossReplayPath(folder, stage);
    const std::filesystem::path hashPath = CrossHashPath(folder, stage);
    if (!ReadCrossFile(replayPath, &run->replay)) {
        *why = "no replay " + replayPath.string();
        return false;
    }
    if (run->replay.size() != sizeof ReplayBuffer) {
        *why = replayPath.string() + " holds " + std::to_string(run->replay.size()) + " bytes";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!ReadCrossFile(hashPath, &bytes)) {
        *why = "no hashes " + hashPath.string();
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    int frames = -1;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "frames %d checked %d\n%n", &frames, &run->checkedFrames, &consumed) != 2 ||
        consumed == 0 || frames < 0 || run->checkedFrames < 0 || run->checkedFrames > frames) {
        *why = hashPath.string() + " has no valid first line";
        return false;
    }
    run->hashes.clear();
    std::size_t at = static_cast<std::size_t>(consumed);
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        char* stop = nullptr;
        const std::uint64_t hash = std::strtoull(line.c_str(), &stop, 16);
        if (line.size() != 16 || stop != line.c_str() + line.size()) {
            *why = hashPath.string() + ": line " + std::to_string(run->hashes.size() + 2) + " is no hash";
            return false;
        }
        run->hashes.push_back(hash);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    if (static_cast<int>(run->hashes.size()) != frames) {
        *why = hashPath.string() + " holds " + std::to_string(run->hashes.size()) + " hashes for " +
               std::to_string(frames) + " frames";
        return false;
    }
    return true;
}
