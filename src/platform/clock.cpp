// Time: milliseconds since the platform started, sleeping, the calendar.
#include <ctime>

#include "platform/platform.h"
#include "platform/screen_buffer.h"

static int ClockStartMs = 0;

void StartPlatformClock()
{
    ClockStartMs = BackendNowMs();
}

int GetMilliseconds()
{
    // The counter is 31 bits wide and wraps after about 24.8 days.
    unsigned int elapsed = static_cast<unsigned int>(BackendNowMs()) - static_cast<unsigned int>(ClockStartMs);
    return static_cast<int>(elapsed & 0x7FFFFFFFu);
}

void Sleep(int ms)
{
    if (ms > 0) {
        BackendSleep(ms);
    }
}

int GetLocalDateTime(LocalDateTime* out)
{
    if (out == nullptr) {
        return -1;
    }
    std::time_t now = std::time(nullptr);
    std::tm local = {};
    if (localtime_r(&now, &local) == nullptr) {
        return -1;
    }
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->day = local.tm_mday;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
    return 0;
}
