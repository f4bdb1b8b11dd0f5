/*
 * Fills a list with the keyboards it is given and lets a search field narrow it by hiding rows,
 * not removing them. Each row carries its index into m_keyboards and its search text, so a row
 * stands for the same keyboard whatever is hidden. Search() hides and shows rows and moves the
 * choice to a visible one; Current() then brings the note and the OK button in line with the
 * current row. Chosen() reads that same row once the dialog has closed.
 */
#include "shell/KeyboardDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/KeyboardList.h"

namespace {

// Every word the search looks at, in one text: description, name, variant, languages.
QString SearchText(const KeyboardName& k) {
    QString text = QString::fromStdString(k.description + ' ' + k.Id() + ' ' + k.brief);
    for (const std::string& language : k.languages) text += ' ' + QString::fromStdString(language);
    return text;
}

// Arrows and paging typed in the search field move through the list, so that a learner can
// search, pick and press Enter without leaving the field.
class ListKeys : public QObject {
public:
    // `parent` owns the filter; the list is only pointed to and must live as long as keys can
    // arrive.
    ListKeys(QListWidget* list, QObject* parent) : QObject(parent), m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                key == Qt::Key_PageDown) {
                // The list handles the key at once although the focus stays in the field.
                // Returning true keeps the field from acting on it as well.
                QCoreApplication::sendEvent(m_list, event);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
};

}  // namespace

KeyboardDialog::KeyboardDialog(std::vector<KeyboardName> keyboards,
                               const std::optional<KeyboardName>& desktop, QWidget* owner)
    : QDialog(owner), m_keyboards(std::move(keyboards)) {
    setWindowTitle(QCoreApplication::translate("KeyboardDialog", "Other Keyboard"));
    setModal(true);
    // Done before the rows are made: they store indexes into m_keyboards, which must not be
    // reordered afterwards.
    const bool desktopListed = PutDesktopFirst(m_keyboards, desktop);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QCoreApplication::translate(
        "KeyboardDialog", "Search by name, layout, variant or language"));
    m_search->setClearButtonEnabled(true);
    m_list = new QListWidget(this);
    m_list->setUniformItemSizes(true);
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(QCoreApplication::translate("KeyboardDialog", "OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("KeyboardDialog", "Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (std::size_t i = 0; i < m_keyboards.size(); ++i) {
        const KeyboardName& k = m_keyboards[i];
        QString languages;
        for (const std::string& language : k.languages)
            languages += (languages.isEmpty() ? "" : ", ") + QString::fromStdString(language);
        QString text =
            QString::fromStdString(k.description) + "  —  " + QString::fromStdString(k.Id());
        if (!languages.isEmpty()) text += "  (" + languages + ")";
        if (i == 0 && desktopListed)
            text = QCoreApplication::translate("KeyboardDialog", "This desktop's keyboard: %1")
                       .arg(text);
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, static_cast<int>(i));
        // Searching this instead of the visible text lets k.brief match and keeps the words of the
        // "This desktop's keyboard" prefix from matching.
        item->setData(Qt::UserRole + 1, SearchText(k));
    }
    m_search->installEventFilter(new ListKeys(m_list, this));
    connect(m_search, &QLineEdit::textChanged, this, &KeyboardDialog::Search);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { Current(); });
    // Activating a row, by a double click for instance, does not go through the OK button, so its
    // state is asked here. Otherwise a keyboard that is not yet taught could be taken.
    connect(m_list, &QListWidget::itemActivated, this, [this] {
        if (m_ok->isEnabled()) accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list);
    layout->addWidget(m_note);
    layout->addWidget(buttons);
    resize(560, 420);
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    // With an empty list the row stays -1 and no change is signalled, so the note and OK get their
    // first state from this call.
    Current();
    m_ok->setDefault(true);
    m_search->setFocus();
}

void KeyboardDialog::Search(const QString& text) {
    // The words may come in any order and match inside longer ones: "neo ger" finds a row whose
    // text holds both. An empty search has no words, all_of is true for none, and every row is
    // shown again.
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    int first = -1;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const QString haystack = item->data(Qt::UserRole + 1).toString();
        const bool shown = std::all_of(words.begin(), words.end(), [&](const QString& w) {
            return haystack.contains(w, Qt::CaseInsensitive);
        });
        item->setHidden(!shown);
        // `first` stays -1 when nothing matches, and setCurrentRow(-1) then leaves no current row.
        // A current row that is still visible is kept.
        if (shown && first < 0) first = row;
    }
    // The first keyboard left is the one Enter takes.
    if (m_list->currentItem() == nullptr || m_list->currentItem()->isHidden())
        m_list->setCurrentRow(first);
    // Called here as well because currentRowChanged is silent when the row stays the same.
    Current();
}

void KeyboardDialog::Current() {
    const QListWidgetItem* item = m_list->currentItem();
    const bool shown = item != nullptr && !item->isHidden();
    NotTaught reason = NotTaught::no;
    // With no visible row the reason stays `no`; `shown` is then what disables OK and picks the
    // message that nothing matches.
    if (shown) reason = NotTaughtReason(m_keyboards[item->data(Qt::UserRole).toInt()]);
    m_ok->setEnabled(shown && reason == NotTaught::no);
    switch (reason) {
        case NotTaught::rightToLeft:
            m_note->setText(QCoreApplication::translate(
                "KeyboardDialog",
                "This keyboard is written right to left: its course is not yet taught."));
            break;
        case NotTaught::inputMethod:
            m_note->setText(QCoreApplication::translate(
                "KeyboardDialog",
                "This keyboard is meant for an input method: its course is not "
                "yet taught."));
            break;
        case NotTaught::no:
            m_note->setText(shown ? QString()
                                  : QCoreApplication::translate("KeyboardDialog",
                                                                "No keyboard matches the search."));
            break;
    }
}

std::optional<KeyboardName> KeyboardDialog::Chosen() const {
    const QListWidgetItem* item = m_list->currentItem();
    // A row stays current after Cancel too, so the dialog's result is tested before the row is
    // read.
    if (result() != QDialog::Accepted || item == nullptr || item->isHidden()) return std::nullopt;
    return m_keyboards[item->data(Qt::UserRole).toInt()];
}

int KeyboardDialog::ShownCount() const {
    int shown = 0;
    for (int row = 0; row < m_list->count(); ++row) shown += m_list->item(row)->isHidden() ? 0 : 1;
    return shown;
}
