/*
 * Implements a window that draws nothing on screen and instead keeps a record that tests can read.
 * Views receive short-lived surfaces that forward each call to the window's own recording
 * surfaces, so the recordings remain after a view drops its surface. Requests to redraw are stored
 * as text in the order they arrive.
 */
#include "tests/support/FakeViewWindow.h"

namespace {
// Hands out a shared recording surface without giving away its ownership.
class SurfaceRef : public Surface {
public:
    // Only a reference is held, so the window must outlive the surfaces it hands out.
    explicit SurfaceRef(Surface& target) : m_target(target) {}
    void SetSmoothing(bool on) override { m_target.SetSmoothing(on); }
    void FillRectangle(Color c, Rect r) override { m_target.FillRectangle(c, r); }
    void FillRectangle(Color c, RectF r) override { m_target.FillRectangle(c, r); }
    void FillEllipse(Color c, Rect r) override { m_target.FillEllipse(c, r); }
    void FillEllipse(Color c, RectF r) override { m_target.FillEllipse(c, r); }
    void DrawEllipse(Color c, Rect r) override { m_target.DrawEllipse(c, r); }
    void DrawLine(Color c, int x1, int y1, int x2, int y2) override {
        m_target.DrawLine(c, x1, y1, x2, y2);
    }
    void DrawString(const std::u16string& t, const Font& f, Color c, float x, float y) override {
        m_target.DrawString(t, f, c, x, y);
    }
    SizeF MeasureString(const std::u16string& t, const Font& f) override {
        return m_target.MeasureString(t, f);
    }
    Rect MeasureCharacter(char16_t ch, const Font& f) override {
        return m_target.MeasureCharacter(ch, f);
    }
    void DrawPicture(const Picture& p, RectF d) override { m_target.DrawPicture(p, d); }

private:
    Surface& m_target;
};
}  // namespace

// Prints edges, not sizes: the second pair is right and bottom.
std::string RectText(const LtrbRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

std::unique_ptr<Surface> FakeViewWindow::DirectSurface() {
    // Counts requests, not drawing calls; measuring surfaces are not counted.
    ++directSurfaces;
    return std::make_unique<SurfaceRef>(direct);
}

std::unique_ptr<Surface> FakeViewWindow::MeasuringSurface() {
    return std::make_unique<SurfaceRef>(measuring);
}

// Nothing is repainted here, so a test has to call for the drawing itself.
void FakeViewWindow::InvalidateAll(bool erase) {
    invalidations.push_back(erase ? "all erase" : "all");
}

void FakeViewWindow::InvalidateRect(const LtrbRect& area, bool erase) {
    invalidations.push_back("rect " + RectText(area) + (erase ? " erase" : ""));
}
