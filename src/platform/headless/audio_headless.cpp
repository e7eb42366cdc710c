// Headless audio: no device; the mixer runs on the caller's thread, driven by
// the virtual clock, and streams are decoded inline.
#include <algorithm>

#include "platform/headless/headless.h"
#include "platform/mixer.h"
#include "platform/sound_decode.h"

namespace {

// A jump of the virtual clock mixes at most this much; the rest is skipped.
constexpr int64_t MaxCatchUpFrames = int64_t{MixRate} * 5;
constexpr int SyncChunk = 2048;

bool Started = false;
bool FollowsClock = true;
bool Syncing = false;
int BaseMs = 0;
int64_t FramesDue = 0;
int16_t SyncScratch[SyncChunk * 2];
std::vector<HeadlessSoundCall> Calls;

void RecordCall(const char* name, const char* path, int a, int b, int c, int result)
{
    HeadlessSoundCall call;
    call.name = name;
    call.path = path != nullptr ? path : "";
    call.a = a;
    call.b = b;
    call.c = c;
    call.result = result;
    Calls.push_back(call);
}

}  // namespace

void AudioBackendStart()
{
    Started = true;
    BaseMs = HeadlessClock();
    FramesDue = 0;
}

void AudioBackendShutDown()
{
    Started = false;
}

void AudioBackendSync()
{
    if (!Started || !FollowsClock || Syncing) {
        return;
    }
    int64_t elapsed = int64_t{HeadlessClock()} - BaseMs;
    if (elapsed < 0) {
        // The clock was set back (a reset): start counting again from here.
        BaseMs = HeadlessClock();
        FramesDue = 0;
        return;
    }
    int64_t target = elapsed * MixRate / 1000;
    int64_t todo = std::min(target - FramesDue, MaxCatchUpFrames);
    Syncing = true;
    while (todo > 0) {
        int count = static_cast<int>(std::min<int64_t>(todo, SyncChunk));
        MixerRender(SyncScratch, count, true);
        todo -= count;
    }
    Syncing = false;
    FramesDue = target;
}

void AudioBackendWakeDecoder()
{
}

void HeadlessRecordSoundCalls(bool on)
{
    Calls.clear();
    ObserveSoundCall = on ? RecordCall : nullptr;
}

const std::vector<HeadlessSoundCall>& HeadlessSoundCalls() { return Calls; }
void HeadlessClearSoundCalls() { Calls.clear(); }

void HeadlessAudioFollowsClock(bool on)
{
    FollowsClock = on;
    BaseMs = HeadlessClock();
    FramesDue = 0;
}

void HeadlessRenderAudio(int16_t* out, int frames)
{
    MixerRender(out, frames, true);
}

int64_t HeadlessSoundPosition(int handle)
{
    return MixerPlayPosition(handle);
}

int64_t HeadlessSoundLength(int handle)
{
    return MixerSoundLength(handle);
}
