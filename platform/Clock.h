#pragma once

#include <cstdint>

// Milliseconds since the process started, from a monotonic clock (not processor time); and the
// wall clock, for the times the history keeps.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int NowMs() = 0;
    // The wall clock: milliseconds since 1970-01-01 UTC.
    virtual std::int64_t UtcMs();
};

class SteadyClock final : public Clock {
public:
    int NowMs() override;
};
