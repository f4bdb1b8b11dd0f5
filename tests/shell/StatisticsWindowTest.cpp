// The statistics window on Qt's offscreen platform, over a history on a real file and the
// shipped layouts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "display/Keyboard.h"
#include "history/HistoryCsv.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/qt/QtViewWindow.h"
#include "platform/sqlite/HistoryStore.h"
#include "shell/CalendarView.h"
#include "shell/CommandIds.h"
#include "shell/FrameSettings.h"
#include "shell/InterfaceTranslation.h"
#include "shell/MainFrame.h"
#include "shell/SpeedChartView.h"
#include "shell/StatisticsExport.h"
#include "shell/StatisticsText.h"
#include "shell/StatisticsWindow.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace fs = std::filesystem;

namespace {

// Drives the statistics window and the main frame that owns it through typed lines made up here,
// and checks the texts, lists, chart and exported files that come out. Most cases append lines
// through the fixture's own store connection, then open a window that is given only the file's
// path, pick a period and a layout, and compare what it shows with figures worked out by hand from
// the keystrokes. Cases with modal boxes answer them from a timer, and exports are awaited by
// running the event loop. Times are counted back from one instant per test, so that periods and
// days come out right whenever the tests run.
constexpr std::int64_t kDayMs = 86400000;
// The session MakeWindow() gives its windows. Lines appended under any other number, such as 1000,
// belong to earlier runs and must stay out of Period::Session.
constexpr std::int64_t kThisSession = 5000;

// `typed` is the line as typed: "x>f" is an x typed where f was expected; each key 200 ms after
// the one before, the first after 1500.
FinishedLine Typed(std::int64_t ended, const std::u16string& layout, const std::u16string& text,
                   const std::vector<std::u16string>& keys, int entry = 1) {
    // The result figures are the same for every line, whatever its keys, so a test of speeds or
    // accuracy cannot tell lines apart by them. An empty `keys` gives a line without keystrokes,
    // which is enough where only the choice of lines matters.
    FinishedLine line;
    line.endedUtcMs = ended;
    line.layout = layout;
    line.entry = entry;
    line.title = u"Lesson 2 - home row";
    line.mode = LineMode::Measured;
    line.text = text;
    for (const std::u16string& key : keys) {
        // Only a three-character entry with '>' in the middle is a mistake: "d>f" is stored as
        // expected f, typed d, wrong, while "f" is expected f, typed f, right. The interval is
        // 1500 for the first key, so a statistic that wrongly counted it would stand out from the
        // 200s.
        const bool wrong = key.size() == 3 && key[1] == u'>';
        line.keys.push_back(
            {wrong ? key[2] : key[0], key[0], line.keys.empty() ? 1500 : 200, !wrong});
    }
    line.result = LineResultFigures{120, 110, 0};
    return line;
}

// Calls `start`, which starts an export, and waits for the export's end: true when both files
// were written.
bool Exported(StatisticsWindow& window, const std::function<bool()>& start) {
    // Stays empty until the callback runs, so that "not ended yet" differs from "ended without
    // writing".
    std::optional<bool> ended;
    window.SetOnExported([&](bool written) { ended = written; });
    // When `start` refuses, the && skips the wait and the result is false at once. Otherwise the
    // wait runs the event loop for up to 30 seconds, and a timeout counts as a failure too.
    const bool started = start() && QTest::qWaitFor([&] { return ended.has_value(); }, 30000);
    // The callback holds a reference to the local `ended`, so it is taken away before this
    // function returns; the window lives on and may export again.
    window.SetOnExported(nullptr);
    return started && ended.value_or(false);
}

// Sorted, because a directory is listed in no fixed order and the tests compare the whole list.
// Folders, pipes and temporary files are listed too, which is how a leftover is noticed.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The frame asks its shell for nothing in these cases.
struct NoShell : Shell {
    bool Open(const std::string&) override { return false; }
    std::optional<std::string> BrowseForFolder(const std::u16string&, const std::string&) override {
        return std::nullopt;
    }
};

// Each test gets a new history file, and `store` is the test's own connection to it. Windows are
// handed the path instead, so what they read or clear is checked from outside them.
class StatisticsWindowTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can use
    // `store` without asking whether it was opened.
    void SetUp() override {
        if (!fs::exists(fs::path(OT_PROGRAM_DIR) / "1" / "Keys.txt"))
            GTEST_SKIP() << "the layouts are not beside " << OT_PROGRAM_DIR;
        path = dir.File("history.sqlite3");
        HistoryStore::Status status;
        std::string message;
        store = HistoryStore::Open(path, status, message);
        ASSERT_TRUE(store) << message;
    }
    // Also notes the text under the end time and layout, for Texts(). Two lines with the same end
    // time and layout would share one entry, so the tests give their lines different times. The
    // function returns nothing because ASSERT_TRUE needs that.
    void Append(const FinishedLine& line, std::int64_t session) {
        ASSERT_TRUE(store->Append(line, session));
        texts[{line.endedUtcMs, line.layout}] = line.text;
    }
    // Returns only after the window is exposed, so that its widgets have been laid out before a
    // test points at them. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    std::unique_ptr<StatisticsWindow> MakeWindow() {
        auto window =
            std::make_unique<StatisticsWindow>(HistorySource{path, kThisSession, nullptr},
                                               fs::path(std::string(OT_PROGRAM_DIR) + "/"));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // The texts the lines were appended with: the window keeps none.
    std::string Texts(const std::vector<RecordedLine>& lines) {
        std::string out;
        for (const RecordedLine& r : lines) {
            // A line that did not go through Append() finds no entry here and adds an empty text.
            // The order is that of `lines`, so comparing the result checks the sorting as well as
            // the choice.
            const std::u16string& text = texts[{r.line.endedUtcMs, r.line.layout}];
            out += (out.empty() ? "" : " ") + std::string(text.begin(), text.end());
        }
        return out;
    }
    std::map<std::pair<std::int64_t, std::u16string>, std::u16string> texts;

    TempHive hive;
    TempDir dir;
    std::string path;
    // Declared after `dir` and therefore destroyed before it, so the connection is closed while
    // the folder object still exists.
    std::unique_ptr<HistoryStore> store;
    // Read once per test, so that every offset in it is counted from the same instant.
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
};

// Lines of two layouts and two sessions lie on either side of each limit: 40 days falls outside
// thirty, 10 outside seven, and 3 inside both. The layout "0" lines sit among them, so a period
// that ignored the layout would show extra words.
TEST_F(StatisticsWindowTest, EachPeriodShowsItsLinesOfTheLayoutInUse) {
    Append(Typed(now - 40 * kDayMs, u"1", u"forty", {}), 1000);
    Append(Typed(now - 10 * kDayMs, u"1", u"ten", {}), 1000);
    Append(Typed(now - 3 * kDayMs, u"1", u"three", {}), 1000);
    Append(Typed(now - 3 * kDayMs, u"0", u"dvorak", {}), 1000);
    Append(Typed(now - 60000, u"1", u"now", {}), kThisSession);
    Append(Typed(now - 30000, u"0", u"other", {}), kThisSession);
    struct Case {
        Period period;
        std::u16string layout;
        const char* shown;
    };
    const Case cases[] = {
        {Period::Session, u"1", "now"},
        {Period::SevenDays, u"1", "three now"},
        {Period::ThirtyDays, u"1", "ten three now"},
        {Period::All, u"1", "forty ten three now"},
        {Period::All, u"0", "dvorak other"},
        {Period::Session, u"0", "other"},
    };
    // One window goes through all the cases, so each choice must replace the lines of the one
    // before rather than add to them.
    const auto window = MakeWindow();
    for (const Case& c : cases) {
        window->SetPeriod(c.period);
        window->ShowLayout(c.layout, 1);
        EXPECT_EQ(Texts(window->Lines()), c.shown)
            << int(c.period) << " layout " << char(c.layout[0]);
    }

    // A run that keeps no history has no session of its own: none of the lines is its.
    StatisticsHistory noSession({path, 0, nullptr});
    // The same `lines` is passed to each call below, so the zero expected for the missing file
    // also shows that the four lines chosen before it are dropped.
    ChosenLines lines;
    std::string message;
    ASSERT_TRUE(noSession.Choose({u"1", Period::Session, 0, now}, lines, message));
    EXPECT_EQ(lines.size(), 0u);
    ASSERT_TRUE(noSession.Choose({u"1", Period::All, 0, now}, lines, message));
    EXPECT_EQ(lines.size(), 4u);
    // No file yet is an empty history, not a failure.
    StatisticsHistory missing({dir.File("none.sqlite3"), 1, nullptr});
    EXPECT_TRUE(missing.Choose({u"1", Period::All, 1, now}, lines, message));
    EXPECT_EQ(lines.size(), 0u);
    EXPECT_FALSE(fs::exists(dir.File("none.sqlite3")));
}

TEST_F(StatisticsWindowTest, AHistoryThatCannotBeReadIsSaidAndShowsNothing) {
    // The connection is closed first, so that nothing holds the file while it is replaced by bytes
    // that are no database.
    store.reset();
    ASSERT_TRUE(fs::remove(path));
    dir.Write("history.sqlite3", std::string(4096, 'x'));
    const auto window = MakeWindow();
    window->ShowLayout(u"1", 1);
    // The window must still open and answer: the failure shows as an empty choice and a notice
    // naming the file.
    EXPECT_EQ(window->Lines().size(), 0u);
    EXPECT_NE(window->NoticeText().toStdString().find("history.sqlite3"), std::string::npos)
        << window->NoticeText().toStdString();
    // Reading never writes: the file is left as it was found.
    EXPECT_EQ(ReadFileBytes(path), std::string(4096, 'x'));
}

// What the window says of a history it cannot read or clear: in English the file's name and what
// is wrong, and in another language each message translated whole, the name put where the
// translation puts it.
TEST_F(StatisticsWindowTest, AHistoryItCannotUseIsToldWholeInEitherLanguage) {
    // A file of plain x's has no SQLite header, so it is refused as foreign, whether it is to be
    // read or cleared.
    const std::string foreign = dir.Write("foreign.sqlite3", std::string(4096, 'x'));
    const std::string cut = dir.File("cut.sqlite3");
    // A history that opened, then lost its second half under the reader.
    const auto makeCut = [&] {
        // Starts from nothing each time, since the pass before left the file cut in half; removing
        // a file that is not there is no error. The 300 lines of 50 keys make it large enough for
        // the half that is cut off to hold needed data, and `other` closes its connection when the
        // lambda ends.
        fs::remove(cut);
        HistoryStore::Status status;
        std::string message;
        const auto other = HistoryStore::Open(cut, status, message);
        ASSERT_TRUE(other) << message;
        const std::u16string text(50, u'f');
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(other->Append(
                Typed(now - i, u"1", text, std::vector<std::u16string>(50, u"f")), 1));
    };
    // "%1: %2" is translated with its parts swapped. The foreign file's message therefore becomes
    // "FOREIGN @ <path>", which code that merely joined the path, a colon and the reason could not
    // produce. A text outside the table comes back in English and would show up in the comparison.
    const auto translate = [](const char*, std::u16string_view english) -> std::u16string {
        const std::pair<std::u16string_view, std::u16string_view> table[] = {
            {u"%1: %2", u"%2 @ %1"},
            {u"the history file is not a typing history", u"FOREIGN"},
            {u"%1: the history could not be read", u"UNREADABLE: %1"},
            {u"no home folder, so no history file", u"NO HOME"},
        };
        for (const auto& [from, to] : table)
            if (english == from) return std::u16string(to);
        return std::u16string(english);
    };
    struct Case {
        std::string path;
        bool clear;  // else a reading
        std::string english, translated;
    };
    const Case cases[] = {
        {foreign, false, foreign + ": the history file is not a typing history",
         "FOREIGN @ " + foreign},
        {foreign, true, foreign + ": the history file is not a typing history",
         "FOREIGN @ " + foreign},
        {cut, false, cut + ": the history could not be read", "UNREADABLE: " + cut},
        {"", false, "no home folder, so no history file", "NO HOME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.clear ? " cleared" : " read"));
        for (const bool translated : {false, true}) {
            TranslateFunction before;
            // SetTranslateFunction() returns the function it replaces, which is put back once the
            // message has been made. The translation has to be in place before the history is
            // used, because the messages are texts by the time they come back.
            if (translated) before = SetTranslateFunction(translate);
            StatisticsHistory history({c.path, 1, nullptr});
            ChosenLines lines;
            std::string message;
            if (c.path == cut) {
                makeCut();
                // The first reading must succeed, so that the failure after the cut comes from
                // reading a history already in use and not from opening a damaged file. The very
                // same choice is then asked for again.
                ASSERT_TRUE(history.Choose({u"1", Period::All, 1, now}, lines, message)) << message;
                fs::resize_file(cut, fs::file_size(cut) / 2);
            }
            // Both ways report through the same `message`, so reading and clearing a foreign file
            // must word the failure alike.
            const bool ok = c.clear ? history.Clear(message)
                                    : history.Choose({u"1", Period::All, 1, now}, lines, message);
            if (translated) SetTranslateFunction(std::move(before));
            EXPECT_FALSE(ok);
            EXPECT_EQ(message, translated ? c.translated : c.english);
        }
    }
}

TEST_F(StatisticsWindowTest, HoveringAKeyShowsItsFigures) {
    // f typed three times, once with a d in its place; j twice; the first key of a line is
    // never timed.
    Append(Typed(now - 1000, u"1", u"fjff", {u"f", u"j", u"d>f", u"f", u"f"}), kThisSession);
    Append(Typed(now - 500, u"1", u"j", {u"j"}), kThisSession);
    const auto window = MakeWindow();
    window->SetPeriod(Period::All);
    window->ShowLayout(u"1", 1);

    HeatMapView& map = window->HeatMap();
    // The test lays the keyboard out with the same function and the map's own size, so its key
    // centres match the drawing as long as the map is not scaled down. For a scaled one,
    // DrawnSize() and Scale() are needed, as in the test of the small map.
    const KeyboardLayout layout = LayOutKeyboard(map.Keys(), {map.width(), map.height()});
    // Finds a key by the character it gives without Shift, row by row. A key that is missing fails
    // the test and yields the point 0,0, so the case goes on to a comparison instead of stopping
    // the run.
    const auto centre = [&](char16_t c) {
        for (std::size_t i = 0; i < map.Keys().size(); ++i)
            for (std::size_t j = 0; j < map.Keys()[i].size(); ++j)
                if (map.Keys()[i][j].unshifted == std::u16string(1, c))
                    return QPoint(layout.keys[i][j].x + layout.keys[i][j].width / 2,
                                  layout.keys[i][j].y + layout.keys[i][j].height / 2);
        ADD_FAILURE() << "no key " << char(c);
        return QPoint();
    };
    struct Case {
        char16_t key;
        const char* shown;
    };
    // f was due four times and missed once, which makes 1 / 4 = 25.0 %, and the d typed for it is
    // listed as the mistake. j was typed once at 200 ms and once as the first key of a line; the
    // 1500 of that one is left out, so both its median and its 90th percentile stay at 200.
    const Case cases[] = {
        {u'f',
         "f F: typed 4, wrong 1 (25.0 %); median 200 ms, 90th percentile 200 ms; "
         "typed instead: d (1)"},
        {u'j', "j J: typed 2, wrong 0 (0.0 %); median 200 ms, 90th percentile 200 ms"},
        {u'q', "q Q: never typed"},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(&map, centre(c.key));
        EXPECT_EQ(window->HoverText().toStdString(), c.shown) << char(c.key);
    }
    // Off the keys, the prompt comes back.
    QTest::mouseMove(&map, QPoint(2, 2));
    EXPECT_EQ(window->HoverText().toStdString(), "Point at a key to see its figures.");
}

// What a screen reader gets of the heat map: its name, the five weakest keys as its
// description, and each key the arrow keys move to in its name and in the hovered-key line.
TEST_F(StatisticsWindowTest, TheHeatMapIsSummedUpAndWalkedWithTheArrowKeys) {
    // Mistakes per key: a 2 of 3, s 1 of 2, f 1 of 2, g 1 of 4, h 1 of 5, and with the nine j's
    // added below, j 1 of 10. At 10 % j is the sixth and drops off the list of five.
    std::vector<std::u16string> keys = {u"x>a", u"x>a", u"a", u"x>s", u"s",  u"x>f",
                                        u"f",   u"x>g", u"g", u"g",   u"g",  u"x>h",
                                        u"h",   u"h",   u"h", u"h",   u"x>j"};
    for (int i = 0; i < 9; ++i) keys.push_back(u"j");
    Append(Typed(now - 1000, u"1", u"asfghj", keys), kThisSession);
    const auto window = MakeWindow();
    window->SetPeriod(Period::All);
    window->ShowLayout(u"1", 1);
    HeatMapView& map = window->HeatMap();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&map)->role(), QAccessible::Chart);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window->Chart())->role(), QAccessible::Chart);
    EXPECT_EQ(map.accessibleName(), "Heat map of the keys");
    // Six keys were mistyped; the five weakest, of equal rates the more often typed first.
    EXPECT_EQ(map.accessibleDescription(),
              "Weakest keys by error rate: a A 66.7 %, s S 50.0 %, f F 50.0 %, g G 25.0 %, "
              "h H 20.0 %.");
    // Every timed key has a median of 200 ms, so the counts decide the order: j with 10
    // keystrokes, then h 5, g 4, a 3 and s 2. j, left out of the error list, now comes first.
    window->SetHeatFigure(HeatFigure::MedianInterval);
    EXPECT_EQ(map.accessibleDescription(),
              "Slowest keys by median interval: j J 200 ms, h H 200 ms, g G 200 ms, "
              "a A 200 ms, s S 200 ms.");
    window->SetHeatFigure(HeatFigure::ErrorRate);

    map.setFocus();
    // Focus arrives through the event loop, so it is waited for before keys are sent to the map.
    ASSERT_TRUE(QTest::qWaitFor([&] { return map.hasFocus(); }));
    // Another layout, never typed on: the map shows no keyboard, and no arrow finds a key.
    window->ShowLayout(u"0", 1);
    QTest::keyClick(&map, Qt::Key_Right);
    EXPECT_EQ(window->HoverText().toStdString(), "Point at a key to see its figures.");
    window->ShowLayout(u"1", 1);
    // The first arrow takes the first key; down twice from the number row is the home row.
    QTest::keyClick(&map, Qt::Key_Right);
    EXPECT_EQ(window->HoverText().toStdString(), "` ~: never typed");
    QTest::keyClick(&map, Qt::Key_Down);
    QTest::keyClick(&map, Qt::Key_Down);
    EXPECT_TRUE(window->HoverText().startsWith("a A: typed 3, wrong 2 (66.7 %)"))
        << window->HoverText().toStdString();
    // The key reached is added to the map's name, so that the name changes with each step and a
    // screen reader has something new to read.
    EXPECT_EQ(map.accessibleName(), "Heat map of the keys: " + window->HoverText());
    // The walk goes from a to its right neighbour s, the second key of the home row, and then up
    // to w, the second of the row above. Only the start of each text is compared, as the point
    // here is which key was reached.
    QTest::keyClick(&map, Qt::Key_Right);
    EXPECT_TRUE(window->HoverText().startsWith("s S: typed 2, wrong 1 (50.0 %)"))
        << window->HoverText().toStdString();
    QTest::keyClick(&map, Qt::Key_Up);
    EXPECT_EQ(window->HoverText().toStdString().substr(0, 4), "w W:");
}

// On the German keyboard an AltGr character counts for its key, and a letter made with a dead
// key for the dead key and for the letter's key.
TEST_F(StatisticsWindowTest, AKeysFiguresCountItsAltGrAndDeadKeyCharacters) {
    Append(Typed(now - 1000, u"3", u"[\u00ea\u20ac", {u"[", u"\u00ea", u"\u20ac"}), kThisSession);
    const auto window = MakeWindow();
    window->SetPeriod(Period::All);
    window->ShowLayout(u"3", 1);

    HeatMapView& map = window->HeatMap();
    const KeyboardLayout layout = LayOutKeyboard(map.Keys(), {map.width(), map.height()});
    // Takes a string, since a key's unshifted character is kept as one, and compares it whole.
    const auto centre = [&](const std::u16string& unshifted) {
        for (std::size_t i = 0; i < map.Keys().size(); ++i)
            for (std::size_t j = 0; j < map.Keys()[i].size(); ++j)
                if (map.Keys()[i][j].unshifted == unshifted)
                    return QPoint(layout.keys[i][j].x + layout.keys[i][j].width / 2,
                                  layout.keys[i][j].y + layout.keys[i][j].height / 2);
        ADD_FAILURE() << "no key " << ToUtf8(unshifted);
        return QPoint();
    };
    struct Case {
        std::u16string key;
        const char* shown;
    };
    const Case cases[] = {
        {u"8", "8 ( [: typed 1, wrong 0 (0.0 %)"},
        {u"^", "^ \u00b0: typed 1, wrong 0 (0.0 %); median 200 ms, 90th percentile 200 ms"},
        {u"e", "e E \u20ac: typed 2, wrong 0 (0.0 %); median 200 ms, 90th percentile 200 ms"},
        {u"u", "u U: never typed"},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(&map, centre(c.key));
        EXPECT_EQ(window->HoverText().toStdString(), c.shown) << ToUtf8(c.key);
    }
}

TEST(StatisticsText, NamesAndFiguresAsTheLearnerReadsThem) {
    // The expected texts hold "1,234" and "97.2", whose separators come from the default locale.
    // It is set for the whole process, so the result does not depend on the machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        QString shown, expected;
    };
    KeyFigures never;
    // Typed once, wrongly, and never timed: the text must leave out the median and still name what
    // was typed instead, with the control character shown as "Backspace".
    KeyFigures untimed;
    untimed.typed = 1;
    untimed.errors = 1;
    untimed.typedInstead = {{u'\b', 1}};
    KeyFigures untimedRight;
    untimedRight.typed = 2;
    Totals totals;
    // 3 hours, 5 minutes and 59 seconds are shown as "3 h 05 min": the rest is cut off, not
    // rounded up, just as 45999 ms is "45 s". The minutes get two digits once there are hours.
    totals.typingMs = 3 * 3600000 + 5 * 60000 + 59000;
    totals.keys = 1234;
    // 1200 right keys of 1234 are 97.24 %, shown as 97.2 %. With the empty totals in the last case
    // there is nothing to divide by, and the accuracy is 0.0 %.
    totals.rightKeys = 1200;
    totals.lines = 40;
    totals.passedTests = {{20, u"Test - 100", 134}};
    const Case cases[] = {
        {StatisticsText::CharacterName(u' '), "Space"},
        {StatisticsText::CharacterName(u'\r'), "Enter"},
        {StatisticsText::CharacterName(u'\x01'), "U+0001"},
        {StatisticsText::CharacterName(u'\u00e9'), "\u00e9"},
        {StatisticsText::KeyName(u"1!"), "1 !"},
        {StatisticsText::KeyName(u" "), "Space"},
        {StatisticsText::KeyFiguresText(u"aA", never), "a A: never typed"},
        {StatisticsText::KeyFiguresText(u"aA", untimedRight), "a A: typed 2, wrong 0 (0.0 %)"},
        {StatisticsText::KeyFiguresText(u"aA", untimed),
         "a A: typed 1, wrong 1 (100.0 %); typed instead: Backspace (1)"},
        {StatisticsText::ComboKeys(u"a b"), "a\u2423b"},
        {StatisticsText::Duration(45999), "45 s"},
        {StatisticsText::Duration(200000), "3 min 20 s"},
        {StatisticsText::Duration(totals.typingMs), "3 h 05 min"},
        {StatisticsText::TotalsText(totals),
         "Time spent typing: 3 h 05 min\nKeys: 1,234\nAccuracy: 97.2 %\nLines: 40\n\n"
         "Best line speed of each test passed:\nTest - 100: 134 symbols per minute"},
        {StatisticsText::TotalsText({}),
         "Time spent typing: 0 s\nKeys: 0\nAccuracy: 0.0 %\nLines: 0\n\nNo test passed in this "
         "period."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown.toStdString(), c.expected.toStdString());
}

TEST(StatisticsHeatMap, ErrorRatesRunFromNoneAndMediansFromTheLowest) {
    // Four kinds of key: one with mistakes and timings, one slow but faultless, one never typed,
    // and one only ever typed wrong. The last has a rate but no median, so the two plans leave
    // different keys without a figure.
    KeyFigures typed, slow, never, wrongOnly;
    typed.typed = 10, typed.errors = 1, typed.timed = 8, typed.medianMs = 150;
    slow.typed = 4, slow.errors = 0, slow.timed = 4, slow.medianMs = 420;
    wrongOnly.typed = 2, wrongOnly.errors = 2;
    const std::vector<KeyFigures> keys = {typed, slow, never, wrongOnly};

    const HeatPlan rates = PlanHeatMap(keys, HeatFigure::ErrorRate);
    // A figure that is missing differs from a figure of zero: the faultless key has 0.0, the one
    // never typed has none. The order of the figures is that of the keys passed in.
    EXPECT_EQ(rates.figures, (std::vector<std::optional<double>>{0.1, 0.0, std::nullopt, 1.0}));
    EXPECT_EQ(rates.scale.low, 0);
    EXPECT_EQ(rates.scale.high, 1.0);
    EXPECT_EQ(rates.scale.highText, u"100.0 %");

    // A key without a right keystroke has no interval to rank.
    const HeatPlan medians = PlanHeatMap(keys, HeatFigure::MedianInterval);
    EXPECT_EQ(medians.figures,
              (std::vector<std::optional<double>>{150.0, 420.0, std::nullopt, std::nullopt}));
    // The scale starts at the lowest median, 150, and not at zero; the keys without a median do
    // not pull it down.
    EXPECT_EQ(medians.scale.low, 150);
    EXPECT_EQ(medians.scale.high, 420);
    EXPECT_EQ(medians.scale.lowText + u" " + medians.scale.highText, u"150 ms 420 ms");
}

TEST_F(StatisticsWindowTest, TheChartIsPerLineForTheSessionWithTheEntrysRequiredSpeed) {
    Append(Typed(now - 3 * kDayMs, u"1", u"ff", {u"f", u"f"}, 21), 1000);
    Append(Typed(now - 2000, u"1", u"ff", {u"f", u"f"}, 21), kThisSession);
    Append(Typed(now - 1000, u"1", u"ff", {u"f", u"f"}, 1), kThisSession);
    const auto window = MakeWindow();
    struct Case {
        Period period;
        int entry;
        bool perLine;
        std::size_t points;
        std::optional<int> required;
    };
    // Entry -1 takes the lines of every entry and so has no required speed. Entry 21 has one line
    // in this session and another three days ago: one point for the session and two over the whole
    // history, where `perLine` is off. Entry 1 has a single line and a required speed of its own,
    // 75.
    const Case cases[] = {
        {Period::Session, -1, true, 2, std::nullopt},
        {Period::Session, 21, true, 1, 125},
        {Period::All, 21, false, 2, 125},
        {Period::All, 1, false, 1, 75},
    };
    for (const Case& c : cases) {
        window->SetPeriod(c.period);
        window->ShowLayout(u"1", c.entry);
        const SpeedChartData& data = window->Chart().Data();
        EXPECT_EQ(data.perLine, c.perLine) << c.entry;
        EXPECT_EQ(data.points.size(), c.points) << c.entry;
        EXPECT_EQ(data.requiredSpeed, c.required) << c.entry;
        // What a screen reader reads of it: the last point against the required speed.
        const QString last = QString::number(data.points.back().speed);
        EXPECT_EQ(window->Chart().accessibleDescription(),
                  c.required ? "Last speed: " + last + " symbols per minute; required: " +
                                   QString::number(*c.required) + "."
                             : "Last speed: " + last + " symbols per minute.")
            << c.entry;
    }
    EXPECT_EQ(window->Chart().accessibleName(), "Speed chart");
    window->SetPeriod(Period::Session);
    // No line was typed in entry 25, so the description falls back to the text the empty chart
    // shows.
    window->ShowLayout(u"1", 25);
    EXPECT_EQ(window->Chart().accessibleDescription(), SpeedChartView::EmptyText());
}

TEST_F(StatisticsWindowTest, ClearAsksOnceAndOnlyYesEmptiesTheHistory) {
    Append(Typed(now - 1000, u"1", u"ff", {u"f", u"f"}), kThisSession);
    const auto window = MakeWindow();
    window->SetPeriod(Period::All);
    window->ShowLayout(u"1", 1);
    ASSERT_EQ(window->Lines().size(), 1u);

    // No comes first, because the line it has to leave in place is what Yes then removes.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        std::vector<QString> asked;
        QTimer answering;
        answering.setInterval(20);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            // ClearHistory() does not return while its question is open, so the answer comes from
            // this timer, which keeps firing in the box's own event loop. Ticks before the box is
            // up find no modal widget and do nothing.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asked.push_back(box->text());
            box->button(answer)->click();
        });
        answering.start();
        window->ClearHistory();
        answering.stop();
        // Exactly one question per call: none would mean clearing unasked, two would mean asking
        // again after the answer.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].toStdString(),
                  "Remove every line and keystroke of the history, of every layout? This cannot "
                  "be undone.");
        // The store as another connection sees it.
        std::vector<RecordedLine> stored;
        // The empty filter reads the lines of every layout and session, through the test's
        // connection and not the window's, so the clearing must have reached the file.
        ASSERT_TRUE(store->Read({}, stored));
        EXPECT_EQ(stored.size(), answer == QMessageBox::Yes ? 0u : 1u);
        EXPECT_EQ(window->Lines().size(), stored.size());
    }
    EXPECT_EQ(window->NoticeText().toStdString(), "The history is empty now.");
}

TEST_F(StatisticsWindowTest, ExportWritesTheLinesAndTheKeysOfEveryLayout) {
    // The lines differ in layout and in session, and the window is set to show only the first. The
    // export must hold both all the same, as it does not follow the period or layout on show.
    Append(Typed(now - 2000, u"1", u"f", {u"d>f", u"f"}), kThisSession);
    Append(Typed(now - 1000, u"0", u"u", {u"u"}), 1000);
    const auto window = MakeWindow();
    window->SetPeriod(Period::Session);
    window->ShowLayout(u"1", 1);
    std::vector<RecordedLine> all;
    ASSERT_TRUE(store->Read({}, all));
    ASSERT_EQ(all.size(), 2u);

    ASSERT_TRUE(Exported(*window, [&] { return window->ExportTo(dir.File("out.csv")); }));
    EXPECT_EQ(ReadFileBytes(dir.File("out.csv")), LinesCsv(all));
    EXPECT_EQ(ReadFileBytes(dir.File("out-keys.csv")), KeysCsv(all));
    EXPECT_NE(window->NoticeText().indexOf(QStringLiteral("out-keys.csv")), -1);

    // A folder that is not there: said, and nothing half written.
    EXPECT_FALSE(Exported(*window, [&] { return window->ExportTo(dir.File("missing/out.csv")); }));
    EXPECT_EQ(window->NoticeText().toStdString(),
              dir.File("missing/out.csv") + " could not be written.");

    struct Case {
        const char* lines;
        const char* keys;
    };
    // A ".csv" at the end is replaced by "-keys.csv", whatever its case; any other name gets
    // "-keys.csv" added whole. In "a.csv.txt" the ".csv" is not at the end, so it stays.
    const Case cases[] = {{"/h/history.csv", "/h/history-keys.csv"},
                          {"/h/Year.CSV", "/h/Year-keys.csv"},
                          {"/h/history", "/h/history-keys.csv"},
                          {"/h/a.csv.txt", "/h/a.csv.txt-keys.csv"}};
    for (const Case& c : cases) EXPECT_EQ(KeysFileFor(c.lines), c.keys);
}

// The save dialog asks about the lines' file only; the keystrokes' file beside it is asked about
// here, once, and No leaves both files as they were.
TEST_F(StatisticsWindowTest, ExportAsksBeforeReplacingTheKeysFile) {
    Append(Typed(now - 1000, u"1", u"f", {u"f"}), kThisSession);
    const auto window = MakeWindow();
    std::vector<RecordedLine> all;
    ASSERT_TRUE(store->Read({}, all));
    struct Case {
        const char* name;
        bool keysThere;
        QMessageBox::StandardButton answer;
        bool written;
    };
    // The lines' file exists in each case and is never asked about here. Without a keys' file no
    // box may appear, so that case has no button to press.
    const Case cases[] = {
        {"no keys file", false, QMessageBox::NoButton, true},
        {"keys file, No", true, QMessageBox::No, false},
        {"keys file, Yes", true, QMessageBox::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        const std::string lines = out.Write("out.csv", "old lines");
        const std::string keys = out.File("out-keys.csv");
        if (c.keysThere) out.Write("out-keys.csv", "old keys");
        std::vector<QString> asked;
        QTimer answering;
        answering.setInterval(20);
        // The question is a modal box that holds up ExportAsking(), so it is answered from a
        // timer, as in the test of clearing.
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asked.push_back(box->text());
            box->button(c.answer)->click();
        });
        answering.start();
        EXPECT_EQ(Exported(*window, [&] { return window->ExportAsking(lines); }), c.written);
        answering.stop();
        if (c.keysThere) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].toStdString(), keys + " already exists. Replace it?");
        } else {
            EXPECT_TRUE(asked.empty());
        }
        // After No both files must keep their old bytes: the lines' file may not be replaced
        // before the question about its partner is settled. After Yes, or with no question, both
        // hold the new export.
        EXPECT_EQ(ReadFileBytes(lines), c.written ? LinesCsv(all) : "old lines");
        EXPECT_EQ(ReadFileBytes(keys), c.written ? KeysCsv(all) : "old keys");
    }
}

// The export runs beside the window, with a progress bar and a Cancel button; a cancelled one,
// and one whose window is closed, write nothing and leave no temporary file.
TEST_F(StatisticsWindowTest, ExportRunsBesideTheWindowAndACancelLeavesNothing) {
    // These go straight to the store and not through Append(), since the test compares whole files
    // and has no use for the texts.
    for (const FinishedLine& line : GenerateLines(7, 3000, now - 3000 * 1000, 1000))
        ASSERT_TRUE(store->Append(line, kThisSession));
    std::vector<RecordedLine> all;
    ASSERT_TRUE(store->Read({}, all));
    const auto window = MakeWindow();
    auto* progress = window->findChild<QProgressBar*>();
    // The window has no accessor for the button, so it is looked up by its label; a changed label
    // makes the assertion below fail.
    QPushButton* cancel = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Cancel Export")) cancel = button;
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(progress->isVisible());

    TempDir out;
    const std::string lines = out.Write("out.csv", "old lines");
    std::optional<bool> ended;
    window->SetOnExported([&](bool written) { ended = written; });
    // ExportTo() returns once the export has started, and the result comes later through the
    // callback. The event loop does not run again until the wait below, so these checks see the
    // window as the start left it.
    ASSERT_TRUE(window->ExportTo(lines));
    EXPECT_TRUE(window->Exporting());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(window->ExportTo(out.File("other.csv")));  // one at a time
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 30000));
    EXPECT_FALSE(*ended);
    EXPECT_FALSE(window->Exporting());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(window->NoticeText().toStdString(), "The export was cancelled; no file was written.");
    // Neither a keys' file nor a temporary one may be left beside the old lines, which must also
    // keep their content.
    EXPECT_EQ(Entries(out.Path()), std::vector<std::string>{"out.csv"});
    EXPECT_EQ(ReadFileBytes(lines), "old lines");

    {
        // The window is destroyed at the end of this block with its export just started. The
        // folder is looked at right afterwards, so the export must be over and tidied up by the
        // time the destructor returns.
        const auto closing = MakeWindow();
        ASSERT_TRUE(closing->ExportTo(out.File("new.csv")));
    }
    EXPECT_EQ(Entries(out.Path()), std::vector<std::string>{"out.csv"});

    // A named pipe that nothing reads is waited for, until the cancel.
    const std::string pipe = out.File("pipe.csv");
    // Opening a named pipe for writing blocks until something opens it for reading, which nothing
    // here does. That holds the export still for as long as the test wants, and the cancel has to
    // get through to it while it is blocked.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Emptied before each new export; otherwise the wait would be satisfied at once by the result
    // of the one before.
    ended.reset();
    ASSERT_TRUE(window->ExportTo(pipe));
    QTest::qWait(200);
    EXPECT_FALSE(ended.has_value());
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 30000));
    EXPECT_FALSE(*ended);
    EXPECT_EQ(window->NoticeText().toStdString(), "The export was cancelled; no file was written.");
    // The pipe itself stays, as it was there before the export. The test removes it, so that the
    // later listing shows only the two exported files.
    EXPECT_EQ(Entries(out.Path()), (std::vector<std::string>{"out.csv", "pipe.csv"}));
    fs::remove(pipe);

    ended.reset();
    // A cancelled export must not stand in the way of the next one from the same window.
    ASSERT_TRUE(window->ExportTo(lines));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 30000));
    EXPECT_TRUE(*ended);
    EXPECT_EQ(ReadFileBytes(lines), LinesCsv(all));
    EXPECT_EQ(ReadFileBytes(out.File("out-keys.csv")), KeysCsv(all));
    EXPECT_EQ(Entries(out.Path()), (std::vector<std::string>{"out-keys.csv", "out.csv"}));
    // `ended` was declared after `window` and is destroyed first, so the callback that refers to
    // it is removed before that.
    window->SetOnExported(nullptr);

    // The history itself is not written over, nor is a folder.
    ASSERT_FALSE(Exported(*window, [&] { return window->ExportTo(path); }));
    EXPECT_EQ(window->NoticeText().toStdString(),
              path + " was not written: it is the typing history or another database.");
    fs::create_directory(out.Path() / "folder.csv");
    ASSERT_FALSE(Exported(*window, [&] { return window->ExportTo(out.File("folder.csv")); }));
    EXPECT_EQ(window->NoticeText().toStdString(),
              out.File("folder.csv") + " was not written: it is not a regular file.");
}

TEST_F(StatisticsWindowTest, F5OpensTheWindowAndEscapeClosesItKeepingItsSize) {
    FrameSettings settings;
    // The shell used here answers a request for a folder with none, so the frame is given one that
    // exists.
    settings.imagesFolder = dir.Path().string();
    StoreFrameSettings(settings, std::nullopt);
    NoShell shell;
    const std::string program = std::string(OT_PROGRAM_DIR) + "/";
    {
        // Each frame lives in a block of its own. It stores its settings when it closes, and the
        // next one must start from what was stored, as a new run would.
        CMainFrame frame(LtrbRect{10, 20, 810, 620}, shell, program);
        frame.SetHistory({path, kThisSession, nullptr});
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.close();
    }
    // Never opened: nothing of it is stored.
    FrameSettings loaded;
    LoadFrameSettings(loaded, program);
    EXPECT_EQ(loaded.statisticsSize, std::nullopt);

    {
        CMainFrame frame(LtrbRect{10, 20, 810, 620}, shell, program);
        frame.SetHistory({path, kThisSession, nullptr});
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.activateWindow();
        // The key goes to the view inside the frame, where typing takes place, so F5 must be
        // caught there and not taken for typed text.
        QTest::keyClick(&frame.ViewWindow(), Qt::Key_F5);
        StatisticsWindow* window = frame.Statistics();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_FALSE(window->isModal());
        window->resize(700, 500);
        // Escape only hides the window: the frame keeps it, and its size is still there to be
        // stored when the frame closes.
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        frame.close();
    }
    LoadFrameSettings(loaded, program);
    EXPECT_EQ(loaded.statisticsSize, (Size{700, 500}));

    CMainFrame frame(LtrbRect{10, 20, 810, 620}, shell, program);
    // This frame is never shown and gets no history, yet the command must still open the window in
    // the size kept from the run before.
    frame.OnCommand(ID_VIEW_STATISTICS);
    ASSERT_NE(frame.Statistics(), nullptr);
    EXPECT_EQ(frame.Statistics()->size(), QSize(700, 500));
    // Still open at exit: the size it has then.
    frame.Statistics()->resize(1100, 760);
    frame.close();
    LoadFrameSettings(loaded, program);
    EXPECT_EQ(loaded.statisticsSize, (Size{1100, 760}));
}

// A combination is ranked among the slowest only with enough timings, so that a pause or two do
// not put a rare one at the top; until ten can be, the window says why the list is short.
TEST_F(StatisticsWindowTest, TheSlowestCombinationsNeedEnoughTimingsAndSaySo) {
    // Fourteen different letters make 13 neighbouring pairs, each once per line, so there are more
    // than enough to fill a list of ten. No pair ends on the line's first key, which is the
    // untimed one.
    const std::u16string text = u"abcdefghijklmn";
    std::vector<std::u16string> keys;
    for (char16_t c : text) keys.push_back(std::u16string(1, c));
    const auto slowestRows = [](StatisticsWindow& window) {
        return window.Slowest().topLevelItemCount();
    };
    // One line short of the number needed: each combination has one timing too few, so none is
    // ranked. The end times differ by a millisecond to keep the lines apart.
    for (int line = 0; line < kRankedTimings - 1; ++line)
        Append(Typed(now - 10000 + line, u"1", text, keys), kThisSession);
    {
        const auto window = MakeWindow();
        window->SetPeriod(Period::All);
        window->ShowLayout(u"1", 1);
        EXPECT_EQ(slowestRows(*window), 0);
        EXPECT_EQ(window->SlowestNote().toStdString(),
                  "A combination is ranked once it has been typed right 5 times; the history is "
                  "too short to rank more. Type a few more lines.");
    }
    // This line brings every combination to the required count at once. The list then stops at ten
    // rows, and with ten ranked the note is empty.
    Append(Typed(now - 1000, u"1", text, keys), kThisSession);
    const auto window = MakeWindow();
    window->SetPeriod(Period::All);
    window->ShowLayout(u"1", 1);
    EXPECT_EQ(slowestRows(*window), 10);
    EXPECT_EQ(window->SlowestNote(), QString());
}

// The window opens wholly on the screen's usable area, shrunk to it, however large it was kept
// or is by default: here the test platform's screen of 800 x 600.
TEST_F(StatisticsWindowTest, TheWindowOpensWhollyOnTheScreenShrunkToIt) {
    NoShell shell;
    const std::string program = std::string(OT_PROGRAM_DIR) + "/";
    for (const std::optional<Size> kept :
         {std::optional<Size>(), std::optional(Size{1900, 1400})}) {
        SCOPED_TRACE(kept ? "a size kept from a larger screen" : "the default size");
        FrameSettings settings;
        settings.imagesFolder = dir.Path().string();
        settings.statisticsSize = kept;
        StoreFrameSettings(settings, std::nullopt);
        // The frame starts at 300,200, so a statistics window placed from the frame's corner
        // without regard to the screen would run over its edge.
        CMainFrame frame(LtrbRect{300, 200, 800, 600}, shell, program);
        frame.SetHistory({path, kThisSession, nullptr});
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.OnCommand(ID_VIEW_STATISTICS);
        StatisticsWindow* window = frame.Statistics();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->availableGeometry();
        // The frame geometry includes the title bar and borders, so these too must lie within the
        // usable area, not just the contents.
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << "window " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        // Guards the other side: a window shrunk far more than needed would also pass the check
        // above.
        EXPECT_GE(window->width(), area.width() - 40) << "shrunk to the screen, no further";
        frame.close();
    }
}

// The smallest the window goes, in each language, fits the usable area of a 1920 x 1080 screen
// at scale 2 and of a 1366 x 768 one at 125 %, each with a panel, beside a title bar.
TEST_F(StatisticsWindowTest, ItsSmallestSizeFitsSmallAndScaledScreens) {
    // Room for borders and a title bar, added to the window's least size before comparing.
    const QSize decoration(2, 32);
    // 1920 x 1080 at scale 2 is 960 x 540, less 27 for a panel; 1366 x 768 at 125 % is about 1093
    // x 614, less 32. With the title bar taken off as well, the first leaves 513 - 32 = 481 for
    // the window's height and is the tighter of the two.
    const QSize areas[] = {{960, 540 - 27}, {1093, 614 - 32}};
    for (const char* lang : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(lang);
        // These variables take precedence over LANG, so one that is set would keep the language
        // chosen here from taking effect.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
        ::setenv("LANG", lang, 1);
        // Made before the window, which takes its labels while it is built, and destroyed after it
        // at the end of each pass.
        const InterfaceTranslation translation;
        const auto window = MakeWindow();
        window->ShowLayout(u"3", 1);
        // The larger of the layout's hint and any minimum set outright, in each direction.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        for (const QSize& area : areas) {
            EXPECT_LE(least.width() + decoration.width(), area.width()) << least.width();
            EXPECT_LE(least.height() + decoration.height(), area.height()) << least.height();
        }
    }
    ::setenv("LANG", "C.UTF-8", 1);
}

// Smaller than its natural room, the heat map is drawn scaled down, and the key under the mouse
// is found in the scaled drawing.
TEST_F(StatisticsWindowTest, ASmallHeatMapIsScaledDownAndStillFindsTheKeyHovered) {
    Append(Typed(now - 1000, u"1", u"fj", {u"f", u"j"}), kThisSession);
    const auto window = MakeWindow();
    window->SetPeriod(Period::All);
    window->ShowLayout(u"1", 1);
    HeatMapView& map = window->HeatMap();
    // Fixing the size at the minimum keeps the window's layout from giving the map more room. The
    // new sizes take effect only when the events are processed.
    map.setFixedSize(map.minimumSize());
    window->resize(window->minimumSizeHint());
    QCoreApplication::processEvents();
    // Stops the test if the map is not really scaled down, since the checks below would then prove
    // nothing about scaling.
    ASSERT_LT(map.Scale(), 0.75);
    const KeyboardLayout layout = LayOutKeyboard(map.Keys(), map.DrawnSize());
    const double scale = map.Scale();
    const auto centre = [&](std::size_t row, std::size_t key) {
        // The layout is in unscaled units, so the centre is found first and scaled after: at a
        // scale of 0.5, a key at x 100 that is 40 wide has its centre at (100 + 20) * 0.5 = 60. A
        // row or key that does not exist throws.
        const Rect& r = layout.keys.at(row).at(key);
        return QPoint(int((r.x + r.width / 2.0) * scale), int((r.y + r.height / 2.0) * scale));
    };
    // The home row's fourth key is f, its seventh j; the top row's first is q.
    QTest::mouseMove(&map, centre(2, 3));
    EXPECT_EQ(window->HoverText().toStdString(), "f F: typed 1, wrong 0 (0.0 %)");
    QTest::mouseMove(&map, centre(2, 6));
    EXPECT_EQ(window->HoverText().toStdString(),
              "j J: typed 1, wrong 0 (0.0 %); median 200 ms, 90th percentile 200 ms");
    QTest::mouseMove(&map, centre(1, 0));
    EXPECT_EQ(window->HoverText().toStdString(), "q Q: never typed");
    // The whole keyboard lies inside the map: its last row's last key too.
    const QPoint last = centre(layout.keys.size() - 1, layout.keys.back().size() - 1);
    EXPECT_TRUE(map.rect().contains(last));
}

TEST_F(StatisticsWindowTest, AnOpenWindowFollowsTheLayoutChosenAndAClosedOneReadsNothing) {
    Append(Typed(now - 2000, u"1", u"standard", {}), kThisSession);
    Append(Typed(now - 1000, u"0", u"dvorak", {}), kThisSession);
    FrameSettings settings;
    settings.imagesFolder = dir.Path().string();
    StoreFrameSettings(settings, std::nullopt);
    NoShell shell;
    CMainFrame frame(LtrbRect{10, 20, 810, 620}, shell, std::string(OT_PROGRAM_DIR) + "/");
    frame.SetHistory({path, kThisSession, nullptr});
    // The layout is chosen before the window exists, so the window must ask the frame for the
    // current one when it opens.
    frame.OnCommand(ID_LAYOUT_STANDARD);
    frame.OnCommand(ID_VIEW_STATISTICS);
    StatisticsWindow* window = frame.Statistics();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Texts(window->Lines()), "standard");
    frame.OnCommand(ID_LAYOUT_DVORAK);
    EXPECT_EQ(Texts(window->Lines()), "dvorak");
    window->close();
    frame.OnCommand(ID_LAYOUT_STANDARD);
    // The closed window still holds the Dvorak lines, which shows that the change of layout did
    // not make it read again. The pointer stays good because closing hides the window and does not
    // delete it.
    EXPECT_EQ(Texts(window->Lines()), "dvorak");
    // Opening again must read afresh for the layout chosen in the meantime, and in the same window
    // object, since `window` is not fetched anew.
    frame.OnCommand(ID_VIEW_STATISTICS);
    EXPECT_EQ(Texts(window->Lines()), "standard");
}

}  // namespace

namespace {

// A line of `keys` keys of `text` repeated, 200 ms apart: a minute is 301 of them.
FinishedLine Repeated(std::int64_t ended, const std::u16string& text, std::size_t keys,
                      LineMode mode = LineMode::Measured) {
    // Whole copies are added until there are enough, then the end is cut: 301 keys of "abc " are
    // 75 copies and one more a. `text` must not be empty, or the loop would never end.
    std::u16string line;
    while (line.size() < keys) line += text;
    line.resize(keys);
    std::vector<std::u16string> typed;
    for (char16_t c : line) typed.push_back(std::u16string(1, c));
    // Every key is typed right. The first is untimed, so 301 keys give 300 intervals of 200 ms,
    // which is 60000 ms.
    FinishedLine finished = Typed(ended, u"1", line, typed);
    finished.mode = mode;
    return finished;
}

}  // namespace

TEST_F(StatisticsWindowTest, WeakSpotsShowEachDrilledOneWeekByWeekAndAShortHistorySaysSo) {
    {
        const auto window = MakeWindow();
        window->SetPeriod(Period::All);
        window->ShowLayout(u"1", 1);
        EXPECT_EQ(window->WeakSpotList().topLevelItemCount(), 0);
        EXPECT_EQ(window->WeakSpotNote().toStdString(),
                  "The history of this period is too short to find weak spots. Type a few more "
                  "lines.");
    }
    // "ing" drilled two weeks apart.
    Append(Repeated(now - 14 * kDayMs, u"ing sing ", 18, LineMode::WeakSpots), 1000);
    // Eighteen keys are two copies of the nine characters, with "ing" twice in each. The mode is
    // what marks the line as a drill, and the two weeks between the lines put them into separate
    // weeks of the list.
    Append(Repeated(now - 60000, u"ing sing ", 18, LineMode::WeakSpots), kThisSession);
    const auto window = MakeWindow();
    window->SetPeriod(Period::All);
    window->ShowLayout(u"1", 1);
    QTreeWidget& list = window->WeakSpotList();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    const QTreeWidgetItem* ing = list.topLevelItem(0);
    EXPECT_EQ(ing->text(0), QStringLiteral("ing"));
    EXPECT_EQ(ing->text(1), QStringLiteral("drilled"));
    ASSERT_EQ(ing->childCount(), 2);
    // Each week: four "ing"s, their g at 200 ms (the first line's first one untimed).
    for (int w = 0; w < 2; ++w) {
        EXPECT_EQ(ing->child(w)->text(2), QStringLiteral("200 ms"));
        EXPECT_EQ(ing->child(w)->text(4), QStringLiteral("4"));
    }
    EXPECT_EQ(window->WeakSpotNote(), QString());
    // The first of them only in the period that holds it.
    window->SetPeriod(Period::SevenDays);
    // The items are fetched again from the list, as the ones read before belonged to the former
    // period. The older line is 14 days back, outside seven, so one week remains.
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->childCount(), 1);
}

TEST_F(StatisticsWindowTest, TheTotalsShowTheStreakAndTwelveWeeksOfTypingTime) {
    const QTime time = QTime::currentTime();
    // The last line ends a second ago and counts as a minute of today, which needs a day that has
    // already run a little while.
    if (time.hour() == 0 && time.minute() < 5) GTEST_SKIP() << "today is too young";
    // A minute on each of the last three days, in another layout on the day before yesterday.
    Append(Repeated(now - 2 * kDayMs, u"abc ", 301), 1000);
    Append(Repeated(now - kDayMs, u"abc ", 301), 1001);
    FinishedLine dvorak = Repeated(now - 1000, u"abc ", 301);
    dvorak.layout = u"0";
    Append(dvorak, kThisSession);
    const auto window = MakeWindow();
    // The window is set to this session and layout "1", where no line falls, since today's is of
    // layout "0" and the others are from earlier sessions. The streak and the calendar must count
    // them anyway.
    window->SetPeriod(Period::Session);
    window->ShowLayout(u"1", 1);
    EXPECT_EQ(window->StreakShown().toStdString(),
              "Today: 1 min\nNo daily goal is set (View, Daily Goal...).");
    // With a goal of one minute, today and the two days before it each just meet it, which makes
    // 3. With two minutes none does, and the count drops to 0 while today's minute is still shown.
    window->SetDailyGoal(1);
    EXPECT_EQ(window->StreakShown().toStdString(),
              "Today: 1 of 1 min\nDays in a row with the goal met: 3");
    window->SetDailyGoal(2);
    EXPECT_EQ(window->StreakShown().toStdString(),
              "Today: 1 of 2 min\nDays in a row with the goal met: 0");

    const std::vector<DayTime>& days = window->Calendar().Days();
    // Twelve weeks of seven days. The days still to come are included and marked with -1, so that
    // they differ from past days without typing.
    ASSERT_EQ(days.size(), 84u);
    const std::int64_t today = LocalDay(now);
    int typed = 0;
    for (const DayTime& d : days) {
        if (d.day > today) {
            EXPECT_EQ(d.typingMs, -1) << d.day;
        }
        if (d.typingMs > 0) {
            ++typed;
            // Exactly the 300 timed intervals of 200 ms; the 1500 of the first key would make it
            // 61500.
            EXPECT_EQ(d.typingMs, 60000) << d.day;
            EXPECT_GE(d.day, today - 2);
        }
    }
    EXPECT_EQ(typed, 3);
}
