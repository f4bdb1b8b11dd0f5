#include "shell/WindowRect.h"

#include "platform/Bytes.h"
#include "platform/RegKey.h"

namespace {

constexpr std::uint32_t kRectBytes = 16;
constexpr int kDefaultHeightShortfall = 30;

std::int32_t Edge(const std::string& bytes, std::size_t at) {
    return std::int32_t(ReadLe32(bytes, at));
}

}  // namespace

LtrbRect ChooseWindowRect(const std::optional<Hive::Value>& stored, Size screen) {
    if (stored && stored->type == REG_BINARY && stored->data.size() == kRectBytes) {
        const LtrbRect rect{Edge(stored->data, 0), Edge(stored->data, 4), Edge(stored->data, 8),
                            Edge(stored->data, 12)};
        if (!rect.IsEmpty()) return rect;
    }
    return {0, 0, screen.width, screen.height - kDefaultHeightShortfall};
}

std::string WindowRectBytes(const LtrbRect& rect) {
    std::string bytes;
    AppendLe32(bytes, std::uint32_t(rect.left));
    AppendLe32(bytes, std::uint32_t(rect.top));
    AppendLe32(bytes, std::uint32_t(rect.right));
    AppendLe32(bytes, std::uint32_t(rect.bottom));
    return bytes;
}
