#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "course/Combination.h"
#include "engine/KeystrokeLog.h"
#include "engine/KeystrokeRing.h"
#include "engine/ViewMode.h"
#include "history/LineHistory.h"
#include "platform/Clock.h"
#include "platform/Geometry.h"

// What the exercise asks of the screen it is typed on and of the course around it. The view
// answers with its painting and its lesson selection; a test can answer with a record.
class ExerciseHost {
public:
    // The line (empty for none) is now the one on screen: lay it out.
    virtual void LayOutLine(const std::u16string& line) = 0;
    // Where the line on screen lies, to be repainted when it goes.
    virtual LtrbRect TextArea() const = 0;
    // A new line is on screen (or the result screen came or went): `oldTextArea` was the line's
    // before it.
    virtual void RepaintAfterNewLine(LtrbRect oldTextArea) = 0;
    // The result screen is up: it is to be repainted with the next line.
    virtual void ResultShown() = 0;
    virtual void RepaintAll() = 0;
    // After a judged key: cell `typed` recoloured and its mark erased, the mark under the next
    // cell drawn, red while `wrongMark`. With `typed` -1 (a wrong first key) only the mark.
    virtual void DrawTypedChange(int typed, bool wrongMark) = 0;
    virtual void ErrorBeep() = 0;
    // The running entry is done: the next one starts.
    virtual void StartNextEntry() = 0;
    // The speed the running entry asks for, in symbols per minute.
    virtual int RequiredSpeed() const = 0;
    // Where a finished line was typed: its layout, entry and title; it may name another mode.
    virtual void DescribeLine(FinishedLine& line) const = 0;
    // The mode has changed.
    virtual void ModeChanged() = 0;

protected:
    ~ExerciseHost() = default;
};

// One exercise of the course without its window: the lesson's lines, each key judged and
// recorded in the log and the ring, the correcting lines, the result figures. It draws, beeps
// and moves to another entry only through its host, and reads no clock but the wall clock of a
// finished line. Its state changes only through its operations.
class Exercise {
public:
    static constexpr int kCorrectingLineCount = 10;

    Exercise(ExerciseHost& host, Clock& clock);

    // A key at the clock value `nowMs`: judged, recorded, drawn; completing the line takes the
    // next one. On the result screen it leaves it, while idle it only repaints.
    void OnCharAt(char16_t ch, int nowMs);
    void SetMode(int mode);

    // A lesson starts with the lines of `lessonFile`, at `lineIndex`, as an entry of `kind`:
    // everything measured so far is emptied and the first line taken. Without a line to type the
    // exercise goes idle, with a message naming the file, and gives false.
    bool StartLesson(int kind, int lineIndex, std::filesystem::path lessonFile,
                     std::vector<std::u16string> lines);

    // Line supply
    void GenerateNewLine();
    std::u16string GetNextLineFromFile();
    std::u16string GetNextCorrectingLine();
    void BuildCorrectingLines();
    // Puts `line` on screen in place of the line being typed, to be typed from its start; the
    // lesson goes on after it as after one of its own lines. Any UTF-16 units are taken, also
    // those no lesson file can hold. Only while a line is typed and only a line with something in
    // it.
    void ReplaceLine(const std::u16string& line);

    // Results
    void CalculateResult();
    // Leaves the result screen for the next line of the lesson without correcting lines, as a
    // text outside the course is read on.
    void NextMeasuredLine();

    // A wrong key beeps while the sound is on; with wrong keys marked it also draws the expected
    // character's mark in red until the next right key.
    void SetSound(bool on) { m_sound = on; }
    void SetMarkWrongKeys(bool on) { m_markWrongKeys = on; }
    bool SoundOn() const { return m_sound; }
    bool WrongKeysMarked() const { return m_markWrongKeys; }
    // The last key was wrong and its mark is red; a full paint draws it so too.
    bool WrongMarkShown() const { return m_wrongMarkShown; }

    // Where each line typed through is handed at its end; none by default.
    void SetLineHistory(LineHistory* history) { m_history = history; }

    int Mode() const { return m_mode; }
    // What is on screen: the line and its correctly typed beginning.
    const std::u16string& ExerciseLine() const { return m_exerciseLine; }
    const std::u16string& TypedText() const { return m_typedText; }
    // Every key since the log was last reset, and the last measured keys.
    const KeystrokeLog& Keystrokes() const { return m_keystrokes; }
    const KeystrokeRing& Recent() const { return m_recent; }
    // What is painted in place of the line while the lesson has nothing to type; empty once a
    // lesson with lines starts.
    const std::u16string& IdleMessage() const { return m_idleMessage; }

    // Where the lesson stands: the file line taken next, the file lines taken since the last
    // result, and the clock value of the last key.
    int LineIndex() const { return m_lineIndex; }
    int FileLineCount() const { return m_fileLineCount; }
    int LastClock() const { return m_lastClock; }
    // How many times a line or an entry has been taken.
    int LinesTaken() const { return m_linesTaken; }

    // The last result as its screen shows it, and what its correcting lines drill.
    int LineSpeed() const { return m_lineSpeed; }
    int AverageSpeed() const { return m_averageSpeed; }
    const std::u16string& LineSpeedText() const { return m_lineSpeedText; }
    const std::u16string& AverageSpeedText() const { return m_averageSpeedText; }
    const std::u16string& ErrorsText() const { return m_errorsText; }
    const std::vector<CCombination>& Slowest() const { return m_slowest; }
    const std::vector<CCombination>& DrillTargets() const { return m_drillTargets; }
    const std::vector<std::u16string>& CorrectingLines() const { return m_correctingLines; }

private:
    // The result-screen key: the next entry on a pass, otherwise the correcting lines.
    void LeaveResult();
    void ShowLine(const std::u16string& line);
    // The next line of the lesson file that has something to type.
    void ShowFileLine();
    // Nothing to type: no line on screen, the message painted in its place.
    void GoIdle(const std::u16string& message);
    std::u16string NoLinesMessage() const;
    // The line on screen with its keys, as it is handed to the history when it is done.
    FinishedLine TakeFinishedLine();

    ExerciseHost& m_host;
    Clock& m_clock;

    int m_mode = ModeIdle;
    std::u16string m_exerciseLine;
    std::u16string m_typedText;
    std::vector<std::u16string> m_lessonLines;
    std::filesystem::path m_lessonFile;
    int m_lineIndex = 0;
    int m_fileLineCount = 0;
    int m_linesTaken = 0;
    std::vector<std::u16string> m_correctingLines;
    int m_correctingIndex = 0;
    KeystrokeLog m_keystrokes;
    KeystrokeRing m_recent;
    int m_lastClock = 0;
    bool m_lineStart = true;
    std::vector<CCombination> m_slowest, m_errorKeys, m_drillTargets;
    int m_lineSpeed = 0;
    int m_averageSpeed = 0;
    int m_resultErrors = 0;  // of the last result, as its errors text shows it
    std::u16string m_lineSpeedText, m_averageSpeedText, m_errorsText;
    bool m_sound = true;
    bool m_markWrongKeys = false;
    bool m_wrongMarkShown = false;
    std::u16string m_idleMessage;

    // The history, and the keys of the line on screen kept for it.
    LineHistory* m_history = nullptr;
    std::vector<TypedKey> m_lineKeys;
};
