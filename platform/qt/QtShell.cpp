/*
 * Turns a path or web address into a URL for the desktop's handler, and a folder picked in Qt's
 * dialog into a UTF-8 path.
 */
#include "platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>

#include "platform/qt/QtText.h"

namespace {

QUrl LocalFileUrl(const std::string& path) {
    const QString text = QString::fromStdString(path);
    // Bytes that are not UTF-8 decode to replacement characters, so the round trip then differs
    // from the input.
    if (text.toStdString() == path) return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    // A name that is not UTF-8 has no text form: its bytes go into the address percent-encoded,
    // and the opener turns them back into the same bytes.
    const std::string absolute = std::filesystem::absolute(path).string();
    // Slashes stay bare as separators; a byte 0xE9 becomes %E9 and a literal % becomes %25.
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(absolute).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

}  // namespace

bool QtShell::Open(const std::string& pathOrAddress) {
    const QString target = QString::fromStdString(pathOrAddress);
    const bool web = target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                     target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl url = web ? QUrl(target, QUrl::StrictMode) : LocalFileUrl(pathOrAddress);
    // A malformed web address fails strict parsing and returns false before the desktop is asked.
    return url.isValid() && QDesktopServices::openUrl(url);
}

std::optional<std::string> QtShell::BrowseForFolder(const std::u16string& text,
                                                    const std::string& start) {
    const QString folder =
        QFileDialog::getExistingDirectory(m_parent, ToQString(text), QString::fromStdString(start));
    // Cancelling the dialog gives an empty string.
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}
