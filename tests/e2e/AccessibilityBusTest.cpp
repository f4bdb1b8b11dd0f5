// The trainer as a screen reader reads it: the real program on its own X display and session
// bus, with at-spi2-core's accessibility bus and registry, typed with real key events; the
// accessible tree, the text, the caret and the events read back over the bus.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <filesystem>
#include <functional>

#include "platform/sqlite/SqliteDatabase.h"
#include "tests/e2e/AccessibilityBus.h"
#include "tests/e2e/E2e.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class AccessibilityBusTest : public E2e {
protected:
    void SetUp() override {
        E2e::SetUp();
        if (IsSkipped()) return;
        bus = std::make_unique<AccessibilityBus>(busFolder.Path(), session.Display());
        ASSERT_TRUE(bus->Ok()) << bus->Failure().toStdString();
        // Every object event, as a screen reader asks for them; a program sends no others.
        ASSERT_TRUE(bus->Listen(QStringLiteral("object:")));
    }

    Trainer::Options WithBus() const { return {.environment = {bus->SessionVariable()}}; }

    // The trainer's application on the bus, once it has registered.
    std::optional<AccessibilityBus::Object> Application() {
        std::optional<AccessibilityBus::Object> found;
        bus->Await([&] {
            for (const AccessibilityBus::Object& app : bus->Applications())
                if (bus->Name(app) == QLatin1String("orvanta-tavrin")) found = app;
            return found.has_value();
        });
        return found;
    }
    // An object of the trainer, once the tree holds it.
    std::optional<AccessibilityBus::Object> Await(const QString& role, const QString& name) {
        const std::optional<AccessibilityBus::Object> app = Application();
        if (!app) return std::nullopt;
        std::optional<AccessibilityBus::Object> found;
        bus->Await([&] { return (found = bus->Find(*app, role, name)).has_value(); });
        return found;
    }
    int Count(const QString& event) const { return int(bus->Events().count(event)); }
    // Runs item `index` of the menu with access letter `menu` until `chosen` holds. While a screen
    // reader listens, Qt hands each key on only once the registry has answered for it, and a
    // shortcut is taken at once: on a busy machine the Alt of Alt+letter comes after the menu it
    // opened, and closes it, as Alt does in an open menu. A person presses the keys again.
    bool ChooseFromMenu(Trainer& trainer, char menu, int index,
                        const std::function<bool()>& chosen) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            trainer.MenuItem(menu, index);
            if (bus->Await(chosen)) return true;
        }
        return false;
    }

    TempDir busFolder;
    std::unique_ptr<AccessibilityBus> bus;
};

std::u16string Trimmed(const std::u16string& line) {
    const std::size_t first = line.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    return line.substr(first, line.find_last_not_of(u' ') - first + 1);
}

}  // namespace

TEST_F(AccessibilityBusTest, TheLineTheCaretAndEachWrongKeyAreReadOverTheBus) {
    Trainer trainer(session, WithBus());
    ASSERT_TRUE(trainer.Start());
    const auto view = Await(QStringLiteral("text"), QStringLiteral("Typing exercise"));
    ASSERT_TRUE(view) << "no typing view among the trainer's objects";
    const QString path = view->path;
    // The view has the focus, as a screen reader needs to follow its caret.
    EXPECT_TRUE(bus->HasState(*view, 11)) << "focusable";
    EXPECT_TRUE(bus->Await([&] { return bus->HasState(*view, 12); })) << "focused";

    // The text is the line on screen, one of the lesson's.
    const QString line = bus->Text(*view);
    ASSERT_GT(line.size(), 4);
    bool fromLesson = false;
    for (const std::u16string& l : trainer.LessonLines("1", "lesson1"))
        fromLesson = fromLesson || Trimmed(l) == line.toStdU16String();
    EXPECT_TRUE(fromLesson) << line.toStdString();
    EXPECT_EQ(bus->Caret(*view), 0);

    trainer.Type(line.left(3).toStdU16String());
    EXPECT_TRUE(bus->Await([&] { return bus->Caret(*view) == 3; })) << bus->Caret(*view);
    EXPECT_TRUE(bus->Await([&] { return Count("TextCaretMoved 3 " + path) == 1; }))
        << bus->Events().join(u'\n').toStdString();

    // The caret's character where it is drawn, right of the one before it.
    const QRect caret = bus->CharacterExtents(*view, 3);
    EXPECT_GT(caret.width(), 0);
    EXPECT_GT(caret.height(), 0);
    EXPECT_GT(caret.x(), bus->CharacterExtents(*view, 2).x());

    // A wrong key: the caret stays, and the description says what was expected.
    ASSERT_NE(line[3], u'q');
    bus->ClearEvents();
    trainer.Type(u"q");
    const QString wrong = "Wrong key: q typed, " +
                          (line[3] == u' ' ? QStringLiteral("space") : QString(line[3])) +
                          " expected.";
    EXPECT_TRUE(bus->Await([&] { return bus->Description(*view) == wrong; }))
        << bus->Description(*view).toStdString();
    const QString told = "PropertyChange accessible-description " + path;
    EXPECT_TRUE(bus->Await([&] { return Count(told) == 1; }))
        << bus->Events().join(u'\n').toStdString();
    // And the view's notification appears with it, named so, as a screen reader says it.
    const std::vector<AccessibilityBus::Object> children = bus->Children(*view);
    ASSERT_EQ(children.size(), 1u);
    const AccessibilityBus::Object& notice = children[0];
    EXPECT_EQ(bus->RoleName(notice), "notification");
    EXPECT_EQ(bus->Name(notice), wrong);
    const QString appeared = "StateChanged showing 1 " + notice.path;
    EXPECT_TRUE(bus->Await([&] { return Count(appeared) == 1; }))
        << bus->Events().join(u'\n').toStdString();
    trainer.Type(u"q");
    EXPECT_TRUE(bus->Await([&] { return Count(told) == 2; })) << "the same wrong key again";
    EXPECT_TRUE(bus->Await([&] { return Count(appeared) == 2; }));
    EXPECT_EQ(bus->Caret(*view), 3);
    EXPECT_EQ(Count("TextCaretMoved 3 " + path), 0);

    // The rest of the line: the next line is the text, the caret at its start.
    trainer.Type(line.mid(3).toStdU16String());
    EXPECT_TRUE(bus->Await([&] { return bus->Text(*view) != line && bus->Caret(*view) == 0; }));
    EXPECT_EQ(bus->Description(*view), "") << "a right key leaves no wrong key behind";
    // The new line is said as it comes: the notification appears again, named by it.
    EXPECT_EQ(bus->Name(notice), bus->Text(*view));
    EXPECT_TRUE(bus->Await([&] { return Count(appeared) == 3; }))
        << bus->Events().join(u'\n').toStdString();
    EXPECT_TRUE(bus->Events().contains("TextChanged insert " + path))
        << bus->Events().join(u'\n').toStdString();

    // The line is in the history: the statistics' heat map names the key mistyped first.
    trainer.Key("F5");
    const auto map = Await(QStringLiteral("chart"), QStringLiteral("Heat map of the keys"));
    ASSERT_TRUE(map) << "no heat map among the trainer's objects";
    const QString key = line[3] == u' ' ? QStringLiteral("Space")
                                        : QString(line[3]) + u' ' + QString(line[3]).toUpper();
    EXPECT_TRUE(bus->Await([&] {
        return bus->Description(*map).startsWith("Weakest keys by error rate: " + key + u' ');
    })) << bus->Description(*map).toStdString();
    EXPECT_TRUE(Await(QStringLiteral("chart"), QStringLiteral("Speed chart")));
}

TEST_F(AccessibilityBusTest, TheResultScreensFiguresAreTheText) {
    Trainer trainer(session, WithBus());
    ASSERT_TRUE(trainer.Start());
    const auto view = Await(QStringLiteral("text"), QStringLiteral("Typing exercise"));
    ASSERT_TRUE(view);
    const QString lesson = bus->Text(*view);
    // 100 symbols per minute
    ASSERT_TRUE(ChooseFromMenu(trainer, 'i', 0, [&] { return bus->Text(*view) != lesson; }));
    const QString line = bus->Text(*view);
    trainer.Type(line.toStdU16String());
    ASSERT_TRUE(bus->Await([&] { return bus->Text(*view).startsWith("Speed (last line): "); }))
        << bus->Text(*view).toStdString();
    const QStringList shown = bus->Text(*view).split(u'\n');
    ASSERT_EQ(shown.size(), 4) << bus->Text(*view).toStdString();
    EXPECT_TRUE(shown[1].startsWith("Average speed: ")) << shown[1].toStdString();
    EXPECT_EQ(shown[2], "Errors: 0");
    EXPECT_EQ(shown[3], "Press any key...");
    // Said as it comes, through the view's notification.
    const std::vector<AccessibilityBus::Object> children = bus->Children(*view);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_TRUE(bus->Await([&] { return bus->Name(children[0]) == bus->Text(*view); }))
        << bus->Name(children[0]).toStdString();
}

TEST_F(AccessibilityBusTest, TheIdleMessageIsTheText) {
    Trainer trainer(session, WithBus());
    fs::remove(trainer.Bin() / "1" / "lesson1.txt");
    trainer.Launch();
    EXPECT_GE(trainer.DismissMessagesUntilFrame(), 1);
    ASSERT_TRUE(trainer.WaitForFrame());
    const auto view = Await(QStringLiteral("text"), QStringLiteral("Typing exercise"));
    ASSERT_TRUE(view);
    EXPECT_TRUE(bus->Await([&] { return bus->Text(*view).startsWith("no lines to type in "); }))
        << bus->Text(*view).toStdString();
    EXPECT_TRUE(bus->Text(*view).endsWith("lesson1.txt")) << bus->Text(*view).toStdString();
}

// A typed line that the history does not take is said in the status bar, where a screen reader
// reads it, and taken back once the history takes the line after all; the line is then kept.
TEST_F(AccessibilityBusTest, TheStatusBarSaysWhileTypedLinesAreNotKept) {
    Trainer trainer(session, WithBus());
    const fs::path history = trainer.Home() / ".local/share/orvanta-tavrin/history.sqlite3";
    fs::create_directories(history / "in-the-way");
    ASSERT_TRUE(trainer.Start());
    const auto view = Await(QStringLiteral("text"), QStringLiteral("Typing exercise"));
    ASSERT_TRUE(view);
    trainer.Type(bus->Text(*view).toStdU16String());
    const QString said = "Typed lines are not being kept in the history: " +
                         QString::fromStdString(history.string()) +
                         ": cannot open the history file (unable to open database file). They are "
                         "held in memory and tried again.";
    const auto bar = Await(QStringLiteral("status bar"), said);
    ASSERT_TRUE(bar) << "the status bar does not say it";

    fs::remove_all(history);
    EXPECT_TRUE(bus->Await([&] { return bus->Name(*bar).isEmpty(); }, std::chrono::seconds(30)))
        << bus->Name(*bar).toStdString();
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenSqliteFile(history.string(), SQLITE_OPEN_READONLY, db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM lines", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(db);
}
