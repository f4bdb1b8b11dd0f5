/*
 * Turns per-key typing figures into a coloured keyboard, a summary in words and a widget that
 * shows the map. PlanHeatMap makes the figures and their scale, SetPlan hands them to the widget
 * and SetKeys gives it the keyboard; both must number the keys alike. The mouse and the arrow keys
 * share one current key, changed through Hover, which reports it to the callback. Painting and
 * finding keys both work in an unscaled drawing of DrawnSize(), and Scale() converts between that
 * and the widget.
 */
#include "shell/HeatMapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "display/HeatMapFocus.h"
#include "display/TextLine.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtText.h"
#include "shell/ChartAccessibility.h"
#include "shell/StatisticsText.h"

namespace {
// The room the keyboard and its legend take unscaled.
constexpr int kNaturalWidth = 760;
constexpr int kNaturalHeight = 400;
}  // namespace

// Pushes one entry for every key, an empty one where there is no figure, so that an index into the
// figures stays an index into `keys`.
HeatPlan PlanHeatMap(const std::vector<KeyFigures>& keys, HeatFigure figure) {
    HeatPlan plan;
    std::optional<double> low, high;
    for (const KeyFigures& key : keys) {
        std::optional<double> value;
        if (figure == HeatFigure::ErrorRate && key.typed > 0) value = key.ErrorRate();
        if (figure == HeatFigure::MedianInterval && key.timed > 0) value = key.medianMs;
        if (value) {
            // The first figure found seeds both ends: medians of 120, 90 and 200 give 120 to 120,
            // then 90 to 120, then 90 to 200.
            low = std::min(low.value_or(*value), *value);
            high = std::max(high.value_or(*value), *value);
        }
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
        // Both ends can be equal: a single timed key with a median of 180 gives 180 to 180, and no
        // timed key gives 0 to 0.
        plan.scale.low = low.value_or(0);
        plan.scale.high = high.value_or(0);
        plan.scale.title = ToU16(HeatMapView::tr("Median interval"));
        plan.scale.lowText = ToU16(HeatMapView::tr("%1 ms").arg(plan.scale.low));
        plan.scale.highText = ToU16(HeatMapView::tr("%1 ms").arg(plan.scale.high));
    }
    plan.scale.neverText = ToU16(HeatMapView::tr("never typed"));
    return plan;
}

QString HeatMapSummary(const std::vector<std::u16string>& names,
                       const std::vector<KeyFigures>& keys, HeatFigure figure) {
    std::vector<std::size_t> weak;
    for (std::size_t i = 0; i < keys.size() && i < names.size(); ++i) {
        // Narrower than PlanHeatMap for error rates: a key typed without a mistake has a figure on
        // the map but is not listed as weak.
        const bool counted =
            figure == HeatFigure::ErrorRate ? keys[i].errors > 0 : keys[i].timed > 0;
        if (counted) weak.push_back(i);
    }
    const auto value = [&](std::size_t i) {
        return figure == HeatFigure::ErrorRate ? keys[i].ErrorRate() : double(keys[i].medianMs);
    };
    // Of equal figures the key typed more often first; then the keyboard's order.
    std::stable_sort(weak.begin(), weak.end(), [&](std::size_t a, std::size_t b) {
        // With values 0.1, 0.2, 0.1 and 50, 10, 80 keystrokes the order becomes 1, 2, 0. A full
        // tie keeps the order of `weak`, filled by rising index, which is why the sort must be
        // stable.
        if (value(a) != value(b)) return value(a) > value(b);
        return keys[a].typed > keys[b].typed;
    });
    // Only shortened: resizing a shorter list to 5 would pad it with index 0 and name the first
    // key again.
    if (weak.size() > 5) weak.resize(5);
    QStringList parts;
    for (std::size_t i : weak)
        parts << QStringLiteral("%1 %2").arg(StatisticsText::KeyName(names[i]),
                                             figure == HeatFigure::ErrorRate
                                                 ? StatisticsText::Percent(keys[i].ErrorRate())
                                                 : HeatMapView::tr("%1 ms").arg(keys[i].medianMs));
    const bool typed =
        std::any_of(keys.begin(), keys.end(), [](const KeyFigures& key) { return key.typed > 0; });
    // Asked before the empty list below, because a layout nobody typed on has no weak keys either
    // and would be praised for having no mistakes.
    if (!typed)
        return HeatMapView::tr(
            "No keys typed on this layout in this period. Type a few lines of a "
            "lesson, then press F5.");
    if (parts.isEmpty())
        return figure == HeatFigure::ErrorRate ? HeatMapView::tr("No key was mistyped.")
                                               : HeatMapView::tr("No key has a timed keystroke.");
    return (figure == HeatFigure::ErrorRate
                ? HeatMapView::tr("Weakest keys by error rate: %1.")
                : HeatMapView::tr("Slowest keys by median interval: %1."))
        .arg(parts.join(QStringLiteral(", ")));
}

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent) {
    InstallChartAccessibility<HeatMapView>();
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Heat map of the keys"));
    // Qt then does not clear the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // At this size Scale() is 0.5. A side of 0 would make the scale 0, by which DrawnSize() and
    // mouseMoveEvent divide.
    setMinimumSize(kNaturalWidth / 2, kNaturalHeight / 2);
}

double HeatMapView::Scale() const {
    return std::min({1.0, double(width()) / kNaturalWidth, double(height()) / kNaturalHeight});
}

// The drawing always covers the widget once scaled, with spare room going to the longer side: a
// widget of 380 by 400 has a scale of 0.5 and a drawing of 760 by 800.
Size HeatMapView::DrawnSize() const {
    const double scale = Scale();
    return {int(std::lround(width() / scale)), int(std::lround(height() / scale))};
}

void HeatMapView::SetKeys(KeyRows rows) {
    m_rows = std::move(rows);
    // The old index means nothing in the new rows. They are already in place, so a callback that
    // asks for Keys() sees the new ones.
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
    // Filled before the scale is set, as rect() is in the widget's own coordinates.
    painter.fillRect(rect(), Qt::black);
    painter.scale(Scale(), Scale());
    QtSurface surface(painter);
    surface.SetSmoothing(true);
    DrawHeatMap(surface, m_rows, ViewFont(), DrawnSize(), m_plan.figures, m_plan.scale,
                ToU16(tr("No keys typed on this layout in this period. Type a few lines of a "
                         "lesson, then press F5.")));
    // The ring marks the current key for keyboard use, so it needs the focus, a current key and a
    // keyboard on show.
    if (!hasFocus() || m_hovered < 0 || !KeysShown()) return;
    if (const auto key = HeatMapKeyRect(m_rows, DrawnSize(), m_hovered)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // Three units outside the key on every side: a key at 10, 20 of 40 by 40 is ringed from 7,
        // 17 with 46 by 46.
        painter.drawRect(QRect(key->x - 3, key->y - 3, key->width + 6, key->height + 6));
    }
}

void HeatMapView::keyPressEvent(QKeyEvent* event) {
    KeyStep step;
    switch (event->key()) {
        case Qt::Key_Left:
            step = KeyStep::Left;
            break;
        case Qt::Key_Right:
            step = KeyStep::Right;
            break;
        case Qt::Key_Up:
            step = KeyStep::Up;
            break;
        case Qt::Key_Down:
            step = KeyStep::Down;
            break;
        default:
            // The base class ignores keys it has no use for, which lets them travel on to the
            // parent widget.
            QWidget::keyPressEvent(event);
            return;
    }
    // Accepted even when no move follows, so that an arrow key does not reach the parent.
    event->accept();
    // Without a figure the map shows no keyboard, only its message: no key to move to.
    if (m_rows.empty() || !KeysShown()) return;
    // Starts from the current key, wherever the mouse or an earlier arrow left it; that is -1 when
    // there is none.
    Hover(HeatMapKeyToward(m_rows, DrawnSize(), m_hovered, step));
    update();
}

bool HeatMapView::KeysShown() const {
    // Tests for presence, not size: a figure of 0 is enough to show the keyboard.
    return std::any_of(m_plan.figures.begin(), m_plan.figures.end(),
                       [](const std::optional<double>& f) { return f.has_value(); });
}

void HeatMapView::focusInEvent(QFocusEvent* event) {
    // The ring depends on the focus, so gaining or losing it needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void HeatMapView::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void HeatMapView::mouseMoveEvent(QMouseEvent* event) {
    // From widget to drawing coordinates: at a scale of 0.5 the mouse at 100, 60 is over the point
    // 200, 120.
    const QPointF at = event->position() / Scale();
    Hover(HeatMapKeyAt(m_rows, DrawnSize(), int(at.x()), int(at.y())));
    // Only the ring depends on the current key, and without the focus it is not drawn.
    if (hasFocus()) update();
    QWidget::mouseMoveEvent(event);
}

void HeatMapView::leaveEvent(QEvent* event) {
    Hover(-1);
    QWidget::leaveEvent(event);
}

// Returns early for an unchanged key, so mouse moves within one key do not call the callback
// again. It does not repaint; callers that need the ring moved call update() themselves.
void HeatMapView::Hover(int key) {
    if (key == m_hovered) return;
    m_hovered = key;
    if (m_onHover) m_onHover(key);
}
