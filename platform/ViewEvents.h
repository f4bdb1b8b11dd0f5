#pragma once

#include "platform/Surface.h"

// What a window delivers to the view that lives in it.
class ViewEvents {
public:
    virtual ~ViewEvents() = default;
    // One UTF-16 unit of typed text, control characters included.
    virtual void OnChar(char16_t ch) = 0;
    // Paints the client area; the surface is already clipped to what needs repainting.
    virtual void OnPaint(Surface& surface) = 0;
    virtual void OnSize() = 0;
};
