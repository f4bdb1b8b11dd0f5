#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagnostics/HtmlLog.h"
#include "engine/Exercise.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDir.h"

// A host that keeps what the exercise asked of it, one line of text a call: "layout abc",
// "repaint 0,0-0,0", "result shown", "repaint all", "draw 2", "draw 2 wrong", "beep",
// "next entry", "mode". Its text area is a fixed rectangle.
class RecordingHost : public ExerciseHost {
public:
    std::vector<std::string> calls;
    int requiredSpeed = 75;
    LtrbRect textArea{10, 20, 30, 40};

    void LayOutLine(const std::u16string& line) override;
    LtrbRect TextArea() const override { return textArea; }
    void RepaintAfterNewLine(LtrbRect oldTextArea) override;
    void ResultShown() override { calls.emplace_back("result shown"); }
    void RepaintAll() override { calls.emplace_back("repaint all"); }
    void DrawTypedChange(int typed, bool wrongMark) override;
    void ErrorBeep() override { calls.emplace_back("beep"); }
    void StartNextEntry() override { calls.emplace_back("next entry"); }
    int RequiredSpeed() const override { return requiredSpeed; }
    void DescribeLine(FinishedLine& line) const override { line.layout = u"host"; }
    void ModeChanged() override { calls.emplace_back("mode"); }
};

// An exercise on a recording host, with the log going to a file of a temporary folder.
class ExerciseTest : public ::testing::Test {
protected:
    ExerciseTest();
    ~ExerciseTest() override;

    // Each key `interval` ms after the one before.
    void Type(const std::u16string& keys, int interval = 100);
    std::string LogFile() const;

    TempDir dir;
    std::unique_ptr<CHtmlLog> log;
    CHtmlLog* previousLog = nullptr;
    FakeClock clock;
    RecordingHost host;
    Exercise exercise{host, clock};
    int now = 0;
};
