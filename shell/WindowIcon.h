#pragma once

#include <QIconEngine>
#include <QImage>
#include <string>
#include <vector>

// The window's icon, which reads each of its sizes from the file beside the program whenever Qt
// asks for it and keeps none of the pixels. Qt asks for every size once, when it hands the window
// manager its property (_NET_WM_ICON on X); from then on the server holds the only copy, and the
// widget and its QWindow hold this engine. The images read ahead at start-up are handed out once
// each, so the first showing decodes nothing on the main thread.
class WindowIconEngine : public QIconEngine {
public:
    // The sizes are those of `ready`, each read from IconFile(programFolder, size): a size whose
    // file did not decode at start-up is not offered.
    WindowIconEngine(std::string programFolder, std::vector<QImage> ready);

    // The file of the icon's size `pixels` under a program folder that ends in '/'.
    static std::string IconFile(const std::string& programFolder, int pixels);

    // The smallest size that covers `size`, or the largest; scaled down to fit `size`. Nothing
    // when that size's file is gone, no longer decodes or holds another size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct Size {
        int pixels;
        QImage ready;  // until it is first asked for
    };
    const Size* Best(const QSize& size) const;

    std::string m_programFolder;
    std::vector<Size> m_sizes;  // smallest first
};
