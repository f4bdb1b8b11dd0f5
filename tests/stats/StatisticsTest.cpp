/*
 * Checks the statistics computed from typing history: percentiles, period starts, figures per key,
 * speed over time, drill combinations, totals and the choice of lines. Most tests write a history
 * as short strings, which Keys parses and Lines wraps into recorded lines, then turn the result
 * into text so that one comparison covers values and order together. The last two tests use a
 * generated history instead and compare the results read through a HistoryLog with a plain filter
 * or with the same lines copied out. The time zone test changes the process's TZ and has to put it
 * back for the tests after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "stats/Statistics.h"
#include "tests/support/HistoryGen.h"

namespace {

constexpr std::int64_t kDay = 86400000;

// "a:900 !b>x:300 b:100": typed:interval, a wrong key !expected>typed:interval; _ is a space.
std::vector<TypedKey> Keys(const std::string& text) {
    std::vector<TypedKey> keys;
    std::istringstream in(text);
    const auto unit = [](char c) { return char16_t(c == '_' ? ' ' : c); };
    for (std::string word; in >> word;) {
        TypedKey key;
        // The first colon ends the key part, so a colon cannot itself be a key in this notation:
        // for "::100" the number would be read from ":100", and std::stoi throws on that.
        const std::size_t colon = word.find(':');
        key.intervalMs = std::stoi(word.substr(colon + 1));
        if (word[0] == '!') {
            // The positions are fixed: in "!b>x:300", word[1] is the expected b and word[3] the
            // typed x. Each side is therefore exactly one char, and characters outside ASCII
            // cannot be written here.
            key.expected = unit(word[1]);
            key.typed = unit(word[3]);
        } else {
            key.expected = key.typed = unit(word[0]);
            key.correct = true;
        }
        keys.push_back(key);
    }
    return keys;
}

// Specs are filled by position, so the order of the fields matters to each table below. The
// default session of 1 puts lines into the same session unless a spec says otherwise, which leaves
// the line numbers to decide whether one line runs on from another.
struct LineSpec {
    std::int64_t number;
    std::string keys;
    LineMode mode = LineMode::Sequential;
    std::optional<LineResultFigures> result = std::nullopt;
    int entry = 0;
    std::int64_t ended = 0;
    std::int64_t session = 1;
};

std::vector<RecordedLine> Lines(const std::vector<LineSpec>& specs) {
    std::vector<RecordedLine> lines;
    for (const LineSpec& s : specs) {
        RecordedLine& r = lines.emplace_back();
        r.number = s.number;
        r.session = s.session;
        r.line.keys = Keys(s.keys);
        // The text is rebuilt from the correct keys alone, as a wrong key does not advance the
        // line: "a:900 !b>x:100 b:200" gives the text "ab", not "abb".
        for (const TypedKey& k : r.line.keys)
            if (k.correct) r.line.text.push_back(k.expected);
        r.line.mode = s.mode;
        r.line.result = s.result;
        r.line.entry = s.entry;
        r.line.title = u"Entry " + FromUtf8(std::to_string(s.entry));
        r.line.endedUtcMs = s.ended;
    }
    return lines;
}

// The first figure is the speed that the medians and best speeds are taken from. The second is the
// one TotalsOf holds against an entry's rule, and it may stay 0 where no test is being judged.
LineResultFigures Result(int line, int average = 0) {
    return {line, average, 0};
}

}  // namespace

// Nearest rank picks a value that is in the list and never interpolates: the rank is percent times
// count over 100, rounded up. For four values, 50 percent is rank 2 and gives 2, while 90 percent
// is 3.6, so rank 4, and gives 4. An empty list gives 0.
TEST(Statistics, PercentilesAreByNearestRank) {
    struct Case {
        std::vector<int> values;
        int percent;
        int expected;
    };
    const Case cases[] = {
        {{}, 50, 0},
        {{7}, 50, 7},
        {{7}, 90, 7},
        {{4, 1, 3, 2}, 50, 2},
        {{4, 1, 3, 2}, 90, 4},
        {{100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, 90, 90},
        {{100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, 50, 50},
        {{5, 5, 1}, 50, 5},
    };
    // Each case is copied, so the values handed over can be modified while the table stays const.
    for (Case c : cases) EXPECT_EQ(Percentile(c.values, c.percent), c.expected) << c.percent;
}

TEST(Statistics, PeriodsStartAtTheirDistanceFromNow) {
    const std::int64_t now = 100 * kDay;
    EXPECT_EQ(PeriodStartUtcMs(Period::SevenDays, now), 93 * kDay);
    EXPECT_EQ(PeriodStartUtcMs(Period::ThirtyDays, now), 70 * kDay);
    // INT64_MIN means no lower bound in time. A session is picked by its number rather than by a
    // start time, so its period has no bound either.
    EXPECT_EQ(PeriodStartUtcMs(Period::All, now), INT64_MIN);
    EXPECT_EQ(PeriodStartUtcMs(Period::Session, now), INT64_MIN);
}

TEST(Statistics, KeyFiguresCountEveryKeystrokeWhereAKeysCharacterWasExpected) {
    const auto lines = Lines({
        {1, "t:900 h:100 !e>r:300 !e>r:200 !e>w:100 e:150"},
        {2, "t:800 !h>g:100 h:300 e:120"},
        {3, "q:500 T:200 !T>t:90 T:210"},
    });
    const std::vector<std::u16string> groups = {u"tT", u"hH", u"eE", u"xX"};
    const std::vector<KeyFigures> figures = KeyFiguresFor(lines, groups);
    ASSERT_EQ(figures.size(), groups.size());
    std::string text;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Only correct keys are timed. For tT the timings are 200 and 210, since the wrong key at
        // 90 ms is left out along with the two first keys; the median is rank 1 of 2, so 200, and
        // the 90th percentile is rank 2, so 210.
        const KeyFigures& f = figures[g];
        text += ToUtf8(groups[g]) + " typed " + std::to_string(f.typed) + " errors " +
                std::to_string(f.errors) + " timed " + std::to_string(f.timed) + " median " +
                std::to_string(f.medianMs) + " p90 " + std::to_string(f.p90Ms) + " instead";
        for (const auto& [c, n] : f.typedInstead)
            text += ' ' + ToUtf8(std::u16string(1, c)) + std::to_string(n);
        text += '\n';
    }
    // The first keys of lines 1 and 2 count as typed but are not timed.
    EXPECT_EQ(text,
              "tT typed 5 errors 1 timed 2 median 200 p90 210 instead t1\n"
              "hH typed 3 errors 1 timed 2 median 100 p90 300 instead g1\n"
              "eE typed 5 errors 3 timed 2 median 120 p90 150 instead r2 w1\n"
              "xX typed 0 errors 0 timed 0 median 0 p90 0 instead\n");
    // Three errors in five keystrokes. The key without keystrokes must give 0 and not a division
    // by zero.
    EXPECT_DOUBLE_EQ(figures[2].ErrorRate(), 0.6);
    EXPECT_DOUBLE_EQ(figures[3].ErrorRate(), 0);
}

TEST(Statistics, SpeedOverTimeTakesTheMedianOfTheMeasuredLinesOfEachDay) {
    const auto lines = Lines({
        {1, "a:900 b:100 c:100 d:100", LineMode::Measured, Result(100), 2, 1 * kDay + 10},
        {2, "a:900 !b>x:100 b:100 c:100", LineMode::Measured, Result(300), 2, 1 * kDay + 20},
        {3, "a:900 b:100", LineMode::Sequential, std::nullopt, 2, 1 * kDay + 30},
        {4, "a:900 b:100", LineMode::Measured, std::nullopt, 2, 1 * kDay + 35},
        {5, "a:900 b:100 c:100 d:100", LineMode::Measured, Result(200), 5, 1 * kDay + 40},
        {6, "a:900 !b>x:100 !b>y:100 b:100", LineMode::Measured, Result(150), 5, 3 * kDay},
    });
    const auto utcDay = [](std::int64_t ms) { return ms / kDay; };
    const auto text = [](const std::vector<SpeedPoint>& points) {
        std::string t;
        for (const SpeedPoint& p : points) {
            char errors[16];
            std::snprintf(errors, sizeof errors, "%.1f", p.errorsPer100Keys);
            t += "day " + std::to_string(p.day) +
                 (p.lineNumber ? " line " + std::to_string(p.lineNumber) : std::string()) +
                 " median " + std::to_string(p.medianSpeed) + " lines " + std::to_string(p.lines) +
                 " errors " + errors + "\n";
        }
        return t;
    };
    // An entry of -1 takes the lines of every entry; 5 and 2 below keep only the lines of that
    // entry.
    EXPECT_EQ(text(SpeedOverTime(lines, SpeedBucket::Day, -1, utcDay)),
              "day 1 median 200 lines 3 errors 8.3\n"
              "day 3 median 150 lines 1 errors 50.0\n");
    EXPECT_EQ(text(SpeedOverTime(lines, SpeedBucket::Day, 5, utcDay)),
              "day 1 median 200 lines 1 errors 0.0\n"
              "day 3 median 150 lines 1 errors 50.0\n");
    EXPECT_EQ(text(SpeedOverTime(lines, SpeedBucket::Line, 2, utcDay)),
              "day 1 line 1 median 100 lines 1 errors 0.0\n"
              "day 1 line 2 median 300 lines 1 errors 25.0\n");
    EXPECT_EQ(text(SpeedOverTime({}, SpeedBucket::Day, -1, utcDay)), "");
}

TEST(Statistics, LocalDayFollowsTheTimeZone) {
    const char* previous = std::getenv("TZ");
    // The value is copied because the setenv calls below may invalidate the pointer getenv
    // returned. Afterwards the pointer is only tested for null, to tell an unset TZ from an empty
    // one.
    const std::string saved = previous ? previous : "";
    struct Case {
        const char* zone;
        std::int64_t utcMs;
        std::int64_t day;
    };
    // In a POSIX TZ string the number is what is added to local time to get UTC, so EST5 lies west
    // of Greenwich and JST-9 east of it. The second case shows that a day ends one millisecond
    // before midnight.
    const Case cases[] = {
        {"UTC0", 20000 * kDay + 1000, 20000},
        {"UTC0", 20000 * kDay - 1, 19999},
        {"EST5", 20000 * kDay + 4 * 3600000, 19999},  // 23:00 the day before in New York
        {"JST-9", 20000 * kDay - 3600000, 20000},     // 08:00 the next day in Tokyo
    };
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(LocalDay(c.utcMs), c.day) << c.zone;
    }
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Statistics, CombinationsAreAKeyWithTheTwoKeystrokesBeforeIt) {
    const auto lines = Lines({
        // The neighbours are the characters expected at the keystrokes before, errors included.
        {1, "a:900 !b>x:100 b:200 c:300"},
        // Runs on from line 1, typed just before it.
        {2, "a:1000 b:400 c:50"},
        // Not the line after line 2: starts afresh.
        {4, "a:700 b:250"},
        // Another session: starts afresh, though its number follows.
        {5, "x:600 !a>s:80 a:70 _:900", LineMode::Sequential, std::nullopt, 0, 0, 2},
    });
    const auto text = [](const std::vector<ComboFigures>& list) {
        std::string t;
        for (const ComboFigures& c : list)
            t += (t.empty() ? "" : " ") + ToUtf8(c.keys) + " " + std::to_string(c.medianMs) + " " +
                 std::to_string(c.errors) + "/" + std::to_string(c.typed);
        return t;
    };
    const DrillList all = DrillCombinations(lines, 10, 1);
    // A combination ending in a space is no drill ("aa " at 900 ms).
    EXPECT_EQ(text(all.slowest),
              "cab 400 0/1 bbc 300 0/1 ab 250 1/2 abb 200 0/1 xaa 70 0/1 abc 50 0/1");
    // Equal errors: the higher share first.
    EXPECT_EQ(text(all.mistyped), "xa 0 1/1 ab 250 1/2");
    const DrillList two = DrillCombinations(lines, 2, 1);
    EXPECT_EQ(text(two.slowest), "cab 400 0/1 bbc 300 0/1");
    EXPECT_EQ(text(two.mistyped), "xa 0 1/1 ab 250 1/2");
    // No combination is timed twice here, "ab" included, so asking for two timings leaves nothing
    // to rank.
    EXPECT_EQ(text(DrillCombinations(lines, 10, 2).slowest), "");
}

// By default a combination needs five timings to be ranked; two pauses among them do not lift it
// above one that is always slower.
TEST(Statistics, TheSlowestCombinationsNeedFiveTimingsAndTwoPausesDoNotRankThem) {
    std::vector<LineSpec> specs;
    // "abc": c after two long pauses and three quick keys; "xyz": z always at 300 ms.
    const int cIntervals[] = {2000, 1800, 100, 100, 100};
    for (int i = 0; i < 5; ++i) {
        // The numbers run 1, 3, 5 and 20, 22, 24, so no line follows directly on another and no
        // combination reaches across two lines.
        specs.push_back({2 * i + 1, "a:900 b:100 c:" + std::to_string(cIntervals[i])});
        specs.push_back({2 * i + 20, "x:900 y:100 z:300"});
    }
    // "pqr" typed four times, slow each time.
    for (int i = 0; i < 4; ++i) specs.push_back({100 + 2 * i, "p:900 q:100 r:5000"});
    // The timings of "abc" sort to 100, 100, 100, 1800, 2000, and rank 3 gives 100. Their mean
    // would be 820 and would put it above "xyz" at 300.
    const auto slowest = DrillCombinations(Lines(specs)).slowest;
    std::string ranked;
    for (const ComboFigures& c : slowest) ranked += ToUtf8(c.keys) + " ";
    // abc's median is its quick keys' 100 ms, level with ab and xy; pqr is not ranked at all.
    EXPECT_EQ(ranked, "xyz ab abc xy ");
    EXPECT_EQ(kRankedTimings, 5);
}

TEST(Statistics, TotalsCountTimeKeysAndTheBestSpeedOfEachTestPassed) {
    std::vector<EntryRule> rules(40);
    // Entry 20 asks for 100, entry 21 for 125 and so on in steps of 25. The entries below 20 keep
    // a default rule and are not tests, and entry 45 lies past the end of the table, which
    // TotalsOf must cope with.
    for (int e = 20; e < 40; ++e) rules[std::size_t(e)] = {true, 100 + 25 * (e - 20)};
    const auto lines = Lines({
        {1, "a:900 b:100 !c>x:50 c:150", LineMode::Measured, Result(300, 250), 20},
        {2, "a:900 b:100", LineMode::Measured, Result(350, 180), 20},
        {3, "a:900 b:200", LineMode::Measured, Result(260, 90), 20},
        {4, "a:900 b:100", LineMode::Measured, Result(400, 125), 21},  // equal does not pass
        {5, "a:900 b:100", LineMode::Measured, Result(500, 500), 3},   // a lesson, no test
        {6, "a:400 !b>n:100 b:300", LineMode::Correcting, std::nullopt, 20},
        {7, "a:900 b:100", LineMode::Measured, Result(900, 900), 45},  // not in the catalogue
    });
    const Totals totals = TotalsOf(lines, rules);
    EXPECT_EQ(totals.lines, 7);
    EXPECT_EQ(totals.keys, 17);
    EXPECT_EQ(totals.rightKeys, 15);
    EXPECT_EQ(totals.typingMs, 100 + 50 + 150 + 100 + 200 + 100 + 100 + 100 + 300 + 100);
    EXPECT_DOUBLE_EQ(totals.Accuracy(), 15.0 / 17.0);
    EXPECT_EQ(totals.passedTests, (std::vector<EntryBest>{{20, u"Entry 20", 350}}));
    EXPECT_EQ(TotalsOf({}, rules).Accuracy(), 0);
}

namespace {

// A generated history with a session a day: lines run on within a day, not across days.
std::vector<RecordedLine> GeneratedDays(int days, int linesADay) {
    std::vector<RecordedLine> lines;
    for (const FinishedLine& line : GenerateLines(17, days * linesADay, 20000 * kDay, 60000)) {
        RecordedLine& r = lines.emplace_back();
        r.number = std::int64_t(lines.size());
        // With 10 lines a day, numbers 1 to 10 fall in session 1 and number 11 starts session 2.
        // The numbers go on across days, so only the session breaks the run.
        r.session = 1 + (r.number - 1) / linesADay;
        r.line = line;
    }
    return lines;
}

std::string DrillText(const DrillList& drill) {
    std::string t;
    for (const auto* list : {&drill.slowest, &drill.mistyped}) {
        for (const ComboFigures& c : *list)
            t += ToUtf8(c.keys) + " " + std::to_string(c.medianMs) + " " +
                 std::to_string(c.errors) + "/" + std::to_string(c.typed) + "/" +
                 std::to_string(c.timed) + "\n";
        // The separator keeps the two lists apart, so a combination that moved from one to the
        // other would change the text.
        t += "--\n";
    }
    return t;
}

// Puts all three results into one string, so a single comparison covers them. Fractions are
// written with six decimals, so smaller differences do not show.
std::string FiguresText(const std::vector<KeyFigures>& figures,
                        const std::vector<SpeedPoint>& speed, const Totals& totals) {
    std::string t;
    for (const KeyFigures& f : figures) {
        t += std::to_string(f.typed) + " " + std::to_string(f.errors) + " " +
             std::to_string(f.timed) + " " + std::to_string(f.medianMs) + " " +
             std::to_string(f.p90Ms);
        for (const auto& [c, n] : f.typedInstead)
            t += ' ' + ToUtf8(std::u16string(1, c)) + std::to_string(n);
        t += '\n';
    }
    for (const SpeedPoint& p : speed)
        t += std::to_string(p.day) + " " + std::to_string(p.lineNumber) + " " +
             std::to_string(p.medianSpeed) + " " + std::to_string(p.lines) + " " +
             std::to_string(p.errorsPer100Keys) + "\n";
    t += std::to_string(totals.typingMs) + " " + std::to_string(totals.keys) + " " +
         std::to_string(totals.rightKeys) + " " + std::to_string(totals.lines);
    for (const EntryBest& b : totals.passedTests)
        t += " " + std::to_string(b.entry) + ToUtf8(b.title) + std::to_string(b.bestLineSpeed);
    return t;
}

}  // namespace

TEST(Statistics, LinesAreChosenByLayoutTimeAndSession) {
    const std::vector<RecordedLine> lines = GeneratedDays(6, 10);
    const HistoryLog log = HistoryLog::Of(lines);
    struct Case {
        const char* name;
        LineChoice choice;
        std::function<bool(const RecordedLine&)> wanted;
    };
    // Index 30 is line number 31, the first of the fourth session. The bound is inclusive, so this
    // line itself is chosen.
    const std::int64_t day3 = lines[30].line.endedUtcMs;
    const Case cases[] = {
        {"all", {}, [](const RecordedLine&) { return true; }},
        {"layout 0", {u"0"}, [](const RecordedLine& r) { return r.line.layout == u"0"; }},
        {"a layout never typed", {u"3"}, [](const RecordedLine&) { return false; }},
        {"since day 3",
         {u"", day3},
         [&](const RecordedLine& r) { return r.line.endedUtcMs >= day3; }},
        {"session 2", {u"", INT64_MIN, 2}, [](const RecordedLine& r) { return r.session == 2; }},
        {"layout 1 in session 5 since day 3",
         {u"1", day3, 5},
         [](const RecordedLine& r) { return r.session == 5 && r.line.layout == u"1"; }},
    };
    for (const Case& c : cases) {
        // The expected choice is a list of indices into the log in rising order, so the order is
        // checked as well as the selection. An empty layout in a choice stands for any layout.
        ChosenLines expected;
        for (std::uint32_t i = 0; i < lines.size(); ++i)
            if (c.wanted(lines[i])) expected.push_back(i);
        EXPECT_EQ(ChooseLines(log, c.choice), expected) << c.name;
    }
}

// The figures of lines chosen from a log are those of the same lines on their own, and sharing
// the combinations' work between threads changes none of them.
TEST(Statistics, TheFiguresOfChosenLinesAreThoseOfTheLinesAlone) {
    const std::vector<RecordedLine> lines = GeneratedDays(12, 40);
    const HistoryLog log = HistoryLog::Of(lines);
    const std::vector<std::u16string> groups = {u"aA", u"eE", u"tT", u" ", u"zZ", u"qQ"};
    std::vector<EntryRule> rules(40);
    for (int e = 20; e < 40; ++e) rules[std::size_t(e)] = {true, 50 + 10 * (e - 20)};
    const auto utcDay = [](std::int64_t ms) { return ms / kDay; };
    for (const char16_t* layout : {u"", u"1", u"0"}) {
        SCOPED_TRACE(ToUtf8(layout));
        const ChosenLines chosen = ChooseLines(log, {layout});
        std::vector<RecordedLine> alone;
        // The copies keep their numbers and sessions, so lines run on or start afresh at the same
        // places as in the log.
        for (const std::uint32_t i : chosen) alone.push_back(lines[i]);
        // Without this, a layout with no lines would compare nothing with nothing and pass.
        ASSERT_FALSE(alone.empty());
        EXPECT_EQ(FiguresText(KeyFiguresFor(log, chosen, groups),
                              SpeedOverTime(log, chosen, SpeedBucket::Day, -1, utcDay),
                              TotalsOf(log, chosen, rules)),
                  FiguresText(KeyFiguresFor(alone, groups),
                              SpeedOverTime(alone, SpeedBucket::Day, -1, utcDay),
                              TotalsOf(alone, rules)));
        // A limit of 100000 and a single timing let practically every combination into the lists,
        // so one lost or counted twice where the work is divided would show. The thread counts go
        // up to 20, more than the 12 sessions there are to share out.
        const std::string drill = DrillText(DrillCombinations(alone, 100000, 1));
        for (std::size_t threads : {1, 2, 3, 4, 7, 20})
            EXPECT_EQ(DrillText(DrillCombinations(log, chosen, 100000, 1, threads)), drill)
                << threads << " threads";
    }
    // One session from start to end cannot be split; its lines all run on.
    std::vector<RecordedLine> oneSession = GeneratedDays(1, 300);
    const HistoryLog one = HistoryLog::Of(oneSession);
    EXPECT_EQ(DrillText(DrillCombinations(one, ChooseLines(one, {}), 100000, 1, 4)),
              DrillText(DrillCombinations(oneSession, 100000, 1)));
}
