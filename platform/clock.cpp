/*
 * Splits the system time into local calendar fields; tm counts years from 1900 and months from 0,
 * hence the offsets.
 */
#include "platform/clock.hpp"

#include <ctime>

namespace platform {

engine::LocalTime LocalClock::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace platform
