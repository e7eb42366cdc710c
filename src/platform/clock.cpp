// Time: a free-running millisecond counter, sleeping, the calendar.
#include <ctime>

#include "platform/platform.h"
#include "platform/screen_buffer.h"

int GetMilliseconds()
{
    // The backend's monotonic clock as it runs, not restarted with the
    // platform: the start-up seed differs from run to run, and the first
    // pacing cycle finds its deadlines long passed. 31 bits wide, so it wraps
    // every 24.8 days; the pacing treats a wrap as a late frame.
    return static_cast<int>(static_cast<unsigned int>(BackendNowMs()) & 0x7FFFFFFFu);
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
