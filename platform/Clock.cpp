/*
 * Supplies a monotonic clock, counted from a start point captured once during static
 * initialisation, and a wall clock counted from the system clock's epoch.
 */
#include "platform/Clock.h"

#include <chrono>

namespace {
const auto processStart = std::chrono::steady_clock::now();
}

int SteadyClock::NowMs() {
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::int64_t Clock::UtcMs() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}
