/*
 * Keeps the speed chart's data and, on each paint event, hands it to DrawSpeedChart through a
 * surface made for that event.
 */
#include "shell/SpeedChartView.h"

#include <QPainter>

#include "platform/qt/QtSurface.h"
#include "platform/qt/QtText.h"

namespace {
// Smaller than the view's font: the axes carry many labels.
const Font kChartFont{u"Times New Roman", 15, 0};
}  // namespace

SpeedChartView::SpeedChartView(QWidget* parent) : QWidget(parent) {
    // Qt skips clearing the background because of this, so paintEvent has to cover the whole
    // widget; its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 240);
}

void SpeedChartView::SetData(SpeedChartData data) {
    m_data = std::move(data);
    // Set after the move, so these replace whatever texts the caller's data carried.
    m_data.requiredText = ToU16(tr("required %1"));
    m_data.errorsText = ToU16(tr("errors per 100 keys (top %1)"));
    update();
}

void SpeedChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QtSurface surface(painter);
    surface.SetSmoothing(true);
    DrawSpeedChart(surface, kChartFont, Rect{0, 0, width(), height()}, m_data,
                   ToU16(tr("No measured line in this period. Type the lines of a measured "
                            "lesson or a test, then press F5.")));
}
