#include "display/Keyboard.h"

#include <algorithm>

#include "display/Palette.h"

namespace {

constexpr int kPitch = 52;
constexpr int kGap = 3;
constexpr int kKeySize = kPitch - kGap;
constexpr int kStagger = 10;
constexpr int kTopLimit = 110;
constexpr int kReservedRows = 4;
// The space bar is the rectangle (x0 + 160, y0 + 213) to (x0 + 416, y0 + 254).
constexpr int kSpaceLeft = 16 * kStagger;
constexpr int kSpaceWidth = 8 * kPitch - kSpaceLeft;
constexpr int kSpaceTop = 213;
constexpr int kSpaceHeight = 41;
constexpr int kSpaceCentre = kSpaceLeft + kSpaceWidth / 2;
// The key drawing is placed in whole pixels: these halves and fifths are cut toward zero.
constexpr int kHalfPitch = kPitch / 2;
constexpr int kSpaceCapWidth = kSpaceHeight / 2;
constexpr int kShiftedLeft = kKeySize / 5;
constexpr int kShiftedTop = kKeySize / 10;
constexpr int kUnshiftedLeft = kKeySize / 2;
constexpr int kUnshiftedTop = kKeySize / 2 - 2 * kGap;
// The AltGr character, small, in the corner the other two leave: left of the unshifted one and
// below the shifted one, inside the key's round.
constexpr int kAltGrLeft = kKeySize / 6;
constexpr int kAltGrTop = kKeySize / 2 + kGap;
// Shift with AltGr, small too, in the upper right: above the unshifted one, right of the shifted.
constexpr int kAltGrShiftedLeft = kKeySize / 2 + kKeySize / 10;
constexpr int kAltGrShiftedTop = kKeySize / 10 + kGap;

// Only the Latin capitals fold, as towlower does in the C locale.
char16_t LatinLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

// The width the keyboard is centred on: the third row, or the widest row when the third is
// missing or empty.
std::size_t CentringKeys(const KeyRows& rows) {
    // An empty third row must not be used: its width of 0 would be taken for a keyboard without
    // keys.
    if (rows.size() > 2 && !rows[2].empty()) return rows[2].size();
    std::size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    return widest;
}

}  // namespace

KeyboardLayout LayOutKeyboard(const KeyRows& rows, Size client) {
    KeyboardLayout layout;
    const std::size_t centring = CentringKeys(rows);
    // Without any key, the space bar alone is centred.
    const int x0 = centring > 0 ? (client.width - (int(centring) - 1) * kPitch) / 2
                                : client.width / 2 - kSpaceCentre;
    // A client 600 high gives 141 + 110 = 251. In a low one, such as 300, the sum falls to 101 and
    // the limit of 110 holds, so the lower part may run out of the client.
    const int y0 =
        std::max(kTopLimit, (client.height - kReservedRows * kPitch - kTopLimit) / 2 + kTopLimit);

    if (!rows.empty() && !rows[0].empty()) {
        const int frameKeys = int(rows[0].size());
        const int rowCount = int(rows.size());
        // The height counts one row more than there are, for the space bar: four rows give 264,
        // from y0 - 4 to y0 + 260, and the bar ends at y0 + 254.
        layout.frame = RectF{float(x0 - kHalfPitch), float(y0 - 4), float((frameKeys - 1) * kPitch),
                             float((rowCount + 1) * kPitch + 4)};
    }
    // This is only the straight middle part; DrawRoundedBar adds the half ellipses outside it.
    layout.spaceBar = RectF{float(x0 + kSpaceLeft + kSpaceCapWidth), float(y0 + kSpaceTop),
                            float(kSpaceWidth - kSpaceHeight), float(kSpaceHeight)};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // An empty row gets its empty entry too, so that layout.keys[i][j] always belongs to
        // rows[i][j].
        std::vector<Rect>& squares = layout.keys.emplace_back();
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            int left = x0 + kPitch * int(j) + kStagger * int(i);
            // The first row begins one key further left, so its second key stands at x0 and the
            // second row's first at x0 + 10.
            if (i == 0) left -= kPitch;
            squares.push_back(Rect{left, y0 + kPitch * int(i), kKeySize, kKeySize});
        }
    }
    return layout;
}

void DrawKeyLabels(Surface& surface, const CKeyCap& key, const Font& font, Rect square, Color color,
                   bool altGr) {
    if (!key.shifted.empty()) {
        surface.DrawString(key.shifted, font, color, float(square.x + kShiftedLeft),
                           float(square.y + kShiftedTop));
    }
    // A letter key is written 'a A' and shows only its capital.
    const std::u16string folded =
        key.shifted.empty() ? std::u16string() : std::u16string(1, LatinLower(key.shifted[0]));
    if (!key.unshifted.empty() && key.unshifted != folded) {
        surface.DrawString(key.unshifted, font, color, float(square.x + kUnshiftedLeft),
                           float(square.y + kUnshiftedTop));
    }
    const Font small{font.family, font.pixelSize * 3 / 5, font.style};
    if (altGr && !key.altGr.empty()) {
        surface.DrawString(key.altGr, small, color, float(square.x + kAltGrLeft),
                           float(square.y + kAltGrTop));
    }
    if (altGr && !key.altGrShifted.empty()) {
        surface.DrawString(key.altGrShifted, small, color, float(square.x + kAltGrShiftedLeft),
                           float(square.y + kAltGrShiftedTop));
    }
}

void DrawKeyboardRows(Surface& surface, const KeyRows& rows, const Font& font, Size client,
                      bool altGr) {
    const KeyboardLayout layout = LayOutKeyboard(rows, client);
    if (layout.frame) DrawRoundedBar(surface, *layout.frame);
    DrawRoundedBar(surface, layout.spaceBar, palette::kSpaceRim);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const Rect& square = layout.keys[i][j];
            surface.FillEllipse(palette::kBlack, square);
            surface.DrawEllipse(palette::kOutline, square);
            DrawKeyLabels(surface, rows[i][j], font, square, palette::kBright, altGr);
        }
    }
}

void DrawRoundedBar(Surface& surface, RectF rect, std::optional<Color> rim) {
    const Color rimColor = rim.value_or(palette::kRim);
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const float outerHeight = h + 4;
    // The rim is a larger shape in the rim colour, mostly covered by the black one below; only its
    // edge stays, two pixels above and below. Drawn the other way round, it would hide the inside.
    surface.FillRectangle(rimColor, RectF{x - 1, y - 2, w + 2, outerHeight});
    surface.FillEllipse(rimColor,
                        RectF{x - 1 - outerHeight / 4, y - 2, outerHeight / 2, outerHeight});
    surface.FillEllipse(
        rimColor, RectF{x - 1 + w + 2 - outerHeight / 4, y - 2, outerHeight / 2, outerHeight});
    surface.FillRectangle(palette::kBlack, rect);
    surface.FillEllipse(palette::kBlack, RectF{x - h / 4, y, h / 2, h});
    surface.FillEllipse(palette::kBlack, RectF{x + w - h / 4, y, h / 2, h});
}
