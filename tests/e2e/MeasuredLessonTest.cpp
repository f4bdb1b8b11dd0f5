// A measured lesson through the real window: a slow line with errors and pauses, its result
// screen, the correcting lines built from it, and a fast clean line that passes to the next entry.
#include <chrono>
#include <cwctype>
#include <map>
#include <set>
#include <thread>

#include "tests/e2e/E2e.h"
#include "tests/support/HiveFile.h"

using namespace std::chrono_literals;

namespace {

using MeasuredLesson = E2e;

void TrimEdgeSpaces(std::u16string& text) {
    if (!text.empty() && text.front() == u' ') text.erase(0, 1);
    if (!text.empty() && text.back() == u' ') text.pop_back();
}

std::u16string Repeat(const std::u16string& piece, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += piece;
    TrimEdgeSpaces(out);
    TrimEdgeSpaces(out);
    return out;
}

// The two lines drilled for the key at `at` of `line`, whose two keys before it were typed once
// and right: the pair of the key before and the key, and the piece of up to three keys.
std::pair<std::u16string, std::u16string> DrillLines(const std::u16string& line, std::size_t at) {
    const std::u16string second(1, line[at - 2]), previous(1, line[at - 1]), symbol(1, line[at]);
    std::u16string piece = second == previous   ? previous + symbol
                           : previous == symbol ? second + previous
                                                : second + previous + symbol;
    return {Repeat(previous + symbol, 8), Repeat(piece, 5)};
}

TEST_F(MeasuredLesson, ErrorsAndPausesDrillTheirKeysAndAFastCleanLinePasses) {
    Trainer trainer(session);
    const auto lines = trainer.LessonLines("1", "lesson2");
    ASSERT_GE(lines.size(), 2u);
    const std::u16string line = lines[0];

    // Five keys of distinct characters, far enough apart that each one's two keys before it
    // are plain right keys: two are mistyped, three are typed after a long pause. None shares
    // the character of line[1], which the command keys sent before it make slow as well, nor
    // of a key that follows a sign: xdotool may take its time over a sign's keysym. None
    // follows a space: its pair line would hold only eight glyphs, too few for the check that
    // typing it leaves one glyph bright.
    std::vector<std::size_t> keys;
    std::set<char16_t> used = {line.at(1)};
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i - 1] != u' ' && !std::iswalpha(line[i - 1])) used.insert(line[i]);
    for (std::size_t i = 2; i < line.size() && keys.size() < 5; ++i) {
        if (line[i] == u' ' || line[i - 1] == u' ' || used.count(line[i]) ||
            (!keys.empty() && i < keys.back() + 3))
            continue;
        keys.push_back(i);
        used.insert(line[i]);
    }
    ASSERT_EQ(keys.size(), 5u) << "line 0 of lesson2 is too plain for this case";
    const std::size_t firstError = keys[0], secondError = keys[2];
    const std::map<std::size_t, int> pauseMs = {{keys[3], 4000}, {keys[1], 3200}, {keys[4], 2500}};

    ASSERT_TRUE(trainer.Start());
    trainer.MenuItem('l', 1);  // "2 Home Row - improving"
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 2 - home row"),
              "Orvanta Tavrin : Lesson 2 - home row");
    const QImage lesson = session.SettledScreenshot();
    const auto band = LineBand(lesson);
    ASSERT_TRUE(band);
    SaveScreenshot(lesson, "lesson.png");

    // Slowly, well under the 75 symbols a minute the lesson asks for.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i == 1) {
            // Keys the frame takes as commands without a handler: none may count as a key.
            trainer.Key("ctrl+c ctrl+v ctrl+z ctrl+x F6 F9 F11 shift+F6 alt+BackSpace", 30);
        }
        if (pauseMs.count(i)) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs.at(i)));
        if (i == firstError || i == secondError) trainer.Type(line[i] == u'q' ? u"z" : u"q");
        trainer.Type(line.substr(i, 1));
        std::this_thread::sleep_for(600ms);
    }

    const QImage result = session.SettledScreenshot();
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin"), "Orvanta Tavrin");
    EXPECT_EQ(CountColour(result, kBright, *band), 0) << "the exercise line is gone";
    EXPECT_EQ(CountColour(result, kRim, *band), 0) << "and so is its box";
    const Region above = {0, 0, result.width(), band->top};
    const auto box = Bounds(result, kRim, above);
    ASSERT_TRUE(box) << "no result box above the line's place";
    // The three figures and "Press any key..." as four rows of text inside the box (a stray
    // pixel row of smoothing is no row of text).
    std::string rows;
    int textRows = 0;
    for (const auto& [top, bottom] :
         RowBands(result, kBright, {box->left, box->top, box->right, box->bottom})) {
        rows += std::to_string(top) + "-" + std::to_string(bottom) + " ";
        textRows += bottom - top >= 6;
    }
    EXPECT_EQ(textRows, 4) << rows;
    SaveScreenshot(result, "result-screen.png");

    // The next key is not judged: it starts the correcting lines, errors first, then the keys
    // typed slowest.
    trainer.Type(u" ");
    std::vector<std::u16string> expected;
    for (std::size_t at : {firstError, secondError, keys[3], keys[1], keys[4]}) {
        const auto [pair, triple] = DrillLines(line, at);
        expected.push_back(pair);
        expected.push_back(triple);
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_TRUE(TypesAsExpected(trainer, *band, expected[i])) << "correcting line " << i;

    // Then the next measured line; typed fast, the average over both lines passes.
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 2 - home row"),
              "Orvanta Tavrin : Lesson 2 - home row");
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[1]));
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin"), "Orvanta Tavrin") << "a result screen";
    trainer.Type(u"x");
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 3 - top row"),
              "Orvanta Tavrin : Lesson 3 - top row");
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.Dword(AccountKey(), u"LevelId"), 2u);
}

}  // namespace
