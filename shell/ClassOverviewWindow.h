#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/KeyCap.h"
#include "platform/pg/ClassOverview.h"
#include "shell/StatisticsData.h"
#include "stats/Statistics.h"

class HeatMapView;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class SpeedChartView;

// The days the class's and a learner's heat map and speed chart look back over, today included.
inline constexpr int kOverviewDays = 30;

// "Class Overview": the server as libpq takes it, the teacher's login and password. The password
// is handed to the sign-in and then wiped from the field; it is never kept.
class ClassSignInDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(ClassOverviewWindow)

public:
    explicit ClassSignInDialog(QWidget* parent);
    std::string Server() const;
    std::string Login() const;
    // The password typed; the field is emptied by this call.
    std::string TakePassword();

private:
    QLineEdit* m_server;
    QLineEdit* m_login;
    QLineEdit* m_password;
};

// The figures of each key of the heat map from the class's counts by expected character:
// `groups` as HeatMapCountedKeys gives them.
std::vector<KeyFigures> ClassKeyFigures(const std::vector<ClassKeyCount>& counts,
                                        const std::vector<std::u16string>& groups);

// What hovering key `key` of a heat map tells of it, as the statistics window tells it; the
// prompt to point at a key when off every key.
QString KeyHoverText(const std::vector<std::u16string>& names,
                     const std::vector<KeyFigures>& figures, int key);

// The table as CSV with a header row, as the window shows it: one row per learner.
std::string OverviewCsv(const std::vector<OverviewLearner>& learners,
                        const std::vector<CatalogueEntry>& catalogue);

// One learner's keyboard as a heat map and their speed over the period, drawn as the statistics
// window draws the learner's own, from their lines on the server.
class ClassLearnerWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ClassOverviewWindow)

public:
    ClassLearnerWindow(const OverviewLearner& learner, const std::vector<RecordedLine>& lines,
                       const KeyRows& keys, QWidget* parent);
    HeatMapView& HeatMap() { return *m_heatMap; }
    SpeedChartView& Chart() { return *m_chart; }
    const std::vector<KeyFigures>& KeyFiguresShown() const { return m_figures; }
    QString HoverText() const;

private:
    HeatMapView* m_heatMap;
    SpeedChartView* m_chart;
    QLabel* m_hover;
    std::vector<KeyFigures> m_figures;
};

// The teacher's overview of a class: one row per learner (the entry reached, the speed of the
// last 7 days with its trend, the error rate, the minutes this week, when last seen), the class's
// heat map on the current keyboard, a learner's own heat map and chart from their row, and the
// table's export. It reads the server when opened, when a class is chosen and on F5, never by
// itself, and each reading runs off the window's thread.
class ClassOverviewWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ClassOverviewWindow)

public:
    ClassOverviewWindow(std::unique_ptr<ClassOverview> reader, KeyRows keys, QWidget* parent);
    ~ClassOverviewWindow() override;

    // Reads the class from the server and shows it; false with the notice saying why.
    bool ShowClass(const std::string& name);
    // Reads the class shown again (F5).
    void Reload();
    // The learner's own window for the row, read from the server; null when it cannot be read.
    ClassLearnerWindow* OpenLearner(int row);
    // Asks for the file, then writes the table.
    void Export();
    // Writes the table as CSV to `file`, replacing it whole; false with the notice saying why.
    bool ExportTo(const std::string& file);

    QComboBox& Classes() { return *m_classes; }
    QTreeWidget& Table() { return *m_table; }
    HeatMapView& ClassHeatMap() { return *m_heatMap; }
    const std::vector<KeyFigures>& ClassKeyFiguresShown() const { return m_figures; }
    QString HoverText() const;
    QString NoticeText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs `read` on the server off the window's thread while the windows keep painting and the
    // teacher's input waits; what it gave. One at a time: the connection is for one thread.
    bool Read(const std::function<bool()>& read);
    void Notice(const QString& text);

    std::unique_ptr<ClassOverview> m_reader;
    bool m_reading = false;
    KeyRows m_keys;
    std::vector<CatalogueEntry> m_catalogue;
    std::vector<OverviewLearner> m_learners;
    std::vector<KeyFigures> m_figures;
    QComboBox* m_classes = nullptr;
    QTreeWidget* m_table = nullptr;
    HeatMapView* m_heatMap = nullptr;
    QLabel* m_hover = nullptr;
    QLabel* m_notice = nullptr;
};
