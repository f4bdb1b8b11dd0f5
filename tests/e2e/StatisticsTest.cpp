// The statistics window of the real program: a measured line typed with one wrong key, the
// window opened with F5, its heat map read back from the screen, the export written through the
// window's save dialog, and the history found again after a restart.
#include <chrono>
#include <cwctype>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "display/HeatMap.h"
#include "display/KeyCap.h"
#include "display/Keyboard.h"
#include "display/TextFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/e2e/E2e.h"

using namespace std::chrono_literals;

namespace {

using Statistics = E2e;

constexpr Rgb kSpaceRim = {0, 150, 0};
constexpr Rgb kNoErrors = {0, 110, 0};     // the heat map's low end
constexpr Rgb kMostErrors = {230, 30, 0};  // and its high end
constexpr Rgb kUnfilled = {0, 0, 0};

bool Near(QRgb pixel, Rgb colour) {
    return std::abs(qRed(pixel) - colour.r) <= 3 && std::abs(qGreen(pixel) - colour.g) <= 3 &&
           std::abs(qBlue(pixel) - colour.b) <= 3;
}

std::string Name(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::optional<Region> AwaitWindow(Trainer& trainer, const std::string& name) {
    for (int i = 0; i < 300; ++i) {
        const std::string found = trainer.FindWindows(name);
        if (!found.empty()) {
            if (auto region = trainer.WindowRegion(found.substr(0, found.find('\n'))))
                return region;
        }
        std::this_thread::sleep_for(30ms);
    }
    return std::nullopt;
}

void Focus(Trainer& trainer, const std::string& name) {
    const std::string found = trainer.FindWindows(name);
    if (!found.empty())
        trainer.Tool({"xdotool", "windowfocus", "--sync", found.substr(0, found.find('\n'))});
}

// Each key of the heat map on the screen as the colour it is filled with, against what the line
// typed should give it: the mistyped key the most errors, the other keys of the line none, every
// other key unfilled. The keyboard is found by its space bar's rim inside the window.
::testing::AssertionResult HeatMapShows(const QImage& screen, Region window, const KeyRows& rows,
                                        const std::u16string& line, char16_t mistyped) {
    // The rim's top: the first row with a long run of its colour (the keys' smoothed edges
    // hold short ones), as wide on either side of the bar's middle.
    int top = -1, left = -1, right = -1;
    for (int y = window.top; y < window.bottom && top < 0; ++y) {
        for (int x = window.left, run = 0; x < window.right; ++x) {
            run = Near(screen.pixel(x, y), kSpaceRim) ? run + 1 : 0;
            if (run >= 150) top = y, left = x - run + 1, right = x;
        }
    }
    if (top < 0) return ::testing::AssertionFailure() << "no space bar in the window";
    const KeyboardLayout layout = LayOutKeyboard(rows, {1000, 600});
    const int dx = (left + right + 1) / 2 - int(layout.spaceBar.x + layout.spaceBar.width / 2);
    const int dy = top - int(layout.spaceBar.y - 2);

    std::string wrong;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const std::u16string keys = rows[i][j].unshifted + rows[i][j].shifted;
            Rgb expected = kUnfilled;
            for (char16_t c : keys)
                if (line.find(c) != std::u16string::npos) expected = kNoErrors;
            if (keys.find(mistyped) != std::u16string::npos) expected = kMostErrors;
            // Below the upper label and left of the lower one.
            const Rect& square = layout.keys[i][j];
            const int x = square.x + dx + 12, y = square.y + dy + 38;
            const QRgb seen = screen.pixel(x, y);
            if (!Near(seen, expected))
                wrong += " key " + Utf8(keys) + " at " + std::to_string(x) + "," +
                         std::to_string(y) + " is " +
                         Name({qRed(seen), qGreen(seen), qBlue(seen)}) + ", not " + Name(expected) +
                         ";";
        }
    }
    if (!wrong.empty())
        return ::testing::AssertionFailure()
               << "space bar's rim from " << left << "," << top << " to " << right << ":" << wrong;
    return ::testing::AssertionSuccess();
}

std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string row; std::getline(in, row);) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        lines.push_back(row);
    }
    return lines;
}

TEST_F(Statistics, AMistypedKeyIsFilledExportedAndStillThereAfterARestart) {
    Trainer trainer(session);
    const std::u16string line = trainer.LessonLines("1", "lesson2").at(0);
    const KeyRows rows =
        BuildKeyRows(DecodeLines(ReadWholeFile(trainer.Bin() / "1" / "Keys.txt").bytes));
    ASSERT_EQ(rows.size(), 4u);
    // A letter inside a word is mistyped as a letter the line does not hold.
    std::size_t at = 2;
    while (at < line.size() && !(std::iswalpha(line[at]) && line[at - 1] != u' ')) ++at;
    ASSERT_LT(at, line.size());
    char16_t instead = 0;
    for (char16_t c : std::u16string(u"qzxvbnmwy"))
        if (line.find(c) == std::u16string::npos &&
            line.find(char16_t(c - u'a' + u'A')) == std::u16string::npos) {
            instead = c;
            break;
        }
    ASSERT_NE(instead, 0);

    ASSERT_TRUE(trainer.Start());
    trainer.MenuItem('l', 1);  // "2 Home Row - improving", measured
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 2 - home row"),
              "Orvanta Tavrin : Lesson 2 - home row");
    trainer.Type(line.substr(0, at));
    trainer.Type(std::u16string(1, instead));
    trainer.Type(line.substr(at));
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin"), "Orvanta Tavrin") << "no result screen";

    trainer.Key("F5");
    auto window = AwaitWindow(trainer, "Statistics");
    ASSERT_TRUE(window) << "F5 opened no statistics window";
    QImage shown = session.SettledScreenshot();
    EXPECT_TRUE(HeatMapShows(shown, *window, rows, line, line[at]));
    SaveScreenshot(shown, "statistics.png", *window);

    // Export, with the file named in the save dialog.
    const std::filesystem::path exported = trainer.Root() / "export.csv";
    Focus(trainer, "Statistics");
    trainer.Key("alt+e");
    ASSERT_TRUE(AwaitWindow(trainer, "Export History")) << "no save dialog";
    Focus(trainer, "Export History");
    trainer.Key("ctrl+a");
    trainer.Type(FromUtf8(exported.string()));
    trainer.Key("Return");
    const std::filesystem::path keys = trainer.Root() / "export-keys.csv";
    for (int i = 0; i < 200 && !std::filesystem::exists(keys); ++i)
        std::this_thread::sleep_for(30ms);

    const std::vector<std::string> lineRows = FileLines(exported);
    ASSERT_EQ(lineRows.size(), 2u);
    EXPECT_EQ(lineRows[0],
              "line_no,session,ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,"
              "line_speed,average_speed");
    EXPECT_NE(lineRows[1].find(",1,1,Lesson 2 - home row,measured," + Utf8(line) + "," +
                               std::to_string(line.size()) + ",1,"),
              std::string::npos)
        << lineRows[1];
    EXPECT_NE(lineRows[1].back(), ',') << "a measured line has its speeds";
    const std::vector<std::string> keyRows = FileLines(keys);
    ASSERT_EQ(keyRows.size(), line.size() + 2) << "the header, every key and the wrong one";
    EXPECT_EQ(keyRows[0],
              "ended_utc,layout,entry,line_no,position,expected,typed,interval_ms,correct");
    const std::string wrongKey = ",1,1,1," + std::to_string(at + 1) + "," +
                                 Utf8(line.substr(at, 1)) + "," + Utf8(std::u16string(1, instead)) +
                                 ",";
    EXPECT_NE(keyRows[at + 1].find(wrongKey), std::string::npos) << keyRows[at + 1];
    EXPECT_EQ(keyRows[at + 1].back(), '0');
    EXPECT_EQ(keyRows[at + 2].back(), '1') << "the right key after it";

    Focus(trainer, "Statistics");
    trainer.Key("Escape");
    for (int i = 0; i < 100 && !trainer.FindWindows("Statistics").empty(); ++i)
        std::this_thread::sleep_for(30ms);
    EXPECT_EQ(trainer.FindWindows("Statistics"), "") << "Escape closes the window";
    ASSERT_EQ(trainer.Exit(), std::optional<int>(1));

    // A new run: the history of the last one is there.
    ASSERT_TRUE(trainer.Start());
    trainer.Key("F5");
    window = AwaitWindow(trainer, "Statistics");
    ASSERT_TRUE(window);
    EXPECT_TRUE(HeatMapShows(session.SettledScreenshot(), *window, rows, line, line[at]));
    Focus(trainer, "Statistics");
    trainer.Key("Escape");
    for (int i = 0; i < 100 && !trainer.FindWindows("Statistics").empty(); ++i)
        std::this_thread::sleep_for(30ms);
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
}

}  // namespace
