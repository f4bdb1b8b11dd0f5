// The window icon's engine over real files: each size read when asked and kept nowhere, and a
// file that is gone, damaged or of another size giving no pixmap rather than a wrong one.
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/WindowIcon.h"
#include "tests/support/TempDir.h"

namespace {

QImage Square(int pixels, QColor color) {
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QColor Middle(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "icons");
        for (int pixels : kSizes) ASSERT_TRUE(Square(pixels, Qt::green).save(File(pixels)));
    }
    QString File(int pixels) const {
        return QString::fromStdString(WindowIconEngine::IconFile(folder, pixels));
    }
    // The images read at start-up, red so that they tell themselves from the files' green.
    std::vector<QImage> Ready() const {
        std::vector<QImage> ready;
        for (int pixels : kSizes) ready.push_back(Square(pixels, Qt::red));
        return ready;
    }
    static constexpr int kSizes[] = {16, 32, 48};
    TempDir dir;
    const std::string folder = dir.Path().string() + "/";
};

// What was read ahead is handed out once; every later request decodes the file again, so the
// engine holds no pixels after the window has taken each size.
TEST_F(WindowIconTest, HandsOutWhatWasReadAheadOnceThenReadsTheFile) {
    const QIcon icon(new WindowIconEngine(folder, Ready()));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    for (int pixels : kSizes) {
        SCOPED_TRACE(pixels);
        const QPixmap first = icon.pixmap(QSize(pixels, pixels));
        EXPECT_EQ(first.size(), QSize(pixels, pixels));
        EXPECT_EQ(Middle(first), QColor(Qt::red));
        EXPECT_EQ(Middle(icon.pixmap(QSize(pixels, pixels))), QColor(Qt::green));
    }
    std::filesystem::remove_all(dir.Path() / "icons");
    EXPECT_TRUE(icon.pixmap(QSize(32, 32)).isNull()) << "nothing was kept to give";
}

// A size between the files' comes from the next larger file scaled down; one above them all from
// the largest as it is. Sizes that did not decode at start-up are not offered.
TEST_F(WindowIconTest, OffersTheSizesReadAndFitsOthersToThem) {
    std::vector<QImage> ready = Ready();
    ready[1] = QImage();  // 32 did not decode
    const QIcon icon(new WindowIconEngine(folder, std::move(ready)));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {48, 48}}));
    struct Case {
        QSize asked, given;
    };
    for (const Case c : {Case{{20, 20}, {20, 20}}, Case{{24, 40}, {24, 24}},
                         Case{{100, 100}, {48, 48}}, Case{{16, 16}, {16, 16}}}) {
        SCOPED_TRACE(c.asked.width());
        EXPECT_EQ(icon.actualSize(c.asked), c.given);
        EXPECT_EQ(icon.pixmap(c.asked).size(), c.given);
    }
    EXPECT_TRUE(QIcon(new WindowIconEngine(folder, {})).isNull());
}

// Once what was read ahead has been handed out, a file that has gone or changed gives nothing for
// its size and leaves the other sizes as they were.
TEST_F(WindowIconTest, AFileGoneOrDamagedGivesNothingForItsSizeOnly) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"gone", [](const std::string& path) { std::filesystem::remove(path); }},
        {"not an image", [](const std::string& path) { std::ofstream(path) << "not a PNG"; }},
        {"cut short",
         [](const std::string& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"of another size",
         [](const std::string& path) { Square(64, Qt::green).save(QString::fromStdString(path)); }},
        {"a folder",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    // The folder case comes last: the files are written afresh before each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QIcon shown(new WindowIconEngine(folder, Ready()));
        for (int pixels : kSizes) shown.pixmap(QSize(pixels, pixels));
        c.spoil(File(32).toStdString());
        EXPECT_TRUE(shown.pixmap(QSize(32, 32)).isNull());
        EXPECT_EQ(Middle(shown.pixmap(QSize(16, 16))), QColor(Qt::green));
        EXPECT_EQ(Middle(shown.pixmap(QSize(48, 48))), QColor(Qt::green));
        EXPECT_EQ(shown.availableSizes().size(), 3) << "the sizes offered stay those read";
    }
}

}  // namespace
