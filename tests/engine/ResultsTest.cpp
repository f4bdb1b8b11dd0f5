/*
 * Checks what a typed measured line leads to: which wrong keys count as errors, and the average
 * speed above which the key on the result screen goes on to the next entry. Every case gets a new
 * view, starts an entry, types its line to the end and makes sure of the result screen before
 * looking further. Lesson files are written before the start that reads them.
 */
#include "tests/engine/ViewFixture.h"

namespace {

constexpr int kMeasured = 1;

using Keys = std::vector<std::pair<char16_t, int>>;

class ResultsTest : public ViewTest {
protected:
    ResultsTest() { WriteKeys(u"a A\n=\n"); }

    std::string Figures() const {
        return std::to_string(view->Practice().LineSpeed()) + " " +
               std::to_string(view->Practice().AverageSpeed()) + " " +
               Printable(view->Practice().ErrorsText());
    }
};

TEST_F(ResultsTest, AnErrorOnTheFirstKeyOfALineIsNotCounted) {
    WriteLesson("lesson2", {u"abc", u"next"});
    // A wrong key does not move the line on, so every case still types a, b and c: xabc errs
    // before the a and shows 0, axbc errs at the b and shows 1.
    const struct {
        std::u16string keys;
        const char* errors;
    } cases[] = {{u"xabc", "Errors: 0"}, {u"axbc", "Errors: 1"}, {u"abc", "Errors: 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.keys));
        view = MakeView();
        Start(kMeasured);
        Type(c.keys);
        ASSERT_EQ(view->Practice().Mode(), ModeResult);
        EXPECT_EQ(Printable(view->Practice().ErrorsText()), c.errors);
    }
}

TEST_F(ResultsTest, TheKeyOnTheResultScreenPassesOnlyAboveTheRequiredSpeed) {
    // 23 measured keys: 2400 ms give exactly 575 symbols per minute, 2392 ms give 576.
    const std::u16string line = u"abababababababababababab";
    WriteLesson("lesson2", {u"ab", u"next"});
    WriteLesson("lesson3", {u"third"});
    WriteLesson("test", {line});
    WriteLesson("lesson1", {u"first"});
    // Pairs each character with its milliseconds; the first key's 1000 do not enter the speed.
    // Keys 1 to slowKeys take slow, the rest fast: (line, 8, 105, 104) gives 8 x 105 + 15 x 104 =
    // 2400 ms.
    const auto keys = [&](const std::u16string& text, int slowKeys, int slow, int fast) {
        Keys typed{{text[0], 1000}};
        for (std::size_t i = 1; i < text.size(); ++i)
            typed.emplace_back(text[i], int(i) <= slowKeys ? slow : fast);
        return typed;
    };
    const struct {
        const char* name;
        int entry;
        Keys keys;
        int average, lessonIndex, mode;
        const char* shown;
    } cases[] = {
        {"75 does not pass", 1, keys(u"ab", 1, 800, 0), 75, 1, ModeCorrecting,
         "[a]bababababababab"},
        {"76 passes to the next entry", 1, keys(u"ab", 1, 789, 0), 76, 2, ModeSequential,
         "[t]hird"},
        {"575 on the last entry does not pass", 39, keys(line, 8, 105, 104), 575, 39,
         ModeCorrecting, "[a]bababababababab"},
        {"576 on the last entry starts the first", 39, keys(line, 0, 0, 104), 576, 0,
         ModeSequential, "[f]irst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        Start(c.entry);
        TypeTimed(c.keys);
        ASSERT_EQ(view->Practice().Mode(), ModeResult);
        ASSERT_EQ(view->Practice().AverageSpeed(), c.average);
        // The z only leaves the result screen: it is not typed into the line that follows, whose
        // first character is still due.
        Type(u"z");
        EXPECT_EQ(view->Progress().LessonIndex(), c.lessonIndex);
        EXPECT_EQ(view->Practice().Mode(), c.mode);
        EXPECT_EQ(Shown(), c.shown);
    }
}

}  // namespace
