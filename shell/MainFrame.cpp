#include "shell/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <future>

#include "display/TextFile.h"
#include "engine/KeyvaneView.h"
#include "platform/Files.h"
#include "platform/Hive.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/archive/ZipArchive.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPicture.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtViewWindow.h"
#include "platform/sqlite/HistoryRecorder.h"
#include "platform/xkb/XkbKeyboards.h"
#include "shell/AboutDlg.h"
#include "shell/CheckMarks.h"
#include "shell/ClassOverviewWindow.h"
#include "shell/ClassStatus.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/DailyGoal.h"
#include "shell/DesktopKeyboardNow.h"
#include "shell/HiveMessages.h"
#include "shell/IdlePass.h"
#include "shell/KeyboardCourse.h"
#include "shell/KeyboardDialog.h"
#include "shell/KeyvaneViewText.h"
#include "shell/ProgressSave.h"
#include "shell/ProgressSaver.h"
#include "shell/Slideshow.h"
#include "shell/StatisticsWindow.h"
#include "shell/Title.h"
#include "shell/WhilePainting.h"
#include "shell/WindowIcon.h"
#include "shell/WindowRect.h"
#include "texts/OwnText.h"
#include "texts/TextPositions.h"
#include "texts/Typeable.h"

namespace {
// What the window manager's title bar and the frame's menu and status bars take of a screen's
// room, about, at the desktop's usual sizes.
const QSize kFrameBars(16, 120);
}  // namespace

std::vector<QImage> CMainFrame::ReadIconImages(const std::string& programFolder) {
    std::vector<QImage> images;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImage image = ReadImageFile(WindowIconEngine::IconFile(programFolder, size));
        if (!image.isNull()) images.push_back(std::move(image));
    }
    return images;
}

void CMainFrame::SetIconImages(std::vector<QImage> images) {
    // Once the window manager has the icon, its pixels live in the X server only.
    setWindowIcon(QIcon(new WindowIconEngine(m_programFolder, std::move(images))));
}

CMainFrame::CMainFrame(const LtrbRect& outer, Shell& shell, const std::string& programFolder,
                       SerialWorker* worker)
    : m_shell(shell),
      m_programFolder(programFolder),
      m_drillWatch([this](const FinishedLine& line) {
          // The drilled spot now against the period, while the line's result is on screen.
          const std::u16string result = DrillLineResult(line, m_drillSpots);
          if (result.empty()) return;
          m_view->SetResultNote(result);
          statusBar()->showMessage(ToQString(result));
      }) {
    setWindowTitle(ToQString(kProductName));
    move(outer.left, outer.top);
    const Size outerSize = SizeOf(outer);
    resize(outerSize.width, outerSize.height);
    m_pendingOuterSize = outerSize;

    m_viewWindow = new QtViewWindow(nullptr, this);
    m_view = std::make_unique<CKeyvaneView>(*m_viewWindow, m_clock, m_programFolder);
    m_viewWindow->SetEvents(m_view.get());
    m_viewText = std::make_unique<KeyvaneViewText>(*m_view);
    m_viewWindow->SetText(m_viewText.get());
    // The marks and the title follow the view's mode, entry and layout at the next idle pass.
    m_view->SetOnStateChange([this] { m_stateChanged = true; });
    // A keyboard's folder is built, when it is missing or out of date, only when a layout
    // path names one: start-up with a folder beside the program reads nothing of XKB.
    m_view->SetLayoutFolderFinder(
        [this, sources = KeyboardCourseSources(m_programFolder)](
            const std::u16string& path) -> std::optional<std::filesystem::path> {
            const auto name = KeyboardOfLayoutPath(path);
            if (!name) return std::nullopt;
            // A current folder is seen without the keyboard list; only a build takes a while.
            if (auto current = CurrentKeyboardFolder(*name, sources)) return current;
            const auto build = [name = *name, sources] {
                std::string error;
                return KeyboardCourseFolder(name, sources, error);
            };
            // Before the frame is shown (the start) there is nothing to paint, and its
            // construction is not run into by events.
            return isVisible() ? WhilePainting(build) : build();
        });
    setCentralWidget(m_viewWindow);
    // Never so small that the keyboard or the line is cut off, nor larger than the screen leaves
    // beside the frame's title, menu and status bars.
    if (const QScreen* shown = screen()) {
        const QSize room = shown->availableGeometry().size() - kFrameBars;
        const Size least = SmallestView({room.width(), room.height()});
        m_viewWindow->setMinimumSize(least.width, least.height);
    }
    m_viewWindow->setFocus();
    m_viewWindow->installEventFilter(this);
    m_viewWindow->SetPictureWanted([this](const QtPicture& picture, const PicturePlace& place) {
        if (&picture == m_picture) ScalePicture(place);
    });

    // The picture is chosen before the menus are built: it decodes while they are.
    m_settings.imageIndex = 0;
    m_settings.showKeyboard = m_view->State().KeyboardShown() ? 1 : 0;
    LoadFrameSettings(m_settings, m_programFolder);
    m_view->ShowKeyboard(m_settings.showKeyboard != 0);
    m_view->SetSound(m_settings.sound != 0);
    m_view->SetMarkWrongKeys(m_settings.markWrongKeys != 0);
    LoadNextImage();

    BuildMenus();
    BuildAccelerators();
    statusBar()->addWidget(new QLabel(ToQString(Translated("Status", kReadyText))), 1);
    m_dailyGoal = new DailyGoalStatus(this);
    statusBar()->addPermanentWidget(m_dailyGoal);
    m_dailyGoal->SetGoal(m_settings.dailyGoalMinutes.value_or(0));
    m_classStatus = new QLabel(this);
    m_classStatus->setObjectName(QStringLiteral("class-status"));
    m_classStatus->hide();
    statusBar()->addPermanentWidget(m_classStatus);
    m_actions.at(ID_FILE_JOIN_CLASS)->setEnabled(false);
    m_actions.at(ID_FILE_LEAVE_CLASS)->setVisible(false);

    SetChecked(ID_VIEW_STATUS_BAR, true);
    SetChecked(ID_VIEW_KEYBOARD, m_view->State().KeyboardShown());
    SetChecked(ID_VIEW_IMAGE, m_view->State().PictureShown());
    SetChecked(ID_VIEW_SOUND, m_view->State().SoundOn());
    SetChecked(ID_VIEW_MARK_WRONG_KEYS, m_view->State().WrongKeysMarked());

    m_view->InitFont();
    m_saver = std::make_unique<ProgressSaver>(CurrentUserHive(), worker);
    m_idle = new IdlePass([this] { OnIdle(); }, this);
}

CMainFrame::~CMainFrame() {
    delete m_idle;
    m_saver.reset();
    // The view saves the accounts on destruction and may still use its window while it does.
    m_viewWindow->SetEvents(nullptr);
    m_viewWindow->SetText(nullptr);
    m_view.reset();
}

namespace {

// A menu that lets its window go once closed: Qt would keep the window's backing store, in shared
// memory, for as long as the program runs (bench-soak; Soak in bench/README.md). Opening it again
// makes a new one, in no time a key-to-menu measurement can tell.
class ReleasedMenu : public QMenu {
public:
    ReleasedMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
        connect(this, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!isVisible()) destroy();
            });
        });
    }
};

}  // namespace

void CMainFrame::BuildMenus() {
    std::vector<QMenu*> menus;
    for (const char16_t* title : MenuTitles()) {
        QMenu* menu = new ReleasedMenu(ToQString(Translated("Menu", title)), menuBar());
        menuBar()->addMenu(menu);
        menus.push_back(menu);
    }
    for (const MenuItem& item : MenuItems()) {
        QMenu* menu = menus.at(std::size_t(item.menu));
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ToQString(Translated("Menu", item.text)));
        const int id = item.id;
        action->setData(id);
        action->setStatusTip(ToQString(Translated("Status", StatusPrompt(id))));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions[id] = action;
    }
    // After Open Text: the recent texts, read from the account each time the menu opens.
    m_recentTexts =
        menus.at(1)->addMenu(ToQString(Translated("Menu", OT_TR("Menu", "&Recent Texts"))));
    connect(m_recentTexts, &QMenu::aboutToShow, this, [this] { FillRecentTexts(); });
    FillRecentTexts();
    for (int id : CheckMarkCommands()) m_actions.at(id)->setCheckable(true);
    for (int id : {ID_VIEW_STATUS_BAR, ID_VIEW_KEYBOARD, ID_VIEW_IMAGE, ID_VIEW_SOUND,
                   ID_VIEW_MARK_WRONG_KEYS})
        m_actions.at(id)->setCheckable(true);
}

void CMainFrame::BuildAccelerators() {
    for (const Accelerator& accelerator : Accelerators()) {
        const QKeySequence key = QKeySequence::fromString(QString::fromLatin1(accelerator.key),
                                                          QKeySequence::PortableText);
        const auto found = m_actions.find(accelerator.id);
        if (found != m_actions.end()) {
            found->second->setShortcut(key);
            continue;
        }
        // Keys without a menu item still take their id; most ids have no handler, and the key
        // is consumed so that it never reaches the typing view.
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setData(accelerator.id);
        const int id = accelerator.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        addAction(action);
    }
    // An item's text keeps its key after a tab, which a screen reader would read as part of its
    // name. Where the key is the item's own shortcut, the menu draws the shortcut in that place
    // just the same, and assistive technology reads it as the item's key. A key that is not the
    // item's (F6 of the weak spots, which the accelerator table gives another command) is not
    // shown at all: it would not start the item.
    for (const auto& [id, action] : m_actions) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0) action->setText(text.left(tab));
    }
}

QAction* CMainFrame::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::SetChecked(int id, bool checked) {
    const auto found = m_actions.find(id);
    if (found != m_actions.end()) found->second->setChecked(checked);
}

void CMainFrame::OnCommand(int id) {
    // Qt flips a checkable item's mark itself when it is chosen, so the next pass must set it.
    m_stateChanged = true;
    // Whatever the command starts, the text's place is kept first.
    SaveTextPosition();
    if (const auto selection = SelectionOf(id)) {
        if (selection->layoutFolder) {
            m_view->SetLayoutPath(selection->layoutFolder);
            RepaintView();
            // An open statistics window follows to the layout now in use.
            if (m_statistics && m_statistics->isVisible())
                m_statistics->ShowLayout(m_view->State().LayoutPath(),
                                         m_view->State().LessonIndex());
        } else {
            m_view->SetLesson(selection->entry);
        }
        return;
    }
    switch (id) {
        case ID_VIEW_STATUS_BAR: {
            const bool show = statusBar()->isHidden();
            statusBar()->setVisible(show);
            SetChecked(ID_VIEW_STATUS_BAR, show);
            break;
        }
        case ID_VIEW_KEYBOARD:
            m_view->ShowKeyboard(!m_view->State().KeyboardShown());
            SetChecked(ID_VIEW_KEYBOARD, m_view->State().KeyboardShown());
            RepaintView();
            break;
        case ID_VIEW_IMAGE:
            m_view->ShowPicture(!m_view->State().PictureShown());
            SetChecked(ID_VIEW_IMAGE, m_view->State().PictureShown());
            RepaintView();
            break;
        case ID_VIEW_SOUND:
            m_view->SetSound(!m_view->State().SoundOn());
            SetChecked(ID_VIEW_SOUND, m_view->State().SoundOn());
            break;
        case ID_VIEW_MARK_WRONG_KEYS:
            m_view->SetMarkWrongKeys(!m_view->State().WrongKeysMarked());
            SetChecked(ID_VIEW_MARK_WRONG_KEYS, m_view->State().WrongKeysMarked());
            break;
        case ID_VIEW_NEXT_IMAGE:
            LoadNextImage();
            RepaintView();
            break;
        case ID_VIEW_IMAGES_FOLDER:
            if (const auto folder =
                    m_shell.BrowseForFolder(Translated("Dialog", OT_TR("Dialog", "Images folder:")),
                                            m_settings.imagesFolder))
                m_settings.imagesFolder = *folder;
            LoadNextImage();
            RepaintView();
            break;
        case ID_HELP_CONTENTS: {
            // Without an opener (xdg-open) nothing would happen at all: say where the guide is.
            const std::string guide = m_programFolder + "Documentation.html";
            if (!m_shell.Open(guide))
                ShowMessageBox(
                    this, FillIn(Translated("Message", OT_TR("Message",
                                                             "The guide could not be opened. Open "
                                                             "this file in a web browser:\n%1")),
                                 {FromUtf8(guide)}));
            break;
        }
        case ID_HELP_HOME_PAGE:
            if (!m_shell.Open(kHomePageAddress))
                ShowMessageBox(
                    this, FillIn(Translated("Message", OT_TR("Message",
                                                             "The home page could not be opened. "
                                                             "Open this address in a web "
                                                             "browser:\n%1")),
                                 {FromUtf8(kHomePageAddress)}));
            break;
        case ID_VIEW_STATISTICS:
            OpenStatistics();
            break;
        case ID_VIEW_DAILY_GOAL:
            AskDailyGoal();
            break;
        case ID_IMPROVING_WEAK_SPOTS:
            PractiseWeakSpots();
            break;
        case ID_FILE_JOIN_CLASS:
            JoinClass();
            break;
        case ID_FILE_LEAVE_CLASS:
            if (m_class) m_class->Leave();
            break;
        case ID_FILE_CLASS_OVERVIEW:
            OpenClassOverview();
            break;
        case ID_LAYOUT_OTHER:
            ChooseOtherKeyboard();
            break;
        case ID_LESSONS_OPEN_TEXT:
            OpenTextDialog();
            break;
        case ID_EDIT_PASTE:
            PasteText();
            break;
        case ID_APP_ABOUT: {
            CAboutDlg about(QApplication::activeWindow() ? QApplication::activeWindow() : this);
            about.exec();
            break;
        }
        case ID_APP_EXIT:
            // Queued, as a posted close: the menu that sent the command finishes first.
            QTimer::singleShot(0, this, [this] { close(); });
            break;
        default:
            break;
    }
}

void CMainFrame::OnIdle() {
    SaveProgressAhead();
    SaveTextPosition();
    if (m_text && !m_view->TextRunning()) m_text.reset();
    if (!m_stateChanged) return;
    m_stateChanged = false;
    UpdateCheckMarks();
    UpdateTitle();
}

void CMainFrame::SetHistory(HistorySource source) {
    m_history = source;
    m_dailyGoal->SetHistory(std::move(source));
}

void CMainFrame::SetLineHistory(LineHistory* history) {
    m_drillWatch.SetInner(history);
    m_view->SetLineHistory(&m_drillWatch);
}

void CMainFrame::PractiseWeakSpots() {
    // The lines still queued count too.
    if (m_history.flush) m_history.flush();
    const Period period = m_statistics ? m_statistics->CurrentPeriod() : Period::ThirtyDays;
    const std::u16string& layout = m_view->State().LayoutPath();
    const auto words = [&] {
        const std::optional<std::string> keyboard = KeyboardOfLayoutPath(layout);
        DrillWordSources sources{LayoutLanguage(layout),
                                 {std::filesystem::path(m_programFolder + "languages")},
                                 keyboard ? KeyboardFolderOf(*keyboard)
                                          : std::filesystem::path(m_programFolder + ToUtf8(layout)),
                                 CanTypeOnKeyboard()};
        return DrillWords(sources);
    };
    WeakSpotDrill drill;
    if (!m_history.path.empty())
        drill = PlanWeakSpotDrill(m_history.path, layout,
                                  PeriodStartUtcMs(period, QDateTime::currentMSecsSinceEpoch()),
                                  period == Period::Session ? m_history.session : 0, words);
    if (drill.lines.empty()) {
        ShowMessageBox(this,
                       Translated("Message", OT_TR("Message",
                                                   "The history of this keyboard is too short "
                                                   "to find weak spots. Type a few more "
                                                   "lines first.")));
        return;
    }
    std::vector<std::u16string> lines;
    for (const DrillLine& line : drill.lines) lines.push_back(line.text);
    m_drillSpots = std::move(drill.spots);
    // The history keeps the English title; the title bar translates it as an entry's.
    m_view->StartText(OT_TR("Course", "Weak Spots"), std::move(lines), 0, LineMode::WeakSpots);
}

void CMainFrame::AskDailyGoal() {
    bool ok = false;
    const int minutes = QInputDialog::getInt(
        this, ToQString(Translated("Dialog", OT_TR("Dialog", "Daily Goal"))),
        ToQString(
            Translated("Dialog", OT_TR("Dialog", "Minutes of typing a day (0 for no goal):"))),
        m_dailyGoal->Goal(), 0, kLargestDailyGoal, 1, &ok);
    if (!ok) return;
    m_settings.dailyGoalMinutes = minutes;
    m_dailyGoal->SetGoal(minutes);
    if (m_statistics) m_statistics->SetDailyGoal(minutes);
}

void CMainFrame::ChooseOtherKeyboard() {
    // Read only now: start-up never touches the keyboard descriptions.
    XkbKeyboards source;
    std::string error;
    std::vector<KeyboardName> keyboards = source.List(error);
    if (keyboards.empty()) {
        ShowMessageBox(
            this, FillIn(Translated("Message", OT_TR("Message",
                                                     "The keyboards of this desktop cannot be "
                                                     "listed (%1). The current layout stays.")),
                         {FromUtf8(error)}));
        return;
    }
    KeyboardDialog dialog(std::move(keyboards), DesktopKeyboardNow(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const auto chosen = dialog.Chosen();
    if (!chosen) return;
    // Built here first, so that a keyboard that cannot be taught leaves the layout as it is;
    // the window keeps painting meanwhile.
    const auto built =
        WhilePainting([name = chosen->Id(), sources = KeyboardCourseSources(m_programFolder),
                       &error] { return KeyboardCourseFolder(name, sources, error); });
    if (!built) {
        ShowMessageBox(
            this,
            FillIn(Translated("Message", OT_TR("Message",
                                               "No course could be built for the keyboard "
                                               "%1 (%2). The current layout stays.")),
                   {FromUtf8(chosen->description + " (" + chosen->Id() + ")"), FromUtf8(error)}));
        return;
    }
    m_view->SetLayoutPath(std::u16string(kKeyboardLayoutPrefix) + FromUtf8(chosen->Id()));
    RepaintView();
    if (m_statistics && m_statistics->isVisible())
        m_statistics->ShowLayout(m_view->State().LayoutPath(), m_view->State().LessonIndex());
}

void CMainFrame::OpenStatistics() {
    if (!m_statistics) {
        m_statistics = new StatisticsWindow(m_history, m_programFolder, this);
        m_statistics->SetOnClosed([this](Size size) { m_settings.statisticsSize = size; });
        const Size wanted =
            m_settings.statisticsSize.value_or(Size{m_statistics->width(), m_statistics->height()});
        // Over the frame's middle, where a window manager would put a dialog of it, and wholly
        // on the screen's usable area, shrunk to it where it is larger. The window manager's
        // frame round it is taken to be the main frame's.
        const QRect frame = frameGeometry(), inside = geometry();
        const LtrbRect decoration{inside.left() - frame.left(), inside.top() - frame.top(),
                                  frame.right() - inside.right(), frame.bottom() - inside.bottom()};
        const QRect area = screen()->availableGeometry();
        const LtrbRect placed = PlaceWindowOnArea(
            wanted,
            {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()},
            {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
            decoration);
        const Size size = SizeOf(placed);
        m_statistics->resize(size.width, size.height);
        m_statistics->move(placed.left - decoration.left, placed.top - decoration.top);
    }
    m_statistics->SetDailyGoal(m_dailyGoal->Goal());
    m_statistics->ShowLayout(m_view->State().LayoutPath(), m_view->State().LessonIndex());
    m_statistics->show();
    m_statistics->raise();
    m_statistics->activateWindow();
}

void CMainFrame::SayHistoryTrouble(HistoryRecorder& history) {
    // Told on the worker; said on the window's thread, and only while the frame is there. The
    // application outlasts both the frame and the recorder.
    history.SetOnTrouble([shown = QPointer<CMainFrame>(this)](const HistoryRecorder::Trouble& t) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [shown, t] {
                if (shown) shown->ShowHistoryTrouble(HistoryTroubleMessage(t));
            },
            Qt::QueuedConnection);
    });
}

void CMainFrame::SetClassClient(ClassClient* client) {
    m_class = client;
    m_actions.at(ID_FILE_JOIN_CLASS)->setEnabled(client != nullptr);
    if (!client) return;
    // Told on the worker, shown on the window's thread while the frame is there.
    client->SetOnState([shown = QPointer<CMainFrame>(this)](const ClassState& state) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [shown, state] {
                if (shown) shown->ShowClassState(state);
            },
            Qt::QueuedConnection);
    });
}

void CMainFrame::ShowClassState(const ClassState& state) {
    m_actions.at(ID_FILE_JOIN_CLASS)->setVisible(!state.joined);
    m_actions.at(ID_FILE_LEAVE_CLASS)->setVisible(state.joined);
    m_classStatus->setText(ToQString(ClassStatusText(state)));
    m_classStatus->setVisible(state.joined);
}

void CMainFrame::JoinClass() {
    if (!m_class) return;
    ClassJoinDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string passwordFile = DefaultPasswordFile();
    // The server may take a while to answer, or not answer at all: the window keeps painting.
    JoinOutcome outcome =
        WhilePainting([server = dialog.Server(), code = dialog.Code(), passwordFile] {
            if (passwordFile.empty())
                return JoinOutcome{JoinOutcome::Status::Failed,
                                   {},
                                   {},
                                   {},
                                   "there is no home folder for the password file"};
            return ::JoinClass(server, code, passwordFile);
        });
    std::string error;
    if (outcome.status == JoinOutcome::Status::Joined &&
        !m_class->Join({outcome.conninfo, outcome.login, outcome.className, passwordFile}, error)) {
        outcome.status = JoinOutcome::Status::Failed;
        outcome.detail = error;
    }
    if (const std::u16string failed = JoinFailureText(outcome); !failed.empty())
        ShowMessageBox(this, failed);
}

void CMainFrame::OpenClassOverview() {
    ClassSignInDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    // As when joining: the server may be slow to answer, and the window keeps painting.
    std::unique_ptr<ClassOverview> reader =
        WhilePainting([server = dialog.Server(), login = dialog.Login(),
                       password = dialog.TakePassword()]() mutable {
            auto made = std::make_unique<ClassOverview>(server, login, password);
            std::fill(password.begin(), password.end(), '\0');
            return made;
        });
    if (!reader->Ok()) {
        ShowMessageBox(this, FillIn(Translated("Message", OT_TR("Message",
                                                                "Signing in to the class server "
                                                                "failed:\n%1")),
                                    {FromUtf8(reader->Error())}));
        return;
    }
    auto* overview = new ClassOverviewWindow(
        std::move(reader), ReadLayoutKeys(m_programFolder, m_view->State().LayoutPath()), this);
    overview->setAttribute(Qt::WA_DeleteOnClose);
    overview->show();
    overview->raise();
    overview->activateWindow();
}

void CMainFrame::ShowHistoryTrouble(const std::u16string& text) {
    QStatusBar* const bar = statusBar();
    if (!text.empty()) {
        m_historyTrouble = ToQString(text);
        bar->showMessage(m_historyTrouble);
        return;
    }
    if (!m_historyTrouble.isEmpty() && bar->currentMessage() == m_historyTrouble)
        bar->clearMessage();
    m_historyTrouble.clear();
}

void CMainFrame::UpdateCheckMarks() {
    const ViewState& view = m_view->State();
    const std::set<int> checked = CheckedCommands(view.LayoutPath(), view.LessonIndex());
    for (int id : CheckMarkCommands()) SetChecked(id, checked.count(id) != 0);
}

void CMainFrame::UpdateTitle() {
    const ViewState& view = m_view->State();
    setWindowTitle(ToQString(MakeTitle(view.Mode(), view.EntryTitle())));
}

void CMainFrame::LoadNextImage() {
    // The frame keeps the picture's own type beside the view's copy, for scaling it ahead.
    std::unique_ptr<Picture> picture;
    QtPicture* loaded = nullptr;
    bool chosen = false;
    ::LoadNextImage(m_settings.imagesFolder, m_settings.imageIndex, picture,
                    [&](const std::string& path) -> std::unique_ptr<Picture> {
                        chosen = true;
                        std::unique_ptr<QtPicture> made = LoadPicture(path);
                        loaded = made.get();
                        return made;
                    });
    if (!chosen) return;
    m_picture = loaded;
    m_view->SetPicture(std::move(picture));
    // Scaled while the paint that follows shows the background in its place. The first picture's
    // scaling starts once the view has the size it is shown at (see eventFilter), not at the size
    // a widget has before it is laid out.
    if (m_viewWindow->isVisible()) ScalePictureAhead();
}

void CMainFrame::RepaintView() {
    m_viewWindow->InvalidateAll(true);
}

std::optional<LtrbRect> CMainFrame::OuterRect() const {
    if (isMinimized()) return std::nullopt;
    const QRect r = frameGeometry();
    return LtrbRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

void CMainFrame::SaveProgressAhead() {
    if (!m_saver || m_view->Practice().LinesTaken() == m_savedMoves) return;
    m_savedMoves = m_view->Practice().LinesTaken();
    std::optional<CAccountList> accounts = m_view->ProgressToSave();
    if (!accounts || accounts == m_sentAccounts) return;
    m_sentAccounts = accounts;
    m_saver->Save(std::move(*accounts));
}

void CMainFrame::StoreSettings() {
    // A stored flag other than 0 or 1 goes back as it came until the command changes it.
    if (m_view->State().KeyboardShown() != (m_settings.showKeyboard != 0))
        m_settings.showKeyboard = m_view->State().KeyboardShown() ? 1 : 0;
    if (m_view->State().SoundOn() != (m_settings.sound != 0))
        m_settings.sound = m_view->State().SoundOn() ? 1 : 0;
    if (m_view->State().WrongKeysMarked() != (m_settings.markWrongKeys != 0))
        m_settings.markWrongKeys = m_view->State().WrongKeysMarked() ? 1 : 0;
    if (m_statistics && m_statistics->isVisible())
        m_settings.statisticsSize = Size{m_statistics->width(), m_statistics->height()};
    // The saves while running end first: this one holds all they would.
    m_saver.reset();
    // With the view's progress, in one transaction: a kill or a full disk keeps either all of
    // the earlier save or all of this one.
    SaveProgress(m_settings, OuterRect(), *m_view);
}

void CMainFrame::ScalePictureAhead() {
    if (!m_picture || !m_view->State().PictureShown() || m_viewWindow->size().isEmpty() ||
        m_picture->Width() <= 0 || m_picture->Height() <= 0)
        return;
    const Size client = m_viewWindow->ClientSize();
    ScalePicture(
        PicturePlace{ViewPainter::PictureRect(client, m_picture->Width(), m_picture->Height()),
                     m_viewWindow->size(), m_viewWindow->devicePixelRatioF()});
}

void CMainFrame::ScalePicture(const PicturePlace& place) {
    // The paints in between draw what was made before, or leave the picture's place as the
    // background: the first frame does not wait for the picture, which comes in a frame of its
    // own, over the same line and keyboard.
    QtPicture* picture = m_picture;
    picture->ScaleFor(place, [this, picture](bool made) {
        if (made && m_picture == picture) RepaintView();
    });
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The view learns its size as the window is shown, and a moment later paints the picture:
    // the scaling it needs can start on its own thread now. The filter is needed only for that
    // one event, and then leaves the view's events (keystrokes among them) alone.
    if (watched == m_viewWindow && event->type() == QEvent::Resize &&
        !m_viewWindow->size().isEmpty()) {
        m_viewWindow->removeEventFilter(this);
        ScalePictureAhead();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        SaveTextPosition();
        StoreSettings();
        m_closed = true;
    }
    event->accept();
    if (m_onClosed) m_onClosed();
}

bool CMainFrame::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::StatusTip:
            // An item without a prompt shows an empty status bar while the menu is open, not
            // the normal "Ready" that an empty message would bring back.
            if (static_cast<QStatusTipEvent*>(event)->tip().isEmpty() &&
                QApplication::activePopupWidget() != nullptr) {
                statusBar()->showMessage(QStringLiteral(" "));
                return true;
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (m_pendingOuterSize) {
                // The stored rectangle is the outer one; once the window manager's frame shows,
                // take it off the client size so that the frame ends where it was.
                const QSize margins = frameGeometry().size() - size();
                if (margins.width() > 0 || margins.height() > 0) {
                    const Size outer = *m_pendingOuterSize;
                    m_pendingOuterSize.reset();
                    resize(outer.width - margins.width(), outer.height - margins.height());
                }
            }
            break;
        default:
            break;
    }
    return QMainWindow::event(event);
}

namespace {

const std::u16string kAccountKey = std::u16string(kApplicationKey) + u"\\0";

}  // namespace

void CMainFrame::OpenTextDialog() {
    const QString filter =
        ToQString(Translated("Dialog", OT_TR("Dialog", "Texts and books"))) +
        QStringLiteral(" (*.txt *.md *.markdown *.html *.htm *.xhtml *.epub);;") +
        ToQString(Translated("Dialog", OT_TR("Dialog", "All files"))) + QStringLiteral(" (*)");
    const QString path = QFileDialog::getOpenFileName(
        this, ToQString(Translated("Dialog", OT_TR("Dialog", "Open Text"))), QString(), filter);
    // The keys of the menu's table work again at once, as before the dialog.
    activateWindow();
    m_viewWindow->setFocus();
    if (!path.isEmpty()) OpenTextFile(path.toStdString());
}

void CMainFrame::OpenTextFile(const std::string& path) {
    const std::u16string name = FromUtf8(std::filesystem::path(path).filename().string());
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        ShowMessageBox(
            this,
            FillIn(Translated("OwnText", OT_TR("OwnText", "%1 is a folder, not a text.")), {name}));
        return;
    }
    // A book with its pictures is larger than any lesson file.
    FileReadResult read = ReadWholeFile(path, kMaxTextBytes);
    if (read.error == FileReadError::SizeTooLarge) {
        ShowMessageBox(this, FillIn(Translated("OwnText", OT_TR("OwnText",
                                                                "%1 is larger than 64 MiB: it is "
                                                                "not opened.")),
                                    {name}));
        return;
    }
    if (read.error != FileReadError::None) {
        ShowMessageBox(this, Translated("Message", ReadFailureMessage(read.error)) + u": " + name);
        return;
    }
    StartOwnText(name, std::move(read.bytes), path);
}

void CMainFrame::PasteText() {
    const int mode = m_view->State().Mode();
    if (mode != ModeIdle && mode != ModeResult) return;
    const QString text = QApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) return;
    StartOwnText(Translated("OwnText", OT_TR("OwnText", "Pasted text")), ToUtf8(ToU16(text)), {});
}

void CMainFrame::StartOwnText(const std::u16string& name, std::string bytes,
                              const std::string& path) {
    const std::string fileName = path.empty() ? std::string("pasted.txt") : path;
    // Each chapter of a book becomes lines as it is read, and the file goes once it is read: what
    // stays is the lines.
    TypeableMaker typeable(CanTypeOnKeyboard());
    TextReadResult read =
        ReadOwnText(fileName, bytes, OpenZipArchive,
                    [&typeable](std::vector<std::u16string>&& p) { typeable.Add(std::move(p)); });
    if (!read.error.empty()) {
        ShowMessageBox(this, read.error);
        return;
    }
    const std::u16string key = TextKeyName(bytes);
    std::string().swap(bytes);
    if (path.empty()) read.text.title = name;
    TypeableText text = typeable.Take();
    if (text.lines.empty()) {
        ShowMessageBox(
            this, FillIn(Translated("OwnText",
                                    OT_TR("OwnText", "%1 holds nothing your keyboard can type.")),
                         {name}));
        return;
    }
    const TextPositions store(kAccountKey);
    OpenText open{key, read.text.title, FromUtf8(path), int(text.lines.size())};
    const std::optional<TextPosition> stored = store.Load(open.key);
    const int lineIndex = stored ? stored->lineIndex : 0;
    if (!m_view->StartText(open.title, std::move(text.lines), lineIndex)) return;
    m_text = std::move(open);
    SaveTextPosition();
    // Said once, at the text's first start.
    if (!stored) {
        const std::u16string changes = ChangesMessage(text.counts);
        if (!changes.empty()) ShowMessageBox(this, changes);
    }
    m_stateChanged = true;
}

std::function<bool(char32_t)> CMainFrame::CanTypeOnKeyboard() const {
    return [&rows = m_view->Painter().Keys()](char32_t c) {
        for (const auto& row : rows)
            for (const CKeyCap& key : row)
                for (const std::u16string* side :
                     {&key.unshifted, &key.shifted, &key.altGr, &key.altGrShifted})
                    if (side->size() == 1 && (*side)[0] == c) return true;
        return false;
    };
}

void CMainFrame::SaveTextPosition() {
    if (!m_text || !m_view->TextRunning()) return;
    const int position = m_view->TextPosition();
    if (position == m_text->savedPosition) return;
    TextPosition stored;
    stored.key = m_text->key;
    stored.title = m_text->title;
    stored.path = m_text->path;
    stored.lineIndex = position;
    stored.lineCount = m_text->lineCount;
    if (TextPositions(kAccountKey).Save(stored)) m_text->savedPosition = position;
}

void CMainFrame::FillRecentTexts() {
    if (!m_recentTexts) return;
    m_recentTexts->clear();
    int id = ID_LESSONS_RECENT_TEXT_FIRST;
    for (const TextPosition& text : TextPositions(kAccountKey).Recent()) {
        // A pasted text has no file to be read again.
        if (text.path.empty() || id > ID_LESSONS_RECENT_TEXT_LAST) continue;
        const std::u16string label = FillIn(Translated("Menu", OT_TR("Menu", "%1 (%2%)")),
                                            {text.title, FromUtf8(std::to_string(text.Percent()))});
        QAction* action = m_recentTexts->addAction(ToQString(label));
        action->setData(id++);
        const std::string path = ToUtf8(text.path);
        connect(action, &QAction::triggered, this, [this, path] {
            SaveTextPosition();
            OpenTextFile(path);
        });
    }
}
