#pragma once

#include "platform/ViewText.h"

class CKeyvaneView;

// The typing view in words, from what it shows through its own getters: the line with the
// caret after its typed part, the result screen's lines with their prompt, or the idle message.
class KeyvaneViewText final : public ViewText {
public:
    explicit KeyvaneViewText(const CKeyvaneView& view) : m_view(view) {}
    ShownText Shown() const override;
    std::optional<Rect> CharacterArea(int offset) const override;

private:
    const CKeyvaneView& m_view;
};
