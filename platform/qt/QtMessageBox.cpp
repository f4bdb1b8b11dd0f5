#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/qt/QtText.h"

void ShowMessageBox(QWidget* parent, const std::u16string& text) {
    // Before the application object exists (or after it is gone) there is no box to show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), ToQString(text), QMessageBox::Ok, parent);
    // The texts name files, which may hold characters that rich text would swallow.
    box.setTextFormat(Qt::PlainText);
    // Its text is its icon name too, so that a window list (and our end-to-end tests) can read
    // what the box says; the caption stays empty.
    box.setWindowIconText(box.text());
    box.exec();
}

void ShowOwnerlessMessage(const std::u16string& text) {
    ShowMessageBox(nullptr, Translated("Message", text));
}
