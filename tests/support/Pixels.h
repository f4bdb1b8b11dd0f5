#pragma once

#include <QImage>
#include <optional>
#include <utility>
#include <vector>

// Colours and regions of a screenshot, counted and measured.

struct Rgb {
    int r, g, b;
};

// A screen region in screen pixels: left, top, right and bottom exclusive.
struct Region {
    int left, top, right, bottom;
};

// Pixels of exactly this colour.
int CountColour(const QImage& image, Rgb colour, std::optional<Region> region = std::nullopt);
// Pixels of some green: little red and blue, at least `minGreen` green.
int CountGreen(const QImage& image, Region region, int minGreen = 60);
// Runs of rows holding at least one pixel of this colour inside the region, top to bottom.
std::vector<std::pair<int, int>> RowBands(const QImage& image, Rgb colour, Region region);
// The smallest region holding every pixel of this colour inside `within`; empty when none.
std::optional<Region> Bounds(const QImage& image, Rgb colour, Region within);
// Pixels that differ between two images of one size, inside the region.
int Differing(const QImage& a, const QImage& b, Region region);
