// A learner's own text through the real program: opened with Ctrl+O in the real file dialog,
// its typographic quotes typed as the US keyboard's, its first line typed with real key events;
// after a new start, Lessons → Recent Texts goes on at its second line, and the history holds
// both lines under the text's title.
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Text.h"
#include "platform/sqlite/HistoryStore.h"
#include "tests/e2e/E2e.h"

using namespace std::chrono_literals;

namespace {

using OwnText = E2e;

std::string AwaitWindows(Trainer& trainer, bool present, const std::string& name = {}) {
    std::string found;
    for (int i = 0; i < 300; ++i) {
        found = name.empty() ? trainer.OtherWindows() : trainer.FindWindows(name);
        if (found.empty() != present) break;
        std::this_thread::sleep_for(30ms);
    }
    return found;
}

}  // namespace

TEST_F(OwnText, OpenedThroughTheDialogItGoesOnAtItsSecondLineFromRecentTexts) {
    Trainer trainer(session);
    const std::filesystem::path story = trainer.Home() / "story.txt";
    std::ofstream(story, std::ios::binary)
        << "\xE2\x80\x9CQuoted words,\xE2\x80\x9D she said.\n\nSecond line here.\n";

    ASSERT_TRUE(trainer.Start());
    trainer.Key("ctrl+o");
    const std::string dialog = AwaitWindows(trainer, true, "Open Text");
    ASSERT_FALSE(dialog.empty()) << "Ctrl+O opened no file dialog";
    trainer.Tool({"xdotool", "windowfocus", "--sync", dialog.substr(0, dialog.find('\n'))});
    trainer.Type(FromUtf8(story.string()));
    trainer.Key("Return");
    ASSERT_TRUE(AwaitWindows(trainer, false, "Open Text").empty()) << "the dialog stayed";
    // What was changed to make it typeable is said once, at the first start.
    ASSERT_FALSE(AwaitWindows(trainer, true).empty()) << "no message about the quotes";
    trainer.Key("Return");
    ASSERT_TRUE(AwaitWindows(trainer, false).empty());
    trainer.Tool({"xdotool", "windowfocus", "--sync", trainer.Window()});
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : story"), "Orvanta Tavrin : story");
    trainer.Type(u"\"Quoted words,\" she said.");
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin"), "Orvanta Tavrin") << "no result screen";
    ASSERT_EQ(trainer.Exit(), std::optional<int>(1));

    ASSERT_TRUE(trainer.Start());
    trainer.MenuItem('l', 21);  // the separator is passed over: Recent Texts, its first item
    trainer.Key("Return");
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : story"), "Orvanta Tavrin : story");
    EXPECT_TRUE(trainer.OtherWindows().empty()) << "the message came again";
    trainer.Type(u"Second line here.");
    ASSERT_EQ(AwaitTitle(trainer, "Orvanta Tavrin"), "Orvanta Tavrin")
        << "the second line was not the one on screen";
    ASSERT_EQ(trainer.Exit(), std::optional<int>(1));

    HistoryStore::Status status;
    std::string message;
    const auto store = HistoryStore::Open(
        (trainer.Home() / ".local/share/orvanta-tavrin/history.sqlite3").string(), status, message,
        true);
    ASSERT_NE(store, nullptr) << message;
    std::vector<RecordedLine> lines;
    ASSERT_TRUE(store->Read({}, lines));
    std::string own;
    for (const RecordedLine& r : lines)
        if (r.line.title == u"story")
            own += std::string(LineModeName(r.line.mode)) + " " + ToUtf8(r.line.text) + "\n";
    EXPECT_EQ(own,
              "own text \"Quoted words,\" she said.\n"
              "own text Second line here.\n");
}
