// The floor of the key-to-screen benchmark: a bare Qt widget that draws each typed character in
// its own cell, green on black, and asks for that cell alone to reach the screen. Whatever the
// trainer costs beyond this is its own.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

class Typewriter : public QWidget {
public:
    Typewriter() {
        m_font.setPixelSize(24);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("Key Latency Floor"));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->text().isEmpty()) return;
        m_last = event->text().front();
        if (CellRect(m_cell, m_row).right() >= width()) {
            m_cell = 0;
            m_row = (m_row + 1) % 20;
        }
        m_dirty = CellRect(m_cell, m_row);
        ++m_cell;
        update(m_dirty);
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        if (m_last.isNull() || !event->rect().intersects(m_dirty)) return;
        painter.setFont(m_font);
        painter.setPen(QColor(0, 125, 0));
        painter.drawText(m_dirty, Qt::AlignCenter, QString(m_last));
    }

private:
    static constexpr int kCellWidth = 14, kCellHeight = 32;
    static QRect CellRect(int cell, int row) {
        return {20 + cell * kCellWidth, 200 + row * kCellHeight, kCellWidth, kCellHeight};
    }

    QFont m_font{QStringLiteral("Times New Roman")};
    QChar m_last;
    QRect m_dirty;
    int m_cell = 0, m_row = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Typewriter window;
    window.setGeometry(0, 0, 1280, 994);
    window.show();
    return QApplication::exec();
}
