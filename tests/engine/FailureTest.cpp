#include "tests/engine/ViewFixture.h"

namespace {

// A failure inside a guarded operation is logged under its own line and function text, and the
// operation returns normally.
class FailureTest : public ViewTest {};

TEST_F(FailureTest, EachGuardedOperationLogsItsOwnEntry) {
    const struct {
        const char* name;
        void (*fail)(CKeyvaneView&);
        const char* entry;
    } cases[] = {
        {"a lesson without an account", [](CKeyvaneView& v) { v.SetLesson(0); },
         "<br>line 331<br>function CKeyvaneView::QQQ<p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.reset();
        log.reset();
        log = std::make_unique<CHtmlLog>(dir.File("Log.html"));
        SetCurrentLog(log.get());
        view = MakeView();
        c.fail(*view);
        const std::string text = LogFile();
        EXPECT_NE(text.find(c.entry), std::string::npos) << text;
        EXPECT_EQ(text.find("\n<BR>"), text.rfind("\n<BR>")) << "one entry only";
    }
}

TEST_F(FailureTest, SavingAtExitWithoutAnAccountIsLogged) {
    // A lesson was started; then the accounts are gone.
    Start(0);
    view->UseAccounts(CAccountList());
    view.reset();
    EXPECT_NE(LogFile().find("<br>line 1297<br>function CKeyvaneView::QQQ<p>"), std::string::npos);
}

}  // namespace
