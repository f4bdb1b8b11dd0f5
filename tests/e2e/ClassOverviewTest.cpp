// The real program opens a teacher's overview through its sign-in dialog, and a learner's window
// from the table, by the keyboard: Xvfb, xdotool and the tests' PostgreSQL.
#include <string>
#include <thread>

#include "platform/Text.h"
#include "tests/e2e/E2e.h"
#include "tests/platform/pg/ClassLines.h"

using namespace std::chrono_literals;

namespace {

using ClassOverviewE2e = E2e;

std::string WaitForWindow(Trainer& trainer, const std::string& name) {
    std::string found;
    for (int i = 0; i < 300 && found.empty(); ++i) {
        found = trainer.FindWindows(name);
        if (found.empty()) std::this_thread::sleep_for(30ms);
    }
    return found.substr(0, found.find('\n'));
}

}  // namespace

TEST_F(ClassOverviewE2e, SignedInThroughTheDialogAnOpenedRowShowsTheLearner) {
    ClassServer server("e2e_overview");
    ASSERT_EQ(server.Problem(), "");
    ASSERT_EQ(MakeClasses(server), "");
    ASSERT_EQ(TypeTheFixture(server), "");

    Trainer trainer(session);
    ASSERT_TRUE(trainer.Start());
    // "Class &Overview..." shares its O with Other Keyboard: the second O reaches it.
    trainer.Key("alt+f");
    for (int i = 0; i < 100 && !trainer.OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
    trainer.Key("o o Return");
    const std::string dialog = WaitForWindow(trainer, "^Class Overview$");
    ASSERT_FALSE(dialog.empty()) << "no sign-in; windows: " << trainer.OtherWindows();
    trainer.Tool({"xdotool", "windowfocus", "--sync", dialog});
    trainer.Type(FromUtf8(server.Conninfo()), 5);
    trainer.Key("Tab");
    trainer.Type(FromUtf8(server.Login("ta")), 5);
    trainer.Key("Tab");
    trainer.Type(FromUtf8(TeacherPassword("ta")), 5);
    trainer.Key("Return");

    const std::string overview = WaitForWindow(trainer, "^Class Overview - Orvanta Tavrin$");
    ASSERT_FALSE(overview.empty()) << "no overview; windows: " << trainer.OtherWindows();
    EXPECT_TRUE(trainer.FindWindows("^Class Overview$").empty()) << "the sign-in stays open";
    // The window opens on the table's first row: Enter opens it.
    trainer.Tool({"xdotool", "windowfocus", "--sync", overview});
    trainer.Key("Return");
    EXPECT_FALSE(WaitForWindow(trainer, "^a1 - Class Overview$").empty())
        << "windows: " << trainer.OtherWindows();
    trainer.Tool({"xdotool", "windowfocus", "--sync", trainer.Window()});
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
}
