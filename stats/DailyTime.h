#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "history/HistoryLog.h"
#include "history/LineHistory.h"
#include "stats/Statistics.h"

// The typing time of each day, the daily goal's streak and the calendar of the last weeks.
// Time counts only while keys are coming: a keystroke's interval counts when it is at most
// kTypingGapMs (a longer one is a pause, not typing), and a line's first key never does, as its
// interval is the time spent reading the line. Two copies of the trainer typing at once share one
// history: time in which both typed counts once. Days are the local days `dayOf` gives
// (LocalDay in the program), a stretch of typing across midnight counting for each day its part.

inline constexpr int kTypingGapMs = 10000;

struct DayTime {
    std::int64_t day = 0;  // days since 1970-01-01
    std::int64_t typingMs = 0;
    friend bool operator==(const DayTime&, const DayTime&) = default;
};
// The days with typing, oldest first.
std::vector<DayTime> DailyTypingTime(const HistoryLog& log, const ChosenLines& chosen,
                                     const std::function<std::int64_t(std::int64_t)>& dayOf);
std::vector<DayTime> DailyTypingTime(const std::vector<RecordedLine>& lines,
                                     const std::function<std::int64_t(std::int64_t)>& dayOf);

std::int64_t TypingMsOn(const std::vector<DayTime>& days, std::int64_t day);
// Days in a row with at least `goalMinutes` typed, ending today, or yesterday while today's goal
// is not met yet; 0 without a goal.
int Streak(const std::vector<DayTime>& days, std::int64_t today, int goalMinutes);

// The days of the `weeks` weeks from Monday that end with today's week, oldest first, each with
// its typing time; the days after today have none (-1).
std::vector<DayTime> CalendarDays(const std::vector<DayTime>& days, std::int64_t today,
                                  int weeks = 12);
