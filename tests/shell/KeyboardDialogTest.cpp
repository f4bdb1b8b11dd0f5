// The Other Keyboard dialog over the system's real list of keyboards: the desktop's keyboard
// first and taken by Enter, the search over description, name, variant and language, and the
// keyboards it cannot teach yet held back with a note.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/xkb/XkbKeyboards.h"
#include "shell/KeyboardDialog.h"

namespace {

// Each test builds its own dialogs from the list read here. The helpers find widgets by type and
// not by object name, so a second list, search field or label added to the dialog could be picked
// up in place of the one meant.
class KeyboardDialogTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests can count on a list that is
    // not empty.
    void SetUp() override {
        std::string error;
        keyboards = XkbKeyboards().List(error);
        if (keyboards.empty()) GTEST_SKIP() << "no keyboard descriptions: " << error;
    }
    // Only layout and variant are filled in. A description found later on the chosen keyboard must
    // therefore come from the system's list, not from this value.
    static KeyboardName Desktop(std::string layout, std::string variant) {
        return {std::move(layout), std::move(variant), "", "", {}};
    }
    static std::string Current(const KeyboardDialog& dialog) {
        const auto* item = dialog.findChild<QListWidget*>()->currentItem();
        return item ? item->text().toStdString() : "(none)";
    }
    // Setting the text makes QLineEdit emit textChanged but not textEdited, so a filter connected
    // to textEdited alone would not run here.
    static void Search(KeyboardDialog& dialog, const char* text) {
        dialog.findChild<QLineEdit*>()->setText(QString::fromUtf8(text));
    }
    // The default button is the one QDialog presses on Enter; a dialog without one counts as
    // disabled.
    static bool OkEnabled(const KeyboardDialog& dialog) {
        for (auto* button : dialog.findChildren<QPushButton*>())
            if (button->isDefault()) return button->isEnabled();
        return false;
    }
    std::vector<KeyboardName> keyboards;
};

TEST_F(KeyboardDialogTest, EnterTakesTheDesktopsKeyboardShownFirst) {
    KeyboardDialog dialog(keyboards, Desktop("us", "colemak"), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The count equals the whole list, so the desktop's keyboard is moved to the top and not added
    // as a second row.
    EXPECT_EQ(dialog.ShownCount(), static_cast<int>(keyboards.size()));
    EXPECT_EQ(
        dialog.findChild<QListWidget*>()->row(dialog.findChild<QListWidget*>()->currentItem()), 0);
    EXPECT_NE(Current(dialog).find("us(colemak)"), std::string::npos) << Current(dialog);
    QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(dialog.Chosen()->Id(), "us(colemak)");
    EXPECT_FALSE(dialog.Chosen()->description.empty());
}

TEST_F(KeyboardDialogTest, SearchFindsByDescriptionLayoutVariantAndLanguage) {
    struct Case {
        const char* search;
        const char* first;  // the keyboard Enter would take
    };
    // The expected names are looked for as parts of the row's text, so "fr(bepo" with its bracket
    // left open also accepts a longer variant name that begins so.
    const Case cases[] = {
        {"neo", "de(neo)"},  {"German (Neo", "de(neo)"},
        {"bepo", "fr(bepo"}, {"colemak", "us(colemak"},
        {"ukr", "ua"},   // a language
        {"ell", "gr"},   // another: Greek
        {"fr(", "fr("},  // the name as stored
    };
    // One dialog serves all the searches, so each new text must bring back rows that the one
    // before had hidden.
    KeyboardDialog dialog(keyboards, std::nullopt, nullptr);
    for (const auto& c : cases) {
        Search(dialog, c.search);
        EXPECT_GT(dialog.ShownCount(), 0) << c.search;
        EXPECT_LT(dialog.ShownCount(), static_cast<int>(keyboards.size())) << c.search;
        EXPECT_NE(Current(dialog).find(c.first), std::string::npos)
            << c.search << ": " << Current(dialog);
        EXPECT_TRUE(OkEnabled(dialog)) << c.search;
    }
    // Several words narrow it down together.
    Search(dialog, "german neo");
    // The words are matched apart: "german neo" is no unbroken part of "German (Neo", which was
    // found above.
    EXPECT_EQ(dialog.ShownCount(), 1);
    Search(dialog, "no such keyboard anywhere");
    EXPECT_EQ(dialog.ShownCount(), 0);
    EXPECT_EQ(Current(dialog), "(none)");
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_FALSE(dialog.findChild<QLabel*>()->text().isEmpty());
}

TEST_F(KeyboardDialogTest, KeyboardsNotYetTaughtSaySoAndCannotBeTaken) {
    for (const char* layout : {"il", "jp"}) {
        KeyboardDialog dialog(keyboards, Desktop(layout, ""), nullptr);
        EXPECT_FALSE(OkEnabled(dialog)) << layout;
        EXPECT_TRUE(dialog.findChild<QLabel*>()->text().contains("not yet taught")) << layout;
        QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return);
        EXPECT_FALSE(dialog.Chosen()) << layout;
        // Moving on to a taught one lets it be taken.
        Search(dialog, "colemak");
        EXPECT_TRUE(OkEnabled(dialog)) << layout;
        // The note belongs to the current row, so it must go once a taught keyboard is current.
        EXPECT_TRUE(dialog.findChild<QLabel*>()->text().isEmpty()) << layout;
    }
}

TEST_F(KeyboardDialogTest, ArrowsInTheSearchMoveTheChoiceAndEscapeTakesNothing) {
    KeyboardDialog dialog(keyboards, Desktop("us", ""), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::string first = Current(dialog);
    // A one-line field has no use for Down itself; the key has to reach the list while the focus
    // stays in the search.
    QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Down);
    EXPECT_NE(Current(dialog), first);
    QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // A row is still current after Escape, so the choice must depend on accepting the dialog and
    // not on the selection.
    EXPECT_FALSE(dialog.Chosen());
}

}  // namespace
