// Lessons → Open Text with a 10 MiB EPUB chosen: from the request to the first paint of the view
// that shows the book's first line, in the real frame on Qt's offscreen platform with the
// shipped layouts and a hive on a temporary file. The first opening of a book also says once
// what was changed for the keyboard (a message box, closed here by a timer); a book opened
// again goes on where it stopped.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/TenMebibyteBook.h"
#include "engine/KeyvaneView.h"
#include "platform/Shell.h"
#include "platform/qt/QtViewWindow.h"
#include "shell/FrameSettings.h"
#include "shell/MainFrame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace {

using Clock = std::chrono::steady_clock;

// A figure of /proc/self/status in KiB ("VmHWM", "VmRSS").
double StatusKiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(name + ":")) return std::stod(line.substr(name.size() + 1));
    std::abort();
}

// From here on VmHWM is the peak of what follows.
void ResetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

class NoShell : public Shell {
public:
    bool Open(const std::string&) override { return false; }
    std::optional<std::string> BrowseForFolder(const std::u16string&, const std::string&) override {
        return std::nullopt;
    }
};

// The moment the view has painted while a text runs: the first line is on the screen.
class FirstTextPaint : public QObject {
public:
    explicit FirstTextPaint(CMainFrame& frame) : m_frame(frame) {
        frame.ViewWindow().installEventFilter(this);
    }
    void Arm() { m_painted.reset(); }
    std::optional<Clock::time_point> Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_painted || !m_frame.View().TextRunning())
            return false;
        // Painted first, then timed: the paint is part of what is measured.
        watched->event(event);
        m_painted = Clock::now();
        return true;
    }

private:
    CMainFrame& m_frame;
    std::optional<Clock::time_point> m_painted;
};

struct Trainer {
    TempHive hive;
    TempDir dir;
    TempDir pictures;
    NoShell shell;
    QTimer closer;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<FirstTextPaint> paint;

    Trainer() {
        // The one message of a first opening would wait for a person.
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start();
        FrameSettings settings;
        settings.imagesFolder = pictures.Path().string();
        StoreFrameSettings(settings, std::nullopt);
        frame = std::make_unique<CMainFrame>(LtrbRect{10, 20, 810, 620}, shell,
                                             std::string(OT_PROGRAM_DIR) + "/");
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get())) std::abort();
        paint = std::make_unique<FirstTextPaint>(*frame);
    }

    // The time from the request to the first line painted.
    double Open(const std::string& path) {
        // Back to a lesson, its paints done, so that only the book's paint is waited for.
        frame->View().SetLesson(1);
        QApplication::processEvents();
        paint->Arm();
        const Clock::time_point start = Clock::now();
        frame->OpenTextFile(path);
        const Clock::time_point deadline = start + std::chrono::seconds(30);
        while (!paint->Painted() && Clock::now() < deadline)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        if (!paint->Painted() || !frame->View().TextRunning()) std::abort();
        // The message box of a first opening, if any, closes before the next round.
        while (QApplication::activeModalWidget()) QApplication::processEvents();
        return std::chrono::duration<double>(*paint->Painted() - start).count();
    }
};

// Made at the first benchmark, ended before the application object.
std::unique_ptr<Trainer> g_trainer;

Trainer& TheTrainer() {
    if (!g_trainer) g_trainer = std::make_unique<Trainer>();
    return *g_trainer;
}

void BM_OpenBookAgain(benchmark::State& state) {
    Trainer& trainer = TheTrainer();
    const std::string path = trainer.dir.Write("again.epub", TenMebibyteBook());
    trainer.Open(path);  // its first opening, which stores its place
    for (auto _ : state) state.SetIterationTime(trainer.Open(path));
}
BENCHMARK(BM_OpenBookAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenBookFirstTime(benchmark::State& state) {
    Trainer& trainer = TheTrainer();
    int n = 0;
    double rise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Another note, another book: never opened before.
        const std::string path = trainer.dir.Write("new" + std::to_string(n) + ".epub",
                                                   TenMebibyteBook("book " + std::to_string(n)));
        ++n;
        // The book before is let go first: the view holds one text.
        trainer.frame->View().SetLesson(1);
        QApplication::processEvents();
        // Its pages too, so that the peak is this book's and no room of the one before is reused.
        malloc_trim(0);
        const double before = StatusKiB("VmRSS");
        ResetResidentPeak();
        state.ResumeTiming();
        state.SetIterationTime(trainer.Open(path));
        rise = std::max(rise, StatusKiB("VmHWM") - before);
    }
    // The resident peak of an opening above what the trainer held before it.
    state.counters["peak_rise_MiB"] = rise / 1024;
}
BENCHMARK(BM_OpenBookFirstTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_trainer.reset();
    return 0;
}
