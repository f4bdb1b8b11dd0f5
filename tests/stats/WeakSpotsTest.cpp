#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Text.h"
#include "stats/WeakSpots.h"

namespace {

constexpr std::int64_t kDay = 86400000;

// A learner whose weak spots are known: every key at 150 ms, but a g after "in" at 600 ms, an o
// after "ti" first mistyped as p, and a k always at 400 ms. "xyz" is slower still, but typed too
// rarely to say anything.
struct Learner {
    int xyz = 0;  // how many times "xyz" is left to type slowly
    std::vector<TypedKey> Type(const std::u16string& text) {
        std::vector<TypedKey> keys;
        std::u16string before;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            before.push_back(c);
            const auto ends = [&](const char16_t* spot) {
                const std::u16string s(spot);
                return before.size() >= s.size() && before.substr(before.size() - s.size()) == s;
            };
            int interval = i == 0 ? 1500 : 150;
            if (ends(u"ing")) interval = 600;
            if (c == u'k') interval = 400;
            if (ends(u"xyz")) interval = 3000;
            if (ends(u"tio")) keys.push_back({c, u'p', 200, false});
            keys.push_back({c, c, interval, true});
        }
        return keys;
    }
};

RecordedLine Line(std::int64_t number, std::vector<TypedKey> keys, std::int64_t ended = 0,
                  LineMode mode = LineMode::Sequential) {
    RecordedLine r;
    r.number = number;
    r.session = number;  // every line starts afresh
    r.line.keys = std::move(keys);
    r.line.mode = mode;
    r.line.endedUtcMs = ended;
    for (const TypedKey& k : r.line.keys)
        if (k.correct) r.line.text.push_back(k.expected);
    return r;
}

const std::u16string kTexts[] = {
    u"sing a song of the nation", u"the king took a ratio", u"rest on the lake star",
    u"a thing to sing and bring", u"lake kite park dark",
};

}  // namespace
std::vector<RecordedLine> History(int rounds) {
    Learner learner;
    std::vector<RecordedLine> lines;
    for (int r = 0; r < rounds; ++r)
        for (const std::u16string& t : kTexts)
            lines.push_back(Line(std::int64_t(lines.size()) + 1, learner.Type(t)));
    lines.push_back(Line(std::int64_t(lines.size()) + 1, learner.Type(u"xyz xyz")));
    return lines;
}

namespace {
std::string Text(const std::vector<WeakSpot>& spots) {
    std::string t;
    for (const WeakSpot& s : spots)
        t += (t.empty() ? "" : " ") + ToUtf8(s.keys) + ":" + std::to_string(s.score);
    return t;
}

}  // namespace

TEST(WeakSpots, TheKnownWeakCombinationsAndKeysRankFirstByTheTimeTheyCost) {
    const WeakSpots spots = RankWeakSpots(History(5), 3, 3);
    EXPECT_EQ(spots.medianMs, 150);
    // "ing" is typed 25 times at 450 ms over the median, "tio" mistyped 10 times; "ark" and "lak"
    // are the most frequent of the slow k's combinations (10 times at 250 ms over), and of equal
    // cost the first in order wins. The slow "xyz" is typed twice only.
    EXPECT_EQ(Text(spots.combinations), "ing:11250 tio:10000 ark:2500");
    // g is slow only after "in", but as often as that it costs more than the always slow k.
    EXPECT_EQ(Text(spots.keys), "g:13500 o:10000 k:8750");
    const WeakSpot& ing = spots.combinations.at(0);
    EXPECT_EQ(ing.typed, 25);
    EXPECT_EQ(ing.timed, 25);
    EXPECT_EQ(ing.medianMs, 600);
    EXPECT_EQ(spots.combinations.at(1).errors, 10);

    // The drill's lines hold them, each line led by its spot.
    const std::vector<std::u16string> words = WordsOf({kTexts, kTexts + 5});
    const std::vector<DrillLine> lines = WeakSpotLines(spots, words, 55);
    std::string text;
    for (const DrillLine& l : lines) text += ToUtf8(l.text) + "\n";
    EXPECT_EQ(text,
              "ing sing ing king ing thing ing bring ing\n"
              "tio nation tio ratio tio\n"
              "ark park ark dark ark\n"
              "g sing g song g king g thing g bring g\n"
              "o song o of o nation o took o ratio o on o to o\n"
              "k king k took k lake k kite k park k dark k\n");
}

TEST(WeakSpots, ASpotNeedsItsSamplesAndAShortHistoryRanksNothing) {
    // One line and "xyz" twice: no spot typed the ten times a spot needs.
    std::vector<RecordedLine> lines = History(1);
    lines.erase(lines.begin() + 1, lines.end() - 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(RankWeakSpots(lines).Empty());
    EXPECT_TRUE(RankWeakSpots(std::vector<RecordedLine>{}).Empty());
    EXPECT_TRUE(WeakSpotLines(RankWeakSpots(lines), {u"sing"}, 55).empty());
    // Lower the bar and the one error of "tio" ranks; "xyz" does not, as two timings make no
    // median that ranks.
    EXPECT_EQ(Text(RankWeakSpots(lines, 6, 0, 1).combinations), "tio:1000");
}

TEST(WeakSpots, DrillLinesInterleaveWordsHoldingTheSpotWithTheSpot) {
    WeakSpots spots;
    spots.combinations = {{u"ing"}, {u"qqq"}};
    spots.keys = {{u"k"}};
    const std::vector<std::u16string> words = WordsOf({
        u"sing the king a song",
        u"thing lake bring sing",
        u"stringing kite",
    });
    EXPECT_EQ(words, (std::vector<std::u16string>{u"sing", u"the", u"king", u"a", u"song", u"thing",
                                                  u"lake", u"bring", u"stringing", u"kite"}));
    const std::vector<DrillLine> lines = WeakSpotLines(spots, words, 30);
    ASSERT_EQ(lines.size(), 3u);
    // "thing" would make the line 31 long.
    EXPECT_EQ(lines[0], (DrillLine{u"ing", u"ing sing ing king ing"}));
    EXPECT_EQ(lines[1], (DrillLine{u"qqq", u"qqq qqq qqq qqq qqq qqq qqq"}));
    EXPECT_EQ(lines[2], (DrillLine{u"k", u"k king k lake k kite k"}));
    for (const DrillLine& l : lines) EXPECT_LE(l.text.size(), 30u);
    // A word too long for the line is passed over, and a spot longer than the line drills nothing.
    EXPECT_EQ(WeakSpotLines(spots, {u"stringing", u"sing"}, 12).at(0).text, u"ing sing ing");
    EXPECT_EQ(WeakSpotLines(spots, words, 2), (std::vector<DrillLine>{{u"k", u"k"}}));
}

TEST(WeakSpots, ALinesFiguresForASpotCountItsKeystrokesAfterItsFirstKeys) {
    Learner learner;
    const std::vector<TypedKey> keys = learner.Type(u"ing sing ing ratio");
    const SpotFigures ing = SpotIn(keys, u"ing");
    // The first "ing" is timed too: its g is not the line's first key.
    EXPECT_EQ(ing.typed, 3);
    EXPECT_EQ(ing.timed, 3);
    EXPECT_EQ(ing.medianMs, 600);
    // As the combinations count, the right o after the wrong one follows "io", not "ti".
    const SpotFigures tio = SpotIn(keys, u"tio");
    EXPECT_EQ(tio.typed, 1);
    EXPECT_EQ(tio.errors, 1);
    EXPECT_EQ(SpotIn(keys, u"ioo").timed, 1);
    EXPECT_EQ(SpotIn(keys, u"zzz").typed, 0);
    EXPECT_EQ(SpotIn(keys, u"i").typed, 4);
}

TEST(WeakSpots, EachDrilledSpotIsFollowedWeekByWeekOverEveryLine) {
    // Week 1: drilled "ing" at 600 ms; week 2: typed in a lesson line at 300 ms, and "k" drilled.
    Learner learner;
    const std::int64_t monday = 20003 * kDay;  // 2024-10-07, a Monday
    std::vector<RecordedLine> lines;
    lines.push_back(Line(1, learner.Type(u"ing sing ing thing ing"), monday, LineMode::WeakSpots));
    std::vector<TypedKey> faster = learner.Type(u"a ring a king");
    for (TypedKey& k : faster)
        if (k.intervalMs == 600) k.intervalMs = 300;
    lines.push_back(Line(2, faster, monday + 7 * kDay + 1000));
    lines.push_back(Line(3, learner.Type(u"k kite k"), monday + 8 * kDay, LineMode::WeakSpots));
    lines.push_back(Line(4, learner.Type(u"ing"), monday + 9 * kDay, LineMode::Measured));

    const std::vector<std::u16string> drilled = DrilledSpots(lines);
    EXPECT_EQ(drilled, (std::vector<std::u16string>{u"ing", u"k"}));
    const auto utcDay = [](std::int64_t ms) { return ms / kDay; };
    const std::vector<SpotHistory> weeks = SpotWeeks(lines, drilled, utcDay);
    std::string text;
    for (const SpotHistory& h : weeks) {
        text += ToUtf8(h.spot) + ":";
        for (const SpotWeek& w : h.weeks)
            text += " " + std::to_string(w.week - WeekOfDay(20003)) + "/" +
                    std::to_string(w.figures.medianMs) + "ms/" + std::to_string(w.figures.typed);
        text += "\n";
    }
    // Every line counts, drilled or not: week 1 holds ring, king and the measured "ing".
    EXPECT_EQ(text,
              "ing: 0/600ms/5 1/300ms/3\n"
              "k: 1/400ms/4\n");
}

TEST(WeakSpots, WeeksBeginOnMonday) {
    struct Case {
        std::int64_t day, week;
    };
    const Case cases[] = {
        {0, 0},    // Thursday 1970-01-01
        {3, 0},    // Sunday
        {4, 1},    // Monday
        {-3, 0},   // Monday 1969-12-29
        {-4, -1},  // Sunday before
        {20003, 2858},
    };
    for (const Case& c : cases) EXPECT_EQ(WeekOfDay(c.day), c.week) << c.day;
}
