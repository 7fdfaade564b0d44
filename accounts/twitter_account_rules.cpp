/*
 * Holds the Twitter dialog's widget-free entry checks and the trimming of an edited row.
 * CheckTwitterEntries tests the four fields for blanks, then runs CheckTokenEntries. As a result
 * the folder-name check comes last, and the blank checks for name and password simply pass a
 * second time.
 */
#include "accounts/twitter_account_rules.h"

#include "accounts/account_tweet_folder.h"
#include "textutil/trim.h"

namespace {

// A field of only spaces or control characters counts as empty.
bool Blank(const std::string& text) {
    return TrimBlankOrControl(text).empty();
}

} // namespace

std::optional<TwitterEntryProblem> CheckTokenEntries(const TIDRow& row) {
    if (Blank(row.userName))
        return TwitterEntryProblem{TwitterEntryField::UserName, QStringLiteral("ユーザー名未入力")};
    if (Blank(row.password))
        return TwitterEntryProblem{TwitterEntryField::Password, QStringLiteral("パスワード未入力")};
    // The name becomes a folder name under .\tweet.
    if (!IsSafeTweetFolderName(row.userName))
        return TwitterEntryProblem{TwitterEntryField::UserName,
                                   QStringLiteral("ユーザー名に使えない文字が含まれています")};
    return std::nullopt;
}

std::optional<TwitterEntryProblem> CheckTwitterEntries(const TIDRow& row) {
    if (Blank(row.userName))
        return TwitterEntryProblem{TwitterEntryField::UserName, QStringLiteral("ユーザー名未入力")};
    if (Blank(row.password))
        return TwitterEntryProblem{TwitterEntryField::Password, QStringLiteral("パスワード未入力")};
    if (Blank(row.accessToken))
        return TwitterEntryProblem{TwitterEntryField::AccessToken, QStringLiteral("アクセストークン未入力")};
    if (Blank(row.tokenSecret))
        return TwitterEntryProblem{TwitterEntryField::TokenSecret,
                                   QStringLiteral("アクセストークンシークレット未入力")};
    return CheckTokenEntries(row);
}

// Each text field goes through Trim; any other member is copied from row unchanged.
TIDRow TrimmedTIDRow(const TIDRow& row) {
    TIDRow trimmed = row;
    trimmed.userName = Trim(row.userName);
    trimmed.password = Trim(row.password);
    trimmed.accessToken = Trim(row.accessToken);
    trimmed.tokenSecret = Trim(row.tokenSecret);
    trimmed.note = Trim(row.note);
    return trimmed;
}
