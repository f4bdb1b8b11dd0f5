#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/Account.h"
#include "course/Combination.h"
#include "display/KeyCap.h"
#include "display/Palette.h"
#include "display/TextLine.h"
#include "engine/KeystrokeLog.h"
#include "engine/KeystrokeRing.h"
#include "engine/ViewMode.h"
#include "engine/ViewState.h"
#include "history/LineHistory.h"
#include "platform/Clock.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "platform/ViewEvents.h"
#include "platform/ViewWindow.h"

// The typing view: the whole exercise (judging, line supply, results, lesson selection) and its
// painting. It draws through the ViewWindow it is given and reads time from the Clock; it knows
// no window kit. Its state changes only through its operations.
class CKeyvaneView final : public ViewEvents, public ViewState {
public:
    static constexpr int kLogSize = KeystrokeLog::kPresetSize;
    static constexpr int kRecentSize = KeystrokeRing::kSize;  // measured keys the average covers
    static constexpr int kCorrectingLineCount = 10;

    // `programFolder` holds the layout folders and ends in '/'; its bytes are used as they are.
    CKeyvaneView(ViewWindow& window, Clock& clock, std::filesystem::path programFolder);
    // Saves as SaveProgress does, unless nothing has moved since the last SaveProgress.
    ~CKeyvaneView() override;
    CKeyvaneView(const CKeyvaneView&) = delete;
    CKeyvaneView& operator=(const CKeyvaneView&) = delete;

    // ViewEvents
    void OnChar(char16_t ch) override;  // reads the clock, then OnCharAt
    void OnPaint(Surface& surface) override;
    // Where a picture of the given size is drawn in a client area of the given size.
    static RectF PictureRect(Size client, int pictureWidth, int pictureHeight);
    void OnSize() override;

    // The same path as OnChar with a given clock value.
    void OnCharAt(char16_t ch, int nowMs);

    void SetMode(int mode) { m_mode = mode; }

    // ViewState
    int Mode() const override { return m_mode; }
    int LessonIndex() const override { return m_lessonIndex; }
    const std::u16string& LayoutPath() const override { return m_layoutPath; }
    std::u16string EntryTitle() const override;
    bool KeyboardShown() const override { return m_showKeyboard; }
    bool PictureShown() const override { return m_showPicture; }

    // The panels and the picture behind them; the caller repaints.
    void ShowKeyboard(bool shown) { m_showKeyboard = shown; }
    void ShowPicture(bool shown) { m_showPicture = shown; }
    void SetPicture(std::unique_ptr<Picture> picture) { m_picture = std::move(picture); }

    // A wrong key beeps while the sound is on; with wrong keys marked it also draws the expected
    // character's mark in red until the next right key.
    void SetSound(bool on) { m_sound = on; }
    void SetMarkWrongKeys(bool on) { m_markWrongKeys = on; }
    bool SoundOn() const { return m_sound; }
    bool WrongKeysMarked() const { return m_markWrongKeys; }

    // What is on screen: the line and its correctly typed beginning.
    const std::u16string& ExerciseLine() const { return m_exerciseLine; }
    const std::u16string& TypedText() const { return m_typedText; }
    // Every key since the log was last reset, and the last measured keys.
    const KeystrokeLog& Keystrokes() const { return m_keystrokes; }
    const KeystrokeRing& Recent() const { return m_recent; }
    // The cells of the line on screen, and the keyboard's rows as Keys.txt gave them.
    const CTextLine& TextLine() const { return m_textLine; }
    const KeyRows& Keys() const { return m_keyRows; }
    // What is painted in place of the line while the lesson has nothing to type; empty once a
    // lesson with lines starts.
    const std::u16string& IdleMessage() const { return m_idleMessage; }

    // Where the lesson stands: the file line taken next, the file lines taken since the last
    // result, and the clock value of the last key.
    int LineIndex() const { return m_lineIndex; }
    int FileLineCount() const { return m_fileLineCount; }
    int LastClock() const { return m_lastClock; }

    // The last result as its screen shows it, and what its correcting lines drill.
    int LineSpeed() const { return m_lineSpeed; }
    int AverageSpeed() const { return m_averageSpeed; }
    const std::u16string& LineSpeedText() const { return m_lineSpeedText; }
    const std::u16string& AverageSpeedText() const { return m_averageSpeedText; }
    const std::u16string& ErrorsText() const { return m_errorsText; }
    const std::vector<CCombination>& Slowest() const { return m_slowest; }
    const std::vector<CCombination>& DrillTargets() const { return m_drillTargets; }
    const std::vector<std::u16string>& CorrectingLines() const { return m_correctingLines; }
    // While the result screen waits to be repainted together with the next line.
    bool ResultAreaPending() const { return m_resultAreaPending; }

    // Line supply
    void GenerateNewLine();
    std::u16string GetNextLineFromFile();
    std::u16string GetNextCorrectingLine();
    void BuildCorrectingLines();
    void RepaintAfterNewLine(LtrbRect oldTextArea);
    // Puts `line` on screen in place of the line being typed, to be typed from its start, and
    // repaints what changed; the lesson goes on after it as after one of its own lines. Any
    // UTF-16 units are taken, also those no lesson file can hold. Only while a line is typed
    // (sequential, measured or correcting) and only a line with something in it.
    void ReplaceLine(const std::u16string& line);

    // Results and progression
    void CalculateResult();

    // Lesson selection, start-up
    void SetLesson(int index);
    void SetLayoutPath(const std::u16string& path);
    // Works with `accounts` from now on, account 0 the current one, and takes its layout folder
    // for the next SetLesson; InitFont does the same with the accounts the hive holds.
    void UseAccounts(CAccountList accounts);
    void InitFont();
    // Stores the current entry, layout and position into account 0 and saves all accounts, once
    // an exercise has been started; before that there is nothing to keep.
    void SaveProgress();
    // The accounts as SaveProgress would save them now; nothing before an exercise has run.
    std::optional<CAccountList> ProgressToSave() const;
    // How many times a line or an entry has been taken: what SaveProgress saves can only have
    // changed when this has moved.
    int ProgressMoves() const { return m_progressMoves; }

    // Files and keyboard
    void ReadTextLines(const std::filesystem::path& path, std::vector<std::u16string>& lines);
    void CreateKeyboard(const std::filesystem::path& layoutFolder);

    // Display
    void DrawKeyboard(Surface& surface);
    SizeF MeasureText(Surface& surface, const std::u16string& text);
    LtrbRect GetTextArea() const { return m_textLine.textArea; }

    // The account that is worked with (always account 0).
    CAccount& CurrentAccount() { return m_accounts.At(m_accountIndex); }
    const CAccountList& Accounts() const { return m_accounts; }

    // Where each line typed through is handed at its end; none by default.
    void SetLineHistory(LineHistory* history) { m_history = history; }

private:
    // The three drawings after a key: the mark under cell w erased, cell w recoloured, the mark
    // under cell w + 1.
    void DrawTypedChange(int w);
    // The result-screen key: the next entry on a pass, otherwise the correcting lines.
    void LeaveResult();
    void ShowLine(const std::u16string& line);
    // Lays m_exerciseLine out for the window's size, measuring on the window.
    void LayOutLine();
    // The next line of the lesson file that has something to type.
    void ShowFileLine();
    // Nothing to type: no line on screen, the message painted in its place.
    void GoIdle(const std::u16string& message);
    std::u16string NoLinesMessage() const;
    void PaintResultScreen(Surface& surface);
    // The current entry, layout and position into account 0; false before any exercise ran.
    bool StoreProgressInAccount();
    // The line on screen with its keys, as it is handed to the history when it is done.
    FinishedLine TakeFinishedLine();

    // The accounts as the last SaveProgress wrote them.
    std::optional<CAccountList> m_savedAccounts;
    int m_progressMoves = 0;
    ViewWindow& m_window;
    Clock& m_clock;

    // Where the program's data folders are.
    std::filesystem::path m_programFolder;

    // Exercise state
    int m_mode = ModeIdle;
    std::u16string m_exerciseLine;
    std::u16string m_typedText;
    int m_lessonIndex = -1;
    std::u16string m_layoutPath;
    std::vector<std::u16string> m_lessonLines;
    int m_lineIndex = 0;
    int m_fileLineCount = 0;
    std::vector<std::u16string> m_correctingLines;
    int m_correctingIndex = 0;
    KeystrokeLog m_keystrokes;
    KeystrokeRing m_recent;
    int m_lastClock = 0;
    bool m_lineStart = true;
    std::vector<CCombination> m_slowest, m_errorKeys, m_drillTargets;
    int m_lineSpeed = 0;
    int m_averageSpeed = 0;
    std::u16string m_lineSpeedText, m_averageSpeedText, m_errorsText;
    LtrbRect m_resultArea;
    bool m_resultAreaPending = false;
    Color m_nextMarkColor = palette::kBright;
    Color m_typedMarkColor = palette::kBlack;
    bool m_sound = true;
    bool m_markWrongKeys = false;
    // The last key was wrong and its mark is red; a full paint draws it so too.
    bool m_wrongMarkShown = false;

    // A lesson that could not run: the view is idle and paints this text instead.
    std::u16string m_idleMessage;
    // The lesson file of the running entry.
    std::filesystem::path m_lessonFile;
    // A lesson was started in this run, so there is progress to save at exit.
    bool m_lessonStarted = false;

    // Keyboard and display
    KeyRows m_keyRows;
    Font m_font;
    CTextLine m_textLine;
    bool m_showKeyboard = true;
    bool m_showPicture = true;
    std::unique_ptr<Picture> m_picture;

    // Accounts
    CAccountList m_accounts;
    int m_accountIndex = 0;

    // The history, and the keys of the line on screen kept for it.
    LineHistory* m_history = nullptr;
    std::vector<TypedKey> m_lineKeys;
    int m_resultErrors = 0;  // of the last result, as its errors text shows it
};
