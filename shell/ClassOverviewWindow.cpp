/*
 * Shows a teacher the learners of a class, the keys they mistype and, in a second window, one
 * learner's figures. ClassOverviewWindow reads class names once, then ShowClass fills table and
 * heat map for the chosen class, and OpenLearner builds a ClassLearnerWindow from one row.
 * Database work passes through Read, which sets m_reading for its duration; while that is set, no
 * further reading starts and the window does not close. Table rows and m_learners keep the same
 * order, so a row number serves as an index into both. Failures and results appear through Notice.
 */
#include "shell/ClassOverviewWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <charconv>
#include <chrono>
#include <map>

#include "display/HeatMap.h"
#include "history/ExportTarget.h"
#include "history/HistoryCsv.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/qt/QtText.h"
#include "shell/HeatMapView.h"
#include "shell/SpeedChartView.h"
#include "shell/StatisticsText.h"
#include "shell/WhilePainting.h"

namespace {

constexpr const char* kRowEnd = "\r\n";
// Counted in int, the product 86,400,000 still fits; the wider type matters where it is multiplied
// by a number of days.
constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;

std::int64_t NowUtcMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Gives the translated title, or the entry's number counted from 1 when the catalogue has no such
// index: 120 in a shorter catalogue shows as "121". No entry shows as nothing.
QString EntryText(const std::optional<int>& entry, const std::vector<CatalogueEntry>& catalogue) {
    if (!entry) return {};
    if (*entry >= 0 && std::size_t(*entry) < catalogue.size())
        return ToQString(Translated("Course", catalogue[std::size_t(*entry)].title));
    return QString::number(*entry + 1);
}

// A rise carries its sign: 5 becomes "+5", while 0 and -3 stay "0" and "-3".
QString TrendText(const std::optional<int>& trend) {
    if (!trend) return {};
    return *trend > 0 ? QStringLiteral("+%1").arg(*trend) : QString::number(*trend);
}

// The rate is written as a fraction with four decimals: 0.05 becomes "0.0500" here, where the
// table shows "5.0 %".
std::string RateText(const std::optional<double>& rate) {
    if (!rate) return {};
    // A decimal point in any locale: a comma would split the field.
    char text[32];
    auto* const end =
        std::to_chars(text, text + sizeof text, *rate, std::chars_format::fixed, 4).ptr;
    return std::string(text, end);
}

// A missing number becomes an empty field, which keeps it apart from a real 0.
std::string NumberText(const std::optional<int>& n) {
    return n ? std::to_string(*n) : std::string();
}

}  // namespace

ClassSignInDialog::ClassSignInDialog(QWidget* parent)
    : QDialog(parent),
      m_server(new QLineEdit(this)),
      m_login(new QLineEdit(this)),
      m_password(new QLineEdit(this)) {
    setWindowTitle(tr("Class Overview"));
    auto* form = new QFormLayout(this);
    m_server->setObjectName(QStringLiteral("server"));
    m_login->setObjectName(QStringLiteral("login"));
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_server->setPlaceholderText(QStringLiteral("host=db.school.example dbname=typing"));
    form->addRow(tr("&Server:"), m_server);
    form->addRow(tr("&Login:"), m_login);
    form->addRow(tr("&Password:"), m_password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // OK and Cancel just end the dialog; the fields keep their text and are read afterwards
    // through Server, Login and TakePassword.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string ClassSignInDialog::Server() const {
    return m_server->text().trimmed().toStdString();
}

std::string ClassSignInDialog::Login() const {
    return m_login->text().trimmed().toStdString();
}

std::string ClassSignInDialog::TakePassword() {
    // Not trimmed, unlike server and login, since spaces may belong to a password. The field is
    // emptied after the copy, so a second call gives an empty string.
    std::string password = m_password->text().toStdString();
    m_password->clear();
    return password;
}

// Adds up the class's counts for each group of characters, with results in the order of `groups`.
// For the group "aA", with a typed 100 times and 3 errors and A typed 10 times and 1 error, the
// figures are 110 and 4.
std::vector<KeyFigures> ClassKeyFigures(const std::vector<ClassKeyCount>& counts,
                                        const std::vector<std::u16string>& groups) {
    // The map points into `counts` instead of copying, so it is valid only while that vector is
    // unchanged. Of two counts for the same character the first is used.
    std::map<char16_t, const ClassKeyCount*> byKey;
    for (const ClassKeyCount& c : counts) byKey.emplace(c.expected, &c);
    std::vector<KeyFigures> figures(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (char16_t c : groups[g]) {
            const auto found = byKey.find(c);
            // A character the class has not typed has no count and adds nothing.
            if (found == byKey.end()) continue;
            figures[g].typed += int(found->second->typed);
            figures[g].errors += int(found->second->errors);
        }
    }
    return figures;
}

QString KeyHoverText(const std::vector<std::u16string>& names,
                     const std::vector<KeyFigures>& figures, int key) {
    // Key -1 means that no key is pointed at. The check against `figures` matters too: the
    // overview's heat map has keys before the first class has given it figures.
    if (key < 0 || std::size_t(key) >= names.size() || std::size_t(key) >= figures.size())
        return QCoreApplication::translate("StatisticsWindow",
                                           "Point at a key to see its figures.");
    return StatisticsText::KeyFiguresText(names[std::size_t(key)], figures[std::size_t(key)]);
}

// Writes the learners as CSV with a header row. The order of `fields` must follow the header's
// names. Unlike the table, it gives the entry's index as stored, counted from 0, and the title
// untranslated, so the file does not depend on the interface language.
std::string OverviewCsv(const std::vector<OverviewLearner>& learners,
                        const std::vector<CatalogueEntry>& catalogue) {
    std::string csv =
        "login,name,entry,entry_title,speed_7_days,speed_7_days_before,trend,error_rate,"
        "minutes_this_week,lines_7_days,last_seen_utc";
    csv += kRowEnd;
    for (const OverviewLearner& l : learners) {
        std::string title;
        if (l.entry && *l.entry >= 0 && std::size_t(*l.entry) < catalogue.size())
            title = ToUtf8(catalogue[std::size_t(*l.entry)].title);
        // Free text goes through CsvField, while the numbers hold no comma or quote and are
        // written directly. Absent values leave their field empty, so each row keeps its eleven
        // fields.
        const std::string fields[] = {CsvField(l.login),
                                      CsvField(l.name),
                                      NumberText(l.entry),
                                      CsvField(title),
                                      NumberText(l.speed),
                                      NumberText(l.speedBefore),
                                      NumberText(l.trend),
                                      RateText(l.errorRate),
                                      std::to_string(l.minutesThisWeek),
                                      std::to_string(l.linesLast7Days),
                                      l.lastSeenUtcMs ? FormatUtc(*l.lastSeenUtcMs) : ""};
        for (std::size_t i = 0; i < std::size(fields); ++i) csv += (i ? "," : "") + fields[i];
        csv += kRowEnd;
    }
    return csv;
}

ClassLearnerWindow::ClassLearnerWindow(const OverviewLearner& learner,
                                       const std::vector<RecordedLine>& lines, const KeyRows& keys,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_heatMap(new HeatMapView),
      m_chart(new SpeedChartView),
      m_hover(new QLabel(KeyHoverText({}, {}, -1))) {
    setWindowTitle(tr("%1 - Class Overview").arg(QString::fromStdString(learner.name)));
    // The keys must be set first: names and figures below are both derived from what the view then
    // returns.
    m_heatMap->SetKeys(keys);
    const std::vector<std::u16string> names = HeatMapKeys(m_heatMap->Keys());
    // Names and figures share one index, the key's number in the heat map, by which the hover text
    // looks up both.
    m_figures = KeyFiguresFor(lines, HeatMapCountedKeys(m_heatMap->Keys()));
    m_heatMap->SetPlan(PlanHeatMap(m_figures, HeatFigure::ErrorRate));
    m_heatMap->setAccessibleDescription(HeatMapSummary(names, m_figures, HeatFigure::ErrorRate));
    // The names are copied into the handler because the local vector ends with the constructor,
    // while the figures are a member and are reached through `this`.
    m_heatMap->SetOnHover(
        [this, names](int key) { m_hover->setText(KeyHoverText(names, m_figures, key)); });
    SpeedChartData data;
    // Lines are grouped by local calendar day, each becoming one point of median speed and errors
    // per 100 keys.
    for (const SpeedPoint& p : SpeedOverTime(lines, SpeedBucket::Day, -1, LocalDay))
        data.points.push_back({p.day, p.medianSpeed, p.errorsPer100Keys});
    m_chart->SetData(std::move(data));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Error rate of each key, last %1 days").arg(kOverviewDays)));
    layout->addWidget(m_heatMap, 1);
    layout->addWidget(m_hover);
    layout->addWidget(new QLabel(tr("Speed, last %1 days").arg(kOverviewDays)));
    layout->addWidget(m_chart, 1);
}

ClassOverviewWindow::ClassOverviewWindow(std::unique_ptr<ClassOverview> reader, KeyRows keys,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_reader(std::move(reader)),
      m_keys(std::move(keys)),
      m_catalogue(Catalogue()) {
    setWindowTitle(tr("Class Overview - Orvanta Tavrin"));
    m_classes = new QComboBox;
    auto* exportButton = new QPushButton(tr("&Export..."));
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(tr("C&lass:"));
    caption->setBuddy(m_classes);
    top->addWidget(caption);
    top->addWidget(m_classes);
    top->addStretch(1);
    top->addWidget(exportButton);

    m_table = new QTreeWidget;
    m_table->setHeaderLabels({tr("Learner"), tr("Entry reached"), tr("Speed, last 7 days"),
                              tr("Trend"), tr("Error rate"), tr("Minutes this week"),
                              tr("Last seen")});
    m_table->setRootIsDecorated(false);
    m_table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setToolTip(tr("Open a learner's row to see their keys and speed."));
    m_heatMap = new HeatMapView;
    m_hover = new QLabel(KeyHoverText({}, {}, -1));
    m_notice = new QLabel;
    m_notice->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addWidget(
        new QLabel(tr("Keys the class mistypes most, last %1 days").arg(kOverviewDays)));
    layout->addWidget(m_heatMap, 1);
    layout->addWidget(m_hover);
    layout->addWidget(m_notice);
    resize(900, 760);

    // This has to come before the first ShowClass, which takes its key groups from the view.
    m_heatMap->SetKeys(m_keys);
    m_heatMap->SetOnHover([this](int key) {
        // Names are asked of the view at each hover and m_figures is read at that moment, so the
        // text follows the class now shown.
        m_hover->setText(KeyHoverText(HeatMapKeys(m_heatMap->Keys()), m_figures, key));
    });
    connect(exportButton, &QPushButton::clicked, this, &ClassOverviewWindow::Export);
    connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this,
            &ClassOverviewWindow::Reload);
    connect(m_table, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        // OpenLearner returns null when the row is not valid, a reading is running or the reading
        // fails, and then nothing is shown.
        if (ClassLearnerWindow* shown = OpenLearner(m_table->indexOfTopLevelItem(item)))
            shown->show();
    });
    std::vector<std::string> names;
    std::string error;
    // The results are captured by reference, which works because Read returns only with the
    // reading's outcome. On failure or without classes the constructor stops early, leaving the
    // list empty and the window open with its notice.
    if (!Read([&] { return m_reader->Classes(names, error); })) {
        Notice(tr("The classes could not be read: %1").arg(QString::fromStdString(error)));
        return;
    }
    if (names.empty()) {
        Notice(tr("You teach no class on this server."));
        return;
    }
    // Adding the first name makes the combo box select it and signal a change. The signal is
    // connected only at the end, so the first class is read once, by the call below, and not
    // twice.
    for (const std::string& name : names) m_classes->addItem(QString::fromStdString(name));
    ShowClass(names.front());
    // The teacher starts on the table, where Enter opens a learner.
    m_table->setFocus();
    connect(m_classes, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { ShowClass(name.toStdString()); });
}

ClassOverviewWindow::~ClassOverviewWindow() = default;

bool ClassOverviewWindow::ShowClass(const std::string& name) {
    std::vector<ClassKeyCount> counts;
    // A second reading while one runs (the window's own input waits) is not started.
    if (m_reading) return false;
    std::vector<OverviewLearner> learners;
    std::string error;
    // Both queries run in one reading, and the second only if the first succeeds, so `error` holds
    // the message of the one that failed. They fill local vectors, and the members change only
    // after success.
    if (!Read([&] {
            return m_reader->Learners(name, learners, error) &&
                   m_reader->Keys(name, kOverviewDays, counts, error);
        })) {
        // Rows and learners are emptied together: a row left without its learner would break the
        // index that OpenLearner relies on.
        m_learners.clear();
        m_table->clear();
        Notice(tr("The class could not be read: %1").arg(QString::fromStdString(error)));
        return false;
    }
    m_learners = std::move(learners);
    m_table->clear();
    for (const OverviewLearner& l : m_learners) {
        // The table shows the time in the teacher's local zone, while the exported file gives it
        // in UTC.
        const QString seen =
            l.lastSeenUtcMs
                ? QDateTime::fromMSecsSinceEpoch(*l.lastSeenUtcMs).toString("yyyy-MM-dd HH:mm")
                : tr("never");
        // The stored rate is a fraction: 0.034 shows as "3.4 %".
        const QString rate =
            l.errorRate ? QStringLiteral("%1 %").arg(*l.errorRate * 100, 0, 'f', 1) : QString();
        auto* item = new QTreeWidgetItem(
            {QString::fromStdString(l.name), EntryText(l.entry, m_catalogue),
             l.speed ? QString::number(*l.speed) : QString(), TrendText(l.trend), rate,
             QString::number(l.minutesThisWeek), seen});
        // Columns 2 to 5 are speed, trend, error rate and minutes, aligned right so that their
        // digits line up.
        for (int c = 2; c < 6; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        m_table->addTopLevelItem(item);
    }
    // With a current row, Enter opens a learner without a click first.
    if (m_table->topLevelItemCount() > 0) m_table->setCurrentItem(m_table->topLevelItem(0));
    const std::vector<std::u16string> names = HeatMapKeys(m_heatMap->Keys());
    m_figures = ClassKeyFigures(counts, HeatMapCountedKeys(m_heatMap->Keys()));
    m_heatMap->SetPlan(PlanHeatMap(m_figures, HeatFigure::ErrorRate));
    m_heatMap->setAccessibleDescription(HeatMapSummary(names, m_figures, HeatFigure::ErrorRate));
    // An empty text also takes away the notice of an earlier failure.
    Notice(m_learners.empty() ? tr("The class has no learners yet.") : QString());
    return true;
}

void ClassOverviewWindow::Reload() {
    // Without classes there is no current text to read by, so refreshing does nothing.
    if (m_classes->count() > 0) ShowClass(m_classes->currentText().toStdString());
}

ClassLearnerWindow* ClassOverviewWindow::OpenLearner(int row) {
    // A row of -1, which the table gives for an item it does not hold at the top level, is refused
    // here.
    if (row < 0 || std::size_t(row) >= m_learners.size()) return nullptr;
    if (m_reading) return nullptr;
    // A copy, so the login used by the reading and the name in the title do not depend on
    // m_learners staying as it is.
    const OverviewLearner learner = m_learners[std::size_t(row)];
    std::vector<RecordedLine> lines;
    std::string error;
    // The product needs 64 bits: 30 days, for instance, would be 2,592,000,000 ms, more than a
    // 32-bit int holds.
    const std::int64_t since = NowUtcMs() - std::int64_t(kOverviewDays) * kDayMs;
    if (!Read([&] { return m_reader->LearnerLines(learner.login, since, lines, error); })) {
        Notice(tr("The learner's lines could not be read: %1").arg(QString::fromStdString(error)));
        return nullptr;
    }
    auto* shown = new ClassLearnerWindow(learner, lines, m_keys, this);
    // The window deletes itself when closed, or goes with this one as its child, so the caller
    // shows it but does not own it and must not keep the pointer past its closing.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->resize(860, 820);
    return shown;
}

void ClassOverviewWindow::Export() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Export Class Overview"), m_classes->currentText() + QStringLiteral(".csv"),
        tr("CSV files (*.csv)"));
    // An empty name means the file dialog was cancelled.
    if (chosen.isEmpty()) return;
    // The name is passed on as bytes in the file system's encoding; ExportTo decodes it the same
    // way for its notices.
    ExportTo(QFile::encodeName(chosen).toStdString());
}

// Writes the learners now held, without reading the server again, and reports the outcome in the
// notice as well as in the result.
bool ClassOverviewWindow::ExportTo(const std::string& file) {
    ExportFailure failure;
    std::unique_ptr<ExportTarget> target = ExportTarget::Open(file, {}, failure);
    // The order matters: each step runs only if the one before succeeded, and success is reported
    // only after Commit.
    if (target && target->Write(OverviewCsv(m_learners, m_catalogue)) && target->Commit()) {
        Notice(tr("The table was written to %1.").arg(QFile::decodeName(file.c_str())));
        return true;
    }
    // If opening failed, `failure` was filled by Open; if a later step failed, the reason is held
    // by the target. A reason without text gets the general wording below.
    if (target) failure = target->Failure();
    const QString why = failure.why.empty() ? tr("it is not a file that can be replaced")
                                            : QString::fromLocal8Bit(failure.why.c_str());
    Notice(
        tr("The table could not be written to %1: %2").arg(QFile::decodeName(file.c_str()), why));
    return false;
}

QString ClassLearnerWindow::HoverText() const {
    return m_hover->text();
}

QString ClassOverviewWindow::HoverText() const {
    return m_hover->text();
}

QString ClassOverviewWindow::NoticeText() const {
    return m_notice->text();
}

// Runs one reading through WhilePainting and gives back its result. It does not check m_reading
// itself: ShowClass and OpenLearner do so before calling it, and a nested call would clear the
// flag while the outer reading still runs.
bool ClassOverviewWindow::Read(const std::function<bool()>& read) {
    m_reading = true;
    const bool ok = WhilePainting(read);
    m_reading = false;
    return ok;
}

void ClassOverviewWindow::closeEvent(QCloseEvent* event) {
    // The reading thread uses the connection this window owns.
    if (m_reading) {
        // The request is dropped, not postponed: the window stays until it is closed again after
        // the reading.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ClassOverviewWindow::Notice(const QString& text) {
    m_notice->setText(text);
    // An empty notice is hidden, so its label takes no room in the layout.
    m_notice->setVisible(!text.isEmpty());
}
