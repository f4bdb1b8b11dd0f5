#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Picture.h"

class QPainter;

// Where a paint shows a picture: the rectangle it is drawn into (logical pixels, as the view lays
// it out, possibly far larger than the view), the logical size of the area that shows it, and
// the device pixels to a logical one.
struct PicturePlace {
    RectF destination;
    QSize view;
    qreal ratio = 1;

    bool operator==(const PicturePlace& other) const {
        return destination == other.destination && view == other.view && ratio == other.ratio;
    }
};

// The picture made ready for one place: the device pixels of the part of it that the view shows,
// and where in the view's device pixels that part lies. Only the part that shows is made, so a
// picture of any proportions costs at most the view's pixels.
struct ScaledPicture {
    PicturePlace place;
    QImage pixels;  // their pixel ratio is the place's
    QPoint at;      // device pixels
};

// A picture and the one copy of it that painting draws, as it is. Its size is read from the file
// when it is made; the pixels are decoded on a thread (they start at once), and every copy for a
// place is scaled on a thread too, never in a paint: a paint draws the copy made last, at its
// place or, while one for a new place is in the making, stretched into the new place. The full
// pixels of a picture from a file are let go once a copy is made, and decoded again from the file
// for the next place. Used on the thread that made it; each copy is handed back to that thread
// through its event loop.
class QtPicture : public Picture {
public:
    // Pixels at hand, kept (a file of no size, or pictures made in memory).
    explicit QtPicture(QImage image);
    ~QtPicture() override;
    QtPicture(const QtPicture&) = delete;
    QtPicture& operator=(const QtPicture&) = delete;

    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }

    // Makes the copy for `place` on a thread, unless it is made, in the making or could not be
    // made; `whenDone` is called on this thread once the try has ended, with whether a copy for
    // that place came (the file may have gone or changed since).
    void ScaleFor(const PicturePlace& place, std::function<void(bool made)> whenDone = {});
    // Draws the copy made last into `place`; true when it was made for that very place.
    bool Draw(QPainter& painter, const PicturePlace& place) const;
    // The copy made last, if any.
    const ScaledPicture* Scaled() const { return m_scaled.pixels.isNull() ? nullptr : &m_scaled; }

    // The copy of `full` for `place` (any thread): empty when nothing of it shows.
    static ScaledPicture MakeCopy(const QImage& full, const PicturePlace& place);

private:
    friend std::unique_ptr<QtPicture> LoadPicture(const std::string& path);
    QtPicture(std::string path, QSize size, std::future<QImage> decoding);
    void StartScaling();
    void Take(ScaledPicture copy, const PicturePlace& asked);

    std::string m_path;  // the file system's bytes; empty for pixels at hand
    QSize m_size;
    QImage m_pixels;                      // pixels at hand
    std::future<QImage> m_decoding;       // the first decoding, until the first copy takes it
    ScaledPicture m_scaled;               // the copy painting draws
    std::optional<PicturePlace> m_asked;  // the place asked for last
    bool m_scaling = false;               // a copy is in the making
    std::function<void(bool)> m_whenDone;
    std::shared_ptr<QtPicture*> m_self;  // how a copy made on a thread finds its way back, or not
};

// The picture at `path` (the file system's bytes, whatever their encoding): its size read from
// the file here, its pixels decoded on a thread from now on. A file that does not decode gives a
// picture of size 0 x 0, never an error.
std::unique_ptr<QtPicture> LoadPicture(const std::string& path);
// Reads the image file at `path` by its bytes, here and now; a null image when it does not decode.
QImage ReadImageFile(const std::string& path);
