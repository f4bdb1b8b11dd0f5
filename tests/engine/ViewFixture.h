#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/HtmlLog.h"
#include "engine/KeyvaneView.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/TempDir.h"

// A view on a fake window whose program folder is a temporary folder holding the layout
// folders the test writes, with the log going to a file of that folder.
class ViewTest : public ::testing::Test {
protected:
    ViewTest();
    ~ViewTest() override;

    std::unique_ptr<CKeyvaneView> MakeView();

    // "<tmp>/<layout>/<stem>.txt" with the lines in UTF-16 LE, CR LF between them.
    void WriteLesson(const std::string& stem, const std::vector<std::u16string>& lines,
                     const std::string& layout = "1");
    void WriteKeys(const std::u16string& keysText, const std::string& layout = "1");
    // Starts catalogue entry `entry` in layout "1", of a new account when the view has none, and
    // forgets what the window was asked so far.
    void Start(int entry);

    // Each key `interval` ms after the one before.
    void Type(const std::u16string& keys, int interval = 100);
    void TypeTimed(const std::vector<std::pair<char16_t, int>>& keys);
    // Types the rest of the shown line without an error.
    void TypeRest(int interval = 100);

    // The line as typed part, [next character], rest: "th[e] cat".
    std::string Shown() const;
    // The filled records of the keystroke log: "^t:100 !h:100 h:100" (^ first key of a line,
    // ! error against the expected character, * picked as slow).
    std::string LogText() const;
    // The filled slots of the ring, oldest first: "h:100 !x:100" (! new error, = counted
    // correct, * counted error).
    std::string RingText() const;
    std::string LogFile() const;

    TempDir dir;
    FakeViewWindow window;
    FakeClock clock;
    std::unique_ptr<CHtmlLog> log;
    CHtmlLog* previousLog = nullptr;
    std::unique_ptr<CKeyvaneView> view;
    int now = 0;
};

// A list of the one account, as a hive holding only it would load.
CAccountList AccountsOf(CAccount account);
std::string Printable(const std::u16string& text);
// Records as their combinations, "sp prev > symbol" with _ for none: "_x>a xa>b".
std::string Combos(const std::vector<CCombination>& records);
// The filled slots of a ring, as ViewTest::RingText shows them.
std::string RingText(const KeystrokeRing& ring);
