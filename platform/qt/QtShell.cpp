#include "platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "platform/qt/QtText.h"

bool QtShell::Open(const std::string& pathOrAddress) {
    const QString target = QString::fromStdString(pathOrAddress);
    const bool web = target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                     target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl url = web ? QUrl(target, QUrl::StrictMode)
                         : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return url.isValid() && QDesktopServices::openUrl(url);
}

std::optional<std::string> QtShell::BrowseForFolder(const std::u16string& text,
                                                    const std::string& start) {
    const QString folder =
        QFileDialog::getExistingDirectory(m_parent, ToQString(text), QString::fromStdString(start));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}
