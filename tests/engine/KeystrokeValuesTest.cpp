// The keystroke log, the ring of measured keys and the result figures, each on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KeystrokeLog.h"
#include "engine/KeystrokeRing.h"
#include "engine/ResultFigures.h"
#include "tests/engine/ViewFixture.h"

namespace {

// "symbol:interval" of the records held, "^" on the filled ones' end: "a:1 b:2 ^ :0".
std::string LogRecords(const KeystrokeLog& log, std::size_t shown) {
    // An entry reads previous symbol, bar, symbol and interval, so b typed 20 ms after a gives
    // "a|b:20", with "*" added once the record has been picked as slow. The "^" goes before the
    // record at index Count() and is missing when that index lies past the records shown.
    std::string out;
    const auto records = log.Records();
    for (std::size_t i = 0; i < shown && i < records.size(); ++i) {
        if (int(i) == log.Count()) out += "^ ";
        const CCombination& rec = records[i];
        out += Printable(rec.previous) + "|" + Printable(rec.symbol) + ":" +
               std::to_string(rec.interval) + (rec.state == StateUsed ? "*" : "") + " ";
    }
    return out;
}

// Makes one whole keystroke in the order the log needs: Next hands out the record to fill, the
// symbol goes in, Combine adds the symbols typed before it, and Advance counts the record so that
// the next key gets a new one.
void Key(KeystrokeLog& log, char16_t symbol, int interval) {
    CCombination& rec = log.Next(interval);
    rec.symbol = std::u16string(1, symbol);
    log.Combine();
    log.Advance();
}

TEST(KeystrokeLogTest, KeysFillThePresetRecordsThenGrowTheLog) {
    KeystrokeLog log;
    EXPECT_TRUE(log.Records().empty());
    log.Reset();
    ASSERT_EQ(log.Records().size(), std::size_t(KeystrokeLog::kPresetSize));
    Key(log, u'a', 10);
    Key(log, u'b', 20);
    EXPECT_EQ(LogRecords(log, 3), "|a:10 a|b:20 ^ |:0 ");

    // Two records are taken already and the spaces run up to index kPresetSize - 2, so q gets the
    // last preset record, while t and h add one each.
    for (int i = 2; i < KeystrokeLog::kPresetSize - 1; ++i) Key(log, u' ', 0);
    Key(log, u'q', 0);
    Key(log, u't', 30);
    Key(log, u'h', 40);
    ASSERT_EQ(log.Records().size(), std::size_t(KeystrokeLog::kPresetSize + 2));
    EXPECT_EQ(log.Count(), KeystrokeLog::kPresetSize + 2);
    const auto records = log.Records();
    // Combinations have to reach back over the end of the preset records: h, in the second added
    // record, takes t from the first added one and q from the last preset one.
    EXPECT_EQ(Combos({records.end() - 3, records.end()}), "  >q  q>t qt>h");
}

TEST(KeystrokeLogTest, AKeyNotCountedFillsTheSameRecordAgain) {
    KeystrokeLog log;
    log.Reset();
    log.Next(10).symbol = std::u16string(1, u'a');  // the key failed before it was counted
    // Without Advance the a is overwritten and leaves no trace, so b has no previous symbol.
    Key(log, u'b', 20);
    EXPECT_EQ(LogRecords(log, 2), "|b:20 ^ |:0 ");
    std::vector<CCombination> slowest;
    // Five are asked for but one is counted, so a single record comes back and its state in the
    // log turns to StateUsed, printed as "*".
    log.MarkSlowest(5, slowest);
    EXPECT_EQ(slowest.size(), 1u);
    EXPECT_EQ(LogRecords(log, 1), "|b:20* ");
    log.Reset();
    EXPECT_EQ(LogRecords(log, 1), "^ |:0 ");
}

TEST(KeystrokeLogTest, RecordsReadBetweenKeysAreTheOnesTheNextKeysFill) {
    KeystrokeLog log;
    log.Reset();
    log.Advance();  // a key counted without a record of its own still takes one
    Key(log, u'a', 10);
    ASSERT_EQ(log.Records().size(), std::size_t(KeystrokeLog::kPresetSize));
    Key(log, u'b', 20);
    // c is written but neither combined nor counted, so it prints after the "^" and without b as
    // its previous symbol.
    log.Next(30).symbol = std::u16string(1, u'c');
    EXPECT_EQ(log.Records().size(), std::size_t(KeystrokeLog::kPresetSize));
    EXPECT_EQ(LogRecords(log, 5), "|:0 |a:10 a|b:20 ^ |c:30 |:0 ");
}

TEST(KeystrokeRingTest, TheNewestKeyAfterTheLastSlotIsWrittenAtTheFirst) {
    KeystrokeRing ring;
    EXPECT_EQ(RingText(ring), "");
    // Leaves one slot free, so that the next push fills the last slot and wraps the position to 0.
    for (int i = 0; i < KeystrokeRing::kSize - 1; ++i) ring.Push(u'a', 1);
    ASSERT_EQ(ring.Position(), 299);
    ring.Push(u'x', 7);
    ring.MarkLastError();  // written at 299: the position is 0 again
    EXPECT_EQ(ring.Position(), 0);
    EXPECT_EQ(ring.Slot(299).symbol, u"x");
    EXPECT_EQ(ring.Slot(299).state, StateNewError);
    // Counted keys stay in the ring but change state, which the text shows as "=" for a correct
    // key and "*" for an error. The keys y and z come later and keep the marks of new keys.
    ring.MarkCounted();
    ring.Push(u'y', 8);
    ring.Push(u'z', 9);
    ring.MarkLastError();
    EXPECT_EQ(ring.Position(), 2);
    // Oldest first: the ones of slots 2 to 298, the counted error at 299, then y and z.
    const std::string text = RingText(ring);
    EXPECT_EQ(text.substr(text.size() - 13), "*x:7 y:8 !z:9");
    EXPECT_EQ(text.rfind("=a:1 ", 0), 0u);
    ring.Reset();
    EXPECT_EQ(RingText(ring), "");
    EXPECT_EQ(ring.Position(), 0);
}

struct RingRun {
    bool error;
    int interval, count;
};

// Pushes the earlier runs, counts them as a result would, then pushes the line's runs.
KeystrokeRing RingOf(const std::vector<RingRun>& earlier, const std::vector<RingRun>& line) {
    KeystrokeRing ring;
    const auto push = [&](const std::vector<RingRun>& runs) {
        for (const RingRun& run : runs) {
            for (int i = 0; i < run.count; ++i) {
                ring.Push(u'a', run.interval);
                // The mark goes on the newest key, so it has to follow that key's push before
                // another one comes.
                if (run.error) ring.MarkLastError();
            }
        }
    };
    push(earlier);
    ring.MarkCounted();
    push(line);
    return ring;
}

std::string Figures(const ResultFigures& f) {
    return std::to_string(f.lineSpeed) + " " + std::to_string(f.averageSpeed) + " " +
           Printable(ErrorsText(f.errors));
}

TEST(ResultFiguresTest, SpeedsAndErrorsFromTheRing) {
    // An error adds its time but no symbol: 50 symbols in 15400 ms are 194.8 a minute, cut to 194.
    // With earlier runs, 10 symbols in 2000 ms give 300 for the line and 20 in 3500 ms give 342
    // overall. In the last case 290 old keys remain, and 300 symbols in 291000 ms give 61.
    const struct {
        const char* name;
        std::vector<RingRun> earlier, line;
        const char* figures;
    } cases[] = {
        {"50 keys in 15000 ms and one error in 400 ms",
         {},
         {{false, 300, 50}, {true, 400, 1}},
         "194 194 Errors: 1"},
        {"cut toward zero: 119.88 is 119",
         {},
         {{false, 500, 1}, {false, 501, 1}},
         "119 119 Errors: 0"},
        {"no time at all is no speed", {}, {{false, 0, 3}}, "0 0 Errors: 0"},
        {"an empty ring", {}, {}, "0 0 Errors: 0"},
        {"earlier lines count in the average only",
         {{false, 50, 10}, {true, 500, 2}},
         {{false, 200, 10}},
         "300 342 Errors: 0"},
        {"the oldest keys drop out: ten of 100 ms replace ten of 1000 ms",
         {{false, 1000, 300}},
         {{false, 100, 10}},
         "600 61 Errors: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeystrokeRing ring = RingOf(c.earlier, c.line);
        const std::string before = RingText(ring);
        EXPECT_EQ(Figures(FiguresOf(ring)), c.figures);
        EXPECT_EQ(RingText(ring), before) << "the figures leave the ring as it was";
    }
}

TEST(ResultFiguresTest, CountedKeysLeaveOnlyTheAverage) {
    KeystrokeRing ring = RingOf({}, {{false, 300, 50}, {true, 400, 1}});
    // A second count leaves no new keys, so line speed and errors fall to 0 while the average
    // still covers the whole ring.
    ring.MarkCounted();
    EXPECT_EQ(Figures(FiguresOf(ring)), "0 194 Errors: 0");
}

TEST(ResultFiguresTest, Texts) {
    EXPECT_EQ(LineSpeedText(194), u"Speed (last line): 194 symbols per a minute.");
    EXPECT_EQ(AverageSpeedText(194),
              u"Average speed: 194 symbols per a minute (for 300 last typed symbols).");
    EXPECT_EQ(ErrorsText(1), u"Errors: 1");
}

}  // namespace
