/*
 * Writes the exercise's drawing requests down as text, keeps a temporary log current while a test
 * lives, and types keys on a running time that carries over between calls.
 */
#include "tests/engine/ExerciseFixture.h"

#include "platform/Text.h"
#include "tests/support/FakeViewWindow.h"

void RecordingHost::LayOutLine(const std::u16string& line) {
    calls.push_back("layout " + ToUtf8(line));
}

void RecordingHost::RepaintAfterNewLine(LtrbRect oldTextArea) {
    calls.push_back("repaint " + RectText(oldTextArea));
}

void RecordingHost::DrawTypedChange(int typed, bool wrongMark) {
    calls.push_back("draw " + std::to_string(typed) + (wrongMark ? " wrong" : ""));
}

ExerciseTest::ExerciseTest() {
    log = std::make_unique<CHtmlLog>(dir.File("Log.html"));
    previousLog = SetCurrentLog(log.get());
}

// Runs before the members are destroyed, so the current log is not left pointing at this test's
// dead one.
ExerciseTest::~ExerciseTest() {
    SetCurrentLog(previousLog);
}

void ExerciseTest::Type(const std::u16string& keys, int interval) {
    for (char16_t ch : keys) {
        now += interval;
        exercise.OnCharAt(ch, now);
    }
}

std::string ExerciseTest::LogFile() const {
    return ReadFileBytes(dir.File("Log.html"));
}
