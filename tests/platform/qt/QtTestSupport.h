#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

#include "platform/Geometry.h"

// The colour at logical pixel (x, y) of an image of any pixel ratio (its top-left device pixel).
QColor PixelAt(const QImage& image, int x, int y);

// The bounding box, in device pixels, of the pixels that differ from `background`.
QRect InkBounds(const QImage& image, QColor background);

inline QColor ToQ(Color c) {
    return QColor::fromRgba(c.argb);
}

// Runs `act` on the modal widget as soon as one is shown (the code under test is then blocked in
// its own event loop); gives up after a few seconds so that a missing dialog fails, not hangs.
void WhenModalShown(std::function<void(QWidget&)> act);
