/*
 * Drives an exercise without a view: keys go in with a clock value, and the checks read the list
 * of calls on the recording host, the exercise's own state and the log file. The host does nothing
 * but record, so a request to start the next entry loads no new lesson here. Because the call list
 * grows through a test, it is cleared before each step whose calls are compared.
 */
#include "tests/engine/ExerciseFixture.h"
#include "tests/engine/ViewFixture.h"

namespace {

TEST_F(ExerciseTest, TheHostIsAskedToDrawBeepAndMoveOn) {
    exercise.StartLesson(KindSequential, 0, "lesson1.txt", {u"ab", u"c"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"mode", "layout ab", "repaint 10,20-30,40"}));
    host.calls.clear();
    Type(u"axb");
    // The number drawn is the index of the last right character: a draws 0, the wrong x beeps and
    // draws 0 again. The b ends the line, so it asks for a new layout and a repaint instead of a
    // drawing.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"draw 0", "beep", "draw 0", "layout c",
                                                    "repaint 10,20-30,40"}));
    host.calls.clear();
    // The file's last line done: the host starts the next entry.
    Type(u"c");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"next entry", "repaint 10,20-30,40"}));
    EXPECT_EQ(exercise.LineIndex(), 0);
}

// The speed must be above the required one, not equal to it: 600 passes when 599 is required and
// fails when 600 is.
TEST_F(ExerciseTest, TheResultScreenAndItsKeyGoByTheHostsRequiredSpeed) {
    const struct {
        int requiredSpeed;
        const char* after;
    } cases[] = {{599, "next entry"}, {600, "layout xaxaxaxaxaxaxaxa"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requiredSpeed);
        host.requiredSpeed = c.requiredSpeed;
        exercise.StartLesson(KindMeasured, 0, "lesson2.txt", {u"xaa", u"next"});
        Type(u"xaa");  // two symbols in 200 ms: 600 a minute
        ASSERT_EQ(exercise.Mode(), ModeResult);
        EXPECT_EQ(exercise.LineSpeed(), 600);
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "result shown"),
                  host.calls.end());
        host.calls.clear();
        Type(u" ");
        ASSERT_FALSE(host.calls.empty());
        // A pass asks for the next entry in its first call. A failure has one other call before
        // the layout of the first correcting line, hence index 1.
        EXPECT_EQ(host.calls[c.requiredSpeed == 599 ? 0 : 1], c.after);
    }
}

// The first key is not timed, and the wrong x adds its 400 ms but no symbol: b and c in 400 + 300
// + 300 ms make 120 a minute.
TEST_F(ExerciseTest, TheTextsAndASecondResultWithoutNewKeys) {
    exercise.StartLesson(KindMeasured, 0, "lesson2.txt", {u"abc", u"next"});
    for (const auto& [ch, interval] :
         std::vector<std::pair<char16_t, int>>{{u'a', 100}, {u'x', 400}, {u'b', 300}, {u'c', 300}})
        exercise.OnCharAt(ch, now += interval);
    ASSERT_EQ(exercise.Mode(), ModeResult);
    // Two symbols in 1000 ms.
    EXPECT_EQ(exercise.LineSpeedText(), u"Speed (last line): 120 symbols per a minute.");
    EXPECT_EQ(exercise.AverageSpeedText(),
              u"Average speed: 120 symbols per a minute (for 300 last typed symbols).");
    EXPECT_EQ(exercise.ErrorsText(), u"Errors: 1");
    // A second calculation finds no new keys, so the line's speed and errors fall to 0, while the
    // average still covers the keys counted before.
    exercise.CalculateResult();
    const std::string figures = std::to_string(exercise.LineSpeed()) + " " +
                                std::to_string(exercise.AverageSpeed()) + " " +
                                Printable(exercise.ErrorsText());
    EXPECT_EQ(figures, "0 120 Errors: 0");
}

TEST_F(ExerciseTest, ALessonWithNothingToTypeGoesIdleWithItsFileNamed) {
    exercise.StartLesson(KindMeasured, 0, "1/lesson2.txt", {u"", u""});
    EXPECT_EQ(exercise.Mode(), ModeIdle);
    EXPECT_EQ(exercise.IdleMessage(), u"no lines to type in 1/lesson2.txt");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"mode", "mode", "layout ", "repaint all"}));
}

// A failure inside a guarded operation is logged under its own line and function text, and the
// operation returns normally.
TEST_F(ExerciseTest, EachGuardedOperationLogsItsOwnEntry) {
    const struct {
        const char* name;
        void (*fail)(Exercise&);
        const char* entry;
    } cases[] = {
        {"a key on a line that is not there",
         [](Exercise& e) {
             // Setting the mode without starting a lesson leaves no line to judge the key against,
             // which provokes the failure.
             e.SetMode(ModeSequential);
             e.OnCharAt(u'a', 10);
         },
         "<br>line 517<br>function CKeyvaneView::OnChar<p>"},
        {"a file line from no lines", [](Exercise& e) { EXPECT_EQ(e.GetNextLineFromFile(), u""); },
         "<br>line 910<br>function CKeyvaneView::GetNextLineFromFile<p>"},
        {"a correcting line that was not built",
         [](Exercise& e) { EXPECT_EQ(e.GetNextCorrectingLine(), u""); },
         "<br>line 1124<br>function CKeyvaneView::GetNextCorrectingLine<p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old log goes first, since the new one is opened on the same path; it must then be
        // made current again, as the old pointer is dead.
        log.reset();
        log = std::make_unique<CHtmlLog>(dir.File("Log.html"));
        SetCurrentLog(log.get());
        Exercise fresh(host, clock);
        c.fail(fresh);
        const std::string text = LogFile();
        EXPECT_NE(text.find(c.entry), std::string::npos) << text;
        // The first and the last entry mark are at the same place only if there is a single one.
        EXPECT_EQ(text.find("\n<BR>"), text.rfind("\n<BR>")) << "one entry only";
    }
}

// A guarded failure is not rolled back: steps done before it keep their effect, and later ones are
// missing.
TEST_F(ExerciseTest, WhatChangedBeforeAFailureStays) {
    EXPECT_EQ(exercise.GetNextLineFromFile(), u"");
    EXPECT_EQ(exercise.FileLineCount(), 1);
    EXPECT_EQ(exercise.LineIndex(), 1);

    // The key's record was filled, but the count did not move on.
    exercise.SetMode(ModeSequential);
    exercise.OnCharAt(u'a', 10);
    EXPECT_EQ(exercise.Keystrokes().Count(), 0);
    EXPECT_EQ(exercise.Keystrokes().Records()[0].interval, 10);
    EXPECT_EQ(exercise.LastClock(), 10);
}

}  // namespace
