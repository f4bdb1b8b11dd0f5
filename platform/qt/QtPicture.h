#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/Picture.h"
#include "platform/qt/PictureStrips.h"

// A picture decoded by Qt. A file that does not decode gives an empty picture of size 0 x 0,
// never an error. Painting needs the picture at the size it is shown, so a picture loaded from
// a file keeps only its last scaled copy, compressed in strips (see PictureStrips): the full-size
// pixels (7 MiB for 1600 x 1200) are let go once that copy exists, and decoded again from the
// file when another size is asked for.
//
// The pixels may still be in the making on a thread of their own (decoded, then perhaps scaled
// ahead); whatever asks about the picture first waits for that thread and takes its work.
class QtPicture : public Picture {
public:
    // `path` is where the pixels can be decoded again; without one they are kept.
    explicit QtPicture(QImage image, std::string path = {});
    // A picture still being decoded elsewhere.
    QtPicture(std::future<QImage> decoding, std::string path);

    int Width() const override { return Size().width(); }
    int Height() const override { return Size().height(); }

    // The picture scaled to `deviceSize` pixels, as painting keeps it.
    const PictureStrips& Scaled(QSize deviceSize) const;
    // Starts scaling, on a thread of its own and once the decoding has ended, to the device size
    // `deviceSizeFor` gives for the picture's size, so that a first paint at that size finds the
    // copy made. Only the first call does anything. With `whenScaled`, which the thread calls
    // once the copy is made, a paint need not wait for it (see PaintLater).
    void ScaleAhead(std::function<QSize(QSize pictureSize)> deviceSizeFor,
                    std::function<void()> whenScaled = {});
    // True when the copy scaled ahead is still in the making and whenScaled will tell of it: the
    // paint leaves the picture out (its place stays as the background), and the picture is then
    // marked as painted without. The size is known meanwhile, once decoded.
    bool PaintLater() const;
    // Some paint has left the picture out.
    bool PaintedWithout() const { return m_paintedWithout; }
    // How often Scaled had to scale on the caller's thread.
    int ScalingsOnRequest() const { return m_scalingsOnRequest; }
    // How often Scaled has handed out a copy, that is, how often the picture has been drawn.
    int CopiesHandedOut() const { return m_copiesHandedOut; }
    // Whether the full-size pixels are held right now.
    bool HoldsFullSize() const { return !Settled().full.isNull(); }

private:
    enum class State {
        Decoding,      // a thread decodes the file
        ScalingAhead,  // a thread decodes the file, or has the pixels, and scales them
        Ready,         // the pixels are here
    };
    struct Pixels {
        QImage full;           // none once let go for a file that can give them again
        PictureStrips scaled;  // the last copy made for painting
        QSize size;            // of the full picture, kept when the full pixels are let go
    };

    // The one place the state changes: to a thread's work (`work` given) or, waiting for the
    // work under way, to Ready. Const because the first look at a picture makes it Ready.
    void Enter(State next, std::future<Pixels> work = {}) const;
    const Pixels& Settled() const;
    QSize Size() const;
    void LetFullSizeGo() const;

    std::string m_path;  // the file system's bytes
    bool m_aheadAsked = false;
    // The state and what belongs to it: the work under way before Ready, the pixels in it.
    mutable State m_state = State::Ready;
    mutable std::future<Pixels> m_work;
    mutable Pixels m_pixels;
    mutable int m_scalingsOnRequest = 0;
    mutable int m_copiesHandedOut = 0;
    // While scaling ahead: the size, known before the copy; whether a paint may go without it;
    // and the thread, which ends before the picture does.
    std::shared_future<QSize> m_aheadSize;
    bool m_aheadTells = false;
    mutable bool m_paintedWithout = false;
    std::future<void> m_aheadThread;
};

// Decodes the file at `path` (the file system's bytes, whatever their encoding) on a thread of its
// own, so that the caller can go on until the picture is needed; always gives a picture.
std::unique_ptr<QtPicture> LoadPicture(const std::string& path);
// Reads the image file at `path` by its bytes, here and now; a null image when it does not decode.
QImage ReadImageFile(const std::string& path);
