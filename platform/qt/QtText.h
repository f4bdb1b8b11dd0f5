#pragma once

#include <QString>
#include <string>

// The program's UTF-16 text and Qt's strings hold the same code units; these only re-wrap them.
inline QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

inline std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          std::size_t(text.size()));
}
