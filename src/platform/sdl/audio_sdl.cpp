// The SDL audio device: its callback mixes what plays; a decoder thread keeps
// the music streams' rings filled so the callback never decodes or waits.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/mixer.h"
#include "platform/sound_decode.h"

namespace {

SDL_AudioDeviceID Device = 0;
bool SubsystemUp = false;
std::thread Decoder;
std::mutex WakeLock;
std::condition_variable Wake;
std::atomic<bool> DecoderRunning{false};
bool WakeRequested = false;

// Without a device the mixer still runs by the wall clock, so sounds end
// and IsSoundPlaying tells the truth.
bool Silent = false;
Uint64 SilentSinceMs = 0;
int64_t SilentFramesDone = 0;
int16_t SilentScratch[2048 * 2];

void StartSilent()
{
    Silent = true;
    SilentSinceMs = SDL_GetTicks64();
    SilentFramesDone = 0;
}

void SDLCALL FillAudio(void*, Uint8* stream, int bytes)
{
    MixerRender(reinterpret_cast<int16_t*>(stream), bytes / 4, false);
}

void RunDecoder()
{
    while (DecoderRunning.load()) {
        if (MixerDecodeStreams()) {
            continue;
        }
        std::unique_lock<std::mutex> lock(WakeLock);
        Wake.wait_for(lock, std::chrono::milliseconds(10), [] { return WakeRequested; });
        WakeRequested = false;
    }
}

}  // namespace

void AudioBackendStart()
{
    if (Device != 0) {
        return;
    }
    // Without sound the game still runs, silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "zephyrvantel: no audio: %s\n", SDL_GetError());
        StartSilent();
        return;
    }
    SubsystemUp = true;
    SDL_AudioSpec wanted{};
    wanted.freq = MixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = FillAudio;
    SDL_AudioSpec obtained{};
    Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (Device == 0) {
        std::fprintf(stderr, "zephyrvantel: no audio device: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SubsystemUp = false;
        StartSilent();
        return;
    }
    DecoderRunning = true;
    Decoder = std::thread(RunDecoder);
    SDL_PauseAudioDevice(Device, 0);
}

void AudioBackendShutDown()
{
    Silent = false;
    if (Device != 0) {
        SDL_CloseAudioDevice(Device);
        Device = 0;
    }
    if (Decoder.joinable()) {
        DecoderRunning = false;
        AudioBackendWakeDecoder();
        Decoder.join();
    }
    if (SubsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SubsystemUp = false;
    }
}

void AudioBackendSync()
{
    if (!Silent) {
        return;
    }
    int64_t due = static_cast<int64_t>(SDL_GetTicks64() - SilentSinceMs) * MixRate / 1000;
    // Long gaps are skipped rather than mixed.
    SilentFramesDone = std::max(SilentFramesDone, due - MixRate);
    while (SilentFramesDone < due) {
        int count = static_cast<int>(std::min<int64_t>(due - SilentFramesDone, 2048));
        MixerRender(SilentScratch, count, true);
        SilentFramesDone += count;
    }
}

void AudioBackendWakeDecoder()
{
    {
        std::lock_guard<std::mutex> lock(WakeLock);
        WakeRequested = true;
    }
    Wake.notify_one();
}
