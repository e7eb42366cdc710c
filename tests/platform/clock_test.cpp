// The millisecond clock runs free: starting the platform does not restart it.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

TEST(Clock, StartingThePlatformDoesNotRestartTheClock)
{
    struct Case {
        unsigned int backendMs;   // the backend's clock when the platform starts
        int reads;
    };
    const Case cases[] = {
        {0u, 0},
        {123456789u, 123456789},
        {0x7FFFFFFFu, 0x7FFFFFFF},
        {0x80000000u, 0},           // only 31 bits are kept
        {0xFFFFFFFFu, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        ShutDownPlatform();
        HeadlessReset();
        ScreenMode() = ScreenModeState();
        HeadlessSetClock(static_cast<int>(c.backendMs));
        ASSERT_EQ(StartPlatform(), 0);
        EXPECT_EQ(GetMilliseconds(), c.reads) << c.backendMs;
        Sleep(40);
        EXPECT_EQ(GetMilliseconds(), static_cast<int>((c.backendMs + 40u) & 0x7FFFFFFFu)) << c.backendMs;
    }
    ShutDownPlatform();
}

}  // namespace
