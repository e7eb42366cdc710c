// The generated music loops as the game plays it: every looped track decoded
// by the platform's own Ogg reader, read up to its end and on from its loop
// point, the way the mixer joins a looped track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/music_sequencer.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "platform/sound_decode.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int Window = MixRate;   // frames heard on each side of a join

// Left channel of count frames from frame on.
std::vector<int> ReadFrom(OggStream* stream, int64_t frame, int count)
{
    std::vector<int16_t> stereo(2 * static_cast<std::size_t>(count));
    EXPECT_TRUE(SeekOggStream(stream, frame));
    EXPECT_EQ(ReadOggStream(stream, stereo.data(), count), count);
    std::vector<int> left(count);
    for (int i = 0; i < count; i++) {
        left[i] = stereo[2 * i];
    }
    return left;
}

double Rms(const std::vector<int>& a, const std::vector<int>& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); i++) {
        double d = a[i] - (b.empty() ? 0 : b[i]);
        sum += d * d;
    }
    return std::sqrt(sum / a.size());
}

struct Join {
    std::string file;
    int64_t length = 0;
    int64_t loopFrame = 0;
    std::vector<int> beforeLoop;   // the second before the loop point
    std::vector<int> afterLoop;    // the second from it
    std::vector<int> beforeEnd;    // the track's last second
};

Join HearJoin(const std::string& file, int loopMs)
{
    Join join;
    join.file = file;
    const std::vector<unsigned char> bytes = ReadTestFile(fs::path(ZV_ASSET_DIR) / "music" / file);
    OggStream* stream = OpenOggStream(&bytes);
    if (stream == nullptr) {
        ADD_FAILURE() << file << " does not decode";
        return join;
    }
    EXPECT_EQ(OggStreamRate(stream), MixRate) << file;
    join.length = OggStreamFrames(stream);
    // As the mixer turns the loop start in ms into frames.
    join.loopFrame = int64_t{loopMs} * OggStreamRate(stream) / 1000;
    if (join.loopFrame >= Window && join.length - join.loopFrame >= Window) {
        std::vector<int> around = ReadFrom(stream, join.loopFrame - Window, 2 * Window);
        join.beforeLoop.assign(around.begin(), around.begin() + Window);
        join.afterLoop.assign(around.begin() + Window, around.end());
        join.beforeEnd = ReadFrom(stream, join.length - Window, Window);
    } else {
        ADD_FAILURE() << file << ": no second on each side of the loop point";
    }
    CloseOggStream(stream);
    return join;
}

TEST(MusicLoopTest, EveryLoopedTrackRunsIntoItsLoopPointOnABarLine)
{
    const std::vector<TrackPlan> plans = MusicTrackPlans();
    int looped = 0;
    for (int id = 0; id < MusicIdCount; id++) {
        if (DefaultMusicLoopPoints[id] <= 0) {
            continue;
        }
        looped++;
        const std::string path = MusicFiles[id];
        const std::string file = path.substr(path.find('\\') + 1);
        auto plan = std::find_if(plans.begin(), plans.end(), [&file](const TrackPlan& p) { return p.file == file; });
        ASSERT_NE(plan, plans.end()) << file << " is not generated";
        Join join = HearJoin(file, DefaultMusicLoopPoints[id]);
        if (join.beforeEnd.empty()) {
            continue;
        }
        SCOPED_TRACE(file);

        // The jump back spans whole bars of the track's tempo.
        const int64_t bar = plan->sixteenth * 16;
        EXPECT_EQ((join.length - join.loopFrame) % bar, 0)
            << (join.length - join.loopFrame) / static_cast<double>(bar) << " bars";

        // The last second is what led up to the loop point the first time,
        // so play goes on past the join as it did past the loop point.
        EXPECT_LT(Rms(join.beforeEnd, join.beforeLoop), 0.25 * Rms(join.beforeLoop, {}));

        // The step across the join is one of the track's ordinary steps there.
        std::vector<int> steps;
        for (const std::vector<int>* heard : {&join.beforeLoop, &join.afterLoop, &join.beforeEnd}) {
            for (std::size_t i = 1; i < heard->size(); i++) {
                steps.push_back(std::abs((*heard)[i] - (*heard)[i - 1]));
            }
        }
        std::sort(steps.begin(), steps.end());
        const int ordinary = steps[steps.size() * 999 / 1000];
        const int joinStep = std::abs(join.afterLoop.front() - join.beforeEnd.back());
        EXPECT_LE(joinStep, ordinary) << "the step across the join; steps around it reach " << steps.back();
    }
    EXPECT_EQ(looped, 20) << "the stage theme, the bonus theme and the eighteen boss themes";
}

}  // namespace
