#pragma once

#include "platform/Clock.h"

class FakeClock : public Clock {
public:
    int now = 0;
    int NowMs() override { return now; }
};
