#pragma once

// Milliseconds since the process started, from a monotonic clock (not processor time).
class Clock {
public:
    virtual ~Clock() = default;
    virtual int NowMs() = 0;
};

class SteadyClock final : public Clock {
public:
    int NowMs() override;
};
