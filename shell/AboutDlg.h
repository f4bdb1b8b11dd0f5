#pragma once

#include <QDialog>

// The About box: the product, its version and where the pictures come from, and one OK button
// that is the default. Enter, Escape and the close box all end it.
class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* owner);
};
