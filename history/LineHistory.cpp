/*
 * Gives modes and wall-clock times their text forms, keeping no state between calls.
 */
#include "history/LineHistory.h"

#include <cstdio>
#include <ctime>

const char* LineModeName(LineMode mode) {
    switch (mode) {
        case LineMode::Sequential:
            return "sequential";
        case LineMode::Measured:
            return "measured";
        case LineMode::Correcting:
            return "correcting";
        case LineMode::WeakSpots:
            return "weak spots";
        case LineMode::OwnText:
            return "own text";
    }
    return "";
}

std::string FormatUtc(std::int64_t utcMs) {
    // Floor division, so that a time before 1970 keeps its milliseconds positive.
    std::int64_t seconds = utcMs / 1000;
    int millis = int(utcMs % 1000);
    // Division truncates towards zero, so -1 ms first gives second 0 and -1 ms; the correction
    // makes it second -1 and 999 ms, printed as 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t t = std::time_t(seconds);
    std::tm utc = {};
    // Fills the caller's own struct, so threads can format times at once.
    gmtime_r(&t, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}
