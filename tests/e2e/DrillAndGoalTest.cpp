// The weak-spot drill and the daily goal in the real program, read as a screen reader reads it:
// a history prepared for the test, the drill started from the Improving menu and its first line
// typed with real key events, its result and the history export read back; the goal set in the
// real dialog, a line typed, and the status bar saying how far today's typing has got.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Text.h"
#include "platform/sqlite/HistoryStore.h"
#include "tests/e2e/AccessibilityBus.h"
#include "tests/e2e/E2e.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::int64_t NowUtcMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A zone in which it is about noon now, so that what the test typed and prepared "today"
// never runs across a midnight.
std::string NoonZone() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // POSIX zones count hours west of UTC.
    return "TZ=OTZ" + std::to_string(utc.tm_hour - 12);
}

class DrillAndGoal : public E2e {
protected:
    void SetUp() override {
        E2e::SetUp();
        if (IsSkipped()) return;
        bus = std::make_unique<AccessibilityBus>(busFolder.Path(), session.Display());
        ASSERT_TRUE(bus->Ok()) << bus->Failure().toStdString();
    }

    Trainer::Options Options() const {
        return {.environment = {bus->SessionVariable(), NoonZone()}};
    }
    static fs::path HistoryOf(const Trainer& trainer) {
        return trainer.Home() / ".local/share/orvanta-tavrin/history.sqlite3";
    }
    // The lines written into the history before the trainer starts.
    static ::testing::AssertionResult Prepare(const Trainer& trainer,
                                              const std::vector<FinishedLine>& lines) {
        fs::create_directories(HistoryOf(trainer).parent_path());
        HistoryStore::Status status;
        std::string message;
        const auto store = HistoryStore::Open(HistoryOf(trainer).string(), status, message);
        if (!store) return ::testing::AssertionFailure() << message;
        for (const FinishedLine& line : lines)
            if (!store->Append(line, 1)) return ::testing::AssertionFailure() << "not appended";
        return ::testing::AssertionSuccess();
    }

    // An object of the trainer, once the tree holds it.
    std::optional<AccessibilityBus::Object> Await(const QString& role, const QString& name,
                                                  std::chrono::milliseconds limit = 10s) {
        std::optional<AccessibilityBus::Object> found;
        bus->Await(
            [&] {
                for (const AccessibilityBus::Object& app : bus->Applications())
                    if (bus->Name(app) == QLatin1String("orvanta-tavrin"))
                        found = bus->Find(app, role, name);
                return found.has_value();
            },
            limit);
        return found;
    }

    TempDir busFolder;
    std::unique_ptr<AccessibilityBus> bus;
};

TEST_F(DrillAndGoal, TheDrillFromAPreparedHistoryIsTypedShownAndExported) {
    Trainer trainer(session, Options());
    // Twelve lines of the US keyboard in use whose g after "in" came slowly.
    std::vector<FinishedLine> lines;
    const std::int64_t now = NowUtcMs();
    for (int i = 0; i < 12; ++i) {
        FinishedLine line;
        line.layout = u"1";
        line.entry = 1;
        line.title = u"Lesson 2 - home row";
        line.mode = LineMode::Measured;
        line.text = u"sing a king a thing";
        for (std::size_t k = 0; k < line.text.size(); ++k) {
            const bool ing = k >= 2 && line.text.compare(k - 2, 3, u"ing") == 0;
            line.keys.push_back({line.text[k], line.text[k],
                                 k == 0 ? 1500
                                 : ing  ? 600
                                        : 150,
                                 true});
        }
        line.endedUtcMs = now - (12 - i) * 60000;
        lines.push_back(line);
    }
    ASSERT_TRUE(Prepare(trainer, lines));

    ASSERT_TRUE(trainer.Start());
    const auto view = Await(QStringLiteral("text"), QStringLiteral("Typing exercise"));
    ASSERT_TRUE(view);
    const QString lesson = bus->Text(*view);
    trainer.MenuItem('i', 5);  // the separator is passed over: Practise Weak Spots
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Weak Spots"), "Orvanta Tavrin : Weak Spots");
    ASSERT_TRUE(bus->Await([&] { return bus->Text(*view) != lesson; }));
    const QString drill = bus->Text(*view);
    ASSERT_TRUE(drill.startsWith("ing ")) << drill.toStdString();
    trainer.Type(drill.toStdU16String());

    // The result screen says how the spot fared against the prepared history.
    ASSERT_TRUE(bus->Await([&] { return bus->Text(*view).startsWith("Speed (last line): "); }))
        << bus->Text(*view).toStdString();
    const QStringList shown = bus->Text(*view).split(u'\n');
    ASSERT_EQ(shown.size(), 5) << bus->Text(*view).toStdString();
    EXPECT_EQ(shown[3], "Press any key...");
    EXPECT_TRUE(shown[4].startsWith("ing: ")) << shown[4].toStdString();
    EXPECT_TRUE(shown[4].endsWith(" ms now, 600 ms over the period")) << shown[4].toStdString();
    SaveScreenshot(session.SettledScreenshot(), "weak-spot-result.png");
    ASSERT_EQ(trainer.Exit(), std::optional<int>(1));

    const std::string csv =
        trainer.ToolOutput({ORVANTA_HISTORY, "export", "--history", HistoryOf(trainer).string()});
    EXPECT_NE(csv.find(",1,-1,Weak Spots,weak spots," + drill.toStdString() + ","),
              std::string::npos)
        << csv;
}

TEST_F(DrillAndGoal, TheGoalSetInItsDialogShowsTodaysMinutesWithTheLineTyped) {
    Trainer trainer(session, Options());
    // 11 min 58.5 s of typing today, before this run.
    FinishedLine typed;
    typed.layout = u"1";
    typed.title = u"Lesson 1 - home row";
    typed.text.assign(145, u'a');
    typed.keys.assign(145, TypedKey{u'a', u'a', 5000, true});
    typed.keys.front().intervalMs = 1500;  // reading time, never counted
    typed.keys.back().intervalMs = 3500;
    typed.endedUtcMs = NowUtcMs() - 5 * 60000;
    ASSERT_TRUE(Prepare(trainer, {typed}));

    ASSERT_TRUE(trainer.Start());
    const auto view = Await(QStringLiteral("text"), QStringLiteral("Typing exercise"));
    ASSERT_TRUE(view);

    trainer.MenuItem('v', 8);  // the separator is passed over: Daily Goal...
    std::string dialog;
    for (int i = 0; i < 300 && dialog.empty(); ++i) {
        dialog = trainer.FindWindows("Daily Goal");
        if (dialog.empty()) std::this_thread::sleep_for(30ms);
    }
    ASSERT_FALSE(dialog.empty()) << "no dialog";
    trainer.Tool({"xdotool", "windowfocus", "--sync", dialog.substr(0, dialog.find('\n'))});
    trainer.Key("ctrl+a");
    trainer.Type(u"20");
    trainer.Key("Return");
    EXPECT_TRUE(Await(QStringLiteral("label"), QStringLiteral("Today 11 of 20 min")))
        << "the status bar does not show the goal";

    // A line typed over 2.5 s or more passes the twelfth minute (xdotool waits half its delay
    // after a key's press and half after its release); the status bar reads the history again
    // every little while.
    trainer.Tool({"xdotool", "windowfocus", "--sync", trainer.Window()});
    const std::u16string line = bus->Text(*view).toStdU16String();
    ASSERT_GE(line.size(), 2u);
    trainer.Type(line, std::max(120, int(5000 / (line.size() - 1)) + 1));
    EXPECT_TRUE(Await(QStringLiteral("label"), QStringLiteral("Today 12 of 20 min"), 30s))
        << "today's minutes did not grow with the line typed";
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
}

}  // namespace
