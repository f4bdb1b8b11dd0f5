/*
 * Turns the figures of the keys into a heat map's values and scale, and shows them in a widget
 * that also reports the key under the mouse. PlanHeatMap works without the widget; its result
 * comes in through SetPlan and the keyboard through SetKeys, each asking for a repaint. Painting
 * and hit testing both use the stored rows and the current widget size, so what is reported
 * matches what is drawn.
 */
#include "shell/HeatMapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "display/TextLine.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtText.h"
#include "shell/StatisticsText.h"

HeatPlan PlanHeatMap(const std::vector<KeyFigures>& keys, HeatFigure figure) {
    HeatPlan plan;
    std::optional<double> low, high;
    for (const KeyFigures& key : keys) {
        std::optional<double> value;
        if (figure == HeatFigure::ErrorRate && key.typed > 0) value = key.ErrorRate();
        if (figure == HeatFigure::MedianInterval && key.timed > 0) value = key.medianMs;
        if (value) {
            // value_or makes the first figure both ends of the range: 0.04 sets low and high, and
            // 0.10 after it moves only high.
            low = std::min(low.value_or(*value), *value);
            high = std::max(high.value_or(*value), *value);
        }
        // Pushed even when empty, so that a figure's index stays that of its key.
        plan.figures.push_back(value);
    }
    if (figure == HeatFigure::ErrorRate) {
        // From no error at all, so that the keys typed without one are the low end.
        plan.scale.low = 0;
        plan.scale.high = high.value_or(0);
        plan.scale.title = ToU16(HeatMapView::tr("Error rate"));
        plan.scale.lowText = ToU16(StatisticsText::Percent(0));
        plan.scale.highText = ToU16(StatisticsText::Percent(plan.scale.high));
    } else {
        plan.scale.low = low.value_or(0);
        plan.scale.high = high.value_or(0);
        plan.scale.title = ToU16(HeatMapView::tr("Median interval"));
        plan.scale.lowText = ToU16(HeatMapView::tr("%1 ms").arg(plan.scale.low));
        plan.scale.highText = ToU16(HeatMapView::tr("%1 ms").arg(plan.scale.high));
    }
    plan.scale.neverText = ToU16(HeatMapView::tr("never typed"));
    return plan;
}

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    // Qt then does not clear the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(760, 400);
}

void HeatMapView::SetKeys(KeyRows rows) {
    m_rows = std::move(rows);
    // The old index could mean another key in the new rows.
    Hover(-1);
    update();
}

void HeatMapView::SetPlan(HeatPlan plan) {
    m_plan = std::move(plan);
    update();
}

QSize HeatMapView::sizeHint() const {
    return {820, 420};
}

void HeatMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QtSurface surface(painter);
    surface.SetSmoothing(true);
    DrawHeatMap(surface, m_rows, ViewFont(), {width(), height()}, m_plan.figures, m_plan.scale,
                ToU16(tr("No keys typed on this layout in this period. Type a few lines of a "
                         "lesson, then press F5.")));
}

void HeatMapView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Hover(HeatMapKeyAt(m_rows, {width(), height()}, at.x(), at.y()));
    QWidget::mouseMoveEvent(event);
}

void HeatMapView::leaveEvent(QEvent* event) {
    Hover(-1);
    QWidget::leaveEvent(event);
}

void HeatMapView::Hover(int key) {
    // Moves within one key end here, so the callback runs only on a change.
    if (key == m_hovered) return;
    m_hovered = key;
    if (m_onHover) m_onHover(key);
}
