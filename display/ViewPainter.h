#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "display/KeyCap.h"
#include "display/Palette.h"
#include "display/TextLine.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "platform/ViewWindow.h"

// What the exercise has on screen, as a paint needs it.
struct ViewScene {
    enum class Screen { Idle, Line, Result };
    Screen screen = Screen::Idle;
    const std::u16string& line;
    std::size_t typed = 0;
    bool wrongMark = false;  // the next character's mark is red
    const std::u16string& lineSpeedText;
    const std::u16string& averageSpeedText;
    const std::u16string& errorsText;
    const std::u16string& idleMessage;  // painted while idle, when not empty
    // Painted below the result screen's box, when not empty: what a line outside the course
    // adds to its figures. A course entry's result has none.
    std::u16string_view resultNote = {};
};

// The typing view's picture: the black screen, the slideshow picture behind, the exercise line
// laid out as cells with its marks, the keyboard, the result screen. It draws through the window
// it is given and knows nothing of typing beyond the scene it is asked to show.
class ViewPainter {
public:
    explicit ViewPainter(ViewWindow& window);

    // Where a picture of the given size is drawn in a client area of the given size.
    static RectF PictureRect(Size client, int pictureWidth, int pictureHeight);

    void OnPaint(Surface& surface, const ViewScene& scene);
    // The client size changed: `line` (empty for none) laid out again and all repainted.
    void OnSize(const std::u16string& line);

    // Lays `line` out for the window's size, measuring on the window; an empty line is none.
    void LayOutLine(const std::u16string& line);
    LtrbRect GetTextArea() const { return m_textLine.textArea; }
    // The three drawings after a key: the mark under cell `typed` erased, the cell recoloured,
    // the mark under the next cell, red while `wrongMark`; with `typed` -1 only the first mark.
    void DrawTypedChange(int typed, bool wrongMark);
    // The area of a new line and of the line before it repainted, or with the result screen
    // pending the result area, which is measured from `averageSpeedText`; the area of a result
    // note that was shown, as well.
    void RepaintAfterNewLine(LtrbRect oldTextArea, const std::u16string& averageSpeedText,
                             std::u16string_view resultNote = {});
    // A result note came after the result screen was asked for: its area repainted.
    void RepaintResultNote(const std::u16string& averageSpeedText, std::u16string_view note);
    // The result screen is up: the next line repaints its area.
    void MarkResultAreaPending() { m_resultAreaPending = true; }
    // While the result screen waits to be repainted together with the next line.
    bool ResultAreaPending() const { return m_resultAreaPending; }

    void DrawKeyboard(Surface& surface);
    SizeF MeasureText(Surface& surface, const std::u16string& text);

    // The panels and the picture behind them; the caller repaints.
    void ShowKeyboard(bool shown) { m_showKeyboard = shown; }
    void ShowPicture(bool shown) { m_showPicture = shown; }
    bool KeyboardShown() const { return m_showKeyboard; }
    bool PictureShown() const { return m_showPicture; }
    void SetPicture(std::unique_ptr<Picture> picture) { m_picture = std::move(picture); }
    // The keyboard's rows read from the folder's Keys.txt, or none when it cannot be read.
    // `altGr`: the keys show their AltGr characters too (a keyboard the desktop describes).
    void CreateKeyboard(const std::filesystem::path& layoutFolder, bool altGr = false);
    void ClearKeys() { m_keyRows.clear(); }
    // The keyboard's rows as Keys.txt gave them.
    const KeyRows& Keys() const { return m_keyRows; }
    // The cells of the line on screen.
    const CTextLine& TextLine() const { return m_textLine; }

private:
    void PaintResultScreen(Surface& surface, const ViewScene& scene);
    // The note's bar below the box whose text measures `average`, for a note measuring `note`.
    RectF ResultNoteBar(SizeF average, SizeF note) const;
    // What painting the note covers, its bar's rim included.
    LtrbRect ResultNoteArea(const std::u16string& averageSpeedText, std::u16string_view note);

    ViewWindow& m_window;
    Font m_font;
    CTextLine m_textLine;
    KeyRows m_keyRows;
    bool m_altGrLabels = false;
    bool m_showKeyboard = true;
    bool m_showPicture = true;
    std::unique_ptr<Picture> m_picture;
    LtrbRect m_resultArea;
    bool m_resultAreaPending = false;
    Color m_nextMarkColor = palette::kBright;
    Color m_typedMarkColor = palette::kBlack;
    int m_heavyMarkAt = -1;  // the cell under which a wrong key's heavy mark was drawn
};
