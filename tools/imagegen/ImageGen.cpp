// Draws the slideshow pictures and the program icon. Every picture comes from a fixed seed, so
// running the tool again gives the same images; the output is committed under data/.
//
//     imagegen DATA_FOLDER      writes DATA_FOLDER/Images/*.jpg and DATA_FOLDER/icons/*.png

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Scenes place things by fractions of this size, but glow radii, tree heights and wave heights are
// plain pixels, so another size changes the compositions too.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// splitmix64, so the pictures do not depend on the standard library's generators.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        // The state only steps by a constant, with unsigned wrap-around; the mixing below shapes
        // the output and is not fed back.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits are as many as a double holds exactly, so the result lies from 0 up to, but
    // not including, 1.
    double Unit() { return double(Next() >> 11) / double(1ull << 53); }
    double Range(double low, double high) { return low + (high - low) * Unit(); }

private:
    std::uint64_t m_state;
};

void Sky(QPainter& p, QColor top, QColor bottom, double horizon = 1.0) {
    // The gradient ends at the horizon and the bottom colour continues below it: 0.75 ends it at y
    // = 900.
    QLinearGradient g(0, 0, 0, kHeight * horizon);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(0, 0, kWidth, kHeight, g);
}

void Stars(QPainter& p, Rng& rng, int count, double maxY) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Each star takes five numbers from the generator, so another count also changes whatever
        // the scene draws from it afterwards.
        const double x = rng.Range(0, kWidth), y = rng.Range(0, kHeight * maxY);
        const double r = rng.Unit() < 0.97 ? rng.Range(0.6, 1.4) : rng.Range(1.6, 2.6);
        const int light = int(rng.Range(110, 230));
        p.setBrush(QColor(light, light, std::min(255, light + 20)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void Glow(QPainter& p, QPointF centre, double radius, QColor colour) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    QColor clear = colour;
    // Only the alpha drops to zero, so the glow fades into what is already painted and shows no
    // rim at its radius.
    clear.setAlpha(0);
    g.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A ridge line by midpoint displacement, filled down to the bottom of the picture.
void Ridge(QPainter& p, Rng& rng, double base, double roughness, QColor colour) {
    // Heights are fractions of the picture, larger meaning lower. 257 points are 2^8 + 1, so
    // halving the step always lands on whole indexes.
    std::vector<double> h(257, base);
    h[0] = base + rng.Range(-1, 1) * roughness;
    h[256] = base + rng.Range(-1, 1) * roughness;
    double spread = roughness;
    // The first pass sets h[128] from the two ends, the next h[64] and h[192], down to the odd
    // points, so both neighbours are set before they are read. The spread shrinks each pass, from
    // 0.12 to 0.066 and so on, which keeps fine detail small.
    for (int step = 128; step >= 1; step /= 2) {
        for (int i = step; i < 256; i += 2 * step)
            h[i] = (h[i - step] + h[i + step]) / 2 + rng.Range(-1, 1) * spread;
        spread *= 0.55;
    }
    QPainterPath path(QPointF(0, kHeight));
    for (int i = 0; i <= 256; ++i) path.lineTo(kWidth * i / 256.0, kHeight * h[i]);
    path.lineTo(kWidth, kHeight);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void StarField(QPainter& p, Rng& rng) {
    p.fillRect(0, 0, kWidth, kHeight, QColor(4, 5, 12));
    Glow(p, {kWidth * 0.3, kHeight * 0.4}, 520, QColor(60, 20, 70, 120));
    Glow(p, {kWidth * 0.7, kHeight * 0.6}, 460, QColor(15, 40, 80, 120));
    Glow(p, {kWidth * 0.55, kHeight * 0.35}, 300, QColor(20, 60, 60, 90));
    Stars(p, rng, 2600, 1.0);
}

void Mountains(QPainter& p, Rng& rng) {
    Sky(p, QColor(6, 10, 28), QColor(40, 28, 50), 0.75);
    Stars(p, rng, 700, 0.5);
    Glow(p, {kWidth * 0.75, kHeight * 0.22}, 60, QColor(200, 200, 180, 200));
    // Ridges go from far to near, each lower, smoother and darker, and cover the stars and ridges
    // behind them.
    Ridge(p, rng, 0.55, 0.12, QColor(28, 30, 52));
    Ridge(p, rng, 0.66, 0.10, QColor(18, 20, 36));
    Ridge(p, rng, 0.78, 0.07, QColor(10, 12, 22));
    Ridge(p, rng, 0.9, 0.04, QColor(4, 5, 10));
}

void NightSea(QPainter& p, Rng& rng) {
    Sky(p, QColor(3, 6, 20), QColor(20, 30, 55), 0.6);
    Stars(p, rng, 900, 0.55);
    const QPointF moon(kWidth * 0.3, kHeight * 0.25);
    Glow(p, moon, 220, QColor(120, 130, 150, 70));
    // The disc has no outline because Glow leaves the painter without a pen.
    p.setBrush(QColor(215, 215, 200));
    p.drawEllipse(moon, 46, 46);
    QLinearGradient sea(0, kHeight * 0.6, 0, kHeight);
    sea.setColorAt(0, QColor(12, 20, 40));
    sea.setColorAt(1, QColor(2, 4, 10));
    p.fillRect(QRectF(0, kHeight * 0.6, kWidth, kHeight * 0.4), sea);
    // Glints of moonlight widen and dim towards the viewer: at y = 732 they spread 26 pixels
    // either side of the moon with light 137, near the bottom about 260 with light 20.
    for (int i = 0; i < 260; ++i) {
        const double y = rng.Range(kHeight * 0.61, kHeight);
        const double spread = (y - kHeight * 0.6) * 0.5 + 20;
        const double x = moon.x() + rng.Range(-spread, spread);
        const int light = int(140 - (y - kHeight * 0.6) * 0.25);
        p.fillRect(QRectF(x, y, rng.Range(10, 60), 2), QColor(light, light, light + 10, 120));
    }
}

void Aurora(QPainter& p, Rng& rng) {
    Sky(p, QColor(2, 6, 14), QColor(8, 24, 30), 0.8);
    Stars(p, rng, 1100, 0.7);
    for (int band = 0; band < 5; ++band) {
        const double base = kHeight * rng.Range(0.2, 0.45);
        const double phase = rng.Range(0, 6.28), wave = rng.Range(1.5, 3.5);
        // Each strip, 3 pixels wide, has its own gradient, so the bright lower edge follows the
        // wave. The alpha of 26 is low because the five bands overlap and add up.
        for (int x = 0; x < kWidth; x += 3) {
            const double y = base + 60 * std::sin(phase + wave * x / double(kWidth) * 3.14);
            QLinearGradient g(0, y - 220, 0, y);
            g.setColorAt(0, QColor(60, 60, 150, 0));
            g.setColorAt(1, QColor(70, 110, 170, 26));
            p.fillRect(QRectF(x, y - 220, 3, 220), g);
        }
    }
    Ridge(p, rng, 0.8, 0.06, QColor(6, 10, 12));
    Ridge(p, rng, 0.9, 0.03, QColor(2, 4, 5));
}

void Forest(QPainter& p, Rng& rng) {
    Sky(p, QColor(8, 10, 24), QColor(36, 40, 60), 0.7);
    Stars(p, rng, 500, 0.45);
    const QColor layers[] = {QColor(22, 28, 40), QColor(12, 16, 24), QColor(4, 6, 9)};
    for (int layer = 0; layer < 3; ++layer) {
        // The ground lines are at 792, 912 and 1032, far to near; each layer covers the feet of
        // the one behind.
        const double ground = kHeight * (0.66 + 0.1 * layer);
        p.setPen(Qt::NoPen);
        p.setBrush(layers[layer]);
        p.drawRect(QRectF(0, ground, kWidth, kHeight - ground));
        // Starting and ending 40 pixels outside lets trees be cut by the picture's edges. Gaps
        // grow with the layer, from 18-46 pixels to 54-138.
        for (double x = -40; x < kWidth + 40; x += rng.Range(18, 46) * (layer + 1)) {
            const double h = rng.Range(120, 260) * (1 + 0.4 * layer), w = h * 0.28;
            QPolygonF tree;
            // The base reaches 2 pixels into the ground so that no gap shows between them.
            tree << QPointF(x, ground - h) << QPointF(x + w, ground + 2)
                 << QPointF(x - w, ground + 2);
            p.drawPolygon(tree);
        }
    }
}

void Dunes(QPainter& p, Rng& rng) {
    Sky(p, QColor(6, 6, 20), QColor(46, 30, 40), 0.7);
    Stars(p, rng, 1300, 0.6);
    for (int i = 0; i < 4; ++i) {
        const double base = kHeight * (0.62 + 0.09 * i);
        QPainterPath path(QPointF(0, kHeight));
        const double phase = rng.Range(0, 6.28), length = rng.Range(0.8, 1.6);
        // The width is a multiple of 8, so the last point falls exactly on the right edge.
        for (int x = 0; x <= kWidth; x += 8)
            path.lineTo(x, base + 40 * std::sin(phase + x / double(kWidth) * 6.28 * length));
        path.lineTo(kWidth, kHeight);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40 - 8 * i, 28 - 6 * i, 26 - 5 * i));
        p.drawPath(path);
    }
}

void Galaxy(QPainter& p, Rng& rng) {
    p.fillRect(0, 0, kWidth, kHeight, QColor(3, 3, 8));
    Stars(p, rng, 1200, 1.0);
    const QPointF centre(kWidth * 0.5, kHeight * 0.5);
    Glow(p, centre, 260, QColor(120, 100, 80, 90));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9000; ++i) {
        // Even and odd points go to two arms half a turn apart. Since t sets both the turn and the
        // distance, the arms become spirals: t = 0.5 gives 3.5 radians at 280 pixels. The 0.6
        // below flattens the disc, as if seen at a slant.
        const double arm = (i % 2) * 3.14159;
        const double t = rng.Range(0.05, 1.0);
        const double angle = arm + t * 7.0 + rng.Range(-0.35, 0.35);
        const double r = t * 560;
        const QPointF at(centre.x() + r * std::cos(angle), centre.y() + 0.6 * r * std::sin(angle));
        const int light = int(rng.Range(60, 170) * (1.1 - t * 0.6));
        p.setBrush(QColor(light, light, std::min(255, light + 30), 150));
        p.drawEllipse(at, 1.2, 1.2);
    }
}

// The icon in the coordinates of the hand-written SVG beside the PNGs (a 256 unit square).
QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the fill also keeps the corners outside the rounded
    // square transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setPen(QPen(QColor(0, 160, 0), 8));
    p.setBrush(QColor(11, 15, 11));
    p.drawRoundedRect(QRectF(12, 12, 232, 232), 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(31, 111, 31));
    // Each entry is x, y, width and height. The place at 86, 100 is left out here and drawn below
    // in a brighter green.
    const double keys[][4] = {{38, 52, 40, 40},   {86, 52, 40, 40},  {134, 52, 40, 40},
                              {182, 52, 40, 40},  {38, 100, 40, 40}, {134, 100, 40, 40},
                              {182, 100, 40, 40}, {62, 156, 132, 40}};
    for (const auto& k : keys) p.drawRoundedRect(QRectF(k[0], k[1], k[2], k[3]), 8, 8);
    p.setBrush(QColor(79, 211, 79));
    p.drawRoundedRect(QRectF(86, 100, 40, 40), 8, 8);
    p.setBrush(QColor(11, 15, 11));
    p.drawRoundedRect(QRectF(98, 128, 16, 4), 2, 2);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen DATA_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    struct Picture {
        const char* name;
        std::function<void(QPainter&, Rng&)> draw;
    };
    const Picture pictures[] = {
        {"starfield", StarField}, {"mountains", Mountains}, {"night-sea", NightSea},
        {"aurora", Aurora},       {"forest", Forest},       {"dunes", Dunes},
        {"galaxy", Galaxy},
    };
    // Every picture takes the next seed, so inserting or reordering entries changes the pictures
    // from that place on; new ones belong at the end.
    std::uint64_t seed = 20261218;
    for (const Picture& picture : pictures) {
        // The pixels start undefined, so every scene has to fill the whole canvas first, as Sky or
        // a fillRect does.
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        Rng rng(seed++);
        picture.draw(painter, rng);
        // Painting has to be finished before the image is saved.
        painter.end();
        const QString path = out + "/Images/" + picture.name + ".jpg";
        // Saving creates no folders, so Images and icons must exist already. A failure stops the
        // run with 1 and leaves the files written so far.
        if (!image.save(path, "JPG", 80)) {
            std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = out + QString("/icons/orvanta-tavrin-%1.png").arg(size);
        if (!Icon(size).save(path, "PNG")) {
            std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
