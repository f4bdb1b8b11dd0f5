// Progress across runs: where typing begins and resumes, and what a signal, a kill during the
// save and a second running copy do to what is stored.
#include <csignal>
#include <map>
#include <thread>

#include "tests/e2e/E2e.h"
#include "tests/support/HiveFile.h"

using namespace std::chrono_literals;

namespace {

using Progress = E2e;

std::uint32_t StoredLine(Trainer& trainer, int entry) {
    HiveFile hive(trainer.HivePath());
    return hive.Dword(EntryKey(entry), u"LineIndex").value_or(9999);
}

TEST_F(Progress, FirstStartBeginsAtLineOneAndTheNextStartResumesTwoLinesFurther) {
    Trainer trainer(session);
    const auto lines = trainer.LessonLines("1", "lesson1");
    ASSERT_GE(lines.size(), 10u);

    ASSERT_TRUE(trainer.Start()) << "the frame did not appear";
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 1 - home row"),
              "Orvanta Tavrin : Lesson 1 - home row");
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band) << "no exercise line on screen";
    // The double selection at start-up has already taken line 0.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[i])) << i;
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    // Line 4 is on screen; the stored position names the line after it.
    EXPECT_EQ(StoredLine(trainer, 0), 5u);
    const auto log = trainer.LogLines();
    ASSERT_EQ(log.size(), 4u) << "a run without failures leaves the head and the closing line";
    EXPECT_EQ(log.back(), "</Font> </P> </Body> </Html>");

    // The next start shows line 6; a termination signal while typing line 7 saves as Exit does.
    ASSERT_TRUE(trainer.Start());
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[6]));
    trainer.Type(lines[7].substr(0, lines[7].size() / 2));
    trainer.Program().Signal(SIGTERM);
    EXPECT_EQ(trainer.WaitForExit(), std::optional<int>(1));
    EXPECT_EQ(StoredLine(trainer, 0), 8u);
    EXPECT_EQ(trainer.LogLines().size(), 4u);
}

// Killing the program at any moment of its save leaves a hive that opens, holding every value
// of the earlier save, either all as they were or all as this run writes them: the frame's
// settings and the accounts are one transaction.
TEST_F(Progress, AKillDuringTheSaveKeepsEveryEarlierValue) {
    Trainer trainer(session);
    const auto lines = trainer.LessonLines("1", "lesson1");
    ASSERT_TRUE(trainer.Start());
    trainer.Key("F2");
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));

    const auto dword = [](std::uint32_t v) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF,
                      (v >> 16) & 0xFF, v >> 24);
        return std::string(hex);
    };
    // The save goes into the hive's write-ahead log: the kill comes once the log has grown by this
    // many bytes after the signal, from its header to the last page of the save.
    const std::string wal = trainer.HivePath() + "-wal";
    const auto walSize = [&] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(wal, ec);
        return ec ? std::uintmax_t(0) : size;
    };
    for (std::uintmax_t grown : {1, 2000, 4153, 6000, 8000, 8272}) {
        std::vector<std::string> before;
        std::uint32_t line = 0, image = 0;
        {
            HiveFile hive(trainer.HivePath());
            ASSERT_TRUE(hive.Ok());
            before = hive.Dump();
            line = hive.Dword(EntryKey(0), u"LineIndex").value_or(0);
            image = hive.Dword(AppKey(), u"Image").value_or(0);
        }
        ASSERT_GT(before.size(), 40u * 2);
        ASSERT_TRUE(trainer.Start());
        trainer.Type(lines[(line + 1) % lines.size()]);
        const std::uintmax_t start = walSize();
        trainer.Program().Signal(SIGTERM);
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (walSize() < start + grown && trainer.Program().Running() &&
               std::chrono::steady_clock::now() < end) {
        }
        trainer.Program().Signal(SIGKILL);
        trainer.WaitForExit();

        HiveFile hive(trainer.HivePath());
        ASSERT_TRUE(hive.Ok()) << "the hive does not open after a kill " << grown << " bytes in";
        std::map<std::string, std::string> now;
        for (const auto& row : hive.Dump()) now[row.substr(0, row.rfind('|'))] = row;
        // What this run may change: one line typed after the two of the start-up, and the
        // picture index, which every start moves on by one.
        const std::map<std::string, std::string> changed = {
            {"Software\\Orvanta\\Orvanta Tavrin\\0\\0|LineIndex|4", dword(line + 3)},
            {"Software\\Orvanta\\Orvanta Tavrin|Image|4", dword(image + 1)}};
        std::map<std::string, bool> saved;  // for each changed value: whether it holds this run's
        for (const auto& row : before) {
            const std::string name = row.substr(0, row.rfind('|'));
            ASSERT_TRUE(now.count(name)) << "lost: " << row;
            const auto it = changed.find(name);
            if (it != changed.end()) {
                EXPECT_TRUE(now[name] == row || now[name] == name + "|" + it->second)
                    << now[name] << " after a kill " << grown << " bytes in";
                saved[it->first] = now[name] != row;
            } else {
                EXPECT_EQ(now[name], row) << "after a kill " << grown << " bytes in";
            }
        }
        // The position may come from the save after the line, while the trainer ran; the
        // picture index only from the exit's, which holds the position too.
        const bool lineSaved = saved["Software\\Orvanta\\Orvanta Tavrin\\0\\0|LineIndex|4"];
        const bool imageSaved = saved["Software\\Orvanta\\Orvanta Tavrin|Image|4"];
        EXPECT_TRUE(lineSaved || !imageSaved)
            << "the picture index of the exit's save without its position after a kill " << grown
            << " bytes in";
    }
}

// Two copies share one hive; each saves when it closes, the later one value by value over the
// earlier.
TEST_F(Progress, TwoCopiesClosingInTurnBothSave) {
    Trainer trainer(session);
    const auto lines = trainer.LessonLines("1", "lesson1");
    const auto second = trainer.Root() / "work-2";
    std::filesystem::create_directories(second);

    ASSERT_TRUE(trainer.Start());
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[1]));
    // The first copy saves its progress once the line is typed; the second starts from that save,
    // as it would after an exit of the first at that moment.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (StoredLine(trainer, 0) != 3u && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    ASSERT_EQ(StoredLine(trainer, 0), 3u);
    trainer.Key("F2");
    Trainer::Running first = trainer.Detach();

    ASSERT_TRUE(trainer.Start(second));
    trainer.MenuItem('l', 2);  // "3 Top Row"
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 3 - top row"),
              "Orvanta Tavrin : Lesson 3 - top row");

    Trainer::Running later = trainer.Attach(std::move(first));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    {
        HiveFile hive(trainer.HivePath());
        EXPECT_EQ(hive.Dword(AccountKey(), u"LevelId"), 0u);
        EXPECT_EQ(hive.Dword(EntryKey(0), u"LineIndex"), 3u);
        EXPECT_EQ(hive.Dword(AppKey(), u"Keyboard"), 0u);
    }
    trainer.Attach(std::move(later));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.Dword(AccountKey(), u"LevelId"), 2u);
    EXPECT_EQ(hive.Dword(EntryKey(0), u"LineIndex"), 5u);
    EXPECT_EQ(hive.Dword(EntryKey(2), u"LineIndex"), 1u);
    EXPECT_EQ(hive.Dword(AppKey(), u"Keyboard"), 1u);
}

// A crash loses no more than the line being typed: what an exit would store is saved whenever a
// line is taken, beside the window, so a start after a SIGKILL resumes where an Exit at that
// moment would have (see the first test: three lines typed, then 5 stored and line 6 shown).
TEST_F(Progress, AKillAfterThreeLinesResumesWhereAnExitWouldHave) {
    Trainer trainer(session);
    const auto lines = trainer.LessonLines("1", "lesson1");
    ASSERT_GE(lines.size(), 10u);
    ASSERT_TRUE(trainer.Start()) << "the frame did not appear";
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band) << "no exercise line on screen";
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[i])) << i;
    // The save runs on a thread of its own: the test waits for it, up to a bound, not a time.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (StoredLine(trainer, 0) != 5u && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(StoredLine(trainer, 0), 5u);
    trainer.Program().Signal(SIGKILL);
    trainer.WaitForExit();

    ASSERT_TRUE(trainer.Start());
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[6]));
    trainer.Program().Signal(SIGTERM);
    EXPECT_EQ(trainer.WaitForExit(), std::optional<int>(1));
}

}  // namespace
