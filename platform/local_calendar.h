// The calendar time of a moment where the player is, on every system.
#pragma once

#include <ctime>

inline std::tm localCalendarTime(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return local;
}
