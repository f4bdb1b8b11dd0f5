// One correct keystroke on the real view window (offscreen platform, 1920 x 1080): first the
// drawing alone as the view makes it (the mark under the typed character erased, the character
// redrawn in the typed colour, the mark drawn under the next character, through DirectSurface),
// then the view's whole OnCharAt on a lesson of the shipped US layout.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>
#include <string>
#include <utility>

#include "diagnostics/HtmlLog.h"
#include "engine/KeyvaneView.h"
#include "platform/Text.h"
#include "platform/qt/QtPicture.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtViewWindow.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempHive.h"

namespace {

const Font LineFont{u"Times New Roman", 24, 0};
const Color TypedMark = Color::Rgb(0, 0, 0);
const Color NextMark = Color::Rgb(0, 255, 0);
const Color TypedText = Color::Rgb(0, 125, 0);

class BlackView : public ViewEvents {
public:
    void OnChar(char16_t) override {}
    void OnPaint(Surface& surface) override {
        surface.FillRectangle(Color::Rgb(0, 0, 0), Rect{0, 0, 1920, 1080});
    }
    void OnSize() override {}
};

QtViewWindow& Window() {
    static BlackView view;
    static QtViewWindow* window = [] {
        auto* w = new QtViewWindow(&view);
        w->resize(1920, 1080);
        w->show();
        (void)QTest::qWaitForWindowExposed(w);
        QCoreApplication::processEvents();
        return w;
    }();
    return *window;
}

// The cells of a line at a quarter of the height, as the exercise line places them.
void DrawKeystroke(QtViewWindow& window, int i) {
    const int y = 1080 / 4, height = 27;
    const int x = 500 + (i % 60) * 14, next = x + 14;
    const int markY = y + height - 2;
    const auto surface = window.DirectSurface();
    surface->DrawLine(TypedMark, x + 3, markY, x + 16, markY);
    surface->DrawString(std::u16string(1, char16_t(u'a' + i % 26)), LineFont, TypedText, float(x),
                        float(y));
    surface->DrawLine(NextMark, next + 3, markY, next + 16, markY);
}

// The drawing alone, up to the request for the screen copy.
void BM_KeystrokeDrawing(benchmark::State& state) {
    QtViewWindow& window = Window();
    int i = 0;
    for (auto _ : state) DrawKeystroke(window, i++);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_KeystrokeDrawing)->Repetitions(10)->ReportAggregatesOnly(true);

// The drawing and the paint that copies the touched rectangle to the screen.
void BM_KeystrokeToScreen(benchmark::State& state) {
    QtViewWindow& window = Window();
    int i = 0;
    for (auto _ : state) {
        DrawKeystroke(window, i++);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeToScreen)->Repetitions(10)->ReportAggregatesOnly(true);

// The real view judging the expected character. The key that completes a line is typed outside
// the timing, so every measured key is an ordinary correct key and not the laying out of a new
// line.
void BM_OnCharAtCorrectKey(benchmark::State& state) {
    TempDir dir;
    TempHive hive;  // the view saves its account when it ends: never into the user's own hive
    CHtmlLog log(dir.File("Log.html"));
    CHtmlLog* previousLog = SetCurrentLog(&log);
    FakeClock clock;
    {
        QtViewWindow window;
        window.resize(1920, 1080);
        CKeyvaneView view(window, clock, OT_PROGRAM_DIR);
        window.SetEvents(&view);
        CAccountList accounts;
        accounts.AddAccount(CAccount(u"new"));  // in layout "1", the US standard layout
        view.UseAccounts(std::move(accounts));
        view.SetLesson(0);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QCoreApplication::processEvents();
        if (view.Practice().ExerciseLine().size() < 2) {
            state.SkipWithError("no lesson line: build the data beside the program (ot_data)");
        } else {
            int now = 0, lines = 0;
            for (auto _ : state) {
                if (view.Practice().TypedText().size() + 1 >=
                    view.Practice().ExerciseLine().size()) {
                    state.PauseTiming();
                    view.OnCharAt(view.Practice().ExerciseLine().back(), now += 150);
                    if (++lines % 20 == 0) {
                        // Lesson 1 again from its first line, long before the file or the
                        // log's preset records could run out.
                        view.SetLesson(1);
                        CAccountList fresh;
                        fresh.AddAccount(CAccount(u"new"));
                        view.UseAccounts(std::move(fresh));
                        view.SetLesson(0);
                    }
                    state.ResumeTiming();
                }
                view.OnCharAt(view.Practice().ExerciseLine()[view.Practice().TypedText().size()],
                              now += 150);
            }
        }
        QCoreApplication::processEvents();
        window.SetEvents(nullptr);
    }
    SetCurrentLog(previousLog);
}
BENCHMARK(BM_OnCharAtCorrectKey)->Repetitions(10)->ReportAggregatesOnly(true);

// Waits for the picture's copy for `destination` on `device`, made on its thread.
void MakeCopy(QtPicture& picture, const QPaintDevice& device, RectF destination) {
    bool done = false;
    picture.ScaleFor(QtSurface::PlaceOn(device, destination), [&done](bool) { done = true; });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Not a keystroke, but what the picture behind it costs every full paint: the background and a
// 4000 x 3000 camera picture drawn 4 : 3 into a 1920 x 1080 backing image, once its scaled copy
// is made.
void BM_FullPaintWithPicture(benchmark::State& state) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(40, 90, 60));
    QtPicture picture(photo);
    QImage backing(1920, 1080, QImage::Format_RGB32);
    MakeCopy(picture, backing, RectF{240, 0, 1440, 1080});
    for (auto _ : state) {
        QtSurface surface(backing);
        surface.SetSmoothing(true);
        surface.FillRectangle(Color::Rgb(0, 0, 0), Rect{0, 0, 1920, 1080});
        surface.DrawPicture(picture, RectF{240, 0, 1440, 1080});
    }
}
BENCHMARK(BM_FullPaintWithPicture)->Unit(benchmark::kMillisecond);

// A shipped picture (1600 x 1200) as the trainer shows it in a view of 1280 x 953, painted with
// the clip of each paint that shows it: all of the view (the first frame, a lesson change), the
// text line's area at a line's end, and the result area on leaving the result screen. The areas
// are those of lesson 1's first line at that size (the result area as high as its texts).
constexpr QRect kPictureClips[] = {{0, 0, 1280, 953}, {315, 235, 650, 38}, {315, 46, 650, 231}};
constexpr const char* kPictureClipNames[] = {"full", "line's end", "result"};
constexpr RectF kShownPicture{5, 0, 1270, 952.5f};

void BM_PicturePaint(benchmark::State& state) {
    const QRect clip = kPictureClips[state.range(0)];
    const auto picture = LoadPicture(std::string(OT_PROGRAM_DIR) + "/Images/dunes.jpg");
    QImage backing(1280, 953, QImage::Format_RGB32);
    MakeCopy(*picture, backing, kShownPicture);
    for (auto _ : state) {
        QPainter painter(&backing);
        painter.setClipRect(clip);
        QtSurface surface(painter);
        surface.SetSmoothing(true);
        surface.FillRectangle(Color::Rgb(0, 0, 0), Rect{0, 0, 1280, 953});
        surface.DrawPicture(*picture, kShownPicture);
    }
    state.SetLabel(kPictureClipNames[state.range(0)]);
}
BENCHMARK(BM_PicturePaint)
    ->DenseRange(0, 2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// What a new size costs on the scaling thread, off the paint: the shipped picture decoded from
// its file and its copy made for the view of 1280 x 953.
void BM_PictureNewSize(benchmark::State& state) {
    const std::string path = std::string(OT_PROGRAM_DIR) + "/Images/dunes.jpg";
    const PicturePlace place{kShownPicture, QSize(1280, 953), 1};
    for (auto _ : state) {
        const ScaledPicture copy = QtPicture::MakeCopy(ReadImageFile(path), place);
        benchmark::DoNotOptimize(copy.pixels.constBits());
    }
}
BENCHMARK(BM_PictureNewSize)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
