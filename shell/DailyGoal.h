#pragma once

#include <QLabel>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sqlite/HistoryStore.h"
#include "shell/StatisticsData.h"

class QTimer;

// "Today 12 of 20 min": the minutes typed today (whole minutes, rounded down) against the goal.
std::u16string DailyGoalText(std::int64_t todayMs, int goalMinutes);

// The status bar's part for the daily goal: hidden while no goal is set, otherwise today's typing
// time against it, read from the history every little while and when asked: the lines of the
// last two days only, through a connection of its own, keeping none of them. It never waits for
// lines still queued for writing: a line just typed counts at the next reading.
class DailyGoalStatus : public QLabel {
public:
    explicit DailyGoalStatus(QWidget* parent);
    ~DailyGoalStatus() override;
    void SetHistory(HistorySource source);
    // 0 turns the goal off.
    void SetGoal(int minutes);
    int Goal() const { return m_goal; }
    // Reads the history again and shows what it says.
    void Update();

private:
    int m_goal = 0;
    std::string m_path;
    std::unique_ptr<HistoryStore> m_reader;
    QTimer* m_timer = nullptr;
};
