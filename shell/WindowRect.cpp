/*
 * Works out where windows go, in plain arithmetic with no state kept between calls. For the frame,
 * ChooseWindowRect decodes the stored bytes and passes a non-empty rectangle through FitOnScreens,
 * or falls back to a default; WindowRectBytes makes the bytes that a later start decodes.
 * PlaceWindowOnArea handles windows opened over the frame. Edges are int, but distances and sums
 * are taken in 64 bits and narrowed only once they are known to fit.
 */
#include "shell/WindowRect.h"

#include <algorithm>
#include <limits>

#include "platform/Bytes.h"
#include "platform/RegKey.h"

namespace {

constexpr std::uint32_t kRectBytes = 16;
constexpr int kDefaultHeightShortfall = 30;

// The cast restores the sign: stored FF FF FF FF becomes -1, an edge just left of the origin. The
// caller checks the length first, so `at` stays within the bytes.
std::int32_t Edge(const std::string& bytes, std::size_t at) {
    return std::int32_t(ReadLe32(bytes, at));
}

// Stored edges may lie anywhere in int's range, so distances between them are taken wider.
using Wide = std::int64_t;

// Edges the wrong way round count as 0. OverlapArea needs this: for rectangles apart in both
// directions, two negative sides would otherwise multiply to a positive area.
Wide Extent(int low, int high) {
    return std::max<Wide>(0, Wide(high) - Wide(low));
}

// The overlap's area; below 2^64, as each side is below 2^32.
std::uint64_t OverlapArea(const LtrbRect& a, const LtrbRect& b) {
    const Wide width = Extent(std::max(a.left, b.left), std::min(a.right, b.right));
    const Wide height = Extent(std::max(a.top, b.top), std::min(a.bottom, b.bottom));
    return std::uint64_t(width) * std::uint64_t(height);
}

}  // namespace

LtrbRect ChooseWindowRect(const std::optional<Hive::Value>& stored, Size screen,
                          std::span<const LtrbRect> screens, DefaultFrame defaultFrame) {
    if (stored && stored->type == reg::REG_BINARY && stored->data.size() == kRectBytes) {
        const LtrbRect rect{Edge(stored->data, 0), Edge(stored->data, 4), Edge(stored->data, 8),
                            Edge(stored->data, 12)};
        if (!rect.IsEmpty()) return FitOnScreens(rect, screens);
    }
    if (defaultFrame == DefaultFrame::UsableArea && !screens.empty() && !screens[0].IsEmpty())
        return screens[0];
    return {0, 0, screen.width, screen.height - kDefaultHeightShortfall};
}

LtrbRect FitOnScreens(const LtrbRect& rect, std::span<const LtrbRect> screens) {
    const LtrbRect* target = nullptr;
    std::uint64_t most = 0;
    for (const LtrbRect& screen : screens) {
        if (screen.IsEmpty()) continue;
        const std::uint64_t area = OverlapArea(screen, rect);
        // The first non-empty screen is taken even with no overlap, which makes the primary the
        // fallback. As the comparison is strict, the earlier screen wins a tie.
        if (target == nullptr || area > most) target = &screen, most = area;
    }
    if (target == nullptr) return rect;
    const Wide width0 = Extent(rect.left, rect.right), height0 = Extent(rect.top, rect.bottom);
    // The sides are tested first, so the product is only formed from sides of at most 32767 and
    // cannot overflow. 10000 by 7000 passes both side tests but is too large at 70,000,000 pixels,
    // over 67,108,864.
    const bool tooLarge = width0 > kLargestFrameSide || height0 > kLargestFrameSide ||
                          width0 * height0 > kMostFramePixels;
    if (!tooLarge && most > 0) return rect;
    const LtrbRect& s = *target;
    // Every result lies within the screen, so it fits an int again.
    const Wide width = std::min(Extent(rect.left, rect.right), Extent(s.left, s.right));
    const Wide height = std::min(Extent(rect.top, rect.bottom), Extent(s.top, s.bottom));
    // The width is already cut to the screen's, so the upper bound is never below the lower, as
    // std::clamp requires. On a screen from 0 to 1920, a rectangle from 2000 to 2800 keeps its
    // width of 800 and moves to 1120.
    const Wide left = std::clamp<Wide>(rect.left, s.left, Wide(s.right) - width);
    const Wide top = std::clamp<Wide>(rect.top, s.top, Wide(s.bottom) - height);
    return {int(left), int(top), int(left + width), int(top + height)};
}

LtrbRect PlaceWindowOnArea(Size wanted, const LtrbRect& over, const LtrbRect& area,
                           const LtrbRect& decoration) {
    const Wide sideWidths = Wide(decoration.left) + decoration.right;
    const Wide topAndFoot = Wide(decoration.top) + decoration.bottom;
    // The inner maximum keeps the upper bound at 0 when the decoration alone is wider than the
    // area.
    const Wide width = std::clamp<Wide>(
        wanted.width, 0, std::max<Wide>(0, Extent(area.left, area.right) - sideWidths));
    const Wide height = std::clamp<Wide>(
        wanted.height, 0, std::max<Wide>(0, Extent(area.top, area.bottom) - topAndFoot));
    // The whole window, decoration and all, centred over the frame and kept on the area.
    const Wide outerWidth = width + sideWidths, outerHeight = height + topAndFoot;
    const Wide centreX = (Wide(over.left) + over.right) / 2;
    const Wide centreY = (Wide(over.top) + over.bottom) / 2;
    // With an area from 0 to 1920, a frame from 100 to 1100, 400 wanted and borders of 4, the
    // outer width is 408 and left is 600 - 204 = 396, so the inside runs from 400 to 800. If the
    // decoration does not fit, the window starts at the area's left edge and overhangs on the
    // right.
    const Wide left = std::clamp<Wide>(centreX - outerWidth / 2, area.left,
                                       std::max<Wide>(area.left, Wide(area.right) - outerWidth));
    const Wide top = std::clamp<Wide>(centreY - outerHeight / 2, area.top,
                                      std::max<Wide>(area.top, Wide(area.bottom) - outerHeight));
    const Wide insideLeft = left + decoration.left, insideTop = top + decoration.top;
    return {int(insideLeft), int(insideTop), int(insideLeft + width), int(insideTop + height)};
}

Size SmallestView(Size room) {
    return {std::clamp(room.width, 0, kSmallestView.width),
            std::clamp(room.height, 0, kSmallestView.height)};
}

Size SizeOf(const LtrbRect& rect) {
    // Edges at -2000000000 and 2000000000 lie 4000000000 apart, more than an int holds, hence the
    // cap.
    constexpr Wide kMost = std::numeric_limits<int>::max();
    return {int(std::min(Extent(rect.left, rect.right), kMost)),
            int(std::min(Extent(rect.top, rect.bottom), kMost))};
}

// The order of the edges must match the offsets 0, 4, 8 and 12 that ChooseWindowRect reads.
std::string WindowRectBytes(const LtrbRect& rect) {
    std::string bytes;
    AppendLe32(bytes, std::uint32_t(rect.left));
    AppendLe32(bytes, std::uint32_t(rect.top));
    AppendLe32(bytes, std::uint32_t(rect.right));
    AppendLe32(bytes, std::uint32_t(rect.bottom));
    return bytes;
}
