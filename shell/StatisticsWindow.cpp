/*
 * Shows the figures of one layout over one period, drawn from the typing history, and runs the
 * export and the clearing of that history. ShowLayout sets the layout and calls Reload, which
 * fills m_chosen with indices into the history's log and then fills every page from the two. A new
 * period goes through Reload again; a new heat figure or chart entry only redraws from what was
 * last read. An export works on its own thread: a timer polls its counters, and its outcome is
 * posted back to ExportEnded on the window's thread. m_export is set only while one is under way.
 */
#include "shell/StatisticsWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/qt/QtText.h"
#include "shell/CalendarView.h"
#include "shell/HiveMessages.h"
#include "shell/SpeedChartView.h"
#include "shell/StatisticsText.h"
#include "stats/DailyTime.h"
#include "stats/WeakSpots.h"

namespace {

constexpr Size kDefaultSize{980, 680};

// The list has no parent here; the layout it is added to gives it one, and with that an owner.
QTreeWidget* MakeList(const QStringList& columns) {
    auto* list = new QTreeWidget;
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    // This also hides the expand arrows of top-level rows, which is why ShowWeakSpots opens its
    // rows itself.
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

// The buddy is what takes the focus when the letter marked with & in the caption is pressed with
// Alt.
QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Builds the controls but reads no history: until ShowLayout names a layout, Reload returns at
// once, F5 included. The catalogue has to be there before BuildControls, which fills the entry
// list from it.
StatisticsWindow::StatisticsWindow(HistorySource source, std::filesystem::path programFolder,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_history(std::move(source)),
      m_programFolder(std::move(programFolder)),
      m_catalogue(Catalogue()) {
    setWindowTitle(tr("Statistics - Orvanta Tavrin"));
    BuildControls();
    resize(kDefaultSize.width, kDefaultSize.height);
    // Closed with Escape as a dialog is, though it is none; F5 reads the history again here too.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Going through close() rather than hide() lets closeEvent report the size and hand the focus
    // back on Escape too.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reload, &QShortcut::activated, this, [this] { Reload(); });
}

// An export under way is cancelled: its thread is done before the window goes.
StatisticsWindow::~StatisticsWindow() {
    // The export's callback posts to this window, so its thread has to end while the window is
    // still a whole object. An outcome already posted but not yet delivered is dropped with the
    // window.
    m_export.reset();
}

// Creates all the widgets first and connects their signals last. Each choice in a combo box
// carries its value as item data, and the other methods look choices up by that value, so rows can
// be reordered without touching them.
void StatisticsWindow::BuildControls() {
    m_period = new QComboBox;
    m_period->addItem(tr("This session"), int(Period::Session));
    m_period->addItem(tr("Last 7 days"), int(Period::SevenDays));
    m_period->addItem(tr("Last 30 days"), int(Period::ThirtyDays));
    m_period->addItem(tr("All"), int(Period::All));
    // Row 2 is the last 30 days. The change signal is not connected yet, so this starts no
    // reading.
    m_period->setCurrentIndex(2);
    m_exportButton = new QPushButton(tr("&Export..."));
    m_clearButton = new QPushButton(tr("&Clear History..."));
    auto* top = new QHBoxLayout;
    top->addWidget(Caption(tr("&Period:"), m_period));
    top->addWidget(m_period);
    top->addStretch(1);
    top->addWidget(m_exportButton);
    top->addWidget(m_clearButton);

    // The keyboard.
    m_figure = new QComboBox;
    m_figure->addItem(tr("Error rate"), int(HeatFigure::ErrorRate));
    m_figure->addItem(tr("Median interval"), int(HeatFigure::MedianInterval));
    m_heatMap = new HeatMapView;
    m_heatMap->SetOnHover([this](int key) { ShowHover(key); });
    m_hover = new QLabel;
    m_hover->setWordWrap(true);
    auto* keyboardPage = new QWidget;
    auto* keyboard = new QVBoxLayout(keyboardPage);
    auto* figureRow = new QHBoxLayout;
    figureRow->addWidget(Caption(tr("&Keys filled by:"), m_figure));
    figureRow->addWidget(m_figure);
    figureRow->addStretch(1);
    keyboard->addLayout(figureRow);
    keyboard->addWidget(m_heatMap, 1);
    keyboard->addWidget(m_hover);

    // The speed.
    m_entry = new QComboBox;
    m_entry->addItem(tr("All entries"), -1);
    // Entries that are not measured are left out, so a row is not a catalogue index and the index
    // travels as item data. With entries 0 and 2 measured and 1 not, rows 0, 1 and 2 carry -1, 0
    // and 2.
    for (std::size_t i = 0; i < m_catalogue.size(); ++i)
        if (m_catalogue[i].measured)
            m_entry->addItem(ToQString(Translated("Course", m_catalogue[i].title)), int(i));
    m_chart = new SpeedChartView;
    auto* speedPage = new QWidget;
    auto* speed = new QVBoxLayout(speedPage);
    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(Caption(tr("E&ntry:"), m_entry));
    entryRow->addWidget(m_entry);
    entryRow->addStretch(1);
    speed->addLayout(entryRow);
    speed->addWidget(m_chart, 1);

    // What to drill.
    m_slowest = MakeList({tr("Keys"), tr("Median"), tr("Timed"), tr("Typed")});
    m_mistyped = MakeList({tr("Keys"), tr("Wrong"), tr("Typed"), tr("Error rate")});
    auto* drillPage = new QWidget;
    auto* drill = new QHBoxLayout(drillPage);
    auto* slowColumn = new QVBoxLayout;
    slowColumn->addWidget(new QLabel(tr("The ten slowest combinations")));
    slowColumn->addWidget(m_slowest);
    m_slowestNote = new QLabel;
    m_slowestNote->setWordWrap(true);
    slowColumn->addWidget(m_slowestNote);
    auto* wrongColumn = new QVBoxLayout;
    wrongColumn->addWidget(new QLabel(tr("The ten most mistyped combinations")));
    wrongColumn->addWidget(m_mistyped);
    drill->addLayout(slowColumn);
    drill->addLayout(wrongColumn);

    // The weak spots, week by week.
    m_weakSpots = MakeList({tr("Keys"), tr("Week"), tr("Median"), tr("Error rate"), tr("Typed")});
    m_weakNote = new QLabel;
    m_weakNote->setWordWrap(true);
    auto* weakPage = new QWidget;
    auto* weak = new QVBoxLayout(weakPage);
    weak->addWidget(
        new QLabel(tr("Each weak spot drilled, and each still to drill, week by week")));
    weak->addWidget(m_weakSpots, 1);
    weak->addWidget(m_weakNote);

    m_totals = new QLabel;
    m_totals->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_totals->setMargin(12);
    m_streak = new QLabel;
    m_streak->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_streak->setMargin(12);
    m_calendar = new CalendarView;
    auto* totalsPage = new QWidget;
    auto* totals = new QVBoxLayout(totalsPage);
    totals->addWidget(m_totals);
    totals->addWidget(m_streak);
    auto* calendarRow = new QHBoxLayout;
    calendarRow->addSpacing(12);
    calendarRow->addWidget(m_calendar);
    calendarRow->addStretch(1);
    totals->addLayout(calendarRow);
    totals->addStretch(1);

    m_tabs = new QTabWidget;
    m_tabs->addTab(keyboardPage, tr("Keyboard"));
    m_tabs->addTab(speedPage, tr("Speed"));
    m_tabs->addTab(drillPage, tr("What to drill"));
    m_tabs->addTab(totalsPage, tr("Totals"));
    m_tabs->addTab(weakPage, tr("Weak spots"));

    m_notice = new QLabel;
    m_notice->setWordWrap(true);
    m_exportProgress = new QProgressBar;
    m_cancelExport = new QPushButton(tr("Cancel Export"));
    // The export thread never touches a widget; this timer, running only during an export, fetches
    // its counters ten times a second.
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(100);
    auto* exporting = new QHBoxLayout;
    exporting->addWidget(m_exportProgress, 1);
    exporting->addWidget(m_cancelExport);
    m_exportProgress->hide();
    m_cancelExport->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(exporting);
    layout->addWidget(m_notice);

    // Connected only now because filling a combo box already changes its current index, and these
    // handlers use widgets created further up. Only the period changes which lines are chosen, so
    // only it needs Reload.
    connect(m_period, &QComboBox::currentIndexChanged, this, [this] { Reload(); });
    connect(m_figure, &QComboBox::currentIndexChanged, this, [this] { ShowFigures(); });
    connect(m_entry, &QComboBox::currentIndexChanged, this, [this] { ShowChart(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { Export(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { ClearHistory(); });
    connect(m_cancelExport, &QPushButton::clicked, this, [this] { CancelExport(); });
    connect(m_progressTimer, &QTimer::timeout, this, [this] { ShowExportProgress(); });
}

void StatisticsWindow::ShowLayout(const std::u16string& layout, int entry) {
    // The keys are read from the program folder only for another layout, or again when the last
    // attempt gave none.
    if (layout != m_layout || m_heatMap->Keys().empty()) {
        m_layout = layout;
        m_heatMap->SetKeys(ReadLayoutKeys(m_programFolder, layout));
        // Both lists are made from the same keys and are later used by the key's index in the heat
        // map, so they must be replaced together with the keys.
        m_keyGroups = HeatMapKeys(m_heatMap->Keys());
        m_countedKeys = HeatMapCountedKeys(m_heatMap->Keys());
    }
    // findData gives -1 for an entry that is not measured, and the chart then falls back to row 0,
    // all entries.
    const int found = m_entry->findData(entry);
    {
        // One reading for both changes.
        const QSignalBlocker blocked(m_entry);
        // Unblocked, the signal would draw the chart from lines chosen for the previous layout;
        // Reload below draws it from the new ones.
        m_entry->setCurrentIndex(found >= 0 ? found : 0);
    }
    Reload();
}

// The combo box signals only a real change, so setting the period already shown reads nothing.
// Call Reload for a fresh reading.
void StatisticsWindow::SetPeriod(Period period) {
    m_period->setCurrentIndex(m_period->findData(int(period)));
}

Period StatisticsWindow::CurrentPeriod() const {
    return Period(m_period->currentData().toInt());
}

void StatisticsWindow::SetHeatFigure(HeatFigure figure) {
    m_figure->setCurrentIndex(m_figure->findData(int(figure)));
}

// An entry without a row gives -1, which becomes row 0, all entries.
void StatisticsWindow::SetChartEntry(int entry) {
    m_entry->setCurrentIndex(std::max(0, m_entry->findData(entry)));
}

// Chooses the lines and refills every page. The order matters: m_chosen and the log come first, as
// everything below reads them, and m_keyFigures comes before ShowFigures, which draws from it.
// When choosing fails, the reason goes to the notice line and the pages are still filled from what
// m_chosen and the log then hold.
void StatisticsWindow::Reload() {
    // Nothing to show before a layout is: an empty layout would ask for the lines of every one.
    if (m_layout.empty()) return;
    const StatisticsRequest request{m_layout, CurrentPeriod(), m_history.Source().session,
                                    QDateTime::currentMSecsSinceEpoch()};
    std::string message;
    // Success empties the notice line, so a caller with something to say, such as ClearHistory,
    // has to say it after Reload.
    Notice(m_history.Choose(request, m_chosen, message) ? QString() : ToQString(FromUtf8(message)));
    const HistoryLog& log = m_history.Log();
    m_keyFigures = KeyFiguresFor(log, m_chosen, m_countedKeys);
    ShowFigures();
    ShowChart();

    // Counted once and used twice, for the two drill lists here and for the ranking in
    // ShowWeakSpots.
    const std::vector<ComboFigures> combinations = AllCombinations(log, m_chosen);
    const DrillList drill = DrillCombinations(combinations);
    m_slowest->clear();
    for (const ComboFigures& combo : drill.slowest)
        m_slowest->addTopLevelItem(new QTreeWidgetItem(
            {StatisticsText::ComboKeys(combo.keys), tr("%1 ms").arg(combo.medianMs),
             QString::number(combo.timed), QString::number(combo.typed)}));
    // Fewer than ten: said why, as a list cut short looks like all there is.
    m_slowestNote->setText(drill.slowest.size() >= 10
                               ? QString()
                               : tr("A combination is ranked once it has been typed right %1 "
                                    "times; the history is too short to rank more. Type a few "
                                    "more lines.")
                                     .arg(kRankedTimings));
    // Hidden as well as emptied, since SlowestNote goes by whether the label is hidden.
    m_slowestNote->setVisible(drill.slowest.size() < 10);
    m_mistyped->clear();
    // The share is wrong over typed: 1 wrong of 40 typed is 0.025, shown as 2.5 %. Nothing typed
    // counts as 0 rather than dividing by zero.
    for (const ComboFigures& combo : drill.mistyped)
        m_mistyped->addTopLevelItem(new QTreeWidgetItem(
            {StatisticsText::ComboKeys(combo.keys), QString::number(combo.errors),
             QString::number(combo.typed),
             StatisticsText::Percent(combo.typed > 0 ? double(combo.errors) / combo.typed : 0)}));
    m_totals->setText(
        StatisticsText::TotalsText(TotalsOf(log, m_chosen, CatalogueRules(m_catalogue))));
    ShowWeakSpots(combinations);
    ShowDailyTime();
}

// A negative goal counts as none. Before a layout is shown the goal is only kept, as the log has
// not been read yet; the first Reload then shows it.
void StatisticsWindow::SetDailyGoal(int minutes) {
    m_goalMinutes = std::max(0, minutes);
    if (!m_layout.empty()) ShowDailyTime();
}

// Lists the spots already drilled first, then the ranked ones not among them, and remembers in
// `drilled` where the second group starts. With \"the\" drilled and \"the\" and \"ing\" ranked,
// the list is \"the\", \"ing\" and `drilled` is 1, so \"the\" is marked drilled and \"ing\" to
// drill.
void StatisticsWindow::ShowWeakSpots(const std::vector<ComboFigures>& combinations) {
    const HistoryLog& log = m_history.Log();
    std::vector<std::u16string> spots = DrilledSpots(log, m_chosen);
    const std::size_t drilled = spots.size();
    const WeakSpots ranked = RankWeakSpots(log, m_chosen, combinations);
    for (const std::vector<WeakSpot>* list : {&ranked.combinations, &ranked.keys})
        for (const WeakSpot& s : *list)
            if (std::find(spots.begin(), spots.end(), s.keys) == spots.end())
                spots.push_back(s.keys);
    m_weakSpots->clear();
    const std::vector<SpotHistory> weeks = SpotWeeks(log, m_chosen, spots, LocalDay);
    // Telling the groups apart by position needs SpotWeeks to give one history per spot, in the
    // order of `spots`.
    for (std::size_t s = 0; s < weeks.size(); ++s) {
        auto* spot = new QTreeWidgetItem({StatisticsText::ComboKeys(weeks[s].spot),
                                          s < drilled ? tr("drilled") : tr("to drill")});
        // Weeks are numbered from the one that holds 1 January 1970, a Thursday, hence the 3 days
        // taken off: week 0 starts on Monday 29 December 1969 and week 1 on 5 January 1970.
        for (const SpotWeek& w : weeks[s].weeks) {
            // The week's Monday, as the learner's calendar names it.
            const QDate monday = QDate(1970, 1, 1).addDays(w.week * 7 - 3);
            // The first column stays empty, as the parent row names the spot. A week without timed
            // typing has no median, so that cell is left blank rather than showing 0 ms.
            spot->addChild(new QTreeWidgetItem(
                {QString(), QLocale().toString(monday, QLocale::ShortFormat),
                 w.figures.timed > 0 ? tr("%1 ms").arg(w.figures.medianMs) : QString(),
                 StatisticsText::Percent(w.ErrorRate()), QString::number(w.figures.typed)}));
        }
        m_weakSpots->addTopLevelItem(spot);
        // Without arrows at the top level, a closed row would give no sign that it holds weeks.
        spot->setExpanded(true);
    }
    m_weakNote->setText(spots.empty() ? tr("The history of this period is too short to find weak "
                                           "spots. Type a few more lines.")
                                      : QString());
    m_weakNote->setVisible(spots.empty());
}

void StatisticsWindow::ShowDailyTime() {
    // The log is as Reload read it. The calendar's weeks (and a day on either side for the
    // time zones) are enough, unless the streak reaches back to their start.
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    const std::int64_t today = LocalDay(now);
    const HistoryLog& log = m_history.Log();
    constexpr std::int64_t kDayMs = 86400000;
    constexpr int kCalendarWeeks = 12;
    // 7 * 12 + 2 makes 86 days back from now.
    const std::int64_t since = now - (7 * kCalendarWeeks + 2) * kDayMs;
    // The empty layout asks for the lines of every layout, so time typed on another one counts
    // towards the day's goal.
    std::vector<DayTime> days = DailyTypingTime(log, ChooseLines(log, {u"", since, 0}), LocalDay);
    // A streak counted from 86 days of lines cannot come out longer than they reach. From 77 days
    // on it may have been cut short, so it is counted again over the whole log: 200 days in a row
    // first come out as some 86, which passes the test, while a streak of 40 is complete as it is.
    // Without a goal no streak is shown and the second count is skipped.
    if (m_goalMinutes > 0 && Streak(days, today, m_goalMinutes) >= 7 * kCalendarWeeks - 7)
        days = DailyTypingTime(log, ChooseLines(log, {}), LocalDay);
    // Whole minutes, rounded down: 119,999 ms count as 1 minute.
    const qlonglong todayMinutes = qlonglong(TypingMsOn(days, today) / 60000);
    if (m_goalMinutes > 0)
        m_streak->setText(tr("Today: %1 of %2 min\nDays in a row with the goal met: %3")
                              .arg(todayMinutes)
                              .arg(m_goalMinutes)
                              .arg(Streak(days, today, m_goalMinutes)));
    else
        m_streak->setText(
            tr("Today: %1 min\nNo daily goal is set (View, Daily Goal...).").arg(todayMinutes));
    std::vector<DayTime> calendar = CalendarDays(days, today, kCalendarWeeks);
    int typedDays = 0;
    for (const DayTime& d : calendar) typedDays += d.typingMs > 0 ? 1 : 0;
    m_calendar->setAccessibleName(tr("Typing time of the last 12 weeks"));
    m_calendar->setAccessibleDescription(tr("%1 days with typing").arg(typedDays));
    // The days are moved away here, so the count for the accessible description has to be taken
    // before.
    m_calendar->SetDays(std::move(calendar), m_goalMinutes);
}

// isHidden tells whether the label itself was hidden; isVisible would also be false while another
// tab is in front or the window is closed.
QString StatisticsWindow::WeakSpotNote() const {
    return m_weakNote->isHidden() ? QString() : m_weakNote->text();
}

QString StatisticsWindow::StreakShown() const {
    return m_streak->text();
}

QString StatisticsWindow::SlowestNote() const {
    return m_slowestNote->isHidden() ? QString() : m_slowestNote->text();
}

// Redraws the heat map from m_keyFigures without counting anything again, so changing the figure
// is cheap.
void StatisticsWindow::ShowFigures() {
    const HeatFigure figure = HeatFigure(m_figure->currentData().toInt());
    m_heatMap->SetPlan(PlanHeatMap(m_keyFigures, figure));
    m_heatMap->setAccessibleDescription(HeatMapSummary(m_keyGroups, m_keyFigures, figure));
    // The text under the map may still hold a key's figures from before the change, so it goes
    // back to the hint.
    m_hover->setText(tr("Point at a key to see its figures."));
}

// A session gets one point a line, the longer periods one a day. Works on m_chosen as Reload left
// it.
void StatisticsWindow::ShowChart() {
    const int entry = m_entry->currentData().toInt();
    const bool perLine = CurrentPeriod() == Period::Session;
    SpeedChartData data;
    data.perLine = perLine;
    for (const SpeedPoint& p :
         SpeedOverTime(m_history.Log(), m_chosen, perLine ? SpeedBucket::Line : SpeedBucket::Day,
                       entry, LocalDay))
        data.points.push_back({p.day, p.medianSpeed, p.errorsPer100Keys});
    // With all entries chosen, entry is -1 and no required speed is set, as each entry has its
    // own. The sign is tested before the cast, which would turn -1 into a huge index.
    if (entry >= 0 && std::size_t(entry) < m_catalogue.size())
        data.requiredSpeed = m_catalogue[std::size_t(entry)].rule.requiredSpeed;
    m_chart->SetData(std::move(data));
}

void StatisticsWindow::ShowHover(int key) {
    // Both lists are checked because they are filled at different moments, the names in ShowLayout
    // and the figures in Reload, and can differ in length in between. A negative key brings the
    // hint back.
    if (key < 0 || std::size_t(key) >= m_keyGroups.size() ||
        std::size_t(key) >= m_keyFigures.size()) {
        m_hover->setText(tr("Point at a key to see its figures."));
        m_heatMap->setAccessibleName(tr("Heat map of the keys"));
        return;
    }
    const QString figures = StatisticsText::KeyFiguresText(m_keyGroups[std::size_t(key)],
                                                           m_keyFigures[std::size_t(key)]);
    m_hover->setText(figures);
    // The name changes as the arrow keys move: a screen reader says it for the focused map.
    m_heatMap->setAccessibleName(tr("Heat map of the keys: %1").arg(figures));
}

// The indices in m_chosen fit only the log they were chosen from, so both are read together here.
std::vector<RecordedLine> StatisticsWindow::Lines() const {
    std::vector<RecordedLine> lines;
    for (const std::uint32_t index : m_chosen)
        lines.push_back(m_history.Log().Expand(m_history.Log().Lines()[index]));
    return lines;
}

QString StatisticsWindow::HoverText() const {
    return m_hover->text();
}

QString StatisticsWindow::NoticeText() const {
    return m_notice->text();
}

QString StatisticsWindow::TotalsShown() const {
    return m_totals->text();
}

// An empty notice is hidden, so that it takes no room under the tabs.
void StatisticsWindow::Notice(const QString& text) {
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

void StatisticsWindow::ClearHistory() {
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Clear History"),
        tr("Remove every line and keystroke of the history, of every layout? This cannot be "
           "undone."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    std::string message;
    const bool cleared = m_history.Clear(message);
    // Read again even when the clearing failed, so that the pages show what the history really
    // holds. The message comes after it because Reload writes the notice line itself.
    Reload();
    Notice(cleared ? tr("The history is empty now.") : ToQString(FromUtf8(message)));
}

void StatisticsWindow::Export() {
    const QString suggested = QDir::home().filePath(QStringLiteral("history.csv"));
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export History"), suggested,
                                                        tr("CSV files (*.csv)"));
    if (chosen.isEmpty()) return;
    // From here on paths are bytes in the file system's encoding, as the export takes them; they
    // are decoded again only to be shown or handed to Qt.
    ExportAsking(QFile::encodeName(chosen).toStdString());
}

bool StatisticsWindow::ExportAsking(const std::string& linesFile) {
    const std::string keysFile = KeysFileFor(linesFile);
    if (QFile::exists(QFile::decodeName(QByteArray::fromStdString(keysFile)))) {
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, tr("Export History"),
                                  tr("%1 already exists. Replace it?")
                                      .arg(QFile::decodeName(QByteArray::fromStdString(keysFile))),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return false;
    }
    return ExportTo(linesFile);
}

// Puts the window into its exporting state before the thread starts; ExportEnded undoes each of
// these steps, so a step added here needs its counterpart there.
bool StatisticsWindow::ExportTo(const std::string& linesFile) {
    if (m_export) return false;
    // Lines still queued for writing are in the export too.
    if (m_history.Source().flush) m_history.Source().flush();
    Notice(QString());
    m_exportButton->setEnabled(false);
    m_clearButton->setEnabled(false);
    // A range of 0 to 0 makes the bar show mere activity until the number of lines is known.
    m_exportProgress->setRange(0, 0);
    m_exportProgress->show();
    m_cancelExport->show();
    m_progressTimer->start();
    m_export = std::make_unique<StatisticsExport>(
        m_history.Source().path, linesFile, [this](const ExportOutcome& outcome) {
            // This runs on the export's thread, so it only posts a copy of the outcome.
            // ExportEnded destroys the export, which waits for this very thread and could not do
            // so from within it. Being queued, it also runs after m_export has been assigned,
            // however short the export was.
            QMetaObject::invokeMethod(
                this, [this, outcome] { ExportEnded(outcome); }, Qt::QueuedConnection);
        });
    return true;
}

// Only raises the flag. The progress bar stays and the buttons remain disabled until ExportEnded
// arrives with the outcome.
void StatisticsWindow::CancelExport() {
    if (m_export) m_export->Cancel();
}

void StatisticsWindow::ShowExportProgress() {
    // The total is 0 until the reading has begun; leaving here keeps the busy bar and avoids a
    // division by zero.
    if (!m_export || m_export->Total() <= 0) return;
    // The bar counts in thousandths, so that no count of lines overflows its int.
    m_exportProgress->setRange(0, 1000);
    // Multiplied first, in 64 bits, as dividing first would give 0 until the end: 1500 of 6000
    // lines make 250.
    m_exportProgress->setValue(int(m_export->Done() * 1000 / m_export->Total()));
}

// Runs on the window's thread, once for each export started. m_export is still set then, as
// nothing but this method and the destructor lets go of it.
void StatisticsWindow::ExportEnded(const ExportOutcome& outcome) {
    // Copied, as the accessors return references into the export destroyed on the next line.
    const std::string linesFile = m_export->LinesFile(), keysFile = m_export->KeysFile();
    m_export.reset();
    m_progressTimer->stop();
    m_exportProgress->hide();
    m_cancelExport->hide();
    m_exportButton->setEnabled(true);
    m_clearButton->setEnabled(true);
    const auto shown = [](const std::string& path) {
        return QFile::decodeName(QByteArray::fromStdString(path));
    };
    using Result = ExportOutcome::Result;
    switch (outcome.result) {
        case Result::Written:
            // Both paths go into one call of arg, which fills the two places in a single pass;
            // chained calls would take a \"%2\" inside the first path for the second place.
            Notice(tr("The lines went to %1, the keystrokes to %2.")
                       .arg(shown(linesFile), shown(keysFile)));
            break;
        case Result::Cancelled:
            Notice(tr("The export was cancelled; no file was written."));
            break;
        case Result::NoHistory:
            Notice(tr("no home folder, so no history file"));
            break;
        case Result::NotOpened:
            Notice(ToQString(HistoryProblemMessage(outcome.problem)));
            break;
        case Result::NotRead:
            Notice(tr("%1: the history could not be read").arg(shown(m_history.Source().path)));
            break;
        case Result::FileFailed:
            switch (outcome.failure.kind) {
                case ExportFailure::Kind::Database:
                    Notice(tr("%1 was not written: it is the typing history or another database.")
                               .arg(shown(outcome.failure.path)));
                    break;
                case ExportFailure::Kind::NotRegular:
                    Notice(tr("%1 was not written: it is not a regular file.")
                               .arg(shown(outcome.failure.path)));
                    break;
                case ExportFailure::Kind::System:
                case ExportFailure::Kind::None:
                    Notice(tr("%1 could not be written.").arg(shown(outcome.failure.path)));
                    break;
            }
            break;
    }
    // Called last, when m_export is empty and the buttons are enabled again, so that the callback
    // can start another export.
    if (m_onExported) m_onExported(outcome.result == Result::Written);
}

// Reports the size while the window still has it. Closing does not itself stop an export;
// CancelExport and the destructor do.
void StatisticsWindow::closeEvent(QCloseEvent* event) {
    if (m_onClosed) m_onClosed({width(), height()});
    QWidget::closeEvent(event);
    // Back to typing: without a window manager nothing else hands the focus back.
    if (parentWidget()) parentWidget()->activateWindow();
}
