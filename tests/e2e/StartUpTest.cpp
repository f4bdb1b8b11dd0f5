// What the real program finds around it before it can show anything: the working folder's
// Log.html replaced by something that is no plain file, no display to show the window on, a
// first picture named in bytes that are no UTF-8, icon files beside it whole or spoilt.
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "tests/e2e/E2e.h"
#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using StartUp = E2e;

TEST_F(StartUp, ALogNamedPipeOrLinkIsLeftAloneAndTheFrameStillOpens) {
    struct Case {
        const char* name;
        bool pipe;
    };
    // A pipe with no reader would hold a plain open for ever, before main; a link would have the
    // file it names emptied and written over.
    for (const Case c : {Case{"a symbolic link", false}, Case{"a named pipe", true}}) {
        SCOPED_TRACE(c.name);
        Trainer trainer(session);
        const fs::path log = trainer.Work() / "Log.html";
        const fs::path target = trainer.Root() / "notes.txt";
        const std::string kept = "not the program's\n";
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
        } else {
            std::ofstream(target, std::ios::binary) << kept;
            fs::create_symlink(target, log);
        }
        ASSERT_TRUE(trainer.Start()) << "the frame is shown";
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
        EXPECT_EQ(fs::symlink_status(log).type(),
                  c.pipe ? fs::file_type::fifo : fs::file_type::symlink);
        if (!c.pipe) {
            EXPECT_EQ(ReadFileBytes(target.string()), kept);
        }
    }
}

// The trainer's environment with `display` and `platform` in place of its own (left out when
// empty), started in its working folder with standard output and error to `output`.
std::unique_ptr<ChildProcess> StartWith(const Trainer& trainer, const std::string& display,
                                        const std::string& platform, const fs::path& output) {
    std::vector<std::string> env;
    for (const std::string& variable : trainer.Env()) {
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            variable.rfind("WAYLAND_DISPLAY=", 0) != 0)
            env.push_back(variable);
    }
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    if (!platform.empty()) env.push_back("QT_QPA_PLATFORM=" + platform);
    const std::string program = (trainer.Bin() / "orvanta-tavrin").string();
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" 2>&1", program}, env,
        trainer.Work().string(), output.string());
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A display number no X server listens on.
std::string DeadDisplay() {
    int n = 97;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
    return ":" + std::to_string(n);
}

TEST_F(StartUp, WithoutADisplayItSaysSoOnceAndEndsBeforeMakingAnything) {
    struct Case {
        const char* name;
        std::string display, platform;
    };
    const Case cases[] = {
        {"no DISPLAY, no platform asked for", "", ""},
        {"a display no server answers on", DeadDisplay(), ""},
        {"a dead display with the X platform asked for", DeadDisplay(), "xcb"},
        {"the X platform first, then Wayland, neither there", DeadDisplay(), "xcb;wayland"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trainer trainer(session);
        const fs::path output = trainer.Root() / "output.txt";
        const auto program = StartWith(trainer, c.display, c.platform, output);
        EXPECT_EQ(program->Wait(std::chrono::seconds(20)), std::optional<int>(0));
        const std::vector<std::string> said = Lines(output);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("no display could be opened"), std::string::npos) << said[0];
        const auto log = trainer.LogLines();
        ASSERT_EQ(log.size(), 4u) << "the head and the closing line";
        EXPECT_EQ(log.back(), "</Font> </P> </Body> </Html>");
        EXPECT_FALSE(fs::exists(fs::path(trainer.HivePath()).parent_path())) << "no progress file";
    }
}

TEST_F(StartUp, APlatformWithoutADisplayServerStillStarts) {
    // Qt's offscreen platform draws into memory: the check must not stand in its way. The
    // progress file is made only past it; the program is then killed, as no window shows.
    Trainer trainer(session);
    const auto program = StartWith(trainer, "", "offscreen", trainer.Root() / "output.txt");
    bool made = false;
    for (int i = 0; i < 400 && !made && program->Running(); ++i) {
        made = fs::exists(trainer.HivePath());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(made) << "the progress file was made";
    EXPECT_TRUE(program->Running());
}

TEST_F(StartUp, APictureWhoseNameIsNoUtf8IsShown) {
    Trainer trainer(session);
    const fs::path images = trainer.Bin() / "Images";
    fs::create_directories(images);
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(qRgb(20, 40, 200));
    QByteArray jpg;
    QBuffer buffer(&jpg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && blue.save(&buffer, "JPG"));
    std::ofstream(images / std::string("\xE9t\xE9.jpg"), std::ios::binary) << jpg.toStdString();

    ASSERT_TRUE(trainer.Start());
    const QImage screen = session.SettledScreenshot();
    int bluePixels = 0;
    for (int y = 40; y < 200; ++y)
        for (int x = 1100; x < 1270; ++x) bluePixels += qBlue(screen.pixel(x, y)) > 150;
    EXPECT_GT(bluePixels, 1000) << "the picture is shown";
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
}

// The window's _NET_WM_ICON as the window manager reads it: each icon in it by its size, its
// pixels as ARGB values row by row.
std::map<int, std::vector<QRgb>> WindowIcons(Trainer& trainer) {
    const std::vector<std::uint32_t> all = trainer.Session().WindowProperty(
        std::uint32_t(std::stoul(trainer.Window())), "_NET_WM_ICON");
    std::map<int, std::vector<QRgb>> icons;
    for (std::size_t at = 0; at + 2 <= all.size();) {
        const std::size_t width = all[at], height = all[at + 1];
        at += 2;
        if (width != height || at + width * height > all.size()) break;
        icons[int(width)].assign(all.begin() + long(at), all.begin() + long(at + width * height));
        at += width * height;
    }
    return icons;
}

// The window manager gets every size of the icon beside the program, pixel for pixel as in its
// file, also when the icons are read only as they are sent; a size whose file is gone or damaged
// is left out and the others still come.
TEST_F(StartUp, TheWindowManagerGetsEachIconSizeAsItsFileHoldsIt) {
    struct Case {
        const char* name;
        std::vector<int> spoilt;
    };
    for (const Case& c : {Case{"every file whole", {}}, Case{"32 gone, 48 damaged", {32, 48}}}) {
        SCOPED_TRACE(c.name);
        Trainer trainer(session, Trainer::Options{.icons = true});
        const fs::path icons = trainer.Bin() / "icons";
        const auto file = [&](int pixels) {
            return icons / ("orvanta-tavrin-" + std::to_string(pixels) + ".png");
        };
        if (!c.spoilt.empty()) {
            fs::remove(file(c.spoilt[0]));
            fs::resize_file(file(c.spoilt[1]), fs::file_size(file(c.spoilt[1])) / 2);
        }
        ASSERT_TRUE(trainer.Start());
        const std::map<int, std::vector<QRgb>> sent = WindowIcons(trainer);
        std::vector<int> expected, got;
        for (int pixels : {16, 32, 48, 64, 128, 256})
            if (std::find(c.spoilt.begin(), c.spoilt.end(), pixels) == c.spoilt.end())
                expected.push_back(pixels);
        for (const auto& [pixels, values] : sent) got.push_back(pixels);
        EXPECT_EQ(got, expected);
        for (const auto& [pixels, values] : sent) {
            SCOPED_TRACE(pixels);
            const QImage image = QImage(QString::fromStdString(file(pixels).string()))
                                     .convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(image.size(), QSize(pixels, pixels));
            int differing = 0;
            for (int y = 0; y < pixels; ++y)
                for (int x = 0; x < pixels; ++x)
                    differing += values[std::size_t(y) * std::size_t(pixels) + std::size_t(x)] !=
                                 image.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    }
}

}  // namespace
