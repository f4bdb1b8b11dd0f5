#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ViewWindow.h"
#include "tests/support/RecordingSurface.h"

// A window for view tests: a client size, one recording surface that receives the direct
// drawing (`direct`), and lists of what was asked of it.
class FakeViewWindow : public ViewWindow {
public:
    Size client{1000, 600};
    RecordingSurface direct;
    RecordingSurface measuring;
    int directSurfaces = 0;
    std::vector<std::string> invalidations;  // "all erase" or "rect 1,2-3,4 erase"
    std::vector<std::u16string> messages;
    int beeps = 0;

    Size ClientSize() const override { return client; }
    std::unique_ptr<Surface> DirectSurface() override;
    std::unique_ptr<Surface> MeasuringSurface() override;
    void InvalidateAll(bool erase) override;
    void InvalidateRect(const LtrbRect& area, bool erase) override;
    void MessageBox(const std::u16string& text) override { messages.push_back(text); }
    void ErrorBeep() override { ++beeps; }
};

std::string RectText(const LtrbRect& r);  // "1,2-3,4"
