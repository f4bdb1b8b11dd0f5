// The real program joins a class through its dialog, or is joined by the tool while it runs, and
// sends a line typed to the class server: Xvfb, xdotool and the tests' PostgreSQL.
#include <string>
#include <thread>
#include <vector>

#include "platform/Text.h"
#include "platform/pg/ClassJoin.h"
#include "platform/pg/PgConnection.h"
#include "tests/e2e/E2e.h"
#include "tests/platform/pg/ClassServer.h"
#include "tools/orvanta-class/ClassAdmin.h"

using namespace std::chrono_literals;

namespace {

using ClassJoin = E2e;

// Gives the number of lines and the learners they belong to, such as "1 anna" for one line of one
// learner. With no lines, string_agg gives NULL and coalesce turns it into an empty string, so the
// answer is "0 " and not NULL. A failed query gives a text that matches no expected value, so the
// waiting loops go on.
std::string Lines(const ClassServer& server) {
    PgConnection admin(server.Admin());
    const PgResult r = admin.Exec(
        "SELECT count(*) || ' ' || coalesce(string_agg(DISTINCT learner, ' '), '')"
        " FROM orvanta.lines");
    return r.ok && !r.rows.empty() ? r.rows[0][0].value_or("") : "error: " + r.error;
}

}  // namespace

TEST_F(ClassJoin, JoinedThroughTheDialogALineTypedIsOnTheServer) {
    ClassServer server("e2e");
    ASSERT_EQ(server.Problem(), "");
    PgConnection admin(server.Admin());
    std::string error;
    // The order matters: the class names its teacher, and the learners are imported into the
    // class.
    ASSERT_TRUE(AddTeacher(admin, server.Login("t"), "secret-of-t", error)) << error;
    ASSERT_TRUE(AddClass(admin, "7b", server.Login("t"), error)) << error;
    // Only a login and a name are given here; the code to join with is read from the roster after
    // the import.
    std::vector<RosterLearner> roster{{server.Login("anna"), "Anna", {}}};
    ASSERT_TRUE(ImportLearners(admin, "7b", roster, 14, error)) << error;

    Trainer trainer(session);
    const auto lesson = trainer.LessonLines("1", "lesson1");
    ASSERT_TRUE(trainer.Start());
    // "Join a &Class..." by its access letter, wherever the File menu puts it.
    trainer.Key("alt+f");
    // Waits up to two seconds for the menu, since a "c" sent before it is open would not reach the
    // menu.
    for (int i = 0; i < 100 && !trainer.OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
    trainer.Key("c");
    std::string dialog;
    for (int i = 0; i < 300 && dialog.empty(); ++i) {
        dialog = trainer.FindWindows("Join a Class");
        if (dialog.empty()) std::this_thread::sleep_for(30ms);
    }
    ASSERT_FALSE(dialog.empty()) << "no dialog; windows: " << trainer.OtherWindows();
    // FindWindows can give several windows, one to a line, and the first is taken. Without a line
    // end, find gives npos and substr keeps the whole text.
    trainer.Tool({"xdotool", "windowfocus", "--sync", dialog.substr(0, dialog.find('\n'))});
    trainer.Type(FromUtf8(server.Conninfo()), 5);
    trainer.Key("Tab");
    trainer.Type(FromUtf8(roster[0].code), 5);
    trainer.Key("Return");
    // The dialog must be gone before the next check, which would otherwise count it as a window
    // left open.
    for (int i = 0; i < 300 && !trainer.FindWindows("Join a Class").empty(); ++i)
        std::this_thread::sleep_for(30ms);
    ASSERT_EQ(trainer.OtherWindows(), "") << "a message instead of a class";
    // Keys go to the window with the focus, so the trainer needs it back before the line is typed.
    trainer.Tool({"xdotool", "windowfocus", "--sync", trainer.Window()});

    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lesson[1]));
    std::string seen;
    // The line reaches the server some time after it is typed, so this asks again for up to ten
    // seconds. The last answer stays in "seen" for the check below to show.
    for (int i = 0; i < 500 && (seen = Lines(server)) != "1 " + roster[0].login; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(seen, "1 " + roster[0].login);
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
}

TEST_F(ClassJoin, JoinedByTheToolWhileRunningTheNextLineTypedIsOnTheServer) {
    ClassServer server("e2etool");
    ASSERT_EQ(server.Problem(), "");
    PgConnection admin(server.Admin());
    std::string error;
    ASSERT_TRUE(AddTeacher(admin, server.Login("t"), "secret-of-t", error)) << error;
    ASSERT_TRUE(AddClass(admin, "7b", server.Login("t"), error)) << error;
    std::vector<RosterLearner> roster{{server.Login("bela"), "Béla", {}}};
    ASSERT_TRUE(ImportLearners(admin, "7b", roster, 14, error)) << error;

    Trainer trainer(session);
    const auto lesson = trainer.LessonLines("1", "lesson1");
    ASSERT_TRUE(trainer.Start());
    auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    // Typed before the lab was joined: the trainer's own, never the class's.
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lesson[1]));
    // The tool runs beside the open trainer, which is not restarted: it has to notice the new
    // membership by itself.
    ASSERT_EQ(trainer.Tool(
                  {ORVANTA_CLASS, "--server", server.Conninfo(), "join", "--code", roster[0].code}),
              0);
    // The screen is read anew, because the exercise has moved on to the next line.
    band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lesson[2]));
    std::string seen;
    // Two lines have been typed by now, so a count of 1 means that one of them was not sent.
    for (int i = 0; i < 500 && (seen = Lines(server)) != "1 " + roster[0].login; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(seen, "1 " + roster[0].login);
    PgConnection reading(server.Admin());
    const PgResult text = reading.Exec("SELECT text FROM orvanta.lines");
    ASSERT_TRUE(text.ok) << text.error;
    // The count does not tell which line arrived; the text shows that it is the one typed after
    // joining.
    EXPECT_EQ(text.rows.at(0).at(0).value_or(""), Utf8(lesson[2]));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
}
