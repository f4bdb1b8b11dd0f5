#include "platform/qt/QtMessageBox.h"

#include <QMessageBox>

#include "platform/qt/QtText.h"

void ShowMessageBox(QWidget* parent, const std::u16string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), ToQString(text), QMessageBox::Ok, parent);
    // The texts name files, which may hold characters that rich text would swallow.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowOwnerlessMessage(const std::u16string& text) {
    ShowMessageBox(nullptr, text);
}
