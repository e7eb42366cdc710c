// Shared fixtures: a fresh headless platform, and the whole game started on it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

// Shuts down whatever ran before and starts the headless platform afresh.
void StartFreshPlatform();

// Resets the loop's globals, moves into this program's game folder (the
// generated assets linked in, its own state files) and runs the game's
// start-up on the headless platform. Returns StartGame's result.
int StartHeadlessGame();

// StartHeadlessGame with nothing drawn and the settings every recording is
// made with: the canonical button assignment, digital steering, no pitch
// inversion, no voices. A failed start fails the test.
void StartQuietGame();

// One input state holding the given keys.
HeadlessInput Keys(std::vector<int> codes);

// A script of n states with nothing held.
std::vector<HeadlessInput> Idle(int n);

// Writes the bytes to a file, creating its folders; a failure fails the test.
void WriteTestFile(const std::filesystem::path& path, const void* bytes, std::size_t size);
void WriteTestFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
// A file's bytes; empty when it cannot be read.
std::vector<unsigned char> ReadTestFile(const std::filesystem::path& path);

// A fresh folder under /tmp that the test works in: entered on construction,
// left and removed on destruction.
class ScopedTempFolder {
public:
    explicit ScopedTempFolder(const char* prefix);
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

// Each test in a fresh folder on a fresh platform, with the game's archive
// key and extension set, as the game runs them.
class ArchiveFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScopedTempFolder folder_{"zv_archive_test"};
};
