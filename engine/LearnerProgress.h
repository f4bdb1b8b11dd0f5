#pragma once

#include <optional>
#include <string>

#include "course/Account.h"
#include "history/LineHistory.h"

// The learner's progress: the accounts (account 0 the one worked with), the running catalogue
// entry and the layout folder, and what of them is saved. It reads no file but the accounts'
// store and knows nothing of typing beyond the line position it is given.
class LearnerProgress {
public:
    // Works with `accounts` from now on, account 0 the current one, and takes its layout folder.
    void UseAccounts(CAccountList accounts);
    // The accounts the store holds, added after those already here; one account "new" when it
    // holds none.
    void LoadAccounts();

    // Entry `index` is selected, after `lineIndexLeft` was stored as the position of the entry
    // that is left; an index outside the catalogue (its count among them) stands for entry 0.
    // Gives the entry now running.
    CLevel SelectEntry(int index, int lineIndexLeft);
    void SetLayoutPath(const std::u16string& path) { m_layoutPath = path; }

    // The catalogue index of the running entry; -1 before the first selection.
    int LessonIndex() const { return m_lessonIndex; }
    const std::u16string& LayoutPath() const { return m_layoutPath; }
    // The display name of the running entry; empty while no account is loaded.
    std::u16string EntryTitle() const;
    // The speed the running entry asks for.
    int RequiredSpeed() const { return CurrentAccount().GetLevel(m_lessonIndex).requiredSpeed; }
    // The layout, entry and title of a line typed now.
    void DescribeLine(FinishedLine& line) const;

    // The account that is worked with (always account 0).
    const CAccount& CurrentAccount() const { return m_accounts.At(m_accountIndex); }
    const CAccountList& Accounts() const { return m_accounts; }

    // The accounts with the running entry, layout and `lineIndex` stored in account 0, once an
    // entry was selected or the exercise runs (`running`); before that there is nothing to keep.
    std::optional<CAccountList> ToSave(bool running, int lineIndex) const;
    // Stores as ToSave does and saves all accounts.
    void Save(bool running, int lineIndex);
    // Saves as Save does, unless nothing has moved since the last Save.
    void SaveAtExit(bool running, int lineIndex);

private:
    // The running entry, layout and position into account 0; false before any exercise ran.
    bool StoreInAccount(bool running, int lineIndex);

    CAccountList m_accounts;
    int m_accountIndex = 0;
    int m_lessonIndex = -1;
    std::u16string m_layoutPath;
    // An entry was selected in this run, so there is progress to save at exit.
    bool m_lessonStarted = false;
    // The accounts as the last Save wrote them.
    std::optional<CAccountList> m_savedAccounts;
};
