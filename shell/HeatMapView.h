#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/HeatMap.h"
#include "display/KeyCap.h"
#include "stats/Statistics.h"

// Which figure fills the keys of the heat map.
enum class HeatFigure { ErrorRate, MedianInterval };

// What the heat map draws for the keys' figures: one figure per key (none for a key without
// one) and the scale from the lowest to the highest.
struct HeatPlan {
    std::vector<std::optional<double>> figures;
    HeatScale scale;
};
// An error rate for every key typed, from 0 to the highest rate; a median for every key with a
// timed keystroke, from the lowest median to the highest.
HeatPlan PlanHeatMap(const std::vector<KeyFigures>& keys, HeatFigure figure);
// The heat map in words, for a screen reader: the five weakest keys by the figure it shows,
// the weakest first. `names` holds each key's characters, as HeatMapKeys gives them.
QString HeatMapSummary(const std::vector<std::u16string>& names,
                       const std::vector<KeyFigures>& keys, HeatFigure figure);

// The layout's keyboard as a heat map, painted by the display's own drawing through QtSurface,
// and the key under the mouse reported as it moves. With the focus, the arrow keys move from key
// to key, each reported as a hovered one and ringed.
class HeatMapView : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(StatisticsWindow)

public:
    explicit HeatMapView(QWidget* parent = nullptr);

    void SetKeys(KeyRows rows);
    void SetPlan(HeatPlan plan);
    // Called with the key's index in HeatMapKeys as the mouse moves onto it, -1 off every key.
    void SetOnHover(std::function<void(int)> onHover) { m_onHover = std::move(onHover); }
    const KeyRows& Keys() const { return m_rows; }
    QSize sizeHint() const override;
    // Below the keyboard's natural room the whole map is drawn scaled down (never up): by this
    // factor, into a drawing of DrawnSize().
    double Scale() const;
    Size DrawnSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Hover(int key);
    // Whether the keyboard is drawn: only once some key has a figure.
    bool KeysShown() const;
    KeyRows m_rows;
    HeatPlan m_plan;
    int m_hovered = -1;
    std::function<void(int)> m_onHover;
};
