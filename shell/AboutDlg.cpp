/*
 * Builds the modal About box: a group of three labels with the OK button beside it, all owned
 * through their Qt parents.
 */
#include "shell/AboutDlg.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "shell/CommandTable.h"

CAboutDlg::CAboutDlg(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QCoreApplication::translate("CAboutDlg", "About"));
    setModal(true);

    auto* group = new QGroupBox(this);
    auto* texts = new QVBoxLayout(group);
    auto* product = new QLabel(ToQString(kProductName), group);
    product->setAlignment(Qt::AlignCenter);
    // %1 is filled in after translation, so a translator may move it. QStringLiteral needs
    // OT_VERSION to be a string literal.
    auto* version = new QLabel(
        QCoreApplication::translate("CAboutDlg", "Version %1").arg(QStringLiteral(OT_VERSION)),
        group);
    version->setAlignment(Qt::AlignCenter);
    auto* credit = new QLabel(
        QCoreApplication::translate("CAboutDlg", "Pictures made by this project's own generator"),
        group);
    credit->setAlignment(Qt::AlignLeft);
    texts->addWidget(product);
    texts->addWidget(version);
    texts->addWidget(credit);

    auto* ok = new QPushButton(QCoreApplication::translate("CAboutDlg", "OK"), this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0);
    layout->addWidget(ok, 0, 1, Qt::AlignBottom);
    // Holds the dialog at its size hint, so it fits longer translated texts and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();
}
