#include "shell/DailyGoal.h"

#include <QTimer>
#include <chrono>

#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/qt/QtText.h"
#include "stats/DailyTime.h"

namespace {
// Often enough that the minutes move while the learner types, rarely enough to cost nothing.
constexpr int kRereadMs = 20000;

std::int64_t NowUtcMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

std::u16string DailyGoalText(std::int64_t todayMs, int goalMinutes) {
    return FillIn(
        Translated("Status", OT_TR("Status", "Today %1 of %2 min")),
        {FromUtf8(std::to_string(todayMs / 60000)), FromUtf8(std::to_string(goalMinutes))});
}

DailyGoalStatus::DailyGoalStatus(QWidget* parent) : QLabel(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(kRereadMs);
    connect(m_timer, &QTimer::timeout, this, [this] { Update(); });
    hide();
}

DailyGoalStatus::~DailyGoalStatus() = default;

void DailyGoalStatus::SetHistory(HistorySource source) {
    m_path = std::move(source.path);
    m_reader.reset();
    if (m_goal > 0) Update();
}

void DailyGoalStatus::SetGoal(int minutes) {
    m_goal = minutes > 0 ? minutes : 0;
    if (m_goal == 0) {
        m_timer->stop();
        hide();
        return;
    }
    m_timer->start();
    Update();
    show();
}

void DailyGoalStatus::Update() {
    if (m_goal == 0) return;
    std::int64_t todayMs = 0;
    const std::int64_t now = NowUtcMs();
    if (!m_reader && !m_path.empty()) {
        // For reading only: no file yet is no typing yet, and none is made here.
        HistoryStore::Status status;
        std::string message;
        m_reader = HistoryStore::Open(m_path, status, message, true);
    }
    if (m_reader) {
        // Two days hold the whole of today in any time zone.
        constexpr std::int64_t kTwoDaysMs = 2 * 86400000LL;
        std::vector<RecordedLine> lines;
        if (m_reader->Read({u"", now - kTwoDaysMs, 0, true}, lines))
            todayMs = TypingMsOn(DailyTypingTime(lines, LocalDay), LocalDay(now));
        else
            m_reader.reset();  // opened again at the next reading
    }
    setText(ToQString(DailyGoalText(todayMs, m_goal)));
}
