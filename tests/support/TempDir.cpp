/*
 * Gives tests a private folder on disk and helpers to put exact bytes in files and read them back.
 * Text is turned into bytes by Utf16Le before it is written, and files are opened in binary mode
 * so that nothing is converted.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ot-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so `pattern` holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken away the folder's write permission, which would stop the removal. The
    // error code keeps both calls from throwing in a destructor.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const auto path = m_path / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string Utf16Le(const std::u16string& text, bool bom) {
    std::string out;
    if (bom) out += "\xFF\xFE";
    for (char16_t c : text) {
        // Low byte first: u'A' (0x0041) becomes 41 00.
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
