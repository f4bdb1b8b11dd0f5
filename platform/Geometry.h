#pragma once

#include <algorithm>
#include <cstdint>

// Opaque 32-bit ARGB colour.
struct Color {
    std::uint32_t argb = 0xFF000000u;

    static constexpr Color Rgb(int r, int g, int b) {
        return Color{0xFF000000u | (std::uint32_t(r & 0xFF) << 16) |
                     (std::uint32_t(g & 0xFF) << 8) | std::uint32_t(b & 0xFF)};
    }
    constexpr int Red() const { return int((argb >> 16) & 0xFF); }
    constexpr int Green() const { return int((argb >> 8) & 0xFF); }
    constexpr int Blue() const { return int(argb & 0xFF); }
    friend constexpr bool operator==(Color, Color) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

struct SizeF {
    float width = 0;
    float height = 0;
    friend constexpr bool operator==(SizeF, SizeF) = default;
};

// Integer rectangle by origin and extent.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Rect, Rect) = default;
};

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend constexpr bool operator==(RectF, RectF) = default;
};

// Integer rectangle by its edges, as repaint areas are kept; right and bottom are exclusive.
struct LtrbRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    friend constexpr bool operator==(LtrbRect, LtrbRect) = default;
};

// Union as the platform's rectangle union does it: an empty operand does not count.
constexpr LtrbRect UnionRect(LtrbRect a, LtrbRect b) {
    if (a.IsEmpty()) return b.IsEmpty() ? LtrbRect{} : b;
    if (b.IsEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

constexpr LtrbRect InflateRect(LtrbRect r, int dx, int dy) {
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
