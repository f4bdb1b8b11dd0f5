#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/Account.h"
#include "display/ViewPainter.h"
#include "engine/Exercise.h"
#include "engine/LearnerProgress.h"
#include "engine/ViewState.h"
#include "history/LineHistory.h"
#include "platform/Clock.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "platform/ViewEvents.h"
#include "platform/ViewWindow.h"

// The typing view: the window's events and the frame's commands handed to the three parts that
// do the work, the exercise without its window (Exercise), its painting (ViewPainter) and the
// learner's progress (LearnerProgress), and the lesson starts that join them. It draws through
// the ViewWindow it is given and reads time from the Clock; it knows no window kit.
class CKeyvaneView final : public ViewEvents, private ViewState, private ExerciseHost {
public:
    static constexpr int kLogSize = KeystrokeLog::kPresetSize;
    static constexpr int kRecentSize = KeystrokeRing::kSize;  // measured keys the average covers
    static constexpr int kCorrectingLineCount = Exercise::kCorrectingLineCount;

    // `programFolder` holds the layout folders and ends in '/'; its bytes are used as they are.
    CKeyvaneView(ViewWindow& window, Clock& clock, std::filesystem::path programFolder);
    // Saves as SaveProgress does, unless nothing has moved since the last SaveProgress.
    ~CKeyvaneView() override;

    // ViewEvents
    void OnChar(char16_t ch) override;  // reads the clock, then OnCharAt
    void OnPaint(Surface& surface) override;
    void OnSize() override;
    // The same path as OnChar with a given clock value.
    void OnCharAt(char16_t ch, int nowMs);

    // Starts catalogue entry `index`: the keyboard and the lesson file read from the layout
    // folder, the exercise begun afresh at the entry's stored position.
    void SetLesson(int index);
    // The running entry again, from another layout folder.
    void SetLayoutPath(const std::u16string& path);
    // Works with `accounts` from now on, account 0 the current one, and takes its layout folder
    // for the next SetLesson; InitFont does the same with the accounts the hive holds, then
    // starts the account's entry.
    void UseAccounts(CAccountList accounts);
    void InitFont();
    // Stores the current entry, layout and position into account 0 and saves all accounts, once
    // an exercise has been started; before that there is nothing to keep.
    void SaveProgress();
    // The accounts as SaveProgress would save them now; nothing before an exercise has run.
    std::optional<CAccountList> ProgressToSave() const;
    // A text of the learner's own, typed outside the course from line `lineIndex` on: each line
    // measured, the result screen after it, then the next line; no correcting lines, and the
    // course's entry and position stay where they were until an entry is selected again. Its
    // lines reach the history with `title`, no catalogue entry (-1) and `mode` (a weak-spot drill
    // runs as a text of its own lines). A text without lines starts nothing and gives false.
    bool StartText(std::u16string title, std::vector<std::u16string> lines, int lineIndex,
                   LineMode mode = LineMode::OwnText);
    bool TextRunning() const { return m_text.has_value(); }
    // The line of the running text the learner goes on at: the one on screen, or after its
    // result the next one.
    int TextPosition() const;
    // While the result screen is up: `note` shown below its figures, until the next line. A
    // weak-spot drill line's result says there how its spot fared.
    void SetResultNote(std::u16string note);
    // Puts `line` on screen in place of the line being typed (Exercise::ReplaceLine).
    void ReplaceLine(const std::u16string& line);

    // The panels, the picture behind them and the sound; the caller repaints.
    void ShowKeyboard(bool shown) { m_painter.ShowKeyboard(shown); }
    void ShowPicture(bool shown) { m_painter.ShowPicture(shown); }
    void SetPicture(std::unique_ptr<Picture> picture) { m_painter.SetPicture(std::move(picture)); }
    void SetSound(bool on) { m_exercise.SetSound(on); }
    void SetMarkWrongKeys(bool on) { m_exercise.SetMarkWrongKeys(on); }
    // Where each line typed through is handed at its end; none by default.
    void SetLineHistory(LineHistory* history) { m_exercise.SetLineHistory(history); }
    // Called whenever the mode, the running entry or the layout has changed: what the frame's
    // check marks and title are made from. It must not call back into the view.
    void SetOnStateChange(std::function<void()> onChange) { m_onStateChange = std::move(onChange); }
    // Where a layout path of another kind than a folder beside the program (`xkb:de(neo)`)
    // finds its folder, ending in '/'; nothing when it has none, which reads as a missing
    // folder. Without it only folders beside the program are read.
    using LayoutFolderFinder =
        std::function<std::optional<std::filesystem::path>(const std::u16string& layoutPath)>;
    void SetLayoutFolderFinder(LayoutFolderFinder finder) {
        m_findLayoutFolder = std::move(finder);
    }

    // What the view shows, read-only.
    const ViewState& State() const { return *this; }
    // The parts, read-only.
    const Exercise& Practice() const { return m_exercise; }
    const ViewPainter& Painter() const { return m_painter; }
    const LearnerProgress& Progress() const { return m_progress; }

private:
    // ViewState
    int Mode() const override { return m_exercise.Mode(); }
    int LessonIndex() const override { return m_progress.LessonIndex(); }
    const std::u16string& LayoutPath() const override { return m_progress.LayoutPath(); }
    std::u16string EntryTitle() const override {
        return m_text ? m_text->title : m_progress.EntryTitle();
    }
    bool KeyboardShown() const override { return m_painter.KeyboardShown(); }
    bool PictureShown() const override { return m_painter.PictureShown(); }
    bool SoundOn() const override { return m_exercise.SoundOn(); }
    bool WrongKeysMarked() const override { return m_exercise.WrongKeysMarked(); }
    const std::u16string& ExerciseLine() const override { return m_exercise.ExerciseLine(); }
    const std::u16string& TypedText() const override { return m_exercise.TypedText(); }
    const std::u16string& IdleMessage() const override { return m_exercise.IdleMessage(); }
    const std::u16string& LineSpeedText() const override { return m_exercise.LineSpeedText(); }
    const std::u16string& AverageSpeedText() const override {
        return m_exercise.AverageSpeedText();
    }
    const std::u16string& ErrorsText() const override { return m_exercise.ErrorsText(); }
    const std::u16string& ResultNote() const override { return m_resultNote; }

    // ExerciseHost
    void LayOutLine(const std::u16string& line) override { m_painter.LayOutLine(line); }
    LtrbRect TextArea() const override { return m_painter.GetTextArea(); }
    void RepaintAfterNewLine(LtrbRect oldTextArea) override;
    void ResultShown() override { m_painter.MarkResultAreaPending(); }
    void RepaintAll() override { m_window.InvalidateAll(true); }
    void DrawTypedChange(int typed, bool wrongMark) override;
    void ErrorBeep() override { m_window.ErrorBeep(); }
    void StartNextEntry() override;
    int RequiredSpeed() const override;
    void DescribeLine(FinishedLine& line) const override;
    void ModeChanged() override { StateChanged(); }

    void StateChanged() const {
        if (m_onStateChange) m_onStateChange();
    }
    // Not idle: a lesson's lines are typed or its result is shown.
    bool Running() const { return m_exercise.Mode() != ModeIdle; }
    // A course entry is being typed, and the position in it that is kept: while a text runs,
    // the one the entry had when the text started.
    bool CourseRunning() const { return Running() && !m_text; }
    int CourseLineIndex() const {
        return m_text ? m_text->courseLineIndex : m_exercise.LineIndex();
    }

    ViewWindow& m_window;
    Clock& m_clock;
    // Where the program's data folders are.
    std::filesystem::path m_programFolder;
    ViewPainter m_painter;
    LearnerProgress m_progress;
    Exercise m_exercise;
    std::function<void()> m_onStateChange;
    LayoutFolderFinder m_findLayoutFolder;

    struct RunningText {
        std::u16string title;
        int courseLineIndex = 0;
        LineMode mode = LineMode::OwnText;
    };
    std::optional<RunningText> m_text;
    std::u16string m_resultNote;
};
