/*
 * Reads rendered pixels back for comparison, and polls by timer for a modal dialog that would
 * otherwise block the test.
 */
#include "tests/platform/qt/QtTestSupport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

QColor PixelAt(const QImage& image, int x, int y) {
    const qreal dpr = image.devicePixelRatio();
    // At ratio 1.5, x = 3 gives 4.5, truncated to device column 4.
    return image.pixelColor(int(x * dpr), int(y * dpr));
}

QRect InkBounds(const QImage& image, QColor background) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Uniting with a null rectangle gives the other one, so an image without ink returns
            // QRect().
            if (image.pixelColor(x, y) != background) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

void WhenModalShown(std::function<void(QWidget&)> act) {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, act = std::move(act), tries = 0]() mutable {
                         QWidget* modal = QApplication::activeModalWidget();
                         // 500 ticks of 10 ms give up after about 5 s.
                         if (modal || ++tries >= 500) {
                             // Stopped before `act`, whose own event loop could otherwise fire it
                             // again; deletion waits because the timer's connection owns this
                             // running lambda.
                             timer->stop();
                             timer->deleteLater();
                         }
                         if (modal) act(*modal);
                     });
    timer->start(10);
}
