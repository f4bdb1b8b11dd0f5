#pragma once

#include "platform/Clock.h"

class FakeClock : public Clock {
public:
    int now = 0;
    std::int64_t utc = 0;
    int NowMs() override { return now; }
    // Moves with `now`, from `utc`.
    std::int64_t UtcMs() override { return utc + now; }
};
