#include "tests/engine/ViewFixture.h"

namespace {

constexpr int kMeasured = 1;

class ResultsTest : public ViewTest {
protected:
    ResultsTest() { WriteKeys(u"a A\n=\n"); }

    std::string Figures() const {
        return std::to_string(view->m_lineSpeed) + " " + std::to_string(view->m_averageSpeed) +
               " " + Printable(view->m_errorsText);
    }
};

struct RingRun {
    int state, interval, count;
};

TEST_F(ResultsTest, SpeedsAndErrorsFromTheRing) {
    const struct {
        const char* name;
        std::vector<RingRun> ring;
        const char* figures;
    } cases[] = {
        {"50 keys in 15000 ms and one error in 400 ms",
         {{StateNewCorrect, 300, 50}, {StateNewError, 400, 1}},
         "194 194 Errors: 1"},
        {"cut toward zero: 119.88 is 119",
         {{StateNewCorrect, 500, 1}, {StateNewCorrect, 501, 1}},
         "119 119 Errors: 0"},
        {"no time at all is no speed", {{StateNewCorrect, 0, 3}}, "0 0 Errors: 0"},
        {"an empty ring", {}, "0 0 Errors: 0"},
        {"earlier lines count in the average only",
         {{StateCountedCorrect, 50, 10}, {StateUsed, 500, 2}, {StateNewCorrect, 200, 10}},
         "300 342 Errors: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->m_recent.assign(CKeyvaneView::kRecentSize, CCombination());
        std::size_t slot = 0;
        for (const RingRun& run : c.ring)
            for (int i = 0; i < run.count; ++i)
                view->m_recent.at(slot++) = CCombination{run.interval, u"", u"", u"a", run.state};
        view->CalculateResult();
        EXPECT_EQ(Figures(), c.figures);
    }
}

TEST_F(ResultsTest, TheTextsAndASecondResultWithoutNewKeys) {
    for (int i = 0; i < 50; ++i) view->m_recent.push_back({300, u"", u"", u"a", StateNewCorrect});
    view->m_recent.push_back({400, u"", u"", u"x", StateNewError});
    view->CalculateResult();
    EXPECT_EQ(view->m_lineSpeedText, u"Speed (last line): 194 symbols per a minute.");
    EXPECT_EQ(view->m_averageSpeedText,
              u"Average speed: 194 symbols per a minute (for 300 last typed symbols).");
    EXPECT_EQ(view->m_errorsText, u"Errors: 1");
    view->CalculateResult();
    EXPECT_EQ(Figures(), "0 194 Errors: 0");
}

TEST_F(ResultsTest, AnErrorOnTheFirstKeyOfALineIsNotCounted) {
    WriteLesson("lesson2", {u"abc", u"next"});
    const struct {
        std::u16string keys;
        const char* errors;
    } cases[] = {{u"xabc", "Errors: 0"}, {u"axbc", "Errors: 1"}, {u"abc", "Errors: 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.keys));
        view = MakeView();
        Start(kMeasured);
        Type(c.keys);
        ASSERT_EQ(view->m_mode, ModeResult);
        EXPECT_EQ(Printable(view->m_errorsText), c.errors);
    }
}

TEST_F(ResultsTest, TheAverageCoversTheLast300MeasuredKeys) {
    WriteLesson("lesson2", {u"abcdefghijk", u"next"});
    Start(kMeasured);
    view->m_recent.assign(CKeyvaneView::kRecentSize, {1000, u"", u"", u"o", StateCountedCorrect});
    Type(u"abcdefghijk");
    ASSERT_EQ(view->m_mode, ModeResult);
    // Ten keys of 100 ms replaced ten of 1000 ms: 300 symbols in 291000 ms.
    EXPECT_EQ(Figures(), "600 61 Errors: 0");
}

TEST_F(ResultsTest, TheKeyOnTheResultScreenPassesOnlyAboveTheRequiredSpeed) {
    WriteLesson("lesson2", {u"ab", u"next"});
    WriteLesson("lesson3", {u"third"});
    WriteLesson("test", {u"ab", u"test line"});
    WriteLesson("lesson1", {u"first"});
    const struct {
        const char* name;
        int entry, average, lessonIndex, mode;
        const char* shown;
    } cases[] = {
        {"equal to 75 does not pass", 1, 75, 1, ModeCorrecting, "[a]bababababababab"},
        {"76 passes to the next entry", 1, 76, 2, ModeSequential, "[t]hird"},
        {"575 on the last entry does not pass", 39, 575, 39, ModeCorrecting, "[a]bababababababab"},
        {"576 on the last entry starts the first", 39, 576, 0, ModeSequential, "[f]irst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        Start(c.entry);
        Type(u"ab");
        ASSERT_EQ(view->m_mode, ModeResult);
        view->m_averageSpeed = c.average;
        Type(u"z");
        EXPECT_EQ(view->m_lessonIndex, c.lessonIndex);
        EXPECT_EQ(view->m_mode, c.mode);
        EXPECT_EQ(Shown(), c.shown);
    }
}

}  // namespace
