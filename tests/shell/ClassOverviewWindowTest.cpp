// The teacher's overview window on the real Qt window, offscreen, over the tests' real
// PostgreSQL server: the table, the class's heat map, a learner's own heat map and chart, and the
// export.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "display/HeatMap.h"
#include "display/HeatMapFocus.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "shell/ClassOverviewWindow.h"
#include "shell/CommandIds.h"
#include "shell/HeatMapView.h"
#include "shell/MainFrame.h"
#include "shell/SpeedChartView.h"
#include "tests/platform/pg/ClassLines.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace {

namespace fs = std::filesystem;

class ClassOverviewWindowTest : public ::testing::Test {
protected:
    ClassOverviewWindowTest() : server("overview_window") {}

    void SetUp() override {
        ASSERT_EQ(server.Problem(), "") << "the tests' PostgreSQL server is not ready";
        if (!fs::exists(fs::path(OT_PROGRAM_DIR) / "1" / "Keys.txt"))
            GTEST_SKIP() << "the layouts are not beside " << OT_PROGRAM_DIR;
        ASSERT_EQ(MakeClasses(server), "");
        ASSERT_EQ(TypeTheFixture(server), "");
        keys = ReadLayoutKeys(std::string(OT_PROGRAM_DIR) + "/", u"1");
        ASSERT_FALSE(keys.empty());
    }

    std::unique_ptr<ClassOverviewWindow> Open(const std::string& teacher) {
        auto reader = std::make_unique<ClassOverview>(server.Conninfo(), server.Login(teacher),
                                                      TeacherPassword(teacher));
        EXPECT_TRUE(reader->Ok()) << reader->Error();
        return std::make_unique<ClassOverviewWindow>(std::move(reader), keys, nullptr);
    }

    // The index in HeatMapKeys of the key that types `c`.
    std::size_t KeyOf(char16_t c) const {
        const std::vector<std::u16string> names = HeatMapKeys(keys);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].find(c) != std::u16string::npos) return i;
        return names.size();
    }

    ClassServer server;
    KeyRows keys;
};

// Moves the mouse onto the middle of key `key` of the map, at the size its window gave it.
void HoverOver(HeatMapView& map, std::size_t key) {
    const std::optional<Rect> r = HeatMapKeyRect(map.Keys(), map.DrawnSize(), int(key));
    ASSERT_TRUE(r);
    QTest::mouseMove(&map, QPoint(int((r->x + r->width / 2.0) * map.Scale()),
                                  int((r->y + r->height / 2.0) * map.Scale())));
}

std::string Row(QTreeWidget& table, int row) {
    QTreeWidgetItem* item = table.topLevelItem(row);
    if (item == nullptr) return "none";
    std::string text;
    for (int c = 0; c < table.columnCount(); ++c)
        text += (c ? " | " : "") + item->text(c).toStdString();
    return text;
}

TEST_F(ClassOverviewWindowTest, ShowsEachLearnerAndTheKeysTheClassMistypes) {
    std::unique_ptr<ClassOverviewWindow> window = Open("ta");
    window->show();
    EXPECT_EQ(window->Classes().count(), 1);
    EXPECT_EQ(window->Classes().currentText(), "A");
    QTreeWidget& table = window->Table();
    ASSERT_EQ(table.topLevelItemCount(), 2);
    const std::string a1 = Row(table, 0), a2 = Row(table, 1);
    EXPECT_EQ(a1.substr(0, a1.rfind(" | ")), "a1 | Lesson 10 - home row | 150 | +100 | 3.0 % | 2");
    EXPECT_NE(a1.substr(a1.rfind(" | ") + 3), "never");
    EXPECT_EQ(a2.substr(0, a2.rfind(" | ")), "a2 | Lesson 2 - home row | 120 |  | 0.0 % | 0");

    // The class's keys of the last 30 days: a1's and a2's, none of the other class's b.
    const std::vector<KeyFigures>& figures = window->ClassKeyFiguresShown();
    ASSERT_EQ(figures.size(), HeatMapKeys(keys).size());
    const KeyFigures& a = figures[KeyOf(u'a')];
    const KeyFigures& s = figures[KeyOf(u's')];
    const KeyFigures& b = figures[KeyOf(u'b')];
    EXPECT_EQ(std::vector<int>({a.typed, a.errors, s.typed, s.errors, b.typed}),
              std::vector<int>({3, 2, 3, 1, 0}));
    EXPECT_FALSE(window->ClassHeatMap().grab().isNull());
    // Pointed at, a key tells the class's figures, as the statistics window tells the learner's.
    HoverOver(window->ClassHeatMap(), KeyOf(u'a'));
    EXPECT_EQ(window->HoverText().toStdString(), "a A: typed 3, wrong 2 (66.7 %)");
    HoverOver(window->ClassHeatMap(), KeyOf(u'b'));
    EXPECT_EQ(window->HoverText().toStdString(), "b B: never typed");
    EXPECT_TRUE(window->NoticeText().isEmpty()) << window->NoticeText().toStdString();

    // A line typed since is there once the window reads again, and only then.
    PgConnection learnerA2 = LearnerDb(server, "a2");
    ASSERT_EQ(Send(learnerA2, {"1 second", 7, 2, 30, 0, 60000, "300", {{"b", "v"}}}), "");
    EXPECT_EQ(Row(table, 1).substr(0, 27), "a2 | Lesson 2 - home row | ");
    window->Reload();
    ASSERT_EQ(table.topLevelItemCount(), 2);
    const std::string again = Row(table, 1);
    EXPECT_EQ(again.substr(0, again.rfind(" | ")),
              "a2 | Lesson 8 - number row | 210 |  | 0.0 % | 1");
    EXPECT_EQ(window->ClassKeyFiguresShown()[KeyOf(u'b')].errors, 1);
}

TEST_F(ClassOverviewWindowTest, ReadsTheServerWhileTheWindowKeepsRunning) {
    // The summaries stay locked until a timer of the window's thread lets them go, which it can
    // only while the reading waits elsewhere; read on the window's thread, the reading would
    // give up at its lock_timeout with the class unread.
    auto reader =
        std::make_unique<ClassOverview>(server.Conninfo() + " options='-c lock_timeout=5000'",
                                        server.Login("ta"), TeacherPassword("ta"));
    ASSERT_TRUE(reader->Ok()) << reader->Error();
    ClassOverviewWindow window(std::move(reader), keys, nullptr);
    ASSERT_EQ(window.Table().topLevelItemCount(), 2);
    PgConnection admin(server.Admin());
    ASSERT_TRUE(admin.Exec("BEGIN").ok);
    ASSERT_TRUE(admin.Exec("LOCK TABLE orvanta.line_days IN ACCESS EXCLUSIVE MODE").ok);
    bool ranWhileReading = false;
    QTimer release;
    release.setSingleShot(true);
    QObject::connect(&release, &QTimer::timeout, [&] {
        ranWhileReading = true;
        admin.Exec("COMMIT");
    });
    release.start(300);
    window.Table().clear();
    window.Reload();
    EXPECT_TRUE(ranWhileReading);
    EXPECT_TRUE(window.NoticeText().isEmpty()) << window.NoticeText().toStdString();
    EXPECT_EQ(window.Table().topLevelItemCount(), 2);
}

TEST_F(ClassOverviewWindowTest, ALearnersRowOpensTheirHeatMapAndSpeedChart) {
    std::unique_ptr<ClassOverviewWindow> window = Open("ta");
    ClassLearnerWindow* learner = window->OpenLearner(0);
    ASSERT_NE(learner, nullptr) << window->NoticeText().toStdString();
    learner->show();
    // a1's keys of the last 30 days, as the statistics window counts them.
    const KeyFigures& a = learner->KeyFiguresShown()[KeyOf(u'a')];
    const KeyFigures& d = learner->KeyFiguresShown()[KeyOf(u'd')];
    EXPECT_EQ(std::vector<int>({a.typed, a.errors, d.typed, d.errors}),
              std::vector<int>({3, 2, 2, 1}));
    // A point for ten days ago and one for today (the lower of its two speeds, by nearest rank);
    // the sequential line of forty days ago is neither measured nor in the period.
    const SpeedChartData& chart = learner->Chart().Data();
    ASSERT_EQ(chart.points.size(), 2u);
    EXPECT_EQ(chart.points[0].speed, 50);
    EXPECT_EQ(chart.points[0].errorsPer100Keys, 100.0);
    EXPECT_EQ(chart.points[1].speed, 100);
    EXPECT_EQ(chart.points[1].errorsPer100Keys, 50.0);
    EXPECT_EQ(learner->windowTitle(), "a1 - Class Overview");
    HoverOver(learner->HeatMap(), KeyOf(u'd'));
    EXPECT_EQ(learner->HoverText().toStdString(),
              "d D: typed 2, wrong 1 (50.0 %); median 150 ms, 90th percentile 150 ms; typed "
              "instead: x (1)");
    EXPECT_EQ(window->OpenLearner(2), nullptr);
}

TEST_F(ClassOverviewWindowTest, ExportsTheTableAsCsvAndSaysWhenItCannot) {
    std::unique_ptr<ClassOverviewWindow> window = Open("ta");
    TempDir dir;
    const std::string file = dir.Write("7b.csv", "an older export");
    ASSERT_TRUE(window->ExportTo(file)) << window->NoticeText().toStdString();
    const std::string csv = ReadFileBytes(file);
    const std::string header =
        "login,name,entry,entry_title,speed_7_days,speed_7_days_before,trend,error_rate,"
        "minutes_this_week,lines_7_days,last_seen_utc\r\n";
    ASSERT_EQ(csv.substr(0, header.size()), header);
    const std::string a1 = server.Login("a1") + ",a1,9,Lesson 10 - home row,150,50,100,0.0300,2,2,";
    EXPECT_EQ(csv.substr(header.size(), a1.size()), a1) << csv;
    const std::string a2 =
        "\r\n" + server.Login("a2") + ",a2,1,Lesson 2 - home row,120,,,0.0000,0,1,";
    EXPECT_NE(csv.find(a2), std::string::npos) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);

    // A folder is not replaced, and the window says so.
    EXPECT_FALSE(window->ExportTo(dir.Path().string()));
    EXPECT_TRUE(window->NoticeText().startsWith("The table could not be written"));
}

// The numeric locale of a teacher who writes 0,03, as Qt sets it from the environment: compiled
// from the system's own locale sources into a folder of the test's.
class DecimalCommaLocale {
public:
    explicit DecimalCommaLocale(const TempDir& dir)
        : m_before(std::setlocale(LC_NUMERIC, nullptr)) {
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), QString::fromStdString(dir.File("de_DE.UTF-8"))});
        if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0) return;
        ::setenv("LOCPATH", dir.Path().c_str(), 1);
        m_set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_NUMERIC, m_before.c_str());
        ::unsetenv("LOCPATH");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    bool Set() const { return m_set; }

private:
    std::string m_before;
    bool m_set = false;
};

TEST_F(ClassOverviewWindowTest, ADecimalCommaLocaleChangesNoFigureReadOrExported) {
    TempDir dir;
    const DecimalCommaLocale comma(dir);
    ASSERT_TRUE(comma.Set()) << "localedef could not make de_DE.UTF-8 (the package locales)";
    char shown[8];
    std::snprintf(shown, sizeof shown, "%.1f", 0.5);
    ASSERT_STREQ(shown, "0,5");

    std::unique_ptr<ClassOverviewWindow> window = Open("ta");
    const std::string a1 = Row(window->Table(), 0);
    EXPECT_EQ(a1.substr(0, a1.rfind(" | ")), "a1 | Lesson 10 - home row | 150 | +100 | 3.0 % | 2");
    const std::string file = (dir.Path() / "7b.csv").string();
    ASSERT_TRUE(window->ExportTo(file)) << window->NoticeText().toStdString();
    const std::string csv = ReadFileBytes(file);
    EXPECT_NE(csv.find(",150,50,100,0.0300,2,2,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",120,,,0.0000,0,1,"), std::string::npos) << csv;
}

TEST_F(ClassOverviewWindowTest, ATeacherSeesOnlyTheirClassAndThePasswordIsNotKept) {
    std::unique_ptr<ClassOverviewWindow> window = Open("tb");
    EXPECT_EQ(window->Classes().currentText(), "B");
    ASSERT_EQ(window->Table().topLevelItemCount(), 1);
    EXPECT_EQ(Row(window->Table(), 0).substr(0, 4), "b1 |");
    // Asking for another teacher's class by name shows nobody.
    EXPECT_TRUE(window->ShowClass("A"));
    EXPECT_EQ(window->Table().topLevelItemCount(), 0);
    EXPECT_EQ(window->NoticeText(), "The class has no learners yet.");

    ClassSignInDialog dialog(nullptr);
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("password"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    password->setText(QStringLiteral("secret"));
    EXPECT_EQ(dialog.TakePassword(), "secret");
    EXPECT_TRUE(password->text().isEmpty());
}

class NoShell : public Shell {
public:
    bool Open(const std::string&) override { return false; }
    std::optional<std::string> BrowseForFolder(const std::u16string&, const std::string&) override {
        return std::nullopt;
    }
};

// The overview windows among a widget's children (the window class has no meta-object of its own).
std::vector<ClassOverviewWindow*> OverviewsOf(QWidget& parent) {
    std::vector<ClassOverviewWindow*> found;
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (auto* overview = dynamic_cast<ClassOverviewWindow*>(child)) found.push_back(overview);
    return found;
}

// The frame's File menu: the sign-in dialog, then the overview, or the server's refusal said.
TEST_F(ClassOverviewWindowTest, TheFileMenuSignsATeacherInOrSaysWhyNot) {
    TempHive hive;
    NoShell shell;
    CMainFrame frame(LtrbRect{10, 20, 810, 620}, shell, std::string(OT_PROGRAM_DIR) + "/");
    frame.show();
    const auto signIn = [&](const std::string& password, QString* said) {
        WhenModalShown([&, password, said](QWidget& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("server"))
                ->setText(QString::fromStdString(server.Conninfo()));
            dialog.findChild<QLineEdit*>(QStringLiteral("login"))
                ->setText(QString::fromStdString(server.Login("ta")));
            dialog.findChild<QLineEdit*>(QStringLiteral("password"))
                ->setText(QString::fromStdString(password));
            if (said != nullptr)
                WhenModalShown([said](QWidget& box) {
                    if (auto* message = qobject_cast<QMessageBox*>(&box)) *said = message->text();
                    box.close();
                });
            static_cast<QDialog&>(dialog).accept();
        });
        frame.Action(ID_FILE_CLASS_OVERVIEW)->trigger();
    };
    QString said;
    signIn("guess", &said);
    EXPECT_TRUE(said.startsWith("Signing in to the class server failed:\n")) << said.toStdString();
    EXPECT_TRUE(OverviewsOf(frame).empty());

    signIn(TeacherPassword("ta"), nullptr);
    const std::vector<ClassOverviewWindow*> shown = OverviewsOf(frame);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_EQ(shown[0]->Table().topLevelItemCount(), 2);
    shown[0]->close();
}

}  // namespace
