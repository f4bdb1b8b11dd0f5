#include "platform/Clock.h"

#include <chrono>

namespace {
const auto processStart = std::chrono::steady_clock::now();
}

int SteadyClock::NowMs() {
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
