/*
 * Turns the state of the class connection and the result of a join into text for the learner, and
 * asks for what a join needs. The dialog only collects the server and the code; it contacts
 * nothing itself, and its caller reads both back through the accessors. Both text functions return
 * an empty string when there is nothing to tell: no class joined, or a join that worked.
 */
#include "shell/ClassStatus.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/pg/ClassJoin.h"
#include "platform/qt/QtText.h"

// The order of the tests decides what is shown: offline comes before the count, so a class that is
// offline with 12 lines waiting reads only as offline. With the class "7b" and 12 waiting while
// online, the result is "Class 7b: 12 lines waiting"; with none waiting, just "Class 7b".
std::u16string ClassStatusText(const ClassState& state) {
    if (!state.joined) return {};
    const std::u16string name = FromUtf8(state.className);
    if (state.offline)
        return FillIn(Translated("Status", OT_TR("Status", "Class %1: offline")), {name});
    // One line has a text of its own because the plural text would read "1 lines".
    if (state.waiting == 1)
        return FillIn(Translated("Status", OT_TR("Status", "Class %1: 1 line waiting")), {name});
    if (state.waiting > 1)
        return FillIn(Translated("Status", OT_TR("Status", "Class %1: %2 lines waiting")),
                      {name, FromUtf8(std::to_string(state.waiting))});
    return FillIn(Translated("Status", OT_TR("Status", "Class %1")), {name});
}

// The fields and buttons are children of the dialog, which deletes them. OK accepts whatever was
// typed, so either accessor can return an empty string.
ClassJoinDialog::ClassJoinDialog(QWidget* parent)
    : QDialog(parent), m_server(new QLineEdit(this)), m_code(new QLineEdit(this)) {
    setWindowTitle(ToQString(Translated("Dialog", OT_TR("Dialog", "Join a Class"))));
    auto* form = new QFormLayout(this);
    m_server->setObjectName(QStringLiteral("server"));
    m_code->setObjectName(QStringLiteral("code"));
    // A placeholder is not part of text(), so an untouched field still gives an empty server.
    m_server->setPlaceholderText(QStringLiteral("host=db.school.example dbname=typing"));
    form->addRow(ToQString(Translated("Dialog", OT_TR("Dialog", "&Server:"))), m_server);
    form->addRow(ToQString(Translated("Dialog", OT_TR("Dialog", "Join &code:"))), m_code);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Only the ends are trimmed; the spaces between the settings of a libpq connection string must
// stay.
std::string ClassJoinDialog::Server() const {
    return m_server->text().trimmed().toStdString();
}

std::string ClassJoinDialog::Code() const {
    return m_code->text().trimmed().toStdString();
}

// Only the unreachable server and the general failure show the outcome's detail, on a line of its
// own; the other texts are fixed.
std::u16string JoinFailureText(const JoinOutcome& outcome) {
    using S = JoinOutcome::Status;
    switch (outcome.status) {
        case S::Joined:
            return {};
        case S::WrongCode:
            return Translated("Message", OT_TR("Message", "That join code is not known."));
        case S::UsedCode:
            return Translated("Message", OT_TR("Message", "That join code has been used already."));
        case S::ExpiredCode:
            return Translated("Message",
                              OT_TR("Message", "That join code has expired; ask for a new one."));
        case S::Refused:
            return Translated(
                "Message",
                OT_TR("Message", "Too many wrong codes from here; try again in 15 minutes."));
        case S::NoServer:
            return FillIn(
                Translated("Message", OT_TR("Message", "The class server cannot be reached:\n%1")),
                {FromUtf8(outcome.detail)});
        // Leaves the switch for the general text below, which also answers a status outside the
        // listed ones. With no default label, the compiler can warn when a new status is left out.
        case S::Failed:
            break;
    }
    return FillIn(Translated("Message", OT_TR("Message", "Joining the class failed:\n%1")),
                  {FromUtf8(outcome.detail)});
}
