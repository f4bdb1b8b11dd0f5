#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/Surface.h"

// What the typing view asks of the window it lives in.
class ViewWindow {
public:
    virtual ~ViewWindow() = default;

    virtual Size ClientSize() const = 0;
    // Drawing outside a paint cycle; what was drawn reaches the screen when the surface is
    // destroyed, and only the touched area is copied.
    virtual std::unique_ptr<Surface> DirectSurface() = 0;
    // A surface that only measures, with the same metrics as painting.
    virtual std::unique_ptr<Surface> MeasuringSurface() = 0;
    virtual void InvalidateAll(bool erase) = 0;
    virtual void InvalidateRect(const LtrbRect& area, bool erase) = 0;
    // Modal box with an empty caption and one OK button; returns when the user closes it.
    virtual void MessageBox(const std::u16string& text) = 0;
    // Never blocks or delays the caller.
    virtual void ErrorBeep() = 0;
};
