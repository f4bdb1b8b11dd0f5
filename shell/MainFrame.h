#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/Account.h"
#include "platform/Clock.h"
#include "platform/Geometry.h"
#include "shell/FrameSettings.h"
#include "shell/StatisticsData.h"
#include "shell/WeakSpotDrill.h"

class CKeyvaneView;
class ClassClient;
struct ClassState;
class DailyGoalStatus;
class HistoryRecorder;
class IdlePass;
class KeyvaneViewText;
class ProgressSaver;
class QAction;
class QLabel;
class QMenu;
class QtPicture;
struct PicturePlace;
class QtViewWindow;
class SerialWorker;
class Shell;
class StatisticsWindow;

// The program's one top-level window: the menu bar built from the command table, the status
// bar, and the typing view filling the rest and holding the focus. Every menu item and key
// arrives at OnCommand with its id. After each burst of input the idle pass brings the check
// marks and the title up to date, when the view has said that they changed. Closing, by whatever
// way, stores the frame's settings and the view's accounts once, in one transaction.
class CMainFrame : public QMainWindow {
public:
    // Builds the frame's children, reads the settings, loads the first picture and starts the
    // view. `outer` is the frame's outer rectangle on the screen; `programFolder` (ending in
    // '/') holds the layouts, the help document and the default picture folder. The progress is
    // saved while running on `worker`, which must outlast the frame; without one the frame's
    // saver has a worker of its own.
    CMainFrame(const LtrbRect& outer, Shell& shell, const std::string& programFolder,
               SerialWorker* worker = nullptr);
    ~CMainFrame() override;

    // The program's icon in the sizes delivered beside it (none when the files are missing);
    // reading them is safe on any thread, so the start can do it beside other work.
    static std::vector<QImage> ReadIconImages(const std::string& programFolder);
    // The window's icon in the sizes of `images`, which are handed to the window once; the files
    // are read again should it ever be asked for them later.
    void SetIconImages(std::vector<QImage> images);

    void OnCommand(int id);
    void OnIdle();
    void UpdateCheckMarks();
    void UpdateTitle();

    CKeyvaneView& View() { return *m_view; }
    QtViewWindow& ViewWindow() { return *m_viewWindow; }
    // The picture the view shows, as the frame loaded it; null when none was loaded.
    const QtPicture* ShownPicture() const { return m_picture; }
    // The menu item or key of a command; null for ids that have neither.
    QAction* Action(int id) const;
    const FrameSettings& Settings() const { return m_settings; }
    // The frame has been closed and its settings stored.
    bool Closed() const { return m_closed; }
    // Where the statistics window reads the history; without it the window shows none.
    void SetHistory(HistorySource source);
    // Where the view hands its finished lines; the frame looks at the weak-spot lines on the way.
    void SetLineHistory(LineHistory* history);
    // The statistics window once it has been opened; null before.
    StatisticsWindow* Statistics() const { return m_statistics; }
    // From now on the status bar says why typed lines are not being kept in `history`, once,
    // and takes it back once they have been (unless something else is shown by then).
    void SayHistoryTrouble(HistoryRecorder& history);
    // The class this trainer may join or has joined: its items in the File menu and its state
    // in the status bar. Without one the frame offers no class.
    void SetClassClient(ClassClient* client);
    // Lessons → Open Text once the file is chosen: the text at `path` read, made typeable on the
    // layout's keys and started where the learner stopped in it; a message when it cannot be.
    void OpenTextFile(const std::string& path);
    // Called once the frame has closed and stored its settings: the program ends its loop there.
    void SetOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildAccelerators();
    void SetChecked(int id, bool checked);
    void LoadNextImage();
    void RepaintView();
    void StoreSettings();
    void SaveProgressAhead();
    // The frame's outer rectangle on the screen; none while minimised.
    std::optional<LtrbRect> OuterRect() const;
    void ScalePictureAhead();
    void ScalePicture(const PicturePlace& place);
    void OpenStatistics();
    void AskDailyGoal();
    // The drill of the history's weak spots on the layout in use, over the statistics window's
    // period (30 days before it is opened); a history too short says so and starts nothing.
    void PractiseWeakSpots();
    // Whether a key of the keyboard in use types the character, with any level; the keys are
    // read when asked.
    std::function<bool(char32_t)> CanTypeOnKeyboard() const;
    void ChooseOtherKeyboard();
    // Lessons → Open Text, Recent Texts and Ctrl+V: a text of the learner's own, read, made
    // typeable on the layout's keys and started where the learner stopped in it.
    void OpenTextDialog();
    void PasteText();
    void StartOwnText(const std::u16string& name, std::string bytes, const std::string& path);
    void FillRecentTexts();
    // The running text's position into the account, when it has moved.
    void SaveTextPosition();
    void ShowHistoryTrouble(const std::u16string& text);
    void JoinClass();
    // Signs a teacher in and opens the overview of their classes.
    void OpenClassOverview();
    void ShowClassState(const ClassState& state);

    Shell& m_shell;
    std::string m_programFolder;
    SteadyClock m_clock;
    QtViewWindow* m_viewWindow = nullptr;
    std::unique_ptr<CKeyvaneView> m_view;
    std::unique_ptr<KeyvaneViewText> m_viewText;
    QtPicture* m_picture = nullptr;  // owned by the view
    FrameSettings m_settings;
    std::map<int, QAction*> m_actions;
    IdlePass* m_idle = nullptr;
    // What an exit would store, saved whenever a line or an entry has been taken, so that a
    // crash loses no more than the line being typed.
    std::unique_ptr<ProgressSaver> m_saver;
    int m_savedMoves = -1;
    std::optional<CAccountList> m_sentAccounts;
    // The outer size asked for, until the window manager's frame is known and taken off it.
    std::optional<Size> m_pendingOuterSize;
    // The view's mode, entry or layout changed since the marks and the title were last made;
    // after most keys nothing has, and the idle pass, which runs before the key's image is
    // painted, has nothing to do.
    bool m_stateChanged = true;
    QString m_historyTrouble;  // what the status bar was last given by ShowHistoryTrouble
    bool m_closed = false;
    std::function<void()> m_onClosed;
    HistorySource m_history;
    StatisticsWindow* m_statistics = nullptr;  // a child window, made when first opened
    DailyGoalStatus* m_dailyGoal = nullptr;    // in the status bar, hidden without a goal
    WeakSpots m_drillSpots;                    // of the drill last started
    DrillLineWatch m_drillWatch;
    ClassClient* m_class = nullptr;
    QLabel* m_classStatus = nullptr;  // in the status bar, hidden while no class is joined
    QMenu* m_recentTexts = nullptr;   // Lessons → Recent Texts, filled when opened
    // The learner's own text the view runs, as it is stored.
    struct OpenText {
        std::u16string key, title, path;
        int lineCount = 0;
        int savedPosition = -1;
    };
    std::optional<OpenText> m_text;
};
