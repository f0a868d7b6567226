#include "platform/window/local_time.h"

#include <chrono>
#include <ctime>

#include "platform/local_calendar.h"

double localSecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    const std::tm local = localCalendarTime(whole);
    // to_time_t may round either way; the fraction is taken from the whole
    // second it gave, so it may be a little below 0.
    const double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
    return (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + fraction;
}

long long steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
