#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "stats/DailyTime.h"

namespace {

constexpr std::int64_t kMinute = 60000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// A line ended at `ended` whose keys came at the given intervals, the first its reading time.
RecordedLine Line(std::int64_t number, std::int64_t session, std::int64_t ended,
                  const std::vector<int>& intervals) {
    RecordedLine r;
    r.number = number;
    r.session = session;
    r.line.endedUtcMs = ended;
    for (int ms : intervals) r.line.keys.push_back({u'a', u'a', ms, true});
    return r;
}

// A line of `minutes` of steady typing, a key a second, ending at `ended`.
RecordedLine Minutes(std::int64_t number, std::int64_t session, std::int64_t ended, int minutes) {
    return Line(number, session, ended, std::vector<int>(std::size_t(minutes) * 60 + 1, 1000));
}

std::int64_t UtcDay(std::int64_t ms) {
    return ms >= 0 ? ms / kDay : -((-ms + kDay - 1) / kDay);
}

std::string Text(const std::vector<DayTime>& days) {
    std::string t;
    for (const DayTime& d : days)
        t += (t.empty() ? "" : " ") + std::to_string(d.day) + ":" + std::to_string(d.typingMs);
    return t;
}

// Sets TZ for one test, and back.
class Zone {
public:
    explicit Zone(const char* zone) {
        const char* previous = std::getenv("TZ");
        m_had = previous != nullptr;
        if (m_had) m_saved = previous;
        Set(zone);
    }
    ~Zone() {
        if (m_had)
            setenv("TZ", m_saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;
    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_had = false;
    std::string m_saved;
};

}  // namespace

TEST(DailyTime, TimeCountsWhileKeysAreComingAndOnceWhenTwoCopiesTyped) {
    const std::int64_t d = 20000 * kDay + 12 * kHour;
    struct Case {
        const char* name;
        std::vector<RecordedLine> lines;
        const char* expected;
    };
    const Case cases[] = {
        {"the first key is reading time", {Line(1, 1, d, {9000, 200, 300})}, "20000:500"},
        {"a pause over ten seconds is left out",
         {Line(1, 1, d, {100, 200, 10001, 400, 10000})},
         "20000:10600"},
        {"two copies at once count the time once",
         {Line(1, 1, d, {0, 1000, 1000, 1000}), Line(2, 2, d + 1500, {0, 1000, 1000, 1000})},
         "20000:4500"},
        {"a line typed across midnight counts for each day",
         {Line(1, 1, 20001 * kDay + 300, {0, 1000, 1000})},
         "20000:1700 20001:300"},
        {"lines of other days, in any order",
         {Line(1, 1, d + 2 * kDay, {0, 5000}), Line(2, 1, d, {0, 250}),
          Line(3, 1, d + kDay, {0, 1})},
         "20000:250 20001:1 20002:5000"},
        {"no keys", {Line(1, 1, d, {})}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(DailyTypingTime(c.lines, UtcDay)), c.expected) << c.name;
}

TEST(DailyTime, TheStreakCountsDaysInARowWithTheGoalMetUpToTodayOrYesterday) {
    const std::int64_t noon = 20000 * kDay + 12 * kHour;
    // 20 minutes on days 0 to 3 and 5, 5 minutes on day 4, day 6 not yet.
    std::vector<RecordedLine> lines;
    for (int day : {0, 1, 2, 3, 5})
        lines.push_back(Minutes(std::int64_t(lines.size()) + 1, 1, noon + day * kDay, 20));
    lines.push_back(Minutes(std::int64_t(lines.size()) + 1, 1, noon + 4 * kDay, 5));
    const std::vector<DayTime> days = DailyTypingTime(lines, UtcDay);
    EXPECT_EQ(TypingMsOn(days, 20004), 5 * kMinute);
    struct Case {
        std::int64_t today;
        int goal;
        int streak;
    };
    const Case cases[] = {
        {20003, 20, 4}, {20003, 21, 0}, {20004, 20, 4},  // today not met yet: up to yesterday
        {20004, 5, 5},  {20005, 20, 1}, {20006, 20, 1},
        {20007, 20, 0}, {20005, 5, 6},  {20005, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Streak(days, c.today, c.goal), c.streak) << c.today << " goal " << c.goal;
}

// The days follow the local time zone, its summer time and a move into another zone alike.
TEST(DailyTime, DaysFollowTheLocalTimeZoneAcrossItsChanges) {
    const Zone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 2027-03-27 and 28 (summer time begins on the 28th at 02:00) and the 29th: ten minutes
    // ending at 23:30 local time each evening.
    const std::int64_t mar27 = 20904 * kDay;
    std::vector<RecordedLine> lines = {
        Minutes(1, 1, mar27 + 22 * kHour + 30 * kMinute, 10),             // 23:30 CET
        Minutes(2, 2, mar27 + kDay + 21 * kHour + 30 * kMinute, 10),      // 23:30 CEST
        Minutes(3, 3, mar27 + 2 * kDay + 21 * kHour + 30 * kMinute, 10),  // 23:30 CEST
        // Just after midnight on the 30th: five minutes before it, five after.
        Minutes(4, 4, mar27 + 3 * kDay - 2 * kHour + 5 * kMinute, 10),
    };
    std::vector<DayTime> days = DailyTypingTime(lines, LocalDay);
    EXPECT_EQ(Text(days), "20904:600000 20905:600000 20906:900000 20907:300000");
    EXPECT_EQ(Streak(days, 20907, 10), 3);  // the 30th has five minutes so far
    EXPECT_EQ(Streak(days, 20906, 10), 3);

    // Flown to Tokyo: the same history read there puts every evening on the next morning.
    Zone::Set("JST-9");
    days = DailyTypingTime(lines, LocalDay);
    EXPECT_EQ(Text(days), "20905:600000 20906:600000 20907:1200000");
    EXPECT_EQ(Streak(days, 20907, 10), 3);
}

TEST(DailyTime, TheCalendarIsTheLastWeeksFromMondayUpToToday) {
    const std::vector<DayTime> days = {{20000, 5}, {20012, 7}};
    // Day 20012 is a Wednesday (2024-10-16).
    const std::vector<DayTime> calendar = CalendarDays(days, 20012, 2);
    ASSERT_EQ(calendar.size(), 14u);
    EXPECT_EQ(calendar.front().day, 20003);  // the Monday a week before
    EXPECT_EQ(calendar.front().typingMs, 0);
    EXPECT_EQ(calendar[9].day, 20012);
    EXPECT_EQ(calendar[9].typingMs, 7);
    EXPECT_EQ(calendar[10].typingMs, -1);  // Thursday: still to come
    EXPECT_EQ(calendar.back().day, 20016);
    const std::vector<DayTime> twelve = CalendarDays(days, 20012);
    ASSERT_EQ(twelve.size(), 84u);
    EXPECT_EQ(twelve.front().day, 20010 - 77);
    EXPECT_EQ(TypingMsOn(twelve, 20000), 5);
    EXPECT_TRUE(CalendarDays(days, 20012, 0).empty());
}
