// The floor of the start-up benchmark: a bare Qt main window painting one line of text, green on
// black as the trainer does, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>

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
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new Line);
    window.setGeometry(0, 0, 1280, 994);
    window.show();
    return QApplication::exec();
}
