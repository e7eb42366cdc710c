// Mixing cost: the stage theme streaming from Ogg plus 16 effects at once,
// per second of audio. "core_percent" is the share of one core it takes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/sound.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

bool MoveToAssets()
{
    char exe[PATH_MAX] = {};
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) {
        return false;
    }
    std::string folder(exe, static_cast<std::size_t>(length));
    folder = folder.substr(0, folder.rfind('/')) + "/../game";
    return chdir(folder.c_str()) == 0;
}

void MixMusicAndSixteenEffects(benchmark::State& state)
{
    HeadlessReset();
    StartPlatform();
    HeadlessAudioFollowsClock(false);
    if (!MoveToAssets()) {
        state.SkipWithError("no generated asset folder beside the benchmark");
        return;
    }
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    int music = LoadSoundFile("music\\ZV_main.ogg", 3, -1);
    SetSoundLoadMode(SoundLoadMode::DecodeToMemory);
    std::vector<int> effects;
    for (int id = 0; id < SoundIdCount && effects.size() < 16; id++) {
        if (SoundEffectFiles[id] != nullptr) {
            effects.push_back(LoadSoundFile(SoundEffectFiles[id], 3, -1));
        }
    }
    if (music <= 0 || effects.size() < 16) {
        state.SkipWithError("the music or the effects did not load");
        return;
    }
    SetSoundVolume(200, music);
    PlaySoundHandle(music, SoundPlayType::PlayLoop, 0);
    for (int handle : effects) {
        SetSoundVolume(120, handle);
        PlaySoundHandle(handle, SoundPlayType::PlayLoop, 1);
    }
    constexpr int Second = 44100;
    std::vector<int16_t> out(Second * 2);
    for (auto _ : state) {
        // In 1024-frame blocks, as the audio device asks for them.
        for (int at = 0; at < Second; at += 1024) {
            int frames = Second - at < 1024 ? Second - at : 1024;
            HeadlessRenderAudio(out.data() + 2 * at, frames);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Time per second of audio, in percent: the share of one core.
    state.counters["core_percent"] = benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ShutDownPlatform();
}

}  // namespace

BENCHMARK(MixMusicAndSixteenEffects)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
