#include "engine/LearnerProgress.h"

#include <utility>

void LearnerProgress::UseAccounts(CAccountList accounts) {
    m_accounts = std::move(accounts);
    m_accountIndex = 0;
    m_layoutPath = m_accounts.Count() > 0 ? CurrentAccount().layoutPath : std::u16string();
}

void LearnerProgress::LoadAccounts() {
    CAccountList accounts = std::move(m_accounts);
    if (!accounts.LoadAll()) accounts.AddAccount(CAccount(u"new"));
    UseAccounts(std::move(accounts));
}

CLevel LearnerProgress::SelectEntry(int index, int lineIndexLeft) {
    CAccount& account = m_accounts.At(m_accountIndex);
    if (m_lessonIndex != -1) account.SetLineIndex(m_lessonIndex, lineIndexLeft);
    // The count itself stands for entry 0; so does a damaged stored index.
    m_lessonIndex = index >= 0 && index < account.LevelCount() ? index : 0;
    m_lessonStarted = true;
    return account.GetLevel(m_lessonIndex);
}

std::u16string LearnerProgress::EntryTitle() const {
    if (m_accounts.Count() == 0) return {};
    return m_accounts.At(m_accountIndex).GetLevel(m_lessonIndex).title;
}

void LearnerProgress::DescribeLine(FinishedLine& line) const {
    line.layout = m_layoutPath;
    line.entry = m_lessonIndex;
    line.title = EntryTitle();
}

bool LearnerProgress::StoreInAccount(bool running, int lineIndex) {
    // Idle can also mean a lesson that had no lines; what was reached before still counts.
    if (!running && !m_lessonStarted) return false;
    CAccount& account = m_accounts.At(m_accountIndex);
    account.layoutPath = m_layoutPath;
    account.levelId = m_lessonIndex;
    account.SetLineIndex(m_lessonIndex, lineIndex);
    return true;
}

std::optional<CAccountList> LearnerProgress::ToSave(bool running, int lineIndex) const {
    if (!running && !m_lessonStarted) return std::nullopt;
    CAccountList accounts = m_accounts;
    CAccount& account = accounts.At(m_accountIndex);
    account.layoutPath = m_layoutPath;
    account.levelId = m_lessonIndex;
    account.SetLineIndex(m_lessonIndex, lineIndex);
    return accounts;
}

void LearnerProgress::Save(bool running, int lineIndex) {
    if (!StoreInAccount(running, lineIndex)) return;
    m_accounts.SaveAll();
    m_savedAccounts = m_accounts;
}

void LearnerProgress::SaveAtExit(bool running, int lineIndex) {
    if (!StoreInAccount(running, lineIndex)) return;
    // The frame saves as it closes, with its own settings in the same transaction; saving the
    // same again would only wait once more for a lock that made that save fail.
    if (m_savedAccounts && *m_savedAccounts == m_accounts) return;
    m_accounts.SaveAll();
}
