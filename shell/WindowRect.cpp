#include "shell/WindowRect.h"

#include "platform/RegKey.h"

namespace {

constexpr std::uint32_t kRectBytes = 16;
constexpr int kDefaultHeightShortfall = 30;

std::int32_t ReadLe32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return std::int32_t(v);
}

void AppendLe32(std::string& bytes, std::int32_t value) {
    const auto v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

LtrbRect ChooseWindowRect(const std::optional<StoredValue>& stored, Size screen) {
    if (stored && stored->type == REG_BINARY && stored->bytes.size() == kRectBytes) {
        const LtrbRect rect{ReadLe32(stored->bytes, 0), ReadLe32(stored->bytes, 4),
                            ReadLe32(stored->bytes, 8), ReadLe32(stored->bytes, 12)};
        if (!rect.IsEmpty()) return rect;
    }
    return {0, 0, screen.width, screen.height - kDefaultHeightShortfall};
}

std::string WindowRectBytes(const LtrbRect& rect) {
    std::string bytes;
    AppendLe32(bytes, rect.left);
    AppendLe32(bytes, rect.top);
    AppendLe32(bytes, rect.right);
    AppendLe32(bytes, rect.bottom);
    return bytes;
}
