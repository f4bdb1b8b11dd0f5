/*
 * Paints speed data as a chart and puts its last point into words. SetData keeps the data, adds
 * the translated labels, renews the accessible description and asks for a repaint; paintEvent
 * later draws from that stored copy.
 */
#include "shell/SpeedChartView.h"

#include <QPainter>

#include "platform/qt/QtSurface.h"
#include "platform/qt/QtText.h"
#include "shell/ChartAccessibility.h"

namespace {
// Smaller than the view's font: the axes carry many labels.
const Font kChartFont{u"Times New Roman", 15, 0};
}  // namespace

QString SpeedChartSummary(const SpeedChartData& data) {
    if (data.points.empty()) return SpeedChartView::EmptyText();
    const int last = data.points.back().speed;
    if (!data.requiredSpeed)
        return SpeedChartView::tr("Last speed: %1 symbols per minute.").arg(last);
    // Each arg() fills the lowest-numbered marker left, so the speed goes before the requirement:
    // 180 and 200 give "Last speed: 180 symbols per minute; required: 200."
    return SpeedChartView::tr("Last speed: %1 symbols per minute; required: %2.")
        .arg(last)
        .arg(*data.requiredSpeed);
}

SpeedChartView::SpeedChartView(QWidget* parent) : QWidget(parent) {
    InstallChartAccessibility<SpeedChartView>();
    // paintEvent fills the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Speed chart"));
    // The chart is laid out in the room it has; below this its axes would run into each other.
    setMinimumSize(240, 160);
}

void SpeedChartView::SetData(SpeedChartData data) {
    m_data = std::move(data);
    // The %1 stays in both labels; no number is filled in here.
    m_data.requiredText = ToU16(tr("required %1"));
    m_data.errorsText = ToU16(tr("errors per 100 keys (top %1)"));
    setAccessibleDescription(SpeedChartSummary(m_data));
    update();
}

QString SpeedChartView::EmptyText() {
    return tr(
        "No measured line in this period. Type the lines of a measured lesson or a test, "
        "then press F5.");
}

void SpeedChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QtSurface surface(painter);
    surface.SetSmoothing(true);
    DrawSpeedChart(surface, kChartFont, Rect{0, 0, width(), height()}, m_data, ToU16(EmptyText()));
}
