/*
 * Finds and counts coloured pixels in screenshots. Each public function hands a lambda to ForEach,
 * which clips the region to the image and walks it row by row; the lambda adds to a local result
 * that is returned, so nothing is kept between calls.
 */
#include "tests/support/Pixels.h"

#include <algorithm>

namespace {

template <typename F>
void ForEach(const QImage& image, Region r, F f) {
    // Clipping first lets callers pass regions that reach past the image: -5 to 900 on an image
    // 800 wide visits columns 0 to 799. A region wholly outside visits nothing.
    r.left = std::max(0, r.left), r.top = std::max(0, r.top);
    r.right = std::min(image.width(), r.right), r.bottom = std::min(image.height(), r.bottom);
    for (int y = r.top; y < r.bottom; ++y) {
        // Reading a scan line as QRgb needs an image with 32 bits a pixel.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left; x < r.right; ++x) f(x, y, line[x]);
    }
}

bool Is(QRgb p, Rgb c) {
    return qRed(p) == c.r && qGreen(p) == c.g && qBlue(p) == c.b;
}

Region Whole(const QImage& image) {
    return {0, 0, image.width(), image.height()};
}

}  // namespace

int CountColour(const QImage& image, Rgb colour, std::optional<Region> region) {
    int n = 0;
    ForEach(image, region.value_or(Whole(image)), [&](int, int, QRgb p) { n += Is(p, colour); });
    return n;
}

int CountGreen(const QImage& image, Region region, int minGreen) {
    int n = 0;
    ForEach(image, region,
            [&](int, int, QRgb p) { n += qRed(p) < 40 && qBlue(p) < 40 && qGreen(p) >= minGreen; });
    return n;
}

std::vector<std::pair<int, int>> RowBands(const QImage& image, Rgb colour, Region region) {
    // The flags are indexed by image row, not by distance from region.top; clipping keeps y below
    // region.bottom, so the index stays in range.
    std::vector<bool> rows(std::size_t(std::max(0, region.bottom)), false);
    ForEach(image, region, [&](int, int y, QRgb p) {
        if (Is(p, colour)) rows[std::size_t(y)] = true;
    });
    std::vector<std::pair<int, int>> bands;
    for (int y = std::max(0, region.top); y < int(rows.size()); ++y) {
        if (!rows[std::size_t(y)]) continue;
        // The second number of a band is exclusive, so a row equal to it continues the band: rows
        // 4, 5 and 9 give {4, 6} and {9, 10}.
        if (!bands.empty() && bands.back().second == y)
            bands.back().second = y + 1;
        else
            bands.push_back({y, y + 1});
    }
    return bands;
}

std::optional<Region> Bounds(const QImage& image, Rgb colour, Region within) {
    std::optional<Region> found;
    ForEach(image, within, [&](int x, int y, QRgb p) {
        if (!Is(p, colour)) return;
        // The first match starts a region of one pixel, which later matches widen.
        if (!found) found = Region{x, y, x + 1, y + 1};
        found->left = std::min(found->left, x), found->right = std::max(found->right, x + 1);
        found->top = std::min(found->top, y), found->bottom = std::max(found->bottom, y + 1);
    });
    return found;
}

int Differing(const QImage& a, const QImage& b, Region region) {
    if (a.size() != b.size()) return region.right * region.bottom;
    int n = 0;
    // The mask drops the alpha byte, so pixels differing in opacity alone count as equal.
    ForEach(a, region,
            [&](int x, int y, QRgb p) { n += (p & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF); });
    return n;
}
