// Any bytes as an EPUB book, opened with the real zip reader. The book is read or refused with
// a message, never both, and what it unpacks to stays within the limit however its headers lie.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/archive/ZipArchive.h"
#include "tests/fuzz/FuzzSupport.h"
#include "texts/OwnText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TextReadResult read = ReadOwnText("book.epub", bytes, OpenZipArchive);
    Check(read.error.empty() != read.text.paragraphs.empty(), "read and refused at once");
    std::size_t total = 0;
    for (const std::u16string& paragraph : read.text.paragraphs) {
        Check(!paragraph.empty(), "an empty paragraph");
        total += paragraph.size();
    }
    Check(total <= kMaxTextBytes, "more text than the archive may unpack to");
    return 0;
}
