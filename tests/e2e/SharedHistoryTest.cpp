// Two copies of the real program on one typing history: the first opens the statistics (F5),
// which opens the history again beside its writer; a second copy starts, types and exits; the
// first types on. The second must not take itself for the history's last user: the first copy's
// journal stays, and every line of both is kept.
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite/HistoryStore.h"
#include "tests/e2e/E2e.h"

using namespace std::chrono_literals;

namespace {

using SharedHistory = E2e;

// Waits for the statistics window to come and closes it again.
void OpenAndCloseStatistics(Trainer& trainer) {
    trainer.Key("F5");
    std::string window;
    for (int i = 0; i < 300 && window.empty(); ++i) {
        window = trainer.FindWindows("Statistics");
        if (window.empty()) std::this_thread::sleep_for(30ms);
    }
    ASSERT_FALSE(window.empty()) << "F5 opened no statistics window";
    trainer.Tool({"xdotool", "windowfocus", "--sync", window.substr(0, window.find('\n'))});
    trainer.Key("Escape");
    for (int i = 0; i < 100 && !trainer.FindWindows("Statistics").empty(); ++i)
        std::this_thread::sleep_for(30ms);
    trainer.Tool({"xdotool", "windowfocus", "--sync", trainer.Window()});
}

// The lines kept for each run, in the order the runs started.
std::map<std::int64_t, int> LinesPerSession(const std::string& path) {
    HistoryStore::Status status;
    std::string message;
    const auto store = HistoryStore::Open(path, status, message, true);
    EXPECT_NE(store, nullptr) << message;
    std::map<std::int64_t, int> counts;
    std::vector<RecordedLine> lines;
    if (store && store->Read({}, lines))
        for (const RecordedLine& r : lines) ++counts[r.session];
    return counts;
}

std::string Counts(const std::map<std::int64_t, int>& counts) {
    std::string text;
    for (const auto& [session, lines] : counts) text += std::to_string(lines) + " ";
    return text;
}

}  // namespace

TEST_F(SharedHistory, ASecondCopyStartedAndEndedAfterF5KeepsEveryLineOfBoth) {
    Trainer trainer(session);
    const std::string history =
        (trainer.Home() / ".local/share/orvanta-tavrin/history.sqlite3").string();
    const auto lesson = trainer.LessonLines("1", "lesson1");
    const std::u16string measured = trainer.LessonLines("1", "lesson2").at(0);
    const auto second = trainer.Root() / "work-2";
    std::filesystem::create_directories(second);

    ASSERT_TRUE(trainer.Start());
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lesson[1]));
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lesson[2]));
    OpenAndCloseStatistics(trainer);
    Trainer::Running first = trainer.Detach();

    ASSERT_TRUE(trainer.Start(second));
    trainer.MenuItem('l', 1);  // "2 Home Row - improving", measured
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 2 - home row"),
              "Orvanta Tavrin : Lesson 2 - home row");
    trainer.Type(measured);
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin"), "Orvanta Tavrin") << "no result screen";
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    EXPECT_TRUE(std::filesystem::exists(history + "-wal")) << "the first copy's journal is gone";

    trainer.Attach(std::move(first));
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lesson[3]));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    EXPECT_EQ(Counts(LinesPerSession(history)), "3 1 ");
}
