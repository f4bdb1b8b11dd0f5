/*
 * Draws a keyboard whose keys are coloured by figures, lists the characters that belong to each
 * key, and finds the key under a point. One index ties these together: keys are numbered row by
 * row with the space bar last, so the lists, the figures and the hit test line up. Drawing and hit
 * testing both take their geometry from LayOutKeyboard, so they must be given the same rows and
 * client size. A figure passes through ShareOf and then HeatColor to become a fill. No state is
 * kept between calls.
 */
#include "display/HeatMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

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

// Blends from a to b and rounds to the nearest whole number: Mix(110, 200, 0.5) is 155.
int Mix(int a, int b, double t) {
    return int(std::lround(a + (b - a) * t));
}

// A flat or reversed scale leaves no range to divide by, so a figure above low gets the full share
// and any other gets 0. On a normal scale the share may fall outside 0 to 1; HeatColor cuts it.
double ShareOf(double figure, const HeatScale& scale) {
    if (scale.high <= scale.low) return figure > scale.low ? 1 : 0;
    return (figure - scale.low) / (scale.high - scale.low);
}

// The space bar's inside filled with a colour, in the shape the rounded bar gives it.
void FillBar(Surface& surface, RectF r, Color color) {
    surface.FillRectangle(color, r);
    // Each end ellipse is centred on the bar's edge and half as wide as the bar is high, so a bar
    // 41 high reaches 10.25 past each side.
    surface.FillEllipse(color, RectF{r.x - r.height / 4, r.y, r.height / 2, r.height});
    surface.FillEllipse(color, RectF{r.x + r.width - r.height / 4, r.y, r.height / 2, r.height});
}

void DrawLegend(Surface& surface, const Font& font, const HeatScale& scale, int left, int top) {
    surface.DrawString(scale.title, font, kText, float(left), float(top));
    const int y = top + font.pixelSize + 8;
    surface.DrawString(scale.lowText, font, kText, float(left), float(y - 4));
    // From here x moves right by the measured width of each text, so longer texts push the later
    // items along instead of overlapping them.
    int x = left + int(surface.MeasureString(scale.lowText, font).width) + 8;
    for (int i = 0; i < kSwatches; ++i) {
        // Five swatches show the shares 0, 0.25, 0.5, 0.75 and 1. The divisor needs at least two
        // swatches.
        surface.FillRectangle(HeatColor(double(i) / (kSwatches - 1)),
                              Rect{x, y, kSwatchWidth, kSwatchHeight});
        x += kSwatchWidth;
    }
    surface.DrawString(scale.highText, font, kText, float(x + 8), float(y - 4));
    x += 8 + int(surface.MeasureString(scale.highText, font).width) + 24;
    const Rect never{x, y - 2, kSwatchHeight + 4, kSwatchHeight + 4};
    surface.FillEllipse(kBlack, never);
    surface.DrawEllipse(kKeyRim, never);
    surface.DrawString(scale.neverText, font, kText, float(x + never.width + 8), float(y - 4));
}

// What a dead key, named by the mark it shows, makes of the letter typed after it.
struct Composition {
    char16_t dead;
    // Parallel strings: made[i] comes from letters[i], so both must keep the same length and
    // order.
    std::u16string_view letters, made;
};
constexpr Composition kCompositions[] = {
    {u'^', u"aeiouAEIOU", u"\u00e2\u00ea\u00ee\u00f4\u00fb\u00c2\u00ca\u00ce\u00d4\u00db"},
    {u'\u00a8', u"aeiouyAEIOUY",
     u"\u00e4\u00eb\u00ef\u00f6\u00fc\u00ff\u00c4\u00cb\u00cf\u00d6\u00dc\u0178"},
    {u'\u00b4', u"aeiouyAEIOUY",
     u"\u00e1\u00e9\u00ed\u00f3\u00fa\u00fd\u00c1\u00c9\u00cd\u00d3\u00da\u00dd"},
    {u'`', u"aeiouAEIOU", u"\u00e0\u00e8\u00ec\u00f2\u00f9\u00c0\u00c8\u00cc\u00d2\u00d9"},
    {u'~', u"anoANO", u"\u00e3\u00f1\u00f5\u00c3\u00d1\u00d5"},
};

}  // namespace

std::vector<std::u16string> HeatMapKeys(const KeyRows& rows) {
    std::vector<std::u16string> keys;
    for (const auto& row : rows)
        for (const CKeyCap& key : row) keys.push_back(key.unshifted + key.shifted + key.altGr);
    keys.push_back(u" ");
    return keys;
}

std::vector<std::u16string> HeatMapCountedKeys(const KeyRows& rows) {
    std::vector<std::u16string> keys;
    // One empty string per key first, so that a key which claims no character still holds its
    // place in the order.
    for (const auto& row : rows) keys.resize(keys.size() + row.size());
    keys.emplace_back();  // the space bar
    // The key of each character: the first at the lowest level, across the rows.
    std::map<char16_t, std::size_t> keyOf;
    // Levels are the outer loop so that a character typed plainly on a late key wins over the same
    // character under AltGr on an early one; try_emplace keeps the first claim.
    for (int level = 0; level < 4; ++level) {
        std::size_t index = 0;
        for (const auto& row : rows) {
            for (const CKeyCap& key : row) {
                const std::u16string& c = level == 0   ? key.unshifted
                                          : level == 1 ? key.shifted
                                          : level == 2 ? key.altGr
                                                       : key.altGrShifted;
                if (!c.empty()) keyOf.try_emplace(c[0], index);
                ++index;
            }
        }
    }
    keyOf.try_emplace(u' ', keys.size() - 1);
    // The map runs in order of character code, so a key with a and A gets "Aa", capital first.
    for (const auto& [c, key] : keyOf) keys[key] += c;
    for (const Composition& composition : kCompositions) {
        const auto dead = keyOf.find(composition.dead);
        if (dead == keyOf.end()) continue;
        for (std::size_t i = 0; i < composition.letters.size(); ++i) {
            const char16_t made = composition.made[i];
            const auto letter = keyOf.find(composition.letters[i]);
            // A composed character with a key of its own already counts there, and a letter the
            // keyboard lacks cannot follow the dead key.
            if (letter == keyOf.end() || keyOf.count(made)) continue;
            keys[dead->second] += made;
            // With ^ on key 11 and e on key 2, ê is added to both. When mark and letter share a
            // key it is added once.
            if (letter->second != dead->second) keys[letter->second] += made;
        }
    }
    return keys;
}

// Two straight blends that meet at (220, 200, 0) for a share of 0.5. A share of 0.25 gives (110,
// 155, 0) and 0.75 gives (225, 115, 0).
Color HeatColor(double share) {
    const double t = std::clamp(share, 0.0, 1.0);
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
    // A list shorter than the keyboard is accepted: keys past its end are drawn as never typed.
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
    // The index has now passed every key and stands at the space bar. The fill covers the bar's
    // black inside and leaves the rim drawn earlier visible.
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
            // Keys are hit as circles, as they are drawn: a point in the corner of a key's square
            // misses. Dividing by 2.0 keeps the half pixel of an odd width, so a key 49 wide has
            // its centre at 24.5.
            const double dx = x - (square.x + square.width / 2.0);
            const double dy = y - (square.y + square.height / 2.0);
            if (dx * dx + dy * dy <= square.width * square.width / 4.0) return index;
            ++index;
        }
    }
    const RectF& bar = layout.spaceBar;
    // The bar is tested as a plain rectangle widened by the reach of its rounded ends, so the
    // corners beside the curves count as hits.
    if (x >= bar.x - bar.height / 4 && x < bar.x + bar.width + bar.height / 4 && y >= bar.y &&
        y < bar.y + bar.height)
        return index;
    return -1;
}
