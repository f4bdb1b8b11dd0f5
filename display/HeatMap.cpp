/*
 * Paints one figure per key as a colour on the keyboard and finds the key under a point. Drawing
 * and hit test both take their geometry from LayOutKeyboard, so they agree only for the same rows
 * and client size. Figures are matched to keys by position alone: one index runs over the rows key
 * by key and ends at the space bar, the order HeatMapKeys returns. A figure becomes a share of the
 * scale and then a colour, and the legend's swatches come from the same colour function.
 */
#include "display/HeatMap.h"

#include <algorithm>
#include <cmath>

#include "display/Keyboard.h"
#include "display/Palette.h"

namespace {

using palette::kBlack;
using palette::kSpaceRim;
// The keys as the view draws them: outlines and labels; the legend in the outlines' shade.
constexpr Color kKeyRim = palette::kOutline;
constexpr Color kLabel = palette::kBright;
constexpr Color kText = palette::kOutline;

constexpr int kSwatches = 5;
constexpr int kSwatchWidth = 30;
constexpr int kSwatchHeight = 12;
constexpr int kLegendAbove = 70;  // the legend's top, above the keyboard's top row

int Mix(int a, int b, double t) {
    return int(std::lround(a + (b - a) * t));
}

// The result is not cut to 0 to 1; HeatColor does that. With low 20 and high 60, a figure of 30
// gives 0.25. A scale without width would divide by zero, so there a figure above low gets 1 and
// the others 0.
double ShareOf(double figure, const HeatScale& scale) {
    if (scale.high <= scale.low) return figure > scale.low ? 1 : 0;
    return (figure - scale.low) / (scale.high - scale.low);
}

// The space bar's inside filled with a colour, in the shape the rounded bar gives it.
void FillBar(Surface& surface, RectF r, Color color) {
    // The ellipses are centred on the rectangle's short sides, as for the black inside in
    // DrawRoundedBar, so the rim around them stays visible.
    surface.FillRectangle(color, r);
    surface.FillEllipse(color, RectF{r.x - r.height / 4, r.y, r.height / 2, r.height});
    surface.FillEllipse(color, RectF{r.x + r.width - r.height / 4, r.y, r.height / 2, r.height});
}

void DrawLegend(Surface& surface, const Font& font, const HeatScale& scale, int left, int top) {
    surface.DrawString(scale.title, font, kText, float(left), float(top));
    const int y = top + font.pixelSize + 8;
    surface.DrawString(scale.lowText, font, kText, float(left), float(y - 4));
    int x = left + int(surface.MeasureString(scale.lowText, font).width) + 8;
    for (int i = 0; i < kSwatches; ++i) {
        surface.FillRectangle(HeatColor(double(i) / (kSwatches - 1)),
                              Rect{x, y, kSwatchWidth, kSwatchHeight});
        x += kSwatchWidth;
    }
    surface.DrawString(scale.highText, font, kText, float(x + 8), float(y - 4));
    x += 8 + int(surface.MeasureString(scale.highText, font).width) + 24;
    // Sixteen pixels high and raised by two, the circle is centred on the 12-pixel swatches.
    const Rect never{x, y - 2, kSwatchHeight + 4, kSwatchHeight + 4};
    surface.FillEllipse(kBlack, never);
    surface.DrawEllipse(kKeyRim, never);
    surface.DrawString(scale.neverText, font, kText, float(x + never.width + 8), float(y - 4));
}

}  // namespace

std::vector<std::u16string> HeatMapKeys(const KeyRows& rows) {
    std::vector<std::u16string> keys;
    // A key without characters still adds an empty string; skipping it would shift the indices of
    // the keys after it.
    for (const auto& row : rows)
        for (const CKeyCap& key : row) keys.push_back(key.unshifted + key.shifted);
    keys.push_back(u" ");
    return keys;
}

Color HeatColor(double share) {
    const double t = std::clamp(share, 0.0, 1.0);
    // Both halves give 220, 200, 0 at a share of 0.5, so the colour does not jump there. A share
    // of 0.25 is halfway through the first half: 110, 155, 0.
    if (t <= 0.5) return Color::Rgb(Mix(0, 220, t * 2), Mix(110, 200, t * 2), 0);
    return Color::Rgb(Mix(220, 230, t * 2 - 1), Mix(200, 30, t * 2 - 1), 0);
}

void DrawHeatMap(Surface& surface, const KeyRows& rows, const Font& font, Size client,
                 const std::vector<std::optional<double>>& figures, const HeatScale& scale,
                 const std::u16string& emptyText) {
    const auto has = [](const std::optional<double>& f) { return f.has_value(); };
    if (std::none_of(figures.begin(), figures.end(), has)) {
        const SizeF size = surface.MeasureString(emptyText, font);
        surface.DrawString(emptyText, font, kText, (float(client.width) - size.width) / 2,
                           (float(client.height) - size.height) / 2);
        return;
    }
    // Keys beyond the end of a short list count as never typed.
    const auto figure = [&](std::size_t index) {
        return index < figures.size() ? figures[index] : std::nullopt;
    };
    const KeyboardLayout layout = LayOutKeyboard(rows, client);
    if (layout.frame) DrawRoundedBar(surface, *layout.frame);
    DrawRoundedBar(surface, layout.spaceBar, kSpaceRim);
    std::size_t index = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j, ++index) {
            const Rect& square = layout.keys[i][j];
            const std::optional<double> f = figure(index);
            surface.FillEllipse(f ? HeatColor(ShareOf(*f, scale)) : kBlack, square);
            surface.DrawEllipse(kKeyRim, square);
            // Dark labels on a filled key, where the green ones would not be read.
            DrawKeyLabels(surface, rows[i][j], font, square, f ? kBlack : kLabel);
        }
    }
    // The index has now passed every key and stands at the space bar's entry. Without a figure the
    // bar keeps its black inside.
    if (const std::optional<double> f = figure(index))
        FillBar(surface, layout.spaceBar, HeatColor(ShareOf(*f, scale)));

    const int top = layout.keys.empty() || layout.keys[0].empty() ? int(layout.spaceBar.y)
                                                                  : layout.keys[0][0].y;
    const int left = layout.frame ? int(layout.frame->x) : int(layout.spaceBar.x);
    DrawLegend(surface, font, scale, left, std::max(0, top - kLegendAbove));
}

int HeatMapKeyAt(const KeyRows& rows, Size client, int x, int y) {
    const KeyboardLayout layout = LayOutKeyboard(rows, client);
    int index = 0;
    for (const auto& row : layout.keys) {
        for (const Rect& square : row) {
            const double dx = x - (square.x + square.width / 2.0);
            const double dy = y - (square.y + square.height / 2.0);
            // The circle is tested, not its square: for a 49-pixel key the squared distance from
            // the centre may reach 600.25.
            if (dx * dx + dy * dy <= square.width * square.width / 4.0) return index;
            ++index;
        }
    }
    const RectF& bar = layout.spaceBar;
    // The ends count by their bounding box, corners included. Keys are tested first, so a key wins
    // where a fifth row would overlap the bar.
    if (x >= bar.x - bar.height / 4 && x < bar.x + bar.width + bar.height / 4 && y >= bar.y &&
        y < bar.y + bar.height)
        return index;
    return -1;
}
