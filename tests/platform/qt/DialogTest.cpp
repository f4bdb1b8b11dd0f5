/*
 * Drives the real message boxes and folder dialog, and checks which URL the shell hands to the
 * desktop. A modal dialog blocks the calling thread, so each dialog test registers its callback
 * with WhenModalShown before the call that opens it. The callback copies what the dialog shows and
 * then ends it, and the expectations run once the call has returned. Opened URLs are caught by
 * handlers registered for six schemes. The moc file is included at the end because a Q_OBJECT
 * class is defined in this source file.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>
#include <optional>

#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtViewWindow.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

// A copy of the box's properties taken while it is open, since the box itself need not outlive the
// call that shows it. The parent is kept only to be compared.
struct SeenBox {
    QString title, text;
    Qt::TextFormat format;
    qsizetype buttons;
    bool ok;
    QWidget* parent;
    bool modal;
};

}  // namespace

TEST(MessageBox, PlainModalBoxWithEmptyCaptionAndOneOkButton) {
    QtViewWindow window;
    // The angle brackets and the ampersand would be at risk if the box took its text for markup;
    // they must arrive unchanged.
    const std::u16string text = u"cannot open file <0/lesson1.txt> & more";
    const struct {
        const char* name;
        std::function<void()> show;
        QWidget* parent;
    } cases[] = {
        {"the view's box", [&] { window.MessageBox(text); }, &window},
        {"ownerless box", [&] { ShowOwnerlessMessage(text); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SeenBox> seen;
        WhenModalShown([&](QWidget& modal) {
            // Another kind of modal window is closed at once: the blocked call returns and the
            // test fails on the empty `seen` instead of hanging.
            auto* box = qobject_cast<QMessageBox*>(&modal);
            if (!box) {
                modal.close();
                return;
            }
            seen = SeenBox{box->windowTitle(),
                           box->text(),
                           box->textFormat(),
                           box->buttons().size(),
                           box->button(QMessageBox::Ok) != nullptr,
                           box->parentWidget(),
                           box->isModal()};
            // The click ends the modal loop, so it comes after everything has been read.
            box->button(QMessageBox::Ok)->click();
        });
        c.show();
        ASSERT_TRUE(seen.has_value()) << "no message box was shown";
        EXPECT_EQ(seen->title, QString());
        EXPECT_EQ(seen->text, QString::fromUtf16(text.c_str()));
        EXPECT_EQ(seen->format, Qt::PlainText);
        EXPECT_EQ(seen->buttons, 1);
        EXPECT_TRUE(seen->ok);
        EXPECT_TRUE(seen->modal);
        EXPECT_EQ(seen->parent, c.parent);
    }
}

// Opening goes to the desktop's handler of the URL's scheme; handlers registered here stand in
// for the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt finds this slot by the name "Open" given at registration, so renaming it breaks the tests
    // without a compile error.
    void Open(const QUrl& url) { urls.push_back(url); }
};

TEST(QtShell, OpensAddressesAsThemselvesAndEverythingElseAsALocalFile) {
    OpenedUrls opened;
    // Schemes that should never be opened as themselves are registered too: if one were, it would
    // be recorded here as a mismatch and not reach the real desktop.
    for (const char* scheme : {"http", "https", "file", "mailto", "javascript", "ftp"}) {
        QDesktopServices::setUrlHandler(scheme, &opened, "Open");
    }
    const QString cwd = QDir::currentPath();
    const struct {
        const char* given;
        QUrl expected;
    } cases[] = {
        {"http://www.example.org/trainer", QUrl("http://www.example.org/trainer")},
        {"HTTPS://www.example.org/a?b=c", QUrl("https://www.example.org/a?b=c")},
        {"/opt/orvanta tavrin/Documentation.html",
         QUrl::fromLocalFile("/opt/orvanta tavrin/Documentation.html")},
        {"Documentation.html", QUrl::fromLocalFile(cwd + "/Documentation.html")},
        {"mailto:someone@example.org", QUrl::fromLocalFile(cwd + "/mailto:someone@example.org")},
        {"javascript:alert(1)", QUrl::fromLocalFile(cwd + "/javascript:alert(1)")},
        {"-a.html", QUrl::fromLocalFile(cwd + "/-a.html")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Emptied for each case, so that a size of 1 means this call opened exactly one URL.
        opened.urls.clear();
        EXPECT_TRUE(QtShell().Open(c.given));
        ASSERT_EQ(opened.urls.size(), 1);
        EXPECT_EQ(opened.urls.front(), c.expected) << opened.urls.front().toString().toStdString();
    }
    // A file whose name is not UTF-8 reaches the opener as its own bytes, percent-encoded.
    opened.urls.clear();
    // The byte E9 alone is not valid UTF-8. Had it been converted as Latin-1 text, the URL would
    // hold %C3%A9 in place of %E9.
    EXPECT_TRUE(QtShell().Open("/opt/jos\xe9/Documentation.html"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.front().toEncoded().toStdString(),
              "file:///opt/jos%E9/Documentation.html");
    // An address that is none goes nowhere, and says so.
    opened.urls.clear();
    EXPECT_FALSE(QtShell().Open("http://www.exa mple.org/"));
    EXPECT_TRUE(opened.urls.isEmpty());
    // Handlers are global to the process and refer to `opened`, a local object, so they are
    // removed before it goes and later tests start without them.
    for (const char* scheme : {"http", "https", "file", "mailto", "javascript", "ftp"}) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

TEST(QtShell, FolderBrowserStartsAtTheFolderAndReportsTheChoice) {
    TempDir dir;
    const std::string start = dir.File("Images");
    const std::string chosen = dir.File("Other");
    // Both folders must exist before the dialog opens. They differ, so a result that merely
    // repeats the start folder cannot pass for the choice.
    QDir().mkpath(QString::fromStdString(start));
    QDir().mkpath(QString::fromStdString(chosen));

    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "chosen" : "cancelled");
        QString caption, startedAt;
        WhenModalShown([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (!dialog) {
                modal.close();
                return;
            }
            caption = dialog->windowTitle();
            startedAt = dialog->directory().absolutePath();
            if (accept) {
                dialog->setDirectory(QString::fromStdString(chosen));
                // accept() is virtual, so the call through QDialog still runs the file dialog's
                // own version.
                static_cast<QDialog*>(dialog)->accept();  // the file dialog's own is protected
            } else {
                dialog->reject();
            }
        });
        const std::optional<std::string> result =
            QtShell().BrowseForFolder(u"Images folder:", start);
        // Both strings stay empty when no file dialog appeared, so these checks catch that case as
        // well.
        EXPECT_EQ(caption, "Images folder:");
        EXPECT_EQ(startedAt, QString::fromStdString(start));
        if (accept) {
            EXPECT_EQ(result, chosen);
        } else {
            // Cancelling yields no value at all, not the start folder or an empty path.
            EXPECT_EQ(result, std::nullopt);
        }
    }
}

#include "DialogTest.moc"
