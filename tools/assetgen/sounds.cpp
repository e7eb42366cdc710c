/*
 * Writes the sound effects and then the music under an asset root, times each phase and reports
 * success only if both succeed. Worker threads claim music tracks from a shared atomic counter,
 * compose each one and hash its samples. A track is encoded again only when its hash differs from
 * the stored one or its file is missing or empty. After all workers join, the fingerprint file is
 * rewritten from the per-track hashes.
 */
#include "assetgen/sounds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "assetgen/music_encoder.h"
#include "assetgen/music_sequencer.h"
#include "assetgen/sound_effects.h"

namespace {

constexpr float MusicQuality = 0.0f;

// The generator runs in every build; a track whose samples have not changed
// since the last run is not encoded again. Fingerprints live beside the asset
// folders, outside them.
const char MusicFingerprintFile[] = ".music_fingerprints";

uint64_t Fingerprint(const Signal& samples)
{
    // This is 64-bit FNV-1a: each byte is XORed in, low byte first, then multiplied by the prime.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint32_t word) {
        for (int i = 0; i < 4; i++) {
            hash = (hash ^ ((word >> (8 * i)) & 0xFF)) * 1099511628211ull;
        }
    };
    // The quality goes in first, so changing it alters every fingerprint and forces every track to
    // be encoded again.
    float quality = MusicQuality;
    uint32_t bits = 0;
    std::memcpy(&bits, &quality, sizeof bits);
    mix(bits);
    for (float sample : samples) {
        std::memcpy(&bits, &sample, sizeof bits);
        mix(bits);
    }
    return hash;
}

std::map<std::string, uint64_t> ReadFingerprints(const std::string& path)
{
    std::map<std::string, uint64_t> known;
    std::ifstream in(path);
    std::string file;
    uint64_t hash = 0;
    // Reads name and hash pairs until the first one that fails to parse. A missing file gives an
    // empty map, and a repeated name keeps its last hash.
    while (in >> file >> hash) {
        known[file] = hash;
    }
    return known;
}

bool WriteMusic(const std::string& root)
{
    const std::vector<TrackPlan> plans = MusicTrackPlans();
    const std::string fingerprintPath = root + "/" + MusicFingerprintFile;
    const std::map<std::string, uint64_t> known = ReadFingerprints(fingerprintPath);
    // Each worker writes only the slots it claimed, so the vector needs no lock.
    std::vector<uint64_t> fingerprints(plans.size(), 0);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // The atomic post-increment hands each index to exactly one worker.
        for (std::size_t i = next++; i < plans.size(); i = next++) {
            const TrackPlan& plan = plans[i];
            std::string path = root + "/music/" + plan.file;
            Signal track = ComposeTrack(plan);
            fingerprints[i] = Fingerprint(track);
            auto found = known.find(plan.file);
            std::error_code error;
            if (found != known.end() && found->second == fingerprints[i] &&
                std::filesystem::file_size(path, error) > 0 && !error) {
                continue;
            }
            if (!WriteOggVorbisFile(path, track, 1, MusicQuality, static_cast<int>(plan.seed))) {
                std::fprintf(stderr, "zv_assetgen: cannot write %s\n", path.c_str());
                ok = false;
                // Zero marks a failed track, so it is left out of the file and retried on the next
                // run.
                fingerprints[i] = 0;
            }
        }
    };
    // Uses at least two threads, even when hardware_concurrency reports 0.
    unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < count; i++) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::ofstream out(fingerprintPath, std::ios::trunc);
    for (std::size_t i = 0; i < plans.size(); i++) {
        if (fingerprints[i] != 0) {
            out << plans[i].file << ' ' << fingerprints[i] << '\n';
        }
    }
    return ok;
}

}  // namespace

bool WriteSoundsAndMusic(const std::string& root)
{
    using Clock = std::chrono::steady_clock;
    auto started = Clock::now();
    bool effects = WriteSoundEffects(root);
    auto effectsDone = Clock::now();
    bool music = WriteMusic(root);
    auto musicDone = Clock::now();
    std::printf("zv_assetgen: sound effects in %.1f s, music in %.1f s\n",
                std::chrono::duration<double>(effectsDone - started).count(),
                std::chrono::duration<double>(musicDone - effectsDone).count());
    return effects && music;
}
