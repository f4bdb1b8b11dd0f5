// The floors of the start-up benchmark: one line of text, green on black as the trainer paints
// it, and nothing else. By default in a bare Qt main window, the kind of window a user starts;
// with --bare in a bare widget, what Qt itself costs.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>
#include <cstring>
#include <memory>

namespace {
class Line : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(QColor(0, 255, 0));
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(24);
        painter.setFont(font);
        painter.drawText(40, 300, QStringLiteral("asdf jkl; asdf jkl; fdsa ;lkj"));
    }
};
}  // namespace

int main(int argc, char** argv) {
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (bare) {
        window = std::make_unique<Line>();
    } else {
        auto mainWindow = std::make_unique<QMainWindow>();
        mainWindow->setCentralWidget(new Line);
        window = std::move(mainWindow);
    }
    window->setGeometry(0, 0, 1280, 994);
    window->show();
    return QApplication::exec();
}
