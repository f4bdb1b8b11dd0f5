/*
 * Puts a CKeyvaneView into states where an operation cannot succeed, then checks the HTML log and
 * what the view still holds. The table runs each failure on a fresh view and log; the other tests
 * look at the state left behind and at the save made on destruction. Since destroying a view can
 * itself write an entry, the view has to go before its log.
 */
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
        {"a key on a line that is not there",
         [](CKeyvaneView& v) {
             // In idle mode a key only repaints, so a typing mode is set although no lesson was
             // started.
             v.SetMode(ModeSequential);
             v.OnCharAt(u'a', 10);
         },
         "<br>line 517<br>function CKeyvaneView::OnChar<p>"},
        {"a lesson without an account", [](CKeyvaneView& v) { v.SetLesson(0); },
         "<br>line 331<br>function CKeyvaneView::QQQ<p>"},
        {"a file line from no lines",
         [](CKeyvaneView& v) { EXPECT_EQ(v.GetNextLineFromFile(), u""); },
         "<br>line 910<br>function CKeyvaneView::GetNextLineFromFile<p>"},
        {"a correcting line that was not built",
         [](CKeyvaneView& v) { EXPECT_EQ(v.GetNextCorrectingLine(), u""); },
         "<br>line 1124<br>function CKeyvaneView::GetNextCorrectingLine<p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves its view in sequential mode, and destroying that logs an entry
        // too; done after the new log is current, it would break the one-entry check.
        view.reset();
        log.reset();
        log = std::make_unique<CHtmlLog>(dir.File("Log.html"));
        SetCurrentLog(log.get());
        view = MakeView();
        c.fail(*view);
        const std::string text = LogFile();
        EXPECT_NE(text.find(c.entry), std::string::npos) << text;
        // With no entry both searches give npos and agree; the check above rules that out.
        EXPECT_EQ(text.find("\n<BR>"), text.rfind("\n<BR>")) << "one entry only";
    }
}

TEST_F(FailureTest, WhatChangedBeforeAFailureStays) {
    EXPECT_EQ(view->GetNextLineFromFile(), u"");
    EXPECT_EQ(view->FileLineCount(), 1);
    EXPECT_EQ(view->LineIndex(), 1);

    // The key's record was filled, but the count did not move on.
    view->SetMode(ModeSequential);
    view->OnCharAt(u'a', 10);
    EXPECT_EQ(view->Keystrokes().Count(), 0);
    EXPECT_EQ(view->Keystrokes().Records()[0].interval, 10);
    EXPECT_EQ(view->LastClock(), 10);
}

TEST_F(FailureTest, SavingAtExitWithoutAnAccountIsLogged) {
    // The save runs while the view is destroyed, so the log must outlive it.
    view->SetMode(ModeSequential);
    view.reset();
    EXPECT_NE(LogFile().find("<br>line 1297<br>function CKeyvaneView::QQQ<p>"), std::string::npos);
}

}  // namespace
