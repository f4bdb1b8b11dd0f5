/*
 * Tests how a slideshow steps through a folder, first as a bare rule over a list of names and then
 * over real files. In the fixture, Next() passes folder, index, picture and loader to
 * LoadNextImage, which changes index and picture in place, so each call goes on from the one
 * before. The test loader notes the path it is asked for and returns a picture that remembers it,
 * so the tests can name the file chosen without decoding an image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/Slideshow.h"
#include "tests/support/TempDir.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> listing;
    std::uint32_t index;
    std::uint32_t newIndex;
    const char* picture;  // nullptr: none chosen
};

std::vector<std::string> Ten() {
    std::vector<std::string> names;
    for (char c = 'a'; c < 'a' + 10; ++c) names.push_back(std::string(1, c) + ".jpg");
    return names;
}

// The new index is the old one plus one, or 0 once that reaches the size of the listing: 5 of ten
// gives 6, 2 of three gives 0. An empty listing has no end to wrap at, so 7 becomes 8 and no name
// comes back.
TEST(Slideshow, NextPictureRule) {
    const std::vector<std::string> abc = {"a.jpg", "b.jpg", "c.jpg"};
    const Case cases[] = {
        {"start moves on to the second", abc, 0, 1, "b.jpg"},
        {"last wraps to the first", abc, 2, 0, "a.jpg"},
        {"far past the end wraps", abc, 7, 0, "a.jpg"},
        {"largest stored index wraps", abc, 4294967295u, 0, "a.jpg"},
        {"ten pictures at 5", Ten(), 5, 6, "g.jpg"},
        {"single picture reloads", {"only.jpg"}, 0, 0, "only.jpg"},
        {"empty listing keeps the increase", {}, 7, 8, nullptr},
    };
    for (const Case& c : cases) {
        const NextPicture next = ChooseNextPicture(c.listing, c.index);
        EXPECT_EQ(next.index, c.newIndex) << c.name;
        if (c.picture)
            EXPECT_EQ(next.name, std::optional<std::string>(c.picture)) << c.name;
        else
            EXPECT_FALSE(next.name) << c.name;
    }
}

class NamedPicture : public Picture {
public:
    explicit NamedPicture(std::string p) : path(std::move(p)) {}
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    std::string path;
};

class SlideshowFolder : public ::testing::Test {
protected:
    // A null picture gives "none" too, since dynamic_cast of null is null.
    std::string Shown() const {
        auto* p = dynamic_cast<NamedPicture*>(picture.get());
        return p ? std::filesystem::path(p->path).filename().string() : "none";
    }
    void Next() { LoadNextImage(folder, index, picture, loader); }

    TempDir dir;
    std::string folder = dir.Path().string();
    std::uint32_t index = 0;
    std::unique_ptr<Picture> picture;
    std::vector<std::string> loaded;
    PictureLoader loader = [this](const std::string& path) {
        loaded.push_back(path);
        return std::make_unique<NamedPicture>(path);
    };
};

TEST_F(SlideshowFolder, EmptyFolderKeepsThePictureAndCountsUp) {
    picture = std::make_unique<NamedPicture>("/elsewhere/old.jpg");
    for (int i = 0; i < 3; ++i) Next();
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(Shown(), "old.jpg");
    EXPECT_TRUE(loaded.empty());

    dir.Write("a.jpg", "x");
    dir.Write("b.jpg", "x");
    // The index stands at 3, and 3 + 1 lies past two files, so it wraps to 0.
    Next();
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(Shown(), "a.jpg");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], (dir.Path() / "a.jpg").string());
}

TEST_F(SlideshowFolder, ListsJpgInAnyCaseAndFoldersButNoOtherPictures) {
    dir.Write("a.png", "x");
    dir.Write("b.JPG", "x");
    dir.Write("c.bmp", "x");
    std::filesystem::create_directory(dir.Path() / "d.jpg");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        Next();
        shown.push_back(Shown());
    }
    // From index 0 the first step goes to 1, so the second entry, the folder d.jpg, is shown
    // before b.JPG.
    EXPECT_EQ(shown, (std::vector<std::string>{"d.jpg", "b.JPG", "d.jpg", "b.JPG"}));
}

TEST_F(SlideshowFolder, MissingFolderAndFailedLoad) {
    folder = (dir.Path() / "missing").string();
    Next();
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(Shown(), "none");

    // The trailing slash must not be doubled in the path given to the loader.
    folder = dir.Path().string() + "/";
    dir.Write("a.jpg", "not a picture");
    picture = std::make_unique<NamedPicture>("old.jpg");
    loader = [this](const std::string& path) {
        loaded.push_back(path);
        return std::unique_ptr<Picture>();
    };
    Next();
    EXPECT_EQ(index, 0u);
    // A failed load drops the old picture instead of keeping it.
    EXPECT_EQ(picture, nullptr);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], dir.Path().string() + "/a.jpg");
}

}  // namespace
