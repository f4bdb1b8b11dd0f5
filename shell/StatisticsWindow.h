#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "shell/HeatMapView.h"
#include "shell/StatisticsData.h"
#include "shell/StatisticsExport.h"

class CalendarView;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTabWidget;
class QTreeWidget;
class SpeedChartView;

// The learner's progress for the layout in use over a period they choose: the keyboard as a
// heat map, the speed over time, the combinations to drill and the totals; with an export of
// the whole history and its clearing. A window of its own beside the frame, not modal. It reads
// the history only when it is opened or told to (a period chosen, F5, a clearing), never while
// the learner types.
class StatisticsWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(StatisticsWindow)

public:
    StatisticsWindow(HistorySource source, std::filesystem::path programFolder,
                     QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // Shows the figures of `layout`, the chart on `entry` when it is a measured one; reads the
    // history again.
    void ShowLayout(const std::u16string& layout, int entry);
    void SetPeriod(Period period);
    Period CurrentPeriod() const;
    void SetHeatFigure(HeatFigure figure);
    // The chart's entry: a catalogue index, or -1 for every entry.
    void SetChartEntry(int entry);
    // The minutes a day the streak and the calendar measure against; 0 for none.
    void SetDailyGoal(int minutes);
    void Reload();

    // Asks once, then empties the history.
    void ClearHistory();
    // Asks for the lines' file name, then writes the export.
    void Export();
    // The export to the lines' file chosen, whose replacing the save dialog has asked about:
    // asks before replacing the keystrokes' file beside it, and No writes nothing. False when
    // the export was not started.
    bool ExportAsking(const std::string& linesFile);
    // Starts the export without asking, on a thread of its own, with a progress bar and a
    // Cancel button in the window; false when one is under way already. What came of it is said
    // in the notice line and handed to the callback of SetOnExported.
    bool ExportTo(const std::string& linesFile);
    bool Exporting() const { return m_export != nullptr; }
    // Stops the export under way: neither file is written, and no temporary file stays.
    void CancelExport();
    // Called when an export has ended, with true when both files were written.
    void SetOnExported(std::function<void(bool)> onExported) {
        m_onExported = std::move(onExported);
    }

    // Called with the window's size when it is closed.
    void SetOnClosed(std::function<void(Size)> onClosed) { m_onClosed = std::move(onClosed); }

    // What the window shows, for tests: the lines without their texts.
    std::vector<RecordedLine> Lines() const;
    std::size_t LineCount() const { return m_chosen.size(); }
    QString HoverText() const;
    QString NoticeText() const;
    // Under the slowest combinations, while fewer than ten can be ranked; empty otherwise.
    QString SlowestNote() const;
    HeatMapView& HeatMap() { return *m_heatMap; }
    SpeedChartView& Chart() { return *m_chart; }
    QTreeWidget& Slowest() { return *m_slowest; }
    QTreeWidget& Mistyped() { return *m_mistyped; }
    QString TotalsShown() const;
    QTreeWidget& WeakSpotList() { return *m_weakSpots; }
    QString WeakSpotNote() const;
    QString StreakShown() const;
    CalendarView& Calendar() { return *m_calendar; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ShowFigures();
    void ShowChart();
    void ShowWeakSpots(const std::vector<ComboFigures>& combinations);
    // The streak and the calendar: from the lines of every layout, whatever the period.
    void ShowDailyTime();
    void ShowHover(int key);
    void Notice(const QString& text);
    void ShowExportProgress();
    void ExportEnded(const ExportOutcome& outcome);

    StatisticsHistory m_history;
    std::filesystem::path m_programFolder;
    std::u16string m_layout;
    std::vector<CatalogueEntry> m_catalogue;
    ChosenLines m_chosen;                       // of the history's log
    std::vector<std::u16string> m_keyGroups;    // each key's name
    std::vector<std::u16string> m_countedKeys;  // what each key's figures count
    std::vector<KeyFigures> m_keyFigures;

    QComboBox* m_period = nullptr;
    QComboBox* m_figure = nullptr;
    QComboBox* m_entry = nullptr;
    QTabWidget* m_tabs = nullptr;
    HeatMapView* m_heatMap = nullptr;
    QLabel* m_hover = nullptr;
    QLabel* m_slowestNote = nullptr;
    SpeedChartView* m_chart = nullptr;
    QTreeWidget* m_slowest = nullptr;
    QTreeWidget* m_mistyped = nullptr;
    QLabel* m_totals = nullptr;
    QTreeWidget* m_weakSpots = nullptr;
    QLabel* m_weakNote = nullptr;
    QLabel* m_streak = nullptr;
    CalendarView* m_calendar = nullptr;
    int m_goalMinutes = 0;
    QLabel* m_notice = nullptr;
    std::function<void(Size)> m_onClosed;

    std::unique_ptr<StatisticsExport> m_export;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QProgressBar* m_exportProgress = nullptr;
    QPushButton* m_cancelExport = nullptr;
    QTimer* m_progressTimer = nullptr;
    std::function<void(bool)> m_onExported;
};
